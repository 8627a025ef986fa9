#include "ui/graphics/imagelib/raster_image.h"

#include <algorithm>
#include <limits>

namespace {

TPaletteEntries DefaultPalette(TPixelFormat format)
{
    TPaletteEntries palette;
    if (format == pf1bit) {
        palette = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    } else if (format == pf4bit || format == pf8bit) {
        const Integer count = format == pf4bit ? 16 : 256;
        for (Integer i = 0; i < count; ++i) {
            const Byte grey = static_cast<Byte>(i * 255 / (count - 1));
            palette.push_back({grey, grey, grey, 0});
        }
    }
    return palette;
}

Integer NearestEntry(const TPaletteEntries &palette, TColor color)
{
    const Integer red = color & 0xFF;
    const Integer green = (color >> 8) & 0xFF;
    const Integer blue = (color >> 16) & 0xFF;
    Integer best = 0;
    Integer bestDistance = std::numeric_limits<Integer>::max();
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const Integer dr = palette[i].peRed - red;
        const Integer dg = palette[i].peGreen - green;
        const Integer db = palette[i].peBlue - blue;
        const Integer distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<Integer>(i);
        }
    }
    return best;
}

} // namespace

void TImageRaster::Clear()
{
    FPixelFormat = pfDevice;
    FWidth = 0;
    FHeight = 0;
    FStride = 0;
    FPalette.clear();
    FBits.clear();
    FBits.shrink_to_fit();
    FTransparent = false;
    FTransparentColor = 0;
}

void TImageRaster::SetPixelFormat(TPixelFormat format)
{
    FPixelFormat = format;
    FPalette = DefaultPalette(format);
    Allocate();
}

void TImageRaster::SetPalette(const TPaletteEntries &palette)
{
    if (BitsPerPixel() > 8 || BitsPerPixel() == 0) {
        return;
    }
    FPalette.assign(palette.begin(),
                    palette.begin() + std::min<std::size_t>(palette.size(), 1U << BitsPerPixel()));
}

void TImageRaster::SetSize(Integer width, Integer height)
{
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    Allocate();
}

void TImageRaster::Allocate()
{
    const Int64 bits = BitsPerPixel();
    FStride = static_cast<Integer>((Int64(FWidth) * bits + 31) / 32 * 4);
    FBits.assign(std::size_t(FStride) * std::size_t(FHeight), 0);
}

void TImageRaster::FillColor(TColor color)
{
    const Integer bits = BitsPerPixel();
    if (bits <= 8) {
        if (bits > 0) {
            FillIndex(static_cast<Byte>(NearestEntry(FPalette, color)));
        }
        return;
    }
    const Byte red = color & 0xFF;
    const Byte green = (color >> 8) & 0xFF;
    const Byte blue = (color >> 16) & 0xFF;
    for (Integer y = 0; y < FHeight; ++y) {
        Byte *row = ScanLine(y);
        for (Integer x = 0; x < FWidth; ++x) {
            if (bits == 24) {
                row[x * 3] = blue;
                row[x * 3 + 1] = green;
                row[x * 3 + 2] = red;
            } else if (bits == 32) {
                row[x * 4] = blue;
                row[x * 4 + 1] = green;
                row[x * 4 + 2] = red;
                row[x * 4 + 3] = 0;
            }
        }
    }
}

void TImageRaster::FillIndex(Byte index)
{
    const Integer bits = BitsPerPixel();
    if (bits == 0 || bits > 8) {
        return;
    }
    Byte pattern = 0;
    for (Integer shift = 0; shift < 8; shift += bits) {
        pattern = static_cast<Byte>(pattern | ((index & ((1U << bits) - 1)) << shift));
    }
    std::fill(FBits.begin(), FBits.end(), pattern);
}

void TImageRaster::SetTransparentColor(TColor color)
{
    FTransparentColor = color;
    FTransparent = true;
}

Byte *TImageRaster::ScanLine(Integer row)
{
    return FBits.data() + std::size_t(row) * std::size_t(FStride);
}

const Byte *TImageRaster::ScanLine(Integer row) const
{
    return FBits.data() + std::size_t(row) * std::size_t(FStride);
}

Cardinal TImageRaster::PixelValue(Integer x, Integer y) const
{
    const Byte *row = ScanLine(y);
    switch (BitsPerPixel()) {
    case 1:
        return (row[x / 8] >> (7 - x % 8)) & 1U;
    case 4:
        return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xFU;
    case 8:
        return row[x];
    case 16:
        return Cardinal(row[x * 2]) | (Cardinal(row[x * 2 + 1]) << 8);
    case 24:
        return Cardinal(row[x * 3]) | (Cardinal(row[x * 3 + 1]) << 8)
               | (Cardinal(row[x * 3 + 2]) << 16);
    case 32:
        return Cardinal(row[x * 4]) | (Cardinal(row[x * 4 + 1]) << 8)
               | (Cardinal(row[x * 4 + 2]) << 16) | (Cardinal(row[x * 4 + 3]) << 24);
    default:
        return 0;
    }
}

Cardinal TImageRaster::PixelARGB(Integer x, Integer y) const
{
    const Cardinal value = PixelValue(x, y);
    const Integer bits = BitsPerPixel();
    if (bits <= 8) {
        if (value >= FPalette.size()) {
            return 0xFF000000U;
        }
        const PALETTEENTRY &entry = FPalette[value];
        return 0xFF000000U | (Cardinal(entry.peRed) << 16) | (Cardinal(entry.peGreen) << 8)
               | entry.peBlue;
    }
    return bits == 32 ? value : (value | 0xFF000000U);
}
