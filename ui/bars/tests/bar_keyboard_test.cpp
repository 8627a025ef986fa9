// Keyboard navigation over real bars: Alt and F10 through the window hooks, arrows, Tab and
// Escape in the main menu and its drop-down menus, Tab across the toolbars of a dock site, and
// the accessibility answers of the bar windows and item controls.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/sub_menu_control.h"

namespace {

/// A dock site with the given toolbars in one row each.
class TFakeDockSite
    : public TObject
    , public IqxBarDockSiteView
{
public:
    // The answers come straight from Manager and Rows, so a test lays out a site by filling these
    // two fields, without a real dock site or any docking.
    TqxBarManager *GetDockSiteBarManager() override { return Manager; }
    Integer GetDockSiteRowCount() override { return Integer(Rows.size()); }
    Integer GetDockSiteRowBarCount(Integer ARow) override
    {
        return Integer(Rows[size_t(ARow)].size());
    }
    TCustomqxBarControl *GetDockSiteRowBar(Integer ARow, Integer AIndex) override
    {
        // Both indexes go into unchecked vector access: a caller has to keep ARow below
        // GetDockSiteRowCount and AIndex below GetDockSiteRowBarCount of that row.
        return Rows[size_t(ARow)][size_t(AIndex)];
    }
    // With no window of its own, the site can only be described through this interface; its place
    // on the screen is the fixed rectangle returned below.
    HWND GetDockSiteWindow() override { return nullptr; }
    TRect GetDockSiteScreenRect() override { return TRect{0, 0, 800, 100}; }
    bool IsDockSiteVisible() override { return true; }

    TqxBarManager *Manager = nullptr;
    // The outer vector is the rows from first to last, the inner one the bars within a row. The
    // controls are only pointed at; they belong to the bars of the test.
    std::vector<std::vector<TCustomqxBarControl *>> Rows;
};

// Runs keys through the real navigation controller against a fixed set of bars: a main menu of
// File (Open, Recent with First and Second, Exit), Edit (Cut) and Help (About), and a toolbar
// Tools with Play and Stop. Tests send keys to the edit and read the result as the text of
// Chain().
class BarKeyboardTest : public TMenuFixture
{
protected:
    BarKeyboardTest()
    {
        Edit = new TEdit(Form.get());
        Edit->SetParent(Form.get());
        // Press and Chord send their keys to this edit, so it is made the form's active control:
        // keys then start outside the bars, as when a user is typing.
        Form->SetActiveControl(Edit);
        File = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
        Open = Command(QStringLiteral("&Open"));
        Open->SetShortCut(scCtrl | 'O');
        Recent = AddItem<TqxBarSubItem>(QStringLiteral("&Recent"));
        First = Command(QStringLiteral("First"));
        Second = Command(QStringLiteral("Second"));
        Exit = Command(QStringLiteral("E&xit"));
        EditMenu = AddItem<TqxBarSubItem>(QStringLiteral("&Edit"));
        Cut = Command(QStringLiteral("Cu&t"));
        Help = AddItem<TqxBarSubItem>(QStringLiteral("&Help"));
        About = Command(QStringLiteral("About"));
        // The order of the links is part of the tests: the walk through the menu chain steps
        // through the entries in this order, and the key tip cases address them as 0, 1 and 2.
        File->ItemLinks()->AddItem(Open);
        File->ItemLinks()->AddItem(Recent);
        File->ItemLinks()->AddItem(Exit);
        Recent->ItemLinks()->AddItem(First);
        Recent->ItemLinks()->AddItem(Second);
        EditMenu->ItemLinks()->AddItem(Cut);
        Help->ItemLinks()->AddItem(About);
        MainMenu = AddBar(QStringLiteral("MainMenu"));
        MainMenu->SetIsMainMenu(true);
        // Without a mark, so that the arrows wrap from one end of the bar to the other.
        MainMenu->SetAllowQuickCustomizing(false);
        MainMenu->ItemLinks()->AddItem(File);
        MainMenu->ItemLinks()->AddItem(EditMenu);
        MainMenu->ItemLinks()->AddItem(Help);
        MainMenu->Show();
        Play = Command(QStringLiteral("&Play"));
        Stop = Command(QStringLiteral("&Stop"));
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->ItemLinks()->AddItem(Play);
        Tools->ItemLinks()->AddItem(Stop);
        Tools->Show();
    }
    ~BarKeyboardTest() override
    {
        // A test may have installed a resolver that answers with a dock site local to its body, so
        // it must not stay in place for the next test.
        SetToolbarDockSiteResolver(nullptr);
        // A test may end, or fail, with a menu still open. It is closed here because the base
        // class, which holds the form, is destroyed only after this body.
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
        // One entry for each virtual key, all up: a modifier left down by a test that stopped
        // halfway would otherwise turn the next test's plain keys into chords.
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }

    void Press(Word AKey) { SimulateKeyPress(Edit->Handle(), AKey); }
    // The modifier stays down around the whole press of the key and is let go last, so
    // Chord(VK_SHIFT, VK_TAB) is heard as Shift+Tab.
    void Chord(Word AModifier, Word AKey)
    {
        SimulateKey(Edit->Handle(), AModifier, true);
        SimulateKeyPress(Edit->Handle(), AKey);
        SimulateKey(Edit->Handle(), AModifier, false);
    }
    /// The chain of bar windows from the root: each window's selected entry, "/" between
    /// windows; "-" when no window holds menu mode.
    std::string Chain()
    {
        TCustomqxBarControl *active = GetActiveBarControl();
        if (active == nullptr) {
            return "-";
        }
        std::string text;
        // The walk begins at the root rather than at the active window, so the text is the whole
        // path whichever window of the chain is active. With the File menu open on its first
        // entry, the bar gives "File", its child gives "Open", and the result is "File/Open".
        for (TCustomqxBarControl *bar = GetRootBarControl(active); bar != nullptr;
             bar = bar->ChildBar()) {
            if (!text.empty()) {
                text += "/";
            }
            TqxBarItemControl *selected = bar->GetSelectedControl();
            // A window without a selection still adds "()", which keeps an open menu with nothing
            // selected, "File/()", apart from a closed one, "File". Accelerator marks are dropped,
            // so "&File" reads "File".
            text += selected != nullptr ? RemoveAccelMarks(selected->GetCaption()).toStdString()
                                        : std::string("()");
        }
        return text;
    }

    TEdit *Edit = nullptr;
    // These pointers and those on the next line have no initial value; the constructor assigns
    // them all before a test body runs.
    TqxBarSubItem *File, *Recent, *EditMenu, *Help;
    TqxBarButton *Open, *First, *Second, *Exit, *Cut, *About, *Play, *Stop;
    TqxBar *MainMenu = nullptr;
    TqxBar *Tools = nullptr;
};

TEST_F(BarKeyboardTest, AltAndF10SelectTheMainMenuAndEscapeLeaves)
{
    for (Word key : {Word(VK_MENU), Word(VK_F10)}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(Chain(), "File");
        EXPECT_TRUE(BarNavigationController()->InNavigationMode());
        // Alt is the way out in both rounds, whichever key led in, so the F10 round starts outside
        // menu mode again.
        Press(VK_MENU);
        EXPECT_EQ(Chain(), "-");
    }
    // A second Alt leaves menu mode as well.
    Press(VK_MENU);
    Press(VK_MENU);
    EXPECT_EQ(Chain(), "-");
}

TEST_F(BarKeyboardTest, WithoutAMainMenuWindowAltAndF10SelectNoToolbar)
{
    MainMenu->SetVisible(false);
    // Tools must have a window here, or the test would prove nothing: the point is that a toolbar
    // is there to be selected and is still passed over.
    ASSERT_NE(Tools->Control(), nullptr);
    for (Word key : {Word(VK_MENU), Word(VK_F10)}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(Chain(), "-");
        EXPECT_FALSE(BarNavigationController()->InNavigationMode());
        // Chain() only speaks of the window holding menu mode; this also rules out a button left
        // highlighted on a toolbar that does not hold it.
        EXPECT_EQ(Tools->Control()->GetSelectedControl(), nullptr);
    }
}

TEST_F(BarKeyboardTest, KeysInAFormWithoutAManagerReachTheMainFormsOnlyWhenItAllowsIt)
{
    AppForms().FormCreated(Form.get()); // the main form; it forgets it when freed
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(60, 60, 200, 120);
    auto *otherEdit = new TEdit(other.get());
    otherEdit->SetParent(other.get());
    other->SetActiveControl(otherEdit);
    other->Show();
    struct Case
    {
        bool Allow;
        bool MainEnabled;
        bool MainWindowEnabled; // a modal dialog disables only the window
        const char *Chain;
    };
    const Case cases[] = {{false, true, true, "-"},
                          {true, true, true, "File"},
                          {true, false, true, "-"},
                          {true, true, false, "-"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Allow << c.MainEnabled << c.MainWindowEnabled);
        Manager->SetAllowCallFromAnotherForm(c.Allow);
        Form->SetEnabled(c.MainEnabled);
        // Set after the form's own flag, so the two can differ: in the last case the form still
        // counts as enabled while its window is disabled. In the third case both are off.
        EnableWindow(Form->Handle(), c.MainEnabled && c.MainWindowEnabled);
        SetActiveWindow(other->Handle());
        // The focused window now lies in a form without a manager, so the key can reach the main
        // menu only by way of the main form.
        SetFocus(otherEdit->Handle());
        SimulateKeyPress(otherEdit->Handle(), VK_MENU);
        EXPECT_EQ(Chain(), c.Chain);
        // The case that is let through leaves File selected. Menu mode has to end before the next
        // round, which expects "-".
        if (TCustomqxBarControl *active = GetActiveBarControl()) {
            active->HideAll();
        }
        BarNavigationController()->LeaveNavigationMode();
    }
    // The last case leaves the main form's window disabled, so the form and its window are both
    // set back before the fixture takes them down.
    Form->SetEnabled(true);
    EnableWindow(Form->Handle(), true);
}

TEST_F(BarKeyboardTest, ArrowsTabAndEscapeWalkTheMenuChain)
{
    struct Step
    {
        Word Key;
        bool Shift;
        const char *Chain;
    };
    // Each step goes on from where the one before it ended, so a step cannot be moved or left out
    // alone. Right shows the difference the selection makes: on Recent, a sub item, it opens
    // First; on Open, a plain command, it moves to the next title and gives "Edit/Cut".
    const Step steps[] = {
        {VK_RIGHT, false, "Edit"},
        {VK_LEFT, false, "File"},
        {VK_LEFT, false, "Help"}, // the bar wraps
        {VK_RIGHT, false, "File"},
        {VK_DOWN, false, "File/Open"}, // opens the menu on its first entry
        {VK_DOWN, false, "File/Recent"},
        {VK_DOWN, false, "File/Exit"},
        {VK_DOWN, false, "File/Open"}, // the menu wraps
        {VK_TAB, true, "File/Exit"},
        {VK_TAB, false, "File/Open"},
        {VK_UP, false, "File/Exit"},
        {VK_UP, false, "File/Recent"},
        {VK_RIGHT, false, "File/Recent/First"}, // a sub item opens its menu
        {VK_DOWN, false, "File/Recent/Second"},
        {VK_LEFT, false, "File/Recent"}, // a second-level menu closes alone
        {VK_RIGHT, false, "File/Recent/First"},
        {VK_ESCAPE, false, "File/Recent"},
        {VK_UP, false, "File/Open"},
        {VK_RIGHT, false, "Edit/Cut"}, // along the main menu with the next menu open
        {VK_LEFT, false, "File/Open"},
        {VK_ESCAPE, false, "File"}, // back to the bar
        {VK_MENU, false, "-"},      // then out
    };
    Press(VK_MENU);
    ASSERT_EQ(Chain(), "File");
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Chain);
        if (step.Shift) {
            Chord(VK_SHIFT, step.Key);
        } else {
            Press(step.Key);
        }
        // A wrong chain does not stop the walk, and later steps then start from the wrong place:
        // the first failure reported is the one to look at.
        EXPECT_EQ(Chain(), step.Chain);
    }
}

TEST_F(BarKeyboardTest, KeysOutsideMenuModePassAndAClickEndsNavigation)
{
    Press(VK_DOWN);
    EXPECT_EQ(Chain(), "-");
    // Asked directly, outside menu mode: the controller leaves even Tab to the focused window. The
    // same question for an arrow key is answered the other way once Alt has selected the main
    // menu.
    EXPECT_FALSE(BarNavigationController()->TakesKey(VK_TAB, 0));
    Press(VK_MENU);
    ASSERT_EQ(Chain(), "File");
    EXPECT_TRUE(BarNavigationController()->TakesKey(VK_RIGHT, 0));
    // IsNavigationKey is given only the key, so Ctrl has to be really down in the key state while
    // it is asked. It is released before the click, which is meant to be a plain one.
    SimulateKey(Edit->Handle(), VK_CONTROL, true);
    EXPECT_FALSE(BarNavigationController()->IsNavigationKey(VK_TAB)) << "Ctrl+Tab";
    SimulateKey(Edit->Handle(), VK_CONTROL, false);
    SimulateMouse(Edit->Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    SimulateMouse(Edit->Handle(), WM_LBUTTONUP, TPoint{2, 2});
    EXPECT_FALSE(BarNavigationController()->InNavigationMode());
}

TEST_F(BarKeyboardTest, TabRunsAcrossTheToolbarsOfADockSite)
{
    TFakeDockSite site;
    site.Manager = Manager;
    // The main menu is row 0 and Tools row 1, one bar each, which is why the site's helper has two
    // children and the helper of Tools has index 1.
    site.Rows = {{MainMenu->Control()}, {Tools->Control()}};
    // The asking toolbar is ignored: both bars are told they lie in this one site, wherever they
    // really are.
    SetToolbarDockSiteResolver([&site](TqxBarControl *) { return &site; });
    TqxBarAccessibilityHelper *siteHelper = GetBarObjectHelper(&site);
    ASSERT_NE(siteHelper, nullptr);
    EXPECT_EQ(siteHelper->GetChildHelperCount(), 2);
    EXPECT_EQ(siteHelper->GetChildHelper(1), GetBarObjectHelper(Tools->Control()));
    EXPECT_EQ(siteHelper->GetChildHelperIndex(GetBarObjectHelper(Tools->Control())), 1);
    EXPECT_EQ(siteHelper->GetChildHelperIndex(siteHelper), -1);

    TqxBarAccessibilityHelper *help = GetBarObjectHelper(Help->GetLink(0)->Control());
    ASSERT_NE(help, nullptr);
    // Help is the last title of the first row, so Tab forwards (false) has to leave the bar and
    // arrive at Play, the first item of the second row. Backwards (true) from Play leads to Help
    // again.
    TqxBarAccessibilityHelper *next = help->GetTabNeighbour(false);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next, GetBarObjectHelper(Play->GetLink(0)->Control()));
    TqxBarAccessibilityHelper *stop = GetBarObjectHelper(Stop->GetLink(0)->Control());
    EXPECT_EQ(stop->GetTabNeighbour(false), GetBarObjectHelper(File->GetLink(0)->Control()))
        << "the last item of the last toolbar wraps to the first of the site";
    EXPECT_EQ(next->GetTabNeighbour(true), help);
    // The helper was made for an object local to this test, so it is released while that object
    // still exists.
    ReleaseBarObjectHelper(&site);
}

TEST_F(BarKeyboardTest, HelpersAnswerChildrenStatesAndKeyTips)
{
    TqxBarAccessibilityHelper *bar = GetBarObjectHelper(MainMenu->Control());
    ASSERT_NE(bar, nullptr);
    // The three titles, then the (empty) caption buttons' helper.
    EXPECT_EQ(bar->GetChildHelperCount(), 4);
    EXPECT_FALSE(bar->ChildHelper(3)->IsVisible());
    EXPECT_EQ(bar->GetStateFlags(CHILDID_SELF), 0u);
    EXPECT_EQ(bar->GetOwnerWindow(), MainMenu->Control()->WindowHandle());
    EXPECT_EQ(bar->GetOwnerBarManager(), Manager);
    EXPECT_EQ(bar->GetDefaultObject(), bar);
    TqxBarAccessibilityHelper *file = bar->ChildHelper(0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->ParentHelper(), bar);
    EXPECT_EQ(bar->GetNavigationChildIndex(file), 0);
    EXPECT_TRUE(file->IsSelectable());
    const TRect itemRect = File->GetLink(0)->Control()->GetItemRect();
    const TPoint origin = MainMenu->Control()->ClientToScreen(TPoint{0, 0});
    // GetItemRect is in the client coordinates of the bar and ScreenRect in those of the screen,
    // so the bar's client origin is added: a left edge of 4 in a bar whose client area starts at
    // 100 is expected at 104.
    EXPECT_EQ(file->ScreenRect().Left, itemRect.Left + origin.X);
    EXPECT_EQ(file->ScreenRect().Bottom, itemRect.Bottom + origin.Y);

    // Key tips: assigned (cut), Ctrl+letter shortcut, accelerator, none.
    Press(VK_MENU);
    Press(VK_DOWN);
    TCustomqxBarControl *menu = File->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    TqxBarAccessibilityHelper *menuHelper = GetBarObjectHelper(menu);
    // Open, Recent and Exit, with nothing after them: unlike the main menu's bar, the menu has no
    // further child for caption buttons.
    ASSERT_EQ(menuHelper->GetChildHelperCount(), 3);
    // The assigned tip goes before the accelerator R of "&Recent", and only its first three
    // characters are shown: "Recent" becomes "Rec".
    Recent->KeyTip = QStringLiteral("Recent");
    struct Case
    {
        Integer Index;
        const char *Tip;
    };
    for (const Case &c : {Case{0, "O"}, Case{1, "Rec"}, Case{2, "X"}}) {
        SCOPED_TRACE(c.Tip);
        EXPECT_EQ(menuHelper->ChildHelper(c.Index)->GetKeyTipText(), QString::fromLatin1(c.Tip));
    }
    // Two presses because there are two levels: the first goes back from the File menu to the bar,
    // the second is for the bar itself.
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
    EXPECT_EQ(GetBarObjectHelper(Play->GetLink(0)->Control())->GetKeyTipText(),
              QStringLiteral("P"));
    TqxBarButton *plain = Command(QStringLiteral("Plain"));
    Tools->ItemLinks()->AddItem(plain);
    // Plain has neither a shortcut nor an accelerator nor an assigned tip, and the letter it is
    // given does not come from its caption.
    EXPECT_EQ(GetBarObjectHelper(plain->GetLink(0)->Control())->GetKeyTipText(),
              QStringLiteral("Y"));

    // A hidden bar window answers invisible, and so do its items.
    Tools->SetVisible(false);
    // A hidden toolbar may or may not keep its control; the helper can be asked only if it does.
    if (Tools->Control() != nullptr) {
        TqxBarAccessibilityHelper *tools = GetBarObjectHelper(Tools->Control());
        EXPECT_EQ(tools->GetStateFlags(CHILDID_SELF), STATE_SYSTEM_INVISIBLE);
        EXPECT_EQ(tools->ScreenRect().Right, 0);
    }
}

TEST_F(BarKeyboardTest, AToolbarIsItsWholeWindowAndAMenusKeyTipsStandOverItsGlyphColumn)
{
    // A dock site with a sunken border: the border is part of it.
    Manager->SetSunkenBorder(true);
    Tools->SetDockingStyle(dsTop);
    ASSERT_NE(Tools->Control(), nullptr);
    // Docked at the top, the toolbar lies in a real dock site, whose helper is reached here as the
    // parent of the toolbar's own.
    TqcAccessibilityHelper *site = GetBarObjectHelper(Tools->Control())->GetParentHelper();
    ASSERT_NE(site, nullptr);
    auto *siteWindow = dynamic_cast<TWinControl *>(Tools->Control()->Parent());
    ASSERT_NE(siteWindow, nullptr);
    TRect siteRect;
    ASSERT_TRUE(GetWindowRect(siteWindow->WindowHandle(), &siteRect));
    // Without a border the client area and the window would begin at the same point, and the
    // comparison below could not tell which of the two the helper reports.
    ASSERT_NE(siteWindow->ClientToScreen(TPoint{0, 0}), siteRect.TopLeft()) << "no border";
    EXPECT_EQ(site->GetScreenRect(CHILDID_SELF), siteRect);
    Manager->SetSunkenBorder(false);

    // A floating toolbar: its caption and frame are part of it for those who ask.
    Tools->SetDockingStyle(dsNone);
    ASSERT_NE(Tools->Control(), nullptr);
    TRect window;
    ASSERT_TRUE(GetWindowRect(Tools->Control()->WindowHandle(), &window));
    const TPoint client = Tools->Control()->ClientToScreen(TPoint{0, 0});
    ASSERT_NE(client, window.TopLeft()) << "the window has a frame";
    EXPECT_EQ(GetBarObjectHelper(Tools->Control())->ScreenRect(), window);

    // A menu with a side bar and a tall entry: its entries' key tips stand right of the bar, in
    // the middle of the glyph column, level with each entry.
    File->SetBarSize(20);
    auto *tall = AddItem<TqxBarStatic>(QStringLiteral("Tall"));
    tall->SetHeight(48);
    File->ItemLinks()->AddItem(tall);
    Press(VK_MENU);
    Press(VK_DOWN);
    // The side bar and the glyph column are known only to the drop-down menu's class, hence the
    // cast.
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(File->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    TqxBarAccessibilityHelper *menuHelper = GetBarObjectHelper(menu);
    // Client origin, plus the right edge of the side bar, plus half the glyph column: with 100, 20
    // and a column of 24 this is 100 + 20 + 12 = 132. The value is the same for the whole menu, so
    // it is worked out once.
    const Integer x = menu->ClientToScreen(TPoint{0, 0}).X + menu->GetBarRect().Right
                      + menu->GetGlyphAreaWidth() / 2;
    for (Integer i = 0; i < menuHelper->GetChildHelperCount(); ++i) {
        SCOPED_TRACE(i);
        TqxBarAccessibilityHelper *entry = menuHelper->ChildHelper(i);
        TqxBarKeyTipInfo info;
        entry->GetKeyTipInfo(info);
        const TRect rect = entry->ScreenRect();
        // The height is taken from each entry's own rectangle, so the tall entry is covered too:
        // one reaching from 100 to 148 has its tip at 124.
        EXPECT_EQ(info.BasePoint, (TPoint{x, (rect.Top + rect.Bottom) / 2}));
        EXPECT_EQ(info.HorzAlign, 1);
        EXPECT_EQ(info.VertAlign, 1);
    }
    Press(VK_ESCAPE);
    Press(VK_ESCAPE);
}

} // namespace
