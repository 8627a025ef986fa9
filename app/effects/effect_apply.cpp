/*
 * Connects an effect kind, instant effect or preview code to the function the effect table holds
 * for it, and runs that function on the editor's transform or on a sample array. Dialog effects
 * take their values from GlobalVars at the moment of the call, so a dialog must have stored its
 * values first. Edits to the document end in AfterEdit, which sets the modified mark before any
 * playback.
 */
#include "app/effects/effect_apply.h"

#include "app/shared/main_window_host.h"
#include "effects/dialogs/effect_table.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"
#include "vendor_audio/audio_processing.h"

#include <cmath>

void SelectAllIfEmpty(IAudioEditor2Position &Position)
{
    const Integer end = Position.GetSelectionEnd();
    const Integer start = Position.GetSelectionStart();
    if (end - start == 0) {
        Position.SetSelectionMode(-1);
        Position.SetSelectionStart(0);
        Position.SetSelectionEnd(Position.GetLength());
    }
}

void AfterEdit(IMainWindowHost &Host)
{
    Host.SetModified(true);
    if (GlobalVars.OP_PlayAfterEdit) {
        Host.Play();
    }
}

void ApplyEdit(IMainWindowHost &Host, const std::function<void(IAudioEditor2Transform &)> &Apply)
{
    Apply(Host.Editor().GetTransform());
    AfterEdit(Host);
}

void ApplyStoredEdit(IMainWindowHost &Host, TEffectKind Kind)
{
    ApplyEdit(Host,
              [Kind](IAudioEditor2Transform &Transform) { ApplyStoredEffect(Transform, Kind); });
}

TSampleArray EqualizerGains()
{
    return EqualizerGainsOf(StoredEffectValues(ekEqualizer, GlobalVars));
}

TSampleArray EqualizerCentres()
{
    return EqualizerBandCentres();
}

void ApplyStoredEffect(IAudioEditor2Transform &Transform, TEffectKind Kind)
{
    // A kind without an editor function in the table is passed over and no audio is changed here.
    if (const TEffectFacts &facts = EffectFacts(Kind); facts.Editor != nullptr) {
        facts.Editor(Transform, StoredEffectValues(Kind, GlobalVars));
    }
}

void ApplyEnvelope(IAudioEditor2Transform &Transform, TSampleArray Curve)
{
    for (std::size_t i = 0; i < Curve.Count(); ++i) {
        // 0 dB gives 1, -20 dB gives 0.1 and +20 dB gives 10.
        Curve[i] = std::pow(10.0f, Curve[i] / 20.0f);
    }
    Transform.Envelope(Curve);
}

void ApplyInstantEffect(IAudioEditor2Transform &Transform, TInstantEffect Effect)
{
    InstantEffectFacts(Effect).Editor(Transform);
}

bool TransformPreviewSamples(IAudioTransform2 &Transform, Integer Code, TSampleArray &Samples)
{
    // A code with no kind skips the processor, so the result then tells only whether the caller
    // passed an array.
    if (const std::optional<TEffectKind> kind = EffectKindOfPreview(Code)) {
        EffectFacts(*kind).Processor(Transform, Samples, StoredEffectValues(*kind, GlobalVars));
    }
    return !Samples.IsNull();
}

bool PreviewComputesInPieces(Integer Code)
{
    const std::optional<TEffectKind> kind = EffectKindOfPreview(Code);
    // An unknown code computes nothing, so splitting the samples cannot alter the outcome.
    return !kind || EffectFacts(*kind).InPieces;
}
