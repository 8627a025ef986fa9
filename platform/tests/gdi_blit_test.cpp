#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Green = RGB(0, 255, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);

// Pixel values of the operands as 0x00RRGGBB (the 32-bit layout without alpha).
constexpr DWORD P = 0x00F0F0F0 & 0x00CC33AA;
constexpr DWORD S = 0x00A5C3E1;
constexpr DWORD D = 0x0033FF0F;

COLORREF ToColor(DWORD v)
{
    return RGB(Byte(v >> 16), Byte(v >> 8), Byte(v));
}

TEST(GdiBlit, RasterOperationsCombinePatternSourceAndDestination)
{
    struct TCase
    {
        const char *Name;
        DWORD Rop;
        DWORD Expected;
    };
    const TCase cases[] = {
        {"SRCCOPY", SRCCOPY, S},
        {"SRCPAINT", SRCPAINT, S | D},
        {"SRCAND", SRCAND, S & D},
        {"SRCINVERT", SRCINVERT, S ^ D},
        {"SRCERASE", SRCERASE, S & ~D},
        {"NOTSRCCOPY", NOTSRCCOPY, ~S},
        {"NOTSRCERASE", NOTSRCERASE, ~(S | D)},
        {"MERGECOPY", MERGECOPY, P & S},
        {"MERGEPAINT", MERGEPAINT, ~S | D},
        {"PATCOPY", PATCOPY, P},
        {"PATPAINT", PATPAINT, P | ~S | D},
        {"PATINVERT", PATINVERT, P ^ D},
        {"DSTINVERT", DSTINVERT, ~D},
        {"BLACKNESS", BLACKNESS, 0},
        {"WHITENESS", WHITENESS, 0xFFFFFFFF},
        {"DSna", 0x00220326, D & ~S},
        {"DPSana", 0x00200F09, D & P & ~S},
        {"PSDPxax", 0x00B8074A, ((D ^ P) & S) ^ P},
    };
    TTestSurface source(1, 1, ToColor(S));
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSurface target(1, 1, ToColor(D));
        HBRUSH brush = CreateSolidBrush(ToColor(P));
        SelectObject(target.Dc(), brush);
        ASSERT_TRUE(BitBlt(target.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, c.Rop));
        EXPECT_EQ(target.Color(0, 0), ToColor(c.Expected));
        SelectObject(target.Dc(), GetStockObject(WHITE_BRUSH));
        DeleteObject(brush);
    }
}

TEST(GdiBlit, ThirtyTwoBitCopiesKeepAlphaAndFillsClearIt)
{
    TTestSurface source(2, 1);
    auto *bits = static_cast<DWORD *>(nullptr);
    BITMAP info;
    GetObject(source.Bitmap(), &info);
    bits = static_cast<DWORD *>(info.bmBits);
    bits[0] = 0x80112233;
    TTestSurface target(2, 1);
    BitBlt(target.Dc(), 0, 0, 2, 1, source.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(target.Raw(0, 0), 0x80112233u);
    HBRUSH brush = CreateSolidBrush(Red);
    const TRect r{0, 0, 1, 1};
    FillRect(target.Dc(), &r, brush);
    DeleteObject(brush);
    EXPECT_EQ(target.Raw(0, 0), 0x00FF0000u);
}

TEST(GdiBlit, MonochromeSourceUsesTextAndBackgroundOfTheDestination)
{
    const Word rows[1] = {0x0040}; // first byte 0x40: pixels 0 1 0 0
    HBITMAP mono = CreateBitmap(4, 1, 1, 1, rows);
    HDC monoDc = CreateCompatibleDC(nullptr);
    SelectObject(monoDc, mono);
    TTestSurface target(4, 1);
    SetTextColor(target.Dc(), Red);
    SetBkColor(target.Dc(), Blue);
    BitBlt(target.Dc(), 0, 0, 4, 1, monoDc, 0, 0, SRCCOPY);
    EXPECT_TRUE(target.Matches({{Red, 'r'}, {Blue, 'b'}}, {"rbrr"}));

    // Colour to monochrome: the source's background colour becomes 1 (white), the rest 0.
    TTestSurface colour(4, 1, Green);
    SetPixel(colour.Dc(), 2, 0, Red);
    SetBkColor(colour.Dc(), Red);
    BitBlt(monoDc, 0, 0, 4, 1, colour.Dc(), 0, 0, SRCCOPY);
    EXPECT_EQ(GetPixel(monoDc, 2, 0), White);
    EXPECT_EQ(GetPixel(monoDc, 1, 0), Black);
    DeleteDC(monoDc);
    DeleteObject(mono);
}

TEST(GdiBlit, TransparentMaskSequence)
{
    // The classic masked draw: AND with a mask (white = keep), then OR the masked image.
    TTestSurface target(3, 1, Green);
    TTestSurface mask(3, 1, Black);
    SetPixel(mask.Dc(), 1, 0, White);
    TTestSurface image(3, 1, Red);
    SetPixel(image.Dc(), 1, 0, Black);
    BitBlt(target.Dc(), 0, 0, 3, 1, mask.Dc(), 0, 0, SRCAND);
    BitBlt(target.Dc(), 0, 0, 3, 1, image.Dc(), 0, 0, SRCPAINT);
    EXPECT_TRUE(target.Matches({{Red, 'R'}, {Green, 'G'}}, {"RGR"}));
}

TEST(GdiBlit, OverlappingMoveWithinOneSurface)
{
    TTestSurface s(5, 1);
    SetPixel(s.Dc(), 0, 0, Red);
    SetPixel(s.Dc(), 1, 0, Green);
    SetPixel(s.Dc(), 2, 0, Blue);
    BitBlt(s.Dc(), 1, 0, 3, 1, s.Dc(), 0, 0, SRCCOPY);
    EXPECT_TRUE(s.Matches({{Red, 'R'}, {Green, 'G'}, {Blue, 'B'}, {White, '.'}}, {"RRGB."}));
}

TEST(GdiBlit, SourceOutsideItsBitmapLeavesTheDestination)
{
    TTestSurface source(2, 2, Red);
    TTestSurface target(4, 1);
    BitBlt(target.Dc(), 0, 0, 4, 1, source.Dc(), -1, 0, SRCCOPY);
    EXPECT_TRUE(target.Matches({{Red, 'R'}, {White, '.'}}, {".RR."}));
}

TEST(GdiBlit, StretchMirrorsAndScales)
{
    TTestSurface source(2, 1);
    SetPixel(source.Dc(), 0, 0, Red);
    SetPixel(source.Dc(), 1, 0, Blue);
    TTestSurface target(4, 2);
    ASSERT_TRUE(StretchBlt(target.Dc(), 0, 0, 4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY));
    ASSERT_TRUE(StretchBlt(target.Dc(), 3, 1, -4, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_TRUE(target.Matches({{Red, 'R'}, {Blue, 'B'}}, {"RRBB", "BBRR"}));
}

TEST(GdiBlit, ShrinkingFollowsTheStretchMode)
{
    TTestSurface source(2, 1);
    SetPixel(source.Dc(), 0, 0, Red);
    SetPixel(source.Dc(), 1, 0, Blue);
    struct TCase
    {
        Integer Mode;
        COLORREF Expected;
    };
    for (const TCase &c : {TCase{BLACKONWHITE, Black},
                           TCase{WHITEONBLACK, RGB(255, 0, 255)},
                           TCase{COLORONCOLOR, Red},
                           TCase{HALFTONE, RGB(127, 0, 127)}}) {
        SCOPED_TRACE(c.Mode);
        TTestSurface target(1, 1);
        SetStretchBltMode(target.Dc(), c.Mode);
        StretchBlt(target.Dc(), 0, 0, 1, 1, source.Dc(), 0, 0, 2, 1, SRCCOPY);
        EXPECT_EQ(target.Color(0, 0), c.Expected);
    }
}

TEST(GdiBlit, PatBltRefusesOperationsThatNeedASource)
{
    TTestSurface s(2, 2);
    EXPECT_FALSE(PatBlt(s.Dc(), 0, 0, 2, 2, SRCCOPY));
    SelectObject(s.Dc(), GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(PatBlt(s.Dc(), 2, 2, -1, -1, PATCOPY)); // negative extents are normalised
    EXPECT_TRUE(s.Matches({{White, '.'}, {Black, '#'}}, {"..", ".#"}));
}

TEST(GdiBlit, StretchDIBitsReadsBottomUpPictures)
{
    // A 2 x 2 bottom-up 24-bit picture: the first row in memory is the bottom row.
    BITMAPINFO info;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 24;
    const Byte bits[16] = {0,
                           0,
                           255,
                           255,
                           0,
                           0,
                           0,
                           0, // bottom: red, blue (+2 pad)
                           0,
                           255,
                           0,
                           0,
                           0,
                           0,
                           0,
                           0}; // top: green, black
    TTestSurface s(2, 2);
    EXPECT_EQ(StretchDIBits(s.Dc(), 0, 0, 2, 2, 0, 0, 2, 2, bits, &info, DIB_RGB_COLORS, SRCCOPY),
              2);
    EXPECT_TRUE(s.Matches({{Red, 'R'}, {Blue, 'B'}, {Green, 'G'}, {Black, '#'}}, {"G#", "RB"}));
}

} // namespace
