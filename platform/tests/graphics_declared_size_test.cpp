// Pictures the platform reads (bitmap files, pictures handed to the GDI+ layer) whose header
// declares a size beyond the picture limit are refused from the header: a run-length bitmap or a
// PNG of a few bytes may claim gigabytes. Each reader gets a size at its limit, which reads, and
// one beyond it, which is refused without the peak memory rising.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"
#include "platform/win/gdi/gdiplus.h"
#include "platform/win/gdi/pixel_buffer.h"
#include "testing/support/peak_memory.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint64 MaxHeaderReadKiB = 16 * 1024;

void Put32(QByteArray &Bytes, qsizetype At, quint32 Value, bool BigEndian = false)
{
    for (int i = 0; i < 4; ++i) {
        Bytes[At + i] = char(BigEndian ? Value >> (24 - 8 * i) : Value >> (8 * i));
    }
}

/// An 8-bit run-length bitmap file of Width x Height whose only code ends the bitmap.
QByteArray RleBitmap(quint32 Width, quint32 Height)
{
    QByteArray bytes(14 + 40 + 1024 + 2, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, quint32(bytes.size()));
    Put32(bytes, 10, 14 + 40 + 1024);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, Width);
    Put32(bytes, 22, Height);
    bytes[26] = 1; // planes
    bytes[28] = 8; // bits
    Put32(bytes, 30, 1); // run-length, 8 bits
    Put32(bytes, 34, 2);
    bytes[bytes.size() - 1] = 1; // 0, 1: end of the bitmap
    return bytes;
}

quint32 Crc32(const QByteArray &Bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : Bytes) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k) {
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

/// A real 4 x 4 PNG whose header is changed to declare Width x Height.
QByteArray PngDeclaring(quint32 Width, quint32 Height)
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(0xFF336699);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The signature, then the header chunk: length, "IHDR", width, height, ..., its CRC.
    Put32(bytes, 16, Width, true);
    Put32(bytes, 20, Height, true);
    Put32(bytes, 29, Crc32(bytes.mid(12, 17)), true);
    return bytes;
}

bool ReadBitmap(const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.Write(Bytes.constData(), Integer(Bytes.size()));
    stream.SetPosition(0);
    TBitmap bitmap;
    try {
        bitmap.LoadFromStream(&stream);
    } catch (const Exception &) {
        return false;
    }
    return !bitmap.Empty();
}

bool ReadGdiPlus(const QByteArray &Bytes)
{
    GpBitmap *image = nullptr;
    const GpStatus status = GdipCreateBitmapFromStream(Bytes, &image);
    if (image != nullptr) {
        GdipDisposeImage(image);
    }
    return status == Ok;
}

TEST(DeclaredSizes, PlatformPicturesAreRefusedFromTheirHeader)
{
    const struct
    {
        const char *What;
        std::function<bool()> Read;
        bool Reads;
    } cases[] = {
        {"run-length bitmap within the pixel limit", [] { return ReadBitmap(RleBitmap(1024, 1024)); }, true},
        {"run-length bitmap a row beyond", [] { return ReadBitmap(RleBitmap(16384, 4097)); }, false},
        {"run-length bitmap 32768 x 32768", [] { return ReadBitmap(RleBitmap(32768, 32768)); }, false},
        {"PNG as made", [] { return ReadGdiPlus(PngDeclaring(4, 4)); }, true},
        {"PNG a row beyond the pixel limit", [] { return ReadGdiPlus(PngDeclaring(8192, 8193)); }, false},
        {"PNG a side beyond", [] { return ReadGdiPlus(PngDeclaring(MaxBitmapExtent + 1, 1)); }, false},
        {"PNG 16384 x 16384", [] { return ReadGdiPlus(PngDeclaring(16384, 16384)); }, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        testing_support::TPeakMemory peak;
        EXPECT_EQ(c.Read(), c.Reads);
        if (!c.Reads && peak.Available()) {
            EXPECT_LT(peak.GrowthKiB(), MaxHeaderReadKiB);
        }
    }
}

} // namespace
