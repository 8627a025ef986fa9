#pragma once

// The editor control's events, handed to the main window's displays.

#include "platform/fw/controls/control_types.h"
#include "vendor_audio/audio_editor.h"

class TObject;

class TMainForm;

class TEditorEventRelay : public IAudioEditor2Events
{
public:
    explicit TEditorEventRelay(TMainForm &Form);

    void OnDblClick() override;
    void OnMeter(Integer levelLeft, Integer levelRight) override;
    void OnBlockOperation(Smallint percent) override;
    void OnEndOperation() override;
    void OnChangePosition() override;
    void OnChangePlayPosition() override;

    /// The waveform accepts what is dragged from itself (a selection moved on the waveform).
    void AudioEditorDragOver(
        TObject *Sender, TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept);

private:
    TMainForm &FForm;
};
