#include "ui/graphics/jpeg/jpeg_image.h"

#include "platform/fw/scope_guards.h"
#include "platform/fw/streams.h"
#include "ui/graphics/imagelib/jpeg_hooks.h"

#include <algorithm>
#include <cstdlib>
#include <jerror.h>
#include <limits>
#include <vector>

void DecodeJpeg(const QByteArray &AData, TBitmap *ABitmap, const TImageLimits &ALimits)
{
    if (AData.isEmpty()) {
        throw EInvalidGraphic(QStringLiteral("JPEG error #%1").arg(Integer(JERR_INPUT_EMPTY)));
    }
    TJpegErrorContext errors;
    jpeg_decompress_struct info{};
    info.err = errors.Manager();
    // Decoded rows go into a buffer that outlives the error jump; the bitmap is filled after.
    std::vector<Byte> pixels;
    Integer width = 0;
    Integer height = 0;
    bool tooLarge = false;
    {
        TFailureScope undo([&] { jpeg_destroy_decompress(&info); });
        errors.Run([&] {
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info,
                         reinterpret_cast<const unsigned char *>(AData.constData()),
                         static_cast<unsigned long>(AData.size()));
            jpeg_read_header(&info, TRUE);
            // The header's size is checked before anything is allocated or decoded: a file of a
            // hundred bytes may claim a picture of gigabytes.
            if (!ALimits.Allow(info.image_width, info.image_height)) {
                tooLarge = true;
                jpeg_destroy_decompress(&info);
                return;
            }
            info.out_color_space = JCS_RGB;
            jpeg_start_decompress(&info);
            width = Integer(info.output_width);
            height = Integer(info.output_height);
            pixels.resize(size_t(width) * size_t(height) * 3);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = pixels.data() + size_t(info.output_scanline) * size_t(width) * 3;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            jpeg_destroy_decompress(&info);
        });
    }
    if (tooLarge) {
        throw EInvalidGraphic(QStringLiteral("JPEG image is too large"));
    }
    ABitmap->SetPixelFormat(pf24bit);
    ABitmap->SetSize(width, height);
    for (Integer y = 0; y < height; ++y) {
        auto *row = static_cast<Byte *>(ABitmap->ScanLine(y));
        const Byte *from = pixels.data() + size_t(y) * size_t(width) * 3;
        for (Integer x = 0; x < width; ++x) {
            // Bitmap rows hold blue, green, red.
            row[x * 3] = from[x * 3 + 2];
            row[x * 3 + 1] = from[x * 3 + 1];
            row[x * 3 + 2] = from[x * 3];
        }
    }
}

QByteArray EncodeJpeg(TBitmap *ABitmap, Integer AQuality)
{
    const Integer width = ABitmap->Width();
    const Integer height = ABitmap->Height();
    if (width <= 0 || height <= 0) {
        throw EInvalidGraphic(QStringLiteral("JPEG error #%1").arg(Integer(JERR_EMPTY_IMAGE)));
    }
    TOwnedPtr<TBitmap> work(new TBitmap);
    work->Assign(ABitmap);
    work->SetPixelFormat(pf24bit);
    std::vector<Byte> rgb(size_t(width) * size_t(height) * 3);
    for (Integer y = 0; y < height; ++y) {
        const auto *row = static_cast<const Byte *>(work->ScanLine(y));
        Byte *to = rgb.data() + size_t(y) * size_t(width) * 3;
        for (Integer x = 0; x < width; ++x) {
            to[x * 3] = row[x * 3 + 2];
            to[x * 3 + 1] = row[x * 3 + 1];
            to[x * 3 + 2] = row[x * 3];
        }
    }
    TJpegErrorContext errors;
    jpeg_compress_struct info{};
    info.err = errors.Manager();
    unsigned char *output = nullptr;
    unsigned long outputSize = 0;
    {
        TFailureScope undo([&] {
            jpeg_destroy_compress(&info);
            std::free(output);
        });
        errors.Run([&] {
            jpeg_create_compress(&info);
            jpeg_mem_dest(&info, &output, &outputSize);
            info.image_width = JDIMENSION(width);
            info.image_height = JDIMENSION(height);
            info.input_components = 3;
            info.in_color_space = JCS_RGB;
            jpeg_set_defaults(&info);
            jpeg_set_quality(&info, std::clamp(AQuality, 1, 100), TRUE);
            jpeg_start_compress(&info, TRUE);
            while (info.next_scanline < info.image_height) {
                JSAMPROW row = rgb.data() + size_t(info.next_scanline) * size_t(width) * 3;
                jpeg_write_scanlines(&info, &row, 1);
            }
            jpeg_finish_compress(&info);
        });
    }
    jpeg_destroy_compress(&info);
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(outputSize));
    std::free(output);
    return bytes;
}

TJPEGImage::TJPEGImage()
    : FBitmap(new TBitmap)
{}

TJPEGImage::~TJPEGImage() = default;

void TJPEGImage::Assign(TPersistent *Source)
{
    if (auto *jpeg = dynamic_cast<TJPEGImage *>(Source)) {
        FBitmap->Assign(jpeg->FBitmap.get());
        FData = jpeg->FData;
        FCompressionQuality = jpeg->FCompressionQuality;
        Changed(this);
        return;
    }
    if (auto *bitmap = dynamic_cast<TBitmap *>(Source)) {
        FBitmap->Assign(bitmap);
        FBitmap->SetPixelFormat(pf24bit);
        FData.clear();
        Changed(this);
        return;
    }
    TGraphic::Assign(Source);
}

void TJPEGImage::AssignTo(TPersistent *Dest)
{
    if (auto *bitmap = dynamic_cast<TBitmap *>(Dest)) {
        bitmap->Assign(FBitmap.get());
        return;
    }
    TGraphic::AssignTo(Dest);
}

void TJPEGImage::Draw(TCanvas *ACanvas, const TRect &Rect)
{
    if (!Empty()) {
        FBitmap->Draw(ACanvas, Rect);
    }
}

void TJPEGImage::SetWidth(Integer)
{
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of a JPEG image"));
}

void TJPEGImage::SetHeight(Integer)
{
    throw EInvalidGraphicOperation(QStringLiteral("Cannot change the size of a JPEG image"));
}

void TJPEGImage::SetCompressionQuality(Integer Value)
{
    FCompressionQuality = std::clamp(Value, 1, 100);
}

void TJPEGImage::LoadFromStream(TStream *Stream)
{
    const Int64 left = Stream->Size() - Stream->Position();
    if (left < 0 || left > Int64(std::numeric_limits<Integer>::max())) {
        throw EInvalidGraphic(QStringLiteral("JPEG error #%1").arg(Integer(JERR_INPUT_EMPTY)));
    }
    QByteArray data(qsizetype(left), Qt::Uninitialized);
    Stream->ReadBuffer(data.data(), Integer(left));
    TOwnedPtr<TBitmap> decoded(new TBitmap);
    DecodeJpeg(data, decoded.get());
    FBitmap = std::move(decoded);
    FData = data;
    Changed(this);
}

void TJPEGImage::Compress()
{
    if (FData.isEmpty() && !FBitmap->Empty()) {
        FData = EncodeJpeg(FBitmap.get(), FCompressionQuality);
    }
}

void TJPEGImage::SaveToStream(TStream *Stream)
{
    Compress();
    if (!FData.isEmpty()) {
        Stream->WriteBuffer(FData.constData(), Integer(FData.size()));
    }
}
