#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;
constexpr COLORREF Red = RGB(255, 0, 0);
const std::map<COLORREF, char> Legend{{White, '.'}, {Black, '#'}, {Red, 'R'}};

void FillAll(HDC dc, Integer width, Integer height, COLORREF color)
{
    HBRUSH brush = CreateSolidBrush(color);
    const TRect r{0, 0, width, height};
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

TEST(GdiClip, ExcludedRectanglesStayUntouched)
{
    TTestSurface s(8, 5);
    EXPECT_EQ(ExcludeClipRect(s.Dc(), 1, 1, 3, 3), COMPLEXREGION);
    EXPECT_EQ(ExcludeClipRect(s.Dc(), 5, 2, 7, 4), COMPLEXREGION);
    FillAll(s.Dc(), 8, 5, Red);
    EXPECT_TRUE(s.Matches(Legend,
                          {
                              "RRRRRRRR",
                              "R..RRRRR",
                              "R..RR..R",
                              "RRRRR..R",
                              "RRRRRRRR",
                          }));
    TRect box;
    EXPECT_EQ(GetClipBox(s.Dc(), &box), COMPLEXREGION);
    EXPECT_EQ(box, (TRect{0, 0, 8, 5}));
}

TEST(GdiClip, IntersectAndExcludeTakeLogicalCoordinates)
{
    TTestSurface s(8, 6);
    SetViewportOrgEx(s.Dc(), 2, 1, nullptr);
    SetWindowOrgEx(s.Dc(), 1, 0, nullptr);
    // Logical (x, y) lands on device (x + 1, y + 1).
    EXPECT_EQ(IntersectClipRect(s.Dc(), 0, 0, 4, 3), SIMPLEREGION);
    TRect box;
    GetClipBox(s.Dc(), &box);
    EXPECT_EQ(box, (TRect{0, 0, 4, 3}));
    FillAll(s.Dc(), 20, 20, Red);
    EXPECT_TRUE(s.Matches(Legend,
                          {
                              "........",
                              ".RRRR...",
                              ".RRRR...",
                              ".RRRR...",
                              "........",
                              "........",
                          }));
    EXPECT_TRUE(PtVisible(s.Dc(), 3, 2));
    EXPECT_FALSE(PtVisible(s.Dc(), 4, 2));
}

TEST(GdiClip, SelectedRegionIsInDeviceCoordinatesAndCopied)
{
    TTestSurface s(6, 4);
    SetViewportOrgEx(s.Dc(), 3, 0, nullptr);
    HRGN region = CreateRectRgn(0, 0, 2, 2);
    EXPECT_EQ(SelectClipRgn(s.Dc(), region), SIMPLEREGION);
    OffsetRgn(region, 4, 2); // the context keeps its own copy
    HBRUSH red = CreateSolidBrush(Red);
    const TRect everything{-3, 0, 3, 4}; // device (0, 0, 6, 4)
    FillRect(s.Dc(), &everything, red);
    DeleteObject(red);
    EXPECT_TRUE(s.Matches(Legend, {"RR....", "RR....", "......", "......"}));
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(s.Dc(), copy), 1);
    HRGN expected = CreateRectRgn(0, 0, 2, 2);
    EXPECT_TRUE(EqualRgn(copy, expected));
    EXPECT_EQ(SelectClipRgn(s.Dc(), nullptr), SIMPLEREGION);
    EXPECT_EQ(GetClipRgn(s.Dc(), copy), 0);
    DeleteObject(region);
    DeleteObject(copy);
    DeleteObject(expected);
}

TEST(GdiClip, ExtSelectCombinesWithTheCurrentClip)
{
    TTestSurface s(6, 1);
    HRGN left = CreateRectRgn(0, 0, 3, 1);
    HRGN middle = CreateRectRgn(2, 0, 5, 1);
    SelectClipRgn(s.Dc(), left);
    EXPECT_EQ(ExtSelectClipRgn(s.Dc(), middle, RGN_XOR), COMPLEXREGION);
    FillAll(s.Dc(), 6, 1, Red);
    EXPECT_TRUE(s.Matches(Legend, {"RR.RR."}));
    EXPECT_EQ(ExtSelectClipRgn(s.Dc(), nullptr, RGN_AND), RGN_ERROR);
    DeleteObject(left);
    DeleteObject(middle);
}

TEST(GdiClip, ReadingAndWritingPixelsRespectsTheClip)
{
    TTestSurface s(4, 4);
    IntersectClipRect(s.Dc(), 1, 1, 3, 3);
    EXPECT_EQ(SetPixel(s.Dc(), 0, 0, Red), CLR_INVALID);
    EXPECT_EQ(SetPixel(s.Dc(), 2, 2, Red), Red);
    EXPECT_EQ(GetPixel(s.Dc(), 2, 2), Red);
    EXPECT_EQ(GetPixel(s.Dc(), 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(s.Dc(), 9, 9), CLR_INVALID);
    EXPECT_EQ(s.Color(0, 0), White);
}

TEST(GdiState, RestoreDCBringsBackObjectsColoursOriginsAndClip)
{
    TTestSurface s(6, 6);
    HDC dc = s.Dc();
    HPEN red = CreatePen(PS_SOLID, 1, Red);
    const Integer level = SaveDC(dc);
    EXPECT_EQ(level, 1);
    SelectObject(dc, red);
    SetTextColor(dc, Red);
    SetBkMode(dc, TRANSPARENT);
    SetROP2(dc, R2_XORPEN);
    SetViewportOrgEx(dc, 2, 2, nullptr);
    ExcludeClipRect(dc, 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(dc), 2);
    SetTextColor(dc, Black);
    EXPECT_EQ(SaveDC(dc), 3);
    // Deleting a pen that a saved state still holds is refused.
    EXPECT_FALSE(DeleteObject(red));

    EXPECT_TRUE(RestoreDC(dc, -1));
    EXPECT_EQ(GetTextColor(dc), Black);
    EXPECT_TRUE(RestoreDC(dc, level));
    EXPECT_FALSE(RestoreDC(dc, 1)); // that level is gone now
    EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetTextColor(dc), Black);
    EXPECT_EQ(GetBkMode(dc), OPAQUE);
    EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
    TPoint origin;
    GetViewportOrgEx(dc, &origin);
    EXPECT_EQ(origin, (TPoint{0, 0}));
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetClipRgn(dc, clip), 0);
    DeleteObject(clip);
    EXPECT_TRUE(DeleteObject(red));
}

TEST(GdiState, RestoreToAnInvalidLevelFailsWithoutChanges)
{
    TTestSurface s(2, 2);
    EXPECT_FALSE(RestoreDC(s.Dc(), -1));
    EXPECT_FALSE(RestoreDC(s.Dc(), 0));
    SaveDC(s.Dc());
    SetTextColor(s.Dc(), Red);
    EXPECT_FALSE(RestoreDC(s.Dc(), 2));
    EXPECT_FALSE(RestoreDC(s.Dc(), -2));
    EXPECT_EQ(GetTextColor(s.Dc()), Red);
}

TEST(GdiState, BitmapBelongsToOneContextAtATime)
{
    TTestSurface s(2, 2);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_EQ(SelectObject(other, s.Bitmap()), nullptr);
    EXPECT_FALSE(DeleteObject(s.Bitmap()));
    HDC spare = CreateCompatibleDC(nullptr);
    EXPECT_FALSE(DeleteDC(nullptr));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteDC(spare));
    EXPECT_FALSE(DeleteDC(spare)); // a stale handle is refused, not dereferenced
    EXPECT_EQ(SetTextColor(spare, Red), CLR_INVALID);
}

TEST(GdiState, StaleObjectHandlesAreRefused)
{
    TTestSurface s(2, 2);
    HBRUSH brush = CreateSolidBrush(Red);
    ASSERT_TRUE(DeleteObject(brush));
    const TRect r{0, 0, 2, 2};
    EXPECT_FALSE(FillRect(s.Dc(), &r, brush));
    EXPECT_EQ(SelectObject(s.Dc(), brush), nullptr);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))); // stock objects stay
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
}

} // namespace
