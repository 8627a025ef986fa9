// The platform's sockets interface: asynchronous select, lookups, options and error numbers.

#include "platform/win/message_queue.h"
#include "platform/win/sockets/host_resolver.h"
#include "platform/win/sockets/winsock.h"
#include "platform/win/window_core.h"
#include "socket_test_support.h"

#include <QFile>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

using namespace winsock;
using socket_test::PumpPending;
using socket_test::PumpUntil;

namespace {

constexpr UINT kClientMsg = WM_USER + 10;
constexpr UINT kServerMsg = WM_USER + 11;
constexpr UINT kListenMsg = WM_USER + 12;
constexpr UINT kLookupMsg = WM_USER + 13;

struct TNote
{
    UINT Msg;
    WPARAM WParam;
    Word Event;
    Word Error;
};

class SocketPlatformTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TWSAData data;
        ASSERT_EQ(WSAStartup(0x0101, &data), 0);
        Window = AllocateHWnd([this](TMessage &m) {
            Notes.push_back({m.Msg, m.WParam, m.LParamLo(), m.LParamHi()});
        });
        Table = std::make_shared<TTableHostResolver>();
        Previous = SetHostResolver(Table);
    }

    void TearDown() override
    {
        Table->ReleaseAll();
        SetHostResolver(Previous);
        for (TSocket s : Sockets) {
            closesocket(s);
        }
        DeallocateHWnd(Window);
        WSACleanup();
    }

    TSocket NewSocket(Integer type = SOCK_STREAM)
    {
        const TSocket s = socket(AF_INET, type, 0);
        if (s != INVALID_SOCKET) {
            Sockets.push_back(s);
        }
        return s;
    }

    static TSockAddrIn Loopback(Word port)
    {
        TSockAddrIn a;
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.S_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    static const TSockAddr *Addr(const TSockAddrIn &a)
    {
        return reinterpret_cast<const TSockAddr *>(&a);
    }

    Word BoundPort(TSocket s)
    {
        TSockAddrIn a;
        Integer length = sizeof a;
        EXPECT_EQ(getsockname(s, reinterpret_cast<TSockAddr *>(&a), &length), 0);
        return ntohs(a.sin_port);
    }

    int Count(UINT msg, Word event) const
    {
        int n = 0;
        for (const TNote &note : Notes) {
            n += note.Msg == msg && note.Event == event ? 1 : 0;
        }
        return n;
    }

    const TNote *Find(UINT msg, Word event) const
    {
        for (const TNote &note : Notes) {
            if (note.Msg == msg && note.Event == event) {
                return &note;
            }
        }
        return nullptr;
    }

    // A connected pair (client selected on kClientMsg, server on kServerMsg).
    void ConnectPair(TSocket &client, TSocket &server, Integer clientEvents)
    {
        const TSocket listener = NewSocket();
        ASSERT_EQ(bind(listener, Addr(Loopback(0)), sizeof(TSockAddrIn)), 0);
        ASSERT_EQ(listen(listener, 5), 0);
        ASSERT_EQ(WSAAsyncSelect(listener, Window, kListenMsg, FD_ACCEPT), 0);
        client = NewSocket();
        ASSERT_EQ(WSAAsyncSelect(client, Window, kClientMsg, clientEvents), 0);
        EXPECT_EQ(connect(client, Addr(Loopback(BoundPort(listener))), sizeof(TSockAddrIn)),
                  SOCKET_ERROR);
        EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
        ASSERT_TRUE(
            PumpUntil([&] { return Find(kListenMsg, FD_ACCEPT) && Find(kClientMsg, FD_CONNECT); }));
        TSockAddrIn peer;
        Integer length = sizeof peer;
        server = accept(listener, reinterpret_cast<TSockAddr *>(&peer), &length);
        ASSERT_NE(server, INVALID_SOCKET);
        Sockets.push_back(server);
        EXPECT_EQ(peer.sin_addr.S_addr, htonl(INADDR_LOOPBACK));
        ASSERT_EQ(WSAAsyncSelect(server, Window, kServerMsg, FD_READ | FD_WRITE | FD_CLOSE), 0);
    }

    HWND Window = nullptr;
    std::vector<TNote> Notes;
    std::vector<TSocket> Sockets;
    std::shared_ptr<TTableHostResolver> Table;
    std::shared_ptr<IHostResolver> Previous;
};

TEST_F(SocketPlatformTest, StartupGrantsTheRequestedVersionUpToTwoPointTwo)
{
    TWSAData data;
    EXPECT_EQ(WSAStartup(0x0000, &data), WSAVERNOTSUPPORTED);
    ASSERT_EQ(WSAStartup(0x0303, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0202);
    EXPECT_EQ(data.wHighVersion, 0x0202);
    ASSERT_EQ(WSAStartup(0x0101, &data), 0);
    EXPECT_EQ(data.wVersion, 0x0101);
    EXPECT_EQ(WSACleanup(), 0);
    EXPECT_EQ(WSACleanup(), 0);
}

TEST_F(SocketPlatformTest, ConnectionReportsEachNetworkEventOnceUntilReEnabled)
{
    TSocket client = INVALID_SOCKET;
    TSocket server = INVALID_SOCKET;
    ConnectPair(client, server, FD_CONNECT | FD_READ | FD_WRITE | FD_CLOSE);
    ASSERT_FALSE(HasFatalFailure());
    // Handles are never descriptors and never repeat.
    EXPECT_GT(client, 0x100);
    EXPECT_NE(client, server);

    ASSERT_TRUE(
        PumpUntil([&] { return Find(kClientMsg, FD_WRITE) && Find(kServerMsg, FD_WRITE); }));
    EXPECT_EQ(Find(kClientMsg, FD_CONNECT)->Error, 0);
    EXPECT_EQ(Find(kClientMsg, FD_CONNECT)->WParam, static_cast<WPARAM>(client));

    ASSERT_EQ(send(server, "hello", 5, 0), 5);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_READ) != nullptr; }));
    ASSERT_EQ(send(server, "world", 5, 0), 5);
    PumpPending();
    EXPECT_EQ(Count(kClientMsg, FD_READ), 1) << "FD_READ waits for a recv to re-enable it";

    char buffer[16] = {};
    ASSERT_EQ(recv(client, buffer, 3, 0), 3);
    ASSERT_TRUE(PumpUntil([&] { return Count(kClientMsg, FD_READ) == 2; }));
    Cardinal waiting = 0;
    ASSERT_EQ(ioctlsocket(client, FIONREAD, &waiting), 0);
    EXPECT_EQ(waiting, 7u);
    ASSERT_EQ(recv(client, buffer, sizeof buffer, 0), 7);
    EXPECT_EQ(QByteArray(buffer, 7), QByteArray("loworld"));

    ASSERT_EQ(closesocket(server), 0);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_CLOSE) != nullptr; }));
    PumpPending();
    EXPECT_EQ(Count(kClientMsg, FD_CLOSE), 1);
    EXPECT_EQ(Find(kClientMsg, FD_CLOSE)->Error, 0);
    EXPECT_EQ(recv(client, buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(recv(server, buffer, sizeof buffer, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTSOCK);
}

TEST_F(SocketPlatformTest, CloseWithUnreadDataReportsReadThenClose)
{
    TSocket client = INVALID_SOCKET;
    TSocket server = INVALID_SOCKET;
    ConnectPair(client, server, FD_CONNECT | FD_READ | FD_CLOSE);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(send(server, "tail", 4, 0), 4);
    ASSERT_EQ(shutdown(server, SD_SEND), 0);
    EXPECT_EQ(send(server, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAESHUTDOWN);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_CLOSE) != nullptr; }));
    // The close is reported while the data still waits, after its read notification.
    EXPECT_EQ(Count(kClientMsg, FD_READ), 1);
    char buffer[8] = {};
    EXPECT_EQ(recv(client, buffer, sizeof buffer, 0), 4);
}

TEST_F(SocketPlatformTest, ResetIsAClosedNotificationWithTheError)
{
    TSocket client = INVALID_SOCKET;
    TSocket server = INVALID_SOCKET;
    ConnectPair(client, server, FD_CONNECT | FD_READ | FD_CLOSE);
    ASSERT_FALSE(HasFatalFailure());
    const TLinger hard{1, 0};
    ASSERT_EQ(setsockopt(server, SOL_SOCKET, SO_LINGER, &hard, sizeof hard), 0);
    TLinger read;
    Integer length = sizeof read;
    ASSERT_EQ(getsockopt(server, SOL_SOCKET, SO_LINGER, &read, &length), 0);
    EXPECT_EQ(read.l_onoff, 1);
    EXPECT_EQ(read.l_linger, 0);
    ASSERT_EQ(closesocket(server), 0);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_CLOSE) != nullptr; }));
    EXPECT_EQ(Find(kClientMsg, FD_CLOSE)->Error, WSAECONNRESET);
}

TEST_F(SocketPlatformTest, RefusedConnectionIsReportedByTheConnectNotification)
{
    const TSocket client = NewSocket();
    ASSERT_EQ(WSAAsyncSelect(client, Window, kClientMsg, FD_CONNECT | FD_WRITE | FD_CLOSE), 0);
    EXPECT_EQ(connect(client, Addr(Loopback(Word(socket_test::ClosedPort()))), 16), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEWOULDBLOCK);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_CONNECT) != nullptr; }));
    PumpPending();
    EXPECT_EQ(Find(kClientMsg, FD_CONNECT)->Error, WSAECONNREFUSED);
    EXPECT_EQ(Count(kClientMsg, FD_WRITE), 0);
    EXPECT_EQ(Count(kClientMsg, FD_CLOSE), 0);
    EXPECT_EQ(send(client, "x", 1, 0), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOTCONN);
}

TEST_F(SocketPlatformTest, UrgentDataHasItsOwnNotification)
{
    TSocket client = INVALID_SOCKET;
    TSocket server = INVALID_SOCKET;
    ConnectPair(client, server, FD_CONNECT | FD_READ | FD_OOB | FD_CLOSE);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(send(server, "!", 1, MSG_OOB), 1);
    ASSERT_TRUE(PumpUntil([&] { return Find(kClientMsg, FD_OOB) != nullptr; }));
    char c = 0;
    ASSERT_EQ(recv(client, &c, 1, MSG_OOB), 1);
    EXPECT_EQ(c, '!');
}

TEST_F(SocketPlatformTest, OptionsUseTheOriginalNumbers)
{
    const TSocket s = NewSocket();
    const Integer size = 65536;
    ASSERT_EQ(setsockopt(s, SOL_SOCKET, SO_RCVBUF, &size, sizeof size), 0);
    Integer value = 0;
    Integer length = sizeof value;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_RCVBUF, &value, &length), 0);
    EXPECT_GE(value, size);
    const Integer on = -1; // any non-zero value is true
    ASSERT_EQ(setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on), 0);
    ASSERT_EQ(getsockopt(s, IPPROTO_TCP, TCP_NODELAY, &value, &length), 0);
    EXPECT_EQ(value, 1);
    length = sizeof value;
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_TYPE, &value, &length), 0);
    EXPECT_EQ(value, SOCK_STREAM);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, 0x7777, &on, sizeof on), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAENOPROTOOPT);
    EXPECT_EQ(setsockopt(s, SOL_SOCKET, SO_SNDBUF, &on, 2), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);

    const TTcpKeepAlive keepAlive{1, 2500, 1000};
    Cardinal returned = 0;
    ASSERT_EQ(WSAIoctl(s, SIO_KEEPALIVE_VALS, &keepAlive, sizeof keepAlive, nullptr, 0, &returned),
              0);
    ASSERT_EQ(getsockopt(s, SOL_SOCKET, SO_KEEPALIVE, &value, &length), 0);
    EXPECT_EQ(value, 1);
    const Cardinal one = 1;
    EXPECT_EQ(WSAIoctl(s, SIO_RCVALL, &one, sizeof one, nullptr, 0, &returned), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEOPNOTSUPP);
    EXPECT_EQ(socket(AF_UNSPEC, SOCK_STREAM, 0), INVALID_SOCKET);
    EXPECT_EQ(WSAGetLastError(), WSAEAFNOSUPPORT);
}

TEST_F(SocketPlatformTest, AsynchronousLookupWritesTheEntryIntoTheCallersBuffer)
{
    Table->Add("host.test", {"10.1.2.3", "10.1.2.4"}, {"alias.test"});
    alignas(THostEnt) char buffer[MAXGETHOSTSTRUCT] = {};
    const THandle handle
        = WSAAsyncGetHostByName(Window, kLookupMsg, "HOST.test", buffer, sizeof buffer);
    ASSERT_NE(handle, 0u);
    ASSERT_TRUE(PumpUntil([&] { return !Notes.empty(); }));
    EXPECT_EQ(Notes[0].WParam, handle);
    EXPECT_EQ(Notes[0].Error, 0);
    const auto *entry = reinterpret_cast<const THostEnt *>(buffer);
    EXPECT_STREQ(entry->h_name, "host.test");
    EXPECT_STREQ(entry->h_aliases[0], "alias.test");
    EXPECT_EQ(entry->h_aliases[1], nullptr);
    ASSERT_NE(entry->h_addr_list[1], nullptr);
    TInAddr a;
    std::memcpy(&a, entry->h_addr_list[1], 4);
    EXPECT_STREQ(inet_ntoa(a), "10.1.2.4");
    EXPECT_EQ(entry->h_addr_list[2], nullptr);

    // Too small a buffer is left alone; the answer says how much is needed.
    char small[16] = {};
    Notes.clear();
    ASSERT_NE(WSAAsyncGetHostByName(Window, kLookupMsg, "host.test", small, sizeof small), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !Notes.empty(); }));
    EXPECT_EQ(Notes[0].Error, WSAENOBUFS);
    EXPECT_GT(Notes[0].Event, sizeof small);
    EXPECT_EQ(QByteArray(small, sizeof small), QByteArray(sizeof small, '\0'));

    Notes.clear();
    ASSERT_NE(WSAAsyncGetHostByName(Window, kLookupMsg, "missing.test", buffer, sizeof buffer), 0u);
    ASSERT_TRUE(PumpUntil([&] { return !Notes.empty(); }));
    EXPECT_EQ(Notes[0].Error, WSAHOST_NOT_FOUND);
}

TEST_F(SocketPlatformTest, CancelledLookupReportsNothingAndLeavesTheBufferAlone)
{
    Table->Add("slow.test", {"10.0.0.9"});
    Table->Hold("slow.test");
    alignas(THostEnt) char buffer[MAXGETHOSTSTRUCT] = {};
    std::atomic<bool> firstEnded = false;
    THandle first = 0;
    socket_test::StartTracedLookup(firstEnded, [&] {
        first = WSAAsyncGetHostByName(Window, kLookupMsg, "slow.test", buffer, sizeof buffer);
    });
    ASSERT_NE(first, 0u);
    ASSERT_TRUE(PumpUntil([&] { return Table->LookupCount("slow.test") == 1; }));
    EXPECT_EQ(WSACancelAsyncRequest(first), 0);
    EXPECT_EQ(WSACancelAsyncRequest(first), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEINVAL);
    // A dotted address answers itself, without asking the resolver.
    const THandle second
        = WSAAsyncGetHostByName(Window, kLookupMsg, "1.2.3.4", buffer, sizeof buffer);
    ASSERT_TRUE(PumpUntil([&] { return !Notes.empty(); }));
    EXPECT_EQ(Notes[0].WParam, second);
    Table->Release("slow.test");
    // Once its worker has let go of the cancelled lookup, anything it posted is in the queue.
    ASSERT_TRUE(PumpUntil([&] { return firstEnded.load(); }));
    PumpPending();
    ASSERT_EQ(Notes.size(), 1u);
    EXPECT_EQ(Table->LookupCount("1.2.3.4"), 0);
}

/// Threads of this process now.
int ThreadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:")) {
            return line.mid(8).trimmed().toInt();
        }
    }
    return -1;
}

TEST_F(SocketPlatformTest, LookupsShareABoundedSetOfWorkers)
{
    // A hundred lookups against a resolver that never answers hold a few threads, not a
    // hundred, and every one of them can be cancelled.
    Table->Add("slow.test", {"10.0.0.9"});
    Table->Add("fast.test", {"10.0.0.1"});
    Table->Hold("slow.test");
    const int threadsBefore = ThreadCount();
    alignas(THostEnt) char buffer[MAXGETHOSTSTRUCT] = {};
    std::vector<THandle> handles;
    for (int i = 0; i < 100; ++i) {
        handles.push_back(
            WSAAsyncGetHostByName(Window, kLookupMsg, "slow.test", buffer, sizeof buffer));
        ASSERT_NE(handles.back(), 0u) << i;
    }
    // All four workers hold a lookup in the resolver before the cancels, so none is between
    // the queue and the resolver when they come (that one would still run, and count).
    ASSERT_TRUE(PumpUntil([&] { return Table->LookupCount("slow.test") == 4; }));
    EXPECT_LE(ThreadCount() - threadsBefore, 4);
    for (const THandle handle : handles) {
        EXPECT_EQ(WSACancelAsyncRequest(handle), 0);
    }
    const Integer started = Table->LookupCount("slow.test");
    EXPECT_LE(started, 4);

    // Behind the released workers only the next lookup runs; the cancelled ones that waited
    // never reach the resolver and none of them reports.
    alignas(THostEnt) char fastBuffer[MAXGETHOSTSTRUCT] = {};
    const THandle fast
        = WSAAsyncGetHostByName(Window, kLookupMsg, "fast.test", fastBuffer, sizeof fastBuffer);
    Table->Release("slow.test");
    ASSERT_TRUE(PumpUntil([&] { return !Notes.empty(); }));
    EXPECT_EQ(Notes[0].WParam, fast);
    EXPECT_EQ(Notes[0].Error, 0);
    EXPECT_EQ(Table->LookupCount("slow.test"), started);
}

TEST_F(SocketPlatformTest, LookupsBeyondTheQueueAreRefused)
{
    Table->Add("slow.test", {"10.0.0.9"});
    Table->Hold("slow.test");
    alignas(THostEnt) char buffer[MAXGETHOSTSTRUCT] = {};
    std::vector<THandle> handles;
    for (int i = 0; i < 1000; ++i) {
        const THandle handle
            = WSAAsyncGetHostByName(Window, kLookupMsg, "slow.test", buffer, sizeof buffer);
        if (handle == 0) {
            break;
        }
        handles.push_back(handle);
    }
    EXPECT_EQ(WSAGetLastError(), WSAENOBUFS);
    EXPECT_GE(handles.size(), 256u);
    EXPECT_LE(handles.size(), 260u);
    for (const THandle handle : handles) {
        WSACancelAsyncRequest(handle);
    }
    // Withdrawn lookups make room at once.
    EXPECT_NE(WSAAsyncGetHostByName(Window, kLookupMsg, "1.2.3.4", buffer, sizeof buffer), 0u);
}

TEST_F(SocketPlatformTest, BlockingLookupsAndTables)
{
    Table->Add("db.test", {"192.168.7.1"});
    const THostEnt *entry = gethostbyname("db.test");
    ASSERT_NE(entry, nullptr);
    Cardinal address = 0;
    std::memcpy(&address, entry->h_addr_list[0], 4);
    EXPECT_EQ(address, inet_addr("192.168.7.1"));
    const THostEnt *back = gethostbyaddr(reinterpret_cast<const char *>(&address), 4, AF_INET);
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back->h_name, "db.test");
    EXPECT_EQ(gethostbyname("nowhere.test"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSAHOST_NOT_FOUND);

    Table->SetHostName("box");
    char name[8] = {};
    ASSERT_EQ(winsock::gethostname(name, sizeof name), 0);
    EXPECT_STREQ(name, "box");
    EXPECT_EQ(winsock::gethostname(name, 3), SOCKET_ERROR);
    EXPECT_EQ(WSAGetLastError(), WSAEFAULT);

    const TServEnt *service = getservbyname("http", "tcp");
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(ntohs(static_cast<Word>(service->s_port)), 80);
    EXPECT_EQ(getservbyname("no-such-service", "tcp"), nullptr);
    EXPECT_EQ(WSAGetLastError(), WSANO_DATA);
    const TProtoEnt *protocol = getprotobyname("udp");
    ASSERT_NE(protocol, nullptr);
    EXPECT_EQ(protocol->p_proto, IPPROTO_UDP);

    EXPECT_EQ(inet_addr("1.2.3.x"), INADDR_NONE);
    EXPECT_EQ(ntohl(inet_addr("127.0.0.1")), INADDR_LOOPBACK);
}

} // namespace
