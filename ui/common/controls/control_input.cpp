// The mouse, keyboard, cursor and menu handling of TqcControl, and its side of the own
// drag-and-drop and the framework drag.

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "ui/common/controls/control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/dragdrop/drag_and_drop.h"
#include "ui/common/windows/cursor_table.h"
#include "ui/common/windows/window_utils.h"

namespace {

// Above this size the 16-bit coordinates of a mouse message cannot name every point.
constexpr Integer LargestMessageCoordinate = 0x8000;

// Written by DragOver alone: a drag object that moves over a TqcControl is stored here, and its
// dsDragLeave sets this back to null.
TDragObject *gCurrentDragObject = nullptr;

// The macros sign-extend each 16-bit half, so points left of or above the origin come out
// negative, and an LParam of -1 gives (-1, -1), which WMContextMenu relies on.
TPoint MessagePoint(const TMessage &Message)
{
    return TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)};
}

} // namespace

TDragObject *GetCurrentDragObject()
{
    return gCurrentDragObject;
}

// TqcDragControlObject

TCursor TqcDragControlObject::GetDragCursor(bool Accepted, Integer X, Integer Y)
{
    // The source control is asked on each call, so pressing or releasing Ctrl during the drag
    // changes the cursor. A refused target, or a source that is no TqcControl, gets the
    // framework's cursor.
    auto *control = dynamic_cast<TqcControl *>(Control());
    if (Accepted && control != nullptr && control->IsCopyDragDrop()) {
        return crqcDragCopy;
    }
    return TDragControlObject::GetDragCursor(Accepted, X, Y);
}

void TqcDragControlObject::Finished(TObject *Target, Integer X, Integer Y, bool Accepted)
{
    TDragControlObject::Finished(Target, X, Y, Accepted);
    // The object deletes itself here, so this must stay the last statement, and instances have to
    // come from the heap.
    Free();
}

// The window procedure

void TqcControl::WndProc(TMessage &Message)
{
    // The handlers reached from here may destroy the control. After each of them the guard has to
    // be asked before a member is touched.
    TControlGuard guard(this);
    bool handled = false;
    if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && !Dragging()) {
        const TPoint p = MessagePoint(Message);
        const bool designing = IsDesigning();
        // At design time the control must claim the point through WantsDesignMouse; at run time
        // the direct route is taken only for automatic drag mode. A press over a child control
        // goes the normal way in both cases.
        if (((designing && WantsDesignMouse(p.X, p.Y, TShiftState{ssLeft}))
             || (!designing && DragMode() == dmAutomatic))
            && ControlAtPos(p, false) == nullptr) {
            // Straight to the handlers, so that the framework starts no automatic drag on the
            // press; the drag detection below decides.
            FControlState.Include(csLButtonDown);
            Dispatch(Message);
            if (guard.Alive()) {
                FControlState.Exclude(csLButtonDown);
            }
            handled = true;
        }
    }
    if (!handled) {
        if (Message.Msg == WM_RBUTTONUP) {
            // The flag is set only while the release is being handled: it goes up before the base
            // class sees WM_RBUTTONUP and comes down in the switch below.
            FMouseRightButtonReleased = true;
        }
        TCustomControl::WndProc(Message);
    }
    if (!guard.Alive() || IsDestroying()) {
        return;
    }
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        DoFocusChanged();
        break;
    case WM_PAINT:
        // The parent background is compared at each paint, so ParentBackgroundChanged runs once
        // per change and not once per paint.
        if (HasParentBackground() != FLastParentBackground) {
            FLastParentBackground = HasParentBackground();
            ParentBackgroundChanged();
        }
        break;
    case WM_RBUTTONUP:
        FMouseRightButtonReleased = false;
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
        TPoint p = MessagePoint(Message);
        // On a control 40000 pixels wide, a press at x = 40000 arrives as 40000 - 65536 = -25536.
        // For such sizes the real cursor position is read and converted instead.
        if (HandleAllocated()
            && (Width() > LargestMessageCoordinate || Height() > LargestMessageCoordinate)) {
            p = ScreenToClient(ReadMouseCursorPos());
        }
        const TMouseButton button = Message.Msg == WM_LBUTTONDOWN   ? mbLeft
                                    : Message.Msg == WM_RBUTTONDOWN ? mbRight
                                                                    : mbMiddle;
        // This runs after the press was dispatched, so the capture test in HandleMouseDownDrag
        // sees what the mouse handlers left behind.
        HandleMouseDownDrag(button, p.X, p.Y);
        break;
    }
    default:
        break;
    }
}

// Mouse

void TqcControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    // The point is kept as it arrived, before any shift below. MouseMove and AllowsDragStart
    // measure the drag threshold from it.
    FMouseDownPos = TPoint{X, Y};
    TControlGuard guard(this);
    if (CanFocusOnClickAt(X, Y) && !Shift.Contains(ssDouble)) {
        // Taking the focus can move the control, for example when a parent scrolls it into view,
        // so the old bounds are kept for the correction below.
        const TRect before = BoundsRect();
        SetFocus();
        if (!guard.Alive()) {
            return;
        }
        TCustomForm *form = GetParentForm(this);
        // The form may already name this control as active while the window focus is elsewhere.
        // The focus is then set directly on the window handle.
        if (form != nullptr && form->ActiveControl() == this && !HasFocus()) {
            ::SetFocus(Handle());
            if (!guard.Alive()) {
                return;
            }
        }
        // If the focus could not be taken, the press is dropped: the capture is released, and
        // neither a drag nor the mouse handlers start. KeepsPressWithoutFocus lets a control go on
        // regardless.
        if (!HasFocus() && !KeepsPressWithoutFocus()) {
            SetMouseCapture(false);
            return;
        }
        if (ConvertsMousePosToBounds()) {
            // This keeps the point at the same place in the parent. If Left went from 100 to 80,
            // an X of 10 becomes 10 + 100 - 80 = 30, and both name parent position 110.
            X += before.Left - Left();
            Y += before.Top - Top();
        }
    }
    // A left press that StartDragAndDrop accepts either begins the drag at once or arms it as
    // ddsStarting, leaving MouseMove to begin it. A press that starts no drag cancels one that is
    // still pending or running.
    if (Button == mbLeft && !Shift.Contains(ssDouble) && StartDragAndDrop(TPoint{X, Y})) {
        if (!guard.Alive()) {
            return;
        }
        if (GetDragAndDropObject()->StartsImmediately()) {
            BeginDragAndDrop();
        } else {
            SetDragAndDropState(ddsStarting);
        }
    } else if (guard.Alive()) {
        FinishDragAndDrop(false);
    }
    if (!guard.Alive()) {
        return;
    }
    BeforeMouseDown(Button, Shift, X, Y);
    if (!guard.Alive()) {
        return;
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The press counts as held only if the capture survived the handlers. WantsDesignMouse reads
    // this flag to keep claiming the mouse at design time.
    if (guard.Alive() && MouseCapture()) {
        FMouseButtonPressed = true;
    }
}

void TqcControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    // FDefaultCursor is put back after SetCursor, so the cursor chosen for one point does not
    // become the default that GetCursorAt returns for the next.
    const TCursor defaultCursor = FDefaultCursor;
    SetCursor(GetCursorAt(X, Y));
    FDefaultCursor = defaultCursor;
    TCustomControl::MouseMove(Shift, X, Y);
    if (!guard.Alive()) {
        return;
    }
    // An armed drag begins once the pointer leaves the threshold around the press point. The move
    // that begins it does not reach DragAndDrop; the following moves do.
    if (FDragAndDropState == ddsStarting) {
        if (!IsWithinDragThreshold(FMouseDownPos, X, Y)) {
            BeginDragAndDrop();
        }
    } else if (FDragAndDropState == ddsInProcess) {
        bool accepted = false;
        DragAndDrop(TPoint{X, Y}, accepted);
    }
}

void TqcControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TControlGuard guard(this);
    FMouseButtonPressed = false;
    // The own drag ends and the capture object is let go before the base class handles the
    // release, so its handlers run with no drag in process.
    AfterMouseUp();
    if (guard.Alive()) {
        TCustomControl::MouseUp(Button, Shift, X, Y);
    }
}

void TqcControl::AfterMouseUp()
{
    TControlGuard guard(this);
    // A drag in process ends as accepted; one that was only armed is dropped without
    // EndDragAndDrop being called. The handlers involved may destroy the control, hence the guard
    // before the capture object is cleared.
    FinishDragAndDrop(true);
    if (guard.Alive()) {
        SetMouseCaptureObject(nullptr);
    }
}

void TqcControl::CancelMouseOperations()
{
    FMouseButtonPressed = false;
    SetMouseCaptureObject(nullptr);
}

TCursor TqcControl::GetCursorAt(Integer, Integer)
{
    return FDefaultCursor;
}

void TqcControl::SetMouseCaptureObject(TObject *Value)
{
    // Setting the same object again changes nothing, so its DoCancelMode is not called and the
    // capture stays as it is.
    if (FMouseCaptureObject == Value) {
        return;
    }
    // The outgoing object is told to cancel while it is still the current one. The capture then
    // follows the new value: taken for an object, released for null.
    if (auto *old = dynamic_cast<IqcMouseCaptureObject *>(FMouseCaptureObject)) {
        old->DoCancelMode();
    }
    FMouseCaptureObject = Value;
    const bool hadCapture = MouseCapture();
    SetMouseCapture(Value != nullptr);
    // If the capture was lost while a drag was armed but not yet begun, the window is sent
    // WM_CANCELMODE, as the moves that would begin the drag may no longer arrive.
    if (hadCapture && !MouseCapture() && FDragAndDropState == ddsStarting && HandleAllocated()) {
        SendMessage(WindowHandle(), WM_CANCELMODE, 0, 0);
    }
}

bool TqcControl::WantsDesignMouse(Integer, Integer, TShiftState) const
{
    // The mouse is claimed only while an own drag or a held press is going on. Otherwise it stays
    // with the designer.
    return FDragAndDropState != ddsNone || FMouseButtonPressed;
}

void TqcControl::HandleMouseDownDrag(TMouseButton Button, Integer X, Integer Y)
{
    // The middle button scrolls in any drag mode. ScrollByMiddleButton runs its own message loop,
    // so it returns only when that mode is over, and the control may be gone by then.
    if (Button == mbMiddle) {
        ScrollByMiddleButton();
        return;
    }
    // Automatic dragging needs the left button and a capture that is still held; a press whose
    // handlers gave up the capture starts no drag.
    if (DragMode() != dmAutomatic || Button != mbLeft || !MouseCapture()) {
        return;
    }
    if (IsDesigning() && !AllowsDragAtDesignTime(X, Y)) {
        return;
    }
    if (!AllowsAutoDrag(X, Y)) {
        return;
    }
    TControlGuard guard(this);
    // DetectDrag waits for the mouse to move or the button to be released and handles messages
    // meanwhile, so the guard is asked afterwards. As the movement was already detected, BeginDrag
    // is told to start immediately.
    if (DetectDrag(Handle()) == ddDrag && guard.Alive()) {
        BeginDrag(true, -1);
    }
}

bool TqcControl::AllowsDragStart(Integer X, Integer Y) const
{
    // Manual mode puts no limit on the point. Otherwise the pointer must still be close to where
    // the button went down.
    return DragMode() == dmManual || IsWithinDragThreshold(FMouseDownPos, X, Y);
}

// Keys, cursor and menus

LRESULT TqcControl::WMGetDlgCode() const
{
    // Each code is a separate bit and is added at most once, so the sum works like a bitwise or.
    // Arrows and characters together give 0x01 + 0x80 = 0x81.
    LRESULT code = 0;
    if (FKeys.Contains(kAll)) {
        code += DLGC_WANTALLKEYS;
    }
    if (FKeys.Contains(kArrows)) {
        code += DLGC_WANTARROWS;
    }
    if (FKeys.Contains(kChars)) {
        code += DLGC_WANTCHARS;
    }
    // Ctrl+Tab still moves on to the next control.
    if (FKeys.Contains(kTab) && GetAsyncKeyState(VK_CONTROL) >= 0) {
        code += DLGC_WANTTAB;
    }
    return code;
}

void TqcControl::WMSetCursor(TMessage &Message)
{
    // At design time the control's own cursor shows only over points that WantsDesignMouse claims.
    // A result of 1 tells Windows that the cursor is set, which keeps default handling from
    // replacing it.
    if (IsDesigning() && FDragAndDropState == ddsNone) {
        const TPoint p = ScreenToClient(ReadMouseCursorPos());
        if (WantsDesignMouse(p.X, p.Y, TShiftState{ssLeft})) {
            ::SetCursor(Screen->Cursors(GetCursorAt(p.X, p.Y)));
            Message.Result = 1;
            return;
        }
    }
    TCustomControl::Dispatch(Message);
}

void TqcControl::WMContextMenu(TMessage &Message)
{
    // What this control does not take goes on as the default handling would pass it (to the
    // parent): the framework's own step would ask this control a second time.
    if (Message.Result != 0) {
        return;
    }
    if (IsDesigning()) {
        DefaultHandler(Message);
        return;
    }
    TPoint p = MessagePoint(Message);
    // A menu asked for from the keyboard carries (-1, -1) and no real position. That pair skips
    // the conversion and the client area test and reaches DoContextPopup unchanged.
    if (p.X != -1 || p.Y != -1) {
        p = ScreenToClient(p);
        if (!PointInRect(ClientRect(), p)) {
            DefaultHandler(Message);
            return;
        }
    }
    TControlGuard guard(this);
    bool handled = false;
    DoContextPopup(p, handled);
    if (!guard.Alive()) {
        return;
    }
    if (handled) {
        Message.Result = 1;
    } else {
        DefaultHandler(Message);
    }
}

void TqcControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TControlGuard guard(this);
    // The event comes first and sees the keyboard marker (-1, -1) as it is. Setting Handled there
    // keeps the control's own menu from opening.
    OnContextPopup(this, MousePos, Handled);
    if (Handled || !guard.Alive()) {
        return;
    }
    if (MousePos.X == -1 && MousePos.Y == -1) {
        // A keyboard request opens the menu at the top left corner of the client area.
        MousePos = TPoint{0, 0};
    }
    const TPoint screen = ClientToScreen(MousePos);
    Handled = ShowPopupMenu(FPopupMenu, screen.X, screen.Y);
}

bool TqcControl::ShowPopupMenu(TComponent *AMenu, Integer X, Integer Y)
{
    if (AMenu == nullptr) {
        return false;
    }
    // A menu with the IqcPopupMenu interface is shown without an AutoPopup check. A framework menu
    // with AutoPopup off gives false, so the request counts as unhandled and is passed on.
    if (auto *library = dynamic_cast<IqcPopupMenu *>(AMenu)) {
        library->Popup(X, Y);
        return true;
    }
    if (auto *menu = dynamic_cast<TPopupMenu *>(AMenu); menu != nullptr && menu->AutoPopup()) {
        menu->SetPopupComponent(this);
        menu->Popup(X, Y);
        return true;
    }
    return false;
}

bool TqcControl::IsPopupMenuShortCut(TMessage &Message)
{
    if (!IsDesigning()) {
        TControlGuard guard(this);
        const TShortCut shortCut
            = ShortCut(static_cast<Word>(Message.WParam), KeyDataToShiftState(Message.LParam));
        // The search climbs from this control through its parents and stops at the first menu that
        // accepts the key. Parents that are no TqcControl, or have no menu, are passed over.
        for (TControl *c = this; c != nullptr; c = c->Parent()) {
            auto *control = dynamic_cast<TqcControl *>(c);
            if (control == nullptr || control->FPopupMenu == nullptr) {
                continue;
            }
            bool accepted = false;
            if (auto *library = dynamic_cast<IqcPopupMenu *>(control->FPopupMenu)) {
                accepted = library->IsShortCutKey(Message);
            } else if (auto *menu = dynamic_cast<TPopupMenu *>(control->FPopupMenu)) {
                accepted = shortCut != 0 && menu->IsShortCut(shortCut);
            }
            // If a menu command destroyed the control, the key is reported as used, and the drag
            // check below does not touch a dead object.
            if (accepted || !guard.Alive()) {
                return true;
            }
        }
    }
    // A key press that no menu took cancels an own drag, armed or running, and is used up by that.
    if (Message.Msg == CN_KEYDOWN && FDragAndDropState != ddsNone) {
        FinishDragAndDrop(false);
        return true;
    }
    return false;
}

// Own drag-and-drop

TqcDragAndDropObject *TqcControl::GetDragAndDropObject()
{
    // The object is made on first use and dropped by FinishDragAndDrop, so state kept in it does
    // not carry over to the next drag.
    if (FDragAndDropObject == nullptr) {
        FDragAndDropObject.reset(GetDragAndDropObjectClass().Create(this));
    }
    return FDragAndDropObject.get();
}

TqcDragAndDropObjectClass TqcControl::GetDragAndDropObjectClass() const
{
    return FDragAndDropObjectClass ? FDragAndDropObjectClass
                                   : TqcDragAndDropObjectClass::Of<TqcDragAndDropObject>();
}

TDragImageListClass TqcControl::GetDragImagesClass() const
{
    return TDragImageListClass::Of<TqcDragImageList>();
}

void TqcControl::SetDragAndDropState(TqcDragAndDropState Value)
{
    if (FDragAndDropState == Value) {
        return;
    }
    FDragAndDropState = Value;
    // Leaving a drag directly also cancels the press and the capture object. During
    // FinishDragAndDrop this is held back, because EndDragAndDrop releases the capture itself in
    // its own order.
    if (Value == ddsNone && !FFinishingDragAndDrop) {
        CancelMouseOperations();
    }
}

void TqcControl::BeginDragAndDrop()
{
    TControlGuard guard(this);
    // The drag object prepares first, and the state becomes ddsInProcess last, so an exception or
    // a destroyed control leaves no drag marked as running.
    GetDragAndDropObject()->DoBeginDragAndDrop();
    if (!guard.Alive()) {
        return;
    }
    SetMouseCapture(true);
    FDragAndDropPrevCursor = Screen->Cursor();
    FDragAndDropState = ddsInProcess;
}

void TqcControl::DragAndDrop(const TPoint &P, bool &Accepted)
{
    GetDragAndDropObject()->DoDragAndDrop(P, Accepted);
}

void TqcControl::EndDragAndDrop(bool Accepted)
{
    // The state goes to ddsNone before the capture is released, so whatever the release sets off
    // no longer finds a drag in process. The drag object hears of the end last, with cursor and
    // capture already restored.
    SetDragAndDropState(ddsNone);
    Screen->SetCursor(FDragAndDropPrevCursor);
    TControlGuard guard(this);
    SetMouseCapture(false);
    if (!guard.Alive()) {
        return;
    }
    SetMouseCaptureObject(nullptr);
    if (guard.Alive()) {
        GetDragAndDropObject()->DoEndDragAndDrop(Accepted);
    }
}

void TqcControl::FinishDragAndDrop(bool Accepted)
{
    // Ending a drag can run handlers that lead back here. The flag turns such a nested call into a
    // no-op.
    if (FFinishingDragAndDrop) {
        return;
    }
    TControlGuard guard(this);
    FFinishingDragAndDrop = true;
    // The cleanup runs on every way out, an exception included. It frees the drag object only
    // after EndDragAndDrop has finished using it, and touches no field if the control is gone.
    TFinallyScope done([&] {
        if (guard.Alive()) {
            FDragAndDropObject.reset();
            FFinishingDragAndDrop = false;
        }
    });
    if (FDragAndDropState == ddsInProcess) {
        EndDragAndDrop(Accepted);
    } else {
        SetDragAndDropState(ddsNone);
    }
}

bool TqcControl::IsCopyDragDrop() const
{
    return IsCtrlPressed();
}

// Framework drag

TqcDragControlObjectClass TqcControl::GetDragObjectClass() const
{
    return TqcDragControlObjectClass::Of<TqcDragControlObject>();
}

void TqcControl::DoStartDrag(TDragObject *&DragObject)
{
    TControlGuard guard(this);
    // Pending painting is carried out before the drag starts. Paint handlers run inside this call,
    // so the guard is asked afterwards.
    Update();
    if (!guard.Alive()) {
        return;
    }
    TCustomControl::DoStartDrag(DragObject);
    if (!guard.Alive()) {
        return;
    }
    // An object supplied during the base call is kept. An empty class from GetDragObjectClass
    // leaves DragObject null.
    if (DragObject == nullptr) {
        if (const TqcDragControlObjectClass objectClass = GetDragObjectClass()) {
            // The object frees itself when the drag is finished.
            DragObject = objectClass.Create(static_cast<IDragControl *>(this));
        }
    }
    // A refused object is freed and the reference cleared before the drag is cancelled, so the
    // caller is not left with a dangling pointer.
    if (DragObject != nullptr && !AcceptsDragObject(DragObject)) {
        DragObject->Free();
        DragObject = nullptr;
        DragManager().CancelDrag();
    }
}

void TqcControl::DoEndDrag(TObject *Target, Integer X, Integer Y)
{
    TControlGuard guard(this);
    TCustomControl::DoEndDrag(Target, X, Y);
    if (guard.Alive()) {
        // The images are dropped with the drag, so the next drag paints them afresh.
        FDragImages.reset();
    }
}

void TqcControl::DragOver(TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept)
{
    if (auto *object = dynamic_cast<TDragObject *>(Source)) {
        // This is set before the base call, so drag-over handlers can already ask
        // GetCurrentDragObject. A source that is no TDragObject leaves the stored value as it was.
        gCurrentDragObject = State == dsDragLeave ? nullptr : object;
    }
    TCustomControl::DragOver(Source, X, Y, State, Accept);
}

TDragImageList *TqcControl::GetDragImages()
{
    if (!HasDragImages()) {
        return nullptr;
    }
    // The list is built once and kept until DoEndDrag. A list that stayed empty is kept too but
    // reported as null, so callers see no drag image.
    if (FDragImages == nullptr) {
        FDragImages.reset(GetDragImagesClass().Create(nullptr));
        InitDragImages(FDragImages.get());
    }
    return FDragImages->Count() > 0 ? FDragImages.get() : nullptr;
}

void TqcControl::InitDragImages(TDragImageList *AImages)
{
    const TPoint size = GetDragImageSize();
    AImages->SetSize(size.X, size.Y);
    // With an empty size no image is added, and GetDragImages then returns null.
    if (size.X == 0 || size.Y == 0) {
        return;
    }
    TOwnedPtr<TBitmap> bitmap(new TBitmap(size.X, size.Y));
    TqcCanvas canvas(bitmap->Canvas());
    PaintDragImage(&canvas, TRect{0, 0, size.X, size.Y});
    // Pixels in the bitmap's transparent colour become see-through, so PaintDragImage needs to
    // paint only the visible part.
    AImages->AddMasked(bitmap.get(), bitmap->TransparentColor());
}
