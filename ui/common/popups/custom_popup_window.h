#pragma once

// The drop-down window of a control. It opens next to its owner control, either taking the focus
// and running a message loop of its own until it closes, or staying inactive as a tool window.
// Thread hooks close open popups when the user presses the mouse elsewhere, when the owner's
// window is closed, hidden, moved out of view or destroyed, or when the application is
// deactivated; meanwhile the owner form keeps an active caption.

#include "ui/common/popups/popup_window.h"
#include "ui/common/styles/container_view_info.h"

using TqcContainerViewInfoClass = TClassOf<TqcContainerViewInfo>;

class TqcCustomPopupWindow : public TqcPopupWindow
{
    FW_CLASS(TqcCustomPopupWindow, TqcPopupWindow)

public:
    explicit TqcCustomPopupWindow(TControl *AOwnerControl);
    ~TqcCustomPopupWindow() override;

    /// Shows the popup and focuses the control (with CaptureFocus: runs its own loop until the
    /// popup closes). Nothing while it is shown or while the owner shows nothing.
    virtual void Popup(TWinControl *AFocusedControl);
    void ClosePopup() override;
    TRect GetOwnerScreenBounds() const override;
    void InitPopup() override {}

    bool CaptureFocus() const { return FCaptureFocus; }
    void SetCaptureFocus(bool Value);
    bool OwnMessageLoop() const { return FOwnMessageLoop; }
    void SetOwnMessageLoop(bool Value) { FOwnMessageLoop = Value; }
    TControl *OwnerControl() const { return FOwnerControl; }
    bool OwnerControlAlive() const { return FOwnerAlive.Alive(); }
    TWinControl *FocusedControl() const { return FFocusedControl; }
    bool IsShown() const;
    /// Whether a press on the owner's area closed the popup; cleared by asking.
    bool TakeClosedByOwnerClick();
    void LockDeactivate() { ++FDeactivateLock; }
    void UnlockDeactivate() { --FDeactivateLock; }
    /// The style and the view info, made from the classes a descendant names on first use.
    TqcContainerStyle *Style() const;
    TqcContainerViewInfo *ViewInfo() const;

    bool Focused() const;
    bool CanFocus() const override { return Visible(); }
    /// The popup's own shortcuts, else those of the owner control's form.
    bool IsShortCut(TShortCut ShortCut) override;

    virtual bool AcceptsSysKey(Word AKey) const;
    /// A press outside the popup; true when the popup used it up.
    virtual bool
    ProcessOutsideMouseDown(HWND AWindow, UINT AMessage, TPoint AScreenPoint, TShiftState AShift);

    TNotifyEvent OnClosed;
    TNotifyEvent OnClosing;
    TNotifyEvent OnShowed;
    TNotifyEvent OnShowing;

protected:
    /// Whether a popup that would leave the work area is cut to it (FitToWorkArea).
    virtual bool ShrinksToWorkArea() const { return false; }
    virtual void DoClosed() { OnClosed(this); }
    virtual void DoClosing() { OnClosing(this); }
    virtual void DoShowed() { OnShowed(this); }
    virtual void DoShowing() { OnShowing(this); }
    virtual bool NeedsEraseBackground() const { return false; }
    virtual void CloseByModalResult() { ClosePopup(); }
    virtual void StyleChanged() {}
    /// With ShrinksToWorkArea: moves a position left of or above the work area onto its edge and
    /// cuts the size to the room there.
    virtual void FitToWorkArea(TPoint &APosition);
    virtual TqcContainerStyleClass GetStyleClass() const;
    virtual TqcContainerViewInfoClass GetViewInfoClass() const;
    virtual void MouseEnterNotification() {}
    virtual void MouseLeaveNotification() {}

    /// Children are aligned in the view info's client rectangle.
    void AdjustClientRect(TRect &Rect) override;
    /// The popup counts as shown while its window is made, so the hooks leave the owner form's
    /// caption as it is.
    void CreateHandle() override;
    void CreateParams(TCreateParams &Params) override;
    void CreateWnd() override;
    /// A focus move inside the popup does not run the forms' activation bookkeeping.
    void SetFocusedControl(TWinControl *Control) override;
    void Dispatch(TMessage &Message) override;
    void Deactivate() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void Paint() override;
    void VisibleChanged() override;

private:
    friend class TqcPopupHooks;
    void StyleChangedHandler(TObject *Sender);

    bool FCaptureFocus = true;
    Integer FDeactivateLock = 0;
    bool FDeactivated = false;
    TWinControl *FFocusedControl = nullptr;
    bool FClosedByOwnerClick = false;
    bool FOwnMessageLoop = true;
    TControl *FOwnerControl;
    TControlGuard FOwnerAlive;
    mutable TOwnedPtr<TqcContainerStyle> FStyle;
    mutable TOwnedPtr<TqcContainerViewInfo> FViewInfo;
};

/// The popups shown now, in showing order.
const std::vector<TqcCustomPopupWindow *> &ShownPopups();
/// Whether the window belongs to the popup: a child window of it, a control on it, or a popup
/// opened from one of those (not the popup's own window).
bool IsInsidePopup(TqcCustomPopupWindow *APopup, HWND AWindow);
bool IsControlOrInsideWindow(TWinControl *AControl, HWND AWindow, bool ADeep);
/// Whether the window is the control's form or inside it.
bool IsInOwnerForm(TControl *AControl, HWND AWindow);
/// For a popup whose owner sits on an MDI child form: whether the window is the MDI client, the
/// MDI parent form or inside it, or another MDI child or inside it. False for any other popup.
bool IsInMDIFamily(TqcCustomPopupWindow *APopup, HWND AWindow);
/// Swallows the next message delivered to the window (its procedure answers 1 once).
void LockNextMessage(HWND AWindow);

/// Installs the hooks that close popups (done by the first popup); the end removes them.
void InitializeContainerUnit();
void FinalizeContainerUnit();
