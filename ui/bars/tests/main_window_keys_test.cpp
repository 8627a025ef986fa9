// The main window used from the keyboard alone: Alt, F10 and Alt with a letter start menu mode,
// the arrows walk the menu chain and move along the main menu with a menu open, Tab and
// Shift+Tab run across the docked toolbars, Enter runs the selected command and Escape closes
// one level at a time. Every key is a synthetic key message on the form, and every key takes
// the one way through the bar hook into keyboard navigation.

#include "main_window_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/accessibility/toolbar_part_helpers.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/bars/windows/menu_animation.h"

namespace {

struct TKeyStep
{
    Word Modifier; // 0, or a key held around the press
    Word Key;
    const char *Where;
};

class MainWindowKeysTest : public TMainWindowFixture
{
protected:
    ~MainWindowKeysTest() override
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }

    void Press(Word AKey) { SimulateKeyPress(Form->Handle(), AKey); }
    /// What was posted to the window (the moves it was sent), and nothing else of the queue.
    static void ServePosted(HWND AWindow)
    {
        MSG message;
        while (PeekMessage(&message, AWindow, 0, 0, PM_REMOVE)) {
            DispatchMessage(&message);
        }
    }
    void Chord(Word AModifier, Word AKey)
    {
        SimulateKey(Form->Handle(), AModifier, true);
        SimulateKeyPress(Form->Handle(), AKey);
        SimulateKey(Form->Handle(), AModifier, false);
    }
    /// Where menu mode is: the name of the root bar, then the selected entry of each window of
    /// the chain, "/" between windows; "-" when no bar window holds menu mode.
    std::string Where()
    {
        TCustomqxBarControl *active = GetActiveBarControl();
        if (active == nullptr) {
            return "-";
        }
        TCustomqxBarControl *root = GetRootBarControl(active);
        auto *toolbar = dynamic_cast<TqxBarControl *>(root);
        std::string text = toolbar != nullptr ? toolbar->Bar()->Name().toStdString() : "?";
        text += ":";
        for (TCustomqxBarControl *bar = root; bar != nullptr; bar = bar->ChildBar()) {
            if (bar != root) {
                text += "/";
            }
            TqxBarItemControl *selected = bar->GetSelectedControl();
            text += selected != nullptr ? RemoveAccelMarks(selected->GetCaption()).toStdString()
                                        : std::string("()");
        }
        return text;
    }
    /// Presses each key and checks where menu mode is afterwards.
    void Steps(std::initializer_list<TKeyStep> ASteps)
    {
        for (const TKeyStep &step : ASteps) {
            SCOPED_TRACE(step.Where);
            if (step.Modifier != 0) {
                Chord(step.Modifier, step.Key);
            } else {
                Press(step.Key);
            }
            EXPECT_EQ(Where(), step.Where);
        }
    }
};

TEST_F(MainWindowKeysTest, AltAndF10EnterMenuModeOnTheFirstTitleAndLeaveAgain)
{
    for (Word key : {Word(VK_MENU), Word(VK_F10)}) {
        SCOPED_TRACE(key);
        Press(key);
        EXPECT_EQ(Where(), "MainMenu:File");
        EXPECT_TRUE(BarNavigationController()->InNavigationMode());
        EXPECT_EQ(BarNavigationController()->GetSelectedParentHelper(),
                  GetBarObjectHelper(MainMenu->Control()));
        Press(key);
        EXPECT_EQ(Where(), "-");
    }
    Manager->SetUseF10ForMenu(false);
    Press(VK_F10);
    EXPECT_EQ(Where(), "-") << "F10 is an ordinary key when the manager does not use it";
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowKeysTest, ArrowsWalkTheMenuChainAndAlongTheMainMenu)
{
    Steps({{VK_MENU, 'F', "MainMenu:File/New"}, // Alt+F opens File on its first entry
           {0, VK_RIGHT, "MainMenu:Edit/Undo"}, // the next title, its menu open
           {0, VK_RIGHT, "MainMenu:View/Settings..."},
           {0, VK_LEFT, "MainMenu:Edit/Undo"},
           {0, VK_LEFT, "MainMenu:File/New"},
           {0, VK_DOWN, "MainMenu:File/Open..."},
           {0, VK_DOWN, "MainMenu:File/Save"},
           {0, VK_DOWN, "MainMenu:File/Exit"}, // the empty recent-files list is passed over
           {0, VK_DOWN, "MainMenu:File/New"},  // the menu wraps
           {0, VK_UP, "MainMenu:File/Exit"},
           {VK_SHIFT, VK_TAB, "MainMenu:File/Save"}, // Tab walks a menu like the arrows
           {0, VK_TAB, "MainMenu:File/Exit"},
           {0, VK_LEFT, "MainMenu:Help/Settings..."}, // Left of the first title wraps to the last
           {0, VK_ESCAPE, "MainMenu:Help"},           // Escape closes one level
           {0, VK_LEFT, "MainMenu:Window"},           // the bar itself without a menu open
           {0, VK_DOWN, "MainMenu:Window/Settings..."},
           {0, VK_ESCAPE, "MainMenu:Window"},
           {0, VK_ESCAPE, "-"}});
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowKeysTest, EnterRunsTheSelectedCommandAndClosesTheChain)
{
    Steps({{0, VK_MENU, "MainMenu:File"},
           {0, VK_RIGHT, "MainMenu:Edit"},
           {0, VK_DOWN, "MainMenu:Edit/Undo"},
           {0, VK_DOWN, "MainMenu:Edit/Cut"},
           {0, VK_RETURN, "-"}});
    EXPECT_EQ(Log, std::vector<std::string>{"Cut"});
    // An access key inside the open menu runs its entry at once.
    Steps({{VK_MENU, 'E', "MainMenu:Edit/Undo"}, {0, 'P', "-"}});
    EXPECT_EQ(Log, (std::vector<std::string>{"Cut", "Paste"}));
}

TEST_F(MainWindowKeysTest, AnAccessKeyOfTwoTitlesStepsThroughThemInMenuMode)
{
    // "&Control" and "Effe&cts" share C: Alt+C only selects, in menu mode, and the keys go on
    // from there.
    auto *control = new TqxBarSubItem(Form.get());
    control->SetCaption(QStringLiteral("&Control"));
    auto *play = new TqxBarButton(Form.get());
    play->SetCaption(QStringLiteral("&Play"));
    control->ItemLinks()->AddItem(play);
    MainMenu->ItemLinks()->InsertLink(3)->SetItem(control);
    SimulateKey(Form->Handle(), VK_MENU, true);
    SimulateKeyPress(Form->Handle(), 'C');
    EXPECT_EQ(Where(), "MainMenu:Control");
    SimulateKeyPress(Form->Handle(), 'C');
    SimulateKey(Form->Handle(), VK_MENU, false);
    EXPECT_EQ(Where(), "MainMenu:Effects") << "the same key again moves on to the next title";
    Steps({{0, VK_RETURN, "MainMenu:Effects/Settings..."},
           {0, VK_ESCAPE, "MainMenu:Effects"},
           {0, 'C', "MainMenu:Control"}, // round to the first again
           {0, VK_DOWN, "MainMenu:Control/Play"},
           {0, VK_ESCAPE, "MainMenu:Control"},
           {0, VK_ESCAPE, "-"},
           {VK_MENU, 'C', "MainMenu:Control"},
           {0, VK_ESCAPE, "-"}});
    // Alt let go after the first press: C alone moves on, while Alt again ends menu mode as
    // it always does, so a second Alt+C starts again at the first title.
    Steps({{VK_MENU, 'C', "MainMenu:Control"},
           {0, 'C', "MainMenu:Effects"},
           {0, VK_RETURN, "MainMenu:Effects/Settings..."},
           {0, VK_ESCAPE, "MainMenu:Effects"},
           {VK_MENU, 'C', "MainMenu:Control"},
           {0, VK_ESCAPE, "-"}});
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowKeysTest, AltFOpensFileWhileThePointerRestsOnAnotherTitle)
{
    // Edit opened with the mouse and closed with Escape leaves the pointer resting on Edit.
    ClickLink(MainMenu->ItemLinks()->Links(1));
    ASSERT_EQ(Where(), "MainMenu:Edit/()");
    Steps({{0, VK_ESCAPE, "MainMenu:Edit"}, {VK_MENU, 'F', "MainMenu:File/New"}});
    // Menu mode ending on Alt, and a command of File's menu changing its state while the menu
    // shows, tell the bar under the still pointer where it is; File stays open.
    auto *save = static_cast<TqxBarItem *>(Form->FindComponent(QStringLiteral("Save")));
    ASSERT_NE(save, nullptr);
    save->SetEnabled(false);
    ServePosted(MainMenu->Control()->Handle());
    Clock.Advance(1000);
    EXPECT_EQ(Where(), "MainMenu:File/New");
    Press('O');
    EXPECT_EQ(Log, std::vector<std::string>{"Open"}) << "the next letter is File's";
    // The hand on the mouse still leads: a real move onto Edit takes the selection there.
    Chord(VK_MENU, 'F');
    const TRect edit = MainMenu->ItemLinks()->Links(1)->ItemRect();
    SimulateMouse(MainMenu->Control()->Handle(), WM_MOUSEMOVE, TPoint{edit.Left + 2, edit.Top + 2});
    EXPECT_EQ(MainMenu->Control()->GetSelectedControl(),
              MainMenu->ItemLinks()->Links(1)->Control());
}

TEST_F(MainWindowKeysTest, RecentFilesOpenFromTheKeyboard)
{
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    Recent->AddItem(QStringLiteral("/songs/second.wav"));
    // The entries stand between Save and Exit, newest first: the arrows reach them.
    Steps({{VK_MENU, 'F', "MainMenu:File/New"}, {0, VK_UP, "MainMenu:File/Exit"}});
    Press(VK_UP);
    EXPECT_EQ(Where(), "MainMenu:File/2 " + Recent->GetItemDisplayText(1).toStdString());
    Press(VK_RETURN);
    EXPECT_EQ(Where(), "-");
    EXPECT_EQ(Log, std::vector<std::string>{"recent /songs/first.wav"});
    // Opening the file puts it in front; the number of an entry is its access key.
    Recent->AddItem(QStringLiteral("/songs/first.wav"));
    Steps({{VK_MENU, 'F', "MainMenu:File/New"}, {0, '2', "-"}});
    EXPECT_EQ(Log,
              (std::vector<std::string>{"recent /songs/first.wav", "recent /songs/second.wav"}));
}

TEST_F(MainWindowKeysTest, TabAndShiftTabRunAcrossTheDockedToolbars)
{
    Press(VK_MENU);
    ASSERT_EQ(Where(), "MainMenu:File");
    // Along the eight titles of the main menu, then into the toolbars below it row by row.
    for (Integer i = 1; i < MainMenu->ItemLinks()->Count(); ++i) {
        Press(VK_TAB);
    }
    EXPECT_EQ(Where(), "MainMenu:Help");
    Steps({{0, VK_TAB, "FileBar:New"},
           {0, VK_RIGHT, "FileBar:Open"},
           {0, VK_TAB, "FileBar:Save"},
           {0, VK_TAB, "FileBar:Record"},
           {0, VK_TAB, "EffectBar:Amplify"},
           {0, VK_TAB, "EffectBar:Echo"},
           {0, VK_TAB, "EffectBar:Fade"},
           {0, VK_TAB, "TransportBar:Play"},
           {VK_SHIFT, VK_TAB, "EffectBar:Fade"},
           {0, VK_TAB, "TransportBar:Play"},
           {0, VK_TAB, "TransportBar:Stop"},
           {0, VK_TAB, "TransportBar:Pause"},
           {0, VK_TAB, "MainMenu:File"}, // the last item of the last toolbar wraps to the first
           {VK_SHIFT, VK_TAB, "TransportBar:Pause"},
           {0, VK_RETURN, "-"}});
    EXPECT_EQ(Log, std::vector<std::string>{"Pause"});
    EXPECT_FALSE(MainMenu->Control()->IsActive());
}

TEST_F(MainWindowKeysTest, CtrlTabMovesMenuModeFromToolbarToToolbar)
{
    EffectBar->SetVisible(false);
    Steps({{VK_MENU, 'F', "MainMenu:File/New"},
           {VK_CONTROL, VK_TAB, "FileBar:New"},       // the open menu closes on the way
           {VK_CONTROL, VK_TAB, "TransportBar:Play"}, // a hidden toolbar is passed over
           {VK_CONTROL, VK_TAB, "MainMenu:File"},     // round to the first again
           {0, VK_RIGHT, "MainMenu:Edit"}});
    SimulateKey(Form->Handle(), VK_SHIFT, true);
    Chord(VK_CONTROL, VK_TAB);
    SimulateKey(Form->Handle(), VK_SHIFT, false);
    EXPECT_EQ(Where(), "TransportBar:Play") << "Shift goes the other way";
    Steps({{0, VK_RETURN, "-"}});
    EXPECT_EQ(Log, std::vector<std::string>{"Play"});
    EXPECT_FALSE(MainMenu->Control()->IsActive());
    EXPECT_FALSE(LargeBar->Control()->IsActive());
}

TEST_F(MainWindowKeysTest, ADropDownButtonOpenedByTheKeysOpensOnItsFirstEntry)
{
    // A split button at the end of the large buttons, as the program's "&Select" is.
    auto *menu = new TqxBarPopupMenu(Form.get());
    menu->SetBarManager(Manager);
    for (const char *name : {"All", "None"}) {
        auto *entry = new TqxBarButton(Form.get());
        entry->SetName(QString::fromLatin1(name));
        entry->SetCaption(QString::fromLatin1(name));
        entry->OnClick = [this, menu](TObject *Sender) {
            Log.push_back(static_cast<TComponent *>(Sender)->Name().toStdString());
            // The menu is gone before the command runs, as after a click.
            TCustomqxBarControl *window = menu->ItemLinks()->BarControl();
            if (window != nullptr && window->HandleAllocated()
                && IsWindowVisible(window->WindowHandle())) {
                Log.push_back("menu still shown");
            }
        };
        menu->ItemLinks()->AddItem(entry);
    }
    auto *select = new TqxBarButton(Form.get());
    select->SetCaption(QStringLiteral("&Select"));
    select->SetButtonStyle(bsDropDown);
    select->SetDropDownMenu(menu);
    LargeBar->ItemLinks()->AddItem(select);
    auto selectedEntry = [menu]() -> std::string {
        TCustomqxBarControl *window = menu->ItemLinks()->BarControl();
        TqxBarItemControl *selected = window != nullptr ? window->GetSelectedControl() : nullptr;
        return selected != nullptr ? selected->GetCaption().toStdString() : std::string("()");
    };
    // Down or Up on the button opens its menu with the first entry selected at once.
    for (Word key : {Word(VK_DOWN), Word(VK_UP)}) {
        SCOPED_TRACE(key);
        Steps({{0, VK_MENU, "MainMenu:File"},
               {VK_CONTROL, VK_TAB, "FileBar:New"},
               {0, VK_LEFT, "FileBar:()"}, // the mark
               {0, VK_LEFT, "FileBar:Select"}});
        Press(key);
        ASSERT_TRUE(menu->IsShowing());
        EXPECT_EQ(selectedEntry(), "All");
        Press(VK_ESCAPE);
        EXPECT_FALSE(menu->IsShowing());
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        ASSERT_EQ(Where(), "-");
    }
    // The next arrow moves on from there, and Enter runs the entry it stands on.
    Steps({{0, VK_MENU, "MainMenu:File"},
           {VK_CONTROL, VK_TAB, "FileBar:New"},
           {0, VK_LEFT, "FileBar:()"},
           {0, VK_LEFT, "FileBar:Select"}});
    Press(VK_DOWN);
    Press(VK_DOWN);
    EXPECT_EQ(selectedEntry(), "None");
    Press(VK_RETURN);
    EXPECT_EQ(Log, std::vector<std::string>{"None"});
}

TEST_F(MainWindowKeysTest, EscapeStepsBackThroughASecondLevelMenu)
{
    // A sub menu two levels deep: Right opens it, Escape and Left close only it.
    TqxBarSubItem *more = new TqxBarSubItem(Form.get());
    more->SetCaption(QStringLiteral("&More"));
    TqxBarButton *deep = new TqxBarButton(Form.get());
    deep->SetCaption(QStringLiteral("&Deep"));
    deep->OnClick = [this](TObject *) { Log.push_back("Deep"); };
    more->ItemLinks()->AddItem(deep);
    Edit->ItemLinks()->AddItem(more);
    Steps({{VK_MENU, 'E', "MainMenu:Edit/Undo"},
           {0, VK_UP, "MainMenu:Edit/More"},
           {0, VK_RIGHT, "MainMenu:Edit/More/Deep"},
           {0, VK_ESCAPE, "MainMenu:Edit/More"},
           {0, VK_RIGHT, "MainMenu:Edit/More/Deep"},
           {0, VK_LEFT, "MainMenu:Edit/More"},
           {0, VK_RIGHT, "MainMenu:Edit/More/Deep"},
           {0, VK_RETURN, "-"}});
    EXPECT_EQ(Log, std::vector<std::string>{"Deep"});
}

TEST_F(MainWindowKeysTest, ThePopupMenuTakesItsKeysTheSameWay)
{
    HWND form = Form->Handle();
    for (Word key : {VK_DOWN, VK_DOWN, VK_DOWN, VK_UP, VK_ESCAPE}) {
        SimulateKeyPress(form, key, TInputDelivery::Post);
    }
    // Escape closes the popup without a command; the popup's loop still ends.
    Popup->Popup(120, 160);
    EXPECT_TRUE(Log.empty());
    EXPECT_FALSE(Popup->IsShowing());
    for (Word key : {VK_UP, VK_RETURN}) {
        SimulateKeyPress(form, key, TInputDelivery::Post);
    }
    Popup->Popup(120, 160);
    EXPECT_EQ(Log, std::vector<std::string>{"Zoom"}) << "Up with nothing selected takes the first";
    EXPECT_EQ(GetActiveBarControl(), nullptr);
}

} // namespace

TEST_F(MainWindowKeysTest, TheArrowsReachAToolbarsMarkAndEnterPressesIt)
{
    TqxBarControl *effects = EffectBar->Control();
    ASSERT_TRUE(effects->IsMarkActive());
    TqxBarAccessibilityHelper *mark = GetToolbarMarkHelper(effects);
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->IsSelectable());
    EXPECT_EQ(mark->ParentHelper(), GetBarObjectHelper(effects));
    EXPECT_EQ(mark->ScreenRect(), effects->GetMarkScreenRect());
    auto markSelected = [&] {
        return BarNavigationController()->GetSelectedHelper() == mark
               && effects->GetMarkState() == 1;
    };
    Steps({{0, VK_MENU, "MainMenu:File"},
           {VK_CONTROL, VK_TAB, "FileBar:New"},
           {VK_CONTROL, VK_TAB, "EffectBar:Amplify"},
           {0, VK_LEFT, "EffectBar:()"}}); // round the start of the bar onto its mark
    EXPECT_TRUE(markSelected());
    // Whatever the pointer does to the mark meanwhile, it reads selected while the keys stand on it.
    effects->SetMarkState(0);
    EXPECT_TRUE(markSelected());
    Steps({{0, VK_RIGHT, "EffectBar:Amplify"}, // and on round to the first item
           {0, VK_LEFT, "EffectBar:()"},
           {0, VK_LEFT, "EffectBar:Fade"}, // back to the last item
           {0, VK_RIGHT, "EffectBar:()"}});
    EXPECT_TRUE(markSelected());

    // Enter does what a click does: the quick-customization bar opens beside the mark.
    Steps({{0, VK_RETURN, "-"}});
    EXPECT_EQ(effects->GetMarkState(), 2);
    ASSERT_NE(BarDesignController()->QuickControl(), nullptr);
    EXPECT_TRUE(Log.empty());
    effects->SetMarkState(0);

    // Escape on the mark only leaves menu mode.
    Steps({{0, VK_MENU, "MainMenu:File"},
           {VK_CONTROL, VK_TAB, "FileBar:New"},
           {VK_CONTROL, VK_TAB, "EffectBar:Amplify"},
           {0, VK_LEFT, "EffectBar:()"},
           {0, VK_ESCAPE, "-"}});
    EXPECT_EQ(effects->GetMarkState(), 0);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
}

namespace {

TEST_F(MainWindowKeysTest, AKeyEndsTheShowAnimationOfAMenuOpenedFromTheMainMenu)
{
    // The menu slides open frame by frame on the test clock, so it is still growing when the
    // key comes; the key must end the show at once, at the menu's full size.
    for (TqxBarMenuAnimations kind : {maSlide, maUnfold}) {
        SCOPED_TRACE(int(kind));
        Manager->SetMenuAnimations(kind);
        ClickLink(MainMenu->ItemLinks()->Links(0));
        TCustomqxBarControl *menu = MenuOf(File);
        ASSERT_NE(menu, nullptr);
        WaitUntilShown(menu);
        ASSERT_TRUE(TqxBarMenuAnimationPlayer::AnyAnimating());
        const Integer growing = menu->Height();
        Press(VK_DOWN);
        ASSERT_EQ(MenuOf(File), menu);
        EXPECT_FALSE(TqxBarMenuAnimationPlayer::AnyAnimating());
        EXPECT_GT(menu->Height(), growing) << "the menu shows at its full size";
        EXPECT_EQ(Where(), "MainMenu:File/New");
        Press(VK_ESCAPE);
        Press(VK_ESCAPE);
        ASSERT_EQ(Where(), "-");
    }
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowKeysTest, TheKeysWalkTheQuickCustomizationBarTheMarkOpened)
{
    // The quick bar takes no activation: the keys reach it while it is open all the same.
    const auto openQuickBar = [this] {
        Steps({{0, VK_MENU, "MainMenu:File"},
               {VK_CONTROL, VK_TAB, "FileBar:New"},
               {VK_CONTROL, VK_TAB, "EffectBar:Amplify"},
               {0, VK_LEFT, "EffectBar:()"},
               {0, VK_RETURN, "-"}});
    };
    openQuickBar();
    TqxBarQuickControl *quick = BarDesignController()->QuickControl();
    ASSERT_NE(quick, nullptr);
    // The chain of windows from the quick bar: each one's selected entry.
    const auto chain = [quick]() {
        std::string text;
        for (TCustomqxBarControl *bar = quick; bar != nullptr; bar = bar->ChildBar()) {
            TqxBarItemControl *selected = bar->GetSelectedControl();
            text += (text.empty() ? "" : "/")
                    + (selected != nullptr ? RemoveAccelMarks(selected->GetCaption()).toStdString()
                                           : std::string("()"));
        }
        return text;
    };
    const std::string addOrRemove = RemoveAccelMarks(QuickAddRemoveButtonsCaption()).toStdString();
    Press(VK_DOWN);
    EXPECT_EQ(chain(), addOrRemove);
    // Enter opens the toolbar's buttons, each checked while it shows.
    Press(VK_RETURN);
    EXPECT_EQ(chain(), addOrRemove + "/Amplify");
    Press(VK_DOWN);
    EXPECT_EQ(chain(), addOrRemove + "/Echo");
    // Enter takes the button off the toolbar; the menu stays open for the next one.
    Press(VK_RETURN);
    EXPECT_FALSE(LinkCaptioned(EffectBar->ItemLinks(), QStringLiteral("Echo"))->Visible());
    ASSERT_EQ(BarDesignController()->QuickControl(), quick);
    EXPECT_EQ(chain(), addOrRemove + "/Echo");
    // Escape closes the menu, then leaves the quick bar without a selection; Alt closes it.
    Press(VK_ESCAPE);
    EXPECT_EQ(chain(), addOrRemove);
    Press(VK_ESCAPE);
    EXPECT_EQ(chain(), "()");
    ASSERT_EQ(BarDesignController()->QuickControl(), quick);
    Press(VK_MENU);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
    EXPECT_TRUE(Log.empty());
}

TEST_F(MainWindowKeysTest, OnAToolbarDockedAtASideTheArrowsTurnWithIt)
{
    // A toolbar at the left in several columns: Down and Up walk along it, Left and Right go
    // across it to the entry of the column beside, level with the selected one.
    for (const char *caption : {"Normalize", "Reverb", "Chorus", "Flanger", "Phaser", "Vibrato"}) {
        auto *button = new TqxBarButton(Form.get());
        button->SetName(QString::fromLatin1(caption));
        button->SetCaption(QString::fromLatin1(caption));
        button->OnClick = [this](TObject *Sender) {
            Log.push_back(static_cast<TComponent *>(Sender)->Name().toStdString());
        };
        EffectBar->ItemLinks()->AddItem(button);
    }
    EffectBar->SetMultiLine(true);
    EffectBar->SetDockingStyle(dsLeft);
    ASSERT_TRUE(EffectBar->Control()->IsVertical());
    // The entry beside the first one on the screen, in the column to its left.
    const TRect first = EffectBar->ItemLinks()->Links(0)->ItemRect();
    std::string beside;
    Integer besideRight = -1;
    for (Integer i = 1; i < EffectBar->ItemLinks()->Count(); ++i) {
        const TRect rect = EffectBar->ItemLinks()->Links(i)->ItemRect();
        if (rect.Right <= first.Left && rect.Right > besideRight && rect.Top < first.Bottom
            && first.Top < rect.Bottom) {
            besideRight = rect.Right;
            beside = EffectBar->ItemLinks()->Links(i)->Item()->Caption().toStdString();
        }
    }
    ASSERT_FALSE(beside.empty()) << "the bar wraps into columns";
    Steps({{0, VK_MENU, "MainMenu:File"},
           {VK_CONTROL, VK_TAB, "FileBar:New"},
           {VK_CONTROL, VK_TAB, "EffectBar:Amplify"},
           {0, VK_DOWN, "EffectBar:Echo"},
           {0, VK_UP, "EffectBar:Amplify"}});
    Press(VK_LEFT);
    EXPECT_EQ(Where(), "EffectBar:" + beside);
    Press(VK_RIGHT);
    EXPECT_EQ(Where(), "EffectBar:Amplify");
    Steps({{0, VK_RETURN, "-"}});
    EXPECT_EQ(Log, std::vector<std::string>{"Amplify"});
}

} // namespace
