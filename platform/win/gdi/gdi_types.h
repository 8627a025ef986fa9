#pragma once

// Handles and records of the device-context API.
//
// Every drawing object is a C++ object behind a typed handle. The public classes below are only
// the handle types; the data lives in the painting layer's own implementation. A handle that was
// deleted or never created is refused by every call (never dereferenced), so stale handles give a
// failed call instead of a crash.

#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/internal/handle_memory.h"
#include "platform/win/types.h"

#include <QString>

#include <array>

using COLORREF = DWORD;
using LONG = std::int32_t;

/// Base of every drawing object (pen, brush, font, bitmap, region, palette).
class TGdiObject
{
public:
    virtual ~TGdiObject() = default;
    TGdiObject(const TGdiObject &) = delete;
    // The object's address is its handle: freed memory is held back (see handle_memory.h).
    static void *operator new(std::size_t size)
    {
        return platform_internal::AllocateHandleObject(size);
    }
    static void operator delete(void *block) noexcept
    {
        platform_internal::ReleaseHandleObject(block);
    }
    TGdiObject &operator=(const TGdiObject &) = delete;

protected:
    TGdiObject() = default;
};

class TGdiPen : public TGdiObject
{};
class TGdiBrush : public TGdiObject
{};
class TGdiFont : public TGdiObject
{};
class TGdiBitmap : public TGdiObject
{};
class TGdiRegion : public TGdiObject
{};
class TGdiPalette : public TGdiObject
{};
class TDeviceContext;

using HGDIOBJ = TGdiObject *;
using HPEN = TGdiPen *;
using HBRUSH = TGdiBrush *;
using HFONT = TGdiFont *;
using HBITMAP = TGdiBitmap *;
using HRGN = TGdiRegion *;
using HPALETTE = TGdiPalette *;
using HDC = TDeviceContext *;

inline constexpr COLORREF RGB(Byte r, Byte g, Byte b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
inline constexpr Byte GetRValue(COLORREF c)
{
    return Byte(c & 0xFF);
}
inline constexpr Byte GetGValue(COLORREF c)
{
    return Byte((c >> 8) & 0xFF);
}
inline constexpr Byte GetBValue(COLORREF c)
{
    return Byte((c >> 16) & 0xFF);
}

struct LOGPEN
{
    UINT lopnStyle = PS_SOLID;
    TPoint lopnWidth; // only X counts
    COLORREF lopnColor = 0;
};

struct LOGBRUSH
{
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0; // hatch index, or the pattern bitmap for BS_PATTERN
};

struct LOGFONT
{
    LONG lfHeight = 0;
    LONG lfWidth = 0;
    LONG lfEscapement = 0; // tenths of a degree, counter-clockwise
    LONG lfOrientation = 0;
    LONG lfWeight = FW_NORMAL;
    Byte lfItalic = 0;
    Byte lfUnderline = 0;
    Byte lfStrikeOut = 0;
    Byte lfCharSet = DEFAULT_CHARSET;
    Byte lfOutPrecision = OUT_DEFAULT_PRECIS;
    Byte lfClipPrecision = CLIP_DEFAULT_PRECIS;
    Byte lfQuality = DEFAULT_QUALITY;
    Byte lfPitchAndFamily = DEFAULT_PITCH;
    std::array<char16_t, LF_FACESIZE> lfFaceName{};
    friend bool operator==(const LOGFONT &, const LOGFONT &) = default;
};

/// Copies a face name into the fixed field (cut at 31 characters, always terminated).
void SetLogFontFaceName(LOGFONT &font, const QString &name);
/// The face name of a logical font up to its terminator.
QString GetLogFontFaceName(const LOGFONT &font);

struct TEXTMETRIC
{
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char16_t tmFirstChar = 0x20;
    char16_t tmLastChar = 0xFFFC;
    char16_t tmDefaultChar = 0x1F;
    char16_t tmBreakChar = 0x20;
    Byte tmItalic = 0;
    Byte tmUnderlined = 0;
    Byte tmStruckOut = 0;
    Byte tmPitchAndFamily = 0;
    Byte tmCharSet = 0;
};

/// The description of a bitmap (GetObject on a bitmap handle). bmBits is set for DIB sections.
struct BITMAP
{
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;
    Word bmPlanes = 1;
    Word bmBitsPixel = 0;
    void *bmBits = nullptr;
};

struct RGBQUAD
{
    Byte rgbBlue = 0;
    Byte rgbGreen = 0;
    Byte rgbRed = 0;
    Byte rgbReserved = 0;
    friend bool operator==(const RGBQUAD &, const RGBQUAD &) = default;
};

/// Bit-field masks travel in the colour table's first entries as 32-bit values.
inline constexpr RGBQUAD QuadFromDword(DWORD v)
{
    return RGBQUAD{Byte(v), Byte(v >> 8), Byte(v >> 16), Byte(v >> 24)};
}
inline constexpr DWORD DwordFromQuad(const RGBQUAD &q)
{
    return DWORD(q.rgbBlue) | (DWORD(q.rgbGreen) << 8) | (DWORD(q.rgbRed) << 16)
           | (DWORD(q.rgbReserved) << 24);
}

/// The 40-byte header of a device-independent bitmap. A negative height means top-down rows.
struct BITMAPINFOHEADER
{
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;
    Word biPlanes = 1;
    Word biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};

/// Header plus colour table (up to 256 entries; for BI_BITFIELDS the first three hold the masks).
struct BITMAPINFO
{
    BITMAPINFOHEADER bmiHeader;
    std::array<RGBQUAD, 256> bmiColors{};
};

struct DIBSECTION
{
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    std::array<DWORD, 3> dsBitfields{};
};

struct PALETTEENTRY
{
    Byte peRed = 0;
    Byte peGreen = 0;
    Byte peBlue = 0;
    Byte peFlags = 0;
};

/// Bytes per row of a device-independent bitmap: rows are padded to 32 bits.
inline constexpr Integer DibRowBytes(Integer width, Integer bitCount)
{
    return Integer(((Int64(width) * bitCount + 31) / 32) * 4);
}
