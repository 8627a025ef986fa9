// Host, port and protocol resolution, error texts and the interface's start and stop.

#include "net/socket/sync_wsocket.h"
#include "platform/win/sockets/host_resolver.h"
#include "socket_test_support.h"

#include <gtest/gtest.h>

#include <functional>

using socket_test::MessageOf;

namespace {

class ResolveTest : public ::testing::Test
{
protected:
    ResolveTest()
        : Table(std::make_shared<winsock::TTableHostResolver>())
        , Previous(winsock::SetHostResolver(Table))
    {}
    ~ResolveTest() override { winsock::SetHostResolver(Previous); }

    std::shared_ptr<winsock::TTableHostResolver> Table;
    std::shared_ptr<winsock::IHostResolver> Previous;
};

TEST(IsDottedIP, Table)
{
    const struct
    {
        const char *Text;
        bool Dotted;
    } cases[] = {
        {"1.2.3.4", true},
        {"  1.2.3.4  ", true},
        {"255.255.255.255", true},
        {"1.2.3", false},
        {"1.2.3.4.5", false},
        {"1..2.3", false},
        {"1.2.3.256", false},
        {"256.1.1.1", false},
        {".1.2.3", false},
        {"1.2.3.4x", false},
        {"1.2.3.", false},
        {"1.2.3.4 x", false},
        {"1.2.3.99999999999999", false},
        {"", false},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsDottedIP(QString::fromLatin1(c.Text)), c.Dotted) << c.Text;
    }
}

TEST(ErrorDesc, TextsAndNumbers)
{
    EXPECT_EQ(ErrorDesc(10061), QStringLiteral("Connection refused"));
    EXPECT_EQ(ErrorDesc(0), QStringLiteral("No Error"));
    EXPECT_EQ(ErrorDesc(11004), QStringLiteral("No Data"));
    EXPECT_EQ(ErrorDesc(12345), QStringLiteral("Not a WinSock error"));
    EXPECT_EQ(WinsockErrText(10060), QStringLiteral("Connection timed out (#10060)"));
    EXPECT_EQ(SystemErrText(10092),
              QStringLiteral("WinSock DLL cannot support this application (#10092)"));
    EXPECT_EQ(LeadingNumber(QStringLiteral("  80abc")), 80);
    EXPECT_EQ(LeadingNumber(QStringLiteral("x")), 0);
}

TEST_F(ResolveTest, HostsPortsAndProtocols)
{
    Table->Add("mail.test", {"10.9.8.7"});
    EXPECT_EQ(ResolveHost(QStringLiteral("mail.test")), winsock::inet_addr("10.9.8.7"));
    EXPECT_EQ(ResolveHost(QStringLiteral("255.255.255.255")), 0xFFFFFFFFu);
    EXPECT_EQ(MessageOf([] { ResolveHost(QString()); }),
              QStringLiteral("Winsock Resolve Host: '' Invalid Hostname."));
    EXPECT_EQ(MessageOf([] { ResolveHost(QStringLiteral("nowhere.test")); }),
              QStringLiteral("Winsock Resolve Host: Cannot convert host address 'nowhere.test' - "
                             "Host not found (#11001)"));
    // Not dotted (a part above 255), so it is a name, and not a known one.
    EXPECT_EQ(MessageOf([] { ResolveHost(QStringLiteral("256.1.1.1")); }),
              QStringLiteral("Winsock Resolve Host: Cannot convert host address '256.1.1.1' - "
                             "Host not found (#11001)"));
    EXPECT_EQ(Table->LookupCount("256.1.1.1"), 1);

    EXPECT_EQ(ResolvePort(QStringLiteral("80"), QStringLiteral("tcp")), 80);
    EXPECT_EQ(ResolvePort(QStringLiteral("smtp"), QStringLiteral("tcp")), 25);
    EXPECT_EQ(MessageOf([] { ResolvePort(QString(), QStringLiteral("tcp")); }),
              QStringLiteral("Winsock Resolve Port: Invalid Port."));
    EXPECT_EQ(MessageOf([] { ResolvePort(QStringLiteral("80"), QString()); }),
              QStringLiteral("Winsock Resolve Port: Invalid Proto."));
    EXPECT_EQ(
        MessageOf([] { ResolvePort(QStringLiteral("nosuchservice"), QStringLiteral("tcp")); }),
        QStringLiteral("Winsock Resolve Port: Cannot convert port 'nosuchservice' - No Data "
                       "(#11004)"));

    EXPECT_EQ(ResolveProto(QStringLiteral("UDP")), 17);
    EXPECT_EQ(ResolveProto(QStringLiteral("raw")), 255);
    EXPECT_EQ(ResolveProto(QStringLiteral("6")), 6);
    EXPECT_EQ(ResolveProto(QStringLiteral("icmp")), 1);
    EXPECT_EQ(MessageOf([] { ResolveProto(QString()); }),
              QStringLiteral("Winsock Resolve Proto: Invalid Protocol."));
    EXPECT_EQ(MessageOf([] { ResolveProto(QStringLiteral("bogus")); }),
              QStringLiteral("Winsock Resolve Proto: Cannot convert protocol 'bogus' - No Data "
                             "(#11004)"));
}

TEST_F(ResolveTest, LocalHostNameAndItsFailure)
{
    Table->SetHostName("workstation");
    EXPECT_EQ(LocalHostName(), QStringLiteral("workstation"));
    Table->SetHostName(QByteArray(), winsock::WSAENETDOWN);
    EXPECT_EQ(MessageOf([] { LocalHostName(); }), QStringLiteral("Winsock Get Host Name failed"));
}

TEST(WinsockBinding, VersionIsFixedWhileTheInterfaceRunsAndTheLastSocketStopsIt)
{
    auto socket = std::make_unique<TWSocket>(nullptr);
    socket->SetReqVerHigh(1);                       // unchanged: always accepted
    socket->DnsLookup(QStringLiteral("127.0.0.1")); // a platform call starts the interface
    ASSERT_TRUE(WinsockLoaded());
    socket->OnError = [](TObject *) {};
    socket->SetReqVerHigh(2);
    EXPECT_EQ(socket->ReqVerHigh(), 1);
    socket->OnError = nullptr;
    winsock::WSASetLastError(0);
    EXPECT_EQ(
        MessageOf([&] { socket->SetReqVerLow(2); }),
        QStringLiteral("No Error (#0 in SetReqVerLow: WinSock version can't be changed now)"));

    const Integer others = SocketCount() - 1;
    socket.reset();
    if (others == 0) {
        EXPECT_FALSE(WinsockLoaded());
        // Stopped: a new version is taken and used by the next start.
        ASSERT_TRUE(SetWinsockReqVerLow(2));
        {
            TWSocket next(nullptr);
            next.DnsLookup(QStringLiteral("127.0.0.1"));
            EXPECT_TRUE(WinsockLoaded());
            EXPECT_EQ(next.ReqVerLow(), 2);
        }
        EXPECT_TRUE(SetWinsockReqVerLow(1));
    }
}

TEST(WinsockBinding, AVersionThePlatformRefusesFailsTheStartOnce)
{
    UnloadWinsock();
    if (WinsockLoaded()) {
        GTEST_SKIP() << "another test's socket keeps the interface running";
    }
    ASSERT_TRUE(SetWinsockReqVerLow(0));
    ASSERT_TRUE(SetWinsockReqVerHigh(0));
    const QString message = MessageOf([] { LoadWinsock(); });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Winsock startup error wsock32.dll - ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("10092"))) << message.toStdString();
    // The failed start counts as loaded: the next use does not try it again.
    EXPECT_TRUE(WinsockLoaded());
    EXPECT_EQ(MessageOf([] { LoadWinsock(); }), QStringLiteral("<no exception>"));
    UnloadWinsock();
    EXPECT_FALSE(WinsockLoaded());
    EXPECT_TRUE(SetWinsockReqVerLow(1));
    EXPECT_TRUE(SetWinsockReqVerHigh(1));
}

} // namespace
