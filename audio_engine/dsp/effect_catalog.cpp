#include "audio_engine/dsp/effect_catalog.h"

#include "audio_engine/dsp/biquad_effects.h"
#include "audio_engine/dsp/delay_effects.h"
#include "audio_engine/dsp/dynamics_effects.h"
#include "audio_engine/dsp/level_effects.h"
#include "audio_engine/dsp/modulation_effects.h"
#include "audio_engine/dsp/resample_effects.h"

// The builder of each entry of the effect list.

std::unique_ptr<TAudioEffect> TAmplifyParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TAmplifyEffect>(format, GainPercent);
}

std::unique_ptr<TAudioEffect> TNormalizeParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TNormalizeEffect>(format, PeakPercent, ChannelMode == -1);
}

std::unique_ptr<TAudioEffect> TFadeParams::Create(const TDspFormat &format,
                                                  std::int64_t totalFrames) const
{
    return std::make_unique<TFadeEffect>(format, FromPercent, ToPercent, totalFrames);
}

std::unique_ptr<TAudioEffect> TEnvelopeParams::Create(const TDspFormat &format,
                                                      std::int64_t totalFrames) const
{
    return std::make_unique<TEnvelopeEffect>(format, Gains, totalFrames);
}

std::unique_ptr<TAudioEffect> TInvertParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TInvertEffect>(format);
}

std::unique_ptr<TAudioEffect> TSilenceParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TSilenceEffect>(format);
}

std::unique_ptr<TAudioEffect> TStereoMixParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TStereoMixEffect>(
        format, LeftFromLeft, LeftFromRight, RightFromLeft, RightFromRight);
}

std::unique_ptr<TAudioEffect> TEchoParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TEchoEffect>(format, DelayMs, MixPercent, FeedbackPercent);
}

std::unique_ptr<TAudioEffect> TPhaserParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TPhaserEffect>(format, DelayMs, MixPercent, FeedbackPercent);
}

std::unique_ptr<TAudioEffect> TFlangerParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TSweptDelayEffect>(format,
                                               FlangerSettings(DelayRate,
                                                               MixPercent,
                                                               FeedbackPercent,
                                                               SweepDepth,
                                                               SweepRatePercent,
                                                               SweepPhaseDegrees));
}

std::unique_ptr<TAudioEffect> TChorusParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TSweptDelayEffect>(format,
                                               ChorusSettings(DelayRate,
                                                              MixPercent,
                                                              FeedbackPercent,
                                                              SweepDepth,
                                                              SweepRatePercent,
                                                              SweepPhaseDegrees));
}

std::unique_ptr<TAudioEffect> TReverbParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TReverbEffect>(
        format, DelayMs, MixPercent, FeedbackPercent, ReverbGainPercent, ReverbFrequencyHz, Taps);
}

std::unique_ptr<TAudioEffect> TVibratoParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TSweptDelayEffect>(format,
                                               VibratoSettings(DepthPercent, RateHz, PhaseDegrees));
}

std::unique_ptr<TAudioEffect> TCompressorParams::Create(const TDspFormat &format,
                                                        std::int64_t) const
{
    return std::make_unique<TCompressorEffect>(format, ThresholdDb, RatePercent, OutputPercent);
}

std::unique_ptr<TAudioEffect> TNoiseReductionParams::Create(const TDspFormat &format,
                                                            std::int64_t) const
{
    return std::make_unique<TNoiseReductionEffect>(format, ThresholdDb, RatePercent, RmsTimeMs);
}

std::unique_ptr<TAudioEffect> TLowPassParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeLowPass(format, FrequencyHz, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> THighPassParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeHighPass(format, FrequencyHz, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> TBandPassParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeBandPass(format, FrequencyHz, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> TNotchParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeNotch(format, FrequencyHz, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> TPeakEqParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakePeakEq(format, GainDb, FrequencyHz, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> TLowShelfParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeLowShelf(format, FrequencyHz, GainDb, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> THighShelfParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeHighShelf(format, FrequencyHz, GainDb, SteepnessPercent);
}

std::unique_ptr<TAudioEffect> TEqualizerParams::Create(const TDspFormat &format, std::int64_t) const
{
    return MakeEqualizer(format, Gains, Centres);
}

std::unique_ptr<TAudioEffect> TSpeedParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TSpeedEffect>(format, Percent);
}

std::unique_ptr<TAudioEffect> TPitchParams::Create(const TDspFormat &format, std::int64_t) const
{
    return std::make_unique<TPitchEffect>(format, Percent);
}

std::unique_ptr<TAudioEffect>
CreateEffect(const TEffectRequest &request, const TDspFormat &format, std::int64_t totalFrames)
{
    return std::visit([&](const auto &params) { return params.Create(format, totalFrames); },
                      request);
}

bool IsStatefulEffect(const TEffectRequest &request)
{
    return std::visit([](const auto &params) { return params.Stateful; }, request);
}
