// Alt while a toolbar's quick-customization bar is open closes that bar and is used up with it
// (the menu bar does not go into menu mode behind it); a group switched meanwhile leaves the bars
// as they are, outside an update block.

#include "main_window_fixture.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

namespace {

class QuickBarOpenTest : public TMainWindowFixture
{};

TEST_F(QuickBarOpenTest, AltClosesTheQuickCustomizationBarAndIsUsedUpWithIt)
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

TEST_F(QuickBarOpenTest, TheQuickCustomizationBarIsTheRootOfItsOwnChain)
{
    TqxBarControl *toolbar = EffectBar->Control();
    ASSERT_NE(toolbar, nullptr);
    const TPoint mark = Centre(toolbar->GetMarkRect());
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    TqxBarQuickControl *quick = BarDesignController()->QuickControl();
    ASSERT_NE(quick, nullptr);
    ASSERT_EQ(quick->ParentBar(), toolbar);
    // Keys and clicks in the quick bar's chain stay in it instead of reaching the toolbar.
    EXPECT_EQ(GetRootBarControl(quick), quick);
    EXPECT_EQ(GetRootToolbarControl(quick), quick);
    EXPECT_EQ(GetRootBarControl(toolbar), toolbar);
}

} // namespace

namespace {

/// A group member that notes whether its manager was inside an update block when it was switched.
class TUpdateWatch : public TqxBarButton
{
    FW_CLASS(TUpdateWatch, TqxBarButton)

public:
    using TqxBarButton::TqxBarButton;
    void SetEnabled(bool Value) override
    {
        LockedWhenSwitched.push_back(GetBarManager()->IsUpdateLocked());
        TqxBarButton::SetEnabled(Value);
    }
    std::vector<bool> LockedWhenSwitched;
};

TEST_F(QuickBarOpenTest, AGroupSwitchedWhileTheQuickCustomizationBarIsOpenLeavesTheBarsAsTheyAre)
{
    auto *watch = new TUpdateWatch(Form.get());
    auto *group = new TqxBarGroup(Form.get());
    group->Add(watch);
    group->SetEnabled(false);
    TqxBarControl *toolbar = EffectBar->Control();
    const TPoint mark = Centre(toolbar->GetMarkRect());
    SimulateMouse(toolbar->Handle(), WM_LBUTTONDOWN, mark);
    SimulateMouse(toolbar->Handle(), WM_LBUTTONUP, mark);
    ASSERT_NE(BarDesignController()->QuickControl(), nullptr);
    group->SetEnabled(true);
    EXPECT_EQ(watch->LockedWhenSwitched, (std::vector<bool>{true, false}));
    EXPECT_NE(BarDesignController()->QuickControl(), nullptr);
}

} // namespace
