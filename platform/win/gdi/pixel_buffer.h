#pragma once

// Pixels of one bitmap in the packed layout of a device-independent bitmap: rows padded to 32
// bits, bottom-up or top-down, 1/4/8 bits per pixel through a colour table, 16 bits as 5-5-5 (or
// given masks), 24 bits as blue-green-red, 32 bits as blue-green-red-alpha.
//
// Drawing works on "native" values: the palette index for indexed formats, the packed value
// otherwise. Raster operations combine native values bit by bit, as the platform does, so that
// inverting a one-bit bitmap flips its bits and a 32-bit pixel keeps or combines its alpha byte.

#include "platform/win/gdi/gdi_types.h"

#include <array>
#include <vector>

/// Largest accepted width or height, and the largest pixel memory, so that a corrupt size fails
/// cleanly instead of exhausting memory.
inline constexpr Integer MaxBitmapExtent = 1 << 15;
inline constexpr Int64 MaxBitmapBytes = Int64(512) << 20;
/// The most pixels a picture read from a file may declare. Every picture reader checks its
/// header's size against this and MaxBitmapExtent before it allocates or decodes anything, so a
/// file of a few bytes that claims a huge image costs no more than reading its header.
inline constexpr Int64 MaxPicturePixels = Int64(1) << 26;

class TPixelBuffer
{
public:
    TPixelBuffer() = default;

    /// Allocates zeroed pixels. colors may be null (then the format's default table is used);
    /// masks applies to 16 and 32 bits (null: the default masks). False for an unsupported or
    /// oversized format.
    bool Create(Integer width,
                Integer height,
                Integer bitCount,
                bool topDown,
                const RGBQUAD *colors = nullptr,
                Integer colorCount = 0,
                const DWORD *masks = nullptr);

    bool IsValid() const { return FBitCount != 0; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    Integer BitCount() const { return FBitCount; }
    bool TopDown() const { return FTopDown; }
    Integer Stride() const { return FStride; }
    Int64 SizeBytes() const { return Int64(FStride) * FHeight; }

    /// First byte in memory (the bottom row of a bottom-up bitmap).
    Byte *Bits() { return FBits.data(); }
    const Byte *Bits() const { return FBits.data(); }
    /// Row y counted from the top of the picture.
    Byte *Row(Integer y) { return FBits.data() + RowOffset(y); }
    const Byte *Row(Integer y) const { return FBits.data() + RowOffset(y); }

    bool Contains(Integer x, Integer y) const
    {
        return x >= 0 && y >= 0 && x < FWidth && y < FHeight;
    }
    DWORD GetNative(Integer x, Integer y) const;
    void PutNative(Integer x, Integer y, DWORD value);
    /// Every bit a native value may hold (1 for one bit per pixel, 0xFFFFFFFF for 32).
    DWORD NativeMask() const { return FNativeMask; }
    DWORD NativeFromColor(COLORREF color) const;
    COLORREF ColorFromNative(DWORD value) const;

    bool IsIndexed() const { return FBitCount <= 8; }
    /// The 32-bit format with the standard masks: native values are the raw pixels, alpha included.
    bool IsRaw32() const { return FBitCount == 32 && FStandardMasks; }
    const std::vector<RGBQUAD> &ColorTable() const { return FColors; }
    /// Replaces entries [first, first + count) of the colour table; returns how many were set.
    Integer SetColorTable(Integer first, Integer count, const RGBQUAD *colors);
    const std::array<DWORD, 3> &Masks() const { return FMasks; }
    /// Same bit depth and, for indexed formats, the same colour table: native values carry over.
    bool SameNativeFormat(const TPixelBuffer &other) const;

    /// Default colour table of an indexed format: black/white, the 16 standard colours, or the
    /// 16 standard colours followed by a colour cube and a grey ramp.
    static std::vector<RGBQUAD> DefaultColorTable(Integer bitCount);

private:
    std::size_t RowOffset(Integer y) const
    {
        const Integer row = FTopDown ? y : FHeight - 1 - y;
        return std::size_t(row) * std::size_t(FStride);
    }

    Integer FWidth = 0;
    Integer FHeight = 0;
    Integer FBitCount = 0;
    Integer FStride = 0;
    bool FTopDown = false;
    bool FStandardMasks = true;
    DWORD FNativeMask = 0;
    std::array<DWORD, 3> FMasks{};
    std::array<Integer, 3> FShifts{};
    std::array<Integer, 3> FWidths{};
    std::vector<RGBQUAD> FColors;
    std::vector<Byte> FBits;
    mutable COLORREF FLastColor = 0xFFFFFFFF;
    mutable DWORD FLastIndex = 0;
};
