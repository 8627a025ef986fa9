// Line mode, line editing and the synchronous waits.

#include "net/socket/sync_wsocket.h"
#include "platform/win/message_queue.h"
#include "platform/win/window_core.h"
#include "socket_test_events.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace socket_test;

namespace {

class SocketLineTest : public TSocketFixture
{
protected:
    SocketLineTest()
    {
        Socket->SetLineMode(true);
        Events->LogData = false;
        Events->OnData = [this] {
            const QByteArray line = Socket->ReceiveStr();
            if (!line.isEmpty()) {
                Received.append(line);
            }
        };
    }

    void Finish(TLoopbackPeer &Peer)
    {
        Socket->Close();
        EXPECT_TRUE(Peer.Join());
    }

    QByteArrayList Received;
};

TEST_F(SocketLineTest, DefaultsOfANewSocket)
{
    TWSocket fresh(nullptr);
    EXPECT_FALSE(fresh.LineMode());
    EXPECT_EQ(fresh.LineEnd, QByteArray("\r\n"));
    EXPECT_EQ(fresh.LineLimit, 65536);
    EXPECT_EQ(fresh.State(), wsClosed);
    EXPECT_EQ(fresh.LocalAddr(), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(fresh.LocalPort(), QStringLiteral("0"));
    EXPECT_EQ(fresh.Proto(), QStringLiteral("tcp"));
    EXPECT_EQ(fresh.BufSize(), 1460);
}

TEST_F(SocketLineTest, LinesSplitAcrossReadsAreJoined)
{
    TGate rest;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        c.Write("AB\r");
        rest.Wait();
        c.Write("\nCD\r\n");
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 3; }));
    EXPECT_TRUE(Received.isEmpty());
    rest.Open();
    ASSERT_TRUE(PumpUntil([&] { return Received.size() == 2; }));
    EXPECT_EQ(Received, (QByteArrayList{"AB\r\n", "CD\r\n"}));
    Finish(peer);
}

TEST_F(SocketLineTest, TwoLinesOfOneReadArriveInOneNotification)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("one\r\ntwo\r\n");
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Received.size() == 2; }));
    EXPECT_EQ(Received, (QByteArrayList{"one\r\n", "two\r\n"}));
    EXPECT_EQ(Socket->ReadNotifications, 1);
    Finish(peer);
}

TEST_F(SocketLineTest, ALineIsOfferedUntilItHasBeenReadWhole)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("abcdef\r\nnext\r\n");
        c.WaitForEnd();
    });
    QByteArray bytes;
    int offers = 0;
    Events->OnData = [&] {
        ++offers;
        char part[4];
        const Integer n = Socket->Receive(part, 4);
        if (n > 0) {
            bytes.append(part, n);
        }
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return bytes.size() == 14; }));
    EXPECT_EQ(bytes, QByteArray("abcdef\r\nnext\r\n"));
    EXPECT_EQ(offers, 4);
    Finish(peer);
}

TEST_F(SocketLineTest, WithoutAHandlerLinesAreDroppedAndARestIsHeld)
{
    TGate more;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        c.Write("full\r\npart");
        more.Wait();
        c.Write("ial\r\n");
        c.WaitForEnd();
    });
    auto handler = Socket->OnDataAvailable;
    Socket->OnDataAvailable = nullptr;
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Socket->RcvdCount() == 4; }));
    Socket->OnDataAvailable = handler;
    more.Open();
    ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
    EXPECT_EQ(Received, QByteArrayList{"partial\r\n"});
    Finish(peer);
}

TEST_F(SocketLineTest, BytesBeyondTheLimitWithoutALineEnd)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "handler keeps the bytes" : "bytes discarded");
        Received.clear();
        TGate end;
        TLoopbackPeer peer([&](TPeerConnection &c) {
            c.Write(QByteArray(70000, 'x'));
            end.Wait();
            c.Write("y\r\n");
            c.WaitForEnd();
        });
        QList<Integer> exceeded;
        Socket->OnLineLimitExceeded = [&](TObject *, Integer Count, bool &ClearData) {
            exceeded.append(Count);
            ClearData = !keep;
        };
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 70000; }));
        ASSERT_FALSE(exceeded.isEmpty());
        EXPECT_GT(exceeded[0], 65536);
        end.Open();
        ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
        if (keep) {
            EXPECT_EQ(Received[0], QByteArray(70000, 'x') + "y\r\n");
        } else {
            // Only what came after the discarded bytes is left before the line end.
            EXPECT_TRUE(Received[0].endsWith("y\r\n"));
            EXPECT_LT(Received[0].size(), 70000 - 65536 + 3);
        }
        Finish(peer);
        Events->Log.Clear();
    }
}

TEST_F(SocketLineTest, ALastLineWithoutTerminatorComesBeforeTheClose)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("tail");
        c.Close();
    });
    Events->LogData = true;
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Events->Has("closed:0"); }));
    EXPECT_EQ(Received, QByteArrayList{"tail"});
    const QStringList lines = Events->Lines();
    EXPECT_LT(lines.lastIndexOf(QStringLiteral("data:0")),
              lines.indexOf(QStringLiteral("closed:0")));
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketLineTest, CloseInsideTheHandlerHandsTheHeldBytesOverAsALastLine)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("a\r\nb\r\nc");
        c.WaitForEnd();
    });
    Events->OnData = [this] {
        Received.append(Socket->ReceiveStr());
        if (Received.size() == 1) {
            Socket->Close();
        }
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    PumpPending();
    EXPECT_EQ(Received, (QByteArrayList{"a\r\n", "b\r\nc"}));
    EXPECT_EQ(Events->Lines().filter(QStringLiteral("closed:")).size(), 1);
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketLineTest, SwitchingLineModeOffHandsTheRestOverAsData)
{
    const struct
    {
        int FirstRead; // bytes of the first line read before the switch (0: all of it)
        QByteArray Line;
        QByteArray Data;
    } cases[] = {
        {0, "line1\r\n", "rest-of-data"},
        {3, "lin", "e1\r\nrest-of-data"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.FirstRead);
        Renew();
        Socket->SetLineMode(true);
        QByteArray line;
        QByteArray data;
        Events->OnData = [&] {
            if (Socket->LineMode()) {
                line = c.FirstRead == 0 ? Socket->ReceiveStr() : QByteArray();
                if (c.FirstRead > 0) {
                    line.resize(c.FirstRead);
                    line.resize(Socket->Receive(line.data(), c.FirstRead));
                }
                Socket->SetLineMode(false);
            } else {
                data += Socket->ReceiveStr();
            }
        };
        TLoopbackPeer peer([](TPeerConnection &p) {
            p.Write("line1\r\nrest-of-data");
            p.WaitForEnd();
        });
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return data.size() >= c.Data.size(); }));
        EXPECT_EQ(line, c.Line);
        EXPECT_EQ(data, c.Data);
        Finish(peer);
    }
}

TEST_F(SocketLineTest, LineEditingWithEcho)
{
    const struct
    {
        QByteArray Typed;
        QByteArray Line;
        QByteArray Echo;
    } cases[] = {
        {"ab\bc\r\n", "ac\r\n", "ab\b \bc\r\n"},
        {"abc\tX\r\n", "abc     X\r\n", "abc     X\r\n"},
        {"\b\bq\r\n", "q\r\n", "q\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Renew();
        Received.clear();
        Socket->SetLineMode(true);
        Socket->LineEdit = true;
        Socket->LineEcho = true;
        Events->OnData = [this] { Received.append(Socket->ReceiveStr()); };
        QByteArray echo;
        TLoopbackPeer peer([&](TPeerConnection &p) {
            p.Write(c.Typed);
            echo = p.Read(static_cast<int>(c.Echo.size()));
            p.WaitForEnd();
        });
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
        EXPECT_EQ(Received, QByteArrayList{c.Line});
        Finish(peer);
        EXPECT_EQ(echo, c.Echo);
    }
}

TEST_F(SocketLineTest, SendLineAppendsTheLineEnd)
{
    QByteArray atPeer;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        atPeer = c.ReadUntil("\r\n");
        c.WaitForEnd();
    });
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(Socket->SendLine(QByteArray()), 0);
    EXPECT_EQ(Socket->SendLine("123456"), 8);
    ASSERT_TRUE(PumpUntil([&] { return !atPeer.isEmpty(); }));
    EXPECT_EQ(atPeer, QByteArray("123456\r\n"));
    Finish(peer);
}

TEST_F(SocketLineTest, AMegabyteOfShortLinesInOneBurst)
{
    // Half a million lines that arrive together are handed out one by one, in order. (The time
    // this takes is measured by the line-mode benchmark; the wait below only bounds a hang.)
    constexpr int kLines = 1 << 19;
    TLoopbackPeer peer([](TPeerConnection &c) {
        QByteArray burst;
        for (int i = 0; i < kLines; ++i) {
            burst += char('a' + i % 26);
            burst += '\n';
        }
        c.Write(burst);
        c.WaitForEnd();
    });
    Socket->LineEnd = "\n";
    int lines = 0;
    bool inOrder = true;
    Events->OnData = [&] {
        const QByteArray line = Socket->ReceiveStr();
        inOrder = inOrder && line.size() == 2 && line[0] == char('a' + lines % 26);
        ++lines;
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return lines >= kLines; }, 120000)) << lines;
    EXPECT_EQ(lines, kLines);
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(Socket->RcvdCount(), 0);
    Finish(peer);
}

TEST(SocketWaits, WaitUntilReadyEndsWithTheFlagOrTheTimeLimit)
{
    testing_support::TFakeClock clock;
    TWSocket socket(nullptr);
    bool done = false;
    HWND helper = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_USER + 1) {
            done = true;
        } else if (m.Msg == WM_USER + 2) {
            clock.Advance(5001);
        }
    });
    EXPECT_EQ(socket.Synchronize([&] { PostMessage(helper, WM_USER + 1, 0, 0); }, done), 0);
    EXPECT_TRUE(done);

    socket.Timeout = 5000;
    done = false;
    PostMessage(helper, WM_USER + 2, 0, 0);
    EXPECT_EQ(socket.WaitUntilReady(done), TCustomSyncWSocket::WaitTimedOut);
    EXPECT_FALSE(done);
    DeallocateHWnd(helper);
}

} // namespace
