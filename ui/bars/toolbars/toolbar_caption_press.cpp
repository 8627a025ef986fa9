// The floating caption's own buttons: the close button and the bar's caption buttons are pressed
// under the mouse capture until the release, showing pressed while the pointer is on them, and
// act only when the release is on the button that was pressed.

#include "platform/fw/scope_guards.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/caption_press.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

void TqxBarControl::SetCloseButtonState(Integer Value)
{
    if (FCloseButtonState == Value) {
        return;
    }
    FCloseButtonState = Value;
    if (HandleAllocated()) {
        DrawNonClient();
    }
}

void TqxBarControl::TrackCloseButton(const TMessage &Message)
{
    if (!HasCloseButton() || !HandleAllocated()) {
        return;
    }
    if (Message.Msg != WM_MOUSEMOVE) {
        // Left behind by the pointer: only menu mode keeps what the keys lit.
        if (!IsActive()) {
            SetCloseButtonState(0);
        }
        return;
    }
    // The looks with a menu brush of their own light the button under the pointer, unless a
    // bar window holds menu mode or the bars are customized; another toolbar's open quick bar
    // leaves it at rest.
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || !painter->HasOwnMenuBrush() || GetActiveBarControl() != nullptr
        || IsCustomizing()) {
        return;
    }
    const TPoint origin = GetFrameOrigin();
    const TPoint point{GET_X_LPARAM(Message.LParam) + origin.X,
                       GET_Y_LPARAM(Message.LParam) + origin.Y};
    SetCloseButtonState(
        !IsLockedByQuickBar() && PointInRect(GetCloseButtonWindowRect(), point) ? 1 : 0);
}

TqxBarCaptionButtons *TqxBarControl::GetCaptionButtons() const
{
    TqxBar *bar = IsPopup() ? FPopupBar : FBar;
    return bar != nullptr ? bar->CaptionButtons() : nullptr;
}

bool TqxBarControl::HasCaptionButtons() const
{
    return FBar != nullptr && FBar->CaptionButtons() != nullptr
           && FBar->CaptionButtons()->Count() > 0;
}

void TqxBarControl::UpdateCaptionButtonStates(const TPoint &AWindowPoint, bool ADown)
{
    if (HasCaptionButtons()) {
        FBar->CaptionButtons()->RefreshStates(AWindowPoint, ADown);
    }
}

void TqxBarControl::ClickCaptionButton(Integer AIndex)
{
    // The index was taken before the press loop, which runs the program's messages: the
    // collection may have lost that button since.
    TqxBarCaptionButtons *buttons = GetCaptionButtons();
    if (buttons == nullptr || AIndex < 0 || AIndex >= buttons->Count()) {
        return;
    }
    TqxBarCaptionButton *button = GetCaptionButton(buttons, AIndex);
    if (button == nullptr) {
        return;
    }
    // A popup's button acts for the bar it was opened from: the popup closes before the
    // click runs. The button belongs to that bar, which outlives the popup.
    if (IsPopup()) {
        ResetParentMark();
    }
    button->DoClick();
}

// --- one press ---

TqxCaptionButtonPress::TqxCaptionButtonPress(TqxBarControl *AControl)
    : FControl(AControl)
{}

Integer TqxCaptionButtonPress::TargetAt(const TPoint &AWindowPoint) const
{
    if (PointInRect(FControl->GetCloseButtonWindowRect(), AWindowPoint)) {
        return CloseButtonTarget;
    }
    if (FControl->HasCaptionButtons()) {
        return FControl->Bar()->CaptionButtons()->GetButtonAtPos(AWindowPoint);
    }
    return -1;
}

bool TqxCaptionButtonPress::Start(const TPoint &AWindowPoint)
{
    FTarget = TargetAt(AWindowPoint);
    if (FTarget == -1) {
        return false;
    }
    ShowState(AWindowPoint, true);
    return true;
}

void TqxCaptionButtonPress::MouseMove(const TPoint &AWindowPoint)
{
    ShowState(AWindowPoint, true);
}

bool TqxCaptionButtonPress::Release(const TPoint &AWindowPoint)
{
    ShowState(AWindowPoint, false);
    return IsOnTarget(AWindowPoint);
}

bool TqxCaptionButtonPress::IsOnTarget(const TPoint &AWindowPoint) const
{
    if (FTarget == CloseButtonTarget) {
        return PointInRect(FControl->GetCloseButtonWindowRect(), AWindowPoint);
    }
    return FControl->HasCaptionButtons()
           && FControl->Bar()->CaptionButtons()->GetButtonAtPos(AWindowPoint) == FTarget;
}

void TqxCaptionButtonPress::ShowState(const TPoint &AWindowPoint, bool ADown)
{
    // While held: pressed on the button, hot beside it; after the release: hot on it, normal
    // off it.
    if (FTarget == CloseButtonTarget) {
        const bool on = IsOnTarget(AWindowPoint);
        FControl->SetCloseButtonState(ADown ? (on ? 2 : 1) : (on ? 1 : 0));
    } else {
        FControl->UpdateCaptionButtonStates(AWindowPoint, ADown);
    }
}

// --- the press loop ---

bool TqxBarControl::PrepareCaptionButtonPress()
{
    TqcObjectLinkScope self(this);
    // The press is the user's next step: an open menu chain closes first, unless this window
    // was itself opened by another bar window and belongs to that chain.
    if (ParentBar() == nullptr) {
        HideAll();
        if (!self.Alive()) {
            return false;
        }
    }
    if (self.Alive()) {
        ActivateOwnerForm();
    }
    return self.Alive();
}

void TqxBarControl::ActivateOwnerForm()
{
    // Floating toolbars that stay while their form is inactive bring that form forward.
    TqxBarManager *owner = GetBarManager();
    if (owner != nullptr && !owner->HideFloatingBarsWhenInactive() && HandleAllocated()) {
        if (HWND root = GetAncestor(Handle(), GA_ROOTOWNER)) {
            SetActiveWindow(root);
        }
    }
}

bool TqxBarControl::PressCaptionButton(const TPoint &AWindowPoint)
{
    TqxCaptionButtonPress press(this);
    if (press.TargetAt(AWindowPoint) == -1) {
        return false;
    }
    TqcObjectLinkScope self(this);
    if (!PrepareCaptionButtonPress()) {
        return true;
    }
    // Closing the chain may have changed the caption: the button is taken where it is now.
    if (!press.Start(AWindowPoint)) {
        return true;
    }
    const TRect margins = GetNonClientMargins();
    const HWND window = Handle();
    SetCapture(window);
    SetBarCaptionButtonTracking(true);
    TFinallyScope tracking([] { SetBarCaptionButtonTracking(false); });
    TPoint point = AWindowPoint;
    bool released = false;
    MSG message{};
    while (self.Alive() && GetCapture() == window) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            // The program is quitting: the loop above ours must see the quit too.
            PostQuitMessage(Integer(message.wParam));
            break;
        }
        if (message.message == WM_MOUSEMOVE || message.message == WM_LBUTTONUP) {
            TPoint screen{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ::ClientToScreen(message.hwnd, &screen);
            const TPoint origin = ClientToScreen(TPoint{-margins.Left, -margins.Top});
            point = TPoint{screen.X - origin.X, screen.Y - origin.Y};
            if (message.message == WM_LBUTTONUP) {
                released = true;
                break;
            }
            if (PointInRect(TRect{0, 0, Width(), Height()}, point)) {
                press.MouseMove(point);
            }
            continue;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (!self.Alive()) {
        return true;
    }
    if (GetCapture() == window) {
        ReleaseCapture();
    }
    if (!press.Release(point) || !released) {
        return true;
    }
    if (press.IsCloseButton()) {
        TqxBar *bar = FBar;
        TqxBarManager *manager = GetBarManager();
        bar->SetVisible(false);
        if (manager != nullptr) {
            manager->DesignerModified();
            manager->DoBarClose(bar);
        }
    } else {
        ClickCaptionButton(press.Target());
    }
    return true;
}
