#include "platform/fw/exceptions.h"
#include "platform/fw/graphics/graphic.h"
#include "png_test_encoder.h"
#include "png_test_support.h"
#include "raster_snapshot.h"
#include "ui/graphics/tests/palette_entries.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace pngtest;
using graphicstest::TRasterSnapshot;

namespace {

/// Compares every pixel with Qt's reader. Qt rounds 16-bit samples to 8 bits where we scale down
/// (v * 255 div 65535), so those may differ by one; alpha is compared where our bitmap keeps it.
void ExpectSameAsQt(const TRasterSnapshot &raster, const QByteArray &bytes, const Image &image)
{
    const QImage reference = QImage::fromData(bytes, "PNG").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(reference.isNull());
    ASSERT_EQ(raster.Width(), reference.width());
    ASSERT_EQ(raster.Height(), reference.height());
    const int tolerance = image.bitDepth == 16 ? 1 : 0;
    const bool compareAlpha = image.colorType == 6;
    for (int y = 0; y < raster.Height(); ++y) {
        for (int x = 0; x < raster.Width(); ++x) {
            const QRgb theirs = reference.pixel(x, y);
            const Cardinal ours = raster.PixelARGB(x, y);
            const int diffs[4] = {
                std::abs(int((ours >> 16) & 0xFF) - qRed(theirs)),
                std::abs(int((ours >> 8) & 0xFF) - qGreen(theirs)),
                std::abs(int(ours & 0xFF) - qBlue(theirs)),
                compareAlpha ? std::abs(int(ours >> 24) - qAlpha(theirs)) : 0,
            };
            for (int d : diffs) {
                ASSERT_LE(d, tolerance) << "pixel " << x << "," << y << " ours " << std::hex << ours
                                        << " Qt " << theirs;
            }
        }
    }
}

struct FormatCase
{
    int colorType;
    int bitDepth;
    TPixelFormat pixelFormat;
    /// Entries of the bitmap's colour table (0: no table).
    std::size_t tableSize;
};

const FormatCase AllFormats[] = {
    {0, 1, pf1bit, 2},
    {0, 2, pf4bit, 16},
    {0, 4, pf4bit, 16},
    {0, 8, pf8bit, 256},
    {0, 16, pf8bit, 256},
    {2, 8, pf24bit, 0},
    {2, 16, pf24bit, 0},
    {3, 1, pf1bit, 2},
    {3, 2, pf4bit, 16},
    {3, 4, pf4bit, 16},
    {3, 8, pf8bit, 256},
    {4, 8, pf8bit, 256},
    {4, 16, pf8bit, 256},
    {6, 8, pf32bit, 0},
    {6, 16, pf32bit, 0},
};

} // namespace

TEST(PNGGraphic, EveryColourTypeDepthAndInterlaceDecodesAsQtDoes)
{
    const int sizes[][2] = {{1, 1}, {5, 3}, {13, 9}, {33, 17}};
    unsigned seed = 1;
    for (const FormatCase &format : AllFormats) {
        for (const auto &size : sizes) {
            const int paletteSize = format.colorType == 3 ? std::min(11, 1 << format.bitDepth) : 0;
            const Image image = RandomImage(
                size[0], size[1], format.colorType, format.bitDepth, seed++, paletteSize);
            std::optional<TRasterSnapshot> plainRaster;
            for (bool interlaced : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "type " << format.colorType << " depth " << format.bitDepth
                             << " size " << size[0] << "x" << size[1]
                             << (interlaced ? " interlaced" : " plain"));
                const QByteArray bytes = Encode(image, interlaced, 50);
                auto graphic = Load(bytes);
                const TRasterSnapshot raster(*graphic);
                EXPECT_EQ(raster.PixelFormat(), format.pixelFormat);
                EXPECT_EQ(raster.Palette().size(), format.tableSize);
                ExpectSameAsQt(raster, bytes, image);
                if (!interlaced) {
                    plainRaster.emplace(raster);
                } else {
                    for (int y = 0; y < raster.Height(); ++y) {
                        for (int x = 0; x < raster.Width(); ++x) {
                            ASSERT_EQ(raster.PixelValue(x, y), plainRaster->PixelValue(x, y))
                                << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST(PNGGraphic, RGBAImagesGiveBlueGreenRedAlphaBytesUnpremultiplied)
{
    Image image = RandomImage(4, 2, 6, 8, 5);
    image.samples[0] = 200; // a fully transparent pixel keeps its colour
    image.samples[3] = 0;
    auto graphic = Load(Encode(image, false));
    const TRasterSnapshot raster(*graphic);
    ASSERT_EQ(raster.PixelFormat(), pf32bit);
    for (int y = 0; y < 2; ++y) {
        const Byte *line = raster.ScanLine(y);
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(line[4 * x + 0], image.Sample(x, y, 2));
            EXPECT_EQ(line[4 * x + 1], image.Sample(x, y, 1));
            EXPECT_EQ(line[4 * x + 2], image.Sample(x, y, 0));
            EXPECT_EQ(line[4 * x + 3], image.Sample(x, y, 3));
        }
    }
    EXPECT_EQ(raster.ScanLine(0)[2], 200);
}

TEST(PNGGraphic, SixteenBitSamplesScaleDownByTruncation)
{
    Image image = RandomImage(3, 1, 6, 16, 9);
    image.samples = {0xFF00, 0xFFFF, 0x0000, 0x8080, 0x0101, 0x00FF, 0x7FFF, 0xFFFE, 1, 2, 3, 4};
    auto graphic = Load(Encode(image, false));
    const TRasterSnapshot raster(*graphic);
    const Byte *line = raster.ScanLine(0);
    for (int x = 0; x < 3; ++x) {
        for (int c = 0; c < 4; ++c) {
            const int slot = c == 3 ? 3 : 2 - c;
            EXPECT_EQ(line[4 * x + slot], image.Sample(x, 0, c) * 255 / 65535) << x << "," << c;
        }
    }
}

TEST(PNGGraphic, GreyAndPaletteImagesStoreIndexesIntoTheirTables)
{
    // Eight-bit grey: the samples are the indexes of a 256-grey table.
    Image grey = RandomImage(6, 2, 0, 8, 3);
    auto graphic = Load(Encode(grey, false));
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(4, 1), grey.Sample(4, 1, 0));
    EXPECT_EQ(TRasterSnapshot(*graphic).Palette()[200], (PALETTEENTRY{200, 200, 200, 0}));

    // Two-bit grey: indexes 0, 5, 10, 15 of a 16-grey table.
    Image twoBit = RandomImage(4, 1, 0, 2, 3);
    twoBit.samples = {0, 1, 2, 3};
    graphic = Load(Encode(twoBit, false));
    for (Cardinal v = 0; v < 4; ++v) {
        EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(int(v), 0), 5 * v);
    }

    // Grey with alpha: the grey only.
    Image greyAlpha = RandomImage(2, 1, 4, 8, 3);
    greyAlpha.samples = {10, 0, 250, 128};
    graphic = Load(Encode(greyAlpha, false));
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelFormat(), pf8bit);
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(0, 0), 10U);
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(1, 0), 250U);
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelARGB(0, 0) >> 24, 0xFFU);

    // Two-bit palette with four entries: index v is stored as 5v, entry 5v is the file's entry v.
    Image palette = RandomImage(4, 1, 3, 2, 4, 4);
    palette.samples = {0, 1, 2, 3};
    graphic = Load(Encode(palette, false));
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelFormat(), pf4bit);
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(v, 0), Cardinal(5 * v));
        const PALETTEENTRY entry = TRasterSnapshot(*graphic).Palette()[std::size_t(5 * v)];
        EXPECT_EQ(
            entry,
            (PALETTEENTRY{palette.palette[v][0], palette.palette[v][1], palette.palette[v][2], 0}));
    }
}

TEST(PNGGraphic, ChunkNamesMatchWithoutRegardToCaseAndAncillaryChunksAreSkipped)
{
    const Image image = RandomImage(7, 5, 2, 8, 11);
    const QByteArray data = Deflate(FilteredScanLines(image, false));
    const QByteArray bytes = Builder()
                                 .Signature()
                                 .Header(image, false)
                                 .Chunk("tEXt", QByteArray("Comment\0ours", 12))
                                 .Chunk("abcd", QByteArray("whatever"))
                                 .Data(data.left(10), 1 << 30, "idat")
                                 .Chunk("IDAT", QByteArray())
                                 .Chunk("IDAT", QByteArray())
                                 .Data(data.mid(10), 7)
                                 .Chunk("tIME", QByteArray(7, '\1'))
                                 .End()
                                 .Bytes();
    auto graphic = Load(bytes);
    ExpectSameAsQt(TRasterSnapshot(*graphic), Encode(image, false), image);
}

TEST(PNGGraphic, ImageInformationDescribesTheHeader)
{
    const Image image = RandomImage(9, 4, 6, 16, 2);
    const QByteArray bytes = Builder()
                                 .Signature()
                                 .Header(image, true)
                                 .Chunk("gAMA", BigEndian32(45455))
                                 .Data(Deflate(FilteredScanLines(image, true)))
                                 .End()
                                 .Bytes();
    TPNGGraphic graphic;
    ASSERT_TRUE(graphic.ReadImageInfo(StreamOf(bytes).get(), 0));
    const TImageProperties &info = graphic.ImageProperties();
    EXPECT_EQ(info.ImageWidth, 9U);
    EXPECT_EQ(info.ImageHeight, 4U);
    EXPECT_EQ(info.Layout, slRGBA);
    EXPECT_EQ(info.SampleBits, 16);
    EXPECT_EQ(info.SampleCount, 4);
    EXPECT_EQ(info.PixelBits, 64);
    EXPECT_EQ(info.CompressionKind, 9);
    EXPECT_TRUE(info.IsInterlaced);
    EXPECT_TRUE(info.AlphaPresent);
    EXPECT_NEAR(info.GammaValue, 0.45455, 1e-6);
    EXPECT_EQ(info.Flags & ipHeaderRead, ipHeaderRead);
}

TEST(PNGGraphic, GammaCorrectsColoursButNotAlpha)
{
    Image image = RandomImage(2, 1, 6, 8, 8);
    image.samples = {100, 50, 200, 77, 0, 255, 128, 255};
    const auto withGamma = [&](std::uint32_t gamma) {
        return Builder()
            .Signature()
            .Header(image, false)
            .Chunk("gAMA", BigEndian32(gamma))
            .Data(Deflate(FilteredScanLines(image, false)))
            .End()
            .Bytes();
    };
    TPNGGraphic graphic;
    LoadInto(graphic, withGamma(0)); // no usable value: main gamma 1.0, display 2.2
    EXPECT_FLOAT_EQ(graphic.ColorManager().FileGamma(), 1.0F);
    EXPECT_EQ(graphic.ImageProperties().Flags & ipGammaApplied, ipGammaApplied);
    const auto expected
        = [](int v) { return int(std::lround(std::pow(v / 255.0, 1 / 2.2) * 255)); };
    const TRasterSnapshot raster(graphic);
    const Byte *line = raster.ScanLine(0);
    EXPECT_EQ(line[0], expected(200));
    EXPECT_EQ(line[1], expected(50));
    EXPECT_EQ(line[2], expected(100));
    EXPECT_EQ(line[3], 77);

    // The next image on the same object has no gAMA chunk and keeps its samples.
    LoadInto(graphic, Encode(image, false));
    EXPECT_EQ(TRasterSnapshot(graphic).ScanLine(0)[0], 200);
}

TEST(PNGGraphic, GammaCorrectsTheTablesOfGreyAndPaletteImagesButNotTheirIndexes)
{
    // A file gamma of 1.0 shown at 2.2.
    const auto expected
        = [](int v) { return Byte(std::lround(std::pow(v / 255.0, 1 / 2.2) * 255)); };
    const auto withGamma = [](const Image &AImage) {
        Builder builder;
        builder.Signature().Header(AImage, false).Chunk("gAMA", BigEndian32(100000));
        if (AImage.colorType == 3) {
            builder.Palette(AImage);
        }
        return builder.Data(Deflate(FilteredScanLines(AImage, false))).End().Bytes();
    };

    Image grey = RandomImage(6, 2, 0, 8, 3);
    auto graphic = Load(withGamma(grey));
    EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(4, 1), grey.Sample(4, 1, 0));
    const Byte g = expected(200);
    EXPECT_EQ(TRasterSnapshot(*graphic).Palette()[200], (PALETTEENTRY{g, g, g, 0}));

    Image palette = RandomImage(4, 1, 3, 2, 4, 4);
    palette.samples = {0, 1, 2, 3};
    graphic = Load(withGamma(palette));
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(TRasterSnapshot(*graphic).PixelValue(v, 0), Cardinal(5 * v));
        const PALETTEENTRY entry = TRasterSnapshot(*graphic).Palette()[std::size_t(5 * v)];
        EXPECT_EQ(entry,
                  (PALETTEENTRY{expected(palette.palette[v][0]),
                                expected(palette.palette[v][1]),
                                expected(palette.palette[v][2]),
                                0}));
    }
}

TEST(PNGGraphic, DataThatEndsEarlyLeavesTheRestOfTheImageAtTheBackground)
{
    const Image image = RandomImage(8, 6, 2, 8, 12);
    const QByteArray lines = FilteredScanLines(image, false);
    const int rowBytes = 8 * 3 + 1;
    // A complete zlib stream cut after two and a half rows: the stream never ends.
    const QByteArray cut = Deflate(lines, 0).left(2 + 5 + rowBytes * 2 + rowBytes / 2);
    const QByteArray bytes = Builder()
                                 .Signature()
                                 .Header(image, false)
                                 .Chunk("bKGD", BigEndian16(10) + BigEndian16(20) + BigEndian16(30))
                                 .Data(cut)
                                 .End()
                                 .Bytes();
    auto graphic = Load(bytes);
    const TRasterSnapshot raster(*graphic);
    const QImage reference = QImage::fromData(Encode(image, false), "PNG");
    EXPECT_EQ(raster.PixelARGB(5, 1), reference.pixel(5, 1));
    for (int y = 3; y < 6; ++y) {
        EXPECT_EQ(raster.PixelARGB(2, y), 0xFF0A141EU) << y;
    }
}

TEST(PNGGraphic, TransparencyKeysAreTheColoursTheKeyedPixelsShow)
{
    Image rgb = RandomImage(2, 1, 2, 8, 1);
    QByteArray bytes = Builder()
                           .Signature()
                           .Header(rgb, false)
                           .Chunk("tRNS", BigEndian16(1) + BigEndian16(2) + BigEndian16(3))
                           .Data(Deflate(FilteredScanLines(rgb, false)))
                           .End()
                           .Bytes();
    auto graphic = Load(bytes);
    EXPECT_TRUE(TRasterSnapshot(*graphic).Transparent());
    EXPECT_EQ(TRasterSnapshot(*graphic).TransparentColor(), 0x030201);

    // A two-bit grey key of 3 names the white entry of the 16-grey table.
    Image grey = RandomImage(2, 1, 0, 2, 1);
    bytes = Builder()
                .Signature()
                .Header(grey, false)
                .Chunk("tRNS", BigEndian16(3))
                .Data(Deflate(FilteredScanLines(grey, false)))
                .End()
                .Bytes();
    graphic = Load(bytes);
    EXPECT_EQ(TRasterSnapshot(*graphic).TransparentColor(), 0xFFFFFF);

    // Alpha images need no key.
    graphic = Load(Encode(RandomImage(2, 1, 6, 8, 1), false));
    EXPECT_FALSE(TRasterSnapshot(*graphic).Transparent());
}

TEST(PNGGraphic, ProgressRunsFromPreparingToTheEnd)
{
    const Image image = RandomImage(3, 4, 6, 8, 6);
    TPNGGraphic graphic;
    QStringList events;
    graphic.OnProgress = [&](TImageLibGraphic &,
                             TProgressStage stage,
                             Byte percent,
                             bool redraw,
                             const TRect &r,
                             const QString &message) {
        events << QStringLiteral("%1 %2 %3 %4,%5 %6")
                      .arg(int(stage))
                      .arg(percent)
                      .arg(redraw)
                      .arg(r.Top)
                      .arg(r.Right)
                      .arg(message);
    };
    LoadInto(graphic, Encode(image, false));
    EXPECT_EQ(events,
              (QStringList{
                  u"0 0 0 0,3 Preparing..."_qs,
                  u"2 0 0 0,3 "_qs,
                  u"0 0 0 0,3 Transfering..."_qs,
                  u"1 0 1 0,3 "_qs,
                  u"1 25 1 1,3 "_qs,
                  u"1 50 1 2,3 "_qs,
                  u"1 75 1 3,3 "_qs,
                  u"2 0 0 4,3 "_qs,
              }));

    // A failure after the header still ends the progress.
    events.clear();
    QByteArray damaged = Encode(image, false);
    damaged[damaged.size() - 20] = char(damaged[damaged.size() - 20] ^ 0x40); // inside the data
    EXPECT_THROW(LoadInto(graphic, damaged), EInvalidGraphic);
    ASSERT_FALSE(events.isEmpty());
    EXPECT_TRUE(events.last().startsWith(u"2 "_qs));
}

TEST(PNGGraphic, CanLoadStreamNeedsMoreThanTheSignatureAndKeepsThePosition)
{
    const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    for (const auto &[bytes, expected] : {std::pair{signature, false},
                                          std::pair{signature + 'x', true},
                                          std::pair{QByteArray("GIF89a\0\0\0", 9), false},
                                          std::pair{QByteArray(), false}}) {
        const auto stream = StreamOf(bytes);
        EXPECT_EQ(TPNGGraphic::CanLoadStream(stream.get()), expected) << bytes.toHex().constData();
        EXPECT_EQ(stream->Position(), 0);
    }
}

TEST(PNGGraphic, LoadFromFileReadsAFileAndReportsAMissingOne)
{
    const Image image = RandomImage(3, 3, 6, 8, 4);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(u"splash.png"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Encode(image, false));
    file.close();
    TPNGGraphic graphic;
    graphic.LoadFromFile(path);
    EXPECT_EQ(TRasterSnapshot(graphic).PixelFormat(), pf32bit);
    EXPECT_TRUE(TPNGGraphic::CanLoadFile(path));
    QFile::remove(path);
    EXPECT_THROW(graphic.LoadFromFile(path), EFOpenError);
}
