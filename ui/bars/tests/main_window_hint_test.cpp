// Hints on the main window's bars: the pointer resting on a toolbar button shows the short part
// of its hint after the delay, under the pointer and with its shortcut when the manager asks for
// it; moving off hides it, and a bar in menu mode shows none, nor do the bars with hints switched
// off or while they are customized or designed. A menu's expand mark tells how to
// expand the menu.

#include "main_window_fixture.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/hints/bar_hint_window.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/windows/window_utils.h"

#include <functional>

namespace {

class MainWindowHintTest : public TMainWindowFixture
{
protected:
    MainWindowHintTest()
    {
        Play = static_cast<TqxBarButton *>(TransportBar->ItemLinks()->Links(0)->Item());
        Play->SetHint(QStringLiteral("Play|Plays the sound from the cursor"));
        Play->SetShortCut(scCtrl | 'P');
    }
    ~MainWindowHintTest() override
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }

    static void Hover(TqxBarItemLink *ALink)
    {
        SimulateMouse(ALink->BarControl()->Handle(), WM_MOUSEMOVE, Centre(ALink->ItemRect()));
    }
    QString ShownText() const
    {
        auto *view = dynamic_cast<TqxBarHintViewInfo *>(BarHintWindow()->ViewInfo());
        return Manager->IsHintShowing() && view != nullptr ? view->Text() : QString();
    }

    TqxBarButton *Play = nullptr;
};

TEST_F(MainWindowHintTest, AButtonUnderThePointerShowsItsHintAfterTheDelay)
{
    Manager->SetShowShortCutInHint(true);
    Hover(Play->GetLink(0));
    Clock.Advance(999);
    EXPECT_FALSE(Manager->IsHintShowing());
    Clock.Advance(1);
    EXPECT_EQ(ShownText(), QStringLiteral("Play (Ctrl+P)"));
    // Under the pointer, clear of it.
    TPoint cursor;
    GetCursorPos(&cursor);
    TRect hint;
    GetWindowRect(BarHintWindow()->Handle(), &hint);
    EXPECT_EQ(hint.Left, cursor.X);
    EXPECT_EQ(hint.Top, cursor.Y + 20);

    // On to the next button the hint follows at once; off the bars it goes.
    TqxBarItemLink *stop = TransportBar->ItemLinks()->Links(1);
    stop->Item()->SetHint(QStringLiteral("Stop"));
    Hover(stop);
    EXPECT_EQ(ShownText(), QStringLiteral("Stop"));
    SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{150, 200});
    SimulateMouse(stop->BarControl()->Handle(), WM_MOUSEMOVE, TPoint{-5, -5});
    Clock.Advance(20);
    EXPECT_FALSE(Manager->IsHintShowing());
}

TEST_F(MainWindowHintTest, NoHintShowsWithHintsOffOrWhileTheBarsAreCustomizedOrDesigned)
{
    struct TCase
    {
        const char *Name;
        std::function<void(bool)> Set;
    };
    const TCase cases[] = {
        {"hints off", [this](bool AOn) { Manager->SetShowHint(!AOn); }},
        {"designing", [this](bool AOn) { Manager->SetDesigning(AOn, false); }},
        {"customizing",
         [this](bool AOn) {
             Manager->SetIsCustomizing(AOn);
             // The closed dialog leaves the activation to its owner, as the desktop's window
             // manager would.
             if (!AOn) {
                 SetActiveWindow(Form->Handle());
             }
         }},
    };
    TqxBarItemLink *stop = TransportBar->ItemLinks()->Links(1);
    stop->Item()->SetHint(QStringLiteral("Stop"));
    auto leave = [&] {
        SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{150, 200});
        SimulateMouse(TransportBar->Control()->Handle(), WM_MOUSEMOVE, TPoint{-5, -5});
        Clock.Advance(1000);
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Set(true);
        Hover(Play->GetLink(0));
        Clock.Advance(2000);
        EXPECT_FALSE(Manager->IsHintShowing());
        // Nor at once on the next button, as a shown hint would make it.
        Hover(stop);
        EXPECT_FALSE(Manager->IsHintShowing());
        leave();
        c.Set(false);
        // Back to normal the buttons show their hints again.
        Hover(Play->GetLink(0));
        Hover(stop);
        Clock.Advance(1000);
        EXPECT_EQ(ShownText(), QStringLiteral("Stop"));
        leave();
    }
}

TEST_F(MainWindowHintTest, AButtonsActionMayRewordItsHintOrKeepItFromShowing)
{
    TOwnedPtr<TAction> action(new TAction(nullptr));
    action->SetHint(QStringLiteral("Play|Plays the sound from the cursor"));
    Play->SetAction(action.get());
    TqxBarItemLink *link = Play->GetLink(0);
    struct TCase
    {
        bool Declines;
        const char *Shown;
    };
    for (const TCase &c : {TCase{false, "Play it now"}, TCase{true, ""}}) {
        QString offered;
        action->OnHint = [&](QString &AHint, bool &ACanShow) {
            offered = AHint;
            AHint = QStringLiteral("Play it now");
            ACanShow = !c.Declines;
        };
        Hover(link);
        Clock.Advance(1000);
        EXPECT_EQ(offered, QStringLiteral("Play")) << "the action sees the short part";
        EXPECT_EQ(ShownText(), QString::fromLatin1(c.Shown)) << c.Declines;
        bool vetoed = !c.Declines;
        QString hint;
        QString shortCut;
        EXPECT_EQ(link->Control()->GetHintInfo(vetoed, hint, shortCut), !c.Declines);
        EXPECT_EQ(vetoed, c.Declines);
        SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{150, 200});
        SimulateMouse(link->BarControl()->Handle(), WM_MOUSEMOVE, TPoint{-5, -5});
        Clock.Advance(1000);
    }
    // Off the control the control offers nothing, and says nothing was declined.
    bool vetoed = true;
    QString hint = QStringLiteral("x");
    QString shortCut = QStringLiteral("y");
    EXPECT_FALSE(link->Control()->GetHintInfo(vetoed, hint, shortCut));
    EXPECT_FALSE(vetoed);
    EXPECT_TRUE(hint.isEmpty() && shortCut.isEmpty());
    Play->SetAction(nullptr);
}

TEST_F(MainWindowHintTest, TheMarksHintGoesBelowThePointerOrAboveTheBarAtTheFootOfTheScreen)
{
    auto *bar = static_cast<TqxBarControl *>(TransportBar->Control());
    const TRect work = GetWorkAreaAtPoint(bar->ClientToScreen(TPoint{0, 0}));
    const Integer barTop = bar->ClientToScreen(TPoint{0, 0}).Y;
    for (const bool atFoot : {false, true}) {
        SCOPED_TRACE(atFoot);
        const Integer y = atFoot ? work.Bottom - 5 : work.Top + 40;
        SetCursorPos(work.Left + 60, y);
        bar->SetMarkState(1);
        Clock.Advance(1000);
        ASSERT_EQ(ShownText(), QStringLiteral("More Buttons"));
        TRect hint;
        GetWindowRect(BarHintWindow()->Handle(), &hint);
        EXPECT_EQ(hint.Left, work.Left + 60);
        if (atFoot) {
            EXPECT_EQ(hint.Bottom, barTop) << "the hint ends where the bar's client area starts";
        } else {
            EXPECT_EQ(hint.Top, y + 20);
        }
        bar->SetMarkState(0);
        Manager->HideHint();
        Clock.Advance(1000);
    }
}

TEST_F(MainWindowHintTest, AnItemsLongHintReachesTheApplicationsHint)
{
    // Under the pointer: the bar window carries the long part, which the idle step hands on.
    Hover(Play->GetLink(0));
    EXPECT_EQ(TransportBar->Control()->Hint(), QStringLiteral("Plays the sound from the cursor"));
    AppForms().Idle();
    EXPECT_EQ(AppForms().Hint(), QStringLiteral("Plays the sound from the cursor"));

    // Off the items the window says nothing.
    SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{150, 200});
    SimulateMouse(TransportBar->Control()->Handle(), WM_MOUSEMOVE, TPoint{-5, -5});
    Clock.Advance(20);
    EXPECT_EQ(TransportBar->Control()->Hint(), QString());

    // A popup menu chosen from by the keys sets the application's hint itself; a disabled entry
    // says something only when the manager shows hints for disabled items.
    TqxBarItem *all = Popup->ItemLinks()->Links(1)->Item();
    all->SetHint(QStringLiteral("All|Selects the whole sound"));
    struct TCase
    {
        bool Enabled;
        bool DisabledToo;
        const char *Expected;
    };
    for (const TCase &c : {TCase{true, false, "Selects the whole sound"},
                           TCase{false, false, ""},
                           TCase{false, true, "Selects the whole sound"}}) {
        all->SetEnabled(c.Enabled);
        Manager->SetShowHintForDisabledItems(c.DisabledToo);
        AppForms().SetHint(QStringLiteral("before"));
        Popup->PopupWithOwner(100, 100, nullptr, false, TRect{}, false, 0, 0);
        SimulateKeyPress(Form->Handle(), VK_DOWN);
        SimulateKeyPress(Form->Handle(), VK_DOWN);
        EXPECT_EQ(AppForms().Hint(), QString::fromLatin1(c.Expected)) << c.Enabled << c.DisabledToo;
        Popup->ClosePopup();
    }
}

TEST_F(MainWindowHintTest, AButtonThatGoesBeforeTheDelayLeavesNoHint)
{
    Hover(Play->GetLink(0));
    Clock.Advance(500);
    // The button is deleted from the program: its link and control go with it.
    Play->Free();
    Play = nullptr;
    Clock.Advance(500);
    EXPECT_FALSE(Manager->IsHintShowing());
    EXPECT_EQ(Manager->HintObject(), nullptr);
}

TEST_F(MainWindowHintTest, ABarInMenuModeShowsNoHint)
{
    TqxBarItemLink *file = MainMenu->ItemLinks()->Links(0);
    File->SetHint(QStringLiteral("File commands"));
    SimulateKeyPress(Form->Handle(), VK_MENU);
    ASSERT_TRUE(MainMenu->Control()->IsActive());
    Hover(file);
    Clock.Advance(2000);
    EXPECT_FALSE(Manager->IsHintShowing());
    SimulateKeyPress(Form->Handle(), VK_MENU);
    ASSERT_FALSE(MainMenu->Control()->IsActive());
    Hover(MainMenu->ItemLinks()->Links(1));
    Hover(file);
    Clock.Advance(1000);
    EXPECT_EQ(ShownText(), QStringLiteral("File commands"));
}

TEST_F(MainWindowHintTest, AMenusSelectedExpandMarkTellsHowToExpandItUnlessItExpandsByItself)
{
    Manager->SetShowFullMenusAfterDelay(false);
    ClickLink(MainMenu->ItemLinks()->Links(0));
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(MenuOf(File));
    ASSERT_NE(menu, nullptr);
    menu->SetMarkState(1);
    Clock.Advance(1000);
    EXPECT_EQ(ShownText(), QStringLiteral("Expand (Ctrl-Down)"));
    menu->SetMarkState(0);
    EXPECT_FALSE(Manager->IsHintShowing());
    // A menu that expands after a delay shows no hint on its mark.
    Manager->SetShowFullMenusAfterDelay(true);
    menu->SetMarkState(1);
    Clock.Advance(1000);
    EXPECT_FALSE(Manager->IsHintShowing());
}

} // namespace
