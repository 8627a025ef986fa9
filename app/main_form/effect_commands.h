#pragma once

// The main window's effect commands: a dialog command stops the transport, selects the whole
// document when nothing is selected, opens the effect's dialog centred on the main window with
// the stored values, and on OK stores them and applies the effect to the selection; a preview
// still playing is stopped when the dialog closes; after the edit the document is marked
// modified and, with "play after edit" set, played. Instant commands apply a fixed effect.
//
// The commands reach the window through IEffectCommandSite, so they run the same on the main
// window and in a test.

#include "app/main_form/effect_apply.h"
#include "app/shared/main_window_host.h"
#include "effects/dialogs/envelope_form.h"
#include "platform/fw/forms/form_types.h"

class IAudioEditor2;
class TCustomForm;
class TEffectPreview;
class TForm;
class TMainForm;

class IEffectCommandSite : public IMainWindowHost
{
public:
    virtual TEffectPreview &Preview() = 0;
    virtual void SetModified(bool Value) = 0;
    /// The Play command.
    virtual void Play() = 0;
    /// The Trim End command.
    virtual void TrimEnd() = 0;
    /// Makes the envelope dialog's curve display.
    virtual TCurveDisplayFactory CurveDisplays() = 0;
};

/// The main window's one effect preview (with the array processor and player it owns), shared by
/// the effect commands' dialogs and the dialogs a favourite shows.
TEffectPreview &EffectPreviewOf(TMainForm &Form);

/// The command of a dialog (every kind, the envelope included).
void RunEffectDialogCommand(IEffectCommandSite &Site, TEffectKind Kind);
/// Reverse, fades, invert and the two fixed noise reductions.
void RunInstantEffectCommand(IEffectCommandSite &Site, TInstantEffect Effect);
/// Fade Out, then Trim End.
void RunFadeOutAndTrim(IEffectCommandSite &Site);
