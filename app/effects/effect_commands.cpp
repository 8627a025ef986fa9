/*
 * Drives an effect from the user's command to the finished edit. The selection is settled first,
 * since both the dialogs and the effects work on it. Dialog values travel through the stored
 * settings, while the envelope's curve is handed over directly. In both cases the dialog is
 * destroyed before the edit starts.
 */
#include "app/effects/effect_commands.h"

#include "app/effects/effect_preview.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/forms/forms.h"
#include "program/forms/form_centring.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_devices.h"
#include "vendor_audio/audio_editor.h"

#include <memory>

namespace {

// Expects the caller to have stopped the transport and filled an empty selection, because the
// dialog's range is fitted to it.
void RunEnvelopeCommand(IEffectHost &Host)
{
    IAudioEditor2Position &position = Host.Editor().GetPosition();
    std::unique_ptr<TEnvelopeForm, TObjectDeleter> dialog(
        new TEnvelopeForm(&Host.MainWindow(), Host.CurveDisplays()));
    CentreOn(*dialog, &Host.MainWindow());
    dialog->FitRangeToSelection(position.GetSelectionStart(), position.GetSelectionEnd());
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    // The curve has to be fetched while the dialog that owns the display still exists.
    TSampleArray curve = dialog->TD()->GetLineArray();
    dialog.reset();
    ApplyEdit(Host, [&curve](IAudioEditor2Transform &Transform) {
        // Moving the curve out is possible because ApplyEdit calls this function just once.
        ApplyEnvelope(Transform, std::move(curve));
    });
}

} // namespace

void RunEffectDialogCommand(IEffectHost &Host, TEffectKind Kind)
{
    Host.StopTransport();
    SelectAllIfEmpty(Host.Editor().GetPosition());
    if (Kind == ekEnvelope) {
        RunEnvelopeCommand(Host);
        return;
    }
    bool apply = false;
    {
        const bool previews = EffectDialogSpec(Kind).PreviewCode != NoPreviewCode;
        std::unique_ptr<TEffectForm, TObjectDeleter> dialog(
            CreateEffectForm(Kind, &Host.MainWindow(), previews ? &Host.Preview() : nullptr));
        CentreOn(*dialog, &Host.MainWindow());
        dialog->LoadParams();
        if (RunModalDialog(*dialog) == mrOk) {
            // Must precede ApplyStoredEdit, which reads the values back from the settings.
            dialog->StoreParams();
            apply = true;
        }
        // Checked after OK and Cancel alike, while the dialog still exists.
        if (previews && Host.Preview().PreviewPlaying()) {
            Host.Preview().StopPreview();
        }
    }
    if (apply) {
        ApplyStoredEdit(Host, Kind);
    }
}

void RunInstantEffectCommand(IEffectHost &Host, TInstantEffect Effect)
{
    Host.StopTransport();
    SelectAllIfEmpty(Host.Editor().GetPosition());
    ApplyEdit(Host, [Effect](IAudioEditor2Transform &Transform) {
        ApplyInstantEffect(Transform, Effect);
    });
}

void RunFadeOutAndTrim(IEffectHost &Host)
{
    Host.StopTransport();
    SelectAllIfEmpty(Host.Editor().GetPosition());
    // The fade goes first, so it works on the selection as it stood before the trim.
    RunInstantEffectCommand(Host, ieFadeOut);
    Host.TrimEnd();
}
