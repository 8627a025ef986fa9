/*
 * Joins the edit control to the spin buttons by acting as their host and passing their steps on to
 * the item. A click on a button part is sent to the inner window as WM_LBUTTONDOWN, and the window
 * procedure here hands it to the buttons instead of the edit; later mouse, timer and capture
 * messages reach them after the base handling. Layout and drawing go through the painter, which
 * gets the active button in the draw parameters.
 */
#include "ui/bars/windows/spin_edit_control.h"

#include "platform/fw/controls/win_control.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/spin_edit.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"

TqxBarSpinEditControl::TqxBarSpinEditControl(TqxBarItemLink *ALink)
    : TqxBarEditControl(ALink)
{}

TqxBarSpinEditControl::~TqxBarSpinEditControl()
{
    // Done while the base class can still supply the inner window; it also leaves no timer for the
    // buttons' own destructor to kill through this host.
    FButtons.StopButton();
}

TqxBarSpinEdit *TqxBarSpinEditControl::SpinItem() const
{
    return dynamic_cast<TqxBarSpinEdit *>(GetItem());
}

void TqxBarSpinEditControl::CalcParts()
{
    TqxBarEditControl::CalcParts();
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return;
    }
    const TRect item = GetItemRect();
    TRect edit;
    GetEditRect(edit);
    // The painter changes a copy of the parts laid out by the base class, so its result counts
    // only after SetParts. Without a painter the base layout stays.
    auto parts = Parts();
    painter->CalcSpinEditParts(*DrawParams(), parts.data(), item, edit.Width());
    SetParts(parts);
    FSpinParams.ArrowSize = painter->CalcSpinArrowSize(item.Height());
    FSpinParams.ActiveButton = FButtons.ActiveButton();
}

void TqxBarSpinEditControl::AdjustEditRect(TRect &ARect) const
{
    // Only the buttons shorten the edit box; without room for them it keeps its width.
    if (Painter() != nullptr && Parts()[epDropDown].Width() > 0) {
        Painter()->CalcSpinButtonsOffset(Parts()[epDropDown], ARect);
    }
}

void TqxBarSpinEditControl::DrawTextField()
{
    TqxBarPainter *painter = Painter();
    if (painter != nullptr && Parts()[epDropDown].Width() > 0) {
        const TRect margins = painter->GetSpinButtonMargins();
        TRect area = Parts()[epDropDown];
        // One background spans both buttons: with the upper at 2..10, the lower at 10..18 and
        // margins of 1, it covers 1..19.
        area.Bottom = Parts()[epSecondButton].Bottom;
        area.Left -= margins.Left;
        area.Top -= margins.Top;
        area.Right += margins.Right;
        area.Bottom += margins.Bottom;
        // Read again here because the active button can change after CalcParts; a press only
        // repaints.
        FSpinParams.ActiveButton = FButtons.ActiveButton();
        painter->FillSpinEditBackground(*DrawParams(), area);
        painter->DrawSpinButton(*DrawParams(), FSpinParams, Parts()[epDropDown], epDropDown);
        painter->DrawSpinButton(
            *DrawParams(), FSpinParams, Parts()[epSecondButton], epSecondButton);
    }
    TqxBarEditControl::DrawTextField();
}

void TqxBarSpinEditControl::ForwardClickToInnerWindow(bool AFlag)
{
    TqxBarEditControl::ForwardClickToInnerWindow(AFlag);
    // A press on a button reaches the inner window, which runs the button and its repeat.
    TWinControl *inner = GetInnerWindow();
    if (AFlag && inner != nullptr && (HotPart() == epDropDown || HotPart() == epSecondButton)) {
        // A position of 0 is enough, because the buttons find the pressed part from the cursor and
        // not from the message.
        inner->Perform(WM_LBUTTONDOWN, MK_LBUTTON, 0);
    }
}

void TqxBarSpinEditControl::InnerWndProc(TMessage &Message)
{
    // The handling below can destroy this control; the scope tells afterwards whether its members
    // may still be used.
    TqcObjectLinkScope self(this);
    const UINT msg = Message.Msg;
    if (msg == WM_LBUTTONDOWN && !FButtons.IsButtonActive()) {
        const Integer part = SpinHotPart();
        if (part == epDropDown || part == epSecondButton) {
            // A press on a button is the button's: the edit keeps its caret and selection.
            FButtons.HandleMessage(Message);
            Message.Result = 0;
            return;
        }
    }
    if (msg == WM_KILLFOCUS) {
        // Leaving the edit lets a held button go.
        FButtons.FocusLeaving();
    }
    TqxBarEditControl::InnerWndProc(Message);
    if (!self.Alive()) {
        return;
    }
    if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_MOUSEMOVE || msg == WM_TIMER
        || msg == WM_CAPTURECHANGED || msg == WM_MOUSEWHEEL) {
        FButtons.HandleMessage(Message);
    }
}

void TqxBarSpinEditControl::SpinKeyDown(bool AUp)
{
    FButtons.KeyDown(AUp);
}

void TqxBarSpinEditControl::SpinKeyUp()
{
    FButtons.KeyUp();
}

HWND TqxBarSpinEditControl::SpinInnerWindow() const
{
    TWinControl *inner = GetInnerWindow();
    return inner != nullptr && inner->HandleAllocated() ? inner->WindowHandle() : nullptr;
}

Integer TqxBarSpinEditControl::SpinHotPart() const
{
    TCustomqxBarControl *bar = BarControl();
    if (bar == nullptr || !bar->HandleAllocated()) {
        return -1;
    }
    // Parts lie in the bar window's coordinates, while the messages arrive at the inner window and
    // timer messages carry no position, so the cursor is asked instead.
    TPoint point;
    GetCursorPos(&point);
    ScreenToClient(bar->WindowHandle(), &point);
    return GetPartAtPos(point);
}

bool TqxBarSpinEditControl::SpinReadOnly() const
{
    TqxBarSpinEdit *item = SpinItem();
    // Without an item the control counts as read-only, so no button can become active and the
    // wheel does nothing.
    return item == nullptr || item->ReadOnly();
}

void TqxBarSpinEditControl::SpinButtonClick(TqxBarSpinEditButton AButton)
{
    if (TqxBarSpinEdit *item = SpinItem()) {
        item->DoButtonClick(AButton);
    }
}
