#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphic.h"
#include "png_test_encoder.h"
#include "png_test_support.h"
#include "ui/graphics/imagelib/color_manager.h"

#include <gtest/gtest.h>

using namespace pngtest;

namespace {

enum class Raises { InvalidGraphic, ReadError, Nothing };

struct Crasher
{
    const char *name;
    QByteArray bytes;
    Raises raises;
    QString message;
};

const QString Invalid = u"Cannot load image. Invalid or unexpected PNG image format."_qs;
const QString BadCRC = u"Cannot load image. CRC error found in PNG file."_qs;
const QString BadColor = u"Invalid color format in PNG file."_qs;
const QString BadPalette = u"Cannot load image. Palette in PNG file is invalid."_qs;
const QString BadDeflate = u"Cannot load image. Compression error found in PNG file."_qs;
const QString ExtraData = u"Cannot load image. Extra compressed data found in PNG file."_qs;
const QString Critical = u"Cannot load PNG image. Unexpected but critical chunk detected."_qs;
const QString Scheme
    = u"Cannot load image. The compression scheme is not supported for PNG files."_qs;
const QString ReadError = u"Stream read error"_qs;

QByteArray
WithHeader(std::uint32_t width, std::uint32_t height, int depth, int type, const QByteArray &data)
{
    return Builder().Signature().Header(width, height, depth, type).Data(data).End().Bytes();
}

std::vector<Crasher> Crashers()
{
    const Image image = RandomImage(6, 5, 6, 8, 21);
    const QByteArray good = Encode(image, false);
    const QByteArray lines = FilteredScanLines(image, false);
    const QByteArray data = Deflate(lines);
    QByteArray badSignature = good;
    badSignature[1] = 'Q';
    QByteArray damagedDeflate = data;
    damagedDeflate[0] = 0x12; // not a zlib header
    const QByteArray text = Builder().Chunk("tEXt", QByteArray("k\0v", 3)).Bytes();

    std::vector<Crasher> crashers = {
        {"empty stream", QByteArray(), Raises::ReadError, ReadError},
        {"signature only", good.left(8), Raises::ReadError, ReadError},
        {"wrong signature", badSignature, Raises::InvalidGraphic, Invalid},
        {"first chunk is not IHDR",
         Builder().Signature().Chunk("tEXt", "a").Bytes() + good.mid(8),
         Raises::InvalidGraphic,
         Invalid},
        {"zero width", WithHeader(0, 5, 8, 6, data), Raises::InvalidGraphic, Invalid},
        {"zero height", WithHeader(6, 0, 8, 6, data), Raises::InvalidGraphic, Invalid},
        {"absurd width", WithHeader(0x7FFFFFFF, 1, 8, 6, data), Raises::InvalidGraphic, Invalid},
        {"absurd area", WithHeader(30000, 30000, 8, 6, data), Raises::InvalidGraphic, Invalid},
        {"short IHDR",
         Builder().Signature().Chunk("IHDR", BigEndian32(6)).Data(data).End().Bytes(),
         Raises::InvalidGraphic,
         Invalid},
        {"IHDR CRC",
         Builder().Signature().Chunk("IHDR", good.mid(16, 13), true).Data(data).End().Bytes(),
         Raises::InvalidGraphic,
         BadCRC},
        {"IDAT CRC",
         Builder().Signature().Header(image, false).Chunk("IDAT", data, true).End().Bytes(),
         Raises::InvalidGraphic,
         BadCRC},
        {"no image data",
         Builder().Signature().Header(image, false).End().Bytes(),
         Raises::InvalidGraphic,
         Invalid},
        {"no end chunk", good.left(good.size() - 12), Raises::ReadError, ReadError},
        {"cut inside the data", good.left(good.size() - 30), Raises::ReadError, ReadError},
        {"chunk longer than the file",
         Builder().Signature().Header(image, false).Raw(BigEndian32(0x7FFFFFF0) + "tEXt").Bytes(),
         Raises::ReadError,
         ReadError},
        {"chunk length beyond the format's limit",
         Builder()
             .Signature()
             .Header(image, false)
             .Raw(BigEndian32(0xFFFFFFFF) + "IDAT")
             .Data(data)
             .End()
             .Bytes(),
         Raises::ReadError,
         ReadError},
        {"compression method 1",
         Builder().Signature().Header(6, 5, 8, 6, 1).Data(data).End().Bytes(),
         Raises::InvalidGraphic,
         Scheme},
        {"colour type 5", WithHeader(6, 5, 8, 5, data), Raises::InvalidGraphic, BadColor},
        {"RGB of 4 bits", WithHeader(6, 5, 4, 2, data), Raises::InvalidGraphic, BadColor},
        {"grey of 3 bits", WithHeader(6, 5, 3, 0, data), Raises::InvalidGraphic, BadColor},
        {"palette of 16 bits", WithHeader(6, 5, 16, 3, data), Raises::InvalidGraphic, BadColor},
        {"palette length not a multiple of 3",
         Builder()
             .Signature()
             .Header(6, 5, 8, 3)
             .Chunk("PLTE", QByteArray(7, 'p'))
             .Data(data)
             .End()
             .Bytes(),
         Raises::InvalidGraphic,
         BadPalette},
        {"damaged deflate data",
         WithHeader(6, 5, 8, 6, damagedDeflate),
         Raises::InvalidGraphic,
         BadDeflate},
        {"deflate stream too short for the image",
         WithHeader(6, 5, 8, 6, Deflate(lines.left(40))),
         Raises::InvalidGraphic,
         ExtraData},
        {"bytes after the deflate stream",
         WithHeader(6, 5, 8, 6, data + "tail"),
         Raises::InvalidGraphic,
         ExtraData},
        {"unknown critical chunk",
         Builder().Signature().Header(image, false).Chunk("ABCD", "x").Data(data).End().Bytes(),
         Raises::InvalidGraphic,
         Critical},
        {"palette after the image data",
         Builder()
             .Signature()
             .Header(image, false)
             .Data(data)
             .Chunk("PLTE", QByteArray(3, 'p'))
             .End()
             .Bytes(),
         Raises::InvalidGraphic,
         Critical},
        {"a second run of image data",
         Builder().Signature().Header(image, false).Data(data).Raw(text).Data(data).End().Bytes(),
         Raises::InvalidGraphic,
         ExtraData},
        {"short gAMA, bKGD and tRNS are ignored",
         Builder()
             .Signature()
             .Header(image, false)
             .Chunk("gAMA", "ab")
             .Chunk("bKGD", "a")
             .Chunk("tRNS", "")
             .Data(data)
             .End()
             .Bytes(),
         Raises::Nothing,
         QString()},
        {"palette indexes beyond the palette",
         Builder()
             .Signature()
             .Header(4, 4, 8, 3)
             .Chunk("PLTE", QByteArray(6, '\x7f'))
             .Data(Deflate(QByteArray(4 * 5, '\xee')))
             .End()
             .Bytes(),
         Raises::Nothing,
         QString()},
        {"palette image without a palette",
         WithHeader(4, 4, 4, 3, Deflate(QByteArray(4 * 3, '\x5a'))),
         Raises::Nothing,
         QString()},
        {"data of a much larger image (decompression bomb)",
         WithHeader(16, 16, 8, 6, Deflate(QByteArray(16 << 20, '\0'), 9)),
         Raises::Nothing,
         QString()},
    };
    return crashers;
}

} // namespace

TEST(PNGCrashers, DamagedFilesFailWithTheReadersErrors)
{
    for (const Crasher &c : Crashers()) {
        SCOPED_TRACE(c.name);
        TPNGGraphic graphic;
        switch (c.raises) {
        case Raises::InvalidGraphic:
            EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { LoadInto(graphic, c.bytes); }), c.message);
            break;
        case Raises::ReadError:
            EXPECT_EQ(MessageOf<EReadError>([&] { LoadInto(graphic, c.bytes); }), c.message);
            break;
        case Raises::Nothing:
            EXPECT_NO_THROW(LoadInto(graphic, c.bytes));
            break;
        }
    }
}

TEST(PNGCrashers, SizeLimitsApplyBeforeAnythingIsAllocated)
{
    const Image image = RandomImage(64, 64, 6, 8, 3);
    const QByteArray bytes = Encode(image, false);
    TPNGGraphic graphic;
    graphic.Limits.MaxPixels = 64 * 63;
    EXPECT_EQ(MessageOf<EInvalidGraphic>([&] { LoadInto(graphic, bytes); }),
              u"Cannot load image. Invalid or unexpected PNG image format."_qs);
    EXPECT_TRUE(graphic.Empty());
    graphic.Limits.MaxPixels = 64 * 64;
    graphic.Limits.MaxDimension = 63;
    EXPECT_THROW(LoadInto(graphic, bytes), EInvalidGraphic);
    graphic.Limits.MaxDimension = 64;
    EXPECT_NO_THROW(LoadInto(graphic, bytes));

    // Even without limits a size beyond the format's range is refused.
    graphic.Limits.MaxDimension = 0xFFFFFFFF;
    graphic.Limits.MaxPixels = INT64_MAX;
    const QByteArray huge = Builder().Signature().Header(0x80000000U, 1, 8, 6).End().Bytes();
    EXPECT_THROW(LoadInto(graphic, huge), EInvalidGraphic);
}

TEST(PNGCrashers, EverySingleByteDamageFailsCleanly)
{
    // Flip each byte of a small interlaced file in turn: whatever happens must be one of the
    // reader's errors or a successful load, never a crash (the sanitizers watch the rest).
    const Image image = RandomImage(9, 7, 3, 4, 2, 16);
    const QByteArray good = Encode(image, true, 40);
    for (int i = 0; i < good.size(); ++i) {
        QByteArray damaged = good;
        damaged[i] = char(damaged[i] ^ 0x5A);
        TPNGGraphic graphic;
        try {
            LoadInto(graphic, damaged);
        } catch (const EInvalidGraphic &) {
        } catch (const EReadError &) {
        } catch (const EColorConversionError &) {
        } catch (const EGraphicCompression &) {
        }
    }
}
