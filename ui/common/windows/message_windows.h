#pragma once

// Hidden windows of the custom-control layer and the objects built on them: the shared message
// window that owns popups which must not take the focus, component timers dispatched through
// one shared timer window, the watcher that tells a caller once the mouse has left a control,
// the listener that passes non-client metrics changes on to registered controls, and the lock
// of designer notifications. Everything runs on the user-interface thread.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"
#include "platform/win/messages.h"

#include <memory>
#include <vector>

class TCustomForm;
class TWinControl;

/// Owns one hidden window whose procedure is the object's WndProc.
class TqcMessageWindow : public TObject
{
    FW_CLASS(TqcMessageWindow, TObject)

public:
    TqcMessageWindow();
    ~TqcMessageWindow() override;
    HWND Handle() const { return FHandle; }

protected:
    /// The base passes everything to the default window procedure.
    virtual void WndProc(TMessage &Message);

private:
    HWND FHandle = nullptr;
};

/// The window that would wake the main thread for a library build; in a program it only runs
/// the default procedure.
class TqcSystemController : public TqcMessageWindow
{
    FW_CLASS(TqcSystemController, TqcMessageWindow)
};

/// The shared message window, made on first use; null once the unit is shutting down.
TqcMessageWindow *GetSharedMessageWindow();

/// A component timer: fires OnTimer every Interval milliseconds while it is enabled and has a
/// handler. Its identifier is its own address; ticks of a stopped timer are never dispatched.
class TqcTimer : public TComponent
{
    FW_CLASS(TqcTimer, TComponent)

public:
    explicit TqcTimer(TComponent *AOwner);
    ~TqcTimer() override;

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    Cardinal Interval() const { return FInterval; }
    /// 0 is refused (the interval stays).
    void SetInterval(Cardinal Value);
    const TNotifyEvent &OnTimer() const { return FOnTimer; }
    /// Stores the handler and restarts the timer (also when unchanged).
    void SetOnTimer(const TNotifyEvent &Value);
    bool Running() const { return FRunning; }
    UINT_PTR TimerID() const { return reinterpret_cast<UINT_PTR>(this); }

    void Restart();
    virtual void Fire();

protected:
    bool CanStart() const;
    void Start();
    void Stop();

private:
    void SetRunning(bool Value);

    bool FEnabled = true;
    Cardinal FInterval = 1000;
    bool FRunning = false;
    TNotifyEvent FOnTimer;
};

/// Identifiers of the timers that run now, in start order.
const std::vector<UINT_PTR> &RunningTimerIDs();

/// Told once that the mouse has left what it tracks.
class IqcMouseTrackingCaller
{
public:
    IqcMouseTrackingCaller() = default;
    IqcMouseTrackingCaller(const IqcMouseTrackingCaller &) {}
    IqcMouseTrackingCaller &operator=(const IqcMouseTrackingCaller &) { return *this; }
    virtual ~IqcMouseTrackingCaller() = default;
    /// The mouse has left what is tracked.
    virtual void MouseTrackingLeave() = 0;

    /// What the tracking holds on to: it expires with the caller, so a caller destroyed while
    /// it is tracked (even by the control's own leave handler) is never called.
    std::weak_ptr<const bool> TrackingReference() const { return FLife; }

private:
    std::shared_ptr<const bool> FLife = std::make_shared<const bool>(true);
};

/// A caller that decides itself whether a point (in the tracked control's client coordinates)
/// is inside it.
class IqcMouseTrackingCaller2 : public IqcMouseTrackingCaller
{
public:
    virtual bool IsTrackedPointInside(const TPoint &APoint) = 0;
};

/// Starts watching the mouse for the caller: every 10 ms the cursor is checked against the
/// rectangle (in the control's client coordinates) or the caller's own test; once it is outside,
/// or the control has gone or become disabled, the control gets CM_MOUSELEAVE and the caller is
/// told, once. A caller that is already tracked is left as it is. The tracking of a caller that
/// has been destroyed ends without calling it.
void StartMouseLeaveTracking(TWinControl *AControl,
                             const TRect &ARect,
                             IqcMouseTrackingCaller *ACaller);
void StopMouseLeaveTracking(IqcMouseTrackingCaller *ACaller);
bool IsMouseLeaveTracking(IqcMouseTrackingCaller *ACaller);
Integer MouseTrackingCount();

/// Passes non-client metrics changes (WM_SETTINGCHANGE with SPI_SETNONCLIENTMETRICS) on to the
/// registered controls as WM_APP + 101. Its hidden window exists while a control is registered.
class TqcSettingsController : public TObject
{
    FW_CLASS(TqcSettingsController, TObject)

public:
    TqcSettingsController() = default;
    ~TqcSettingsController() override;

    void AddControl(TWinControl *AControl);
    void RemoveControl(TWinControl *AControl);
    void NotifyControls();
    Integer ControlCount() const { return static_cast<Integer>(FControls.size()); }
    HWND WindowHandle() const { return FWindow; }

protected:
    virtual void HandleMessage(TMessage &Message);

private:
    void MainWndProc(TMessage &Message);

    std::vector<TWinControl *> FControls;
    HWND FWindow = nullptr;
};

/// The message the settings controller sends to its controls (and a control posts to itself
/// after its frame changed): check the scroll-bar metrics.
constexpr UINT QC_CHECKSCROLLBARMETRICS = WM_APP + 101;

TqcSettingsController *GetSettingsController();

/// Counts locks of designer-modified notifications and keeps them from nesting.
class TqcDesignController : public TObject
{
    FW_CLASS(TqcDesignController, TObject)

public:
    void NotifyDesignerModified(TCustomForm *AForm);
    void LockDesignerModified() { ++FLockCount; }
    void UnlockDesignerModified();
    bool IsDesignerModifiedLocked() const { return FLockCount > 0; }

private:
    Integer FLockCount = 0;
    bool FNotifying = false;
};

/// The designer notifications of the process (made on first use, freed at the unit's end).
TqcDesignController *GetDesignController();

/// Starts the custom-control unit once: the cursors of the library and its registered window
/// messages. The getters above start it themselves.
void InitializeControlsUnit();
/// Ends the unit: stops everything it made; tracking still running at this point is a leak of
/// its callers and is reported. Afterwards the getters answer null and tracking is ignored.
void FinalizeControlsUnit();
