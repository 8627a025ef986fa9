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

// Built before main runs, so that reading it needs no guard per sample.
const TSineTable SineTable;

inline float TableSine(double phase)
{
    const double x = phase * SineTableSize;
    const int i = std::min(static_cast<int>(x), SineTableSize - 1);
    const float t = static_cast<float>(x - i);
    const float *v = SineTable.Values.data();
    return v[i] + (v[i + 1] - v[i]) * t;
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

/// phase + increment within [0, 1).
double Advanced(double phase, double increment)
{
    phase += increment;
    return phase - std::floor(phase);
}

} // namespace

namespace dsp {

float SineOfPhase(double phase)
{
    return TableSine(std::clamp(phase, 0.0, 1.0));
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

double TSweptDelayEffect::DelayAt(double phase, int channel) const
{
    return 1.0 + FBase + FDepth * 0.5 * (1.0 + TableSine(Advanced(phase, FPhaseOffsets[channel])));
}

void TSweptDelayEffect::StartSegment(const int *active, int count)
{
    const double next = Advanced(FPhase, ControlFrames * FIncrement);
    for (int k = 0; k < count; ++k) { // the channels left alone need no sweep
        const int c = active[k];
        FDelay[c] = DelayAt(FPhase, c);
        FDelayStep[c] = (DelayAt(next, c) - FDelay[c]) / ControlFrames;
    }
    FPhase = next;
}

void TSweptDelayEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    std::array<int, MaxDspChannels> active{};
    const int count = FFormat.ListEnabled(active.data());
    // Locals: the samples are floats too, so the compiler would otherwise reload every member
    // after each store.
    const float dry = FDry, wet = FWet, feedback = FFeedback;
    for (std::int64_t f = 0; f < frames;) {
        if (FFrame % ControlFrames == 0) {
            StartSegment(active.data(), count);
        }
        const std::int64_t run
            = std::min<std::int64_t>(frames - f, ControlFrames - FFrame % ControlFrames);
        const std::int64_t into = FFrame % ControlFrames;
        for (int k = 0; k < count; ++k) {
            const int c = active[k];
            TDelayLine &line = FLines[static_cast<std::size_t>(c)];
            const double start = FDelay[c];
            const double step = FDelayStep[c];
            float *s = samples + f * ch + c;
            for (std::int64_t i = 0; i < run; ++i) {
                // The delayed sample is read before the current one is written: the shortest
                // delay is one sample, so the feedback loop never closes on itself.
                const float delayed
                    = line.ReadFraction(start + step * static_cast<double>(into + i));
                const float x = s[i * ch];
                line.Push(x + feedback * delayed);
                s[i * ch] = Clip(dry * x + wet * delayed);
            }
        }
        f += run;
        FFrame += run;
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

float TPhaserEffect::CoefficientAt(double phase) const
{
    const double sweep = 0.5 * (1.0 + TableSine(phase)) * TableSize;
    const int i = std::min(static_cast<int>(sweep), TableSize - 1);
    return FCoefficients[i]
           + (FCoefficients[i + 1] - FCoefficients[i]) * static_cast<float>(sweep - i);
}

void TPhaserEffect::PhaserPair(float *s, int ch, int c0, int c1, std::int64_t run)
{
    TChannel p = FChannels[static_cast<std::size_t>(c0)];
    TChannel q = FChannels[static_cast<std::size_t>(c1)];
    const float dry = FDry, wet = FWet, feedback = FFeedback, step = FCoefficientStep;
    const std::int64_t into = FFrame % ControlFrames;
    for (std::int64_t i = 0; i < run; ++i) {
        const float a = FCoefficient + step * static_cast<float>(into + i);
        const float in0 = s[i * ch + c0];
        const float in1 = s[i * ch + c1];
        float x0 = in0 + feedback * p.Last;
        float x1 = in1 + feedback * q.Last;
        for (int stage = 0; stage < Stages; ++stage) {
            const float y0 = a * x0 + p.State[stage];
            const float y1 = a * x1 + q.State[stage];
            p.State[stage] = x0 - a * y0;
            q.State[stage] = x1 - a * y1;
            x0 = y0;
            x1 = y1;
        }
        p.Last = x0;
        q.Last = x1;
        s[i * ch + c0] = Clip(dry * in0 + wet * x0);
        s[i * ch + c1] = Clip(dry * in1 + wet * x1);
    }
    FChannels[static_cast<std::size_t>(c0)] = p;
    FChannels[static_cast<std::size_t>(c1)] = q;
}

void TPhaserEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    std::array<int, MaxDspChannels> active{};
    const int count = FFormat.ListEnabled(active.data());
    const float dry = FDry, wet = FWet, feedback = FFeedback;
    for (std::int64_t f = 0; f < frames;) {
        if (FFrame % ControlFrames == 0) {
            const double next = Advanced(FPhase, ControlFrames * FIncrement);
            FCoefficient = CoefficientAt(FPhase);
            FCoefficientStep = (CoefficientAt(next) - FCoefficient) / ControlFrames;
            FPhase = next;
        }
        const std::int64_t run
            = std::min<std::int64_t>(frames - f, ControlFrames - FFrame % ControlFrames);
        const float step = FCoefficientStep;
        const std::int64_t into = FFrame % ControlFrames;
        if (count == 2) {
            // Two chains side by side: each is a string of dependent steps, and the processor
            // overlaps two of them almost for free.
            PhaserPair(samples + f * ch, ch, active[0], active[1], run);
        }
        for (int k = 0; count != 2 && k < count; ++k) {
            const int c = active[k];
            TChannel st = FChannels[static_cast<std::size_t>(c)];
            float *s = samples + f * ch + c;
            for (std::int64_t i = 0; i < run; ++i) {
                const float a = FCoefficient + step * static_cast<float>(into + i);
                const float in = s[i * ch];
                float x = in + feedback * st.Last;
                for (int stage = 0; stage < Stages; ++stage) {
                    const float y = a * x + st.State[stage];
                    st.State[stage] = x - a * y;
                    x = y;
                }
                st.Last = x;
                s[i * ch] = Clip(dry * in + wet * x);
            }
            FChannels[static_cast<std::size_t>(c)] = st;
        }
        f += run;
        FFrame += run;
    }
}
