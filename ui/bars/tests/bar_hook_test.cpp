// The window hooks with synthetic input: Alt and F10 hand over to the keyboard navigation (not
// while designing or while a toolbar's edit has the focus), Alt with a letter opens its menu,
// shortcuts take their route, clicks outside an open menu close it, a move over a toolbar heard
// by another window reaches the toolbar, a dragged link takes no keys, a customized toolbar of a
// manager inside a panel gets the clicks over it, a panel's manager takes the shortcuts of its
// form wherever the focus is there, and the hooks live as long as a manager does.

#include "message_log.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/hints/bar_hooks.h"
#include "ui/bars/hints/bar_shortcuts.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/bar_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"

#include <functional>
#include <optional>

namespace {

class TRecordingNavigation : public IqxBarKeyboardNavigation
{
public:
    bool TakesKey(Word, Byte) override { return Takes; }
    void ProcessKey(Word, Byte) override { ++Processed; }
    void StartNavigation(TqxBarManager *AManager) override
    {
        Started.push_back(AManager);
        FocusAtStart.push_back(GetFocus());
    }
    void EndKeyboardNavigation() override { ++Ended; }

    std::vector<TqxBarManager *> Started;
    std::vector<HWND> FocusAtStart;
    Integer Ended = 0;
    bool Takes = false;
    Integer Processed = 0;
};

class BarHookTest : public TBarFixture
{
protected:
    BarHookTest()
    {
        SetBarKeyboardNavigation(&Navigation);
        Form->Show();
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        Form->SetActiveControl(Edit);
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        Exit = AddItem(QStringLiteral("E&xit"));
        File->ItemLinks()->AddItem(Exit);
        Play = AddItem(QStringLiteral("&Play"));
        Play->SetShortCut(scCtrl | 'P');
        Play->OnClick = [this](TObject *) { ++PlayClicks; };
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->Show();
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->ItemLinks()->AddItem(Play);
        Tools->Show();
    }
    ~BarHookTest() override
    {
        SetBarKeyboardNavigation(nullptr);
        SetPopupLinksShortCutHandler(nullptr);
        // A menu still open when its form goes is taken apart by the bar windows themselves;
        // these tests close it first.
        if (TCustomqxBarControl *menu = File->ItemLinks()->BarControl()) {
            menu->HideAll();
        }
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }

public:
    HWND Focus() { return Edit->Handle(); }
    void Press(Word AKey) { SimulateKeyPress(Focus(), AKey); }
    void Chord(Word AModifier, Word AKey)
    {
        SimulateKey(Focus(), AModifier, true);
        SimulateKeyPress(Focus(), AKey);
        SimulateKey(Focus(), AModifier, false);
    }
    /// Down, repeated by the keyboard while held, then up.
    void Hold(Word AKey)
    {
        SimulateKey(Focus(), AKey, true);
        SimulateKey(Focus(), AKey, true);
        SimulateKey(Focus(), AKey, false);
    }
    bool FileMenuOpen() const { return File->ItemLinks()->BarControl() != nullptr; }

protected:
    TRecordingNavigation Navigation;
    TEdit *Edit = nullptr;
    TqxBarSubItem *File = nullptr;
    TqxBarButton *Exit = nullptr;
    TqxBarButton *Play = nullptr;
    TqxBar *MainMenu = nullptr;
    TqxBar *Tools = nullptr;
    Integer PlayClicks = 0;
};

TEST_F(BarHookTest, BareAltAndF10EnterMenuModeOnRelease)
{
    struct Case
    {
        const char *Name;
        std::function<void(BarHookTest &)> Keys;
        bool UseF10;
        bool Starts;
    };
    const Case cases[] = {
        {"Alt", [](BarHookTest &t) { t.Press(VK_MENU); }, true, true},
        {"F10", [](BarHookTest &t) { t.Press(VK_F10); }, true, true},
        {"F10 held past the key repeat", [](BarHookTest &t) { t.Hold(VK_F10); }, true, true},
        {"Alt held past the key repeat", [](BarHookTest &t) { t.Hold(VK_MENU); }, true, true},
        {"F10 without UseF10ForMenu", [](BarHookTest &t) { t.Press(VK_F10); }, false, false},
        {"Shift+F10", [](BarHookTest &t) { t.Chord(VK_SHIFT, VK_F10); }, true, false},
        // F10 comes up bare, but Shift+F10 went down: nothing armed the menu key.
        {"Shift+F10 with Shift let go first",
         [](BarHookTest &t) {
             SimulateKey(t.Focus(), VK_SHIFT, true);
             SimulateKey(t.Focus(), VK_F10, true);
             SimulateKey(t.Focus(), VK_SHIFT, false);
             SimulateKey(t.Focus(), VK_F10, false);
         },
         true,
         false},
        {"Ctrl+Alt", [](BarHookTest &t) { t.Chord(VK_CONTROL, VK_MENU); }, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Navigation.Started.clear();
        Manager->SetUseF10ForMenu(c.UseF10);
        c.Keys(*this);
        EXPECT_EQ(Navigation.Started.size(), c.Starts ? 1u : 0u);
        if (c.Starts) {
            EXPECT_EQ(Navigation.Started.front(), Manager);
        }
    }
}

TEST_F(BarHookTest, AltIsNoMenuKeyOfTheHooksWhileDesigningOrWhileADockedToolbarsEditHasTheFocus)
{
    // In both cases the focused window lies inside the form, so its manager is the one found;
    // what the manager is doing keeps the hooks from taking Alt as the menu key.
    auto *find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
    Tools->ItemLinks()->AddItem(find);
    Tools->SetDockingStyle(dsTop);
    ASSERT_TRUE(IsChild(Form->Handle(), Tools->Control()->Handle()));
    auto *editControl = dynamic_cast<TqxBarEditControl *>(Tools->ItemLinks()->Links(1)->Control());
    ASSERT_NE(editControl, nullptr);

    Manager->SetDesigning(true, false);
    Press(VK_MENU);
    Manager->SetDesigning(false, false);
    EXPECT_TRUE(Navigation.Started.empty()) << "designing";

    // The toolbar's edit ends its editing on Alt and only then hands over to the menu: the
    // navigation starts once, with the focus back in the form.
    const TRect box = editControl->GetPartRect(epText);
    const TPoint centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    SimulateMouse(Tools->Control()->Handle(), WM_LBUTTONDOWN, centre);
    SimulateMouse(Tools->Control()->Handle(), WM_LBUTTONUP, centre);
    ASSERT_TRUE(editControl->Focused());
    SimulateKeyPress(GetFocus(), VK_MENU);
    EXPECT_FALSE(editControl->Focused());
    EXPECT_EQ(Navigation.FocusAtStart, std::vector<HWND>{Focus()});
}

TEST_F(BarHookTest, AltWithALetterOpensItsMenuAndOtherLettersPass)
{
    // A letter the hook does not use reaches the focused window; one it uses does not.
    struct Case
    {
        const char *Name;
        Word Letter;
        bool FileEnabled;
        bool Opens;
    };
    for (const Case &c : {Case{"a letter no entry uses", 'Q', true, false},
                          Case{"the letter of a disabled menu", 'F', false, false},
                          Case{"the letter of the File menu", 'F', true, true}}) {
        SCOPED_TRACE(c.Name);
        File->SetEnabled(c.FileEnabled);
        TMessageLog edit(Focus());
        Chord(VK_MENU, c.Letter);
        EXPECT_EQ(FileMenuOpen(), c.Opens);
        std::vector<WPARAM> downs = edit.WParams(WM_SYSKEYDOWN);
        const std::vector<WPARAM> plain = edit.WParams(WM_KEYDOWN);
        downs.insert(downs.end(), plain.begin(), plain.end());
        EXPECT_EQ(std::count(downs.begin(), downs.end(), WPARAM(c.Letter)), c.Opens ? 0 : 1);
        EXPECT_TRUE(Navigation.Started.empty()) << "Alt used with a letter is no bare Alt";
    }
}

TEST_F(BarHookTest, ShortcutsReachShownToolbarsAfterThePopupsOfTheFocusedControl)
{
    Chord(VK_CONTROL, 'P');
    EXPECT_EQ(PlayClicks, 1);

    bool offered = false;
    SetPopupLinksShortCutHandler([&](TqxBarManager *, TWinControl *AFocused, TShortCut AShortCut) {
        offered = AFocused == Edit && AShortCut == TShortCut(scCtrl | 'P');
        return true;
    });
    Chord(VK_CONTROL, 'P');
    EXPECT_TRUE(offered);
    EXPECT_EQ(PlayClicks, 1) << "the popup menu of the focused control took it";
    SetPopupLinksShortCutHandler(nullptr);

    Tools->Hide();
    EXPECT_FALSE(Manager->HandleShortCut(TShortCut(scCtrl | 'P')));
    EXPECT_EQ(PlayClicks, 1) << "a hidden toolbar's items do not take their shortcuts";
}

TEST_F(BarHookTest, AToolbarHiddenWhileItsFormsWindowIsMadeAgainKeepsItsShortcuts)
{
    // The shortcut is pressed while the toolbar waits to come back with the new window.
    std::optional<bool> handledWhileHidden;
    Manager->OnBarVisibleChange = [&](TObject *, TqxBar *ABar) {
        if (ABar == Tools && !Tools->Visible() && !handledWhileHidden) {
            handledWhileHidden = Manager->HandleShortCut(TShortCut(scCtrl | 'P'));
        }
    };
    Form->RecreateWnd();
    Form->HandleNeeded();
    Manager->OnBarVisibleChange = nullptr;
    ASSERT_TRUE(handledWhileHidden.has_value()) << "the toolbar was not hidden meanwhile";
    EXPECT_TRUE(*handledWhileHidden);
    EXPECT_EQ(PlayClicks, 1);
    EXPECT_TRUE(Tools->Visible());
}

TEST_F(BarHookTest, AToolbarHiddenAgainWhileItsFormsWindowIsMadeAgainStaysHidden)
{
    Manager->OnBarVisibleChange = [this](TObject *, TqxBar *ABar) {
        if (ABar == Tools && !Tools->Visible()) {
            Tools->SetVisible(false);
        }
    };
    Form->RecreateWnd();
    Form->HandleNeeded();
    Manager->OnBarVisibleChange = nullptr;
    EXPECT_FALSE(Tools->Visible());
    EXPECT_TRUE(MainMenu->Visible()) << "the other bars come back";
}

TEST_F(BarHookTest, AClickOutsideTheOpenMenuClosesIt)
{
    Chord(VK_MENU, 'F');
    ASSERT_TRUE(FileMenuOpen());
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    // A press inside the menu keeps it.
    SimulateMouse(menu->Handle(), WM_MOUSEMOVE, TPoint{3, 3});
    EXPECT_TRUE(FileMenuOpen());
    SimulateMouse(Edit->Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    SimulateMouse(Edit->Handle(), WM_LBUTTONUP, TPoint{2, 2});
    EXPECT_FALSE(FileMenuOpen());
    EXPECT_GE(Navigation.Ended, 1) << "a press ends keyboard navigation";
}

TEST_F(BarHookTest, WhileAMenuIsOpenTheWheelAndReleasesOutsideItAreSwallowed)
{
    // A window the menus took with them: it shows no more once they are closed.
    TOwnedPtr<TForm> gone(new TForm(nullptr));
    gone->HandleNeeded();
    const TPoint at = Edit->ClientToScreen(TPoint{2, 2});
    const auto edit = [this] { return Focus(); };
    struct Case
    {
        const char *Name;
        UINT Message;
        std::function<HWND()> Window;
        bool Swallowed;
        bool MenuStays;
        bool Dragging;
    };
    const Case cases[] = {
        {"wheel", WM_MOUSEWHEEL, edit, true, true, false},
        {"right release outside", WM_RBUTTONUP, edit, true, true, false},
        {"middle release outside", WM_MBUTTONUP, edit, true, true, false},
        // The toolbar's button under the pointer takes its own release.
        {"right release on a toolbar's selected button",
         WM_RBUTTONUP,
         [this] {
             Tools->Control()->SetSelectedControl(Tools->ItemLinks()->Links(0)->Control());
             return Tools->Control()->Handle();
         },
         false,
         true,
         false},
        {"press on a window that stays", WM_LBUTTONDOWN, edit, false, false, false},
        {"press on a window that went with the menus",
         WM_LBUTTONDOWN,
         [&gone] { return gone->Handle(); },
         true,
         false,
         false},
        // A link dragged over the menus drops into them: a press meanwhile keeps them.
        {"press outside while a link is dragged", WM_LBUTTONDOWN, edit, false, true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Chord(VK_MENU, 'F');
        ASSERT_TRUE(FileMenuOpen());
        const HWND window = c.Window();
        BarDesignController()->Dragging = c.Dragging;
        EXPECT_EQ(CallBarMouseHook(c.Message, MOUSEHOOKSTRUCT{at, window, HTCLIENT, 0}),
                  c.Swallowed);
        BarDesignController()->Dragging = false;
        EXPECT_EQ(FileMenuOpen(), c.MenuStays);
        if (TCustomqxBarControl *menu = File->ItemLinks()->BarControl()) {
            menu->HideAll();
        }
        Tools->Control()->SetSelectedControl(nullptr);
    }
}

TEST_F(BarHookTest, AToolbarEditBeingEditedKeepsTheWheelAndTheKeys)
{
    auto *find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
    Tools->ItemLinks()->AddItem(find);
    Tools->SetDockingStyle(dsTop);
    auto *editControl = dynamic_cast<TqxBarEditControl *>(Tools->ItemLinks()->Links(1)->Control());
    ASSERT_NE(editControl, nullptr);
    const TRect box = editControl->GetPartRect(epText);
    const TPoint centre{(box.Left + box.Right) / 2, (box.Top + box.Bottom) / 2};
    SimulateMouse(Tools->Control()->Handle(), WM_LBUTTONDOWN, centre);
    SimulateMouse(Tools->Control()->Handle(), WM_LBUTTONUP, centre);
    ASSERT_TRUE(editControl->Focused());
    ASSERT_NE(GetActiveBarControl(), nullptr);
    const TPoint at = Tools->Control()->ClientToScreen(centre);
    EXPECT_FALSE(CallBarMouseHook(WM_MOUSEWHEEL, MOUSEHOOKSTRUCT{at, GetFocus(), HTCLIENT, 0}));
    // The toolbar holds menu mode, yet a typed letter is the edit's, down and up.
    EXPECT_FALSE(CallBarKeyboardHook('A', 0));
    EXPECT_FALSE(CallBarKeyboardHook('A', LPARAM(1) << 31));
    EXPECT_TRUE(editControl->Focused());
}

TEST_F(BarHookTest, KeysAreUsedUpWhileACaptionButtonIsHeld)
{
    SetBarCaptionButtonTracking(true);
    Chord(VK_CONTROL, 'P');
    Press(VK_MENU);
    SetBarCaptionButtonTracking(false);
    EXPECT_EQ(PlayClicks, 0);
    EXPECT_TRUE(Navigation.Started.empty());
    Chord(VK_CONTROL, 'P');
    EXPECT_EQ(PlayClicks, 1);
}

TEST_F(BarHookTest, TheProgramsActivationIsFollowedFromTheFormsMessages)
{
    ASSERT_TRUE(IsAppInForeground());
    // Another program takes the activation: the form is told before the program is.
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, 0);
    EXPECT_FALSE(IsAppInForeground());
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 0, 0);
    EXPECT_FALSE(IsAppInForeground());
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
    EXPECT_TRUE(IsAppInForeground());

    // The activation moving from the form to a window inside it is no deactivation.
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_ACTIVE, 0);
    ASSERT_TRUE(Manager->MainFormActive());
    SendMessage(Form->Handle(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(Edit->Handle()));
    EXPECT_TRUE(Manager->MainFormActive());

    // Told that it is active while none of its windows holds the activation, the program is
    // not in front yet.
    SetActiveWindow(nullptr);
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
    ASSERT_EQ(GetActiveWindow(), nullptr);
    EXPECT_FALSE(IsAppInForeground());
    SetActiveWindow(Form->Handle());
    EXPECT_TRUE(IsAppInForeground());
}

TEST_F(BarHookTest, AMenuThatTakesNoInputStaysOpenOverClicksAndKeys)
{
    Chord(VK_MENU, 'F');
    ASSERT_TRUE(FileMenuOpen());
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    EnableWindow(menu->Handle(), false);
    // Escape first takes the mouse back from a menu holding it.
    SetCapture(menu->Handle());
    Press(VK_ESCAPE);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(FileMenuOpen()) << "Escape reached the menu";
    SimulateMouse(Edit->Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    SimulateMouse(Edit->Handle(), WM_LBUTTONUP, TPoint{2, 2});
    EXPECT_TRUE(FileMenuOpen());
    EnableWindow(menu->Handle(), true);
    SimulateMouse(Edit->Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    SimulateMouse(Edit->Handle(), WM_LBUTTONUP, TPoint{2, 2});
    EXPECT_FALSE(FileMenuOpen());
}

TEST_F(BarHookTest, ALinkDraggedWhileCustomizingTakesNoKeysFromTheNavigation)
{
    Navigation.Takes = true;
    BarDesignController()->Dragging = true;
    Press(VK_DOWN);
    BarDesignController()->Dragging = false;
    EXPECT_EQ(Navigation.Processed, 0);
    Press(VK_DOWN);
    EXPECT_EQ(Navigation.Processed, 1);
}

TEST_F(BarHookTest, APointerMovingOverAToolbarThatAnotherWindowHearsIsFollowedByTheToolbar)
{
    TqxBarControl *toolbar = Tools->Control();
    TqxBarItemControl *play = Tools->ItemLinks()->Links(0)->Control();
    ASSERT_NE(play, nullptr);
    const TRect rect = play->GetItemRect();
    const TPoint over = toolbar->ClientToScreen(
        TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    ASSERT_EQ(WindowFromPoint(over), toolbar->WindowHandle());
    ASSERT_NE(toolbar->GetSelectedControl(), play);
    // The pointer is over the button; the edit holds it: the move reaches the edit, and the
    // toolbar under the pointer too.
    SetCursorPos(over.X, over.Y);
    CallBarMouseHook(WM_MOUSEMOVE, MOUSEHOOKSTRUCT{over, Focus(), HTCLIENT, 0});
    EXPECT_EQ(toolbar->GetSelectedControl(), play);
}

TEST(BarHookLifeTest, TheHooksLiveAsLongAsAnyManager)
{
    InitializeBarUnit();
    {
        TOwnedPtr<TForm> first(new TForm(nullptr));
        TOwnedPtr<TForm> second(new TForm(nullptr));
        new TqxBarManager(first.get());
        new TqxBarManager(second.get());
        EXPECT_TRUE(BarHooksInstalled());
        first.reset();
        EXPECT_TRUE(BarHooksInstalled());
        second.reset();
        EXPECT_FALSE(BarHooksInstalled());
    }
    FinalizeBarUnit();
}

TEST(BarHookLifeTest, TheHooksGoWithTheLibraryEvenWhileAManagerLives)
{
    InitializeBarUnit();
    TOwnedPtr<TForm> form(new TForm(nullptr));
    new TqxBarManager(form.get());
    ASSERT_TRUE(BarHooksInstalled());
    FinalizeBarUnit();
    EXPECT_FALSE(BarHooksInstalled());
    // The manager that outlived the library goes quietly, and a library started again watches
    // its own managers from the first.
    form.reset();
    EXPECT_FALSE(BarHooksInstalled());
    InitializeBarUnit();
    {
        TOwnedPtr<TForm> next(new TForm(nullptr));
        new TqxBarManager(next.get());
        EXPECT_TRUE(BarHooksInstalled());
        next.reset();
        EXPECT_FALSE(BarHooksInstalled());
    }
    FinalizeBarUnit();
}

TEST(BarHookLifeTest, WhatTheHooksSawOfTheActivationEndsWithThem)
{
    InitializeBarUnit();
    // The program went to the background while the first manager watched; its form went, and
    // with it the hooks. A manager made later is in front with its active form.
    for (Integer round = 0; round < 2; ++round) {
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(20, 20, 200, 100);
        new TqxBarManager(form.get());
        form->Show();
        SetActiveWindow(form->Handle());
        EXPECT_TRUE(IsAppInForeground()) << round;
        SendMessage(form->Handle(), WM_ACTIVATEAPP, 0, 0);
        EXPECT_FALSE(IsAppInForeground()) << round;
        form.reset();
        ASSERT_FALSE(BarHooksInstalled());
    }
    FinalizeBarUnit();
}

} // namespace

namespace {

TEST(BarHookCustomizingTest, AClickOnAPanelsToolbarWhileItsManagerIsCustomizedReachesTheToolbar)
{
    InitializeBarUnit();
    {
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        auto *panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 400, 300);
        form->Show();
        // A manager of the panel: its owner is a window inside the form.
        auto *manager = new TqxBarManager(panel);
        auto *play = new TqxBarButton(panel);
        play->SetCaption(QStringLiteral("Play"));
        TqxBar *bar = manager->Bars()->Add();
        bar->SetName(QStringLiteral("Tools"));
        bar->ItemLinks()->AddItem(play);
        const TPoint inside = panel->ClientToScreen(TPoint{60, 60});
        bar->SetFloatLeft(inside.X - 5);
        bar->SetFloatTop(inside.Y - 5);
        bar->SetDockingStyle(dsNone);
        bar->SetVisible(true);
        ASSERT_NE(bar->Control(), nullptr);
        const HWND toolbar = bar->Control()->WindowHandle();
        manager->SetIsCustomizing(true);
        TqxBarCustomCustomizationForm *dialog = GetActiveCustomizationForm();
        ASSERT_NE(dialog, nullptr);
        SetActiveWindow(dialog->WindowHandle());
        SetCursorPos(inside.X, inside.Y);
        ASSERT_EQ(WindowFromPoint(inside), toolbar);

        // The form gets the click over its panel: the toolbar above it takes it instead.
        TPoint client = inside;
        ScreenToClient(toolbar, &client);
        TMessageLog log(toolbar);
        EXPECT_TRUE(CallBarMouseHook(WM_LBUTTONDOWN,
                                     MOUSEHOOKSTRUCT{inside, form->WindowHandle(), HTCLIENT, 0}));
        EXPECT_TRUE(log.Has(WM_LBUTTONDOWN, MAKELPARAM(client.X, client.Y)));
        EXPECT_TRUE(log.Has(WM_SETCURSOR));
        manager->SetIsCustomizing(false);

        // Not customizing, the click takes its own way.
        TMessageLog after(toolbar);
        EXPECT_FALSE(CallBarMouseHook(WM_LBUTTONDOWN,
                                      MOUSEHOOKSTRUCT{inside, form->WindowHandle(), HTCLIENT, 0}));
        EXPECT_TRUE(after.Messages.empty());
    }
    FinalizeBarUnit();
}

} // namespace

namespace {

TEST(BarHookPanelManagerTest, AShortcutReachesThePanelsManagerWhileTheFocusIsElsewhereOnTheForm)
{
    InitializeBarUnit();
    {
        TRecordingNavigation navigation;
        SetBarKeyboardNavigation(&navigation);
        TOwnedPtr<TForm> form(new TForm(nullptr));
        form->SetBounds(0, 0, 500, 400);
        auto *panel = new TPanel(form.get());
        panel->SetParent(form.get());
        panel->SetBounds(10, 10, 300, 300);
        // The focus sits on the form, outside the panel: no window around it has a manager.
        auto *edit = new TEdit(form.get());
        edit->SetParent(form.get());
        edit->SetBounds(350, 20, 100, 24);
        form->SetActiveControl(edit);
        form->Show();
        auto *manager = new TqxBarManager(panel);
        auto *play = new TqxBarButton(panel);
        play->SetCaption(QStringLiteral("Play"));
        play->SetShortCut(scCtrl | 'P');
        Integer clicks = 0;
        play->OnClick = [&clicks](TObject *) { ++clicks; };
        auto *file = new TqxBarSubItem(panel);
        file->SetCaption(QStringLiteral("&File"));
        // A main menu as well, so that Alt would have somewhere to start.
        TqxBar *menu = manager->Bars()->Add();
        menu->SetName(QStringLiteral("MainMenu"));
        menu->SetIsMainMenu(true);
        menu->ItemLinks()->AddItem(file);
        menu->Show();
        TqxBar *tools = manager->Bars()->Add();
        tools->SetName(QStringLiteral("Tools"));
        tools->ItemLinks()->AddItem(play);
        tools->Show();

        struct Case
        {
            const char *Name;
            bool FormEnabled;
            Word Modifier;
            Word Key;
            Integer Clicks;
        };
        const Case cases[] = {
            {"Ctrl+P", true, VK_CONTROL, 'P', 1},
            {"Ctrl+P in a disabled form", false, VK_CONTROL, 'P', 0},
            {"Alt", true, 0, VK_MENU, 0},
        };
        for (const Case &c : cases) {
            SCOPED_TRACE(c.Name);
            clicks = 0;
            navigation.Started.clear();
            form->SetEnabled(true);
            SetActiveWindow(form->Handle());
            SetFocus(edit->Handle());
            ASSERT_EQ(GetFocus(), edit->Handle());
            form->SetEnabled(c.FormEnabled);
            if (c.Modifier != 0) {
                SimulateKey(edit->Handle(), c.Modifier, true);
            }
            SimulateKeyPress(edit->Handle(), c.Key);
            if (c.Modifier != 0) {
                SimulateKey(edit->Handle(), c.Modifier, false);
            }
            EXPECT_EQ(clicks, c.Clicks);
            EXPECT_TRUE(navigation.Started.empty()) << "Alt is only for a manager around the focus";
        }
        form->SetEnabled(true);
        SetBarKeyboardNavigation(nullptr);
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }
    FinalizeBarUnit();
}

} // namespace
