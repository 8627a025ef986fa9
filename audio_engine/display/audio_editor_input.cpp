// The editor control's mouse and keys: click, drag and Shift+click select, dragging past an edge
// scrolls (on every move and, while the mouse is held still, on a timer), the wheel scrolls and
// Ctrl+wheel zooms, the arrow keys move the cursor and Page Up/Down scroll.

#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"

#include <algorithm>
#include <cmath>

namespace {

// Dispatch tells the drag timer from others by this id and keeps its ticks from the base class.
constexpr UINT_PTR ScrollTimerId = 1;
constexpr UINT ScrollTimerMs = 50;
// Ctrl+wheel zoom stops at this width, or at the document's length if that is shorter.
constexpr Int64 MinViewFrames = 2;

} // namespace

// ---- input ----------------------------------------------------------------------------------

void TAudioEditor2::ScrollBy(Int64 frames)
{
    // The width of the view is kept and only its start is clamped. With 1000 frames and a view of
    // 850 to 950, scrolling by 100 stops at 900 to 1000. The inner maximum keeps the clamp's
    // bounds in order when the view is wider than the document.
    const Int64 n = FEngine.Length();
    const Int64 span = FEngine.ViewEnd() - FEngine.ViewStart();
    const Int64 start
        = std::clamp<Int64>(FEngine.ViewStart() + frames, 0, std::max<Int64>(n - span, 0));
    FEngine.SetPositions(
        FEngine.SelectionStart(), FEngine.SelectionEnd(), FEngine.Cursor(), start, start + span);
}

// Selects between FAnchor and the frame under x, in either order, with the cursor at the lower
// end. FAnchor must be set before the first call; mouse moves and timer ticks then repeat it.
void TAudioEditor2::DragTo(Integer x)
{
    const TRect area = WaveArea();
    Int64 vs = FEngine.ViewStart();
    Int64 ve = FEngine.ViewEnd();
    const Int64 span = ve - vs;
    const Int64 n = FEngine.Length();
    const Integer w = std::max(area.Width(), 1);
    // Past an edge the view follows the mouse by the distance it is out.
    Integer over = 0;
    if (x < area.Left) {
        over = x - area.Left;
    } else if (x >= area.Right) {
        // Right is exclusive, so x equal to Right already counts as one pixel out.
        over = x - area.Right + 1;
    }
    if (over != 0) {
        // Pixels out are turned into frames at the current zoom: 10 pixels past the edge of a 500
        // pixel area showing 1000 frames scrolls 20 frames.
        Int64 shift = over * span / w;
        if (shift == 0) {
            // Zoomed in closely, the division truncates to zero; one frame is the least step, or
            // the scroll would stall.
            shift = over < 0 ? -1 : 1;
        }
        vs = std::clamp<Int64>(vs + shift, 0, std::max<Int64>(n - span, 0));
        ve = vs + span;
    }
    // The frame is looked up in the already shifted view, so the selection's end moves along with
    // the scroll.
    const Integer inside = std::clamp(x, area.Left, area.Right);
    const Int64 frame
        = std::clamp<Int64>(wave_geometry::FrameAt(inside - area.Left, vs, ve, w), 0, n);
    const Int64 a = std::min(FAnchor, frame);
    const Int64 b = std::max(FAnchor, frame);
    FEngine.SetSelectionMode(true);
    FEngine.SetPositions(a, b, a, vs, ve);
    // The flag keeps a second timer from being started. If SetTimer fails it stays false, and the
    // next move past the edge tries again.
    if (over != 0 && !FScrollTimer && HandleAllocated()) {
        FScrollTimer = SetTimer(WindowHandle(), ScrollTimerId, ScrollTimerMs, nullptr) != 0;
    } else if (over == 0 && FScrollTimer) {
        KillTimer(WindowHandle(), ScrollTimerId);
        FScrollTimer = false;
    }
}

void TAudioEditor2::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // The second press of a double click starts no drag and leaves the selection alone.
    if (Button != mbLeft || !FEngine.IsOpen() || Shift.Contains(ssDouble)) {
        return;
    }
    if (CanFocus() && !Focused()) {
        SetFocus();
    }
    const Int64 n = FEngine.Length();
    const Int64 frame
        = std::clamp<Int64>(FrameAtX(std::clamp(X, WaveArea().Left, WaveArea().Right)), 0, n);
    FDragging = true;
    FDragX = X;
    // A click ends the keyboard selection, so the next Shift+arrow picks a new anchor.
    FKeyAnchor = -1;
    if (Shift.Contains(ssShift)) {
        // Extend from the end of the selection (or the cursor) farther from the click.
        const Int64 s = FEngine.SelectionStart();
        const Int64 e = FEngine.SelectionEnd();
        if (s == e) {
            FAnchor = FEngine.Cursor();
        } else {
            // With 100 to 200 selected, a click at 180 is 80 from the start and 20 from the end,
            // so 100 becomes the anchor and 100 to 180 is selected.
            FAnchor = std::llabs(frame - s) > std::llabs(frame - e) ? s : e;
        }
        DragTo(X);
        return;
    }
    FAnchor = frame;
    FEngine.SetSelectionMode(false);
    FEngine.SetPositions(frame, frame, frame, FEngine.ViewStart(), FEngine.ViewEnd());
}

void TAudioEditor2::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TCustomControl::MouseMove(Shift, X, Y);
    if (FDragging && Shift.Contains(ssLeft)) {
        FDragX = X;
        DragTo(X);
    }
}

void TAudioEditor2::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (Button == mbLeft) {
        FDragging = false;
        if (FScrollTimer) {
            KillTimer(WindowHandle(), ScrollTimerId);
            FScrollTimer = false;
        }
    }
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

void TAudioEditor2::Dispatch(TMessage &Message)
{
    if (Message.Msg == WM_TIMER && Message.WParam == ScrollTimerId) {
        if (FDragging) {
            // Replaying the last mouse x scrolls by the same distance on each tick, without any
            // mouse movement.
            DragTo(FDragX);
        } else if (FScrollTimer) {
            KillTimer(WindowHandle(), ScrollTimerId);
            FScrollTimer = false;
        }
        return;
    }
    if (Message.Msg == WM_MOUSEHWHEEL) {
        // A tilted wheel or a sideways swipe: a tenth of the view per notch, right is later.
        const Int64 span = FEngine.ViewEnd() - FEngine.ViewStart();
        // The high word is signed; without the cast a tilt of -120 would read as 65416.
        const auto delta = static_cast<short>(HIWORD(Message.WParam));
        if (FEngine.IsOpen() && FEngine.Length() > 0 && delta != 0) {
            // One notch is 120 units, so a 1000 frame view moves 100 frames per notch. Steps that
            // round to zero become one frame in the wheel's direction.
            const Int64 step = Int64(std::llround(double(span) / 10.0 * delta / 120.0));
            ScrollBy(step != 0 ? step : (delta > 0 ? 1 : -1));
            Message.Result = 0;
            return;
        }
    }
    // Handlers run by the base class may destroy the control, so no member may be touched
    // afterwards until the guard says it is alive.
    const TControlGuard guard(this);
    TCustomControl::Dispatch(Message);
    if (!guard.Alive()) {
        return;
    }
    if (Message.Msg == WM_SETFOCUS || Message.Msg == WM_KILLFOCUS) {
        Invalidate(); // the focus frame comes or goes
    }
    if (Message.Msg == WM_GETDLGCODE) {
        // The arrow keys move the cursor here instead of the focus to the next control.
        Message.Result |= DLGC_WANTARROWS;
    }
}

void TAudioEditor2::DblClick()
{
    const TControlGuard guard(this);
    TCustomControl::DblClick();
    if (guard.Alive() && FHostEvents) {
        FHostEvents->OnDblClick();
    }
}

bool TAudioEditor2::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos)
{
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) {
        return true;
    }
    const Int64 n = FEngine.Length();
    if (!FEngine.IsOpen() || n == 0 || WheelDelta == 0) {
        return false;
    }
    const Int64 vs = FEngine.ViewStart();
    const Int64 span = FEngine.ViewEnd() - vs;
    const double notches = WheelDelta / 120.0;
    if (Shift.Contains(ssCtrl)) {
        // Zoom around the frame under the mouse: it stays under the mouse.
        const TRect area = WaveArea();
        const TPoint p = ScreenToClient(MousePos);
        const Integer x = std::clamp(p.X - area.Left, 0, std::max(area.Width(), 1));
        const Int64 pivot = wave_geometry::FrameAt(x, vs, vs + span, std::max(area.Width(), 1));
        // Each notch forward halves the span and each notch back doubles it: 1000 frames become
        // 500 or 2000, before clamping.
        const Int64 wanted = Int64(std::llround(double(span) * std::pow(0.5, notches)));
        const Int64 next = std::clamp<Int64>(wanted, std::min<Int64>(MinViewFrames, n), n);
        // The pivot keeps its share of the width: at x 100 of 500 with 500 frames shown, the view
        // starts 100 frames before it. Near the document's ends the clamp below wins and the pivot
        // shifts.
        Int64 start = pivot - next * x / std::max(area.Width(), 1);
        start = std::clamp<Int64>(start, 0, n - next);
        FEngine.SetPositions(FEngine.SelectionStart(),
                             FEngine.SelectionEnd(),
                             FEngine.Cursor(),
                             start,
                             start + next);
        return true;
    }
    Int64 step = Int64(std::llround(double(span) / 10.0 * notches));
    if (step == 0) {
        step = notches > 0 ? 1 : -1;
    }
    // Turning the wheel forward gives a positive step, which has to move the view to earlier
    // frames.
    ScrollBy(-step);
    return true;
}

void TAudioEditor2::KeyDown(Word &Key, TShiftState Shift)
{
    TCustomControl::KeyDown(Key, Shift);
    const Int64 n = FEngine.Length();
    // A key of zero was used up by the base class; this method sets zero itself for the keys it
    // handles.
    if (Key == 0 || !FEngine.IsOpen() || n == 0) {
        return;
    }
    const Int64 span = FEngine.ViewEnd() - FEngine.ViewStart();
    const Int64 column = std::max<Int64>(span / std::max(WaveArea().Width(), 1), 1);
    if (Key == VK_PRIOR || Key == VK_NEXT) {
        ScrollBy(Key == VK_PRIOR ? -span : span);
        Key = 0;
        return;
    }
    if (Key != VK_LEFT && Key != VK_RIGHT) {
        return;
    }
    const Int64 step = Key == VK_LEFT ? -column : column;
    const Int64 s = FEngine.SelectionStart();
    const Int64 e = FEngine.SelectionEnd();
    Int64 target = 0;
    Int64 a = 0;
    Int64 b = 0;
    if (Shift.Contains(ssShift)) {
        // The anchor stays; the moving end steps. A selection made otherwise is extended from
        // its start.
        if (FKeyAnchor < 0 || std::min(FKeyAnchor, FKeyEnd) != s
            || std::max(FKeyAnchor, FKeyEnd) != e) {
            FKeyAnchor = s == e ? FEngine.Cursor() : s;
            FKeyEnd = s == e ? FEngine.Cursor() : e;
        }
        // The moving end may cross the anchor: from anchor 100 and end 102, two steps of -4 give
        // 98 and then 94, selecting 94 to 100.
        FKeyEnd = std::clamp<Int64>(FKeyEnd + step, 0, n);
        target = FKeyEnd;
        a = std::min(FKeyAnchor, FKeyEnd);
        b = std::max(FKeyAnchor, FKeyEnd);
        FEngine.SetSelectionMode(true);
    } else {
        FKeyAnchor = -1;
        target = std::clamp<Int64>(FEngine.Cursor() + step, 0, n);
        a = b = target;
        FEngine.SetSelectionMode(false);
    }
    // Keep the moving end in view.
    Int64 vs = FEngine.ViewStart();
    if (target < vs) {
        vs = target;
    } else if (target > vs + span) {
        vs = target - span;
    }
    // With Shift the cursor goes to the selection's lower end, so a later arrow without Shift
    // starts from there.
    FEngine.SetPositions(a, b, Shift.Contains(ssShift) ? a : target, vs, vs + span);
    Key = 0;
}
