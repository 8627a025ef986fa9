#include "platform/win/gdi/gdiplus.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/object_store.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/gdi/pixel_buffer.h"
#include "platform/win/gdi/regions.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

using namespace gdi_internal;

class GpImage
{
public:
    QImage Image;      // ARGB32 (premultiplied or not) or RGB32
    QImage LockedCopy; // pixels handed out by a lock in another format
    bool Locked = false;
};

class GpBrush
{
public:
    bool Gradient = false;
    ARGB Color1 = 0;
    ARGB Color2 = 0;
    GpRect Rect;
    LinearGradientMode Mode = LinearGradientModeHorizontal;
    GpWrapMode Wrap = WrapModeTile;
};

class GpGraphics
{
public:
    HDC Dc = nullptr;
    InterpolationMode Interpolation = InterpolationModeDefault;
};

namespace {

bool &Available()
{
    static bool available = true;
    return available;
}

template<class T>
std::unordered_set<const T *> &Live()
{
    static auto *set = new std::unordered_set<const T *>();
    return *set;
}

template<class T>
bool IsLive(const T *p)
{
    return p != nullptr && Live<T>().count(p) != 0;
}

template<class T>
T *Track(T *p)
{
    Live<T>().insert(p);
    return p;
}

template<class T>
void Untrack(T *p)
{
    Live<T>().erase(p);
    delete p;
}

constexpr CLSID PngEncoder{
    0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
constexpr CLSID PngFormat{
    0xB96B3CAF, 0x0728, 0x11D3, {0x9D, 0x7B, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

QImage::Format QtFormat(GpPixelFormat format)
{
    switch (format) {
    case PixelFormat32bppARGB:
        return QImage::Format_ARGB32;
    case PixelFormat32bppPARGB:
        return QImage::Format_ARGB32_Premultiplied;
    case PixelFormat32bppRGB:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

// Puts premultiplied ARGB pixels onto the context at a device position, blending over what
// is there. The destination's alpha byte stays as it was.
void Compose(TDeviceContext &dc, const QImage &premultiplied, TPoint topLeft)
{
    TPixelBuffer *px = dc.Pixels();
    if (px == nullptr) {
        return;
    }
    const TClipRects &clip = dc.SurfaceClip();
    const TPoint off = dc.SurfaceOffset();
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        const Integer sy = topLeft.Y + y + off.Y;
        clip.ForSpan(sy,
                     topLeft.X + off.X,
                     topLeft.X + off.X + premultiplied.width(),
                     [&](Integer a, Integer b) {
                         for (Integer x = a; x < b; ++x) {
                             const QRgb s = row[x - topLeft.X - off.X];
                             const int alpha = qAlpha(s);
                             if (alpha == 0) {
                                 continue;
                             }
                             const DWORD old = px->GetNative(x, sy);
                             const COLORREF d = px->ColorFromNative(old);
                             auto mix = [&](int src, int dst) {
                                 return Byte(
                                     std::min(255, src + (dst * (255 - alpha) + 127) / 255));
                             };
                             const COLORREF c = RGB(mix(qRed(s), GetRValue(d)),
                                                    mix(qGreen(s), GetGValue(d)),
                                                    mix(qBlue(s), GetBValue(d)));
                             DWORD v = px->NativeFromColor(c);
                             if (px->IsRaw32()) {
                                 v = (v & 0x00FFFFFF) | (old & 0xFF000000);
                             }
                             px->PutNative(x, sy, v);
                         }
                     });
    }
}

QRgb Premultiply(ARGB c)
{
    return qPremultiply(QRgb(c));
}

// Colour of a brush at a device pixel, premultiplied.
QRgb BrushColorAt(const GpBrush &b, Integer x, Integer y)
{
    if (!b.Gradient) {
        return Premultiply(b.Color1);
    }
    const double w = std::max(1, b.Rect.Width);
    const double h = std::max(1, b.Rect.Height);
    const double px = (x + 0.5 - b.Rect.X) / w;
    const double py = (y + 0.5 - b.Rect.Y) / h;
    double t = 0;
    switch (b.Mode) {
    case LinearGradientModeHorizontal:
        t = px;
        break;
    case LinearGradientModeVertical:
        t = py;
        break;
    case LinearGradientModeForwardDiagonal:
        t = (px + py) / 2;
        break;
    case LinearGradientModeBackwardDiagonal:
        // From the upper right corner to the lower left one.
        t = ((1 - px) + py) / 2;
        break;
    }
    if (b.Wrap == WrapModeClamp) {
        t = std::clamp(t, 0.0, 1.0);
    } else {
        t -= std::floor(t);
    }
    auto channel = [&](int shift) {
        const double a = (b.Color1 >> shift) & 0xFF;
        const double c = (b.Color2 >> shift) & 0xFF;
        return int(std::lround(a + (c - a) * t));
    };
    return qPremultiply(qRgba(channel(16), channel(8), channel(0), channel(24)));
}

GpStatus NewImage(QImage image, GpImage **out)
{
    if (out == nullptr) {
        return InvalidParameter;
    }
    *out = nullptr;
    if (image.isNull()) {
        return UnknownImageFormat;
    }
    auto *made = new GpImage();
    made->Image = std::move(image);
    *out = Track(made);
    return Ok;
}

GpStatus Fill(GpGraphics *graphics,
              const GpBrush &brush,
              Integer x,
              Integer y,
              Integer width,
              Integer height);

// The part of a logical rectangle that lies in the context's visible area.
QRect VisiblePart(TDeviceContext &dc, const QRect &logical)
{
    const QRect visible = dc.VisibleDeviceRegion().boundingRect();
    const TPoint shift = dc.LogicalShift();
    return logical.intersected(visible.translated(-shift.X, -shift.Y));
}

GpStatus HookProc(std::uintptr_t *token)
{
    if (token != nullptr) {
        *token = 1;
    }
    return Ok;
}

void UnhookProc(std::uintptr_t token)
{
    (void)token;
}

} // namespace

bool GdiPlusAvailable()
{
    return Available();
}

void SetGdiPlusAvailable(bool available)
{
    Available() = available;
}

GpStatus GdiplusStartup(std::uintptr_t *token,
                        const GdiplusStartupInput *input,
                        GdiplusStartupOutput *output)
{
    if (!Available()) {
        return GdiplusNotInitialized;
    }
    if (token == nullptr || input == nullptr || input->GdiplusVersion != 1) {
        return InvalidParameter;
    }
    *token = 1;
    if (output != nullptr) {
        output->NotificationHook = &HookProc;
        output->NotificationUnhook = &UnhookProc;
    }
    return Ok;
}

void GdiplusShutdown(std::uintptr_t token)
{
    (void)token;
}

void *GdipAlloc(std::size_t size)
{
    return std::malloc(size);
}

void GdipFree(void *pointer)
{
    std::free(pointer);
}

GpStatus GdipCreateFromHDC(HDC dc, GpGraphics **graphics)
{
    if (graphics == nullptr || AsDc(dc) == nullptr) {
        return InvalidParameter;
    }
    *graphics = Track(new GpGraphics{dc});
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics *graphics)
{
    if (!IsLive(graphics)) {
        return InvalidParameter;
    }
    Untrack(graphics);
    return Ok;
}

GpStatus GdipGetDC(GpGraphics *graphics, HDC *dc)
{
    if (!IsLive(graphics) || dc == nullptr) {
        return InvalidParameter;
    }
    *dc = graphics->Dc;
    return Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics *graphics, InterpolationMode mode)
{
    if (!IsLive(graphics) || mode < InterpolationModeDefault
        || mode > InterpolationModeHighQualityBicubic) {
        return InvalidParameter;
    }
    graphics->Interpolation = mode;
    return Ok;
}

GpStatus GdipGetInterpolationMode(GpGraphics *graphics, InterpolationMode *mode)
{
    if (!IsLive(graphics) || mode == nullptr) {
        return InvalidParameter;
    }
    *mode = graphics->Interpolation;
    return Ok;
}

GpStatus GdipReleaseDC(GpGraphics *graphics, HDC dc)
{
    return IsLive(graphics) && graphics->Dc == dc ? Ok : InvalidParameter;
}

GpStatus GdipGraphicsClear(GpGraphics *graphics, ARGB color)
{
    if (!IsLive(graphics)) {
        return InvalidParameter;
    }
    TRect box;
    GetClipBox(graphics->Dc, &box);
    GpBrush brush;
    brush.Color1 = color | 0xFF000000; // clearing replaces the pixels
    return Fill(graphics, brush, box.Left, box.Top, box.Width(), box.Height());
}

GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill **brush)
{
    if (brush == nullptr) {
        return InvalidParameter;
    }
    auto *b = new GpBrush();
    b->Color1 = color;
    *brush = Track(b);
    return Ok;
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect *rect,
                                      ARGB color1,
                                      ARGB color2,
                                      LinearGradientMode mode,
                                      GpWrapMode wrap,
                                      GpLineGradient **brush)
{
    if (rect == nullptr || brush == nullptr || rect->Width <= 0 || rect->Height <= 0
        || mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal) {
        return InvalidParameter;
    }
    auto *b = new GpBrush{true, color1, color2, *rect, mode, wrap};
    *brush = Track(b);
    return Ok;
}

GpStatus GdipSetLineWrapMode(GpLineGradient *brush, GpWrapMode wrap)
{
    if (!IsLive(brush) || !brush->Gradient) {
        return InvalidParameter;
    }
    brush->Wrap = wrap;
    return Ok;
}

GpStatus GdipCloneBrush(GpBrush *brush, GpBrush **clone)
{
    if (!IsLive(brush) || clone == nullptr) {
        return InvalidParameter;
    }
    *clone = Track(new GpBrush(*brush));
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush *brush)
{
    if (!IsLive(brush)) {
        return InvalidParameter;
    }
    Untrack(brush);
    return Ok;
}

namespace {

GpStatus Fill(
    GpGraphics *graphics, const GpBrush &brush, Integer x, Integer y, Integer width, Integer height)
{
    TDeviceContext *dc = AsDc(graphics->Dc);
    if (dc == nullptr || width < 0 || height < 0) {
        return InvalidParameter;
    }
    if (width == 0 || height == 0) {
        return Ok;
    }
    // Only the visible part is computed, so a huge rectangle costs no more than the window.
    const QRect part = VisiblePart(*dc, QRect(x, y, width, height));
    if (part.isEmpty()) {
        return Ok;
    }
    QImage fill(part.width(), part.height(), QImage::Format_ARGB32_Premultiplied);
    if (fill.isNull()) {
        return OutOfMemory;
    }
    for (int j = 0; j < part.height(); ++j) {
        auto *row = reinterpret_cast<QRgb *>(fill.scanLine(j));
        for (int i = 0; i < part.width(); ++i) {
            row[i] = BrushColorAt(brush, part.x() + i, part.y() + j);
        }
    }
    Compose(*dc, fill, dc->ToDevice(TPoint{part.x(), part.y()}));
    return Ok;
}

} // namespace

GpStatus GdipFillRectangleI(
    GpGraphics *graphics, GpBrush *brush, Integer x, Integer y, Integer width, Integer height)
{
    if (!IsLive(graphics) || !IsLive(brush)) {
        return InvalidParameter;
    }
    return Fill(graphics, *brush, x, y, width, height);
}

GpStatus GdipCreateBitmapFromStream(const QByteArray &data, GpBitmap **bitmap)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size the file declares is checked before anything is decoded; a reader that cannot
    // tell it from the header gets a memory bound of the same size instead.
    const QSize declared = reader.size();
    const bool tooLarge
        = declared.isValid()
          && (declared.width() > MaxBitmapExtent || declared.height() > MaxBitmapExtent
              || Int64(declared.width()) * declared.height() > MaxPicturePixels);
    reader.setAllocationLimit(int((MaxPicturePixels * 4) >> 20));
    QImage image;
    if (!tooLarge) {
        image = reader.read();
    }
    if (image.isNull()) {
        if (bitmap != nullptr) {
            *bitmap = nullptr;
        }
        return bitmap == nullptr ? InvalidParameter : UnknownImageFormat;
    }
    return NewImage(image.convertToFormat(QImage::Format_ARGB32), bitmap);
}

GpStatus GdipCreateBitmapFromScan0(Integer width,
                                   Integer height,
                                   Integer stride,
                                   GpPixelFormat format,
                                   Byte *scan0,
                                   GpBitmap **bitmap)
{
    const QImage::Format qt = QtFormat(format);
    if (bitmap == nullptr || width <= 0 || height <= 0 || width > MaxBitmapExtent
        || height > MaxBitmapExtent || qt == QImage::Format_Invalid) {
        return InvalidParameter;
    }
    if (scan0 == nullptr) {
        QImage image(width, height, qt);
        image.fill(0);
        return NewImage(image, bitmap);
    }
    if (stride < width * 4) {
        return InvalidParameter;
    }
    return NewImage(QImage(scan0, width, height, stride, qt), bitmap);
}

GpStatus GdipCreateBitmapFromHBITMAP(HBITMAP source, HPALETTE palette, GpBitmap **bitmap)
{
    (void)palette;
    if (bitmap == nullptr) {
        return InvalidParameter;
    }
    // The bitmap's colours count; its alpha bytes do not.
    const QImage image = BitmapToImage(source);
    if (image.isNull()) {
        *bitmap = nullptr;
        return InvalidParameter;
    }
    return NewImage(image, bitmap);
}

GpStatus GdipCreateHBITMAPFromBitmap(GpBitmap *bitmap, HBITMAP *result, ARGB background)
{
    if (!IsLive(bitmap) || result == nullptr) {
        return InvalidParameter;
    }
    const QImage source = bitmap->Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    BITMAPINFO info;
    info.bmiHeader.biWidth = source.width();
    info.bmiHeader.biHeight = -source.height();
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    *result = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    if (*result == nullptr) {
        return OutOfMemory;
    }
    const QRgb back = Premultiply(background);
    auto *out = static_cast<QRgb *>(bits);
    for (int y = 0; y < source.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const QRgb s = row[x];
            const int keep = 255 - qAlpha(s);
            auto over = [&](int a, int b) { return std::min(255, a + (b * keep + 127) / 255); };
            out[y * source.width() + x] = qRgba(over(qRed(s), qRed(back)),
                                                over(qGreen(s), qGreen(back)),
                                                over(qBlue(s), qBlue(back)),
                                                over(qAlpha(s), qAlpha(back)));
        }
    }
    return Ok;
}

GpStatus GdipCloneImage(GpImage *image, GpImage **clone)
{
    if (!IsLive(image)) {
        return InvalidParameter;
    }
    return NewImage(image->Image.copy(), clone);
}

GpStatus GdipDisposeImage(GpImage *image)
{
    if (!IsLive(image)) {
        return InvalidParameter;
    }
    Untrack(image);
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage *image, UINT *width)
{
    if (!IsLive(image) || width == nullptr) {
        return InvalidParameter;
    }
    *width = UINT(image->Image.width());
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage *image, UINT *height)
{
    if (!IsLive(image) || height == nullptr) {
        return InvalidParameter;
    }
    *height = UINT(image->Image.height());
    return Ok;
}

GpStatus GdipGetImageDimension(GpImage *image, float *width, float *height)
{
    if (!IsLive(image) || width == nullptr || height == nullptr) {
        return InvalidParameter;
    }
    *width = float(image->Image.width());
    *height = float(image->Image.height());
    return Ok;
}

GpStatus GdipBitmapLockBits(
    GpBitmap *bitmap, const GpRect *rect, UINT flags, GpPixelFormat format, BitmapData *data)
{
    (void)flags;
    const QImage::Format qt = QtFormat(format);
    if (!IsLive(bitmap) || data == nullptr || qt == QImage::Format_Invalid) {
        return InvalidParameter;
    }
    if (bitmap->Locked) {
        return WrongState;
    }
    const QRect whole = bitmap->Image.rect();
    const QRect area = rect == nullptr ? whole : QRect(rect->X, rect->Y, rect->Width, rect->Height);
    if (!whole.contains(area) || area.isEmpty()) {
        return InvalidParameter;
    }
    bitmap->LockedCopy = bitmap->Image.copy(area).convertToFormat(qt);
    bitmap->Locked = true;
    data->Width = UINT(area.width());
    data->Height = UINT(area.height());
    data->Stride = Integer(bitmap->LockedCopy.bytesPerLine());
    data->PixelFormat = format;
    data->Scan0 = bitmap->LockedCopy.bits();
    data->Reserved = std::uintptr_t(area.x()) | (std::uintptr_t(area.y()) << 16)
                     | (std::uintptr_t(flags) << 32);
    return Ok;
}

GpStatus GdipBitmapUnlockBits(GpBitmap *bitmap, BitmapData *data)
{
    if (!IsLive(bitmap) || data == nullptr || !bitmap->Locked) {
        return InvalidParameter;
    }
    const UINT flags = UINT(data->Reserved >> 32);
    if ((flags & ImageLockModeWrite) != 0) {
        const int x = int(data->Reserved & 0xFFFF);
        const int y = int((data->Reserved >> 16) & 0xFFFF);
        QPainter painter(&bitmap->Image);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(x, y, bitmap->LockedCopy);
    }
    bitmap->Locked = false;
    bitmap->LockedCopy = QImage();
    return Ok;
}

GpStatus GdipDrawImageRectRect(GpGraphics *graphics,
                               GpImage *image,
                               float dx,
                               float dy,
                               float dw,
                               float dh,
                               float sx,
                               float sy,
                               float sw,
                               float sh,
                               GpUnit unit)
{
    if (!IsLive(graphics) || !IsLive(image) || unit != UnitPixel) {
        return InvalidParameter;
    }
    TDeviceContext *dc = AsDc(graphics->Dc);
    if (dc == nullptr) {
        return InvalidParameter;
    }
    if (dw < 1 || dh < 1 || sw <= 0 || sh <= 0) {
        return Ok;
    }
    const double right = std::min<double>(std::ceil(dx + dw), 1 << 30);
    const double bottom = std::min<double>(std::ceil(dy + dh), 1 << 30);
    const int left = int(std::max<double>(std::floor(dx), -(1 << 30)));
    const int top = int(std::max<double>(std::floor(dy), -(1 << 30)));
    const QRect part
        = VisiblePart(*dc, QRect(QPoint(left, top), QPoint(int(right) - 1, int(bottom) - 1)));
    if (part.isEmpty()) {
        return Ok;
    }
    QImage layer(part.width(), part.height(), QImage::Format_ARGB32_Premultiplied);
    if (layer.isNull()) {
        return OutOfMemory;
    }
    layer.fill(Qt::transparent);
    {
        QPainter painter(&layer);
        painter.setRenderHint(QPainter::SmoothPixmapTransform,
                              graphics->Interpolation != InterpolationModeNearestNeighbor);
        painter.drawImage(
            QRectF(dx - part.x(), dy - part.y(), dw, dh), image->Image, QRectF(sx, sy, sw, sh));
    }
    Compose(*dc, layer, dc->ToDevice(TPoint{part.x(), part.y()}));
    return Ok;
}

GpStatus GdipDrawImageRectRectI(GpGraphics *graphics,
                                GpImage *image,
                                Integer dx,
                                Integer dy,
                                Integer dw,
                                Integer dh,
                                Integer sx,
                                Integer sy,
                                Integer sw,
                                Integer sh,
                                GpUnit unit)
{
    return GdipDrawImageRectRect(graphics,
                                 image,
                                 float(dx),
                                 float(dy),
                                 float(dw),
                                 float(dh),
                                 float(sx),
                                 float(sy),
                                 float(sw),
                                 float(sh),
                                 unit);
}

GpStatus GdipDrawImageRectI(
    GpGraphics *graphics, GpImage *image, Integer x, Integer y, Integer width, Integer height)
{
    if (!IsLive(image)) {
        return InvalidParameter;
    }
    return GdipDrawImageRectRectI(graphics,
                                  image,
                                  x,
                                  y,
                                  width,
                                  height,
                                  0,
                                  0,
                                  image->Image.width(),
                                  image->Image.height(),
                                  UnitPixel);
}

GpStatus GdipDrawImage(GpGraphics *graphics, GpImage *image, float x, float y)
{
    if (!IsLive(image)) {
        return InvalidParameter;
    }
    const float w = float(image->Image.width());
    const float h = float(image->Image.height());
    return GdipDrawImageRectRect(graphics, image, x, y, w, h, 0, 0, w, h, UnitPixel);
}

GpStatus GdipGetImageEncodersSize(UINT *count, UINT *size)
{
    if (count == nullptr || size == nullptr) {
        return InvalidParameter;
    }
    *count = 1;
    *size = UINT(sizeof(ImageCodecInfo));
    return Ok;
}

GpStatus GdipGetImageEncoders(UINT count, UINT size, ImageCodecInfo *encoders)
{
    if (encoders == nullptr || count < 1 || size < sizeof(ImageCodecInfo)) {
        return InsufficientBuffer;
    }
    ImageCodecInfo &png = encoders[0];
    png.Clsid = PngEncoder;
    png.FormatID = PngFormat;
    png.CodecName = QStringLiteral("PNG Codec");
    png.FormatDescription = QStringLiteral("PNG");
    png.FilenameExtension = QStringLiteral("*.PNG");
    png.MimeType = QStringLiteral("image/png");
    return Ok;
}

GpStatus GdipSaveImageToStream(GpImage *image,
                               QByteArray *stream,
                               const CLSID *encoder,
                               const void *parameters)
{
    (void)parameters;
    if (!IsLive(image) || stream == nullptr || encoder == nullptr) {
        return InvalidParameter;
    }
    if (!(*encoder == PngEncoder)) {
        return UnknownImageFormat;
    }
    QBuffer buffer(stream);
    buffer.open(QIODevice::Append);
    return image->Image.save(&buffer, "PNG") ? Ok : Win32Error;
}
