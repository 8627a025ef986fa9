// The mark of a toolbar and its quick-customization bar in the main window: the mark's states
// under the pointer, the bar beside the mark, its hiding timer, and the press on the mark that
// closes the bar without opening it again.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/ini_files.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/gdi_test_surface.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/customize/quick_entry_controls.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/quick_customization.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/windows/message_windows.h"

namespace {

// The helpers look up the toolbar's window and the quick bar at each call instead of keeping
// pointers. The quick bar comes and goes within a test, so a pointer taken earlier must not be
// used once the bar has closed.
class QuickBarTest : public TMainWindowFixture
{
protected:
    TqxBarControl *Toolbar() const { return EffectBar->Control(); }
    TPoint MarkPoint() const { return Centre(Toolbar()->GetMarkRect()); }
    static TqxBarQuickControl *Quick() { return BarDesignController()->QuickControl(); }
    // The point is in the toolbar's client coordinates, like the rectangle from GetMarkRect; code
    // that needs a screen position converts it with ClientToScreen.
    void Mouse(UINT AMessage, TPoint APoint) const
    {
        SimulateMouse(Toolbar()->Handle(), AMessage, APoint);
    }
    // A full click on the mark works as a toggle: it opens the quick bar when there is none and
    // closes it when it is open. Tests that loop must therefore close the bar before they call
    // this again.
    void PressMark() const
    {
        Mouse(WM_LBUTTONDOWN, MarkPoint());
        Mouse(WM_LBUTTONUP, MarkPoint());
    }
    /// A point on the toolbar off the mark and off its buttons.
    TPoint OffMark() const { return TPoint{Toolbar()->GetMarkRect().Left - 1, 1}; }
    /// Opens the quick bar and its add-or-remove menu; null when either did not open.
    TCustomqxBarControl *OpenAddOrRemoveMenu() const
    {
        PressMark();
        if (Quick() == nullptr) {
            return nullptr;
        }
        // The first link is the entry that opens the add-or-remove menu. This holds while the
        // toolbar allows quick customizing; without it the quick bar lists the buttons that found
        // no room.
        TqxBarItemLink *access = Quick()->ItemLinks()->Links(0);
        SimulateMouse(Quick()->Handle(), WM_LBUTTONDOWN, Centre(access->ItemRect()));
        SimulateMouse(Quick()->Handle(), WM_LBUTTONUP, Centre(access->ItemRect()));
        // The quick bar is looked up again because the click could have closed it, and reading the
        // child bar through the old pointer would then fail.
        return Quick() != nullptr ? Quick()->ChildBar() : nullptr;
    }
};

// The steps form one sequence: each starts from the mark state and the quick bar the step before
// it left behind, so they cannot be reordered or run alone.
TEST_F(QuickBarTest, TheMarkFollowsThePointerAndItsPressesButNotWhileCustomizing)
{
    ASSERT_TRUE(Toolbar()->IsMarkActive());
    struct TStep
    {
        const char *What;
        std::function<void()> Do;
        // As the steps show, 0 is the mark at rest, 1 the mark under the pointer and 2 the mark
        // pressed with its quick bar open.
        Integer State;
        bool QuickOpen;
    };
    const TStep steps[] = {
        {"pointer onto the mark", [&] { Mouse(WM_MOUSEMOVE, MarkPoint()); }, 1, false},
        {"pointer off it", [&] { Mouse(WM_MOUSEMOVE, OffMark()); }, 0, false},
        {"press opens", [&] { PressMark(); }, 2, true},
        {"pointer moves on while pressed", [&] { Mouse(WM_MOUSEMOVE, OffMark()); }, 2, true},
        // The press closes the bar before the toolbar sees it, and the toolbar drops it.
        {"second press closes", [&] { PressMark(); }, 0, false},
        {"pointer back on the mark",
         [&] {
             // The pointer first goes off the mark, so that the following move counts as a new
             // arrival. After the closing press the mark is at 0 although the pointer is still on
             // it.
             Mouse(WM_MOUSEMOVE, OffMark());
             Mouse(WM_MOUSEMOVE, MarkPoint());
         },
         1,
         false},
        {"pointer leaves the window",
         [&] {
             // The cursor jumps away without any mouse message to the toolbar, so it is the 20
             // milliseconds on the clock that let the toolbar notice that the pointer has left.
             SetCursorPos(0, 0);
             Clock.Advance(20);
         },
         0,
         false},
    };
    for (const TStep &step : steps) {
        step.Do();
        EXPECT_EQ(Toolbar()->GetMarkState(), step.State) << step.What;
        EXPECT_EQ(Quick() != nullptr, step.QuickOpen) << step.What;
        // A selected mark asks for its hint ("More Buttons").
        if (step.State == 1) {
            // The hint object is the toolbar's own window, not an item control, since the mark is
            // part of the toolbar and not one of its buttons.
            EXPECT_EQ(Manager->HintObject(), Toolbar()) << step.What;
        }
    }

    // While customizing the mark stays as it is, also when set from code.
    Manager->SetIsCustomizing(true);
    // Both ways to change the mark are tried, the pointer and a direct call. Each would otherwise
    // give a state other than 0, and the state 2 would also open the quick bar.
    Mouse(WM_MOUSEMOVE, MarkPoint());
    Toolbar()->SetMarkState(2);
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    EXPECT_EQ(Quick(), nullptr);
    Manager->SetIsCustomizing(false);
}

TEST_F(QuickBarTest, TheQuickBarIsAPopupToolbarBesideTheMark)
{
    // The count is taken before the quick bar exists, so the hidden bar it adds shows up as one
    // more and its removal as a return to this number.
    const Integer bars = Manager->Bars()->Count();
    PressMark();
    TqxBarQuickControl *quick = Quick();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->GetBarControlKind(), bckQuickCustomization);
    EXPECT_TRUE(quick->IsPopup());
    EXPECT_EQ(quick->ParentBar(), Toolbar());
    EXPECT_EQ(quick->PopupBar(), EffectBar);
    EXPECT_EQ(quick->GetPainter(), Toolbar()->GetPainter());
    EXPECT_FALSE(quick->HasCloseButton());
    // Its links live on a hidden bar of its own, which goes with it.
    ASSERT_NE(quick->Bar(), nullptr);
    EXPECT_TRUE(quick->Bar()->Hidden());
    EXPECT_EQ(Manager->Bars()->Count(), bars + 1);
    // ... and is never stored with the layout.
    TMemIniFile ini{QString()};
    Manager->WriteLayout(&ini, QStringLiteral("Layout."), false);
    // The manager holds one bar more than it writes at this moment: with the hidden bar present,
    // the stored count is still the one from before the press.
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout.Main"), QStringLiteral("BarCount"), 0), bars);

    // Below the docked toolbar's mark, right edges aligned, touching it.
    const TRect mark = Toolbar()->GetMarkScreenRect();
    // The owner bounds are the mark's rectangle on the screen. The two position checks after it
    // use the exclusive bottom and right edges, so the bar touches the mark with neither gap nor
    // overlap.
    EXPECT_EQ(quick->OwnerBounds, mark);
    EXPECT_EQ(quick->Top(), mark.Bottom);
    EXPECT_EQ(quick->Left() + quick->Width(), mark.Right);
    EXPECT_FALSE(quick->GetOwnerEdgeRect(false).IsEmpty());

    // The frame neither drags nor sizes; a right click opens no customizing popup.
    EXPECT_EQ(quick->Perform(WM_NCHITTEST, 0, MAKELPARAM(quick->Left(), quick->Top())), HTBORDER);
    const TPoint inside{2, 2};
    SimulateMouse(quick->Handle(), WM_RBUTTONDOWN, inside);
    SimulateMouse(quick->Handle(), WM_RBUTTONUP, inside);
    EXPECT_EQ(BarDesignController()->ToolbarsPopup(), nullptr);
    EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
    // The same pointer comes back, so the right click neither closed the quick bar nor replaced it
    // with a new one.
    EXPECT_EQ(Quick(), quick);

    // A toolbar window that goes takes its quick bar and the bar's hidden bar along.
    EffectBar->SetVisible(false);
    // From here on the local pointer to the quick bar is stale, so the check asks the design
    // controller again.
    EXPECT_EQ(Quick(), nullptr);
    EXPECT_EQ(Manager->Bars()->Count(), bars);
}

// Made-up mark rectangles stand in for real ones, so each edge of the work area can be tested
// without moving the toolbar there.
TEST_F(QuickBarTest, TheQuickBarKeepsToTheWorkAreaBesideAVerticalToolbarAndBelowAnother)
{
    // The work area is 800 by 600.
    struct TCase
    {
        const char *What;
        bool Vertical;
        TRect Owner;
        // This flag counts for vertical toolbars, where the bar lies to one side of the mark.
        // Below counts for horizontal ones, where it lies under or over the mark.
        bool AtRight;
        bool Below;
    } cases[] = {
        {"below the mark, right edges aligned", false, TRect{300, 100, 311, 122}, false, true},
        {"above a mark at the bottom", false, TRect{300, 590, 311, 600}, false, false},
        {"right of a vertical toolbar's mark", true, TRect{100, 100, 122, 111}, true, true},
        {"left of it at the screen's right edge", true, TRect{780, 100, 800, 111}, false, true},
    };
    for (const TCase &c : cases) {
        // The docking style is set before the press because the side the quick bar takes depends
        // on it: below or above for a top dock, right or left for a left dock.
        EffectBar->SetDockingStyle(c.Vertical ? dsLeft : dsTop);
        PressMark();
        TqxBarQuickControl *quick = Quick();
        ASSERT_NE(quick, nullptr) << c.What;
        // The press has already placed the bar beside the real mark. This call places it again
        // beside the rectangle of the case.
        quick->ShowPopupAt(c.Owner, 0);
        const TRect r{quick->Left(),
                      quick->Top(),
                      quick->Left() + quick->Width(),
                      quick->Top() + quick->Height()};
        // The bar must fit whole. A mark from 590 to 600 leaves no room under it in a height of
        // 600, so the bar turns upward and its bottom edge lies at 590.
        EXPECT_TRUE(r.Left >= 0 && r.Right <= 800 && r.Top >= 0 && r.Bottom <= 600) << c.What;
        if (c.Vertical) {
            // For the mark from 100 to 122 the bar's left edge is 122. For the one from 780 to 800
            // nothing fits to the right, so the bar's right edge is 780.
            EXPECT_EQ(c.AtRight ? r.Left : r.Right, c.AtRight ? c.Owner.Right : c.Owner.Left)
                << c.What;
            EXPECT_EQ(r.Top, c.Owner.Top) << c.What;
        } else {
            EXPECT_EQ(r.Right, c.Owner.Right) << c.What;
            EXPECT_EQ(c.Below ? r.Top : r.Bottom, c.Below ? c.Owner.Bottom : c.Owner.Top) << c.What;
        }
        // Putting the mark to rest closes the quick bar. If it stayed open, the press of the next
        // round would close it instead of opening one.
        Toolbar()->SetMarkState(0);
        ASSERT_EQ(Quick(), nullptr) << c.What;
    }
}

TEST_F(QuickBarTest, AFloatingToolbarsMarkLivesInItsCaptionAndWatchesThePointerOnATimer)
{
    EffectBar->SetDockingStyle(dsNone);
    ASSERT_FALSE(Toolbar()->IsDocked());
    ASSERT_TRUE(Toolbar()->IsMarkActive());
    const TRect margins = Toolbar()->GetNonClientMargins();
    const TRect markInWindow = Toolbar()->GetMarkWindowRect();
    // The added 1 turns the strict comparison into "at most": the mark may end exactly where the
    // caption band ends. The next check allows the mark to touch the close button in the same way.
    EXPECT_LT(markInWindow.Bottom, margins.Top + 1) << "in the caption band";
    EXPECT_LT(markInWindow.Right, Toolbar()->GetCloseButtonWindowRect().Left + 1);

    // The pointer on the mark selects it and starts the watch; off it, the next tick lets go.
    const TPoint mark = MarkPoint();
    const TPoint screen = Toolbar()->ClientToScreen(mark);
    // The cursor is really moved and the message is sent as well. The message selects the mark,
    // while the timer later looks at where the cursor is.
    SetCursorPos(screen.X, screen.Y);
    Mouse(WM_MOUSEMOVE, mark);
    EXPECT_EQ(Toolbar()->GetMarkState(), 1);
    EXPECT_TRUE(Toolbar()->MoreButtonsHintTimerRunning());
    // Time passes with the cursor still on the mark, which shows that a tick alone does not
    // deselect it.
    Clock.Advance(100);
    EXPECT_EQ(Toolbar()->GetMarkState(), 1);
    // No mouse message follows this move, so the state can fall back to 0 only through the timer,
    // which stops itself once the mark is let go.
    SetCursorPos(screen.X - 200, screen.Y + 200);
    Clock.Advance(50);
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    EXPECT_FALSE(Toolbar()->MoreButtonsHintTimerRunning());

    // A press opens the quick bar below the caption's mark, left edges aligned as the look
    // asks for a floating toolbar.
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    const TRect markOnScreen = Toolbar()->GetMarkScreenRect();
    EXPECT_EQ(Quick()->Top(), markOnScreen.Bottom);
    // A docked toolbar's quick bar lines up with the mark's right edge instead, so this check
    // fails if floating is treated like docked.
    EXPECT_EQ(Quick()->Left(), markOnScreen.Left);
}

TEST_F(QuickBarTest, TheQuickBarHidesTwoHundredMillisecondsAfterAnotherBarSelects)
{
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    // A selection inside the quick bar keeps it.
    TqxBarItemLink *access = Quick()->ItemLinks()->Links(0);
    SimulateMouse(Quick()->Handle(), WM_MOUSEMOVE, Centre(access->ItemRect()));
    // A full second is five times the hiding delay, so a timer started by mistake would have
    // closed the bar by now.
    Clock.Advance(1000);
    ASSERT_NE(Quick(), nullptr);
    EXPECT_FALSE(Quick()->HideTimer()->Enabled());

    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(0);
    // The selection is set from code because the pointer would not do it: while a quick bar is
    // open, bars outside its chain do not follow the mouse.
    TransportBar->Control()->SetSelectedControl(play->Control());
    ASSERT_EQ(Manager->SelectedItemControl(), play->Control());
    EXPECT_TRUE(Quick()->HideTimer()->Enabled());
    // The clock stops one millisecond short of the delay and then takes the last step: 199 leaves
    // the bar open, 199 + 1 = 200 closes it. This pins the delay from both sides.
    Clock.Advance(199);
    EXPECT_NE(Quick(), nullptr);
    Clock.Advance(1);
    EXPECT_EQ(Quick(), nullptr);
    // The timer closes the bar without a press on the mark, yet the toolbar must still learn of it
    // and release the mark.
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
}

TEST_F(QuickBarTest, APressOnTheMarkOfAToolbarInMenuModeEndsTheModeAndOpensTheQuickBar)
{
    // This puts the toolbar into menu mode without a key or a click. The two checks after it make
    // sure of that, since otherwise the test would be an ordinary press.
    Toolbar()->BarGetFocus(nullptr);
    ASSERT_TRUE(Toolbar()->IsActive());
    ASSERT_EQ(Manager->FocusedBarControl(), Toolbar());
    PressMark();
    EXPECT_FALSE(Toolbar()->IsActive());
    EXPECT_NE(Manager->FocusedBarControl(), Toolbar());
    EXPECT_NE(Quick(), nullptr);
    // State 2 shows that the press was used for the mark and not spent on leaving menu mode alone.
    EXPECT_EQ(Toolbar()->GetMarkState(), 2);
}

TEST_F(QuickBarTest, AQuickBarHiddenByOtherMeansLetsTheMarkGoBackToNormal)
{
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    ASSERT_EQ(Toolbar()->GetMarkState(), 2);
    // The bar is hidden directly and not through the toolbar. The toolbar has to be told, or the
    // mark would stay pressed and the next click would count as a closing one.
    Quick()->Hide();
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    EXPECT_EQ(Quick(), nullptr);
    // The toolbar's own reference must be cleared too, as the bar it pointed to is gone.
    EXPECT_EQ(Toolbar()->QuickPopup(), nullptr);
    // The next press opens it again.
    PressMark();
    EXPECT_NE(Quick(), nullptr);
    EXPECT_EQ(Toolbar()->GetMarkState(), 2);
}

TEST_F(QuickBarTest, APressOnTheMarkThatClosesTheQuickBarDoesNotOpenItAgain)
{
    PressMark();
    // This pointer is good until the press below closes the chain; the checks after that ask for
    // the quick bar afresh.
    TqxBarQuickControl *quick = Quick();
    ASSERT_NE(quick, nullptr);
    // The add-or-remove menu is open: the quick bar's chain holds menu mode.
    TqxBarItemLink *access = quick->ItemLinks()->Links(0);
    SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, Centre(access->ItemRect()));
    SimulateMouse(quick->Handle(), WM_LBUTTONUP, Centre(access->ItemRect()));
    // With menu mode held by the chain, a press elsewhere is handled by the chain first. That is
    // the case under test, so both conditions must hold before the press.
    ASSERT_NE(GetActiveBarControl(), nullptr);
    ASSERT_NE(quick->ChildBar(), nullptr);

    // The press goes outside the chain: it closes, and the toolbar drops the press.
    const TPoint mark = Toolbar()->ClientToScreen(MarkPoint());
    // The cursor is put over the mark as well, so that code reading the cursor position and code
    // reading the message agree on where the press falls.
    SetCursorPos(mark.X, mark.Y);
    Mouse(WM_LBUTTONDOWN, MarkPoint());
    EXPECT_EQ(Quick(), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    // The toolbar ignores the mouse from the dropped press until its release. Without this the
    // same press would open the quick bar again, and if it were not ended by the release, the next
    // press would be lost.
    EXPECT_TRUE(Toolbar()->IgnoresMouseClick());
    Mouse(WM_LBUTTONUP, MarkPoint());
    EXPECT_FALSE(Toolbar()->IgnoresMouseClick());
    EXPECT_EQ(Quick(), nullptr);

    // The next press opens it as usual.
    PressMark();
    EXPECT_NE(Quick(), nullptr);
}

TEST_F(QuickBarTest, ACheckEntryShowsItsButtonAndTogglesItWithTheMenuStayingOpen)
{
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    TqxBarItemLink *access = Quick()->ItemLinks()->Links(0);
    SimulateMouse(Quick()->Handle(), WM_LBUTTONDOWN, Centre(access->ItemRect()));
    SimulateMouse(Quick()->Handle(), WM_LBUTTONUP, Centre(access->ItemRect()));
    TCustomqxBarControl *menu = Quick()->ChildBar();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // Shown links are counted here, and their positions differ from those of the full link list as
    // soon as a link is hidden.
    for (Integer i = 0; i < menu->ItemLinks()->GetShownCount(); ++i) {
        TqxBarItemControl *control = menu->ItemLinks()->GetShownLink(i)->Control();
        ASSERT_NE(control, nullptr);
        captions << control->GetCaption();
    }
    // The order gives the indexes used by the other tests of this menu: Amplify 0, Echo 1, Fade 2
    // and Customize 3.
    EXPECT_EQ(captions,
              QStringList({QStringLiteral("Amplify"),
                           QStringLiteral("Echo"),
                           QStringLiteral("Fade"),
                           QStringLiteral("&Customize...")}));

    TqxBarItemLink *echo = menu->ItemLinks()->GetShownLink(1);
    auto *entry = dynamic_cast<TqxBarQuickCustItemControl *>(echo->Control());
    ASSERT_NE(entry, nullptr);
    // Echo's button is visible at first, so the first click hides it and the second brings it
    // back, which leaves the toolbar as it was.
    for (bool visible : {false, true}) {
        SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(echo->ItemRect()));
        SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, Centre(echo->ItemRect()));
        SimulateMouse(menu->Handle(), WM_LBUTTONUP, Centre(echo->ItemRect()));
        // Comparing with the old pointer shows that the menu stayed open and was not closed and
        // built again.
        ASSERT_EQ(Quick() != nullptr ? Quick()->ChildBar() : nullptr, menu) << visible;
        // The toolbar's full list keeps hidden links, so index 1 still finds Echo after its button
        // has gone from view.
        EXPECT_EQ(EffectBar->ItemLinks()->Links(1)->Visible(), visible);
        EXPECT_EQ(entry->IsChecked(), visible);
    }
}

TEST_F(QuickBarTest, AQuickBarWithoutQuickCustomizingShowsOnlyTheButtonsThatFoundNoRoom)
{
    EffectBar->SetAllowQuickCustomizing(false);
    // The narrow form leaves too little room for the toolbar's buttons. The pending messages are
    // then handled so that the new layout is in place before the toolbar is asked whether it is
    // truncated.
    Form->SetClientWidth(120);
    Application->ProcessMessages();
    ASSERT_TRUE(Toolbar()->Truncated());
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    TqxBarItemLinks *links = Quick()->ItemLinks();
    // An empty quick bar would pass the loop below without checking anything, so at least one link
    // is required.
    ASSERT_GT(links->Count(), 0);
    const auto hidden = GetHiddenToolbarLinks(Toolbar());
    // The entries must match the hidden buttons in number and in order, since the loop compares
    // them index by index.
    ASSERT_EQ(size_t(links->Count()), hidden.size());
    for (Integer i = 0; i < links->Count(); ++i) {
        EXPECT_EQ(links->Links(i)->Item(), hidden[size_t(i)]->Item());
    }
    // The bar acts as a menu: its buttons are not on a toolbar (a click does not hold them
    // down), yet it is a toolbar window, so their hints show as a toolbar's do.
    TqxBarItemControl *entry = links->Links(0)->Control();
    ASSERT_NE(entry, nullptr);
    // The item gets a hint text so that there is something for the hint check below to find.
    entry->GetItem()->SetHint(QStringLiteral("More"));
    EXPECT_FALSE(entry->IsOnToolbar());
    EXPECT_TRUE(entry->HasToolbarHint());
    // A button on the real toolbar gives the opposite answer, so the false above comes from the
    // quick bar and not from the kind of item.
    EXPECT_TRUE(EffectBar->ItemLinks()->Links(0)->Control()->IsOnToolbar());
}

TEST_F(QuickBarTest, CheckEntriesShowTheImagesAndKeysOfTheirButtons)
{
    // Echo carries a glyph: white at the edge (the colour that goes transparent), red inside.
    TqxBarItem *echo = EffectBar->ItemLinks()->Links(1)->Item();
    TOwnedPtr<TBitmap> glyph(new TBitmap);
    glyph->SetSize(16, 16);
    glyph->Canvas()->Brush()->SetColor(clWhite);
    glyph->Canvas()->FillRect(TRect{0, 0, 16, 16});
    glyph->Canvas()->Brush()->SetColor(clRed);
    // The red square spans 4 to 12 both ways, so it is 8 by 8 pixels, the size the drawing is
    // later checked for.
    glyph->Canvas()->FillRect(TRect{4, 4, 12, 12});
    echo->SetGlyph(glyph.get());
    echo->SetShortCut(TextToShortCut(QStringLiteral("Ctrl+E")));
    echo->SetHint(QStringLiteral("Repeat the sound"));
    // Image indexes are set beside the glyph, because the entry has to pass on each of these
    // values from its button.
    echo->SetImageIndex(4);
    echo->SetLargeImageIndex(7);

    // The menu is opened after the button has been changed, so its entries are made with the glyph
    // already in place.
    TCustomqxBarControl *menu = OpenAddOrRemoveMenu();
    ASSERT_NE(menu, nullptr);
    struct TCase
    {
        const char *What;
        Integer Shown;
        bool Red;
    } cases[] = {
        {"Amplify has no image", 0, false},
        {"Echo shows its button's glyph", 1, true},
        {"Customize has none", 3, false},
    };
    for (const TCase &c : cases) {
        TqxBarItemControl *control = menu->ItemLinks()->GetShownLink(c.Shown)->Control();
        ASSERT_NE(control, nullptr) << c.What;
        const TRect item = control->GetItemRect();
        // The surface has the size of the whole menu, so the entry can be drawn at its own
        // coordinates. The green ground cannot be mistaken for the red being looked for.
        TTestSurface surface(menu->Width(), menu->Height(), RGB(0, 255, 0));
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        control->DrawOnCanvas(&canvas, item, control->GetPaintType());
        // The canvas is detached from the surface's device context before it is destroyed, as the
        // context belongs to the surface.
        canvas.SetHandle(nullptr);
        // The rectangle starts inside out, so the first red pixel sets all four edges. With no red
        // pixel the right edge stays 0 and the left the menu's width, and the check for red comes
        // out false.
        TRect red{menu->Width(), menu->Height(), 0, 0};
        for (Integer y = item.Top; y < item.Bottom; ++y) {
            for (Integer x = item.Left; x < item.Right; ++x) {
                if (surface.Color(x, y) == RGB(255, 0, 0)) {
                    // Right and bottom are kept one past the last red pixel: columns 30 to 37 give
                    // 30 and 38, a width of 8.
                    red = TRect{std::min(red.Left, x),
                                std::min(red.Top, y),
                                std::max(red.Right, x + 1),
                                std::max(red.Bottom, y + 1)};
                }
            }
        }
        EXPECT_EQ(red.Right > red.Left, c.Red) << c.What;
        if (c.Red) {
            // The whole red square, right of the check square the entry keeps at its left.
            EXPECT_EQ(red.Right - red.Left, 8) << c.What;
            EXPECT_EQ(red.Bottom - red.Top, 8) << c.What;
            // The check square is as wide as the entry is high, so the image may begin no further
            // left than the entry's left edge plus its height.
            EXPECT_GE(red.Left, item.Left + item.Height()) << c.What;
        }
    }

    auto *entry
        = dynamic_cast<TqxBarQuickCustItemControl *>(menu->ItemLinks()->GetShownLink(1)->Control());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->GetGlyph(), echo->Glyph());
    EXPECT_EQ(entry->GetImageIndex(), 4);
    EXPECT_EQ(entry->GetLargeImageIndex(), 7);
    EXPECT_EQ(entry->GetSmallImages(), echo->GetImages());
    EXPECT_EQ(entry->GetShortCut(), echo->ShortCut());
    EXPECT_EQ(entry->GetHint(), QStringLiteral("Repeat the sound"));
    // The entry's own item has none of these.
    EXPECT_EQ(entry->GetItem()->ImageIndex(), -1);
    EXPECT_EQ(entry->GetItem()->ShortCut(), TShortCut(0));
}

TEST_F(QuickBarTest, ACheckedEntrysSquareIsFramedAndFilledAsACheckedMenuItemHotUnderThePointer)
{
    TCustomqxBarControl *menu = OpenAddOrRemoveMenu();
    ASSERT_NE(menu, nullptr);
    // Echo's button hidden: its entry is unchecked, Amplify's checked.
    TqxBarItemLink *echo = menu->ItemLinks()->GetShownLink(1);
    // The pointer moves onto Echo before the click, as it would for a user, and the click hides
    // the button and unchecks the entry.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(echo->ItemRect()));
    SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, Centre(echo->ItemRect()));
    SimulateMouse(menu->Handle(), WM_LBUTTONUP, Centre(echo->ItemRect()));
    ASSERT_FALSE(EffectBar->ItemLinks()->Links(1)->Visible());
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const COLORREF frame = ColorToRGB(c.Office11SelectedBorderColor);
    struct TCase
    {
        const char *What;
        Integer Shown;
        bool Hot;
        bool Checked;
        COLORREF Fill;
    };
    // The unchecked case has no fill to compare; its 0 is not read.
    const TCase cases[] = {
        {"checked", 0, false, true, COLORREF(ColorToRGB(c.Office11CheckedColor))},
        {"checked under the pointer",
         0,
         true,
         true,
         COLORREF(ColorToRGB(c.Office11CheckedHotColor))},
        {"unchecked", 1, false, false, 0},
    };
    for (const TCase &e : cases) {
        SCOPED_TRACE(e.What);
        TqxBarItemLink *link = menu->ItemLinks()->GetShownLink(e.Shown);
        auto *entry = dynamic_cast<TqxBarQuickCustItemControl *>(link->Control());
        ASSERT_NE(entry, nullptr);
        // The pointer rests on the entry, or off it on the other one.
        const TRect other = menu->ItemLinks()->GetShownLink(e.Hot ? 1 : 2)->ItemRect();
        SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(e.Hot ? link->ItemRect() : other));
        ASSERT_EQ(entry->IsSelected(), e.Hot);
        ASSERT_EQ(entry->IsChecked(), e.Checked);
        const TRect item = entry->GetItemRect();
        TTestSurface surface(menu->Width(), menu->Height(), RGB(0, 255, 0));
        TCanvas canvas;
        canvas.SetHandle(surface.Dc());
        entry->DrawOnCanvas(&canvas, item, entry->GetPaintType());
        canvas.SetHandle(nullptr);
        // The check square at the entry's left, as the look lays it out.
        TTestSurface scratch(menu->Width(), menu->Height());
        TRect check = item;
        Integer right = 0;
        // The check rectangle goes in as the whole entry and comes back as the square alone, taken
        // from the same painter that drew it, so the test needs no layout numbers of its own.
        menu->GetPainter()->CalcQuickCustCheckRect(entry, scratch.Dc(), e.Hot, right, check);
        // The fill is sampled a few pixels inside the edges. In a smaller square these points
        // could fall on the frame or on each other.
        ASSERT_GT(check.Height(), 8);
        const Integer middle = (check.Top + check.Bottom) / 2;
        if (e.Checked) {
            // The frame is read at half height, away from the corners. The right edge is
            // exclusive, so its last column is one less.
            EXPECT_EQ(surface.Color(check.Left, middle), frame);
            EXPECT_EQ(surface.Color(check.Right - 1, middle), frame);
            // The two samples mirror each other, the third pixel in from the top left and from the
            // bottom right, and both keep clear of the check in the middle.
            EXPECT_EQ(surface.Color(check.Left + 2, check.Top + 2), e.Fill);
            EXPECT_EQ(surface.Color(check.Right - 3, check.Bottom - 3), e.Fill);
        } else {
            // With the check gone the place of the square must show neither the frame nor the
            // checked fill.
            EXPECT_NE(surface.Color(check.Left, middle), frame);
            EXPECT_NE(surface.Color(check.Left + 2, check.Top + 2),
                      ColorToRGB(c.Office11CheckedColor));
        }
    }
}

TEST_F(QuickBarTest, EntriesKeepRoomForTheCheckSquareAndResetAndCustomizeTextBeginsPastIt)
{
    TCustomqxBarControl *menu = OpenAddOrRemoveMenu();
    ASSERT_NE(menu, nullptr);
    TqxBarPainter *painter = menu->GetPainter();
    ASSERT_NE(painter, nullptr);
    struct TCase
    {
        const char *What;
        Integer Shown;
        bool Extended;
    } cases[] = {
        {"a check entry", 0, false},
        {"Customize", 3, true},
    };
    for (const TCase &c : cases) {
        auto *control = dynamic_cast<TqxCustomQuickCustItemControl *>(
            menu->ItemLinks()->GetShownLink(c.Shown)->Control());
        ASSERT_NE(control, nullptr) << c.What;
        const Integer height = control->CalcHeight();
        ASSERT_GT(height, 0) << c.What;
        // The qualified call gives the width of a plain button control, without the override. The
        // entry adds its own height to it, because the check square is as wide as it is high.
        EXPECT_EQ(control->CalcWidth(), control->TqxBarButtonControl::CalcWidth() + height)
            << c.What;
        const Integer usual = painter->GetMenuItemExtraWidth(control);
        ASSERT_GT(usual, 0) << c.What;
        // A check entry keeps the usual text offset. Customize has no square of its own, and its
        // text is moved by one height: with a usual offset of 30 and a height of 22 it begins at
        // 52.
        EXPECT_EQ(control->GetMenuTextMetric(), usual + (c.Extended ? height : 0)) << c.What;
    }

    // The line that opens Customize's group begins past the check square.
    TqxBarItemLink *customize = menu->ItemLinks()->GetShownLink(3);
    ASSERT_TRUE(customize->GetBeginGroup());
    const TRect item = customize->ItemRect();
    // Pending painting is finished first, since the pixels below are read from the window itself.
    UpdateWindow(menu->Handle());
    HDC dc = GetDC(menu->Handle());
    Integer lineLeft = -1;
    // The search goes up from the row above the entry, nine rows at most, and ends as soon as a
    // line has been found.
    for (Integer y = item.Top - 1; y > item.Top - 10 && lineLeft < 0; --y) {
        const COLORREF line = GetPixel(dc, item.Right - 3, y);
        // A pixel near the right end is compared with the ground inside the entry. The same colour
        // means that there is no line in this row.
        if (line == GetPixel(dc, item.Right - 3, item.Top + 1)) {
            continue;
        }
        lineLeft = item.Right - 3;
        // From the right end the line is followed to the left until the colour changes or the
        // entry's left edge is reached, which gives the column where it begins.
        while (lineLeft > item.Left && GetPixel(dc, lineLeft - 1, y) == line) {
            --lineLeft;
        }
    }
    ReleaseDC(menu->Handle(), dc);
    ASSERT_GE(lineLeft, 0) << "no group line above Customize";
    // A line drawn across the whole menu would begin left of this point, under the column of check
    // squares.
    EXPECT_GE(lineLeft, item.Left + item.Height());
}

TEST_F(QuickBarTest, ACaptionButtonClickedOnTheQuickBarActsForItsToolbarAndClosesTheBar)
{
    std::vector<QString> clicks;
    TqxBarCaptionButton *pin = EffectBar->CaptionButtons()->Add();
    // The handler writes to the list by reference; each round clears it first, so it holds the
    // clicks of that round alone.
    pin->SetOnClick([&](TObject *) { clicks.push_back(QStringLiteral("pin")); });

    // The toolbar has one caption button, so index 0 is valid and index 1 is the first one past
    // the end.
    struct TCase
    {
        const char *What;
        bool OnQuickBar;
        Integer Index;
        std::vector<QString> Clicks;
        bool QuickStays;
    } cases[] = {
        {"on the quick bar", true, 0, {QStringLiteral("pin")}, false},
        {"an index past the end does nothing", true, 1, {}, true},
        {"on the toolbar itself, the quick bar stays", false, 0, {QStringLiteral("pin")}, true},
    };
    for (const TCase &c : cases) {
        clicks.clear();
        PressMark();
        TqxBarQuickControl *quick = Quick();
        ASSERT_NE(quick, nullptr) << c.What;
        // The quick bar's own hidden bar has no caption buttons; it answers with its toolbar's.
        EXPECT_EQ(quick->Bar()->CaptionButtons()->Count(), 0) << c.What;
        EXPECT_EQ(quick->GetCaptionButtons(), EffectBar->CaptionButtons()) << c.What;
        (c.OnQuickBar ? static_cast<TqxBarControl *>(quick) : Toolbar())
            ->ClickCaptionButton(c.Index);
        EXPECT_EQ(clicks, c.Clicks) << c.What;
        // A click through the quick bar closes it, but the same click on the toolbar's own caption
        // does not, and an index that names no button must leave the bar open as well.
        EXPECT_EQ(Quick() != nullptr, c.QuickStays) << c.What;
        if (!c.QuickStays) {
            EXPECT_EQ(Toolbar()->GetMarkState(), 0) << c.What;
        }
        // Where the bar stayed open it is closed here, so that the press in the next round opens a
        // new one.
        Toolbar()->SetMarkState(0);
        ASSERT_EQ(Quick(), nullptr) << c.What;
    }
}

TEST_F(QuickBarTest, WhileTheQuickBarIsOpenOnlyItsOwnChainFollowsThePointer)
{
    TqxBarItemLink *play = TransportBar->ItemLinks()->Links(1);
    // The lambda moves the mouse over a link on whatever bar holds it and tells whether that bar
    // then selected the link's control.
    auto hover = [](TqxBarItemLink *ALink) {
        SimulateMouse(ALink->BarControl()->Handle(), WM_MOUSEMOVE, Centre(ALink->ItemRect()));
        return ALink->BarControl()->GetSelectedControl() == ALink->Control();
    };
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    EXPECT_FALSE(hover(play));
    EXPECT_TRUE(hover(Quick()->ItemLinks()->Links(0)));
    PressMark();
    ASSERT_EQ(Quick(), nullptr);
    // The same link that refused the pointer above now accepts it, so it was the open quick bar
    // that held it back.
    EXPECT_TRUE(hover(play));
}

TEST_F(QuickBarTest, AnotherToolbarsOpenQuickBarLeavesAFloatingToolbarsCaptionAtRest)
{
    TransportBar->SetDockingStyle(dsNone);
    TqxBarControl *floating = TransportBar->Control();
    ASSERT_FALSE(floating->IsDocked());
    ASSERT_TRUE(floating->IsMarkActive());
    ASSERT_TRUE(floating->GetPainter()->HasOwnMenuBrush());
    const TPoint origin = floating->GetFrameOrigin();
    const TRect close = floating->GetCloseButtonWindowRect();
    // The close button's rectangle is in window coordinates, while the mouse message takes client
    // ones, so the frame's origin is subtracted: with an origin of 3, 20 the window point 100, 8
    // becomes 97, -12.
    const TPoint onClose{Centre(close).X - origin.X, Centre(close).Y - origin.Y};
    const TPoint onMark = Centre(floating->GetMarkRect());
    // The cursor and the message are kept in step, because the caption of a floating toolbar is
    // also watched by a timer that looks at the cursor.
    const auto hover = [floating](TPoint APoint) {
        const TPoint screen = floating->ClientToScreen(APoint);
        SetCursorPos(screen.X, screen.Y);
        SimulateMouse(floating->Handle(), WM_MOUSEMOVE, APoint);
    };
    // The round with the open quick bar comes first, so the mark and the close button start
    // untouched; the second round shows that they do react once the bar has gone.
    for (const bool quickOpen : {true, false}) {
        SCOPED_TRACE(quickOpen ? "another toolbar's quick bar open" : "no quick bar");
        if (quickOpen) {
            PressMark();
            ASSERT_NE(Quick(), nullptr);
        }
        hover(onMark);
        EXPECT_EQ(floating->GetMarkState(), quickOpen ? 0 : 1);
        // The timer must run exactly when no quick bar is open, hence the comparison for unequal
        // values.
        EXPECT_NE(floating->MoreButtonsHintTimerRunning(), quickOpen);
        hover(onClose);
        EXPECT_EQ(floating->CloseButtonState(), quickOpen ? 0 : 1);
        if (quickOpen) {
            // The second press on the mark closes the quick bar, which the next round relies on.
            PressMark();
            ASSERT_EQ(Quick(), nullptr);
        }
    }
}

TEST_F(QuickBarTest, TheQuickBarHasTheLooksFrameAndItsEdgeAgainstTheMarkTheOwnersBrush)
{
    PressMark();
    TqxBarQuickControl *quick = Quick();
    ASSERT_NE(quick, nullptr);
    const TRect edge = quick->GetOwnerEdgeRect(false);
    ASSERT_FALSE(edge.IsEmpty());
    // The main window's Office 2003 look opens the edge in its menu colour.
    const auto owner = COLORREF(ColorToRGB(GetBarOffice11Colors().Office11MenuColor));
    // The frame as the window system would draw it, read back through a window DC.
    RedrawWindow(quick->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    HDC dc = GetWindowDC(quick->Handle());
    // A window device context starts at the window's corner and not at the client area, and the
    // edge rectangle is measured in the same way, so its middle can be read directly.
    EXPECT_EQ(GetPixel(dc, edge.Left + edge.Width() / 2, edge.Top), owner);
    // Elsewhere the frame is the look's own: its border colour outside, the bar's brush inside.
    const auto border = COLORREF(ColorToRGB(GetBarOffice11Colors().Office11BorderColor));
    // If the look's border had the same colour as the standard button shadow, the next checks
    // could not tell its own frame from a standard one.
    ASSERT_NE(border, COLORREF(ColorToRGB(clBtnShadow)));
    const Integer middle = quick->Height() / 2;
    EXPECT_EQ(GetPixel(dc, 0, middle), border);
    EXPECT_EQ(GetPixel(dc, quick->Width() - 1, middle), border);
    const TRect margins = quick->GetFrameMargins();
    // Column 0 is the border and the client area starts at the left margin. The margin must exceed
    // 1 for column 1 to lie in the frame between them.
    ASSERT_GT(margins.Left, 1);
    EXPECT_EQ(GetPixel(dc, 1, middle), GetPixel(dc, margins.Left, middle)) << "the bar's brush";
    ReleaseDC(quick->Handle(), dc);
}

TEST_F(QuickBarTest, AFloatingToolbarsPressedCaptionMarkOpensItsBottomEdgeToTheQuickBar)
{
    EffectBar->SetDockingStyle(dsNone);
    ASSERT_FALSE(Toolbar()->IsDocked());
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    ASSERT_EQ(Toolbar()->GetMarkState(), 2);
    // The mark lies in the caption, outside the client area, so the frame has to be redrawn for
    // its pressed state to be seen.
    RedrawWindow(Toolbar()->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    const TRect mark = Toolbar()->GetMarkWindowRect();
    const auto border = COLORREF(ColorToRGB(GetBarOffice11Colors().Office11BorderColor));
    HDC dc = GetWindowDC(Toolbar()->Handle());
    // The sides and the top stay framed; the row toward the quick bar takes the joint's fill.
    const Integer middleY = (mark.Top + mark.Bottom) / 2;
    EXPECT_EQ(GetPixel(dc, mark.Left, middleY), border);
    EXPECT_EQ(GetPixel(dc, mark.Right - 1, middleY), border);
    EXPECT_EQ(GetPixel(dc, (mark.Left + mark.Right) / 2, mark.Top), border);
    // The bottom edge is exclusive, so the last row of the mark is one less. This is the row that
    // meets the quick bar, and it must not carry the border colour.
    EXPECT_NE(GetPixel(dc, (mark.Left + mark.Right) / 2, mark.Bottom - 1), border);
    ReleaseDC(Toolbar()->Handle(), dc);
}

TEST_F(QuickBarTest, TheQuickBarAndItsMenuTakeTheQuickFillsOfTheOffice2003Look)
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    PressMark();
    TqxBarQuickControl *quick = Quick();
    ASSERT_NE(quick, nullptr);
    // Its frame is the look's frame of a quick chain: the border colour outside.
    RedrawWindow(quick->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
    HDC frame = GetWindowDC(quick->Handle());
    EXPECT_EQ(GetPixel(frame, 0, quick->Height() / 2), ColorToRGB(c.Office11BorderColor));
    ReleaseDC(quick->Handle(), frame);

    // An entry under the pointer is one flat hot colour, top to bottom; open, one flat control
    // colour rather than the gradient of a button whose menu is open.
    TqxBarItemLink *access = quick->ItemLinks()->Links(0);
    const TRect item = access->ItemRect();
    // The lambda repaints the bar and reads one pixel near the top and one near the bottom of the
    // entry. Two equal colours mean a flat fill, where a vertical gradient would give two
    // different ones.
    const auto column = [&] {
        RedrawWindow(quick->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        HDC dc = GetDC(quick->Handle());
        const std::pair<COLORREF, COLORREF> ends{GetPixel(dc, item.Left + 2, item.Top + 1),
                                                 GetPixel(dc, item.Left + 2, item.Bottom - 2)};
        ReleaseDC(quick->Handle(), dc);
        return ends;
    };
    // The hot colour is checked before the click, because opening the menu changes the fill of the
    // entry.
    SimulateMouse(quick->Handle(), WM_MOUSEMOVE, Centre(item));
    const COLORREF hot = ColorToRGB(c.Office11HotGradientColor1);
    EXPECT_EQ(column(), std::make_pair(hot, hot));
    SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, Centre(item));
    SimulateMouse(quick->Handle(), WM_LBUTTONUP, Centre(item));
    TCustomqxBarControl *menu = quick->ChildBar();
    ASSERT_NE(menu, nullptr);
    const COLORREF open = ColorToRGB(c.Office11ControlColor);
    EXPECT_EQ(column(), std::make_pair(open, open));

    // The menu's band reaches over the entries' check squares in its second colour.
    auto *window = dynamic_cast<TqxBarSubMenuControl *>(menu);
    ASSERT_NE(window, nullptr);
    // The band is the painter's glyph column plus the indent for the check squares, which is the
    // text size and 2. Column band - 1 is its last one and column band the first one past it.
    const Integer band = window->GetPainterGlyphColumnWidth() + window->TextSize() + 2;
    EXPECT_EQ(window->GetQuickControlIndent(), window->TextSize() + 2);
    const TRect entry = menu->ItemLinks()->Links(0)->ItemRect();
    RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    HDC dc = GetDC(menu->Handle());
    const Integer y = entry.Bottom - 2;
    EXPECT_EQ(GetPixel(dc, band - 1, y), ColorToRGB(c.Office11MenuBandColor2));
    EXPECT_EQ(GetPixel(dc, band, y), ColorToRGB(c.Office11MenuColor));
    ReleaseDC(menu->Handle(), dc);
}

TEST_F(QuickBarTest, TheQuickBarsFormIsTheFormOfTheToolbarItWasOpenedFrom)
{
    // The toolbar lies in a dock site on a form of its own.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(360, 20, 300, 200);
    auto *site = new TqxBarDockControl(other.get());
    site->SetParent(other.get());
    site->SetBarManager(Manager);
    other->Show();
    // The site belongs to another form but to the same manager, so the toolbar can move there.
    // Messages are then handled before its new place is checked.
    EffectBar->SetDockControl(site);
    Application->ProcessMessages();
    ASSERT_NE(Toolbar(), nullptr);
    ASSERT_EQ(Toolbar()->DockControl(), site);
    ASSERT_EQ(Toolbar()->GetOwnerForm(), other.get());
    PressMark();
    TqxBarQuickControl *quick = Quick();
    ASSERT_NE(quick, nullptr);
    EXPECT_EQ(quick->GetOwnerForm(), other.get());
    // The quick bar is closed and the toolbar leaves the site before the other form is destroyed
    // at the end of the test, so that nothing remains docked on a form that is gone.
    quick->HideAll();
    EffectBar->SetDockControl(nullptr);
    EffectBar->SetDockingStyle(dsTop);
}

TEST_F(QuickBarTest, TheQuickBarKeepsToTheMarkWhenItsToolbarChangesWidth)
{
    TCustomqxBarControl *menu = OpenAddOrRemoveMenu();
    ASSERT_NE(menu, nullptr);
    TqxBarQuickControl *quick = Quick();
    const TRect before = Toolbar()->GetMarkScreenRect();
    ASSERT_EQ(quick->OwnerBounds, before);
    // An entry hides a button: the toolbar narrows and its mark moves left.
    TqxBarItemLink *echo = menu->ItemLinks()->GetShownLink(1);
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(echo->ItemRect()));
    SimulateMouse(menu->Handle(), WM_LBUTTONDOWN, Centre(echo->ItemRect()));
    SimulateMouse(menu->Handle(), WM_LBUTTONUP, Centre(echo->ItemRect()));
    // The click on the entry keeps the same quick bar open, so the bounds below belong to a bar
    // that was moved and not to a new one.
    ASSERT_EQ(Quick(), quick);
    const TRect after = Toolbar()->GetMarkScreenRect();
    // If the mark had not moved, the last check would pass even for a quick bar that never follows
    // it.
    ASSERT_NE(after, before);
    EXPECT_EQ(quick->OwnerBounds, after);
}

} // namespace

namespace {

TEST_F(QuickBarTest, AToolbarWhoseWindowIsMadeAnewStartsWithItsMarkAtRest)
{
    PressMark();
    ASSERT_NE(Quick(), nullptr);
    ASSERT_EQ(Toolbar()->GetMarkState(), 2);
    // The window goes and comes back (its docking changing): the pressed mark's bar goes with
    // the old window.
    Toolbar()->BeginInternalChange();
    // Destroying the window closes the quick bar that belongs to it. The new window must not take
    // over state 2, or its mark would look pressed with no bar open.
    Toolbar()->DestroyHandle();
    Toolbar()->HandleNeeded();
    Toolbar()->EndInternalChange();
    EXPECT_EQ(Toolbar()->GetMarkState(), 0);
    EXPECT_EQ(Quick(), nullptr);
}

} // namespace
