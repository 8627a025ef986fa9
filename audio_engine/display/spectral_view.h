#pragma once

// The spectral picture of the waveform display: for every pixel column of every channel lane the
// level spectrum around that column's frames (Hann-windowed FFT), low frequencies at the bottom of
// the lane and half the sample rate at the top. Levels are shaded from slot 10 (-100 dB and
// below) through slots 2 and 15 to slot 6 (0 dB). The levels are computed once per view (audio,
// visible range and size) and kept, so repainting the same view only shades them again.

#include "audio_engine/display/wave_painter.h"

#include <cstdint>
#include <memory>
#include <vector>

class TSpectrumFft;

class TSpectralView
{
public:
    TSpectralView();
    ~TSpectralView();
    TSpectralView(const TSpectralView &) = delete;
    TSpectralView &operator=(const TSpectralView &) = delete;

    /// Paints the lanes of `area` (background, selection band and spectrum).
    void Paint(TPixelView &view,
               const TRect &area,
               const TWaveScene &scene,
               const TWaveSummary &summary,
               Integer rate);
    /// Fills the level cache for a view without painting (the benchmark measures this).
    void
    Compute(const TRect &area, const TWaveScene &scene, const TWaveSummary &summary, Integer rate);
    /// How many times levels were computed (a repaint of an unchanged view adds none).
    Integer Computations() const { return FComputations; }
    /// FFT length used for a lane `laneHeight` pixels high.
    static Integer FftSize(Integer laneHeight);
    /// The shade of a bin of the given magnitude relative to full scale: 0 at -100 dB and below
    /// to 255 at 0 dB, rounded to the nearest of the 256 steps.
    static std::uint8_t Shade(double magnitude);
    /// The shades of the last view computed: per lane, row by row, one per column.
    const std::vector<std::uint8_t> &Levels() const { return FLevels; }

private:
    struct TKey
    {
        quint64 Revision = ~quint64(0);
        Int64 ViewStart = 0, ViewEnd = 0;
        Integer Width = 0, Height = 0, Channels = 0, Rate = 0;
        friend bool operator==(const TKey &, const TKey &) = default;
    };
    TKey FKey;
    std::vector<std::uint8_t> FLevels; // per lane, row by row, 0 (floor) .. 255 (0 dB)
    std::unique_ptr<TSpectrumFft> FFft;
    std::vector<float> FFrames;
    std::vector<double> FBins;
    Integer FComputations = 0;
};
