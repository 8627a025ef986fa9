// The flat look in a live menu: an entry's text part takes the entry's own background, so a
// rarely used entry keeps its light fill under its text and out to its edge, beside the light
// glyph column every entry shows; the expand button under the pointer is framed and filled like
// a hot entry. A docked toolbar's mark repaints itself when its state changes, and pressed leaves
// its edge toward the quick bar open.

#include "platform/fw/application.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/tests/bar_painter_test_support.h"
#include "ui/bars/tests/main_window_fixture.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/sub_menu_control.h"

using bar_painter_tests::BrushColour;

namespace {

/// A main menu whose File menu has two entries used often and three rarely.
class FlatMenuTest : public TMenuFixture
{
protected:
    FlatMenuTest()
    {
        Manager->SetStyle(bmsFlat);
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        for (const char *caption : {"&New", "&Open", "&Save", "E&xport", "&Quit"}) {
            File->ItemLinks()->AddItem(Command(QString::fromLatin1(caption)));
        }
        for (Integer index : {2, 0}) {
            TqxBarItemLink *link = File->ItemLinks()->Links(index);
            link->SetUseCount(100);
            link->BringToRecentFront(false);
        }
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
    }

    TqxBarSubItem *File = nullptr;
    TqxBar *MainMenu = nullptr;
};

TEST_F(FlatMenuTest, ARarelyUsedEntryKeepsTheLightFillUnderItsTextAndToItsEdge)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    menu->ExpandMenu();
    TqxBarItemControl *rare = File->ItemLinks()->Links(1)->Control();
    TqxBarItemControl *used = File->ItemLinks()->Links(0)->Control();
    ASSERT_TRUE(rare->NonRecent);
    ASSERT_FALSE(used->NonRecent);
    ASSERT_NE(menu->NonRecentBrush(), nullptr);
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const COLORREF light = BrushColour(menu->NonRecentBrush());
    ASSERT_NE(light, GetSysColor(COLOR_WINDOW));
    HDC dc = GetDC(menu->Handle());
    const auto at = [&](TqxBarItemControl *AControl, Integer AFromRight) {
        const TRect r = AControl->GetItemRect();
        return GetPixel(dc, r.Right - AFromRight, (r.Top + r.Bottom) / 2);
    };
    // The text part, and the ring at the entry's right edge.
    const COLORREF rareText = at(rare, 4);
    const COLORREF rareEdge = at(rare, 1);
    const COLORREF usedText = at(used, 4);
    // A used entry's glyph column beside its text, one pixel inside its frame.
    const TRect usedRect = used->GetItemRect();
    const COLORREF usedColumn = GetPixel(dc, usedRect.Left + 1, usedRect.Top + 1);
    ReleaseDC(menu->Handle(), dc);
    EXPECT_EQ(rareText, light);
    EXPECT_EQ(rareEdge, light);
    EXPECT_EQ(usedText, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(usedColumn, COLORREF(ColorToRGB(Manager->GetFlatToolbarsColor())));
}

TEST_F(FlatMenuTest, TheExpandButtonUnderThePointerIsFramedAndFilledLikeAHotEntry)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    const TRect button = menu->GetMarkRect();
    ASSERT_FALSE(button.IsEmpty()) << "the three rare entries wait behind the expand button";
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(button));
    ASSERT_EQ(menu->GetMarkState(), 1);
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(menu->Handle());
    const Integer middleY = (button.Top + button.Bottom) / 2;
    const COLORREF edge = GetPixel(dc, button.Left, middleY);
    // One pixel inside the frame, well left of the centred chevron.
    const COLORREF fill = GetPixel(dc, button.Left + 2, middleY);
    ReleaseDC(menu->Handle(), dc);
    EXPECT_EQ(edge, GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(fill, BrushColour(Manager->FlatHotBrush()));
}

/// The main window's bars in the flat look.
class FlatMarkTest : public TMainWindowFixture
{
protected:
    FlatMarkTest() { Manager->SetStyle(bmsFlat); }
};

TEST_F(FlatMarkTest, ADockedToolbarsMarkShowsItsArrowAndWhenCutItsChevrons)
{
    // Counts the mark's pixels in the button text colour.
    const auto glyphPixels = [this] {
        TqxBarControl *toolbar = EffectBar->Control();
        RedrawWindow(
            toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
        const TRect mark = toolbar->GetMarkWindowRect();
        HDC dc = GetWindowDC(toolbar->Handle());
        Integer count = 0;
        for (Integer y = mark.Top; y < mark.Bottom; ++y) {
            for (Integer x = mark.Left; x < mark.Right; ++x) {
                count += GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT);
            }
        }
        ReleaseDC(toolbar->Handle(), dc);
        return count;
    };
    ASSERT_TRUE(EffectBar->Control()->IsDocked());
    ASSERT_FALSE(EffectBar->Control()->Truncated());
    const Integer arrow = glyphPixels();
    EXPECT_EQ(arrow, 5 + 3 + 1) << "the customize arrow";
    // A window too narrow for the toolbar's buttons cuts it: two chevrons join the arrow.
    Form->SetClientWidth(120);
    Application->ProcessMessages();
    ASSERT_TRUE(EffectBar->Control()->Truncated());
    EXPECT_GT(glyphPixels(), arrow + 10);
}

TEST_F(FlatMarkTest, ADockedToolbarsMarkRepaintsItselfWhenItsStateChanges)
{
    TqxBarControl *toolbar = EffectBar->Control();
    ASSERT_TRUE(toolbar->IsDocked());
    for (const Integer state : {1, 2, 0}) {
        SCOPED_TRACE(state);
        UpdateWindow(toolbar->Handle());
        TRect pending;
        ASSERT_FALSE(GetUpdateRect(toolbar->Handle(), &pending, false));
        toolbar->SetMarkState(state);
        ASSERT_TRUE(GetUpdateRect(toolbar->Handle(), &pending, false));
        EXPECT_EQ(pending, toolbar->GetMarkRect());
    }
}

TEST_F(FlatMarkTest, ADockedToolbarsPressedMarkOpensItsEdgeTowardTheQuickBar)
{
    TqxBarControl *toolbar = EffectBar->Control();
    ASSERT_TRUE(toolbar->IsDocked());
    const TPoint at = Centre(toolbar->GetMarkRect());
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, at);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, at);
    TqxBarQuickControl *quick = BarDesignController()->QuickControl();
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(toolbar->GetMarkState(), 2);
    RedrawWindow(toolbar->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const TRect mark = toolbar->GetMarkWindowRect();
    const auto border = COLORREF(ColorToRGB(Manager->GetFlatToolbarsBorderColor()));
    HDC dc = GetWindowDC(toolbar->Handle());
    const Integer middleX = (mark.Left + mark.Right) / 2;
    const Integer middleY = (mark.Top + mark.Bottom) / 2;
    const COLORREF left = GetPixel(dc, mark.Left, middleY);
    const COLORREF top = GetPixel(dc, middleX, mark.Top);
    // The quick bar opens below the mark: that edge is left open, the other three framed.
    const COLORREF bottom = GetPixel(dc, middleX, mark.Bottom - 1);
    ReleaseDC(toolbar->Handle(), dc);
    EXPECT_EQ(left, border);
    EXPECT_EQ(top, border);
    EXPECT_EQ(bottom, COLORREF(ColorToRGB(Manager->GetFlatToolbarsColor())));
}

} // namespace
