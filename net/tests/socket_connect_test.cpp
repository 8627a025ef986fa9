// The socket's core: connecting, closing, connection values, host lookups and error reports.

#include "net/socket/sync_wsocket.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/sockets/host_resolver.h"
#include "socket_test_events.h"

#include <gtest/gtest.h>

#include <memory>

using namespace socket_test;

namespace {

class TProbeSocket : public TWSocket
{
public:
    using TWSocket::TWSocket;
    UINT TestExceptionMsg() const { return FMsgTriggerException; }
};

class SocketConnectTest : public ::testing::Test
{
protected:
    SocketConnectTest()
        : Table(std::make_shared<winsock::TTableHostResolver>())
        , Previous(winsock::SetHostResolver(Table))
        , Socket(std::make_unique<TProbeSocket>(nullptr))
        , Events(std::make_unique<TSocketEvents>(*Socket))
    {
        Table->Add("mail.test", {"10.9.8.7", "10.9.8.6"}, {"smtp.test"});
    }
    ~SocketConnectTest() override
    {
        Events.reset();
        Socket.reset();
        Table->ReleaseAll();
        winsock::SetHostResolver(Previous);
    }

    void Aim(int Port)
    {
        Socket->SetAddr(QStringLiteral("127.0.0.1"));
        Socket->SetPort(QString::number(Port));
        Socket->SetProto(QStringLiteral("tcp"));
    }

    bool WaitFor(const char *Line)
    {
        return PumpUntil([&] { return Events->Has(Line); });
    }

    std::shared_ptr<winsock::TTableHostResolver> Table;
    std::shared_ptr<winsock::IHostResolver> Previous;
    std::unique_ptr<TProbeSocket> Socket;
    std::unique_ptr<TSocketEvents> Events;
};

// A peer that waits for the other side to end.
TLoopbackPeer::TScript WaitForEnd()
{
    return [](TPeerConnection &c) { c.WaitForEnd(); };
}

TEST_F(SocketConnectTest, GoodConnectionAndCloseRaiseTheirEventsInOrder)
{
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    EXPECT_EQ(Socket->State(), wsConnecting);
    ASSERT_TRUE(WaitFor("connected:0"));
    EXPECT_EQ(Socket->GetPeerPort(), peer.PortText());
    EXPECT_EQ(Socket->GetPeerAddr(), QStringLiteral("127.0.0.1"));
    // The platform reports the new connection writable, so the empty queue counts as sent.
    ASSERT_TRUE(WaitFor("sent:0"));
    Socket->Close();
    PumpPending();
    EXPECT_EQ(Events->Lines(),
              Lines({"state:wsOpened",
                     "state:wsConnecting",
                     "state:wsConnected",
                     "connected:0",
                     "sent:0",
                     "state:wsClosed",
                     "closed:0"}));
    EXPECT_TRUE(peer.Join());
    // Closing again does nothing; the next connection needs its values again.
    Socket->Close();
    EXPECT_EQ(Events->Lines().size(), 7);
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }), QStringLiteral("Connect: No Port Specified"));
    EXPECT_EQ(Socket->Proto(), QStringLiteral("tcp"));
}

TEST_F(SocketConnectTest, RefusedConnectionReportsConnectedWithTheErrorThenClosedOnce)
{
    Aim(ClosedPort());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("closed:0"));
    PumpPending();
    EXPECT_EQ(Events->Lines(),
              Lines({"state:wsOpened",
                     "state:wsConnecting",
                     "state:wsConnected",
                     "connected:10061",
                     "state:wsClosed",
                     "closed:0"}));
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_EQ(Socket->HSocket(), winsock::INVALID_SOCKET);
}

TEST_F(SocketConnectTest, PeerCloseIsReportedOnceAndCloseInsideTheHandlerDoesNothingMore)
{
    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("bye");
        c.Close();
    });
    Events->OnClosed = [this] { Socket->Close(); };
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("state:wsClosed"));
    PumpPending();
    EXPECT_EQ(Events->Received, QByteArray("bye"));
    const QStringList lines = Events->Lines();
    EXPECT_EQ(lines.count(QStringLiteral("closed:0")), 1);
    EXPECT_EQ(lines.indexOf(QStringLiteral("closed:0")) + 1,
              lines.indexOf(QStringLiteral("state:wsClosed")));
}

TEST_F(SocketConnectTest, ValuesChangeOnlyWhileClosedAndAreTrimmed)
{
    Socket->SetAddr(QStringLiteral(" \tmail.test  "));
    EXPECT_EQ(Socket->Addr(), QStringLiteral("mail.test"));
    Socket->SetAddr(QStringLiteral("   "));
    Socket->SetPort(QStringLiteral("25"));
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("Connect: No IP Address Specified"));

    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    const struct
    {
        std::function<void()> Set;
        const char *Text;
    } refused[] = {
        {[&] { Socket->SetAddr(QStringLiteral("10.0.0.1")); }, "Cannot change Addr if not closed"},
        {[&] { Socket->SetPort(QStringLiteral("1")); }, "Cannot change Port if not closed"},
        {[&] { Socket->SetProto(QStringLiteral("udp")); }, "Cannot change Proto if not closed"},
        {[&] { Socket->SetLocalAddr(QString()); }, "Cannot change LocalAddr if not closed"},
        {[&] { Socket->SetLocalPort(QStringLiteral("9")); },
         "Cannot change LocalPort if not closed"},
        {[&] { Socket->Connect(); }, "Connect: Socket already in use"},
    };
    for (const auto &r : refused) {
        EXPECT_EQ(MessageOf(r.Set), QLatin1String(r.Text));
    }
    EXPECT_EQ(Socket->Addr(), QStringLiteral("127.0.0.1"));
    Socket->SetAddr(QStringLiteral("127.0.0.1")); // the same value is silent in every state
    Events->CatchErrors();
    Socket->SetPort(QStringLiteral("1"));
    EXPECT_TRUE(Events->Has("error:0"));
    EXPECT_EQ(Socket->Port(), peer.PortText());
    Socket->Close();
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, ConnectRefusesAMissingProtocolAndAStateMovedByItsHandler)
{
    Aim(ClosedPort()); // nothing gets as far as connecting
    Socket->SetProto(QString());
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("Connect: No Protocol Specified"));
    EXPECT_EQ(Socket->HSocket(), winsock::INVALID_SOCKET);

    // A handler that closes the socket as it opens leaves Connect nothing to go on with.
    Socket->SetProto(QStringLiteral("tcp"));
    const TChangeState recorder = Socket->OnChangeState;
    Socket->OnChangeState = [&](TObject *Sender, TSocketState Old, TSocketState New) {
        recorder(Sender, Old, New);
        if (New == wsOpened) {
            Socket->Close();
        }
    };
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral(
                  "Invalid argument (#10022 in Connect (Invalid operation in OnChangeState))"));
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_EQ(Events->Lines(), Lines({"state:wsOpened", "state:wsClosed", "closed:0"}));
}

TEST_F(SocketConnectTest, ResolutionFailuresAndNamesOfConnect)
{
    Socket->SetAddr(QStringLiteral("nowhere.test"));
    Socket->SetPort(QStringLiteral("25"));
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("connect: Winsock Resolve Host: Cannot convert host address "
                             "'nowhere.test' - Host not found (#11001)"));
    EXPECT_EQ(Socket->State(), wsClosed);
    Table->Add("peer.test", {"127.0.0.1"});
    TLoopbackPeer peer(WaitForEnd());
    Socket->SetAddr(QStringLiteral("peer.test"));
    Socket->SetPort(peer.PortText());
    Socket->Connect();
    EXPECT_TRUE(WaitFor("connected:0"));
    Socket->Close();
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, DestroyingAConnectedSocketClosesItWithoutAnyEvent)
{
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    Events->Log.Clear();
    Socket.reset();
    EXPECT_TRUE(peer.Join()) << "the peer saw the connection end";
    EXPECT_TRUE(Events->Lines().isEmpty()) << "a socket being destroyed reports nothing";
}

TEST_F(SocketConnectTest, SendingWhileNotConnectedClosesAndReports)
{
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_EQ(Socket->State(), wsConnecting);
    EXPECT_EQ(MessageOf([&] { Socket->SendStr("x"); }),
              QStringLiteral("Socket is not connected (#10057 in Send)"));
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_TRUE(Events->Has("closed:10057"));
    PumpPending();
    EXPECT_FALSE(Events->Has("connected:0")) << "the attempt's notifications are stale now";
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, BackgroundExceptionAbortsUnlessTheHandlerKeepsTheSocket)
{
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    QStringList seen;
    bool keep = true;
    Socket->OnBgException = [&](TObject *, Exception &E, bool &CanClose) {
        seen.append(E.Message());
        CanClose = !keep;
    };
    PostMessage(Socket->Handle(), Socket->TestExceptionMsg(), 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], QStringLiteral("Test exception in WSocket"));
    EXPECT_EQ(Socket->State(), wsConnected);
    keep = false;
    PostMessage(Socket->Handle(), Socket->TestExceptionMsg(), 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, CloseDelayedClosesFromTheMessageLoopAndIsLogged)
{
    TNetLogger logger(nullptr);
    QStringList trace;
    logger.SetLogOptions({loDestEvent, loWsockInfo});
    logger.SetOnNetLogEvent([&](TObject *, TLogOption, const QString &Msg) { trace.append(Msg); });
    Socket->SetNetLogger(&logger);
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    Socket->CloseDelayed();
    EXPECT_EQ(Socket->State(), wsConnected);
    ASSERT_TRUE(WaitFor("closed:0"));
    EXPECT_EQ(trace.value(0),
              QStringLiteral("TWSocket will connect to 127.0.0.1:") + peer.PortText());
    ASSERT_EQ(trace.size(), 2);
    EXPECT_TRUE(trace[1].contains(QStringLiteral(" TCustomWSocket.Shutdown 1 ")))
        << trace[1].toStdString();
    Socket->SetNetLogger(nullptr);
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, AbortEndsTheConnectionAtOnce)
{
    TLoopbackPeer peer(WaitForEnd());
    Aim(peer.Port());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    Socket->SendStr("never sent");
    Socket->Abort();
    EXPECT_EQ(Socket->State(), wsClosed);
    EXPECT_EQ(Socket->BufferedByteCount(), 0);
    EXPECT_EQ(Events->Lines().mid(Events->Lines().indexOf(QStringLiteral("state:wsClosed"))),
              Lines({"state:wsClosed", "closed:0"}));
    EXPECT_EQ(Socket->LingerOnOff, wsLingerOn) << "back to the default after the close";
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocketConnectTest, DottedAddressesResolveInsideTheCall)
{
    Socket->DnsLookup(QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Events->Lines(), QStringList{QStringLiteral("dns:0")});
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("10.0.0.1"));

    // The broadcast address is not taken as a dotted address here: it is looked up.
    Events->Log.Clear();
    Socket->DnsLookup(QStringLiteral("255.255.255.255"));
    EXPECT_TRUE(Events->Lines().isEmpty());
    ASSERT_TRUE(WaitFor("dns:0"));
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("255.255.255.255"));

    EXPECT_EQ(MessageOf([&] { Socket->DnsLookup(QString()); }),
              QStringLiteral("DNS lookup: invalid host name."));
    Events->CatchErrors();
    Events->Log.Clear();
    Socket->DnsLookup(QString());
    EXPECT_EQ(Events->Lines().value(1), QStringLiteral("dns:10022"));
}

TEST_F(SocketConnectTest, LookupsOfNamesTheirCancelAndTheirReplacement)
{
    Socket->DnsLookup(QStringLiteral("mail.test"));
    ASSERT_TRUE(WaitFor("dns:0"));
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("10.9.8.7"));
    ASSERT_EQ(Socket->DnsResultList()->Count(), 2);
    EXPECT_EQ(Socket->DnsResultList()->Strings(1), QStringLiteral("10.9.8.6"));

    Events->Log.Clear();
    Socket->DnsLookup(QStringLiteral("missing.test"));
    ASSERT_TRUE(WaitFor("dns:11001"));

    // A second lookup replaces a pending one without a report for the first.
    Events->Log.Clear();
    Table->Add("slow.test", {"10.1.1.1"});
    Table->Hold("slow.test");
    std::atomic<bool> slowEnded = false;
    socket_test::StartTracedLookup(slowEnded,
                                   [&] { Socket->DnsLookup(QStringLiteral("slow.test")); });
    Socket->DnsLookup(QStringLiteral("mail.test"));
    ASSERT_TRUE(WaitFor("dns:0"));
    Table->Release("slow.test");
    ASSERT_TRUE(PumpUntil([&] { return slowEnded.load(); }));
    socket_test::PumpPending();
    EXPECT_EQ(Events->Lines(), QStringList{QStringLiteral("dns:0")});
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("10.9.8.7"));

    // Cancelling reports 10004.
    Events->Log.Clear();
    Table->Hold("slow.test");
    Socket->DnsLookup(QStringLiteral("slow.test"));
    Socket->CancelDnsLookup();
    EXPECT_EQ(Events->Lines(), QStringList{QStringLiteral("dns:10004")});
    Socket->CancelDnsLookup();
    EXPECT_EQ(Events->Lines().size(), 1);
}

TEST_F(SocketConnectTest, ReverseLookups)
{
    Socket->ReverseDnsLookup(QStringLiteral("10.9.8.7"));
    ASSERT_TRUE(WaitFor("dns:0"));
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("mail.test"));
    ASSERT_EQ(Socket->DnsResultList()->Count(), 2);
    EXPECT_EQ(Socket->DnsResultList()->Strings(1), QStringLiteral("smtp.test"));

    Events->Log.Clear();
    Socket->ReverseDnsLookupSync(QStringLiteral("10.9.8.6"));
    EXPECT_EQ(Events->Lines(), QStringList{QStringLiteral("dns:0")});
    EXPECT_EQ(Socket->DnsResult(), QStringLiteral("mail.test"));
    Socket->ReverseDnsLookupSync(QStringLiteral("10.1.2.3"));
    EXPECT_EQ(Events->Lines().value(1), QStringLiteral("dns:11001"));
    EXPECT_EQ(MessageOf([&] { Socket->ReverseDnsLookupSync(QString(300, QLatin1Char('1'))); }),
              QStringLiteral("Reverse DNS Lookup: Invalid host name."));
}

} // namespace
