/*
 * Drives live bar windows with simulated clicks and sent messages, then reads the result back from
 * the model, the windows and a log. The fixture builds one form with a main menu, a File menu and
 * a popup menu that share some items, so one item can have links in two places. The manager's
 * click handler and the buttons' handlers write to one log, whose order shows how a click
 * travelled. A hook run inside a button's handler lets a test look at the windows, or free them,
 * while the click is still under way. Later tests check geometry, messages, fonts and item
 * heights.
 */
#include "bar_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/popup_menu.h"

#include <string>
#include <vector>

namespace {

// Halves round towards zero, and Right and Bottom lie one past the rectangle, so the centre of a
// non-empty item still falls inside it: {10, 10, 50, 30} gives (30, 20).
TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// Presses and releases the left button over a link in its bar window.
void ClickLink(TqxBarItemLink *ALink)
{
    // The window and the point are read before the first message because the click may run a
    // command that frees the link. Nothing may touch ALink after that. The link must be showing in
    // a window, since its control window is used unchecked.
    HWND window = ALink->BarControl()->Handle();
    const TPoint point = Centre(ALink->ItemRect());
    SimulateMouse(window, WM_LBUTTONDOWN, point);
    SimulateMouse(window, WM_LBUTTONUP, point);
}

/// A form built in code as the main window builds its own: a manager, a main menu with a File
/// menu and a Play button, and a popup menu.
class BarWindowTest : public TBarFixture
{
protected:
    // The order in which items are added here fixes the indices the tests use: File is link 0 and
    // Play link 1 of the main menu, while the popup has Play at 0 and Open at 1.
    BarWindowTest()
    {
        Form->Show();
        Manager->SetStyle(bmsOffice11);
        // The manager hears of a click before the item does, so a full click on Play logs
        // "manager:&Play" and then "click:&Play". Captions keep their ampersands.
        Manager->OnClickItem = [this](TObject *, TqxBarItem *AItem) {
            Log.push_back("manager:" + AItem->Caption().toStdString());
        };
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        Open = Logged(AddItem(QStringLiteral("&Open")));
        Exit = Logged(AddItem(QStringLiteral("E&xit")));
        Play = Logged(AddItem(QStringLiteral("&Play")));
        // Exit ends up as link 2 of the File menu, as the separator takes index 1.
        File->ItemLinks()->AddItem(Open);
        File->ItemLinks()->AddItem(AddItem<TqxBarSeparator>(QStringLiteral("-")));
        File->ItemLinks()->AddItem(Exit);

        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->SetDockingStyle(dsTop);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->ItemLinks()->AddItem(Play);
        MainMenu->Show();

        // Play now has two links, one here and one in the main menu. Tests that free a bar, a
        // popup or the item itself count on this when they check what is left.
        Popup = new TqxBarPopupMenu(Form.get());
        Popup->ItemLinks()->AddItem(Play);
        Popup->ItemLinks()->AddItem(Open);
    }

    // Gives the button a handler that logs the click and then runs the hook. The log entry comes
    // first and Sender is not used after the hook, because a hook may free the item. The button is
    // returned so that the call can wrap AddItem.
    TqxBarButton *Logged(TqxBarButton *AButton)
    {
        AButton->OnClick = [this](TObject *Sender) {
            Log.push_back("click:" + static_cast<TqxBarItem *>(Sender)->Caption().toStdString());
            if (OnClickHook) {
                OnClickHook(static_cast<TqxBarItem *>(Sender));
            }
        };
        return AButton;
    }

    // Looks the link up on each call, so it follows changes to the main menu. Index 2 exists only
    // in tests that add a third item.
    TqxBarItemLink *BarLink(Integer AIndex) const { return MainMenu->ItemLinks()->Links(AIndex); }

    /// Opens the popup menu without its own message loop, so that the test drives it.
    void OpenPopup(Integer X, Integer Y)
    {
        Popup->PopupWithOwner(X, Y, nullptr, false, TRect{}, false, 0, 0);
    }

    std::vector<std::string> Log;
    // Empty unless a test sets it, and it runs inside the click, before ClickLink returns.
    std::function<void(TqxBarItem *)> OnClickHook;
    TqxBarSubItem *File = nullptr;
    TqxBarButton *Open = nullptr;
    TqxBarButton *Exit = nullptr;
    TqxBarButton *Play = nullptr;
    // A test that frees the main menu or the popup also sets its pointer to null, as the helpers
    // here use both unchecked.
    TqxBar *MainMenu = nullptr;
    TqxBarPopupMenu *Popup = nullptr;
};

TEST_F(BarWindowTest, TheMainMenuShowsOneControlPerShownLinkInARow)
{
    TqxBarControl *window = MainMenu->Control();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    EXPECT_EQ(Manager->GetMainMenuControl(), window);
    ASSERT_NE(BarLink(0)->Control(), nullptr);
    ASSERT_NE(BarLink(1)->Control(), nullptr);
    // Compares the exact class, so a control of a derived class would not pass.
    EXPECT_EQ(BarLink(0)->Control()->ClassType(), TqxBarSubItemControl::StaticClass());
    EXPECT_EQ(BarLink(1)->Control()->ClassType(), TqxBarButtonControl::StaticClass());
    const TRect file = BarLink(0)->ItemRect();
    const TRect play = BarLink(1)->ItemRect();
    EXPECT_FALSE(file.IsEmpty());
    // Right is one past the last column, so equal edges mean that the two items touch without
    // overlapping.
    EXPECT_LE(file.Right, play.Left);
    // One row: the caption-only title is thinner than the button and lies centred beside it.
    EXPECT_EQ(file.Top + file.Bottom, play.Top + play.Bottom);
    EXPECT_GE(window->Height(), file.Bottom);
    // Hiding an item takes its control away and closes the gap.
    Play->SetVisible(ivNever);
    // No messages are pumped after the item's visibility changes, so the bar has to drop or make
    // the control within the call itself.
    EXPECT_EQ(BarLink(1)->Control(), nullptr);
    Play->SetVisible(ivAlways);
    EXPECT_NE(BarLink(1)->Control(), nullptr);
}

TEST_F(BarWindowTest, AControlStretchedOverItsRowIsMeasuredAtItsLeastAlongTheRow)
{
    // A stretched control takes what the row leaves it, so it asks for its least along the row;
    // across the row, and on a bar that does not stretch, it measures itself as any other.
    TqxBar *tools = AddBar(QStringLiteral("Tools"));
    TqxBarItem *wide = AddItem<TqxBarButton>(QStringLiteral("A caption that takes room"));
    tools->ItemLinks()->AddItem(wide);
    tools->SetUseRestSpace(true);
    tools->SetDockingStyle(dsTop);
    tools->Show();
    TqxBarItemControl *control = tools->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    // The width under the default alignment is the baseline. It must exceed the minimum, or the
    // later equality would hold even if stretching changed nothing.
    const Integer natural = control->MeasureWidth();
    wide->SetAlign(iaClient);
    // Fetched again through the link after each change of alignment or docking, so that the test
    // does not rely on the earlier control having survived.
    control = tools->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    EXPECT_GT(natural, control->GetMinWidth());
    EXPECT_EQ(control->MeasureWidth(), control->GetMinWidth());
    EXPECT_EQ(control->MeasureHeight(), control->CalcHeight());

    tools->SetDockingStyle(dsLeft);
    control = tools->ItemLinks()->Links(0)->Control();
    ASSERT_NE(control, nullptr);
    // On a side-docked bar the row runs downwards, so the height is now the measure along the row.
    // A rotated control lies on its side, which makes its least width the length that counts.
    const Integer across
        = tools->Control()->IsRotated() ? control->GetMinWidth() : control->GetMinHeight();
    EXPECT_EQ(control->MeasureHeight(), across);
}

TEST_F(BarWindowTest, ARebuildKeepsTheSelectionOfAnEntryThatStaysShown)
{
    TCustomqxBarControl *window = MainMenu->Control();
    TqxBarItemLink *play = MainMenu->ItemLinks()->Links(1);
    window->SetSelectedLink(play);
    // The rebuild replaces controls, while links belong to the model. The selection is therefore
    // compared by link and not by control.
    window->RecreateItemControls();
    EXPECT_EQ(window->SelectedLink(), play);
}

TEST_F(BarWindowTest, AToolbarButtonIsPressedWhileItsCommandRuns)
{
    bool pressedDuringClick = false;
    // Reads the state in the middle of the click. After ClickLink returns the button is up again,
    // so the flag is the one trace of it.
    OnClickHook = [this, &pressedDuringClick](TqxBarItem *) {
        pressedDuringClick = BarLink(1)->Control()->Pressed();
    };
    ClickLink(BarLink(1));
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:&Play", "click:&Play"}));
    EXPECT_TRUE(pressedDuringClick);
    EXPECT_FALSE(BarLink(1)->Control()->Pressed());
}

TEST_F(BarWindowTest, AClickedControlIsPressedWhileItsCommandRunsUnlessItsButtonSaysNo)
{
    // Only a button can ask to stay unpressed; any other clickable item is pressed like a
    // button, except in a menu, which closes before the command runs.
    auto *label = AddItem<TqxBarStatic>(QStringLiteral("Level"));
    label->SetAllowClick(true);
    // Read through the link: a menu's controls are gone by the time its command runs.
    TqxBarItemLink *clicked = nullptr;
    bool pressedDuringClick = false;
    auto note = [&] {
        pressedDuringClick = clicked->Control() != nullptr && clicked->Control()->Pressed();
    };
    label->OnClick = [&](TObject *) { note(); };
    OnClickHook = [&](TqxBarItem *) { note(); };
    // The label becomes link 2 of the main menu and the last entry of the File menu, which is
    // where the loop below looks for it.
    MainMenu->ItemLinks()->AddItem(label);
    File->ItemLinks()->AddItem(label);
    struct TCase
    {
        const char *Name;
        TqxBarItem *Item;
        bool InMenu;
        bool Unclick;
        bool Pressed;
    } const cases[] = {
        {"toolbar button", Play, false, true, true},
        {"toolbar button that asks not to be", Play, false, false, false},
        {"clickable label on a toolbar", label, false, false, true},
        {"clickable label in a menu", label, true, false, false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Set for every case, the label's too, whose two cases show that the value false does not
        // keep a label on a toolbar unpressed.
        c.Item->SetUnclickAfterDoing(c.Unclick);
        TqxBarItemLink *link = MainMenu->ItemLinks()->Links(c.Item == Play ? 1 : 2);
        if (c.InMenu) {
            // The File menu has to be opened first, since its entries have no window to click in
            // until then.
            ClickLink(BarLink(0));
            TqxBarItemLinks *entries = File->ItemLinks();
            ASSERT_NE(entries->BarControl(), nullptr);
            link = entries->Links(entries->Count() - 1);
        }
        ASSERT_EQ(link->Item(), c.Item);
        ASSERT_NE(link->Control(), nullptr);
        clicked = link;
        // Starts as the opposite of what is expected, so a handler that did not run fails the case
        // instead of passing on a leftover value.
        pressedDuringClick = !c.Pressed;
        ClickLink(link);
        EXPECT_EQ(pressedDuringClick, c.Pressed);
        // A menu entry's control went with its menu, so the release can be checked on a toolbar
        // alone.
        if (!c.InMenu) {
            ASSERT_NE(link->Control(), nullptr);
            EXPECT_FALSE(link->Control()->Pressed()) << "released after the command";
        }
    }
    Play->SetUnclickAfterDoing(true);
}

TEST_F(BarWindowTest, ClickingABarLeavesTheFocusWhereItWas)
{
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    Form->SetActiveControl(edit);
    // The edit must really be the active control beforehand, or the check at the end would say
    // nothing about the click.
    ASSERT_EQ(Form->ActiveControl(), edit);
    TqxBarControl *window = MainMenu->Control();
    EXPECT_FALSE(window->TabStop());
    EXPECT_FALSE(window->IsHScrollBarVisible());
    EXPECT_FALSE(window->IsVScrollBarVisible());
    ClickLink(BarLink(1));
    // Shows that the click reached the button and ran its command; an ignored click would leave
    // the focus alone as well.
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:&Play", "click:&Play"}));
    EXPECT_EQ(Form->ActiveControl(), edit);
}

TEST_F(BarWindowTest, AMenuCommandRunsAfterItsMenuChainClosed)
{
    ClickLink(BarLink(0));
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->Visible());
    EXPECT_EQ(MainMenu->Control()->ChildBar(), menu);
    EXPECT_EQ(menu->ParentBar(), MainMenu->Control());
    // Entries stack downwards; the separator between them takes its own row.
    TqxBarItemLinks *entries = File->ItemLinks();
    ASSERT_EQ(entries->GetShownCount(), 3);
    // Strictly less, because Bottom is one past the last row: entries that touched would have
    // equal edges, and the separator needs at least one row between them.
    EXPECT_LT(entries->Links(0)->ItemRect().Bottom, entries->Links(2)->ItemRect().Top);

    // Starts true, so the test also fails if the handler does not run.
    bool menuOpenDuringClick = true;
    OnClickHook = [this, &menuOpenDuringClick](TqxBarItem *) {
        menuOpenDuringClick = File->ItemLinks()->BarControl() != nullptr;
    };
    ClickLink(entries->Links(2));
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:E&xit", "click:E&xit"}));
    EXPECT_FALSE(menuOpenDuringClick);
    // From here on the menu pointer is stale. The checks go through the model and the parent
    // window, both of which must have let go of the closed menu.
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
    EXPECT_EQ(MainMenu->Control()->ChildBar(), nullptr);
    EXPECT_FALSE(BarLink(0)->Control()->Active());
}

TEST_F(BarWindowTest, AWindowFreedWithItsMenuOpenFreesTheMenuFirst)
{
    ClickLink(BarLink(0));
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    TCustomqxBarControl *parent = MainMenu->Control();
    ASSERT_EQ(parent->ChildBar(), menu);
    // Frees the window directly and leaves the bar in place, so the File menu has to be closed by
    // the window's own clean-up.
    parent->Free();
    // The menu is gone by now, so its pointer serves as an address to ask about and must not be
    // dereferenced.
    EXPECT_FALSE(IsBarControlAlive(menu));
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);
}

TEST_F(BarWindowTest, APopupMenuClicksItsEntriesAndCloses)
{
    OpenPopup(150, 120);
    TqxBarSubMenuControl *window = Popup->GetBarControl();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->Visible());
    // With room on the screen the menu's top left corner is exactly the point asked for.
    EXPECT_EQ(window->Left(), 150);
    EXPECT_EQ(window->Top(), 120);
    ClickLink(Popup->ItemLinks()->Links(1));
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:&Open", "click:&Open"}));
    EXPECT_EQ(Popup->GetBarControl(), nullptr);
}

TEST_F(BarWindowTest, AMenuEntryRunsItsAction)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    action->SetCaption(QStringLiteral("&Open..."));
    Integer executed = 0;
    action->OnExecute = [&executed](TObject *) { ++executed; };
    TqxBarButton *open = AddItem(QString());
    open->SetAction(action.get());
    Popup->ItemLinks()->AddItem(open);
    OpenPopup(40, 40);
    TqxBarItemLinks *links = Popup->ItemLinks();
    // The popup already holds Play and Open, so the new entry is the last one, at index 2.
    ClickLink(links->Links(links->Count() - 1));
    EXPECT_EQ(executed, 1);
    // This button did not go through Logged, so the manager's line stands alone. The caption in it
    // is the action's, which the button was not given directly.
    EXPECT_EQ(Log, std::vector<std::string>{"manager:&Open..."});
}

TEST_F(BarWindowTest, DisabledEntriesNeitherPressNorClick)
{
    Play->SetEnabled(false);
    ClickLink(BarLink(1));
    // Calls the control directly, without the mouse, so a disabled item has to be refused on this
    // path as well as in the mouse handling.
    BarLink(1)->Control()->PressAndClick(true);
    EXPECT_TRUE(Log.empty());
}

TEST_F(BarWindowTest, AHandlerMayDestroyTheWindowThatClickedIt)
{
    // Frees the bar, its window and the clicked link while the mouse release is still being
    // handled. The window's code must come back from the command without using any of them.
    OnClickHook = [this](TqxBarItem *) {
        MainMenu->Free();
        MainMenu = nullptr;
    };
    const Integer liveBefore = LiveBarControlCount();
    TqxBarItemLink *play = BarLink(1);
    ClickLink(play);
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:&Play", "click:&Play"}));
    // Exactly one window goes, the main menu's own, as no menu was open.
    EXPECT_EQ(LiveBarControlCount(), liveBefore - 1);
    // Play had a link in the main menu and one in the popup; the popup's is left, 2 - 1 = 1.
    EXPECT_EQ(Play->GetLinkCount(), 1);
}

TEST_F(BarWindowTest, TheModelReachesAWindowAndItsControlsOnlyWhileTheyLive)
{
    TCustomqxBarControl *window = MainMenu->ItemLinks()->BarControl();
    TqxBarItemControl *control = BarLink(1)->Control();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(control, nullptr);
    // The cast matters: an interface base can sit at another address than the object itself, so
    // the comparison is made between interface pointers.
    EXPECT_EQ(QueryBarWindow(window), static_cast<IqxBarWindow *>(window));
    EXPECT_EQ(QueryItemControl(control), static_cast<IqxBarItemControl *>(control));
    EXPECT_EQ(QueryBarWindow(nullptr), nullptr);
    EXPECT_EQ(QueryItemControl(nullptr), nullptr);
    MainMenu->Free();
    MainMenu = nullptr;
    // Both pointers are stale here. The queries must answer from the address alone, without
    // reading the object behind it.
    EXPECT_EQ(QueryBarWindow(window), nullptr);
    EXPECT_EQ(QueryItemControl(control), nullptr);
}

TEST_F(BarWindowTest, AHandlerMayFreeThePopupMenuAndItsItem)
{
    // Frees the popup first and then the item whose handler is running, so neither the menu code
    // nor the item's click code may use them afterwards.
    OnClickHook = [this](TqxBarItem *AItem) {
        Popup->Free();
        Popup = nullptr;
        AItem->Free();
    };
    OpenPopup(10, 10);
    TqxBarItemLink *play = Popup->ItemLinks()->Links(0);
    ClickLink(play);
    EXPECT_EQ(Log, (std::vector<std::string>{"manager:&Play", "click:&Play"}));
    EXPECT_EQ(Manager->PopupMenuCount(), 0);
    // Freeing Play took its link out of the main menu too, which leaves File.
    EXPECT_EQ(MainMenu->ItemLinks()->Count(), 1);
}

TEST_F(BarWindowTest, AManagerEventThatFreesTheItemStopsTheClick)
{
    // Replaces the fixture's handler, so the log entry has no caption. The item is freed before
    // its own handler would run, and the missing "click:" line shows that the click stopped there.
    Manager->OnClickItem = [this](TObject *, TqxBarItem *AItem) {
        Log.push_back("manager");
        AItem->Free();
    };
    ClickLink(BarLink(1));
    EXPECT_EQ(Log, std::vector<std::string>{"manager"});
    EXPECT_EQ(MainMenu->ItemLinks()->Count(), 1);
}

TEST_F(BarWindowTest, StyleChangesMeasureTheBarAgain)
{
    TqxBarControl *window = MainMenu->Control();
    EXPECT_EQ(window->GetPainter(), Manager->DefaultPainter());
    Manager->SetStyle(bmsStandard);
    EXPECT_EQ(window->GetPainter()->ClassType(), TqxBarStandardPainter::StaticClass());
    // Read straight after the style change, so the bar must have been laid out again within
    // SetStyle or when the rectangle is asked for.
    EXPECT_FALSE(BarLink(0)->ItemRect().IsEmpty());
    // Has no expectation of its own: painting in the new look simply has to run to its end.
    window->Repaint();
}

TEST_F(BarWindowTest, MetricsFollowTheTextSize)
{
    TqxBarControl *window = MainMenu->Control();
    EXPECT_EQ(window->TextSize(), window->Canvas()->TextHeight(QStringLiteral("Wg")) + 6);
    // A fifth of the text size in whole pixels, but at least 4: a text size of 19 gives 3 and is
    // raised to 4, while 25 gives 5.
    EXPECT_EQ(window->MenuArrowHeight(), std::max(window->TextSize() / 5, 4));
    EXPECT_GE(window->Ratio(), 1.0);
}

TEST(BarWindowGeometry, OwnerAdjacencyAndEdgeStrip)
{
    struct Case
    {
        TRect Owner;
        TRect Window;
        bool Adjacent;
    };
    // Adjacent means that the edges meet exactly and the sides overlap. The third window starts
    // one pixel below the owner; the fourth meets the owner's bottom line at 30 but spans 60 to
    // 110, clear of the owner's 10 to 50.
    const Case cases[] = {
        {TRect{10, 10, 50, 30}, TRect{10, 30, 110, 130}, true},
        {TRect{10, 10, 50, 30}, TRect{50, 10, 150, 110}, true},
        {TRect{10, 10, 50, 30}, TRect{10, 31, 110, 130}, false},
        {TRect{10, 10, 50, 30}, TRect{60, 30, 110, 130}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TCustomqxBarControl::IsAdjacentToOwner(c.Owner, c.Window), c.Adjacent);
    }
}

TEST_F(BarWindowTest, TheOwnerEdgeStripEndsOnePixelInsideTheButton)
{
    // Needs no links and is not shown, as the strip follows from the two rectangles alone. The
    // test makes this window itself, so it also frees it at the end.
    TqxBarSubMenuControl *menu = new TqxBarSubMenuControl(Manager);
    menu->SetBounds(10, 30, 100, 100);
    menu->OwnerBounds = TRect{10, 10, 50, 30};
    // The owner spans 10 to 50, so one pixel in from both ends is 11 to 49, or 1 to 39 counted
    // from the window's left edge at 10. The local strip is the window's own top row; the screen
    // strip below is the owner's last row, 29 to 30.
    EXPECT_EQ(menu->GetOwnerEdgeRect(false), (TRect{1, 0, 39, 1}));
    EXPECT_EQ(menu->GetOwnerEdgeRect(true), (TRect{11, 29, 49, 30}));
    menu->OwnerBounds = TRect{0, 0, 5, 5};
    // This owner does not touch the window, so there is no shared edge and the strip is empty.
    EXPECT_TRUE(menu->GetOwnerEdgeRect(false).IsEmpty());

    // An owner beside the window (a sub item on a side-docked toolbar): the strip runs down the
    // side that meets it.
    menu->SetBounds(50, 10, 100, 100);
    // The window now spans 50 to 150 across and starts at 10. The owner's 10 to 30 downwards
    // shrinks to 11 to 29, which is 1 to 19 locally. Local strips are the window's first or last
    // column, screen strips the owner's column next to it.
    const struct
    {
        const char *Side;
        TRect Owner;
        TRect Local;
        TRect Screen;
    } beside[] = {
        {"left", {10, 10, 50, 30}, {0, 1, 1, 19}, {49, 11, 50, 29}},
        {"right", {150, 10, 190, 30}, {99, 1, 100, 19}, {150, 11, 151, 29}},
    };
    for (const auto &c : beside) {
        menu->OwnerBounds = c.Owner;
        EXPECT_EQ(menu->GetOwnerEdgeRect(false), c.Local) << c.Side;
        EXPECT_EQ(menu->GetOwnerEdgeRect(true), c.Screen) << c.Side;
    }
    menu->Free();
}

} // namespace

namespace {

TEST_F(BarWindowTest, TheBaseMessagesOfABarWindow)
{
    // The focus leaving for another of the program's windows keeps the menu; leaving for none
    // closes the chain.
    ClickLink(BarLink(0));
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    // The message's WPARAM is the window that gets the focus, and zero when there is none.
    SendMessage(menu->Handle(), WM_KILLFOCUS, reinterpret_cast<WPARAM>(Form->Handle()), 0);
    ASSERT_EQ(File->ItemLinks()->BarControl(), menu);
    SendMessage(menu->Handle(), WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(File->ItemLinks()->BarControl(), nullptr);

    // An activated bar window keeps its parent's frame active too.
    TqxBarControl *bar = MainMenu->Control();
    HWND parent = GetParent(bar->Handle());
    ASSERT_NE(parent, nullptr);
    std::vector<WPARAM> told;
    // The handler takes previous by reference because it gets its value only when SetWindowProc
    // returns. It notes the activation messages and passes every message on, so the parent behaves
    // as before.
    TWndMethod previous = SetWindowProc(parent, [&told, &previous, parent](TMessage &M) {
        if (M.Msg == WM_NCACTIVATE) {
            told.push_back(M.WParam);
        }
        M.Result = CallWindowProc(previous, parent, M.Msg, M.WParam, M.LParam);
    });
    SendMessage(bar->Handle(), WM_NCACTIVATE, 1, 0);
    SendMessage(bar->Handle(), WM_NCACTIVATE, 0, 0);
    // Must come before the end of the test, since the handler refers to local variables.
    SetWindowProc(parent, previous);
    // Two messages were sent and one arrived: activation is handed to the parent, deactivation is
    // not.
    EXPECT_EQ(told, std::vector<WPARAM>{1});

    // An edit's colours come from the painter.
    auto *edit = AddItem<TqxBarEdit>(QStringLiteral("Gain"));
    MainMenu->ItemLinks()->AddItem(edit);
    auto *control = dynamic_cast<TqxBarEditControl *>(MainMenu->ItemLinks()->Links(2)->Control());
    ASSERT_NE(control, nullptr);
    ASSERT_NE(control->GetInnerWindow(), nullptr);
    TColor text = clNone;
    TColor back = clNone;
    bar->GetPainter()->GetEditColors(control, text, back);
    // A memory context is enough, as nothing is drawn and just its text and background colours are
    // read back.
    HDC dc = CreateCompatibleDC(nullptr);
    const LRESULT brush
        = SendMessage(bar->Handle(),
                      WM_CTLCOLOREDIT,
                      reinterpret_cast<WPARAM>(dc),
                      reinterpret_cast<LPARAM>(control->GetInnerWindow()->Handle()));
    // A TColor may name a system colour, while the device context holds plain RGB, so both sides
    // are compared as RGB.
    EXPECT_EQ(GetTextColor(dc), ColorToRGB(text));
    EXPECT_EQ(GetBkColor(dc), ColorToRGB(back));
    EXPECT_NE(brush, 0);
    DeleteDC(dc);
}

TEST_F(BarWindowTest, ABarWindowErasesNothingAndGivesAwayTheFocusItIsGiven)
{
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    HDC dc = CreateCompatibleDC(nullptr);
    // Answering 1 tells Windows that the background is dealt with, so it does not erase it before
    // painting.
    EXPECT_EQ(SendMessage(MainMenu->Control()->Handle(), WM_ERASEBKGND, WPARAM(dc), 0), 1);
    DeleteDC(dc);

    // A toolbar, or a menu opened for no window, hands the focus to the manager's form, which
    // gives it to its control that had it.
    auto *menu = new TqxBarSubMenuControl(Manager);
    // The menu is not shown, so its window has to be made explicitly before it can be given the
    // focus.
    menu->HandleNeeded();
    // The edit takes the focus again at the start of each round, so that the form has a control to
    // give it back to.
    for (TCustomqxBarControl *window : {static_cast<TCustomqxBarControl *>(MainMenu->Control()),
                                        static_cast<TCustomqxBarControl *>(menu)}) {
        SCOPED_TRACE(int(window->GetBarControlKind()));
        ::SetFocus(edit->Handle());
        ::SetFocus(window->Handle());
        EXPECT_EQ(GetFocus(), edit->Handle());
    }
    menu->Free();
}

TEST_F(BarWindowTest, ACanvasOfARotatedToolbarRunsItsTextDownwards)
{
    TqxBar *tools = AddBar(QStringLiteral("Tools"));
    tools->ItemLinks()->AddItem(Play);
    tools->Show();
    struct TCase
    {
        TqxBarDockingStyle Style;
        bool Rotate;
        Integer Escapement;
    };
    // Escapement counts tenths of a degree anticlockwise, so -900 turns the text to run downwards,
    // on the right side as on the left. The top-docked case shows that the rotate setting has no
    // effect on a horizontal bar.
    for (const TCase &c : {TCase{dsLeft, true, -900},
                           TCase{dsTop, true, 0},
                           TCase{dsRight, true, -900},
                           TCase{dsLeft, false, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.Style) << " rotate " << c.Rotate);
        tools->SetRotateWhenVertical(c.Rotate);
        tools->SetDockingStyle(c.Style);
        TqxBarControl *window = tools->Control();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->IsRotated(), c.Escapement != 0);
        // Painting puts the font the window's captions are drawn in on its canvas.
        window->Repaint();
        LOGFONT font;
        GetObject(window->GetPaintCanvas()->Font()->Handle(), &font);
        EXPECT_EQ(font.lfEscapement, c.Escapement);
        EXPECT_EQ(font.lfOrientation, c.Escapement);
        if (c.Escapement != 0) {
            // Restricts the choice to TrueType fonts, which can be turned; a raster font might be
            // picked otherwise and stay upright.
            EXPECT_EQ(font.lfOutPrecision, OUT_TT_ONLY_PRECIS);
        }
        LOGFONT own;
        GetObject(window->Font()->Handle(), &own);
        // Height and face match the window's own font, so the turned font differs in direction and
        // not in size or look.
        EXPECT_EQ(font.lfHeight, own.lfHeight);
        EXPECT_EQ(font.lfFaceName, own.lfFaceName);
    }
}

} // namespace

TEST_F(BarWindowTest, AStyleChangeMeasuresTheBarsItemHeightInTheNewLook)
{
    // The flat looks make a bar's items two pixels taller than the standard look does; a window
    // still holding the old height would lay its items out at the old size.
    TqxBarControl *window = MainMenu->Control();
    Manager->SetStyle(bmsStandard);
    const Integer standard = window->BarItemHeight();
    EXPECT_EQ(standard, window->TextSize());
    Manager->SetStyle(bmsFlat);
    EXPECT_EQ(window->BarItemHeight(), standard + 2);
    Manager->SetStyle(bmsStandard);
    // Going back must give the first height again; adding to the stored height on every change
    // would leave it too tall.
    EXPECT_EQ(window->BarItemHeight(), standard);
}

TEST_F(BarWindowTest, LargeItemsMakeTheBarsItemHeightFortyTimesTheWindowsRatio)
{
    // A look whose text line and least menu item height the case chooses (their quotient is
    // the window's ratio, never below 1) and that adds three pixels to every item height.
    class TSizedPainter : public TqxBarPainter
    {
    public:
        TSizedPainter()
            : TqxBarPainter(nullptr)
        {}
        Integer GetTextLineHeight(TCanvas *) const override { return TextLine; }
        Integer GetMinSubMenuItemHeight() const override { return Reference; }
        void AdjustItemHeight(Integer &AHeight) const override { AHeight += 3; }
        Integer TextLine = 20;
        Integer Reference = 20;
    } look;
    TqxBarControl *window = MainMenu->Control();
    ASSERT_NE(window, nullptr);
    TqxBarItemOptions *options = MainMenu->ItemLinks()->ItemOptions();
    // The window uses this look from here on, and look is a local object, so it has to be taken
    // off the window before the test ends.
    window->SetOwnPainter(&look);
    // Undoes the changes however the test body is left. It is declared after look and so destroyed
    // before it, which means the window drops the painter while it still exists and then measures
    // itself without it.
    struct TRestore
    {
        TqxBarControl *Window;
        TqxBarItemOptions *Options;
        ~TRestore()
        {
            Options->SetSize(misNormal);
            Window->SetOwnPainter(nullptr);
            Window->CalcMetrics();
        }
    } restore{window, options};
    struct TCase
    {
        const char *Name;
        Integer TextLine;
        Integer Reference;
        TqxBarMenuItemSize Size;
        Integer Height;
    };
    // Each height includes the look's 3 pixels: 30 + 3 = 33 for normal items, 40 x 1 + 3 = 43 for
    // large ones. A line of 15 over 20 would be 0.75 and is raised to 1; 30 over 20 gives 60 + 3 =
    // 63; 49.52 becomes 50 + 3 = 53.
    const TCase cases[] = {
        {"normal items: the text size", 30, 20, misNormal, 33},
        {"large items at ratio 1", 20, 20, misLarge, 43},
        {"large items: a small text line keeps ratio 1", 15, 20, misLarge, 43},
        {"large items at ratio 1.5", 30, 20, misLarge, 63},
        {"large items: 40 x 26/21 = 49.52 rounds up", 26, 21, misLarge, 53},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        look.TextLine = c.TextLine;
        look.Reference = c.Reference;
        options->SetSize(c.Size);
        // Changing the look's fields tells the window nothing, so it is made to measure again
        // before its height is read.
        window->CalcMetrics();
        EXPECT_EQ(window->BarItemHeight(), c.Height);
    }
}
