/*
 * Turns mouse presses and drags into a picked range, kept as a fixed start and a moving end that
 * may lie before it; GetPickFirst and GetPickLast put the two in order. A left press takes the
 * mouse capture and picks one date, moves under capture shift the end, and the release gives the
 * capture up. A cancel from the system, or another window taking the capture, is turned into a
 * button release, so tracking ends by the same path.
 */
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/smart_date.h"

// The calendar base of the date navigator: the picked range, the viewed month and the mouse
// tracking that picks a date or a run of dates.

TqxBarCustomCalendar::TqxBarCustomCalendar(TComponent *AOwner)
    : TqcControl(AOwner)
{
    SetControlStyle(ControlStyle().Include(csDoubleClicks));
    const TDateTime today = TodayDate();
    FViewDate = today;
    FPickStart = today;
    FPickEnd = today;
}

void TqxBarCustomCalendar::SetFrameStyle(Byte Value)
{
    if (FFrameStyle != Value) {
        FFrameStyle = Value;
        if (HandleAllocated()) {
            RecreateWnd();
        }
    }
}

TDateTime TqxBarCustomCalendar::GetPickFirst() const
{
    // After a drag from the 10th back to the 7th the end is the first date. NoDate lies below real
    // dates and would win the comparison, hence the second test.
    if (FPickStart >= FPickEnd && FPickEnd != NoDate) {
        return FPickEnd;
    }
    return FPickStart;
}

TDateTime TqxBarCustomCalendar::GetPickLast() const
{
    return FPickStart >= FPickEnd ? FPickStart : FPickEnd;
}

void TqxBarCustomCalendar::SetViewDate(TDateTime Value)
{
    FViewDate = Value;
}

void TqxBarCustomCalendar::PickDate(TDateTime Value)
{
    FPickStart = Value;
    // Clearing the end defeats the early return in SetPickEnd. With 5 to 10 picked, a press on 10
    // would otherwise move the start without a repaint.
    FPickEnd = NoDate;
    SetPickEnd(Value);
}

void TqxBarCustomCalendar::SetPickEnd(TDateTime Value)
{
    if (Value == FPickEnd) {
        return;
    }
    RevealPick();
    const TDateTime old = FPickEnd;
    FPickEnd = Value;
    if (old != FPickEnd) {
        RevealPick();
        Invalidate();
    }
}

void TqxBarCustomCalendar::RestorePick(TDateTime Value)
{
    if (Value != GetPickLast() && Value != NoDate) {
        const TDateTime old = FPickEnd;
        SetPickEnd(Value);
        // The end can already equal Value when the range runs backwards: start 10, end 7, Value 7.
        // SetPickEnd then returns early, so the repaint is asked for here.
        if (old == FPickEnd) {
            Invalidate();
        }
    }
}

void TqxBarCustomCalendar::CancelTracking()
{
    if (HandleAllocated()) {
        // Both halves read back as -1, a point outside the client area. SendMessage returns only
        // after the release has been handled.
        SendMessage(WindowHandle(), WM_LBUTTONUP, 0, MAKELPARAM(Word(-1), Word(-1)));
    }
}

void TqxBarCustomCalendar::DoDatePicked()
{
    if (OnDatePicked) {
        OnDatePicked(this);
    }
}

bool TqxBarCustomCalendar::HoldsCapture() const
{
    return HandleAllocated() && GetCapture() == WindowHandle();
}

bool TqxBarCustomCalendar::PointInClient(Integer X, Integer Y) const
{
    return X >= 0 && Y >= 0 && X < ClientWidth() && Y < ClientHeight();
}

void TqxBarCustomCalendar::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_ERASEBKGND:
        // A nonzero result tells the system the background is done, so painting has to cover the
        // whole client area.
        Message.Result = 1;
        return;
    case WM_CANCELMODE: {
        TControlGuard guard(this);
        TqcControl::WndProc(Message);
        if (guard.Alive()) {
            CancelTracking();
        }
        return;
    }
    case WM_CAPTURECHANGED: {
        TControlGuard guard(this);
        TqcControl::WndProc(Message);
        const HWND gaining = reinterpret_cast<HWND>(Message.LParam);
        // ReleaseCapture in MouseUp leaves no gaining window, and the null test keeps that from
        // sending a second button release.
        if (guard.Alive() && gaining != nullptr && gaining != WindowHandle()) {
            CancelTracking();
        }
        return;
    }
    default:
        TqcControl::WndProc(Message);
    }
}

void TqxBarCustomCalendar::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    FDoublePress = Shift.Contains(ssDouble);
    if (FDoublePress) {
        return;
    }
    TControlGuard guard(this);
    TqcControl::MouseDown(Button, Shift, X, Y);
    if (!guard.Alive() || Button != mbLeft) {
        return;
    }
    if (HandleAllocated() && GetCapture() != WindowHandle()) {
        SetCapture(WindowHandle());
    }
    // Read before PickDate overwrites the range; MouseMove hands it to RestorePick when the
    // pointer leaves the client area.
    FAnchorDate = GetPickFirst();
    const TDateTime date = DateAtPoint(TPoint{X, Y});
    if (date != NoDate) {
        PickDate(date);
    }
}

void TqxBarCustomCalendar::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TqcControl::MouseMove(Shift, X, Y);
    if (!guard.Alive()) {
        return;
    }
    if (Shift.Contains(ssLeft) && HoldsCapture()) {
        const TDateTime date = DateAtPoint(TPoint{X, Y});
        // A point inside the client area that has no date leaves the end where it was.
        if (date != NoDate) {
            SetPickEnd(date);
        } else if (!PointInClient(X, Y)) {
            RestorePick(FAnchorDate);
        }
    }
    if (HandleAllocated()) {
        // Paints the invalidated area at once instead of waiting for the message queue to empty,
        // so the range keeps up with the drag.
        UpdateWindow(WindowHandle());
    }
}

void TqxBarCustomCalendar::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // The capture is given up before the inherited handler runs, and no member is touched after
    // it, so no guard is needed.
    if (HoldsCapture()) {
        ReleaseCapture();
    }
    TqcControl::MouseUp(Button, Shift, X, Y);
}
