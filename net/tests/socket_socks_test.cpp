// SOCKS 4, 4A and 5 handshakes against a fake proxy on loopback.

#include "net/socket/sync_wsocket.h"
#include "platform/win/sockets/host_resolver.h"
#include "socket_test_events.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace socket_test;

namespace {

// One exchange of the fake proxy: read what the client sends, then answer.
struct TProxyStep
{
    int Read;
    QByteArray Write;
};

QByteArray Bytes(std::initializer_list<int> Values)
{
    QByteArray data;
    for (int v : Values) {
        data.append(static_cast<char>(v));
    }
    return data;
}

class SocksTest : public ::testing::Test
{
protected:
    SocksTest()
        : Table(std::make_shared<winsock::TTableHostResolver>())
        , Previous(winsock::SetHostResolver(Table))
        , Socket(std::make_unique<TWSocket>(nullptr))
        , Events(std::make_unique<TSocketEvents>(*Socket))
    {
        Table->Add("dest.test", {"10.9.8.7"});
    }
    ~SocksTest() override
    {
        Events.reset();
        Socket.reset();
        winsock::SetHostResolver(Previous);
    }

    // A proxy that runs the steps, records what it read and then waits for the end.
    TLoopbackPeer::TScript Proxy(std::vector<TProxyStep> Steps)
    {
        return [this, Steps](TPeerConnection &c) {
            for (const TProxyStep &step : Steps) {
                Seen += c.Read(step.Read);
                if (!step.Write.isEmpty()) {
                    c.Write(step.Write);
                }
            }
            c.WaitForEnd();
        };
    }

    void ConnectThrough(const TLoopbackPeer &Proxy, const char *Level)
    {
        Socket->SetSocksServer(QStringLiteral("127.0.0.1"));
        Socket->SetSocksPort(Proxy.PortText());
        Socket->SetSocksLevel(QLatin1String(Level));
        Socket->SetAddr(QStringLiteral("dest.test"));
        Socket->SetPort(QStringLiteral("80"));
        Socket->Connect();
    }

    bool WaitFor(const char *Line)
    {
        return PumpUntil([&] { return Events->Has(Line); });
    }

    // The events without the data-sent reports that every request of the handshake brings.
    QStringList Handshake() const
    {
        QStringList lines = Events->Lines();
        lines.removeAll(QStringLiteral("sent:0"));
        return lines;
    }

    std::shared_ptr<winsock::TTableHostResolver> Table;
    std::shared_ptr<winsock::IHostResolver> Previous;
    std::unique_ptr<TWSocket> Socket;
    std::unique_ptr<TSocketEvents> Events;
    QByteArray Seen;
};

const QByteArray kV5Connect = Bytes({5, 1, 0, 3, 9}) + "dest.test" + Bytes({0, 80});

TEST_F(SocksTest, Version5WithoutAuthenticationHandsOverTheDataAfterTheReply)
{
    TLoopbackPeer proxy(Proxy(
        {{3, Bytes({5, 0})}, {16, Bytes({5, 0, 0, 1, 10, 0, 0, 1, 0x1F, 0x90}) + "0123456789"}}));
    QByteArray first;
    Events->OnData = [&] { first = Socket->ReceiveStr(); };
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(PumpUntil([&] { return !first.isEmpty(); }));
    EXPECT_EQ(first, QByteArray("0123456789")) << "read from the reply buffer";
    EXPECT_EQ(Seen, Bytes({5, 1, 0}) + kV5Connect);
    EXPECT_EQ(Handshake(),
              Lines({"state:wsOpened",
                     "state:wsConnecting",
                     "state:wsConnected",
                     "socks-connected:0",
                     "connected:0",
                     "data:0"}));
    EXPECT_EQ(Socket->BoundAddr(), QStringLiteral("10.0.0.1"));
    EXPECT_EQ(Socket->BoundPort(), QStringLiteral("8080"));
    Socket->Close();
    EXPECT_TRUE(proxy.Join());
    // The proxy is forgotten at the close.
    EXPECT_TRUE(Socket->SocksServer().isEmpty());
    EXPECT_EQ(Socket->SocksLevel(), QStringLiteral("5"));
}

TEST_F(SocksTest, AHandlerThatClosesOnConnectedLeavesNoReplyBytesBehind)
{
    // The bytes that came with the proxy's reply belong to the session the handler ended: they
    // are not handed out after its close, nor to the next connection.
    TLoopbackPeer proxy(
        Proxy({{3, Bytes({5, 0})}, {16, Bytes({5, 0, 0, 1, 10, 0, 0, 1, 0x1F, 0x90}) + "stale"}}));
    bool closeOnConnected = true;
    const TSessionConnected record = Socket->OnSessionConnected;
    Socket->OnSessionConnected = [&](TObject *Sender, Word Err) {
        record(Sender, Err);
        if (closeOnConnected) {
            closeOnConnected = false;
            Socket->Close();
        }
    };
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(WaitFor("closed:0"));
    PumpPending();
    EXPECT_FALSE(Events->Has("data:0"));
    EXPECT_TRUE(proxy.Join());

    TLoopbackPeer peer([](TPeerConnection &c) {
        c.Write("fresh");
        c.WaitForEnd();
    });
    Events->Log.Clear();
    Socket->SetAddr(QStringLiteral("127.0.0.1"));
    Socket->SetPort(peer.PortText());
    Socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Events->Received.size() >= 5; }));
    EXPECT_EQ(Events->Received, QByteArray("fresh"));
    Socket->Close();
    EXPECT_TRUE(peer.Join());
}

TEST_F(SocksTest, Version5WithUserAndPassword)
{
    TLoopbackPeer proxy(Proxy({{3, Bytes({5, 2})},
                               {3 + 4 + 6, Bytes({1, 0})},
                               {16, Bytes({5, 0, 0, 3, 4}) + "host" + Bytes({0, 81})}}));
    Socket->SocksUsercode = QStringLiteral("user");
    Socket->SocksPassword = QStringLiteral("secret");
    Socket->SocksAuthentication = socksAuthenticateUsercode;
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(WaitFor("connected:0"));
    EXPECT_EQ(Seen, Bytes({5, 1, 2}) + Bytes({1, 4}) + "user" + Bytes({6}) + "secret" + kV5Connect);
    EXPECT_EQ(Handshake().mid(3),
              Lines({"socks-connected:0", "auth:start", "auth:success", "connected:0", "data:0"}));
    EXPECT_EQ(Socket->BoundAddr(), QStringLiteral("host"));
    EXPECT_EQ(Socket->BoundPort(), QStringLiteral("81"));
    Socket->Close();
    EXPECT_TRUE(proxy.Join());
}

TEST_F(SocksTest, Version5ServerThatNeedsNoAuthentication)
{
    TLoopbackPeer proxy(Proxy({{3, Bytes({5, 0})}, {16, Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 1})}}));
    Socket->SocksUsercode = QStringLiteral("user");
    Socket->SocksAuthentication = socksAuthenticateUsercode;
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(WaitFor("connected:0"));
    EXPECT_EQ(Seen, Bytes({5, 1, 2}) + kV5Connect) << "no user/password request";
    EXPECT_TRUE(Events->Has("auth:notrequired"));
    Socket->Close();
    EXPECT_TRUE(proxy.Join());
}

TEST_F(SocksTest, RepliesSplitIntoSingleBytesAreJoined)
{
    TGate methodRest;
    TGate statusRest;
    TLoopbackPeer proxy([&](TPeerConnection &c) {
        Seen += c.Read(3);
        c.Write(Bytes({5}));
        methodRest.Wait();
        c.Write(Bytes({2}));
        Seen += c.Read(3 + 1 + 1);
        c.Write(Bytes({1}));
        statusRest.Wait();
        c.Write(Bytes({0}));
        Seen += c.Read(16);
        c.Write(Bytes({5, 0, 0, 1, 1, 2, 3, 4, 0, 1}));
        c.WaitForEnd();
    });
    Socket->SocksUsercode = QStringLiteral("u");
    Socket->SocksPassword = QStringLiteral("p");
    Socket->SocksAuthentication = socksAuthenticateUsercode;
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 1; }));
    EXPECT_FALSE(Events->Has("auth:start"));
    methodRest.Open();
    ASSERT_TRUE(PumpUntil([&] { return Socket->ReadCount() == 3; }));
    EXPECT_TRUE(Events->Has("auth:start"));
    EXPECT_FALSE(Events->Has("auth:success"));
    statusRest.Open();
    ASSERT_TRUE(WaitFor("connected:0"));
    EXPECT_EQ(Seen, Bytes({5, 1, 2, 1, 1}) + "u" + Bytes({1}) + "p" + kV5Connect);
    Socket->Close();
    EXPECT_TRUE(proxy.Join());
}

TEST_F(SocksTest, Version4And4ARequests)
{
    const struct
    {
        const char *Level;
        QByteArray Request;
    } cases[] = {
        {"4", Bytes({4, 1, 0, 80, 10, 9, 8, 7}) + "joe" + Bytes({0})},
        {"4a", Bytes({4, 1, 0, 80, 0, 0, 0, 1}) + "joe" + Bytes({0}) + "dest.test" + Bytes({0})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Level);
        Seen.clear();
        Events->Log.Clear();
        Events->Received.clear();
        TLoopbackPeer proxy(Proxy(
            {{static_cast<int>(c.Request.size()), Bytes({0, 0x5A, 1, 2, 3, 4, 5, 6}) + "data"}}));
        Socket->SocksUsercode = QStringLiteral("joe");
        ConnectThrough(proxy, c.Level);
        EXPECT_EQ(Socket->SocksLevel(), QString::fromLatin1(c.Level).toUpper());
        ASSERT_TRUE(PumpUntil([&] { return Events->Received.endsWith("data"); }));
        EXPECT_EQ(Seen, c.Request);
        EXPECT_EQ(Handshake().mid(3, 2), Lines({"socks-connected:0", "connected:0"}));
        Socket->Close();
        EXPECT_TRUE(proxy.Join());
    }
}

TEST_F(SocksTest, FailureRepliesCloseWithTheirCodes)
{
    const QByteArray v5 = Bytes({5, 0});
    const struct
    {
        const char *Level;
        bool Auth;
        std::vector<TProxyStep> Steps;
        int Code;
        const char *Text;
    } cases[] = {
        {"5", false, {{3, Bytes({4, 0})}}, 20002, "socks version error"},
        {"5", false, {{3, "HTTP/1.0 400 Bad Request\r\n"}}, 20002, "socks version error"},
        {"5", false, {{3, Bytes({5, 0xFF})}}, 20003, "authentification method not acceptable"},
        {"5", true, {{3, Bytes({5, 2})}, {5, Bytes({1, 1})}}, 20015, "socks authentication failed"},
        {"5", true, {{3, Bytes({5, 2})}, {5, Bytes({2, 0})}}, 20002, "socks version error"},
        {"5", true, {{3, Bytes({5, 2})}, {5, Bytes({1, 0, 0})}}, 20001, "too much data availaible"},
        {"5", false, {{3, v5}, {16, Bytes({5, 1})}}, 20004, "general SOCKS server failure"},
        {"5", false, {{3, v5}, {16, Bytes({5, 2})}}, 20005, "connection not allowed by ruleset"},
        {"5", false, {{3, v5}, {16, Bytes({5, 3})}}, 20006, "network unreachable"},
        {"5", false, {{3, v5}, {16, Bytes({5, 4})}}, 20007, "host unreachable"},
        {"5", false, {{3, v5}, {16, Bytes({5, 5})}}, 20008, "connection refused"},
        {"5", false, {{3, v5}, {16, Bytes({5, 6})}}, 20009, "time to live expired"},
        {"5", false, {{3, v5}, {16, Bytes({5, 7})}}, 20010, "command not supported"},
        {"5", false, {{3, v5}, {16, Bytes({5, 8})}}, 20011, "address type not supported"},
        {"5", false, {{3, v5}, {16, Bytes({5, 9})}}, 20012, "unassigned error #9"},
        {"5", false, {{3, v5}, {16, Bytes({5, 0, 0, 4, 0})}}, 20011, "address type not supported"},
        {"5", false, {{3, v5}, {16, Bytes({6, 0})}}, 20002, "socks version error"},
        {"4",
         false,
         {{9, Bytes({0, 0x5B, 0, 0, 0, 0, 0, 0})}},
         20016,
         "request rejected or failed"},
        {"4", false, {{9, Bytes({0, 0x5C, 0, 0, 0, 0, 0, 0})}}, 20008, "connection refused"},
        {"4", false, {{9, Bytes({0, 0x5D, 0, 0, 0, 0, 0, 0})}}, 20015, "authentification failed"},
        {"4", false, {{9, Bytes({0, 0x99, 0, 0, 0, 0, 0, 0})}}, 20012, "unassigned error #153"},
        {"4", false, {{9, Bytes({1, 0x5A, 0, 0, 0, 0, 0, 0})}}, 20002, "socks version error"},
    };
    for (const auto &c : cases) {
        const QString error
            = QStringLiteral("socks-error:%1:%2").arg(c.Code).arg(QLatin1String(c.Text));
        SCOPED_TRACE(error.toStdString());
        Events->Log.Clear();
        TLoopbackPeer proxy(Proxy(c.Steps));
        // User "u" and password "p" when authenticating (a 5-byte request); version 4
        // sends no user id.
        Socket->SocksUsercode = c.Auth ? QStringLiteral("u") : QString();
        Socket->SocksPassword = QStringLiteral("p");
        Socket->SocksAuthentication = c.Auth ? socksAuthenticateUsercode : socksNoAuthentication;
        ConnectThrough(proxy, c.Level);
        ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
        PumpPending();
        const QString code = QString::number(c.Code);
        QStringList tail = Handshake().mid(3);
        tail.removeAll(QStringLiteral("auth:start"));
        tail.removeAll(QStringLiteral("socks-connected:0"));
        EXPECT_EQ(tail,
                  QStringList({error,
                               QStringLiteral("connected:") + code,
                               QStringLiteral("state:wsClosed"),
                               QStringLiteral("closed:") + code}));
        EXPECT_TRUE(proxy.Join());
    }
}

TEST_F(SocksTest, UnresolvableVersion4DestinationClosesWithoutConnected)
{
    TLoopbackPeer proxy([](TPeerConnection &c) { c.WaitForEnd(); });
    Socket->SetSocksServer(QStringLiteral("127.0.0.1"));
    Socket->SetSocksPort(proxy.PortText());
    Socket->SetSocksLevel(QStringLiteral("4"));
    Socket->SetAddr(QStringLiteral("unknown.test"));
    Socket->SetPort(QStringLiteral("80"));
    Socket->Connect();
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    PumpPending();
    EXPECT_EQ(Handshake().mid(3),
              QStringList({QStringLiteral("socks-connected:0"),
                           QStringLiteral("socks-error:20017:ESocketException Winsock Resolve "
                                          "Host: Cannot convert host address 'unknown.test' - "
                                          "Host not found (#11001)"),
                           QStringLiteral("state:wsClosed"),
                           QStringLiteral("closed:20017")}));
    EXPECT_TRUE(proxy.Join());
}

TEST_F(SocksTest, ProxyThatEndsTheSessionMidway)
{
    // During authentication the close reports the failure first.
    {
        TLoopbackPeer proxy([](TPeerConnection &c) {
            c.Read(3);
            c.Write(Bytes({5, 2}));
            c.Read(5);
            c.Close();
        });
        Socket->SocksUsercode = QStringLiteral("u");
        Socket->SocksPassword = QStringLiteral("p");
        Socket->SocksAuthentication = socksAuthenticateUsercode;
        ConnectThrough(proxy, "5");
        ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
        const QStringList lines = Handshake();
        EXPECT_EQ(lines.mid(lines.indexOf(QStringLiteral("auth:start")) + 1),
                  Lines({"auth:failure", "closed:0", "state:wsClosed"}));
        EXPECT_TRUE(proxy.Join());
    }
    // A reset in the middle of a reply ends the handshake with the reset's error.
    Events->Log.Clear();
    Socket->SocksAuthentication = socksNoAuthentication;
    TLoopbackPeer proxy([](TPeerConnection &c) {
        c.Read(3);
        c.Write(Bytes({5, 0}));
        c.Read(16);
        c.Write(Bytes({5, 0, 0}));
        c.Reset();
    });
    ConnectThrough(proxy, "5");
    ASSERT_TRUE(PumpUntil([&] { return Socket->State() == wsClosed; }));
    PumpPending();
    EXPECT_EQ(Events->Lines().filter(QStringLiteral("closed:")).size(), 1);
    EXPECT_FALSE(Events->Has("connected:0"));
    EXPECT_TRUE(proxy.Join());
}

TEST_F(SocksTest, SettingsAndRefusals)
{
    Socket->SetSocksLevel(QStringLiteral("4a"));
    EXPECT_EQ(Socket->SocksLevel(), QStringLiteral("4A"));
    EXPECT_EQ(MessageOf([&] { Socket->SetSocksLevel(QStringLiteral("6")); }),
              QStringLiteral("Invalid socks level. Must be 4, 4A or 5."));
    Socket->SetSocksServer(QStringLiteral(" 127.0.0.1 "));
    EXPECT_EQ(Socket->SocksServer(), QStringLiteral("127.0.0.1"));
    Socket->SetPort(QStringLiteral("0"));
    Socket->SetAddr(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(MessageOf([&] { Socket->Listen(); }),
              QStringLiteral("Listening is not supported thru socks server"));
    Socket->SetProto(QStringLiteral("udp"));
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("TCP is the only protocol supported thru socks server"));

    // Values that would overflow a request are refused before any connection is made.
    TLoopbackPeer proxy([](TPeerConnection &c) { c.WaitForEnd(); });
    Socket->SetProto(QStringLiteral("tcp"));
    Socket->SetSocksPort(proxy.PortText());
    Socket->SetSocksLevel(QStringLiteral("5"));
    Socket->SocksAuthentication = socksAuthenticateUsercode;
    Socket->SocksUsercode = QString(100, QLatin1Char('u'));
    Socket->SocksPassword = QString(100, QLatin1Char('p'));
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("Socks user code, password or host name too long"));
    EXPECT_EQ(Socket->State(), wsClosed);
    Socket->SocksPassword.clear();
    Socket->SetAddr(QString(130, QLatin1Char('h')));
    EXPECT_EQ(MessageOf([&] { Socket->Connect(); }),
              QStringLiteral("Socks user code, password or host name too long"));
    EXPECT_FALSE(proxy.Accepted());
    {
        TPeerClient release(proxy.Port()); // lets the idle proxy end at once
    }

    TLoopbackPeer other([](TPeerConnection &c) { c.WaitForEnd(); });
    Socket->SetAddr(QStringLiteral("127.0.0.1"));
    Socket->SetPort(other.PortText());
    Socket->SetSocksServer(QString());
    Socket->Connect();
    ASSERT_TRUE(WaitFor("connected:0"));
    EXPECT_EQ(MessageOf([&] { Socket->SetSocksServer(QStringLiteral("1.2.3.4")); }),
              QStringLiteral("Can't change socks server if not closed"));
    EXPECT_EQ(MessageOf([&] { Socket->SetSocksPort(QStringLiteral("1080")); }),
              QStringLiteral("Can't change socks port if not closed"));
    EXPECT_EQ(MessageOf([&] { Socket->SetSocksLevel(QStringLiteral("4")); }),
              QStringLiteral("Can't change socks level if not closed"));
    Socket->Close();
    EXPECT_TRUE(other.Join());
}

} // namespace
