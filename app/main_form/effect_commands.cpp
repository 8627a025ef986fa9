/*
 * Each command first stops the transport and makes sure something is selected, then hands the
 * editor's transform to an apply function and ends in AfterEdit. A dialog only collects values:
 * ordinary effects pass them on through StoreParams and ApplyStoredEffect, the envelope passes its
 * line array directly. Cancelling a dialog skips both the effect and AfterEdit, though the stopped
 * transport and the new selection remain.
 */
#include "app/main_form/effect_commands.h"

#include "app/main_form/effect_preview.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/forms/forms.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_devices.h"
#include "vendor_audio/audio_editor.h"

#include <memory>

namespace {

/// The end of a command that changed the document.
void AfterEdit(IEffectCommandSite &Site)
{
    Site.SetModified(true);
    if (GlobalVars.OP_PlayAfterEdit) {
        Site.Play();
    }
}

void RunEnvelopeCommand(IEffectCommandSite &Site)
{
    IAudioEditor2Position &position = Site.Editor().GetPosition();
    std::unique_ptr<TEnvelopeForm, TObjectDeleter> dialog(
        new TEnvelopeForm(&Site.MainWindow(), Site.CurveDisplays()));
    CentreOn(*dialog, &Site.MainWindow());
    dialog->FitRangeToSelection(position.GetSelectionStart(), position.GetSelectionEnd());
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    ApplyEnvelope(Site.Editor().GetTransform(), dialog->TD()->GetLineArray());
    // The line array is reached through the dialog, so the dialog is freed only after
    // ApplyEnvelope, yet before AfterEdit can start playback.
    dialog.reset();
    AfterEdit(Site);
}

} // namespace

void RunEffectDialogCommand(IEffectCommandSite &Site, TEffectKind Kind)
{
    Site.StopTransport();
    SelectAllIfEmpty(Site.Editor().GetPosition());
    if (Kind == ekEnvelope) {
        RunEnvelopeCommand(Site);
        return;
    }
    bool apply = false;
    {
        // Kinds without a preview code get a null preview host, and the same flag keeps the
        // cleanup below from asking for the preview.
        const bool previews = EffectDialogSpec(Kind).PreviewCode != NoPreviewCode;
        std::unique_ptr<TEffectForm, TObjectDeleter> dialog(
            CreateEffectForm(Kind, &Site.MainWindow(), previews ? &Site.Preview() : nullptr));
        CentreOn(*dialog, &Site.MainWindow());
        dialog->LoadParams();
        if (RunModalDialog(*dialog) == mrOk) {
            dialog->StoreParams();
            apply = true;
        }
        // Runs after OK and Cancel alike, so no preview is still playing when the effect is
        // applied.
        if (previews && Site.Preview().PreviewPlaying()) {
            Site.Preview().StopPreview();
        }
    }
    // Waits until the block above has freed the dialog; the values survive because StoreParams has
    // already run.
    if (apply) {
        ApplyStoredEffect(Site.Editor().GetTransform(), Kind);
        AfterEdit(Site);
    }
}

void RunInstantEffectCommand(IEffectCommandSite &Site, TInstantEffect Effect)
{
    Site.StopTransport();
    SelectAllIfEmpty(Site.Editor().GetPosition());
    ApplyInstantEffect(Site.Editor().GetTransform(), Effect);
    AfterEdit(Site);
}

void RunFadeOutAndTrim(IEffectCommandSite &Site)
{
    Site.StopTransport();
    SelectAllIfEmpty(Site.Editor().GetPosition());
    RunInstantEffectCommand(Site, ieFadeOut);
    Site.TrimEnd();
}
