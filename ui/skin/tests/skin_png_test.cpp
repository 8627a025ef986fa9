/*
 * Checks the PNG image and image list classes by building small PNG files in memory, loading them
 * and comparing chunks, pixels, alpha and drawn results with worked-out values. Header and Data
 * make chunks that are joined behind the signature; Load and Save then pass whole files through a
 * memory stream, and Types reduces the loaded layer list to chunk names in order. Drawing tests
 * paint onto a bitmap from Background and read single pixels back. The tests share no state, as
 * each builds its own images, but the glyph test also needs PNG files on disk under
 * SKIN_RESOURCES_DIR. Colours are written as TColor with red in the low byte, so 0x0000FF is red
 * and 0xFF0000 is blue.
 */
#include "platform/fw/base_exception.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/streams.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/palettes.h"
#include "ui/skin/png/skin_png_image.h"
#include "ui/skin/png/skin_png_image_list.h"
#include "ui/skin/tests/png_test_bytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <zlib.h>

namespace {

using png_test::BE32;
using png_test::Chunk;
using png_test::Deflate;
using png_test::Sig;

// The body is 13 bytes: two big-endian sizes, depth, colour type and three zeros for compression,
// filter and interlace. W, H, Depth and Type are not checked, so tests can also build headers that
// the reader must refuse.
QByteArray Header(Cardinal W, Cardinal H, Byte Depth, Byte Type)
{
    return Chunk("IHDR", BE32(W) + BE32(H) + char(Depth) + char(Type) + QByteArray(3, '\0'));
}

/// Rows of raw file bytes (without filter bytes) become the image data of filter type 0.
QByteArray Data(const std::vector<QByteArray> &Rows)
{
    // PNG expects one filter byte before every row, and zero means the row is stored unfiltered.
    // The rows are joined first and deflated together, because the image data is one compressed
    // stream.
    QByteArray raw;
    for (const QByteArray &r : Rows) {
        raw += '\0' + r;
    }
    return Chunk("IDAT", Deflate(raw));
}

/// A 2 x 2 RGBA image: opaque red, transparent green, half blue, opaque white; with pHYs and
/// an iCCP chunk.
QByteArray Rgba2x2(bool WithEnd = true)
{
    // The byte arrays get explicit lengths because the literals contain zero bytes, where a plain
    // conversion would stop. Each row is 8 bytes, two pixels of red, green, blue and alpha, so
    // "\x00\x00\xFF\x80" is blue at alpha 128.
    QByteArray png = Sig + Header(2, 2, 8, 6)
                     + Chunk("iCCP", QByteArray("icc\0\0", 5) + Deflate("profile"))
                     + Chunk("pHYs", BE32(3780) + BE32(3780) + '\1')
                     + Data({QByteArray("\xFF\x00\x00\xFF\x00\xFF\x00\x00", 8),
                             QByteArray("\x00\x00\xFF\x80\xFF\xFF\xFF\xFF", 8)});
    return WithEnd ? png + Chunk("IEND", {}) : png;
}

// Writing leaves the stream position at the end, so it is set back to 0 before the image reads.
// Empty input skips the write and hands over a stream of no bytes, which one of the damaged cases
// relies on.
void Load(TqsPngImage &Image, const QByteArray &Bytes)
{
    TMemoryStream s;
    if (!Bytes.isEmpty()) {
        s.WriteBuffer(Bytes.constData(), Integer(Bytes.size()));
    }
    s.SetPosition(0);
    Image.LoadFromStream(&s);
}

// Returns the raw file bytes, so that tests can search them for chunk names and length fields as
// well as load them again.
QByteArray Save(TqsPngImage &Image)
{
    TMemoryStream s;
    Image.SaveToStream(&s);
    return s.Bytes();
}

// Chunk names come in list order, so comparing the result checks presence, order and number of
// chunks at once.
QList<QByteArray> Types(const TqsPngImage &Image)
{
    QList<QByteArray> types;
    for (Cardinal i = 0; i < Image.LayerList.Count(); ++i) {
        types << Image.LayerList.LayerAt(i)->ChunkType;
    }
    return types;
}

// The format is fixed at 24 bits so that the colours read back after drawing are exact and not
// matched to a colour table.
std::unique_ptr<TBitmap> Background(Integer W, Integer H, TColor Color)
{
    auto b = std::make_unique<TBitmap>(W, H, pf24bit);
    b->Canvas()->Brush()->SetColor(Color);
    b->Canvas()->FillRect(TRect{0, 0, W, H});
    return b;
}

} // namespace

TEST(SkinPng, ReadsRgbaWithItsAncillaryChunks)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    EXPECT_EQ(Types(png), (QList<QByteArray>{"IHDR", "iCCP", "pHYs", "IDAT", "IEND"}));
    EXPECT_EQ(png.Width(), 2);
    EXPECT_EQ(png.TransparencyKind(), tkAlpha);
    EXPECT_EQ(png.ReadPixelColor(0, 0), 0x0000FF);
    // Pixel (0, 1) is the half transparent blue one. Its colour comes back unblended, and its
    // alpha of 0x80 is read separately from the row's alpha data.
    EXPECT_EQ(png.ReadPixelColor(0, 1), 0xFF0000);
    EXPECT_EQ(png.AlphaRowData(1)[0], 0x80);
    // Column 5 lies outside the two columns of the image; reading it gives 0 and does not fail.
    EXPECT_EQ(png.ReadPixelColor(5, 0), 0);
    auto *phys = png.LayerList.FirstOf<TqsPngLayerpHYs>();
    ASSERT_NE(phys, nullptr);
    EXPECT_EQ(phys->PPUnitX, 3780U);
    EXPECT_EQ(phys->UnitType, 1);
}

// The damaged files are cut and patched by offsets from a good one. A chunk is a 4-byte length, a
// 4-byte type, the body and a 4-byte CRC, so from the position of a type name the length starts 4
// bytes before and the body 4 bytes after.
TEST(SkinPng, DamagedFilesNeverRaise)
{
    const QByteArray good = Rgba2x2();
    const qsizetype idat = good.indexOf("IDAT");
    QByteArray badData = good;
    badData[idat + 6] = char(badData[idat + 6] ^ 0x55); // inside the compressed data
    // The CRC after the image data: every row decodes, only the check fails.
    QByteArray badCrc = good;
    // The 8 bytes before the name "IEND" are the CRC of the image data and the length field of
    // IEND, so this is the first CRC byte of IDAT.
    const qsizetype crc = good.indexOf("IEND") - 8;
    badCrc[crc] = char(badCrc[crc] ^ 0x55);
    // The image data in two chunks, the first with a damaged CRC: reading stops between them.
    const QByteArray body = good.mid(idat + 4, PngBigEndian32(good.constData() + idat - 4));
    // Chunk computes a correct CRC for the half body; changing the last byte afterwards damages
    // the CRC alone and leaves the compressed bytes intact.
    QByteArray firstHalf = Chunk("IDAT", body.left(body.size() / 2));
    firstHalf.back() = char(firstHalf.back() ^ 0x55);
    // The part kept from the good file ends before the length field of its IDAT, since both
    // replacement chunks bring their own lengths.
    const QByteArray brokenOff = good.left(idat - 4) + firstHalf
                                 + Chunk("IDAT", body.mid(body.size() / 2)) + Chunk("IEND", {});
    // Layers holds the chunk names expected in the list after loading; an empty list means that
    // nothing of the file was kept.
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        QList<QByteArray> Layers;
    };
    // The expected lists show two outcomes. A refused header, palette or transparency chunk ends
    // reading but stays in the list as the last layer, while image data that cannot be completed
    // empties the list. With the damaged CRC the picture is complete, so the layers stay, but IEND
    // is missing because reading stops there.
    const Case cases[] = {
        {"no signature", QByteArray("not a png at all"), {}},
        {"nothing", QByteArray(), {}},
        {"first chunk not IHDR", Sig + Chunk("pHYs", QByteArray(9, '\0')) + good.mid(8), {}},
        {"damaged CRC of the image data", badCrc, {"IHDR", "iCCP", "pHYs", "IDAT"}},
        // Image data that fail or end before the last row leave no picture.
        {"undecodable image data", badData, {}},
        {"image data broken off between chunks", brokenOff, {}},
        {"cut inside the image data", good.left(good.indexOf("IDAT") + 10), {}},
        {"image data for one row of two",
         Sig + Header(2, 2, 8, 6) + Data({QByteArray(8, '\x40')}) + Chunk("IEND", {}),
         {}},
        // No image data at all is not reported: the header stays, with zeroed pixels.
        {"no image data", Sig + Header(2, 2, 8, 6) + Chunk("IEND", {}), {"IHDR", "IEND"}},
        {"header too short", Sig + Chunk("IHDR", QByteArray(12, '\1')), {"IHDR"}},
        {"too wide", Sig + Header(70000, 1, 8, 2), {"IHDR"}},
        {"too many pixels", Sig + Header(65535, 65535, 8, 6), {"IHDR"}},
        {"undefined format", Sig + Header(4, 4, 3, 2), {"IHDR"}},
        {"empty image", Sig + Header(0, 4, 8, 2), {"IHDR"}},
        {"palette not of triples",
         Sig + Header(1, 1, 8, 3) + Chunk("PLTE", "ab"),
         {"IHDR", "PLTE"}},
        {"transparency too long",
         Sig + Header(1, 1, 8, 3) + Chunk("tRNS", QByteArray(300, '\0')),
         {"IHDR", "tRNS"}},
    };
    for (const Case &c : cases) {
        TqsPngImage png;
        EXPECT_NO_THROW(Load(png, c.Bytes)) << c.Name;
        EXPECT_EQ(Types(png), c.Layers) << c.Name;
        // Drawing is tried after every case, because an image with no layers, or with a header but
        // no usable pixels, must also be drawable without an exception.
        TBitmap target(4, 4, pf24bit);
        EXPECT_NO_THROW(png.Draw(target.Canvas(), TRect{0, 0, 4, 4})) << c.Name;
    }
    // A CRC that differs after the last row keeps every pixel.
    TqsPngImage checked;
    Load(checked, badCrc);
    EXPECT_EQ(checked.ReadPixelColor(1, 1), 0xFFFFFF);
    EXPECT_EQ(checked.AlphaRowData(1)[0], 0x80);
    // Ending after the image data without IEND still reads the whole image.
    TqsPngImage noEnd;
    Load(noEnd, Rgba2x2(false));
    EXPECT_EQ(noEnd.ReadPixelColor(1, 1), 0xFFFFFF);
}

TEST(SkinPng, AlphaImagesBlendAndScaleByRepetition)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    // The grey background has the same value in all channels, so a blended channel differs from it
    // only through the source colour and alpha.
    auto same = Background(2, 2, 0x00808080);
    png.Draw(same->Canvas(), TRect{0, 0, 2, 2});
    EXPECT_EQ(same->Canvas()->Pixels(0, 0), 0x0000FF); // opaque replaces exactly
    EXPECT_EQ(same->Canvas()->Pixels(1, 0), 0x808080); // transparent leaves the background
    // Red and green are 0 in the source, so they become (0 x 128 + 128 x 127 + 255) >> 8 = 16511
    // >> 8 = 64, which is 0x40.
    EXPECT_EQ(same->Canvas()->Pixels(0, 1), 0xBF4040); // (255 x 128 + 127 x 128 + 255) >> 8
    auto twice = Background(4, 4, 0);
    png.Draw(twice->Canvas(), TRect{0, 0, 4, 4});
    // At twice the size each source pixel fills a 2 x 2 block. Red must cover the whole top left
    // block and white the whole bottom right one, with no mixed colours at their edges.
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 2; ++x) {
            EXPECT_EQ(twice->Canvas()->Pixels(x, y), 0x0000FF);
            EXPECT_EQ(twice->Canvas()->Pixels(2 + x, 2 + y), 0xFFFFFF);
        }
    }
    auto untouched = Background(4, 4, 0x123456);
    // Left and right are both 1, so the rectangle has no width and nothing may be drawn.
    png.Draw(untouched->Canvas(), TRect{1, 1, 1, 4});
    EXPECT_EQ(untouched->Canvas()->Pixels(1, 1), 0x123456);
}

TEST(SkinPng, PaletteImagesDrawEachIndexWithItsOwnAlpha)
{
    // 4-bit palette: index 0 red opaque, 1 green at alpha 0, 2 blue at 128.
    const QByteArray png = Sig + Header(3, 1, 4, 3)
                           + Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF", 9))
                           + Chunk("tRNS", QByteArray("\xFF\x00\x80", 3))
                           + Data({QByteArray("\x01\x20", 2)}) + Chunk("IEND", {});
    // Two indices share a byte, the high half first: 0x01 0x20 gives 0, 1 and 2, and the last half
    // byte is padding.
    TqsPngImage image;
    Load(image, png);
    EXPECT_EQ(image.TransparencyKind(), tkAlpha);
    auto target = Background(3, 1, 0);
    image.Draw(target->Canvas(), TRect{0, 0, 3, 1});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), 0x0000FF);
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), 0);
    // Over black the blue channel is (255 x 128 + 0 x 127 + 255) >> 8 = 32895 >> 8 = 128, or 0x80.
    EXPECT_EQ(target->Canvas()->Pixels(2, 0), 0x800000);
}

TEST(SkinPng, AReadPaletteImageKeysAndWritesOnlyTheEntriesItsFileGives)
{
    // 8 bits per pixel, two entries: red and green.
    const QByteArray file = Sig + Header(2, 1, 8, 3)
                            + Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00", 6))
                            + Data({QByteArray("\x00\x01", 2)}) + Chunk("IEND", {});
    TqsPngImage png;
    Load(png, file);
    std::array<PALETTEENTRY, 256> entries{};
    // There is room for 256 entries, as many as 8 bits can name, but the call returns 2: the
    // palette handle covers just the entries given by the file.
    EXPECT_EQ(GetPaletteEntries(png.Palette(), 0, 256, entries.data()), 2U);

    // A colour the palette lacks keys the entry past the file's, so no pixel.
    auto *trns = static_cast<TqsPngLayertRNS *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertRNS>()));
    ASSERT_NE(trns, nullptr);
    trns->SetKeyColor(0x123456);
    // The two 0xFF bytes keep red and green opaque and the 0 marks index 2 as the key. No pixel
    // has index 2, so both pixels are drawn below although a colour key is set.
    EXPECT_EQ(trns->Body, QByteArray("\xFF\xFF\x00", 3));
    EXPECT_EQ(png.TransparencyKind(), tkColorKey);
    auto target = Background(2, 1, 0x808080);
    png.Draw(target->Canvas(), TRect{0, 0, 2, 1});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), 0x0000FF);
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), 0x00FF00);

    // A resized image keeps the count; black, which it lacks, is written as one of its own.
    png.Resize(3, 1);
    trns->SetKeyColor(0x123456);
    EXPECT_EQ(trns->BodySize(), 3U);
    // One byte holds one pixel here, so the first row byte is the index. It must be 0 or 1, since
    // index 2 is the keyed entry and would make the written pixel transparent.
    png.WritePixelColor(0, 0, clBlack);
    EXPECT_LT(png.RowData(0)[0], 2);
}

TEST(SkinPng, ResizingCropsOrExtendsWithoutScaling)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    // Existing pixels keep their place and alpha, and the added third column is black and opaque.
    png.SetWidth(3);
    ASSERT_EQ(png.Width(), 3);
    EXPECT_EQ(png.ReadPixelColor(0, 0), 0x0000FF);
    EXPECT_EQ(png.ReadPixelColor(1, 1), 0xFFFFFF);
    EXPECT_EQ(png.ReadPixelColor(2, 0), 0);
    EXPECT_EQ(png.AlphaRowData(0)[2], 255);
    EXPECT_EQ(png.AlphaRowData(1)[0], 0x80);
    // Lowering the height drops rows from the bottom, so the red pixel of the top row is still
    // there.
    png.SetHeight(1);
    EXPECT_EQ(png.Height(), 1);
    EXPECT_EQ(png.ReadPixelColor(0, 0), 0x0000FF);
    // A width of 0 refuses the whole call: the height stays 1 and does not become 5.
    png.Resize(0, 5);
    EXPECT_EQ(png.Height(), 1);
}

TEST(SkinPng, WritingKeepsUnknownChunksAndPixels)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    const QByteArray written = Save(png);
    TqsPngImage back;
    Load(back, written);
    EXPECT_EQ(Types(back), (QList<QByteArray>{"IHDR", "iCCP", "pHYs", "IDAT", "IEND"}));
    // Layer 1 is the iCCP chunk; its body must come back byte for byte, although none of these
    // tests interprets it.
    EXPECT_EQ(back.LayerList.LayerAt(1)->Body, png.LayerList.LayerAt(1)->Body);
    for (Integer y = 0; y < 2; ++y) {
        for (Integer x = 0; x < 2; ++x) {
            EXPECT_EQ(back.ReadPixelColor(x, y), png.ReadPixelColor(x, y));
            EXPECT_EQ(back.AlphaRowData(y)[x], png.AlphaRowData(y)[x]);
        }
    }
    // A critical chunk we do not know is kept and written back.
    const QByteArray critical = Rgba2x2(false) + Chunk("CRIT", "data") + Chunk("IEND", {});
    TqsPngImage c;
    Load(c, critical);
    // The search is for the complete chunk with its length and CRC, so a changed body or a wrong
    // check value would not be found.
    EXPECT_TRUE(Save(c).contains(Chunk("CRIT", "data")));
}

TEST(SkinPng, AddingChunksKeepsTheOrderAndRefusesDuplicates)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    // The image already has these three types, so adding one returns null and the count stays at
    // 5.
    EXPECT_EQ(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayerpHYs>()), nullptr);
    EXPECT_EQ(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayerIHDR>()), nullptr);
    EXPECT_EQ(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayerIDAT>()), nullptr);
    EXPECT_EQ(png.LayerList.Count(), 5U);
    ASSERT_NE(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayergAMA>()), nullptr);
    ASSERT_NE(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertEXt>()), nullptr);
    ASSERT_NE(png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertRNS>()), nullptr);
    // The place depends on the type and not on the order of the calls: gAMA goes before iCCP, tRNS
    // directly before IDAT and tEXt directly before IEND.
    EXPECT_EQ(Types(png),
              (QList<QByteArray>{"IHDR", "gAMA", "iCCP", "pHYs", "tRNS", "IDAT", "tEXt", "IEND"}));

    TqsPngImage noEnd;
    Load(noEnd, Rgba2x2(false));
    // Without an IEND layer a text chunk is not added, and the caller gets null, so results of
    // AddChunkOfClass need a check before use.
    EXPECT_EQ(noEnd.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertEXt>()), nullptr);
}

TEST(SkinPng, AncillaryChunksAreWrittenFromTheirFields)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    auto *phys = png.LayerList.FirstOf<TqsPngLayerpHYs>();
    ASSERT_NE(phys, nullptr);
    // Only the field is changed, not the body bytes. The expected body further down therefore
    // shows that saving builds it from the fields.
    phys->PPUnitY = 2835;
    auto *gama = static_cast<TqsPngLayergAMA *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayergAMA>()));
    ASSERT_NE(gama, nullptr);
    gama->GammaValue = 45455;
    auto *text = static_cast<TqsPngLayertEXt *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertEXt>()));
    ASSERT_NE(text, nullptr);
    text->Keyword = "Comment";
    text->Text = "x";
    const QByteArray written = Save(png);

    // The body of each chunk of the type as the file holds it.
    const auto body = [&written](const QByteArray &Type) {
        // Walking starts after the 8-byte signature. A chunk takes at least 12 bytes besides its
        // body, so the bound keeps the length and type reads inside the file.
        for (qsizetype at = 8; at + 12 <= written.size();) {
            // Each char becomes a Byte before it is widened; a signed char of 0x80 or more would
            // otherwise fill the upper bits and spoil the length.
            const auto size = qsizetype(
                (Cardinal(Byte(written[at])) << 24) | (Cardinal(Byte(written[at + 1])) << 16)
                | (Cardinal(Byte(written[at + 2])) << 8) | Cardinal(Byte(written[at + 3])));
            if (written.mid(at + 4, 4) == Type) {
                return written.mid(at + 8, size);
            }
            at += size + 12;
        }
        // A type that is absent gives an empty array, which makes the comparison with the expected
        // body fail.
        return QByteArray();
    };
    // In big-endian order 3780 is 0x0EC4 and the changed 2835 is 0x0B13; the last byte is the
    // unit. In the same way 45455 is 0xB18F in gAMA.
    EXPECT_EQ(body("pHYs"), QByteArray("\x00\x00\x0E\xC4\x00\x00\x0B\x13\x01", 9));
    EXPECT_EQ(body("gAMA"), QByteArray("\x00\x00\xB1\x8F", 4));
    EXPECT_EQ(body("tEXt"), QByteArray("Comment\0x", 9));

    TqsPngImage back;
    Load(back, written);
    ASSERT_NE(back.LayerList.FirstOf<TqsPngLayerpHYs>(), nullptr);
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayerpHYs>()->PPUnitX, 3780U);
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayerpHYs>()->PPUnitY, 2835U);
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayerpHYs>()->UnitType, 1);
    ASSERT_NE(back.LayerList.FirstOf<TqsPngLayergAMA>(), nullptr);
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayergAMA>()->GammaValue, 45455U);
    ASSERT_NE(back.LayerList.FirstOf<TqsPngLayertEXt>(), nullptr);
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayertEXt>()->Keyword, "Comment");
    EXPECT_EQ(back.LayerList.FirstOf<TqsPngLayertEXt>()->Text, "x");
}

TEST(SkinPng, CompressedTextIsWrittenAtTheImagesLevelAndNeverEmpty)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    auto *blank = static_cast<TqsPngLayerzTXt *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayerzTXt>()));
    // Text stays unset on this chunk. After saving and loading it reads as a single space, which
    // is the "Comment= " expected at the end.
    ASSERT_NE(blank, nullptr);
    blank->Keyword = "Comment";
    auto *described = static_cast<TqsPngLayerzTXt *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayerzTXt>()));
    ASSERT_NE(described, nullptr);
    described->Keyword = "Description";
    described->Text = QByteArray(2000, 'a');
    // Level 0 stores the text as it is: the chunk is no smaller than the text.
    png.DeflateLevel = 0;
    const QByteArray written = Save(png);
    // The keyword follows the type directly, so the joined search text finds the second zTXt chunk
    // and not the blank one. The four bytes before it are its length.
    const qsizetype at = written.indexOf("zTXtDescription");
    ASSERT_GT(at, 4);
    EXPECT_GT(PngBigEndian32(written.constData() + at - 4), 2000U);

    TqsPngImage back;
    Load(back, written);
    QList<QByteArray> texts;
    for (Cardinal i = 0; i < back.LayerList.Count(); ++i) {
        // The cast gives null for layers of other types, so just the zTXt chunks are collected, in
        // file order.
        if (auto *z = dynamic_cast<TqsPngLayerzTXt *>(back.LayerList.LayerAt(i))) {
            texts << z->Keyword + '=' + z->Text.left(3);
        }
    }
    EXPECT_EQ(texts, (QList<QByteArray>{"Comment= ", "Description=aaa"}));
}

TEST(SkinPng, APaletteImageWritesOneEntryPerIndex)
{
    TqsPngImage png;
    // The arguments are width, height, colour type 3 for palette and a bit depth of 4. Four bits
    // name 16 indices, so PLTE must hold 16 x 3 = 48 bytes.
    png.CreateBlank(5, 3, 3, 4);
    const QByteArray written = Save(png);
    const qsizetype plte = written.indexOf("PLTE");
    ASSERT_GT(plte, 4);
    EXPECT_EQ(written.mid(plte - 4, 4), BE32(48));
    TqsPngImage back;
    Load(back, written);
    EXPECT_EQ(back.Width(), 5);
    EXPECT_EQ(back.HeaderLayer()->BitDepth, 4);
}

TEST(SkinPng, FadingHalvesTheOpacity)
{
    TqsPngImage png;
    Load(png, Rgba2x2());
    // An amount of 127 takes alpha 255 to 128, 128 to 64 and leaves 0 alone. The colour values are
    // not touched, so red still reads as pure red.
    FadeSkinPngAlpha(png, 127);
    EXPECT_EQ(png.AlphaRowData(0)[0], 128);
    EXPECT_EQ(png.AlphaRowData(0)[1], 0);
    EXPECT_EQ(png.AlphaRowData(1)[0], 64);
    EXPECT_EQ(png.ReadPixelColor(0, 0), 0x0000FF);

    // RGB images get an alpha channel first; palette images become RGBA at the amount.
    TqsPngImage rgb;
    rgb.CreateBlank(1, 1, 2);
    FadeSkinPngAlpha(rgb, 127);
    EXPECT_EQ(rgb.HeaderLayer()->ColorType, 6);
    EXPECT_EQ(rgb.AlphaRowData(0)[0], 128);
    TqsPngImage palette;
    palette.CreateBlank(2, 1, 3, 1);
    FadeSkinPngAlpha(palette, 127);
    EXPECT_EQ(palette.HeaderLayer()->ColorType, 6);
    // The palette image ends at 127, the amount itself, while the RGB image above ends at 128. The
    // two expected values differ by one and cannot be swapped.
    EXPECT_EQ(palette.AlphaRowData(0)[1], 127);
}

TEST(SkinPngImageList, ItemsKeepThePlatformCount)
{
    TqsPngImageList list(nullptr);
    list.SetPngWidth(24);
    list.SetPngHeight(24);
    for (Integer i = 0; i < 3; ++i) {
        list.PngImages()->Add();
    }
    // Items get a name on being added, numbered from 0 in the order of the calls.
    EXPECT_EQ(list.PngImages()->ItemAt(0)->Name, QStringLiteral("PngImage0"));
    EXPECT_EQ(list.PngImages()->ItemAt(2)->Name, QStringLiteral("PngImage2"));
    EXPECT_EQ(list.Count(), 3);
    list.PngImages()->Delete(1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.PngImages()->Count(), 2);
    // Setting the width it already has keeps the items, but a different width empties the list, so
    // sizes have to be set before images are added.
    list.SetPngWidth(24);
    EXPECT_EQ(list.PngImages()->Count(), 2);
    list.SetPngWidth(16);
    EXPECT_EQ(list.PngImages()->Count(), 0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(SkinPngImageList, DrawsEnabledBlendedAndDisabledFaded)
{
    TqsPngImageList list(nullptr);
    list.SetPngWidth(2);
    list.SetPngHeight(2);
    auto *item = static_cast<TqsPngImageItem *>(list.PngImages()->Add());
    TqsPngImage png;
    Load(png, Rgba2x2());
    item->SetPngImage(&png);

    auto enabled = Background(4, 4, 0);
    // The image is placed with its top left corner at (1, 1), so target pixel (2, 1) is the
    // transparent green one and keeps the black background.
    list.Draw(enabled->Canvas(), 1, 1, 0, true);
    EXPECT_EQ(enabled->Canvas()->Pixels(1, 1), 0x0000FF);
    EXPECT_EQ(enabled->Canvas()->Pixels(2, 1), 0);
    auto disabled = Background(4, 4, 0);
    list.Draw(disabled->Canvas(), 1, 1, 0, false);
    EXPECT_EQ(disabled->Canvas()->Pixels(1, 1), 0x000080); // (255 x 128 + 255) >> 8
    // White at half opacity over black gives 128 in all three channels, by the same sum as the red
    // pixel.
    EXPECT_EQ(disabled->Canvas()->Pixels(2, 2), 0x808080);

    // A larger picture is scaled down to the list's size.
    TqsPngImageList small(nullptr);
    small.SetPngWidth(1);
    small.SetPngHeight(1);
    auto *big = static_cast<TqsPngImageItem *>(small.PngImages()->Add());
    big->SetPngImage(&png);
    auto one = Background(3, 3, 0);
    small.Draw(one->Canvas(), 1, 1, 0, true);
    // Scaling 2 x 2 down to one pixel takes the top left source pixel as it is; an average of the
    // four would not be pure red.
    EXPECT_EQ(one->Canvas()->Pixels(1, 1), 0x0000FF);
    EXPECT_EQ(one->Canvas()->Pixels(2, 1), 0);
}

TEST(SkinPng, OurRecordingButtonGlyphsReadAndWriteBack)
{
    // An ASSERT that fails for one glyph ends the whole test, so the glyphs after it in the list
    // are not tried. The name is added to each message to tell which file it was.
    for (const char *name : {"record", "pause", "delete", "timer", "mixer", "settings"}) {
        TMemoryStream file;
        file.LoadFromFile(QStringLiteral(SKIN_RESOURCES_DIR "/glyphs/") + QLatin1String(name)
                          + QStringLiteral(".png"));
        TqsPngImage png;
        png.LoadFromStream(&file);
        ASSERT_EQ(png.Width(), 24) << name;
        EXPECT_EQ(png.Height(), 24) << name;
        EXPECT_EQ(png.HeaderLayer()->ColorType, 6) << name;
        EXPECT_EQ(png.Interlacing, 0) << name;
        EXPECT_EQ(Types(png), (QList<QByteArray>{"IHDR", "iCCP", "pHYs", "IDAT", "IEND"})) << name;
        TqsPngImage back;
        Load(back, Save(png));
        ASSERT_EQ(Types(back), Types(png)) << name;
        // The comparison is gathered into flags over all 576 pixels, so a difference gives one
        // message per glyph and not one per pixel.
        bool samePixels = true;
        // Two fully transparent images would also compare as equal; at least one visible pixel
        // shows that real content was decoded.
        bool anyVisible = false;
        for (Integer y = 0; y < 24; ++y) {
            for (Integer x = 0; x < 24; ++x) {
                samePixels = samePixels && back.ReadPixelColor(x, y) == png.ReadPixelColor(x, y)
                             && back.AlphaRowData(y)[x] == png.AlphaRowData(y)[x];
                anyVisible = anyVisible || png.AlphaRowData(y)[x] > 0;
            }
        }
        EXPECT_TRUE(samePixels) << name;
        EXPECT_TRUE(anyVisible) << name;
    }
}

TEST(SkinPng, KeyColoursPalettesAndBitmapFormats)
{
    // A palette image keys the first used entry with the colour, or the entry past them.
    const QByteArray palette = Sig + Header(2, 1, 2, 3)
                               + Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00", 6))
                               + Data({QByteArray("\x40", 1)}) + Chunk("IEND", {});
    TqsPngImage png;
    Load(png, palette);
    // The file stores 2 bits per pixel, a depth the bitmap formats lack, so the image is held in
    // the next larger one, 4 bits. The data byte 0x40 gives index 1 for the first pixel and 0 for
    // the second.
    EXPECT_EQ(png.BitmapPixelFormat(), pf4bit);
    auto *trns = static_cast<TqsPngLayertRNS *>(
        png.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertRNS>()));
    ASSERT_NE(trns, nullptr);
    trns->SetKeyColor(0x00FF00);
    // Green is entry 1, so the body ends there: entry 0 opaque, entry 1 transparent.
    EXPECT_EQ(trns->Body, QByteArray("\xFF\x00", 2));
    EXPECT_EQ(png.TransparencyKind(), tkColorKey);
    EXPECT_EQ(png.KeyColor(), 0x00FF00U);
    trns->SetKeyColor(0x123456);
    // The file's two entries are the ones used, however many the stored bits could name: the
    // key is the entry past them.
    EXPECT_EQ(trns->Body, QByteArray("\xFF\xFF\x00", 3));

    HPALETTE handle = png.Palette();
    ASSERT_NE(handle, nullptr);
    // Asking again returns the same handle and does not create another palette object.
    EXPECT_EQ(png.Palette(), handle);
    std::array<PALETTEENTRY, 4> entries{};
    entries[0] = PALETTEENTRY{1, 2, 3, 0};
    entries[3] = PALETTEENTRY{255, 255, 255, 0};
    png.SetPalette(CreatePalette(entries.data(), 4));
    // A new palette changes the colours but not the stored indices. The second pixel still has
    // index 0 and now shows the first new entry.
    EXPECT_EQ(png.ReadPixelColor(1, 0), TColor(RGB(1, 2, 3)));
    // The installed palette's four entries are the used ones now: white is its last.
    trns->SetKeyColor(0xFFFFFF);
    EXPECT_EQ(trns->Body, QByteArray("\xFF\xFF\xFF\x00", 4));
    // White exists only as entry 3, the highest index 2 bits can hold, so reading it back also
    // checks that the full index range can be written.
    png.WritePixelColor(0, 0, 0xFFFFFF);
    EXPECT_EQ(png.ReadPixelColor(0, 0), TColor(0xFFFFFF));

    TqsPngImage rgba;
    Load(rgba, Rgba2x2());
    EXPECT_EQ(rgba.BitmapPixelFormat(), pf24bit);
    EXPECT_EQ(rgba.Palette(), nullptr);
    TqsPngImage empty;
    // An image that was never loaded has no pixel format to return, so this call raises, whereas
    // drawing or loading a broken file does not.
    EXPECT_THROW(empty.BitmapPixelFormat(), Exception);

    // A bitmap with a transparent colour becomes a colour-keyed RGB image.
    TBitmap bitmap(2, 1, pf24bit);
    bitmap.Canvas()->SetPixels(0, 0, 0x00FF00);
    bitmap.Canvas()->SetPixels(1, 0, 0xFF00FF);
    bitmap.SetTransparentColor(0xFF00FF);
    bitmap.SetTransparent(true);
    TqsPngImage keyed;
    keyed.Assign(&bitmap);
    EXPECT_EQ(keyed.TransparencyKind(), tkColorKey);
    EXPECT_EQ(keyed.KeyColor(), 0xFF00FFU);
    EXPECT_EQ(keyed.ReadPixelColor(0, 0), 0x00FF00);
}

TEST(SkinPng, ABitmapBelowSixteenBitsBecomesAPaletteImageWithItsColourTable)
{
    // Entries is the size of the colour table, and 0 marks the format that must have neither a
    // palette handle nor a PLTE chunk.
    struct TCase
    {
        TPixelFormat Format;
        Byte ColorType, BitDepth;
        Integer Entries;
    };
    const TCase cases[] = {
        {pf1bit, 3, 1, 2},
        {pf4bit, 3, 4, 16},
        {pf8bit, 3, 8, 256},
        {pf24bit, 2, 8, 0},
    };
    for (const TCase &c : cases) {
        // The format is added to the messages of all checks in this pass, which do not name the
        // case themselves.
        SCOPED_TRACE(int(c.Format));
        TBitmap bitmap(2, 2, c.Format);
        const bool mono = c.Format == pf1bit;
        bitmap.Canvas()->SetPixels(0, 0, clBlack);
        bitmap.Canvas()->SetPixels(1, 0, clWhite);
        // A 1-bit bitmap can hold two colours only, so it gets a black and white chequered pattern
        // in place of red and blue.
        bitmap.Canvas()->SetPixels(0, 1, mono ? clWhite : clRed);
        bitmap.Canvas()->SetPixels(1, 1, mono ? clBlack : clBlue);
        TqsPngImage png;
        png.Assign(&bitmap);
        ASSERT_NE(png.HeaderLayer(), nullptr);
        EXPECT_EQ(png.HeaderLayer()->ColorType, c.ColorType);
        EXPECT_EQ(png.HeaderLayer()->BitDepth, c.BitDepth);
        EXPECT_EQ(png.BitmapPixelFormat(), c.Format);
        EXPECT_EQ(png.Palette() != nullptr, c.Entries > 0);
        const auto *plte = png.LayerList.FirstOf<TqsPngLayerPLTE>();
        ASSERT_EQ(plte != nullptr, c.Entries > 0);
        if (plte != nullptr) {
            EXPECT_EQ(plte->EntryCount, c.Entries);
        }
        // The PLTE written holds the whole colour table, and the pixels come back.
        const QByteArray written = Save(png);
        const qsizetype at = written.indexOf("PLTE");
        if (c.Entries > 0) {
            ASSERT_GT(at, 4);
            // The length is 3 bytes per entry of the full table, 6, 48 or 768, even though the
            // picture uses four colours at most.
            EXPECT_EQ(written.mid(at - 4, 4), BE32(Cardinal(3 * c.Entries)));
        } else {
            EXPECT_EQ(at, -1);
        }
        TqsPngImage back;
        Load(back, written);
        for (Integer y = 0; y < 2; ++y) {
            for (Integer x = 0; x < 2; ++x) {
                EXPECT_EQ(png.ReadPixelColor(x, y), bitmap.Canvas()->Pixels(x, y)) << x << y;
                // Both images are compared with the source bitmap and not with each other, so an
                // error shared by Assign and the round trip would still show.
                EXPECT_EQ(back.ReadPixelColor(x, y), bitmap.Canvas()->Pixels(x, y)) << x << y;
            }
        }
    }
}

TEST(SkinPng, AKeyedPaletteImageTurnsOpaqueWhenItGetsAnAlphaChannel)
{
    // A transparent 8-bit bitmap keys the first entry of its colour table that has the colour.
    TBitmap bitmap(2, 1, pf8bit);
    bitmap.Canvas()->SetPixels(0, 0, clRed);
    bitmap.Canvas()->SetPixels(1, 0, clBlue);
    bitmap.SetTransparentColor(clRed);
    bitmap.SetTransparent(true);
    TqsPngImage png;
    png.Assign(&bitmap);
    ASSERT_NE(png.HeaderLayer(), nullptr);
    EXPECT_EQ(png.TransparencyKind(), tkColorKey);
    EXPECT_EQ(png.KeyColor(), COLORREF(RGB(255, 0, 0)));
    const auto *trns = png.LayerList.FirstOf<TqsPngLayertRNS>();
    ASSERT_NE(trns, nullptr);
    // The body ends with the byte of the keyed entry, so its size less one is the key's index in
    // the colour table.
    const qsizetype key = trns->Body.size() - 1;
    const RGBQUAD entry = png.HeaderLayer()->DibInfo.bmiColors[std::size_t(key)];
    // RGBQUAD keeps its bytes in blue, green, red order, so the colour is put together again by
    // name before comparing.
    EXPECT_EQ(RGB(entry.rgbRed, entry.rgbGreen, entry.rgbBlue), RGB(255, 0, 0));
    auto target = Background(2, 1, clLime);
    png.Draw(target->Canvas(), TRect{0, 0, 2, 1});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clLime);
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), clBlue);

    // With an alpha channel every entry is opaque: the key colour shows again.
    png.AddAlphaChannel();
    EXPECT_EQ(png.TransparencyKind(), tkAlpha);
    // The pointer taken before the call is still used here: the tRNS layer is changed in place and
    // not replaced by a new one.
    EXPECT_FALSE(trns->IsColorKey);
    // All 256 entries of the 8-bit table get a value now, where the keyed body ended at the key's
    // entry.
    EXPECT_EQ(trns->Body, QByteArray(256, char(255)));
    EXPECT_TRUE(std::all_of(
        trns->AlphaValues.begin(), trns->AlphaValues.end(), [](Byte A) { return A == 255; }));
    // A new background is needed because the old one already holds the first drawing, and its blue
    // pixel would hide a failure to draw.
    target = Background(2, 1, clLime);
    png.Draw(target->Canvas(), TRect{0, 0, 2, 1});
    EXPECT_EQ(target->Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(target->Canvas()->Pixels(1, 0), clBlue);
}

TEST(SkinPng, ABitmapTakesThePictureDrawnAtItsOwnSizeAndFormat)
{
    // What a bitmap made for the picture holds before the picture is drawn on it.
    const TColor fresh = TBitmap(2, 2, pf24bit).Canvas()->Pixels(0, 0);
    // Adding 255 before the shift makes the ends exact: with A = 255 and Over = 64 the sum is 255
    // x 65 = 16575, and 16575 >> 8 is 64 again. With A = 0 the result is Under in the same way.
    const auto blend = [](Integer A, Integer Over, Integer Under) {
        return (Over * A + Under * (255 - A) + 255) >> 8;
    };
    TqsPngImage rgba;
    Load(rgba, Rgba2x2());
    // A bitmap in use before, of another size and format, takes the picture's.
    TBitmap used(5, 3, pf1bit);
    rgba.AssignTo(&used);
    EXPECT_EQ(used.PixelFormat(), pf24bit);
    EXPECT_EQ(used.Width(), 2);
    EXPECT_EQ(used.Height(), 2);
    // An alpha channel is not turned into a transparent colour; the flag is set only in the keyed
    // case further down.
    EXPECT_FALSE(used.Transparent());
    TBitmap bitmap;
    rgba.AssignTo(&bitmap);
    ASSERT_EQ(bitmap.Width(), 2);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), 0x0000FF);
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 1), 0xFFFFFF);
    // Alpha blends over what the new bitmap held.
    EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), fresh);
    // The colour is split into channels from the low byte up, because the expected value is
    // blended per channel over whatever a new bitmap contains.
    const Integer freshRed = fresh & 0xFF;
    const Integer freshGreen = (fresh >> 8) & 0xFF;
    const Integer freshBlue = (fresh >> 16) & 0xFF;
    EXPECT_EQ(bitmap.Canvas()->Pixels(0, 1),
              TColor(blend(0x80, 0, freshRed) | (blend(0x80, 0, freshGreen) << 8)
                     | (blend(0x80, 0xFF, freshBlue) << 16)));

    // A colour-keyed picture hands its key over as the bitmap's transparent colour.
    const QByteArray palette = Sig + Header(2, 1, 8, 3)
                               + Chunk("PLTE", QByteArray("\xFF\x00\x00\x00\xFF\x00", 6))
                               + Data({QByteArray("\x00\x01", 2)}) + Chunk("IEND", {});
    TqsPngImage keyed;
    Load(keyed, palette);
    auto *trns = static_cast<TqsPngLayertRNS *>(
        keyed.LayerList.AddChunkOfClass(TqsPngLayerClass::Of<TqsPngLayertRNS>()));
    ASSERT_NE(trns, nullptr);
    trns->SetKeyColor(0x00FF00);
    ASSERT_EQ(keyed.TransparencyKind(), tkColorKey);
    TBitmap keyedBitmap;
    keyed.AssignTo(&keyedBitmap);
    EXPECT_EQ(keyedBitmap.PixelFormat(), pf8bit);
    // The key goes over as the flag and colour of the bitmap, and the index format is kept at 8
    // bits.
    EXPECT_TRUE(keyedBitmap.Transparent());
    EXPECT_EQ(keyedBitmap.TransparentColor(), TColor(0x00FF00));
    EXPECT_EQ(keyedBitmap.Canvas()->Pixels(0, 0), 0x0000FF);

    // An empty picture leaves the bitmap as it was.
    TBitmap kept(3, 1, pf24bit);
    // The marked pixel shows that the contents survive; size and format alone would also match a
    // bitmap that was created anew.
    kept.Canvas()->SetPixels(2, 0, 0x123456);
    TqsPngImage empty;
    empty.AssignTo(&kept);
    EXPECT_EQ(kept.Width(), 3);
    EXPECT_EQ(kept.PixelFormat(), pf24bit);
    EXPECT_EQ(kept.Canvas()->Pixels(2, 0), 0x123456);
}
