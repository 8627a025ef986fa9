#include "app/start/premultiply.h"

#include "platform/fw/graphics/bitmap.h"

const TPremultiplyTable &PremultiplyTable()
{
    static const TPremultiplyTable table = [] {
        TPremultiplyTable t{};
        for (Integer a = 0; a < 256; ++a) {
            for (Integer c = 0; c < 256; ++c) {
                t[std::size_t(a * 256 + c)] = static_cast<Byte>(a * c / 255);
            }
        }
        return t;
    }();
    return table;
}

void PremultiplyAlpha(TBitmap *Bitmap)
{
    if (Bitmap == nullptr || Bitmap->Empty() || Bitmap->PixelFormat() != pf32bit) {
        return;
    }
    const TPremultiplyTable &table = PremultiplyTable();
    for (Integer y = 0; y < Bitmap->Height(); ++y) {
        auto *pixel = static_cast<Byte *>(Bitmap->ScanLine(y));
        for (Integer x = 0; x < Bitmap->Width(); ++x, pixel += 4) {
            const std::size_t row = std::size_t(pixel[3]) * 256;
            pixel[0] = table[row + pixel[0]];
            pixel[1] = table[row + pixel[1]];
            pixel[2] = table[row + pixel[2]];
        }
    }
}
