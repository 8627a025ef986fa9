#include "audio_engine/dsp/modulation_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <cmath>

using dsp::Clamped;
using dsp::Clip;

namespace {

constexpr int SineTableSize = 4096;

struct TSineTable
{
    std::array<float, SineTableSize + 1> Values{};
    TSineTable()
    {
        for (int i = 0; i <= SineTableSize; ++i) {
            Values[i] = static_cast<float>(std::sin(dsp::TwoPi * i / SineTableSize));
        }
    }
};

const TSineTable &SineTable()
{
    static const TSineTable table;
    return table;
}

double Percent(double v)
{
    return Clamped(v, 0.0, 100.0, 0.0) / 100.0;
}

/// Degrees of any size (or NaN) as a fraction of a turn in [0, 1).
double TurnFraction(double degrees)
{
    if (!std::isfinite(degrees)) {
        return 0.0;
    }
    double t = std::fmod(degrees / 360.0, 1.0);
    if (t < 0.0) {
        t += 1.0;
    }
    return t >= 1.0 ? 0.0 : t;
}

void Advance(double &phase, double increment)
{
    phase += increment;
    if (phase >= 1.0) {
        phase -= 1.0;
    }
}

} // namespace

namespace dsp {

float SineOfPhase(double phase)
{
    const double x = phase * SineTableSize;
    const int i = std::clamp(static_cast<int>(x), 0, SineTableSize - 1);
    const float t = static_cast<float>(x - i);
    const auto &v = SineTable().Values;
    return v[i] + (v[i + 1] - v[i]) * t;
}

} // namespace dsp

TSweepSettings FlangerSettings(
    double delayRate, double mix, double feedback, double depth, double rate, double phase)
{
    TSweepSettings s;
    s.BaseMs = 0.1 + 4.9 * Percent(delayRate);
    s.DepthMs = 5.0 * Percent(depth);
    s.RateHz = 5.0 * Percent(rate);
    s.PhaseDeg = std::isfinite(phase) ? phase : 0.0;
    s.Mix = Percent(mix);
    s.Feedback = 0.95 * Percent(feedback);
    return s;
}

TSweepSettings ChorusSettings(
    double delayRate, double mix, double feedback, double depth, double rate, double phase)
{
    TSweepSettings s = FlangerSettings(delayRate, mix, feedback, depth, rate, phase);
    s.BaseMs = 5.0 + 25.0 * Percent(delayRate);
    s.DepthMs = 10.0 * Percent(depth);
    return s;
}

TSweepSettings VibratoSettings(double depthPercent, double rateHz, double phaseDeg)
{
    TSweepSettings s;
    s.BaseMs = 0.0;
    s.DepthMs = 5.0 * Percent(depthPercent);
    s.RateHz = Clamped(rateHz, 0.0, 100.0, 0.0);
    s.PhaseDeg = std::isfinite(phaseDeg) ? phaseDeg : 0.0;
    s.Mix = 1.0;
    s.DryOut = false;
    return s;
}

TSweptDelayEffect::TSweptDelayEffect(const TDspFormat &format, const TSweepSettings &settings)
    : TAudioEffect(format)
{
    const double rate = FFormat.SampleRate;
    FBase = Clamped(settings.BaseMs, 0.0, 100.0, 0.0) * rate / 1000.0;
    FDepth = Clamped(settings.DepthMs, 0.0, 100.0, 0.0) * rate / 1000.0;
    FIncrement = Clamped(settings.RateHz, 0.0, rate / 4.0, 0.0) / rate;
    const double offset = TurnFraction(settings.PhaseDeg);
    for (int c = 0; c < MaxDspChannels; ++c) {
        FPhaseOffsets[c] = std::fmod(offset * c, 1.0);
    }
    const double mix = Clamped(settings.Mix, 0.0, 1.0, 0.0);
    FDry = settings.DryOut ? static_cast<float>(1.0 - mix / 2.0) : 0.0f;
    FWet = settings.DryOut ? static_cast<float>(mix / 2.0) : 1.0f;
    FFeedback = static_cast<float>(Clamped(settings.Feedback, 0.0, 0.95, 0.0));
    FLines.resize(static_cast<std::size_t>(FFormat.Channels));
    for (TDelayLine &line : FLines) {
        line.Resize(static_cast<std::int64_t>(std::ceil(FBase + FDepth)) + 2);
    }
}

void TSweptDelayEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    for (std::int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < ch; ++c) {
            if (!FFormat.IsEnabled(c)) {
                continue;
            }
            double p = FPhase + FPhaseOffsets[c];
            if (p >= 1.0) {
                p -= 1.0;
            }
            const double sweep = 0.5 * (1.0 + dsp::SineOfPhase(p));
            // The delayed sample is read before the current one is written: the shortest delay
            // is one sample, so the feedback loop never closes on itself.
            const double delay = 1.0 + FBase + FDepth * sweep;
            TDelayLine &line = FLines[static_cast<std::size_t>(c)];
            const float wet = line.ReadFraction(delay);
            float &s = samples[f * ch + c];
            line.Push(s + FFeedback * wet);
            s = Clip(FDry * s + FWet * wet);
        }
        Advance(FPhase, FIncrement);
    }
}

TPhaserEffect::TPhaserEffect(const TDspFormat &format,
                             double delayMs,
                             double mixPercent,
                             double feedbackPercent)
    : TAudioEffect(format)
{
    const double rate = FFormat.SampleRate;
    const double periodMs = 10.0 * Clamped(delayMs, 10.0, 5000.0, 300.0);
    FIncrement = 1000.0 / periodMs / rate;
    const double mix = Percent(mixPercent);
    FDry = static_cast<float>(1.0 - mix / 2.0);
    FWet = static_cast<float>(mix / 2.0);
    FFeedback = static_cast<float>(0.9 * Percent(feedbackPercent));
    const double low = 200.0;
    const double high = std::min(4000.0, 0.45 * rate);
    for (int i = 0; i <= TableSize; ++i) {
        const double hz = low * std::pow(high / low, static_cast<double>(i) / TableSize);
        const double t = std::tan(std::numbers::pi * hz / rate);
        FCoefficients[i] = static_cast<float>((t - 1.0) / (t + 1.0));
    }
    FChannels.resize(static_cast<std::size_t>(FFormat.Channels));
}

void TPhaserEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    for (std::int64_t f = 0; f < frames; ++f) {
        const double sweep = 0.5 * (1.0 + dsp::SineOfPhase(FPhase)) * TableSize;
        const int i = std::min(static_cast<int>(sweep), TableSize - 1);
        const float a = FCoefficients[i]
                        + (FCoefficients[i + 1] - FCoefficients[i]) * static_cast<float>(sweep - i);
        for (int c = 0; c < ch; ++c) {
            if (!FFormat.IsEnabled(c)) {
                continue;
            }
            TChannel &st = FChannels[static_cast<std::size_t>(c)];
            float &s = samples[f * ch + c];
            float x = s + FFeedback * st.Last;
            for (int k = 0; k < Stages; ++k) {
                const float y = a * x + st.State[k];
                st.State[k] = x - a * y;
                x = y;
            }
            st.Last = x;
            s = Clip(FDry * s + FWet * x);
        }
        Advance(FPhase, FIncrement);
    }
}
