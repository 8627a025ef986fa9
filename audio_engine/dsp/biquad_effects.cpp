#include "audio_engine/dsp/biquad_effects.h"

#include "audio_engine/dsp/dsp_math.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

using dsp::Clamped;
using dsp::Clip;

namespace {

// Gains of the shelf, peak and equalizer filters, in decibels; beyond this nothing but clipping
// would be audible.
constexpr double MaxFilterGainDb = 90.0;

struct TAngles
{
    double cw, sw;
};

TAngles Angles(int sampleRate, double hz)
{
    const double w0 = dsp::TwoPi * dsp::ClampFrequency(hz, sampleRate) / sampleRate;
    return {std::cos(w0), std::sin(w0)};
}

TBiquadCoefficients Normalised(double b0, double b1, double b2, double a0, double a1, double a2)
{
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

double SafeQ(double q)
{
    return Clamped(q, 0.05, 100.0, 0.7071);
}

double SafeGainDb(double db)
{
    return Clamped(db, -MaxFilterGainDb, MaxFilterGainDb, 0.0);
}

} // namespace

namespace dsp {

double ClampFrequency(double hz, int sampleRate)
{
    return Clamped(hz, 1.0, 0.48 * sampleRate, 1000.0);
}

TBiquadCoefficients LowPassSection(int sampleRate, double hz, double q)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double alpha = sw / (2.0 * SafeQ(q));
    return Normalised((1 - cw) / 2, 1 - cw, (1 - cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

TBiquadCoefficients HighPassSection(int sampleRate, double hz, double q)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double alpha = sw / (2.0 * SafeQ(q));
    return Normalised((1 + cw) / 2, -(1 + cw), (1 + cw) / 2, 1 + alpha, -2 * cw, 1 - alpha);
}

TBiquadCoefficients BandPassSection(int sampleRate, double hz, double q)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double alpha = sw / (2.0 * SafeQ(q));
    return Normalised(alpha, 0.0, -alpha, 1 + alpha, -2 * cw, 1 - alpha);
}

TBiquadCoefficients NotchSection(int sampleRate, double hz, double q)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double alpha = sw / (2.0 * SafeQ(q));
    return Normalised(1.0, -2 * cw, 1.0, 1 + alpha, -2 * cw, 1 - alpha);
}

TBiquadCoefficients PeakSection(int sampleRate, double hz, double q, double gainDb)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double alpha = sw / (2.0 * SafeQ(q));
    const double a = std::pow(10.0, SafeGainDb(gainDb) / 40.0);
    return Normalised(1 + alpha * a, -2 * cw, 1 - alpha * a, 1 + alpha / a, -2 * cw, 1 - alpha / a);
}

namespace {

struct TShelfTerms
{
    double a, cw, root2Alpha;
};

TShelfTerms ShelfTerms(int sampleRate, double hz, double gainDb, double slope)
{
    const auto [cw, sw] = Angles(sampleRate, hz);
    const double a = std::pow(10.0, SafeGainDb(gainDb) / 40.0);
    const double s = Clamped(slope, 0.05, 1.0, 1.0);
    const double alpha = sw / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / s - 1.0) + 2.0);
    return {a, cw, 2.0 * std::sqrt(a) * alpha};
}

} // namespace

TBiquadCoefficients LowShelfSection(int sampleRate, double hz, double gainDb, double slope)
{
    const auto [a, cw, k] = ShelfTerms(sampleRate, hz, gainDb, slope);
    return Normalised(a * ((a + 1) - (a - 1) * cw + k),
                      2 * a * ((a - 1) - (a + 1) * cw),
                      a * ((a + 1) - (a - 1) * cw - k),
                      (a + 1) + (a - 1) * cw + k,
                      -2 * ((a - 1) + (a + 1) * cw),
                      (a + 1) + (a - 1) * cw - k);
}

TBiquadCoefficients HighShelfSection(int sampleRate, double hz, double gainDb, double slope)
{
    const auto [a, cw, k] = ShelfTerms(sampleRate, hz, gainDb, slope);
    return Normalised(a * ((a + 1) + (a - 1) * cw + k),
                      -2 * a * ((a - 1) + (a + 1) * cw),
                      a * ((a + 1) + (a - 1) * cw - k),
                      (a + 1) - (a - 1) * cw + k,
                      2 * ((a - 1) - (a + 1) * cw),
                      (a + 1) - (a - 1) * cw - k);
}

double CascadeGainAt(const std::vector<TBiquadCoefficients> &sections, int sampleRate, double hz)
{
    const double w = TwoPi * hz / sampleRate;
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    double gain = 1.0;
    for (const TBiquadCoefficients &s : sections) {
        gain *= std::abs((s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 + s.a1 * z1 + s.a2 * z2));
    }
    return gain;
}

double SteepnessToQ(double steepnessPercent)
{
    return 0.5 + 9.5 * Clamped(steepnessPercent, 0.0, 100.0, 50.0) / 100.0;
}

int SteepnessToSections(double steepnessPercent)
{
    return 1
           + static_cast<int>(
               std::lround(3.0 * Clamped(steepnessPercent, 0.0, 100.0, 50.0) / 100.0));
}

} // namespace dsp

TBiquadChainEffect::TBiquadChainEffect(const TDspFormat &format,
                                       std::vector<TBiquadCoefficients> sections)
    : TAudioEffect(format)
    , FSections(std::move(sections))
    , FState(FSections.size() * static_cast<std::size_t>(FFormat.Channels))
{}

void TBiquadChainEffect::Process(float *samples, std::int64_t frames)
{
    if (FSections.empty()) {
        return;
    }
    if (FFormat.Channels == 2 && FFormat.IsEnabled(0) && FFormat.IsEnabled(1)) {
        ProcessStereo(samples, frames);
        return;
    }
    for (int c = 0; c < FFormat.Channels; ++c) {
        if (FFormat.IsEnabled(c)) {
            ProcessChannel(samples, frames, c);
        }
    }
}

#if defined(__SSE2__)
namespace {

// Left and right as the two lanes of one register, with the chain's length known at compile
// time so that its state stays in registers. The operations are those of the scalar loops, in
// the same order, so every path gives the same samples.
template<int N>
void StereoChain(const TBiquadCoefficients *k,
                 TBiquadChainEffect::TState *left,
                 float *samples,
                 std::int64_t frames)
{
    TBiquadChainEffect::TState *right = left + N;
    __m128d b0[N], b1[N], b2[N], a1[N], a2[N], s1[N], s2[N];
    for (int i = 0; i < N; ++i) {
        b0[i] = _mm_set1_pd(k[i].b0);
        b1[i] = _mm_set1_pd(k[i].b1);
        b2[i] = _mm_set1_pd(k[i].b2);
        a1[i] = _mm_set1_pd(k[i].a1);
        a2[i] = _mm_set1_pd(k[i].a2);
        s1[i] = _mm_set_pd(right[i].s1, left[i].s1);
        s2[i] = _mm_set_pd(right[i].s2, left[i].s2);
    }
    const __m128d high = _mm_set1_pd(1.0);
    const __m128d low = _mm_set1_pd(-1.0);
    for (std::int64_t f = 0; f < frames; ++f) {
        __m128d x = _mm_cvtps_pd(
            _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(samples + 2 * f))));
        for (int i = 0; i < N; ++i) {
            const __m128d y = _mm_add_pd(_mm_mul_pd(b0[i], x), s1[i]);
            s1[i] = _mm_add_pd(_mm_sub_pd(_mm_mul_pd(b1[i], x), _mm_mul_pd(a1[i], y)), s2[i]);
            s2[i] = _mm_sub_pd(_mm_mul_pd(b2[i], x), _mm_mul_pd(a2[i], y));
            x = y;
        }
        x = _mm_min_pd(_mm_max_pd(x, low), high);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(samples + 2 * f),
                         _mm_castps_si128(_mm_cvtpd_ps(x)));
    }
    for (int i = 0; i < N; ++i) {
        _mm_storel_pd(&left[i].s1, s1[i]);
        _mm_storeh_pd(&right[i].s1, s1[i]);
        _mm_storel_pd(&left[i].s2, s2[i]);
        _mm_storeh_pd(&right[i].s2, s2[i]);
    }
}

template<int... N>
bool StereoChainOf(std::size_t n,
                   const TBiquadCoefficients *k,
                   TBiquadChainEffect::TState *state,
                   float *samples,
                   std::int64_t frames,
                   std::integer_sequence<int, N...>)
{
    return ((n == N + 1 ? (StereoChain<N + 1>(k, state, samples, frames), true) : false) || ...);
}

} // namespace
#endif

// Both channels in one loop: their two independent recursions overlap in the processor, which
// nearly halves the time of a filter over interleaved stereo.
void TBiquadChainEffect::ProcessStereo(float *samples, std::int64_t frames)
{
    const std::size_t n = FSections.size();
#if defined(__SSE2__)
    if (StereoChainOf(n,
                      FSections.data(),
                      FState.data(),
                      samples,
                      frames,
                      std::make_integer_sequence<int, 12>{})) {
        return;
    }
#endif
    TState *left = FState.data();
    TState *right = FState.data() + n;
    const TBiquadCoefficients *k = FSections.data();
    for (std::int64_t f = 0; f < frames; ++f) {
        double l = samples[2 * f];
        double r = samples[2 * f + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const TBiquadCoefficients &c = k[i];
            const double yl = c.b0 * l + left[i].s1;
            const double yr = c.b0 * r + right[i].s1;
            left[i].s1 = c.b1 * l - c.a1 * yl + left[i].s2;
            right[i].s1 = c.b1 * r - c.a1 * yr + right[i].s2;
            left[i].s2 = c.b2 * l - c.a2 * yl;
            right[i].s2 = c.b2 * r - c.a2 * yr;
            l = yl;
            r = yr;
        }
        samples[2 * f] = Clip(static_cast<float>(l));
        samples[2 * f + 1] = Clip(static_cast<float>(r));
    }
}

void TBiquadChainEffect::ProcessChannel(float *samples, std::int64_t frames, int channel)
{
    const int ch = FFormat.Channels;
    const std::size_t n = FSections.size();
    TState *state = FState.data() + static_cast<std::size_t>(channel) * n;
    const TBiquadCoefficients *k = FSections.data();
    for (std::int64_t f = 0; f < frames; ++f) {
        double x = samples[f * ch + channel];
        for (std::size_t i = 0; i < n; ++i) {
            const TBiquadCoefficients &c = k[i];
            const double y = c.b0 * x + state[i].s1;
            state[i].s1 = c.b1 * x - c.a1 * y + state[i].s2;
            state[i].s2 = c.b2 * x - c.a2 * y;
            x = y;
        }
        samples[f * ch + channel] = Clip(static_cast<float>(x));
    }
}

namespace {

// Butterworth quality factors of the sections of an order-2n filter.
std::vector<double> ButterworthQs(int sections)
{
    std::vector<double> qs;
    for (int k = 1; k <= sections; ++k) {
        qs.push_back(1.0 / (2.0 * std::cos(std::numbers::pi * (2 * k - 1) / (4.0 * sections))));
    }
    return qs;
}

} // namespace

namespace {

/// An order-2n Butterworth chain of low- or high-pass sections.
template<typename Section>
std::unique_ptr<TBiquadChainEffect>
ButterworthChain(const TDspFormat &format, double steepness, Section section)
{
    const int rate = SanitizedFormat(format).SampleRate;
    std::vector<TBiquadCoefficients> sections;
    for (double q : ButterworthQs(dsp::SteepnessToSections(steepness))) {
        sections.push_back(section(rate, q));
    }
    return std::make_unique<TBiquadChainEffect>(format, std::move(sections));
}

} // namespace

std::unique_ptr<TBiquadChainEffect>
MakeLowPass(const TDspFormat &format, double hz, double steepness)
{
    return ButterworthChain(
        format, steepness, [hz](int rate, double q) { return dsp::LowPassSection(rate, hz, q); });
}

std::unique_ptr<TBiquadChainEffect>
MakeHighPass(const TDspFormat &format, double hz, double steepness)
{
    return ButterworthChain(
        format, steepness, [hz](int rate, double q) { return dsp::HighPassSection(rate, hz, q); });
}

std::unique_ptr<TBiquadChainEffect>
MakeBandPass(const TDspFormat &format, double hz, double steepness)
{
    const int rate = SanitizedFormat(format).SampleRate;
    return std::make_unique<TBiquadChainEffect>(
        format, std::vector{dsp::BandPassSection(rate, hz, dsp::SteepnessToQ(steepness))});
}

std::unique_ptr<TBiquadChainEffect> MakeNotch(const TDspFormat &format, double hz, double steepness)
{
    const int rate = SanitizedFormat(format).SampleRate;
    return std::make_unique<TBiquadChainEffect>(
        format, std::vector{dsp::NotchSection(rate, hz, dsp::SteepnessToQ(steepness))});
}

std::unique_ptr<TBiquadChainEffect>
MakePeakEq(const TDspFormat &format, double gainDb, double hz, double steepness)
{
    const int rate = SanitizedFormat(format).SampleRate;
    return std::make_unique<TBiquadChainEffect>(
        format, std::vector{dsp::PeakSection(rate, hz, dsp::SteepnessToQ(steepness), gainDb)});
}

std::unique_ptr<TBiquadChainEffect>
MakeLowShelf(const TDspFormat &format, double hz, double gainDb, double steepness)
{
    const int rate = SanitizedFormat(format).SampleRate;
    const double slope = Clamped(steepness, 0.0, 100.0, 50.0) / 100.0;
    return std::make_unique<TBiquadChainEffect>(
        format, std::vector{dsp::LowShelfSection(rate, hz, gainDb, slope)});
}

std::unique_ptr<TBiquadChainEffect>
MakeHighShelf(const TDspFormat &format, double hz, double gainDb, double steepness)
{
    const int rate = SanitizedFormat(format).SampleRate;
    const double slope = Clamped(steepness, 0.0, 100.0, 50.0) / 100.0;
    return std::make_unique<TBiquadChainEffect>(
        format, std::vector{dsp::HighShelfSection(rate, hz, gainDb, slope)});
}

std::unique_ptr<TBiquadChainEffect> MakeEqualizer(const TDspFormat &format,
                                                  const std::vector<float> &gains,
                                                  const std::vector<float> &centres)
{
    const int rate = SanitizedFormat(format).SampleRate;
    const std::size_t bands = std::min(gains.size(), centres.size());
    std::vector<double> hz(bands);
    for (std::size_t i = 0; i < bands; ++i) {
        hz[i] = dsp::ClampFrequency(centres[i], rate);
    }
    std::vector<TBiquadCoefficients> sections;
    for (std::size_t i = 0; i < bands; ++i) {
        const double db
            = 10.0 * Clamped(gains[i], -MaxFilterGainDb / 10, MaxFilterGainDb / 10, 0.0);
        // Bands above what the rate can carry, and flat bands, are left out of the chain.
        if (std::fabs(db) < 1e-3 || centres[i] >= 0.48 * rate || !(centres[i] > 0.0f)) {
            continue;
        }
        // Width in octaves: half the distance to each neighbour, or the one neighbour at an end.
        const double below = i > 0 ? std::log2(hz[i] / hz[i - 1]) : 0.0;
        const double above = i + 1 < bands ? std::log2(hz[i + 1] / hz[i]) : 0.0;
        double octaves
            = (below > 0.0 && above > 0.0) ? (below + above) / 2.0 : std::max(below, above);
        octaves = std::clamp(octaves > 0.0 ? octaves : 1.0, 0.1, 4.0);
        const double ratio = std::pow(2.0, octaves);
        const double q = std::sqrt(ratio) / (ratio - 1.0);
        sections.push_back(dsp::PeakSection(rate, hz[i], q, db));
    }
    return std::make_unique<TBiquadChainEffect>(format, std::move(sections));
}
