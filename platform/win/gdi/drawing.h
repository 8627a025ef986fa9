#pragma once

// Lines, shapes, fills, pixels and block transfers on a device context, with the platform's
// pixel rules: a line leaves out its last pixel; a rectangle, ellipse or rounded rectangle
// covers [left, right) x [top, bottom) with its outline and is one pixel smaller without a pen;
// polygons fill with ALTERNATE or WINDING; fills and frames with a brush ignore the mix mode.

#include "platform/win/gdi/gdi_types.h"

BOOL MoveToEx(HDC dc, Integer x, Integer y, TPoint *previous);
BOOL LineTo(HDC dc, Integer x, Integer y);
BOOL Polyline(HDC dc, const TPoint *points, Integer count);
BOOL PolylineTo(HDC dc, const TPoint *points, DWORD count);
BOOL Polygon(HDC dc, const TPoint *points, Integer count);
BOOL PolyPolygon(HDC dc, const TPoint *points, const Integer *counts, Integer polygonCount);
BOOL Rectangle(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
BOOL Ellipse(HDC dc, Integer left, Integer top, Integer right, Integer bottom);
BOOL RoundRect(HDC dc,
               Integer left,
               Integer top,
               Integer right,
               Integer bottom,
               Integer width,
               Integer height);

/// Fills with the brush (pattern copy). The brush may be a system colour index + 1.
Integer FillRect(HDC dc, const TRect *rect, HBRUSH brush);
/// One-pixel frame with the brush.
Integer FrameRect(HDC dc, const TRect *rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const TRect *rect);

/// Sets a pixel; returns the colour actually set, CLR_INVALID outside the visible area.
COLORREF SetPixel(HDC dc, Integer x, Integer y, COLORREF color);
BOOL SetPixelV(HDC dc, Integer x, Integer y, COLORREF color);
/// The pixel's colour, CLR_INVALID outside the visible area or on a context without pixels.
COLORREF GetPixel(HDC dc, Integer x, Integer y);

/// Pattern-only raster operation over a rectangle (negative extents are normalised).
BOOL PatBlt(HDC dc, Integer x, Integer y, Integer width, Integer height, DWORD rop);
/// Block transfer with any ternary raster operation. A monochrome source paints its 0 bits in
/// the destination's text colour and its 1 bits in its background colour; a colour source
/// copied to a monochrome destination gives 1 where it has the source's background colour.
BOOL BitBlt(HDC dst,
            Integer x,
            Integer y,
            Integer width,
            Integer height,
            HDC src,
            Integer sx,
            Integer sy,
            DWORD rop);
/// As BitBlt with stretching (by the stretch mode) and mirroring for opposite-signed extents.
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
                DWORD rop);
/// Transfer from device-independent bits. The source rectangle is measured from the picture's
/// bottom-left corner for bottom-up bits. Returns the number of scan lines copied.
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
                      DWORD rop);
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
                          UINT usage);
