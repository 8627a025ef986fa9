// Menus under the mouse and the keys: the open and close delays, selection with wrap-around and
// access keys, chains that close level by level or as a whole, the popup menu's own message
// loop, and the states of toolbar buttons.

#include "menu_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/core_services.h"

namespace {

/// A context menu: two sub items around a command.
class MenuDelayTest : public TMenuFixture
{
protected:
    MenuDelayTest()
    {
        A = AddItem<TqxBarSubItem>(QStringLiteral("&A"));
        A->ItemLinks()->AddItem(Command(QStringLiteral("A1")));
        C = AddItem<TqxBarSubItem>(QStringLiteral("&C"));
        C->ItemLinks()->AddItem(Command(QStringLiteral("C1")));
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(A);
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&B")));
        Popup->ItemLinks()->AddItem(C);
        Menu = OpenAt(Popup, 100, 100);
    }

    TqxBarItemLink *Entry(Integer AIndex) const { return Popup->ItemLinks()->Links(AIndex); }
    bool IsOpen(TqxBarSubItem *AItem) const { return AItem->ItemLinks()->BarControl() != nullptr; }

    TqxBarSubItem *A = nullptr;
    TqxBarSubItem *C = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
    TqxBarSubMenuControl *Menu = nullptr;
};

TEST_F(MenuDelayTest, SubMenusOpenAndCloseAMomentAfterTheSelection)
{
    ASSERT_NE(Menu, nullptr);
    const Integer delay = TqxBarButtonLikeControl::MenuDelay;
    HoverLink(Entry(0));
    EXPECT_EQ(SelectedCaption(Menu), "&A");
    Clock.Advance(delay - 1);
    EXPECT_FALSE(IsOpen(A));
    Clock.Advance(1);
    ASSERT_TRUE(IsOpen(A));
    EXPECT_EQ(Menu->ChildBar(), A->ItemLinks()->BarControl());
    EXPECT_EQ(A->ItemLinks()->BarControl()->ParentBar(), Menu);

    // Leaving an open sub-menu closes it a moment later, unless the selection comes back.
    HoverLink(Entry(1));
    Clock.Advance(delay - 1);
    EXPECT_TRUE(IsOpen(A));
    HoverLink(Entry(0));
    Clock.Advance(3 * delay);
    EXPECT_TRUE(IsOpen(A));
    HoverLink(Entry(1));
    Clock.Advance(delay);
    EXPECT_FALSE(IsOpen(A));
    EXPECT_EQ(Menu->ChildBar(), nullptr);

    // Passing over a sub item opens nothing.
    HoverLink(Entry(2));
    Clock.Advance(delay / 2);
    HoverLink(Entry(1));
    Clock.Advance(3 * delay);
    EXPECT_FALSE(IsOpen(C));
    EXPECT_EQ(TqxBarButtonLikeControl::PendingOpenControl(), nullptr);
    EXPECT_EQ(TqxBarButtonLikeControl::PendingCloseControl(), nullptr);
}

TEST_F(MenuDelayTest, AMoveToTheSamePointChangesNothing)
{
    HoverLink(Entry(1));
    ASSERT_EQ(SelectedCaption(Menu), "&B");
    Menu->SetSelectedControl(Entry(2)->Control());
    // A window appearing under a still pointer makes such a move.
    HoverLink(Entry(1));
    EXPECT_EQ(SelectedCaption(Menu), "&C");
}

TEST_F(MenuDelayTest, AShownHintGoesOnceThePointerMovesOn)
{
    ASSERT_NE(Menu, nullptr);
    HoverLink(Entry(1));
    Manager->ShowItemHint(true, QStringLiteral("Paste the clipboard"), nullptr);
    Clock.Advance(1000);
    ASSERT_TRUE(Manager->IsHintShowing());
    HWND window = Menu->Handle();
    const TPoint point = Centre(Entry(1)->ItemRect());

    // A report of the pointer where it was is no move.
    SimulateMouse(window, WM_MOUSEMOVE, point);
    EXPECT_TRUE(Manager->IsHintShowing());
    // Within the same entry: the selection stays, the hint goes.
    SimulateMouse(window, WM_MOUSEMOVE, TPoint{point.X + 2, point.Y});
    EXPECT_EQ(SelectedCaption(Menu), "&B");
    EXPECT_FALSE(Manager->IsHintShowing());
}

TEST_F(MenuDelayTest, ClosingTheSubItemCancelsItsPendingOpening)
{
    HoverLink(Entry(0));
    EXPECT_NE(TqxBarButtonLikeControl::PendingOpenControl(), nullptr);
    Popup->ClosePopup();
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_EQ(TqxBarButtonLikeControl::PendingOpenControl(), nullptr);
    Clock.Advance(1000);
    EXPECT_FALSE(IsOpen(A));
}

TEST_F(MenuDelayTest, ASubMenuOfAMenuOpenedAtAPointTakesARightClickAsALeftOne)
{
    HoverLink(Entry(0));
    Clock.Advance(TqxBarButtonLikeControl::MenuDelay);
    ASSERT_TRUE(IsOpen(A));
    auto *sub = dynamic_cast<TqxBarSubMenuControl *>(A->ItemLinks()->BarControl());
    ASSERT_NE(sub, nullptr);
    // Opened beside its entry, it answers as the menu it came from.
    EXPECT_GT(sub->OwnerExtentX(), 0);
    HWND window = sub->Handle();
    const TPoint point = Centre(A->ItemLinks()->Links(0)->ItemRect());
    // The press asks for the entry's customizing popup first (emptied, so none shows).
    Manager->OnShowCustomizingPopup
        = [](TqxBarManager *, TqxBarItemLinks *ALinks) { ALinks->Clear(); };
    SimulateMouse(window, WM_MOUSEMOVE, point);
    SimulateMouse(window, WM_RBUTTONDOWN, point);
    SimulateMouse(window, WM_RBUTTONUP, point);
    EXPECT_EQ(Log, std::vector<std::string>{"A1"});
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
}

/// A context menu walked with the keys.
class MenuKeyTest : public TMenuFixture
{
protected:
    MenuKeyTest()
    {
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Alpha")));
        Popup->ItemLinks()->AddItem(AddItem<TqxBarSeparator>(QStringLiteral("-")));
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Beta")));
        TqxBarButton *gamma = Command(QStringLiteral("&Gamma"));
        gamma->SetEnabled(false);
        Popup->ItemLinks()->AddItem(gamma);
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("&Save")));
        Popup->ItemLinks()->AddItem(Command(QStringLiteral("S&end")));
        Popup->ItemLinks()->Links(4)->SetUserCaption(QStringLiteral("&Save"));
        Popup->ItemLinks()->Links(5)->SetUserCaption(QStringLiteral("&Send"));
    }

    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(MenuKeyTest, ArrowsWrapSkipSeparatorsAndAccessKeysSelectOrRun)
{
    struct TCase
    {
        std::vector<Word> Keys;
        const char *Selected; // null: the menu closed
        std::vector<std::string> Clicked;
    };
    const TCase cases[] = {
        {{VK_DOWN}, "&Alpha", {}},
        {{VK_UP}, "&Alpha", {}},
        {{VK_DOWN, VK_DOWN}, "&Beta", {}},
        {{VK_DOWN, VK_DOWN, VK_DOWN}, "&Gamma", {}},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, "&Alpha", {}},
        {{VK_DOWN, VK_UP}, "S&end", {}},
        {{VK_END}, "S&end", {}},
        {{VK_END, VK_HOME}, "&Alpha", {}},
        // A disabled entry is selected, but Enter does not run it.
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, "&Gamma", {}},
        {{VK_DOWN, VK_RETURN}, nullptr, {"&Alpha"}},
        // A shared access key steps through its entries without running them.
        {{'S'}, "&Save", {}},
        {{'S', 'S'}, "S&end", {}},
        {{'S', 'S', 'S'}, "&Save", {}},
        {{'B'}, nullptr, {"&Beta"}},
        {{'G'}, "", {}},
    };
    for (const TCase &c : cases) {
        Log.clear();
        TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
        ASSERT_NE(menu, nullptr);
        for (Word key : c.Keys) {
            PressKey(key);
        }
        if (c.Selected == nullptr) {
            EXPECT_EQ(Popup->GetBarControl(), nullptr) << c.Clicked.front();
            EXPECT_EQ(GetActiveBarControl(), nullptr);
        } else {
            EXPECT_EQ(SelectedCaption(Popup->GetBarControl()), c.Selected) << c.Keys.size();
        }
        EXPECT_EQ(Log, c.Clicked);
        Popup->ClosePopup();
    }
}

/// A main menu: File (New, a Recent sub-menu, Quit), Edit (Undo) and a Play command.
TEST_F(MenuKeyTest, AMenuWhoseShowFailsClosesAndOpensAgainOnTheNextCall)
{
    bool fail = true;
    Popup->OnPopup = [&fail](TObject *) {
        if (fail) {
            throw EqxException(QStringLiteral("no menu now"));
        }
    };
    EXPECT_THROW(OpenAt(Popup, 100, 100), EqxException);
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_EQ(Popup->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);

    fail = false;
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(IsWindowVisible(menu->Handle()));
    Popup->ClosePopup();
    Popup->OnPopup = nullptr;
}

class MenuChainTest : public TMenuFixture
{
protected:
    MenuChainTest()
    {
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        Recent = AddItem<TqxBarSubItem>(QStringLiteral("&Recent"));
        Recent->ItemLinks()->AddItem(Command(QStringLiteral("&One")));
        Recent->ItemLinks()->AddItem(Command(QStringLiteral("&Two")));
        File->ItemLinks()->AddItem(Command(QStringLiteral("&New")));
        File->ItemLinks()->AddItem(Recent);
        File->ItemLinks()->AddItem(Command(QStringLiteral("&Quit")));
        Edit = AddItem<TqxBarSubItem>(QStringLiteral("&Edit"));
        Edit->ItemLinks()->AddItem(Command(QStringLiteral("&Undo")));
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        // Without a mark, so that the arrows wrap from one end of the bar to the other.
        MainMenu->SetAllowQuickCustomizing(false);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->ItemLinks()->AddItem(Edit);
        MainMenu->ItemLinks()->AddItem(Command(QStringLiteral("&Play")));
        MainMenu->Show();
    }

    TCustomqxBarControl *MenuOf(TqxBarSubItem *AItem) const
    {
        return AItem->ItemLinks()->BarControl();
    }

    TqxBarSubItem *File = nullptr;
    TqxBarSubItem *Recent = nullptr;
    TqxBarSubItem *Edit = nullptr;
    TqxBar *MainMenu = nullptr;
};

TEST_F(MenuChainTest, EscapeAndLeftCloseOneLevelAltClosesTheWholeChain)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    // Opened with the mouse: nothing is selected yet.
    EXPECT_EQ(SelectedCaption(MenuOf(File)), "");
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    PressKey(VK_RIGHT);
    ASSERT_NE(MenuOf(Recent), nullptr);
    // Opened with the keys: its first entry is selected.
    EXPECT_EQ(SelectedCaption(MenuOf(Recent)), "&One");
    EXPECT_EQ(GetActiveBarControl(), MenuOf(Recent));

    for (Word key : {VK_ESCAPE, VK_LEFT}) {
        PressKey(key);
        EXPECT_EQ(MenuOf(Recent), nullptr) << key;
        ASSERT_NE(MenuOf(File), nullptr) << key;
        EXPECT_EQ(GetActiveBarControl(), MenuOf(File)) << key;
        EXPECT_EQ(SelectedCaption(MenuOf(File)), "&Recent") << key;
        PressKey(VK_RIGHT);
        ASSERT_NE(MenuOf(Recent), nullptr) << key;
    }

    PressKey(VK_MENU);
    EXPECT_EQ(MenuOf(Recent), nullptr);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_FALSE(MainMenu->Control()->IsActive());
    EXPECT_EQ(MainMenu->Control()->GetSelectedControl(), nullptr);
    EXPECT_FALSE(File->ItemLinks()->Links(1)->Control() != nullptr);
    EXPECT_TRUE(Log.empty());
}

TEST_F(MenuChainTest, LeftAndRightInAFirstLevelMenuMoveAlongTheMainMenu)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    PressKey(VK_RIGHT);
    EXPECT_EQ(MenuOf(File), nullptr);
    ASSERT_NE(MenuOf(Edit), nullptr);
    EXPECT_EQ(SelectedCaption(MenuOf(Edit)), "&Undo");
    PressKey(VK_LEFT);
    EXPECT_EQ(MenuOf(Edit), nullptr);
    ASSERT_NE(MenuOf(File), nullptr);
    // Left of the first entry wraps to the last one, a command: menu mode stays on it.
    PressKey(VK_LEFT);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(SelectedCaption(MainMenu->Control()), "&Play");
    EXPECT_TRUE(MainMenu->Control()->IsActive());
    PressKey(VK_RETURN);
    EXPECT_EQ(Log, std::vector<std::string>{"&Play"});
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(MenuChainTest, ACommandDeepInTheChainClosesEveryLevel)
{
    ClickLink(MainMenu->ItemLinks()->Links(0));
    HoverLink(File->ItemLinks()->Links(1));
    Clock.Advance(TqxBarButtonLikeControl::MenuDelay);
    ASSERT_NE(MenuOf(Recent), nullptr);
    ClickLink(Recent->ItemLinks()->Links(1));
    EXPECT_EQ(Log, std::vector<std::string>{"&Two"});
    EXPECT_EQ(MenuOf(Recent), nullptr);
    EXPECT_EQ(MenuOf(File), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(TqxBarButtonLikeControl::PendingCloseControl(), nullptr);
}

TEST_F(MenuChainTest, TheMainMenusMenusShowAnEntrysPopupOnTheRightPressAndRunNothing)
{
    // Menus dropped from the main menu, and the sub-menus beside their entries, are not menus
    // opened at a point: a right press on an entry asks for that entry's customizing popup at
    // once, runs nothing, and leaves the chain open and taking the mouse.
    ClickLink(MainMenu->ItemLinks()->Links(0));
    ASSERT_NE(MenuOf(File), nullptr);
    HoverLink(File->ItemLinks()->Links(1));
    Clock.Advance(TqxBarButtonLikeControl::MenuDelay);
    ASSERT_NE(MenuOf(Recent), nullptr);
    TqxBarItemLink *asked = nullptr;
    Manager->OnShowCustomizingPopup = [&](TqxBarManager *, TqxBarItemLinks *ALinks) {
        asked = BarDesignController()->CustomizingLink();
        // Emptied, the popup is not shown: the test needs no loop of its own.
        ALinks->Clear();
    };
    const struct
    {
        const char *Name;
        TqxBarItemLink *Link;
    } cases[] = {
        {"an entry of the File menu", File->ItemLinks()->Links(2)},
        {"an entry of the Recent sub-menu", Recent->ItemLinks()->Links(0)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.Name);
        auto *menu = dynamic_cast<TqxBarSubMenuControl *>(entry.Link->BarControl());
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->TreatsRightButtonAsLeft());
        HWND window = menu->Handle();
        const TPoint point = Centre(entry.Link->ItemRect());
        asked = nullptr;
        SimulateMouse(window, WM_MOUSEMOVE, point);
        SimulateMouse(window, WM_RBUTTONDOWN, point);
        EXPECT_EQ(asked, entry.Link) << "on the press";
        SimulateMouse(window, WM_RBUTTONUP, point);
        EXPECT_TRUE(Log.empty());
        EXPECT_NE(MenuOf(File), nullptr);
        EXPECT_TRUE(menu->IsInActiveChain());
    }
    // The left button still runs the entry.
    ClickLink(Recent->ItemLinks()->Links(0));
    EXPECT_EQ(Log, std::vector<std::string>{"&One"});
}

TEST_F(MenuChainTest, APressOnATitleDraggedIntoItsMenuRunsTheEntryItIsReleasedOn)
{
    TqxBarItemLink *title = MainMenu->ItemLinks()->Links(0);
    TCustomqxBarControl *bar = MainMenu->Control();
    SimulateMouse(bar->Handle(), WM_MOUSEMOVE, Centre(title->ItemRect()));
    SimulateMouse(bar->Handle(), WM_LBUTTONDOWN, Centre(title->ItemRect()));
    ASSERT_NE(MenuOf(File), nullptr);
    // The window system sends the held pointer's input to the window it was pressed on: the
    // moves into the menu and the release over its entry reach the menu bar's window.
    TqxBarItemLink *quit = File->ItemLinks()->Links(2);
    const TPoint overQuit
        = bar->ScreenToClient(MenuOf(File)->ClientToScreen(Centre(quit->ItemRect())));
    SimulateMouse(bar->Handle(), WM_MOUSEMOVE, TPoint{overQuit.X, overQuit.Y - 1});
    SimulateMouse(bar->Handle(), WM_MOUSEMOVE, overQuit);
    SimulateMouse(bar->Handle(), WM_LBUTTONUP, overQuit);
    EXPECT_EQ(Log, std::vector<std::string>{"&Quit"});
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

TEST_F(MenuChainTest, APressOnASeparatorOrALabelLeavesTheSelectionAndTheOpenSubMenu)
{
    File->ItemLinks()->AddItem(AddItem<TqxBarSeparator>(QStringLiteral("Group")));
    File->ItemLinks()->AddItem(AddItem<TqxBarLabel>(QStringLiteral("Label")));
    ClickLink(MainMenu->ItemLinks()->Links(0));
    HoverLink(File->ItemLinks()->Links(1));
    Clock.Advance(TqxBarButtonLikeControl::MenuDelay);
    ASSERT_NE(MenuOf(Recent), nullptr);
    TCustomqxBarControl *file = MenuOf(File);
    TqxBarItemControl *recent = File->ItemLinks()->Links(1)->Control();
    ASSERT_EQ(file->GetSelectedControl(), recent);
    for (Integer index : {3, 4}) {
        TqxBarItemLink *link = File->ItemLinks()->Links(index);
        SCOPED_TRACE(link->Item()->Caption().toStdString());
        EXPECT_FALSE(link->Control()->AcceptsMouse());
        ClickLink(link);
        // A press that closed the menu leaves nothing further to look at.
        ASSERT_EQ(MenuOf(File), file);
        EXPECT_EQ(file->GetSelectedControl(), recent);
        EXPECT_NE(MenuOf(Recent), nullptr);
        EXPECT_TRUE(Log.empty());
    }
}

TEST_F(MenuChainTest, ARightPressBesideTheSelectionLeavesTheMenuInMenuMode)
{
    Manager->OnShowCustomizingPopup
        = [](TqxBarManager *, TqxBarItemLinks *ALinks) { ALinks->Clear(); };
    ClickLink(MainMenu->ItemLinks()->Links(0));
    auto *file = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    ASSERT_NE(file, nullptr);
    // The keys select New while the pointer rests elsewhere; a right press on Quit is beside
    // the selection.
    PressKey(VK_DOWN);
    ASSERT_EQ(SelectedCaption(file), "&New");
    TqxBarItemLink *quit = File->ItemLinks()->Links(2);
    SimulateMouse(file->Handle(), WM_RBUTTONDOWN, Centre(quit->ItemRect()));
    SimulateMouse(file->Handle(), WM_RBUTTONUP, Centre(quit->ItemRect()));
    // The menu is no toolbar that took the focus: it stays the active menu, taking the mouse.
    EXPECT_EQ(GetActiveBarControl(), file);
    EXPECT_TRUE(file->IsInActiveChain());
    ClickLink(quit);
    EXPECT_EQ(Log, std::vector<std::string>{"&Quit"});
}

TEST_F(MenuChainTest, ARightPressBesideAnyEntryLeavesTheMenuInMenuModeAndTakingTheMouse)
{
    Manager->OnShowCustomizingPopup
        = [](TqxBarManager *, TqxBarItemLinks *ALinks) { ALinks->Clear(); };
    File->ItemLinks()->Links(2)->SetBeginGroup(true);
    File->ItemLinks()->AddItem(AddItem<TqxBarSeparator>(QStringLiteral("Group")));
    File->ItemLinks()->AddItem(Command(QStringLiteral("&Last")));
    TqxBarItemLink *recent = File->ItemLinks()->Links(1);
    TqxBarItemLink *quit = File->ItemLinks()->Links(2);
    TqxBarItemLink *separator = File->ItemLinks()->Links(3);
    // Presses on no entry, or on one that is not selected, by the mouse alone: the group line
    // above Quit while Recent's menu is open, and a separator the pointer rests on (hovering it
    // selects nothing).
    const struct
    {
        const char *Name;
        bool RecentOpen;
    } cases[] = {{"the group line", true}, {"a separator", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Log.clear();
        ClickLink(MainMenu->ItemLinks()->Links(0));
        TCustomqxBarControl *file = MenuOf(File);
        ASSERT_NE(file, nullptr);
        TPoint point;
        if (c.RecentOpen) {
            HoverLink(recent);
            Clock.Advance(TqxBarButtonLikeControl::MenuDelay);
            ASSERT_NE(MenuOf(Recent), nullptr);
            const TRect above = recent->ItemRect();
            const TRect below = quit->ItemRect();
            ASSERT_LT(above.Bottom, below.Top);
            point = TPoint{Centre(below).X, (above.Bottom + below.Top) / 2};
            ASSERT_EQ(file->GetControlAtPos(point), nullptr);
        } else {
            HoverLink(separator);
            point = Centre(separator->ItemRect());
        }
        // The open menus hold menu mode without being the bar that took the focus.
        EXPECT_FALSE(file->IsFocusedBar());
        const std::string selected = SelectedCaption(file);
        SimulateMouse(file->Handle(), WM_RBUTTONDOWN, point);
        SimulateMouse(file->Handle(), WM_RBUTTONUP, point);
        EXPECT_EQ(SelectedCaption(file), selected);
        EXPECT_EQ(MenuOf(Recent) != nullptr, c.RecentOpen);
        EXPECT_TRUE(file->IsInActiveChain());
        ClickLink(File->ItemLinks()->Links(4));
        EXPECT_EQ(Log, std::vector<std::string>{"&Last"});
        EXPECT_EQ(GetActiveBarControl(), nullptr);
    }
}

/// A context menu run with its own message loop; the form logs the commands it gets.
class PopupLoopTest : public MenuKeyTest
{
protected:
    PopupLoopTest()
    {
        TWndMethod previous = Form->WindowProc();
        Form->SetWindowProc([this, previous](TMessage &Message) {
            if (Message.Msg == WM_COMMAND) {
                Log.push_back("command " + std::to_string(Message.WParam));
            }
            previous(Message);
        });
    }
};

TEST_F(PopupLoopTest, PopupReturnsAfterTheCommandRanAndLosesNoMessage)
{
    HWND form = Form->Handle();
    PostMessage(form, WM_COMMAND, 77, 0);
    SimulateKeyPress(form, VK_DOWN, TInputDelivery::Post);
    SimulateKeyPress(form, VK_RETURN, TInputDelivery::Post);
    PostMessage(form, WM_COMMAND, 78, 0);
    bool shown = false;
    Popup->OnPopup = [&shown](TObject *) { shown = true; };
    Popup->Popup(100, 100);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
    EXPECT_FALSE(Popup->IsShowing());
    // Posted messages come before input, as the platform retrieves them: both commands posted
    // while the menu ran reached the form instead of being dropped, and the chosen command had
    // run by the time Popup returned.
    EXPECT_EQ(Log, (std::vector<std::string>{"command 77", "command 78", "&Alpha"}));
    Application->ProcessMessages();
    EXPECT_EQ(Log.size(), 3U);
}

TEST_F(PopupLoopTest, FromTheCursorNearTheCornerItOpensLeftAndAbove)
{
    SetCursorPos(795, 595);
    TRect placed;
    Integer closed = 0;
    Popup->OnCloseUp = [&](TObject *) {
        ++closed;
        TqxBarSubMenuControl *menu = Popup->GetBarControl();
        placed = TRect{
            menu->Left(), menu->Top(), menu->Left() + menu->Width(), menu->Top() + menu->Height()};
    };
    SimulateKeyPress(Form->Handle(), VK_ESCAPE, TInputDelivery::Post);
    Popup->PopupFromCursorPos();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(placed.Right, 795);
    EXPECT_EQ(placed.Bottom, 595);
    EXPECT_TRUE(Log.empty());
}

TEST_F(PopupLoopTest, AnOpenPopupIgnoresAnotherRequestAndOwnerSettingsLastOneCall)
{
    TqxBarSubMenuControl *menu = OpenAt(Popup, 100, 100);
    Popup->PopupWithOwner(300, 300, nullptr, false, TRect{1, 2, 3, 4}, false, 20, 0);
    EXPECT_EQ(Popup->GetBarControl(), menu);
    EXPECT_EQ(menu->Left(), 100);
    EXPECT_EQ(menu->OwnerExtentY(), 0);
    Popup->ClosePopup();
    menu = OpenAt(Popup, 200, 150);
    EXPECT_EQ(menu->OwnerExtentX(), 0);
    EXPECT_EQ(menu->OwnerExtentY(), 0);
    EXPECT_TRUE(menu->OwnerBounds.IsEmpty());
    EXPECT_TRUE(menu->TreatsRightButtonAsLeft());
    // A right click in a menu opened at a point acts like a left one (after asking for the
    // entry's customizing popup, emptied here).
    Manager->OnShowCustomizingPopup
        = [](TqxBarManager *, TqxBarItemLinks *ALinks) { ALinks->Clear(); };
    const TRect beta = Popup->ItemLinks()->Links(2)->ItemRect();
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, Centre(beta));
    SimulateMouse(menu->Handle(), WM_RBUTTONDOWN, Centre(beta));
    SimulateMouse(menu->Handle(), WM_RBUTTONUP, Centre(beta));
    EXPECT_EQ(Log, std::vector<std::string>{"&Beta"});
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
}

/// A toolbar with check buttons and a drop-down button.
class ButtonStateTest : public TMenuFixture
{
protected:
    ButtonStateTest()
    {
        Menu = new TqxBarPopupMenu(Form.get());
        Menu->ItemLinks()->AddItem(Command(QStringLiteral("Loop")));
        Bold = Command(QStringLiteral("Bold"));
        Bold->SetButtonStyle(bsChecked);
        Left = Command(QStringLiteral("Left"));
        Right = Command(QStringLiteral("Right"));
        for (TqxBarButton *button : {Left, Right}) {
            button->SetButtonStyle(bsChecked);
            button->SetGroupIndex(1);
        }
        Repeat = Command(QStringLiteral("Repeat"));
        Repeat->SetButtonStyle(bsCheckedDropDown);
        Repeat->SetDropDownMenu(Menu);
        Toolbar = AddBar(QStringLiteral("Tools"));
        for (TqxBarButton *button : {Bold, Left, Right, Repeat}) {
            Toolbar->ItemLinks()->AddItem(button);
        }
        Toolbar->Show();
    }

    TqxBarButtonControl *ControlOf(Integer AIndex) const
    {
        return static_cast<TqxBarButtonControl *>(Toolbar->ItemLinks()->Links(AIndex)->Control());
    }

    TqxBarPopupMenu *Menu = nullptr;
    TqxBarButton *Bold = nullptr;
    TqxBarButton *Left = nullptr;
    TqxBarButton *Right = nullptr;
    TqxBarButton *Repeat = nullptr;
    TqxBar *Toolbar = nullptr;
};

TEST_F(ButtonStateTest, CheckButtonsToggleWithinTheirGroupRules)
{
    ClickLink(Toolbar->ItemLinks()->Links(0));
    EXPECT_TRUE(Bold->Down());
    ClickLink(Toolbar->ItemLinks()->Links(0));
    EXPECT_FALSE(Bold->Down());
    ClickLink(Toolbar->ItemLinks()->Links(1));
    ClickLink(Toolbar->ItemLinks()->Links(2));
    EXPECT_FALSE(Left->Down());
    EXPECT_TRUE(Right->Down());
    // The last one down in a group without AllowAllUp stays down.
    ClickLink(Toolbar->ItemLinks()->Links(2));
    EXPECT_TRUE(Right->Down());
    EXPECT_EQ(Log, (std::vector<std::string>{"Bold", "Bold", "Left", "Right", "Right"}));
}

TEST_F(ButtonStateTest, HotWhileHoveredPressedWhileHeld)
{
    TqxBarControl *window = Toolbar->Control();
    TqxBarButtonControl *bold = ControlOf(0);
    const TPoint point = Centre(bold->GetItemRect());
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, point);
    EXPECT_TRUE(bold->GetDrawSelected());
    EXPECT_EQ(bold->HotPart(), 0);
    EXPECT_FALSE(bold->CalcPressedLook());
    SimulateMouse(window->Handle(), WM_LBUTTONDOWN, point);
    EXPECT_TRUE(bold->CalcPressedLook());
    EXPECT_TRUE(window->IsActive());
    SimulateMouse(window->Handle(), WM_LBUTTONUP, point);
    EXPECT_FALSE(bold->CalcPressedLook());
    EXPECT_FALSE(window->IsActive());
    EXPECT_TRUE(Bold->Down());
    // Leaving an inactive toolbar drops the hot item once the manager's watch notices.
    SetCursorPos(790, 590);
    Clock.Advance(20);
    EXPECT_EQ(window->GetSelectedControl(), nullptr);
    EXPECT_EQ(bold->HotPart(), -1);
    window->Repaint();
}

TEST_F(ButtonStateTest, TheArrowPartDropsDownAtOnceAndDoesNotToggle)
{
    TqxBarControl *window = Toolbar->Control();
    TqxBarButtonControl *repeat = ControlOf(3);
    ASSERT_EQ(repeat->GetPartCount(), 2);
    // Hovering over a toolbar's drop-down opens nothing.
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, Centre(repeat->GetPartRect(1)));
    Clock.Advance(1000);
    EXPECT_EQ(Menu->GetBarControl(), nullptr);

    SimulateMouse(window->Handle(), WM_LBUTTONDOWN, Centre(repeat->GetPartRect(1)));
    SimulateMouse(window->Handle(), WM_LBUTTONUP, Centre(repeat->GetPartRect(1)));
    TqxBarSubMenuControl *menu = Menu->GetBarControl();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(repeat->IsDroppedDown());
    EXPECT_FALSE(Repeat->Down());
    EXPECT_EQ(menu->ParentBar(), window);
    EXPECT_EQ(menu->OwnerButtonControl(), repeat);
    EXPECT_EQ(menu->Top(), window->ClientToScreen(repeat->GetItemRect().BottomRight()).Y);
    EXPECT_FALSE(menu->TreatsRightButtonAsLeft());
    window->Repaint();

    PressKey(VK_ESCAPE);
    EXPECT_EQ(Menu->GetBarControl(), nullptr);
    EXPECT_FALSE(repeat->IsDroppedDown());
    EXPECT_FALSE(repeat->DroppedDownFlag());

    // The main part runs the command and toggles.
    ClickLink(Toolbar->ItemLinks()->Links(3));
    EXPECT_TRUE(Repeat->Down());
    EXPECT_EQ(Log, std::vector<std::string>{"Repeat"});
}

TEST_F(ButtonStateTest, AButtonControlThatGoesTakesItsOpenDropDownWithIt)
{
    TqxBarControl *window = Toolbar->Control();
    TqxBarButtonControl *repeat = ControlOf(3);
    SimulateMouse(window->Handle(), WM_MOUSEMOVE, Centre(repeat->GetPartRect(1)));
    SimulateMouse(window->Handle(), WM_LBUTTONDOWN, Centre(repeat->GetPartRect(1)));
    SimulateMouse(window->Handle(), WM_LBUTTONUP, Centre(repeat->GetPartRect(1)));
    ASSERT_NE(Menu->GetBarControl(), nullptr);
    // The toolbar makes its controls anew: the open drop-down goes with the old one.
    window->RecreateItemControls();
    EXPECT_EQ(Menu->GetBarControl(), nullptr);
    EXPECT_FALSE(Menu->IsShowing());
    // The new control opens it again.
    repeat = ControlOf(3);
    ASSERT_NE(repeat, nullptr);
    repeat->DropDown(false);
    EXPECT_NE(Menu->GetBarControl(), nullptr);
    EXPECT_EQ(Menu->GetBarControl()->OwnerButtonControl(), repeat);
    CloseActiveBarControl();
}

} // namespace
