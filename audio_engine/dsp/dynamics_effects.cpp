#include "audio_engine/dsp/dynamics_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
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

/// The largest absolute value, or the mean square, over the enabled channels of one frame.
template<bool Squared>
float FrameLevel(const TDspFormat &format, const float *frame)
{
    float level = 0.0f;
    int counted = 0;
    for (int c = 0; c < format.Channels; ++c) {
        if (format.IsEnabled(c)) {
            const float v = frame[c];
            level = Squared ? level + v * v : std::max(level, std::fabs(v));
            ++counted;
        }
    }
    return Squared && counted > 0 ? level / counted : level;
}

void ApplyGain(const TDspFormat &format, float *frame, float gain)
{
    for (int c = 0; c < format.Channels; ++c) {
        if (format.IsEnabled(c)) {
            frame[c] = Clip(frame[c] * gain);
        }
    }
}

} // namespace

TCompressorEffect::TCompressorEffect(const TDspFormat &format,
                                     double thresholdDb,
                                     double ratePercent,
                                     double outputPercent)
    : TAudioEffect(format)
    , FThreshold(static_cast<float>(dsp::DbToGain(Clamped(thresholdDb, -96.0, 0.0, 0.0))))
    , FExponent(static_cast<float>(
          1.0 / (1.0 + 19.0 * Clamped(ratePercent, 0.0, 100.0, 0.0) / 100.0) - 1.0))
    , FOutput(static_cast<float>(Clamped(outputPercent, 0.0, 1000.0, 100.0) / 100.0))
    , FAttack(Smoothing(5.0, FFormat.SampleRate))
    , FRelease(Smoothing(100.0, FFormat.SampleRate))
{}

void TCompressorEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    const float thresholdLog2 = dsp::FastLog2(FThreshold);
    for (std::int64_t f = 0; f < frames; ++f) {
        float *frame = samples + f * ch;
        const float level = FrameLevel<false>(FFormat, frame);
        const float k = level > FEnvelope ? FAttack : FRelease;
        FEnvelope = level + k * (FEnvelope - level);
        float gain = FOutput;
        if (FEnvelope > FThreshold) {
            gain *= dsp::FastExp2((dsp::FastLog2(FEnvelope) - thresholdLog2) * FExponent);
        }
        ApplyGain(FFormat, frame, gain);
    }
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
    , FOpen(Smoothing(0.5, FFormat.SampleRate))
    , FClose(Smoothing(20.0, FFormat.SampleRate))
{}

void TNoiseReductionEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    for (std::int64_t f = 0; f < frames; ++f) {
        float *frame = samples + f * ch;
        const float power = FrameLevel<true>(FFormat, frame);
        FMeanSquare = power + FAverage * (FMeanSquare - power);
        // log2 of the gain: (ratio - 1) / 2 per log2 unit of mean square below the threshold,
        // never below -120 dB.
        const float below = dsp::FastLog2(FMeanSquare) - FThresholdLog2;
        const float target = below < 0.0f ? dsp::FastExp2(std::max(below * FSlope, -20.0f)) : 1.0f;
        const float k = target > FGain ? FOpen : FClose;
        FGain = target + k * (FGain - target);
        ApplyGain(FFormat, frame, FGain);
    }
}
