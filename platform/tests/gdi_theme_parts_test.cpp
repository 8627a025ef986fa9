#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/internal/qt_bridge.h"
#include "platform/win/gdi/theme_parts.h"
#include "platform/win/shell/shell_style.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

/// Theme parts on for one test, off again afterwards (the platform's default).
class ThemeParts : public testing::Test
{
protected:
    ThemeParts() { SetThemePartsAvailable(true); }
    ~ThemeParts() override
    {
        SetThemePartsAvailable(false);
        SetVisualStylesEnabled(true);
        if (Dc != nullptr) {
            DeleteDC(Dc);
            DeleteObject(Bitmap);
        }
    }
    /// A 40 x 30 memory context filled with a grey the parts never draw.
    HDC Canvas()
    {
        Bitmap = gdi_internal::CreateBackBuffer(40, 30);
        Dc = CreateCompatibleDC(nullptr);
        SelectObject(Dc, Bitmap);
        const TRect all{0, 0, 40, 30};
        HBRUSH grey = CreateSolidBrush(RGB(90, 90, 90));
        FillRect(Dc, &all, grey);
        DeleteObject(grey);
        return Dc;
    }
    HDC Dc = nullptr;
    HBITMAP Bitmap = nullptr;
};

TEST_F(ThemeParts, OpenOnlyTheDrawnClassesWhileStylesAreOn)
{
    const struct
    {
        const char *List;
        const char *Opens; // the class that opens, empty for none
    } cases[] = {
        {"Button", "Button"},
        {"scrollbar", "ScrollBar"},
        {"Header;Toolbar", "ToolBar"}, // the first drawn class of the list
        {" Tab ; Button", "Tab"},
        {"ExplorerBar", "ExplorerBar"},
        {"Header", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        const HTHEME theme = OpenThemeData(nullptr, QString::fromUtf8(c.List));
        EXPECT_EQ(theme_parts::ClassName(theme), QString::fromUtf8(c.Opens)) << c.List;
        EXPECT_EQ(CloseThemeData(theme), theme != nullptr ? S_OK : E_HANDLE) << c.List;
    }
    SetVisualStylesEnabled(false);
    EXPECT_EQ(OpenThemeData(nullptr, QStringLiteral("Button")), nullptr);
    SetVisualStylesEnabled(true);
    SetThemePartsAvailable(false);
    EXPECT_EQ(OpenThemeData(nullptr, QStringLiteral("Button")), nullptr);
}

TEST_F(ThemeParts, ExplorerBarHeadsHaveGradientsButNoFill)
{
    const HTHEME theme = OpenThemeData(nullptr, QStringLiteral("ExplorerBar"));
    const struct
    {
        Integer Part;
        Integer Property;
        HRESULT Result;
        COLORREF Color;
    } cases[] = {
        {1, TMT_GRADIENTCOLOR1, S_OK, RGB(123, 162, 231)},
        {1, TMT_GRADIENTCOLOR2, S_OK, RGB(99, 117, 214)},
        {5, TMT_FILLCOLOR, S_OK, RGB(214, 223, 247)},
        {5, TMT_BORDERCOLOR, S_OK, RGB(255, 255, 255)},
        {8, TMT_FILLCOLOR, E_FAIL, 0},
        {8, TMT_GRADIENTCOLOR2, S_OK, RGB(198, 211, 247)},
        {12, TMT_GRADIENTCOLOR1, S_OK, RGB(0, 73, 181)},
        {3, TMT_FILLCOLOR, E_FAIL, 0},
    };
    for (const auto &c : cases) {
        COLORREF color = 0;
        EXPECT_EQ(GetThemeColor(theme, c.Part, 0, c.Property, &color), c.Result) << c.Part;
        EXPECT_EQ(color, c.Color) << c.Part << " " << c.Property;
    }
    COLORREF color = 0;
    EXPECT_EQ(GetThemeColor(nullptr, 1, 0, TMT_GRADIENTCOLOR1, &color), E_HANDLE);
}

TEST_F(ThemeParts, ButtonsAndArrowsAreDrawnByState)
{
    HDC dc = Canvas();
    const TRect r{2, 2, 38, 28};
    const HTHEME button = OpenThemeData(nullptr, QStringLiteral("Button"));
    const struct
    {
        Integer State;
        COLORREF Rim; // one pixel inside the frame, on the left edge
    } cases[] = {{1, RGB(255, 255, 255)}, {2, RGB(248, 179, 48)}, {5, RGB(152, 180, 246)}};
    for (const auto &c : cases) {
        ASSERT_EQ(DrawThemeBackground(button, dc, 1, c.State, &r, nullptr), S_OK);
        EXPECT_EQ(GetPixel(dc, 2, 15), RGB(0, 60, 116)) << c.State; // the frame
        EXPECT_EQ(GetPixel(dc, 2, 2), RGB(90, 90, 90)) << c.State;  // its corner is left out
        EXPECT_EQ(GetPixel(dc, 3, 3), c.Rim) << c.State;
    }
    // A part the platform does not draw fails and leaves the pixels.
    EXPECT_NE(DrawThemeBackground(button, dc, 3, 1, &r, nullptr), S_OK);

    const HTHEME scroll = OpenThemeData(nullptr, QStringLiteral("ScrollBar"));
    const TRect arrow{0, 0, 17, 17};
    for (const Integer state : {1, 5}) {
        ASSERT_EQ(DrawThemeBackground(scroll, dc, 1, state, &arrow, nullptr), S_OK);
        // The arrow's widest row is at the bottom when it points up, at the top when down.
        const Integer wide = state == 1 ? 9 : 6;
        EXPECT_EQ(GetPixel(dc, 5, wide), RGB(77, 97, 133)) << state;
        EXPECT_NE(GetPixel(dc, 5, 15 - wide), RGB(77, 97, 133)) << state;
    }
    TSize size{};
    EXPECT_EQ(GetThemePartSize(scroll, dc, 1, 1, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_EQ(size, (TSize{17, 17}));
}

TEST_F(ThemeParts, TheShellStyleModuleHoldsPicturesAndAStyleSheet)
{
    const HMODULE module = SHGetShellStyleHInstance();
    ASSERT_NE(module, nullptr);
    for (const Integer id : {100, 101, 102, 103, 104, 105, 106, 107, 110, 112, 114}) {
        HBITMAP bitmap = LoadModuleBitmap(module, id);
        EXPECT_NE(bitmap, nullptr) << id;
        DeleteObject(bitmap);
    }
    for (const Integer id : {99, 108, 111, 113}) {
        EXPECT_EQ(LoadModuleBitmap(module, id), nullptr) << id;
    }
    // A sign is soft-edged through its alpha: clear in the corner, opaque in its middle.
    HBITMAP sign = LoadModuleBitmap(module, 100);
    const QImage image = gdi_internal::AlphaBitmapToImage(sign);
    DeleteObject(sign);
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(5, 11)), 255);

    const QByteArray sheet = LoadModuleHtml(module, QStringLiteral("cpwebvw.css"));
    EXPECT_TRUE(sheet.startsWith("BODY "));
    EXPECT_TRUE(sheet.endsWith('\0'));
    EXPECT_TRUE(LoadModuleHtml(module, QStringLiteral("other.css")).isEmpty());

    SetThemePartsAvailable(false);
    EXPECT_EQ(SHGetShellStyleHInstance(), nullptr);
    EXPECT_EQ(LoadModuleBitmap(nullptr, 100), nullptr);
}

} // namespace
