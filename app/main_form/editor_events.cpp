/*
 * Passes the editor's events straight on to the form: levels and positions to its status display,
 * operation progress to its progress display, and a double click to a command. The relay keeps
 * only a reference to the form, which must outlive it.
 */
#include "app/main_form/editor_events.h"

#include "app/main_form/main_form.h"
#include "app/main_form/progress_display.h"
#include "app/main_form/status_display.h"
#include "audio_engine/display/audio_editor_control.h"

TEditorEventRelay::TEditorEventRelay(TMainForm &Form)
    : FForm(Form)
{}

void TEditorEventRelay::OnDblClick()
{
    // A double click on the waveform selects everything.
    FForm.RunCommand(TCommandId::SelectAll);
}

void TEditorEventRelay::OnMeter(Integer levelLeft, Integer levelRight)
{
    FForm.Status().Meter(levelLeft, levelRight);
}

void TEditorEventRelay::OnBlockOperation(Smallint percent)
{
    FForm.Progress().BlockOperation(percent);
}

void TEditorEventRelay::OnEndOperation()
{
    FForm.Progress().EndOperation();
}

void TEditorEventRelay::OnChangePosition()
{
    FForm.Status().ChangePosition();
}

void TEditorEventRelay::OnChangePlayPosition()
{
    FForm.Status().ChangePlayPosition();
}

void TEditorEventRelay::AudioEditorDragOver(
    TObject *, TObject *Source, Integer, Integer, TDragState, bool &Accept)
{
    // Accept is never set to false, so for other sources the caller's value stands.
    if (Source == FForm.AudioEditor) {
        Accept = true;
    }
}
