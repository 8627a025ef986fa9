#include "audio_engine/dsp/effect_catalog.h"

#include "audio_engine/dsp/biquad_effects.h"
#include "audio_engine/dsp/delay_effects.h"
#include "audio_engine/dsp/dynamics_effects.h"
#include "audio_engine/dsp/level_effects.h"
#include "audio_engine/dsp/modulation_effects.h"
#include "audio_engine/dsp/resample_effects.h"

#include <cmath>

namespace {

double Arg(const TEffectRequest &r, std::size_t i)
{
    return i < r.Values.size() ? r.Values[i] : 0.0;
}

int IntArg(const TEffectRequest &r, std::size_t i)
{
    const double v = Arg(r, i);
    if (!std::isfinite(v)) {
        return 0;
    }
    return static_cast<int>(std::clamp(v, -1e6, 1e6));
}

} // namespace

std::unique_ptr<TAudioEffect>
CreateEffect(const TEffectRequest &r, const TDspFormat &format, std::int64_t totalFrames)
{
    const auto a = [&r](std::size_t i) { return Arg(r, i); };
    switch (r.Kind) {
    case TEffectKind::Amplify:
        return std::make_unique<TAmplifyEffect>(format, a(0));
    case TEffectKind::Normalize:
        return std::make_unique<TNormalizeEffect>(format, a(0), IntArg(r, 1) == -1);
    case TEffectKind::Fade:
        return std::make_unique<TFadeEffect>(format, a(0), a(1), totalFrames);
    case TEffectKind::Envelope:
        return std::make_unique<TEnvelopeEffect>(format, r.Gains, totalFrames);
    case TEffectKind::Invert:
        return std::make_unique<TInvertEffect>(format);
    case TEffectKind::Silence:
        return std::make_unique<TSilenceEffect>(format);
    case TEffectKind::StereoMix:
        return std::make_unique<TStereoMixEffect>(format, a(0), a(1), a(2), a(3));
    case TEffectKind::Echo:
        return std::make_unique<TEchoEffect>(format, a(0), a(1), a(2));
    case TEffectKind::Phaser:
        return std::make_unique<TPhaserEffect>(format, a(0), a(1), a(2));
    case TEffectKind::Flanger:
        return std::make_unique<TSweptDelayEffect>(
            format, FlangerSettings(a(0), a(1), a(2), a(3), a(4), a(5)));
    case TEffectKind::Chorus:
        return std::make_unique<TSweptDelayEffect>(
            format, ChorusSettings(a(0), a(1), a(2), a(3), a(4), a(5)));
    case TEffectKind::Reverb:
        return std::make_unique<TReverbEffect>(format, a(0), a(1), a(2), a(3), a(4), IntArg(r, 5));
    case TEffectKind::Vibrato:
        return std::make_unique<TSweptDelayEffect>(format, VibratoSettings(a(0), a(1), a(2)));
    case TEffectKind::Compressor:
        return std::make_unique<TCompressorEffect>(format, a(0), a(1), a(2));
    case TEffectKind::NoiseReduction:
        return std::make_unique<TNoiseReductionEffect>(format, a(0), a(1), a(2));
    case TEffectKind::LowPass:
        return MakeLowPass(format, a(0), a(1));
    case TEffectKind::HighPass:
        return MakeHighPass(format, a(0), a(1));
    case TEffectKind::BandPass:
        return MakeBandPass(format, a(0), a(1));
    case TEffectKind::Notch:
        return MakeNotch(format, a(0), a(1));
    case TEffectKind::PeakEq:
        return MakePeakEq(format, a(0), a(1), a(2));
    case TEffectKind::LowShelf:
        return MakeLowShelf(format, a(0), a(1), a(2));
    case TEffectKind::HighShelf:
        return MakeHighShelf(format, a(0), a(1), a(2));
    case TEffectKind::Equalizer:
        return MakeEqualizer(format, r.Gains, r.Centres);
    case TEffectKind::Speed:
        return std::make_unique<TSpeedEffect>(format, a(0));
    case TEffectKind::Pitch:
        return std::make_unique<TPitchEffect>(format, a(0));
    }
    throw EAudioEffectError(QStringLiteral("Unknown effect."));
}

bool IsStatefulEffect(TEffectKind kind)
{
    switch (kind) {
    case TEffectKind::Amplify:
    case TEffectKind::Invert:
    case TEffectKind::Silence:
    case TEffectKind::StereoMix:
    case TEffectKind::Fade:
    case TEffectKind::Envelope:
        return false;
    default:
        return true;
    }
}
