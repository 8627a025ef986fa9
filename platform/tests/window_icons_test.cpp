// Icons: handles made from bitmaps, scaled copies, drawing blended by alpha or masked, the
// desktop's shared application icon, and the icons a window carries (WM_SETICON, WM_GETICON),
// which a form fills with its own icon or the application icon.

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/graphics/bitmap.h"
#include "platform/tests/window_recorder.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

/// A 32-bit top-down bitmap of straight-alpha 0xAARRGGBB pixels.
HBITMAP MakeBitmap(Integer AWidth, Integer AHeight, const std::vector<std::uint32_t> &APixels)
{
    BITMAPINFO info;
    info.bmiHeader.biWidth = AWidth;
    info.bmiHeader.biHeight = -AHeight;
    info.bmiHeader.biBitCount = 32;
    void *bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits);
    std::copy(APixels.begin(), APixels.end(), static_cast<std::uint32_t *>(bits));
    return bitmap;
}

HICON MakeIcon(Integer AWidth, Integer AHeight, const std::vector<std::uint32_t> &APixels)
{
    HBITMAP colour = MakeBitmap(AWidth, AHeight, APixels);
    ICONINFO info;
    info.hbmColor = colour;
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(colour);
    return icon;
}

// The program's icon (the application's) is what the desktop shows for every window of the
// program that names no icon of its own: the forms', the plain windows', and the toolkit's own
// dialogs'. Without it the desktop would show its drawn blank window in their title bars.
TEST(WindowIcons, TheApplicationsIconIsTheDesktopsIconOfEveryWindowWithoutOne)
{
    TBitmap artwork(6, 5, pf32bit);
    for (Integer y = 0; y < 5; ++y) {
        auto *row = static_cast<std::uint32_t *>(artwork.ScanLine(y));
        std::fill_n(row, 6, 0xFF2080C0U);
    }
    Application->Icon()->Assign(&artwork);
    const auto shownOnTheDesktop = [](const QIcon &Icon) {
        const QList<QSize> sizes = Icon.availableSizes();
        if (sizes != QList<QSize>{QSize(6, 5)}) {
            return false;
        }
        return Icon.pixmap(QSize(6, 5)).toImage().pixel(3, 2) == 0xFF2080C0U;
    };
    {
        TForm form(nullptr);
        HWND window = form.Handle();
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0)),
                  Application->Icon()->Handle());
        EXPECT_TRUE(shownOnTheDesktop(framework_bridge::WidgetOfWindow(window)->windowIcon()));
        // A window told to drop its icons shows the program's again.
        SendMessage(window, WM_SETICON, ICON_BIG, LPARAM(0));
        EXPECT_TRUE(shownOnTheDesktop(framework_bridge::WidgetOfWindow(window)->windowIcon()));
        // A window of the platform that never names an icon, and the toolkit's dialogs.
        window_test::TRecordingWindow plain(WS_POPUP | WS_CAPTION, Bounds(0, 0, 50, 40));
        EXPECT_TRUE(
            shownOnTheDesktop(framework_bridge::WidgetOfWindow(plain.Handle())->windowIcon()));
        EXPECT_TRUE(shownOnTheDesktop(QGuiApplication::windowIcon()));
    }
    TIcon empty;
    Application->Icon()->Assign(&empty);
    EXPECT_TRUE(QGuiApplication::windowIcon().isNull());
    TForm form(nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(form.Handle(), WM_GETICON, ICON_BIG, 0)),
              LoadIcon(nullptr, IDI_APPLICATION));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(IconHandles, AnIconIsDrawnBlendedByItsAlphaAndScaledToTheSizeAsked)
{
    // Opaque red, half-transparent blue, transparent, opaque green.
    HICON icon = MakeIcon(2, 2, {0xFFFF0000, 0x800000FF, 0x00FFFFFF, 0xFF00FF00});
    ASSERT_NE(icon, nullptr);
    TTestSurface surface(8, 8, RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(surface.Dc(), 1, 1, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_EQ(GetPixel(surface.Dc(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(surface.Dc(), 2, 1), RGB(127, 127, 255));
    EXPECT_EQ(GetPixel(surface.Dc(), 1, 2), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(surface.Dc(), 2, 2), RGB(0, 255, 0));
    EXPECT_EQ(GetPixel(surface.Dc(), 3, 3), RGB(255, 255, 255));

    // Stretched to 4 x 4: each pixel becomes a 2 x 2 block; the mask alone is black where opaque.
    TTestSurface stretched(4, 4, RGB(255, 255, 255));
    DrawIconEx(stretched.Dc(), 0, 0, icon, 4, 4, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(stretched.Dc(), 1, 1), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(stretched.Dc(), 3, 3), RGB(0, 255, 0));
    TTestSurface mask(2, 2, RGB(0, 0, 255));
    DrawIconEx(mask.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_MASK);
    EXPECT_EQ(GetPixel(mask.Dc(), 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(mask.Dc(), 0, 1), RGB(255, 255, 255));

    // A copy at half the size averages the pixels by their alpha.
    HICON small = CopyImage(icon, IMAGE_ICON, 1, 1, LR_DEFAULTCOLOR);
    ASSERT_NE(small, nullptr);
    TTestSurface one(1, 1, RGB(0, 0, 0));
    DrawIconEx(one.Dc(), 0, 0, small, 0, 0, 0, nullptr, DI_IMAGE);
    EXPECT_EQ(GetPixel(one.Dc(), 0, 0), RGB(102, 102, 51));
    EXPECT_EQ(CopyImage(icon, 0, 1, 1, 0), nullptr); // only icons

    EXPECT_TRUE(DestroyIcon(small));
    EXPECT_TRUE(DestroyIcon(icon));
    // A freed handle draws nothing.
    EXPECT_FALSE(DrawIconEx(surface.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DestroyIcon(icon));
}

TEST(IconHandles, AColourBitmapWithoutAlphaIsOpaqueWhereItsMaskIsClear)
{
    TBitmap colour(2, 1, pf24bit);
    colour.Canvas()->SetPixels(0, 0, TColor(RGB(10, 20, 30)));
    colour.Canvas()->SetPixels(1, 0, TColor(RGB(40, 50, 60)));
    TBitmap mask(2, 1, pf1bit);
    mask.Canvas()->SetPixels(0, 0, clBlack);
    mask.Canvas()->SetPixels(1, 0, clWhite);
    ICONINFO info;
    info.hbmColor = colour.Handle();
    info.hbmMask = mask.Handle();
    HICON icon = CreateIconIndirect(&info);
    ASSERT_NE(icon, nullptr);
    TTestSurface surface(2, 1, RGB(255, 0, 255));
    DrawIconEx(surface.Dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    EXPECT_EQ(GetPixel(surface.Dc(), 0, 0), RGB(10, 20, 30));
    EXPECT_EQ(GetPixel(surface.Dc(), 1, 0), RGB(255, 0, 255));
    DestroyIcon(icon);
    info.hbmColor = nullptr;
    EXPECT_EQ(CreateIconIndirect(&info), nullptr);
}

TEST(IconHandles, TheApplicationIconIsSharedAndHasASmallImageOfItsOwn)
{
    HICON icon = LoadIcon(nullptr, IDI_APPLICATION);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(nullptr, IDI_APPLICATION), icon);
    EXPECT_EQ(LoadIcon(nullptr, 1), nullptr);
    EXPECT_TRUE(DestroyIcon(icon)); // reported done, kept
    // At 16 x 16 the small image is drawn as it is, not the large one scaled down.
    TTestSurface drawn(16, 16, RGB(255, 255, 255));
    ASSERT_TRUE(DrawIconEx(drawn.Dc(), 0, 0, icon, 16, 16, 0, nullptr, DI_NORMAL));
    TTestSurface scaled(16, 16, RGB(255, 255, 255));
    HICON large = CopyImage(icon, IMAGE_ICON, 32, 32, 0);
    HICON shrunk = CopyImage(large, IMAGE_ICON, 16, 16, 0);
    DrawIconEx(scaled.Dc(), 0, 0, shrunk, 0, 0, 0, nullptr, DI_NORMAL);
    Integer white = 0;
    Integer differ = 0;
    for (Integer y = 0; y < 16; ++y) {
        for (Integer x = 0; x < 16; ++x) {
            white += GetPixel(drawn.Dc(), x, y) == RGB(255, 255, 255) ? 1 : 0;
            differ += GetPixel(drawn.Dc(), x, y) != GetPixel(scaled.Dc(), x, y) ? 1 : 0;
        }
    }
    EXPECT_LT(white, 256);
    EXPECT_GT(differ, 0);
    DestroyIcon(shrunk);
    DestroyIcon(large);
}

TEST(WindowIcons, AWindowKeepsItsIconsAndAFormGivesItsOwnOrTheApplicationIcon)
{
    {
        TForm form(nullptr);
        HWND window = form.Handle();
        HICON application = LoadIcon(nullptr, IDI_APPLICATION);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0)),
                  application);
        EXPECT_EQ(SendMessage(window, WM_GETICON, ICON_SMALL, 0), 0);
        // The desktop gets the top-level window's icons too.
        const auto desktopSizes = [window] {
            return framework_bridge::WidgetOfWindow(window)
                ->window()
                ->windowIcon()
                .availableSizes();
        };
        EXPECT_EQ(desktopSizes(), (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
        // The small icon falls back to the large one only where a small one is asked for anyway.
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_SMALL2, 0)),
                  application);

        HICON own = MakeIcon(1, 1, {0xFF123456});
        EXPECT_EQ(SendMessage(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(own)), 0);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_SMALL2, 0)), own);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_SETICON, ICON_SMALL, LPARAM(0))),
                  own);
        DestroyIcon(own);

        // The form's own icon replaces the application icon, and going empty brings it back.
        TBitmap picture(4, 4, pf24bit);
        form.Icon()->Assign(&picture);
        HICON formIcon = form.Icon()->Handle();
        ASSERT_NE(formIcon, nullptr);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0)), formIcon);
        EXPECT_EQ(desktopSizes(), (QList<QSize>{QSize(4, 4)}));
        TIcon empty;
        form.Icon()->Assign(&empty);
        EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(window, WM_GETICON, ICON_BIG, 0)),
                  application);
        EXPECT_EQ(desktopSizes().size(), 2);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
