// A docked toolbar pulled off its site: the floating window it becomes is placed so that the
// pointer holds it at the same relative place it held the docked one, although the two differ
// in size (the floating one has a caption and no grip).

#include "dock_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/arithmetic.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"

using namespace dock_test;

namespace {

class ToolbarPullOffTest : public DockFixture
{
protected:
    ToolbarPullOffTest()
    {
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
        Bar->SetVisible(true);
        Application->ProcessMessages();
    }

    TqxBarControl *Window() const { return Bar->Control(); }
    static TRect ScreenRect(HWND AWindow)
    {
        TRect r;
        GetWindowRect(AWindow, &r);
        return r;
    }

    testing_support::TFakeClock Clock;
    TqxBar *Bar = nullptr;
};

TEST_F(ToolbarPullOffTest, AFloatingWindowPulledOffTheDockKeepsTheGripsRelativePlaceUnderThePointer)
{
    ASSERT_TRUE(Window()->IsDocked());
    const TRect docked = ScreenRect(Window()->Handle());
    // The grip, left of the items: where a user takes hold of a docked toolbar. The drag takes
    // hold where the pointer is, so it is put there first, whatever an earlier test left.
    const TPoint grip{-2, 5};
    ASSERT_TRUE(Window()->IsDragPoint(grip));
    TPoint pressed = grip;
    ClientToScreen(Window()->Handle(), &pressed);
    SetCursorPos(pressed.X, pressed.Y);
    const TPoint held{pressed.X - docked.Left, pressed.Y - docked.Top};

    // Off the site, on to another place, released there: the drag loop meets these once the
    // press has started it.
    HWND form = Form->Handle();
    SimulateMouse(form, WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(form, WM_MOUSEMOVE, TPoint{150, 130}, 0, TInputDelivery::Post);
    SimulateMouse(form, WM_LBUTTONUP, TPoint{150, 130}, 0, TInputDelivery::Post);
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, grip);
    SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, grip);
    Application->ProcessMessages();

    ASSERT_FALSE(Manager->Bars()->IsMoving());
    ASSERT_FALSE(Window()->IsDocked());
    EXPECT_EQ(GetCapture(), nullptr);
    const TPoint released = Form->ClientToScreen(TPoint{150, 130});
    const TRect floating = ScreenRect(Window()->Handle());
    // The held point scales with the window's size from the docked one to the floating one.
    const TPoint scaled{MulDiv(floating.Width(), held.X, docked.Width()),
                        MulDiv(floating.Height(), held.Y, docked.Height())};
    ASSERT_NE(scaled.Y, held.Y) << "the two windows differ in height, so the scaling shows";
    EXPECT_EQ(floating.Left, released.X - scaled.X);
    EXPECT_EQ(floating.Top, released.Y - scaled.Y);
    EXPECT_EQ(Bar->FloatLeft(), floating.Left);
    EXPECT_EQ(Bar->FloatTop(), floating.Top);
}

} // namespace
