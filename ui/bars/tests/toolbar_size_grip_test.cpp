// A borderless whole-row bar on the form's bottom edge carries a size grip at its right end:
// the pointer finds it there, and a press on it sizes the form, not the bar.

#include "dock_fixture.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/base/bar_painter.h"

using namespace dock_test;

namespace {

class ToolbarSizeGripTest : public DockFixture
{
protected:
    ToolbarSizeGripTest()
    {
        Form->SetClientWidth(320);
        Form->SetClientHeight(200);
        Bar = AddToolbar(QStringLiteral("Status"), 0, {{23, 22}, {23, 22}});
        Bar->SetBorderStyle(bbsNone);
        Bar->SetWholeRow(true);
        Bar->SetDockingStyle(dsBottom);
        Bar->SetVisible(true);
        // The bottom site settles below the bar only as the form lays out again.
        Form->SetClientWidth(321);
    }

    TqxBarControl *Window() const { return Bar->Control(); }

    /// The grip's place: right of the client area, level with its bottom (client coordinates).
    TRect GripRect() const
    {
        const TRect client = Window()->ClientRect();
        const TSize size = Window()->GetPainter()->GetSizeGripSize(Manager);
        return TRect{client.Right, client.Bottom - size.cy, client.Right + size.cx, client.Bottom};
    }
    /// A point inside the grip, a few pixels from its bottom-right.
    TPoint GripPoint() const
    {
        const TRect grip = GripRect();
        return TPoint{grip.Right - 3, grip.Bottom - 3};
    }

    LRESULT HitAt(TPoint AClientPoint) const
    {
        const TPoint screen = Window()->ClientToScreen(AClientPoint);
        return SendMessage(Window()->Handle(), WM_NCHITTEST, 0, MAKELPARAM(screen.X, screen.Y));
    }

    TqxBar *Bar = nullptr;
};

TEST_F(ToolbarSizeGripTest, TheGripLiesRightOfTheClientAreaAndAnswersTheSizingCorner)
{
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Bar->HasSizeGrip());
    const TRect client = Window()->ClientRect();
    EXPECT_EQ(Window()->Width() - client.Right, GripRect().Width())
        << "the frame holds the grip at its right end";
    struct TCase
    {
        TPoint Point;
        LRESULT Hit;
    } cases[] = {
        {GripPoint(), HTBOTTOMRIGHT},
        {TPoint{client.Right + 1, client.Bottom - 1}, HTBOTTOMRIGHT},
        {TPoint{client.Right - 2, client.Bottom - 2}, HTCLIENT},
        {TPoint{4, 4}, HTCLIENT},
    };
    for (const TCase &c : cases) {
        EXPECT_EQ(HitAt(c.Point), c.Hit) << c.Point.X << "," << c.Point.Y;
    }
    const TPoint grip = GripPoint();
    Bar->SetSizeGrip(false);
    EXPECT_EQ(HitAt(grip), HTCLIENT) << "without the grip its place is the bar's own";
}

TEST_F(ToolbarSizeGripTest, PressingTheGripAndDraggingSizesTheFormFromItsCorner)
{
    ASSERT_NE(Window(), nullptr);
    const Integer width = Form->Width();
    const Integer height = Form->Height();
    const Integer barWidth = Window()->Width();
    HWND bar = Window()->Handle();
    const TPoint press = GripPoint();
    const TPoint to{press.X + 40, press.Y + 30};
    // The sizing runs its own loop from the press: the move and the release wait in the queue.
    SimulateMouse(bar, WM_MOUSEMOVE, to, 0, TInputDelivery::Post);
    SimulateMouse(bar, WM_LBUTTONUP, to, 0, TInputDelivery::Post);
    SimulateMouse(bar, WM_LBUTTONDOWN, press);
    EXPECT_EQ(Form->Width(), width + 40);
    EXPECT_EQ(Form->Height(), height + 30);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Window()->Width(), barWidth + 40) << "the whole-row bar follows the form";
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Bar->GetDockingStyle(), dsBottom) << "the press did not drag the bar";
}

TEST_F(ToolbarSizeGripTest, ABarThatLeavesTheBottomEdgeNoLongerSizesTheForm)
{
    ASSERT_NE(Window(), nullptr);
    const TPoint grip = GripPoint();
    ASSERT_EQ(HitAt(grip), HTBOTTOMRIGHT);
    // A second bottom row below the first: the first no longer touches the form's bottom.
    TqxBar *below = AddToolbar(QStringLiteral("Below"), 0, {{23, 22}});
    below->SetDockingStyle(dsBottom);
    below->SetRow(1);
    below->SetVisible(true);
    ASSERT_NE(Window()->Top() + Window()->Height(), Window()->Parent()->ClientHeight());
    EXPECT_FALSE(Bar->HasSizeGrip());
    EXPECT_NE(HitAt(grip), HTBOTTOMRIGHT);
}

TEST_F(ToolbarSizeGripTest, AMaximizedFormHasNoGripToSizeItBy)
{
    ASSERT_TRUE(Bar->HasSizeGrip());
    Form->SetWindowState(wsMaximized);
    EXPECT_FALSE(Bar->HasSizeGrip());
    Form->SetWindowState(wsNormal);
    EXPECT_TRUE(Bar->HasSizeGrip());
}

} // namespace
