#pragma once

// The sink through which the image library's readers decode straight into the graphic's own
// bitmap: the reader's format, colour table, size, background and transparent colour become the
// bitmap's, and its rows are the bitmap's scan lines.

#include "ui/graphics/imagelib/raster_sink.h"

class TBitmap;

class TBitmapRasterSink final : public TRasterSink
{
public:
    explicit TBitmapRasterSink(TBitmap &Bitmap)
        : FBitmap(Bitmap)
    {}

    void Clear() override;
    TPixelFormat PixelFormat() const override;
    void SetPixelFormat(TPixelFormat format) override;
    void SetPalette(const TPaletteEntries &palette) override;
    void SetSize(Integer width, Integer height) override;
    void FillColor(TColor color) override;
    void FillIndex(Byte index) override;
    void SetTransparentColor(TColor color) override;
    Byte *ScanLine(Integer row) override;

private:
    Integer IndexBits() const;
    void ApplyPalette();

    TBitmap &FBitmap;
    /// The colour table a reader gave before the bitmap had pixels to hold it.
    TPaletteEntries FPalette;
};
