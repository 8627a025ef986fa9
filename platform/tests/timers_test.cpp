#include "platform/win/timers.h"

#include "platform/win/clock.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using testing_support::TFakeClock;

// (timer id, milliseconds since the clock started) of each WM_TIMER.
using TFirings = std::vector<std::pair<UINT_PTR, Int64>>;

class TimersTest : public ::testing::Test
{
protected:
    TimersTest()
        : FStart(Clock.TickCount64())
    {
        Window = AllocateHWnd([this](TMessage &m) {
            if (m.Msg == WM_TIMER) {
                Firings.emplace_back(m.WParam, Clock.TickCount64() - FStart);
                if (OnTimer) {
                    OnTimer(m.WParam);
                }
            }
        });
    }
    ~TimersTest() override { DeallocateHWnd(Window); }

    TFakeClock Clock;
    HWND Window = nullptr;
    TFirings Firings;
    std::function<void(UINT_PTR)> OnTimer;

private:
    Int64 FStart;
};

TEST_F(TimersTest, DueTimersFireInTimeOrderAndPeriodicOnesRepeat)
{
    ASSERT_EQ(SetTimer(Window, 1, 30, nullptr), 1u);
    ASSERT_EQ(SetTimer(Window, 2, 10, nullptr), 2u);
    ASSERT_EQ(SetTimer(Window, 3, 20, nullptr), 3u);
    Clock.Advance(9);
    EXPECT_TRUE(Firings.empty());
    Clock.Advance(26);
    // Equal due times go to the timer that was set first.
    EXPECT_EQ(Firings, (TFirings{{2, 10}, {2, 20}, {3, 20}, {1, 30}, {2, 30}}));
    EXPECT_EQ(GetTickCount64(), static_cast<UInt64>(Clock.TickCount64()));
}

TEST_F(TimersTest, KillTimerInsideTheHandlerStopsItAndOthersDueAtTheSameTime)
{
    SetTimer(Window, 1, 10, nullptr);
    SetTimer(Window, 2, 10, nullptr);
    int ticks = 0;
    OnTimer = [&](UINT_PTR id) {
        if (id == 1 && ++ticks == 2) {
            KillTimer(Window, 1);
            KillTimer(Window, 2); // due now as well: it must not fire any more
        }
    };
    Clock.Advance(100);
    EXPECT_EQ(Firings, (TFirings{{1, 10}, {2, 10}, {1, 20}}));
    EXPECT_FALSE(KillTimer(Window, 1));
}

TEST_F(TimersTest, SettingATimerAgainRestartsItWithTheNewInterval)
{
    SetTimer(Window, 5, 50, nullptr);
    Clock.Advance(40);
    SetTimer(Window, 5, 25, nullptr);
    Clock.Advance(70);
    EXPECT_EQ(Firings, (TFirings{{5, 65}, {5, 90}}));
}

TEST_F(TimersTest, IntervalsBelowTheMinimumRunAtTheMinimum)
{
    SetTimer(Window, 1, 0, nullptr);
    Clock.Advance(25);
    EXPECT_EQ(Firings, (TFirings{{1, 10}, {1, 20}}));
}

TEST_F(TimersTest, AWindowsTimersEndWithTheWindow)
{
    SetTimer(Window, 1, 10, nullptr);
    OnTimer = [&](UINT_PTR) { DeallocateHWnd(Window); };
    Clock.Advance(50);
    EXPECT_EQ(Firings, (TFirings{{1, 10}}));
    Int64 due = 0;
    EXPECT_FALSE(NextTimerDue(due));
    EXPECT_EQ(SetTimer(Window, 1, 10, nullptr), 0u);
}

struct TProcCall
{
    HWND Window;
    UINT Msg;
    UINT_PTR Id;
};
std::vector<TProcCall> g_procCalls;

void RecordingTimerProc(HWND window, UINT msg, UINT_PTR id, DWORD)
{
    g_procCalls.push_back({window, msg, id});
}

TEST_F(TimersTest, TimerProceduresAreCalledInsteadOfTheWindow)
{
    g_procCalls.clear();
    ASSERT_EQ(SetTimer(Window, 7, 10, &RecordingTimerProc), 7u);
    const UINT_PTR threadTimer = SetTimer(nullptr, 0, 15, &RecordingTimerProc);
    ASSERT_NE(threadTimer, 0u);
    Clock.Advance(15);
    EXPECT_TRUE(Firings.empty());
    ASSERT_EQ(g_procCalls.size(), 2u);
    EXPECT_EQ(g_procCalls[0].Window, Window);
    EXPECT_EQ(g_procCalls[0].Msg, WM_TIMER);
    EXPECT_EQ(g_procCalls[0].Id, 7u);
    EXPECT_EQ(g_procCalls[1].Window, nullptr);
    EXPECT_EQ(g_procCalls[1].Id, threadTimer);
    EXPECT_TRUE(KillTimer(nullptr, threadTimer));
}

TEST_F(TimersTest, AThreadTimerWithoutProcedureQueuesOneMessageForTheLoop)
{
    const UINT_PTR id = SetTimer(nullptr, 0, 20, nullptr);
    Clock.Advance(100); // five periods, but only one WM_TIMER waits at a time
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, HWND_THREAD_MESSAGES, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_EQ(m.wParam, id);
    EXPECT_FALSE(PeekMessage(&m, HWND_THREAD_MESSAGES, WM_TIMER, WM_TIMER, PM_NOREMOVE));
    Clock.Advance(20);
    KillTimer(nullptr, id); // drops the tick that is still queued
    EXPECT_FALSE(PeekMessage(&m, HWND_THREAD_MESSAGES, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

TEST(ClockTest, TickCountsAndDateFollowTheFakeClock)
{
    TFakeClock clock(0xFFFFFFF0LL, 45306.5);
    EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u);
    clock.Advance(0x20);
    EXPECT_EQ(GetTickCount(), 0x10u) << "the 32-bit count wraps";
    EXPECT_EQ(GetTickCount64(), 0x100000010ull);
    clock.Advance(6 * 3600 * 1000 - 0x20);
    EXPECT_DOUBLE_EQ(Now(), 45306.75);
}

TEST(ClockTest, SystemTimerWakesAWaitingMessageLoop)
{
    // The real clock, through Qt's timers: GetMessage serves the event loop until the tick.
    HWND window = AllocateHWnd(nullptr);
    ASSERT_NE(SetTimer(window, 9, 10, nullptr), 0u);
    MSG m;
    ASSERT_EQ(GetMessage(&m, window, WM_TIMER, WM_TIMER), 1);
    EXPECT_EQ(m.wParam, 9u);
    EXPECT_TRUE(KillTimer(window, 9));
    DeallocateHWnd(window);
}

} // namespace
