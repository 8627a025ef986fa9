/*
 * Checks how the XP look's painter draws and measures single bar items: button states, edit
 * metrics and colours, the small buttons of combos and spin edits, progress bars and the highlight
 * of a menu entry. The tests fill a parameter record by hand, point its canvas at a test surface
 * and call the painter directly, then look at the recorded theme parts or at pixels. Most of them
 * need no window; the menu entry test takes a real bar from the bar fixture, because its
 * parameters refer to a bar window.
 */
#include "bar_fixture.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"

#include <gtest/gtest.h>

namespace {

/// The recording theme installed for a test; the stand-in comes back after it.
class XPPainterItems : public testing::Test
{
protected:
    XPPainterItems() { SetVisualStylesLibrary(&Themes); }
    // This body runs before Themes is destroyed, so the library never points at a dead object. The
    // metrics are measured again once the recording theme is out.
    ~XPPainterItems() override
    {
        SetVisualStylesEnabled(true);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }

    /// Draw params on a canvas over the surface, without a control.
    static void
    Prepare(TqxBarItemControlDrawParams &AParams, TCanvas &ACanvas, TTestSurface &ASurface)
    {
        // The canvas draws on the surface's own DC, so a caller has to clear the handle before
        // that surface goes.
        ACanvas.SetHandle(ASurface.Dc());
        AParams.TargetCanvas = &ACanvas;
        AParams.IsEnabled = true;
    }

    TRecordingThemes Themes;
};

} // namespace

// The states rank in a fixed order: disabled wins over pressed, pressed over down, and down over
// selected. An open drop-down counts like down, except on a split button: there the fifth row
// expects the normal state 1 instead of 5.
TEST(XPPainterItemStates, AButtonFaceTakesTheFirstStateThatApplies)
{
    struct Case
    {
        bool Enabled, Pressed, Down, DroppedDown, Split, Selected;
        Integer Want;
    };
    const Case cases[] = {
        {false, true, true, true, false, true, 4},
        {true, true, true, false, false, true, 3},
        {true, false, true, false, false, true, 5},
        {true, false, false, true, false, false, 5},
        {true, false, false, true, true, false, 1},
        {true, false, false, false, false, true, 2},
        {true, false, false, false, false, false, 1},
    };
    for (const Case &c : cases) {
        // On a failure the six flags print as digits in table order, so 100110 names the enabled,
        // dropped-down split button.
        EXPECT_EQ(TqxBarXPPainter::GlyphFrameThemeState(
                      c.Enabled, c.Pressed, c.Down, c.DroppedDown, c.Split, c.Selected),
                  c.Want)
            << c.Enabled << c.Pressed << c.Down << c.DroppedDown << c.Split << c.Selected;
    }
}

TEST_F(XPPainterItems, EditMetricsAreTheLooksOwn)
{
    const TqxBarXPPainter xp(nullptr);
    TqxBarItemControlDrawParams params;
    EXPECT_EQ(xp.GetToolbarEditCaptionIndent(TqxBarItemControlDrawParams()), 6);
    EXPECT_EQ(xp.GetEditCaptionGap(), 5);
    EXPECT_EQ(xp.GetMenuEditMargins(params), (TRect{5, 0, 0, 0}));
    EXPECT_EQ(xp.GetComboButtonOffset(nullptr), 0);
    // Nothing but the paint kind changes between the two checks: the same rarely used item has its
    // icon highlighted in a menu and not on a horizontal bar.
    params.PaintKind = ptMenu;
    params.IsNonRecent = true;
    EXPECT_TRUE(xp.IsEditIconHighlighted(params));
    params.PaintKind = ptHorz;
    EXPECT_FALSE(xp.IsEditIconHighlighted(params));
}

// The same painter is asked before and after the theme gets its colours, so a colour remembered
// from the first call would fail the second half.
TEST_F(XPPainterItems, ColoursComeFromTheThemeOrThePlainLook)
{
    const TqxBarXPPainter xp(nullptr);
    const TqxBarPainter plain(nullptr);
    const TColor window = TColor(GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(xp.GetEditBackColor(), plain.GetEditBackColor());
    EXPECT_EQ(xp.GetProgressBarColor(), plain.GetProgressBarColor());
    // Without a theme colour a disabled edit keeps the window colour, not the bar's background.
    EXPECT_EQ(xp.GetDisabledEditBackColor(nullptr), window);
    // Three different values make it visible when a colour is taken from the wrong entry.
    Themes.Colors[{"Edit", 1, 3802}] = 0x102030;
    Themes.Colors[{"Edit", 1, 3803}] = 0x405060;
    Themes.Colors[{"Progress", 3, 3802}] = 0x00AA00;
    // Only the disabled state's fill comes from the theme.
    EXPECT_EQ(xp.GetEditBackColor(), window);
    EXPECT_EQ(xp.GetDisabledEditBackColor(nullptr), 0x102030);
    EXPECT_EQ(xp.GetEditTextColor(), 0x405060);
    EXPECT_EQ(xp.GetProgressBarColor(), 0x00AA00);
}

TEST_F(XPPainterItems, ComboSpinProgressAndCloseButtonsAreThemeParts)
{
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(40, 20, 0x808080);
    TCanvas canvas;
    TqxBarItemControlDrawParams params;
    Prepare(params, canvas, surface);
    params.IsDroppedDown = true;
    xp.DrawComboButton(params, TRect{0, 0, 10, 20});
    TqxBarSpinEditDrawParams spin;
    // With button 4 active, button 3 is drawn in state 1 and button 4 in state 3.
    spin.ActiveButton = 4;
    xp.DrawSpinButton(params, spin, TRect{10, 0, 20, 10}, 3);
    xp.DrawSpinButton(params, spin, TRect{10, 10, 20, 20}, 4);
    // The vertical kind selects the progress parts 2 and 4; a horizontal bar uses 1 and 3.
    params.PaintKind = ptVert;
    xp.FillProgressBackground(params, TRect{20, 0, 30, 20});
    xp.DrawProgressSteps(params, TRect{21, 10, 29, 19}, nullptr);
    TqxToolbarFrameInfo info;
    // Close button state 1 becomes state 2 of the theme's part.
    info.CloseButtonState = 1;
    xp.DrawCloseButton(info, surface.Dc(), TRect{30, 0, 40, 10});
    struct Want
    {
        const char *Class;
        Integer Part;
        Integer State;
    };
    const Want wants[] = {
        {"ComboBox", 1, 3},
        {"Spin", 1, 1},
        {"Spin", 2, 3},
        {"Progress", 2, 0},
        {"Progress", 4, 0},
        {"Window", 19, 2},
    };
    // The loop below indexes Drawn by the wanted entries, so a different count must end the test
    // here.
    ASSERT_EQ(Themes.Drawn.size(), std::size(wants));
    for (size_t i = 0; i < std::size(wants); ++i) {
        EXPECT_EQ(Themes.Drawn[i].ClassList, wants[i].Class) << i;
        EXPECT_EQ(Themes.Drawn[i].Part, wants[i].Part) << i;
        EXPECT_EQ(Themes.Drawn[i].State, wants[i].State) << i;
    }
    // A partly transparent combo button lies on the edit's colour.
    Themes.Transparent = true;
    TTestSurface second(10, 20, 0x808080);
    TqxBarItemControlDrawParams again;
    Prepare(again, canvas, second);
    xp.DrawComboButton(again, TRect{0, 0, 10, 20});
    EXPECT_EQ(second.Color(5, 5), COLORREF(ColorToRGB(xp.GetEditBoxBackColor(again))));
    // The second surface is declared after the canvas and is therefore destroyed first; the canvas
    // has to drop the handle while the surface still exists.
    canvas.SetHandle(nullptr);
}

namespace {

using XPPainterMenuItems = TBarFixture;

} // namespace

TEST_F(XPPainterMenuItems, ASelectedMenuItemIsHighlightedBesideItsGlyphColumn)
{
    Form->Show();
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Cut")));
    bar->Show();
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(80, 22, 0x808080);
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    TqxBarItemControlDrawParams params;
    params.TargetCanvas = &canvas;
    params.Window.BarWindow = bar->Control();
    params.PaintKind = ptMenu;
    params.IsDrawnSelected = true;
    const TRect item{0, 0, 80, 22};
    xp.DrawMenuItemBackground(params, item);
    const TRect icon = xp.GetMenuItemIconRect(item, xp.GetItemGlyphAreaWidth(params));
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    // The probe lies 10 pixels right of the glyph column at half the height of 22, well inside the
    // highlighted face.
    EXPECT_EQ(surface.Color(icon.Right + 10, 11), highlight);
    params.IsDrawnSelected = false;
    // The same surface is painted again, so the unselected background has to cover the highlight
    // left by the first call.
    xp.DrawMenuItemBackground(params, item);
    EXPECT_EQ(surface.Color(icon.Right + 10, 11), GetSysColor(COLOR_MENU));
    canvas.SetHandle(nullptr);
}
