/*
 * Runs a drag inside a control and detects whether a mouse press turns into one. The Do methods
 * are the entry points: they update the stored mouse positions or the dirty state and then call
 * the virtual steps a descendant overrides. DetectDrag is independent of that object and runs its
 * own message loop until the outcome is known.
 */
#include "ui/common/dragdrop/drag_and_drop.h"

#include "platform/fw/forms/screen.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "ui/common/controls/control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/windows/window_utils.h"

TqcDragAndDropObject::TqcDragAndDropObject(TqcControl *AControl)
    : FControl(AControl)
    , FCanvas(AControl != nullptr ? AControl->ControlCanvas() : nullptr)
{}

void TqcDragAndDropObject::SetDirty(bool Value)
{
    if (FDirty != Value) {
        FDirty = Value;
        DirtyChanged();
    }
}

void TqcDragAndDropObject::SetCurrentMousePoint(const TPoint &P)
{
    FPrevMousePos = FCurMousePos;
    FCurMousePos = P;
}

void TqcDragAndDropObject::DoBeginDragAndDrop()
{
    // Needs a control, although the constructor accepts null. Both positions start out equal, so
    // no movement is recorded yet.
    FCurMousePos = FControl->ScreenToClient(ReadMouseCursorPos());
    FPrevMousePos = FCurMousePos;
    BeginDragAndDrop();
}

void TqcDragAndDropObject::DoDragAndDrop(const TPoint &P, bool &Accepted)
{
    SetCurrentMousePoint(P);
    DragAndDrop(P, Accepted);
}

void TqcDragAndDropObject::DoEndDragAndDrop(bool Accepted)
{
    BeforeEndDragAndDrop(Accepted);
    EndDragAndDrop(Accepted);
}

TCursor TqcDragAndDropObject::GetDragAndDropCursor(bool Accepted) const
{
    return Accepted ? crDrag : crNoDrop;
}

void TqcDragAndDropObject::DragAndDrop(const TPoint &, bool &Accepted)
{
    // Set directly, so DirtyChanged is not called here; the next SetDirty(true) will call it.
    FDirty = false;
    Screen->SetCursor(GetDragAndDropCursor(Accepted));
}

TqcDragDetect DetectDrag(HWND Window)
{
    const TPoint start = ReadMouseCursorPos();
    const Integer t = Mouse->DragThreshold();
    // In screen coordinates: a cursor at (100, 80) and a threshold of 5 give a square from (95,
    // 75), 10 wide and 10 high.
    const TRect square = Bounds(start.X - t, start.Y - t, 2 * t, 2 * t);
    SetCapture(Window);
    // Stays in force when the loop ends without one of the cases below, as on loss of capture.
    TqcDragDetect result = ddCancelled;
    TLocalMessageLoop loop(Window);
    loop.Run([&](MSG &Message) {
        switch (Message.message) {
        case WM_KEYDOWN:
        case WM_KEYUP:
            if (Message.wParam == VK_ESCAPE) {
                result = ddCancelled;
                return TLoopAction::DispatchAndEnd;
            }
            break;
        case WM_MOUSEMOVE:
            if (Message.hwnd == Window) {
                TPoint p{GET_X_LPARAM(Message.lParam), GET_Y_LPARAM(Message.lParam)};
                // The message carries client coordinates, while the square is in screen
                // coordinates.
                ClientToScreen(Window, &p);
                if (!PointInRect(square, p)) {
                    result = ddDrag;
                    return TLoopAction::DispatchAndEnd;
                }
            }
            break;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
        case WM_MBUTTONUP:
            result = ddReleased;
            return TLoopAction::DispatchAndEnd;
        default:
            break;
        }
        return TLoopAction::Dispatch;
    });
    // Dispatched messages may have moved the capture elsewhere, and another window's capture must
    // not be released.
    if (GetCapture() == Window) {
        ReleaseCapture();
    }
    return result;
}
