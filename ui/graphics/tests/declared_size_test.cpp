// Pictures whose header declares a size beyond the picture limit are refused from the header,
// before their pixels are allocated or decoded: a file of a hundred bytes may claim gigabytes.
// Each reader is shown a size just within its limit (which reads) and just beyond it (which is
// refused), and files of a few bytes claiming huge pictures, whose refusal must leave the peak
// memory where it was.

#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/bitmap.h"
#include "png_test_encoder.h"
#include "png_test_support.h"
#include "testing/support/peak_memory.h"
#include "ui/graphics/jpeg/jpeg_image.h"
#include "ui/graphics/png/png_picture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pngtest;

namespace {

/// More than any header read costs, far less than any of the claimed pictures.
constexpr qint64 MaxHeaderReadKiB = 16 * 1024;

/// A real 64 x 48 JPEG with its frame header changed to declare Width x Height.
QByteArray JpegDeclaring(Integer Width, Integer Height)
{
    TOwnedPtr<TBitmap> picture(new TBitmap(64, 48, pf24bit));
    QByteArray bytes = EncodeJpeg(picture.get(), 75);
    const qsizetype frame = bytes.indexOf("\xFF\xC0");
    EXPECT_GT(frame, 0);
    bytes[frame + 5] = char(Height >> 8);
    bytes[frame + 6] = char(Height);
    bytes[frame + 7] = char(Width >> 8);
    bytes[frame + 8] = char(Width);
    return bytes;
}

/// A PNG whose header declares Width x Height, followed by the data of a 64 x 48 picture.
QByteArray PngDeclaring(std::uint32_t Width, std::uint32_t Height)
{
    const Image image = RandomImage(64, 48, 6, 8, 7);
    return Builder()
        .Signature()
        .Header(Width, Height, 8, 6)
        .Data(Deflate(FilteredScanLines(image, false)))
        .End()
        .Bytes();
}

struct TDeclaredSize
{
    const char *What;
    std::function<void()> Read;
    bool Refused;
};

void RunTable(const std::vector<TDeclaredSize> &Cases)
{
    for (const TDeclaredSize &c : Cases) {
        SCOPED_TRACE(c.What);
        testing_support::TPeakMemory peak;
        if (c.Refused) {
            EXPECT_THROW(c.Read(), Exception);
            if (peak.Available()) {
                EXPECT_LT(peak.GrowthKiB(), MaxHeaderReadKiB);
            }
        } else {
            EXPECT_NO_THROW(c.Read());
        }
    }
}

TEST(DeclaredSizes, JpegIsRefusedFromItsHeader)
{
    // Small limits show the edges; the defaults meet the sizes a hostile file claims.
    TImageLimits small;
    small.MaxDimension = 64;
    small.MaxPixels = 64 * 48;
    const auto decode = [](const QByteArray &Bytes, const TImageLimits &Limits) {
        return [=] {
            TOwnedPtr<TBitmap> bitmap(new TBitmap);
            DecodeJpeg(Bytes, bitmap.get(), Limits);
        };
    };
    const auto load = [](const QByteArray &Bytes) {
        return [=] {
            TJPEGImage image;
            image.LoadFromStream(StreamOf(Bytes).get());
        };
    };
    RunTable({
        {"as made, 64 x 48", decode(JpegDeclaring(64, 48), small), false},
        {"48 x 64: every side and the pixels within", decode(JpegDeclaring(48, 64), small), false},
        {"65 x 48: a side beyond", decode(JpegDeclaring(65, 48), small), true},
        {"64 x 49: the pixels beyond", decode(JpegDeclaring(64, 49), small), true},
        {"16384 x 10240", load(JpegDeclaring(16384, 10240)), true},
        {"16384 x 16384", load(JpegDeclaring(16384, 16384)), true},
        {"65535 x 1", load(JpegDeclaring(65535, 1)), true},
        {"8192 x 8193", load(JpegDeclaring(8192, 8193)), true},
    });
}

TEST(DeclaredSizes, PngIsRefusedFromItsHeader)
{
    const Image image = RandomImage(64, 48, 6, 8, 7);
    const QByteArray real = Encode(image, false);
    const auto graphic = [](const QByteArray &Bytes, Int64 MaxPixels, Cardinal MaxDimension) {
        return [=] {
            TPNGGraphic png;
            png.Limits.MaxPixels = MaxPixels;
            png.Limits.MaxDimension = MaxDimension;
            LoadInto(png, Bytes);
        };
    };
    const auto picture = [](const QByteArray &Bytes) {
        return [=] {
            TPNGPicture png;
            png.LoadFromStream(StreamOf(Bytes).get());
        };
    };
    RunTable({
        {"image library, at the limits", graphic(real, 64 * 48, 64), false},
        {"image library, a side beyond", graphic(real, 64 * 48, 63), true},
        {"image library, the pixels beyond", graphic(real, 64 * 48 - 1, 64), true},
        {"image library, 16384 x 16384", graphic(PngDeclaring(16384, 16384), MaxPicturePixels, MaxBitmapExtent), true},
        {"picture class, as made", picture(real), false},
        {"picture class, 8192 x 8193", picture(PngDeclaring(8192, 8193)), true},
        {"picture class, 16384 x 16384", picture(PngDeclaring(16384, 16384)), true},
    });
}

} // namespace
