// The floating caption's own buttons: the close button and the bar's caption buttons are pressed
// under the mouse capture until the release, showing pressed while the pointer is on them, and
// act only when the release is on the button that was pressed.

#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/caption_press.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

TRect TqxBarControl::GetCloseButtonWindowRect() const
{
    TqxBarPainter *painter = GetPainter();
    if (!HasCloseButton() || painter == nullptr) {
        return TRect{};
    }
    // The caption band lies inside the one-pixel outer frame, above the client area; the button
    // takes a square at its right end, the painter's button size centred where it is smaller.
    const TRect m = GetNonClientMargins();
    const TRect band{1, 1, Width() - 1, m.Top - 1};
    if (band.IsEmpty()) {
        return TRect{};
    }
    const Integer side = band.Height();
    TRect square{band.Right - side, band.Top, band.Right, band.Bottom};
    const TSize size = painter->GetCaptionButtonSize();
    if (size.cx < side) {
        square.Left += (side - size.cx) / 2;
        square.Right = square.Left + size.cx;
    }
    if (size.cy < side) {
        square.Top += (side - size.cy) / 2;
        square.Bottom = square.Top + size.cy;
    }
    return square;
}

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
    if (TqxBarCaptionButton *button
        = GetCaptionButton(FBar != nullptr ? FBar->CaptionButtons() : nullptr, AIndex)) {
        button->DoClick();
    }
}

// --- one press ---

TqxCaptionButtonPress::TqxCaptionButtonPress(TqxBarControl *AControl)
    : FControl(AControl)
{}

bool TqxCaptionButtonPress::Start(const TPoint &AWindowPoint)
{
    FTarget = -1;
    if (PointInRect(FControl->GetCloseButtonWindowRect(), AWindowPoint)) {
        FTarget = CloseButtonTarget;
    } else if (FControl->HasCaptionButtons()) {
        FTarget = FControl->Bar()->CaptionButtons()->GetButtonAtPos(AWindowPoint);
    }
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

bool TqxBarControl::PressCaptionButton(const TPoint &AWindowPoint)
{
    TqxCaptionButtonPress press(this);
    if (!press.Start(AWindowPoint)) {
        return false;
    }
    TqcObjectLinkScope self(this);
    const TRect margins = GetNonClientMargins();
    const HWND window = Handle();
    SetCapture(window);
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
            if (manager->OnBarClose) {
                manager->OnBarClose(manager, bar);
            }
        }
    } else {
        ClickCaptionButton(press.Target());
    }
    return true;
}
