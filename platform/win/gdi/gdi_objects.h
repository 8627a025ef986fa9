#pragma once

// Creating, querying and deleting drawing objects: pens, brushes, fonts, bitmaps and palettes.

#include "platform/win/gdi/gdi_types.h"

HPEN CreatePen(Integer style, Integer width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN *pen);
/// Geometric or cosmetic pen with end caps and joins; user styles are not supported (null).
HPEN ExtCreatePen(
    DWORD style, DWORD width, const LOGBRUSH *brush, DWORD styleCount, const DWORD *styles);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(Integer hatch, COLORREF color);
/// Pattern brush from a copy of the bitmap: a monochrome pattern draws its 0 bits in the text
/// colour and its 1 bits in the background colour of the device context it paints on.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH *brush);
/// Pattern brush from a packed device-independent bitmap (header, colour table, bits).
HBRUSH CreateDIBPatternBrushPt(const void *packedDib, UINT usage);
HFONT CreateFontIndirect(const LOGFONT *font);
HFONT CreateFont(Integer height,
                 Integer width,
                 Integer escapement,
                 Integer orientation,
                 Integer weight,
                 DWORD italic,
                 DWORD underline,
                 DWORD strikeOut,
                 DWORD charSet,
                 DWORD outPrecision,
                 DWORD clipPrecision,
                 DWORD quality,
                 DWORD pitchAndFamily,
                 const QString &faceName);

/// Device-dependent bitmap; bits (may be null) hold top-down rows padded to 16 bits.
HBITMAP CreateBitmap(Integer width, Integer height, UINT planes, UINT bitCount, const void *bits);
/// Bitmap in the format of the device context: 32 bits for window and screen contexts, the
/// selected bitmap's format for memory contexts (monochrome for a fresh memory context).
HBITMAP CreateCompatibleBitmap(HDC dc, Integer width, Integer height);
/// Device-independent bitmap whose pixels the caller reaches through *bits. A negative height
/// makes top-down rows.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO *info, UINT usage, void **bits);
/// Device-dependent bitmap initialised from device-independent bits (CBM_INIT).
HBITMAP CreateDIBitmap(HDC dc,
                       const BITMAPINFOHEADER *header,
                       DWORD init,
                       const void *bits,
                       const BITMAPINFO *info,
                       UINT usage);

HPALETTE CreatePalette(const PALETTEENTRY *entries, Integer count);

/// Deletes the object. Refused (0) for selected objects and invalid handles; stock objects stay
/// (reported as done).
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(Integer index);
DWORD GetObjectType(HGDIOBJ object);

/// Object descriptions; each returns the bytes written, 0 for a wrong or invalid handle.
Integer GetObject(HPEN pen, LOGPEN *out);
Integer GetObject(HBRUSH brush, LOGBRUSH *out);
Integer GetObject(HFONT font, LOGFONT *out);
Integer GetObject(HBITMAP bitmap, BITMAP *out);
Integer GetObject(HBITMAP bitmap, DIBSECTION *out);
Integer GetObject(HPALETTE palette, Word *entryCount);

/// Reads or writes rows of a bitmap in a device-independent format (1, 4, 8, 16, 24 or 32 bits).
/// With null bits, GetDIBits fills in the header (size, image size, colour table) only.
/// Returns the number of rows transferred, 0 on failure.
Integer GetDIBits(HDC dc,
                  HBITMAP bitmap,
                  UINT startScan,
                  UINT scanLines,
                  void *bits,
                  BITMAPINFO *info,
                  UINT usage);
Integer SetDIBits(HDC dc,
                  HBITMAP bitmap,
                  UINT startScan,
                  UINT scanLines,
                  const void *bits,
                  const BITMAPINFO *info,
                  UINT usage);
/// Raw rows of a device-dependent bitmap (top-down, padded to 16 bits); returns bytes copied.
LONG GetBitmapBits(HBITMAP bitmap, LONG byteCount, void *bits);
LONG SetBitmapBits(HBITMAP bitmap, DWORD byteCount, const void *bits);
