#pragma once

// Where the rulers of the waveform display put their labelled ticks and what the labels say.
// Pure functions of the view, so each format can be checked on its own.
//
// Horizontal ruler: format 1 counts samples ("0", "25000"), format 2 shows time as m:ss.dddd
// (minutes unbounded, four decimals of a second: "1:02.5000"). Ticks fall on round steps (1, 2,
// 5 times a power of ten samples; for time 0.1 ms up to an hour in steps a clock would use),
// the smallest step whose labels keep `minSpacing` pixels apart.
//
// Vertical ruler, for one channel lane whose half height shows amplitudes up to `range` (1 is
// full scale): format 1 sample values of 16-bit audio ("16384"), 2 normalized values ("0.5"),
// 3 decibels ("-6", the centre "-inf"). Labels mirror around the centre line.

#include "platform/win/types.h"

#include <QString>

#include <vector>

struct TRulerTick
{
    Integer Pos = 0; // x in the waveform area, or y from the lane's top
    QString Text;
    friend bool operator==(const TRulerTick &, const TRulerTick &) = default;
};

namespace ruler_ticks {

inline constexpr Integer FormatSamples = 1;
inline constexpr Integer FormatTime = 2;
inline constexpr Integer FormatValues = 1;
inline constexpr Integer FormatNormalized = 2;
inline constexpr Integer FormatDecibels = 3;

/// "m:ss.dddd" of a frame at a rate (rounded to the nearest ten-thousandth of a second).
QString TimeText(Int64 frame, Integer rate);

/// Ticks of the horizontal ruler for frames viewStart..viewEnd over `width` pixels.
std::vector<TRulerTick> Horizontal(Integer format,
                                   Int64 viewStart,
                                   Int64 viewEnd,
                                   Integer rate,
                                   Integer width,
                                   Integer minSpacing);

/// Ticks of the vertical ruler for a lane `height` pixels high.
std::vector<TRulerTick> Vertical(Integer format, double range, Integer height, Integer minSpacing);

/// Ticks of the vertical ruler over a lane of the spectral view: 0 Hz at the bottom, half the
/// rate at the top, labelled in Hz below 1 kHz and in kHz above ("500", "5k").
std::vector<TRulerTick> Frequency(Integer rate, Integer height, Integer minSpacing);

} // namespace ruler_ticks
