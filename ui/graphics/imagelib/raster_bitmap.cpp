#include "ui/graphics/imagelib/raster_bitmap.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/gdi/device_context.h"

#include <cstring>

void AssignRasterToBitmap(const TImageRaster &Raster, TBitmap *Bitmap)
{
    Bitmap->SetSize(0, 0);
    if (Raster.BitsPerPixel() == 0 || Raster.Width() == 0 || Raster.Height() == 0) {
        return;
    }
    // An empty bitmap takes the format as it is; the size then makes pixels of that format.
    Bitmap->SetPixelFormat(Raster.PixelFormat());
    Bitmap->SetSize(Raster.Width(), Raster.Height());
    if (Raster.BitsPerPixel() <= 8 && !Raster.Palette().empty()) {
        std::vector<RGBQUAD> table;
        for (const PALETTEENTRY &entry : Raster.Palette()) {
            table.push_back(RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0});
        }
        SetDIBColorTable(Bitmap->Canvas()->Handle(), 0, UINT(table.size()), table.data());
    }
    const std::size_t rowBytes = (std::size_t(Raster.Width()) * Raster.BitsPerPixel() + 7) / 8;
    for (Integer y = 0; y < Raster.Height(); ++y) {
        std::memcpy(Bitmap->ScanLine(y), Raster.ScanLine(y), rowBytes);
    }
    if (Raster.Transparent()) {
        Bitmap->SetTransparentColor(Raster.TransparentColor());
        Bitmap->SetTransparent(true);
    }
}
