/*
 * Checks the timers, the mouse-leave tracking, the settings controller, the cursor table and the
 * designer lock through small counting objects. In the timer and tracking tests time passes
 * through the fixture's fake clock: a test sets up its state, advances the clock and then reads
 * the counters. The tracking list is shared by the whole process, so its size is compared with a
 * count taken beforehand, and the fixture takes its own caller off the list at the end. The
 * remaining tests need no clock and send their messages or calls directly.
 */
#include "ui/common/windows/message_windows.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "ui/common/tests/control_test_host.h"
#include "ui/common/windows/cursor_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class TCounter : public TObject
{
    FW_CLASS(TCounter, TObject)

public:
    Integer Count = 0;
    void Tick(TObject *) { ++Count; }
};

class ControlTimers : public ::testing::Test
{
protected:
    testing_support::TFakeClock Clock;
};

TEST_F(ControlTimers, IntervalZeroKeepsTheOldOne)
{
    TOwnedPtr<TqcTimer> timer(new TqcTimer(nullptr));
    timer->SetInterval(250);
    // Zero is not stored and does not reset anything: the 250 set before is read back.
    timer->SetInterval(0);
    EXPECT_EQ(timer->Interval(), 250u);
}

TEST_F(ControlTimers, ADisabledTimerStartsOnlyWhenEnabled)
{
    TCounter counter;
    TOwnedPtr<TqcTimer> timer(new TqcTimer(nullptr));
    // Disabled before the interval and the handler are set, so that the checks below show that
    // neither setter starts the timer.
    timer->SetEnabled(false);
    timer->SetInterval(100);
    timer->SetOnTimer(TNotifyEvent(&counter, &TCounter::Tick));
    EXPECT_FALSE(timer->Running());
    Clock.Advance(300);
    EXPECT_EQ(counter.Count, 0);

    timer->SetEnabled(true);
    EXPECT_TRUE(timer->Running());
    Clock.Advance(300);
    // Three ticks for 300 at an interval of 100. The 300 that went by while the timer was disabled
    // are not made up for, which would give six.
    EXPECT_EQ(counter.Count, 3);
}

TEST_F(ControlTimers, TimersRunIndependently)
{
    TCounter first;
    TCounter second;
    TOwnedPtr<TqcTimer> a(new TqcTimer(nullptr));
    TOwnedPtr<TqcTimer> b(new TqcTimer(nullptr));
    a->SetInterval(100);
    b->SetInterval(100);
    a->SetOnTimer(TNotifyEvent(&first, &TCounter::Tick));
    b->SetOnTimer(TNotifyEvent(&second, &TCounter::Tick));
    Clock.Advance(100);
    EXPECT_EQ(first.Count, 1);
    EXPECT_EQ(second.Count, 1);

    a->SetEnabled(false);
    // The IDs are counted rather than searched for, so a timer listed twice would fail as well as
    // one that is missing.
    const auto &running = RunningTimerIDs();
    EXPECT_EQ(std::count(running.begin(), running.end(), a->TimerID()), 0);
    EXPECT_EQ(std::count(running.begin(), running.end(), b->TimerID()), 1);
    Clock.Advance(200);
    EXPECT_EQ(first.Count, 1);
    // One tick from before plus two for the 200 just passed; the disabled timer stays at one.
    EXPECT_EQ(second.Count, 3);

    // A timer freed while running gets no tick any more.
    b.reset();
    Clock.Advance(200);
    EXPECT_EQ(second.Count, 3);
}

// Has no destructor that stops the tracking, so whoever owns the caller must do that. One test
// leaves it out on purpose.
class TLeaveCaller : public IqcMouseTrackingCaller
{
public:
    Integer Leaves = 0;
    void MouseTrackingLeave() override { ++Leaves; }
};

class TLeaveWatcher : public TCustomControl
{
    FW_CLASS(TLeaveWatcher, TCustomControl)

public:
    using TCustomControl::TCustomControl;
    Integer LeaveMessages = 0;
    void WndProc(TMessage &Message) override
    {
        // The control that was left is named in LParam. A leave message that names another one is
        // passed on but not counted.
        if (Message.Msg == CM_MOUSELEAVE && Message.LParam == reinterpret_cast<LPARAM>(this)) {
            ++LeaveMessages;
        }
        TCustomControl::WndProc(Message);
    }
};

// A control that runs a handler of the test when it gets CM_MOUSELEAVE.
class THandlingLeaveWatcher : public TLeaveWatcher
{
    FW_CLASS(THandlingLeaveWatcher, TLeaveWatcher)

public:
    using TLeaveWatcher::TLeaveWatcher;
    std::function<void()> OnLeave;
    void WndProc(TMessage &Message) override
    {
        // The base goes first, so the leave is counted and handled before the test's handler
        // destroys anything.
        TLeaveWatcher::WndProc(Message);
        if (Message.Msg == CM_MOUSELEAVE && OnLeave) {
            OnLeave();
        }
    }
};

class MouseLeaveTracking : public ::testing::Test
{
protected:
    MouseLeaveTracking()
    {
        Control->SetParent(Host.get());
        // Measured from the host at 100, 100 this covers 110 to 160 on the screen: 120 lies
        // inside, and the 300 used by the tests outside.
        Control->SetBounds(10, 10, 50, 50);
        Host->Show();
        SetCursorPos(120, 120); // over the control (host at 100, 100)
    }
    // The tracking holds a pointer to Caller, which must not outlive it. This also runs after
    // tests whose tracking has already ended, so stopping an untracked caller has to be allowed.
    ~MouseLeaveTracking() override { StopMouseLeaveTracking(&Caller); }

    // Declared first, so the clock is in place before the host and the control are made, and goes
    // after them.
    testing_support::TFakeClock Clock;
    TOwnedPtr<control_test::TTestHost> Host{new control_test::TTestHost(nullptr)};
    // A plain pointer, because the host is its owner and frees it.
    TLeaveWatcher *Control = new TLeaveWatcher(Host.get());
    TLeaveCaller Caller;
};

TEST_F(MouseLeaveTracking, TheSameCallerIsTrackedOnce)
{
    const Integer before = MouseTrackingCount();
    StartMouseLeaveTracking(Control, Control->ClientRect(), &Caller);
    StartMouseLeaveTracking(Control, Control->ClientRect(), &Caller);
    EXPECT_EQ(MouseTrackingCount(), before + 1);
    EXPECT_TRUE(IsMouseLeaveTracking(&Caller));
}

TEST_F(MouseLeaveTracking, LeavingNotifiesOnce)
{
    StartMouseLeaveTracking(Control, Control->ClientRect(), &Caller);
    // A tick with the cursor still inside must report nothing, so that the leave counted later can
    // only come from the move.
    Clock.Advance(50);
    EXPECT_EQ(Caller.Leaves, 0);
    SetCursorPos(300, 300);
    Clock.Advance(50);
    EXPECT_EQ(Caller.Leaves, 1);
    EXPECT_EQ(Control->LeaveMessages, 1);
    EXPECT_FALSE(IsMouseLeaveTracking(&Caller));
}

TEST_F(MouseLeaveTracking, ADisabledControlIsLeftWhileTheMouseIsOverIt)
{
    StartMouseLeaveTracking(Control, Control->ClientRect(), &Caller);
    // The cursor stays where it is: disabling the control is enough to count as leaving, for the
    // caller and for the control.
    Control->SetEnabled(false);
    Clock.Advance(50);
    EXPECT_EQ(Caller.Leaves, 1);
    EXPECT_EQ(Control->LeaveMessages, 1);
}

TEST_F(MouseLeaveTracking, ADestroyedControlEndsTheTrackingWithoutTouchingIt)
{
    StartMouseLeaveTracking(Control, Control->ClientRect(), &Caller);
    // The caller must still get its notice, although there is no control left to send a message
    // to.
    Control->Free();
    Clock.Advance(20);
    EXPECT_EQ(Caller.Leaves, 1);
    EXPECT_FALSE(IsMouseLeaveTracking(&Caller));
}

TEST_F(MouseLeaveTracking, ACallerDestroyedByTheLeaveHandlerIsNotCalled)
{
    auto *watcher = new THandlingLeaveWatcher(Host.get());
    watcher->SetParent(Host.get());
    watcher->SetBounds(10, 10, 50, 50);
    // One caller stops its tracking as it is destroyed, the other does not.
    struct TStoppingCaller : TLeaveCaller
    {
        // The destructor is virtual in the base, so deleting through a TLeaveCaller pointer gets
        // here.
        ~TStoppingCaller() override { StopMouseLeaveTracking(this); }
    };
    for (bool stops : {true, false}) {
        SCOPED_TRACE(stops);
        std::unique_ptr<TLeaveCaller> caller(stops ? new TStoppingCaller : new TLeaveCaller);
        const Integer before = MouseTrackingCount();
        StartMouseLeaveTracking(watcher, watcher->ClientRect(), caller.get());
        // Runs inside the clock's tick, while the control handles its leave: the caller vanishes
        // in the middle of the notification.
        watcher->OnLeave = [&] { caller.reset(); };
        SetCursorPos(300, 300);
        Clock.Advance(20);
        EXPECT_EQ(caller, nullptr);
        EXPECT_EQ(MouseTrackingCount(), before);
        // Back over the control, or the second round would begin with the mouse already outside.
        SetCursorPos(120, 120);
    }

    // A caller destroyed without a word while it is tracked ends its tracking at the next tick.
    auto caller = std::make_unique<TLeaveCaller>();
    const Integer before = MouseTrackingCount();
    StartMouseLeaveTracking(watcher, watcher->ClientRect(), caller.get());
    caller.reset();
    Clock.Advance(20);
    EXPECT_EQ(MouseTrackingCount(), before);
    // One leave from each round of the loop. The caller that vanished on its own adds none.
    EXPECT_EQ(watcher->LeaveMessages, 2);
}

TEST(SettingsController, OnlyNonClientMetricsChangesReachTheControls)
{
    TOwnedPtr<control_test::TTestHost> host(new control_test::TTestHost(nullptr));
    auto *control = new TLeaveWatcher(host.get());
    control->SetParent(host.get());
    host->Show();
    Integer checks = 0;
    // Takes the place of the control's window procedure, so it has to hand each message on to
    // WndProc.
    control->SetWindowProc([&checks, control](TMessage &Message) {
        if (Message.Msg == QC_CHECKSCROLLBARMETRICS) {
            ++checks;
        }
        control->WndProc(Message);
    });

    TqcSettingsController *settings = GetSettingsController();
    EXPECT_EQ(settings->WindowHandle(), nullptr);
    settings->AddControl(control);
    settings->AddControl(control);
    // Adding a control twice registers it once, so the single removal below empties the list and
    // takes the window down.
    EXPECT_EQ(settings->ControlCount(), 1);
    ASSERT_NE(settings->WindowHandle(), nullptr);

    // WParam tells which setting changed; a new work area does not concern scroll bar sizes and
    // must not be passed on.
    SendMessage(settings->WindowHandle(), WM_SETTINGCHANGE, SPI_GETWORKAREA, 0);
    EXPECT_EQ(checks, 0);
    SendMessage(settings->WindowHandle(), WM_SETTINGCHANGE, SPI_SETNONCLIENTMETRICS, 0);
    EXPECT_EQ(checks, 1);

    settings->RemoveControl(control);
    EXPECT_EQ(settings->WindowHandle(), nullptr);
}

TEST(ControlsUnit, TheCursorsAreInTheScreenTable)
{
    InitializeControlsUnit();
    for (TCursor index = crqcDragCopy; index <= crqcMultiDragCopy; ++index) {
        EXPECT_NE(Screen->Cursors(index), Screen->Cursors(crDefault)) << index;
    }
    EXPECT_EQ(Screen->Cursors(crqcHandPoint), LoadCursor(nullptr, IDC_HAND));
    EXPECT_NE(GetSharedMessageWindow(), nullptr);
}

TEST(DesignController, UnlockNeverGoesBelowZero)
{
    // Starts with an unlock that has no lock. Were it to count down to -1, the lock after it would
    // only reach 0 and the controller would not be locked.
    TqcDesignController controller;
    controller.UnlockDesignerModified();
    controller.LockDesignerModified();
    EXPECT_TRUE(controller.IsDesignerModifiedLocked());
    controller.UnlockDesignerModified();
    EXPECT_FALSE(controller.IsDesignerModifiedLocked());
}

} // namespace
