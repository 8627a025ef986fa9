// Streaming behaviour shared by all effects: a signal processed in one-second blocks equals the
// same signal processed whole; unchecked arguments never give NaN, infinities or a hang; the
// runner's progress reports.

#include "audio_engine/dsp/dsp_effect_factory.h"
#include "audio_engine/tests/dsp_signals.h"

#include <gtest/gtest.h>

#include <limits>

using namespace dsp_test;

namespace {

constexpr int Rate = 44100;
const TDspFormat Stereo{2, Rate};

TEqualizerParams EqualizerRequest(std::vector<float> gains)
{
    return TEqualizerParams{.Gains = std::move(gains), .Centres = EqualizerCentres()};
}

std::vector<TEffectRequest> EveryEffect()
{
    return {
        TAmplifyParams{150},
        TNormalizeParams{75, -1},
        TFadeParams{0, 100},
        TEnvelopeParams{.Gains = {1.0f, 0.2f, 3.0f, 1.0f}},
        TInvertParams{},
        TSilenceParams{},
        TStereoMixParams{80, 20, 20, 80},
        TEchoParams{200, 70, 40},
        TPhaserParams{300, 30, 45},
        TFlangerParams{100, 50, 85, 99, 100, 90},
        TChorusParams{31, 45, 60, 25, 12, 90},
        TReverbParams{30, 60, 60, 30, 11025, 8},
        TVibratoParams{70, 20, 90},
        TCompressorParams{-10, 50, 100},
        TNoiseReductionParams{-13, 99, 55},
        TLowPassParams{1000, 50},
        THighPassParams{200, 100},
        TBandPassParams{1000, 50},
        TNotchParams{1000, 50},
        TPeakEqParams{-10, 1000, 50},
        TLowShelfParams{200, 10, 50},
        THighShelfParams{4000, -10, 50},
        EqualizerRequest({-0.5f, -1.8f, -0.5f, 0, -0.3f, 0.8f, 0, 0.75f, 0.45f, 0.3f, 0.15f, 0}),
        TSpeedParams{150},
        TPitchParams{80},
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
        if (std::holds_alternative<TNormalizeParams>(r)) {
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
        if (!IsStatefulEffect(r) || !streaming->ChangesLength()) {
            ASSERT_EQ(blocks, expected) << "effect " << r.index();
            continue;
        }
        // A stream holds its last few milliseconds back for the next block; everything it
        // has given out so far is what the whole run gives.
        ASSERT_GT(blocks.size(), expected.size() - static_cast<std::size_t>(2 * Rate / 10))
            << r.index();
        ASSERT_LE(blocks.size(), expected.size());
        EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), expected.begin())) << r.index();
    }
}

// Effects that treat each channel on their own hand out one processor per channel; run side by
// side, the parts give the whole processor's samples exactly. Those that join the channels (the
// linked dynamics, the stereo mix) or gain nothing by it (the filters run both channels in one
// loop already, the echo only moves memory) hand out none.
TEST(DspBlock, ChannelPartsGiveTheWholeProcessorsSamples)
{
    const std::int64_t frames = 2 * Rate + 777;
    const std::vector<float> in = TestSignal(frames);
    int split = 0;
    for (const TEffectRequest &r : EveryEffect()) {
        TEffectInput input;
        input.Channels = 2;
        input.SampleRate = Rate;
        input.TotalFrames = frames;
        input.ChannelPeaks = {1.0f, 1.0f};
        TDspEffectProcessor whole(r);
        whole.Start(input);
        const auto parts = whole.ChannelParts();
        if (parts.empty()) {
            continue;
        }
        ++split;
        ASSERT_TRUE(whole.KeepsLength());
        ASSERT_EQ(parts.size(), 2u);
        std::vector<float> expected = in;
        std::vector<float> got = in;
        for (std::int64_t at = 0; at < frames; at += 4096) {
            const Integer n = Integer(std::min<std::int64_t>(4096, frames - at));
            whole.ProcessInPlace(expected.data() + at * 2, n);
            for (const auto &part : parts) {
                part->ProcessInPlace(got.data() + at * 2, n);
            }
        }
        EXPECT_EQ(got, expected) << "effect #" << r.index();
        EXPECT_NE(got, in) << "effect #" << r.index();
    }
    // Phaser, reverb, flanger, chorus and vibrato.
    EXPECT_EQ(split, 5);
}

TEST(DspBlock, NormalizeInBlocksNeverExceedsTheTarget)
{
    std::vector<float> in = Tone(440, Rate, 2 * Rate, 1, 0.1);
    for (std::size_t i = static_cast<std::size_t>(Rate); i < in.size(); ++i) {
        in[i] *= 5.0f; // the second second is louder
    }
    auto effect = CreateEffect(TNormalizeParams{100, -1}, TDspFormat{1, Rate}, 2 * Rate);
    const std::vector<float> first
        = RunEffect(*effect, {in.begin(), in.begin() + Rate}, TRunEnd::Block);
    const std::vector<float> second
        = RunEffect(*effect, {in.begin() + Rate, in.end()}, TRunEnd::Block);
    EXPECT_NEAR(*std::max_element(first.begin(), first.end()), 1.0f, 1e-3f);
    EXPECT_NEAR(*std::max_element(second.begin(), second.end()), 1.0f, 1e-3f);
}

// The parameters of a request as the program could pass them: each number in turn takes a wild
// value, and every gain or centre array is filled with it.
struct TAnyValue
{
    template<class T>
    operator T() const;
};

template<class TParams>
constexpr int FieldCount()
{
    if constexpr (
        requires {
            TParams{TAnyValue{}, TAnyValue{}, TAnyValue{}, TAnyValue{}, TAnyValue{}, TAnyValue{}};
        }) {
        return 6;
    } else if constexpr (requires {
                             TParams{TAnyValue{}, TAnyValue{}, TAnyValue{}, TAnyValue{}};
                         }) {
        return 4;
    } else if constexpr (requires { TParams{TAnyValue{}, TAnyValue{}, TAnyValue{}}; }) {
        return 3;
    } else if constexpr (requires { TParams{TAnyValue{}, TAnyValue{}}; }) {
        return 2;
    } else if constexpr (requires { TParams{TAnyValue{}}; }) {
        return 1;
    } else {
        return 0;
    }
}

template<class TField>
void SetWild(
    TField &field, std::size_t index, std::size_t &number, std::size_t &numbers, double value)
{
    if constexpr (std::is_same_v<TField, std::vector<float>>) {
        for (float &element : field) {
            element = static_cast<float>(value);
        }
    } else {
        if (number++ != index) {
            return;
        }
        ++numbers;
        if constexpr (std::is_integral_v<TField>) {
            field = std::isfinite(value) ? static_cast<TField>(std::clamp(value, -1e6, 1e6)) : 0;
        } else {
            field = static_cast<TField>(value);
        }
    }
}

/// Sets the index-th number of the request to `value` and fills its arrays with it; returns how
/// many numbers the request has.
std::size_t SetWildArgument(TEffectRequest &request, std::size_t index, double value)
{
    return std::visit(
        [&](auto &params) -> std::size_t {
            std::size_t number = 0;
            std::size_t numbers = 0;
            const auto set
                = [&](auto &...fields) { (SetWild(fields, index, number, numbers, value), ...); };
            constexpr int count = FieldCount<std::decay_t<decltype(params)>>();
            if constexpr (count == 6) {
                auto &[a, b, c, d, e, f] = params;
                set(a, b, c, d, e, f);
            } else if constexpr (count == 4) {
                auto &[a, b, c, d] = params;
                set(a, b, c, d);
            } else if constexpr (count == 3) {
                auto &[a, b, c] = params;
                set(a, b, c);
            } else if constexpr (count == 2) {
                auto &[a, b] = params;
                set(a, b);
            } else if constexpr (count == 1) {
                auto &[a] = params;
                set(a);
            }
            return number;
        },
        request);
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
            TEffectRequest probe = base;
            const std::size_t numbers = SetWildArgument(probe, 0, 0.0);
            for (std::size_t arg = 0; arg < std::max<std::size_t>(numbers, 1); ++arg) {
                for (double v : wild) {
                    TEffectRequest r = base;
                    SetWildArgument(r, arg, v);
                    const std::vector<float> out = Apply(r, format, signal);
                    ASSERT_LE(out.size(), signal.size() * 11) << r.index();
                    for (float s : out) {
                        ASSERT_TRUE(std::isfinite(s) && std::fabs(s) <= 1.0f)
                            << "effect " << r.index() << " argument " << arg << " value " << v;
                    }
                }
            }
        }
    }
}

TEST(DspBlock, MalformedGainAndCentreArraysAreHarmless)
{
    const std::vector<float> in = TestSignal(4410);
    TEqualizerParams r = EqualizerRequest({1.0f, 1.0f});
    EXPECT_EQ(Apply(r, Stereo, in).size(), in.size()); // fewer gains than centres
    r.Centres = {std::numeric_limits<float>::quiet_NaN(), -5.0f, 1e9f};
    r.Gains = {1.0f, 1.0f, 1.0f};
    const std::vector<float> out = Apply(r, Stereo, in);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return std::isfinite(s); }));
    EXPECT_EQ(Apply(TEnvelopeParams{}, Stereo, in), in);
    EXPECT_TRUE(Apply(TEchoParams{200, 70, 40}, Stereo, {}).empty());
    EXPECT_TRUE(Apply(TSpeedParams{150}, Stereo, {}).empty());
}

TEST(DspBlock, ProgressRisesAndEndsAtOneHundred)
{
    const std::int64_t frames = 10 * EffectPieceFrames;
    auto effect = CreateEffect(TNormalizeParams{100, -1}, Stereo, frames);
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
