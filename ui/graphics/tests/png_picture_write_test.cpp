/*
 * Tests how a TPNGPicture is written: a picture is loaded or assigned, changed through its
 * settings or its chunk list, and saved to memory. The saved bytes are then split by ChunksOf to
 * check chunk order, sizes and bodies, inflated by ImageDataOf to check the filtered rows, or
 * loaded into a second picture to compare pixels. One test calls the writer's choice of row filter
 * directly, and the last one covers how the picture class is registered for the png extension.
 * Saving can also alter the picture itself, which some tests check afterwards.
 */
#include "platform/fw/graphics/bitmap.h"
#include "png_picture_support.h"
#include "ui/graphics/imagelib/image_lib_formats.h"
#include "ui/graphics/imagelib/png_graphic.h"
#include "ui/graphics/png/png_picture.h"
#include "ui/graphics/tests/error_message.h"

#include <gtest/gtest.h>

#include <zlib.h>

using namespace pngtest;
using namespace pngpicturetest;

namespace {

/// The inflated image data of a written file (all its IDAT chunks).
QByteArray ImageDataOf(const QByteArray &file)
{
    // The IDAT bodies form one zlib stream cut at arbitrary places, so they must be joined in file
    // order before inflating.
    QByteArray compressed;
    for (const FileChunk &c : ChunksOf(file)) {
        if (c.type == "IDAT") {
            compressed += c.body;
        }
    }
    // uncompress does not grow its output, so the buffer must be large enough from the start. The
    // 4194304 bytes here far exceed the 200 * 4 + 1 bytes by 120 rows, 96120 in all, of the larger
    // image passed in.
    QByteArray out(1 << 22, '\0');
    // Goes in as the room available and comes back as the number of bytes written, which the
    // resize below relies on.
    uLongf size = uLongf(out.size());
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one.
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()),
                         &size,
                         reinterpret_cast<const Bytef *>(compressed.constData()),
                         uLong(compressed.size())),
              Z_OK);
    out.resize(qsizetype(size));
    return out;
}

// The body lengths of the IDAT chunks in file order, so the last entry is the remainder after the
// full chunks.
std::vector<qsizetype> IdatSizes(const QByteArray &file)
{
    std::vector<qsizetype> sizes;
    for (const FileChunk &c : ChunksOf(file)) {
        if (c.type == "IDAT") {
            sizes.push_back(c.body.size());
        }
    }
    return sizes;
}

// Fills the caller's picture from a plain, not interlaced, file and returns its address; the
// caller still owns it.
TPNGPicture *Loaded(TPNGPicture &picture, const Image &image)
{
    LoadInto(picture, Encode(image, false));
    return &picture;
}

} // namespace

TEST(PNGPictureWriter, DefaultsFilterEveryRowWithSubAndSplitTheDataAtTheLimit)
{
    // Random samples hardly compress, so the data needs several chunks.
    const Image image = RandomImage(200, 120, 6, 8, 11);
    TPNGPicture picture;
    Loaded(picture, image);
    const QByteArray file = Save(picture);
    const std::vector<qsizetype> sizes = IdatSizes(file);
    ASSERT_GE(sizes.size(), 2U);
    // All chunks but the last must be filled to the limit. The sum i + 1 keeps the unsigned
    // arithmetic from wrapping, which size() - 1 would do on an empty vector.
    for (std::size_t i = 0; i + 1 < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i], 65535);
    }
    EXPECT_LT(sizes.back(), 65535);
    const QByteArray data = ImageDataOf(file);
    // 200 pixels of 4 bytes plus the filter byte that starts a row, 801 in all.
    const qsizetype rowSize = 200 * 4 + 1;
    ASSERT_EQ(data.size(), rowSize * 120);
    for (int y = 0; y < 120; ++y) {
        // Filter type 1 is Sub in the PNG standard.
        ASSERT_EQ(data[y * rowSize], 1) << y;
    }
    // The compression level shows in the zlib header (level 7: "default" class).
    const QByteArray stream = ChunksOf(file)[1].body;
    // The top two bits of the second zlib byte give the level class; zlib writes 3 for levels 7 to
    // 9 and 2 for level 6. The cast to Byte matters where char is signed: 0xDA >> 6 is 3, but as a
    // negative char it would give -1.
    EXPECT_EQ(Byte(stream[1]) >> 6, 3);
}

// 200 rows of 801 bytes make 160200, so data that hardly compress still need a second chunk at a
// limit of 100000.
TEST(PNGPictureWriter, RaisedChunkLimitWritesLargerChunksThatReadBack)
{
    const Image image = RandomImage(200, 200, 6, 8, 12);
    TPNGPicture picture;
    Loaded(picture, image);
    picture.SetIdatChunkLimit(100000);
    const QByteArray file = Save(picture);
    const auto sizes = IdatSizes(file);
    ASSERT_GE(sizes.size(), 2U);
    EXPECT_EQ(sizes.front(), 100000);
    TPNGPicture again;
    LoadInto(again, file);
    // Steps of 7 and 3 take a sample of the pixels instead of all 40000.
    for (int y = 0; y < 200; y += 7) {
        for (int x = 0; x < 200; x += 3) {
            ASSERT_EQ(again.ReadPixelColor(x, y), picture.ReadPixelColor(x, y));
        }
    }
    // 65535 is also the smallest limit that can be set: a request for 10 is raised to it.
    picture.SetIdatChunkLimit(10);
    EXPECT_EQ(picture.IdatChunkLimit(), 65535U);
}

// A single allowed filter is taken as it is, without regard to the row. With several, the result
// can be rfNone even if it is not among them, as the last case shows.
TEST(PNGPictureWriter, FilterChoiceFollowsTheScoresOfTheAllowedFilters)
{
    struct Case
    {
        const char *name;
        TPngRowFilters filters;
        std::vector<Byte> raw;
        std::vector<Byte> previous;
        Byte expected;
    };
    // With zeros above, Up leaves the uniform row as it is, and rfNone is still preferred. Sub
    // turns the ramp 1 to 6 into six ones, and Up turns a repeated row into zeros. In the last
    // case Sub gives 1, 8, 249, 6, 251, 4 and Up gives the row itself; neither has two equal
    // neighbours.
    const Case cases[] = {
        {"uniform row, all allowed",
         {rfNone, rfSub, rfUp, rfAverage, rfPaeth},
         {9, 9, 9, 9, 9, 9},
         {0, 0, 0, 0, 0, 0},
         rfNone},
        {"none allowed", {}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, rfNone},
        {"only none", {rfNone}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, rfNone},
        {"single filter", {rfPaeth}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, rfPaeth},
        {"ramp favours sub", {rfNone, rfSub, rfUp}, {1, 2, 3, 4, 5, 6}, {0, 0, 0, 0, 0, 0}, rfSub},
        {"row above favours up", {rfSub, rfUp}, {7, 1, 9, 4, 2, 8}, {7, 1, 9, 4, 2, 8}, rfUp},
        {"no score gives none", {rfSub, rfUp}, {1, 9, 2, 8, 3, 7}, {0, 0, 0, 0, 0, 0}, rfNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::array<QByteArray, 5> outputs;
        // The 1 is the distance in bytes to the pixel on the left, so Sub subtracts the byte
        // directly before.
        EXPECT_EQ(
            TPngDataWriter::ChooseRowFilter(
                c.filters, c.raw.data(), c.previous.data(), 1, Integer(c.raw.size()), outputs),
            c.expected);
    }
}

TEST(PNGPictureWriter, EveryFilterWrittenReadsBack)
{
    const Image image = RandomImage(17, 9, 2, 16, 13);
    for (const bool interlaced : {false, true}) {
        TPNGPicture picture;
        LoadInto(picture, Encode(image, interlaced));
        // A set the writer may choose from, row by row.
        picture.RowFilters = {rfNone, rfSub, rfUp, rfAverage, rfPaeth};
        picture.DeflateLevel = 9;
        TPNGPicture again;
        LoadInto(again, Save(picture));
        for (int y = 0; y < 9; ++y) {
            for (int x = 0; x < 17; ++x) {
                // The comparison is with the first picture and not with the 16-bit samples, since
                // loading has already cut those to 8 bits.
                ASSERT_EQ(again.ReadPixelColor(x, y), picture.ReadPixelColor(x, y));
            }
        }
    }
}

TEST(PNGPictureWriter, TwoBitGreyIsWrittenAsFourBitLevels)
{
    Image image;
    image.width = 4;
    image.height = 1;
    image.colorType = 0;
    image.bitDepth = 2;
    image.samples = {0, 1, 2, 3};
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    // With rfNone alone the filter byte is 0 and the row follows unfiltered, so the expected bytes
    // can be read off directly.
    picture.RowFilters = {rfNone};
    const QByteArray file = Save(picture);
    // In the IHDR body the width takes bytes 0 to 3 and the height 4 to 7, so byte 8 is the bit
    // depth.
    EXPECT_EQ(ChunksOf(file)[0].body[8], 4);
    // The picture's own header carries the new depth as well, so it agrees with the file.
    EXPECT_EQ(picture.HeaderChunk()->BitDepth, 4);
    // The filter byte 00, then the samples 0 to 3 as the indices 0, 5, 10 and 15, two to a byte.
    EXPECT_EQ(ImageDataOf(file), QByteArray::fromHex("0005af"));
}

TEST(PNGPictureWriter, ChunksAreWrittenInListOrderWithTheirKeptContent)
{
    const Image image = RandomImage(5, 4, 3, 4, 21, 16);
    const QByteArray file = Builder()
                                .Signature()
                                .Header(image, false)
                                .Chunk("cHRM", QByteArray(32, '\1'))
                                .Palette(image)
                                .Chunk("tIME", QByteArray::fromHex("07d00c0c0a1e2d"))
                                .Chunk("pHYs", QByteArray::fromHex("00000b1300000b1301"))
                                .Data(Deflate(FilteredScanLines(image, false)), 9)
                                .End()
                                .Bytes();
    TPNGPicture picture;
    LoadInto(picture, file);
    // zTXt is added before gAMA, yet each goes to the place of its kind: gAMA directly after the
    // header, ahead of the palette as the PNG standard requires, and zTXt between the data and
    // IEND.
    auto *text = picture.ChunkList.Add<TChunkzTXt>();
    text->Keyword = "Comment";
    auto *gamma = picture.ChunkList.Add<TChunkgAMA>();
    gamma->SetGammaValue(45455);
    const QByteArray written = Save(picture);
    std::vector<std::string> types;
    for (const FileChunk &c : ChunksOf(written)) {
        types.push_back(c.type);
    }
    EXPECT_EQ(
        types,
        (std::vector<std::string>{"IHDR", "gAMA", "PLTE", "tIME", "pHYs", "IDAT", "zTXt", "IEND"}));
    const auto chunks = ChunksOf(written);
    EXPECT_EQ(chunks[3].body, QByteArray::fromHex("07d00c0c0a1e2d"));
    EXPECT_EQ(chunks[4].body, QByteArray::fromHex("00000b1300000b1301"));
    EXPECT_EQ(chunks[2].body.size(), 16 * 3);
    // Saving replaced the empty text with a single space in the chunk object itself.
    EXPECT_EQ(text->Text, QByteArray(" "));
    // The seven letters of the keyword, its closing zero and the compression method 0 make 9
    // bytes; the compressed text follows.
    EXPECT_TRUE(chunks[6].body.startsWith(QByteArray("Comment\0\0", 9)));
    EXPECT_EQ(written.left(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

// Loading maps samples through GammaTable and saving maps them back through InverseGammaTable. The
// round trip is not exact where two samples share a level: at 200000 sample 128 is shown as 218
// and comes back as 129. The expected values are therefore computed through the tables.
TEST(PNGPictureWriter, AGammaImageIsWrittenBackThroughTheInverseTable)
{
    struct TCase
    {
        int ColorType;
        std::uint32_t Gamma;
    };
    for (const TCase c : {TCase{2, 100000}, TCase{6, 200000}, TCase{3, 100000}}) {
        SCOPED_TRACE(c.ColorType);
        const Image image = RandomImage(4, 3, c.ColorType, 8, 7, c.ColorType == 3 ? 8 : 0);
        Builder file;
        file.Signature().Header(image, false).Chunk("gAMA", BigEndian32(c.Gamma));
        // The palette goes after gAMA, the order the PNG standard prescribes.
        if (c.ColorType == 3) {
            file.Palette(image);
        }
        file.Data(Deflate(FilteredScanLines(image, false))).End();
        TPNGPicture picture;
        LoadInto(picture, file.Bytes());
        const QByteArray written = Save(picture);
        // The file's samples shown through the display table, then taken back for the file.
        const auto back = [&picture](int Sample) {
            return int(picture.InverseGammaTable[picture.GammaTable[std::size_t(Sample)]]);
        };
        // With identity tables a writer that skipped the inverse would pass unnoticed. At 100000
        // sample 1 is shown as 21 but written back as 1.
        ASSERT_NE(back(1), int(picture.GammaTable[1])) << "the table must not be the identity";

        // In a palette image the gamma applies to the palette's colours, so PLTE is compared and
        // the pixels, which are only indices, are left out.
        if (c.ColorType == 3) {
            QByteArray palette;
            for (const auto &entry : image.palette) {
                for (const std::uint8_t level : entry) {
                    palette += char(back(level));
                }
            }
            for (const FileChunk &chunk : ChunksOf(written)) {
                if (chunk.type == "PLTE") {
                    EXPECT_EQ(chunk.body, palette);
                }
            }
            continue;
        }
        // Read without its gAMA chunk, the written file shows its samples as they are.
        Builder bare;
        // ChunksOf skips the 8 signature bytes, so they are added anew.
        bare.Signature();
        for (const FileChunk &chunk : ChunksOf(written)) {
            if (chunk.type != "gAMA") {
                bare.Chunk(chunk.type, chunk.body);
            }
        }
        TPNGPicture samples;
        LoadInto(samples, bare.Bytes());
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                EXPECT_EQ(samples.ReadPixelColor(x, y),
                          TColor(RGB(back(image.Sample(x, y, 0)),
                                     back(image.Sample(x, y, 1)),
                                     back(image.Sample(x, y, 2)))))
                    << x << "," << y;
                // Alpha does not pass through the gamma tables, so the sample itself is expected.
                if (c.ColorType == 6) {
                    EXPECT_EQ(samples.AlphaRowData(y)[x], image.Sample(x, y, 3)) << x << "," << y;
                }
            }
        }
    }
}

// IHDR, gAMA, IDAT and IEND are refused because the list has them already. PLTE is refused with
// the same message, though this RGB image has none.
TEST(PNGPictureWriter, AddingChunksChecksTheImageAndPlacesThemByKind)
{
    const Image image = RandomImage(3, 3, 2, 8, 2);
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    picture.ChunkList.Add<TChunkgAMA>();
    const QString existent = QString::fromUtf16(SPngExistentCriticalChunk);
    for (TChunkClass c : {TChunkClass::Of<TChunkgAMA>(),
                          TChunkClass::Of<TChunkIHDR>(),
                          TChunkClass::Of<TChunkIDAT>(),
                          TChunkClass::Of<TChunkPLTE>(),
                          TChunkClass::Of<TChunkIEND>()}) {
        EXPECT_EQ(graphicstest::MessageOf<EPngError>([&] { picture.ChunkList.AddChunkOfClass(c); }),
                  existent);
    }
    // tEXt is put after the image data and tRNS before it, whatever the order of the calls. The
    // list also shows that the refused chunks left nothing behind.
    picture.ChunkList.Add<TChunktEXt>();
    picture.ChunkList.Add<TChunktRNS>();
    EXPECT_EQ(TypesOf(picture),
              (std::vector<std::string>{"IHDR", "gAMA", "tRNS", "IDAT", "tEXt", "IEND"}));

    // A picture without an image takes no chunks at all, not even text.
    TPNGPicture empty;
    EXPECT_EQ(graphicstest::MessageOf<EPngError>([&] { empty.ChunkList.Add<TChunktEXt>(); }),
              QString::fromUtf16(SPngInvalidImageForChunk));
}

TEST(PNGPictureWriter, PaletteTransparencyFollowsThePaletteAndTextIsKeywordZeroText)
{
    const Image image = RandomImage(3, 2, 3, 8, 5, 4);
    TPNGPicture picture;
    LoadInto(picture,
             Builder()
                 .Signature()
                 .Header(image, false)
                 .Palette(image)
                 .Data(Deflate(FilteredScanLines(image, false)))
                 .End()
                 .Bytes());
    // A palette image is only valid with its transparency between the palette and the data.
    auto *trns = picture.ChunkList.Add<TChunktRNS>();
    trns->AlphaValues[0] = 0;
    trns->AlphaValues[1] = 128;
    // The size of Body sets how many alpha values are written, while the bytes themselves come
    // from AlphaValues: the file gets 00 80 and not two zeros. The other two palette entries get
    // no value, which the PNG standard reads as opaque.
    trns->Body = QByteArray(2, '\0');
    auto *text = picture.ChunkList.Add<TChunktEXt>();
    text->Keyword = "Comment";
    text->Text = "x";
    const QByteArray written = Save(picture);
    const auto chunks = ChunksOf(written);
    std::vector<std::string> types;
    for (const FileChunk &c : chunks) {
        types.push_back(c.type);
    }
    ASSERT_EQ(types, (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "tEXt", "IEND"}));
    EXPECT_EQ(chunks[2].body, QByteArray("\x00\x80", 2));
    // Keyword, one zero and the text, 7 + 1 + 1 = 9 bytes, with no zero at the end.
    EXPECT_EQ(chunks[4].body, QByteArray("Comment\0x", 9));

    TPNGPicture back;
    LoadInto(back, written);
    EXPECT_EQ(back.TransparencyKind(), tkAlpha);
    ASSERT_NE(back.ChunkList.FirstOf<TChunktEXt>(), nullptr);
    EXPECT_EQ(back.ChunkList.FirstOf<TChunktEXt>()->Keyword, "Comment");
    EXPECT_EQ(back.ChunkList.FirstOf<TChunktEXt>()->Text, "x");
}

TEST(PNGPictureWriter, ImagesThatCannotBeWrittenAreRefusedBeforeAnyByte)
{
    TBitmap bitmap(3, 3, pf24bit);
    TPNGPicture picture;
    picture.Assign(&bitmap);
    // 5 is not a PNG colour type. The error must come before the signature is written, so that the
    // stream stays empty.
    picture.HeaderChunk()->ColorType = 5;
    TMemoryStream stream;
    EXPECT_THROW(picture.SaveToStream(&stream), EPngError);
    EXPECT_EQ(stream.Size(), 0);

    TPNGPicture empty;
    TMemoryStream signatureOnly;
    // A picture with no chunks is not an error; it saves as the 8 signature bytes alone.
    empty.SaveToStream(&signatureOnly);
    EXPECT_EQ(signatureOnly.Size(), 8);
}

// The scopes matter: a format object registers its class when it is constructed and withdraws it
// when destroyed. The later registration wins while it lives, and the one before it takes over
// again afterwards.
TEST(PNGPictureFormat, RegistersBeforeTheImageLibraryWhoseReaderThenTakesPng)
{
    const TGraphicClass before = TPicture::GraphicClassFor(QStringLiteral("png"));
    {
        TPngPictureFormat picture;
        // Upper case here and lower case further down show that the extension is matched
        // regardless of case.
        EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral("PNG")).Class(),
                  TPNGPicture::StaticClass());
        bool described = false;
        for (const TPicture::TFileFormat &f : TPicture::FileFormats()) {
            described |= f.GraphicClass.Class() == TPNGPicture::StaticClass()
                         && f.Description == QStringLiteral("Portable Network Graphics");
        }
        EXPECT_TRUE(described);
        {
            TImageLibFormats library;
            EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral("png")).Class(),
                      TPNGGraphic::StaticClass());
        }
        EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral("png")).Class(),
                  TPNGPicture::StaticClass());
        EXPECT_EQ(ChunkClasses().size(), 9U);
    }
    // With both objects gone, the lookup must give what it gave before the test, so nothing leaks
    // into others.
    EXPECT_EQ(TPicture::GraphicClassFor(QStringLiteral("png")).Class(), before.Class());
}
