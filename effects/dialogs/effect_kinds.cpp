#include "effects/dialogs/effect_kinds.h"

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
    static const std::array<TEffectDialogSpec, EffectKindCount> specs = [] {
        std::array<TEffectDialogSpec, EffectKindCount> made;
        for (Integer i = 0; i < EffectKindCount; ++i) {
            made[i] = MakeSpec(static_cast<TEffectKind>(i));
        }
        return made;
    }();
    return specs[Kind];
}

TEffectForm *CreateEffectForm(TEffectKind Kind, TComponent *AOwner, IEffectPreviewHost *Host)
{
    return new TEffectForm(AOwner, EffectDialogSpec(Kind), Host);
}
