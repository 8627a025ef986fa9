#pragma once

// Pixel formats and colour tables of the bitmaps the image library fills. The names follow the
// framework's bitmap class, which takes these values over once it exists.

#include "platform/win/types.h"

#include <vector>

enum TPixelFormat {
    pfDevice,
    pf1bit,
    pf4bit,
    pf8bit,
    pf15bit,
    pf16bit,
    pf24bit,
    pf32bit,
    pfCustom
};

/// Bits per pixel of a packed format; 0 for pfDevice and pfCustom.
Integer BitsPerPixelOf(TPixelFormat format);

/// One colour-table entry in the order of a logical palette.
struct TPaletteEntry
{
    Byte peRed = 0;
    Byte peGreen = 0;
    Byte peBlue = 0;
    Byte peFlags = 0;
    friend bool operator==(const TPaletteEntry &, const TPaletteEntry &) = default;
};

/// A colour table of at most 256 entries.
using TPaletteEntries = std::vector<TPaletteEntry>;
