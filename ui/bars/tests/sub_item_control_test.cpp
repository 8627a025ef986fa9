// A sub item's control as it opens its menu: which bars join the menu to its opener, where the
// menu opens against its opener, and when a disabled sub item may still open.

#include "menu_fixture.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_controls.h"

#include <functional>

namespace {

// Tests how a sub item on a toolbar opens its menu, and how a menu nested in that one opens in
// turn. The fixture builds one chain that the tests share: the bar Tools, docked at the top, holds
// the sub item Effects, whose menu holds a command and then the sub item More with a command of
// its own. Menus are opened by a click on a link or through the link's control, and the resulting
// window is then read from the sub item's ItemLinks()->BarControl(). That pointer is null while
// the menu is closed, so the tests assert it before they use it.
class SubItemControlTest : public TMenuFixture
{
protected:
    SubItemControlTest()
    {
        Effects = AddItem<TqxBarSubItem>(QStringLiteral("Effects"));
        More = AddItem<TqxBarSubItem>(QStringLiteral("More"));
        Effects->ItemLinks()->AddItem(Command(QStringLiteral("Normalize")));
        // More goes in second, after the command, which is why the tests reach it as Links(1) of
        // Effects.
        Effects->ItemLinks()->AddItem(More);
        More->ItemLinks()->AddItem(Command(QStringLiteral("Reverse")));
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->ItemLinks()->AddItem(Effects);
        Tools->SetDockingStyle(dsTop);
        Tools->SetVisible(true);
    }

    // Gives null both when the link has no control and when its control is of another class, since
    // dynamic_cast passes null through. The link itself must not be null.
    static auto *SubItemControl(TqxBarItemLink *ALink)
    {
        return dynamic_cast<TqxBarSubItemControl *>(ALink->Control());
    }

    TqxBarSubItem *Effects = nullptr;
    TqxBarSubItem *More = nullptr;
    TqxBar *Tools = nullptr;
};

TEST_F(SubItemControlTest, OnlyAFlatBarJoinsTheMenuItOpensToItsOpener)
{
    struct TCase
    {
        const char *What;
        TqxBarManagerStyle Style;
        bool Joined;
    };
    for (const TCase &c :
         {TCase{"a flat look", bmsOffice11, true}, TCase{"a raised look", bmsStandard, false}}) {
        SCOPED_TRACE(c.What);
        Manager->SetStyle(c.Style);
        // The flag serves twice: it must match what the style's painter says of flat items, and
        // only then does it tell whether the menu joins its opener.
        ASSERT_EQ(Tools->Control()->GetPainter()->HasFlatItems(Tools->Control()), c.Joined);
        TqxBarItemLink *opener = Tools->ItemLinks()->Links(0);
        ClickLink(opener);
        TCustomqxBarControl *menu = Effects->ItemLinks()->BarControl();
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(SubItemControl(opener)->IsDroppedDown());
        // ItemRect is in the bar's client coordinates, so its corner is converted to the screen
        // and the size added on. An item 40 by 22 whose corner converts to (102, 53) gives the
        // rectangle 102, 53, 142, 75.
        const TRect item = opener->ItemRect();
        const TPoint origin = Tools->Control()->ClientToScreen(item.TopLeft());
        const TRect onScreen{origin.X, origin.Y, origin.X + item.Width(), origin.Y + item.Height()};
        EXPECT_EQ(menu->OwnerBounds, c.Joined ? onScreen : TRect{});

        // A menu's entries are never drawn flat: what opens from them stands apart.
        TqxBarItemLink *inner = Effects->ItemLinks()->Links(1);
        ASSERT_NE(SubItemControl(inner), nullptr);
        SubItemControl(inner)->ActivateControl(true);
        TCustomqxBarControl *next = More->ItemLinks()->BarControl();
        ASSERT_NE(next, nullptr);
        // Checked under both styles, so even the look that joined the first menu to its opener
        // must leave the nested one without owner bounds.
        EXPECT_TRUE(next->OwnerBounds.IsEmpty());
        // The next pass changes the style and opens the same sub item again, so the menus are
        // closed first.
        CloseActiveBarControl();
    }
}

TEST_F(SubItemControlTest, ADisabledSubItemOpensOnlyAtDesignTimeAndNeverOneOfTheDesignersOwn)
{
    struct TCase
    {
        const char *What;
        bool Enabled;
        bool Designing;
        bool DesignersOwn;
        // The answer expected of CanDropDown. An enabled item opens in these cases whatever the
        // other flags are; a disabled one needs Designing set and DesignersOwn clear.
        bool Opens;
    };
    const TCase cases[] = {
        {"enabled", true, false, false, true},
        {"disabled", false, false, false, false},
        {"disabled at design time", false, true, false, true},
        {"the designer's own, disabled at design time", false, true, true, false},
        {"the designer's own, enabled", true, true, true, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        Effects->SetInternal(c.DesignersOwn);
        Effects->SetEnabled(c.Enabled);
        Manager->SetDesigning(c.Designing, false);
        // Looked up after the three setters in each pass, so that no control pointer is held
        // across a change of state.
        auto *control = SubItemControl(Tools->ItemLinks()->Links(0));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->CanDropDown(), c.Opens);
    }
    // The last case leaves the manager designing and the item internal, so both are put back
    // before the fixture is torn down.
    Manager->SetDesigning(false, false);
    Effects->SetInternal(false);
    Effects->SetEnabled(true);
}

} // namespace

namespace {

TEST_F(SubItemControlTest, EveryEntryOfAMenuKeepsTheMenusRoomForItsArrow)
{
    // More has a font of its own, twice the menu's: its arrow still gets the menu's room.
    TOwnedPtr<TqcStyle> style(new TqcStyle(nullptr));
    // Doubling keeps the sign, so the font grows whether its height is given as a positive or a
    // negative number: -11 becomes -22.
    style->Font()->SetHeight(2 * Manager->Font()->Height());
    More->SetStyle(style.get());
    TqxBarItemLink *effects = Tools->ItemLinks()->Links(0);
    SubItemControl(effects)->DropDown(false);
    // The cast gives null when no menu opened as well as when the window is of another class, so
    // the one assertion covers both.
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(Effects->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    auto *more = SubItemControl(Effects->ItemLinks()->Links(1));
    ASSERT_NE(more, nullptr);
    // Were the text sizes equal, an arrow measured from More's own font would get the same room
    // and the test would prove nothing.
    ASSERT_GT(more->GetTextSize(), menu->TextSize());
    const Integer room = menu->GetPainter()->GetSubMenuArrowWidth(menu->TextSize());
    EXPECT_EQ(menu->MenuArrowWidth(), room);
    EXPECT_EQ(more->GetArrowWidth(), room);
    CloseActiveBarControl();
    // The style is freed at the end of this test body, before the fixture is torn down, so More
    // has to let go of it here.
    More->SetStyle(nullptr);
}

TEST_F(SubItemControlTest, AnOpenSubMenuTakesTheItemOptionsItLeavesUnassignedFromItsParentMenu)
{
    // Both values differ from the defaults asserted below, so one taken from the parent cannot be
    // mistaken for a default.
    Effects->ItemLinks()->ItemOptions()->SetShowShortCuts(false);
    Effects->ItemLinks()->ItemOptions()->SetSize(misLarge);
    TqxBarItemLinks *more = More->ItemLinks();
    // Not open, it has no parent menu: its own values or the defaults.
    EXPECT_TRUE(more->GetShowShortCuts());
    EXPECT_EQ(more->GetItemSize(), misNormal);

    ClickLink(Tools->ItemLinks()->Links(0));
    ASSERT_NE(Effects->ItemLinks()->BarControl(), nullptr);
    // The click goes to a link inside the open menu of Effects, and opening from there is what
    // gives More a parent menu.
    ClickLink(Effects->ItemLinks()->Links(1));
    ASSERT_NE(more->BarControl(), nullptr) << "the sub menu opened";
    EXPECT_FALSE(more->GetShowShortCuts());
    EXPECT_EQ(more->GetItemSize(), misLarge);
    EXPECT_FALSE(more->GetShowDescriptions()) << "the default, which the parent does not assign";
    // A value of its own wins over the parent's.
    more->ItemOptions()->SetShowShortCuts(true);
    EXPECT_TRUE(more->GetShowShortCuts());
    // The options are resolved one by one: assigning the short cuts on More does not cut its size
    // off from the parent.
    EXPECT_EQ(more->GetItemSize(), misLarge);
}

TEST_F(SubItemControlTest, AMenuOpensBelowATitleAndBesideAMenuEntryOrAVerticalBarsButton)
{
    TqxBarSubItem *file = AddItem<TqxBarSubItem>(QStringLiteral("File"));
    file->ItemLinks()->AddItem(Command(QStringLiteral("Open")));
    TqxBar *mainMenu = AddBar(QStringLiteral("MainMenu"));
    mainMenu->SetIsMainMenu(true);
    mainMenu->ItemLinks()->AddItem(file);
    mainMenu->SetDockingStyle(dsTop);
    mainMenu->SetVisible(true);
    // Converts through the link's own bar window, so the same helper serves a title, a menu entry
    // and a toolbar button.
    const auto screenRect = [](TqxBarItemLink *ALink) {
        const TRect rect = ALink->ItemRect();
        const TPoint origin = ALink->BarControl()->ClientToScreen(rect.TopLeft());
        return TRect{origin.X, origin.Y, origin.X + rect.Width(), origin.Y + rect.Height()};
    };
    // Where the menu's top left corner is expected: at the opener's bottom left, at its top right
    // but raised by the menu's item indent, or exactly at its top right.
    enum TSide { Below, BesideLevelWithTheText, Beside };
    struct TCase
    {
        const char *What;
        std::function<TqxBarItemLink *()> Open; // opens the menu; gives its opener
        // The links rather than their menu window, which does not exist yet when the table is
        // built.
        TqxBarItemLinks *Menu;
        TSide Side;
    };
    const TCase cases[] = {
        {"a main-menu title",
         [&] {
             ClickLink(mainMenu->ItemLinks()->Links(0));
             return mainMenu->ItemLinks()->Links(0);
         },
         file->ItemLinks(),
         Below},
        {"an entry of a menu",
         [&] {
             ClickLink(Tools->ItemLinks()->Links(0));
             TqxBarItemLink *entry = Effects->ItemLinks()->Links(1);
             SubItemControl(entry)->ActivateControl(true);
             return entry;
         },
         More->ItemLinks(),
         BesideLevelWithTheText},
        {"a button of a vertical toolbar",
         [&] {
             // Docking changes only when this case runs, so the earlier ones still find Tools at
             // the top. As the last case it need not put the bar back.
             Tools->SetDockingStyle(dsLeft);
             EXPECT_TRUE(Tools->Control()->IsVertical());
             ClickLink(Tools->ItemLinks()->Links(0));
             return Tools->ItemLinks()->Links(0);
         },
         Effects->ItemLinks(),
         Beside},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TqxBarItemLink *opener = c.Open();
        ASSERT_NE(opener, nullptr);
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(c.Menu->BarControl());
        ASSERT_NE(menu, nullptr);
        // Measured after Open has run, so a bar that was docked anew gives its present place.
        const TRect owner = screenRect(opener);
        // Below its opener the menu knows the opener's height, beside it its width: what it
        // may flip over at the work area's edge.
        TPoint expected{owner.Left, owner.Bottom};
        Integer extentX = 0;
        Integer extentY = owner.Height();
        // For an opener at 100, 50, 140, 72 on the screen, a menu below starts at (100, 72) with
        // extents 0 and 22; one beside it starts at (140, 50) with extents 40 and 0.
        if (c.Side != Below) {
            expected = TPoint{owner.Right, owner.Top};
            extentX = owner.Width();
            extentY = 0;
        }
        if (c.Side == BesideLevelWithTheText) {
            // The first entry's text, not the menu's top border, lines up with the opener.
            auto *parentMenu = dynamic_cast<TqxBarSubMenuControl *>(opener->BarControl());
            ASSERT_NE(parentMenu, nullptr);
            // With an indent of 0 this case could not be told from the plain Beside one. With an
            // indent of 3, an opener whose top is at 50 has its menu start at 47.
            ASSERT_GT(parentMenu->GetItemIndent(), 0);
            expected.Y -= parentMenu->GetItemIndent();
        }
        EXPECT_EQ(menu->Left(), expected.X);
        EXPECT_EQ(menu->Top(), expected.Y);
        EXPECT_EQ(menu->OwnerExtentX(), extentX);
        EXPECT_EQ(menu->OwnerExtentY(), extentY);
        // The last case opens the menu of Effects, which the second one also opened, so every pass
        // has to end with the menus closed.
        CloseActiveBarControl();
    }
}

} // namespace

namespace {

TEST_F(SubItemControlTest,
       OpeningFiresPopupBeforeTheMenuExistsAndClosingFiresCloseUpOnceTheMenuHasGone)
{
    // Each event notes whether its sub item's menu window is on the screen at that moment.
    const auto shown = [](TqxBarSubItem *AItem) {
        // A sub item without a menu window counts as not shown; the null check must come first, as
        // the handle is read from the window.
        TCustomqxBarControl *menu = AItem->ItemLinks()->BarControl();
        return menu != nullptr && IsWindowVisible(menu->Handle()) ? " (shown)" : " (not shown)";
    };
    for (TqxBarSubItem *item : {Effects, More}) {
        const std::string name = item->Caption().toStdString();
        // The handlers run long after this loop has ended, so they hold copies of the name, the
        // item and the helper.
        item->OnPopup = [this, name, item, shown](TObject *) {
            Log.push_back(name + " popup" + shown(item));
        };
        item->OnClick = [this, name, item, shown](TObject *) {
            Log.push_back(name + " click" + shown(item));
        };
        item->OnCloseUp = [this, name, item, shown](TObject *) {
            Log.push_back(name + " close up" + shown(item));
        };
    }
    // Logs any click that reaches the manager, so the exact comparisons of the log below also
    // prove that none did.
    Manager->OnClickItem = [this](TObject *, TqxBarItem *AItem) {
        Log.push_back("manager click " + AItem->Caption().toStdString());
    };

    // The control runs the item's click after the popup, but a sub item is not a command:
    // neither its own nor the manager's click event fires.
    ClickLink(Tools->ItemLinks()->Links(0));
    ASSERT_NE(Effects->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"Effects popup (not shown)"}));
    Log.clear();
    SubItemControl(Effects->ItemLinks()->Links(1))->ActivateControl(true);
    ASSERT_NE(More->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"More popup (not shown)"}));
    Log.clear();

    // Escape closes the deepest menu first; each close-up comes once its menu has gone.
    PressKey(VK_ESCAPE);
    EXPECT_EQ(More->ItemLinks()->BarControl(), nullptr);
    ASSERT_NE(Effects->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(Log, (std::vector<std::string>{"More close up (not shown)"}));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(Effects->ItemLinks()->BarControl(), nullptr);
    // The log is not cleared between the two Escapes, so this also shows that the close-up of More
    // came only once.
    EXPECT_EQ(
        Log,
        (std::vector<std::string>{"More close up (not shown)", "Effects close up (not shown)"}));
    Manager->OnClickItem = nullptr;
}

} // namespace
