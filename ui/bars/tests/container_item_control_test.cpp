/*
 * Exercises items that open menus or expand inside them: a recent-files list on a toolbar, in a
 * menu and while customizing, then sub items and a plain list with its data event. The fixture
 * links the same list into a toolbar and into the File menu. Tests open a menu through the toolbar
 * control's DropDown, read captions, shown links and rectangles from the menu's links, and close
 * it with CloseUp before opening it afresh. Links are addressed by position, so the order in which
 * the fixture adds them matters.
 */
#include "ui/bars/windows/container_item_control.h"

#include "bar_fixture.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/sub_menu_control.h"

namespace {

/// A toolbar that carries a recent-files list and a "File" sub item whose menu holds the same
/// list between two commands.
class ContainerItemControlTest : public TBarFixture
{
protected:
    ContainerItemControlTest()
    {
        Form->Show();
        Recent = AddItem<TqxBarMRUListItem>(QStringLiteral("Recent"));
        // The list puts the path added last on top: a.wav, added second, is expected as entry &1
        // and b.wav as &2.
        for (const char *path : {"/m/b.wav", "/m/a.wav"}) {
            Recent->AddItem(QString::fromLatin1(path));
        }
        File = AddItem<TqxBarSubItem>(QStringLiteral("File"));
        File->ItemLinks()->AddItem(AddItem(QStringLiteral("Open")));
        File->ItemLinks()->AddItem(Recent);
        File->ItemLinks()->AddItem(AddItem(QStringLiteral("Exit")));
        Tools = AddBar(QStringLiteral("Tools"));
        // Toolbar link 0 is File and link 1 is the list; inside File, 0 is Open, 1 the list and 2
        // Exit. The tests rely on these positions.
        Tools->ItemLinks()->AddItem(File);
        Tools->ItemLinks()->AddItem(Recent);
        Tools->Show();
    }

    TqxBarItemControl *ToolbarControl(Integer AIndex) const
    {
        return Tools->ItemLinks()->Links(AIndex)->Control();
    }

    /// Opens the "File" menu from the toolbar.
    TqxBarSubMenuControl *OpenFile()
    {
        auto *control = dynamic_cast<TqxBarSubItemControl *>(ToolbarControl(0));
        // The ASSERT macros of GoogleTest need a function returning void, so callers make the
        // fatal check on the returned menu themselves.
        EXPECT_NE(control, nullptr);
        control->DropDown(false);
        return control->SubMenu();
    }

    // Walks all links by position, shown or not, so the list's own link appears in the result even
    // when the menu gives it no room.
    static QStringList Captions(TqxBarItemLinks *ALinks)
    {
        QStringList result;
        for (Integer i = 0; i < ALinks->Count(); ++i) {
            result << ALinks->Links(i)->Item()->Caption();
        }
        return result;
    }

    TqxBarMRUListItem *Recent = nullptr;
    TqxBarSubItem *File = nullptr;
    TqxBar *Tools = nullptr;
};

} // namespace

TEST_F(ContainerItemControlTest, OnAToolbarTheListIsAButtonThatOpensItsOwnMenu)
{
    auto *control = dynamic_cast<TqxBarContainerItemControl *>(ToolbarControl(1));
    ASSERT_NE(control, nullptr);
    const TRect rect = Tools->ItemLinks()->Links(1)->ItemRect();
    EXPECT_GT(rect.Width(), 0);
    EXPECT_GT(rect.Height(), 0);
    EXPECT_EQ(control->GetCaption(), QStringLiteral("Recent"));

    // Twice: the second opening shows the entries once, not again behind the first ones.
    for (int round = 0; round < 2; ++round) {
        control->DropDown(false);
        auto *menu = dynamic_cast<TContainerItemSubMenuControl *>(control->SubMenu());
        ASSERT_NE(menu, nullptr) << round;
        EXPECT_EQ(menu->ContainerItem(), Recent);
        EXPECT_FALSE(menu->IsCustomizing());
        EXPECT_EQ(Captions(menu->ItemLinks()),
                  (QStringList{QStringLiteral("&1 /m/a.wav"), QStringLiteral("&2 /m/b.wav")}))
            << round;
        control->CloseUp(true);
        EXPECT_EQ(control->SubMenu(), nullptr);
        // Closing must take the entries out of the list's links again, or the next round would
        // find them already there.
        EXPECT_EQ(Recent->ItemLinks()->Count(), 0) << round;
    }

    // An entry clicked after its window closed still runs the list's click.
    control->DropDown(false);
    // The item is fetched while the menu is open but clicked after it closes, so it has to outlive
    // the window. Link 1 is "&2 /m/b.wav", hence the expected ItemIndex of 1.
    TqxBarItem *second = control->SubMenu()->ItemLinks()->Links(1)->Item();
    control->CloseUp(true);
    Integer clicks = 0;
    Recent->OnClick = [&clicks](TObject *) { ++clicks; };
    second->Click();
    EXPECT_EQ(Recent->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

// One File menu passes through four states in turn: list shown, list link hidden, list empty, list
// moved to the top. Each step builds on the links and group starts the previous one left, and the
// menu is closed between them so that the next opening lays it out anew.
TEST_F(ContainerItemControlTest, InAMenuTheEntriesStandInTheListsPlaceWithOneGroupGap)
{
    // As in the program's File menu: a group line above the list and one above Exit.
    File->ItemLinks()->Links(1)->SetBeginGroup(true);
    File->ItemLinks()->Links(2)->SetBeginGroup(true);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    TqxBarItemLinks *links = menu->ItemLinks();
    EXPECT_EQ(Captions(links),
              (QStringList{QStringLiteral("Open"),
                           QStringLiteral("Recent"),
                           QStringLiteral("&1 /m/a.wav"),
                           QStringLiteral("&2 /m/b.wav"),
                           QStringLiteral("Exit")}));
    // The list's own link is out of the shown ones and takes no room, nor does its group start.
    TqxBarItemLink *own = links->Links(1);
    EXPECT_EQ(own->GetShownIndex(), -1);
    EXPECT_TRUE(own->ItemRect().IsEmpty());
    const TRect open = links->Links(0)->ItemRect();
    // Kept for the last step, where the list's first entry must start at the height Open has here.
    const Integer firstEntryTop = open.Top;
    // The gap between the last entry and Exit serves as the measure for the other gaps, so no
    // pixel size is fixed in the test.
    const Integer groupGap = links->Links(4)->ItemRect().Top - links->Links(3)->ItemRect().Bottom;
    EXPECT_GT(groupGap, 0);
    EXPECT_EQ(links->Links(2)->ItemRect().Top - open.Bottom, groupGap);
    static_cast<TqxBarSubItemControl *>(ToolbarControl(0))->CloseUp(true);
    // The link is read after its menu has closed, so it belongs to the File item's lasting links
    // and not to the menu window.
    EXPECT_EQ(own->GetShownIndex(), 1) << "back in its place once the menu closed";

    // A hidden link of the list is no showable link: its entries stay out of the menu too.
    File->ItemLinks()->Links(1)->SetVisible(false);
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    links = menu->ItemLinks();
    ASSERT_EQ(links->GetShownCount(), 2);
    EXPECT_EQ(links->GetShownLink(0)->Item()->Caption(), QStringLiteral("Open"));
    EXPECT_EQ(links->GetShownLink(1)->Item()->Caption(), QStringLiteral("Exit"));
    static_cast<TqxBarSubItemControl *>(ToolbarControl(0))->CloseUp(true);
    // Shown again, so that the next step tests an empty list and not a hidden one.
    File->ItemLinks()->Links(1)->SetVisible(true);

    // An empty list leaves one group gap before Exit, not two.
    Recent->Items()->Clear();
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    links = menu->ItemLinks();
    // The list's link and Exit both begin a group with nothing between them. Only Open and Exit
    // are shown, and the distance between them must be a single groupGap.
    ASSERT_EQ(links->GetShownCount(), 2);
    EXPECT_EQ(links->GetShownLink(1)->ItemRect().Top - links->GetShownLink(0)->ItemRect().Bottom,
              groupGap);
    static_cast<TqxBarSubItemControl *>(ToolbarControl(0))->CloseUp(true);

    // A list at the top of a menu: its first entry opens the menu with no gap above it.
    Recent->AddItem(QStringLiteral("/m/c.wav"));
    // The link still begins a group from the first step, so this also shows that a group start on
    // the topmost entry adds no space.
    File->ItemLinks()->Links(1)->SetIndex(0);
    menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    links = menu->ItemLinks();
    ASSERT_EQ(links->GetShownLink(0)->Item()->Caption(), QStringLiteral("&1 /m/c.wav"));
    EXPECT_EQ(links->GetShownLink(0)->ItemRect().Top, firstEntryTop);
}

TEST_F(ContainerItemControlTest, WhileCustomizingTheListHasAnEntryOfItsOwn)
{
    // Customizing is switched on before the menu opens, since the opening decides whether the list
    // expands. The count stays at 3 here, where expanding two entries would make it 5.
    Manager->SetIsCustomizing(true);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ItemLinks()->Count(), 3);
    TqxBarItemLink *own = menu->ItemLinks()->Links(1);
    auto *control = dynamic_cast<TqxBarContainerItemControl *>(own->Control());
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsExpandedInPlace());
    EXPECT_EQ(control->GetCaption(), QStringLiteral("(Recent)"));
    EXPECT_EQ(own->ItemRect().Height(), menu->ItemLinks()->Links(0)->ItemRect().Height());
    EXPECT_GT(own->ItemRect().Width(), 0);
    EXPECT_TRUE(control->CanSelect());
    // The entry can be picked up and moved, but it opens nothing while customizing.
    control->DropDown(false);
    EXPECT_EQ(control->SubMenu(), nullptr);
    EXPECT_EQ(Recent->ItemLinks()->Count(), 0);
}

TEST_F(ContainerItemControlTest, WhileCustomizingTheListsEntryHasNoSubMenuArrow)
{
    // A sub item's entry beside it shows where the arrow would stand.
    auto *more = AddItem<TqxBarSubItem>(QStringLiteral("More"));
    more->ItemLinks()->AddItem(AddItem(QStringLiteral("Inner")));
    // The new sub item becomes link 3, after Open, the list and Exit.
    File->ItemLinks()->AddItem(more);
    Manager->SetIsCustomizing(true);
    TqxBarSubMenuControl *menu = OpenFile();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->ItemLinks()->Count(), 4);
    HWND window = menu->Handle();
    // Paints the window at once; without it GetPixel could read a surface where the entries are
    // not drawn yet.
    UpdateWindow(window);
    HDC dc = GetDC(window);
    // GetPixel returns a plain RGB value, so the system colour constant has to be resolved before
    // the two can be compared.
    const COLORREF text = ColorToRGB(clMenuText);
    // Dark pixels in the right quarter of an entry, where only the arrow can stand.
    const auto arrowPixels = [&](Integer AIndex) {
        const TRect r = menu->ItemLinks()->Links(AIndex)->ItemRect();
        Integer count = 0;
        for (Integer y = r.Top; y < r.Bottom; ++y) {
            for (Integer x = r.Right - r.Width() / 4; x < r.Right; ++x) {
                count += GetPixel(dc, x, y) == text ? 1 : 0;
            }
        }
        return count;
    };
    // This count proves that the scan finds an arrow where there is one; without it the zero for
    // the list's entry would mean little.
    EXPECT_GT(arrowPixels(3), 0) << "the sub item's arrow";
    EXPECT_EQ(arrowPixels(1), 0) << "the list's entry";
    ReleaseDC(window, dc);
}

TEST_F(ContainerItemControlTest, AnOpenSubItemLooksPressedOnlyWhileTheButtonIsHeldOnIt)
{
    auto *control = dynamic_cast<TqxBarSubItemControl *>(ToolbarControl(0));
    ASSERT_NE(control, nullptr);
    HWND window = Tools->Control()->Handle();
    const TRect rect = control->GetItemRect();
    const TPoint centre{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    // Recalculates the draw parameters on each call, so the answer reflects the mouse state of
    // that moment. The IsDroppedDown check at the end reads what the last call left.
    auto pressedLook = [control] {
        control->CalcDrawParams(true);
        return control->DrawParams()->IsPressedLook;
    };
    SimulateMouse(window, WM_MOUSEMOVE, centre);
    SimulateMouse(window, WM_LBUTTONDOWN, centre);
    ASSERT_NE(control->SubMenu(), nullptr);
    EXPECT_TRUE(pressedLook());
    SimulateMouse(window, WM_LBUTTONUP, centre);
    ASSERT_NE(control->SubMenu(), nullptr) << "the menu stays open after the release";
    EXPECT_FALSE(pressedLook());
    EXPECT_TRUE(control->DrawParams()->IsDroppedDown);
}

TEST_F(ContainerItemControlTest,
       ASubItemOpenedByKeySelectsItsFirstEntryAndOnlyTheStandardStyleClosesItByAPress)
{
    struct TCase
    {
        const char *What;
        TqxBarManagerStyle Style;
        bool ByMouse;
        bool FirstSelected;
        bool OpenAfterSecondPress;
    };
    // Opening by key selects the first entry and opening by mouse does not, whatever the style.
    // The second press depends on the style alone: in bmsStandard it closes the menu, in
    // bmsOffice11 and bmsFlat the menu stays open.
    for (const TCase &c : {TCase{"standard, key", bmsStandard, false, true, false},
                           TCase{"standard, mouse", bmsStandard, true, false, false},
                           TCase{"office 2003, key", bmsOffice11, false, true, true},
                           TCase{"flat, mouse", bmsFlat, true, false, true}}) {
        SCOPED_TRACE(c.What);
        Manager->SetStyle(c.Style);
        // Fetched again in each case, after the style is set, so no control from before the change
        // is used.
        auto *control = dynamic_cast<TqxBarSubItemControl *>(ToolbarControl(0));
        ASSERT_NE(control, nullptr);
        Tools->Control()->SetSelectedControl(control);
        control->PressAndClick(c.ByMouse);
        TqxBarSubMenuControl *menu = control->SubMenu();
        ASSERT_NE(menu, nullptr);
        TqxBarItemControl *first = menu->ItemLinks()->GetFirstSelectableLink()->Control();
        EXPECT_EQ(menu->GetSelectedControl() == first, c.FirstSelected);
        control->PressAndClick(c.ByMouse);
        EXPECT_EQ(control->IsDroppedDown(), c.OpenAfterSecondPress);
        // The toolbar holds no menu mode here (the selection was set by hand): dropping the
        // selection closes the menu.
        Tools->Control()->SetSelectedControl(nullptr);
        // The next case needs a closed menu to start from, so a failure here ends the whole test.
        ASSERT_EQ(control->SubMenu(), nullptr);
    }
}

TEST_F(ContainerItemControlTest, AListLinkedTwiceInAMenuAsksForItsDataOncePerOpening)
{
    auto *sizes = AddItem<TqxBarListItem>(QStringLiteral("Sizes"));
    Integer asked = 0;
    // Each request replaces the single line with one carrying the request's number, so the caption
    // tells which request an entry came from.
    sizes->OnGetData = [&asked, sizes](TObject *) {
        ++asked;
        sizes->Items()->Clear();
        sizes->Items()->Add(QStringLiteral("Size %1").arg(asked));
    };
    File->ItemLinks()->AddItem(sizes);
    File->ItemLinks()->AddItem(AddItem(QStringLiteral("Close")));
    File->ItemLinks()->AddItem(sizes);

    for (Integer round = 1; round <= 2; ++round) {
        TqxBarSubMenuControl *menu = OpenFile();
        ASSERT_NE(menu, nullptr);
        // With two links to the list, asking once per link would already give 2 in the first
        // round.
        EXPECT_EQ(asked, round);
        // Both places show the entries of this opening's data.
        const QString entry = QStringLiteral("&1 Size %1").arg(round);
        // Skips the five links before the first Sizes: Open, Recent, its two entries and Exit.
        EXPECT_EQ(Captions(menu->ItemLinks()).mid(5),
                  (QStringList{QStringLiteral("Sizes"),
                               entry,
                               QStringLiteral("Close"),
                               QStringLiteral("Sizes"),
                               entry}))
            << round;
        static_cast<TqxBarSubItemControl *>(ToolbarControl(0))->CloseUp(true);
    }
}
