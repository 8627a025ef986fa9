#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
constexpr COLORREF Blue = RGB(0, 0, 255);
const std::map<COLORREF, char> Legend{{White, '.'}, {Black, '#'}, {Red, 'R'}, {Blue, 'B'}};

class GdiShapes : public ::testing::Test
{
protected:
    void UseBrush(COLORREF color)
    {
        FBrush = CreateSolidBrush(color);
        SelectObject(FSurface.Dc(), FBrush);
    }
    void TearDown() override
    {
        SelectObject(FSurface.Dc(), GetStockObject(WHITE_BRUSH));
        SelectObject(FSurface.Dc(), GetStockObject(BLACK_PEN));
        if (FBrush != nullptr) {
            DeleteObject(FBrush);
        }
    }
    TTestSurface FSurface{8, 8};
    HBRUSH FBrush = nullptr;
};

TEST_F(GdiShapes, RectangleOutlineCoversItsBoxAndFillsInside)
{
    UseBrush(Red);
    ASSERT_TRUE(Rectangle(FSurface.Dc(), 1, 1, 6, 5));
    EXPECT_TRUE(FSurface.Matches(TRect{0, 0, 7, 6},
                                 Legend,
                                 {
                                     ".......",
                                     ".#####.",
                                     ".#RRR#.",
                                     ".#RRR#.",
                                     ".#####.",
                                     ".......",
                                 }));
}

TEST_F(GdiShapes, WithoutPenTheFillIsOnePixelSmaller)
{
    UseBrush(Red);
    SelectObject(FSurface.Dc(), GetStockObject(NULL_PEN));
    Rectangle(FSurface.Dc(), 1, 1, 6, 5);
    Ellipse(FSurface.Dc(), 0, 6, 3, 8); // a 2 x 1 ellipse at most
    EXPECT_TRUE(FSurface.Matches(TRect{0, 0, 7, 8},
                                 Legend,
                                 {
                                     ".......",
                                     ".RRRR..",
                                     ".RRRR..",
                                     ".RRRR..",
                                     ".......",
                                     ".......",
                                     "RR.....",
                                     ".......",
                                 }));
}

TEST_F(GdiShapes, RightArrowTriangleFilledAndOutlined)
{
    UseBrush(Black);
    const TPoint arrow[] = {{1, 0}, {1, 6}, {4, 3}};
    ASSERT_TRUE(Polygon(FSurface.Dc(), arrow, 3));
    EXPECT_TRUE(FSurface.Matches(TRect{0, 0, 6, 7},
                                 Legend,
                                 {
                                     ".#....",
                                     ".##...",
                                     ".###..",
                                     ".####.",
                                     ".###..",
                                     ".##...",
                                     ".#....",
                                 }));
}

TEST_F(GdiShapes, PolygonFillModesDifferOnNestedLoops)
{
    // Two squares, both clockwise: the inner one is a hole with ALTERNATE only.
    const TPoint points[] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}, {2, 2}, {4, 2}, {4, 4}, {2, 4}};
    const Integer counts[] = {4, 4};
    UseBrush(Red);
    SelectObject(FSurface.Dc(), GetStockObject(NULL_PEN));
    for (Integer mode : {ALTERNATE, WINDING}) {
        SCOPED_TRACE(mode);
        FSurface.Fill(White);
        SetPolyFillMode(FSurface.Dc(), mode);
        ASSERT_TRUE(PolyPolygon(FSurface.Dc(), points, counts, 2));
        const char hole = mode == ALTERNATE ? '.' : 'R';
        const std::string inner = std::string("RR") + hole + hole + "RR.";
        EXPECT_TRUE(FSurface.Matches(
            TRect{0, 0, 7, 7},
            Legend,
            {"RRRRRR.", "RRRRRR.", inner.c_str(), inner.c_str(), "RRRRRR.", "RRRRRR.", "......."}));
    }
}

TEST_F(GdiShapes, EllipseIsSymmetricAndStaysInItsBox)
{
    TTestSurface s(12, 12);
    HBRUSH red = CreateSolidBrush(Red);
    SelectObject(s.Dc(), red);
    ASSERT_TRUE(Ellipse(s.Dc(), 1, 1, 10, 10));
    EXPECT_EQ(s.InkBounds(White), (TRect{1, 1, 10, 10}));
    for (Integer y = 0; y <= 10; ++y) {
        for (Integer x = 0; x <= 10; ++x) {
            EXPECT_EQ(s.Color(x, y), s.Color(10 - x, y)) << x << "," << y;
            EXPECT_EQ(s.Color(x, y), s.Color(y, x)) << x << "," << y;
        }
    }
    EXPECT_EQ(s.Color(5, 5), Red);
    EXPECT_EQ(s.Color(5, 1), Black);
    EXPECT_EQ(s.Color(1, 5), Black);
    EXPECT_EQ(s.Color(1, 1), White);
    SelectObject(s.Dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
}

TEST_F(GdiShapes, RoundRectRoundsOnlyItsCorners)
{
    TTestSurface s(12, 10);
    ASSERT_TRUE(RoundRect(s.Dc(), 0, 0, 12, 10, 6, 6));
    EXPECT_EQ(s.InkBounds(White), (TRect{0, 0, 12, 10}));
    EXPECT_EQ(s.Color(0, 0), White);
    EXPECT_EQ(s.Color(11, 9), White);
    EXPECT_EQ(s.Color(6, 0), Black);
    EXPECT_EQ(s.Color(0, 5), Black);
    EXPECT_EQ(s.Color(11, 5), Black);
    EXPECT_EQ(s.Color(6, 9), Black);
    EXPECT_EQ(s.Color(6, 5), White); // filled with the white stock brush
}

TEST_F(GdiShapes, FillFrameAndInvertIgnoreTheMixMode)
{
    SetROP2(FSurface.Dc(), R2_NOT);
    HBRUSH blue = CreateSolidBrush(Blue);
    const TRect fill{1, 1, 4, 3};
    ASSERT_TRUE(FillRect(FSurface.Dc(), &fill, blue));
    const TRect frame{4, 3, 8, 7};
    ASSERT_TRUE(FrameRect(FSurface.Dc(), &frame, blue));
    const TRect invert{0, 7, 3, 8};
    ASSERT_TRUE(InvertRect(FSurface.Dc(), &invert));
    EXPECT_TRUE(FSurface.Matches(Legend,
                                 {
                                     "........",
                                     ".BBB....",
                                     ".BBB....",
                                     "....BBBB",
                                     "....B..B",
                                     "....B..B",
                                     "....BBBB",
                                     "###.....",
                                 }));
    DeleteObject(blue);
}

TEST_F(GdiShapes, SystemColourIndexPlusOneWorksAsBrush)
{
    const TRect r{0, 0, 2, 2};
    ASSERT_TRUE(
        FillRect(FSurface.Dc(), &r, reinterpret_cast<HBRUSH>(std::uintptr_t(COLOR_BTNSHADOW + 1))));
    EXPECT_EQ(FSurface.Color(1, 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_FALSE(FillRect(FSurface.Dc(), &r, reinterpret_cast<HBRUSH>(std::uintptr_t(999))));
}

TEST_F(GdiShapes, HatchBackgroundFollowsTheBackgroundMode)
{
    HBRUSH hatch = CreateHatchBrush(HS_CROSS, Black);
    SetBkColor(FSurface.Dc(), Red);
    const TRect r{0, 0, 8, 8};
    SetBkMode(FSurface.Dc(), TRANSPARENT);
    FillRect(FSurface.Dc(), &r, hatch);
    EXPECT_EQ(FSurface.Picture(Legend).find('R'), std::string::npos);
    EXPECT_NE(FSurface.Picture(Legend).find('#'), std::string::npos);
    SetBkMode(FSurface.Dc(), OPAQUE);
    FillRect(FSurface.Dc(), &r, hatch);
    EXPECT_EQ(FSurface.Picture(Legend).find('.'), std::string::npos);
    DeleteObject(hatch);
}

TEST_F(GdiShapes, MonochromePatternTakesTextAndBackgroundColoursAndBrushOrigin)
{
    const Word checker[8] = {0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555};
    HBITMAP bits = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH pattern = CreatePatternBrush(bits);
    DeleteObject(bits); // the brush keeps its own copy
    SetTextColor(FSurface.Dc(), Red);
    SetBkColor(FSurface.Dc(), Blue);
    const TRect r{0, 0, 4, 2};
    FillRect(FSurface.Dc(), &r, pattern);
    SetBrushOrgEx(FSurface.Dc(), 1, 0, nullptr);
    const TRect shifted{0, 2, 4, 3};
    FillRect(FSurface.Dc(), &shifted, pattern);
    EXPECT_TRUE(FSurface.Matches(TRect{0, 0, 4, 3}, Legend, {"BRBR", "RBRB", "RBRB"}));
    DeleteObject(pattern);
}

} // namespace
