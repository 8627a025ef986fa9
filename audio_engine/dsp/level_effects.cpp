#include "audio_engine/dsp/level_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <cmath>

using dsp::Clamped;
using dsp::Clip;

namespace {

// Gains beyond a hundredfold only produce a clipped square wave; percentages arrive unchecked.
constexpr double MaxGainPercent = 10000.0;

} // namespace

TAmplifyEffect::TAmplifyEffect(const TDspFormat &format, double gainPercent)
    : TAudioEffect(format)
    , FGain(static_cast<float>(Clamped(gainPercent, 0.0, MaxGainPercent, 100.0) / 100.0))
{}

void TAmplifyEffect::Process(float *samples, std::int64_t frames)
{
    const float g = FGain;
    ForEachEnabledSample(FFormat, samples, frames, [g](float s) { return Clip(s * g); });
}

TNormalizeEffect::TNormalizeEffect(const TDspFormat &format, double peakPercent, bool joint)
    : TAudioEffect(format)
    , FTarget(Clamped(peakPercent, 0.0, 500.0, 100.0) / 100.0)
    , FJoint(joint)
{}

void TNormalizeEffect::Analyse(const float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    for (int c = 0; c < ch; ++c) {
        float peak = FPeaks[c];
        for (std::int64_t f = 0; f < frames; ++f) {
            peak = std::max(peak, std::fabs(samples[f * ch + c]));
        }
        FPeaks[c] = peak;
    }
}

void TNormalizeEffect::SeedPeaks(const std::vector<float> &peaks)
{
    for (std::size_t c = 0; c < peaks.size() && c < FPeaks.size(); ++c) {
        FPeaks[c]
            = std::max(FPeaks[c], static_cast<float>(Clamped(std::fabs(peaks[c]), 0.0, 1e6, 0.0)));
    }
    FSeeded = true;
}

std::array<float, MaxDspChannels> TNormalizeEffect::Gains() const
{
    const int ch = FFormat.Channels;
    float joint = 0.0f;
    for (int c = 0; c < ch; ++c) {
        if (FFormat.IsEnabled(c)) {
            joint = std::max(joint, FPeaks[c]);
        }
    }
    std::array<float, MaxDspChannels> gains{};
    for (int c = 0; c < ch; ++c) {
        const float peak = FJoint ? joint : FPeaks[c];
        // Silence stays silence: there is no peak to scale.
        gains[c] = peak > 0.0f ? static_cast<float>(FTarget / peak) : 1.0f;
    }
    return gains;
}

void TNormalizeEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    const std::array<float, MaxDspChannels> gains = Gains();
    for (int c = 0; c < ch; ++c) {
        if (!FFormat.IsEnabled(c)) {
            continue;
        }
        const float g = gains[c];
        for (std::int64_t f = 0; f < frames; ++f) {
            float &s = samples[f * ch + c];
            s = Clip(s * g);
        }
    }
}

TFadeEffect::TFadeEffect(const TDspFormat &format,
                         double fromPercent,
                         double toPercent,
                         std::int64_t totalFrames)
    : TAudioEffect(format)
    , FFrom(Clamped(fromPercent, 0.0, MaxGainPercent, 100.0) / 100.0)
    , FTo(Clamped(toPercent, 0.0, MaxGainPercent, 100.0) / 100.0)
    , FTotal(std::max<std::int64_t>(totalFrames, 1))
{}

void TFadeEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    const double span = FTotal > 1 ? static_cast<double>(FTotal - 1) : 1.0;
    const double step = (FTo - FFrom) / span;
    for (std::int64_t f = 0; f < frames; ++f) {
        const std::int64_t pos = std::min(FPosition + f, FTotal - 1);
        const float g = static_cast<float>(FFrom + step * static_cast<double>(pos));
        for (int c = 0; c < ch; ++c) {
            if (FFormat.IsEnabled(c)) {
                float &s = samples[f * ch + c];
                s = Clip(s * g);
            }
        }
    }
    FPosition += frames;
}

TEnvelopeEffect::TEnvelopeEffect(const TDspFormat &format,
                                 std::vector<float> gains,
                                 std::int64_t totalFrames)
    : TAudioEffect(format)
    , FGains(std::move(gains))
    , FTotal(std::max<std::int64_t>(totalFrames, 1))
{
    // A point that is not a number leaves the level alone there; the rest is bounded like amplify.
    for (float &g : FGains) {
        g = static_cast<float>(Clamped(g, 0.0, MaxGainPercent / 100.0, 1.0));
    }
}

void TEnvelopeEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    const std::size_t points = FGains.size();
    if (points == 0) {
        FPosition += frames;
        return;
    }
    const double scale
        = FTotal > 1 ? static_cast<double>(points - 1) / static_cast<double>(FTotal - 1) : 0.0;
    for (std::int64_t f = 0; f < frames; ++f) {
        const double x = static_cast<double>(std::min(FPosition + f, FTotal - 1)) * scale;
        const std::size_t i = std::min(static_cast<std::size_t>(x), points - 1);
        const std::size_t j = std::min(i + 1, points - 1);
        const double t = x - static_cast<double>(i);
        const float g = static_cast<float>(FGains[i] + (FGains[j] - FGains[i]) * t);
        for (int c = 0; c < ch; ++c) {
            if (FFormat.IsEnabled(c)) {
                float &s = samples[f * ch + c];
                s = Clip(s * g);
            }
        }
    }
    FPosition += frames;
}

void TInvertEffect::Process(float *samples, std::int64_t frames)
{
    ForEachEnabledSample(FFormat, samples, frames, [](float s) { return -s; });
}

void TSilenceEffect::Process(float *samples, std::int64_t frames)
{
    ForEachEnabledSample(FFormat, samples, frames, [](float) { return 0.0f; });
}

TStereoMixEffect::TStereoMixEffect(
    const TDspFormat &format, double ll, double lr, double rl, double rr)
    : TAudioEffect(format)
    , FLL(static_cast<float>(Clamped(ll, 0.0, MaxGainPercent, 100.0) / 100.0))
    , FLR(static_cast<float>(Clamped(lr, 0.0, MaxGainPercent, 0.0) / 100.0))
    , FRL(static_cast<float>(Clamped(rl, 0.0, MaxGainPercent, 0.0) / 100.0))
    , FRR(static_cast<float>(Clamped(rr, 0.0, MaxGainPercent, 100.0) / 100.0))
{}

void TStereoMixEffect::Process(float *samples, std::int64_t frames)
{
    if (FFormat.Channels != 2) {
        return;
    }
    const bool left = FFormat.IsEnabled(0);
    const bool right = FFormat.IsEnabled(1);
    for (std::int64_t f = 0; f < frames; ++f) {
        const float l = samples[2 * f];
        const float r = samples[2 * f + 1];
        if (left) {
            samples[2 * f] = Clip(FLL * l + FLR * r);
        }
        if (right) {
            samples[2 * f + 1] = Clip(FRL * l + FRR * r);
        }
    }
}

void ReverseFrames(const TDspFormat &format, float *samples, std::int64_t frames)
{
    const int ch = format.Channels;
    for (int c = 0; c < ch; ++c) {
        if (!format.IsEnabled(c)) {
            continue;
        }
        for (std::int64_t a = 0, b = frames - 1; a < b; ++a, --b) {
            std::swap(samples[a * ch + c], samples[b * ch + c]);
        }
    }
}
