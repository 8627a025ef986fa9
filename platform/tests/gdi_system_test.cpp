#include "platform/win/gdi/gdi.h"

#include <gtest/gtest.h>

namespace {

TEST(GdiSystemTables, ClassicMetricsAt96Dpi)
{
    struct TCase
    {
        Integer Index;
        Integer Value;
    };
    const TCase cases[] = {
        {SM_CXVSCROLL, 17},
        {SM_CYHSCROLL, 17},
        {SM_CXMENUCHECK, 13},
        {SM_CYMENUCHECK, 13},
        {SM_CXDRAG, 4},
        {SM_CYDRAG, 4},
        {SM_CXEDGE, 2},
        {SM_CYEDGE, 2},
        {SM_CXBORDER, 1},
        {SM_CXFRAME, 4},
        {SM_CYCAPTION, 19},
        {SM_CXSMICON, 16},
        {SM_CXICON, 32},
        {SM_CYMENU, 19},
        {SM_CXSIZE, 18},
        {12345, 0},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(GetSystemMetrics(c.Index), c.Value) << c.Index;
    }
    EXPECT_GT(GetSystemMetrics(SM_CXSCREEN), 0);
    EXPECT_GE(GetSystemMetrics(SM_CMONITORS), 1);
}

TEST(GdiSystemTables, SystemColourBrushesAreStockBrushesOfTheTable)
{
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    LOGBRUSH log;
    ASSERT_EQ(GetObject(face, &log), Integer(sizeof(LOGBRUSH)));
    EXPECT_EQ(log.lbColor, GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(DeleteObject(face)); // stock: stays usable
    EXPECT_EQ(GetObjectType(face), OBJ_BRUSH);
    EXPECT_EQ(GetSysColorBrush(31), nullptr);
    EXPECT_EQ(GetSysColorBrush(-1), nullptr);
}

TEST(GdiSystemTables, ParametersAnswerAndCanBeSet)
{
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    EXPECT_EQ(lines, 3u);
    BOOL animation = 0;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0));
    EXPECT_TRUE(animation);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETMENUANIMATION, 0, nullptr, 0));
    SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0);
    EXPECT_FALSE(animation);
    ResetSystemParameters();
    SystemParametersInfo(SPI_GETMENUANIMATION, 0, &animation, 0);
    EXPECT_TRUE(animation);

    NONCLIENTMETRICS metrics;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(metrics.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_LT(metrics.lfStatusFont.lfHeight, 0);
    EXPECT_FALSE(GetLogFontFaceName(metrics.lfMenuFont).isEmpty());
    metrics.cbSize = 4;
    EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
    EXPECT_FALSE(SystemParametersInfo(SPI_GETWHEELSCROLLLINES, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfo(0xFFFF, 0, &lines, 0));
    TRect work;
    ASSERT_TRUE(SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_FALSE(work.IsEmpty());
}

TEST(GdiPlatformProfile, Nt61On64Bits)
{
    OSVERSIONINFO info;
    ASSERT_TRUE(GetVersionEx(&info));
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    BOOL wow = 0;
    ASSERT_TRUE(IsWow64Process(nullptr, &wow));
    EXPECT_TRUE(wow);
}

TEST(GdiStandIns, VisualStylesActiveWithoutThemeParts)
{
    EXPECT_TRUE(IsThemeActive());
    EXPECT_TRUE(IsAppThemed());
    QString file;
    QString color;
    ASSERT_EQ(GetCurrentThemeName(&file, &color, nullptr), S_OK);
    EXPECT_EQ(color.toUpper(), QStringLiteral("NORMALCOLOR"));
    EXPECT_EQ(OpenThemeData(nullptr, QStringLiteral("Button")), nullptr);

    SetVisualStylesEnabled(false);
    EXPECT_FALSE(IsThemeActive());
    EXPECT_NE(GetCurrentThemeName(&file, &color, nullptr), S_OK);
    SetVisualStylesEnabled(true);
}

TEST(GdiStandIns, NoCompositionNoBlendExportsSilentSounds)
{
    BOOL composited = 1;
    ASSERT_EQ(DwmIsCompositionEnabled(&composited), S_OK);
    EXPECT_FALSE(composited);
    // The composition library exports its query, and nothing else.
    auto query = reinterpret_cast<TDwmIsCompositionEnabledProc>(
        GetCompositionLibraryExport("DwmIsCompositionEnabled"));
    ASSERT_NE(query, nullptr);
    SetDesktopCompositionEnabled(true);
    ASSERT_EQ(query(&composited), S_OK);
    EXPECT_TRUE(composited);
    SetDesktopCompositionEnabled(false);
    EXPECT_EQ(GetCompositionLibraryExport("DwmExtendFrameIntoClientArea"), nullptr);
    EXPECT_EQ(GetImageLibraryExport("AlphaBlend"), nullptr);
    EXPECT_EQ(GetImageLibraryExport("GradientFill"), nullptr);
    EXPECT_TRUE(PlaySound(QStringLiteral("MenuPopup"), nullptr, SND_ALIAS | SND_ASYNC));
    const Integer before = BeepCount();
    EXPECT_TRUE(MessageBeep(0));
    EXPECT_EQ(BeepCount(), before + 1);
}

} // namespace
