#include "platform/win/gdi/internal/qt_bridge.h"

#include "platform/win/gdi/internal/object_store.h"

namespace gdi_internal {

HBITMAP CreateBackBuffer(Integer width, Integer height)
{
    return NewBitmap(width, height, 32, true, true);
}

QImage BitmapToImage(HBITMAP bitmap)
{
    const TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || object->Pixels.Width() == 0 || object->Pixels.Height() == 0) {
        return QImage();
    }
    const TPixelBuffer &p = object->Pixels;
    QImage image(p.Width(), p.Height(), QImage::Format_RGB32);
    for (Integer y = 0; y < p.Height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (Integer x = 0; x < p.Width(); ++x) {
            const COLORREF c = p.ColorFromNative(p.GetNative(x, y));
            row[x] = qRgb(GetRValue(c), GetGValue(c), GetBValue(c));
        }
    }
    return image;
}

} // namespace gdi_internal
