#pragma once

// Direct drawing into the 32-bit rows of a bitmap (blue, green, red, alpha in memory), for the
// displays that draw thousands of lines a frame: filling, vertical and horizontal runs, lines and
// mixing colours, clipped to the picture. Text and edges go through the bitmap's canvas instead.

#include "platform/fw/graphics/bitmap.h"

#include <cstdint>
#include <vector>

using TPixel = std::uint32_t;

/// The pixel of a colour (0x00BBGGRR, system colours resolved), fully opaque.
TPixel PixelOf(TColor color);
/// Makes `bitmap` a 32-bit picture of the size (kept as it is when it already is one).
void FitBitmap(TBitmap &bitmap, Integer width, Integer height);
/// `a` weighted `weight` of 256 against `b`.
TPixel MixPixels(TPixel a, TPixel b, Integer weight);

class TPixelView
{
public:
    TPixelView() = default;
    /// The rows of a 32-bit bitmap (converted to 32 bits first when it is not).
    explicit TPixelView(TBitmap &bitmap);

    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    TPixel *Row(Integer y) const { return FRows[std::size_t(y)]; }
    TPixel Get(Integer x, Integer y) const { return FRows[std::size_t(y)][x]; }
    void Put(Integer x, Integer y, TPixel p)
    {
        if (x >= 0 && y >= 0 && x < FWidth && y < FHeight) {
            FRows[std::size_t(y)][x] = p;
        }
    }
    void Fill(const TRect &r, TPixel p);
    /// Pixels y0..y1 inclusive (either order) of column x.
    void VLine(Integer x, Integer y0, Integer y1, TPixel p);
    /// Pixels x0..x1 inclusive of row y.
    void HLine(Integer x0, Integer x1, Integer y, TPixel p);
    /// A line with both ends drawn.
    void Line(Integer x0, Integer y0, Integer x1, Integer y1, TPixel p);

private:
    std::vector<TPixel *> FRows;
    Integer FWidth = 0;
    Integer FHeight = 0;
};
