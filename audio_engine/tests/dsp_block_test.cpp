// Streaming behaviour shared by all effects: a signal processed in one-second blocks equals the
// same signal processed whole; unchecked arguments never give NaN, infinities or a hang; the
// runner's progress reports.

#include "audio_engine/tests/dsp_signals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dsp_test;

namespace {

constexpr int Rate = 44100;
const TDspFormat Stereo{2, Rate};

TEffectRequest EqualizerRequest(std::vector<float> gains)
{
    TEffectRequest r = Request(TEffectKind::Equalizer);
    r.Gains = std::move(gains);
    r.Centres = EqualizerCentres();
    return r;
}

std::vector<TEffectRequest> EveryEffect()
{
    TEffectRequest envelope = Request(TEffectKind::Envelope);
    envelope.Gains = {1.0f, 0.2f, 3.0f, 1.0f};
    return {
        Request(TEffectKind::Amplify, {150}),
        Request(TEffectKind::Normalize, {75, -1}),
        Request(TEffectKind::Fade, {0, 100}),
        envelope,
        Request(TEffectKind::Invert),
        Request(TEffectKind::Silence),
        Request(TEffectKind::StereoMix, {80, 20, 20, 80}),
        Request(TEffectKind::Echo, {200, 70, 40}),
        Request(TEffectKind::Phaser, {300, 30, 45}),
        Request(TEffectKind::Flanger, {100, 50, 85, 99, 100, 90}),
        Request(TEffectKind::Chorus, {31, 45, 60, 25, 12, 90}),
        Request(TEffectKind::Reverb, {30, 60, 60, 30, 11025, 8}),
        Request(TEffectKind::Vibrato, {70, 20, 90}),
        Request(TEffectKind::Compressor, {-10, 50, 100}),
        Request(TEffectKind::NoiseReduction, {-13, 99, 55}),
        Request(TEffectKind::LowPass, {1000, 50}),
        Request(TEffectKind::HighPass, {200, 100}),
        Request(TEffectKind::BandPass, {1000, 50}),
        Request(TEffectKind::Notch, {1000, 50}),
        Request(TEffectKind::PeakEq, {-10, 1000, 50}),
        Request(TEffectKind::LowShelf, {200, 10, 50}),
        Request(TEffectKind::HighShelf, {4000, -10, 50}),
        EqualizerRequest({-0.5f, -1.8f, -0.5f, 0, -0.3f, 0.8f, 0, 0.75f, 0.45f, 0.3f, 0.15f, 0}),
        Request(TEffectKind::Speed, {150}),
        Request(TEffectKind::Pitch, {80}),
    };
}

std::vector<float> TestSignal(std::int64_t frames)
{
    std::vector<float> s = Noise(frames * 2, 21, 0.3f);
    const std::vector<float> tone = Tone(330, Rate, frames, 2, 0.4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Loud and quiet halves, so that the dynamics effects switch.
        s[i] = (i / (2 * Rate / 2)) % 2 == 0 ? s[i] + tone[i] : 0.02f * s[i];
    }
    return s;
}

TEST(DspBlock, OneSecondBlocksEqualTheWholeSignal)
{
    const std::int64_t frames = 3 * Rate + 1234;
    const std::vector<float> in = TestSignal(frames);
    for (const TEffectRequest &r : EveryEffect()) {
        if (r.Kind == TEffectKind::Normalize) {
            continue; // by design scaled by the peak so far (next test)
        }
        auto whole = CreateEffect(r, Stereo, frames);
        const std::vector<float> expected = RunEffect(*whole, in, TRunEnd::Whole);

        auto streaming = CreateEffect(r, Stereo, frames);
        std::vector<float> blocks;
        for (std::int64_t at = 0; at < frames; at += Rate) {
            const std::int64_t n = std::min<std::int64_t>(Rate, frames - at);
            const std::vector<float> block(in.begin() + at * 2, in.begin() + (at + n) * 2);
            const std::vector<float> out = RunEffect(*streaming, block, TRunEnd::Block);
            blocks.insert(blocks.end(), out.begin(), out.end());
        }
        if (!IsStatefulEffect(r.Kind) || !streaming->ChangesLength()) {
            ASSERT_EQ(blocks, expected) << "effect " << static_cast<int>(r.Kind);
            continue;
        }
        // A stream holds its last few milliseconds back for the next block; everything it
        // has given out so far is what the whole run gives.
        ASSERT_GT(blocks.size(), expected.size() - static_cast<std::size_t>(2 * Rate / 10))
            << static_cast<int>(r.Kind);
        ASSERT_LE(blocks.size(), expected.size());
        EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), expected.begin()))
            << static_cast<int>(r.Kind);
    }
}

TEST(DspBlock, NormalizeInBlocksNeverExceedsTheTarget)
{
    std::vector<float> in = Tone(440, Rate, 2 * Rate, 1, 0.1);
    for (std::size_t i = static_cast<std::size_t>(Rate); i < in.size(); ++i) {
        in[i] *= 5.0f; // the second second is louder
    }
    auto effect
        = CreateEffect(Request(TEffectKind::Normalize, {100, -1}), TDspFormat{1, Rate}, 2 * Rate);
    const std::vector<float> first
        = RunEffect(*effect, {in.begin(), in.begin() + Rate}, TRunEnd::Block);
    const std::vector<float> second
        = RunEffect(*effect, {in.begin() + Rate, in.end()}, TRunEnd::Block);
    EXPECT_NEAR(*std::max_element(first.begin(), first.end()), 1.0f, 1e-3f);
    EXPECT_NEAR(*std::max_element(second.begin(), second.end()), 1.0f, 1e-3f);
}

TEST(DspBlock, UncheckedArgumentsStayFiniteAndBounded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> wild{nan, inf, -inf, -1e9, 1e9, 0.0, -1.0, 99999.0};
    const std::vector<float> in = TestSignal(Rate / 20);
    for (const TDspFormat format : {Stereo, TDspFormat{1, 8000}}) {
        const std::vector<float> signal(in.begin(), in.begin() + (Rate / 20) * format.Channels);
        for (const TEffectRequest &base : EveryEffect()) {
            for (std::size_t arg = 0; arg < std::max<std::size_t>(base.Values.size(), 1); ++arg) {
                for (double v : wild) {
                    TEffectRequest r = base;
                    if (arg < r.Values.size()) {
                        r.Values[arg] = v;
                    }
                    for (float &g : r.Gains) {
                        g = static_cast<float>(v);
                    }
                    const std::vector<float> out = Apply(r, format, signal);
                    ASSERT_LE(out.size(), signal.size() * 11) << static_cast<int>(r.Kind);
                    for (float s : out) {
                        ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f)
                            << "effect " << static_cast<int>(r.Kind) << " argument " << arg
                            << " value " << v;
                    }
                }
            }
        }
    }
}

TEST(DspBlock, MalformedGainAndCentreArraysAreHarmless)
{
    const std::vector<float> in = TestSignal(4410);
    TEffectRequest r = EqualizerRequest({1.0f, 1.0f});
    EXPECT_EQ(Apply(r, Stereo, in).size(), in.size()); // fewer gains than centres
    r.Centres = {std::numeric_limits<float>::quiet_NaN(), -5.0f, 1e9f};
    r.Gains = {1.0f, 1.0f, 1.0f};
    const std::vector<float> out = Apply(r, Stereo, in);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    TEffectRequest empty = Request(TEffectKind::Envelope);
    EXPECT_EQ(Apply(empty, Stereo, in), in);
    EXPECT_TRUE(Apply(Request(TEffectKind::Echo, {200, 70, 40}), Stereo, {}).empty());
    EXPECT_TRUE(Apply(Request(TEffectKind::Speed, {150}), Stereo, {}).empty());
}

TEST(DspBlock, ProgressRisesAndEndsAtOneHundred)
{
    const std::int64_t frames = 10 * EffectPieceFrames;
    auto effect = CreateEffect(Request(TEffectKind::Normalize, {100, -1}), Stereo, frames);
    std::vector<int> reports;
    RunEffect(*effect,
              std::vector<float>(static_cast<std::size_t>(frames * 2), 0.25f),
              TRunEnd::Whole,
              [&](int p) { reports.push_back(p); });
    ASSERT_GE(reports.size(), 10u);
    EXPECT_TRUE(std::is_sorted(reports.begin(), reports.end()));
    EXPECT_EQ(reports.back(), 100);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), 100), 1);
}

} // namespace
