#include "platform/fw/forms/app_forms.h"

#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/hint_action.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/forms/internal/form_keys.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/colors.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"

#include <QCoreApplication>

#include <memory>

namespace {

constexpr UINT_PTR ShowTimer = 1;
constexpr UINT_PTR HideTimer = 2;
/// How far below the cursor's hot spot a hint window starts.
constexpr Integer CursorHeightMargin = 20;

TInputMessageFilter &PreviousFilter()
{
    static TInputMessageFilter previous;
    return previous;
}

bool IsKeyMessage(UINT Msg)
{
    return Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN || Msg == WM_CHAR || Msg == WM_SYSCHAR;
}

/// Input that ends a hint being shown or waited for.
bool EndsHint(UINT Msg)
{
    return Msg == WM_KEYDOWN || Msg == WM_SYSKEYDOWN || Msg == WM_LBUTTONDOWN
           || Msg == WM_RBUTTONDOWN || Msg == WM_MBUTTONDOWN || Msg == WM_LBUTTONDBLCLK
           || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK || Msg == WM_MOUSEWHEEL
           || Msg == WM_NCLBUTTONDOWN || Msg == WM_NCRBUTTONDOWN;
}

/// The control whose hint shows for the control under the mouse: itself when it shows hints.
/// Its hint text may be empty: a control can give the text when it is asked (CM_HINTSHOW).
TControl *HintControlOf(TControl *Control)
{
    if (Control == nullptr || !ControlShowHint(Control)) {
        return nullptr;
    }
    return Control;
}

TRect OffsetBy(TRect Rect, TPoint Delta)
{
    return TRect{
        Rect.Left + Delta.X, Rect.Top + Delta.Y, Rect.Right + Delta.X, Rect.Bottom + Delta.Y};
}

bool Contains(const TRect &Rect, TPoint Point)
{
    return Point.X >= Rect.Left && Point.X < Rect.Right && Point.Y >= Rect.Top
           && Point.Y < Rect.Bottom;
}

// The control a hint is shown or waited for may be freed meanwhile.
std::unique_ptr<TControlGuard> g_hintGuard;

bool HintControlAlive(TControl *Control)
{
    return Control != nullptr && g_hintGuard != nullptr && g_hintGuard->Alive();
}

} // namespace

// ---- hint texts ----

QString GetShortHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.left(bar);
}

QString GetLongHint(const QString &Hint)
{
    const qsizetype bar = Hint.indexOf(QLatin1Char('|'));
    return bar < 0 ? Hint : Hint.mid(bar + 1);
}

// ---- the application's forms ----

TApplicationForms &AppForms()
{
    static TApplicationForms *forms = new TApplicationForms(); // lives for the whole run
    return *forms;
}

TApplicationForms::TApplicationForms()
    : FHintColor(clInfoBk)
    , FHintWindowClass(THintWindow::StaticClass())
{}

void TApplicationForms::SetHintWindowClass(TClass Value)
{
    // Anything that is not a hint window falls back to the plain one.
    FHintWindowClass = Value != nullptr && Value->InheritsFrom(THintWindow::StaticClass())
                           ? Value
                           : THintWindow::StaticClass();
}

TApplicationForms::~TApplicationForms() = default;

void TApplicationForms::Install()
{
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    PreviousFilter() = SetInputMessageFilter(&FormsFilterInput);
    static const int key = 0;
    Application->AddIdleHandler(&key, [] { AppForms().UpdateHint(); });
    // The hint window and its timer go with the widget application, not after it.
    if (QCoreApplication::instance() != nullptr) {
        qAddPostRoutine([] { AppForms().ReleaseHintWindow(); });
    }
}

void TApplicationForms::ReleaseHintWindow()
{
    CancelHint();
    FreeAndNil(FHintWindow);
    if (FTimerWindow != nullptr) {
        DeallocateHWnd(FTimerWindow);
        FTimerWindow = nullptr;
    }
}

void TApplicationForms::FormCreated(TCustomForm *Form)
{
    if (FMainForm == nullptr && Form != nullptr) {
        FMainForm = Form;
    }
}

void TApplicationForms::FormDestroyed(TCustomForm *Form)
{
    if (FMainForm == Form) {
        FMainForm = nullptr;
    }
    // The control may be gone already (freed before its form): its hint goes with it, and only a
    // live control is asked for its form.
    if (FHintControl != nullptr
        && (!HintControlAlive(FHintControl) || GetParentForm(FHintControl) == Form)) {
        CancelHint();
    }
}

void TApplicationForms::Idle()
{
    bool done = true;
    try {
        Application->OnIdle(Application, done);
        UpdateActionLists();
        UpdateHint();
    } catch (...) {
        Application->HandleException(Application);
    }
}

void TApplicationForms::SetHint(const QString &Value)
{
    if (FHint == Value) {
        return;
    }
    FHint = Value;
    if (OnHint.Assigned()) {
        OnHint(Application);
    } else {
        // Without a handler a control of the forms may show it.
        OfferApplicationHint(Value);
    }
}

void TApplicationForms::UpdateHint()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    TControl *control = FindDragTarget(cursor, false);
    SetHint(control != nullptr ? GetLongHint(ControlHint(control)) : QString());
}

void TApplicationForms::SetShowHint(bool Value)
{
    FShowHint = Value;
    if (!Value) {
        CancelHint();
    }
}

THintWindow *TApplicationForms::HintWindow() const
{
    return FHintShowing ? FHintWindow : nullptr;
}

void TApplicationForms::MouseMoved(TControl *Control, TPoint ScreenPos)
{
    TControl *hintControl = FShowHint ? HintControlOf(Control) : nullptr;
    if (hintControl == nullptr) {
        CancelHint();
        return;
    }
    if (hintControl == FHintControl && HintControlAlive(FHintControl)
        && (FWaiting || Contains(FHintCursorRect, ScreenPos))) {
        return;
    }
    FHintControl = hintControl;
    g_hintGuard = std::make_unique<TControlGuard>(hintControl);
    FHintCursorRect = TRect{};
    // A hint that shows stays until the next one replaces it: moving on from one shown hint
    // asks again after the short pause.
    StartHintTimer(ShowTimer, FHintShowing ? FHintShortPause : FHintPause);
    FWaiting = true;
}

void TApplicationForms::StartHintTimer(UINT_PTR Id, Integer Ms)
{
    if (FTimerWindow == nullptr) {
        FTimerWindow = AllocateHWnd([this](TMessage &Message) {
            if (Message.Msg == WM_TIMER) {
                KillTimer(FTimerWindow, Message.WParam);
                if (Message.WParam == ShowTimer) {
                    HintTimerFired();
                } else {
                    HideHint();
                }
            }
        });
    }
    KillTimer(FTimerWindow, ShowTimer);
    KillTimer(FTimerWindow, HideTimer);
    SetTimer(FTimerWindow, Id, static_cast<UINT>(std::max(Ms, 0)), nullptr);
}

void TApplicationForms::HintTimerFired()
{
    FWaiting = false;
    if (!HintControlAlive(FHintControl)) {
        CancelHint();
        return;
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    if (FindDragTarget(cursor, false) != FHintControl) {
        CancelHint();
        return;
    }
    ActivateHint(cursor);
}

void TApplicationForms::ActivateHint(TPoint CursorPos)
{
    TControl *control = FindDragTarget(CursorPos, false);
    if (!FShowHint || HintControlOf(control) == nullptr) {
        return;
    }
    if (control != FHintControl || !HintControlAlive(FHintControl)) {
        FHintControl = control;
        g_hintGuard = std::make_unique<TControlGuard>(control);
    }
    const TPoint origin = control->ClientOrigin();
    THintInfo info;
    info.HintControl = control;
    info.HintWindowClass = FHintWindowClass;
    info.HintPos = TPoint{CursorPos.X, CursorPos.Y + CursorHeightMargin};
    info.HintMaxWidth = Screen->Width();
    info.HintColor = FHintColor;
    info.CursorRect = control->ClientRect();
    info.CursorPos = TPoint{CursorPos.X - origin.X, CursorPos.Y - origin.Y};
    info.ReshowTimeout = 0;
    info.HideTimeout = FHintHidePause;
    info.HintStr = GetShortHint(ControlHint(control));
    info.HintData = nullptr;
    const bool canShow = control->Perform(CM_HINTSHOW, 0, reinterpret_cast<LPARAM>(&info)) == 0;
    // The control may have gone while it answered.
    if (!HintControlAlive(control)) {
        CancelHint();
        return;
    }
    if (!canShow || info.HintStr.isEmpty()) {
        // Nothing here; the next move over the control waits again.
        HideHint();
        FHintCursorRect = TRect{};
        if (info.ReshowTimeout > 0) {
            StartHintTimer(ShowTimer, info.ReshowTimeout);
            FWaiting = true;
        }
        return;
    }
    ShowHintWindow(info);
    FHintCursorRect = OffsetBy(info.CursorRect, origin);
    if (info.ReshowTimeout > 0) {
        // The control asked to be asked again (its hint changes while the pointer rests).
        StartHintTimer(ShowTimer, info.ReshowTimeout);
        FWaiting = true;
    } else if (info.HideTimeout > 0) {
        StartHintTimer(HideTimer, info.HideTimeout);
    } else if (FTimerWindow != nullptr) {
        KillTimer(FTimerWindow, HideTimer);
    }
}

void TApplicationForms::ShowHintWindow(const THintInfo &Info)
{
    TClass windowClass = Info.HintWindowClass != nullptr
                                 && Info.HintWindowClass->InheritsFrom(THintWindow::StaticClass())
                                 && Info.HintWindowClass->CanCreate()
                             ? Info.HintWindowClass
                             : FHintWindowClass;
    if (FHintWindow != nullptr && FHintWindow->ClassType() != windowClass) {
        HideHint();
        FreeAndNil(FHintWindow);
    }
    if (FHintWindow == nullptr) {
        FHintWindow = windowClass->Create<THintWindow>(static_cast<TComponent *>(Application));
    }
    FHintWindow->SetColor(Info.HintColor);
    TRect rect = FHintWindow->CalcHintRect(Info.HintMaxWidth, Info.HintStr, Info.HintData);
    rect = OffsetBy(rect, Info.HintPos);
    // Kept on the screen, its top-left corner first.
    const Integer dx = std::max(0, std::min(rect.Left, Screen->Width() - rect.Width())) - rect.Left;
    const Integer dy = std::max(0, std::min(rect.Top, Screen->Height() - rect.Height())) - rect.Top;
    rect = OffsetBy(rect, TPoint{dx, dy});
    FHintWindow->ActivateHintData(rect, Info.HintStr, Info.HintData);
    FHintShowing = true;
}

void TApplicationForms::HideHint()
{
    if (FHintWindow != nullptr && FHintShowing) {
        FHintWindow->Hide();
        // Hint windows of the libraries show their window without the Visible property.
        if (HWND window = FHintWindow->WindowHandle();
            window != nullptr && IsWindowVisible(window)) {
            ShowWindow(window, SW_HIDE);
        }
    }
    FHintShowing = false;
}

void TApplicationForms::CancelHint()
{
    FHintCursorRect = TRect{};
    if (FTimerWindow != nullptr) {
        KillTimer(FTimerWindow, ShowTimer);
        KillTimer(FTimerWindow, HideTimer);
    }
    FWaiting = false;
    HideHint();
    FHintControl = nullptr;
    g_hintGuard.reset();
}

// ---- the input filter ----

bool FormsFilterInput(MSG &Msg)
{
    bool handled = false;
    AppForms().OnMessage(Msg, handled);
    if (handled) {
        return true;
    }
    if (Msg.message == WM_MOUSEMOVE) {
        AppForms().MouseMoved(FindDragTarget(Msg.pt, false), Msg.pt);
    } else if (EndsHint(Msg.message)) {
        AppForms().CancelHint();
    }
    // The screen's cursor (the busy cursor) wins over the one the window under the mouse just
    // chose for itself.
    if (Msg.message >= WM_MOUSEFIRST && Msg.message <= WM_MOUSEHWHEEL
        && Screen->Cursor() != crDefault) {
        ::SetCursor(Screen->Cursors(Screen->Cursor()));
    }
    if (IsKeyMessage(Msg.message) && forms_internal::FilterKeyMessage(Msg)) {
        return true;
    }
    const TInputMessageFilter &previous = PreviousFilter();
    return previous ? previous(Msg) : false;
}
