// Fills, pixels and block transfers.

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/dib_format.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/paint_ops.h"

#include <algorithm>

using namespace gdi_internal;

namespace {

// A logical rectangle in device coordinates, normalised.
TRect DeviceRect(TDeviceContext &dc, Integer left, Integer top, Integer right, Integer bottom)
{
    TRect r = dc.ToDevice(TRect{left, top, right, bottom});
    if (r.Left > r.Right) {
        std::swap(r.Left, r.Right);
    }
    if (r.Top > r.Bottom) {
        std::swap(r.Top, r.Bottom);
    }
    return r;
}

BOOL FillWithBrush(HDC dc, const TRect &logical, HBRUSH brush, DWORD rop)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr) {
        return 0;
    }
    TPixelBuffer *px = context->Pixels();
    if (px == nullptr) {
        return 1;
    }
    const TRect r = context->ToDevice(logical);
    PaintPatternRect(*context, r, TRealizedBrush::Realize(*context, brush, *px), rop);
    return 1;
}

} // namespace

Integer FillRect(HDC dc, const TRect *rect, HBRUSH brush)
{
    if (rect == nullptr || AsBrush(ResolveBrush(brush)) == nullptr) {
        return 0;
    }
    if (rect->IsEmpty()) {
        return AsDc(dc) != nullptr ? 1 : 0;
    }
    return FillWithBrush(dc, *rect, brush, PATCOPY);
}

Integer FrameRect(HDC dc, const TRect *rect, HBRUSH brush)
{
    if (rect == nullptr || AsBrush(ResolveBrush(brush)) == nullptr || AsDc(dc) == nullptr) {
        return 0;
    }
    const TRect &r = *rect;
    if (r.IsEmpty()) {
        return 1;
    }
    FillWithBrush(dc, TRect{r.Left, r.Top, r.Right, r.Top + 1}, brush, PATCOPY);
    FillWithBrush(dc, TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom}, brush, PATCOPY);
    FillWithBrush(dc, TRect{r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1}, brush, PATCOPY);
    FillWithBrush(dc, TRect{r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1}, brush, PATCOPY);
    return 1;
}

BOOL InvertRect(HDC dc, const TRect *rect)
{
    if (rect == nullptr) {
        return 0;
    }
    return FillWithBrush(dc, *rect, nullptr, DSTINVERT);
}

namespace {

// The surface pixel of a logical point when it lies in the visible area.
bool VisibleSurfacePoint(TDeviceContext &dc, Integer x, Integer y, TPoint &out)
{
    const TPoint d = dc.ToDevice(TPoint{x, y});
    out = TPoint{d.X + dc.SurfaceOffset().X, d.Y + dc.SurfaceOffset().Y};
    return dc.SurfaceClip().Contains(out.X, out.Y);
}

} // namespace

COLORREF SetPixel(HDC dc, Integer x, Integer y, COLORREF color)
{
    TDeviceContext *context = AsDc(dc);
    TPixelBuffer *px = context == nullptr ? nullptr : context->Pixels();
    TPoint s;
    if (px == nullptr || !VisibleSurfacePoint(*context, x, y, s)) {
        return CLR_INVALID;
    }
    const DWORD native = px->NativeFromColor(color);
    px->PutNative(s.X, s.Y, native);
    return px->ColorFromNative(native);
}

BOOL SetPixelV(HDC dc, Integer x, Integer y, COLORREF color)
{
    return SetPixel(dc, x, y, color) != CLR_INVALID ? 1 : 0;
}

COLORREF GetPixel(HDC dc, Integer x, Integer y)
{
    TDeviceContext *context = AsDc(dc);
    const TPixelBuffer *px = context == nullptr ? nullptr : context->Pixels();
    TPoint s;
    if (px == nullptr || !VisibleSurfacePoint(*context, x, y, s)) {
        return CLR_INVALID;
    }
    return px->ColorFromNative(px->GetNative(s.X, s.Y));
}

BOOL PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, DWORD rop)
{
    TDeviceContext *context = AsDc(dc);
    if (context == nullptr || RopUsesSource(rop)) {
        return 0;
    }
    TPixelBuffer *px = context->Pixels();
    if (px == nullptr) {
        return 1;
    }
    const TRect r = DeviceRect(*context, x, y, x + width, y + height);
    PaintPatternRect(
        *context, r, TRealizedBrush::Realize(*context, context->State().Brush, *px), rop);
    return 1;
}

BOOL StretchBlt(HDC dst,
                Integer x,
                Integer y,
                Integer width,
                Integer height,
                HDC src,
                Integer sx,
                Integer sy,
                Integer sw,
                Integer sh,
                DWORD rop)
{
    rop &= ~(NOMIRRORBITMAP | CAPTUREBLT);
    if (!RopUsesSource(rop)) {
        return PatBlt(dst, x, y, width, height, rop);
    }
    TDeviceContext *d = AsDc(dst);
    TDeviceContext *s = AsDc(src);
    if (d == nullptr || s == nullptr || s->Pixels() == nullptr) {
        return 0;
    }
    const TPoint dp = d->ToDevice(TPoint{x, y});
    // The source in its surface's pixel coordinates.
    const TPoint sp = s->ToDevice(TPoint{sx, sy});
    const TPoint so = s->SurfaceOffset();
    const TBlitSource source{s->Pixels(), s->State().BkColor};
    return BlitPixels(*d, dp.X, dp.Y, width, height, source, sp.X + so.X, sp.Y + so.Y, sw, sh, rop)
               ? 1
               : 0;
}

BOOL BitBlt(HDC dst,
            Integer x,
            Integer y,
            Integer width,
            Integer height,
            HDC src,
            Integer sx,
            Integer sy,
            DWORD rop)
{
    return StretchBlt(dst, x, y, width, height, src, sx, sy, width, height, rop);
}

Integer StretchDIBits(HDC dc,
                      Integer x,
                      Integer y,
                      Integer width,
                      Integer height,
                      Integer sx,
                      Integer sy,
                      Integer sw,
                      Integer sh,
                      const void *bits,
                      const BITMAPINFO *info,
                      UINT usage,
                      DWORD rop)
{
    TDeviceContext *context = AsDc(dc);
    TPixelBuffer source;
    if (context == nullptr || bits == nullptr || !BufferForDibInfo(info, usage, source)) {
        return 0;
    }
    LoadDibBits(source, bits);
    // Bottom-up pictures measure the source rectangle from their bottom-left corner.
    const Integer top = source.TopDown() ? sy : source.Height() - sy - sh;
    const TPoint dp = context->ToDevice(TPoint{x, y});
    const TBlitSource src{&source, context->State().BkColor};
    if (!BlitPixels(
            *context, dp.X, dp.Y, width, height, src, sx, top, sw, sh, rop & ~NOMIRRORBITMAP)) {
        return 0;
    }
    return source.Height();
}

Integer SetDIBitsToDevice(HDC dc,
                          Integer x,
                          Integer y,
                          DWORD width,
                          DWORD height,
                          Integer sx,
                          Integer sy,
                          UINT startScan,
                          UINT scanLines,
                          const void *bits,
                          const BITMAPINFO *info,
                          UINT usage)
{
    if (info == nullptr || startScan != 0) {
        return 0;
    }
    const Integer full
        = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
    if (scanLines < UINT(full)) {
        return 0;
    }
    const Integer copied = StretchDIBits(dc,
                                         x,
                                         y,
                                         Integer(width),
                                         Integer(height),
                                         sx,
                                         sy,
                                         Integer(width),
                                         Integer(height),
                                         bits,
                                         info,
                                         usage,
                                         SRCCOPY);
    return copied;
}
