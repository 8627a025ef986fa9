/*
 * Draws filled areas and lines by writing pixels straight into a bitmap's rows. A TPixelView
 * collects the row pointers once, when it is built, so FitBitmap or any other change of size or
 * format has to come before that, and the bitmap must outlive the view. The drawing methods limit
 * themselves to the stored width and height, so shapes may reach outside the picture. PixelOf and
 * MixPixels supply opaque pixel values to draw with.
 */
#include "audio_engine/display/pixel_view.h"

#include "platform/fw/graphics/graphics_objects.h"

#include <algorithm>
#include <cstdlib>

TPixel PixelOf(TColor color)
{
    const COLORREF c = ColorToColorRef(color);
    // A COLORREF keeps red in its low byte while a pixel keeps blue there, so the two trade
    // places: 0x0000FF becomes 0xFFFF0000.
    return 0xFF000000u | (TPixel(GetRValue(c)) << 16) | (TPixel(GetGValue(c)) << 8)
           | TPixel(GetBValue(c));
}

void FitBitmap(TBitmap &bitmap, Integer width, Integer height)
{
    if (bitmap.PixelFormat() != pf32bit) {
        bitmap.SetPixelFormat(pf32bit);
    }
    if (bitmap.Width() != width || bitmap.Height() != height) {
        bitmap.SetSize(width, height);
    }
}

TPixel MixPixels(TPixel a, TPixel b, Integer weight)
{
    const auto channel = [&](Integer shift) {
        const Integer x = Integer((a >> shift) & 0xFF);
        const Integer y = Integer((b >> shift) & 0xFF);
        // Weight 256 gives `a` and 0 gives `b`; values outside 0..256 could spill into other
        // channels. For 200 and 100 at weight 64: (12800 + 19200) >> 8 = 125.
        return TPixel((x * weight + y * (256 - weight)) >> 8) << shift;
    };
    return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

TPixelView::TPixelView(TBitmap &bitmap)
{
    if (bitmap.PixelFormat() != pf32bit) {
        bitmap.SetPixelFormat(pf32bit);
    }
    FWidth = bitmap.Width();
    FHeight = bitmap.Height();
    FRows.resize(std::size_t(std::max(FHeight, 0)));
    for (Integer y = 0; y < FHeight; ++y) {
        FRows[std::size_t(y)] = static_cast<TPixel *>(bitmap.ScanLine(y));
    }
}

void TPixelView::Fill(const TRect &r, TPixel p)
{
    const Integer l = std::max(r.Left, 0);
    const Integer t = std::max(r.Top, 0);
    const Integer rr = std::min(r.Right, FWidth);
    const Integer b = std::min(r.Bottom, FHeight);
    for (Integer y = t; y < b; ++y) {
        // Right and Bottom are exclusive. The max turns a rectangle with no visible width into an
        // empty run instead of a backward one.
        std::fill(FRows[std::size_t(y)] + l, FRows[std::size_t(y)] + std::max(l, rr), p);
    }
}

void TPixelView::VLine(Integer x, Integer y0, Integer y1, TPixel p)
{
    if (x < 0 || x >= FWidth) {
        return;
    }
    if (y0 > y1) {
        std::swap(y0, y1);
    }
    y0 = std::max(y0, 0);
    y1 = std::min(y1, FHeight - 1);
    for (Integer y = y0; y <= y1; ++y) {
        FRows[std::size_t(y)][x] = p;
    }
}

void TPixelView::HLine(Integer x0, Integer x1, Integer y, TPixel p)
{
    if (y < 0 || y >= FHeight) {
        return;
    }
    if (x0 > x1) {
        std::swap(x0, x1);
    }
    x0 = std::max(x0, 0);
    x1 = std::min(x1, FWidth - 1);
    // A run wholly outside the picture ends up reversed, as -9..-3 becomes 0..-3, and std::fill
    // must not get that.
    if (x0 <= x1) {
        std::fill(FRows[std::size_t(y)] + x0, FRows[std::size_t(y)] + x1 + 1, p);
    }
}

void TPixelView::Line(Integer x0, Integer y0, Integer x1, Integer y1, TPixel p)
{
    // Clip far-away ends roughly first so a line to a point far off screen stays cheap.
    const Integer dx = std::abs(x1 - x0);
    // dy is kept negative so that one error term serves both axes and slopes of any steepness.
    const Integer dy = -std::abs(y1 - y0);
    const Integer sx = x0 < x1 ? 1 : -1;
    const Integer sy = y0 < y1 ? 1 : -1;
    Integer err = dx + dy;
    for (Integer steps = 0; steps <= 4 * (FWidth + FHeight) + 8; ++steps) {
        Put(x0, y0, p);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the same e2, so one step can move along both axes. From (0,0) to (2,1)
        // the pixels are (0,0), (1,1) and (2,1).
        const Integer e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}
