#include "platform/tests/window_recorder.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/local_message_loop.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"

#include <gtest/gtest.h>

using window_test::TRecordingWindow;

namespace {

class WindowLoop : public ::testing::Test
{
protected:
    window_test::TNoInputFilter NoFilter;

    void SetUp() override
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
        SetCapture(Window.Handle());
    }
    void TearDown() override
    {
        ReleaseCapture();
        // Nothing may be left for the next test.
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    TRecordingWindow Window{WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50)};
};

TEST_F(WindowLoop, SeesQueuedInputFirstAndEndsOnTheRelease)
{
    Window.Watch({WM_MOUSEMOVE, WM_LBUTTONUP, WM_CHAR});
    SimulateMouse(Window.Handle(), WM_MOUSEMOVE, TPoint{3, 4}, 0, TInputDelivery::Post);
    SimulateKeyPress(Window.Handle(), 'X', TInputDelivery::Post);
    SimulateMouse(Window.Handle(), WM_LBUTTONUP, TPoint{5, 6}, 0, TInputDelivery::Post);
    std::vector<UINT> looked;
    TLocalMessageLoop loop(Window.Handle());
    const TLoopEnd end = loop.Run([&](MSG &m) {
        looked.push_back(m.message);
        if (m.message == WM_LBUTTONUP) {
            return TLoopAction::SwallowAndEnd;
        }
        return m.message == WM_CHAR ? TLoopAction::Swallow : TLoopAction::Dispatch;
    });
    EXPECT_EQ(end, TLoopEnd::Ended);
    EXPECT_EQ(looked,
              (std::vector<UINT>{WM_MOUSEMOVE, WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_LBUTTONUP}));
    // Dispatched what the looker let through, nothing of what it swallowed.
    EXPECT_EQ(Window.Numbers(), (std::vector<UINT>{WM_MOUSEMOVE}));
    // After the loop, input is delivered directly again.
    SimulateMouse(Window.Handle(), WM_MOUSEMOVE, TPoint{1, 1});
    EXPECT_EQ(Window.Numbers(), (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEMOVE}));
}

TEST_F(WindowLoop, EndsWhenTheCaptureIsLost)
{
    TRecordingWindow other(WS_POPUP | WS_VISIBLE, Bounds(100, 0, 10, 10));
    Window.Watch({WM_CAPTURECHANGED});
    // The press takes the capture away while the loop runs.
    SimulateMouse(Window.Handle(), WM_MOUSEMOVE, TPoint{1, 1}, 0, TInputDelivery::Post);
    TLocalMessageLoop loop(Window.Handle());
    std::vector<UINT> looked;
    const TLoopEnd end = loop.Run([&](MSG &m) {
        looked.push_back(m.message);
        SetCapture(other.Handle());
        return TLoopAction::Dispatch;
    });
    EXPECT_EQ(end, TLoopEnd::CaptureLost);
    EXPECT_EQ(looked, (std::vector<UINT>{WM_MOUSEMOVE}));
    EXPECT_EQ(Window.Numbers(), (std::vector<UINT>{WM_CAPTURECHANGED}));
}

TEST_F(WindowLoop, WakesUpWhenTheCaptureIsCancelledMeanwhile)
{
    // The handler of a posted message cancels the mode while the loop waits for input.
    PostMessage(Window.Handle(), WM_APP, 0, 0);
    Window.OnMessage = [](TMessage &m, bool &) {
        if (m.Msg == WM_APP) {
            CancelMouseCapture();
        }
    };
    TLocalMessageLoop loop(Window.Handle());
    EXPECT_EQ(loop.Run(nullptr), TLoopEnd::CaptureLost);
}

TEST_F(WindowLoop, EndsOnQuitAndLeavesTheQuitForTheOuterLoop)
{
    PostQuitMessage(7);
    TLocalMessageLoop loop(Window.Handle());
    EXPECT_EQ(loop.Run(nullptr), TLoopEnd::Quit);
    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, WPARAM(7));
}

TEST_F(WindowLoop, EndsWhenTheWatchedWindowIsDestroyedOrTheConditionFails)
{
    {
        auto *doomed = new TRecordingWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 5, 5));
        SetCapture(doomed->Handle());
        PostMessage(doomed->Handle(), WM_APP, 0, 0);
        doomed->OnMessage = [&](TMessage &m, bool &) {
            if (m.Msg == WM_APP) {
                delete doomed;
            }
        };
        TLocalMessageLoop loop(doomed->Handle());
        EXPECT_EQ(loop.Run(nullptr), TLoopEnd::WindowDestroyed);
    }
    SetCapture(Window.Handle());
    bool go = true;
    PostMessage(Window.Handle(), WM_APP, 0, 0);
    Window.OnMessage = [&](TMessage &m, bool &) {
        if (m.Msg == WM_APP) {
            go = false;
        }
    };
    TLocalMessageLoop loop(Window.Handle());
    loop.SetCondition([&] { return go; });
    EXPECT_EQ(loop.Run(nullptr), TLoopEnd::ConditionFailed);
}

} // namespace

namespace {

TEST(WindowMoveLoop, ACaptionDragMovesTheWindowAndEscapePutsItBack)
{
    window_test::TNoInputFilter noFilter;
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(50, 60, 40, 30));
    window.OnMessage = [](TMessage &m, bool &handled) {
        if (m.Msg == WM_NCHITTEST) {
            m.Result = HTCAPTION;
            handled = true;
        }
    };
    window.Watch({WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE});
    // The moves and the release wait in Qt's queue for the loop the press starts.
    SimulateMouse(window.Handle(), WM_MOUSEMOVE, TPoint{15, 10}, 0, TInputDelivery::Post);
    SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{15, 10}, 0, TInputDelivery::Post);
    SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    TRect rect;
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect, Bounds(60, 65, 40, 30));
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_ENTERSIZEMOVE, WM_MOVING, WM_EXITSIZEMOVE}));
    EXPECT_EQ(GetCapture(), nullptr);

    SimulateMouse(window.Handle(), WM_MOUSEMOVE, TPoint{25, 5}, 0, TInputDelivery::Post);
    SimulateKey(window.Handle(), VK_ESCAPE, true, TInputDelivery::Post);
    SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    SimulateKey(window.Handle(), VK_ESCAPE, false);
    GetWindowRect(window.Handle(), &rect);
    EXPECT_EQ(rect, Bounds(60, 65, 40, 30));
}

} // namespace
