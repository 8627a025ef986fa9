// Listening, accepting and adopting connections, datagrams and address queries on loopback.

#include "net/socket/sync_wsocket.h"
#include "socket_test_events.h"

#include <gtest/gtest.h>

#include <memory>

using namespace socket_test;

namespace {

void ListenOn(TWSocket &Socket, const char *Proto)
{
    Socket.SetAddr(QStringLiteral("127.0.0.1"));
    Socket.SetPort(QStringLiteral("0"));
    Socket.SetProto(QLatin1String(Proto));
    Socket.Listen();
}

TEST(SocketListen, AcceptedConnectionsAreAdoptedByAnotherSocket)
{
    TWSocket server(nullptr);
    TSocketEvents serverEvents(server);
    std::unique_ptr<TWSocket> session;
    std::unique_ptr<TSocketEvents> sessionEvents;
    server.OnSessionAvailable = [&](TObject *, Word Err) {
        serverEvents.Log.Add(QStringLiteral("available:%1").arg(Err));
        session = std::make_unique<TWSocket>(nullptr);
        sessionEvents = std::make_unique<TSocketEvents>(*session);
        session->Dup(server.Accept());
    };
    ListenOn(server, "tcp");
    EXPECT_EQ(serverEvents.Lines(), Lines({"state:wsBound", "state:wsListening"}));
    const QString port = server.GetBoundPort();
    EXPECT_NE(port, QStringLiteral("0"));
    EXPECT_EQ(server.GetBoundAddr(), QStringLiteral("127.0.0.1"));

    TPeerClient client(port.toInt());
    ASSERT_TRUE(client.Connected());
    ASSERT_TRUE(PumpUntil([&] { return session != nullptr; }));
    EXPECT_EQ(session->State(), wsConnected);
    EXPECT_EQ(sessionEvents->Lines().value(0), QStringLiteral("state:wsConnected"));
    EXPECT_FALSE(sessionEvents->Has("connected:0")) << "an adopted connection is not reported";
    EXPECT_EQ(session->GetPeerAddr(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(server.State(), wsListening);

    client.Connection().Write("hello");
    ASSERT_TRUE(PumpUntil([&] { return sessionEvents->Received == "hello"; }));
    session->SendStr("world");
    EXPECT_EQ(client.Connection().Read(5), QByteArray("world"));
    client.Connection().Close();
    ASSERT_TRUE(PumpUntil([&] { return sessionEvents->Has("closed:0"); }));
}

TEST(SocketListen, RefusalsOfListenAndAccept)
{
    TWSocket socket(nullptr);
    EXPECT_EQ(MessageOf([&] { socket.Listen(); }),
              QStringLiteral("Invalid argument (#10022 in listen: port not assigned)"));
    socket.SetPort(QStringLiteral("0"));
    EXPECT_EQ(MessageOf([&] { socket.Listen(); }),
              QStringLiteral("Invalid argument (#10022 in listen: address not assigned)"));
    EXPECT_EQ(MessageOf([&] { socket.Accept(); }),
              QStringLiteral("Invalid argument (#10022 in not a listening socket)"));
    socket.OnError = [](TObject *) {};
    EXPECT_EQ(socket.Accept(), winsock::INVALID_SOCKET);
    // Address queries on a socket that is not connected answer "error" without a report.
    socket.OnError = nullptr;
    EXPECT_EQ(socket.GetPeerAddr(), QStringLiteral("error"));
    EXPECT_EQ(socket.GetBoundPort(), QStringLiteral("error"));
    EXPECT_EQ(MessageOf([&] { socket.Dup(0); }),
              QStringLiteral("Invalid argument (#10022 in Dup)"));

    // Binding a port that is taken fails; the caller's Close frees the handle the attempt made,
    // although the state never left wsClosed.
    TWSocket first(nullptr);
    ListenOn(first, "tcp");
    TWSocket second(nullptr);
    second.SetAddr(QStringLiteral("127.0.0.1"));
    second.SetPort(first.GetBoundPort());
    EXPECT_EQ(MessageOf([&] { second.Listen(); }),
              QStringLiteral("Address already in use (#10048 in Bind)"));
    EXPECT_EQ(second.State(), wsClosed);
    second.Close();
    EXPECT_EQ(second.HSocket(), winsock::INVALID_SOCKET);
}

TEST(SocketListen, DupOverAConnectionClosesItWithoutSessionClosed)
{
    TLoopbackPeer first([](TPeerConnection &c) { c.WaitForEnd(); });
    TWSocket socket(nullptr);
    TSocketEvents events(socket);
    socket.SetAddr(QStringLiteral("127.0.0.1"));
    socket.SetPort(first.PortText());
    socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return events.Has("connected:0"); }));

    TWSocket server(nullptr);
    winsock::TSocket accepted = winsock::INVALID_SOCKET;
    server.OnSessionAvailable = [&](TObject *, Word) { accepted = server.Accept(); };
    ListenOn(server, "tcp");
    TPeerClient client(server.GetBoundPort().toInt());
    ASSERT_TRUE(PumpUntil([&] { return accepted != winsock::INVALID_SOCKET; }));
    events.Log.Clear();
    socket.Dup(accepted);
    EXPECT_EQ(events.Lines(), Lines({"state:wsClosed", "state:wsConnected"}));
    EXPECT_TRUE(first.Join()) << "the first peer saw its connection end";
    socket.Close();
}

TEST(SocketListen, DatagramsBothWays)
{
    TWSocket server(nullptr);
    TSocketEvents serverEvents(server);
    QByteArray atServer;
    serverEvents.OnData = [&] {
        char buffer[64];
        winsock::TSockAddrIn from;
        Integer length = sizeof from;
        const Integer n = server.ReceiveFrom(buffer, sizeof buffer, from, length);
        if (n > 0) {
            atServer.append(buffer, n);
            server.SendTo(from, length, "pong", 4);
        }
    };
    QList<Integer> serverSends;
    server.OnSendData = [&](TObject *, Integer Bytes) { serverSends.append(Bytes); };
    ListenOn(server, "udp");
    EXPECT_EQ(serverEvents.Lines(),
              Lines({"state:wsBound", "state:wsListening", "state:wsConnected", "connected:0"}));

    TWSocket client(nullptr);
    TSocketEvents clientEvents(client);
    client.SetAddr(QStringLiteral("127.0.0.1"));
    client.SetPort(server.GetBoundPort());
    client.SetProto(QStringLiteral("udp"));
    client.Connect();
    EXPECT_EQ(clientEvents.Lines(), Lines({"state:wsOpened", "state:wsConnected", "connected:0"}));
    EXPECT_NE(client.LocalPort(), QStringLiteral("0")) << "bound to the port the system chose";
    client.SendStr("ping");
    ASSERT_TRUE(PumpUntil([&] { return clientEvents.Received == "pong"; }));
    EXPECT_EQ(atServer, QByteArray("ping"));
    EXPECT_EQ(serverSends, (QList<Integer>{4}));
    ASSERT_TRUE(PumpUntil([&] { return serverEvents.Has("sent:0"); }));
}

TEST(SocketListen, LocalAddressBindsBeforeConnecting)
{
    TLoopbackPeer peer([](TPeerConnection &c) { c.WaitForEnd(); });
    TWSocket socket(nullptr);
    TSocketEvents events(socket);
    socket.SetAddr(QStringLiteral("127.0.0.1"));
    socket.SetPort(peer.PortText());
    socket.SetLocalAddr(QStringLiteral("127.0.0.1"));
    socket.Connect();
    EXPECT_NE(socket.LocalPort(), QStringLiteral("0"));
    ASSERT_TRUE(PumpUntil([&] { return events.Has("connected:0"); }));
    EXPECT_EQ(socket.GetBoundPort(), socket.LocalPort());
    socket.Close();
    EXPECT_TRUE(peer.Join());
}

TEST(SocketListen, RawListenerForAProtocolName)
{
    TWSocket socket(nullptr);
    TSocketEvents events(socket);
    socket.SetAddr(QStringLiteral("127.0.0.1"));
    socket.SetPort(QStringLiteral("0"));
    socket.SetProto(QStringLiteral("RAW_icmp"));
    const QString failure = MessageOf([&] { socket.Listen(); });
    if (failure.contains(QStringLiteral("#10013"))) {
        GTEST_SKIP() << "raw sockets need privileges here";
    }
    EXPECT_EQ(failure, QStringLiteral("<no exception>"));
    EXPECT_EQ(events.Lines(),
              Lines({"state:wsBound", "state:wsListening", "state:wsConnected", "connected:0"}));
    socket.Close();
}

} // namespace
