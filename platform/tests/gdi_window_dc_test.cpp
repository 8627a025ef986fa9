/*
 * Checks two contexts made without a test surface: one that draws into part of a back buffer and
 * one that stands for the screen. The first test draws in client coordinates and then reads the
 * buffer as an image, so the offset and the clipping both show. The second only queries the screen
 * context, and its one drawing call is expected to fail.
 */
#include "platform/win/gdi/internal/dc_object.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "testing/support/gdi_test_surface.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF Red = RGB(255, 0, 0);

TEST(GdiWindowDc, DrawsIntoTheClientPartOfTheBackBuffer)
{
    HBITMAP buffer = gdi_internal::CreateBackBuffer(6, 5);
    ASSERT_NE(buffer, nullptr);
    // A 1-pixel frame around a 4 x 3 client area.
    HDC dc = gdi_internal::CreateWindowDC(buffer, TPoint{1, 1}, QRegion(1, 1, 4, 3));
    EXPECT_FALSE(DeleteObject(buffer)); // the context holds it
    HBRUSH red = CreateSolidBrush(Red);
    // Reaches past the client area on all sides, so only the clip region can keep the frame black.
    const TRect everything{-10, -10, 20, 20};
    FillRect(dc, &everything, red);
    DeleteObject(red);
    TRect box;
    EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
    EXPECT_EQ(box, (TRect{0, 0, 4, 3}));
    EXPECT_EQ(GetPixel(dc, 0, 0), Red);
    // Column 4 is just past the client width of 4, although the buffer itself has a pixel there,
    // at 4 + 1 = 5.
    EXPECT_EQ(GetPixel(dc, 4, 0), CLR_INVALID);
    HBITMAP other = gdi_internal::CreateBackBuffer(1, 1);
    EXPECT_EQ(SelectObject(dc, other), nullptr); // window contexts take no bitmaps
    DeleteObject(other);

    const QImage image = gdi_internal::BitmapToImage(buffer);
    ASSERT_EQ(image.size(), QSize(6, 5));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(1, 1), qRgb(255, 0, 0));
    // The last client pixel, (3, 2), moved by the origin (1, 1).
    EXPECT_EQ(image.pixel(4, 3), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(5, 4), qRgb(0, 0, 0));

    // Clip regions of a window context are in client coordinates.
    HRGN corner = CreateRectRgn(0, 0, 1, 1);
    SelectClipRgn(dc, corner);
    GetClipBox(dc, &box);
    EXPECT_EQ(box, (TRect{0, 0, 1, 1}));
    DeleteObject(corner);
    DeleteDC(dc);
    // Must come after DeleteDC: the same call was refused while the context held the bitmap.
    EXPECT_TRUE(DeleteObject(buffer));
}

TEST(GdiWindowDc, ScreenContextMeasuresButDoesNotDraw)
{
    HDC screen = gdi_internal::CreateScreenDC();
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(SetPixel(screen, 1, 1, Red), CLR_INVALID);
    TSize size;
    EXPECT_TRUE(GetTextExtentPoint32(screen, QStringLiteral("abc"), -1, &size));
    EXPECT_GT(size.cx, 0);
    TRect box;
    GetClipBox(screen, &box);
    EXPECT_EQ(box.Width(), GetSystemMetrics(SM_CXSCREEN));
    DeleteDC(screen);
}

} // namespace
