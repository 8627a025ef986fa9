// Presses on items of a bar window that already holds menu mode, and the presses that keep the
// mouse until the release.

#include "main_window_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/button_controls.h"

#include <functional>

namespace {

// The quick control is looked up through the design controller on each call instead of being kept,
// because a release or a mark change can take it away in the middle of a test. A null result from
// Quick() is how the tests recognise that the quick bar is gone.
class BarPressTest : public TMainWindowFixture
{
protected:
    TqxBarControl *Toolbar() const { return EffectBar->Control(); }
    static TqxBarQuickControl *Quick() { return BarDesignController()->QuickControl(); }
    // Presses and releases at the centre of the toolbar's mark. Nothing is checked here, so
    // callers first narrow the form until the toolbar is truncated and afterwards test Quick() or
    // the active bar control themselves.
    void OpenQuickBar() const
    {
        const TPoint mark = Centre(Toolbar()->GetMarkRect());
        SimulateMouse(Toolbar()->Handle(), WM_LBUTTONDOWN, mark);
        SimulateMouse(Toolbar()->Handle(), WM_LBUTTONUP, mark);
    }
};

TEST_F(BarPressTest, AButtonOnTheQuickBarKeepsTheMouseAndRunsOnlyWhenReleasedOverIt)
{
    // Set before the quick bar opens, since the loop takes the bar's last link as an ordinary
    // button whose item name must turn up in Log.
    EffectBar->SetAllowQuickCustomizing(false);
    Form->SetClientWidth(120);
    Application->ProcessMessages();
    ASSERT_TRUE(Toolbar()->Truncated());

    struct TCase
    {
        const char *What;
        bool ReleaseOverIt;
        bool Runs;
    } cases[] = {
        {"released over the button", true, true},
        {"released off the bar", false, false},
    };
    // Both rounds press the same way and differ only in the release. At the pressed point Log must
    // hold exactly the button's name; at (-40, -40) it must stay empty. Log is cleared first so
    // that one round's command cannot satisfy the next.
    for (const TCase &c : cases) {
        Log.clear();
        OpenQuickBar();
        TqxBarQuickControl *quick = Quick();
        ASSERT_NE(quick, nullptr) << c.What;
        ASSERT_GT(quick->ItemLinks()->Count(), 0) << c.What;
        // The count was asserted to be above zero, so the index cannot become -1.
        TqxBarItemLink *button = quick->ItemLinks()->Links(quick->ItemLinks()->Count() - 1);
        const std::string name = button->Item()->Name().toStdString();
        const TPoint point = Centre(button->ItemRect());
        SimulateMouse(quick->Handle(), WM_MOUSEMOVE, point);
        SimulateMouse(quick->Handle(), WM_LBUTTONDOWN, point);
        EXPECT_EQ(quick->ClickedControl(), button->Control()) << c.What;
        EXPECT_EQ(GetCapture(), quick->Handle()) << c.What;
        EXPECT_TRUE(button->Control()->NeedsMouseCapture()) << c.What;

        const TPoint release = c.ReleaseOverIt ? point : TPoint{-40, -40};
        // The handle, like the name above, is taken before the release, because the quick control
        // may no longer exist when the checks below run.
        const HWND window = quick->Handle();
        SimulateMouse(window, WM_LBUTTONUP, release);
        EXPECT_EQ(Log, c.Runs ? std::vector<std::string>{name} : std::vector<std::string>{})
            << c.What;
        EXPECT_NE(GetCapture(), window) << c.What;
        // Expected in both rounds: a release off the bar runs nothing, yet it too must end menu
        // mode.
        EXPECT_EQ(GetActiveBarControl(), nullptr)
            << c.What << " quick " << (Quick() != nullptr) << " active is quick "
            << (GetActiveBarControl() == (TCustomqxBarControl *)Quick()) << " toolbar "
            << (GetActiveBarControl() == Toolbar());
        // Leaving menu mode need not remove the quick bar. Resetting the mark state closes one
        // that is still there, so the next round opens a fresh bar.
        if (Quick() != nullptr) {
            Toolbar()->SetMarkState(0);
        }
        ASSERT_EQ(Quick(), nullptr) << c.What;
    }
    // Elsewhere a plain button asks for no capture of its own.
    auto *amplify = EffectBar->ItemLinks()->Links(0)->Control();
    ASSERT_NE(amplify, nullptr);
    EXPECT_FALSE(amplify->NeedsMouseCapture());
}

TEST_F(BarPressTest, ASiteChangingItsThicknessClosesItsManagersMenusButNotTheQuickBar)
{
    TqxDockControl *top = Toolbar()->DockControl();
    ASSERT_NE(top, nullptr);
    // The effects toolbar too short for its buttons: its mark opens the quick bar.
    Form->SetClientWidth(120);
    Application->ProcessMessages();
    ASSERT_TRUE(Toolbar()->Truncated());
    struct TCase
    {
        const char *What;
        std::function<void()> Open;
        bool Closes;
    };
    const TCase cases[] = {
        {"the quick bar of a toolbar's mark, a button selected",
         [this] {
             OpenQuickBar();
             // If no quick bar opened, the selection is skipped and the assertion on the active
             // bar control after Open() is left to report it.
             if (TqxBarQuickControl *quick = Quick()) {
                 quick->SelectItemControl(quick->ItemLinks()->Links(0)->Control());
             }
         },
         false},
        {"a menu of the main menu", [this] { ClickLink(MainMenu->ItemLinks()->Links(0)); }, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        c.Open();
        TCustomqxBarControl *active = GetActiveBarControl();
        ASSERT_NE(active, nullptr);
        const Integer height = top->Height();
        // The large buttons' row goes: the site grows thinner under the open chain.
        LargeBar->SetVisible(false);
        // Proves that the site really shrank. Without it, the quick bar's round, which expects
        // nothing to close, would pass even if hiding the toolbar had no effect.
        ASSERT_LT(top->Height(), height);
        EXPECT_EQ(GetActiveBarControl() == nullptr, c.Closes);
        // Undoes the round in whichever state it ended: the remaining chain is closed, the large
        // buttons' row comes back so the next height is measured from the full site, and a
        // leftover quick bar is closed through the mark.
        CloseActiveBarControl();
        LargeBar->SetVisible(true);
        if (Quick() != nullptr) {
            Toolbar()->SetMarkState(0);
        }
    }
}

TEST_F(BarPressTest, AButtonEnabledUnderTheRestingPointerLightsWithoutAMove)
{
    TqxBarItemLink *amplify = EffectBar->ItemLinks()->Links(0);
    SimulateMouse(Toolbar()->Handle(), WM_MOUSEMOVE, Centre(amplify->ItemRect()));
    // The later checks mean something only if the move lit the button first.
    ASSERT_TRUE(amplify->Control()->GetDrawSelected());
    // Disabled under the pointer it goes out; enabled again it lights once the queue is served,
    // though the pointer did not move.
    amplify->Item()->SetEnabled(false);
    Application->ProcessMessages();
    EXPECT_FALSE(amplify->Control()->GetDrawSelected());
    amplify->Item()->SetEnabled(true);
    Application->ProcessMessages();
    EXPECT_TRUE(amplify->Control()->GetDrawSelected());
    EXPECT_NE(amplify->Control()->HotPart(), -1);
}

TEST_F(BarPressTest, ASecondPressOnAnOpenMenuTitleClosesItAndLeavesMenuMode)
{
    TqxBarItemLink *title = MainMenu->ItemLinks()->Links(0);
    const HWND bar = MainMenu->Control()->Handle();
    const TPoint point = Centre(title->ItemRect());
    SimulateMouse(bar, WM_MOUSEMOVE, point);
    SimulateMouse(bar, WM_LBUTTONDOWN, point);
    SimulateMouse(bar, WM_LBUTTONUP, point);
    ASSERT_NE(MenuOf(File), nullptr);
    ASSERT_TRUE(MainMenu->Control()->IsDowned());

    // The second click uses the same point with no move in between, so only the press itself can
    // close the menu.
    SimulateMouse(bar, WM_LBUTTONDOWN, point);
    SimulateMouse(bar, WM_LBUTTONUP, point);
    EXPECT_FALSE(title->Control()->IsDroppedDown());
    // The menu may be destroyed or merely hidden; either counts as closed. The null test comes
    // first so that Visible() is not called on a missing menu.
    EXPECT_TRUE(MenuOf(File) == nullptr || !MenuOf(File)->Visible());
    EXPECT_FALSE(MainMenu->Control()->IsActive());
    EXPECT_FALSE(MainMenu->Control()->IsDowned());
}

} // namespace
