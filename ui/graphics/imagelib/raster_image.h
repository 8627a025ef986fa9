#pragma once

// Where the image library's readers put their pixels. A reader drives a TRasterSink the way it
// drives a bitmap (format, palette, size, background fill, transparent colour, scan lines), so the
// framework's bitmap class can take the readers over by implementing the sink. TImageRaster is the
// library's own sink: packed top-down rows padded to 32 bits, as a device-independent bitmap.

#include "platform/win/types.h"
#include "ui/graphics/imagelib/pixel_formats.h"

#include <vector>

class TRasterSink
{
public:
    virtual ~TRasterSink() = default;

    /// Releases the pixels; the format reads as pfDevice until a reader sets one.
    virtual void Clear() = 0;
    virtual TPixelFormat PixelFormat() const = 0;
    /// A new format; indexed formats start with the default colour table of their depth.
    virtual void SetPixelFormat(TPixelFormat format) = 0;
    virtual void SetPalette(const TPaletteEntries &palette) = 0;
    /// Allocates zeroed rows for a size the reader has already checked against its limits.
    virtual void SetSize(Integer width, Integer height) = 0;
    /// Fills every pixel with a colour ($00BBGGRR); indexed formats take the nearest table entry.
    virtual void FillColor(TColor color) = 0;
    /// Fills every pixel of an indexed format with one index.
    virtual void FillIndex(Byte index) = 0;
    /// The colour that draws as transparent; switches the bitmap's transparency on.
    virtual void SetTransparentColor(TColor color) = 0;
    /// Row `row` (0 is the top) with room for the width in pixels of the current format.
    virtual Byte *ScanLine(Integer row) = 0;
};

class TImageRaster : public TRasterSink
{
public:
    void Clear() override;
    TPixelFormat PixelFormat() const override { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat format) override;
    void SetPalette(const TPaletteEntries &palette) override;
    void SetSize(Integer width, Integer height) override;
    void FillColor(TColor color) override;
    void FillIndex(Byte index) override;
    void SetTransparentColor(TColor color) override;
    Byte *ScanLine(Integer row) override;

    Integer Width() const { return FWidth; }
    Integer Height() const { return FHeight; }
    /// 0 while no format is set.
    Integer BitsPerPixel() const
    {
        return FPixelFormat == pfDevice || FPixelFormat == pfCustom
                   ? 0
                   : BitsOfPixelFormat(FPixelFormat);
    }
    /// Bytes per row, a multiple of 4.
    Integer Stride() const { return FStride; }
    const TPaletteEntries &Palette() const { return FPalette; }
    bool Transparent() const { return FTransparent; }
    TColor TransparentColor() const { return FTransparentColor; }
    const Byte *ScanLine(Integer row) const;
    const std::vector<Byte> &Bits() const { return FBits; }

    /// The stored value of a pixel: the index for indexed formats, else the packed pixel
    /// (32 bits as $AARRGGBB, 24 bits as $00RRGGBB).
    Cardinal PixelValue(Integer x, Integer y) const;
    /// A pixel as $AARRGGBB; indexed pixels take their table entry (black beyond the table)
    /// with alpha 255, 24-bit pixels alpha 255.
    Cardinal PixelARGB(Integer x, Integer y) const;

private:
    void Allocate();

    TPixelFormat FPixelFormat = pfDevice;
    Integer FWidth = 0;
    Integer FHeight = 0;
    Integer FStride = 0;
    TPaletteEntries FPalette;
    std::vector<Byte> FBits;
    bool FTransparent = false;
    TColor FTransparentColor = 0;
};
