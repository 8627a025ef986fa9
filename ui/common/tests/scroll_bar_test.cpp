/*
 * Drives a scroll bar in a host window and checks its layout, its limits and its answer to the
 * mouse. Every test starts with a new vertical bar whose track is 200 pixels long, so thumb sizes
 * and drag distances can be worked out by hand. Mouse messages go to the bar's own window handle,
 * and the auto-repeat is stepped by advancing a fake clock instead of waiting. Results are read
 * back from the position, the view info's rectangles and the scroll and change events.
 */
#include "ui/common/scrollbars/scroll_bar.h"

#include "platform/fw/exceptions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "testing/support/fake_clock.h"
#include "ui/common/painters/winxp_painter.h"
#include "ui/common/tests/control_test_host.h"
#include "ui/common/tests/fake_visual_styles.h"

#include <gtest/gtest.h>

namespace {

class ScrollBar : public ::testing::Test
{
protected:
    ScrollBar()
    {
        Bar->SetParent(Host.get());
        Bar->SetKind(sbVertical);
        Bar->SetBounds(0, 0, Arrow, 200 + 2 * Arrow); // a 200-pixel track
        Host->Show();
    }
    // This body runs before the members are destroyed, so a capture left by a button still down is
    // dropped while the host exists.
    ~ScrollBar() override { ReleaseCapture(); }

    /// Presses, moves and releases the left button in the bar, with the cursor following.
    void Mouse(UINT Message, TPoint P)
    {
        // P is in client coordinates. The cursor is moved first, so that code asking for the
        // cursor position during the message finds the same point.
        const TPoint screen = Bar->ClientToScreen(P);
        SetCursorPos(screen.X, screen.Y);
        // A release reports no button held; a move reports the left one, so moves sent from here
        // are drags, not hovering.
        SimulateMouse(Bar->Handle(), Message, P, Message == WM_LBUTTONUP ? 0 : MK_LBUTTON);
    }

    const Integer Arrow = GetSystemMetrics(SM_CXVSCROLL);
    // Members are built in this order: the clock is in place before the host and the bar are made
    // and outlives the host, and Bar's initializer needs Host already set.
    testing_support::TFakeClock Clock;
    TOwnedPtr<control_test::TTestHost> Host{new control_test::TTestHost(nullptr)};
    TqcScrollBar *Bar = new TqcScrollBar(Host.get());
};

TEST_F(ScrollBar, ThumbGeometry)
{
    TqcScrollBarViewInfo *info = Bar->ViewInfo();
    Bar->ApplyScrollParams(0, 99, 0, 10, false);
    // The page of 10 covers a tenth of the 100 values 0 to 99, hence 200 * 10 / 100 = 20 pixels,
    // unless the painter's least thumb is longer.
    const Integer expected = std::max(20, info->MinThumbSize());
    EXPECT_EQ(info->ThumbRect, (TRect{0, Arrow, Arrow, Arrow + expected}));
    EXPECT_EQ(info->PageUpRect.Height(), 0);
    EXPECT_EQ(info->PageDownRect, (TRect{0, Arrow + expected, Arrow, Arrow + 200}));

    // At the end of the range the thumb touches the bottom arrow.
    Bar->SetPosition(90);
    // With a page of 10 the last full page starts at 99 - 10 + 1 = 90. Reading the position back
    // from the thumb must give the same value.
    EXPECT_EQ(info->ThumbRect.Bottom, Arrow + 200);
    EXPECT_EQ(Bar->GetPositionFromThumb(), 90);

    // No range: no thumb and no page areas.
    Bar->ApplyScrollParams(5, 5, 5, 1, false);
    EXPECT_TRUE(info->ThumbRect.IsEmpty());
    EXPECT_TRUE(info->PageUpRect.IsEmpty());
    EXPECT_TRUE(info->PageDownRect.IsEmpty());
    // Without a range the track answers to no part, yet the arrows can still be hit.
    EXPECT_EQ(Bar->GetPartAt(TPoint{5, 100}), sbpNone);
    EXPECT_EQ(Bar->GetPartAt(TPoint{5, 2}), sbpLineUp);
}

TEST_F(ScrollBar, InconsistentParametersAreRefusedAndKeepTheModel)
{
    Bar->ApplyScrollParams(0, 50, 10, 5, false);
    // A maximum below the minimum and a page of 5 against a maximum of 4 both throw, and the
    // earlier range and position must survive.
    EXPECT_THROW(Bar->SetMax(-1), EInvalidOperation);
    EXPECT_THROW(Bar->ApplyScrollParams(0, 4, 0, 5, false), EInvalidOperation);
    EXPECT_EQ(Bar->Max(), 50);
    EXPECT_EQ(Bar->Position(), 10);
    // A position out of range is clamped, not refused. The limit is the maximum itself, 50, and
    // the page of 5 does not lower it.
    Bar->SetPosition(80);
    EXPECT_EQ(Bar->Position(), 50);
}

TEST_F(ScrollBar, AMovedPositionEnablesTheBar)
{
    Bar->ApplyScrollParams(0, 50, 10, 5, false);
    Bar->SetEnabled(false);
    Bar->ApplyScrollParams(0, 60, 10, 5, false); // the position stays
    EXPECT_FALSE(Bar->Enabled());
    Bar->ApplyScrollParams(0, 60, 20, 5, false);
    EXPECT_TRUE(Bar->Enabled());
}

// The press steps at once, the second step comes at 400 ms and the third at 460; the next 120 ms
// hold two more, which makes 5.
TEST_F(ScrollBar, HoldingAnArrowRepeatsAfter400ThenEvery60Ms)
{
    Bar->ApplyScrollParams(0, 100, 0, 0, false);
    const TPoint downArrow{Arrow / 2, 200 + Arrow + Arrow / 2};
    Mouse(WM_LBUTTONDOWN, downArrow);
    EXPECT_EQ(Bar->Position(), 1);
    Clock.Advance(399);
    EXPECT_EQ(Bar->Position(), 1);
    Clock.Advance(1);
    EXPECT_EQ(Bar->Position(), 2);
    Clock.Advance(60);
    EXPECT_EQ(Bar->Position(), 3);
    Clock.Advance(120);
    EXPECT_EQ(Bar->Position(), 5);

    // Off the arrow the repeat pauses; back on it, it goes on.
    Mouse(WM_MOUSEMOVE, TPoint{Arrow / 2, 100});
    Clock.Advance(300);
    EXPECT_EQ(Bar->Position(), 5);
    Mouse(WM_MOUSEMOVE, downArrow);
    // Coming back needs only one 60 ms period, not the first delay of 400 ms again.
    Clock.Advance(60);
    EXPECT_EQ(Bar->Position(), 6);

    Mouse(WM_LBUTTONUP, downArrow);
    // Ten repeat periods pass after the release, so a timer still running would show.
    Clock.Advance(600);
    EXPECT_EQ(Bar->Position(), 6);
    EXPECT_EQ(Bar->PressedPart(), sbpNone);
}

TEST_F(ScrollBar, EachPartPressedStepsByItsOwnAmount)
{
    Bar->ApplyScrollParams(0, 100, 50, 0, false);
    Bar->SetSmallChange(2);
    Bar->SetLargeChange(10);
    // The page areas depend on where the thumb is, so the points below are halfway between its
    // edges at position 50 and the arrows.
    const TRect thumb = Bar->ViewInfo()->ThumbRect;
    const struct
    {
        const char *Name;
        TPoint At;
        Integer Position;
    } cases[] = {
        {"top arrow", {Arrow / 2, Arrow / 2}, 48},
        {"page area above the thumb", {Arrow / 2, (Arrow + thumb.Top) / 2}, 40},
        {"page area below the thumb", {Arrow / 2, (thumb.Bottom + Arrow + 200) / 2}, 60},
        {"bottom arrow", {Arrow / 2, 200 + Arrow + Arrow / 2}, 52},
    };
    for (const auto &c : cases) {
        // Each case starts from 50 again; the thumb is compared because the points were computed
        // from it. The clock stands still between press and release, so only the step of the press
        // itself counts.
        Bar->SetPosition(50);
        ASSERT_EQ(Bar->ViewInfo()->ThumbRect, thumb) << c.Name;
        Mouse(WM_LBUTTONDOWN, c.At);
        Mouse(WM_LBUTTONUP, c.At);
        EXPECT_EQ(Bar->Position(), c.Position) << c.Name;
    }
}

// The bar is Arrow pixels wide, so the cases leave its right edge by 100 and 200 pixels. Only the
// second goes too far, and only while tracking is limited.
TEST_F(ScrollBar, ThumbDragSnapsBackOutsideTheTrackingZone)
{
    struct TCase
    {
        bool Unlimited;
        Integer AcrossX;
        bool SnapsBack;
    };
    const TCase cases[]
        = {{false, Arrow + 100, false}, {false, Arrow + 200, true}, {true, Arrow + 200, false}};
    for (const TCase &c : cases) {
        Bar->ApplyScrollParams(0, 99, 0, 10, false);
        Bar->SetUnlimitedTracking(c.Unlimited);
        std::vector<TScrollCode> codes;
        Bar->OnScroll = [&codes](TObject *, TScrollCode Code, Integer &) { codes.push_back(Code); };
        const Integer thumbY = Bar->ViewInfo()->ThumbRect.Top + 2;
        Mouse(WM_LBUTTONDOWN, TPoint{5, thumbY});
        // A 20-pixel thumb has 180 pixels of travel for positions 0 to 90, so 90 pixels give about
        // 45. A longer least thumb leaves less travel and gives a higher position, still above 40.
        Mouse(WM_MOUSEMOVE, TPoint{5, thumbY + 90});
        const Integer dragged = Bar->Position();
        EXPECT_GT(dragged, 40);
        Mouse(WM_MOUSEMOVE, TPoint{c.AcrossX, thumbY + 90});
        // Snapping back returns to 0, where the drag began, and the release must not bring the
        // dragged position back.
        EXPECT_EQ(Bar->Position(), c.SnapsBack ? 0 : dragged) << c.AcrossX << " " << c.Unlimited;
        Mouse(WM_LBUTTONUP, TPoint{c.AcrossX, thumbY + 90});
        EXPECT_EQ(Bar->Position(), c.SnapsBack ? 0 : dragged);
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes.back(), scEndScroll);
        // The handler refers to this round's codes, so it is removed before they go out of scope.
        Bar->OnScroll = nullptr;
        Bar->SetPosition(0);
    }
}

TEST_F(ScrollBar, AnOnScrollResultBeyondMaxIsClamped)
{
    Bar->ApplyScrollParams(0, 20, 0, 0, false);
    Integer changes = 0;
    Bar->OnChange = [&changes](TObject *) { ++changes; };
    // The handler may replace the proposed position. A line down from 0 would give 1; the 1000 put
    // in its place ends at the maximum, as a single change.
    Bar->OnScroll = [](TObject *, TScrollCode, Integer &Pos) { Pos = 1000; };
    Bar->ScrollByCode(scLineDown);
    EXPECT_EQ(Bar->Position(), 20);
    EXPECT_EQ(changes, 1);
}

TEST_F(ScrollBar, TheThemesLeastThumbIsTheOneOfTheBarsOrientation)
{
    // The theme's vertical gripper asks for a longer thumb than its horizontal one.
    TFakeStyles styles;
    styles.Classes = {QStringLiteral("SCROLLBAR")};
    styles.PartSizes = {{{8, 0}, TSize{10, 20}},
                        {{8, 1}, TSize{10, 10}},
                        {{9, 0}, TSize{12, 10}},
                        {{9, 1}, TSize{6, 6}}};
    // The fake library must be installed before the theme message is sent. Declared after styles,
    // the scope is also destroyed before it.
    TServiceScope<IqxVisualStylesLibrary> scope{&SetVisualStylesLibrary, styles};
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
    Bar->LookAndFeel()->SetNativeStyle(true);
    ASSERT_EQ(Bar->Painter(), TqcWinXPLookAndFeelPainter::Instance());
    EXPECT_EQ(Bar->ViewInfo()->MinThumbSize(), 20);
    Bar->SetKind(sbHorizontal);
    EXPECT_EQ(Bar->ViewInfo()->MinThumbSize(), 12);

    // A square bar that turns takes the other orientation's least thumb too.
    Bar->SetBounds(0, 0, 60, 60);
    Bar->SetKind(sbVertical);
    EXPECT_EQ(Bar->ViewInfo()->MinThumbSize(), 20);

    Bar->LookAndFeel()->SetNativeStyle(false);
    SendMessage(ThemeChangeReceiverWindow(), WM_THEMECHANGED, 0, 0);
}

} // namespace
