// How a control handles its messages: the mouse and its clicks, the framework's notifications
// (enabled, visible, font, colour, enter and leave), text, the wheel, and dragging.

#include "platform/fw/controls/control.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"

namespace {

TPoint PointOf(LPARAM LParam)
{
    return TPoint{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
}

bool IsDoubleClick(UINT Msg)
{
    return Msg == WM_LBUTTONDBLCLK || Msg == WM_RBUTTONDBLCLK || Msg == WM_MBUTTONDBLCLK;
}

/// Whether the capture was taken for a drag that has ended meanwhile: it is given back.
void ReleaseEndedDragCapture(TControl *Control)
{
    if (!Control->Dragging() && Control->MouseCapture()) {
        SetCaptureControl(nullptr);
    }
}

} // namespace

void TControl::WndProc(TMessage &Message)
{
    if (DragMessage(Message)) {
        return;
    }
    if (Message.Msg >= WM_MOUSEMOVE && Message.Msg <= WM_MBUTTONDBLCLK) {
        if (!FControlStyle.Contains(csDoubleClicks) && IsDoubleClick(Message.Msg)) {
            Message.Msg -= WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;
        }
        switch (Message.Msg) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            if (FDragMode == dmAutomatic) {
                BeginAutoDrag();
                return;
            }
            FControlState.Include(csLButtonDown);
            break;
        case WM_LBUTTONUP:
            FControlState.Exclude(csLButtonDown);
            break;
        default:
            break;
        }
    }
    Dispatch(Message);
}

void TControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    if (OnContextPopup) {
        OnContextPopup(this, MousePos, Handled);
    }
}

bool TControl::HandleContextMenuMessage(TMessage &Message)
{
    // The keyboard asks with the point (-1, -1), which stays as it is.
    TPoint point{-1, -1};
    if ((Message.LParam & 0xFFFFFFFF) != 0xFFFFFFFF) {
        point = ScreenToClient(TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
    }
    bool handled = false;
    DoContextPopup(point, handled);
    if (handled) {
        Message.Result = 1;
    }
    return handled;
}

void TControl::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_CONTEXTMENU:
        if (!HandleContextMenuMessage(Message)) {
            DefaultHandler(Message);
        }
        return;
    case WM_LBUTTONDOWN:
        WMMouseDown(Message, mbLeft, {});
        return;
    case WM_RBUTTONDOWN:
        WMMouseDown(Message, mbRight, {});
        return;
    case WM_MBUTTONDOWN:
        WMMouseDown(Message, mbMiddle, {});
        return;
    case WM_LBUTTONDBLCLK:
        WMMouseDown(Message, mbLeft, {ssDouble});
        return;
    case WM_RBUTTONDBLCLK:
        WMMouseDown(Message, mbRight, {ssDouble});
        return;
    case WM_MBUTTONDBLCLK:
        WMMouseDown(Message, mbMiddle, {ssDouble});
        return;
    case WM_LBUTTONUP:
        WMMouseUp(Message, mbLeft);
        return;
    case WM_RBUTTONUP:
        WMMouseUp(Message, mbRight);
        return;
    case WM_MBUTTONUP:
        WMMouseUp(Message, mbMiddle);
        return;
    case WM_MOUSEMOVE:
        WMMouseMove(Message);
        return;
    case WM_CANCELMODE:
        if (MouseCapture()) {
            SetMouseCapture(false);
            if (FControlState.Contains(csLButtonDown)) {
                Perform(WM_LBUTTONUP, 0, -1);
            }
        } else {
            FControlState.Exclude(csLButtonDown);
        }
        return;
    case CM_MOUSEWHEEL: {
        const TShiftState shift = TShiftState::FromBits(LOWORD(Message.WParam));
        const Integer delta = GET_WHEEL_DELTA_WPARAM(Message.WParam);
        TControlGuard guard(this);
        Message.Result = 0;
        if (DoMouseWheel(shift, delta, PointOf(Message.LParam))) {
            Message.Result = 1;
        } else if (guard.Alive() && FParent != nullptr) {
            Message.Result = FParent->Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
        }
        return;
    }
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE: {
        // The parents learn which control the mouse entered or left; the control itself
        // fires its event for its own enter and leave.
        const bool enter = Message.Msg == CM_MOUSEENTER;
        TControlGuard guard(this);
        if (FParent != nullptr) {
            FParent->Perform(Message.Msg,
                             0,
                             Message.LParam != 0 ? Message.LParam : reinterpret_cast<LPARAM>(this));
        }
        if (guard.Alive()
            && (Message.LParam == 0 || Message.LParam == reinterpret_cast<LPARAM>(this))) {
            if (enter) {
                DoMouseEnter();
            } else {
                DoMouseLeave();
            }
        }
        return;
    }
    case CM_HITTEST:
        Message.Result = HTCLIENT;
        return;
    case CM_ENABLEDCHANGED:
    case CM_FONTCHANGED:
    case CM_COLORCHANGED:
        Invalidate();
        return;
    case CM_VISIBLECHANGED:
        InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
        return;
    case CM_PARENTFONTCHANGED:
        if (FParentFont) {
            FUpdatingParentLook = true;
            if (Message.WParam != 0) {
                FFont->Assign(reinterpret_cast<TFont *>(Message.LParam));
            } else if (FParent != nullptr) {
                FFont->Assign(FParent->Font());
            }
            FUpdatingParentLook = false;
        }
        return;
    case CM_PARENTCOLORCHANGED:
        if (FParentColor) {
            FUpdatingParentLook = true;
            if (Message.WParam != 0) {
                SetColor(static_cast<TColor>(Message.LParam));
            } else if (FParent != nullptr) {
                SetColor(FParent->Color());
            }
            FUpdatingParentLook = false;
        }
        return;
    default:
        DefaultHandler(Message);
        return;
    }
}

void TControl::DefaultHandler(TMessage &Message)
{
    // A control without a window keeps its text itself.
    switch (Message.Msg) {
    case WM_GETTEXT: {
        auto *target = reinterpret_cast<QString *>(Message.LParam);
        if (target != nullptr && Message.WParam > 0) {
            *target = FText.left(
                static_cast<qsizetype>(std::min<WPARAM>(Message.WParam - 1, 0x7FFFFFFF)));
            Message.Result = target->size();
        }
        return;
    }
    case WM_GETTEXTLENGTH:
        Message.Result = FText.size();
        return;
    case WM_SETTEXT:
        FText
            = Message.LParam != 0 ? *reinterpret_cast<const QString *>(Message.LParam) : QString();
        Message.Result = 1;
        return;
    default:
        return;
    }
}

void TControl::WMMouseDown(TMessage &Message, TMouseButton Button, TShiftState Shift)
{
    TControlGuard guard(this);
    SendCancelMode(this);
    if (guard.Alive()) {
        DefaultHandler(Message);
    }
    if (guard.Alive() && FControlStyle.Contains(csCaptureMouse)) {
        SetMouseCapture(true);
    }
    if (!guard.Alive()) {
        return;
    }
    const bool doubleClick = Shift.Contains(ssDouble);
    if (FControlStyle.Contains(csClickEvents)) {
        if (Button == mbLeft && !doubleClick) {
            FControlState.Include(csClicked);
        } else if (Button == mbLeft) {
            DblClick();
            if (!guard.Alive()) {
                return;
            }
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents)) {
        const TPoint p = PointOf(Message.LParam);
        MouseDown(Button, KeysToShiftState(Message.WParam) + Shift, p.X, p.Y);
    }
}

void TControl::WMMouseUp(TMessage &Message, TMouseButton Button)
{
    TControlGuard guard(this);
    DefaultHandler(Message);
    if (guard.Alive() && FControlStyle.Contains(csCaptureMouse)) {
        SetMouseCapture(false);
    }
    if (!guard.Alive()) {
        return;
    }
    const TPoint p = PointOf(Message.LParam);
    if (Button == mbLeft && FControlState.Contains(csClicked)) {
        FControlState.Exclude(csClicked);
        const TRect client = ClientRect();
        if (p.X >= client.Left && p.X < client.Right && p.Y >= client.Top && p.Y < client.Bottom) {
            Click();
            if (!guard.Alive()) {
                return; // the click freed the control
            }
        }
    }
    if (!FControlStyle.Contains(csNoStdEvents)) {
        MouseUp(Button, KeysToShiftState(Message.WParam), p.X, p.Y);
    }
}

void TControl::WMMouseMove(TMessage &Message)
{
    TControlGuard guard(this);
    DefaultHandler(Message);
    if (guard.Alive() && !FControlStyle.Contains(csNoStdEvents)) {
        const TPoint p = PointOf(Message.LParam);
        MouseMove(KeysToShiftState(Message.WParam), p.X, p.Y);
    }
}

void TControl::BeginDrag(bool Immediate, Integer Threshold)
{
    if (Dragging()) {
        return;
    }
    TControlGuard guard(this);
    // A press in progress ends first, so that the button state and the capture are clean.
    if (FControlState.Contains(csLButtonDown)) {
        TPoint p;
        GetCursorPos(&p);
        p = ScreenToClient(p);
        Perform(WM_LBUTTONUP, 0, MAKELPARAM(Word(p.X), Word(p.Y)));
        if (!guard.Alive()) {
            return;
        }
    }
    // The drag sees every mouse message through the capture; the controls under the mouse are
    // found through the windows.
    SetCaptureControl(this);
    DragManager().SetTargetFinder(
        [](TPoint Point) -> IDragControl * { return FindDragTarget(Point, false); });
    TPoint screen;
    GetCursorPos(&screen);
    DragManager().BeginDrag(this, screen, Immediate, Threshold);
    if (guard.Alive()) {
        ReleaseEndedDragCapture(this);
    }
}

void TControl::BeginAutoDrag()
{
    BeginDrag(true, -1);
}

void TControl::EndDrag(bool Drop)
{
    if (!Dragging()) {
        return;
    }
    TControlGuard guard(this);
    if (Drop) {
        TPoint p;
        GetCursorPos(&p);
        DragManager().MouseUp(p);
    } else {
        DragManager().CancelDrag();
    }
    if (guard.Alive()) {
        ReleaseEndedDragCapture(this);
    }
}

bool TControl::Dragging() const
{
    return DragManager().Dragging(this);
}

bool TControl::DragMessage(TMessage &Message)
{
    if (!Dragging()) {
        return false;
    }
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_MOUSEMOVE:
        DragManager().MouseMove(ClientToScreen(PointOf(Message.LParam)));
        if (guard.Alive() && DragManager().Dragging()) {
            ::SetCursor(TCursorRegistry::Cursor(DragManager().Cursor()));
        }
        return true;
    case WM_LBUTTONUP:
        // The drop happens while the capture is still held, so that losing it is no cancel.
        DragManager().MouseUp(ClientToScreen(PointOf(Message.LParam)));
        if (guard.Alive()) {
            ReleaseEndedDragCapture(this);
        }
        return true;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        DragManager().CancelDrag();
        if (guard.Alive()) {
            ReleaseEndedDragCapture(this);
        }
        return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        return true;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        DragManager().CancelDrag();
        return false;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (DragManager().KeyDown(static_cast<Word>(Message.WParam))) {
            if (guard.Alive()) {
                ReleaseEndedDragCapture(this);
            }
            return true;
        }
        return false;
    default:
        return false;
    }
}

void TControl::DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept)
{
    Accept = false;
    if (OnDragOver.Assigned()) {
        Accept = true;
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

void TControl::DragDrop(TObject *Source, Integer X, Integer Y)
{
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject *&DragObject)
{
    OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject *Target, Integer X, Integer Y)
{
    OnEndDrag(this, Target, X, Y);
}
