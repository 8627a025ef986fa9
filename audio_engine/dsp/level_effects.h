#pragma once

// Effects that only scale, negate or recombine samples: amplify, normalize, fade, the drawn
// envelope, invert, silence and the stereo channel mix; and reversing a whole range.

#include "audio_engine/dsp/audio_effect.h"

#include <array>
#include <vector>

/// Gain in percent (100 = unchanged); the result is clipped at full scale.
class TAmplifyEffect : public TAudioEffect
{
public:
    TAmplifyEffect(const TDspFormat &format, double gainPercent);
    void Process(float *samples, std::int64_t frames) override;
    /// The linear factor every sample is multiplied by before the clip.
    float Gain() const { return FGain; }

private:
    float FGain;
};

/// Scales the peak to a percentage of full scale, over all channels jointly or per channel. In
/// pieces, each piece is scaled by the peak of everything analysed so far, so that no later piece
/// is ever louder than the target.
class TNormalizeEffect : public TAudioEffect
{
public:
    TNormalizeEffect(const TDspFormat &format, double peakPercent, bool joint);
    bool NeedsAnalysis() const override { return !FSeeded; }
    void Analyse(const float *samples, std::int64_t frames) override;
    /// Peaks known beforehand (from block summaries): no analysis pass is needed then.
    void SeedPeaks(const std::vector<float> &peaks);
    void Process(float *samples, std::int64_t frames) override;
    /// The linear factor of each channel for the peaks known so far (1 for silence).
    std::array<float, MaxDspChannels> Gains() const;

private:
    double FTarget;
    bool FJoint;
    bool FSeeded = false;
    std::array<float, MaxDspChannels> FPeaks{};
};

/// Linear gain ramp from one percentage to another across totalFrames frames.
class TFadeEffect : public TAudioEffect
{
public:
    TFadeEffect(const TDspFormat &format,
                double fromPercent,
                double toPercent,
                std::int64_t totalFrames);
    void Process(float *samples, std::int64_t frames) override;
    bool IsPointwise() const override { return true; }
    void Seek(std::int64_t position) override { FPosition = position; }

private:
    double FFrom;
    double FTo;
    std::int64_t FTotal;
    std::int64_t FPosition = 0;
};

/// A gain curve of linear factors spread evenly across totalFrames frames, interpolated linearly.
class TEnvelopeEffect : public TAudioEffect
{
public:
    TEnvelopeEffect(const TDspFormat &format, std::vector<float> gains, std::int64_t totalFrames);
    void Process(float *samples, std::int64_t frames) override;
    bool IsPointwise() const override { return true; }
    void Seek(std::int64_t position) override { FPosition = position; }

private:
    std::vector<float> FGains;
    std::int64_t FTotal;
    std::int64_t FPosition = 0;
};

class TInvertEffect : public TAudioEffect
{
public:
    using TAudioEffect::TAudioEffect;
    void Process(float *samples, std::int64_t frames) override;
};

class TSilenceEffect : public TAudioEffect
{
public:
    using TAudioEffect::TAudioEffect;
    void Process(float *samples, std::int64_t frames) override;
};

/// New left = LL% left + LR% right, new right = RL% left + RR% right. Only stereo is mixed; other
/// channel counts pass unchanged.
class TStereoMixEffect : public TAudioEffect
{
public:
    TStereoMixEffect(const TDspFormat &format, double ll, double lr, double rl, double rr);
    void Process(float *samples, std::int64_t frames) override;
    bool IsPointwise() const override { return true; }

private:
    float FLL, FLR, FRL, FRR;
};

/// Reverses the order of the frames of the enabled channels.
void ReverseFrames(const TDspFormat &format, float *samples, std::int64_t frames);

/// Applies a per-sample function to every enabled channel; the whole-buffer loop when all are on.
template<typename F>
void ForEachEnabledSample(const TDspFormat &format, float *samples, std::int64_t frames, F &&fn)
{
    const int ch = format.Channels;
    bool all = true;
    for (int c = 0; c < ch; ++c) {
        all = all && format.IsEnabled(c);
    }
    if (all) {
        const std::int64_t n = frames * ch;
        for (std::int64_t i = 0; i < n; ++i) {
            samples[i] = fn(samples[i]);
        }
        return;
    }
    for (int c = 0; c < ch; ++c) {
        if (!format.IsEnabled(c)) {
            continue;
        }
        for (std::int64_t f = 0; f < frames; ++f) {
            float &s = samples[f * ch + c];
            s = fn(s);
        }
    }
}
