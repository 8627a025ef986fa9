#pragma once

// The editor control's events, handed to the main window's displays.

#include "vendor_audio/audio_editor.h"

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

private:
    TMainForm &FForm;
};
