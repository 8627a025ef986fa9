/*
 * Generates repeatable tones and noise, runs one effect over a whole buffer and measures what
 * comes out. Samples are interleaved floats, and positions are counted in frames, so a sample's
 * index is frame * channels + channel. A typical test makes a signal, passes it through Apply and
 * compares Rms or CrossingRate before and after, with Db turning a level ratio into decibels.
 */
#pragma once

// Test signals and measurements for the effect processor tests.

#include "audio_engine/dsp/effect_catalog.h"
#include "audio_engine/dsp/effect_runner.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace dsp_test {

inline std::vector<float>
Tone(double hz, int rate, std::int64_t frames, int channels = 1, double amplitude = 0.5)
{
    std::vector<float> out(static_cast<std::size_t>(frames * channels));
    for (std::int64_t f = 0; f < frames; ++f) {
        // The phase comes from the frame number each time instead of being summed up, so rounding
        // errors do not build up over long tones.
        const float v
            = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * hz * f / rate));
        for (int c = 0; c < channels; ++c) {
            out[static_cast<std::size_t>(f * channels + c)] = v;
        }
    }
    return out;
}

// The length is in samples, not frames, so stereo callers pass twice the frame count. The fixed
// seed gives the same signal on each run.
inline std::vector<float> Noise(std::int64_t samples, unsigned seed = 7, float amplitude = 0.5f)
{
    std::mt19937 gen(seed);
    std::uniform_real_distribution<float> dist(-amplitude, amplitude);
    std::vector<float> out(static_cast<std::size_t>(samples));
    for (float &v : out) {
        v = dist(gen);
    }
    return out;
}

/// Root mean square of one channel from frame `from` on.
inline double Rms(const std::vector<float> &s, int channels, int channel = 0, std::int64_t from = 0)
{
    double sum = 0.0;
    std::int64_t n = 0;
    for (std::size_t i = static_cast<std::size_t>(from * channels + channel); i < s.size();
         i += static_cast<std::size_t>(channels)) {
        sum += static_cast<double>(s[i]) * s[i];
        ++n;
    }
    // A range without samples gives 0 instead of dividing by zero.
    return n > 0 ? std::sqrt(sum / static_cast<double>(n)) : 0.0;
}

// The floor keeps silence finite: a ratio of 0 gives -240 dB instead of minus infinity.
inline double Db(double ratio)
{
    return 20.0 * std::log10(std::max(ratio, 1e-12));
}

/// Upward zero crossings per second of one channel (a tone's frequency).
inline double
CrossingRate(const std::vector<float> &s, int channels, int rate, std::int64_t from = 0)
{
    // The first crossing only opens the interval, so the count equals the whole periods between
    // first and last. Crossings at frames 10, 20 and 30 at 1000 Hz give 2 * 1000 / 20 = 100 Hz.
    // With fewer than two crossings the result is 0. Only channel 0 is read.
    int crossings = 0;
    const std::int64_t frames = static_cast<std::int64_t>(s.size()) / channels;
    std::int64_t first = -1, last = -1;
    for (std::int64_t f = from + 1; f < frames; ++f) {
        if (s[static_cast<std::size_t>((f - 1) * channels)] < 0.0f
            && s[static_cast<std::size_t>(f * channels)] >= 0.0f) {
            if (first < 0) {
                first = f;
            } else {
                ++crossings;
            }
            last = f;
        }
    }
    return last > first ? crossings * static_cast<double>(rate) / static_cast<double>(last - first)
                        : 0.0;
}

inline std::vector<float>
Apply(const TEffectRequest &request, const TDspFormat &format, std::vector<float> samples)
{
    // The effect learns the total length before it runs, which ramps such as the fade depend on.
    // The returned buffer can be longer or shorter than the input, as with a speed change.
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / format.Channels;
    auto effect = CreateEffect(request, format, frames);
    return RunEffect(*effect, std::move(samples), TRunEnd::Whole);
}

inline const std::vector<float> &EqualizerCentres()
{
    static const std::vector<float> centres{
        31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};
    return centres;
}

} // namespace dsp_test
