// Filters and the equalizer, measured on steady tones after the filters have settled.

#include "audio_engine/dsp/biquad_effects.h"
#include "audio_engine/tests/dsp_signals.h"

#include <gtest/gtest.h>

using namespace dsp_test;

namespace {

constexpr int Rate = 44100;
const TDspFormat Mono{1, Rate};

/// Gain in dB that an effect gives a tone, measured over the second half of a 0.4 s tone.
double ToneGainDb(const TEffectRequest &r, double hz, const TDspFormat &format = Mono)
{
    const std::int64_t frames = Rate * 4 / 10;
    const std::vector<float> in = Tone(hz, Rate, frames, format.Channels, 0.05);
    const std::vector<float> out = Apply(r, format, in);
    return Db(Rms(out, format.Channels, 0, frames / 2) / Rms(in, format.Channels, 0, frames / 2));
}

/// Attenuation of an order-2n Butterworth low-pass made by the bilinear transform.
double ButterworthLowPassDb(double hz, double cutoff, int sections)
{
    const double ratio
        = std::tan(std::numbers::pi * hz / Rate) / std::tan(std::numbers::pi * cutoff / Rate);
    return -10.0 * std::log10(1.0 + std::pow(ratio, 4.0 * sections));
}

TEST(DspFilter, LowPassAttenuatesAToneAboveItsCutoffByItsOrder)
{
    for (double steepness : {0.0, 50.0, 100.0}) {
        const int sections = dsp::SteepnessToSections(steepness);
        const double gain = ToneGainDb(TLowPassParams{200, static_cast<Single>(steepness)}, 1000);
        // At least the attenuation the filter's order promises (12 dB per octave per section).
        EXPECT_LE(gain, ButterworthLowPassDb(1000, 200, sections) + 1.0) << steepness;
        EXPECT_LE(gain, -26.0 * sections) << steepness;
        EXPECT_NEAR(ToneGainDb(TLowPassParams{200, static_cast<Single>(steepness)}, 50), 0.0, 0.5)
            << steepness;
    }
}

TEST(DspFilter, HighPassBandPassAndNotchShapeTheirBands)
{
    EXPECT_LE(ToneGainDb(THighPassParams{2000, 100}, 500), -90.0);
    EXPECT_NEAR(ToneGainDb(THighPassParams{200, 100}, 5000), 0.0, 0.5);

    EXPECT_NEAR(ToneGainDb(TBandPassParams{1000, 50}, 1000), 0.0, 0.5);
    EXPECT_LE(ToneGainDb(TBandPassParams{1000, 50}, 4000), -15.0);
    // A steeper band-pass is narrower.
    EXPECT_LT(ToneGainDb(TBandPassParams{1000, 100}, 1300),
              ToneGainDb(TBandPassParams{1000, 0}, 1300) - 6.0);

    EXPECT_LE(ToneGainDb(TNotchParams{1000, 50}, 1000), -30.0);
    EXPECT_NEAR(ToneGainDb(TNotchParams{1000, 50}, 4000), 0.0, 1.0);
}

TEST(DspFilter, PeakAndShelvesApplyTheirGainWhereTheyShould)
{
    EXPECT_NEAR(ToneGainDb(TPeakEqParams{-10, 2000, 50}, 2000), -10.0, 0.3);
    EXPECT_NEAR(ToneGainDb(TPeakEqParams{6, 2000, 50}, 2000), 6.0, 0.3);
    EXPECT_NEAR(ToneGainDb(TPeakEqParams{-10, 2000, 50}, 200), 0.0, 0.5);

    EXPECT_NEAR(ToneGainDb(TLowShelfParams{1000, -10, 50}, 60), -10.0, 0.5);
    EXPECT_NEAR(ToneGainDb(TLowShelfParams{1000, -10, 50}, 12000), 0.0, 0.5);
    EXPECT_NEAR(ToneGainDb(THighShelfParams{1000, -10, 50}, 12000), -10.0, 0.5);
    EXPECT_NEAR(ToneGainDb(THighShelfParams{1000, -10, 50}, 60), 0.0, 0.5);
}

TEST(DspFilter, EachEqualizerBandMovesItsOwnBand)
{
    const std::vector<float> &centres = EqualizerCentres();
    for (std::size_t band = 0; band < centres.size(); ++band) {
        TEqualizerParams r{.Gains = {}, .Centres = centres};
        r.Gains.assign(12, 0.0f);
        r.Gains[band] = 1.2f; // +12 dB
        const double atBand = ToneGainDb(r, centres[band]);
        EXPECT_NEAR(atBand, 12.0, 1.5) << "band " << band;
        // Two bands away the boost has mostly faded.
        const std::size_t far = band >= 2 ? band - 2 : band + 2;
        EXPECT_LT(ToneGainDb(r, centres[far]), 4.0) << "band " << band;
        r.Gains[band] = -1.2f;
        EXPECT_NEAR(ToneGainDb(r, centres[band]), -12.0, 1.5) << "band " << band;
    }
}

TEST(DspFilter, EqualizerRunsAllBandsInOnePassLikeTheirChain)
{
    TEqualizerParams r{.Gains = {}, .Centres = EqualizerCentres()};
    r.Gains = {0.3f, 0.55f, 0.3f, 0.15f, 0, 0, 0, 0, -0.5f, -1.8f, 1.8f, 0.9f};
    auto fused = MakeEqualizer(Mono, r.Gains, r.Centres);
    EXPECT_EQ(fused->Sections().size(), 8u); // flat bands are left out
    // The fused response is the product of the bands' responses.
    double product = 1.0;
    for (const TBiquadCoefficients &s : fused->Sections()) {
        product *= dsp::CascadeGainAt({s}, Rate, 125);
    }
    EXPECT_NEAR(dsp::CascadeGainAt(fused->Sections(), Rate, 125), product, 1e-9);
    // Flat gains change nothing; bands above what the rate carries are skipped.
    r.Gains.assign(12, 0.0f);
    EXPECT_TRUE(MakeEqualizer(Mono, r.Gains, r.Centres)->Sections().empty());
    r.Gains.assign(12, 1.0f);
    EXPECT_EQ(MakeEqualizer(TDspFormat{1, 22050}, r.Gains, r.Centres)->Sections().size(), 10u);
}

TEST(DspFilter, StereoFilteringMatchesEachChannelAlone)
{
    const TDspFormat stereo{2, Rate};
    const std::vector<float> in = Noise(2 * 5000, 3);
    const std::vector<float> both = Apply(TLowPassParams{3000, 100}, stereo, in);
    TDspFormat leftOnly = stereo;
    leftOnly.EnabledChannels = 1;
    TDspFormat rightOnly = stereo;
    rightOnly.EnabledChannels = 2;
    const std::vector<float> apart = Apply(
        TLowPassParams{3000, 100}, rightOnly, Apply(TLowPassParams{3000, 100}, leftOnly, in));
    EXPECT_EQ(both, apart);
}

} // namespace
