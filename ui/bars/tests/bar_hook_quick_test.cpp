// Alt while a toolbar's quick-customization bar is open closes that bar and is used up with it:
// the menu bar does not go into menu mode behind it.

#include "main_window_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class QuickBarAltTest : public TMainWindowFixture
{};

TEST_F(QuickBarAltTest, AltClosesTheQuickCustomizationBarAndIsUsedUpWithIt)
{
    TqxBarControl *toolbar = EffectBar->Control();
    ASSERT_NE(toolbar, nullptr);
    const TPoint mark = Centre(toolbar->GetMarkRect());
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    ASSERT_NE(BarDesignController()->QuickControl(), nullptr);
    SimulateKeyPress(Form->Handle(), VK_MENU);
    EXPECT_EQ(BarDesignController()->QuickControl(), nullptr);
    EXPECT_EQ(GetActiveBarControl(), nullptr) << "the Alt went on into menu mode";
}

} // namespace
