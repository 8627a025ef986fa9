#include "platform/win/gdi/regions.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/paint_ops.h"
#include "platform/win/gdi/internal/raster.h"

#include <algorithm>

using namespace gdi_internal;

namespace {

// Rasterised region shapes stop this far out: no surface is larger.
TSpanSet RegionSpans()
{
    constexpr Integer Reach = MaxBitmapExtent;
    return TSpanSet(TRect{-Reach, -Reach, Reach, Reach});
}

QRect NormalRect(Integer left, Integer top, Integer right, Integer bottom)
{
    // Regions far beyond any surface are cut at the coordinate limit.
    left = TDeviceContext::Clamped(left);
    top = TDeviceContext::Clamped(top);
    right = TDeviceContext::Clamped(right);
    bottom = TDeviceContext::Clamped(bottom);
    if (left > right) {
        std::swap(left, right);
    }
    if (top > bottom) {
        std::swap(top, bottom);
    }
    return QRect(left, top, right - left, bottom - top);
}

Integer RegionType(const QRegion &region)
{
    if (region.isEmpty()) {
        return NULLREGION;
    }
    return region.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

HRGN NewRegion(const QRegion &region)
{
    auto object = std::make_unique<TRegionObject>();
    object->Region = region;
    return static_cast<HRGN>(RegisterObject(std::move(object), OBJ_REGION));
}

QRegion
RoundRectRegion(Integer left, Integer top, Integer right, Integer bottom, Integer cw, Integer ch)
{
    const QRect r = NormalRect(left, top, right, bottom);
    TSpanSet spans = RegionSpans();
    // Like the drawing functions, the shape ends one pixel before the right and bottom edge.
    AddRoundRectSpans(
        spans, r.left(), r.top(), r.left() + r.width() - 2, r.top() + r.height() - 2, cw, ch);
    return RegionFromSpans(spans);
}

TDeviceContext *Dc(HDC dc)
{
    return AsDc(dc);
}

QRect LogicalRectToDevice(
    TDeviceContext &dc, Integer left, Integer top, Integer right, Integer bottom)
{
    const TRect d = dc.ToDevice(TRect{left, top, right, bottom});
    return NormalRect(d.Left, d.Top, d.Right, d.Bottom);
}

// The clip region as a whole, treating "no clip" as the device area.
QRegion EffectiveClip(TDeviceContext &dc)
{
    const TDcState &s = dc.State();
    if (s.HasClip) {
        return s.Clip;
    }
    const TRect b = dc.DeviceBounds();
    return QRegion(b.Left, b.Top, b.Width(), b.Height());
}

Integer SetClip(TDeviceContext &dc, const QRegion &clip)
{
    dc.State().HasClip = true;
    dc.State().Clip = clip;
    dc.InvalidateClip();
    return RegionType(dc.VisibleDeviceRegion());
}

} // namespace

HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom)
{
    return NewRegion(QRegion(NormalRect(left, top, right, bottom)));
}

HRGN CreateRectRgnIndirect(const TRect *rect)
{
    return rect == nullptr ? nullptr
                           : CreateRectRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

HRGN CreateRoundRectRgn(
    Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height)
{
    return NewRegion(RoundRectRegion(left, top, right, bottom, width, height));
}

HRGN CreateEllipticRgn(Integer left, Integer top, Integer right, Integer bottom)
{
    return NewRegion(
        RoundRectRegion(left, top, right, bottom, std::abs(right - left), std::abs(bottom - top)));
}

HRGN CreateEllipticRgnIndirect(const TRect *rect)
{
    return rect == nullptr ? nullptr
                           : CreateEllipticRgn(rect->Left, rect->Top, rect->Right, rect->Bottom);
}

HRGN CreatePolygonRgn(const TPoint *points, Integer count, Integer fillMode)
{
    if (points == nullptr || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
        return nullptr;
    }
    TSpanSet spans = RegionSpans();
    AddPolygonSpans(spans, points, count, fillMode);
    return NewRegion(RegionFromSpans(spans));
}

BOOL SetRectRgn(HRGN region, Integer left, Integer top, Integer right, Integer bottom)
{
    TRegionObject *r = AsRegion(region);
    if (r == nullptr) {
        return 0;
    }
    r->Region = QRegion(NormalRect(left, top, right, bottom));
    return 1;
}

Integer CombineRgn(HRGN dest, HRGN src1, HRGN src2, Integer mode)
{
    TRegionObject *d = AsRegion(dest);
    const TRegionObject *a = AsRegion(src1);
    const TRegionObject *b = AsRegion(src2);
    if (d == nullptr || a == nullptr) {
        return RGN_ERROR;
    }
    if (mode == RGN_COPY) {
        d->Region = a->Region;
        return RegionType(d->Region);
    }
    if (b == nullptr) {
        return RGN_ERROR;
    }
    switch (mode) {
    case RGN_AND:
        d->Region = a->Region.intersected(b->Region);
        break;
    case RGN_OR:
        d->Region = a->Region.united(b->Region);
        break;
    case RGN_XOR:
        d->Region = a->Region.xored(b->Region);
        break;
    case RGN_DIFF:
        d->Region = a->Region.subtracted(b->Region);
        break;
    default:
        return RGN_ERROR;
    }
    return RegionType(d->Region);
}

BOOL EqualRgn(HRGN a, HRGN b)
{
    const TRegionObject *ra = AsRegion(a);
    const TRegionObject *rb = AsRegion(b);
    if (ra == nullptr || rb == nullptr) {
        return 0;
    }
    return ra->Region == rb->Region ? 1 : 0;
}

Integer OffsetRgn(HRGN region, Integer dx, Integer dy)
{
    TRegionObject *r = AsRegion(region);
    if (r == nullptr) {
        return RGN_ERROR;
    }
    r->Region.translate(dx, dy);
    return RegionType(r->Region);
}

Integer GetRgnBox(HRGN region, TRect *box)
{
    const TRegionObject *r = AsRegion(region);
    if (r == nullptr || box == nullptr) {
        return RGN_ERROR;
    }
    const QRect b = r->Region.boundingRect();
    *box = r->Region.isEmpty()
               ? TRect{}
               : TRect{b.left(), b.top(), b.left() + b.width(), b.top() + b.height()};
    return RegionType(r->Region);
}

BOOL PtInRegion(HRGN region, Integer x, Integer y)
{
    const TRegionObject *r = AsRegion(region);
    return r != nullptr && r->Region.contains(QPoint(x, y)) ? 1 : 0;
}

BOOL RectInRegion(HRGN region, const TRect *rect)
{
    const TRegionObject *r = AsRegion(region);
    if (r == nullptr || rect == nullptr) {
        return 0;
    }
    return r->Region.intersects(NormalRect(rect->Left, rect->Top, rect->Right, rect->Bottom)) ? 1
                                                                                              : 0;
}

Integer GetRegionRects(HRGN region, TRect *rects, Integer capacity)
{
    const TRegionObject *r = AsRegion(region);
    if (r == nullptr) {
        return 0;
    }
    Integer n = 0;
    for (const QRect &q : r->Region) {
        if (rects != nullptr && n < capacity) {
            rects[n] = TRect{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()};
        }
        ++n;
    }
    return n;
}

namespace {

// Paints a region given in logical coordinates with a brush and a binary or ternary operation.
BOOL PaintRegion(HDC dc, HRGN region, HBRUSH brush, bool useRop2, DWORD rop3)
{
    TDeviceContext *context = Dc(dc);
    const TRegionObject *r = AsRegion(region);
    TPixelBuffer *px = context == nullptr ? nullptr : context->Pixels();
    if (context == nullptr || r == nullptr) {
        return 0;
    }
    if (px == nullptr) {
        return 1;
    }
    const TPoint shift = context->LogicalShift();
    const QRegion device = r->Region.translated(shift.X, shift.Y);
    const TRealizedBrush realized = TRealizedBrush::Realize(*context, brush, *px);
    if (useRop2) {
        PaintSpans(*context, SpansFromRegion(device), realized, context->State().Rop2);
        return 1;
    }
    for (const QRect &q : device) {
        PaintPatternRect(*context,
                         TRect{q.left(), q.top(), q.left() + q.width(), q.top() + q.height()},
                         realized,
                         rop3);
    }
    return 1;
}

} // namespace

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush)
{
    if (AsBrush(ResolveBrush(brush)) == nullptr) {
        return 0;
    }
    return PaintRegion(dc, region, brush, false, PATCOPY);
}

BOOL PaintRgn(HDC dc, HRGN region)
{
    TDeviceContext *context = Dc(dc);
    return context == nullptr ? 0 : PaintRegion(dc, region, context->State().Brush, true, 0);
}

BOOL InvertRgn(HDC dc, HRGN region)
{
    return PaintRegion(dc, region, nullptr, false, DSTINVERT);
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, Integer width, Integer height)
{
    const TRegionObject *r = AsRegion(region);
    if (r == nullptr || width <= 0 || height <= 0 || AsBrush(ResolveBrush(brush)) == nullptr) {
        return 0;
    }
    // The band is what erosion by width x height removes from the region.
    QRegion eroded = r->Region;
    for (Integer dx = -width; dx <= width; dx += width) {
        for (Integer dy = -height; dy <= height; dy += height) {
            eroded &= r->Region.translated(dx, dy);
        }
    }
    auto band = std::make_unique<TRegionObject>();
    band->Region = r->Region.subtracted(eroded);
    HRGN temp = static_cast<HRGN>(RegisterObject(std::move(band), OBJ_REGION));
    const BOOL ok = PaintRegion(dc, temp, brush, false, PATCOPY);
    DeleteObject(temp);
    return ok;
}

Integer SelectClipRgn(HDC dc, HRGN region)
{
    return ExtSelectClipRgn(dc, region, RGN_COPY);
}

Integer ExtSelectClipRgn(HDC dc, HRGN region, Integer mode)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr) {
        return RGN_ERROR;
    }
    const TRegionObject *r = AsRegion(region);
    if (region == nullptr) {
        if (mode != RGN_COPY) {
            return RGN_ERROR;
        }
        context->State().HasClip = false;
        context->State().Clip = QRegion();
        context->InvalidateClip();
        return RegionType(context->VisibleDeviceRegion());
    }
    if (r == nullptr) {
        return RGN_ERROR;
    }
    const QRegion current = EffectiveClip(*context);
    switch (mode) {
    case RGN_COPY:
        return SetClip(*context, r->Region);
    case RGN_AND:
        return SetClip(*context, current.intersected(r->Region));
    case RGN_OR:
        return SetClip(*context, current.united(r->Region));
    case RGN_XOR:
        return SetClip(*context, current.xored(r->Region));
    case RGN_DIFF:
        return SetClip(*context, current.subtracted(r->Region));
    default:
        return RGN_ERROR;
    }
}

Integer GetClipRgn(HDC dc, HRGN region)
{
    TDeviceContext *context = Dc(dc);
    TRegionObject *r = AsRegion(region);
    if (context == nullptr || r == nullptr) {
        return -1;
    }
    if (!context->State().HasClip) {
        return 0;
    }
    r->Region = context->State().Clip;
    return 1;
}

Integer GetClipBox(HDC dc, TRect *box)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr || box == nullptr) {
        return RGN_ERROR;
    }
    const QRegion &visible = context->VisibleDeviceRegion();
    if (visible.isEmpty()) {
        *box = TRect{};
        return NULLREGION;
    }
    const QRect b = visible.boundingRect();
    const TPoint tl = context->ToLogical(TPoint{b.left(), b.top()});
    *box = TRect{tl.X, tl.Y, tl.X + b.width(), tl.Y + b.height()};
    return RegionType(visible);
}

Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr) {
        return RGN_ERROR;
    }
    return SetClip(*context,
                   EffectiveClip(*context).subtracted(
                       LogicalRectToDevice(*context, left, top, right, bottom)));
}

Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr) {
        return RGN_ERROR;
    }
    const QRegion rect(LogicalRectToDevice(*context, left, top, right, bottom));
    return SetClip(*context,
                   context->State().HasClip ? context->State().Clip.intersected(rect) : rect);
}

Integer OffsetClipRgn(HDC dc, Integer dx, Integer dy)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr) {
        return RGN_ERROR;
    }
    if (context->State().HasClip) {
        context->State().Clip.translate(dx, dy);
        context->InvalidateClip();
    }
    return RegionType(context->VisibleDeviceRegion());
}

BOOL PtVisible(HDC dc, Integer x, Integer y)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr) {
        return 0;
    }
    const TPoint d = context->ToDevice(TPoint{x, y});
    return context->VisibleDeviceRegion().contains(QPoint(d.X, d.Y)) ? 1 : 0;
}

BOOL RectVisible(HDC dc, const TRect *rect)
{
    TDeviceContext *context = Dc(dc);
    if (context == nullptr || rect == nullptr) {
        return 0;
    }
    return context->VisibleDeviceRegion().intersects(
               LogicalRectToDevice(*context, rect->Left, rect->Top, rect->Right, rect->Bottom))
               ? 1
               : 0;
}
