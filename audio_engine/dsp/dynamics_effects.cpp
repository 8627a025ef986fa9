#include "audio_engine/dsp/dynamics_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <array>
#include <cmath>

using dsp::Clamped;
using dsp::Clip;

namespace {

/// One-pole smoothing coefficient for a time constant in milliseconds (0: follow at once).
float Smoothing(double ms, int sampleRate)
{
    const double frames = ms * sampleRate / 1000.0;
    return frames < 1.0 ? 0.0f : static_cast<float>(std::exp(-1.0 / frames));
}

constexpr double Log2Of10 = 3.321928094887362;

constexpr float RampStep = 1.0f / DynamicsControlFrames;

} // namespace

TCompressorEffect::TCompressorEffect(const TDspFormat &format,
                                     double thresholdDb,
                                     double ratePercent,
                                     double outputPercent)
    : TAudioEffect(format)
    , FThreshold(static_cast<float>(dsp::DbToGain(Clamped(thresholdDb, -96.0, 0.0, 0.0))))
    , FThresholdLog2(dsp::FastLog2(FThreshold))
    , FExponent(static_cast<float>(
          1.0 / (1.0 + 19.0 * Clamped(ratePercent, 0.0, 100.0, 0.0) / 100.0) - 1.0))
    , FOutput(static_cast<float>(Clamped(outputPercent, 0.0, 1000.0, 100.0) / 100.0))
    , FAttack(Smoothing(5.0, FFormat.SampleRate))
    , FRelease(Smoothing(100.0, FFormat.SampleRate))
    , FGainFrom(FOutput)
    , FGainTo(FOutput)
{}

float TCompressorEffect::TargetGain(float envelope) const
{
    if (envelope <= FThreshold) {
        return FOutput;
    }
    return FOutput * dsp::FastExp2((dsp::FastLog2(envelope) - FThresholdLog2) * FExponent);
}

void TCompressorEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    std::array<int, MaxDspChannels> active{};
    const int count = FFormat.ListEnabled(active.data());
    const float attack = FAttack, release = FRelease;
    float envelope = FEnvelope;
    for (std::int64_t f = 0; f < frames; ++f, ++FFrame) {
        const int j = static_cast<int>(FFrame % DynamicsControlFrames);
        if (j == 0) {
            FGainFrom = FGainTo;
            FGainTo = TargetGain(envelope);
        }
        float *frame = samples + f * ch;
        float level = 0.0f;
        for (int k = 0; k < count; ++k) {
            level = std::max(level, std::fabs(frame[active[k]]));
        }
        // Without a branch: noise would send the branch either way at random.
        const float rising = static_cast<float>(level > envelope);
        envelope = level + (release + (attack - release) * rising) * (envelope - level);
        const float gain = FGainFrom + (FGainTo - FGainFrom) * (static_cast<float>(j) * RampStep);
        for (int k = 0; k < count; ++k) {
            frame[active[k]] = Clip(frame[active[k]] * gain);
        }
    }
    FEnvelope = envelope;
}

TNoiseReductionEffect::TNoiseReductionEffect(const TDspFormat &format,
                                             double thresholdDb,
                                             double ratePercent,
                                             double rmsMs)
    : TAudioEffect(format)
    , FThresholdLog2(
          static_cast<float>(Clamped(thresholdDb, -120.0, 20.0, -96.0) / 10.0 * Log2Of10))
    , FSlope(static_cast<float>(9.0 * Clamped(ratePercent, 0.0, 100.0, 0.0) / 100.0 / 2.0))
    , FAverage(Smoothing(Clamped(rmsMs, 0.0, 5000.0, 0.0), FFormat.SampleRate))
    , FOpen(Smoothing(0.5 / DynamicsControlFrames, FFormat.SampleRate))
    , FClose(Smoothing(20.0 / DynamicsControlFrames, FFormat.SampleRate))
{}

void TNoiseReductionEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    std::array<int, MaxDspChannels> active{};
    const int count = FFormat.ListEnabled(active.data());
    const float average = FAverage;
    const float share = count > 0 ? 1.0f / static_cast<float>(count) : 0.0f;
    float meanSquare = FMeanSquare;
    for (std::int64_t f = 0; f < frames; ++f, ++FFrame) {
        const int j = static_cast<int>(FFrame % DynamicsControlFrames);
        if (j == 0) {
            // log2 of the gain: (ratio - 1) / 2 per log2 unit of mean square below the
            // threshold, never below -120 dB; opening fast, closing slowly.
            const float below = dsp::FastLog2(meanSquare) - FThresholdLog2;
            const float target
                = below < 0.0f ? dsp::FastExp2(std::max(below * FSlope, -20.0f)) : 1.0f;
            const float k = target > FGainTo ? FOpen : FClose;
            FGainFrom = FGainTo;
            FGainTo = target + k * (FGainTo - target);
        }
        float *frame = samples + f * ch;
        float power = 0.0f;
        for (int k = 0; k < count; ++k) {
            power += frame[active[k]] * frame[active[k]];
        }
        power *= share;
        meanSquare = power + average * (meanSquare - power);
        const float gain = FGainFrom + (FGainTo - FGainFrom) * (static_cast<float>(j) * RampStep);
        for (int k = 0; k < count; ++k) {
            frame[active[k]] = Clip(frame[active[k]] * gain);
        }
    }
    FMeanSquare = meanSquare;
}
