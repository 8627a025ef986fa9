/*
 * Checks how a PNG picture paints on a canvas, answers for its pixels, key colour and palette, and
 * converts to and from bitmaps. The tests mostly describe a small image as samples, turn it into
 * file bytes through the support helpers, load those into a picture, draw on a grey surface and
 * compare single pixels. Files that need a chunk of their own, such as tRNS, are put together with
 * the builder, whose calls follow the order the chunks take in the file. Other tests fill a bitmap
 * or a second picture through Assign and AssignTo and compare both sides. Tests share no state
 * beyond the constants and helpers at the top.
 */
#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi.h"
#include "png_picture_support.h"
#include "ui/graphics/png/png_picture.h"
#include "ui/graphics/tests/error_message.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pngtest;
using namespace pngpicturetest;

namespace {

// A grey that none of the expected image colours equals, so a pixel left untouched or keyed out
// can't be mistaken for a painted one. It also differs from black, which ReadPixelColor gives
// where there is no pixel.
constexpr TColor Background = TColor(RGB(64, 64, 64));

/// A 32-bit bitmap filled with the background colour.
std::unique_ptr<TBitmap> Surface(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>(width, height, pf32bit);
    bitmap->Canvas()->Brush()->SetColor(Background);
    bitmap->Canvas()->FillRect(TRect{0, 0, width, height});
    return bitmap;
}

// Samples run row by row with the channels of a pixel side by side; for colour type 3 they are
// palette indexes. The depth starts at 8, so a test that wants 1 or 2 bits sets bitDepth
// afterwards, before encoding.
Image Pixels(int width, int height, int colorType, std::vector<std::uint16_t> samples)
{
    Image image;
    image.width = width;
    image.height = height;
    image.colorType = colorType;
    image.bitDepth = 8;
    image.samples = std::move(samples);
    return image;
}

/// A 2 x 1 palette image (red, green) with the given tRNS body.
QByteArray KeyedPalette(const QByteArray &transparency)
{
    Image image = Pixels(2, 1, 3, {0, 1});
    image.palette = {{255, 0, 0}, {0, 255, 0}};
    // PNG wants tRNS after PLTE and before the image data, hence the order of the calls. The
    // interlace flag must be the same for the header and the scan lines, or the data would not
    // match what the header announces.
    return Builder()
        .Signature()
        .Header(image, false)
        .Palette(image)
        .Chunk("tRNS", transparency)
        .Data(Deflate(FilteredScanLines(image, false)))
        .End()
        .Bytes();
}

} // namespace

TEST(PNGPictureDrawing, AlphaImagesBlendAtTheirOwnSizeAtTheRectanglesCorner)
{
    // red a=0, green a=255 / blue a=128, white a=255
    const Image image
        = Pixels(2, 2, 6, {255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 255, 128, 255, 255, 255, 255});
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    auto surface = Surface(8, 8);
    // The rectangle is 6 x 6 but the image 2 x 2: with alpha it is placed at the corner (1, 1) and
    // not stretched, so it covers x and y from 1 to 2 and leaves (3, 3) grey.
    picture.Draw(surface->Canvas(), TRect{1, 1, 7, 7});
    TCanvas *c = surface->Canvas();
    EXPECT_EQ(c->Pixels(1, 1), Background);
    EXPECT_EQ(c->Pixels(2, 1), TColor(RGB(0, 255, 0)));
    // Blue at alpha 128 over grey 64: red and green give 64 * 127 / 255, about 31.9, so 32; blue
    // gives 128 + 31.9, so 160.
    EXPECT_EQ(c->Pixels(1, 2), TColor(RGB(32, 32, 160)));
    EXPECT_EQ(c->Pixels(2, 2), TColor(RGB(255, 255, 255)));
    EXPECT_EQ(c->Pixels(3, 3), Background);
    EXPECT_EQ(c->Pixels(0, 0), Background);
    EXPECT_TRUE(picture.Transparent());
}

TEST(PNGPictureDrawing, OpaqueImagesStretchOverTheRectangle)
{
    const Image image = Pixels(2, 1, 2, {255, 0, 0, 0, 0, 255});
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    auto surface = Surface(6, 3);
    // Without alpha the 2 x 1 image fills the rectangle, so one image pixel becomes 2 x 2. The
    // right and bottom edges are exclusive: x = 4 and y = 2 stay background.
    picture.Draw(surface->Canvas(), TRect{0, 0, 4, 2});
    TCanvas *c = surface->Canvas();
    // The first element spells out std::tuple because the element type of the list is deduced from
    // it; the bare braces after it could not supply one.
    for (const auto &[x, y, color] : {std::tuple{0, 0, RGB(255, 0, 0)},
                                      {1, 1, RGB(255, 0, 0)},
                                      {2, 0, RGB(0, 0, 255)},
                                      {3, 1, RGB(0, 0, 255)},
                                      {4, 0, COLORREF(Background)},
                                      {0, 2, COLORREF(Background)}}) {
        EXPECT_EQ(c->Pixels(x, y), TColor(color)) << x << "," << y;
    }
    EXPECT_FALSE(picture.Transparent());
}

TEST(PNGPictureDrawing, PaletteTransparencyPicksKeyOrAlphaDrawing)
{
    struct Case
    {
        const char *name;
        QByteArray transparency;
        TPngTransparencyKind kind;
        COLORREF key;
        TColor left;
        TColor right;
    };
    // One tRNS value below 255 leads to key drawing, two lead to alpha drawing. The byte arrays
    // carry an explicit length because a zero byte would otherwise end the literal.
    const Case cases[] = {
        {"one value, zero",
         QByteArray("\xff\x00", 2),
         tkColorKey,
         RGB(0, 255, 0),
         TColor(RGB(255, 0, 0)),
         Background},
        {"one value, not zero",
         QByteArray("\xff\x80", 2),
         tkColorKey,
         0,
         TColor(RGB(255, 0, 0)),
         TColor(RGB(0, 255, 0))},
        {"several values",
         QByteArray("\x00\x80", 2),
         tkAlpha,
         RGB(255, 0, 0),
         Background,
         TColor(RGB(32, 160, 32))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPNGPicture picture;
        LoadInto(picture, KeyedPalette(c.transparency));
        EXPECT_EQ(picture.TransparencyKind(), c.kind);
        // The key is the colour of the entry whose alpha is 0, also when the picture draws with
        // alpha. With ff 80 no entry is 0, so the key is 0, and green is painted solid instead of
        // being blended at 128.
        EXPECT_EQ(picture.KeyColor(), c.key);
        auto surface = Surface(2, 1);
        picture.Draw(surface->Canvas(), TRect{0, 0, 2, 1});
        EXPECT_EQ(surface->Canvas()->Pixels(0, 0), c.left);
        // In the last case green at alpha 128 over grey gives 32, 160, 32, the same sum as for a
        // true-colour pixel.
        EXPECT_EQ(surface->Canvas()->Pixels(1, 0), c.right);
    }
}

TEST(PNGPictureDrawing, GreyAndRgbImagesKeyTheColourOfTheirTransparencyChunk)
{
    struct Case
    {
        const char *name;
        Image image;
        QByteArray transparency;
        COLORREF key;
        TColor right;
    };
    // The keys' high bytes are 0, so a key read from them would be black.
    const Case cases[] = {
        {"RGB",
         Pixels(2, 1, 2, {255, 0, 0, 0, 128, 0}),
         QByteArray("\x00\xff\x00\x00\x00\x00", 6),
         RGB(255, 0, 0),
         TColor(RGB(0, 128, 0))},
        {"grey",
         Pixels(2, 1, 0, {128, 200}),
         QByteArray("\x00\x80", 2),
         RGB(128, 128, 128),
         TColor(RGB(200, 200, 200))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPNGPicture picture;
        LoadInto(picture,
                 Builder()
                     .Signature()
                     .Header(c.image, false)
                     .Chunk("tRNS", c.transparency)
                     .Data(Deflate(FilteredScanLines(c.image, false)))
                     .End()
                     .Bytes());
        EXPECT_EQ(picture.TransparencyKind(), tkColorKey);
        // The chunk stores 16-bit samples, high byte first: 00 ff is 255 for red, and the single
        // grey sample 00 80 is 128, which serves for red, green and blue alike.
        EXPECT_EQ(picture.KeyColor(), c.key);
        auto surface = Surface(2, 1);
        picture.Draw(surface->Canvas(), TRect{0, 0, 2, 1});
        EXPECT_EQ(surface->Canvas()->Pixels(0, 0), Background);
        EXPECT_EQ(surface->Canvas()->Pixels(1, 0), c.right);
    }

    // A transparent 24-bit bitmap becomes an RGB image keyed by big-endian samples, and keeps
    // its key through a save.
    TBitmap bitmap(2, 1, pf24bit);
    bitmap.Canvas()->SetPixels(0, 0, TColor(RGB(255, 0, 0)));
    bitmap.Canvas()->SetPixels(1, 0, TColor(RGB(0, 128, 0)));
    bitmap.SetTransparentColor(TColor(RGB(255, 0, 0)));
    bitmap.SetTransparent(true);
    TPNGPicture assigned;
    // The bitmap's transparent colour has to be set before this call, since the tRNS chunk is made
    // from it here. A 24-bit source gives colour type 2 and therefore no PLTE in the chunk list.
    assigned.Assign(&bitmap);
    EXPECT_EQ(TypesOf(assigned), (std::vector<std::string>{"IHDR", "tRNS", "IDAT", "IEND"}));
    EXPECT_EQ(assigned.HeaderChunk()->ColorType, 2);
    // An assertion and not an expectation, because the next check dereferences the chunk.
    ASSERT_NE(assigned.ChunkList.FirstOf<TChunktRNS>(), nullptr);
    EXPECT_EQ(assigned.ChunkList.FirstOf<TChunktRNS>()->Body,
              QByteArray("\x00\xff\x00\x00\x00\x00", 6));
    TPNGPicture back;
    LoadInto(back, Save(assigned));
    EXPECT_EQ(back.TransparencyKind(), tkColorKey);
    EXPECT_EQ(back.KeyColor(), RGB(255, 0, 0));
}

TEST(PNGPictureDrawing, KeyedImagesStretchWithTheirMaskAndHandTheirKeyToABitmap)
{
    // Expected result of one keyed file; left and right are the colours of the two image pixels
    // once drawn, with Background standing for the keyed one.
    struct Case
    {
        const char *name;
        QByteArray file;
        COLORREF key;
        TColor left;
        TColor right;
    };
    const Image rgb = Pixels(2, 1, 2, {255, 0, 0, 0, 128, 0});
    const Case cases[] = {
        {"RGB keyed on its left pixel",
         Builder()
             .Signature()
             .Header(rgb, false)
             .Chunk("tRNS", QByteArray("\x00\xff\x00\x00\x00\x00", 6))
             .Data(Deflate(FilteredScanLines(rgb, false)))
             .End()
             .Bytes(),
         RGB(255, 0, 0),
         Background,
         TColor(RGB(0, 128, 0))},
        {"palette keyed on its right pixel",
         KeyedPalette(QByteArray("\xff\x00", 2)),
         RGB(0, 255, 0),
         TColor(RGB(255, 0, 0)),
         Background},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPNGPicture picture;
        LoadInto(picture, c.file);
        ASSERT_EQ(picture.TransparencyKind(), tkColorKey);

        // Each image pixel covers 2 x 2 of the rectangle; the key shows the background there.
        auto surface = Surface(6, 4);
        picture.Draw(surface->Canvas(), TRect{1, 1, 5, 3});
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 6; ++x) {
                const bool inside = x >= 1 && x < 5 && y >= 1 && y < 3;
                // Columns 1 and 2 show the left image pixel, columns 3 and 4 the right one, in
                // rows 1 and 2. Going over the whole surface also catches a mask that is stretched
                // differently from the colours.
                const TColor expected = !inside ? Background : x < 3 ? c.left : c.right;
                EXPECT_EQ(surface->Canvas()->Pixels(x, y), expected) << x << "," << y;
            }
        }

        TBitmap bitmap;
        picture.AssignTo(&bitmap);
        EXPECT_TRUE(bitmap.Transparent());
        EXPECT_EQ(bitmap.TransparentMode(), tmFixed);
        // The key travels as the bitmap's transparent colour, and the fixed mode keeps that colour
        // instead of having one picked from the bitmap's own pixels.
        EXPECT_EQ(bitmap.TransparentColor(), TColor(c.key));
        // The keyed pixel keeps its real colour in the bitmap; it is not replaced by a background,
        // so transparency rests on the key alone.
        EXPECT_EQ(bitmap.Canvas()->Pixels(0, 0), picture.ReadPixelColor(0, 0));
        EXPECT_EQ(bitmap.Canvas()->Pixels(1, 0), picture.ReadPixelColor(1, 0));
    }
}

TEST(PNGPictureDrawing, AnEmptyImageDrawsNothingAndRefusesHeaderQuestions)
{
    TPNGPicture picture;
    auto surface = Surface(2, 2);
    picture.Draw(surface->Canvas(), TRect{0, 0, 2, 2});
    EXPECT_EQ(surface->Canvas()->Pixels(0, 0), Background);
    EXPECT_EQ(picture.ReadPixelColor(0, 0), 0);
    // Drawing and reading a pixel tolerate a picture without a header, but these two questions
    // need the header and throw.
    EXPECT_THROW((void)picture.Transparent(), EPNGHeaderNotPresent);
    EXPECT_THROW(picture.Palette(), EPNGHeaderNotPresent);
}

TEST(PNGPictureDrawing, TransparentPaletteBitmapsBecomeKeyedPaletteImages)
{
    TBitmap bitmap(3, 1, pf8bit);
    bitmap.Canvas()->SetPixels(0, 0, TColor(RGB(255, 0, 0)));
    bitmap.Canvas()->SetPixels(1, 0, TColor(RGB(0, 0, 0)));
    bitmap.Canvas()->SetPixels(2, 0, TColor(RGB(255, 0, 0)));
    bitmap.SetTransparentColor(TColor(RGB(255, 0, 0)));
    bitmap.SetTransparent(true);
    TPNGPicture picture;
    picture.Assign(&bitmap);
    EXPECT_EQ(TypesOf(picture), (std::vector<std::string>{"IHDR", "PLTE", "tRNS", "IDAT", "IEND"}));
    EXPECT_EQ(picture.HeaderChunk()->ColorType, 3);
    EXPECT_EQ(picture.HeaderChunk()->BitDepth, 8);
    // The palette takes over the full table of an 8-bit bitmap, though the image uses just two
    // colours.
    EXPECT_EQ(picture.ChunkList.FirstOf<TChunkPLTE>()->EntryCount, 256);
    EXPECT_EQ(picture.TransparencyKind(), tkColorKey);
    EXPECT_EQ(picture.KeyColor(), RGB(255, 0, 0));
    const auto *trns = picture.ChunkList.FirstOf<TChunktRNS>();
    // At 8 bits a pixel is one byte, so the first byte of the row is the palette index of red, the
    // transparent colour.
    const Byte key = picture.RowData(0)[0];
    // The chunk ends with the key's entry: for an index of 9 it would hold 10 values, the last of
    // them 0. Entries after that need no value, as PNG takes them as opaque.
    EXPECT_EQ(trns->BodySize(), key + 1U);
    EXPECT_EQ(trns->AlphaValues[key], 0);
    auto surface = Surface(3, 1);
    picture.Draw(surface->Canvas(), TRect{0, 0, 3, 1});
    EXPECT_EQ(surface->Canvas()->Pixels(0, 0), Background);
    EXPECT_EQ(surface->Canvas()->Pixels(1, 0), TColor(RGB(0, 0, 0)));
}

TEST(PNGPictureDrawing, ABitmapRoundTripKeepsColoursButNotAlpha)
{
    const Image image = RandomImage(5, 4, 6, 8, 9);
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    TBitmap bitmap;
    picture.AssignTo(&bitmap);
    ASSERT_EQ(bitmap.Width(), 5);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    TPNGPicture back;
    back.Assign(&bitmap);
    EXPECT_EQ(back.HeaderChunk()->ColorType, 2);
    EXPECT_EQ(back.AlphaRowData(0), nullptr);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The colours are compared as stored, not blended by their alpha. The 24-bit bitmap
            // has no room for alpha, so the picture made from it comes back as plain RGB with no
            // alpha rows.
            EXPECT_EQ(bitmap.Canvas()->Pixels(x, y), picture.ReadPixelColor(x, y));
            EXPECT_EQ(back.ReadPixelColor(x, y), picture.ReadPixelColor(x, y));
        }
    }
}

TEST(PNGPictureDrawing, AddingAnAlphaChannelKeepsTheColours)
{
    {
        TPNGPicture rgb;
        LoadInto(rgb, Encode(RandomImage(3, 2, 2, 8, 4), false));
        const TColor before = rgb.ReadPixelColor(2, 1);
        rgb.AddAlphaChannel();
        EXPECT_EQ(rgb.HeaderChunk()->ColorType, 6);
        // A new alpha channel starts opaque, so the picture looks the same as before.
        EXPECT_EQ(rgb.AlphaRowData(1)[2], 255);
        EXPECT_EQ(rgb.ReadPixelColor(2, 1), before);
    }
    {
        Image mono = Pixels(3, 1, 0, {1, 0, 1});
        // At depth 1 the sample 1 means white. Adding alpha must scale it to 255; copied as it is,
        // it would turn nearly black.
        mono.bitDepth = 1;
        TPNGPicture grey;
        LoadInto(grey, Encode(mono, false));
        grey.AddAlphaChannel();
        EXPECT_EQ(grey.HeaderChunk()->ColorType, 4);
        EXPECT_EQ(grey.ReadPixelColor(0, 0), TColor(RGB(255, 255, 255)));
        EXPECT_EQ(grey.ReadPixelColor(1, 0), 0);
        EXPECT_EQ(grey.AlphaRowData(0)[1], 255);
        TPNGPicture again;
        // Saving and loading again shows that the changed header and the rebuilt rows still agree.
        LoadInto(again, Save(grey));
        EXPECT_EQ(again.ReadPixelColor(2, 0), TColor(RGB(255, 255, 255)));
    }
    {
        TPNGPicture palette;
        LoadInto(palette, Encode(RandomImage(3, 2, 3, 4, 4, 16), false));
        // A palette image gets its alpha through tRNS, one value for each of the 16 entries, and
        // counts as alpha rather than keyed even though no entry was made transparent.
        palette.AddAlphaChannel();
        const auto *trns = palette.ChunkList.FirstOf<TChunktRNS>();
        ASSERT_NE(trns, nullptr);
        EXPECT_EQ(trns->BodySize(), 16U);
        EXPECT_FALSE(trns->IsColorKey);
        EXPECT_EQ(palette.TransparencyKind(), tkAlpha);
    }
}

TEST(PNGPictureDrawing, PixelWritesPickTheNearestReachableEntry)
{
    Image image = Pixels(2, 1, 3, {0, 1});
    image.bitDepth = 1;
    image.palette = {{0, 0, 0}, {250, 250, 250}};
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    // White is not in the palette, so the write stores the index of 250, 250, 250. The dark red
    // below lands on black, at a distance of 10 in one channel.
    picture.WritePixelColor(0, 0, TColor(RGB(255, 255, 255)));
    picture.WritePixelColor(1, 0, TColor(RGB(10, 0, 0)));
    // Column 5 lies outside the two-pixel row: the write is ignored and the read further down
    // gives 0.
    picture.WritePixelColor(5, 0, TColor(RGB(10, 0, 0)));
    EXPECT_EQ(picture.ReadPixelColor(0, 0), TColor(RGB(250, 250, 250)));
    EXPECT_EQ(picture.ReadPixelColor(1, 0), 0);
    EXPECT_EQ(picture.ReadPixelColor(5, 0), 0);

    TPNGPicture rgb;
    LoadInto(rgb, Encode(RandomImage(2, 2, 2, 8, 3), false));
    rgb.WritePixelColor(1, 1, clBtnFace);
    // clBtnFace names a system colour and holds no RGB value itself, so what is stored is the
    // colour it resolves to.
    EXPECT_EQ(rgb.ReadPixelColor(1, 1), ColorToRGB(clBtnFace));
}

TEST(PNGPictureDrawing, PaletteIsBuiltOnceAndReplacedThroughSetPalette)
{
    Image image = Pixels(2, 1, 3, {0, 1});
    image.palette = {{1, 2, 3}, {4, 5, 6}};
    TPNGPicture picture;
    LoadInto(picture, Encode(image, false));
    HPALETTE first = picture.Palette();
    ASSERT_NE(first, nullptr);
    // The second call returns the same handle, so callers share one palette object that belongs to
    // the picture.
    EXPECT_EQ(picture.Palette(), first);
    PALETTEENTRY entries[2] = {{9, 8, 7, 0}, {6, 5, 4, 0}};
    HPALETTE other = CreatePalette(entries, 2);
    picture.SetPalette(other);
    // The handle is deleted before the colours are read: SetPalette has to copy the entries, and
    // the caller keeps ownership of what it passed in.
    DeleteObject(other);
    EXPECT_EQ(picture.ReadPixelColor(1, 0), TColor(RGB(6, 5, 4)));
    // The handle built earlier described the old colours, so it is dropped here.
    EXPECT_EQ(picture.PaletteHandle, nullptr);

    TPNGPicture rgb;
    LoadInto(rgb, Encode(RandomImage(2, 2, 2, 8, 3), false));
    EXPECT_EQ(rgb.Palette(), nullptr);
}

TEST(PNGPictureDrawing, CopiesHoldTheSameChunksPixelsAndSettings)
{
    const Image image = RandomImage(4, 3, 3, 2, 6, 4);
    const QByteArray file = Builder()
                                .Signature()
                                .Header(image, true)
                                .Chunk("gAMA", BigEndian32(100000))
                                .Palette(image)
                                .Chunk("tEXt", QByteArray("k\0v", 3))
                                .Data(Deflate(FilteredScanLines(image, true)))
                                .End()
                                .Bytes();
    TPNGPicture source;
    LoadInto(source, file);
    source.DeflateLevel = 3;
    // Both settings are changed from outside the file, so the copy can get them only from the
    // source picture, not from its chunks.
    source.RowFilters = {rfUp};
    TPNGPicture copy;
    copy.Assign(&source);
    EXPECT_EQ(TypesOf(copy), TypesOf(source));
    EXPECT_EQ(copy.Interlacing, 1);
    EXPECT_EQ(copy.DeflateLevel, 3);
    EXPECT_EQ(copy.RowFilters, (TPngRowFilters{rfUp}));
    // A tEXt body is keyword, zero byte, text; the text of k, 0, v is v.
    EXPECT_EQ(copy.ChunkList.FirstOf<TChunktEXt>()->Text, QByteArray("v"));
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(copy.ReadPixelColor(x, y), source.ReadPixelColor(x, y));
        }
    }
    // Equal bytes need the same chunks in the same order and also the same compression level and
    // row filters.
    EXPECT_EQ(Save(copy), Save(source));
}

TEST(PNGPictureDrawing, ChunksCopyOnlyFromTheirOwnKind)
{
    TPNGPicture picture;
    LoadInto(picture, Encode(RandomImage(3, 2, 6, 16, 2), false));
    // Values no geometry can have, so the checks fail unless the call fills both in.
    Integer rowBytes = -1;
    Integer pixelBytes = -1;
    picture.RowGeometry(rowBytes, pixelBytes);
    // Colour type 6 has four samples, here of two bytes, so a pixel takes 8 bytes and a row of
    // three takes 24.
    EXPECT_EQ(rowBytes, 3 * 8);
    EXPECT_EQ(pixelBytes, 8);
    TOwnedPtr<TChunk> text(NewChunk(TChunkClass::Of<TChunktEXt>(), &picture));
    const QString incompatible = QString::fromUtf16(SPngIncompatibleChunks);
    for (TChunkClass c : {TChunkClass::Of<TChunkIHDR>(),
                          TChunkClass::Of<TChunkPLTE>(),
                          TChunkClass::Of<TChunkgAMA>()}) {
        TOwnedPtr<TChunk> chunk(NewChunk(c, &picture));
        EXPECT_EQ(graphicstest::MessageOf<EPngError>([&] { chunk->CopyFrom(text.get()); }),
                  incompatible);
    }
    TPNGPicture empty;
    // The variables still hold 24 and 8 from the first picture, so zeros show that an empty
    // picture writes them too.
    empty.RowGeometry(rowBytes, pixelBytes);
    EXPECT_EQ(rowBytes, 0);
    EXPECT_EQ(pixelBytes, 0);
}

TEST(PNGPictureDrawing, AnIndexBeyondThePaletteIsRefusedWhereItsColourIsAsked)
{
    // A 2-bit image of two pixels, indexes 0 and 3, whose palette has two entries only.
    auto file = [](const QByteArray &transparency) {
        Image image = Pixels(2, 1, 3, {0, 3});
        // Two bits can hold indexes 0 to 3, which lets index 3 into the data while the palette
        // ends at 1.
        image.bitDepth = 2;
        image.palette = {{255, 0, 0}, {0, 255, 0}};
        Builder builder;
        builder.Signature().Header(image, false).Palette(image);
        // An empty argument leaves the chunk out altogether, which gives a picture without
        // transparency.
        if (!transparency.isEmpty()) {
            builder.Chunk("tRNS", transparency);
        }
        return builder.Data(Deflate(FilteredScanLines(image, false))).End().Bytes();
    };
    struct Case
    {
        const char *name;
        QByteArray transparency;
        std::function<void(TPNGPicture &)> ask;
    };
    // Three ways to ask for entry 3: directly, by drawing with four alpha values of 128, and as
    // the key, where the fourth tRNS value is the one that is 0.
    const Case cases[] = {
        {"reading the pixel", {}, [](TPNGPicture &P) { P.ReadPixelColor(1, 0); }},
        {"drawing with alpha",
         QByteArray("\x80\x80\x80\x80", 4),
         [](TPNGPicture &P) {
             // The temporary surface lives until the end of the full expression, so its canvas
             // stays valid throughout Draw.
             P.Draw(Surface(2, 1)->Canvas(), TRect{0, 0, 2, 1});
         }},
        {"the key colour", QByteArray("\xff\xff\xff\x00", 4), [](TPNGPicture &P) { P.KeyColor(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TPNGPicture picture;
        LoadInto(picture, file(c.transparency));
        // Loading succeeds in spite of the bad index, and pixel 0 can still be read; the error
        // comes when the colour of the missing entry is needed.
        ASSERT_EQ(picture.Width(), 2);
        EXPECT_EQ(picture.ReadPixelColor(0, 0), TColor(RGB(255, 0, 0)));
        EXPECT_EQ(graphicstest::MessageOf<EPngError>([&] { c.ask(picture); }),
                  QStringLiteral("There is no such palette entry."));
    }
}
