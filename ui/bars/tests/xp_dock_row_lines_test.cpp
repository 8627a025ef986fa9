/*
 * Paints the background of a top dock site holding two toolbar rows and reads single pixels back
 * to find the lines between the rows. The fixture puts a recording theme in place of the
 * visual-styles library; the test then switches the manager's style, so that the site paints
 * through the visual-styles painter.
 */
#include "dock_fixture.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/painters/xp_painter.h"

#include <gtest/gtest.h>

namespace {

/// Dock sites of a manager in the visual-styles look, over a recording theme.
class XPDockSiteTest : public dock_test::DockFixture
{
protected:
    XPDockSiteTest() { SetVisualStylesLibrary(&Themes); }
    // The order matters: the style goes back while the theme is still installed, the library is
    // dropped before the Themes member dies, and the metrics are measured last, without it.
    ~XPDockSiteTest() override
    {
        Manager->SetStyle(bmsStandard);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }

    TRecordingThemes Themes;
};

TEST_F(XPDockSiteTest, TwoRowsOfATopSiteArePartedByAShadedAndALightedLine)
{
    AddToolbar(QStringLiteral("One"), 0, {{23, 22}})->SetVisible(true);
    AddToolbar(QStringLiteral("Two"), 1, {{23, 22}})->SetVisible(true);
    Manager->SetStyle(bmsXP);
    ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(Top->GetPainter()), nullptr);
    ASSERT_EQ(Top->GetRowCount(), 2);
    const TRect first = Top->GetRowRect(0);
    const TRect second = Top->GetRowRect(1);
    ASSERT_EQ(first.Bottom, second.Top);

    const TRect client = Top->ClientRect();
    ASSERT_FALSE(client.IsEmpty());
    TTestSurface surface(client.Width(), client.Height(), 0x123456);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    Top->ClearBackgroundCache();
    Top->DrawBackground(&canvas, client, clNone, client);
    canvas.SetHandle(nullptr);

    const Integer x = client.Width() - 2;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(surface.Color(x, first.Top), face);
    // A rectangle's bottom is exclusive, so this is the last line of the first row and second.Top
    // the line right below it.
    EXPECT_EQ(surface.Color(x, first.Bottom - 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(surface.Color(x, second.Top), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(surface.Color(x, second.Bottom - 1), face);
}

} // namespace
