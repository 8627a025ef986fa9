#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Red = RGB(255, 0, 0);
const std::map<COLORREF, char> Legend{{White, '.'}, {Red, 'R'}};

struct TRegionDeleter
{
    void operator()(TGdiRegion *r) const { DeleteObject(r); }
};
using TRegion = std::unique_ptr<TGdiRegion, TRegionDeleter>;

TRegion Rect(Integer l, Integer t, Integer r, Integer b)
{
    return TRegion(CreateRectRgn(l, t, r, b));
}

::testing::AssertionResult
Paints(HRGN region, Integer width, Integer height, const std::string &picture)
{
    TTestSurface s(width, height);
    HBRUSH red = CreateSolidBrush(Red);
    FillRgn(s.Dc(), region, red);
    DeleteObject(red);
    return s.Matches(Legend, Lines(picture));
}

TEST(GdiRegions, CombineModes)
{
    struct TCase
    {
        Integer Mode;
        Integer Type;
        const char *Picture;
    };
    const TCase cases[] = {
        {RGN_AND, SIMPLEREGION, "......\n.RR...\n......\n"},
        {RGN_OR, COMPLEXREGION, "RRR...\nRRRR..\n.RRR..\n"},
        {RGN_XOR, COMPLEXREGION, "RRR...\nR..R..\n.RRR..\n"},
        {RGN_DIFF, COMPLEXREGION, "RRR...\nR.....\n......\n"},
        {RGN_COPY, SIMPLEREGION, "RRR...\nRRR...\n......\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Mode);
        TRegion a = Rect(0, 0, 3, 2);
        TRegion b = Rect(1, 1, 4, 3);
        TRegion d = Rect(0, 0, 0, 0);
        EXPECT_EQ(CombineRgn(d.get(), a.get(), b.get(), c.Mode), c.Type);
        EXPECT_TRUE(Paints(d.get(), 6, 3, c.Picture));
    }
    TRegion a = Rect(0, 0, 3, 2);
    TRegion d = Rect(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(d.get(), a.get(), nullptr, RGN_OR), RGN_ERROR);
    EXPECT_EQ(CombineRgn(d.get(), a.get(), a.get(), 99), RGN_ERROR);
    EXPECT_EQ(CombineRgn(d.get(), a.get(), Rect(5, 5, 6, 6).get(), RGN_AND), NULLREGION);
}

TEST(GdiRegions, QueriesAndOffset)
{
    TRegion r = Rect(4, 5, 1, 2); // corners in any order
    TRect box;
    EXPECT_EQ(GetRgnBox(r.get(), &box), SIMPLEREGION);
    EXPECT_EQ(box, (TRect{1, 2, 4, 5}));
    EXPECT_TRUE(PtInRegion(r.get(), 1, 2));
    EXPECT_FALSE(PtInRegion(r.get(), 4, 2)); // right edge excluded
    EXPECT_EQ(OffsetRgn(r.get(), -1, 3), SIMPLEREGION);
    GetRgnBox(r.get(), &box);
    EXPECT_EQ(box, (TRect{0, 5, 3, 8}));
    const TRect probe{2, 7, 10, 10};
    EXPECT_TRUE(RectInRegion(r.get(), &probe));
    TRegion empty1 = Rect(0, 0, 0, 0);
    TRegion empty2 = Rect(7, 7, 7, 9);
    EXPECT_TRUE(EqualRgn(empty1.get(), empty2.get()));
    EXPECT_FALSE(EqualRgn(r.get(), nullptr));
}

TEST(GdiRegions, RoundRectRegionExcludesTheLastRowAndColumn)
{
    TRegion round(CreateRoundRectRgn(0, 0, 9, 7, 4, 4));
    TRect box;
    EXPECT_EQ(GetRgnBox(round.get(), &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{0, 0, 8, 6}));
    EXPECT_FALSE(PtInRegion(round.get(), 0, 0));
    EXPECT_FALSE(PtInRegion(round.get(), 7, 5));
    EXPECT_TRUE(PtInRegion(round.get(), 4, 0));
    EXPECT_TRUE(PtInRegion(round.get(), 0, 3));
}

TEST(GdiRegions, FrameRgnPaintsABandInsideTheBoundary)
{
    TRegion a = Rect(0, 0, 6, 5);
    TTestSurface s(6, 5);
    HBRUSH red = CreateSolidBrush(Red);
    ASSERT_TRUE(FrameRgn(s.Dc(), a.get(), red, 2, 1));
    EXPECT_TRUE(s.Matches(Legend, {"RRRRRR", "RR..RR", "RR..RR", "RR..RR", "RRRRRR"}));
    EXPECT_FALSE(FrameRgn(s.Dc(), a.get(), red, 0, 1));
    DeleteObject(red);
}

TEST(GdiRegions, PaintAndInvertUseLogicalCoordinates)
{
    TTestSurface s(5, 2);
    SetWindowOrgEx(s.Dc(), -1, 0, nullptr);
    TRegion a = Rect(0, 0, 2, 1);
    ASSERT_TRUE(InvertRgn(s.Dc(), a.get()));
    HBRUSH red = CreateSolidBrush(Red);
    SelectObject(s.Dc(), red);
    ASSERT_TRUE(PaintRgn(s.Dc(), Rect(2, 1, 4, 2).get()));
    SelectObject(s.Dc(), GetStockObject(WHITE_BRUSH));
    DeleteObject(red);
    EXPECT_TRUE(
        s.Matches(TRect{0, 0, 5, 2}, {{White, '.'}, {Red, 'R'}, {0, '#'}}, {".##..", "...RR"}));
}

TEST(GdiRegions, PolygonRegionFollowsTheFillRule)
{
    const TPoint square[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    TRegion r(CreatePolygonRgn(square, 4, ALTERNATE));
    TRect box;
    GetRgnBox(r.get(), &box);
    EXPECT_EQ(box, (TRect{0, 0, 4, 4}));
    EXPECT_EQ(CreatePolygonRgn(square, 4, 7), nullptr);
}

} // namespace
