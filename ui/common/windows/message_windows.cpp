/*
 * Keeps the hidden windows of the custom-control layer, and the objects that depend on them, in
 * one TUnitState. A started TqcTimer sets a Windows timer on the shared timer window with its own
 * address as identifier; WM_TIMER leads back to Fire if that address is still listed as running.
 * Mouse-leave tracking builds on this with one polling timer per caller, which ends itself after
 * the leave. The settings controller listens through a separate window. InitializeControlsUnit
 * opens the unit and FinalizeControlsUnit tears it down, after which no timer window or shared
 * window is made until the next initialization.
 */
#include "ui/common/windows/message_windows.h"

#include "platform/fw/application.h"
#include "platform/fw/controls/control.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/timers.h"
#include "platform/win/window/registered_messages.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/common/core/geometry.h"
#include "ui/common/windows/cursor_table.h"
#include "ui/common/windows/window_utils.h"

#include <QtGlobal>

#include <algorithm>
#include <memory>

namespace {

class TqcTimerWindow : public TqcMessageWindow
{
    FW_CLASS(TqcTimerWindow, TqcMessageWindow)

protected:
    void WndProc(TMessage &Message) override;
};

// The tracking of one caller. It has no owner component, so whoever takes it off TrackingTimers
// must also free it.
class TMouseTrackingTimer : public TqcTimer
{
    FW_CLASS(TMouseTrackingTimer, TqcTimer)

public:
    TMouseTrackingTimer()
        : TqcTimer(nullptr)
    {}
    // Tick holds its own reference to Life, so it can still read the flag after a handler has
    // freed this timer.
    ~TMouseTrackingTimer() override { *Life = false; }

    IqcMouseTrackingCaller *Caller = nullptr;
    // Caller is a bare pointer and may be dereferenced only while this has not expired.
    std::weak_ptr<const bool> CallerLife;
    std::shared_ptr<bool> Life = std::make_shared<bool>(true);
    TWinControl *Control = nullptr;
    TControlGuard ControlAlive{nullptr};
    // In screen coordinates, fixed when tracking starts: moving the control later does not move
    // it.
    TRect Rect;

    void Tick(TObject *Sender);
};

struct TUnitState
{
    Integer InitCount = 0;
    bool ShuttingDown = false;
    std::unique_ptr<TqcMessageWindow, TObjectDeleter> SharedWindow;
    std::unique_ptr<TqcTimerWindow, TObjectDeleter> TimerWindow;
    std::vector<UINT_PTR> RunningTimers;
    std::vector<TMouseTrackingTimer *> TrackingTimers;
    std::unique_ptr<TqcSettingsController, TObjectDeleter> SettingsController;
    std::unique_ptr<TqcDesignController, TObjectDeleter> DesignController;
    std::unique_ptr<TqcSystemController, TObjectDeleter> SystemController;
    UINT Messages[2] = {};
};

TUnitState &Unit()
{
    // Never destroyed: the unit ends through FinalizeControlsUnit, not at static destruction.
    static auto *state = new TUnitState;
    return *state;
}

// During shutdown this returns whatever is left and makes nothing new, so a late Start cannot
// bring the window back.
TqcTimerWindow *GetTimerWindow()
{
    TUnitState &unit = Unit();
    if (unit.TimerWindow == nullptr && !unit.ShuttingDown) {
        unit.TimerWindow.reset(new TqcTimerWindow);
    }
    return unit.TimerWindow.get();
}

// Compares addresses without dereferencing ACaller, so it also works for a caller already
// destroyed. During shutdown it finds nothing, which keeps StopMouseLeaveTracking from freeing
// timers that FinalizeControlsUnit is freeing itself.
TMouseTrackingTimer *FindMouseTrackingTimer(IqcMouseTrackingCaller *ACaller)
{
    TUnitState &unit = Unit();
    if (unit.ShuttingDown) {
        return nullptr;
    }
    for (TMouseTrackingTimer *timer : unit.TrackingTimers) {
        if (timer->Caller == ACaller) {
            return timer;
        }
    }
    return nullptr;
}

} // namespace

// TqcMessageWindow

TqcMessageWindow::TqcMessageWindow()
{
    // The window calls back through the captured this, so an overriding WndProc gets the messages
    // once the object is fully constructed.
    FHandle = AllocateHWnd([this](TMessage &Message) { WndProc(Message); });
}

TqcMessageWindow::~TqcMessageWindow()
{
    DeallocateHWnd(FHandle);
}

void TqcMessageWindow::WndProc(TMessage &Message)
{
    Message.Result = DefWindowProc(FHandle, Message.Msg, Message.WParam, Message.LParam);
}

TqcMessageWindow *GetSharedMessageWindow()
{
    TUnitState &unit = Unit();
    if (unit.SharedWindow == nullptr && !unit.ShuttingDown) {
        unit.SharedWindow.reset(new TqcMessageWindow);
    }
    return unit.SharedWindow.get();
}

// Timers

void TqcTimerWindow::WndProc(TMessage &Message)
{
    if (Message.Msg != WM_TIMER) {
        TqcMessageWindow::WndProc(Message);
        return;
    }
    const auto &running = Unit().RunningTimers;
    // KillTimer leaves WM_TIMER messages that are already queued, so the address may belong to a
    // stopped or freed timer. It is used as a pointer only after it was found in the running list.
    if (std::find(running.begin(), running.end(), Message.WParam) != running.end()) {
        // The timer may free itself in its handler; nothing touches it afterwards.
        reinterpret_cast<TqcTimer *>(Message.WParam)->Fire();
    }
}

TqcTimer::TqcTimer(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcTimer::~TqcTimer()
{
    Stop();
}

void TqcTimer::SetEnabled(bool Value)
{
    if (FEnabled != Value) {
        FEnabled = Value;
        Restart();
    }
}

void TqcTimer::SetInterval(Cardinal Value)
{
    if (Value != 0 && Value != FInterval) {
        FInterval = Value;
        // A changed interval starts the wait again from zero instead of letting the current one
        // run out.
        Restart();
    }
}

void TqcTimer::SetOnTimer(const TNotifyEvent &Value)
{
    FOnTimer = Value;
    Restart();
}

void TqcTimer::Restart()
{
    Stop();
    Start();
}

void TqcTimer::Fire()
{
    FOnTimer(this);
}

bool TqcTimer::CanStart() const
{
    return FEnabled && !FRunning && FOnTimer.Assigned();
}

void TqcTimer::Start()
{
    if (!CanStart()) {
        return;
    }
    TqcTimerWindow *window = GetTimerWindow();
    // If there is no window or SetTimer fails, the timer stays enabled but not running, and a
    // later Restart tries again.
    SetRunning(window != nullptr && SetTimer(window->Handle(), TimerID(), FInterval, nullptr) != 0);
}

void TqcTimer::Stop()
{
    if (!FRunning) {
        return;
    }
    // Reads the window directly instead of through GetTimerWindow, so stopping never creates one;
    // once the window is gone, only the running state is cleared.
    if (TqcTimerWindow *window = Unit().TimerWindow.get()) {
        KillTimer(window->Handle(), TimerID());
    }
    SetRunning(false);
}

// Keeps FRunning and the list of identifiers in step; the early return prevents a second entry for
// the same timer.
void TqcTimer::SetRunning(bool Value)
{
    if (FRunning == Value) {
        return;
    }
    auto &running = Unit().RunningTimers;
    if (Value) {
        running.push_back(TimerID());
    } else {
        std::erase(running, TimerID());
    }
    FRunning = Value;
}

const std::vector<UINT_PTR> &RunningTimerIDs()
{
    return Unit().RunningTimers;
}

// Mouse-leave tracking

namespace {

// Ends the tracking of a caller that no longer exists; the timer is freed.
void EndOrphanedTracking(TMouseTrackingTimer *timer)
{
    // Taken off the list before it is freed, so no lookup can reach a dead timer.
    std::erase(Unit().TrackingTimers, timer);
    timer->Free();
}

} // namespace

void TMouseTrackingTimer::Tick(TObject *)
{
    // Must come before the dynamic_cast below, which would read a destroyed caller.
    if (CallerLife.expired()) {
        EndOrphanedTracking(this);
        return;
    }
    // The guard is asked first because Control may dangle. Without a window no message is sent,
    // but the caller is still told.
    const bool hasWindow = ControlAlive.Alive() && Control->HandleAllocated();
    const TPoint cursor = ReadMouseCursorPos();
    bool inside;
    if (auto *caller2 = dynamic_cast<IqcMouseTrackingCaller2 *>(Caller)) {
        TPoint local = cursor;
        if (hasWindow) {
            ScreenToClient(Control->WindowHandle(), &local);
        }
        inside = hasWindow && caller2->IsTrackedPointInside(local);
    } else {
        inside = PointInRect(Rect, cursor);
    }
    const bool gone = !hasWindow || !IsWindowEnabledDeep(Control->WindowHandle());
    if (inside && !gone) {
        return;
    }
    // Copied because SendMessage runs the leave handler before it returns, and that handler may
    // free this timer together with its fields.
    IqcMouseTrackingCaller *caller = Caller;
    const std::weak_ptr<const bool> callerLife = CallerLife;
    const std::shared_ptr<bool> timerLife = Life;
    if (hasWindow) {
        TPoint local = cursor;
        ScreenToClient(Control->WindowHandle(), &local);
        // A cursor that left the tracked rectangle but is still over the client area sends no
        // CM_MOUSELEAVE. With a rectangle covering x 0 to 20 of a client area 100 wide, a cursor
        // at x = 50 only ends the tracking and tells the caller. A disabled control gets the
        // message wherever the cursor is.
        if (gone || !PointInRect(GetWindowClientRect(Control->WindowHandle()), local)) {
            SendMessage(
                Control->WindowHandle(), CM_MOUSELEAVE, 0, reinterpret_cast<LPARAM>(Control));
        }
    }
    // The control's leave handler may have stopped the tracking (freeing this timer) or
    // destroyed the caller: a caller that is gone is not told.
    if (callerLife.expired()) {
        if (*timerLife) {
            EndOrphanedTracking(this);
        }
        return;
    }
    // The leave notification may stop the tracking itself; this timer is freed at the latest
    // by the stop below and is not touched afterwards.
    caller->MouseTrackingLeave();
    StopMouseLeaveTracking(caller);
}

void StartMouseLeaveTracking(TWinControl *AControl,
                             const TRect &ARect,
                             IqcMouseTrackingCaller *ACaller)
{
    TUnitState &unit = Unit();
    if (unit.ShuttingDown || ACaller == nullptr || FindMouseTrackingTimer(ACaller) != nullptr) {
        return;
    }
    auto *timer = new TMouseTrackingTimer;
    timer->Control = AControl;
    timer->ControlAlive = TControlGuard(AControl);
    if (AControl != nullptr) {
        HWND window = AControl->Handle();
        TRect r = ARect;
        MapRectToWindow(window, nullptr, r);
        timer->Rect = r;
    }
    timer->Caller = ACaller;
    timer->CallerLife = ACaller->TrackingReference();
    unit.TrackingTimers.push_back(timer);
    // This starts nothing yet, since CanStart needs a handler; SetOnTimer then makes the first
    // start, already at 10 ms.
    timer->SetInterval(10);
    timer->SetOnTimer(TNotifyEvent(timer, &TMouseTrackingTimer::Tick));
}

void StopMouseLeaveTracking(IqcMouseTrackingCaller *ACaller)
{
    TMouseTrackingTimer *timer = FindMouseTrackingTimer(ACaller);
    if (timer == nullptr) {
        return;
    }
    std::erase(Unit().TrackingTimers, timer);
    timer->Free();
}

bool IsMouseLeaveTracking(IqcMouseTrackingCaller *ACaller)
{
    return FindMouseTrackingTimer(ACaller) != nullptr;
}

Integer MouseTrackingCount()
{
    return static_cast<Integer>(Unit().TrackingTimers.size());
}

// Settings changes

TqcSettingsController::~TqcSettingsController()
{
    DeallocateHWnd(FWindow);
}

void TqcSettingsController::AddControl(TWinControl *AControl)
{
    if (std::find(FControls.begin(), FControls.end(), AControl) != FControls.end()) {
        return;
    }
    if (FControls.empty()) {
        FWindow = AllocateHWnd([this](TMessage &Message) { MainWndProc(Message); });
    }
    FControls.push_back(AControl);
}

void TqcSettingsController::RemoveControl(TWinControl *AControl)
{
    const auto removed = std::erase(FControls, AControl);
    if (removed != 0 && FControls.empty()) {
        DeallocateHWnd(FWindow);
        FWindow = nullptr;
    }
}

void TqcSettingsController::NotifyControls()
{
    // A control may unregister while it is told.
    const std::vector<TWinControl *> controls = FControls;
    // SendNotifyMessage calls windows of the same thread directly, so their handlers run inside
    // this loop. The live list is asked before each send, so a control removed by an earlier
    // handler, and perhaps destroyed, is skipped.
    for (TWinControl *control : controls) {
        if (std::find(FControls.begin(), FControls.end(), control) != FControls.end()
            && control->HandleAllocated()) {
            SendNotifyMessage(control->WindowHandle(), QC_CHECKSCROLLBARMETRICS, 0, 0);
        }
    }
}

void TqcSettingsController::MainWndProc(TMessage &Message)
{
    // An exception must not unwind through the window procedure into Windows, so it is handed on
    // here, with or without an Application.
    try {
        HandleMessage(Message);
    } catch (...) {
        if (Application != nullptr) {
            Application->HandleException(this, std::current_exception());
        } else {
            HandleDispatchException(std::current_exception());
        }
    }
}

void TqcSettingsController::HandleMessage(TMessage &Message)
{
    if (Message.Msg == WM_SETTINGCHANGE && Message.WParam == SPI_SETNONCLIENTMETRICS) {
        NotifyControls();
        Message.Result = 0;
        return;
    }
    Message.Result = DefWindowProc(FWindow, Message.Msg, Message.WParam, Message.LParam);
}

TqcSettingsController *GetSettingsController()
{
    TUnitState &unit = Unit();
    if (unit.SettingsController == nullptr) {
        unit.SettingsController.reset(new TqcSettingsController);
    }
    return unit.SettingsController.get();
}

// Designer notifications

TqcDesignController *GetDesignController()
{
    TUnitState &unit = Unit();
    if (unit.DesignController == nullptr) {
        unit.DesignController.reset(new TqcDesignController);
    }
    return unit.DesignController.get();
}

void TqcDesignController::NotifyDesignerModified(TCustomForm *AForm)
{
    if (IsDesignerModifiedLocked() || FNotifying) {
        return;
    }
    FNotifying = true;
    // Forms are never edited in a designer here, so there is nobody to tell; the guard keeps the
    // notification from nesting all the same.
    (void)AForm;
    FNotifying = false;
}

// Locks nest: two locks need two unlocks. An unmatched unlock is ignored, as a negative count
// would cancel out the next lock.
void TqcDesignController::UnlockDesignerModified()
{
    if (FLockCount > 0) {
        --FLockCount;
    }
}

// The unit

void InitializeControlsUnit()
{
    TUnitState &unit = Unit();
    // Only the first call does the work; further calls just raise the count.
    if (unit.InitCount++ != 0) {
        return;
    }
    // Lets timers, tracking and the shared window work again after an earlier
    // FinalizeControlsUnit.
    unit.ShuttingDown = false;
    LoadControlCursors();
    unit.Messages[0]
        = RegisterWindowMessage(QStringLiteral("{B2CE3777-44D8-4998-9701-47BBBC10B656}"));
    unit.Messages[1]
        = RegisterWindowMessage(QStringLiteral("{B2CE3777-44D8-1321-4656-12C54AA613BB}"));
    unit.SystemController.reset(new TqcSystemController);
}

void FinalizeControlsUnit()
{
    TUnitState &unit = Unit();
    if (unit.InitCount == 0) {
        return;
    }
    // One call ends the unit however high the count was; a second call finds 0 and returns.
    unit.InitCount = 0;
    // Set before anything is freed, so code run by the destructors below cannot start new tracking
    // or make another timer window or shared window.
    unit.ShuttingDown = true;
    unit.SystemController.reset();
    if (!unit.TrackingTimers.empty()) {
        // Raising here would escape the program's exit; free the leaked trackers and say so.
        qWarning("MouseTrackingTimerList.Count <> 0");
        for (TMouseTrackingTimer *timer : unit.TrackingTimers) {
            // Freed while the timer window still exists, so each timer's Stop can kill its Windows
            // timer. The destructor does not change TrackingTimers, so the loop stays valid.
            timer->Free();
        }
        unit.TrackingTimers.clear();
    }
    unit.SettingsController.reset();
    unit.DesignController.reset();
    unit.TimerWindow.reset();
    // Timers that live on still have FRunning set; their next Stop finds no window and just clears
    // the flag.
    unit.RunningTimers.clear();
    unit.SharedWindow.reset();
}
