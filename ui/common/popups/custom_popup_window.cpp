/*
 * Shows a popup window next to an owner control, runs it and closes it again. Popup sizes and
 * places the window, adds it to the shared list Unit().Shown, moves the focus and, if asked, runs
 * its own message loop; ClosePopup takes it off the list and hides it. Being on that list, not
 * being visible, is what counts as shown. FCaptureFocus chooses between a popup that takes the
 * focus and a tool window that never activates. Event handlers can destroy the window, so the
 * longer methods check a link or guard before touching members again.
 */
#include "ui/common/popups/custom_popup_window.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/common/popups/popup_container.h"
#include "ui/common/windows/message_windows.h"
#include "ui/common/windows/window_utils.h"

#include <algorithm>

using namespace popup_container;

namespace {

// Private messages handled in Dispatch. WM_APP is 0x8000, so these are 0x807D and 0x807E, outside
// the ranges of system and control messages.
constexpr UINT QC_CLOSEPOPUP = WM_APP + 125;
constexpr UINT QC_REOPENPOPUP = WM_APP + 126;

// Raises the shared activation counter for the life of a scope, also when an exception leaves it.
// A counter rather than a flag lets scopes nest, as when ClosePopup moves the focus: the inner
// scope ends without clearing the outer one. Copying is deleted because a copy would lower the
// counter without having raised it.
class TActivationScope
{
public:
    TActivationScope() { ++Unit().ActivationCounter; }
    ~TActivationScope() { --Unit().ActivationCounter; }
    TActivationScope(const TActivationScope &) = delete;
    TActivationScope &operator=(const TActivationScope &) = delete;
};

} // namespace

// TqcCustomPopupWindow

TqcCustomPopupWindow::TqcCustomPopupWindow(TControl *AOwnerControl)
    : TqcPopupWindow(nullptr)
    , FOwnerControl(AOwnerControl)
    , FOwnerAlive(AOwnerControl)
{
    // Comes first because the rest of the class relies on the shared state behind Unit().
    InitializeContainerUnit();
    SetFormStyle(fsNormal);
    SetVisible(false);
    // With key preview the form sees keys before the focused child does, so KeyDown can catch
    // Escape wherever the focus is.
    SetKeyPreview(true);
}

TqcCustomPopupWindow::~TqcCustomPopupWindow()
{
    // Runs first, so that link scopes still open further up the call stack find the window gone
    // and stop using it.
    InvalidateObjectLinks(this);
    std::erase(Unit().Shown, this);
    FViewInfo.reset();
    // The handler is cut before the style is freed, so nothing the style does while going away can
    // call back into a half-destroyed window.
    if (FStyle != nullptr) {
        FStyle->OnChanged = nullptr;
    }
    FStyle.reset();
}

TqcContainerStyleClass TqcCustomPopupWindow::GetStyleClass() const
{
    return TqcContainerStyleClass::Of<TqcContainerStyle>();
}

TqcContainerViewInfoClass TqcCustomPopupWindow::GetViewInfoClass() const
{
    return TqcContainerViewInfoClass::Of<TqcContainerViewInfo>();
}

// A descendant names its classes through virtual operations, which its constructor cannot reach
// from here: both objects are made when first asked for.
TqcContainerStyle *TqcCustomPopupWindow::Style() const
{
    if (FStyle == nullptr) {
        auto *self = const_cast<TqcCustomPopupWindow *>(this);
        FStyle.reset(GetStyleClass().Create(self, false, nullptr, cnsNormal));
        // Attached only after creation, so changes made while the style is being built do not
        // reach StyleChanged.
        FStyle->OnChanged = TNotifyEvent(self, &TqcCustomPopupWindow::StyleChangedHandler);
    }
    return FStyle.get();
}

TqcContainerViewInfo *TqcCustomPopupWindow::ViewInfo() const
{
    if (FViewInfo == nullptr) {
        FViewInfo.reset(GetViewInfoClass().Create());
    }
    return FViewInfo.get();
}

bool TqcCustomPopupWindow::IsShortCut(TShortCut ShortCut)
{
    TControlGuard guard(this);
    // A shortcut handler may destroy this window. In that case the key counts as handled and no
    // member is read afterwards.
    if (TqcPopupWindow::IsShortCut(ShortCut) || !guard.Alive()) {
        return true;
    }
    TCustomForm *form = FOwnerAlive.Alive() ? GetParentForm(FOwnerControl) : nullptr;
    // The shortcut passes on to the owner's form. The test against this keeps the call from
    // recursing forever when the owner sits on the popup itself.
    return form != nullptr && form != this && form->IsShortCut(ShortCut);
}

void TqcCustomPopupWindow::AdjustClientRect(TRect &Rect)
{
    Rect = ViewInfo()->ClientRect;
}

// Keeps the popup on the shown list while its handle is being made, so IsShown answers true during
// creation. Only a call that added the entry removes it, also on an exception; a popup that Popup
// has already listed stays listed.
void TqcCustomPopupWindow::CreateHandle()
{
    const bool entered = !IsShown();
    if (entered) {
        Unit().Shown.push_back(this);
    }
    try {
        TqcPopupWindow::CreateHandle();
    } catch (...) {
        if (entered) {
            std::erase(Unit().Shown, this);
        }
        throw;
    }
    if (entered) {
        std::erase(Unit().Shown, this);
    }
}

void TqcCustomPopupWindow::SetFocusedControl(TWinControl *Control)
{
    TActivationScope activation;
    TqcPopupWindow::SetFocusedControl(Control);
}

void TqcCustomPopupWindow::StyleChangedHandler(TObject *)
{
    StyleChanged();
}

bool TqcCustomPopupWindow::IsShown() const
{
    return IsShownPopup(const_cast<TqcCustomPopupWindow *>(this));
}

// Reading clears the flag, so one owner click is reported once and a second call returns false.
bool TqcCustomPopupWindow::TakeClosedByOwnerClick()
{
    const bool result = FClosedByOwnerClick;
    FClosedByOwnerClick = false;
    return result;
}

bool TqcCustomPopupWindow::Focused() const
{
    if (!IsShown() || !FCaptureFocus) {
        return false;
    }
    HWND focus = GetFocus();
    return (HandleAllocated() && focus == WindowHandle())
           || IsInsidePopup(const_cast<TqcCustomPopupWindow *>(this), focus);
}

bool TqcCustomPopupWindow::AcceptsSysKey(Word AKey) const
{
    // Relies on the key codes from VK_PRIOR (0x21) to VK_DOWN (0x28) being consecutive: Page Up,
    // Page Down, End, Home and the four arrows. Insert, at 0x2D, is refused.
    return (AKey >= VK_PRIOR && AKey <= VK_DOWN) || AKey == VK_F4;
}

bool TqcCustomPopupWindow::ProcessOutsideMouseDown(HWND, UINT, TPoint, TShiftState)
{
    return false;
}

void TqcCustomPopupWindow::SetCaptureFocus(bool Value)
{
    if (FCaptureFocus == Value) {
        return;
    }
    // CreateParams reads this flag, so an existing window must be recreated to change kind. A
    // shown popup is closed before that and reopened with the same focused control.
    FCaptureFocus = Value;
    const bool shown = IsShown();
    if (HandleAllocated()) {
        if (shown) {
            ClosePopup();
        }
        RecreateWnd();
        if (shown) {
            Popup(FFocusedControl);
        }
    }
}

TRect TqcCustomPopupWindow::GetOwnerScreenBounds() const
{
    HWND ownerWindow = ControlWindow(FOwnerAlive.Alive() ? FOwnerControl : nullptr);
    if (ownerWindow != nullptr && HasChildWindowStyle(ownerWindow)) {
        return TqcPopupWindow::GetOwnerScreenBounds();
    }
    return OwnerBounds();
}

void TqcCustomPopupWindow::FitToWorkArea(TPoint &APosition)
{
    if (!ShrinksToWorkArea()) {
        return;
    }
    // With a work area of 0,0 to 1920,1080, a 300 by 200 popup at -20,900 loses 20 in width and
    // moves to X 0, then is cut to a height of 180, ending as 280 by 180.
    const TRect work = GetWorkAreaAtPoint(APosition);
    Integer width = Width();
    Integer height = Height();
    if (APosition.X < work.Left) {
        width -= work.Left - APosition.X;
        APosition.X = work.Left;
    }
    if (APosition.Y < work.Top) {
        height -= work.Top - APosition.Y;
        APosition.Y = work.Top;
    }
    width = std::min(width, work.Right - APosition.X);
    height = std::min(height, work.Bottom - APosition.Y);
    // Changes only the size. The corrected position goes back through the parameter, and Popup
    // applies it later.
    SetBounds(Left(), Top(), width, height);
    // A popup that sizes itself in steps may take less height than asked for; cut at the top of
    // the work area, it moves down by the rest, so that its bottom still meets its owner.
    if (Height() != height && APosition.Y == work.Top) {
        // Example: at Y -50 a height of 200 becomes 150 at Y 0. If the popup settles for 140, it
        // moves to Y 10 and its bottom stays at 150.
        APosition.Y += height - Height();
    }
}

void TqcCustomPopupWindow::Popup(TWinControl *AFocusedControl)
{
    HWND ownerWindow = ControlWindow(FOwnerAlive.Alive() ? FOwnerControl : nullptr);
    if (IsShown() || ownerWindow == nullptr || !IsWindowVisible(ownerWindow)) {
        return;
    }
    TqcObjectLinkScope link(this);
    TContainerUnit &unit = Unit();
    // The order matters: the position is worked out from the adjusted size, and the fit to the
    // work area needs both.
    InitPopup();
    AdjustSize();
    TPoint position = CalculatePosition();
    FitToWorkArea(position);
    // Every way out from here to the end of the showing has to clear this flag, including the
    // early returns after the window is destroyed.
    unit.Transition = true;
    // Listed before DoShowing, so handlers already find the popup shown and a nested Popup call
    // returns at once.
    unit.Shown.push_back(this);
    DoShowing();
    if (!link.Alive()) {
        unit.Transition = false;
        return;
    }
    // Width and height are read again because DoShowing may have changed them.
    SetBounds(position.X, position.Y, Width(), Height());
    Show();
    if (FCaptureFocus) {
        if (AFocusedControl != nullptr && AFocusedControl->CanFocus()
            && AFocusedControl->TabStop()) {
            FFocusedControl = AFocusedControl;
        } else {
            // The first tab stop in the popup's tab order, however deep it sits.
            FFocusedControl = FindNextControl(nullptr, true, true, false);
            if (FFocusedControl == nullptr) {
                FFocusedControl = this;
            }
        }
    } else {
        FFocusedControl = AFocusedControl;
    }
    {
        TActivationScope activation;
        if (FFocusedControl != nullptr) {
            FFocusedControl->SetFocus();
        } else if (FCaptureFocus) {
            SetFocus();
        }
    }
    if (!link.Alive()) {
        unit.Transition = false;
        return;
    }
    TCustomForm *ownerForm = FOwnerAlive.Alive() ? GetParentForm(FOwnerControl) : nullptr;
    // A popup that takes the focus is topmost only if its owner form is, or if there is no owner
    // form. One that does not take it is always topmost, since it cannot rise by being activated.
    const bool topmost
        = !FCaptureFocus || ownerForm == nullptr
          || (ownerForm->HandleAllocated()
              && (GetWindowLongPtr(ownerForm->WindowHandle(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0);
    SetWindowPos(Handle(),
                 topmost ? HWND_TOPMOST : HWND_TOP,
                 0,
                 0,
                 0,
                 0,
                 SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    unit.Transition = false;
    // Clears a result left from the last showing, which would end the loop at once. Done before
    // DoShowed, so a result set by its handler still counts.
    SetModalResult(mrNone);
    DoShowed();
    if (!link.Alive() || !FCaptureFocus || !FOwnMessageLoop) {
        return;
    }
    // With its own loop, Popup returns only when the popup is hidden or destroyed or the
    // application ends.
    while (link.Alive() && Visible() && Application != nullptr && !Application->Terminated()) {
        MSG message;
        // Alt, Alt+Enter and Alt+Space do nothing while the popup is open.
        if (PeekMessage(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_NOREMOVE)
            && (message.wParam == VK_RETURN || message.wParam == VK_MENU
                || message.wParam == VK_SPACE)) {
            PeekMessage(&message, nullptr, WM_SYSKEYDOWN, WM_SYSKEYDOWN, PM_REMOVE);
        }
        if (ModalResult() != mrNone) {
            if (CloseQuery()) {
                CloseByModalResult();
            } else if (link.Alive()) {
                // A refused close resets the result; otherwise the loop would ask again on every
                // pass.
                SetModalResult(mrNone);
            }
        }
        // Checked again because the close above may have ended the popup, and HandleMessage could
        // then wait for a message nobody needs.
        if (link.Alive() && Visible()) {
            Application->HandleMessage();
        }
    }
}

void TqcCustomPopupWindow::ClosePopup()
{
    if (!IsShown()) {
        return;
    }
    TqcObjectLinkScope link(this);
    TControl *owner = FOwnerAlive.Alive() ? FOwnerControl : nullptr;
    {
        TActivationScope activation;
        // Taken off the list before DoClosing, so a ClosePopup call from a handler returns at the
        // first test.
        std::erase(Unit().Shown, this);
        DoClosing();
        if (link.Alive() && HandleAllocated()) {
            ShowWindow(WindowHandle(), SW_HIDE);
        }
        if (link.Alive()) {
            Hide();
            DoClosed();
        }
        if (link.Alive() && HandleAllocated()) {
            HWND capture = GetCapture();
            // Only a capture held by the popup or a window inside it is released; one held
            // elsewhere is left alone.
            if (capture != nullptr && (capture == WindowHandle() || IsInsidePopup(this, capture))) {
                ReleaseCapture();
            }
        }
    }
    // From here on only the local owner pointer is used, since the popup may be gone. When the
    // last popup closes and the owner's form is not the active one, WM_NCACTIVATE with 0 makes its
    // title bar draw as inactive.
    if (!Unit().Shown.empty() || owner == nullptr) {
        return;
    }
    TCustomForm *form = GetParentForm(owner);
    if (form != nullptr && form->HandleAllocated() && !IsMDIParentForm(form)
        && Screen->ActiveForm() != form) {
        SendMessage(form->WindowHandle(), WM_NCACTIVATE, 0, 0);
    }
}

void TqcCustomPopupWindow::Deactivate()
{
    FDeactivated = false;
    if (FDeactivateLock > 0) {
        return;
    }
    TqcObjectLinkScope link(this);
    // Walks a copy, newest first, because ClosePopup edits the list. Each entry is looked up again
    // before use, as closing one popup may close others. With A, B and C open and B active, C
    // closes and the walk stops, leaving A and B.
    const std::vector<TqcCustomPopupWindow *> popups = Unit().Shown;
    for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
        TqcCustomPopupWindow *popup = *it;
        if (!IsShownPopup(popup)) {
            continue;
        }
        if (popup->HandleAllocated() && GetActiveWindow() == popup->WindowHandle()) {
            return;
        }
        // Popups that are disabled, as under a modal dialog, or locked are passed over.
        if (popup->HandleAllocated() && IsWindowEnabled(popup->WindowHandle())
            && popup->FDeactivateLock == 0) {
            popup->ClosePopup();
        }
    }
    if (link.Alive() && !Unit().Shown.empty()) {
        ClosePopup();
    }
}

void TqcCustomPopupWindow::CreateParams(TCreateParams &Params)
{
    TqcPopupWindow::CreateParams(Params);
    if (FCaptureFocus) {
        TCustomForm *form = FOwnerAlive.Alive() ? GetParentForm(FOwnerControl) : nullptr;
        if (form != nullptr && form != this) {
            Params.WndParent = form->Handle();
        }
        // With WS_POPUP the parent handle means the owner window, which keeps the popup above the
        // owner's form.
        Params.Style = (Params.Style & ~WS_CHILD) | WS_POPUP;
    } else {
        // A child-style tool window never takes the activation. It is made under the hidden
        // message window and set free of it once made (CreateWnd).
        Params.Style = WS_CHILD;
        Params.ExStyle |= WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE;
        TqcMessageWindow *shared = GetSharedMessageWindow(); // none once the unit shuts down
        // Windows refuses to create a WS_CHILD window without a parent, hence the stand-by parent.
        if (Params.WndParent == nullptr && shared != nullptr) {
            Params.WndParent = shared->Handle();
        }
    }
    Params.Style |= WS_CLIPCHILDREN;
}

void TqcCustomPopupWindow::CreateWnd()
{
    TqcPopupWindow::CreateWnd();
    // Moves the window from the hidden parent to the desktop; under a hidden parent it would never
    // be seen.
    if (!FCaptureFocus) {
        ::SetParent(WindowHandle(), nullptr);
    }
}

void TqcCustomPopupWindow::KeyDown(Word &Key, TShiftState Shift)
{
    // While the popup holds the mouse capture, Escape only ends the capture. The key is zeroed so
    // that it does nothing else; the next Escape goes to the inherited handling.
    if (Key == VK_ESCAPE && IsShown() && HandleAllocated() && GetCapture() == WindowHandle()) {
        ReleaseCapture();
        Key = 0;
        return;
    }
    TqcPopupWindow::KeyDown(Key, Shift);
}

void TqcCustomPopupWindow::Paint()
{
    ViewInfo()->Paint(PopupCanvas());
}

void TqcCustomPopupWindow::VisibleChanged()
{
    if (!FCaptureFocus || !FOwnerAlive.Alive() || Visible()) {
        return;
    }
    TCustomForm *form = GetParentForm(FOwnerControl);
    auto *owner = dynamic_cast<TWinControl *>(FOwnerControl);
    // Gives the focus back to the owner only if it landed on the form itself, so a control that
    // already received it keeps it.
    if (form != nullptr && form->HandleAllocated() && GetFocus() == form->WindowHandle()
        && owner != nullptr && owner->CanFocus() && !form->IsDesigning()) {
        owner->SetFocus();
    }
}

void TqcCustomPopupWindow::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        if (!NeedsEraseBackground()) {
            Message.Result = 1;
            return;
        }
        break;
    case QC_CLOSEPOPUP: {
        // Hiding the window can trigger Deactivate, which would close other popups; the lock holds
        // it off. It is released only if the window survived the close.
        LockDeactivate();
        ClosePopup();
        if (guard.Alive()) {
            UnlockDeactivate();
        }
        HWND owner = guard.Alive() && FOwnerAlive.Alive() ? ControlWindow(FOwnerControl) : nullptr;
        if (owner != nullptr) {
            SendMessage(owner, WM_SETFOCUS, 0, 0);
        }
        return;
    }
    case QC_REOPENPOPUP:
        Popup(FFocusedControl);
        return;
    // Goes straight to TForm, skipping the handling in TqcPopupWindow.
    case WM_ACTIVATEAPP:
        // Application deactivation is handled by the hooks.
        TForm::Dispatch(Message);
        return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        TqcPopupWindow::Dispatch(Message);
        // The inherited handling runs first and may destroy the window, so the notifications need
        // the guard.
        if (guard.Alive()) {
            if (Message.Msg == CM_MOUSEENTER) {
                MouseEnterNotification();
            } else {
                MouseLeaveNotification();
            }
        }
        return;
    default:
        break;
    }
    TqcPopupWindow::Dispatch(Message);
}
