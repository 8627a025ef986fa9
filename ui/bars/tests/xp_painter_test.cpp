/*
 * Checks how the visual-styles painter sizes and draws bar elements, with a theme that supplies
 * the parts and with none. Tests fill a recording theme with part sizes and content rectangles,
 * install it, build a painter and compare what it reports, or read the list of parts it asked the
 * theme to draw. Without theme parts, the plain painter is the yardstick for sizes, and pixels of
 * a test surface show what was drawn. The theme has to be in place before a painter is built,
 * because construction takes the measurements.
 */
#include "ui/bars/painters/xp_painter.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/system_tables.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/themes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace {

/// Puts the stand-in back (styles active, no parts) and re-measures after each test.
class XPPainter_ : public testing::Test
{
protected:
    ~XPPainter_() override
    {
        // The measuring comes last, so that it reads the state the two setters have just put back.
        // The metrics are measured by a static method, so a later test would otherwise start from
        // this test's theme.
        SetVisualStylesEnabled(true);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }
    void StandIn(bool AStylesActive)
    {
        // Nothing is re-measured here: sizes follow when the next painter is built, while drawing
        // with an existing painter meets the change at once.
        SetVisualStylesEnabled(AStylesActive);
        SetVisualStylesLibrary(nullptr);
    }
    // The library gets the address of the fixture's own object, so entries added to it are what
    // the painter finds.
    void Install() { SetVisualStylesLibrary(&Themes); }

    // Outlives the test body, so the library is uninstalled before it goes.
    TRecordingThemes Themes;
};

// One size as both painters report it, with a name that tells the rows apart when a comparison
// fails.
struct TMetricCase
{
    const char *Name;
    Integer XP;
    Integer Plain;
};

// Both painters get the same calls with the same arguments, so a difference in a row comes from
// the look alone.
std::vector<TMetricCase> Metrics(const TqxBarPainter &AXP, const TqxBarPainter &APlain)
{
    return {
        {"separator width", AXP.GetToolbarSeparatorSize(), APlain.GetToolbarSeparatorSize()},
        {"caption button width", AXP.GetCaptionButtonSize().cx, APlain.GetCaptionButtonSize().cx},
        {"button margin", AXP.GetButtonHeightMargin(), APlain.GetButtonHeightMargin()},
        {"combo arrow", AXP.GetComboArrowWidth(7), APlain.GetComboArrowWidth(7)},
        {"edit border left", AXP.GetEditBorders().Left, APlain.GetEditBorders().Left},
        {"edit border bottom", AXP.GetEditBorders().Bottom, APlain.GetEditBorders().Bottom},
        {"gripper", AXP.GetGripperWidth(), APlain.GetGripperWidth()},
        {"progress height", AXP.GetProgressBarHeight(), APlain.GetProgressBarHeight()},
        {"menu separator", AXP.GetMenuSeparatorHeight(), APlain.GetMenuSeparatorHeight()},
        {"separator line", AXP.GetSeparatorLineSize(), APlain.GetSeparatorLineSize()},
    };
}

TEST_F(XPPainter_, WithoutThemePartsEverySizeIsThePlainLooks)
{
    // Styles switched off and styles on without any parts must both end in the plain sizes.
    for (const bool stylesActive : {false, true}) {
        StandIn(stylesActive);
        const TqxBarXPPainter xp(nullptr);
        const TqxBarPainter plain(nullptr);
        for (const TMetricCase &metric : Metrics(xp, plain)) {
            EXPECT_EQ(metric.XP, metric.Plain) << metric.Name << " styles " << stylesActive;
        }
        const TSize grip = TqxBarXPPainter::GetStatusGripSize();
        EXPECT_EQ(grip.cx, GetSystemMetrics(SM_CXHSCROLL));
        // The width margin follows the height margin, and the grip area adds its 2 pixels.
        EXPECT_EQ(xp.GetButtonWidthMargin(), xp.GetButtonHeightMargin());
        EXPECT_EQ(xp.GetGripAreaSize(nullptr), plain.GetGripperWidth() + 2);
        // The line stands in the middle of the separator's cell, and the division rounds down: a
        // width of 8 gives (8 - 1) / 2 = 3.
        EXPECT_EQ(xp.GetSeparatorLineOffset(), (plain.GetToolbarSeparatorSize() - 1) / 2);
    }
}

TEST_F(XPPainter_, SizesAreReadFromTheThemeWhenItHasTheParts)
{
    // Sizes are keyed by class list, part and state, content rectangles by class list and part.
    // Each entry has distinct numbers where it matters, so a width taken for a height would fail.
    Themes.Sizes[{"ToolBar", 5, 0}] = TSize{8, 22};
    Themes.Sizes[{"Window", 19, 1}] = TSize{13, 14};
    Themes.Sizes[{"ComboBox", 1, 1}] = TSize{17, 21};
    Themes.Sizes[{"Rebar", 1, 1}] = TSize{5, 20};
    Themes.Sizes[{"Progress", 3, 1}] = TSize{8, 11};
    Themes.Sizes[{"ToolBar", 6, 1}] = TSize{20, 7};
    Themes.Sizes[{"Status", 3, 1}] = TSize{12, 13};
    // The content rectangles lie in a 100 by 100 box, as the expected borders show: here 3 is left
    // over on the left, 4 on top, 3 on the right and 6 at the bottom.
    Themes.Contents[{"ToolBar", 3}] = TRect{3, 4, 97, 94};
    Themes.Contents[{"Edit", 1}] = TRect{1, 2, 97, 96};
    Themes.Contents[{"Progress", 1}] = TRect{3, 3, 97, 97};
    Install();
    const TqxBarXPPainter xp(nullptr);

    EXPECT_EQ(xp.GetToolbarSeparatorSize(), 8);
    EXPECT_EQ(xp.GetSeparatorLineOffset(), 3);
    EXPECT_EQ(xp.GetCaptionButtonSize().cx, 13);
    EXPECT_EQ(xp.GetCaptionButtonSize().cy, 14);
    // The margin is what the content leaves free above and below, 4 + (100 - 94) = 10. The width
    // margin repeats it, although the sides would give 6.
    EXPECT_EQ(xp.GetButtonHeightMargin(), 10);
    EXPECT_EQ(xp.GetButtonWidthMargin(), 10);
    // The theme's 17 wins over the 7 passed in.
    EXPECT_EQ(xp.GetComboArrowWidth(7), 17);
    const TRect edit = xp.GetEditBorders();
    EXPECT_EQ(std::tie(edit.Left, edit.Top, edit.Right, edit.Bottom), std::tuple(1, 2, 3, 4));
    EXPECT_EQ(xp.GetGripperWidth(), 5);
    EXPECT_EQ(xp.GetGripAreaSize(nullptr), 7);
    // The theme's chunk height of 11 plus the bar's own borders, 3 above and 3 below.
    EXPECT_EQ(xp.GetProgressBarHeight(), 11 + 6);
    EXPECT_EQ(xp.GetMenuSeparatorHeight(), 7);
    EXPECT_EQ(xp.GetSeparatorLineSize(), 7);
    EXPECT_EQ(TqxBarXPPainter::GetStatusGripSize().cx, 12);
}

TEST_F(XPPainter_, ANewPainterMeasuresTheCurrentTheme)
{
    Themes.Sizes[{"Rebar", 1, 1}] = TSize{5, 20};
    Install();
    const TqxBarXPPainter themed(nullptr);
    EXPECT_EQ(themed.GetGripperWidth(), 5);
    // The theme goes away while the first painter still exists, so the second one passes only if
    // its construction measures again.
    StandIn(true);
    const TqxBarXPPainter plain(nullptr);
    EXPECT_EQ(plain.GetGripperWidth(), TqxBarPainter(nullptr).GetGripperWidth());
}

TEST(XPPainterStates, MDIButtonStates)
{
    // 0 normal, 1 disabled, 2 hot, 3 pressed outside, 4 pressed inside.
    const Integer expected[] = {1, 4, 2, 1, 3};
    for (Integer state = 0; state < 5; ++state) {
        EXPECT_EQ(TqxBarXPPainter::MDIButtonThemeState(state), expected[state]) << state;
    }
}

TEST(XPPainterStates, DropDownPartStateIsTheFirstThatApplies)
{
    // Each row leaves later conditions set as well where it can, which proves the order: disabled
    // gives 4, then dropped down or pressed gives 3, down and selected 5, selected 2, and
    // otherwise 1. The part is 4 for paint kind 0 and 1 for paint kind 1.
    struct TCase
    {
        Integer PaintKind;
        bool Enabled, DropDownEnabled, DroppedDown, Pressed, Down, Selected;
        Integer Part, State;
    } cases[] = {
        {0, false, true, true, true, true, true, 4, 4},
        {0, true, false, false, false, false, true, 4, 4},
        {0, true, true, true, false, true, true, 4, 3},
        {0, true, true, false, true, true, false, 4, 3},
        {1, true, true, false, true, false, false, 1, 1}, // pressed counts only outside menus
        {0, true, true, false, false, true, true, 4, 5},
        {1, true, true, false, false, true, true, 1, 2}, // down counts only outside menus
        {0, true, true, false, false, false, true, 4, 2},
        {0, true, true, false, false, false, false, 4, 1},
    };
    for (const TCase &c : cases) {
        TqxBarButtonLikeControlDrawParams params;
        params.PaintKind = c.PaintKind;
        params.IsEnabled = c.Enabled;
        params.IsDropDownEnabled = c.DropDownEnabled;
        params.IsDroppedDown = c.DroppedDown;
        params.IsPressedLook = c.Pressed;
        params.IsDown = c.Down;
        params.IsDrawnSelected = c.Selected;
        EXPECT_EQ(TqxBarXPPainter::DropDownPartThemePart(params), c.Part);
        // The streamed fields spell out the failing row, since the rows have no names.
        EXPECT_EQ(TqxBarXPPainter::DropDownPartThemeState(params), c.State)
            << c.PaintKind << c.Enabled << c.DropDownEnabled << c.DroppedDown << c.Pressed << c.Down
            << c.Selected;
    }
}

TEST_F(XPPainter_, ThemedPartsGoToTheThemeAndAreLeftUndrawnWithoutIt)
{
    Install();
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(20, 20, 0x808080);
    xp.DrawMDIButton(nullptr, surface.Dc(), 1, 4, TRect{2, 2, 18, 18});
    TqxToolbarFrameInfo info;
    info.DockingStyle = qxDockLeft;
    xp.DrawDockedBorder(info, surface.Dc(), nullptr, TRect{0, 0, 20, 20});
    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(Themes.Drawn.size(), 2u);
    EXPECT_EQ(Themes.Drawn[0].ClassList, "Window");
    EXPECT_EQ(Themes.Drawn[0].Part, 22);
    // Button state 4, pressed inside, becomes theme state 3, as in the MDI state table.
    EXPECT_EQ(Themes.Drawn[0].State, 3);
    // Docked on a side: the vertical gripper across the top, inside the 2-pixel inset.
    EXPECT_EQ(Themes.Drawn[1].Part, 2);
    EXPECT_EQ(Themes.Drawn[1].Rect, (TRect{2, 2, 18, 2 + xp.GetGripperWidth()}));
    // The mark of a borderless bar docked at the top is 2 pixels shorter at both ends.
    TqxToolbarFrameInfo mark;
    mark.DockingStyle = qxDockTop;
    mark.SingleBorder = false;
    mark.MarkState = 2;
    xp.DrawMarkBackground(mark, surface.Dc(), nullptr, TRect{0, 0, 11, 20});
    ASSERT_EQ(Themes.Drawn.size(), 3u);
    EXPECT_EQ(Themes.Drawn[2].Part, 1);
    EXPECT_EQ(Themes.Drawn[2].State, 3);
    EXPECT_EQ(Themes.Drawn[2].Rect, (TRect{0, 2, 11, 18}));

    // The same painter is kept on purpose: it was built with the theme there and must still cope
    // with its absence when it draws.
    StandIn(true);
    TTestSurface plain(20, 20, 0x808080);
    xp.DrawMDIButton(nullptr, plain.Dc(), 1, 4, TRect{2, 2, 18, 18});
    // Only the background under the button is filled (no window: nothing); the face stays.
    EXPECT_EQ(plain.Color(10, 10), COLORREF(0x808080));
}

TEST_F(XPPainter_, MenuBorderIsAShadowFrameAndSeparatorsFillTheirBackground)
{
    const TqxBarXPPainter xp(nullptr);
    TTestSurface surface(12, 12, 0x808080);
    TqxSubMenuPaintInfo menu;
    xp.DrawSubMenuBorder(menu, surface.Dc(), TRect{0, 0, 12, 12});
    EXPECT_EQ(surface.Color(0, 5), ColorToRGB(clBtnShadow));
    EXPECT_EQ(surface.Color(11, 11), ColorToRGB(clBtnShadow));
    // The pixel next to the corner keeps the surface's grey, so the frame is one pixel wide.
    EXPECT_EQ(surface.Color(1, 1), COLORREF(0x808080));

    TTestSurface bar(12, 12, 0x808080);
    HBRUSH brush = CreateSolidBrush(0x00A0B0);
    xp.DrawToolbarSeparator(nullptr, bar.Dc(), false, brush, TRect{2, 0, 8, 12});
    DeleteObject(brush);
    // The bar's background fills the separator's cell; with no theme part nothing more.
    EXPECT_EQ(bar.Color(4, 5), COLORREF(0x00A0B0));
    // The cell runs from 2 up to but not including 8, so column 4 is filled and column 9 is not.
    EXPECT_EQ(bar.Color(9, 5), COLORREF(0x808080));
}

TEST(XPPainterStates, TheLooksThatKeepPressedContentInPlaceCastShadows)
{
    const TqxBarPainter plain(nullptr);
    const TqxBarStandardPainter standard(nullptr);
    const TqxBarEnhancedPainter enhanced(nullptr);
    const TqxBarFlatPainter flat(nullptr);
    const TqxBarXPPainter xp(nullptr);
    const std::vector<std::tuple<const char *, const TqxBarPainter *, bool>> cases = {
        {"plain", &plain, false},
        {"standard", &standard, false},
        {"enhanced", &enhanced, false},
        {"flat", &flat, true},
        {"visual styles", &xp, true},
    };
    for (const auto &[name, look, shadow] : cases) {
        EXPECT_EQ(look->NeedsOwnerFrame(nullptr), shadow) << name;
        // The two answers must agree for each look, whatever the expected value in the row is.
        EXPECT_EQ(look->NeedsOwnerFrame(nullptr), look->SuppressesPressedOffset()) << name;
    }
}

} // namespace
