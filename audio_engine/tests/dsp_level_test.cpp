// Level effects on small exact buffers: amplify, normalize, fade, envelope, invert, reverse,
// silence, the stereo mix, and the channel enable flags.

#include "audio_engine/dsp/channel_ops.h"
#include "audio_engine/dsp/level_effects.h"
#include "audio_engine/tests/dsp_signals.h"

#include <gtest/gtest.h>

using namespace dsp_test;

namespace {

const TDspFormat Mono{1, 44100};
const TDspFormat Stereo{2, 44100};

// The parameter is a percentage of the input level. At 200 percent -0.5 lands exactly on -1.0,
// while 0.6 and -0.9 would reach 1.2 and -1.8 and are held at full scale. Exact comparison is fair
// here, because doubling or halving a float only moves its exponent.
TEST(DspLevel, AmplifyScalesAndClipsAtFullScale)
{
    const std::vector<float> in{0.1f, -0.2f, 0.4f, -0.5f, 0.6f, -0.9f};
    EXPECT_EQ(Apply(TAmplifyParams{200}, Mono, in),
              (std::vector<float>{0.2f, -0.4f, 0.8f, -1.0f, 1.0f, -1.0f}));
    EXPECT_EQ(Apply(TAmplifyParams{50}, Mono, in),
              (std::vector<float>{0.05f, -0.1f, 0.2f, -0.25f, 0.3f, -0.45f}));
    // Negative samples may come out as -0.0f, which still compares equal to 0.0f.
    EXPECT_EQ(Apply(TAmplifyParams{0}, Mono, in), std::vector<float>(6, 0.0f));
}

TEST(DspLevel, InvertNegatesAndReverseTwiceIsExact)
{
    // The frame count is odd, so the reversal also has a middle frame that must stay where it is.
    const std::vector<float> in = Noise(1001 * 2);
    const std::vector<float> inverted = Apply(TInvertParams{}, Stereo, in);
    for (std::size_t i = 0; i < in.size(); ++i) {
        ASSERT_EQ(inverted[i], -in[i]);
    }

    std::vector<float> twice = in;
    ReverseFrames(Stereo, twice.data(), 1001);
    // Whole frames are reversed, not single samples: frame 0 becomes frame 1000, which holds
    // samples 2000 and 2001, so left stays left.
    EXPECT_EQ(twice[0], in[2000]);
    EXPECT_EQ(twice[1], in[2001]);
    ReverseFrames(Stereo, twice.data(), 1001);
    EXPECT_EQ(twice, in);
}

TEST(DspLevel, FadeRampsLinearlyAcrossTheRange)
{
    const std::vector<float> ones(5 * 2, 1.0f);
    const std::vector<float> in = Apply(TFadeParams{0, 100}, Stereo, ones);
    EXPECT_EQ(in, (std::vector<float>{0, 0, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1, 1}));
    const std::vector<float> out = Apply(TFadeParams{100, 50}, Mono, std::vector<float>(3, 0.8f));
    EXPECT_FLOAT_EQ(out[0], 0.8f);
    EXPECT_FLOAT_EQ(out[1], 0.6f);
    EXPECT_FLOAT_EQ(out[2], 0.4f);
}

TEST(DspLevel, FadeInPiecesEqualsWhole)
{
    const std::vector<float> in = Noise(1000);
    const std::vector<float> whole = Apply(TFadeParams{20, 100}, Mono, in);
    // The effect is told the full 1000 frames up front, since the slope depends on the whole
    // length and not on the size of a call. The second call must go on from frame 333; a ramp that
    // restarted with each call would break the exact match.
    auto effect = CreateEffect(TFadeParams{20, 100}, Mono, 1000);
    std::vector<float> pieces = in;
    effect->Process(pieces.data(), 333);
    effect->Process(pieces.data() + 333, 667);
    EXPECT_EQ(pieces, whole);
}

TEST(DspLevel, NormalizePutsThePeakAtTheTarget)
{
    // Left peaks at 0.5, right at 0.25.
    const std::vector<float> in{0.1f, 0.25f, -0.5f, 0.1f, 0.2f, -0.2f};
    // With -1 one gain serves both channels: the larger peak, 0.5, sets a gain of 2, so the
    // balance is kept and the right peak only reaches 0.5.
    const std::vector<float> joint = Apply(TNormalizeParams{100, -1}, Stereo, in);
    EXPECT_EQ(joint, (std::vector<float>{0.2f, 0.5f, -1.0f, 0.2f, 0.4f, -0.4f}));
    // With 0 each channel is scaled by its own peak, so left gets a gain of 2 and right a gain of
    // 4, and both reach 1.0.
    const std::vector<float> apart = Apply(TNormalizeParams{100, 0}, Stereo, in);
    EXPECT_EQ(apart, (std::vector<float>{0.2f, 1.0f, -1.0f, 0.4f, 0.4f, -0.8f}));
    // The target is half of full scale and the joint peak is already 0.5, so the gain works out as
    // 1.
    const std::vector<float> half = Apply(TNormalizeParams{50, -1}, Stereo, in);
    EXPECT_FLOAT_EQ(half[2], -0.5f);
    // Silence has no peak to scale.
    EXPECT_EQ(Apply(TNormalizeParams{100, -1}, Mono, std::vector<float>(4, 0.0f)),
              std::vector<float>(4, 0.0f));
}

TEST(DspLevel, EnvelopeInterpolatesItsPointsAcrossTheRange)
{
    // Three points over five frames fall on frames 0, 2 and 4. Frame 1 lies halfway between 1.0
    // and 0.0 and gets gain 0.5, and frame 3 gets 0.25.
    TEnvelopeParams r{.Gains = {1.0f, 0.0f, 0.5f}};
    const std::vector<float> out = Apply(r, Mono, std::vector<float>(5, 0.8f));
    const std::vector<float> expected{0.8f, 0.4f, 0.0f, 0.2f, 0.4f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6f) << i;
    }
    // 100000 points over a short range: the ends hold the first and last points.
    r.Gains.assign(100000, 0.5f);
    r.Gains.front() = 1.0f;
    r.Gains.back() = 0.25f;
    // With three frames the middle one falls between two inner points that are both 0.5, so it
    // gives 0.4.
    const std::vector<float> many = Apply(r, Mono, std::vector<float>(3, 0.8f));
    EXPECT_FLOAT_EQ(many[0], 0.8f);
    EXPECT_FLOAT_EQ(many[1], 0.4f);
    EXPECT_FLOAT_EQ(many[2], 0.2f);
}

TEST(DspLevel, StereoMixRecombinesChannelsAndLeavesMonoAlone)
{
    const std::vector<float> in{0.2f, 0.6f, -0.4f, 0.1f};
    // These percentages swap the two channels, so the frame (0.2, 0.6) becomes (0.6, 0.2). Both
    // outputs have to be computed from the original pair, or the second would read an overwritten
    // sample.
    EXPECT_EQ(Apply(TStereoMixParams{0, 100, 100, 0}, Stereo, in),
              (std::vector<float>{0.6f, 0.2f, 0.1f, -0.4f}));
    const std::vector<float> half = Apply(TStereoMixParams{50, 50, 50, 50}, Stereo, in);
    EXPECT_FLOAT_EQ(half[0], 0.4f);
    EXPECT_FLOAT_EQ(half[1], 0.4f);
    EXPECT_EQ(Apply(TStereoMixParams{0, 100, 100, 0}, Mono, in), in);
}

TEST(DspLevel, DisabledChannelsAreLeftAsTheyAre)
{
    TDspFormat rightOnly = Stereo;
    // Bit 0 stands for the left channel and bit 1 for the right.
    rightOnly.EnabledChannels = 0b10;
    const std::vector<float> in = Noise(2 * 4410, 11, 0.4f);
    const TEqualizerParams eq{.Gains = std::vector<float>(12, 1.0f), .Centres = EqualizerCentres()};
    const std::vector<TEffectRequest> requests{
        TAmplifyParams{300},
        TInvertParams{},
        TSilenceParams{},
        TNormalizeParams{100, -1},
        TFadeParams{0, 100},
        TStereoMixParams{0, 100, 100, 0},
        TEchoParams{10, 50, 50},
        TReverbParams{30, 60, 60, 30, 11025, 8},
        TChorusParams{31, 45, 60, 25, 12, 90},
        TPhaserParams{300, 30, 45},
        TVibratoParams{40, 15, 95},
        TCompressorParams{-30, 100, 100},
        TNoiseReductionParams{-6, 100, 10},
        TLowPassParams{500, 50},
        THighShelfParams{1000, -10, 50},
        eq,
    };
    // Left must match bit for bit, and at least one right sample must differ, so an effect that
    // skips both channels fails too. The index printed on failure is the position of the effect's
    // type in the request variant.
    for (const TEffectRequest &r : requests) {
        const std::vector<float> out = Apply(r, rightOnly, in);
        bool rightChanged = false;
        for (std::size_t i = 0; i < in.size(); i += 2) {
            ASSERT_EQ(out[i], in[i]) << "left changed by effect " << r.index();
            rightChanged = rightChanged || out[i + 1] != in[i + 1];
        }
        EXPECT_TRUE(rightChanged) << r.index();
    }
}

TEST(DspLevel, ChannelHelpersSplitJoinAndWiden)
{
    const std::vector<float> stereo{1, 2, 3, 4, 5, 6};
    EXPECT_EQ(dsp::ExtractChannel(stereo, 2, 0), (std::vector<float>{1, 3, 5}));
    EXPECT_EQ(dsp::ExtractChannel(stereo, 2, 1), (std::vector<float>{2, 4, 6}));
    // The shorter channel is padded with silence, so the missing third right sample becomes 0.
    EXPECT_EQ(dsp::JoinChannels({1, 3, 5}, {2, 4}), (std::vector<float>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(dsp::MonoToStereo({7, 8}), (std::vector<float>{7, 7, 8, 8}));
    EXPECT_EQ(
        dsp::JoinChannels(dsp::ExtractChannel(stereo, 2, 0), dsp::ExtractChannel(stereo, 2, 1)),
        stereo);
}

} // namespace
