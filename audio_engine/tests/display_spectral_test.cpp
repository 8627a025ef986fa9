/*
 * Checks the spectrum transform and the spectral view built on it against slower, direct
 * calculations. A sine of known level tests the decibel scale, then the view's shade for a
 * magnitude is compared with the one found through the logarithm, and finally whole computed views
 * are compared pixel by pixel with spectra taken one column at a time. Both shade comparisons go
 * through ShadeOfDecibels, so a change to the mapping there changes what the view is expected to
 * draw. Random input uses fixed seeds, so a failure can be repeated.
 */
#include "audio_engine/display/spectral_view.h"
#include "audio_engine/display/spectrum_fft.h"
#include "audio_engine/tests/display_support.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

using namespace display_test;

namespace {

/// The shade of a level in dB as the spectral view has always drawn it.
std::uint8_t ShadeOfDecibels(float db)
{
    // Levels outside -100..0 dB take the shade of the nearer end. Within it the scale is linear:
    // -50 dB gives 127.5, which lround takes up to 128.
    db = std::clamp(db, -100.0f, 0.0f);
    return std::uint8_t(std::lround((db + 100.0f) / 100.0f * 255.0f));
}

std::uint8_t ShadeByLogarithm(double magnitude)
{
    return ShadeOfDecibels(TSpectrumFft::Decibels(magnitude));
}

TEST(SpectrumFft, FullScaleSineReadsZeroDbInItsBinWithEveryWindow)
{
    const Integer n = 1024;
    std::vector<float> sine(static_cast<std::size_t>(n));
    for (Integer i = 0; i < n; ++i) {
        // Exactly 64 cycles fit into the 1024 samples, so the tone falls on one bin and its peak
        // isn't split between neighbours.
        sine[std::size_t(i)] = float(std::sin(2.0 * M_PI * 64 * i / n)); // centred on bin 64
    }
    std::vector<float> levels;
    // 99 lies outside the run 0..3 and must still yield a working window.
    for (const Integer window : {0, 1, 2, 3, 99}) {
        TSpectrumFft fft(n, window);
        fft.Levels(sine.data(), 1, levels);
        // A real signal of n samples has n / 2 + 1 distinct bins, here 513, from 0 Hz to half the
        // sample rate.
        ASSERT_EQ(levels.size(), std::size_t(n / 2 + 1));
        EXPECT_NEAR(levels[64], 0.0, 0.05) << "window " << window;
        EXPECT_LT(levels[200], -60.0f) << "window " << window;
    }
    // 1000, unlike 1024, isn't a power of two, and the constructor has to refuse it.
    EXPECT_THROW(TSpectrumFft(1000), EAudioArgumentError);
}

TEST(SpectralView, ShadesAreThoseOfTheLogarithmBitForBit)
{
    // Magnitudes spread over the whole range and, around the edge between every two shades
    // (found here through the logarithm), the doubles next to it one by one and a little
    // further out.
    std::vector<double> magnitudes = {0.0,
                                      1e-300,
                                      1e-10,
                                      std::nextafter(1e-10, 1.0),
                                      1.0,
                                      2.0,
                                      std::numeric_limits<double>::infinity(),
                                      std::numeric_limits<double>::quiet_NaN()};
    std::mt19937 random(7);
    // Drawing the exponent gives each decade an equal share; drawing the magnitude itself would
    // leave hardly any small values.
    std::uniform_real_distribution<double> exponent(-13.0, 1.0);
    for (Integer i = 0; i < 200000; ++i) {
        magnitudes.push_back(std::pow(10.0, exponent(random)));
    }
    for (Integer shade = 1; shade < 256; ++shade) {
        // The least magnitude of the shade, halving the interval down to neighbouring doubles.
        double below = 0.0;
        double edge = 1.0;
        // Throughout, `below` has a lower shade than the one sought and `edge` has at least that
        // shade. The loop ends when the midpoint rounds onto one of the two, which means that no
        // double lies between them.
        for (double mid = 0.5; mid > below && mid < edge; mid = below + (edge - below) / 2.0) {
            (ShadeByLogarithm(mid) >= shade ? edge : below) = mid;
        }
        for (const double spread : {1e-12, 1e-10, 1e-9, 2e-9, 1e-8, 1e-6}) {
            magnitudes.push_back(edge * (1.0 - spread));
            magnitudes.push_back(edge * (1.0 + spread));
        }
        double up = edge;
        double down = edge;
        magnitudes.push_back(edge);
        for (Integer step = 0; step < 100; ++step) {
            // Each push also advances the variable, so the steps walk 100 consecutive doubles away
            // from the edge on either side.
            magnitudes.push_back(up = std::nextafter(up, 2.0));
            magnitudes.push_back(down = std::nextafter(down, 0.0));
        }
    }
    Integer wrong = 0;
    for (const double m : magnitudes) {
        // Counts each mismatch but describes only the first four, so that a broken table doesn't
        // flood the log.
        if (TSpectralView::Shade(m) != ShadeByLogarithm(m) && ++wrong < 5) {
            ADD_FAILURE() << "magnitude " << m << ": shade " << int(TSpectralView::Shade(m))
                          << ", through the logarithm " << int(ShadeByLogarithm(m));
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST(SpectralView, EachColumnShowsTheShadesOfItsSpectrum)
{
    // A rising tone over noise in one channel and a quieter falling one in the other, shown
    // whole and from inside; every column of every lane against the spectrum of the frames
    // around it (silence outside the document) taken one column at a time.
    const Integer frames = 120000;
    std::vector<float> v(std::size_t(frames) * 2);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> noise(-0.01f, 0.01f);
    for (Integer f = 0; f < frames; ++f) {
        const double t = double(f) / 44100.0;
        // The phase (200 + 4000t)t makes the pitch rise as 200 + 8000t, reaching about 21970 Hz at
        // the end, just under half the sample rate.
        v[std::size_t(f) * 2]
            = float(0.8 * std::sin(2.0 * M_PI * (200.0 + 4000.0 * t) * t)) + noise(random);
        v[std::size_t(f) * 2 + 1] = float(0.05 * std::sin(2.0 * M_PI * (9000.0 - 3000.0 * t) * t));
    }
    TWaveSummary summary;
    summary.Update(ListOf(v, 2));
    // 181 rows don't divide evenly between two lanes, so the lane height is asked for again per
    // channel below.
    const TRect area{0, 0, 150, 181};
    // The whole document puts 800 frames in a column; the inner view has under 7, so the spectra
    // of neighbouring columns overlap almost entirely.
    for (const auto &[start, end] : {std::pair<Int64, Int64>{0, frames}, {30011, 31011}}) {
        TWaveScene scene;
        scene.ViewStart = start;
        scene.ViewEnd = end;
        TSpectralView view;
        view.Compute(area, scene, summary, 44100);
        const Integer laneHeight = wave_geometry::Lane(area, 2, 0).Height();
        const Integer n = TSpectralView::FftSize(laneHeight);
        TSpectrumFft fft(n);
        std::vector<float> window(std::size_t(n) * 2);
        std::vector<float> db;
        Integer wrong = 0;
        for (Integer x = 0; x < area.Width(); ++x) {
            const Int64 a = wave_geometry::FrameAt(x, start, end, area.Width());
            const Int64 b = wave_geometry::FrameAt(x + 1, start, end, area.Width());
            // Centres the n frames on the middle of the column. Column 0 of the whole view covers
            // 0..800, so its window starts at 400 - n / 2, which can lie before the document.
            const Int64 first = (a + b) / 2 - n / 2;
            for (Integer i = 0; i < 2 * n; ++i) {
                const Int64 at = first * 2 + i;
                window[std::size_t(i)] = at >= 0 && at < Int64(v.size()) ? v[std::size_t(at)] : 0;
            }
            for (Integer c = 0; c < 2; ++c) {
                // The frames are interleaved: starting at `c` with a stride of 2 picks out one
                // channel.
                fft.Levels(window.data() + c, 2, db);
                const TRect lane = wave_geometry::Lane(area, 2, c);
                const Integer h = lane.Height();
                for (Integer row = 0; row < h; ++row) {
                    // The bottom row takes bin 0 and the top row bin n / 2; rows between them
                    // round down to a bin.
                    const auto want
                        = ShadeOfDecibels(db[std::size_t((h - 1 - row) * (n / 2) / (h - 1))]);
                    // The levels are stored row by row across the whole area, not per lane, hence
                    // the lane's top in the index.
                    const std::uint8_t got
                        = view.Levels()[std::size_t(lane.Top + row) * std::size_t(area.Width())
                                        + std::size_t(x)];
                    if (got != want && ++wrong < 5) {
                        ADD_FAILURE() << "view " << start << ".." << end << " column " << x
                                      << " channel " << c << " row " << row << ": " << int(got)
                                      << ", the spectrum gives " << int(want);
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
