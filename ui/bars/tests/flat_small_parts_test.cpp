// The flat look's small parts: the face of a spin or ellipsis button, a combo's arrow and
// drop-down part by state, and the window-coloured rows a menu border leaves round its detach
// caption.

#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/tests/bar_painter_test_support.h"
#include "ui/bars/tests/flat_painter_fixture.h"

using bar_painter_tests::BrushColour;

namespace {

using flat_painter_tests::Back;
using flat_painter_tests::FlatPainter;

TEST_F(FlatPainter, ASmallButtonsFaceFollowsItsState)
{
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    struct TCase
    {
        const char *State;
        bool Pressed, Selected;
        COLORREF Frame, Inside;
    } const cases[] = {
        // Idle, the button shows its window's background, the live toolbar's flat colour.
        {"idle", false, false, FlatBar(), FlatBar()},
        {"hot", false, true, highlight, BrushColour(Manager->FlatHotBrush())},
        {"pressed", true, true, highlight, BrushColour(Manager->FlatCheckedHotBrush())},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.State);
        Surface.Fill(Back);
        TRect button{10, 5, 24, 15};
        Painter.DrawEditFrame(LiveControl, Surface.Dc(), c.Pressed, c.Selected, false, button);
        EXPECT_EQ(Surface.Color(10, 10), c.Frame);
        EXPECT_EQ(Surface.Color(17, 5), c.Frame);
        EXPECT_EQ(Surface.Color(17, 10), c.Inside);
        EXPECT_EQ(Surface.Color(9, 10), Back);
    }
}

TEST_F(FlatPainter, AComboArrowAndDropDownPartTakeTheColoursOfTheirState)
{
    struct TCase
    {
        const char *State;
        bool Selected, DroppedDown, Enabled;
        TColor Arrow;
        COLORREF Part;
    } const cases[] = {
        {"dropped down",
         true,
         true,
         true,
         clHighlightText,
         BrushColour(Manager->FlatCheckedHotBrush())},
        {"hot", true, false, true, clBtnText, BrushColour(Manager->FlatHotBrush())},
        // Not selected, the part shows the item's own background: the live toolbar's.
        {"disabled", false, false, false, clBtnShadow, FlatBar()},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.State);
        TqxBarItemControlDrawParams &p = Params();
        p.IsDrawnSelected = c.Selected;
        p.IsDroppedDown = c.DroppedDown;
        p.IsEnabled = c.Enabled;
        EXPECT_EQ(ColorToRGB(Painter.GetComboArrowColor(p)), ColorToRGB(c.Arrow));
        EXPECT_EQ(BrushColour(Painter.GetDropDownPartBrush(p)), c.Part);
    }
    Params().IsDroppedDown = false;
    Params().IsEnabled = true;
}

TEST_F(FlatPainter, AMenuBorderLeavesWindowColouredRowsRoundItsDetachCaption)
{
    TqxSubMenuPaintInfo menu;
    menu.Manager = Manager;
    menu.HasDetachCaption = true;
    menu.DetachCaptionTextHeight = 8;
    menu.DetachCaptionRect = TRect{2, 2, 58, 10};
    Painter.DrawSubMenuBorder(menu, Surface.Dc(), TRect{0, 0, 60, 30});
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // Inside the one-pixel frame: the row above the caption and a column on either side of
    // it, as high as the caption's text.
    EXPECT_EQ(Surface.Color(30, 1), window);
    EXPECT_EQ(Surface.Color(1, 5), window);
    EXPECT_EQ(Surface.Color(58, 5), window);
    EXPECT_EQ(Surface.Color(1, 9), window);
    EXPECT_NE(Surface.Color(1, 10), window);
}

} // namespace
