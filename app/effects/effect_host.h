#pragma once

// What the effect commands need of the program around them: beside the editor, the main window
// and stopping playback, the one effect preview, the modified mark, the Play and Trim End
// commands and the envelope dialog's curve display. The main window fills it in the program
// (commands_effects.cpp); tests fill it with the recording fakes or a real engine.

#include "app/shared/main_window_host.h"
#include "effects/dialogs/envelope_form.h"

class TEffectPreview;

class IEffectHost : public IMainWindowHost
{
public:
    virtual TEffectPreview &Preview() = 0;
    /// The Trim End command.
    virtual void TrimEnd() = 0;
    /// Makes the envelope dialog's curve display.
    virtual TCurveDisplayFactory CurveDisplays() = 0;
};
