// The pointer and the keys over a toolbar with an edit: an edit being typed in keeps the
// selection, Tab enters an edit at once, the focus is not handed back while the selection moves
// on, Enter ends the key tips before its command runs, and rebuilt controls light up under a
// pointer that stands still.

#include "platform/fw/application.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/edit_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/tests/menu_fixture.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"

namespace {

/// A form with an edit of its own and a toolbar: Play, Find (an edit box), Stop.
class BarWindowInputTest : public TMenuFixture
{
protected:
    BarWindowInputTest()
    {
        Before = new TEdit(Form.get());
        Before->SetParent(Form.get());
        Play = Command(QStringLiteral("&Play"));
        Find = AddItem<TqxBarEdit>(QStringLiteral("Find"));
        Stop = Command(QStringLiteral("&Stop"));
        Tools = AddBar(QStringLiteral("Tools"));
        Tools->SetDockingStyle(dsTop);
        Tools->ItemLinks()->AddItem(Play);
        Tools->ItemLinks()->AddItem(Find);
        Tools->ItemLinks()->AddItem(Stop);
        Tools->Show();
        Window = Tools->Control();
    }

    TqxBarItemControl *ControlOf(Integer AIndex) const
    {
        return Tools->ItemLinks()->Links(AIndex)->Control();
    }
    TqxBarEditControl *EditControl() const
    {
        return dynamic_cast<TqxBarEditControl *>(ControlOf(1));
    }
    /// The edit is selected in menu mode and entered, as a click into it does.
    void EnterEdit()
    {
        SetFocus(Before->Handle());
        Window->BarGetFocus(EditControl());
        EditControl()->PressAndClick(false);
        ASSERT_TRUE(EditControl()->Focused());
    }

    TEdit *Before = nullptr;
    TqxBarButton *Play = nullptr;
    TqxBarEdit *Find = nullptr;
    TqxBarButton *Stop = nullptr;
    TqxBar *Tools = nullptr;
    TqxBarControl *Window = nullptr;
};

TEST_F(BarWindowInputTest, AnEditBeingTypedInKeepsTheSelectionWhateverThePointerDoes)
{
    EnterEdit();
    for (Integer index : {2, 0}) {
        HoverLink(Tools->ItemLinks()->Links(index));
        EXPECT_EQ(Window->GetSelectedControl(), EditControl()) << "hovering link " << index;
        EXPECT_TRUE(EditControl()->Focused()) << "hovering link " << index;
    }
    // Once the edit is left, the pointer selects again.
    Window->SetSelectedControl(ControlOf(0));
    HoverLink(Tools->ItemLinks()->Links(2));
    EXPECT_EQ(Window->GetSelectedControl(), ControlOf(2));
}

TEST_F(BarWindowInputTest, TabAndShiftTabOntoAnEditEnterItAtOnce)
{
    // The keys the window itself is given (keyboard navigation hands on what it leaves).
    struct Case
    {
        const char *Name;
        Integer From;
        bool Shift;
    };
    for (const Case &c : {Case{"Tab", 0, false}, Case{"Shift+Tab", 2, true}}) {
        SCOPED_TRACE(c.Name);
        Window->BarGetFocus(ControlOf(c.From));
        ASSERT_TRUE(Window->IsActive());
        if (c.Shift) {
            SimulateKey(Form->Handle(), VK_SHIFT, true);
        }
        SendMessage(Window->Handle(), WM_KEYDOWN, VK_TAB, 0);
        if (c.Shift) {
            SimulateKey(Form->Handle(), VK_SHIFT, false);
        }
        EXPECT_EQ(Window->GetSelectedControl(), EditControl());
        EXPECT_TRUE(EditControl()->Focused());
        Window->BarLostFocus();
        ASSERT_FALSE(EditControl()->Focused());
    }
    // The arrows only select the edit.
    Window->BarGetFocus(ControlOf(0));
    SendMessage(Window->Handle(), WM_KEYDOWN, VK_RIGHT, 0);
    EXPECT_EQ(Window->GetSelectedControl(), EditControl());
    EXPECT_FALSE(EditControl()->Focused());
}

TEST_F(BarWindowInputTest, TheSelectionMovingOnFromAnEditKeepsTheFocusItCameFrom)
{
    EnterEdit();
    Window->SetSelectedControl(ControlOf(2));
    EXPECT_FALSE(EditControl()->Focused());
    EXPECT_NE(GetFocus(), Before->Handle()) << "the edit gave the focus back on the way";
    EXPECT_FALSE(Manager->IsFocusChangeLocked()) << "the lock is let go";
    EXPECT_EQ(Manager->TakeRememberedFocusedWindow(), Before) << "the edit forgot where it was";
}

TEST_F(BarWindowInputTest, EnterEndsTheKeyTipsBeforeTheCommandRuns)
{
    TqxBarNavigationController *navigation = BarNavigationController();
    ASSERT_NE(navigation, nullptr);
    bool tipsShownWhileRunning = true;
    Stop->OnClick = [&](TObject *) { tipsShownWhileRunning = navigation->AreKeyTipsShown(); };
    Window->BarGetFocus(ControlOf(2));
    navigation->ShowKeyTips(GetBarObjectHelper(Window), QString());
    ASSERT_TRUE(navigation->AreKeyTipsShown());
    SendMessage(Window->Handle(), WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(tipsShownWhileRunning);
    EXPECT_FALSE(navigation->AreKeyTipsShown());
}

TEST_F(BarWindowInputTest, RebuiltControlsLightUpUnderAPointerThatStandsStill)
{
    const TRect stop = Tools->ItemLinks()->Links(2)->ItemRect();
    const TPoint cursor = Window->ClientToScreen(Centre(stop));
    SetCursorPos(cursor.X, cursor.Y);
    Window->UpdateBar(true);
    Application->ProcessMessages();
    ASSERT_NE(ControlOf(2), nullptr);
    EXPECT_EQ(Window->GetSelectedControl(), ControlOf(2));
    EXPECT_EQ(Window->TrackedLink(), Tools->ItemLinks()->Links(2));
}

TEST_F(BarWindowInputTest, EnteringAndLeavingMenuModeHideTheHint)
{
    for (bool active : {true, false}) {
        SCOPED_TRACE(active ? "entering" : "leaving");
        Manager->ShowItemHint(true, QStringLiteral("Play the recording"), nullptr);
        Clock.Advance(1000);
        ASSERT_TRUE(Manager->IsHintShowing());
        Window->ChangeActive(active);
        ASSERT_EQ(Window->IsActive(), active);
        EXPECT_FALSE(Manager->IsHintShowing());
    }
}

TEST_F(BarWindowInputTest, AClickActivatesNoBarWindowToolbarOrMenu)
{
    auto *popup = new TqxBarPopupMenu(Form.get());
    popup->ItemLinks()->AddItem(Command(QStringLiteral("&Cut")));
    TqxBarSubMenuControl *menu = OpenAt(popup, 100, 100);
    ASSERT_NE(menu, nullptr);
    const LPARAM click = MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN);
    const WPARAM top = reinterpret_cast<WPARAM>(Form->Handle());
    EXPECT_EQ(SendMessage(Window->Handle(), WM_MOUSEACTIVATE, top, click), MA_NOACTIVATE);
    EXPECT_EQ(SendMessage(menu->Handle(), WM_MOUSEACTIVATE, top, click), MA_NOACTIVATE);
    popup->ClosePopup();
}

} // namespace
