// Pens and shapes: lines with dash styles, polygons, rectangles, ellipses and rounded rectangles.

#include "platform/win/gdi/drawing.h"

#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/paint_ops.h"
#include "platform/win/gdi/internal/raster.h"

#include <algorithm>
#include <vector>

using namespace gdi_internal;

namespace {

// Dash patterns of one-pixel pens: alternating runs of drawn and skipped pixels.
const std::vector<Integer> &DashPattern(UINT kind)
{
    static const std::vector<Integer> Dash{18, 6};
    static const std::vector<Integer> Dot{3, 3};
    static const std::vector<Integer> DashDot{9, 6, 3, 6};
    static const std::vector<Integer> DashDotDot{9, 3, 3, 3, 3, 3};
    static const std::vector<Integer> Alternate{1, 1};
    static const std::vector<Integer> Solid;
    switch (kind) {
    case PS_DASH:
        return Dash;
    case PS_DOT:
        return Dot;
    case PS_DASHDOT:
        return DashDot;
    case PS_DASHDOTDOT:
        return DashDotDot;
    case PS_ALTERNATE:
        return Alternate;
    default:
        return Solid;
    }
}

// Where shapes are worth rasterising: the visible area with a margin, so that outlines found
// at the cut are never seen.
TRect RasterLimits(TDeviceContext &dc, Integer margin = 4)
{
    const QRect b = dc.VisibleDeviceRegion().boundingRect();
    if (b.isEmpty()) {
        return TRect{};
    }
    return TRect{b.left() - margin,
                 b.top() - margin,
                 b.left() + b.width() + margin,
                 b.top() + b.height() + margin};
}

// The context's pen made concrete for its surface.
struct TStroke
{
    bool Null = true;
    bool Wide = false;
    Integer Width = 1;
    UINT Kind = PS_SOLID;
    UINT EndCap = PS_ENDCAP_ROUND;
    UINT Join = PS_JOIN_ROUND;
    DWORD Color = 0;
    DWORD Gap = 0;
    bool DrawGaps = false;
};

TStroke StrokeOf(TDeviceContext &dc)
{
    TStroke s;
    const TPenObject *pen = AsPen(dc.State().Pen);
    const TPixelBuffer *px = dc.Pixels();
    if (pen == nullptr || px == nullptr || pen->Kind() == PS_NULL) {
        return s;
    }
    s.Null = false;
    s.Kind = pen->Kind();
    s.Width = std::max(1, pen->Width);
    s.Wide = s.Width > 1;
    s.EndCap = pen->Style & PS_ENDCAP_MASK;
    s.Join = pen->Style & PS_JOIN_MASK;
    s.Color = px->NativeFromColor(pen->UsesDcColor ? dc.State().DcPenColor : pen->Color);
    s.Gap = px->NativeFromColor(dc.State().BkColor);
    s.DrawGaps = dc.State().BkMode == OPAQUE && s.Kind != PS_ALTERNATE;
    return s;
}

// One-pixel line from a to b (device coordinates), b excluded, continuing the dash pattern.
void StrokeThinLine(TDeviceContext &dc, const TStroke &s, TPoint a, TPoint b)
{
    const std::vector<Integer> &pattern = DashPattern(s.Kind);
    const TRect limits = RasterLimits(dc);
    TSpanSet on(limits);
    TSpanSet off(limits);
    Integer period = 0;
    for (Integer run : pattern) {
        period += run;
    }
    ForLinePixels(a, b, limits, [&](Integer x, Integer y) {
        bool drawn = true;
        if (period > 0) {
            Integer pos = dc.StyleCounter % period;
            for (std::size_t i = 0; i < pattern.size(); ++i) {
                if (pos < pattern[i]) {
                    drawn = (i % 2) == 0;
                    break;
                }
                pos -= pattern[i];
            }
            ++dc.StyleCounter;
        }
        (drawn ? on : off).Add(y, x, x + 1);
    });
    const Integer rop2 = dc.State().Rop2;
    PaintSpans(dc, on, TRealizedBrush::Solid(s.Color), rop2);
    if (s.DrawGaps) {
        PaintSpans(dc, off, TRealizedBrush::Solid(s.Gap), rop2);
    }
}

// Strokes a polyline (device coordinates). Wide pens paint the union of all segments once.
void StrokePath(TDeviceContext &dc, const std::vector<TPoint> &points, bool closed)
{
    const TStroke s = StrokeOf(dc);
    if (s.Null || points.size() < 2) {
        return;
    }
    const std::size_t segments = closed ? points.size() : points.size() - 1;
    if (!s.Wide) {
        for (std::size_t i = 0; i < segments; ++i) {
            StrokeThinLine(dc, s, points[i], points[(i + 1) % points.size()]);
        }
        return;
    }
    TSpanSet band(RasterLimits(dc));
    for (std::size_t i = 0; i < segments; ++i) {
        const TPoint a = points[i];
        const TPoint b = points[(i + 1) % points.size()];
        const bool first = i == 0 && !closed;
        const bool last = i + 1 == segments && !closed;
        AddWideLineSpans(band, a, b, s.Width, PS_ENDCAP_FLAT);
        if (first && s.EndCap != PS_ENDCAP_FLAT) {
            AddWideLineSpans(band, a, a, s.Width, s.EndCap);
        }
        if (last && s.EndCap != PS_ENDCAP_FLAT) {
            AddWideLineSpans(band, b, b, s.Width, s.EndCap);
        }
        if ((!last || closed) && s.Join == PS_JOIN_ROUND) {
            AddDiscSpans(band, TPointF{double(b.X), double(b.Y)}, s.Width);
        }
    }
    band.Normalize();
    PaintSpans(dc, band, TRealizedBrush::Solid(s.Color), dc.State().Rop2);
}

std::vector<TPoint> ToDevice(TDeviceContext &dc, const TPoint *points, Integer count)
{
    std::vector<TPoint> out;
    out.reserve(std::size_t(std::max(0, count)));
    for (Integer i = 0; i < count; ++i) {
        out.push_back(dc.ToDevice(points[i]));
    }
    return out;
}

TRealizedBrush BrushOf(TDeviceContext &dc)
{
    const TPixelBuffer *px = dc.Pixels();
    return px == nullptr ? TRealizedBrush::Null()
                         : TRealizedBrush::Realize(dc, dc.State().Brush, *px);
}

enum class TShape { Rectangle, Ellipse, RoundRect };

void AddShape(TSpanSet &out,
              TShape shape,
              Integer x0,
              Integer y0,
              Integer x1,
              Integer y1,
              Integer cw,
              Integer ch)
{
    switch (shape) {
    case TShape::Rectangle:
        if (x1 >= x0 && y1 >= y0) {
            out.AddRect(TRect{x0, y0, x1 + 1, y1 + 1});
        }
        break;
    case TShape::Ellipse:
        AddEllipseSpans(out, x0, y0, x1, y1);
        break;
    case TShape::RoundRect:
        AddRoundRectSpans(out, x0, y0, x1, y1, cw, ch);
        break;
    }
}

// Draws a closed shape over [left, right) x [top, bottom) with the pen and the brush.
BOOL DrawShape(HDC dc,
               TShape shape,
               Integer left,
               Integer top,
               Integer right,
               Integer bottom,
               Integer cw,
               Integer ch)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    if (context->Pixels() == nullptr) {
        return 1;
    }
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    const TPoint tl = context->ToDevice(TPoint{left, top});
    const TPoint br = context->ToDevice(TPoint{right, bottom});
    const TStroke s = StrokeOf(*context);
    const Integer rop2 = context->State().Rop2;
    const TRealizedBrush brush = BrushOf(*context);
    if (s.Null) {
        // Without a pen the filled shape ends one pixel before the right and bottom edge.
        TSpanSet fill(RasterLimits(*context));
        AddShape(fill, shape, tl.X, tl.Y, br.X - 2, br.Y - 2, cw, ch);
        fill.Normalize();
        PaintSpans(*context, fill, brush, rop2);
        return 1;
    }
    TSpanSet outer(RasterLimits(*context));
    TSpanSet inner(RasterLimits(*context));
    if (!s.Wide) {
        AddShape(outer, shape, tl.X, tl.Y, br.X - 1, br.Y - 1, cw, ch);
        TSpanSet border = ShapeBorder(outer);
        inner = outer;
        inner.Subtract(border);
        outer = std::move(border);
    } else {
        const Integer w = s.Width;
        // A centred pen covers [edge - w/2, edge - w/2 + w) on each side; an inside-frame pen
        // stays within the bounding box.
        const Integer out0 = s.Kind == PS_INSIDEFRAME ? 0 : w / 2;
        const Integer out1 = s.Kind == PS_INSIDEFRAME ? 0 : w - 1 - w / 2;
        const Integer x0 = tl.X - out0;
        const Integer y0 = tl.Y - out0;
        const Integer x1 = br.X - 1 + out1;
        const Integer y1 = br.Y - 1 + out1;
        AddShape(outer, shape, x0, y0, x1, y1, cw + out0 + out1, ch + out0 + out1);
        AddShape(inner,
                 shape,
                 x0 + w,
                 y0 + w,
                 x1 - w,
                 y1 - w,
                 std::max(0, cw - 2 * w + out0 + out1),
                 std::max(0, ch - 2 * w + out0 + out1));
        outer.Normalize();
        inner.Normalize();
        outer.Subtract(inner);
    }
    inner.Normalize();
    PaintSpans(*context, inner, brush, rop2);
    if (s.Kind == PS_SOLID || s.Kind == PS_INSIDEFRAME || s.Wide || shape != TShape::Rectangle) {
        PaintSpans(*context, outer, TRealizedBrush::Solid(s.Color), rop2);
        return 1;
    }
    // A dashed rectangle outline is the closed line through its corners.
    context->StyleCounter = 0;
    StrokePath(*context,
               {tl, TPoint{br.X - 1, tl.Y}, TPoint{br.X - 1, br.Y - 1}, TPoint{tl.X, br.Y - 1}},
               true);
    return 1;
}

} // namespace

BOOL MoveToEx(HDC dc, Integer x, Integer y, TPoint *previous)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    if (previous != nullptr) {
        *previous = context->State().CurrentPos;
    }
    context->State().CurrentPos = TPoint{x, y};
    context->StyleCounter = 0;
    return 1;
}

BOOL LineTo(HDC dc, Integer x, Integer y)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    const TPoint from = context->ToDevice(context->State().CurrentPos);
    const TPoint to = context->ToDevice(TPoint{x, y});
    StrokePath(*context, {from, to}, false);
    context->State().CurrentPos = TPoint{x, y};
    return 1;
}

BOOL Polyline(HDC dc, const TPoint *points, Integer count)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || points == nullptr || count < 2) {
        return 0;
    }
    context->StyleCounter = 0;
    StrokePath(*context, ToDevice(*context, points, count), false);
    return 1;
}

BOOL PolylineTo(HDC dc, const TPoint *points, DWORD count)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || points == nullptr) {
        return 0;
    }
    if (count == 0) {
        return 1;
    }
    std::vector<TPoint> path{context->ToDevice(context->State().CurrentPos)};
    for (DWORD i = 0; i < count; ++i) {
        path.push_back(context->ToDevice(points[i]));
    }
    StrokePath(*context, path, false);
    context->State().CurrentPos = points[count - 1];
    return 1;
}

BOOL PolyPolygon(HDC dc, const TPoint *points, const Integer *counts, Integer polygonCount)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || points == nullptr || counts == nullptr || polygonCount <= 0) {
        return 0;
    }
    std::vector<TPointF> all;
    for (Integer k = 0, offset = 0; k < polygonCount; offset += counts[k], ++k) {
        if (counts[k] < 2) {
            return 0;
        }
        for (Integer i = 0; i < counts[k]; ++i) {
            const TPoint d = context->ToDevice(points[offset + i]);
            all.push_back({double(d.X), double(d.Y)});
        }
    }
    if (context->Pixels() == nullptr) {
        return 1;
    }
    TSpanSet fill(RasterLimits(*context));
    AddPolygonSpans(fill, all.data(), counts, polygonCount, context->State().PolyFillMode);
    fill.Normalize();
    PaintSpans(*context, fill, BrushOf(*context), context->State().Rop2);
    for (Integer k = 0, offset = 0; k < polygonCount; offset += counts[k], ++k) {
        context->StyleCounter = 0;
        StrokePath(*context, ToDevice(*context, points + offset, counts[k]), true);
    }
    return 1;
}

BOOL Polygon(HDC dc, const TPoint *points, Integer count)
{
    return PolyPolygon(dc, points, &count, 1);
}

BOOL Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom)
{
    return DrawShape(dc, TShape::Rectangle, left, top, right, bottom, 0, 0);
}

BOOL Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom)
{
    return DrawShape(dc, TShape::Ellipse, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(
    HDC dc, Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height)
{
    constexpr Integer Largest = 1 << 29;
    return DrawShape(dc,
                     TShape::RoundRect,
                     left,
                     top,
                     right,
                     bottom,
                     std::clamp(width, 0, Largest),
                     std::clamp(height, 0, Largest));
}
