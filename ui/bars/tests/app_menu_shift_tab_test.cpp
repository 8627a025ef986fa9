// In the application menu Tab walks down through the commands, the extra pane and the buttons,
// and Shift+Tab walks back up, whether the key is pressed on the form or sent to the pane.

#include "app_menu_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/accessibility/app_menu_helper.h"
#include "ui/bars/toolbars/extra_pane.h"

#include <gtest/gtest.h>

namespace {

class AppMenuShiftTabTest : public AppMenuKeysTest
{
protected:
    /// Tab, with Shift held down around it when asked: sent to the pane's window, or pressed.
    void Tab(bool AShift, bool AToPane)
    {
        if (AShift) {
            SimulateKey(Form->Handle(), VK_SHIFT, true);
        }
        if (AToPane) {
            Window->ExtraPane()->Perform(WM_KEYDOWN, VK_TAB, 0);
        } else {
            PressKey(VK_TAB);
        }
        if (AShift) {
            SimulateKey(Form->Handle(), VK_SHIFT, false);
        }
    }
};

TEST_F(AppMenuShiftTabTest, TabMovesDownAndShiftTabUpThroughTheMenuAndThePane)
{
    const struct
    {
        const char *Name;
        bool ToPane;
    } routes[] = {{"pressed on the form", false}, {"sent to the pane's window", true}};
    for (const auto &route : routes) {
        SCOPED_TRACE(route.Name);
        TqxBarItemLinks *pane = Window->GetExtraPaneLinks();
        // The pointer moves over a command first, so that it comes to the entry anew.
        HoverLink(Menu->Links->GetShownLink(0));
        HoverLink(pane->Links(2));
        ASSERT_EQ(Selection(), "First.wav");
        const struct
        {
            bool Shift;
            const char *Selected;
        } steps[] = {
            {false, "Second.wav"},
            {true, "First.wav"},
            {true, "Open a recording"},
        };
        for (const auto &step : steps) {
            // Once the selection has left the pane, only the menu hears the keys.
            Tab(step.Shift, route.ToPane && !SelectedCaption(Window->ExtraPane()).empty());
            EXPECT_EQ(Selection(), step.Selected) << (step.Shift ? "Shift+Tab" : "Tab");
        }
    }

    // The pane hands Tab on as the arrow it stands for.
    auto *helper = dynamic_cast<TqxBarExtraPaneControlAccessibilityHelper *>(
        GetBarObjectHelper(Window->ExtraPane()));
    ASSERT_NE(helper, nullptr);
    for (const bool shift : {false, true}) {
        if (shift) {
            SimulateKey(Form->Handle(), VK_SHIFT, true);
        }
        Word key = VK_TAB;
        EXPECT_FALSE(helper->ProcessNavigationKey(key));
        EXPECT_EQ(key, shift ? VK_UP : VK_DOWN);
        if (shift) {
            SimulateKey(Form->Handle(), VK_SHIFT, false);
        }
    }
}

} // namespace
