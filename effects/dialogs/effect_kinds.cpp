/*
 * Maps each effect kind to the table its dialog is built from and creates the form from it.
 * MakeSpec picks the family function, EffectDialogSpec keeps the finished tables in one array, and
 * CreateEffectForm hands a reference into that array to the form.
 */
#include "effects/dialogs/effect_kinds.h"

#include "effects/dialogs/effect_table.h"
#include "effects/frame/effect_form.h"

#include <array>

namespace {

TEffectDialogSpec MakeSpec(TEffectKind Kind)
{
    switch (Kind) {
    case ekEcho:
    case ekPhaser:
    case ekReverb:
    case ekFlanger:
    case ekChorus:
        return DelayDialogSpec(Kind);
    case ekNotch:
    case ekBandPass:
    case ekLowPass:
    case ekLowShelf:
    case ekHighShelf:
    case ekPeakEQ:
    case ekVibrato:
        return FilterDialogSpec(Kind);
    case ekEqualizer:
        return EqualizerDialogSpec();
    case ekEnvelope:
        return {};
    default:
        return LevelDialogSpec(Kind);
    }
}

} // namespace

const TEffectDialogSpec &EffectDialogSpec(TEffectKind Kind)
{
    // Built once, on the first call, so returned references stay valid until the program's statics
    // are destroyed. The preview code is filled in here from the facts table.
    static const std::array<TEffectDialogSpec, EffectKindCount> specs = [] {
        std::array<TEffectDialogSpec, EffectKindCount> made;
        for (Integer i = 0; i < EffectKindCount; ++i) {
            const auto kind = static_cast<TEffectKind>(i);
            made[i] = MakeSpec(kind);
            made[i].PreviewCode = EffectFacts(kind).Preview;
        }
        return made;
    }();
    return specs[Kind];
}

TEffectForm *CreateEffectForm(TEffectKind Kind, TComponent *AOwner, IEffectPreviewHost *Host)
{
    return new TEffectForm(AOwner, EffectDialogSpec(Kind), Host);
}
