/*
 * Tests how PNG files are read: each test builds a file in memory, loads it into a TPNGPicture and
 * compares pixels, tables, chunk lists or raised errors with what went into the file. ExpectPixel
 * looks at the loaded picture through its own accessors, while ExpectQtReads lets Qt decode a
 * saved file, so a mistake shared by the reader and the writer still shows. Both start from the
 * original samples and not from stored bits, because the picture keeps some formats at another
 * depth than the file. Unusual or broken files are put together chunk by chunk with Builder.
 */
#include "png_picture_support.h"
#include "ui/graphics/png/png_picture.h"
#include "ui/graphics/tests/error_message.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>

using namespace pngtest;
using namespace pngpicturetest;

namespace {

// A PNG colour type and bit depth, with the bits per pixel that the bitmap must have after
// loading. Alpha is not counted, since it is kept in rows of its own: type 6 at depth 8 takes 32
// bits per pixel in the file but 24 in the bitmap.
struct StoredFormat
{
    // Numbered as in the PNG standard: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGB with
    // alpha.
    int colorType;
    int bitDepth;
    // Compared with biBitCount, so it counts a whole pixel and not one sample.
    int storedBits;
};

// The fifteen pairs of type and depth that the PNG standard allows. Depth 2 widens to 4 bits, and
// 16-bit samples shrink to 8.
const StoredFormat AllFormats[] = {
    {0, 1, 1},
    {0, 2, 4},
    {0, 4, 4},
    {0, 8, 8},
    {0, 16, 8},
    {2, 8, 24},
    {2, 16, 24},
    {3, 1, 1},
    {3, 2, 4},
    {3, 4, 4},
    {3, 8, 8},
    {4, 8, 8},
    {4, 16, 8},
    {6, 8, 24},
    {6, 16, 24},
};

/// The colour and alpha the picture must show for a pixel of the test image.
void ExpectPixel(const TPNGPicture &picture, const Image &image, int x, int y)
{
    int r = 0;
    int g = 0;
    int b = 0;
    // -1 stands for a picture without alpha, whose AlphaRowData must be null. 0 could not serve
    // for this, as it is a valid alpha value.
    int a = -1;
    // Grey repeats one level in the three channels. Level8 scales narrow samples to the full
    // range: at depth 4 sample 7 becomes 7 * 255 / 15 = 119, and at depth 16 sample 0xABCD becomes
    // 0xAB.
    switch (image.colorType) {
    case 0:
        r = g = b = Level8(image, image.Sample(x, y, 0));
        break;
    case 3: {
        // The sample is an index here, so Level8 must not scale it; the palette entry already
        // holds 8-bit levels.
        const auto &entry = image.palette[image.Sample(x, y, 0)];
        r = entry[0];
        g = entry[1];
        b = entry[2];
        break;
    }
    case 4:
        r = g = b = Level8(image, image.Sample(x, y, 0));
        a = Level8(image, image.Sample(x, y, 1));
        break;
    default:
        r = Level8(image, image.Sample(x, y, 0));
        g = Level8(image, image.Sample(x, y, 1));
        b = Level8(image, image.Sample(x, y, 2));
        if (image.colorType == 6) {
            a = Level8(image, image.Sample(x, y, 3));
        }
        break;
    }
    // A failed ASSERT leaves just this function, so the caller's pixel loops go on.
    ASSERT_EQ(picture.ReadPixelColor(x, y), TColor(RGB(Byte(r), Byte(g), Byte(b))))
        << "pixel " << x << "," << y;
    if (a >= 0) {
        ASSERT_EQ(picture.AlphaRowData(y)[x], a) << "alpha " << x << "," << y;
    } else {
        ASSERT_EQ(picture.AlphaRowData(y), nullptr);
    }
}

/// Qt's reading of a file we wrote must give the test image's samples.
void ExpectQtReads(const QByteArray &file, const Image &image)
{
    // A file that Qt cannot decode gives a null image, which has to be ruled out before its pixels
    // are read.
    const QImage qt = QImage::fromData(file, "PNG");
    ASSERT_FALSE(qt.isNull());
    ASSERT_EQ(qt.width(), image.width);
    ASSERT_EQ(qt.height(), image.height);
    // 16-bit samples are kept by their high byte and written back with a zero low byte.
    const auto wide = [&](std::uint16_t sample) {
        // Multiplying by 257 puts an 8-bit level into both bytes, so that 255 becomes 65535. A
        // 2-bit sample 1 gives 85 * 257 = 0x5555, while a 16-bit sample 0xABCD gives 0xAB00.
        return image.bitDepth == 16 ? (sample & 0xFF00) : Level8(image, sample) * 257;
    };
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // With 16 bits per channel a wrong low byte shows up too, which the 8-bit view of
            // ExpectPixel cannot reveal.
            const QRgba64 c = qt.pixelColor(x, y).rgba64();
            int r = 0;
            int g = 0;
            int b = 0;
            // Qt reports pixels without alpha as opaque, so types 0, 2 and 3 keep this value.
            int a = 0xFFFF;
            switch (image.colorType) {
            case 0:
                r = g = b = wide(image.Sample(x, y, 0));
                break;
            case 3: {
                const auto &entry = image.palette[image.Sample(x, y, 0)];
                r = entry[0] * 257;
                g = entry[1] * 257;
                b = entry[2] * 257;
                break;
            }
            case 4:
                r = g = b = wide(image.Sample(x, y, 0));
                a = wide(image.Sample(x, y, 1));
                break;
            default:
                r = wide(image.Sample(x, y, 0));
                g = wide(image.Sample(x, y, 1));
                b = wide(image.Sample(x, y, 2));
                if (image.colorType == 6) {
                    a = wide(image.Sample(x, y, 3));
                }
                break;
            }
            ASSERT_EQ(c.red(), r) << x << "," << y;
            ASSERT_EQ(c.green(), g) << x << "," << y;
            ASSERT_EQ(c.blue(), b) << x << "," << y;
            ASSERT_EQ(c.alpha(), a) << x << "," << y;
        }
    }
}

} // namespace

// Takes each format, plain and interlaced, through three checks: the loaded picture, Qt's view of
// the saved file, and a second picture loaded from that file.
TEST(PNGPicture, EveryFormatReadsWritesAndReadsBackPixelForPixel)
{
    for (const StoredFormat &f : AllFormats) {
        for (const bool interlaced : {false, true}) {
            SCOPED_TRACE(testing::Message() << "type " << f.colorType << " depth " << f.bitDepth
                                            << (interlaced ? " interlaced" : " plain"));
            // 13 pixels do not fill whole bytes at the narrow depths: at 1 bit a plain row takes 2
            // bytes with 3 bits left over. The fifth argument differs for each format, such as 7 +
            // 2 * 17 + 8 = 49 for type 2 at depth 8. The last one gives the palette an entry for
            // each possible index, so 4 entries at depth 2.
            const Image image = RandomImage(13,
                                            11,
                                            f.colorType,
                                            f.bitDepth,
                                            7u + unsigned(f.colorType * 17 + f.bitDepth),
                                            f.colorType == 3 ? (1 << f.bitDepth) : 0);
            TPNGPicture picture;
            LoadInto(picture, Encode(image, interlaced, 40));
            ASSERT_EQ(picture.Width(), 13);
            ASSERT_EQ(picture.Height(), 11);
            EXPECT_EQ(picture.Interlacing, interlaced ? 1 : 0);
            EXPECT_EQ(picture.HeaderChunk()->DibInfo.bmiHeader.biBitCount, f.storedBits);
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    ExpectPixel(picture, image, x, y);
                }
            }

            // Saving can change the depth, as 2-bit grey is written with 4 bits. The checks still
            // hold because they compare scaled levels and not raw samples.
            const QByteArray written = Save(picture);
            ExpectQtReads(written, image);
            TPNGPicture again;
            LoadInto(again, written);
            for (int y = 0; y < image.height; ++y) {
                for (int x = 0; x < image.width; ++x) {
                    ExpectPixel(again, image, x, y);
                }
            }
        }
    }
}

// The samples 0 to 3 stand for the levels 0, 85, 170 and 255. On a ramp of 16 greys, 17 apart,
// these have the indices 0, 5, 10 and 15, so a stored index is the sample times 5.
TEST(PNGPicture, TwoBitGreyIsStoredAsFourBitLevelsOfTheGreyRamp)
{
    Image image;
    image.width = 4;
    image.height = 1;
    image.colorType = 0;
    image.bitDepth = 2;
    image.samples = {0, 1, 2, 3};
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    const Byte *row = picture.RowData(0);
    // The left pixel of a pair is in the high four bits: samples 0 and 1 give 0x05, samples 2 and
    // 3 give 0xAF.
    EXPECT_EQ(row[0], 0x05);
    EXPECT_EQ(row[1], 0xAF);
    // The stored indices mean the right levels only if the colour table holds the ramp at these
    // places, for example 10 * 17 = 170.
    const auto &table = picture.HeaderChunk()->DibInfo.bmiColors;
    for (const auto &[index, level] : {std::pair{0, 0}, {5, 85}, {10, 170}, {15, 255}}) {
        EXPECT_EQ(table[std::size_t(index)], (RGBQUAD{Byte(level), Byte(level), Byte(level), 0}));
    }
}

TEST(PNGPicture, GammaChunkBuildsTheDisplayTableAndItsInverse)
{
    struct Case
    {
        // The integer as it stands in the chunk, which is 100000 times the real gamma.
        quint32 gamma;
        std::vector<std::pair<int, int>> values;
        // These pairs run the other way: first the displayed level, then the file's sample.
        std::vector<std::pair<int, int>> inverse;
    };
    // The points fit 255 * (i / 255) raised to 1 / (2.2 * gamma / 100000), rounded. For 100000 and
    // i = 128 that is 0.502 to the power 0.4545, times 255, about 186. For 45455 the exponent is
    // almost 1 and the values stay as they are. For 200000 both 128 and 129 give 218, so the
    // inverse holds 129 there.
    const Case cases[] = {
        {100000,
         {{0, 0}, {1, 21}, {64, 136}, {128, 186}, {200, 228}, {255, 255}},
         {{0, 0}, {21, 1}, {136, 64}, {186, 128}, {255, 255}}},
        {200000,
         {{0, 0}, {1, 72}, {64, 186}, {128, 218}, {200, 241}, {255, 255}},
         {{218, 129}, {255, 255}}},
        {45455,
         {{0, 0}, {1, 1}, {64, 64}, {128, 128}, {200, 200}, {255, 255}},
         {{1, 1}, {128, 128}, {200, 200}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.gamma);
        const Image image = RandomImage(3, 2, 2, 8, 5);
        // The PNG standard wants gAMA ahead of the image data, so it is placed directly after the
        // header.
        const QByteArray file = Builder()
                                    .Signature()
                                    .Header(image, false)
                                    .Chunk("gAMA", BigEndian32(c.gamma))
                                    .Data(Deflate(FilteredScanLines(image, false)))
                                    .End()
                                    .Bytes();
        TPNGPicture picture;
        LoadInto(picture, file);
        for (const auto &[i, t] : c.values) {
            EXPECT_EQ(picture.GammaTable[std::size_t(i)], t) << i;
        }
        // Where several values map to one, the inverse keeps the last of them.
        for (const auto &[t, i] : c.inverse) {
            EXPECT_EQ(picture.InverseGammaTable[std::size_t(t)], i) << t;
        }
        // Colours pass through the table; the written file takes them back through the inverse.
        const int red = image.Sample(0, 0, 0);
        // Sample 0 of a type 2 pixel is red, and GetRValue takes the red byte out of the colour,
        // so both sides refer to the same channel.
        EXPECT_EQ(GetRValue(COLORREF(picture.ReadPixelColor(0, 0))), picture.GammaTable[red]);
    }
    // A picture that has loaded nothing has identity tables, which map a level to itself.
    TPNGPicture reset;
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(reset.GammaTable[std::size_t(i)], i);
        ASSERT_EQ(reset.InverseGammaTable[std::size_t(i)], i);
    }
}

// cHRM is missing from the list after loading, while the unknown prIV is kept with its body. The
// lower-case first letter marks prIV as ancillary; an unknown chunk with a capital there, such as
// ABCD in the test of malformed files, raises an error instead.
TEST(PNGPicture, ChunksAreKeptDroppedOrSkippedByType)
{
    const Image image = RandomImage(9, 9, 6, 8, 3);
    const QByteArray data = Deflate(FilteredScanLines(image, false));
    // Bodies with zero bytes need an explicit length, as a QByteArray made from the bare literal
    // would end at the first zero: the iCCP body has 4 + 2 + 3 = 9 bytes. The second Data call
    // adds a stream after the complete image; the list must still show one IDAT, and the alpha
    // checked at the end must not change.
    const QByteArray file = Builder()
                                .Signature()
                                .Header(image, false)
                                .Chunk("cHRM", QByteArray(32, '\1'))
                                .Chunk("pHYs", QByteArray::fromHex("00000b1300000b1301"))
                                .Chunk("iCCP", QByteArray("name\0\0xyz", 9))
                                .Chunk("prIV", QByteArray("kept"))
                                .Chunk("tIME", QByteArray::fromHex("07d00c0c0a1e2d"))
                                .Chunk("tEXt", QByteArray("Title\0Glyph", 11))
                                .Chunk("zTXt", QByteArray("Note\0\0", 6) + Deflate("long text"))
                                .Data(data, 7)
                                .Data(Deflate("trailing"))
                                .End()
                                .Bytes();
    TPNGPicture picture;
    LoadInto(picture, file);
    EXPECT_EQ(TypesOf(picture),
              (std::vector<std::string>{
                  "IHDR", "pHYs", "iCCP", "prIV", "tIME", "tEXt", "zTXt", "IDAT", "IEND"}));
    // pHYs is held as a plain TChunk and not as a class of its own kind.
    EXPECT_EQ(picture.ChunkList.ChunkAt(1)->ClassType(), TChunk::StaticClass());
    EXPECT_EQ(picture.ChunkList.ChunkAt(3)->Body, QByteArray("kept"));
    // The year takes two bytes, high byte first, so 0x07D0 is 2000. Single bytes follow, from the
    // month, 0x0C = 12, to the second, 0x2D = 45.
    auto *time = picture.ChunkList.FirstOf<TChunktIME>();
    EXPECT_EQ(time->Year, 2000);
    EXPECT_EQ(time->Month, 12);
    EXPECT_EQ(time->Second, 45);
    EXPECT_EQ(picture.ChunkList.FirstOf<TChunktEXt>()->Text, QByteArray("Glyph"));
    auto *z = picture.ChunkList.FirstOf<TChunkzTXt>();
    EXPECT_EQ(z->Keyword, QByteArray("Note"));
    EXPECT_EQ(z->Text, QByteArray("long text"));
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            ASSERT_EQ(picture.AlphaRowData(y)[x], image.Sample(x, y, 3));
        }
    }
}

// Text that cannot be inflated does not stop the load: the chunk stays in the list with an empty
// Text. Its body is the keyword, a zero, the method byte 0 and 8 bytes that are no zlib stream, 14
// in all.
TEST(PNGPicture, DamagedCompressedTextIsReadAsEmpty)
{
    const Image image = RandomImage(2, 2, 0, 8, 1);
    TPNGPicture picture;
    LoadInto(picture,
             Builder()
                 .Signature()
                 .Header(image, false)
                 .Chunk("zTXt", QByteArray("Note\0\0not zlib", 14))
                 .Data(Deflate(FilteredScanLines(image, false)))
                 .End()
                 .Bytes());
    EXPECT_TRUE(picture.ChunkList.FirstOf<TChunkzTXt>()->Text.isEmpty());
}

TEST(PNGPicture, MalformedFilesRaiseTheirErrorClasses)
{
    const Image grey = RandomImage(4, 3, 0, 8, 2);
    const QByteArray data = Deflate(FilteredScanLines(grey, false));
    // Takes the raw header fields, so a case can combine values that do not belong together, such
    // as depth 4 with type 2.
    const auto withHeader
        = [&](std::uint32_t w, std::uint32_t h, int depth, int type, int comp, int interlace) {
              return Builder().Signature().Header(w, h, depth, type, comp, interlace);
          };
    const auto greyHeader = [&] { return Builder().Signature().Header(grey, false); };
    struct Case
    {
        const char *name;
        QByteArray file;
        std::function<void(const QByteArray &)> check;
    };
    // The argument serves to pass the type E. The check loads into a fresh picture, so cases
    // cannot affect each other, and compares the message raised with that of a default-constructed
    // E.
    const auto expect = [](auto exceptionTag) {
        using E = decltype(exceptionTag);
        return std::function<void(const QByteArray &)>([](const QByteArray &file) {
            TPNGPicture picture;
            EXPECT_EQ(graphicstest::MessageOf<E>([&] { LoadInto(picture, file); }), E().Message());
        });
    };
    QByteArray badSignature = Encode(grey, false);
    // Byte 1 is the letter P of the signature.
    badSignature[1] = 'X';
    QByteArray cut = Encode(grey, false);
    // An IEND chunk takes 12 bytes, so cutting 20 also removes 8 from the chunk before it: the 4
    // of its CRC and the last 4 of its body.
    cut.chop(20);
    QByteArray corruptData = data;
    // Bytes 0 and 1 are the zlib header and stay intact, so the failure arises in the compressed
    // data behind it.
    corruptData[3] = char(0xFF);
    corruptData[4] = char(0xFF);
    // An IHDR body has 13 bytes, so this one is a byte short.
    QByteArray shortHeader = Builder().Signature().Chunk("IHDR", QByteArray(12, '\0')).Bytes();
    // The size, compression and interlace cases stop right after the header, so their errors must
    // come from the header itself; the same shape with a valid header gives EPngUnexpectedEnd in
    // the last case. A palette of 769 bytes is no multiple of 3, and 771 bytes make 257 entries,
    // one too many. A plain row of the grey image has 4 samples and a filter byte, so 2 * 5 bytes
    // are two of its three rows.
    const Case cases[] = {
        {"signature", badSignature, expect(EPNGInvalidFileHeader())},
        {"first chunk",
         Builder().Signature().Chunk("gAMA", BigEndian32(1)).Bytes(),
         expect(EPNGIHDRNotFirst())},
        {"unknown critical",
         greyHeader().Chunk("ABCD", "x").Data(data).End().Bytes(),
         expect(EPNGUnknownCriticalChunk())},
        {"crc",
         Builder().Signature().Chunk("IHDR", QByteArray(13, '\1'), true).Bytes(),
         expect(EPngInvalidCRC())},
        {"cut in a body", cut, expect(EPngInvalidCRC())},
        {"short header", shortHeader, expect(EPngInvalidIHDR())},
        {"zero width",
         withHeader(0, 3, 8, 0, 0, 0).Data(data).End().Bytes(),
         expect(EPngInvalidIHDR())},
        {"depth of type",
         withHeader(4, 3, 4, 2, 0, 0).Data(data).End().Bytes(),
         expect(EPngInvalidIHDR())},
        {"second header",
         greyHeader().Header(grey, false).Data(data).End().Bytes(),
         expect(EPngInvalidIHDR())},
        {"width", withHeader(65536, 1, 8, 0, 0, 0).Bytes(), expect(EPNGSizeExceeds())},
        {"pixels", withHeader(65535, 65535, 1, 0, 0, 0).Bytes(), expect(EPNGSizeExceeds())},
        {"compression", withHeader(4, 3, 8, 0, 1, 0).Bytes(), expect(EPNGUnknownCompression())},
        {"interlace", withHeader(4, 3, 8, 0, 0, 2).Bytes(), expect(EPNGUnknownInterlace())},
        {"palette 769",
         greyHeader().Chunk("PLTE", QByteArray(769, '\0')).Bytes(),
         expect(EPNGInvalidPalette())},
        {"palette 771",
         greyHeader().Chunk("PLTE", QByteArray(771, '\0')).Bytes(),
         expect(EPNGInvalidPalette())},
        {"trns 257",
         greyHeader().Chunk("tRNS", QByteArray(257, '\0')).Bytes(),
         expect(EPNGInvalidPalette())},
        {"data continues elsewhere",
         greyHeader().Chunk("IDAT", data.left(5)).Chunk("tEXt", "x").End().Bytes(),
         expect(EPNGMissingMultipleIDAT())},
        // Data that end before the last row, and then the image ends as if whole.
        {"data for two rows of three",
         greyHeader().Data(Deflate(FilteredScanLines(grey, false).left(2 * 5))).End().Bytes(),
         expect(EPNGMissingMultipleIDAT())},
        {"interlaced data cut short",
         Builder()
             .Signature()
             .Header(grey, true)
             .Data(Deflate(FilteredScanLines(grey, true).chopped(2)))
             .End()
             .Bytes(),
         expect(EPNGMissingMultipleIDAT())},
        {"file cut inside the image data",
         greyHeader().Raw(BigEndian32(std::uint32_t(data.size())) + "IDAT" + data.left(6)).Bytes(),
         expect(EPNGMissingMultipleIDAT())},
        {"no data", greyHeader().End().Bytes(), expect(EPNGNoImageData())},
        {"ends between chunks", greyHeader().Bytes(), expect(EPngUnexpectedEnd())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.check(c.file);
    }

    TPNGPicture picture;
    // This message is not the class's default one, so it does not fit the table: it joins a fixed
    // prefix with zlib's own text and code, where -3 is Z_DATA_ERROR.
    EXPECT_EQ(graphicstest::MessageOf<EPNGZLIBError>(
                  [&] { LoadInto(picture, greyHeader().Data(corruptData).End().Bytes()); }),
              QString::fromUtf16(SPngZLibError) + QStringLiteral("data error (-3)"));
}

// The counterpart to the size cases above: 65535 pixels of width, 256 palette entries and 256
// transparency values must still load, while one more of any of them is refused.
TEST(PNGPicture, SizeAndLengthLimitsAcceptTheirLargestValues)
{
    const auto load = [](const QByteArray &file) {
        TPNGPicture picture;
        LoadInto(picture, file);
        // The types are returned as copied strings, so they outlive the local picture.
        return TypesOf(picture);
    };
    Image wide;
    wide.width = 65535;
    wide.height = 1;
    wide.colorType = 0;
    wide.bitDepth = 1;
    wide.samples.assign(65535, 1);
    EXPECT_NO_THROW(load(Encode(wide, false)));

    const Image palette = RandomImage(3, 3, 3, 8, 4, 256);
    const QByteArray data = Deflate(FilteredScanLines(palette, false));
    const auto file = Builder()
                          .Signature()
                          .Header(palette, false)
                          .Chunk("PLTE", QByteArray(768, '\x40'))
                          .Chunk("tRNS", QByteArray(256, '\x80'))
                          .Data(data)
                          .End()
                          .Bytes();
    EXPECT_EQ(load(file), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
}

TEST(PNGPicture, AFailedReadKeepsTheChunksReadSoFar)
{
    const Image grey = RandomImage(4, 3, 0, 8, 2);
    TPNGPicture picture;
    const QByteArray file
        = Builder().Signature().Header(grey, false).Chunk("tEXt", QByteArray("a\0b", 3)).Bytes();
    // The file stops after a complete tEXt chunk, with neither image data nor IEND, so the load
    // fails only once both chunks are in the list.
    EXPECT_THROW(LoadInto(picture, file), EPngUnexpectedEnd);
    EXPECT_EQ(TypesOf(picture), (std::vector<std::string>{"IHDR", "tEXt"}));

    // Without a header chunk the size reads as 0, but asking for the header or setting a width
    // raises an error.
    TPNGPicture empty;
    EXPECT_TRUE(empty.Empty());
    EXPECT_EQ(empty.Width(), 0);
    EXPECT_EQ(empty.Height(), 0);
    EXPECT_THROW(empty.HeaderChunk(), EPNGHeaderNotPresent);
    EXPECT_THROW(empty.SetWidth(3), EPngError);
}
