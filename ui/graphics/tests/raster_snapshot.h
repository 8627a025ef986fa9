#pragma once

// A copy of a bitmap's pixels, colour table and transparency that the tests read pixel by pixel.

#include "platform/fw/graphics/bitmap.h"
#include "ui/graphics/imagelib/pixel_formats.h"

#include <vector>

namespace graphicstest {

class TRasterSnapshot
{
public:
    explicit TRasterSnapshot(TBitmap &Bitmap);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    /// The bitmap's whole colour table (2, 16 or 256 entries), empty above 8 bits.
    const TPaletteEntries &Palette() const { return FPalette; }
    bool Transparent() const { return FTransparent; }
    TColor TransparentColor() const { return FTransparentColor; }
    const Byte *ScanLine(Integer Row) const { return FRows[std::size_t(Row)].data(); }

    /// The stored value of a pixel: the index for indexed formats, else the packed pixel
    /// (32 bits as $AARRGGBB, 24 bits as $00RRGGBB).
    Cardinal PixelValue(Integer X, Integer Y) const;
    /// A pixel as $AARRGGBB; indexed and 24-bit pixels with alpha 255.
    Cardinal PixelARGB(Integer X, Integer Y) const;

private:
    TPixelFormat FPixelFormat;
    Integer FBits;
    Integer FWidth;
    Integer FHeight;
    TPaletteEntries FPalette;
    std::vector<std::vector<Byte>> FRows;
    bool FTransparent;
    TColor FTransparentColor;
};

} // namespace graphicstest
