// How a windowed control handles its window's messages: painting itself and the children
// without windows, routing the mouse to those children, keys and focus, the wheel, the cursor,
// its place and its showing, and the framework's notifications.

#include "platform/fw/application.h"
#include "platform/fw/controls/win_control.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <algorithm>
#include <vector>

namespace {

// The coordinates are read as signed 16-bit values. While the mouse is captured, the pointer can
// be left of or above the client area, and an unsigned read would turn -5 into 65531.
TPoint PointOf(LPARAM LParam)
{
    return TPoint{GET_X_LPARAM(LParam), GET_Y_LPARAM(LParam)};
}

// The cast to Word keeps the low 16 bits of each coordinate, so -10 is packed as 0xFFF6 and
// PointOf reads it back as -10.
LPARAM PackPoint(TPoint Point)
{
    return MAKELPARAM(Word(Point.X), Word(Point.Y));
}

// The range runs from the mouse move through the double click of the middle button. The wheel
// message lies beyond it, so the wheel is not routed to the children by position but goes on to
// Dispatch.
bool IsMouseMessage(UINT Msg)
{
    return Msg >= WM_MOUSEMOVE && Msg <= WM_MBUTTONDBLCLK;
}

} // namespace

// Exceptions stop here, as they must not pass through the system's call into the window procedure.
// A handler may destroy the control before it throws, so the guard decides whether the control can
// still be named as the sender.
void TWinControl::MainWndProc(TMessage &Message)
{
    TControlGuard guard(this);
    try {
        const TWndMethod proc = WindowProc();
        if (proc) {
            proc(Message);
        }
    } catch (...) {
        Application->HandleException(guard.Alive() ? this : nullptr);
    }
}

void TWinControl::WndProc(TMessage &Message)
{
    switch (Message.Msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // Escape ends a drag of any control, wherever the focus is.
        if (DragManager().Dragging() && DragManager().KeyDown(static_cast<Word>(Message.WParam))) {
            // Once the drag manager has used the key, a capture left with a control that is not
            // dragging is released. The return keeps the key from the focused control, so the
            // Escape that ends a drag does nothing else.
            if (TControl *capture = GetCaptureControl();
                capture != nullptr && !capture->Dragging()) {
                SetCaptureControl(nullptr);
            }
            return;
        }
        break;
    case WM_CAPTURECHANGED:
    case WM_CANCELMODE:
        // A child without a window drags through this window's capture.
        if (TControl *capture = GetCaptureControl();
            capture != nullptr && capture->Parent() == this && capture->Dragging()) {
            DragManager().CancelDrag();
        }
        break;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
        // From the window itself (lParam 0): the mouse entered or left the window, over a
        // child without a window of its own or over the window's own area.
        if (Message.LParam == 0 && !FTrackingMouse) {
            TControl *target = nullptr;
            if (Message.Msg == CM_MOUSEENTER) {
                TPoint cursor;
                GetCursorPos(&cursor);
                target = ControlAtPos(ScreenToClient(cursor), false);
                // The child is remembered before it is told, so the mouse move that follows finds
                // no change in TrackMouseControl and does not send a second enter.
                FMouseControl = target;
            } else {
                target = FMouseControl;
                FMouseControl = nullptr;
            }
            if (target != nullptr) {
                target->Perform(Message.Msg);
                return;
            }
        }
        break;
    default:
        if (IsMouseMessage(Message.Msg)) {
            TControlGuard guard(this);
            if (Message.Msg == WM_MOUSEMOVE) {
                // Tracking comes before routing, so a child is entered before it gets its first
                // move. The enter and leave handlers may destroy this window, hence the check that
                // follows.
                TrackMouseControl(Message);
                if (!guard.Alive()) {
                    return;
                }
            }
            if (IsControlMouseMsg(Message)) {
                return;
            }
        }
        break;
    }
    TControl::WndProc(Message);
}

// Compares the child under the pointer with the one remembered in FMouseControl and, when they
// differ, sends a leave to the old one and then an enter to the new one. A null pointer stands for
// the window's own area, and the window itself then gets the message.
void TWinControl::TrackMouseControl(TMessage &Message)
{
    TControl *capture = GetCaptureControl();
    TControl *target = ControlAtPos(PointOf(Message.LParam), false);
    if (capture != nullptr && capture != target && capture != this) {
        return; // while a control holds the mouse, no other is entered
    }
    if (target == FMouseControl) {
        return;
    }
    // FMouseControl changes before any handler runs, so a nested mouse message compares against
    // the new state and does not repeat the leave.
    TControl *previous = FMouseControl;
    FMouseControl = target;
    TControlGuard guard(this);
    FTrackingMouse = true;
    (previous != nullptr ? previous : static_cast<TControl *>(this))->Perform(CM_MOUSELEAVE);
    // The leave handler may destroy the window or cause another change of the tracked child. In
    // both cases the enter for this target is out of date and is dropped.
    if (guard.Alive() && FMouseControl == target) {
        (target != nullptr ? target : static_cast<TControl *>(this))->Perform(CM_MOUSEENTER);
    }
    if (guard.Alive()) {
        FTrackingMouse = false;
    }
}

// Passes a mouse message to the child that should have it and answers true, or answers false when
// the message belongs to the window itself.
bool TWinControl::IsControlMouseMsg(TMessage &Message)
{
    TControl *control = nullptr;
    // With the capture in this window, position no longer counts: the capturing child gets the
    // message even when the pointer is outside it, and with no such child the window keeps it. The
    // null test is needed because GetCapture returns null when nothing is captured, which would
    // match a control without a handle.
    if (GetCapture() == FHandle && FHandle != nullptr) {
        TControl *capture = GetCaptureControl();
        if (capture != nullptr && capture->Parent() == this) {
            control = capture;
        }
    } else {
        control = ControlAtPos(PointOf(Message.LParam), false);
    }
    if (control == nullptr) {
        return false;
    }
    // The child expects coordinates from its own corner. For a child at (40, 20), a pointer at
    // (30, 25) becomes (-10, 5); the negative value survives the packing.
    const TPoint p = PointOf(Message.LParam);
    Message.Result
        = control->Perform(Message.Msg,
                           Message.WParam,
                           PackPoint(TPoint{p.X - control->Left(), p.Y - control->Top()}));
    return true;
}

// Handles the messages that WndProc has not passed to a child. Handlers and the default processing
// may destroy this control, so the branches ask the guard before they touch a member again.
void TWinControl::Dispatch(TMessage &Message)
{
    TControlGuard guard(this);
    switch (Message.Msg) {
    case WM_PAINT:
        PaintHandler(Message);
        return;
    case WM_ERASEBKGND: {
        const TRect client = ClientRect();
        FillRect(reinterpret_cast<HDC>(Message.WParam), &client, FBrush->Handle());
        Message.Result = 1;
        return;
    }
    case WM_SETFOCUS:
        DefaultHandler(Message);
        if (guard.Alive() && !FControlState.Contains(csFocusing)) {
            RootControl()->SetFocusedControl(this);
        }
        return;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // True means that the key was used up or that the control is gone; in both cases the
        // default handler must not run. The key-up and character messages follow the same rule.
        if (!DoKeyDown(Message) && guard.Alive()) {
            DefaultHandler(Message);
        }
        return;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (!DoKeyUp(Message) && guard.Alive()) {
            DefaultHandler(Message);
        }
        return;
    case WM_CHAR:
        if (!DoKeyPress(Message) && guard.Alive()) {
            DefaultHandler(Message);
        }
        return;
    case WM_MOUSEWHEEL: {
        // The framework's form of the turn: the shift state in the low word.
        TMessage wheel = Message;
        // The conversion is made on a copy, so the caller's message keeps its original key flags.
        // The high word, the turn of the wheel, is carried over unchanged and only the result goes
        // back.
        wheel.WParam
            = MAKEWPARAM(Word(KeysToShiftState(GET_KEYSTATE_WPARAM(Message.WParam)).Bits()),
                         HIWORD(Message.WParam));
        MouseWheelHandler(wheel);
        Message.Result = wheel.Result;
        return;
    }
    case WM_SETCURSOR:
        // Only the client area of this very window is handled here; borders and caption keep the
        // system's cursors. The hit-test code is read as signed because some codes are negative.
        if (reinterpret_cast<HWND>(Message.WParam) == FHandle
            && static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(Message.LParam)))
                   == HTCLIENT) {
            TPoint cursor;
            GetCursorPos(&cursor);
            // The child's cursor goes first, then the window's own. If both are crDefault, the
            // default handler chooses.
            TCursor shape = crDefault;
            if (TControl *child = ControlAtPos(ScreenToClient(cursor), false)) {
                shape = child->Cursor();
            }
            if (shape == crDefault) {
                shape = Cursor();
            }
            if (shape != crDefault) {
                ::SetCursor(TCursorRegistry::Cursor(shape));
                Message.Result = 1;
                return;
            }
        }
        DefaultHandler(Message);
        return;
    case WM_WINDOWPOSCHANGED:
        if (!FControlState.Contains(csDestroyingHandle)) {
            UpdateBounds();
        }
        DefaultHandler(Message);
        return;
    case WM_SIZE:
        UpdateBounds();
        FreeDeviceContexts(); // the back buffer changed size
        DefaultHandler(Message);
        if (guard.Alive()) {
            Realign();
        }
        if (guard.Alive() && !IsLoading()) {
            Resize();
        }
        return;
    case WM_NCDESTROY:
        DefaultHandler(Message);
        // The handle is cleared only after the default processing, because DefaultHandler needs it
        // to reach the window procedure.
        if (guard.Alive()) {
            FHandle = nullptr;
            FShowing = false;
        }
        return;
    case CM_ENTER:
        DoEnter();
        return;
    case CM_EXIT:
        DoExit();
        return;
    case CM_SHOWINGCHANGED:
        ShowingChanged();
        return;
    case CM_FOCUSCHANGED: {
        // A form's notice of its focused control reaches every control under it, whoever
        // sends it: a button that becomes the default asks the same question as a focus change.
        // No answer stops it, as every button has to hear it.
        const std::vector<TControl *> children = FControls;
        for (TControl *child : children) {
            if (!guard.Alive()) {
                return;
            }
            if (std::find(FControls.begin(), FControls.end(), child) != FControls.end()) {
                child->Perform(Message.Msg, Message.WParam, Message.LParam);
            }
        }
        return;
    }
    case CM_VISIBLECHANGED:
        UpdateControlState();
        return;
    case CM_ENABLEDCHANGED:
        if (FHandle != nullptr) {
            EnableWindow(FHandle, FEnabled);
        }
        if (guard.Alive()) {
            Invalidate();
        }
        return;
    case CM_FONTCHANGED:
        TControl::Dispatch(Message);
        if (guard.Alive() && FHandle != nullptr) {
            Perform(WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
        }
        if (guard.Alive()) {
            NotifyControls(CM_PARENTFONTCHANGED);
        }
        return;
    case CM_COLORCHANGED:
        TControl::Dispatch(Message);
        if (guard.Alive()) {
            // WM_ERASEBKGND fills with this brush, so it has to follow the colour before anything
            // is repainted.
            FBrush->SetColor(Color());
            NotifyControls(CM_PARENTCOLORCHANGED);
        }
        return;
    case CM_INVALIDATE:
        if (FHandle != nullptr && !IsDestroying()) {
            // A wParam of 1 marks a notice from a child. Each windowed parent passes it further up
            // but does not invalidate its own window; only the control that was sent 0 does that.
            // An opaque control asks for no erasing of its background.
            if (FParent != nullptr) {
                FParent->Perform(CM_INVALIDATE, 1, 0);
            }
            if (guard.Alive() && Message.WParam == 0 && FHandle != nullptr) {
                InvalidateRect(FHandle, nullptr, !FControlStyle.Contains(csOpaque));
            }
        }
        return;
    case CM_RECREATEWND: {
        // The focus has to be read before the handle is destroyed, as it goes with the window. It
        // is given back only if a new handle exists afterwards.
        const bool wasFocused = Focused();
        FControlState.Include(csRecreating);
        DestroyHandle();
        UpdateControlState();
        if (!guard.Alive()) {
            return;
        }
        FControlState.Exclude(csRecreating);
        if (wasFocused && FHandle != nullptr) {
            ::SetFocus(FHandle);
        }
        return;
    }
    default:
        TControl::Dispatch(Message);
        return;
    }
}

void TWinControl::DefaultHandler(TMessage &Message)
{
    if (FHandle == nullptr) {
        TControl::DefaultHandler(Message);
        return;
    }
    Message.Result
        = CallWindowProc(TWndMethod(), FHandle, Message.Msg, Message.WParam, Message.LParam);
}

// A device context in wParam means that the caller wants the painting there; BeginPaint and
// EndPaint are then both left out. Otherwise the window's own paint cycle is used.
void TWinControl::PaintHandler(TMessage &Message)
{
    HDC dc = reinterpret_cast<HDC>(Message.WParam);
    PAINTSTRUCT paint;
    if (dc == nullptr) {
        dc = BeginPaint(FHandle, &paint);
        if (dc == nullptr) {
            return;
        }
    }
    TControlGuard guard(this);
    // Ends the paint cycle on every way out, exceptions included. It holds its own copy of the
    // window handle, so it does not read the control, which a paint handler may have destroyed.
    struct TEnd
    {
        HWND Window;
        PAINTSTRUCT *Paint;
        bool Own;
        ~TEnd()
        {
            if (Own) {
                EndPaint(Window, Paint);
            }
        }
    } end{FHandle, &paint, Message.WParam == 0};
    // The window's own painting leaves out the opaque children, which paint themselves after.
    const Integer saved = SaveDC(dc);
    // This starting value lets the window paint when it has no opaque children. If they cover the
    // whole clip region, it becomes NULLREGION and the window's own painting is skipped.
    Integer clip = SIMPLEREGION;
    for (TControl *child : FControls) {
        if (dynamic_cast<TWinControl *>(child) == nullptr && child->Visible()
            && child->ControlStyle().Contains(csOpaque)) {
            clip = ExcludeClipRect(dc,
                                   child->Left(),
                                   child->Top(),
                                   child->Left() + child->Width(),
                                   child->Top() + child->Height());
            if (clip == NULLREGION) {
                break;
            }
        }
    }
    if (clip != NULLREGION) {
        PaintWindow(dc);
    }
    if (!guard.Alive()) {
        return;
    }
    // Brings back the clip region from before the exclusions; without it the opaque children could
    // not paint in their own areas.
    RestoreDC(dc, saved);
    PaintControls(dc, nullptr);
}

// Calls DefaultHandler directly, because a WM_PAINT sent through Perform would arrive in
// PaintHandler again.
void TWinControl::PaintWindow(HDC DC)
{
    TMessage message{WM_PAINT, reinterpret_cast<WPARAM>(DC), 0, 0};
    DefaultHandler(message);
}

// Paints the visible children without windows in list order, from First onwards, or all of them
// when First is null. The list is copied because a child's painting may change it.
void TWinControl::PaintControls(HDC DC, TControl *First)
{
    TControlGuard guard(this);
    const std::vector<TControl *> children = FControls;
    bool started = First == nullptr;
    for (TControl *child : children) {
        if (!started) {
            started = child == First;
            if (!started) {
                continue;
            }
        }
        if (!guard.Alive()) {
            return;
        }
        if (std::find(FControls.begin(), FControls.end(), child) == FControls.end()
            || dynamic_cast<TWinControl *>(child) != nullptr || !child->Visible()) {
            continue;
        }
        const TRect bounds = child->BoundsRect();
        // The bounds are in this window's coordinates, so the test has to come before the origin
        // is moved to the child.
        if (!RectVisible(DC, &bounds)) {
            continue;
        }
        const Integer saved = SaveDC(DC);
        TPoint origin;
        GetWindowOrgEx(DC, &origin);
        // For a child at (40, 20) and an origin of (0, 0), the new origin is (-40, -20), so the
        // child's own (0, 0) lands on its corner in the window. The clip rectangle set next is
        // already in the child's coordinates, and RestoreDC undoes both.
        SetWindowOrgEx(DC, origin.X - child->Left(), origin.Y - child->Top(), nullptr);
        IntersectClipRect(DC, 0, 0, child->Width(), child->Height());
        child->Perform(WM_PAINT, reinterpret_cast<WPARAM>(DC), 0);
        RestoreDC(DC, saved);
    }
}

bool TWinControl::DoKey(TMessage &Message,
                        bool (TWinControl::*Preview)(TMessage &),
                        const std::function<void(WPARAM &Key)> &Event)
{
    // The topmost parent previews the key when it wants to; then the control's event, which
    // uses the key up by setting it to 0.
    TControlGuard guard(this);
    TWinControl *root = RootControl();
    // Preview is the same method run on the root, so it raises the root's own event. If the root
    // changes the key without using it up, this control's event gets the changed key, as both work
    // on the same Message.
    if (root != this && root->PreviewsKeys() && (root->*Preview)(Message)) {
        return true;
    }
    if (!guard.Alive()) {
        return true;
    }
    // Without standard events the key counts as unused, so it still reaches the default handler.
    if (FControlStyle.Contains(csNoStdEvents)) {
        return false;
    }
    WPARAM key = Message.WParam;
    Event(key);
    if (!guard.Alive()) {
        return true;
    }
    Message.WParam = key;
    return key == 0;
}

bool TWinControl::DoKeyDown(TMessage &Message)
{
    // The event takes a Word and the message holds a WPARAM, so the key is copied out and back. An
    // event that sets it to 0 thereby makes DoKey answer true.
    return DoKey(Message, &TWinControl::DoKeyDown, [&](WPARAM &Key) {
        Word key = static_cast<Word>(Key);
        KeyDown(key, KeyDataToShiftState(Message.LParam));
        Key = key;
    });
}

bool TWinControl::DoKeyUp(TMessage &Message)
{
    return DoKey(Message, &TWinControl::DoKeyUp, [&](WPARAM &Key) {
        Word key = static_cast<Word>(Key);
        KeyUp(key, KeyDataToShiftState(Message.LParam));
        Key = key;
    });
}

bool TWinControl::DoKeyPress(TMessage &Message)
{
    return DoKey(Message, &TWinControl::DoKeyPress, [&](WPARAM &Key) {
        QChar key(static_cast<char16_t>(Key));
        KeyPress(key);
        Key = key.unicode();
    });
}

void TWinControl::KeyDown(Word &Key, TShiftState Shift)
{
    OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyUp(Word &Key, TShiftState Shift)
{
    OnKeyUp(this, Key, Shift);
}

void TWinControl::KeyPress(QChar &Key)
{
    OnKeyPress(this, Key);
}

// Expects the wParam already in the form Dispatch builds, with the shift state in the low word.
void TWinControl::MouseWheelHandler(TMessage &Message)
{
    Message.Result = Perform(CM_MOUSEWHEEL, Message.WParam, Message.LParam);
}
