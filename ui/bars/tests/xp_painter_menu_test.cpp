// The XP look on the main window's bars and menus, with a theme that records the parts drawn:
// group lines as the theme's separator over their whole band, entries filled from the menu's
// background of the moment, the main menu's hot title, and when an edit shows its frame.

#include "bar_painter_test_support.h"
#include "main_window_fixture.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/window_painting.h"
#include "recording_themes.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// Puts the main window of the base fixture into the XP look with the recording theme, and offers
// helpers to repaint a bar window, search the recorded parts and read pixels.
class XPMainWindowTest : public TMainWindowFixture
{
protected:
    // The theme goes in before the style changes, so whatever the switch asks of the theme is
    // already answered by the recording one.
    XPMainWindowTest()
    {
        SetVisualStylesLibrary(&Themes);
        Manager->SetStyle(bmsXP);
    }
    // Undoes the constructor in reverse: the style leaves the XP look while its theme is still
    // installed, then the theme goes, and the metrics are measured without it. The base fixture is
    // still intact here, so Manager can be used.
    ~XPMainWindowTest() override
    {
        Manager->SetStyle(bmsOffice11);
        SetVisualStylesLibrary(nullptr);
        TqxBarXPPainter::MeasureThemeMetrics();
    }

    /// Paints the window again and gives the parts the theme drew for it.
    std::vector<TRecordingThemes::TDrawn> Repaint(TCustomqxBarControl *AWindow)
    {
        // Clearing first limits the result to this one repaint. RDW_UPDATENOW has the window
        // painted before the call returns, so the list is complete by then, and the caller gets a
        // copy that later painting does not change.
        Themes.Drawn.clear();
        RedrawWindow(AWindow->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return Themes.Drawn;
    }
    // A part matches if its class, part, state and exact rectangle all agree.
    static bool Holds(const std::vector<TRecordingThemes::TDrawn> &ADrawn,
                      const char *AClass,
                      Integer APart,
                      Integer AState,
                      const TRect &ARect)
    {
        return std::any_of(ADrawn.begin(), ADrawn.end(), [&](const TRecordingThemes::TDrawn &d) {
            return d.ClassList == AClass && d.Part == APart && d.State == AState && d.Rect == ARect;
        });
    }
    // Reads what is on the window now, so the tests call Repaint first.
    static COLORREF Pixel(TCustomqxBarControl *AWindow, Integer X, Integer Y)
    {
        HDC dc = GetDC(AWindow->Handle());
        const COLORREF colour = GetPixel(dc, X, Y);
        ReleaseDC(AWindow->Handle(), dc);
        return colour;
    }
    // Opens the File menu by a click on the first title of the main menu. The result is null if no
    // such menu window came up, so the tests check it before use.
    TqxBarSubMenuControl *OpenFile()
    {
        ClickLink(MainMenu->ItemLinks()->Links(0));
        return dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    }

    TRecordingThemes Themes;
};

TEST_F(XPMainWindowTest, AGroupLineIsTheThemesSeparatorOverItsWholeBand)
{
    ASSERT_NE(dynamic_cast<TqxBarXPPainter *>(Manager->DefaultPainter()), nullptr);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    const std::vector<TRecordingThemes::TDrawn> drawn = Repaint(menu);
    const TCustomqxBarControlViewInfo *view = menu->ViewInfo();
    // With no separators the loop would check nothing and still pass.
    ASSERT_GT(view->GetSeparatorCount(), 0);
    for (Integer i = 0; i < view->GetSeparatorCount(); ++i) {
        EXPECT_TRUE(Holds(drawn, "ToolBar", 6, 1, view->Separator(i).Bounds)) << i;
    }
}

TEST_F(XPMainWindowTest, EntriesFillFromTheMenusBackgroundAndLightTheColumnOnlyWithoutAnImage)
{
    // Two entries used, the others rarely: expanded, those sit on the menu's light brush.
    for (Integer index : {2, 0}) {
        TqxBarItemLink *link = File->ItemLinks()->Links(index);
        // Links 2 and 0 become the used entries, which leaves link 1, probed below, as a rarely
        // used one.
        link->SetUseCount(100);
        link->BringToRecentFront(false);
    }
    // The image is set before the menu opens; its red differs from both colours expected beside
    // it.
    TBitmap *glyph = File->ItemLinks()->Links(0)->Item()->Glyph();
    glyph->SetSize(16, 16);
    glyph->Canvas()->Brush()->SetColor(clRed);
    glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    // Rarely used entries show up in the expanded menu, so it has to be expanded before link 1 is
    // examined.
    menu->ExpandMenu();
    TqxBarItemControl *open = File->ItemLinks()->Links(1)->Control();
    ASSERT_TRUE(open->NonRecent);
    ASSERT_NE(menu->NonRecentBrush(), nullptr);
    Repaint(menu);
    const TRect hidden = open->Link()->ItemRect();
    // Two pixels from the right edge, at mid-height, the entry's bare background can be seen.
    EXPECT_EQ(Pixel(menu, hidden.Right - 2, (hidden.Top + hidden.Bottom) / 2),
              bar_painter_tests::BrushColour(menu->NonRecentBrush()));

    // Selected, an entry with a glyph keeps its column in the menu's colour beside the face.
    TqxBarItemLink *withGlyph = File->ItemLinks()->Links(0);
    // The mouse message selects the entry just as a real pointer would; the assertion after it
    // makes sure the selection took hold before pixels are compared.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(withGlyph->ItemRect()));
    ASSERT_TRUE(withGlyph->Control()->GetDrawSelected());
    Repaint(menu);
    TqxBarPainter *painter = menu->GetPainter();
    const TRect item = withGlyph->ItemRect();
    const TRect icon = painter->GetMenuItemIconRect(
        item, painter->GetItemGlyphAreaWidth(*withGlyph->Control()->DrawParams()));
    // The face does not start right at the column: the pixel at its right edge is still the menu's
    // colour, and three pixels further on the highlight has begun.
    EXPECT_EQ(Pixel(menu, icon.Right, (item.Top + item.Bottom) / 2), GetSysColor(COLOR_MENU));
    EXPECT_EQ(Pixel(menu, icon.Right + 3, (item.Top + item.Bottom) / 2),
              GetSysColor(COLOR_HIGHLIGHT));
}

TEST_F(XPMainWindowTest, AHotMainMenuTitleIsTheHighlightNotAButtonFace)
{
    // The same hot look on an ordinary toolbar is the theme's hot button face.
    TqxBarItemLink *title = MainMenu->ItemLinks()->Links(1);
    TqxBarItemLink *button = EffectBar->ItemLinks()->Links(0);
    SimulateMouse(title->BarControl()->Handle(), WM_MOUSEMOVE, Centre(title->ItemRect()));
    const std::vector<TRecordingThemes::TDrawn> menuBar = Repaint(title->BarControl());
    const TRect rect = title->ItemRect();
    // One pixel in from the corner keeps the probe clear of the title's text.
    EXPECT_EQ(Pixel(title->BarControl(), rect.Left + 1, rect.Top + 1),
              GetSysColor(COLOR_HIGHLIGHT));
    // No toolbar part at all may be drawn in state 2 here, whatever its number, while the ordinary
    // button below must show part 1 in that state.
    EXPECT_FALSE(std::any_of(menuBar.begin(), menuBar.end(), [](const auto &d) {
        return d.ClassList == "ToolBar" && d.State == 2;
    }));
    SimulateMouse(button->BarControl()->Handle(), WM_MOUSEMOVE, Centre(button->ItemRect()));
    const std::vector<TRecordingThemes::TDrawn> toolbar = Repaint(button->BarControl());
    EXPECT_TRUE(std::any_of(toolbar.begin(), toolbar.end(), [](const auto &d) {
        return d.ClassList == "ToolBar" && d.Part == 1 && d.State == 2;
    }));
}

TEST_F(XPMainWindowTest, AnEditOnAToolbarShowsTheThemesFrameOnlyWhileHotOrDisabled)
{
    auto *edit = new TqxBarEdit(Form.get());
    edit->SetCaption(QStringLiteral("Find"));
    TqxBarItemLink *link = EffectBar->ItemLinks()->InsertLink(0);
    link->SetItem(edit);
    TCustomqxBarControl *window = EffectBar->Control();
    // Repaints the bar and returns how many edit frames were drawn, with the state of the last
    // one; with no frame the pair is 0, 0.
    const auto edits = [&] {
        Integer count = 0;
        Integer state = 0;
        for (const TRecordingThemes::TDrawn &d : Repaint(window)) {
            if (d.ClassList == "Edit" && d.Part == 1) {
                ++count;
                state = d.State;
            }
        }
        return std::make_pair(count, state);
    };
    // The cases run in order on the same edit, and each starts from the state the one before it
    // left.
    struct TCase
    {
        const char *What;
        std::function<void()> Do;
        std::pair<Integer, Integer> Frame;
    } cases[] = {
        {"idle: no frame", [] {}, {0, 0}},
        {"hot: the edit frame",
         [&] { SimulateMouse(window->Handle(), WM_MOUSEMOVE, Centre(link->ItemRect())); },
         {1, 1}},
        {"disabled: the frame in the disabled state",
         [&] {
             // The pointer first moves to the far end of the bar, so the edit is no longer hot
             // when it is disabled and the frame can come from the disabled state alone.
             SimulateMouse(window->Handle(), WM_MOUSEMOVE, TPoint{window->ClientWidth() - 1, 1});
             edit->SetEnabled(false);
         },
         {1, 4}},
    };
    for (const TCase &c : cases) {
        c.Do();
        EXPECT_EQ(edits(), c.Frame) << c.What;
    }
}

TEST_F(XPMainWindowTest, AnEditsFrameLeavesItsTextAreaToTheField)
{
    auto *edit = new TqxBarEdit(Form.get());
    TqxBarItemLink *link = EffectBar->ItemLinks()->InsertLink(0);
    link->SetItem(edit);
    TqxBarItemControl *control = link->Control();
    ASSERT_NE(control, nullptr);
    // An unusual colour, so that any other value at a pixel means that something was painted
    // there.
    const COLORREF back = RGB(1, 2, 3);
    TTestSurface surface{80, 40, back};
    TCanvas canvas;
    canvas.SetHandle(surface.Dc());
    // This is a reference to the control's own parameters, not a copy, so the changes below stay
    // in the control after the drawing.
    TqxBarItemControlDrawParams &params = *control->DrawParams();
    params.TargetCanvas = &canvas;
    params.IsEnabled = true;
    params.IsDrawnSelected = false;
    // Idle on a toolbar the ring takes the toolbar's background; the text area keeps what the
    // field painted there.
    TRect rect{10, 10, 60, 30};
    // The call shrinks rect to the text area inside the frame, and the checks below use the new
    // corner.
    Manager->DefaultPainter()->DrawEditBoxFrame(params, rect);
    // The control outlives the local canvas, so its pointer has to be cleared before the test
    // ends.
    params.TargetCanvas = nullptr;
    canvas.SetHandle(nullptr);
    ASSERT_LT(10, rect.Left);
    EXPECT_NE(surface.Color(10, 10), back);
    EXPECT_EQ(surface.Color(rect.Left, rect.Top), back);
    // 35, 20 is the middle of the original rectangle from 10, 10 to 60, 30.
    EXPECT_EQ(surface.Color(35, 20), back);
}

TEST_F(XPMainWindowTest, AnEditInAMenuShowsTheThemesFrameWhileIdle)
{
    auto *edit = new TqxBarEdit(Form.get());
    edit->SetCaption(QStringLiteral("Find"));
    // The edit goes into the menu before it opens, at the front, so link 0 is the edit from here
    // on.
    File->ItemLinks()->InsertLink(0)->SetItem(edit);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    TqxBarItemControl *control = File->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    // An unselected edit rules out the hot state as the reason for the frame; on a toolbar the
    // same idle edit would have none.
    ASSERT_FALSE(control->GetDrawSelected());
    const std::vector<TRecordingThemes::TDrawn> drawn = Repaint(menu);
    // Exactly one frame, in state 1, may come from the whole repaint of the menu.
    EXPECT_EQ(std::count_if(drawn.begin(),
                            drawn.end(),
                            [](const TRecordingThemes::TDrawn &d) {
                                return d.ClassList == "Edit" && d.Part == 1 && d.State == 1;
                            }),
              1);
}

} // namespace
