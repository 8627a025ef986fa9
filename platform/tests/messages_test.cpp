#include "platform/fw/framework_messages.h"
#include "platform/win/errors.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Numbers that the program's own code quotes.
static_assert(WM_QUIT == 0x12 && WM_TIMER == 0x113 && WM_USER == 0x400 && WM_APP == 0x8000);
static_assert(CM_ACTIVATE == 0xB000 && CM_FONTCHANGED == 0xB00E && CM_MOUSELEAVE == 0xB014);
static_assert(WM_SETTINGCHANGE == 0x1A && WM_MOUSEWHEEL == 0x20A && WM_CAPTURECHANGED == 0x215);

namespace {

constexpr UINT WM_TEST = WM_USER + 1;
constexpr UINT WM_TEST2 = WM_USER + 2;

// Delivers everything Qt has queued for this thread, including wake-ups posted meanwhile.
void Pump()
{
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

struct TLogEntry
{
    std::string Window;
    UINT Msg;
    WPARAM WParam;
    friend bool operator==(const TLogEntry &, const TLogEntry &) = default;
};

void PrintTo(const TLogEntry &e, std::ostream *os)
{
    *os << "{" << e.Window << ", 0x" << std::hex << e.Msg << std::dec << ", " << e.WParam << "}";
}

using TLog = std::vector<TLogEntry>;

// A hidden window that writes every message it gets into a shared log; optional reactions run
// inside the handler.
class TRecorder
{
public:
    TRecorder(std::string name, TLog &log)
        : FName(std::move(name))
        , FLog(log)
    {
        FHandle = AllocateHWnd([this](TMessage &m) { WndProc(m); });
    }
    ~TRecorder() { DeallocateHWnd(FHandle); }

    HWND Handle() const { return FHandle; }
    std::function<void(TMessage &)> OnMessage;

private:
    void WndProc(TMessage &m)
    {
        FLog.push_back({FName, m.Msg, m.WParam});
        if (OnMessage) {
            OnMessage(m);
        }
    }

    std::string FName;
    TLog &FLog;
    HWND FHandle;
};

class MessagesTest : public ::testing::Test
{
protected:
    void SetUp() override { DrainQueue(); }
    void TearDown() override { DrainQueue(); }

    static void DrainQueue()
    {
        Pump();
        MSG m;
        while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
        }
    }

    TLog Log;
};

TEST_F(MessagesTest, PostedMessagesArriveInPostOrderAfterTheHandlerReturns)
{
    TRecorder a("a", Log);
    TRecorder b("b", Log);
    a.OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_TEST) {
            PostMessage(a.Handle(), WM_TEST2, 1, 0);
            PostMessage(b.Handle(), WM_TEST2, 2, 0);
            PostMessage(a.Handle(), WM_TEST2, 3, 0);
            Log.push_back({"a", WM_NULL, 99}); // end of the handler
            m.Result = 42;
        }
    };

    EXPECT_EQ(SendMessage(a.Handle(), WM_TEST, 0, 0), 42);
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST, 0}, {"a", WM_NULL, 99}})) << "nothing posted arrives early";

    Pump();
    EXPECT_EQ(Log,
              (TLog{{"a", WM_TEST, 0},
                    {"a", WM_NULL, 99},
                    {"a", WM_TEST2, 1},
                    {"b", WM_TEST2, 2},
                    {"a", WM_TEST2, 3}}));
}

TEST_F(MessagesTest, PeekLooksAtAndRemovesPendingMessagesByWindowAndRange)
{
    TRecorder a("a", Log);
    TRecorder b("b", Log);
    PostMessage(a.Handle(), WM_TEST, 1, 0);
    PostMessage(b.Handle(), WM_TEST, 2, 0);
    PostMessage(a.Handle(), WM_TEST2, 3, 0);
    PostMessage(a.Handle(), WM_TEST, 4, 0);
    PostMessage(nullptr, WM_APP, 5, 0); // a thread message

    MSG m;
    // Looking does not take.
    ASSERT_TRUE(PeekMessage(&m, a.Handle(), WM_TEST2, WM_TEST2, PM_NOREMOVE));
    EXPECT_EQ(m.hwnd, a.Handle());
    EXPECT_EQ(m.wParam, 3u);
    ASSERT_TRUE(PeekMessage(&m, a.Handle(), WM_TEST2, WM_TEST2, PM_NOREMOVE));
    EXPECT_EQ(m.wParam, 3u);
    // The thread filter sees only the message without window.
    ASSERT_TRUE(PeekMessage(&m, HWND_THREAD_MESSAGES, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.hwnd, nullptr);
    EXPECT_EQ(m.wParam, 5u);
    EXPECT_FALSE(PeekMessage(&m, HWND_THREAD_MESSAGES, 0, 0, PM_NOREMOVE));
    // Removing every WM_TEST of window a, oldest first, leaves b's and the other number.
    std::vector<WPARAM> removed;
    while (PeekMessage(&m, a.Handle(), WM_TEST, WM_TEST, PM_REMOVE)) {
        removed.push_back(m.wParam);
    }
    EXPECT_EQ(removed, (std::vector<WPARAM>{1, 4}));

    Pump();
    EXPECT_EQ(Log, (TLog{{"b", WM_TEST, 2}, {"a", WM_TEST2, 3}}));
}

TEST_F(MessagesTest, AHandlerCanDropQueuedDuplicatesOfItsOwnMessage)
{
    TRecorder a("a", Log);
    int refreshes = 0;
    a.OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_TEST) {
            MSG dup;
            while (PeekMessage(&dup, a.Handle(), WM_TEST, WM_TEST, PM_REMOVE)) {
            }
            ++refreshes;
        }
    };
    for (int i = 0; i < 4; ++i) {
        PostMessage(a.Handle(), WM_TEST, 0, 0);
    }
    PostMessage(a.Handle(), WM_TEST2, 0, 0);
    Pump();
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST, 0}, {"a", WM_TEST2, 0}}));
}

TEST_F(MessagesTest, MessagesToADeallocatedWindowAreDropped)
{
    auto a = std::make_unique<TRecorder>("a", Log);
    TRecorder b("b", Log);
    const HWND dead = a->Handle();
    PostMessage(dead, WM_TEST, 1, 0);
    PostMessage(b.Handle(), WM_TEST, 2, 0);
    a.reset(); // the handler's object is gone too

    EXPECT_FALSE(IsWindow(dead));
    EXPECT_FALSE(PostMessage(dead, WM_TEST, 3, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_EQ(SendMessage(dead, WM_TEST, 4, 0), 0);
    MSG m;
    EXPECT_FALSE(PeekMessage(&m, dead, 0, 0, PM_NOREMOVE));
    Pump();
    EXPECT_EQ(Log, (TLog{{"b", WM_TEST, 2}}));
}

TEST_F(MessagesTest, AWindowFreedByItsOwnHandlerIsSafe)
{
    // The owner frees itself (and its window) from inside its message handler, with more
    // messages for it queued.
    auto *owner = new TRecorder("a", Log);
    const HWND handle = owner->Handle();
    owner->OnMessage = [&, owner](TMessage &m) {
        if (m.Msg == WM_CLOSE) {
            delete owner;
        }
    };
    PostMessage(handle, WM_CLOSE, 0, 0);
    PostMessage(handle, WM_TEST, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(Log, (TLog{{"a", WM_CLOSE, 0}}));
}

TEST_F(MessagesTest, DestroyWindowSendsTheLastMessagesButDeallocateDetachesFirst)
{
    std::vector<UINT> seen;
    HWND plain = AllocateHWnd([&](TMessage &m) { seen.push_back(m.Msg); });
    EXPECT_TRUE(DestroyWindow(plain));
    EXPECT_EQ(seen, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));

    seen.clear();
    HWND hidden = AllocateHWnd([&](TMessage &m) { seen.push_back(m.Msg); });
    DeallocateHWnd(hidden);
    DeallocateHWnd(hidden); // a second time is harmless
    DeallocateHWnd(nullptr);
    EXPECT_TRUE(seen.empty());
}

TEST_F(MessagesTest, UnhandledCloseDestroysTheWindowByDefault)
{
    HWND window = AllocateHWnd(nullptr);
    EXPECT_EQ(DefWindowProc(window, WM_TEST, 0, 0), 0);
    PostMessage(window, WM_CLOSE, 0, 0);
    Pump();
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(MessagesTest, QuitComesAfterTheOtherMessagesAndOnlyOnce)
{
    TRecorder a("a", Log);
    PostQuitMessage(3);
    PostMessage(a.Handle(), WM_TEST, 1, 0);

    MSG m;
    ASSERT_TRUE(PeekMessage(&m, nullptr, 0, 0, PM_REMOVE));
    EXPECT_EQ(m.message, WM_TEST);
    // A window and range filter still lets the quit request through.
    ASSERT_TRUE(PeekMessage(&m, a.Handle(), WM_TEST, WM_TEST, PM_NOREMOVE));
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_EQ(GetMessage(&m, nullptr, 0, 0), 0);
    EXPECT_EQ(m.message, WM_QUIT);
    EXPECT_FALSE(PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MessagesTest, GetMessageTakesQueuedMessagesAndLeavesTheRestForQtsLoop)
{
    TRecorder a("a", Log);
    PostMessage(a.Handle(), WM_TEST, 1, 0);
    PostMessage(a.Handle(), WM_TEST2, 2, 0);
    PostMessage(a.Handle(), WM_TEST, 3, 0);

    MSG m;
    ASSERT_EQ(GetMessage(&m, nullptr, WM_TEST2, WM_TEST2), 1);
    EXPECT_EQ(m.wParam, 2u);
    EXPECT_TRUE(Log.empty()) << "retrieved messages are not dispatched by themselves";
    EXPECT_FALSE(TranslateMessage(&m));
    DispatchMessage(&m);
    Pump();
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST2, 2}, {"a", WM_TEST, 1}, {"a", WM_TEST, 3}}));
}

TEST_F(MessagesTest, GetMessageWaitsForAMessageFromAnotherThread)
{
    TRecorder a("a", Log);
    TRecorder b("b", Log);
    const HWND other = b.Handle();
    const HWND target = a.Handle();
    const DWORD mainThread = GetCurrentThreadId();
    LRESULT sent = 0;
    a.OnMessage = [&](TMessage &m) {
        if (m.Msg == WM_TEST) {
            m.Result = static_cast<LRESULT>(m.WParam) * 2;
        }
    };
    std::thread worker([&] {
        // Sent across threads: runs on the window's thread while GetMessage serves it.
        sent = SendMessage(target, WM_TEST, 21, 0);
        EXPECT_TRUE(PostMessage(other, WM_TEST, 5, 0)); // not for the waiting loop
        EXPECT_TRUE(PostMessage(target, WM_TEST2, 7, 0));
        EXPECT_TRUE(PostThreadMessage(mainThread, WM_APP, 8, 0));
    });
    MSG m;
    ASSERT_EQ(GetMessage(&m, target, WM_TEST2, WM_TEST2), 1);
    EXPECT_EQ(m.wParam, 7u);
    ASSERT_EQ(GetMessage(&m, HWND_THREAD_MESSAGES, 0, 0), 1);
    EXPECT_EQ(m.wParam, 8u);
    worker.join();
    EXPECT_EQ(sent, 42);
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST, 21}}));
    Pump(); // what the loop left is still delivered
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST, 21}, {"b", WM_TEST, 5}}));
}

TEST_F(MessagesTest, AThreadRunsItsOwnLoopAndItsWindowsEndWithIt)
{
    std::promise<std::pair<HWND, DWORD>> ready;
    std::vector<WPARAM> seen; // written by the worker, read after it has ended
    BOOL lastResult = 1;
    std::thread worker([&] {
        HWND window = AllocateHWnd([&](TMessage &m) {
            if (m.Msg == WM_TEST) {
                seen.push_back(m.WParam);
            }
        });
        ready.set_value({window, GetCurrentThreadId()});
        MSG m;
        while ((lastResult = GetMessage(&m, nullptr, 0, 0)) > 0) {
            TranslateMessage(&m);
            DispatchMessage(&m);
        }
        // The window is left for the end of the thread to free.
    });
    const auto [window, thread] = ready.get_future().get();
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), thread);
    EXPECT_TRUE(PostMessage(window, WM_TEST, 1, 0));
    EXPECT_TRUE(PostMessage(window, WM_TEST, 2, 0));
    EXPECT_TRUE(PostThreadMessage(thread, WM_QUIT, 0, 0));
    worker.join();
    EXPECT_EQ(lastResult, 0);
    EXPECT_EQ(seen, (std::vector<WPARAM>{1, 2}));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(PostMessage(window, WM_TEST, 3, 0));
    EXPECT_FALSE(PostThreadMessage(thread, WM_TEST, 0, 0));
}

TEST_F(MessagesTest, FailuresReportTheirErrorNumbers)
{
    EXPECT_FALSE(PostThreadMessage(0xFFFFFFF0u, WM_TEST, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_THREAD_ID);

    HWND window = AllocateHWnd(nullptr);
    DeallocateHWnd(window);
    MSG m;
    EXPECT_EQ(GetMessage(&m, window, 0, 0), -1);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_FALSE(DestroyWindow(window));
    EXPECT_EQ(GetWindowThreadProcessId(window, nullptr), 0u);
}

TEST_F(MessagesTest, AnExceptionInAPostedMessageGoesToTheHandlerAndDeliveryGoesOn)
{
    static std::vector<std::string> caught;
    caught.clear();
    const TDispatchExceptionHandler previous
        = SetDispatchExceptionHandler([](std::exception_ptr e) {
              try {
                  std::rethrow_exception(e);
              } catch (const std::exception &ex) {
                  caught.push_back(ex.what());
              }
          });
    TRecorder a("a", Log);
    a.OnMessage = [](TMessage &m) {
        if (m.Msg == WM_TEST) {
            throw std::runtime_error("handler failed");
        }
    };
    PostMessage(a.Handle(), WM_TEST, 1, 0);
    PostMessage(a.Handle(), WM_TEST2, 2, 0);
    Pump();
    SetDispatchExceptionHandler(previous);
    EXPECT_EQ(caught, (std::vector<std::string>{"handler failed"}));
    EXPECT_EQ(Log, (TLog{{"a", WM_TEST, 1}, {"a", WM_TEST2, 2}}));
    // Sent messages pass exceptions on to the sender.
    EXPECT_THROW(SendMessage(a.Handle(), WM_TEST, 3, 0), std::runtime_error);
}

} // namespace
