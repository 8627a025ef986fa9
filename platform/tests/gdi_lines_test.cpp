#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
const std::map<COLORREF, char> Legend{{White, '.'}, {Black, '#'}, {Red, 'R'}};

struct TLineCase
{
    const char *Name;
    TPoint From;
    TPoint To;
    std::vector<std::pair<Integer, Integer>> Pixels;
};

TEST(GdiLines, LineToLeavesOutTheEndPixelInEveryDirection)
{
    const TLineCase cases[] = {
        {"right", {1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {"left", {5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {"down", {2, 1}, {2, 4}, {{2, 1}, {2, 2}, {2, 3}}},
        {"up", {2, 4}, {2, 1}, {{2, 4}, {2, 3}, {2, 2}}},
        {"diagonal down-right", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"diagonal up-left", {3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {"diagonal up-right", {1, 5}, {4, 2}, {{1, 5}, {2, 4}, {3, 3}}},
        {"steep", {0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}}},
        {"zero length", {2, 2}, {2, 2}, {}},
    };
    for (const TLineCase &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestSurface s(7, 7);
        MoveToEx(s.Dc(), c.From.X, c.From.Y, nullptr);
        ASSERT_TRUE(LineTo(s.Dc(), c.To.X, c.To.Y));
        std::set<std::pair<Integer, Integer>> expected(c.Pixels.begin(), c.Pixels.end());
        for (Integer y = 0; y < 7; ++y) {
            for (Integer x = 0; x < 7; ++x) {
                EXPECT_EQ(s.Color(x, y), expected.count({x, y}) != 0 ? Black : White)
                    << x << "," << y;
            }
        }
        TPoint pos;
        GetCurrentPositionEx(s.Dc(), &pos);
        EXPECT_EQ(pos, c.To);
    }
}

TEST(GdiLines, ClosedOutlinePaintsEveryVertexOnce)
{
    // With R2_NOT a pixel painted twice would turn white again.
    TTestSurface s(8, 8);
    SetROP2(s.Dc(), R2_NOT);
    SelectObject(s.Dc(), GetStockObject(NULL_BRUSH));
    const TPoint triangle[] = {{1, 1}, {6, 1}, {1, 6}};
    ASSERT_TRUE(Polygon(s.Dc(), triangle, 3));
    EXPECT_TRUE(s.Matches(Legend,
                          {
                              "........",
                              ".######.",
                              ".#...#..",
                              ".#..#...",
                              ".#.#....",
                              ".##.....",
                              ".#......",
                              "........",
                          }));
}

TEST(GdiLines, PolylineContinuesFromVertexToVertex)
{
    TTestSurface s(6, 4);
    const TPoint path[] = {{0, 0}, {4, 0}, {4, 3}, {1, 3}};
    ASSERT_TRUE(Polyline(s.Dc(), path, 4));
    EXPECT_TRUE(s.Matches(Legend,
                          {
                              "#####.",
                              "....#.",
                              "....#.",
                              "..###.",
                          }));
}

TEST(GdiLines, DottedPenDrawsGapsOnlyInOpaqueMode)
{
    TTestSurface s(14, 2);
    HPEN dotted = CreatePen(PS_DOT, 1, Black);
    HGDIOBJ old = SelectObject(s.Dc(), dotted);
    SetBkColor(s.Dc(), Red);
    SetBkMode(s.Dc(), TRANSPARENT);
    MoveToEx(s.Dc(), 0, 0, nullptr);
    LineTo(s.Dc(), 14, 0);
    SetBkMode(s.Dc(), OPAQUE);
    MoveToEx(s.Dc(), 0, 1, nullptr);
    LineTo(s.Dc(), 14, 1);
    EXPECT_TRUE(s.Matches(Legend,
                          {
                              "###...###...##",
                              "###RRR###RRR##",
                          }));
    SelectObject(s.Dc(), old);
    DeleteObject(dotted);
}

TEST(GdiLines, XorPenTwiceRestoresTheBackground)
{
    TTestSurface s(6, 3, Red);
    SetROP2(s.Dc(), R2_XORPEN);
    HPEN white = CreatePen(PS_SOLID, 1, White);
    SelectObject(s.Dc(), white);
    for (int pass = 0; pass < 2; ++pass) {
        MoveToEx(s.Dc(), 0, 1, nullptr);
        LineTo(s.Dc(), 6, 1);
        EXPECT_EQ(s.Color(2, 1), pass == 0 ? RGB(0, 255, 255) : Red);
    }
    SelectObject(s.Dc(), GetStockObject(BLACK_PEN));
    DeleteObject(white);
}

TEST(GdiLines, WidePenCoversItsWidthWithRoundEnds)
{
    TTestSurface s(14, 10);
    HPEN wide = CreatePen(PS_SOLID, 3, Black);
    SelectObject(s.Dc(), wide);
    MoveToEx(s.Dc(), 2, 5, nullptr);
    LineTo(s.Dc(), 10, 5);
    EXPECT_EQ(s.InkBounds(White), (TRect{1, 4, 12, 7}));
    SelectObject(s.Dc(), GetStockObject(BLACK_PEN));
    DeleteObject(wide);
}

TEST(GdiLines, NullPenDrawsNothingButMovesThePosition)
{
    TTestSurface s(5, 5);
    SelectObject(s.Dc(), GetStockObject(NULL_PEN));
    MoveToEx(s.Dc(), 0, 0, nullptr);
    LineTo(s.Dc(), 4, 4);
    EXPECT_EQ(s.InkBounds(White), TRect{});
    TPoint pos;
    GetCurrentPositionEx(s.Dc(), &pos);
    EXPECT_EQ(pos, (TPoint{4, 4}));
}

} // namespace
