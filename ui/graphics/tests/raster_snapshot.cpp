#include "raster_snapshot.h"

#include "platform/win/gdi/device_context.h"

namespace graphicstest {

TRasterSnapshot::TRasterSnapshot(TBitmap &Bitmap)
    : FPixelFormat(Bitmap.PixelFormat())
    , FBits(Bitmap.Empty() ? 0 : BitsOfPixelFormat(Bitmap.PixelFormat()))
    , FWidth(Bitmap.Width())
    , FHeight(Bitmap.Height())
    , FTransparent(Bitmap.Transparent())
    , FTransparentColor(Bitmap.TransparentColor())
{
    if (FBits == 0) {
        return;
    }
    if (FBits <= 8) {
        std::vector<RGBQUAD> table(std::size_t(1) << FBits);
        table.resize(
            GetDIBColorTable(Bitmap.Canvas()->Handle(), 0, UINT(table.size()), table.data()));
        for (const RGBQUAD &q : table) {
            FPalette.push_back(PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0});
        }
    }
    const std::size_t rowBytes = (std::size_t(FWidth) * std::size_t(FBits) + 7) / 8;
    for (Integer y = 0; y < FHeight; ++y) {
        const auto *row = static_cast<const Byte *>(Bitmap.ScanLine(y));
        FRows.emplace_back(row, row + rowBytes);
    }
}

Cardinal TRasterSnapshot::PixelValue(Integer X, Integer Y) const
{
    const Byte *row = ScanLine(Y);
    switch (FBits) {
    case 1:
        return (row[X / 8] >> (7 - X % 8)) & 1U;
    case 4:
        return (row[X / 2] >> (X % 2 == 0 ? 4 : 0)) & 0xFU;
    case 8:
        return row[X];
    case 24:
        return Cardinal(row[X * 3]) | (Cardinal(row[X * 3 + 1]) << 8)
               | (Cardinal(row[X * 3 + 2]) << 16);
    case 32:
        return Cardinal(row[X * 4]) | (Cardinal(row[X * 4 + 1]) << 8)
               | (Cardinal(row[X * 4 + 2]) << 16) | (Cardinal(row[X * 4 + 3]) << 24);
    default:
        return 0;
    }
}

Cardinal TRasterSnapshot::PixelARGB(Integer X, Integer Y) const
{
    const Cardinal value = PixelValue(X, Y);
    if (FBits <= 8) {
        if (value >= FPalette.size()) {
            return 0xFF000000U;
        }
        const PALETTEENTRY &entry = FPalette[value];
        return 0xFF000000U | (Cardinal(entry.peRed) << 16) | (Cardinal(entry.peGreen) << 8)
               | entry.peBlue;
    }
    return FBits == 32 ? value : (value | 0xFF000000U);
}

} // namespace graphicstest
