#include "platform/win/gdi/gdiplus.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr Integer Min = std::numeric_limits<Integer>::min();
constexpr Integer Max = std::numeric_limits<Integer>::max();
constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;

TEST(GdiLimits, LinesCutAtTheSurfaceKeepTheirPixels)
{
    // The same slanted line drawn whole on a large surface and cut on a small one.
    const TPoint from{-500, -150};
    const TPoint to{900, 300};
    TTestSurface large(1500, 500);
    SetViewportOrgEx(large.Dc(), 600, 160, nullptr);
    MoveToEx(large.Dc(), from.X, from.Y, nullptr);
    LineTo(large.Dc(), to.X, to.Y);
    TTestSurface small(40, 30);
    MoveToEx(small.Dc(), from.X, from.Y, nullptr);
    LineTo(small.Dc(), to.X, to.Y);
    for (Integer y = 0; y < 30; ++y) {
        for (Integer x = 0; x < 40; ++x) {
            ASSERT_EQ(small.Color(x, y), large.Color(x + 600, y + 160)) << x << "," << y;
        }
    }
    EXPECT_NE(small.InkBounds(White), TRect{});
}

TEST(GdiLimits, ExtremeCoordinatesCostOnlyTheVisiblePart)
{
    TTestSurface s(8, 8);
    HDC dc = s.Dc();
    MoveToEx(dc, Min, 3, nullptr);
    LineTo(dc, Max, 3);
    EXPECT_EQ(s.InkBounds(White), (TRect{0, 3, 8, 4}));
    HPEN wide = CreatePen(PS_SOLID, Max, Black);
    SelectObject(dc, wide);
    LineTo(dc, Min, Max);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    DeleteObject(wide);
    EXPECT_TRUE(Rectangle(dc, Min, Min, Max, Max));
    EXPECT_TRUE(Ellipse(dc, Min, Min, Max, Max));
    EXPECT_TRUE(RoundRect(dc, Min, Min, Max, Max, Max, Max));
    const TPoint huge[] = {{Min, Min}, {Max, Min}, {0, Max}};
    EXPECT_TRUE(Polygon(dc, huge, 3));
    const TRect everything{Min, Min, Max, Max};
    EXPECT_TRUE(FillRect(dc, &everything, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(s.InkBounds(Black), TRect{}); // all black
    SetViewportOrgEx(dc, Max, Min, nullptr);
    EXPECT_TRUE(Rectangle(dc, 0, 0, 10, 10));
    EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);

    HRGN region = CreateRoundRectRgn(Min, Min, Max, Max, Max, Max);
    ASSERT_NE(region, nullptr);
    TRect box;
    EXPECT_NE(GetRgnBox(region, &box), RGN_ERROR);
    DeleteObject(region);
    HRGN rect = CreateRectRgn(Min, Min, Max, Max);
    EXPECT_TRUE(PtInRegion(rect, 0, 0));
    DeleteObject(rect);

    SetViewportOrgEx(dc, 0, 0, nullptr);
    TTestSurface source(2, 2, White);
    EXPECT_TRUE(StretchBlt(dc, Min, Min, Max, Max, source.Dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_TRUE(StretchBlt(dc, 0, 0, 8, 8, source.Dc(), Min, Min, Max, Max, SRCCOPY));
    EXPECT_TRUE(BitBlt(dc, Min, Min, Max, Max, source.Dc(), Min, Min, SRCINVERT));
    s.Fill(Black);
    GpGraphics *graphics = nullptr;
    GdipCreateFromHDC(dc, &graphics);
    GpSolidFill *brush = nullptr;
    GdipCreateSolidFill(0xFFFFFFFF, &brush);
    EXPECT_EQ(GdipFillRectangleI(graphics, brush, -1000000, -1000000, 2000000, 2000000), Ok);
    EXPECT_EQ(s.InkBounds(White), TRect{});
    GdipDeleteBrush(brush);
    GdipDeleteGraphics(graphics);
}

} // namespace
