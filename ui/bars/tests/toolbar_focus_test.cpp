// A toolbar taking and giving back the keyboard's menu mode (its form comes to the top, the
// focus returns, the manager knows the toolbar that holds the mode), a drop-down the keys reach
// in pressed-down mode, and a toolbar's translucency while it is dragged.

#include "dock_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/hints/bar_hooks.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/toolbars/toolbar_drag.h"
#include "ui/bars/windows/button_controls.h"
#include "ui/bars/windows/popup_menu.h"

#include <string>

using namespace dock_test;

namespace {

class ToolbarFocusTest : public DockFixture
{
protected:
    ToolbarFocusTest()
    {
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        First = AddToolbar(QStringLiteral("First"), 0, {{23, 22}, {23, 22}});
        Second = AddToolbar(QStringLiteral("Second"), 1, {{23, 22}});
        for (TqxBar *bar : {First, Second}) {
            bar->SetVisible(true);
        }
        Application->ProcessMessages();
    }

    TqxBar *First = nullptr;
    TqxBar *Second = nullptr;
};

TEST_F(ToolbarFocusTest, MenuModeBringsTheFormToTheTopAndHandsTheFocusBackAfterwards)
{
    // Another top-level window, made before the main form exists so that it does not belong
    // to it, lies above the active form.
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(40, 40, 200, 200);
    other->HandleNeeded();
    AppForms().FormCreated(Form.get());
    auto *edit = new TEdit(Form.get());
    edit->SetParent(Form.get());
    edit->SetBounds(10, 150, 100, 20);
    auto *second = new TEdit(Form.get());
    second->SetParent(Form.get());
    second->SetBounds(120, 150, 100, 20);
    other->Show();
    SetActiveWindow(Form->Handle());
    edit->SetFocus();
    SetWindowZOrder(other->Handle(), HWND_TOP, false);
    ASSERT_EQ(GetActiveWindow(), Form->Handle());
    ASSERT_TRUE(IsAbove(other->Handle(), Form->Handle()));

    TqxBarControl *window = First->Control();
    window->BarGetFocus(nullptr);
    // The form comes to the top without being activated anew, the first link is selected.
    EXPECT_TRUE(IsAbove(Form->Handle(), other->Handle()));
    EXPECT_TRUE(window->IsActive());
    EXPECT_EQ(window->GetSelectedControl(), First->ItemLinks()->Links(0)->Control());
    EXPECT_EQ(Manager->FocusedBarControl(), window);

    // Something in menu mode took the keyboard focus; leaving the mode gives it back.
    second->SetFocus();
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0); // the program is the foreground one
    ASSERT_TRUE(IsAppInForeground());
    ASSERT_EQ(Screen->ActiveForm(), Form.get());
    window->BarLostFocus();
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
    EXPECT_EQ(GetFocus(), edit->Handle());

    // Menu mode ended from elsewhere (a command run from it, Escape) does the same.
    window->BarGetFocus(nullptr);
    second->SetFocus();
    window->ChangeActive(false);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
    EXPECT_EQ(GetFocus(), edit->Handle());
}

TEST_F(ToolbarFocusTest, TheFocusedBarWindowReturnsToTheOneBeforeWhileThatOneLives)
{
    TqxBarControl *first = First->Control();
    TqxBarControl *second = Second->Control();
    first->BarGetFocus(nullptr);
    second->BarGetFocus(nullptr);
    EXPECT_EQ(Manager->FocusedBarControl(), second);
    EXPECT_TRUE(second->IsFocusedBar());
    second->BarLostFocus();
    EXPECT_EQ(Manager->FocusedBarControl(), first);

    // Hiding the one before ends the menu mode, and the freed window is not taken back.
    second->BarGetFocus(nullptr);
    First->SetVisible(false); // frees its window
    ASSERT_EQ(First->Control(), nullptr);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
    // A freed window that held the mode is not kept.
    second->BarGetFocus(nullptr);
    Second->SetVisible(false);
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
}

TEST_F(ToolbarFocusTest, EscapeLeavesTheMenuModeOfAToolbar)
{
    TqxBarControl *window = First->Control();
    window->BarGetFocus(nullptr);
    ASSERT_TRUE(window->IsActive());
    SendMessage(window->Handle(), WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(window->IsActive());
    EXPECT_EQ(GetActiveBarControl(), nullptr);
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
}

TEST_F(ToolbarFocusTest, InPressedDownModeADropDownTheSelectionMovesToOpensAtOnce)
{
    auto *menu = new TqxBarPopupMenu(Form.get());
    auto *entry = AddItem<TqxBarButton>(QStringLiteral("Entry"));
    menu->ItemLinks()->AddItem(entry);
    auto *split = AddItem<TqxBarButton>(QStringLiteral("Split"));
    split->SetButtonStyle(bsDropDown);
    split->SetDropDownMenu(menu);
    First->ItemLinks()->AddItem(split);
    TqxBarControl *window = First->Control();
    TqxBarItemControl *plain = First->ItemLinks()->Links(0)->Control();
    auto *drop = static_cast<TqxBarButtonControl *>(First->ItemLinks()->Links(2)->Control());
    ASSERT_NE(drop, nullptr);

    // Menu mode without a drop-down open: the selection only moves.
    window->BarGetFocus(plain);
    window->SetSelectedControl(drop);
    EXPECT_FALSE(drop->IsDroppedDown());
    window->SetSelectedControl(plain);

    window->SetIsDowned(true);
    window->SetSelectedControl(drop);
    EXPECT_TRUE(drop->IsDroppedDown());
    window->BarLostFocus();
}

TEST_F(ToolbarFocusTest, ADraggedToolbarIsTranslucentOnlyInItsFloatingWindow)
{
    testing_support::TFakeClock clock;
    Manager->SetWaitForDockingTime(100);
    First->SetAlphaBlendValue(128);
    TqxBarControl *window = First->Control();
    const auto alphaOf = [](HWND AWindow) {
        Byte alpha = 255;
        if ((GetWindowLong(AWindow, GWL_EXSTYLE) & WS_EX_LAYERED) != 0) {
            GetLayeredWindowAttributes(AWindow, nullptr, &alpha, nullptr);
        }
        return alpha;
    };
    // Docked, the bar's value does not apply.
    EXPECT_EQ(alphaOf(window->Handle()), 255);

    const TPoint origin = Form->ClientToScreen(TPoint{0, 0});
    TqxToolbarDrag drag(window);
    ASSERT_TRUE(drag.Start(TPoint{origin.X + 10, origin.Y + 5}));
    const HWND docked = window->DockedHandle();
    const HWND floating = window->FloatingHandle();
    struct TStep
    {
        TPoint Point;
        bool Docked;
    };
    for (const TStep &step : {TStep{TPoint{origin.X + 120, origin.Y + 110}, false},
                              TStep{TPoint{origin.X + 60, origin.Y + 4}, true},
                              TStep{TPoint{origin.X + 130, origin.Y + 120}, false}}) {
        drag.MouseMove(step.Point);
        clock.Advance(100);
        ASSERT_EQ(window->IsDocked(), step.Docked);
        EXPECT_EQ(alphaOf(floating), 128) << step.Docked;
        EXPECT_EQ(alphaOf(docked), 255) << step.Docked;
    }
    drag.Finish();
    EXPECT_EQ(alphaOf(window->Handle()), 128);

    // Docked again outside a drag, the window is opaque (no longer layered).
    window->ChangeDocking(dsTop, Top);
    EXPECT_EQ(alphaOf(window->Handle()), 255);
    EXPECT_EQ(GetWindowLong(window->Handle(), GWL_EXSTYLE) & WS_EX_LAYERED, 0);
}

} // namespace

namespace {

TEST_F(ToolbarFocusTest, AToolbarOfADisabledFormStaysOutOfMenuModeWhileTheProgramIsInTheBackground)
{
    TqxBarControl *window = First->Control();
    struct TCase
    {
        bool Foreground;
        bool FormEnabled;
        bool Active;
    };
    const TCase cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(std::string(c.Foreground ? "foreground" : "background")
                     + (c.FormEnabled ? ", form enabled" : ", form disabled"));
        SendMessage(Form->Handle(), WM_ACTIVATEAPP, c.Foreground ? 1 : 0, 0);
        EnableWindow(Form->Handle(), c.FormEnabled);
        window->ChangeActive(true);
        EXPECT_EQ(window->IsActive(), c.Active);
        window->ChangeActive(false);
        EXPECT_FALSE(window->IsActive());
    }
    EnableWindow(Form->Handle(), true);
    SendMessage(Form->Handle(), WM_ACTIVATEAPP, 1, 0);
}

} // namespace
