// The socket's data path against loopback peers: sends and their reports, flow control,
// reception with and without a handler, pause and resume, the close that drains.

#include "net/socket/sync_wsocket.h"
#include "platform/win/message_queue.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"
#include "socket_test_events.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <semaphore>

using namespace socket_test;

namespace {

// Byte i is the letter i mod 26 places after 'a', so Pattern(28) is the alphabet followed by "ab".
// Comparing against it shows a shift or a gap that a run of one letter would hide, unless the
// shift is a multiple of 26.
QByteArray Pattern(int n)
{
    QByteArray data;
    for (int i = 0; i < n; ++i) {
        data.append(static_cast<char>('a' + i % 26));
    }
    return data;
}

class SocketDataTest : public TSocketFixture
{
protected:
    // Asks the system, through FIONREAD, how many bytes it holds that the socket has not read yet.
    // Zero is also the answer before anything arrives, so a wait for zero has to be paired with a
    // sign that the peer has written.
    Cardinal Waiting() const
    {
        Cardinal n = 0;
        winsock::ioctlsocket(Socket->HSocket(), winsock::FIONREAD, &n);
        return n;
    }
};

TEST_F(SocketDataTest, SendsOfZeroAndTenThousandBytesAndTheAnswer)
{
    // The peer's function fills this in while the test pumps messages, so it is compared only
    // after Join has returned.
    QByteArray atPeer;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        atPeer = c.Read(10000);
        c.Write("ok");
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    QList<Integer> sends;
    Socket->OnSendData = [&](TObject *, Integer Bytes) { sends.append(Bytes); };

    // An empty send returns 0 and still leads to one OnDataSent, logged as "sent:0" once messages
    // are pumped.
    EXPECT_EQ(Socket->Send(nullptr, 0), 0);
    EXPECT_TRUE(Events->Lines().isEmpty()) << "OnDataSent never comes from inside Send";
    ASSERT_TRUE(PumpUntil([&] { return Events->Has("sent:0"); }));

    // Without this the report of the empty send would be counted again below, where exactly one
    // "sent:0" is expected for the second send.
    Events->Log.Clear();
    const QByteArray data = Pattern(10000);
    EXPECT_EQ(Socket->Send(data.constData(), 10000), 10000);
    // The data leaves in pieces of 1460 bytes, the default BufSize: six of them make 8760, and the
    // seventh carries the remaining 1240.
    EXPECT_EQ(sends, (QList<Integer>{1460, 1460, 1460, 1460, 1460, 1460, 1240}));
    EXPECT_EQ(Socket->BufferedByteCount(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Events->Received == "ok"; }));
    // Seven pieces were handed over, yet OnDataSent came once: it marks the end of the queue, not
    // of a piece.
    EXPECT_EQ(Events->Lines().count(QStringLiteral("sent:0")), 1);
    EXPECT_EQ(Socket->ReadCount(), 2);
    Socket->Close();
    ASSERT_TRUE(peer.Join());
    EXPECT_EQ(atPeer, data);
}

// A small send buffer and a peer held at a gate make the system stop taking data part way, so the
// rest stays queued in the socket. Opening the gate lets the queue drain, which has to end in a
// single report.
TEST_F(SocketDataTest, AFullPlatformBufferHoldsTheQueueAndOneDataSentEndsIt)
{
    TGate go;
    QByteArray atPeer;
    // Set after atPeer has been filled, so once the test sees it true the peer has its data and
    // the socket may be closed.
    std::atomic<bool> read{false};
    constexpr int kTotal = 4 * 1024 * 1024;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        go.Wait();
        atPeer = c.Read(kTotal);
        read = true;
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    Socket->SetSocketSndBufSize(8192);
    const QByteArray block = Pattern(256 * 1024);
    // Sixteen sends of 256 KiB make up the 4 MiB. What the system does not take at once stays in
    // the socket's own queue.
    for (int sent = 0; sent < kTotal; sent += block.size()) {
        Socket->Send(block.constData(), static_cast<Integer>(block.size()));
    }
    EXPECT_GT(Socket->BufferedByteCount(), 0) << "the peer reads nothing yet";
    EXPECT_FALSE(Socket->AllSent());
    // Serving the messages gives a premature report the chance to show up; none may come while
    // bytes are still queued.
    PumpPending();
    EXPECT_TRUE(Events->Lines().isEmpty());
    go.Open();
    ASSERT_TRUE(PumpUntil([&] { return Events->Has("sent:0"); }, 4 * kWaitMs));
    // A surplus report could follow the first one, so pending messages are served before the log
    // is compared as a whole.
    PumpPending();
    EXPECT_EQ(Events->Lines(), QStringList{QStringLiteral("sent:0")});
    EXPECT_EQ(Socket->BufferedByteCount(), 0);
    // Sent means handed to the system: a close (hard by default) would drop what it still holds.
    ASSERT_TRUE(PumpUntil([&] { return read.load(); }));
    Socket->Close();
    ASSERT_TRUE(peer.Join());
    EXPECT_EQ(atPeer.size(), kTotal);
}

TEST_F(SocketDataTest, WithoutAHandlerDataIsDroppedAndNotCounted)
{
    TGate more;
    std::atomic<bool> written{false};
    TLoopbackPeer peer([&](TPeerConnection &c) {
        c.Write("abc");
        written = true;
        more.Wait();
        c.Write("xyz");
        c.WaitForEnd();
    });
    // The fixture's handler is kept aside and put back later, so the same connection is seen first
    // without a handler and then with one.
    auto handler = Socket->OnDataAvailable;
    Socket->OnDataAvailable = nullptr;
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    // Both conditions are needed: nothing waits before the peer writes either, and the flag alone
    // does not tell that the socket has taken the bytes from the system.
    ASSERT_TRUE(PumpUntil([&] { return written && Waiting() == 0; }));
    PumpPending();
    EXPECT_EQ(Socket->ReadCount(), 0);
    Socket->OnDataAvailable = handler;
    more.Open();
    ASSERT_TRUE(PumpUntil([&] { return Events->Received == "xyz"; }));
    // Three, not six: "abc" was read from the system but never entered the count.
    EXPECT_EQ(Socket->ReadCount(), 3);
    Socket->Close();
    ASSERT_TRUE(peer.Join());
}

TEST_F(SocketDataTest, AHandlerThatRaisesEndsTheRoundAndTheConnectionStays)
{
    for (const bool lineMode : {false, true}) {
        SCOPED_TRACE(lineMode ? "line mode" : "raw data");
        Renew();
        Socket->SetLineMode(lineMode);
        QStringList background;
        Socket->OnBgException
            = [&](TObject *, Exception &E, bool &) { background.append(E.Message()); };
        bool raised = false;
        // The bytes are read before the exception is thrown, so "abc" is already in Received when
        // the round ends. Only the first call throws; the second shows that data arriving later is
        // still offered.
        Events->OnData = [&] {
            Events->Received += Socket->ReceiveStr();
            if (!raised) {
                raised = true;
                throw Exception(QStringLiteral("handler failed"));
            }
        };
        TGate more;
        TLoopbackPeer peer([&](TPeerConnection &c) {
            c.Write("abc\r\n");
            more.Wait();
            c.Write("xyz\r\n");
            c.WaitForEnd();
        });
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return raised; }));
        // Lets a late close or background report arrive, so that the checks below do not pass
        // merely because they ran too early.
        PumpPending();
        // Neither the caller nor the background handling saw the failure: nothing aborted.
        EXPECT_TRUE(background.isEmpty());
        EXPECT_EQ(Socket->State(), wsConnected);
        EXPECT_FALSE(Events->Has("closed:0"));
        more.Open();
        ASSERT_TRUE(PumpUntil([&] { return Events->Received == "abc\r\nxyz\r\n"; }));
        EXPECT_TRUE(background.isEmpty());
        Socket->Close();
        ASSERT_TRUE(peer.Join());
    }
}

TEST_F(SocketDataTest, NoReceiveLoopOffersOncePerNotification)
{
    for (const bool noLoop : {false, true}) {
        SCOPED_TRACE(noLoop ? "one read per notification" : "read while data waits");
        Renew();
        if (noLoop) {
            Socket->ComponentOptions.Include(wsoNoReceiveLoop);
        }
        int offers = 0;
        // Takes a single byte per call and counts the call even if nothing could be read. Eight
        // bytes therefore need at least eight offers, however many notifications bring them.
        Events->OnData = [&] {
            ++offers;
            char c = 0;
            if (Socket->Receive(&c, 1) == 1) {
                Events->Received.append(c);
            }
        };
        TLoopbackPeer peer([](TPeerConnection &c) {
            c.Write("abcdefgh");
            c.WaitForEnd();
        });
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return Events->Received == "abcdefgh"; }));
        if (noLoop) {
            EXPECT_EQ(offers, Socket->ReadNotifications);
        } else {
            // If one notification brings the eight bytes, the loop still makes eight or more
            // offers for it, so the offers must outnumber the notifications.
            EXPECT_GT(offers, Socket->ReadNotifications);
        }
        Socket->Close();
        ASSERT_TRUE(peer.Join());
    }
}

TEST_F(SocketDataTest, PauseHoldsEventsBackUntilResume)
{
    TGate send;
    std::atomic<bool> written{false};
    TLoopbackPeer peer([&](TPeerConnection &c) {
        send.Wait();
        c.Write("held");
        written = true;
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Socket->Pause(), 0);
    send.Open();
    // Four waiting bytes prove that "held" has reached this side. The silence checked next is then
    // the effect of the pause and not of a slow peer.
    ASSERT_TRUE(PumpUntil([&] { return written && Waiting() == 4; }));
    PumpPending();
    EXPECT_TRUE(Events->Received.isEmpty());
    // The peer writes nothing more, so Resume itself has to bring back the event for bytes that
    // arrived during the pause.
    EXPECT_EQ(Socket->Resume(), 0);
    ASSERT_TRUE(PumpUntil([&] { return Events->Received == "held"; }));
    Socket->Close();
    ASSERT_TRUE(peer.Join());
}

TEST_F(SocketDataTest, ClosingPeerHasItsLastBytesOfferedBeforeTheClose)
{
    const QByteArray text = QByteArrayLiteral("one two three four five");
    TLoopbackPeer peer([&](TPeerConnection &c) {
        c.Write(text);
        c.Close();
    });
    // With one offer per notification and three bytes per read, the peer's close can arrive while
    // most of the text is unread. The 23 bytes take seven full reads and one of two bytes, and the
    // close has to wait for them.
    Socket->ComponentOptions.Include(wsoNoReceiveLoop);
    Events->OnData = [&] {
        char buffer[3];
        const Integer n = Socket->Receive(buffer, sizeof buffer);
        if (n > 0) {
            Events->Received.append(buffer, n);
        }
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Events->Has("closed:0"); }));
    EXPECT_EQ(Events->Received, text);
    const QStringList lines = Events->Lines();
    // When the peer closes, OnSessionClosed is logged first and the change to wsClosed last, with
    // no data after either. A close caused on this side logs the two in the opposite order, as in
    // the test of the fatal send error.
    EXPECT_EQ(lines.indexOf(QStringLiteral("closed:0")), lines.size() - 2);
    EXPECT_EQ(lines.last(), QStringLiteral("state:wsClosed"));
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketDataTest, UrgentSendsArriveOutOfBand)
{
    int urgent = -1;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        urgent = c.ReadUrgent();
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    // The flag belongs to the socket, not to one call, so it has to be set before the send it
    // should affect.
    Socket->SetSendFlags(wsSendUrgent);
    EXPECT_EQ(Socket->SendFlags(), wsSendUrgent);
    // One byte, because TCP's urgent data carries a single byte out of band.
    Socket->SendStr("!");
    ASSERT_TRUE(PumpUntil([&] { return urgent != -1; }));
    EXPECT_EQ(urgent, '!');
    Socket->Close();
    ASSERT_TRUE(peer.Join());
}

TEST_F(SocketDataTest, FlushAndWaitForClosePumpUntilDone)
{
    QByteArray atPeer;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        atPeer = c.Read(300000);
        c.Write("done");
        c.Close();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    const QByteArray data = Pattern(300000);
    // This only queues: the full 300000 bytes are still counted as buffered afterwards, and it
    // takes the Flush below to move them.
    Socket->PutDataInSendBuffer(data.constData(), static_cast<Integer>(data.size()));
    EXPECT_EQ(Socket->BufferedByteCount(), 300000);
    Socket->Flush();
    EXPECT_TRUE(Socket->AllSent());
    // Serves messages while it waits, which is how "done" still reaches the data handler before
    // the peer's close ends the wait.
    Socket->WaitForClose();
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_EQ(Events->Received, QByteArray("done"));
    EXPECT_TRUE(peer.Join());
    EXPECT_EQ(atPeer, data);
}

TEST_F(SocketDataTest, FlushAndWaitForCloseHaveNoTimeLimit)
{
    // The peer reads nothing until told, so more is queued than the kernel takes; the first
    // message the flush serves moves the clock far past FlushTimeout before the peer reads. The
    // flush goes on until everything is handed over, and the wait for the close until the peer
    // ends, two minutes of the clock later.
    testing_support::TFakeClock clock;
    std::binary_semaphore go(0);
    const QByteArray data = Pattern(32 * 1024 * 1024);
    QByteArray atPeer;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        go.acquire();
        atPeer = c.Read(static_cast<int>(data.size()));
        c.ReadUntil("bye");
        c.Close();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    Socket->FlushTimeout = 2;
    // Starts as true so that the check after the flush also fails if the helper's message was
    // never served.
    bool allSentWhenTheClockMoved = true;
    // The helper window lets the test act inside the blocking calls: the first message is served
    // by the loop within Flush, the second by the one within WaitForClose. Both are posted
    // beforehand, as the test's own code does not run meanwhile.
    HWND helper = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_USER + 1) {
            allSentWhenTheClockMoved = Socket->AllSent();
            clock.Advance(120000);
            // Released after the clock has moved, so the peer starts reading when FlushTimeout is
            // already long past.
            go.release();
        } else if (m.Msg == WM_USER + 2) {
            clock.Advance(120000);
            // The peer closes only after reading "bye", so the wait can end only after the clock
            // has jumped again.
            Socket->SendStr("bye");
        }
    });
    Socket->PutDataInSendBuffer(data.constData(), static_cast<Integer>(data.size()));
    PostMessage(helper, WM_USER + 1, 0, 0);
    Socket->Flush();
    EXPECT_FALSE(allSentWhenTheClockMoved);
    EXPECT_TRUE(Socket->AllSent());
    PostMessage(helper, WM_USER + 2, 0, 0);
    Socket->WaitForClose();
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_TRUE(peer.Join());
    EXPECT_EQ(atPeer, data);
    DeallocateHWnd(helper);
}

TEST_F(SocketDataTest, PeerThatResetsAtOnceEndsTheSessionOnce)
{
    TLoopbackPeer peer([](TPeerConnection &c) { c.Reset(); });
    Socket->SetAddr(QStringLiteral("127.0.0.1"));
    Socket->SetPort(peer.PortText());
    Socket->Connect();
    // Connect leaves wsClosed behind before it returns, so this waits for the end of the session
    // rather than for the initial state. The reset may come before or after the connection is
    // reported.
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    PumpPending();
    const QStringList lines = Events->Lines();
    // The prefix matches whatever error code the close carries; what counts is that it is reported
    // once.
    EXPECT_EQ(lines.filter(QStringLiteral("closed:")).size(), 1) << lines.join(u' ').toStdString();
    EXPECT_TRUE(peer.Join());
    // The socket is reusable afterwards.
    EXPECT_EQ(Socket->HSocket(), winsock::INVALID_SOCKET);
}

TEST_F(SocketDataTest, FatalSendErrorClosesAndReportsOnlyThroughSessionClosed)
{
    TGate reset;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        reset.Wait();
        c.Reset();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    TNetLogger logger(nullptr);
    QStringList trace;
    logger.SetLogOptions({loDestEvent, loWsockErr, loWsockDump});
    logger.SetOnNetLogEvent([&](TObject *, TLogOption, const QString &Msg) { trace.append(Msg); });
    Socket->SetNetLogger(&logger);
    Socket->SetName(QStringLiteral("Probe"));
    Socket->Pause(); // the reset is not reported by a notification first
    reset.Open();
    ASSERT_TRUE(peer.Join());
    char probe = 0;
    // Peeks without consuming until the failure is something other than "would block", which means
    // the reset has reached this socket. Sending earlier could succeed and miss the path under
    // test.
    ASSERT_TRUE(PumpUntil([&] {
        return winsock::recv(Socket->HSocket(), &probe, 1, winsock::MSG_PEEK) <= 0
               && winsock::WSAGetLastError() != winsock::WSAEWOULDBLOCK;
    }));
    // The return value is the four bytes accepted, even though sending them failed. A caller
    // learns of the failure from the state and from OnSessionClosed.
    EXPECT_EQ(Socket->SendStr("lost"), 4);
    EXPECT_EQ(Socket->State(), wsClosed);
    PumpPending();
    EXPECT_EQ(Events->Lines(), Lines({"state:wsClosed", "closed:10054"}));
    EXPECT_EQ(trace,
              QStringList{
                  QStringLiteral("Probe Winsock Send failed - Connection reset by peer (#10054)")});
    // The socket belongs to the fixture and outlives the local logger, so it is detached before
    // the logger is destroyed.
    Socket->SetNetLogger(nullptr);
}

TEST_F(SocketDataTest, ReceiveStrTakesWhatWaits)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write(Pattern(300));
        c.WaitForEnd();
    });
    QByteArray first;
    // How the 300 bytes are split over reads is left open. The first non-empty read goes to one
    // variable and later ones to the other, and just their sum and order are checked.
    Events->OnData = [&] {
        if (first.isEmpty()) {
            first = Socket->ReceiveStr();
        } else {
            Events->Received += Socket->ReceiveStr();
        }
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return first.size() + Events->Received.size() == 300; }));
    EXPECT_EQ(first + Events->Received, Pattern(300));
    Socket->Close();
    ASSERT_TRUE(peer.Join());
}

TEST(SocketOptions, LingerAndKeepAliveAreAppliedToEachNewConnection)
{
    const struct
    {
        TSocketLingerOnOff Linger;
        Integer LingerTimeout;
        TSocketKeepAliveOnOff KeepAlive;
        Word LingerOn, LingerSeconds;
        Integer KeepAliveOn;
    } cases[] = {
        {wsLingerOn, 0, wsKeepAliveOff, 1, 0, 0},            // the defaults
        {wsLingerOn, 0x10005, wsKeepAliveOnSystem, 1, 5, 1}, // the low 16 bits of the seconds
        {wsLingerOff, 9, wsKeepAliveOnCustom, 0, 9, 1},
        {wsLingerNoSet, 9, wsKeepAliveOff, 0, 0, 0}, // left to the system
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.LingerTimeout);
        TWSocket socket(nullptr);
        socket.LingerOnOff = c.Linger;
        socket.LingerTimeout = c.LingerTimeout;
        socket.KeepAliveOnOff = c.KeepAlive;
        socket.KeepAliveTime = 3000;
        socket.KeepAliveInterval = 1000;
        socket.SetAddr(QStringLiteral("127.0.0.1"));
        socket.SetPort(QString::number(ClosedPort())); // only the options are looked at
        socket.Connect();
        // No message is pumped after Connect, so the refused connection has not been handled yet
        // and the handle can still be asked for its options.
        ASSERT_EQ(socket.State(), wsConnecting);
        winsock::TLinger linger;
        Integer length = sizeof linger;
        ASSERT_EQ(winsock::getsockopt(
                      socket.HSocket(), winsock::SOL_SOCKET, winsock::SO_LINGER, &linger, &length),
                  0);
        EXPECT_EQ(linger.l_onoff, c.LingerOn);
        // The seconds are compared only where lingering is on. The third case lists 9 with
        // lingering off, and that value is not looked at.
        if (c.LingerOn != 0) {
            EXPECT_EQ(linger.l_linger, c.LingerSeconds);
        }
        Integer keepAlive = -1;
        length = sizeof keepAlive;
        ASSERT_EQ(
            winsock::getsockopt(
                socket.HSocket(), winsock::SOL_SOCKET, winsock::SO_KEEPALIVE, &keepAlive, &length),
            0);
        // Compared as on or off, since the system may report an enabled option as some other
        // non-zero value.
        EXPECT_EQ(keepAlive != 0, c.KeepAliveOn != 0);
        socket.Close();
        // The last two cases show this, as they start from wsLingerOff and wsLingerNoSet; the
        // first two begin with the default anyway.
        EXPECT_EQ(socket.LingerOnOff, wsLingerOn) << "the close restores the linger default";
        EXPECT_EQ(socket.KeepAliveOnOff, c.KeepAlive) << "keep-alive stays";
    }
}

} // namespace
