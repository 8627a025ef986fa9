#pragma once

// Where the image library's readers put their pixels. A reader drives a TRasterSink the way it
// drives a bitmap (format, palette, size, background fill, transparent colour, scan lines); the
// graphic classes hand their readers a sink that writes straight into their own bitmap.

#include "platform/win/types.h"
#include "ui/graphics/imagelib/pixel_formats.h"

class TRasterSink
{
public:
    virtual ~TRasterSink() = default;

    /// Releases the pixels; the format reads as pfDevice until a reader sets one.
    virtual void Clear() = 0;
    virtual TPixelFormat PixelFormat() const = 0;
    /// A new format; indexed formats start with the default colour table of their depth.
    virtual void SetPixelFormat(TPixelFormat format) = 0;
    /// The colour table of an indexed format (entries beyond the format's range are dropped).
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
