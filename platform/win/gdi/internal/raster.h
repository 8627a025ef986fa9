#pragma once

// Our own rasteriser: which pixels a line, polygon, ellipse or rounded rectangle covers, with the
// platform's rules. Pixel (x, y) is sampled at the integer point (x, y); a filled shape contains
// the samples inside it with left and top edges included and right and bottom edges excluded,
// so that a polygon from (0, 0) to (4, 4) fills 4 x 4 pixels and shapes that share an edge do
// not overlap. Lines are Bresenham lines without their last pixel.

#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/internal/clip_rects.h"

#include <QRegion>

namespace gdi_internal {

struct TPointF
{
    double X = 0;
    double Y = 0;
};

/// Calls plot(x, y) for every pixel of the line from a to b, b itself excluded.
template<class F>
void ForLinePixels(TPoint a, TPoint b, F &&plot)
{
    const Integer dx = b.X > a.X ? b.X - a.X : a.X - b.X;
    const Integer dy = b.Y > a.Y ? b.Y - a.Y : a.Y - b.Y;
    const Integer sx = b.X >= a.X ? 1 : -1;
    const Integer sy = b.Y >= a.Y ? 1 : -1;
    Integer x = a.X;
    Integer y = a.Y;
    if (dx >= dy) {
        Int64 d = 2 * Int64(dy) - dx;
        for (Integer i = 0; i < dx; ++i) {
            plot(x, y);
            if (d > 0) {
                y += sy;
                d -= 2 * Int64(dx);
            }
            d += 2 * Int64(dy);
            x += sx;
        }
    } else {
        Int64 d = 2 * Int64(dx) - dy;
        for (Integer i = 0; i < dy; ++i) {
            plot(x, y);
            if (d > 0) {
                x += sx;
                d -= 2 * Int64(dy);
            }
            d += 2 * Int64(dx);
            y += sy;
        }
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
