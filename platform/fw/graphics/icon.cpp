#include "platform/fw/graphics/icon.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/fw/streams.h"
#include "platform/win/gdi/backdrop_dib.h"
#include "platform/win/gdi/gdi.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <limits>

namespace {

/// The largest icon taken; an icon file's entries are far smaller.
constexpr Integer MaxIconExtent = 1024;

QImage ToImage(Integer AWidth, Integer AHeight, const std::vector<std::uint32_t> &APixels)
{
    QImage image(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    for (Integer y = 0; y < AHeight; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        std::copy_n(APixels.data() + size_t(y) * size_t(AWidth), AWidth, row);
    }
    return image;
}

} // namespace

TIcon::TIcon()
{
    SetTransparent(true);
    SetModified(false);
}

TIcon::~TIcon()
{
    ReleaseHandle();
}

void TIcon::ReleaseHandle()
{
    if (FHandle != nullptr) {
        DestroyIcon(FHandle);
        FHandle = nullptr;
    }
}

void TIcon::Changed(TObject *Sender)
{
    ReleaseHandle();
    inherited::Changed(Sender);
}

HICON TIcon::Handle()
{
    if (FHandle != nullptr || FPixels.empty()) {
        return FHandle;
    }
    BITMAPINFO info;
    info.bmiHeader.biWidth = FWidth;
    info.bmiHeader.biHeight = -FHeight; // top row first
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    if (colour == nullptr || bits == nullptr) {
        return nullptr;
    }
    // The handle takes straight alpha: blue, green, red and alpha bytes.
    auto *out = static_cast<std::uint32_t *>(bits);
    for (size_t i = 0; i < FPixels.size(); ++i) {
        out[i] = qUnpremultiply(QRgb(FPixels[i]));
    }
    ICONINFO iconInfo;
    iconInfo.hbmColor = colour;
    FHandle = CreateIconIndirect(&iconInfo);
    DeleteObject(colour);
    return FHandle;
}

void TIcon::SetWidth(Integer)
{
    throw EInvalidGraphicOperation(QString::fromUtf16(SChangeIconSize));
}

void TIcon::SetHeight(Integer)
{
    throw EInvalidGraphicOperation(QString::fromUtf16(SChangeIconSize));
}

std::uint32_t TIcon::Pixel(Integer X, Integer Y) const
{
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) {
        return 0;
    }
    return FPixels[size_t(Y) * size_t(FWidth) + size_t(X)];
}

void TIcon::Assign(TPersistent *Source)
{
    if (auto *icon = dynamic_cast<TIcon *>(Source)) {
        if (icon != this) {
            FWidth = icon->FWidth;
            FHeight = icon->FHeight;
            FPixels = icon->FPixels;
            FData = icon->FData;
            Changed(this);
        }
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        TBitmap copy;
        copy.Assign(bitmap);
        copy.SetPixelFormat(pf32bit);
        const Integer width = copy.Width();
        const Integer height = copy.Height();
        std::vector<std::uint32_t> pixels(size_t(width) * size_t(height));
        bool anyAlpha = false;
        for (Integer y = 0; y < height; ++y) {
            const auto *row = static_cast<const std::uint32_t *>(copy.ScanLine(y));
            std::copy_n(row, width, pixels.data() + size_t(y) * size_t(width));
            for (Integer x = 0; x < width && !anyAlpha; ++x) {
                anyAlpha = (row[x] >> 24) != 0;
            }
        }
        const bool keepAlpha = anyAlpha && bitmap->PixelFormat() == pf32bit;
        for (std::uint32_t &p : pixels) {
            p = keepAlpha ? qPremultiply(QRgb(p)) : (p | 0xFF000000U);
        }
        FWidth = width;
        FHeight = height;
        FPixels = std::move(pixels);
        FData.clear();
        Changed(this);
        return;
    }
    inherited::Assign(Source);
}

void TIcon::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    if (Empty() || Rect.Width() <= 0 || Rect.Height() <= 0) {
        return;
    }
    QImage image = ToImage(FWidth, FHeight, FPixels);
    if (Rect.Width() != FWidth || Rect.Height() != FHeight) {
        image
            = image
                  .scaled(
                      Rect.Width(), Rect.Height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // What lies beneath is read, the icon blended over it, and the result put back.
    const Integer width = image.width();
    const Integer height = image.height();
    TBackdropDib backdrop(ACanvas->Handle(), Rect.Left, Rect.Top, width, height);
    if (!backdrop.Valid()) {
        return;
    }
    for (Integer y = 0; y < height; ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        Byte *out = backdrop.Row(y);
        for (Integer x = 0; x < width; ++x, out += 4) {
            const QRgb p = source[x];
            const Integer keep = 255 - qAlpha(p);
            out[0] = Byte(qBlue(p) + (out[0] * keep + 127) / 255);
            out[1] = Byte(qGreen(p) + (out[1] * keep + 127) / 255);
            out[2] = Byte(qRed(p) + (out[2] * keep + 127) / 255);
        }
    }
    backdrop.PutBack();
}

void TIcon::LoadFromStream(TStream *Stream)
{
    const Int64 left = Stream->Size() - Stream->Position();
    if (left <= 0 || left > Int64(std::numeric_limits<Integer>::max())) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidIcon));
    }
    QByteArray data(qsizetype(left), Qt::Uninitialized);
    Stream->ReadBuffer(data.data(), Integer(left));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    // Any entry the reader cannot size from its header is still bounded in memory.
    reader.setAllocationLimit(int((Int64(MaxIconExtent) * MaxIconExtent * 4 * 2) >> 20) + 1);
    // The file's largest image, the deepest of those of one size.
    QImage best;
    for (int i = 0; i < std::max(1, reader.imageCount()); ++i) {
        if (i > 0 && !reader.jumpToImage(i)) {
            break;
        }
        // An entry's declared size is checked before it is decoded: an icon may embed a picture
        // of a few bytes that claims a huge size.
        const QSize declared = reader.size();
        if (declared.isValid() && (declared.width() > MaxIconExtent || declared.height() > MaxIconExtent)) {
            continue;
        }
        QImage image = reader.read();
        if (image.isNull()) {
            continue;
        }
        const auto area = Int64(image.width()) * image.height();
        const auto bestArea = Int64(best.width()) * best.height();
        if (best.isNull() || area > bestArea
            || (area == bestArea && image.depth() > best.depth())) {
            best = image;
        }
    }
    if (best.isNull() || best.width() > MaxIconExtent || best.height() > MaxIconExtent) {
        throw EInvalidGraphic(QString::fromUtf16(SInvalidIcon));
    }
    best = best.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::vector<std::uint32_t> pixels(size_t(best.width()) * size_t(best.height()));
    for (int y = 0; y < best.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(best.constScanLine(y));
        std::copy_n(row, best.width(), pixels.data() + size_t(y) * size_t(best.width()));
    }
    FWidth = best.width();
    FHeight = best.height();
    FPixels = std::move(pixels);
    FData = data;
    Changed(this);
}

void TIcon::SaveToStream(TStream *Stream)
{
    if (FData.isEmpty() && !Empty()) {
        QBuffer buffer(&FData);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "ico");
        if (!writer.write(ToImage(FWidth, FHeight, FPixels))) {
            FData.clear();
            throw EInvalidGraphic(QString::fromUtf16(SInvalidIcon));
        }
    }
    if (!FData.isEmpty()) {
        Stream->WriteBuffer(FData.constData(), Integer(FData.size()));
    }
}
