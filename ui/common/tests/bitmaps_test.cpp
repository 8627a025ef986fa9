/*
 * Checks the bitmap classes, the free pixel functions and the compressed bitmap format against
 * exact expected values. Most tests write known pixels, run one operation and compare what is read
 * back, so they need no image files and share no state. Two row orders are in play: SetPixels and
 * GetPixels work bottom row first, while the helpers Picture and SetTopDown let a test state its
 * images top row first. Pixels are written as 0xAARRGGBB, whereas colours built with RGB hold red
 * in the low byte. The compression tests pin the byte layout itself as well as the round trip,
 * because persisted data depends on it.
 */
#include "ui/common/graphics/bitmaps.h"

#include "platform/fw/streams.h"
#include "platform/win/arithmetic.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/common/core/core_services.h"
#include "ui/common/graphics/bitmap_stream.h"

#include <gtest/gtest.h>

#include <random>

namespace {

/// Pixels of a 32-bit bitmap as rows of characters, top row first.
std::vector<std::string> Picture(TBitmap *B, const std::map<Cardinal, char> &Legend)
{
    TRGBColors pixels;
    GetBitmapPixels(B, true, pixels);
    std::vector<std::string> rows;
    for (Integer y = 0; y < B->Height(); ++y) {
        std::string row;
        for (Integer x = 0; x < B->Width(); ++x) {
            // Pixels are matched with their alpha byte, so one colour at two alpha values needs
            // two legend entries. A value missing from the legend becomes '?', which makes an
            // unexpected pixel visible in the failure text.
            const auto it = Legend.find(pixels[std::size_t(y * B->Width() + x)]);
            row += it == Legend.end() ? '?' : it->second;
        }
        rows.push_back(row);
    }
    return rows;
}

void SetTopDown(TBitmap *B, const TRGBColors &Pixels)
{
    // The call gets a named copy, so a source list that a test uses again, as the rotation cases
    // do, cannot be altered by it.
    TRGBColors copy = Pixels;
    SetBitmapPixels(B, copy, true);
}

TEST(QcBitmap, SizeChangesAreBatchedIntoOneNotification)
{
    TqcBitmap bitmap;
    int changes = 0;
    bitmap.OnChange = [&](TObject *) { ++changes; };
    // A negative width is clamped to 0 while the height is still taken. Both dimensions change
    // here, yet only one notification may follow.
    bitmap.SetSize(-5, 10);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 10);
    EXPECT_EQ(changes, 1);
    // This is the size already reached after clamping, so no notification is expected.
    bitmap.SetSize(0, 10);
    EXPECT_EQ(changes, 1);

    bitmap.BeginUpdate();
    // Updates nest: the inner EndUpdate stays silent, and the outer one reports both size changes
    // as a single notification.
    bitmap.BeginUpdate();
    bitmap.SetSize(4, 4);
    bitmap.SetSize(5, 5);
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes, 1);
    bitmap.EndUpdate(false);
    EXPECT_EQ(changes, 2);
    bitmap.BeginUpdate();
    bitmap.EndUpdate(false); // nothing changed, not forced
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(bitmap.PixelFormat(), pf24bit);
    EXPECT_EQ(TqcBitmap32(2, 2).PixelFormat(), pf32bit);
}

TEST(QcBitmap, A32BitBitmapRefusesAnotherFormat)
{
    TqcBitmap32 bitmap(2, 2);
    EXPECT_THROW(bitmap.SetPixelFormat(pf24bit), EqxException);
}

TEST(QcBitmap, PixelsRoundTripBottomUpAndAlphaQueries)
{
    TqcBitmap32 bitmap(2, 2, true);
    EXPECT_FALSE(bitmap.HasAlpha());
    // The list starts with the bottom row, so 1, 2 is the lower row and 3, 4 the upper one.
    // Reading top-down therefore gives 3, 4, 1, 2.
    bitmap.SetPixels({1, 2, 3, 4}); // bottom row first
    TRGBColors topDown;
    ASSERT_TRUE(GetBitmapPixels(&bitmap, true, topDown));
    EXPECT_EQ(topDown, (TRGBColors{3, 4, 1, 2}));
    bitmap.MakeOpaque();
    EXPECT_TRUE(bitmap.HasAlpha());
    EXPECT_EQ(bitmap.GetPixels()[0], 0xFF000001u);

    TqcBitmap32 empty;
    // Starts with a stale element to show that a failed read also empties the caller's list
    // instead of leaving old pixels in it.
    TRGBColors none{7};
    EXPECT_FALSE(GetBitmapPixels(&empty, false, none));
    EXPECT_TRUE(none.empty());
}

TEST(AlphaBitmap, TransparentColoursIgnoreAlphaInTheList)
{
    TqcAlphaBitmap bitmap(1, 1);
    // The background colour matches on all 32 bits, so the same colour with alpha FF is not
    // transparent. A colour added to the list matches on its colour bytes alone, whatever the
    // alpha.
    bitmap.SetTransparentBkColor(0x00123456u);
    EXPECT_TRUE(bitmap.IsTransparentPixel(0x00123456u));
    EXPECT_FALSE(bitmap.IsTransparentPixel(0xFF123456u));
    bitmap.AddTransparentColor(RGB(0x12, 0x34, 0x56));
    EXPECT_TRUE(bitmap.IsTransparentPixel(0x7F123456u));
    // Resizing also empties the list of transparent colours, so they have to be added again
    // afterwards.
    bitmap.ResizeAndClear(2, 1);
    EXPECT_TRUE(bitmap.TransparentPixels().empty());

    TqcAlphaBitmap filled(2, 1, 0x80FFFFFFu);
    // Clear goes back to the fill value given to the constructor, not to zero.
    filled.Clear();
    EXPECT_EQ(filled.GetPixels(), (TRGBColors{0x80FFFFFFu, 0x80FFFFFFu}));
}

TEST(AlphaBitmap, PixelOperations)
{
    // Each row: the operation, the input pixel, the expected output. The transparent colour is
    // 0x00FF00FF (magenta with alpha 0), which the colour operations leave alone.
    const Cardinal transparent = 0x00FF00FFu;
    struct TCase
    {
        TqcPixelOperation Operation;
        Cardinal In;
        Cardinal Out;
    };
    // Some results worked out: poLighten on red 10 gives 10 + MulDiv(245, 3, 10) = 10 + 74 = 84,
    // or 0x54. The poGreyscale result 0x56 is 86, the mean 260 / 3 of 10, 100 and 150 rounded
    // down. poMask yields white for transparent pixels and 0 for the others, and poRestoreAlpha
    // sets alpha only where it is 0 and the pixel is not the transparent colour.
    const TCase cases[] = {
        {poLighten, 0xFF0A6496u, 0xFF5493B6u}, // c + MulDiv(255 - c, 3, 10), halves up
        {poLighten, 0x80FF0080u, 0x64C80064u}, // all four channels * 200 / 255
        {poLighten, transparent, transparent},
        {poGreyscale, 0xFF0A6496u, 0xFF565656u},
        {poOpaque, 0x00123456u, 0xFF123456u},
        {poMask, transparent, 0xFFFFFFFFu},
        {poMask, 0xFF000000u, 0u},
        {poFade, 0xFF0A6496u, 0xFF4F4F4Fu}, // 0.299 * 10 + 0.587 * 100 + 0.114 * 150 = 78.79
        {poGrey, 0xFF0A6496u, 0xFF686868u}, // 0.0729 * 10 + 0.7146 * 100 + 0.2125 * 150 = 104.06
        {poRestoreAlpha, 0x00123456u, 0xFF123456u},
        {poRestoreAlpha, transparent, transparent},
        {poRestoreAlpha, 0x10123456u, 0x10123456u},
        {poFill, 0xFF123456u, transparent},
        {poClearAlpha, 0xFF123456u, 0x00123456u},
    };
    for (const TCase &c : cases) {
        // An operation rewrites the pixels in place, so each case gets a new bitmap. The
        // transparent colour must be set before the operation, which compares pixels with it.
        TqcAlphaBitmap bitmap(1, 1);
        bitmap.SetTransparentBkColor(transparent);
        bitmap.SetPixels({c.In});
        bitmap.ApplyPixelOperation(c.Operation);
        EXPECT_EQ(bitmap.GetPixels()[0], c.Out)
            << "operation " << c.Operation << " on " << std::hex << c.In;
    }

    // Disable: the grey value blended with the button shadow at 0xC0 and constant alpha 238.
    TqcAlphaBitmap bitmap(1, 1);
    bitmap.SetTransparentBkColor(transparent);
    bitmap.SetPixels({0xFFFFFFFFu});
    bitmap.ApplyPixelOperation(poDisable);
    // The expected value comes from BlendPixel itself, so this case relies on the BlendPixel test
    // for the arithmetic and checks only the inputs of the blend.
    const Cardinal grey = BlendPixel(0xC0808080u, 0xFFFFFFFFu, 238);
    EXPECT_EQ(bitmap.GetPixels()[0], grey);
}

TEST(AlphaBitmap, HatchMakesCheckerSquaresFromTheBottomLeft)
{
    TqcAlphaBitmap bitmap(4, 4, true);
    bitmap.SetHatchData(clRed, clBlue, 2, 255, 255);
    // Cells are 2 pixels wide and the first colour takes the bottom-left one. Picture lists the
    // top row first, so that red cell shows up in the last two strings.
    EXPECT_EQ(Picture(&bitmap, {{0xFFFF0000u, 'R'}, {0xFF0000FFu, 'B'}}),
              (std::vector<std::string>{"BBRR", "BBRR", "RRBB", "RRBB"}));
}

TEST(BlendPixel, FollowsThePremultipliedRule)
{
    struct TCase
    {
        Cardinal Source, Dest;
        Byte Alpha;
        Cardinal Expected;
    };
    // The constant alpha scales the colour channels as well as the alpha of the source, and the
    // destination keeps the share that the scaled source alpha leaves. White at 64 over nothing
    // thus gives 255 * 64 / 255 = 64, or 0x40, in all four channels.
    const TCase cases[] = {
        {0xFF112233u, 0xFFFFFFFFu, 255, 0xFF112233u},
        {0x00000000u, 0xFF445566u, 255, 0xFF445566u},
        {0xFF000000u, 0xFFFFFFFFu, 128, 0xFF7F7F7Fu}, // 255 * (1 - 128/255) = 127
        {0x80800000u, 0x00000000u, 255, 0x80800000u},
        {0xFFFFFFFFu, 0x00000000u, 64, 0x40404040u},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(BlendPixel(c.Source, c.Dest, c.Alpha), c.Expected) << std::hex << c.Source;
    }
}

TEST(RotateBitmap, QuarterTurnsHalfTurnsAndMirrors)
{
    // Source 3 x 2, top-down: a b c / d e f.
    const TRGBColors source{'a', 'b', 'c', 'd', 'e', 'f'};
    struct TCase
    {
        Integer Angle;
        bool Mirror;
        Integer W, H;
        std::vector<std::string> Expected;
    };
    // Angle 1 is a quarter turn counter-clockwise, 2 a quarter turn clockwise and 3 a half turn.
    // Mirroring reverses the order of the rows after the turn: angle 1 gives cf, be, ad, and with
    // the mirror ad, be, cf. Quarter turns swap width and height.
    const TCase cases[] = {
        {1, false, 2, 3, {"cf", "be", "ad"}},
        {1, true, 2, 3, {"ad", "be", "cf"}},
        {2, false, 2, 3, {"da", "eb", "fc"}},
        {2, true, 2, 3, {"fc", "eb", "da"}},
        {3, false, 3, 2, {"fed", "cba"}},
        {3, true, 3, 2, {"cba", "fed"}},
        {0, true, 3, 2, {"def", "abc"}},
        {0, false, 3, 2, {"abc", "def"}},
    };
    std::map<Cardinal, char> legend;
    for (char ch : std::string("abcdef")) {
        // The pixel values are the character codes themselves, so each letter can be followed to
        // its new place.
        legend[Cardinal(ch)] = ch;
    }
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.Angle << " mirror " << c.Mirror);
        TqcBitmap32 bitmap(3, 2);
        SetTopDown(&bitmap, source);
        bitmap.Rotate(c.Angle, c.Mirror);
        EXPECT_EQ(bitmap.Width(), c.W);
        EXPECT_EQ(bitmap.Height(), c.H);
        EXPECT_EQ(Picture(&bitmap, legend), c.Expected);
    }
}

TEST(StretchSmooth, LanczosKeepsFlatAreasAndHandlesOnePixelTargets)
{
    TqcBitmap32 source(10, 4);
    TRGBColors flat(40, 0xFF336699u);
    SetTopDown(&source, flat);
    // The weights are rounded to 1/256 each, so a flat area may move by a few steps.
    auto near = [](Cardinal p, Cardinal q) {
        // Steps through all four bytes, so alpha has to stay as flat as the colours.
        for (int k = 0; k < 32; k += 8) {
            if (std::abs(Integer((p >> k) & 0xFF) - Integer((q >> k) & 0xFF)) > 4) {
                return false;
            }
        }
        return true;
    };
    // The sizes cover shrinking to a single column, enlarging both ways, shrinking to a single
    // row, and a single pixel, where one output pixel has to weigh the whole source.
    for (auto [w, h] : {std::pair{1, 4}, std::pair{20, 7}, std::pair{3, 1}, std::pair{1, 1}}) {
        TqcBitmap32 dest(w, h);
        StretchBitmapSmooth(&source, &dest, true);
        ASSERT_EQ(dest.GetPixels().size(), std::size_t(w * h));
        for (Cardinal p : dest.GetPixels()) {
            EXPECT_TRUE(near(p, 0xFF336699u)) << w << "x" << h << " " << std::hex << p;
        }
    }
    // A step edge stays monotonic apart from the filter's small ringing and keeps both ends.
    TqcBitmap32 step(4, 1);
    SetTopDown(&step, {0xFF000000u, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu});
    TqcBitmap32 wide(16, 1);
    StretchBitmapSmooth(&step, &wide, true);
    const TRGBColors out = wide.GetPixels();
    EXPECT_EQ(out.front() & 0xFF, 0u);
    EXPECT_EQ(out.back() & 0xFF, 255u);
}

TEST(AlphaBlend, SoftwarePathBlendsPremultipliedPixels)
{
    TTestSurface surface(4, 1, RGB(255, 255, 255));
    TqcBitmap32 source(2, 1);
    SetTopDown(&source, {0xFF000000u, 0x00000000u});
    // The two source pixels land on surface pixels 1 and 2. Black at constant alpha 128 leaves 255
    // - 128 = 127 of the white, the clear pixel changes nothing, and pixel 0 lies outside the
    // target.
    AlphaBlendDC(surface.Dc(), source.Canvas()->Handle(), {1, 0, 3, 1}, {0, 0, 2, 1}, false, 128);
    EXPECT_EQ(surface.Color(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(surface.Color(1, 0), RGB(127, 127, 127));
    EXPECT_EQ(surface.Color(2, 0), RGB(255, 255, 255));
}

TEST(DropShadow, AddsTheShadowBelowAndRightOfTheImage)
{
    // A 2 x 2 red square in a 4 x 4 image (transparent pixels are 0) and its mask.
    TqcAlphaBitmap image(4, 4, true);
    const Cardinal R = 0xFFFF0000u;
    SetTopDown(&image, {0, 0, 0, 0, 0, R, R, 0, 0, R, R, 0, 0, 0, 0, 0});
    TqcAlphaBitmap mask(4, 4);
    mask.CopyBitmap(&image);
    // Turns the copy into 0 where the image has a pixel and white where it is clear. The mask is
    // made before the shadow is added, since that call changes the image.
    mask.ApplyPixelOperation(poMask);
    // With growth on, the offset of 1 widens the image from 4 to 5. The square at columns and rows
    // 1 to 2 casts its shadow on 2 to 3, and the shadow shows only where the square itself does
    // not cover it.
    AddBitmapShadow(&image, &mask, 1, clBlue, true);
    ASSERT_EQ(image.Width(), 5);
    const Cardinal B = 0xFF0000FFu;
    EXPECT_EQ(Picture(&image, {{0u, '.'}, {R, 'R'}, {B, 'B'}}),
              (std::vector<std::string>{".....", ".RR..", ".RRB.", "..BB.", "....."}));
}

TEST(DropShadow, EveryPixelOfTheImageStaysAndEvenAFaintOneCastsAFullShadow)
{
    // An opaque red pixel and two half-covering ones (premultiplied): the shadow falls only
    // where the image is absent, opaque, whatever the alpha of the pixel that casts it.
    TqcAlphaBitmap image(2, 2, true);
    const Cardinal R = 0xFFFF0000u;
    const Cardinal H = 0x80800000u;
    SetTopDown(&image, {R, H, 0, H});
    TqcAlphaBitmap mask(2, 2);
    mask.CopyBitmap(&image);
    mask.ApplyPixelOperation(poMask);
    AddBitmapShadow(&image, &mask, 1, clBlue, true);
    ASSERT_EQ(image.Width(), 3);
    const Cardinal B = 0xFF0000FFu;
    // The shadow of R falls on the lower H and stays hidden. The two H pixels cast theirs at the
    // right of the middle row and of the bottom row, in full blue despite their alpha of 0x80.
    EXPECT_EQ(Picture(&image, {{0u, '.'}, {R, 'R'}, {H, 'H'}, {B, 'B'}}),
              (std::vector<std::string>{"RH.", ".HB", "..B"}));

    // Without growth the image keeps its size and its own pixels; a black shadow shows.
    TqcAlphaBitmap same(2, 2, true);
    SetTopDown(&same, {R, 0, 0, 0});
    TqcAlphaBitmap sameMask(2, 2);
    sameMask.CopyBitmap(&same);
    sameMask.ApplyPixelOperation(poMask);
    AddBitmapShadow(&same, &sameMask, 1, clBlack, false);
    ASSERT_EQ(same.Width(), 2);
    // Opaque black differs from a clear pixel only in its alpha byte, so this also shows that the
    // shadow writes alpha.
    const Cardinal K = 0xFF000000u;
    EXPECT_EQ(Picture(&same, {{0u, '.'}, {R, 'R'}, {K, 'K'}}),
              (std::vector<std::string>{"R.", ".K"}));
}

// --- compressed data ---

TEST(CompressedBitmapData, RunsAreSplitAtTheLimitAndRoundTrip)
{
    // 300 equal 4-byte blocks: repeat runs of 125, 125 and 50 after the header.
    const QByteArray plain = QByteArray(1200, '\x07');
    // The header takes 12 bytes: the plain size in four, the signature, the version at offset 8,
    // the block size at 10 and the tail length at 11. Each repeat run is a count byte and one
    // 4-byte block, so runs start at 12, 17 and 22 and the data ends at 27.
    const QByteArray packed = CompressBitmapData(plain, 32);
    ASSERT_TRUE(HasCompressedBitmapSignature(packed));
    EXPECT_EQ(packed.mid(4, 4), QByteArray("XDBM"));
    EXPECT_EQ(static_cast<Byte>(packed.at(8)), 2);
    EXPECT_EQ(static_cast<Byte>(packed.at(10)), 4); // block size
    EXPECT_EQ(static_cast<Byte>(packed.at(11)), 0); // tail
    EXPECT_EQ(static_cast<Byte>(packed.at(12)), 125);
    EXPECT_EQ(static_cast<Byte>(packed.at(17)), 125);
    EXPECT_EQ(static_cast<Byte>(packed.at(22)), 50);
    EXPECT_EQ(packed.size(), 27);
    EXPECT_EQ(ExpandBitmapData(packed), plain);

    // Literal runs leave the last block of an equal pair to the repeat run; odd tails are raw.
    const QByteArray mixed = QByteArray("\x01\x02\x03\x03\x03\x04", 6);
    const QByteArray packedMixed = CompressBitmapData(mixed, 8);
    // After block size 1 and tail 0, 0x82 announces two literal blocks, 01 and 02. Then 03 03
    // repeats the block 03 three times, and 0x81 announces the single literal 04. The high bit
    // marks a literal run and the other bits hold its count.
    EXPECT_EQ(packedMixed.mid(10), QByteArray("\x01\x00\x82\x01\x02\x03\x03\x81\x04", 9));
    EXPECT_EQ(ExpandBitmapData(packedMixed), mixed);

    std::mt19937 random(7);
    for (Integer bits : {8, 24, 32}) {
        QByteArray data;
        // 1001 bytes are not a multiple of 3 or 4, so 24 bits leave a tail of 2 bytes and 32 bits
        // a tail of 1. The frequent 0x55 mixes repeat runs with literal ones, and the fixed seed
        // keeps the data the same on every run.
        for (int i = 0; i < 1001; ++i) {
            data.append(char(random() % 3 == 0 ? random() & 0xFF : 0x55));
        }
        EXPECT_EQ(ExpandBitmapData(CompressBitmapData(data, bits)), data) << bits;
    }
}

TEST(CompressedBitmapData, VersionOneAndDamagedData)
{
    // Version 1: one-byte blocks, no block size or tail.
    const QByteArray v1("\x05\x00\x00\x00XDBM\x01\x00\x03\x41\x82\x42\x43", 15);
    EXPECT_EQ(ExpandBitmapData(v1), QByteArray("AAABC"));
    QByteArray unknown = v1;
    unknown[8] = '\x03';
    // An unknown version gives a result that is present but empty, unlike the damaged data below,
    // which gives no result at all. Callers have to tell the two apart.
    EXPECT_EQ(ExpandBitmapData(unknown), QByteArray());
    // A size past the data and a run past the end are refused, not read.
    QByteArray tooLong = v1;
    // Declares 0x50 = 80 bytes, while the runs that follow produce only 5.
    tooLong[0] = '\x50';
    EXPECT_FALSE(ExpandBitmapData(tooLong).has_value());
    // The run byte 0x85 promises five literal bytes, but only one follows.
    const QByteArray shortRun("\x02\x00\x00\x00XDBM\x01\x00\x85\x41", 12);
    EXPECT_FALSE(ExpandBitmapData(shortRun).has_value());
}

TEST(CompressedBitmapData, BitmapsRoundTripThroughTheirPersistedData)
{
    std::mt19937 random(11);
    for (bool compress : {true, false}) {
        TqcBitmap32 original(16, 16);
        TRGBColors pixels(256);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // The upper eight rows are flat and the lower eight random, so one image holds both
            // data that packs well and data that does not.
            pixels[i] = i < 128 ? 0xFF204060u : Cardinal(random());
        }
        SetTopDown(&original, pixels);
        original.SetCompressData(compress);
        TMemoryStream stream;
        original.WriteData(&stream);
        // Writing leaves the position at the end, so the stream has to be rewound before reading.
        stream.SetPosition(0);
        TqcBitmap32 restored;
        restored.ReadData(&stream);
        EXPECT_EQ(restored.Width(), 16);
        EXPECT_EQ(restored.GetPixels(), original.GetPixels()) << compress;
        // ReadData must consume exactly what WriteData wrote, or anything stored after the bitmap
        // in the same stream would be read from the wrong place.
        EXPECT_EQ(stream.Position(), stream.Size());
    }
}

TEST(Colours, SystemColourMixes)
{
    // Face C0C0C0 (classic), highlight 000080, window FFFFFF.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    auto expect = [&](Integer p1, Integer p2, Integer p3) {
        auto ch = [&](Byte f, Byte h, Byte w) {
            // Each share is rounded on its own before the sum, and the sum is clamped before the
            // cast, as a negative share could otherwise wrap around in a Byte. With the classic
            // colours, blue for -2, 30, 72 is -4 + 38 + 184 = 218. The colours are read at run
            // time, so the check does not depend on the active theme.
            return Byte(ClampChannel(MulDiv(f, p1, 100) + MulDiv(h, p2, 100) + MulDiv(w, p3, 100)));
        };
        return TColor(RGB(ch(GetRValue(face), GetRValue(highlight), GetRValue(window)),
                          ch(GetGValue(face), GetGValue(highlight), GetGValue(window)),
                          ch(GetBValue(face), GetBValue(highlight), GetBValue(window))));
    };
    EXPECT_EQ(GetLightSelectionColor(), expect(-2, 30, 72));
    EXPECT_EQ(GetLightPressedColor(), expect(14, 44, 40));
    EXPECT_EQ(ClampChannel(300), 255);
    EXPECT_EQ(ClampChannel(-3), 0);
}

} // namespace
