/*
 * Feeds simulated mouse and key events to recording windows and compares the messages that arrive,
 * in their order and with their parameters. Mouse tests follow an event through hit testing,
 * activation, capture and enter or leave tracking; key tests follow it through the hooks to key
 * and character messages. Focus, capture, key state and hooks outlast a single call, so the
 * fixture resets keys and capture around each test, and a test that sets hooks removes them
 * itself. Posted messages and deferred deletions need the test to run Qt's events before their
 * effect can be checked.
 */
#include "platform/fw/framework_messages.h"
#include "platform/tests/window_recorder.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_hooks.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstring>

using window_test::TRecordingWindow;

namespace {

// Input tests start from released keys and buttons.
class WindowInput : public ::testing::Test
{
protected:
    window_test::TNoInputFilter NoFilter;

    // The zeroed table clears the held bit (0x80) and the toggle bit (0x01) of all 256 keys, so a
    // Shift or Caps Lock left on cannot change the characters a test expects.
    void SetUp() override
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }
    void TearDown() override
    {
        // A test body may set a capture without releasing it; left in place, it would draw the
        // next test's mouse messages to its holder.
        ReleaseCapture();
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }
};

// Hit testing and cursor messages are left out, so a window watching this set logs button, move
// and wheel messages without the WM_NCHITTEST and WM_SETCURSOR that lead up to them.
const std::set<UINT> MouseMessages{WM_MOUSEMOVE,
                                   WM_LBUTTONDOWN,
                                   WM_LBUTTONUP,
                                   WM_LBUTTONDBLCLK,
                                   WM_RBUTTONDOWN,
                                   WM_RBUTTONUP,
                                   WM_MOUSEWHEEL,
                                   WM_NCLBUTTONDOWN,
                                   WM_NCMOUSEMOVE};

TEST_F(WindowInput, MouseButtonsArriveHitTestedInClientCoordinates)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(100, 50, 40, 30));
    window.Watch({WM_NCHITTEST, WM_SETCURSOR, WM_MOUSEACTIVATE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    // With no active window beforehand, the GetActiveWindow check at the end can hold only if the
    // press itself activates the window. The log is cleared afterwards, so it starts with the
    // press.
    SetActiveWindow(nullptr);
    window.Clear();
    ASSERT_TRUE(SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{5, 6}, MK_SHIFT));
    ASSERT_TRUE(SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{5, 6}));
    // Both events are hit tested and set the cursor, but only the press asks WM_MOUSEACTIVATE.
    EXPECT_EQ(window.Numbers(),
              (std::vector<UINT>{WM_NCHITTEST,
                                 WM_SETCURSOR,
                                 WM_MOUSEACTIVATE,
                                 WM_LBUTTONDOWN,
                                 WM_NCHITTEST,
                                 WM_SETCURSOR,
                                 WM_LBUTTONUP}));
    const auto *hit = window.Find(WM_NCHITTEST);
    EXPECT_EQ(GET_X_LPARAM(hit->LParam), 100 + 1 + 5); // screen coordinates, border included
    EXPECT_EQ(GET_Y_LPARAM(hit->LParam), 50 + 1 + 6);
    const auto *down = window.Find(WM_LBUTTONDOWN);
    // The press reports its own button along with the Shift flag passed in. The release carries 0,
    // since the button no longer counts as held by then.
    EXPECT_EQ(down->WParam, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(GET_X_LPARAM(down->LParam), 5);
    EXPECT_EQ(GET_Y_LPARAM(down->LParam), 6);
    EXPECT_EQ(window.Find(WM_LBUTTONUP)->WParam, WPARAM(0));
    EXPECT_EQ(GetActiveWindow(), window.Handle()); // the press activated the window
    TPoint cursor;
    GetCursorPos(&cursor);
    // The cursor is left at the screen position of the last event: 100 + 1 + 5 = 106 and 50 + 1 +
    // 6 = 57.
    EXPECT_EQ(cursor, (TPoint{106, 57}));
}

TEST_F(WindowInput, FramePressesAreNonClientAndDoubleClicksNeedTheClassStyle)
{
    // The window sits at the screen origin with a border one pixel wide, so its client area starts
    // at (1, 1) and client (-1, -1) is screen (0, 0), the outermost border pixel.
    TRecordingWindow window(WS_POPUP | WS_VISIBLE | WS_BORDER, Bounds(0, 0, 40, 30));
    window.Watch(MouseMessages);
    // (-1, -1) in client coordinates is the border.
    SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{-1, -1});
    ASSERT_EQ(window.Numbers(), (std::vector<UINT>{WM_NCLBUTTONDOWN}));
    // A non-client message carries the hit-test code in WParam, where a client message carries the
    // button and key flags.
    EXPECT_EQ(window.Log()[0].WParam, WPARAM(HTBORDER));
    SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{-1, -1});
    window.Clear();

    // This window's class does not ask for double clicks, so the second press of a double click
    // must arrive as an ordinary WM_LBUTTONDOWN.
    SimulateMouse(window.Handle(), WM_LBUTTONDBLCLK, TPoint{3, 3});
    SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{3, 3});
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

    // The STATIC class does take double clicks, so the same simulated event keeps its message
    // number here.
    TRecordingWindow clicks(
        WS_POPUP | WS_VISIBLE, Bounds(0, 0, 40, 30), nullptr, 0, QStringLiteral("STATIC"));
    clicks.Watch(MouseMessages);
    SimulateMouse(clicks.Handle(), WM_LBUTTONDBLCLK, TPoint{3, 3});
    EXPECT_EQ(clicks.Numbers(), (std::vector<UINT>{WM_LBUTTONDBLCLK}));
    SimulateMouse(clicks.Handle(), WM_LBUTTONUP, TPoint{3, 3});
}

TEST_F(WindowInput, EnterAndLeaveFollowTheWindowUnderTheMouse)
{
    TRecordingWindow parent(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 50, 50));
    TRecordingWindow child(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 10, 10), parent.Handle());
    parent.Watch({CM_MOUSEENTER, CM_MOUSELEAVE});
    child.Watch({CM_MOUSEENTER, CM_MOUSELEAVE});
    // A leave before the mouse has entered must log nothing: the parent's expected list starts
    // with an enter.
    SimulateMouseLeave(parent.Handle());
    SimulateMouse(parent.Handle(), WM_MOUSEMOVE, TPoint{1, 1});
    SimulateMouse(child.Handle(), WM_MOUSEMOVE, TPoint{1, 1});
    SimulateMouse(parent.Handle(), WM_MOUSEMOVE, TPoint{2, 2});
    SimulateMouseLeave(parent.Handle());
    // Moving onto the child counts as leaving the parent, although the child lies inside it:
    // parent enter, parent leave with child enter, child leave with parent enter, parent leave.
    // Each window has its own log, so the order between the two windows is not checked.
    EXPECT_EQ(parent.Numbers(),
              (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE, CM_MOUSEENTER, CM_MOUSELEAVE}));
    EXPECT_EQ(child.Numbers(), (std::vector<UINT>{CM_MOUSEENTER, CM_MOUSELEAVE}));
}

TEST_F(WindowInput, CaptureTakesTheMouseAndTellsTheFormerHolder)
{
    TRecordingWindow a(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    TRecordingWindow b(WS_POPUP | WS_VISIBLE, Bounds(100, 0, 20, 20));
    a.Watch({WM_CAPTURECHANGED, WM_MOUSEMOVE, WM_NCHITTEST});
    b.Watch({WM_CAPTURECHANGED, WM_MOUSEMOVE, WM_NCHITTEST});
    EXPECT_EQ(SetCapture(a.Handle()), nullptr);
    // SetCapture returns the previous holder, and that window alone is told of the change, with
    // the new holder in LParam. The exact list checked for b further down shows that b got no such
    // message.
    EXPECT_EQ(SetCapture(b.Handle()), a.Handle());
    ASSERT_EQ(a.Numbers(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    EXPECT_EQ(a.Log()[0].LParam, reinterpret_cast<LPARAM>(b.Handle()));
    // A move over a goes to b, in b's coordinates and without hit testing.
    SimulateMouse(a.Handle(), WM_MOUSEMOVE, TPoint{4, 5});
    EXPECT_EQ(a.Numbers(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    ASSERT_EQ(b.Numbers(), (std::vector<UINT>{WM_MOUSEMOVE}));
    // Window a starts at the screen origin, so its point (4, 5) is also the screen point, and b,
    // starting at x = 100, sees x = -96. Coordinates under capture can be negative and have to be
    // read as signed values.
    EXPECT_EQ(GET_X_LPARAM(b.Log()[0].LParam), 4 - 100);
    EXPECT_EQ(GET_Y_LPARAM(b.Log()[0].LParam), 5);
    b.Clear();
    // Cancelling the mode releases the capture through the default handling.
    CancelMouseCapture();
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(b.Numbers(), (std::vector<UINT>{WM_CAPTURECHANGED}));
    // No window takes the capture over, so the new holder is given as null.
    EXPECT_EQ(b.Log()[0].LParam, LPARAM(0));
}

TEST_F(WindowInput, AHeldPointerOverAnotherWindowIsThatWindowsWithoutACapture)
{
    TRecordingWindow a(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    TRecordingWindow b(WS_POPUP | WS_VISIBLE, Bounds(100, 0, 20, 20));
    a.Watch({WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP});
    b.Watch({WM_MOUSEMOVE, WM_LBUTTONUP});
    // Pressed on a, dragged onto b and released there: the window system sends all of it to a
    // (its widget holds the pointer), but with no capture set it is b's from the move on.
    SimulateMouse(a.Handle(), WM_LBUTTONDOWN, TPoint{4, 5});
    // In a's coordinates x = 104 lies beyond its width of 20; on the screen it is 4 pixels inside
    // b, which is the x that b must report.
    SimulateMouse(a.Handle(), WM_MOUSEMOVE, TPoint{104, 5});
    SimulateMouse(a.Handle(), WM_LBUTTONUP, TPoint{104, 5});
    EXPECT_EQ(a.Numbers(), (std::vector<UINT>{WM_LBUTTONDOWN}));
    ASSERT_EQ(b.Numbers(), (std::vector<UINT>{WM_MOUSEMOVE, WM_LBUTTONUP}));
    EXPECT_EQ(GET_X_LPARAM(b.Log()[1].LParam), 4);
    // A capture keeps it with its holder.
    a.Clear();
    b.Clear();
    SimulateMouse(a.Handle(), WM_LBUTTONDOWN, TPoint{4, 5});
    // The capture is set after the press, as a click handler would do it, and decides where the
    // release goes: the same point that went to b above now stays with a.
    SetCapture(a.Handle());
    SimulateMouse(a.Handle(), WM_LBUTTONUP, TPoint{104, 5});
    EXPECT_EQ(a.Numbers(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    EXPECT_TRUE(b.Numbers().empty());
}

TEST_F(WindowInput, KeysBecomeKeyAndCharacterMessages)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    window.Watch({WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_SYSCHAR});
    SetFocus(window.Handle());
    struct TCase
    {
        // Pairs of a virtual key and true for press or false for release. Each row releases what
        // it presses, so the next row starts with no key held.
        std::vector<std::pair<Word, bool>> Keys;
        // The second value is WParam: the virtual key in key messages, the character in WM_CHAR
        // and WM_SYSCHAR. An unshifted A is therefore 'A' in the first and 'a' in the second.
        std::vector<std::pair<UINT, WPARAM>> Expected;
    };
    // Ctrl turns a letter into its control character: 'C' is 67, and 67 - 64 = 3. Alt moves the
    // whole sequence to the WM_SYS messages, and F10 is a system key even without Alt. F10 and
    // Delete yield no character message.
    const TCase cases[] = {
        {{{'A', true}, {'A', false}}, {{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'}, {WM_KEYUP, 'A'}}},
        {{{VK_SHIFT, true}, {'A', true}, {'A', false}, {VK_SHIFT, false}},
         {{WM_KEYDOWN, VK_SHIFT},
          {WM_KEYDOWN, 'A'},
          {WM_CHAR, 'A'},
          {WM_KEYUP, 'A'},
          {WM_KEYUP, VK_SHIFT}}},
        {{{VK_CONTROL, true}, {'C', true}, {'C', false}, {VK_CONTROL, false}},
         {{WM_KEYDOWN, VK_CONTROL},
          {WM_KEYDOWN, 'C'},
          {WM_CHAR, 3},
          {WM_KEYUP, 'C'},
          {WM_KEYUP, VK_CONTROL}}},
        {{{VK_MENU, true}, {'F', true}, {'F', false}, {VK_MENU, false}},
         {{WM_SYSKEYDOWN, VK_MENU},
          {WM_SYSKEYDOWN, 'F'},
          {WM_SYSCHAR, 'f'},
          {WM_SYSKEYUP, 'F'},
          {WM_SYSKEYUP, VK_MENU}}},
        {{{VK_F10, true}, {VK_F10, false}}, {{WM_SYSKEYDOWN, VK_F10}, {WM_SYSKEYUP, VK_F10}}},
        {{{VK_RETURN, true}, {VK_RETURN, false}},
         {{WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}, {WM_KEYUP, VK_RETURN}}},
        {{{VK_DELETE, true}, {VK_DELETE, false}}, {{WM_KEYDOWN, VK_DELETE}, {WM_KEYUP, VK_DELETE}}},
    };
    for (const TCase &c : cases) {
        window.Clear();
        for (const auto &[key, down] : c.Keys) {
            SimulateKey(window.Handle(), key, down);
        }
        std::vector<std::pair<UINT, WPARAM>> got;
        for (const auto &m : window.Log()) {
            got.emplace_back(m.Msg, m.WParam);
        }
        EXPECT_EQ(got, c.Expected) << "first key " << c.Keys.front().first;
    }
    // Flags of the Alt+F press: scan code, context (Alt down), not repeated, going down.
    window.Clear();
    SimulateKey(window.Handle(), VK_MENU, true);
    SimulateKey(window.Handle(), 'F', true);
    // Entry 0 is the press of Alt itself, so F is entry 1. The pointer is read before the releases
    // below add to the log, which could move its entries.
    const auto *sys = &window.Log()[1];
    EXPECT_EQ(sys->LParam & 0xFFFF, 1);
    EXPECT_EQ((sys->LParam >> 16) & 0xFF, 0x21);
    EXPECT_NE(sys->LParam & (LPARAM(1) << 29), 0);
    // Bit 30 would be set had the key already been down, as in auto-repeat. Bit 31 is clear for a
    // press, which keeps the value from being negative.
    EXPECT_EQ(sys->LParam & (LPARAM(1) << 30), 0);
    EXPECT_GE(sys->LParam, 0);
    SimulateKey(window.Handle(), 'F', false);
    SimulateKey(window.Handle(), VK_MENU, false);
    EXPECT_LT(window.Log().back().LParam, 0); // the key-up bit is the sign bit
}

TEST_F(WindowInput, HooksSeeKeysFirstAndMaySwallowAltAndF10)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    window.Watch({WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP, WM_CHAR});
    SetFocus(window.Handle());
    std::vector<WPARAM> seen;
    // Declared ahead of the call because the hook function captures it by reference to pass it to
    // CallNextHookEx; it holds the real handle by the time a key runs the hook.
    HHOOK hook = nullptr;
    hook = SetWindowsHookEx(
        WH_KEYBOARD,
        [&](Integer code, WPARAM key, LPARAM flags) -> LRESULT {
            seen.push_back(key);
            // A nonzero result without calling the next hook swallows the key, so the window gets
            // neither its press nor its release.
            if (code == HC_ACTION && (key == VK_MENU || key == VK_F10)) {
                return 1;
            }
            return CallNextHookEx(hook, code, key, flags);
        },
        nullptr,
        GetCurrentThreadId());
    ASSERT_NE(hook, nullptr);
    SimulateKeyPress(window.Handle(), VK_MENU);
    SimulateKeyPress(window.Handle(), VK_F10);
    SimulateKeyPress(window.Handle(), 'B');
    // The hook runs once for the press and once for the release, so each key appears twice, the
    // swallowed ones included.
    EXPECT_EQ(seen, (std::vector<WPARAM>{VK_MENU, VK_MENU, VK_F10, VK_F10, 'B', 'B'}));
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_KEYDOWN, WM_CHAR, WM_KEYUP}));
    EXPECT_TRUE(UnhookWindowsHookEx(hook));
    EXPECT_FALSE(UnhookWindowsHookEx(hook));
    window.Clear();
    // With the hook gone F10 reaches the window again, which shows that the hook was what held it
    // back.
    SimulateKeyPress(window.Handle(), VK_F10);
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_SYSKEYDOWN, WM_SYSKEYUP}));
}

TEST_F(WindowInput, HookChainsRunNewestFirstAndMessageHooksMayRewrite)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    window.Watch({WM_LBUTTONDOWN, WM_LBUTTONUP, WM_SYSKEYDOWN, WM_NULL});
    SetFocus(window.Handle());
    std::vector<int> order;
    HHOOK first = nullptr;
    HHOOK second = nullptr;
    first = SetWindowsHookEx(
        WH_MOUSE,
        [&](Integer code, WPARAM message, LPARAM info) -> LRESULT {
            order.push_back(1);
            const auto *mouse = reinterpret_cast<const MOUSEHOOKSTRUCT *>(info);
            EXPECT_EQ(mouse->hwnd, window.Handle());
            EXPECT_EQ(mouse->wHitTestCode, UINT(HTCLIENT));
            // Swallows the press but lets the release through, so the window logs only
            // WM_LBUTTONUP although both events run both hooks.
            return message == WM_LBUTTONDOWN ? 1 : CallNextHookEx(first, code, message, info);
        },
        nullptr,
        0);
    second = SetWindowsHookEx(
        WH_MOUSE,
        [&](Integer code, WPARAM message, LPARAM info) -> LRESULT {
            order.push_back(2);
            // The older hook runs only because this one passes the event on.
            return CallNextHookEx(second, code, message, info);
        },
        nullptr,
        0);
    HHOOK rewrite = SetWindowsHookEx(
        WH_GETMESSAGE,
        [&](Integer code, WPARAM removed, LPARAM info) -> LRESULT {
            auto *message = reinterpret_cast<MSG *>(info);
            // The hook changes the message in place, before it is dispatched.
            if (message->message == WM_SYSKEYDOWN) {
                message->message = WM_NULL;
            }
            return CallNextHookEx(rewrite, code, removed, info);
        },
        nullptr,
        0);
    SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{1, 1});
    SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{1, 1});
    EXPECT_EQ(order, (std::vector<int>{2, 1, 2, 1}));
    SimulateKeyPress(window.Handle(), VK_F10);
    // WM_NULL is watched but absent, so the rewritten key press does not reach the window at all.
    // The F10 release is not watched and proves nothing here.
    EXPECT_EQ(window.Numbers(), (std::vector<UINT>{WM_LBUTTONUP}));
    // The hook functions refer to locals of this test, so they must be removed before those go out
    // of scope.
    UnhookWindowsHookEx(first);
    UnhookWindowsHookEx(second);
    UnhookWindowsHookEx(rewrite);
}

TEST_F(WindowInput, AHandlerMayDestroyItsWindowInAClick)
{
    // Allocated on the heap because the handler deletes it. The handle is kept separately, since
    // the pointer is null after the click.
    auto *window = new TRecordingWindow(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    HWND handle = window->Handle();
    window->OnMessage = [&](TMessage &m, bool &handled) {
        if (m.Msg == WM_LBUTTONUP) {
            delete window; // destroys the window inside its own click
            window = nullptr;
            handled = true;
        }
    };
    SimulateMouse(handle, WM_LBUTTONDOWN, TPoint{2, 2});
    SimulateMouse(handle, WM_LBUTTONUP, TPoint{2, 2});
    // The null pointer shows that the handler ran; the dead handle shows that the window really
    // went during the click.
    EXPECT_EQ(window, nullptr);
    EXPECT_FALSE(IsWindow(handle));
    // The widget is freed once Qt has let go of it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WindowInput, PostedMessagesArriveAfterTheRunningHandler)
{
    TRecordingWindow window(WS_POPUP | WS_VISIBLE, Bounds(0, 0, 20, 20));
    window.Watch({WM_LBUTTONDOWN, WM_APP + 1});
    std::vector<UINT> order;
    window.OnMessage = [&](TMessage &m, bool &) {
        if (m.Msg == WM_LBUTTONDOWN) {
            // Posting comes before the entry in order on purpose: were the message delivered at
            // once, WM_APP + 1 would be listed first.
            PostMessage(window.Handle(), WM_APP + 1, 0, 0);
            order.push_back(m.Msg);
        } else if (m.Msg == WM_APP + 1) {
            order.push_back(m.Msg);
        }
    };
    SimulateMouse(window.Handle(), WM_LBUTTONDOWN, TPoint{2, 2});
    EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN}));
    // Runs the queue, which delivers the posted message now that the click handler has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<UINT>{WM_LBUTTONDOWN, WM_APP + 1}));
    SimulateMouse(window.Handle(), WM_LBUTTONUP, TPoint{2, 2});
}

} // namespace
