#pragma once

// Effects built on fixed delays: the echo and the reverb.

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/delay_line.h"

#include <array>
#include <vector>

/// Repeats of the input every delay: y = x + mix * e, where e[n] = x[n-D] + feedback * e[n-D].
class TEchoEffect : public TAudioEffect
{
public:
    TEchoEffect(const TDspFormat &format,
                double delayMs,
                double mixPercent,
                double feedbackPercent);
    void Process(float *samples, std::int64_t frames) override;

    std::int64_t DelayFrames() const { return FDelay; }

private:
    std::int64_t FDelay;
    float FMix;
    float FFeedback;
    std::vector<float> FBuffer; // FDelay frames, interleaved
    std::int64_t FPos = 0;
};

/// Early reflections, a damped feedback delay and a diffuse tail:
/// - "taps" reflections spread evenly over the delay, each weaker than the one before;
/// - a delay line of the given time that feeds back into itself by the feedback percentage,
///   through a low-pass at the reverb frequency (short delays with much feedback ring metallic);
/// - a diffuse tail of four damped combs and two all-passes, fed by that delay, whose share of
///   the reverberated sound is the reverb gain.
/// The mix is the share of the reverberated sound in the output.
class TReverbEffect : public TAudioEffect
{
public:
    TReverbEffect(const TDspFormat &format,
                  double delayMs,
                  double mixPercent,
                  double feedbackPercent,
                  double reverbGainPercent,
                  double reverbHz,
                  int taps);
    void Process(float *samples, std::int64_t frames) override;
    bool ChannelsIndependent() const override { return true; }

private:
    static constexpr int CombCount = 4;
    static constexpr int AllPassCount = 2;
    static constexpr int RunFrames = 256; // frames whose early reflections are summed at once

    struct TChannel
    {
        TDelayLine Input;
        TDelayLine Feedback;
        float FeedbackDamp = 0.0f;
        std::array<TDelayLine, CombCount> Combs;
        std::array<float, CombCount> CombDamp{};
        std::array<TDelayLine, AllPassCount> AllPasses;
    };

    std::int64_t FDelay;
    float FDry, FWet, FFeedback, FTailShare, FDirectShare, FDamp;
    std::vector<std::int64_t> FTapDelays;
    std::vector<float> FTapGains;
    std::array<std::int64_t, CombCount> FCombDelays{};
    std::array<float, CombCount> FCombFeedback{};
    std::array<std::int64_t, AllPassCount> FAllPassDelays{};
    std::vector<TChannel> FChannels;
};
