#include "audio_engine/dsp/delay_effects.h"

#include "audio_engine/dsp/biquad_effects.h"
#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <cmath>

using dsp::Clamped;
using dsp::Clip;

namespace {

// Feedback at or above one would let the repeats grow without end.
constexpr double MaxFeedback = 0.98;

std::int64_t MsToFrames(double ms, int sampleRate)
{
    return std::llround(ms * sampleRate / 1000.0);
}

} // namespace

TEchoEffect::TEchoEffect(const TDspFormat &format,
                         double delayMs,
                         double mixPercent,
                         double feedbackPercent)
    : TAudioEffect(format)
    , FDelay(std::max<std::int64_t>(
          1, MsToFrames(Clamped(delayMs, 0.0, 10000.0, 0.0), FFormat.SampleRate)))
    , FMix(static_cast<float>(Clamped(mixPercent, 0.0, 100.0, 0.0) / 100.0))
    , FFeedback(static_cast<float>(
          std::min(Clamped(feedbackPercent, 0.0, 100.0, 0.0) / 100.0, MaxFeedback)))
    , FBuffer(static_cast<std::size_t>(FDelay) * FFormat.Channels, 0.0f)
{}

void TEchoEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    const float mix = FMix;
    const float fb = FFeedback;
    std::int64_t done = 0;
    while (done < frames) {
        // Run up to the buffer's wrap point without a modulo per sample.
        const std::int64_t run = std::min(frames - done, FDelay - FPos);
        float *line = FBuffer.data() + FPos * ch;
        float *s = samples + done * ch;
        for (int c = 0; c < ch; ++c) {
            if (!FFormat.IsEnabled(c)) {
                continue;
            }
            for (std::int64_t i = 0; i < run; ++i) {
                const float x = s[i * ch + c];
                const float e = line[i * ch + c];
                s[i * ch + c] = Clip(x + mix * e);
                line[i * ch + c] = x + fb * e;
            }
        }
        done += run;
        FPos += run;
        if (FPos == FDelay) {
            FPos = 0;
        }
    }
}

TReverbEffect::TReverbEffect(const TDspFormat &format,
                             double delayMs,
                             double mixPercent,
                             double feedbackPercent,
                             double reverbGainPercent,
                             double reverbHz,
                             int taps)
    : TAudioEffect(format)
    , FDelay(std::max<std::int64_t>(
          1, MsToFrames(Clamped(delayMs, 0.0, 2000.0, 0.0), FFormat.SampleRate)))
{
    const int rate = FFormat.SampleRate;
    const double mix = Clamped(mixPercent, 0.0, 100.0, 0.0) / 100.0;
    const double feedback
        = std::min(Clamped(feedbackPercent, 0.0, 100.0, 0.0) / 100.0, MaxFeedback);
    FDry = static_cast<float>(1.0 - mix);
    FWet = static_cast<float>(mix);
    FFeedback = static_cast<float>(feedback);
    FTailShare = static_cast<float>(Clamped(reverbGainPercent, 0.0, 100.0, 0.0) / 100.0);
    FDirectShare = 0.5f;
    const double cutoff = dsp::ClampFrequency(Clamped(reverbHz, 10.0, 1e6, 11025.0), rate);
    FDamp = static_cast<float>(1.0 - std::exp(-dsp::TwoPi * cutoff / rate));

    const int tapCount = std::clamp(taps, 0, 16);
    float gain = 0.5f;
    for (int k = 1; k <= tapCount; ++k) {
        FTapDelays.push_back(std::max<std::int64_t>(1, FDelay * k / (tapCount + 1)));
        FTapGains.push_back(gain);
        gain *= 0.7f;
    }

    // The tail decays in 0.5 to 3 seconds, longer with more feedback.
    const double decaySeconds = 0.5 + 2.5 * feedback;
    constexpr std::array<double, CombCount> combMs{29.7, 37.1, 41.1, 43.7};
    for (int i = 0; i < CombCount; ++i) {
        FCombDelays[i] = MsToFrames(combMs[i], rate);
        FCombFeedback[i]
            = static_cast<float>(std::pow(10.0, -3.0 * combMs[i] / 1000.0 / decaySeconds));
    }
    FAllPassDelays = {MsToFrames(5.0, rate), MsToFrames(1.7, rate)};

    FChannels.resize(static_cast<std::size_t>(FFormat.Channels));
    for (TChannel &c : FChannels) {
        c.Input.Resize(FDelay + RunFrames);
        c.Feedback.Resize(FDelay);
        for (int i = 0; i < CombCount; ++i) {
            c.Combs[i].Resize(FCombDelays[i]);
        }
        for (int i = 0; i < AllPassCount; ++i) {
            c.AllPasses[i].Resize(FAllPassDelays[i]);
        }
    }
}

void TReverbEffect::Process(float *samples, std::int64_t frames)
{
    const int ch = FFormat.Channels;
    // Locals: the samples and delay lines hold floats too, so the compiler would otherwise
    // reload every member after each store.
    const float damp = FDamp, feedback = FFeedback, tailShare = FTailShare,
                directShare = FDirectShare;
    const float dry = FDry, wet = FWet;
    const std::int64_t delay = FDelay;
    const std::array<std::int64_t, CombCount> combDelays = FCombDelays;
    const std::array<float, CombCount> combFeedback = FCombFeedback;
    const std::array<std::int64_t, AllPassCount> allPassDelays = FAllPassDelays;
    std::array<float, RunFrames> early;
    std::array<float, RunFrames> tap;
    for (int c = 0; c < ch; ++c) {
        if (!FFormat.IsEnabled(c)) {
            continue;
        }
        TChannel &st = FChannels[static_cast<std::size_t>(c)];
        float feedbackDamp = st.FeedbackDamp;
        std::array<float, CombCount> combDamp = st.CombDamp;
        for (std::int64_t at = 0; at < frames; at += RunFrames) {
            const std::int64_t run = std::min<std::int64_t>(RunFrames, frames - at);
            float *s = samples + at * ch + c;
            // The reflections depend on the input alone: a run of them at once, tap by tap.
            for (std::int64_t i = 0; i < run; ++i) {
                st.Input.Push(s[i * ch]);
            }
            std::fill_n(early.begin(), run, 0.0f);
            for (std::size_t k = 0; k < FTapDelays.size(); ++k) {
                st.Input.Gather(FTapDelays[k] + run, run, tap.data());
                const float g = FTapGains[k];
                for (std::int64_t i = 0; i < run; ++i) {
                    early[i] += g * tap[i];
                }
            }
            for (std::int64_t i = 0; i < run; ++i) {
                const float x = s[i * ch];
                feedbackDamp += damp * (st.Feedback.Read(delay) - feedbackDamp);
                const float delayOut = feedbackDamp;
                st.Feedback.Push(x + early[i] + feedback * delayOut);

                float tail = 0.0f;
                for (int k = 0; k < CombCount; ++k) {
                    const float y = st.Combs[k].Read(combDelays[k]);
                    combDamp[k] += damp * (y - combDamp[k]);
                    st.Combs[k].Push(delayOut + combFeedback[k] * combDamp[k]);
                    tail += y;
                }
                tail *= 0.25f;
                for (int k = 0; k < AllPassCount; ++k) {
                    constexpr float g = 0.7f;
                    const float d = st.AllPasses[k].Read(allPassDelays[k]);
                    const float w = tail + g * d;
                    st.AllPasses[k].Push(w);
                    tail = d - g * w;
                }
                const float reverberated
                    = directShare * early[i] + (1.0f - tailShare) * delayOut + tailShare * tail;
                s[i * ch] = Clip(dry * x + wet * reverberated);
            }
        }
        st.FeedbackDamp = feedbackDamp;
        st.CombDamp = combDamp;
    }
}
