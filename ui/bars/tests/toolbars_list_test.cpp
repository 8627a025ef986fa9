/*
 * Checks the menu that a toolbars list item drops down: one entry per toolbar that may be listed,
 * down while the toolbar is visible, followed by the customize command. OpenMenu drops the list's
 * control down and turns the entries into short strings, which the tests compare with the expected
 * menu. The entries stay in the list's own links after CloseUp, so the tests close the menu first
 * and then click or inspect them there. Each opening fills the links anew, which is why entries
 * are looked up again after it.
 */
#include "bar_fixture.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/toolbars_list_item.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/bars/windows/toolbars_list_control.h"

namespace {

/// Three toolbars, one hidden from lists; the first carries the toolbars list.
class ToolbarsListTest : public TBarFixture
{
protected:
    ToolbarsListTest()
    {
        Form->Show();
        List = AddItem<TqxBarToolbarsListItem>(QStringLiteral("Toolbars"));
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->ItemLinks()->AddItem(List);
        Edit = AddBar(QStringLiteral("Edit"));
        Edit->ItemLinks()->AddItem(AddItem(QStringLiteral("Cut")));
        Secret = AddBar(QStringLiteral("Secret"));
        // Secret is hidden from lists, which is separate from being visible; it must turn up in
        // none of the expected menus.
        Secret->SetHidden(true);
        Tools->Show();
        Edit->Show();
    }

    TqxBarToolbarsListItemControl *ListControl() const
    {
        // Looked up on each call, since the bar may renew its controls; the answer is null while
        // the link has no control of this class.
        return dynamic_cast<TqxBarToolbarsListItemControl *>(
            Tools->ItemLinks()->Links(0)->Control());
    }

    /// Opens the list's menu and answers its entries' captions with their down state.
    QStringList OpenMenu()
    {
        TqxBarToolbarsListItemControl *control = ListControl();
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the null case is left by hand.
        EXPECT_NE(control, nullptr);
        if (control == nullptr) {
            return {};
        }
        control->DropDown(false);
        QStringList entries;
        // No sub menu means that the list refused to open; the caller sees that as an empty list.
        if (control->SubMenu() == nullptr) {
            return entries;
        }
        TqxBarItemLinks *links = control->SubMenu()->ItemLinks();
        for (Integer i = 0; i < links->Count(); ++i) {
            auto *button = dynamic_cast<TqxBarButton *>(links->Links(i)->Item());
            // Builds a group bar if the entry begins a group, then a plus for a button that is
            // down or a minus for anything else, then the caption. A visible Edit toolbar reads
            // "+Edit", a hidden one "-Edit".
            entries << (links->Links(i)->StoredBeginGroup() ? QStringLiteral("|") : QString())
                           + (button != nullptr && button->Down() ? QStringLiteral("+")
                                                                  : QStringLiteral("-"))
                           + links->Links(i)->Item()->Caption();
        }
        return entries;
    }

    TqxBarToolbarsListItem *List = nullptr;
    TqxBar *Tools = nullptr;
    TqxBar *Edit = nullptr;
    TqxBar *Secret = nullptr;

    /// The customize command as the menu lists it: after a group line, never down.
    static QString CustomizeEntry() { return QStringLiteral("|-") + CustomizeCommandCaption(); }
};

} // namespace

TEST_F(ToolbarsListTest, TheMenuListsTheToolbarsThatMayBeListedWithTheirState)
{
    EXPECT_EQ(List->GetItemControlClass(), TqxBarToolbarsListItemControl::StaticClass());
    EXPECT_EQ(OpenMenu(),
              (QStringList{QStringLiteral("+Tools"), QStringLiteral("+Edit"), CustomizeEntry()}));
    ListControl()->CloseUp(true);
    // An entry's click hides its toolbar; the next opening shows it unchecked.
    TqxBarItem *editEntry = List->ItemLinks()->Links(1)->Item();
    editEntry->Click();
    EXPECT_FALSE(Edit->Visible());
    EXPECT_EQ(OpenMenu(),
              (QStringList{QStringLiteral("+Tools"), QStringLiteral("-Edit"), CustomizeEntry()}));
    ListControl()->CloseUp(true);
    // The second opening has listed the toolbars anew, so the entry is fetched again rather than
    // taken from editEntry.
    List->ItemLinks()->Links(1)->Item()->Click();
    EXPECT_TRUE(Edit->Visible());
}

TEST_F(ToolbarsListTest, NothingOpensWhileTheManagerIsCustomized)
{
    Manager->SetIsCustomizing(true);
    EXPECT_TRUE(OpenMenu().isEmpty());
    EXPECT_EQ(ListControl()->SubMenu(), nullptr);
    Manager->SetIsCustomizing(false);
    // Tools, Edit and the customize command: the refusal ends with customizing and leaves nothing
    // behind.
    EXPECT_EQ(OpenMenu().size(), 3);
}

TEST_F(ToolbarsListTest, AnEntryOfAToolbarThatWentAwayDoesNothing)
{
    // Opened only to have the entries made; its answer is not needed.
    OpenMenu();
    ListControl()->CloseUp(true);
    // The pointer is taken while Edit is alive and clicked after Edit is freed, so the entry must
    // notice that its toolbar is gone.
    TqxBarItem *editEntry = List->ItemLinks()->Links(1)->Item();
    Edit->Free();
    // The fixture's pointer would otherwise dangle.
    Edit = nullptr;
    editEntry->Click();
    EXPECT_EQ(OpenMenu(), (QStringList{QStringLiteral("+Tools"), CustomizeEntry()}));
}

TEST_F(ToolbarsListTest, ToolbarsAUserMayNotCloseAreLeftOutAndTheEntriesAreNoItemsOfTheManager)
{
    // The main menu and a toolbar that may not be closed are offered by no toolbars list.
    TqxBar *menu = AddBar(QStringLiteral("Menu"));
    // Menu and Fixed are both visible and not hidden from lists, so each is left out for its own
    // reason: being the main menu, or not being closable.
    menu->SetIsMainMenu(true);
    menu->Show();
    TqxBar *fixed = AddBar(QStringLiteral("Fixed"));
    fixed->SetAllowClose(false);
    fixed->Show();
    // Counted before the first opening, so entries wrongly given to the manager would show as a
    // difference.
    const Integer items = Manager->GetItemCount();
    EXPECT_EQ(OpenMenu(),
              (QStringList{QStringLiteral("+Tools"), QStringLiteral("+Edit"), CustomizeEntry()}));
    ListControl()->CloseUp(true);
    // The entries are the list's own: the manager's commands do not grow by them.
    EXPECT_EQ(Manager->GetItemCount(), items);
    for (Integer i = 0; i < List->ItemLinks()->Count(); ++i) {
        // A negative index means that the manager's item list does not hold the entry.
        EXPECT_LT(Manager->ItemList()->IndexOf(List->ItemLinks()->Links(i)->Item()), 0) << i;
    }
    EXPECT_EQ(OpenMenu().size(), 3) << "a second opening lists them again, not twice";
    ListControl()->CloseUp(true);
    EXPECT_EQ(Manager->GetItemCount(), items);
}

TEST_F(ToolbarsListTest, AMergedToolbarIsLeftOutAndTheCustomizeCommandFollowsTheDialog)
{
    TqxBarDesignController *controller = BarDesignController();
    // The hooks belong to the controller and not to this fixture, so they are saved here and put
    // back at the end. The lambdas set below refer to local variables and must not outlive the
    // test.
    const TqxBarCustomizeHooks saved = controller->Hooks;
    bool dialogOpen = false;
    std::vector<TqxBarManager *> customized;
    // Reads the flag through a reference, so setting dialogOpen later is enough to play an open
    // dialog.
    controller->Hooks.IsCustomizationFormOpen = [&dialogOpen] { return dialogOpen; };
    controller->Hooks.Customize
        = [&customized](TqxBarManager *AManager) { customized.push_back(AManager); };
    Tools->Merge(Edit);
    EXPECT_EQ(OpenMenu(), (QStringList{QStringLiteral("+Tools"), CustomizeEntry()}));
    ListControl()->CloseUp(true);
    // With Edit merged away the command moves up to link 1; after the unmerge it is at link 2
    // again.
    TqxBarItem *command = List->ItemLinks()->Links(1)->Item();
    EXPECT_TRUE(command->GetEnabled());
    command->Click();
    EXPECT_EQ(customized, std::vector<TqxBarManager *>{Manager});

    Tools->Unmerge(Edit);
    dialogOpen = true;
    EXPECT_EQ(OpenMenu().size(), 3);
    ListControl()->CloseUp(true);
    // While the dialog is open the command is still listed, but disabled.
    EXPECT_FALSE(List->ItemLinks()->Links(2)->Item()->GetEnabled());

    // Where the manager may not be customized there is no command.
    controller->Hooks.CanCustomize = [](TqxBarManager *) { return false; };
    EXPECT_EQ(OpenMenu(), (QStringList{QStringLiteral("+Tools"), QStringLiteral("+Edit")}));
    ListControl()->CloseUp(true);
    controller->Hooks = saved;
}
