// Line mode, line editing and the synchronous waits.

#include "net/socket/sync_wsocket.h"
#include "platform/win/message_queue.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"
#include "socket_test_events.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

#include <memory>

using namespace socket_test;

namespace {

// Runs the socket in line mode and gathers what the handler reads, one entry per call with its
// line end still attached. Tests that need another way of reading replace Events->OnData.
class SocketLineTest : public TSocketFixture
{
protected:
    SocketLineTest()
    {
        Socket->SetLineMode(true);
        // Keeps data events out of the log; tests that check the order of data and close turn this
        // on again.
        Events->LogData = false;
        Events->OnData = [this] {
            const QByteArray line = Socket->ReceiveStr();
            // An offer that yields nothing leaves no entry, so the size of Received counts lines.
            if (!line.isEmpty()) {
                Received.append(line);
            }
        };
    }

    // The order matters: closing the socket is what ends the peer's WaitForEnd, so joining first
    // would wait for a peer that is itself waiting.
    void Finish(TLoopbackPeer &Peer)
    {
        Socket->Close();
        EXPECT_TRUE(Peer.Join());
    }

    QByteArrayList Received;
};

TEST_F(SocketLineTest, DefaultsOfANewSocket)
{
    // A separate socket, because the fixture's constructor has already switched its own to line
    // mode.
    TWSocket fresh(nullptr);
    EXPECT_FALSE(fresh.LineMode());
    EXPECT_EQ(fresh.LineEnd, QByteArray("\r\n"));
    // The tests of the line limit below rely on this default when they send 70000 bytes.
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
    // Three bytes read show that "AB\r" has left the system, so the empty list means the lone
    // carriage return did not count as a line end.
    ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 3; }));
    EXPECT_TRUE(Received.isEmpty());
    rest.Open();
    ASSERT_TRUE(PumpUntil([&] { return Received.size() == 2; }));
    // The line feed that opens the second write completes the first line; the rest of that write
    // is a line of its own.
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
    // The handler ran twice for one notification, so the second line did not need new data from
    // the network to be offered.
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
    // Reads at most four bytes per call, less than either line holds, so what is left of a line
    // has to be offered again.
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
    // The first line has 8 bytes and takes two reads of four. The second has 6 and takes one of
    // four and one of two.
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
    // Of the ten bytes sent, the six of "full\r\n" are gone and the four of "part" are still held
    // for the rest of their line.
    ASSERT_TRUE(PumpUntil([&] { return Socket->RcvdCount() == 4; }));
    // Put back before the peer goes on, so the handler is there when "ial\r\n" completes the held
    // bytes.
    Socket->OnDataAvailable = handler;
    more.Open();
    ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
    EXPECT_EQ(Received, QByteArrayList{"partial\r\n"});
    Finish(peer);
}

TEST_F(SocketLineTest, BytesBeyondTheLimitWithoutALineEnd)
{
    // Both rounds use the same socket, connected anew each time, so what the first leaves behind
    // is cleared by hand.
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
            // True drops the bytes gathered so far; false keeps them, and the line goes on growing
            // past the limit.
            ClearData = !keep;
        };
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        // The exact match holds in the second round too, because the count starts again with each
        // connection.
        ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 70000; }));
        ASSERT_FALSE(exceeded.isEmpty());
        // Further calls may follow while kept bytes grow, so just the first count is checked.
        EXPECT_GT(exceeded[0], 65536);
        end.Open();
        ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
        if (keep) {
            EXPECT_EQ(Received[0], QByteArray(70000, 'x') + "y\r\n");
        } else {
            // Only what came after the discarded bytes is left before the line end.
            EXPECT_TRUE(Received[0].endsWith("y\r\n"));
            // At least 65537 bytes were discarded, so at most 4463 of the 70000 are left. With
            // "y\r\n" that makes 4466, just under the bound of 4467.
            EXPECT_LT(Received[0].size(), 70000 - 65536 + 3);
        }
        Finish(peer);
        Events->Log.Clear();
    }
}

TEST_F(SocketLineTest, ClosingFromTheLimitHandlerEndsTheSessionThere)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write(QByteArray(70000, 'x'));
        c.WaitForEnd();
    });
    // With data events logged, bytes handed over after the close would appear in the list compared
    // below.
    Events->LogData = true;
    Socket->OnLineLimitExceeded = [this](TObject *, Integer, bool &) {
        Events->Log.Add(QStringLiteral("limit"));
        Socket->Close();
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    PumpPending();
    // Nothing is offered between the limit and the close: unlike a close inside the data handler,
    // this one drops the held bytes.
    EXPECT_EQ(Events->Lines(), Lines({"limit", "state:wsClosed", "closed:0"}));
    EXPECT_EQ(Socket->RcvdCount(), 0);
    EXPECT_TRUE(peer.Join());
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
    // Comparing the last data event with the close covers the case of several offers too.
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
    // Appends without looking for an empty read, so the comparison below also shows that no empty
    // offer was made.
    Events->OnData = [this] {
        Received.append(Socket->ReceiveStr());
        // Closing on the first call leaves "b\r\nc" held. It then comes in one final call, not
        // split at the line end it contains.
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
        // In the second case "lin" is read and "e1\r\n" is not, so those four bytes must come
        // first in the data that follows the switch.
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
                    // Receive writes straight into the array, so it is given its size first and
                    // then cut to the number of bytes read.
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
        // Waits for at least the expected size, so that surplus bytes fail the comparison below
        // instead of stalling the wait.
        ASSERT_TRUE(PumpUntil([&] { return data.size() >= c.Data.size(); }));
        EXPECT_EQ(line, c.Line);
        EXPECT_EQ(data, c.Data);
        Finish(peer);
    }
}

TEST_F(SocketLineTest, SwitchingLineModeLaterHandsTheHeldBytesOverInTheNewMode)
{
    TGate lines;
    TLoopbackPeer peer([&](TPeerConnection &c) {
        c.Write("head");
        lines.Wait();
        c.Write("one\r\ntwo\r\n");
        c.WaitForEnd();
    });
    QByteArray data;
    bool readData = true;
    bool offAfterLine = false;
    // The two flags steer later phases: offAfterLine makes the handler leave line mode once after
    // reading a line, and with readData false it ignores data offered outside line mode.
    Events->OnData = [&] {
        if (Socket->LineMode()) {
            Received.append(Socket->ReceiveStr());
            if (offAfterLine) {
                offAfterLine = false;
                Socket->SetLineMode(false);
            }
        } else if (readData) {
            data += Socket->ReceiveStr();
        }
    };
    ConnectTo(peer);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(PumpUntil([&] { return Socket->RcvdCount() == 4; }));

    // Off: the unfinished line comes as data, once the caller is back in the message loop.
    Socket->SetLineMode(false);
    // Checked before any message is pumped: SetLineMode must not call the handler from inside the
    // caller's own call.
    EXPECT_TRUE(data.isEmpty());
    ASSERT_TRUE(PumpUntil([&] { return data == "head"; }));
    EXPECT_TRUE(Received.isEmpty());

    // On again, with a line left over from a handler that switched off and then read nothing.
    Socket->SetLineMode(true);
    offAfterLine = true;
    readData = false;
    lines.Open();
    ASSERT_TRUE(PumpUntil([&] { return !Received.isEmpty(); }));
    PumpPending();
    EXPECT_EQ(Received, QByteArrayList{"one\r\n"});
    // The five bytes are "two\r\n", held because the handler left line mode after "one" and then
    // read nothing.
    EXPECT_EQ(Socket->RcvdCount(), 5);
    Socket->SetLineMode(true);
    // The held line is not delivered by the switch itself, just as when line mode was turned off.
    EXPECT_EQ(Received.size(), 1);
    ASSERT_TRUE(PumpUntil([&] { return Received.size() == 2; }));
    EXPECT_EQ(Received[1], QByteArray("two\r\n"));
    // Still just "head", so the second line was never handed over as plain data on the way.
    EXPECT_EQ(data, QByteArray("head"));
    Finish(peer);
}

TEST_F(SocketLineTest, LineEditingWithEcho)
{
    // A backspace removes the character before it, so "ab\bc" becomes "ac", and on an empty line
    // it does nothing. A tab is filled with spaces to the next multiple of eight: after "abc" that
    // takes five.
    const struct
    {
        QByteArray Typed;
        QByteArray Line;
        // What the peer gets back. An erased character is echoed as backspace, space, backspace,
        // which moves left, blanks it and moves left again; a backspace with nothing to erase
        // gives no echo.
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
        // Compared after Finish, which has joined the peer that fills echo in.
        EXPECT_EQ(echo, c.Echo);
    }
}

TEST_F(SocketLineTest, AnEchoThatFindsThePeerGoneClosesAfterTheLastLine)
{
    // The peer sends a line and resets the connection before the line is read: echoing it
    // fails, which closes the socket; the line is still handed over, before OnSessionClosed.
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit ? "edited" : "echoed");
        Renew();
        Received.clear();
        Socket->SetLineMode(true);
        Socket->LineEcho = true;
        Socket->LineEdit = edit;
        Events->LogData = true;
        Events->OnData = [this] { Received.append(Socket->ReceiveStr()); };
        TGate send;
        TLoopbackPeer peer([&](TPeerConnection &c) {
            send.Wait();
            c.Write("ab\tc\r\n");
            c.Reset();
        });
        ConnectTo(peer);
        ASSERT_FALSE(HasFatalFailure());
        Socket->Pause(); // the line waits until the reset has arrived
        send.Open();
        ASSERT_TRUE(peer.Join());
        // Asks for the socket's pending error instead of reading, so the line stays in the
        // system's buffer until Resume.
        ASSERT_TRUE(PumpUntil([&] {
            Integer error = 0;
            Integer length = sizeof error;
            winsock::getsockopt(
                Socket->HSocket(), winsock::SOL_SOCKET, winsock::SO_ERROR, &error, &length);
            return error != 0;
        }));
        Socket->Resume();
        ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
        PumpPending();
        // With editing the tab after "ab" becomes six spaces, up to column eight; with echo alone
        // the line keeps its tab.
        EXPECT_EQ(Received,
                  QByteArrayList{edit ? QByteArray("ab      c\r\n") : QByteArray("ab\tc\r\n")});
        // The state is already wsClosed when the last line is offered, so a handler can read held
        // bytes from a closed socket.
        EXPECT_EQ(Events->Lines(), Lines({"state:wsClosed", "data:0", "closed:10054"}));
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
    // Nothing goes out for an empty line, not even a line end. Otherwise the peer, reading up to
    // the first "\r\n", would get just that and the comparison below would fail.
    EXPECT_EQ(Socket->SendLine(QByteArray()), 0);
    // Six characters and the two bytes of the line end.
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
    // The one-byte line end keeps each line at two bytes, so the burst is 1048576 bytes long.
    Socket->LineEnd = "\n";
    int lines = 0;
    bool inOrder = true;
    Events->OnData = [&] {
        const QByteArray line = Socket->ReceiveStr();
        // Line i must hold the letter i mod 26, which reveals a lost or swapped line. The result
        // is gathered in one flag, so a failure is reported once and not for each line.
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
    // The window acts while the socket waits: one message sets the flag, the other moves the
    // clock. Both take effect only if the wait serves the thread's messages.
    HWND helper = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_USER + 1) {
            done = true;
        } else if (m.Msg == WM_USER + 2) {
            clock.Advance(5001);
        }
    });
    // Synchronize runs the action and then waits for the flag. The message posted by the action
    // sets it, and the result is 0.
    EXPECT_EQ(socket.Synchronize([&] { PostMessage(helper, WM_USER + 1, 0, 0); }, done), 0);
    EXPECT_TRUE(done);

    socket.Timeout = 5000;
    done = false;
    // Posted before the wait starts. When it is served the clock jumps by 5001, one past the limit
    // of 5000, so the timeout is reached without real time passing.
    PostMessage(helper, WM_USER + 2, 0, 0);
    EXPECT_EQ(socket.WaitUntilReady(done), TCustomSyncWSocket::WaitTimedOut);
    EXPECT_FALSE(done);

    // Without a limit only the end of the thread's loop ends the wait without the flag.
    socket.Timeout = 0;
    PostQuitMessage(0);
    EXPECT_EQ(socket.WaitUntilReady(done), TCustomSyncWSocket::WaitTimedOut);
    EXPECT_FALSE(done);
    MSG quit;
    // The wait ends on the quit message but does not swallow it, so an outer loop would end as
    // well. Removing it here keeps it from later tests on this thread.
    EXPECT_TRUE(PeekMessage(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "left for the loop";
    DeallocateHWnd(helper);
}

} // namespace
