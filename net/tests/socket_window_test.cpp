// Hidden message windows shared by the suite's components, their message numbers, timers,
// thread moves and delayed release.

#include "net/socket/net_timer.h"
#include "net/socket/net_wnd_handler.h"
#include "net/socket/sync_wsocket.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"
#include "socket_test_support.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using socket_test::MessageOf;
using socket_test::PumpPending;

namespace {

// Exposes the numbers a socket reserved.
class TProbeSocket : public TWSocket
{
public:
    explicit TProbeSocket(TComponent *AOwner, bool *Destroyed = nullptr)
        : TWSocket(AOwner)
        , FDestroyed(Destroyed)
    {}
    ~TProbeSocket() override
    {
        if (FDestroyed != nullptr) {
            *FDestroyed = true;
        }
    }
    UINT SelectMsg() const { return FMsgAsyncSelect; }
    UINT LineMsg() const { return FMsgTriggerDataAvailable; }
    HWND Window() const { return WindowHandle(); }

private:
    bool *FDestroyed;
};

// The plain base, with its window allocated on demand only.
class TProbeControl : public TNetWndControl
{
public:
    explicit TProbeControl(TComponent *AOwner)
        : TNetWndControl(AOwner)
    {}
};

TEST(NetWndControl, SocketsShareAWindowFourteenAtATime)
{
    const Integer before = NetWndWindowCount();
    std::vector<std::unique_ptr<TProbeSocket>> sockets;
    for (int i = 0; i < 15; ++i) {
        sockets.push_back(std::make_unique<TProbeSocket>(nullptr));
    }
    EXPECT_EQ(NetWndWindowCount(), before + 2);
    EXPECT_TRUE(NetWndClassRegistered());
    // The first socket's release message is 1025; its own follow in slot order.
    EXPECT_EQ(sockets[0]->SelectMsg(), 1026u);
    EXPECT_EQ(sockets[0]->LineMsg(), 1031u);
    EXPECT_EQ(sockets[1]->SelectMsg(), 1033u);
    EXPECT_EQ(sockets[0]->Window(), sockets[13]->Window());
    EXPECT_NE(sockets[0]->Window(), sockets[14]->Window());
    EXPECT_EQ(sockets[14]->SelectMsg(), 1026u); // every window's range starts at 1025

    HWND second = sockets[14]->Window();
    sockets.pop_back();
    EXPECT_EQ(NetWndWindowCount(), before + 1);
    EXPECT_FALSE(IsWindow(second));
    sockets.clear();
    EXPECT_EQ(NetWndWindowCount(), before);
    if (before == 0) {
        EXPECT_FALSE(NetWndClassRegistered());
    }
}

TEST(NetWndControl, FreedSlotsAreReusedAndTheirMessagesGetDefaultHandling)
{
    auto first = std::make_unique<TProbeSocket>(nullptr);
    auto second = std::make_unique<TProbeSocket>(nullptr);
    HWND window = first->Window();
    const UINT freedMsg = first->SelectMsg();
    first.reset();
    // Nothing routes the freed number any more.
    EXPECT_EQ(SendMessage(window, freedMsg, 0, 0), 0);
    ASSERT_TRUE(PostMessage(window, freedMsg, 1, 2));
    PumpPending();
    auto third = std::make_unique<TProbeSocket>(nullptr);
    EXPECT_EQ(third->SelectMsg(), freedMsg);
    EXPECT_EQ(third->Window(), window);
}

TEST(NetWndHandler, RefusesNumbersItDoesNotHold)
{
    TProbeControl control(nullptr); // stands in every slot; no message reaches it
    TNetWndControl *owner = &control;
    TNetWndHandler unset(nullptr, 0);
    EXPECT_EQ(MessageOf([&] { unset.AllocateMessage(owner); }),
              QStringLiteral("MsgLow not defined"));
    UINT someMsg = WM_USER + 1;
    EXPECT_EQ(MessageOf([&] { unset.FreeMessage(someMsg); }), QStringLiteral("MsgLow not defined"));

    TNetWndHandler handler(nullptr, WM_USER + 1);
    UINT msgs[TNetWndHandler::MaxMessages];
    for (UINT &msg : msgs) {
        msg = handler.AllocateMessage(owner);
    }
    EXPECT_EQ(msgs[0], 1025u);
    EXPECT_EQ(msgs[99], 1124u);
    EXPECT_EQ(MessageOf([&] { handler.AllocateMessage(owner); }),
              QStringLiteral("No more free message"));
    const struct
    {
        UINT Msg;
        const char *Text;
    } refused[] = {
        {1024, "Msg value out of bound"},
        {1125, "Msg value out of bound"},
        {1030, "Msg not registered"}, // freed just below
    };
    handler.FreeMessage(msgs[5]);
    EXPECT_EQ(msgs[5], 0u) << "a freed number is cleared";
    for (const auto &r : refused) {
        UINT msg = r.Msg;
        EXPECT_EQ(MessageOf([&] { handler.FreeMessage(msg); }), QLatin1String(r.Text)) << r.Msg;
        EXPECT_EQ(msg, r.Msg) << "a refused number is kept";
    }
    UINT none = 0;
    EXPECT_EQ(MessageOf([&] { handler.FreeMessage(none); }), QStringLiteral("<no exception>"));
    EXPECT_EQ(handler.AllocateMessage(owner), 1030u) << "the freed slot is taken again";

    // The window lives from the first number to the release of the last.
    EXPECT_TRUE(IsWindow(handler.Handle()));
    for (UINT &msg : msgs) {
        handler.FreeMessage(msg);
    }
    UINT reused = 1030;
    handler.FreeMessage(reused);
    EXPECT_EQ(handler.MsgCount(), 0);
    EXPECT_EQ(handler.Handle(), nullptr);
}

TEST(NetWndControl, ReleaseFreesOnlyAfterTheHandlerReturned)
{
    bool destroyed = false;
    auto *socket = new TProbeSocket(nullptr, &destroyed); // freed by its own Release
    bool insideHandler = false;
    socket->OnDnsLookupDone = [&](TObject *, Word) {
        socket->Release();
        insideHandler = !destroyed;
    };
    socket->DnsLookup(QStringLiteral("10.0.0.1")); // completes inside the call
    EXPECT_TRUE(insideHandler);
    EXPECT_FALSE(destroyed);
    EXPECT_TRUE(socket_test::PumpUntil([&] { return destroyed; }));
}

TEST(NetWndControl, AttachAndDetachBelongToTheOwningThread)
{
    TProbeSocket socket(nullptr);
    const DWORD mainThread = GetCurrentThreadId();
    EXPECT_EQ(socket.ThreadID(), mainThread);
    EXPECT_EQ(MessageOf([&] { socket.ThreadAttach(); }),
              QStringLiteral("Cannot attach when not detached"));
    QString fromOther;
    std::thread([&] { fromOther = MessageOf([&] { socket.ThreadDetach(); }); }).join();
    EXPECT_EQ(fromOther, QStringLiteral("Cannot detach from another thread"));

    socket.ThreadDetach();
    EXPECT_EQ(socket.ThreadID(), 0u);
    EXPECT_EQ(socket.Window(), nullptr);
    DWORD workerThread = 0;
    std::thread([&] {
        socket.ThreadAttach();
        workerThread = socket.ThreadID();
        socket.ThreadDetach();
    }).join();
    EXPECT_NE(workerThread, 0u);
    EXPECT_NE(workerThread, mainThread);
    socket.ThreadAttach();
    EXPECT_EQ(socket.ThreadID(), mainThread);
    EXPECT_TRUE(IsWindow(socket.Window()));
}

TEST(NetWndControl, MessageLoopsEndWithTheQuitMessage)
{
    TProbeControl control(nullptr);
    int seen = 0;
    HWND window = AllocateHWnd([&](TMessage &) { ++seen; });
    PostMessage(window, WM_USER + 7, 0, 0);
    PostQuitMessage(0);
    control.ProcessMessages();
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(control.Terminated());

    TProbeControl looping(nullptr);
    PostMessage(window, WM_USER + 7, 0, 0);
    PostQuitMessage(0);
    looping.MessageLoop();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(looping.Terminated());
    DeallocateHWnd(window);
}

TEST(NetWndControl, ASocketOfAWorkerThreadPumpsItsOwnMessages)
{
    socket_test::TLoopbackPeer peer([](socket_test::TPeerConnection &c) {
        if (c.Read(4) == "ping") {
            c.Write("pong");
        }
        c.WaitForEnd();
    });
    Integer connectWait = -1;
    Integer replyWait = -1;
    QByteArray reply;
    std::thread([&] {
        TWSocket socket(nullptr);
        socket.SetMultiThreaded(true);
        socket.Timeout = socket_test::kWaitMs;
        bool connected = false;
        bool answered = false;
        socket.OnSessionConnected = [&](TObject *, Word) { connected = true; };
        socket.OnDataAvailable = [&](TObject *, Word) {
            reply += socket.ReceiveStr();
            answered = reply.size() >= 4;
        };
        socket.SetAddr(QStringLiteral("127.0.0.1"));
        socket.SetPort(peer.PortText());
        socket.Connect();
        connectWait = socket.WaitUntilReady(connected);
        socket.SendStr("ping");
        replyWait = socket.WaitUntilReady(answered);
        socket.Close();
    }).join();
    EXPECT_EQ(connectWait, 0);
    EXPECT_EQ(replyWait, 0);
    EXPECT_EQ(reply, QByteArray("pong"));
    EXPECT_TRUE(peer.Join());
}

TEST(NetWndControl, AConnectedSocketMovedToAnotherThreadKeepsItsNotifications)
{
    socket_test::TLoopbackPeer peer([](socket_test::TPeerConnection &c) {
        if (c.Read(4) == "ping") {
            c.Write("pong");
        }
        c.WaitForEnd();
    });
    TWSocket socket(nullptr);
    bool connected = false;
    socket.OnSessionConnected = [&](TObject *, Word) { connected = true; };
    socket.SetAddr(QStringLiteral("127.0.0.1"));
    socket.SetPort(peer.PortText());
    socket.Connect();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return connected; }));
    PumpPending();

    socket.ThreadDetach();
    Integer replyWait = -1;
    QByteArray reply;
    DWORD servedOn = 0;
    std::thread([&] {
        socket.ThreadAttach();
        socket.SetMultiThreaded(true);
        socket.Timeout = socket_test::kWaitMs;
        bool answered = false;
        socket.OnDataAvailable = [&](TObject *, Word) {
            servedOn = GetCurrentThreadId();
            reply += socket.ReceiveStr();
            answered = reply.size() >= 4;
        };
        socket.SendStr("ping");
        replyWait = socket.WaitUntilReady(answered);
        socket.ThreadDetach();
    }).join();
    EXPECT_EQ(replyWait, 0);
    EXPECT_EQ(reply, QByteArray("pong"));
    EXPECT_NE(servedOn, GetCurrentThreadId());

    socket.ThreadAttach();
    socket.SetMultiThreaded(false);
    EXPECT_EQ(socket.State(), wsConnected);
    socket.Close();
    EXPECT_TRUE(peer.Join());
}

TEST(NetTimer, RefusesMissingOwnerOrWindow)
{
    EXPECT_EQ(MessageOf([] { TNetTimer timer(nullptr); }),
              QStringLiteral("NetTimer: Owner not assigned"));
    TProbeControl control(nullptr);
    auto *timer = new TNetTimer(&control); // owned by the control
    EXPECT_TRUE(timer->Enabled());
    EXPECT_EQ(timer->Interval(), 1000u);
    EXPECT_EQ(MessageOf([&] { timer->SetInterval(50); }),
              QStringLiteral("NetTimer: No window available"));
    control.Handle();
    timer->SetInterval(50);
    EXPECT_EQ(timer->Interval(), 50u);
}

TEST(NetTimer, TicksOnlyWhileEnabledWithAnIntervalAndAHandler)
{
    testing_support::TFakeClock clock;
    TProbeSocket owner(nullptr);
    auto *timer = new TNetTimer(&owner); // owned by the socket
    int ticks = 0;
    TObject *sender = nullptr;
    timer->SetInterval(100);
    clock.Advance(500);
    EXPECT_EQ(ticks, 0) << "no handler yet: no platform timer";
    timer->SetOnTimer([&](TObject *Sender) {
        ++ticks;
        sender = Sender;
    });
    clock.Advance(250);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(sender, timer);
    timer->SetEnabled(false);
    clock.Advance(500);
    EXPECT_EQ(ticks, 2);
    timer->SetEnabled(true);
    timer->SetInterval(0);
    clock.Advance(500);
    EXPECT_EQ(ticks, 2);
    timer->SetInterval(100);
    clock.Advance(100);
    EXPECT_EQ(ticks, 3);

    // A timer freed while its window lives on (shared with another component) never ticks
    // again, and a late id is not taken for a timer.
    TProbeSocket neighbour(nullptr);
    ASSERT_EQ(neighbour.Window(), owner.Window());
    const UINT_PTR id = reinterpret_cast<UINT_PTR>(timer);
    delete timer;
    clock.Advance(500);
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(SendMessage(owner.Window(), WM_TIMER, id, 0), 0);
}

} // namespace
