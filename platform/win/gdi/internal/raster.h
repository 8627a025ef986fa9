#pragma once

// Our own rasteriser: which pixels a line, polygon, ellipse or rounded rectangle covers, with the
// platform's rules. Pixel (x, y) is sampled at the integer point (x, y); a filled shape contains
// the samples inside it with left and top edges included and right and bottom edges excluded,
// so that a polygon from (0, 0) to (4, 4) fills 4 x 4 pixels and shapes that share an edge do
// not overlap. Lines are Bresenham lines without their last pixel.

#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/internal/clip_rects.h"

#include <QRegion>

#include <algorithm>

namespace gdi_internal {

struct TPointF
{
    double X = 0;
    double Y = 0;
};

/// Calls plot(x, y) for every pixel of the line from a to b, b itself excluded, skipping the
/// steps whose major coordinate lies outside bounds (half-open) without changing which pixels
/// the rest of the line takes.
template<class F>
void ForLinePixels(TPoint a, TPoint b, const TRect &bounds, F &&plot)
{
    const Int64 dx = b.X > a.X ? Int64(b.X) - a.X : Int64(a.X) - b.X;
    const Int64 dy = b.Y > a.Y ? Int64(b.Y) - a.Y : Int64(a.Y) - b.Y;
    const bool xMajor = dx >= dy;
    const Int64 major = xMajor ? dx : dy;
    const Int64 minor = xMajor ? dy : dx;
    const Integer sMajor = (xMajor ? b.X >= a.X : b.Y >= a.Y) ? 1 : -1;
    const Integer sMinor = (xMajor ? b.Y >= a.Y : b.X >= a.X) ? 1 : -1;
    const Int64 start = xMajor ? a.X : a.Y;
    const Int64 low = xMajor ? bounds.Left : bounds.Top;
    const Int64 high = xMajor ? bounds.Right : bounds.Bottom;
    // Steps i whose major coordinate start + sMajor * i lies in [low, high).
    Int64 first = sMajor > 0 ? low - start : start - high + 1;
    Int64 last = sMajor > 0 ? high - start : start - low + 1;
    first = std::max<Int64>(first, 0);
    last = std::min<Int64>(last, major);
    if (first >= last) {
        return;
    }
    // The state the step-by-step walk has at step `first`: minor steps taken so far and the
    // decision variable.
    Int64 steps = (2 * minor * first + major - 1) / (2 * major);
    Int64 d = 2 * minor - major + 2 * minor * first - 2 * major * steps;
    Int64 m = start + sMajor * first;
    Int64 n = (xMajor ? a.Y : a.X) + sMinor * steps;
    for (Int64 i = first; i < last; ++i) {
        if (xMajor) {
            plot(Integer(m), Integer(n));
        } else {
            plot(Integer(n), Integer(m));
        }
        if (d > 0) {
            n += sMinor;
            d -= 2 * major;
        }
        d += 2 * minor;
        m += sMajor;
    }
}

/// Fills polygons (each closed implicitly) with ALTERNATE or WINDING.
void AddPolygonSpans(TSpanSet &out,
                     const TPointF *points,
                     const Integer *counts,
                     Integer polygonCount,
                     Integer fillMode);
void AddPolygonSpans(TSpanSet &out, const TPoint *points, Integer count, Integer fillMode);

/// The ellipse inscribed in the inclusive pixel box [x0, x1] x [y0, y1].
void AddEllipseSpans(TSpanSet &out, Integer x0, Integer y0, Integer x1, Integer y1);
/// A rectangle over the inclusive pixel box whose corners are quarters of a cw x ch ellipse.
void AddRoundRectSpans(
    TSpanSet &out, Integer x0, Integer y0, Integer x1, Integer y1, Integer cw, Integer ch);
/// The pixels within diameter / 2 of a point (round line caps and joins).
void AddDiscSpans(TSpanSet &out, TPointF centre, double diameter);
/// A line of the given width from a to b: the band between them plus caps.
void AddWideLineSpans(TSpanSet &out, TPoint a, TPoint b, Integer width, UINT endCap);

/// The pixels of a shape that have a horizontal or vertical neighbour outside it: the one-pixel
/// outline a pen draws around a filled shape.
TSpanSet ShapeBorder(TSpanSet &shape);

QRegion RegionFromSpans(TSpanSet &spans);
TSpanSet SpansFromRegion(const QRegion &region);

} // namespace gdi_internal
