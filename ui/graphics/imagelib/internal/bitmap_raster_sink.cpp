#include "ui/graphics/imagelib/internal/bitmap_raster_sink.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/device_context.h"

#include <algorithm>
#include <cstring>

void TBitmapRasterSink::Clear()
{
    FPalette.clear();
    FBitmap.SetSize(0, 0);
    FBitmap.SetPixelFormat(pfDevice);
    // A key of an earlier image must not make pixels of this one transparent.
    FBitmap.SetTransparent(false);
    FBitmap.SetTransparentMode(tmAuto);
}

TPixelFormat TBitmapRasterSink::PixelFormat() const
{
    return FBitmap.PixelFormat();
}

void TBitmapRasterSink::SetPixelFormat(TPixelFormat format)
{
    FPalette.clear();
    FBitmap.SetPixelFormat(format);
}

Integer TBitmapRasterSink::IndexBits() const
{
    const TPixelFormat format = FBitmap.PixelFormat();
    return format == pf1bit || format == pf4bit || format == pf8bit ? BitsOfPixelFormat(format) : 0;
}

void TBitmapRasterSink::SetPalette(const TPaletteEntries &palette)
{
    const Integer bits = IndexBits();
    if (bits == 0) {
        return;
    }
    FPalette.assign(palette.begin(),
                    palette.begin() + std::min<std::size_t>(palette.size(), 1U << bits));
    ApplyPalette();
}

void TBitmapRasterSink::ApplyPalette()
{
    if (FPalette.empty() || FBitmap.Empty()) {
        return; // kept until the bitmap has pixels
    }
    std::vector<RGBQUAD> table;
    table.reserve(FPalette.size());
    for (const PALETTEENTRY &entry : FPalette) {
        table.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
    }
    SetDIBColorTable(FBitmap.Canvas()->Handle(), 0, UINT(table.size()), table.data());
}

void TBitmapRasterSink::SetSize(Integer width, Integer height)
{
    FBitmap.SetSize(width, height);
    ApplyPalette();
}

void TBitmapRasterSink::FillColor(TColor color)
{
    if (FBitmap.Empty()) {
        return;
    }
    // A brush fill: indexed formats take the nearest entry of the bitmap's table.
    TCanvas *canvas = FBitmap.Canvas();
    canvas->Lock();
    canvas->Brush()->SetColor(color);
    canvas->FillRect(Rect(0, 0, FBitmap.Width(), FBitmap.Height()));
    canvas->Unlock();
}

void TBitmapRasterSink::FillIndex(Byte index)
{
    const Integer bits = IndexBits();
    if (bits == 0 || FBitmap.Empty()) {
        return;
    }
    Byte pattern = 0;
    for (Integer shift = 0; shift < 8; shift += bits) {
        pattern = static_cast<Byte>(pattern | ((index & ((1U << bits) - 1)) << shift));
    }
    const std::size_t rowBytes = (std::size_t(FBitmap.Width()) * std::size_t(bits) + 7) / 8;
    for (Integer y = 0; y < FBitmap.Height(); ++y) {
        std::memset(FBitmap.ScanLine(y), pattern, rowBytes);
    }
}

void TBitmapRasterSink::SetTransparentColor(TColor color)
{
    FBitmap.SetTransparentColor(color);
    FBitmap.SetTransparent(true);
}

Byte *TBitmapRasterSink::ScanLine(Integer row)
{
    return static_cast<Byte *>(FBitmap.ScanLine(row));
}
