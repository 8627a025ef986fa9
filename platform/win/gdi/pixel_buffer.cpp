#include "platform/win/gdi/pixel_buffer.h"

#include <algorithm>
#include <bit>

namespace {

constexpr RGBQUAD Quad(Byte r, Byte g, Byte b)
{
    return RGBQUAD{b, g, r, 0};
}

// The 16 colours every indexed format starts with.
constexpr std::array<RGBQUAD, 16> StandardColors = {
    Quad(0, 0, 0),
    Quad(128, 0, 0),
    Quad(0, 128, 0),
    Quad(128, 128, 0),
    Quad(0, 0, 128),
    Quad(128, 0, 128),
    Quad(0, 128, 128),
    Quad(128, 128, 128),
    Quad(192, 192, 192),
    Quad(255, 0, 0),
    Quad(0, 255, 0),
    Quad(255, 255, 0),
    Quad(0, 0, 255),
    Quad(255, 0, 255),
    Quad(0, 255, 255),
    Quad(255, 255, 255),
};

Integer MaskShift(DWORD mask)
{
    return mask == 0 ? 0 : std::countr_zero(mask);
}

Integer MaskWidth(DWORD mask)
{
    return mask == 0 ? 0 : std::popcount(mask);
}

Byte ExtractChannel(DWORD value, DWORD mask, Integer shift, Integer width)
{
    if (width == 0) {
        return 0;
    }
    const DWORD v = (value & mask) >> shift;
    if (width >= 8) {
        return Byte(v >> (width - 8));
    }
    // Scale so that full intensity stays 255.
    const DWORD max = (DWORD(1) << width) - 1;
    return Byte((v * 255 + max / 2) / max);
}

DWORD InsertChannel(Byte channel, Integer shift, Integer width)
{
    if (width == 0) {
        return 0;
    }
    const DWORD v = width >= 8 ? DWORD(channel) << (width - 8) : DWORD(channel) >> (8 - width);
    return v << shift;
}

} // namespace

std::vector<RGBQUAD> TPixelBuffer::DefaultColorTable(Integer bitCount)
{
    std::vector<RGBQUAD> table;
    if (bitCount == 1) {
        table = {Quad(0, 0, 0), Quad(255, 255, 255)};
    } else if (bitCount == 4) {
        table.assign(StandardColors.begin(), StandardColors.end());
    } else if (bitCount == 8) {
        table.assign(StandardColors.begin(), StandardColors.end());
        static constexpr Byte Levels[] = {0, 51, 102, 153, 204, 255};
        for (Byte r : Levels) {
            for (Byte g : Levels) {
                for (Byte b : Levels) {
                    table.push_back(Quad(r, g, b));
                }
            }
        }
        for (Integer i = 1; table.size() < 256; ++i) {
            const Byte v = Byte(i * 255 / 25);
            table.push_back(Quad(v, v, v));
        }
    }
    return table;
}

bool TPixelBuffer::Create(Integer width,
                          Integer height,
                          Integer bitCount,
                          bool topDown,
                          const RGBQUAD *colors,
                          Integer colorCount,
                          const DWORD *masks)
{
    *this = TPixelBuffer();
    if (width < 0 || height < 0 || width > MaxBitmapExtent || height > MaxBitmapExtent) {
        return false;
    }
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24
        && bitCount != 32) {
        return false;
    }
    const Integer stride = DibRowBytes(width, bitCount);
    if (Int64(stride) * height > MaxBitmapBytes) {
        return false;
    }
    FWidth = width;
    FHeight = height;
    FBitCount = bitCount;
    FStride = stride;
    FTopDown = topDown;
    FBits.assign(std::size_t(stride) * std::size_t(height), 0);
    if (bitCount <= 8) {
        const Integer entries = 1 << bitCount;
        FNativeMask = DWORD(entries - 1);
        if (colors != nullptr && colorCount > 0) {
            FColors.assign(colors, colors + std::min(colorCount, entries));
        } else {
            FColors = DefaultColorTable(bitCount);
        }
    } else if (bitCount == 24) {
        FNativeMask = 0x00FFFFFF;
    } else {
        const bool given = masks != nullptr && (masks[0] | masks[1] | masks[2]) != 0;
        if (bitCount == 16) {
            FMasks = given ? std::array<DWORD, 3>{masks[0] & 0xFFFF,
                                                  masks[1] & 0xFFFF,
                                                  masks[2] & 0xFFFF}
                           : std::array<DWORD, 3>{0x7C00, 0x03E0, 0x001F};
            FNativeMask = 0xFFFF;
            FStandardMasks = false;
        } else {
            FMasks = given ? std::array<DWORD, 3>{masks[0], masks[1], masks[2]}
                           : std::array<DWORD, 3>{0x00FF0000, 0x0000FF00, 0x000000FF};
            FStandardMasks
                = FMasks[0] == 0x00FF0000 && FMasks[1] == 0x0000FF00 && FMasks[2] == 0x000000FF;
            FNativeMask = 0xFFFFFFFF;
        }
        for (std::size_t i = 0; i < 3; ++i) {
            FShifts[i] = MaskShift(FMasks[i]);
            FWidths[i] = MaskWidth(FMasks[i]);
        }
    }
    return true;
}

DWORD TPixelBuffer::GetNative(Integer x, Integer y) const
{
    const Byte *row = Row(y);
    switch (FBitCount) {
    case 1:
        return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4:
        return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    case 8:
        return row[x];
    case 16:
        return DWORD(row[2 * x]) | (DWORD(row[2 * x + 1]) << 8);
    case 24: {
        const Byte *p = row + 3 * x;
        return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16);
    }
    case 32: {
        const Byte *p = row + 4 * x;
        return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
    }
    default:
        return 0;
    }
}

void TPixelBuffer::PutNative(Integer x, Integer y, DWORD value)
{
    Byte *row = Row(y);
    switch (FBitCount) {
    case 1: {
        const Byte bit = Byte(0x80 >> (x & 7));
        row[x >> 3] = (value & 1) ? Byte(row[x >> 3] | bit) : Byte(row[x >> 3] & ~bit);
        break;
    }
    case 4: {
        Byte &b = row[x >> 1];
        b = (x & 1) ? Byte((b & 0xF0) | (value & 0x0F)) : Byte((b & 0x0F) | ((value & 0x0F) << 4));
        break;
    }
    case 8:
        row[x] = Byte(value);
        break;
    case 16:
        row[2 * x] = Byte(value);
        row[2 * x + 1] = Byte(value >> 8);
        break;
    case 24: {
        Byte *p = row + 3 * x;
        p[0] = Byte(value);
        p[1] = Byte(value >> 8);
        p[2] = Byte(value >> 16);
        break;
    }
    case 32: {
        Byte *p = row + 4 * x;
        p[0] = Byte(value);
        p[1] = Byte(value >> 8);
        p[2] = Byte(value >> 16);
        p[3] = Byte(value >> 24);
        break;
    }
    default:
        break;
    }
}

DWORD TPixelBuffer::NativeFromColor(COLORREF color) const
{
    const Byte r = GetRValue(color);
    const Byte g = GetGValue(color);
    const Byte b = GetBValue(color);
    if (FBitCount == 24 || IsRaw32()) {
        return (DWORD(r) << 16) | (DWORD(g) << 8) | b;
    }
    if (FBitCount == 16 || FBitCount == 32) {
        return InsertChannel(r, FShifts[0], FWidths[0]) | InsertChannel(g, FShifts[1], FWidths[1])
               | InsertChannel(b, FShifts[2], FWidths[2]);
    }
    const COLORREF key = color & 0x00FFFFFF;
    if (key == FLastColor) {
        return FLastIndex;
    }
    // Nearest table entry; an exact match wins, ties go to the lower index.
    DWORD best = 0;
    Int64 bestDistance = -1;
    for (std::size_t i = 0; i < FColors.size(); ++i) {
        const RGBQUAD &q = FColors[i];
        const Int64 dr = Int64(q.rgbRed) - r;
        const Int64 dg = Int64(q.rgbGreen) - g;
        const Int64 db = Int64(q.rgbBlue) - b;
        const Int64 d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = DWORD(i);
            bestDistance = d;
            if (d == 0) {
                break;
            }
        }
    }
    FLastColor = key;
    FLastIndex = best;
    return best;
}

COLORREF TPixelBuffer::ColorFromNative(DWORD value) const
{
    if (FBitCount <= 8) {
        if (value < FColors.size()) {
            const RGBQUAD &q = FColors[value];
            return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
        return 0;
    }
    if (FBitCount == 24 || IsRaw32()) {
        return RGB(Byte(value >> 16), Byte(value >> 8), Byte(value));
    }
    return RGB(ExtractChannel(value, FMasks[0], FShifts[0], FWidths[0]),
               ExtractChannel(value, FMasks[1], FShifts[1], FWidths[1]),
               ExtractChannel(value, FMasks[2], FShifts[2], FWidths[2]));
}

Integer TPixelBuffer::SetColorTable(Integer first, Integer count, const RGBQUAD *colors)
{
    if (!IsIndexed() || first < 0 || count <= 0 || colors == nullptr
        || first >= Integer(FColors.size())) {
        return 0;
    }
    const Integer n = std::min<Integer>(count, Integer(FColors.size()) - first);
    std::copy(colors, colors + n, FColors.begin() + first);
    FLastColor = 0xFFFFFFFF;
    return n;
}

bool TPixelBuffer::SameNativeFormat(const TPixelBuffer &other) const
{
    if (FBitCount != other.FBitCount) {
        return false;
    }
    if (IsIndexed()) {
        return FColors == other.FColors;
    }
    return FMasks == other.FMasks;
}
