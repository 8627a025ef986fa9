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

HBITMAP ImageToBitmap(const QImage &image)
{
    if (image.isNull()) {
        return nullptr;
    }
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    HBITMAP bitmap = NewBitmap(rgb.width(), rgb.height(), 32, true, true);
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr) {
        return nullptr;
    }
    TPixelBuffer &p = object->Pixels;
    for (Integer y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (Integer x = 0; x < rgb.width(); ++x) {
            p.PutNative(x, y, p.NativeFromColor(RGB(qRed(row[x]), qGreen(row[x]), qBlue(row[x]))));
        }
    }
    return bitmap;
}

QImage AlphaBitmapToImage(HBITMAP bitmap)
{
    const TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr || !object->Pixels.IsRaw32() || object->Pixels.Width() == 0
        || object->Pixels.Height() == 0) {
        return QImage();
    }
    const TPixelBuffer &p = object->Pixels;
    QImage image(p.Width(), p.Height(), QImage::Format_ARGB32);
    for (Integer y = 0; y < p.Height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (Integer x = 0; x < p.Width(); ++x) {
            row[x] = QRgb(p.GetNative(x, y));
        }
    }
    return image;
}

HBITMAP ImageToAlphaBitmap(const QImage &image)
{
    if (image.isNull()) {
        return nullptr;
    }
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    HBITMAP bitmap = NewBitmap(argb.width(), argb.height(), 32, true, true);
    TBitmapObject *object = AsBitmap(bitmap);
    if (object == nullptr) {
        return nullptr;
    }
    TPixelBuffer &p = object->Pixels;
    for (Integer y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (Integer x = 0; x < argb.width(); ++x) {
            p.PutNative(x, y, DWORD(row[x]));
        }
    }
    return bitmap;
}

} // namespace gdi_internal
