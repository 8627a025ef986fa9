#include "audio_engine/dsp/dsp_effect_factory.h"

#include "audio_engine/dsp/denormal_guard.h"
#include "audio_engine/dsp/effect_runner.h"
#include "audio_engine/dsp/level_effects.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <new>

namespace {

/// Runs a step of an effect and reports its failures in the components' error family.
template<typename F>
void Guarded(F &&step)
{
    TDenormalGuard guard;
    try {
        step();
    } catch (const EAudioError &) {
        throw;
    } catch (const Exception &e) {
        throw EAudioError(audio_result::Fail, e.Message());
    } catch (const std::bad_alloc &) {
        throw EAudioError(audio_result::OutOfMemory,
                          QStringLiteral("Not enough memory for the effect."));
    }
}

TEffectFactory::TProcessor Make(TEffectKind kind, std::vector<double> values)
{
    TEffectRequest r;
    r.Kind = kind;
    r.Values = std::move(values);
    return std::make_unique<TDspEffectProcessor>(std::move(r));
}

} // namespace

TDspEffectProcessor::TDspEffectProcessor(TEffectRequest request)
    : FRequest(std::move(request))
{}

TDspEffectProcessor::~TDspEffectProcessor() = default;

void TDspEffectProcessor::Start(const TEffectInput &input)
{
    Guarded([&] {
        if (input.Channels < 1 || input.Channels > MaxDspChannels) {
            throw EAudioError(audio_result::InvalidArg,
                              QStringLiteral("The effect cannot work on this channel layout."));
        }
        TDspFormat format;
        format.Channels = input.Channels;
        format.SampleRate = input.SampleRate;
        FExpected = std::max<Int64>(input.TotalFrames, 0);
        FProduced = 0;
        FEffect = CreateEffect(FRequest, format, FExpected);
        if (auto *normalize = dynamic_cast<TNormalizeEffect *>(FEffect.get());
            normalize != nullptr && !input.ChannelPeaks.empty()) {
            normalize->SeedPeaks(input.ChannelPeaks);
        }
        FExpected = FEffect->OutputFrames(FExpected);
    });
}

void TDspEffectProcessor::Process(const float *in, Integer frames, std::vector<float> &out)
{
    if (!FEffect) {
        throw EAudioError(audio_result::Unexpected, QStringLiteral("The effect was not started."));
    }
    if (frames <= 0) {
        return;
    }
    Guarded([&] {
        const std::size_t before = out.size();
        if (FEffect->NeedsAnalysis()) {
            FEffect->Analyse(in, frames);
        }
        FEffect->Convert(in, frames, out);
        FProduced += static_cast<Int64>(out.size() - before) / FEffect->Format().Channels;
    });
}

void TDspEffectProcessor::Finish(std::vector<float> &out)
{
    if (!FEffect) {
        return;
    }
    Guarded([&] {
        // The selection becomes exactly as long as the effect promises.
        FinishStream(*FEffect, FExpected, FProduced, out, out.size());
        FProduced = FExpected;
    });
}

TEffectFactory::TProcessor TDspEffectFactory::PitchChange(Single percent)
{
    return Make(TEffectKind::Pitch, {percent});
}

TEffectFactory::TProcessor TDspEffectFactory::SpeedChange(Single percent)
{
    return Make(TEffectKind::Speed, {percent});
}

TEffectFactory::TProcessor TDspEffectFactory::MixStereoChannels(Single leftFromLeft,
                                                                Single leftFromRight,
                                                                Single rightFromLeft,
                                                                Single rightFromRight)
{
    return Make(TEffectKind::StereoMix,
                {leftFromLeft, leftFromRight, rightFromLeft, rightFromRight});
}

TEffectFactory::TProcessor TDspEffectFactory::Amplify(Single gainPercent)
{
    return Make(TEffectKind::Amplify, {gainPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::Fade(Single fromPercent, Single toPercent)
{
    return Make(TEffectKind::Fade, {fromPercent, toPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::Normalize(Single peakPercent, Integer channelMode)
{
    return Make(TEffectKind::Normalize, {peakPercent, static_cast<double>(channelMode)});
}

TEffectFactory::TProcessor
TDspEffectFactory::Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees)
{
    return Make(TEffectKind::Vibrato, {depthPercent, rateHz, phaseDegrees});
}

TEffectFactory::TProcessor TDspEffectFactory::Envelope(const std::vector<float> &gains)
{
    TEffectRequest r;
    r.Kind = TEffectKind::Envelope;
    r.Gains = gains;
    return std::make_unique<TDspEffectProcessor>(std::move(r));
}

TEffectFactory::TProcessor TDspEffectFactory::DynamicRangeCompressor(Single thresholdDb,
                                                                     Single ratePercent,
                                                                     Single outputPercent)
{
    return Make(TEffectKind::Compressor, {thresholdDb, ratePercent, outputPercent});
}

TEffectFactory::TProcessor
TDspEffectFactory::NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs)
{
    return Make(TEffectKind::NoiseReduction, {thresholdDb, ratePercent, rmsTimeMs});
}

TEffectFactory::TProcessor
TDspEffectFactory::Echo(Single delayMs, Single mixPercent, Single feedbackPercent)
{
    return Make(TEffectKind::Echo, {delayMs, mixPercent, feedbackPercent});
}

TEffectFactory::TProcessor
TDspEffectFactory::Phaser(Single delayMs, Single mixPercent, Single feedbackPercent)
{
    return Make(TEffectKind::Phaser, {delayMs, mixPercent, feedbackPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::Flanger(Single delayRate,
                                                      Single mixPercent,
                                                      Single feedbackPercent,
                                                      Single sweepDepth,
                                                      Single sweepRatePercent,
                                                      Single sweepPhaseDegrees)
{
    return Make(
        TEffectKind::Flanger,
        {delayRate, mixPercent, feedbackPercent, sweepDepth, sweepRatePercent, sweepPhaseDegrees});
}

TEffectFactory::TProcessor TDspEffectFactory::Chorus(Single delayRate,
                                                     Single mixPercent,
                                                     Single feedbackPercent,
                                                     Single sweepDepth,
                                                     Single sweepRatePercent,
                                                     Single sweepPhaseDegrees)
{
    return Make(
        TEffectKind::Chorus,
        {delayRate, mixPercent, feedbackPercent, sweepDepth, sweepRatePercent, sweepPhaseDegrees});
}

TEffectFactory::TProcessor TDspEffectFactory::Reverb(Single delayMs,
                                                     Single mixPercent,
                                                     Single feedbackPercent,
                                                     Single reverbGainPercent,
                                                     Single reverbFrequencyHz,
                                                     Integer taps)
{
    return Make(TEffectKind::Reverb,
                {delayMs,
                 mixPercent,
                 feedbackPercent,
                 reverbGainPercent,
                 reverbFrequencyHz,
                 static_cast<double>(taps)});
}

TEffectFactory::TProcessor TDspEffectFactory::LowPass(Single frequencyHz, Single steepnessPercent)
{
    return Make(TEffectKind::LowPass, {frequencyHz, steepnessPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::BandPass(Single frequencyHz, Single steepnessPercent)
{
    return Make(TEffectKind::BandPass, {frequencyHz, steepnessPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::Notch(Single frequencyHz, Single steepnessPercent)
{
    return Make(TEffectKind::Notch, {frequencyHz, steepnessPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::HighPass(Single frequencyHz, Single steepnessPercent)
{
    return Make(TEffectKind::HighPass, {frequencyHz, steepnessPercent});
}

TEffectFactory::TProcessor
TDspEffectFactory::PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent)
{
    return Make(TEffectKind::PeakEq, {gainDb, frequencyHz, steepnessPercent});
}

TEffectFactory::TProcessor
TDspEffectFactory::LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent)
{
    return Make(TEffectKind::LowShelf, {frequencyHz, gainDb, steepnessPercent});
}

TEffectFactory::TProcessor
TDspEffectFactory::HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent)
{
    return Make(TEffectKind::HighShelf, {frequencyHz, gainDb, steepnessPercent});
}

TEffectFactory::TProcessor TDspEffectFactory::Equalizer(const std::vector<float> &gains,
                                                        const std::vector<float> &centres)
{
    TEffectRequest r;
    r.Kind = TEffectKind::Equalizer;
    r.Gains = gains;
    r.Centres = centres;
    return std::make_unique<TDspEffectProcessor>(std::move(r));
}
