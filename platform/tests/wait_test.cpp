// The synchronous waits: a condition checked after each dispatched message, time limits on the
// one clock (driven here by a fake clock advanced from inside the wait), WM_QUIT, and the clock's
// sleep.

#include "platform/win/wait.h"

#include "platform/win/message_queue.h"
#include "platform/win/timers.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace {

constexpr UINT WM_STEP = WM_USER + 7;

// A hidden window that records the WParam of each WM_STEP and runs the test's reaction to it.
class WaitTest : public ::testing::Test
{
protected:
    WaitTest()
    {
        Window = AllocateHWnd([this](TMessage &m) {
            if (m.Msg == WM_STEP) {
                Seen.push_back(static_cast<int>(m.WParam));
                if (OnStep) {
                    OnStep(static_cast<int>(m.WParam));
                }
            }
        });
    }
    ~WaitTest() override
    {
        DeallocateHWnd(Window);
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    void Post(int Step) { PostMessage(Window, WM_STEP, static_cast<WPARAM>(Step), 0); }

    testing_support::TFakeClock Clock;
    HWND Window = nullptr;
    std::vector<int> Seen;
    std::function<void(int)> OnStep;
};

TEST_F(WaitTest, ConditionIsCheckedAfterEachDispatchedMessage)
{
    bool done = false;
    OnStep = [&](int Step) { done = Step == 2; };
    Post(1);
    Post(2);
    Post(3);
    EXPECT_EQ(WaitUntil([&] { return done; }, -1), wrDone);
    // The wait stops right after the message that satisfied it; the rest stays queued.
    EXPECT_EQ(Seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(WaitMessageTimeout(-1), wrDone);
    EXPECT_EQ(Seen, (std::vector<int>{1, 2, 3}));
    // A condition that already holds is not waited for.
    EXPECT_EQ(WaitUntil([] { return true; }, 0), wrDone);
}

TEST_F(WaitTest, TheLimitRunsOutOnlyWhenTheClockReachesIt)
{
    // Each step moves the clock on; the wait ends at the step that reaches its limit of 500 ms.
    OnStep = [&](int Step) {
        Clock.Advance(Step == 1 ? 499 : 1);
        Post(Step + 1);
    };
    Post(1);
    EXPECT_EQ(WaitUntil([] { return false; }, 500), wrTimedOut);
    EXPECT_EQ(Seen, (std::vector<int>{1, 2}));

    // A limit of 0 still serves what already waits.
    OnStep = nullptr;
    Seen.clear();
    EXPECT_EQ(WaitMessageTimeout(0), wrDone);
    EXPECT_EQ(Seen, std::vector<int>{3});
    EXPECT_EQ(WaitMessageTimeout(0), wrTimedOut);
    EXPECT_EQ(WaitUntil([] { return false; }, 0), wrTimedOut);
}

TEST_F(WaitTest, TimersOfTheClockFireDuringTheWait)
{
    // A window timer ticks while the wait serves messages; the wait's own wake-up at its limit
    // never reaches a window.
    int ticks = 0;
    HWND timerWindow = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_TIMER) {
            ++ticks;
        }
    });
    SetTimer(timerWindow, 1, 100, nullptr);
    OnStep = [&](int Step) {
        Clock.Advance(100);
        Post(Step + 1);
    };
    Post(1);
    EXPECT_EQ(WaitUntil([&] { return ticks >= 3; }, 1000), wrDone);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(Seen, (std::vector<int>{1, 2, 3}));
    KillTimer(timerWindow, 1);
    DeallocateHWnd(timerWindow);
}

TEST_F(WaitTest, QuitEndsTheWaitAndStaysForTheThreadsLoop)
{
    Post(1);
    PostQuitMessage(4);
    EXPECT_EQ(WaitUntil([] { return false; }, -1), wrQuit);
    EXPECT_EQ(Seen, std::vector<int>{1});
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(m.wParam, 4u);
}

TEST_F(WaitTest, WaitsOnAnotherThreadServeThatThreadsMessages)
{
    // A thread of its own waits for a message from this one; the time limit is never reached
    // because the fake clock does not move.
    std::promise<HWND> workerWindow;
    TWaitResult result = wrTimedOut;
    int received = 0;
    std::thread worker([&] {
        HWND own = AllocateHWnd([&](TMessage &m) {
            if (m.Msg == WM_STEP) {
                received = static_cast<int>(m.WParam);
            }
        });
        workerWindow.set_value(own);
        result = WaitUntil([&] { return received != 0; }, 1000);
        DeallocateHWnd(own);
    });
    PostMessage(workerWindow.get_future().get(), WM_STEP, 9, 0);
    worker.join();
    EXPECT_EQ(result, wrDone);
    EXPECT_EQ(received, 9);
}

TEST_F(WaitTest, SleepLetsTheClocksTimePass)
{
    Post(1);
    const DWORD before = GetTickCount();
    Sleep(100);
    EXPECT_EQ(GetTickCount() - before, 100u);
    EXPECT_TRUE(Seen.empty()); // nothing was served meanwhile
}

} // namespace
