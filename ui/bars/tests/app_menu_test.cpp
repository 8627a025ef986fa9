/*
 * Opens a real application menu window and checks its measured layout, selection, painting and
 * keys against exact figures. The fixtures fill the menu with commands, pane entries and buttons
 * while it is closed, since the window takes its contents and pane size on opening; a test that
 * alters these closes the menu, opens it again and takes the new window pointer. Input goes in
 * through hovering, clicking, pressed keys or messages sent to the pane. Results come back from
 * three places: the rectangles and selection of the window and its pane, the log that click
 * handlers write, and the painter's record of what it drew.
 */
#include "ui/bars/toolbars/app_menu.h"

#include "app_menu_fixture.h"
#include "platform/win/arithmetic.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/app_menu_helper.h"
#include "ui/bars/design/link_editors.h"
#include "ui/bars/model/app_menu_items.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/extra_pane.h"
#include "ui/bars/windows/app_menu_button_control.h"
#include "ui/bars/windows/container_item_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The group of buttons that fit is pushed to the right edge of the band, keeping its order. For
// widths 30 and 20 in a band from 0 to 100, the last takes 80 to 100, six pixels stay free, and
// the first ends at 74 and so begins at 44.
TEST(AppMenuButtonPlacement, FittingButtonsStandRightAlignedSixPixelsApart)
{
    // Placing stops at the first button that does not fit. Of three 40 wide, two need 40 + 6 + 40
    // = 86 and start at 14, and the third is dropped. With 120 and 10 nothing is placed, though
    // the 10 alone would fit. Two of 47 fill the band to the pixel: 47 + 6 + 47 = 100.
    struct TCase
    {
        const char *What;
        std::vector<Integer> Widths;
        std::vector<std::pair<Integer, Integer>> Expected; // left, right of each placed button
    } cases[] = {
        {"none", {}, {}},
        {"one", {30}, {{70, 100}}},
        {"two", {30, 20}, {{44, 74}, {80, 100}}},
        {"exactly fitting", {47, 47}, {{0, 47}, {53, 100}}},
        {"the third does not fit", {40, 40, 40}, {{14, 54}, {60, 100}}},
        {"the first does not fit", {120, 10}, {}},
    };
    for (const TCase &c : cases) {
        const TRect band{0, 50, 100, 70};
        const std::vector<TRect> rects
            = TqxBarApplicationMenuButtonItemLinks::PlaceButtonRects(c.Widths, band);
        // This has to be an ASSERT: the loop below indexes both lists by the same counter, and a
        // shorter expectation would be read past its end.
        ASSERT_EQ(rects.size(), c.Expected.size()) << c.What;
        for (size_t i = 0; i < rects.size(); ++i) {
            EXPECT_EQ(rects[i].Left, c.Expected[i].first) << c.What << i;
            EXPECT_EQ(rects[i].Right, c.Expected[i].second) << c.What << i;
            EXPECT_EQ(rects[i].Top, band.Top) << c.What;
            EXPECT_EQ(rects[i].Bottom, band.Bottom) << c.What;
        }
    }
}

TEST_F(AppMenuTest, ThePaneWidensTheMenuByItsRatioOfTheItemsWidth)
{
    Menu->Links->AddItem(AddItem(QStringLiteral("Open the document")));
    TqxBarApplicationMenuControl *plain = Menu->Open();
    // The width is measured on a menu without a pane, so the second opening can show both that the
    // items did not change and that the pane is a share of exactly this number.
    const Integer itemsWidth = plain->GetItemsRect().Right - plain->GetItemsRect().Left;
    EXPECT_EQ(plain->ExtraPaneSize(), 0);
    Menu->Links->FreeBarControl();

    Menu->PaneRatio = 0.5;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    const TRect margins = menu->GetItemsMargins();
    // Half a pixel is rounded up: items 101 wide give a pane of 51, items 100 wide one of 50.
    EXPECT_EQ(menu->ExtraPaneSize(), (itemsWidth + 1) / 2);
    // The margins are counted once around items and pane together, and the ratio does not apply to
    // them.
    EXPECT_EQ(menu->Width(), itemsWidth + menu->ExtraPaneSize() + margins.Left + margins.Right);
    // The items keep their width; the pane takes the strip at their right.
    const TRect items = menu->GetItemsRect();
    const TRect pane = menu->ExtraPaneRect();
    EXPECT_EQ(items.Right - items.Left, itemsWidth);
    EXPECT_EQ(pane.Left, items.Right);
    EXPECT_EQ(pane.Right - pane.Left, menu->ExtraPaneSize());
    // The link's own rectangle must end where the items end; otherwise a command would reach under
    // the pane.
    EXPECT_EQ(Menu->Links->Links(0)->ItemRect().Right, items.Right);
}

TEST_F(AppMenuTest, AnEmptyMenuIsAHundredWideBeforeThePaneIsAdded)
{
    Menu->PaneRatio = 0.5;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    // With no links to measure, the items count as 100 wide, so a ratio of 0.5 gives 50 and the
    // window is 150 plus its margins.
    EXPECT_EQ(menu->ExtraPaneSize(), 50);
    const TRect margins = menu->GetItemsMargins();
    EXPECT_EQ(menu->Width(), 150 + margins.Left + margins.Right);
}

TEST_F(AppMenuTest, AFixedPaneWidthGrowsWithTheTextSize)
{
    Menu->PaneWidth = 190;
    TqxBarApplicationMenuControl *menu = Menu->Open();
    // The fixed width is meant for a text size of 19: there the pane is 190 wide, and at 38 it
    // would be 380.
    EXPECT_EQ(menu->ExtraPaneSize(), MulDiv(190, menu->TextSize(), 19));
}

TEST_F(AppMenuTest, ButtonsAreLaidOutInTheBandBelowTheItems)
{
    Menu->Links->AddItem(AddItem(QStringLiteral("Open")));
    Menu->AddButton(AddItem(QStringLiteral("Options")));
    Menu->AddButton(AddItem(QStringLiteral("Exit")));
    TqxBarApplicationMenuControl *menu = Menu->Open();
    TqxBarApplicationMenuButtonItemLinks *buttons = menu->ButtonLinks();
    // Both links exist although neither button finds room in this look: filling the links does not
    // depend on placing them.
    ASSERT_EQ(buttons->Count(), 2);
    // The link shows the button's internal item, which is a different object from the item the
    // button was added with.
    EXPECT_EQ(buttons->Links(0)->Item(), Menu->Buttons.Items(0)->InternalItem());
    EXPECT_FALSE(buttons->IsMenuList());
    const TRect band = menu->ButtonsRect();
    const TRect items = menu->GetItemsRect();
    EXPECT_EQ(band.Left, items.Left);
    EXPECT_EQ(band.Top, items.Bottom + 4);
    // The band reaches one pixel beyond the items at the right, begins four below them and ends
    // one above the bottom of the items area.
    EXPECT_EQ(band.Right, items.Right + 1);
    EXPECT_EQ(band.Bottom, menu->GetItemsAreaRect().Bottom - 1);
    // The plain look reserves no room below the items, so no button fits its band.
    EXPECT_LE(band.Bottom, band.Top);
    // Nothing is compared after this call; it makes the menu paint itself with a band that has no
    // height.
    menu->Repaint();
}

TEST_F(AppMenuTest, ButtonsBelongToTheMenuOwnerAndAreRefilledOnEachOpening)
{
    Menu->AddButton(AddItem(QStringLiteral("Options")));
    TqxBarApplicationMenuControl *menu = Menu->Open();
    EXPECT_EQ(menu->ButtonLinks()->LinksOwner(), static_cast<IqxBarLinksOwner *>(Menu));
    EXPECT_EQ(menu->ButtonLinks()->Count(), 1);
    EXPECT_EQ(menu->GetBehaviorFlags(), 158);
    Menu->Links->FreeBarControl();
    Menu->AddButton(AddItem(QStringLiteral("Exit")));
    menu = Menu->Open();
    // Two, not three: the links of the first opening are replaced, not added to. Keeping the first
    // one and filling in both buttons again would give 1 + 2.
    EXPECT_EQ(menu->ButtonLinks()->Count(), 2);
}

/// A menu with five commands and three pane entries, at half the items' width.
class AppMenuPaneTest : public AppMenuTest
{
protected:
    // Everything is set up before the menu opens, because the window builds its pane from the
    // list, the entries and the ratio at that moment.
    AppMenuPaneTest()
    {
        for (const char *command : {"New", "Open", "Save", "Save as", "Close"}) {
            Menu->Links->AddItem(AddItem(QString::fromLatin1(command)));
        }
        Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent"));
        // Without numbers the captions are the bare names, which the tests compare letter for
        // letter.
        Menu->PaneList->ShowNumbers = false;
        // The list has one handler for all of its entries and tells them apart by its index, which
        // counts from zero: a click on the second entry logs "pane 1".
        Menu->PaneList->OnClick = [this](TObject *) {
            Log.push_back("pane " + std::to_string(Menu->PaneList->ItemIndex()));
        };
        for (const char *name : {"First.wav", "Second.wav", "Third.wav"}) {
            Menu->AddEntry(QString::fromLatin1(name));
        }
        Menu->PaneRatio = 0.5;
        Window = Menu->Open();
        Pane = Window->ExtraPane();
    }

    // Both pointers belong to the opening made in the constructor. A test that reopens the menu
    // must take the window anew, and the pane as well if it uses it; a test that closes the menu
    // watches the window through a link scope before asking it anything.
    TqxBarApplicationMenuControl *Window = nullptr;
    TqxBarExtraPaneControl *Pane = nullptr;
};

TEST_F(AppMenuPaneTest, ThePaneFillsItsRectangleAndStacksItsEntriesFromTheTop)
{
    ASSERT_NE(Pane, nullptr);
    EXPECT_EQ(Pane->GetApplicationMenuControl(), Window);
    EXPECT_EQ(Pane->GetPainter(), Window->GetPainter());
    EXPECT_EQ(Pane->GetBehaviorFlags(), 158);
    // The pane's dock site stands on the pane's rectangle and its one toolbar fills it.
    const TRect rect = Window->ExtraPaneRect();
    TqxBarExtraPaneDockControl *site = Window->ExtraPaneDockControl();
    ASSERT_NE(site, nullptr);
    EXPECT_EQ(Pane->DockControl(), site);
    // The site keeps a position and a size, so its right and bottom are summed up here to compare
    // with the pane's rectangle in the menu.
    EXPECT_EQ(
        (TRect{
            site->Left(), site->Top(), site->Left() + site->Width(), site->Top() + site->Height()}),
        rect);
    // The pane's position is relative to its dock site, hence the zero origin. With that origin,
    // width and height can stand in the places of right and bottom.
    EXPECT_EQ((TRect{Pane->Left(), Pane->Top(), Pane->Width(), Pane->Height()}),
              (TRect{0, 0, rect.Width(), rect.Height()}));
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    // The list's own link takes no room; its label and entries stack from the top.
    ASSERT_EQ(links->Count(), 5);
    EXPECT_TRUE(links->Links(0)->ItemRect().IsEmpty());
    // Holds the bottom of the entry before. An entry may start lower than that, as one beginning a
    // group leaves a strip above itself, but it may not overlap its predecessor.
    Integer top = 0;
    for (Integer i = 1; i < links->Count(); ++i) {
        const TRect item = links->Links(i)->ItemRect();
        EXPECT_EQ(item.Left, 2) << i;
        EXPECT_EQ(item.Right, rect.Width()) << i;
        if (i == 1) {
            EXPECT_EQ(item.Top, 0);
        } else {
            EXPECT_GE(item.Top, top) << i;
        }
        EXPECT_GT(item.Bottom, item.Top) << i;
        top = item.Bottom;
    }
    Window->Repaint();
    Pane->Repaint();
}

TEST_F(AppMenuPaneTest, TabWalksThePaneDownAndUpGoesBack)
{
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    // Index 2 is the first entry, after the list's own link at 0 and its label at 1. Tab therefore
    // leads to "Second.wav", Down to "Third.wav" and Up back again.
    Pane->SetSelectedControl(links->Links(2)->Control());
    Pane->Perform(WM_KEYDOWN, VK_TAB, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Second.wav");
    Pane->Perform(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Third.wav");
    Pane->Perform(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(SelectedCaption(Pane), "Second.wav");
}

TEST_F(AppMenuPaneTest, EscapeInThePaneClosesTheWholeMenu)
{
    TqcObjectLinkScope windowAlive(Window);
    Pane->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    // Closing may free the window or only hide it, and both count. The scope has to be asked
    // first: Visible() is reached only while the window still exists.
    EXPECT_TRUE(!windowAlive.Alive() || !Window->Visible());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(AppMenuPaneTest, ClickingAPaneEntryRunsTheListWithItsIndexAndClosesTheMenu)
{
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    // The list's own link, the label with its caption, then one link per entry.
    ASSERT_EQ(links->Count(), 5);
    EXPECT_EQ(links->Links(1)->Item(), Menu->PaneList->CaptionLabel());
    TqcObjectLinkScope windowAlive(Window);
    // Two links stand before the entries, so link 3 is the entry with index 1, the number expected
    // in the log.
    ClickLink(links->Links(3));
    EXPECT_EQ(Log, (std::vector<std::string>{"pane 1"}));
    EXPECT_TRUE(!windowAlive.Alive() || !Window->Visible());
}

TEST_F(AppMenuPaneTest, ThePointerSelectsPaneEntries)
{
    TqxBarItemLinks *links = Window->GetExtraPaneLinks();
    HoverLink(links->Links(4));
    EXPECT_EQ(SelectedCaption(Pane), "Third.wav");
}

TEST_F(AppMenuTest, PaneEntriesShowTheirTextsUnderTheListCaption)
{
    struct TCase
    {
        const char *What;
        const char *Text;
        const char *FileName;
        Integer ImageIndex;
        const char *Shown;
        TqxBarPaintStyle Style;
    } cases[] = {
        {"display text", "Mix down", "/audio/take.wav", -1, "Mix down", psStandard},
        {"file name without folder and extension",
         "",
         "/audio/take.two.wav",
         -1,
         "take.two",
         psStandard},
        {"with an image", "Mix down", "", 3, "Mix down", psCaptionGlyph},
    };
    for (const TCase &c : cases) {
        // All cases share one menu, so the entries of the case before are dropped and a new list
        // item is made; otherwise the count of four links below would not hold.
        Menu->Entries.clear();
        Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent"));
        Menu->PaneList->ShowNumbers = false;
        Menu->AddEntry(QString::fromLatin1(c.Text), QString::fromLatin1(c.FileName), c.ImageIndex);
        Menu->AddEntry(QStringLiteral("Other"));
        Menu->PaneRatio = 1;
        TqxBarApplicationMenuControl *menu = Menu->Open();
        TqxBarItemLinks *links = menu->GetExtraPaneLinks();
        ASSERT_EQ(links->Count(), 4) << c.What;
        EXPECT_EQ(links->Links(1)->Item()->Caption(), QStringLiteral("Recent")) << c.What;
        TqxBarItem *entry = links->Links(2)->Item();
        EXPECT_EQ(entry->Caption(), QString::fromLatin1(c.Shown)) << c.What;
        EXPECT_EQ(entry->PaintStyle(), c.Style) << c.What;
        // "Other" has no image of its own, yet it takes the same style as the entry before it: a
        // single entry with an image switches the whole list to caption and glyph.
        EXPECT_EQ(links->Links(3)->Item()->PaintStyle(), c.Style) << c.What;
        EXPECT_EQ(entry->ImageIndex(), c.ImageIndex) << c.What;
        // The list's own entry gives its place to its entries.
        EXPECT_TRUE(links->Links(0)->ItemRect().IsEmpty()) << c.What;
        // The menu is closed at the end of each round so that the next case opens a window with
        // its own entries.
        Menu->Links->FreeBarControl();
    }
}

TEST_F(AppMenuTest, TheDisplayTextHandlerHasTheLastWord)
{
    Menu->PaneList = AddItem<TqxBarExtraPaneListItem>(QStringLiteral("Recent"));
    Menu->PaneList->ShowNumbers = false;
    // The handler receives the text worked out so far and may replace it. Emptying it does not
    // leave a blank entry: the file name steps in afterwards, so "Kept" with "/a/fallback.wav" is
    // shown as "fallback".
    Menu->PaneList->OnGetDisplayText
        = [](TqxBarExtraPaneListItem *, Integer AIndex, QString &AText) {
              AText = AIndex == 0 ? QString() : AText.toUpper();
          };
    Menu->AddEntry(QStringLiteral("Kept"), QStringLiteral("/a/fallback.wav"));
    Menu->AddEntry(QStringLiteral("loud"));
    TqxBarApplicationMenuControl *menu = Menu->Open();
    TqxBarItemLinks *links = menu->GetExtraPaneLinks();
    ASSERT_EQ(links->Count(), 4);
    EXPECT_EQ(links->Links(2)->Item()->Caption(), QStringLiteral("fallback"));
    EXPECT_EQ(links->Links(3)->Item()->Caption(), QStringLiteral("LOUD"));
}

TEST_F(AppMenuTest, TheLibraryShowsItsApplicationMenuItemsWithTheirControlsButOffersNone)
{
    struct TCase
    {
        TClass Item;
        TClass Control;
    } cases[] = {
        {TqxBarExtraPaneListItem::StaticClass(), TqxBarContainerItemControl::StaticClass()},
        {TqxBarApplicationMenuButtonItem::StaticClass(),
         TqxBarApplicationMenuButtonControl::StaticClass()},
    };
    TqxBarItemList *list = BarItemList();
    // Design mode treats the window with the base helper's behaviour, under a class of its own.
    EXPECT_NE(dynamic_cast<const TqxBarApplicationMenuControlDesignHelper *>(
                  FindBarControlDesignHelper(TqxBarApplicationMenuControl::StaticClass())),
              nullptr);
    // The two checks belong together: the library must know which control shows each item, or a
    // link to it could not be displayed, but it must not list the item among those it offers.
    for (const TCase &c : cases) {
        EXPECT_EQ(list->FindItemControlClass(c.Item), c.Control);
        for (Integer i = 0; i < list->GetVisibleItemCount(); ++i) {
            EXPECT_NE(list->GetVisibleItemClass(i), c.Item);
        }
    }
}

/// A menu in a look with a band of buttons below its items.
class AppMenuButtonsTest : public AppMenuTest
{
protected:
    // The painter is set before opening because the height of the button band comes from the look;
    // in the plain look the band is empty and no button would be placed.
    AppMenuButtonsTest()
    {
        Menu->Painter = &Painter;
        // These items log their caption when they run, with the ampersand kept. That is why the
        // tests expect entries such as "E&xit".
        for (const char *command : {"&New recording", "&Open a recording", "&Save the mix"}) {
            Menu->Links->AddItem(Command(QString::fromLatin1(command)));
        }
        Menu->AddButton(Command(QStringLiteral("O&ptions")));
        Menu->AddButton(Command(QStringLiteral("E&xit")));
        Window = Menu->Open();
    }

    // Reads the window on each call, so after a reopening it is enough to assign Window. The index
    // counts the shown links only.
    TqxBarItemLink *ButtonLink(Integer AIndex) const
    {
        return Window->ButtonLinks()->GetShownLink(AIndex);
    }

    TBandPainter Painter;
    TqxBarApplicationMenuControl *Window = nullptr;
};

TEST_F(AppMenuButtonsTest, ButtonsStandInTheBandAndShowTheirItems)
{
    const TRect band = Window->ButtonsRect();
    ASSERT_GT(band.Height(), 0);
    ASSERT_EQ(Window->ButtonLinks()->GetShownCount(), 2);
    const TRect exit = ButtonLink(1)->ItemRect();
    EXPECT_EQ(exit.Right, band.Right);
    // The same gap of six pixels as in the placement test, here measured between the rectangles of
    // real links.
    EXPECT_EQ(ButtonLink(0)->ItemRect().Right + 6, exit.Left);
    EXPECT_EQ(ButtonLink(0)->Item()->Caption(), QStringLiteral("O&ptions"));
    EXPECT_NE(dynamic_cast<TqxBarApplicationMenuButtonControl *>(ButtonLink(0)->Control()),
              nullptr);
    // Opening the menu may already have painted it, so the record is emptied to count only the
    // drawing of the next call.
    Painter.DrawnButtons.clear();
    Window->Repaint();
    EXPECT_EQ(Painter.DrawnButtons.size(), 2u);
}

TEST_F(AppMenuButtonsTest, ClickingAButtonRunsItsItemAndClosesTheMenu)
{
    TqcObjectLinkScope windowAlive(Window);
    // The button runs the item it was made from, not its internal one, so the log shows that
    // item's caption.
    ClickLink(ButtonLink(1));
    EXPECT_EQ(Log, (std::vector<std::string>{"E&xit"}));
    EXPECT_TRUE(!windowAlive.Alive() || !Window->Visible());
}

TEST_F(AppMenuButtonsTest, AButtonFollowsItsItemAndAFixedWidth)
{
    Menu->Links->FreeBarControl();
    TqxBarButton *options = Menu->Buttons.Items(0)->Item();
    options->SetEnabled(false);
    options->SetCaption(QStringLiteral("Settings"));
    // A set width replaces the one measured from the caption.
    Menu->Buttons.Items(1)->SetWidth(70);
    Window = Menu->Open();
    EXPECT_EQ(ButtonLink(0)->Item()->Caption(), QStringLiteral("Settings"));
    EXPECT_FALSE(ButtonLink(0)->Item()->GetEnabled());
    EXPECT_EQ(ButtonLink(1)->ItemRect().Width(), 70);
    // A disabled button does not run.
    ClickLink(ButtonLink(0));
    EXPECT_TRUE(Log.empty());
}

TEST_F(AppMenuButtonsTest, AButtonFollowsChangesOfItsItemWhileTheMenuIsOpen)
{
    // The menu stays open throughout: the internal item has to follow each change at once, without
    // being refilled by a new opening.
    TqxBarButton *options = Menu->Buttons.Items(0)->Item();
    options->SetCaption(QStringLiteral("Settings"));
    EXPECT_EQ(ButtonLink(0)->Item()->Caption(), QStringLiteral("Settings"));
    options->SetVisible(ivNever);
    EXPECT_FALSE(Menu->Buttons.Items(0)->InternalItem()->IsActuallyVisible());
    // A freed item leaves its button empty and hidden.
    delete Menu->Buttons.Items(1)->Item();
    // The button outlives its item and lets go of the pointer. Its internal item remains too, so
    // the open menu's link still has something to show, though hidden and without a caption.
    EXPECT_EQ(Menu->Buttons.Items(1)->Item(), nullptr);
    EXPECT_FALSE(Menu->Buttons.Items(1)->InternalItem()->IsActuallyVisible());
    EXPECT_TRUE(Menu->Buttons.Items(1)->InternalItem()->Caption().isEmpty());
}

TEST_F(AppMenuButtonsTest, AButtonIsDrawnInARowWithTheWidthItsContentNeeds)
{
    // Taken while no width is set, so this is what the caption alone needs. It must be read before
    // the menu is closed, as the link is looked up through the window.
    const Integer natural = ButtonLink(1)->ItemRect().Width();
    Menu->Links->FreeBarControl();
    Menu->Buttons.Items(1)->SetWidth(natural + 30);
    Window = Menu->Open();
    Painter.DrawnButtons.clear();
    Painter.DrawnParams.clear();
    Window->Repaint();
    ASSERT_EQ(Painter.DrawnButtons.size(), 2u);
    // The painter gets two widths: the rectangle has the set one, the parameters the one the
    // content needs. If the caption needs 40, the rectangle is 70 wide and the parameter still
    // says 40.
    EXPECT_EQ(Painter.DrawnButtons[1].Width(), natural + 30);
    // Drawn as in a row, not as a menu item, with the width its caption needs.
    EXPECT_EQ(Painter.DrawnParams[1], (std::pair<Integer, Integer>{ptHorz, natural}));
    EXPECT_EQ(Painter.DrawnParams[0].first, ptHorz);
}

TEST_F(AppMenuButtonsTest, AButtonTheSelectionReachesIsDrawnAsAButtonNeverAsAMenuEntry)
{
    HWND window = Window->Handle();
    // Carries out any painting still pending before the records are emptied, so that what they
    // hold later was caused by the hover alone.
    UpdateWindow(window);
    Painter.DrawnButtons.clear();
    Painter.MenuItemFrames.clear();
    HoverLink(ButtonLink(1));
    ASSERT_EQ(SelectedCaption(Window), "E&xit");
    // Selecting only marks the button for repainting; this call draws it now, before the records
    // are counted.
    UpdateWindow(window);
    const TqxBarItemControl *exit = ButtonLink(1)->Control();
    EXPECT_EQ(std::count(Painter.MenuItemFrames.begin(), Painter.MenuItemFrames.end(), exit), 0);
    // Exactly one drawing is expected: none would mean the selection is not shown, two that the
    // button was painted more often than the change needs.
    EXPECT_EQ(std::count(Painter.DrawnButtons.begin(),
                         Painter.DrawnButtons.end(),
                         ButtonLink(1)->ItemRect()),
              1);
}

TEST_F(AppMenuButtonsTest, ButtonsAreTheMenusOwnControlsForThePointerAndEnter)
{
    TqxBarItemControl *exit = ButtonLink(1)->Control();
    EXPECT_TRUE(Window->ContainsItemControl(exit));
    EXPECT_FALSE(Window->ContainsItemControl(nullptr));
    // The window finds a button under the pointer just as it finds a command, although buttons are
    // kept in links of their own.
    EXPECT_EQ(Window->GetControlAtPos(Centre(ButtonLink(1)->ItemRect())), exit);
    HoverLink(ButtonLink(1));
    EXPECT_EQ(SelectedCaption(Window), "E&xit");
    // Hovering goes from a button to a command and back, which shows that both kinds share the one
    // selection of the window. Enter then runs whatever was selected last.
    HoverLink(Menu->Links->GetShownLink(0));
    EXPECT_EQ(SelectedCaption(Window), "&New recording");
    HoverLink(ButtonLink(0));
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, (std::vector<std::string>{"O&ptions"}));
}

TEST_F(AppMenuButtonsTest, AButtonsKeyTipStandsAtItsCentre)
{
    auto *helper = dynamic_cast<TqxBarApplicationMenuControlAccessibilityHelper *>(
        GetBarObjectHelper(Window));
    ASSERT_NE(helper, nullptr);
    TPoint point;
    Byte horz = 0;
    Byte vert = 0;
    helper->GetItemKeyTipPosition(ButtonLink(1)->Control(), point, horz, vert);
    const TRect rect = ButtonLink(1)->ItemRect();
    // Key tips are placed on the screen while link rectangles are relative to the window, so the
    // centre is converted before comparing.
    EXPECT_EQ(point, Window->ClientToScreen(Centre(rect)));
    EXPECT_EQ(horz, 1);
    EXPECT_EQ(vert, 2);
    // A command's stands in its glyph column, as in any menu.
    helper->GetItemKeyTipPosition(Menu->Links->GetShownLink(0)->Control(), point, horz, vert);
    // The second call overwrites the same variables, and the different vertical value tells a
    // command's tip from a button's.
    EXPECT_EQ(vert, 1);
}

TEST_F(AppMenuButtonsTest, AButtonsAccessKeyRunsIt)
{
    // Only one caption marks X, so the key runs the button at once instead of merely selecting it.
    PressKey('X');
    EXPECT_EQ(Log, (std::vector<std::string>{"E&xit"}));
}

TEST_F(AppMenuButtonsTest, AKeySharedByAnItemAndAButtonOnlySelectsInTurn)
{
    // "&Open" and "O&ptions": the O of Open, the P of Options; make the key shared.
    Menu->Buttons.Items(0)->Item()->SetCaption(QStringLiteral("&Options"));
    Menu->Links->FreeBarControl();
    Window = Menu->Open();
    // The search covers commands and buttons as one sequence. The first press takes the command,
    // the next goes on from the selection to the button, and neither runs because the key is not
    // unique.
    PressKey('O');
    EXPECT_EQ(SelectedCaption(Window), "&Open a recording");
    PressKey('O');
    EXPECT_EQ(SelectedCaption(Window), "&Options");
    EXPECT_TRUE(Log.empty());
}

TEST_F(AppMenuPaneTest, AnEntrysAccessKeyRunsItFromTheMenu)
{
    Menu->Links->FreeBarControl();
    // Numbers shown before the entries double as their access keys and count from one, while the
    // list's index counts from zero. Key 3 thus logs "pane 2".
    Menu->PaneList->ShowNumbers = true;
    Window = Menu->Open();
    PressKey('3');
    EXPECT_EQ(Log, (std::vector<std::string>{"pane 2"}));
}

TEST_F(AppMenuKeysTest, UpDownAndTabWalkTheItemsThePaneAndTheButtonsInACycle)
{
    // The steps build on each other, each starting where the one before ended. Up from the top
    // command wraps to the last button, and Down from that button returns to the top, which closes
    // the cycle.
    struct TStep
    {
        Word Key;
        const char *Selected;
    } steps[] = {
        {VK_DOWN, "New recording"},
        {VK_UP, "Exit"},
        {VK_UP, "Options"},
        {VK_UP, "Second.wav"},
        {VK_UP, "First.wav"},
        {VK_UP, "Open a recording"},
        {VK_DOWN, "First.wav"},
        {VK_TAB, "Second.wav"},
        {VK_DOWN, "Options"},
        {VK_DOWN, "Exit"},
        {VK_DOWN, "New recording"},
    };
    for (const TStep &step : steps) {
        PressKey(step.Key);
        EXPECT_EQ(Selection(), step.Selected);
        // One selection at a time, in the menu or in the pane.
        EXPECT_TRUE(SelectedCaption(Window).empty()
                    || SelectedCaption(Window->ExtraPane()).empty());
    }
}

TEST_F(AppMenuKeysTest, ThePaneIsInTheMenusChainAndSharesOneSelectionWithIt)
{
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    TqxBarItemLinks *paneLinks = Window->GetExtraPaneLinks();
    TqxBarItemControl *first = paneLinks->Links(2)->Control();
    EXPECT_TRUE(pane->IsInActiveChain());
    EXPECT_TRUE(pane->ContainsItemControl(first));
    // Containment is asked per window: the menu does not claim the pane's entries, even though
    // both take part in one selection.
    EXPECT_FALSE(Window->ContainsItemControl(first));
    // The pane searches access keys over the whole menu.
    bool notUnique = false;
    // The caption is given an access key here so that there is something for the pane to find
    // outside its own links.
    Menu->Buttons.Items(1)->Item()->SetCaption(QStringLiteral("E&xit"));
    TqxBarItemLink *found = pane->FindAccessKeyLink('X', 0, notUnique, nullptr);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Item()->Caption(), QStringLiteral("E&xit"));
    HoverLink(Menu->Links->GetShownLink(1));
    EXPECT_EQ(SelectedCaption(Window), "Import");
    HoverLink(paneLinks->Links(2));
    EXPECT_EQ(SelectedCaption(pane), "First.wav");
    // Selecting in one window must clear the other, and it is checked both on entering the pane
    // and on leaving it.
    EXPECT_EQ(SelectedCaption(Window), "");
    HoverLink(Window->ButtonLinks()->GetShownLink(0));
    EXPECT_EQ(SelectedCaption(Window), "Options");
    EXPECT_EQ(SelectedCaption(pane), "");
}

TEST_F(AppMenuKeysTest, LeftAndRightMoveToTheNearestEntryBesideTheSelection)
{
    TqxBarItemLinks *paneLinks = Window->GetExtraPaneLinks();
    // Pane and menu are separate windows whose coordinates start at different points, so rows can
    // only be compared on the screen. The result is the middle of the link's height.
    const auto rowOf = [](TqxBarItemLink *ALink) {
        const TRect rect = ALink->ItemRect();
        const TPoint origin = ALink->BarControl()->ClientToScreen(TPoint{0, 0});
        return (rect.Top + rect.Bottom) / 2 + origin.Y;
    };
    // The command beside the first pane entry: the one whose row holds the entry's middle.
    const Integer firstRow = rowOf(paneLinks->Links(2));
    std::string besideFirst;
    for (Integer i = 0; i < Menu->Links->GetShownCount(); ++i) {
        TqxBarItemLink *link = Menu->Links->GetShownLink(i);
        const TPoint origin = Window->ClientToScreen(TPoint{0, 0});
        // The top edge counts as part of a row and the bottom edge does not. With rows from 10 to
        // 30 and 30 to 50, a middle of 30 belongs to the second only.
        if (link->ItemRect().Top + origin.Y <= firstRow
            && firstRow < link->ItemRect().Bottom + origin.Y) {
            besideFirst = link->Item()->Caption().toStdString();
        }
    }
    // Without a command beside the entry the expectation for Left would be an empty name, so the
    // test stops here.
    ASSERT_FALSE(besideFirst.empty());
    HoverLink(paneLinks->Links(2));
    PressKey(VK_LEFT);
    EXPECT_EQ(Selection(), besideFirst);
    PressKey(VK_RIGHT);
    EXPECT_EQ(Selection(), "First.wav");
    // Nothing stands right of the pane: the selection stays.
    PressKey(VK_RIGHT);
    EXPECT_EQ(Selection(), "First.wav");
    // A button looks for its neighbour over the height of the items: the buttons below the
    // pane's entries lead to the commands at their left.
    HoverLink(Window->ButtonLinks()->GetShownLink(1));
    PressKey(VK_LEFT);
    ASSERT_NE(Window->GetSelectedControl(), nullptr);
    // Which command is reached depends on the heights in this look, so it is only required that
    // the selection lands on one of the menu's commands.
    EXPECT_TRUE(Menu->Links->HasItemControl(Window->GetSelectedControl()));
}

TEST_F(AppMenuKeysTest, APaneEntryThatBeginsAGroupHasThePanesGripAboveIt)
{
    // One entry leaves room below the list for a command put in the pane bar after it, in a
    // group of its own.
    Menu->Links->FreeBarControl();
    Menu->Entries.pop_back();
    Window = Menu->Open();
    TqxBarExtraPaneControl *pane = Window->ExtraPane();
    // This link goes straight into the open pane's bar and is not one of the list's entries.
    TqxBarItemLink *added = Window->GetExtraPaneLinks()->AddItem(Command(QStringLiteral("Pin")));
    added->SetBeginGroup(true);
    // The link was added after the pane had been laid out, so its rectangle is only valid once the
    // layout is computed again.
    pane->CalcLayout();
    const TRect rect = added->ItemRect();
    ASSERT_FALSE(rect.IsEmpty());
    Painter.Grips.clear();
    pane->Repaint();
    const Integer space = Painter.GetToolbarSeparatorSize();
    // The list's first entry begins a group below its caption, and the command too: each
    // strip lies right above its entry, as wide as the entry.
    const TRect first = Window->GetExtraPaneLinks()->Links(2)->ItemRect();
    // A strip ends where its entry begins and is as high as the painter's separator: with a size
    // of 6 and an entry at 40 it runs from 34 to 40.
    const std::vector<std::pair<TRect, bool>> expected{
        {TRect{first.Left, first.Top - space, first.Right, first.Top}, false},
        {TRect{rect.Left, rect.Top - space, rect.Right, rect.Top}, false},
    };
    EXPECT_EQ(Painter.Grips, expected);
    ASSERT_EQ(pane->ViewInfo()->GetSeparatorCount(), 2);
    // Separators count from zero in order from the top, so this is the command's. The layout must
    // hold the same bounds that were painted.
    EXPECT_EQ(pane->ViewInfo()->Separator(1).Bounds, expected[1].first);
}

TEST_F(AppMenuKeysTest, EnterRunsTheSelectedPaneEntryOrButton)
{
    // Three Ups lead from the top command to "Second.wav", by way of "Exit" and "Options". The
    // fourth is needed because the first one after opening is spent on entering the menu.
    for (Word key : {VK_UP, VK_UP, VK_UP, VK_UP}) {
        PressKey(key);
    }
    ASSERT_EQ(Selection(), "Second.wav");
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, (std::vector<std::string>{"pane 1"}));

    // Enter has closed the menu and left its line in the log, so the second half starts with an
    // empty log and a new window.
    Log.clear();
    Window = Menu->Open();
    // Again one key to enter the menu and one to wrap round to the last button.
    PressKey(VK_UP);
    PressKey(VK_UP);
    ASSERT_EQ(Selection(), "Exit");
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, (std::vector<std::string>{"Exit"}));
}

} // namespace
