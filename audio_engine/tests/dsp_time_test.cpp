// Delays, modulation, dynamics, speed and pitch.

#include "audio_engine/dsp/delay_effects.h"
#include "audio_engine/dsp/modulation_effects.h"
#include "audio_engine/tests/dsp_signals.h"

#include <gtest/gtest.h>

using namespace dsp_test;

namespace {

constexpr int Rate = 44100;
const TDspFormat Mono{1, Rate};
const TDspFormat Stereo{2, Rate};

// One full-scale frame followed by silence, so the output of an effect shows its response
// directly.
std::vector<float> Impulse(std::int64_t frames, int channels = 1)
{
    std::vector<float> v(static_cast<std::size_t>(frames * channels), 0.0f);
    for (int c = 0; c < channels; ++c) {
        v[static_cast<std::size_t>(c)] = 1.0f;
    }
    return v;
}

// The parameters are delay, mix and feedback. The dry impulse passes at full level, the first
// repeat has the mix level 0.5, and each further repeat is multiplied by the feedback: 0.2 at
// frame 882 and 0.08 at frame 1323. The exact zeros between them show that nothing leaks outside
// the repeats.
TEST(DspTime, EchoRepeatsAtTheDelayWithMixAndFeedback)
{
    // 10 ms at 44.1 kHz is 441 frames.
    const std::vector<float> out = Apply(TEchoParams{10, 50, 40}, Stereo, Impulse(2000, 2));
    for (int c = 0; c < 2; ++c) {
        EXPECT_FLOAT_EQ(out[static_cast<std::size_t>(c)], 1.0f);
        for (std::int64_t f = 1; f < 441; ++f) {
            ASSERT_EQ(out[static_cast<std::size_t>(f * 2 + c)], 0.0f) << f;
        }
        EXPECT_FLOAT_EQ(out[441 * 2 + c], 0.5f);
        EXPECT_FLOAT_EQ(out[882 * 2 + c], 0.5f * 0.4f);
        EXPECT_FLOAT_EQ(out[1323 * 2 + c], 0.5f * 0.4f * 0.4f);
        EXPECT_EQ(out[1324 * 2 + c], 0.0f);
    }
}

TEST(DspTime, ReverbAddsADecayingTailAfterTheDelay)
{
    const std::vector<float> out
        = Apply(TReverbParams{30, 60, 60, 30, 11025, 8}, Mono, Impulse(Rate * 2));
    EXPECT_NEAR(out[0], 0.4f, 1e-6f); // the dry share of the impulse
    // The slice starts at frame 1 to keep the dry impulse out of the measured tail. It covers the
    // first quarter second, and the late slice covers the last half second of two.
    const double early = Rms(std::vector<float>(out.begin() + 1, out.begin() + Rate / 4), 1);
    const double late = Rms(std::vector<float>(out.begin() + Rate * 3 / 2, out.end()), 1);
    EXPECT_GT(early, 1e-3);
    EXPECT_LT(late, early / 10);
    // Short delay with much feedback and no tail rings at the delay's frequency.
    const std::vector<float> metal
        = Apply(TReverbParams{4, 10, 97, 0, 11025, 0}, Mono, Impulse(Rate));
    // The delay is 176 frames. Both windows are one delay long and centred on a repeat: frames 88
    // to 264 around the first, and 3432 to 3608 around the twentieth. With 97 percent kept on each
    // pass, 0.97 to the power 19 leaves about 0.56, so the 15 percent limit leaves ample room.
    const std::int64_t d = Rate * 4 / 1000;
    const std::vector<float> first(metal.begin() + d / 2, metal.begin() + 3 * d / 2);
    const std::vector<float> later(metal.begin() + 19 * d + d / 2, metal.begin() + 20 * d + d / 2);
    EXPECT_GT(Rms(first, 1), 0.003);
    EXPECT_GT(Rms(later, 1), Rms(first, 1) * 0.15);
}

TEST(DspTime, VibratoBendsThePitchAroundTheTone)
{
    // A 1 kHz tone under a 5 Hz vibrato: the local frequency swings both ways, the mean stays.
    const std::vector<float> in = Tone(1000, Rate, Rate, 1, 0.5);
    const std::vector<float> out = Apply(TVibratoParams{100, 5, 0}, Mono, in);
    double low = 1e9, high = 0;
    // Each window is 50 ms, a quarter of the 200 ms vibrato cycle, so some windows fall mostly on
    // the rising part and some on the falling part. A window of a full cycle would average the
    // swing away. The whole second holds five full cycles, which is why its mean stays near 1000
    // Hz.
    for (int window = 0; window < 20; ++window) {
        const auto from = out.begin() + window * (Rate / 20);
        const double rate = CrossingRate(std::vector<float>(from, from + Rate / 20), 1, Rate);
        low = std::min(low, rate);
        high = std::max(high, rate);
    }
    EXPECT_LT(low, 960);
    EXPECT_GT(high, 1040);
    EXPECT_NEAR(CrossingRate(out, 1, Rate), 1000, 5);
}

TEST(DspTime, FlangerChorusAndPhaserChangeTheSpectrumButNotTheLevelWildly)
{
    const std::vector<float> in = Noise(Rate / 2, 5, 0.3f);
    // Each element is wrapped in the request type because a braced list in a range-for needs a
    // single element type.
    for (const TEffectRequest &r : {TEffectRequest{TFlangerParams{14, 50, 30, 99, 10, 70}},
                                    TEffectRequest{TChorusParams{7, 45, 2, 0, 1, 90}},
                                    TEffectRequest{TPhaserParams{300, 30, 45}}}) {
        const std::vector<float> out = Apply(r, Mono, in);
        // This catches an effect that passes its input through, which the level limits alone would
        // accept.
        EXPECT_NE(out, in);
        const double db = Db(Rms(out, 1) / Rms(in, 1));
        EXPECT_GT(db, -6.0) << r.index();
        EXPECT_LT(db, 6.0) << r.index();
    }
}

TEST(DspTime, CompressorHoldsLoudPassagesDownAndLeavesQuietOnes)
{
    // A peak of 0.9 lies about 19 dB above the -20 dB threshold, and 0.05 is about -26 dB, below
    // it. Full compression should therefore take roughly 19 dB off the loud tone and leave the
    // quiet one alone. Only the second half is measured, after the gain has settled.
    const std::vector<float> loud = Tone(440, Rate, Rate / 2, 1, 0.9);
    const std::vector<float> quiet = Tone(440, Rate, Rate / 2, 1, 0.05);
    const TEffectRequest r = TCompressorParams{-20, 100, 100};
    const double loudGain
        = Db(Rms(Apply(r, Mono, loud), 1, 0, Rate / 4) / Rms(loud, 1, 0, Rate / 4));
    const double quietGain
        = Db(Rms(Apply(r, Mono, quiet), 1, 0, Rate / 4) / Rms(quiet, 1, 0, Rate / 4));
    EXPECT_LT(loudGain, -15.0);
    EXPECT_NEAR(quietGain, 0.0, 0.1);
    // Rate 0 is 1:1; the output level scales.
    const double unity
        = Db(Rms(Apply(TCompressorParams{-20, 0, 50}, Mono, loud), 1) / Rms(loud, 1));
    // The level parameter of 50 percent halves the output, about -6 dB. The whole tone can be
    // measured because a 1:1 ratio has no settling phase.
    EXPECT_NEAR(unity, Db(0.5), 0.05);
}

TEST(DspTime, NoiseReductionPushesQuietPassagesDown)
{
    // Quiet noise, then a loud tone: the expander cuts the noise and keeps the tone.
    std::vector<float> in = Noise(Rate / 2, 9, 0.01f);
    const std::vector<float> tone = Tone(440, Rate, Rate / 2, 1, 0.5);
    in.insert(in.end(), tone.begin(), tone.end());
    const std::vector<float> out = Apply(TNoiseReductionParams{-30, 100, 100}, Mono, in);
    // The second half of the noise is measured, once the expander has closed, and further down the
    // last quarter second of the tone, once it has opened again.
    const std::vector<float> noiseIn(in.begin() + Rate / 4, in.begin() + Rate / 2);
    const std::vector<float> noiseOut(out.begin() + Rate / 4, out.begin() + Rate / 2);
    EXPECT_LT(Db(Rms(noiseOut, 1) / Rms(noiseIn, 1)), -40.0);
    const std::vector<float> toneOut(out.end() - Rate / 4, out.end());
    // 0.3536 is the RMS of a sine with amplitude 0.5, that is 0.5 divided by the square root of 2.
    EXPECT_NEAR(Db(Rms(toneOut, 1) / 0.3536), 0.0, 0.1);
}

TEST(DspTime, SpeedChangesLengthAndPitchTogether)
{
    const std::vector<float> in = Tone(500, Rate, Rate, 2, 0.5);
    const std::vector<float> fast = Apply(TSpeedParams{200}, Stereo, in);
    EXPECT_EQ(fast.size(), in.size() / 2);
    EXPECT_NEAR(CrossingRate(fast, 2, Rate), 1000, 3);
    // 44100 frames at 70 percent make 44100 * 100 / 70 = 63000 frames, and the 500 Hz tone drops
    // to 350 Hz.
    const std::vector<float> slow = Apply(TSpeedParams{70}, Stereo, in);
    EXPECT_EQ(slow.size(), static_cast<std::size_t>(2 * 63000));
    EXPECT_NEAR(CrossingRate(slow, 2, Rate), 350, 2);
    // At 100 percent the samples must come back unchanged, not merely close.
    EXPECT_EQ(Apply(TSpeedParams{100}, Stereo, in), in);
}

TEST(DspTime, PitchKeepsTheLengthAndMovesThePitchByTheInvertedPercent)
{
    const std::vector<float> in = Tone(500, Rate, Rate, 2, 0.5);
    // "Helium" 60 raises by 100/60, "Bass" 170 lowers by 100/170.
    for (const auto &[percent, hz] : {std::pair{60.0, 500.0 * 100 / 60},
                                      std::pair{170.0, 500.0 * 100 / 170},
                                      std::pair{50.0, 1000.0}}) {
        const std::vector<float> out
            = Apply(TPitchParams{static_cast<Single>(percent)}, Stereo, in);
        EXPECT_EQ(out.size(), in.size()) << percent;
        // The first tenth of a second is skipped so that the start-up of the processing does not
        // disturb the measurement.
        EXPECT_NEAR(CrossingRate(out, 2, Rate, Rate / 10), hz, hz * 0.01) << percent;
        // An undamaged tone has an RMS of about 0.354, so this allows a loss of 3 dB and catches
        // dropouts or cancellation.
        EXPECT_GT(Rms(out, 2, 0, Rate / 10), 0.25) << percent;
    }
}

// At the lowest document rates the tempo filter's window is a few dozen frames; a large pitch
// percent (a fast tempo stage) must still work there instead of aborting the program.
TEST(DspTime, PitchWorksAtTheLowestRates)
{
    for (const int rate : {1000, 3000}) {
        const TDspFormat format{1, rate};
        const std::vector<float> in = Tone(100, rate, 2 * rate, 1, 0.5);
        for (const double percent : {700.0, 1000.0}) {
            const std::vector<float> out
                = Apply(TPitchParams{static_cast<Single>(percent)}, format, in);
            // The length alone is checked. At 1000 percent the 100 Hz tone would fall to 10 Hz,
            // too few periods in two seconds for a tight pitch check.
            EXPECT_EQ(out.size(), in.size()) << rate << " Hz, " << percent;
        }
    }
}

} // namespace
