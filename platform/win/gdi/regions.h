#pragma once

// Regions and the clip region of a device context. Region functions return the region's type
// (NULLREGION, SIMPLEREGION, COMPLEXREGION) or RGN_ERROR. Regions selected as clip regions are in
// device coordinates; ExcludeClipRect, IntersectClipRect, GetClipBox and the region painting
// functions take logical coordinates.

#include "platform/win/gdi/gdi_types.h"

HRGN CreateRectRgn(Integer left, Integer top, Integer right, Integer bottom);
HRGN CreateRectRgnIndirect(const TRect *rect);
/// Rounded rectangle whose corners are quarters of a width x height ellipse; like the drawing
/// functions it excludes the right and bottom edge of the bounding box.
HRGN CreateRoundRectRgn(
    Integer left, Integer top, Integer right, Integer bottom, Integer width, Integer height);
HRGN CreateEllipticRgn(Integer left, Integer top, Integer right, Integer bottom);
HRGN CreateEllipticRgnIndirect(const TRect *rect);
HRGN CreatePolygonRgn(const TPoint *points, Integer count, Integer fillMode);
BOOL SetRectRgn(HRGN region, Integer left, Integer top, Integer right, Integer bottom);

/// dest := src1 op src2 (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF; RGN_COPY copies src1).
Integer CombineRgn(HRGN dest, HRGN src1, HRGN src2, Integer mode);
BOOL EqualRgn(HRGN a, HRGN b);
Integer OffsetRgn(HRGN region, Integer dx, Integer dy);
Integer GetRgnBox(HRGN region, TRect *box);
BOOL PtInRegion(HRGN region, Integer x, Integer y);
BOOL RectInRegion(HRGN region, const TRect *rect);
/// The region's rectangles, sorted top to bottom and left to right (the platform's region data).
Integer GetRegionRects(HRGN region, TRect *rects, Integer capacity);

/// Fill with a brush (pattern copy), with the brush and the mix mode, invert, or frame the
/// region's boundary with a brush band width x height inside it.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN region);
BOOL InvertRgn(HDC dc, HRGN region);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, Integer width, Integer height);

/// Copies the region (device coordinates) as the clip region; null removes the clip.
Integer SelectClipRgn(HDC dc, HRGN region);
Integer ExtSelectClipRgn(HDC dc, HRGN region, Integer mode);
/// 1 with a copy of the clip region in region, 0 when the context has none, -1 on error.
Integer GetClipRgn(HDC dc, HRGN region);
/// Bounding box of the visible area in logical coordinates.
Integer GetClipBox(HDC dc, TRect *box);
Integer ExcludeClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
Integer IntersectClipRect(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
Integer OffsetClipRgn(HDC dc, Integer dx, Integer dy);
BOOL PtVisible(HDC dc, Integer x, Integer y);
BOOL RectVisible(HDC dc, const TRect *rect);
