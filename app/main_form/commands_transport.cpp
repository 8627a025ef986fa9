// Transport and zoom: playing by the play state, moving the cursor, keeping it in view, and the
// horizontal and vertical zoom.

#include "app/main_form/command_bindings.h"
#include "app/main_form/main_form.h"
#include "vendor_audio/audio_editor.h"

namespace {

// How far one Rewind or Forward step moves the cursor.
constexpr Integer StepSamples = 2000;
// VerticalZoomIn lowers the form's zoom value by this amount and VerticalZoomOut raises it.
constexpr Integer VerticalZoomStep = 20;

// The numbers go straight to the editor's Play, so they must stay the ones it expects.
enum TPlayMode : Integer { pmSelection = 1, pmToEnd = 2, pmLoop = 3 };

} // namespace

/// What a play command does in a play state: 0 idle plays in its mode, 1 playing stops (Pause
/// pauses), 5 paused resumes; any other state does nothing.
void RunPlayCommand(IAudioEditor2 &Editor, Integer Mode, bool PauseCommand)
{
    // Mode counts only in the idle state. A PlayToEnd or LoopPlay command given while paused
    // resumes the playback under way in the mode it was started with, and PauseCommand matters
    // only while playing.
    switch (Editor.GetPlayState()) {
    case PlayStateIdle:
        Editor.Play(Mode);
        break;
    case PlayStatePlaying:
        if (PauseCommand) {
            Editor.Pause();
        } else {
            Editor.Stop();
        }
        break;
    case PlayStatePaused:
        Editor.Resume();
        break;
    default:
        break;
    }
}

void TMainForm::PlayCommand()
{
    RunPlayCommand(Editor(), pmSelection, false);
}

void TMainForm::StepBackward()
{
    IAudioEditor2Position &position = Editor().GetPosition();
    position.SetSelectionMode(false);
    const Integer cursor = position.GetCursor();
    // Stops at the start of the document: a cursor at 5000 goes to 3000, one at 1500 goes to 0.
    position.SetCursor(cursor > StepSamples ? cursor - StepSamples : 0);
}

void TMainForm::StepForward()
{
    IAudioEditor2Position &position = Editor().GetPosition();
    position.SetSelectionMode(false);
    const Integer cursor = position.GetCursor();
    const Integer length = position.GetLength();
    // Stops at the end: with a length of 10000, a cursor at 5000 goes to 7000 and one at 8500 to
    // 10000. In a document shorter than one step the limit is negative, so the cursor goes
    // straight to the end.
    position.SetCursor(cursor > length - StepSamples ? length : cursor + StepSamples);
}

// Moves the view by the least change of method that keeps its width: a cursor left of the view
// becomes its right edge, a cursor right of it becomes its left edge, unless the document's bounds
// get in the way.
void TMainForm::ScrollToCursor()
{
    IAudioEditor2Position &position = Editor().GetPosition();
    const Integer viewStart = position.GetViewStart();
    const Integer viewEnd = position.GetViewEnd();
    const Integer cursor = position.GetCursor();
    // A cursor on either edge counts as visible, and then neither the view nor the screen is
    // touched.
    if (viewStart <= cursor && cursor <= viewEnd) {
        return;
    }
    const Integer width = viewEnd - viewStart;
    if (cursor < viewStart) {
        // With a view of 4000 to 6000, a cursor at 3000 gives 1000 to 3000, and a cursor at 1500
        // gives 0 to 2000. The start is set first here and the end first in the other branch, so
        // the start does not pass the end between the two calls.
        const Integer start = cursor - width > 0 ? cursor - width : 0;
        position.SetViewStart(start);
        position.SetViewEnd(start + width);
    } else {
        const Integer length = position.GetLength();
        // With the same view and a length of 10000, a cursor at 7000 gives 7000 to 9000, and one
        // at 9500 gives 8000 to 10000.
        const Integer end = cursor + width < length ? cursor + width : length;
        position.SetViewEnd(end);
        position.SetViewStart(end - width);
    }
    Editor().Refresh();
}

namespace {

void MoveCursorTo(TMainForm &Form, bool ToEnd)
{
    Form.StopTransport();
    IAudioEditor2Position &position = Form.Editor().GetPosition();
    position.SetSelectionMode(false);
    position.SetCursor(ToEnd ? position.GetLength() : 0);
    // Comes last because it reads the cursor set just above.
    Form.ScrollToCursor();
}

// Halves the distance from the cursor to both edges. A view of 0 to 8000 with the cursor at 2000
// becomes 1000 to 5000, half as wide with the cursor still a quarter of the way in. A flag puts
// the selection's edge in place of the view's on that side before the halving.
void ZoomIn(TMainForm &Form, bool ToSelectionStart, bool ToSelectionEnd)
{
    IAudioEditor2Position &position = Form.Editor().GetPosition();
    const Integer cursor = position.GetCursor();
    const Integer first = ToSelectionStart ? position.GetSelectionStart() : position.GetViewStart();
    const Integer last = ToSelectionEnd ? position.GetSelectionEnd() : position.GetViewEnd();
    Form.Editor().SetView(first + (cursor - first) / 2, last - (last - cursor) / 2);
}

void ZoomToSelection(TMainForm &Form)
{
    IAudioEditor2Position &position = Form.Editor().GetPosition();
    // Skips the editor call when the view already shows exactly the selection.
    if (position.GetViewStart() == position.GetSelectionStart()
        && position.GetViewEnd() == position.GetSelectionEnd()) {
        return;
    }
    Form.Editor().ZoomToSelection();
}

void ZoomVertically(TMainForm &Form, Integer Step)
{
    // The running total is kept in the form; the editor is given the total, not the step.
    Form.VerticalZoom += Step;
    Form.Editor().SetVerticalZoom(Form.VerticalZoom);
}

} // namespace

TCommandBindings TransportCommandBindings()
{
    return {
        {TCommandId::Play, [](TMainForm &Form) { Form.PlayCommand(); }},
        {TCommandId::PlayAndPause, [](TMainForm &Form) { Form.PlayCommand(); }},
        {TCommandId::PlayToEnd,
         [](TMainForm &Form) { RunPlayCommand(Form.Editor(), pmToEnd, false); }},
        {TCommandId::LoopPlay,
         [](TMainForm &Form) { RunPlayCommand(Form.Editor(), pmLoop, false); }},
        {TCommandId::Pause,
         [](TMainForm &Form) { RunPlayCommand(Form.Editor(), pmSelection, true); }},
        {TCommandId::Stop, [](TMainForm &Form) { Form.StopTransport(); }},
        {TCommandId::Start, [](TMainForm &Form) { MoveCursorTo(Form, false); }},
        {TCommandId::End, [](TMainForm &Form) { MoveCursorTo(Form, true); }},
        {TCommandId::Rewind,
         [](TMainForm &Form) {
             // Playback ends before the step, because StepBackward works from the cursor it reads.
             Form.StopTransport();
             Form.StepBackward();
         }},
        {TCommandId::Forword,
         [](TMainForm &Form) {
             Form.StopTransport();
             Form.StepForward();
         }},
        {TCommandId::ZoomIn, [](TMainForm &Form) { ZoomIn(Form, false, false); }},
        {TCommandId::ZoomToRight, [](TMainForm &Form) { ZoomIn(Form, false, true); }},
        {TCommandId::ZoomToLeft, [](TMainForm &Form) { ZoomIn(Form, true, false); }},
        {TCommandId::ZoomOut, [](TMainForm &Form) { Form.Editor().ZoomOut(); }},
        {TCommandId::ZoomToSelection, &ZoomToSelection},
        {TCommandId::ZoomFull, [](TMainForm &Form) { Form.Editor().ZoomFull(); }},
        {TCommandId::VerticalZoomIn,
         [](TMainForm &Form) { ZoomVertically(Form, -VerticalZoomStep); }},
        {TCommandId::VerticalZoomOut,
         [](TMainForm &Form) { ZoomVertically(Form, VerticalZoomStep); }},
    };
}
