// The HTTP client under failing conditions: a document that cannot be stored, a server or a
// resolver that stays silent, and the synchronous requests' reports of both.

#include "http_client_events.h"
#include "http_test_server.h"
#include "net/socket/sync_wsocket.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/string_list.h"
#include "platform/win/message_queue.h"
#include "platform/win/sockets/host_resolver.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"

#include <gtest/gtest.h>

namespace {

using http_test::Lines;
using http_test::LocalUrl;
using http_test::ReadRequest;
using http_test::THttpEvents;
using http_test::TPeerConnection;
using http_test::TScriptServer;

/// A stream on a disk that fills up: it takes Room bytes, then writes nothing more.
class TFullDiskStream : public TMemoryStream
{
public:
    explicit TFullDiskStream(Integer Room)
        : FRoom(Room)
    {}
    Integer Write(const void *Buffer, Integer Count) override
    {
        const Integer n = std::min(Count, FRoom);
        FRoom -= n;
        return TMemoryStream::Write(Buffer, n);
    }

private:
    Integer FRoom;
};

TEST(HttpClientFaults, FailingDocumentWriteEndsTheRequestOnceWithAnError)
{
    const QByteArray body = QByteArray("0123456789").repeated(50);
    const QByteArray chunked = "1f4\r\n" + body + "\r\n0\r\n\r\n";
    const struct
    {
        const char *Name;
        QByteArray Response;
        bool ThrowingHandler; // else the stream fills up
        Integer Room;
    } cases[] = {
        {"full disk, length", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + body, false, 100},
        {"full disk at the last byte",
         "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + body,
         false,
         499},
        {"full disk, chunks",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked,
         false,
         0},
        {"handler, length", "HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n" + body, true, 0},
        {"handler, up to the close", "HTTP/1.0 200 OK\r\n\r\n" + body, true, 0},
    };
    for (const auto &c : cases) {
        // The server outlives the client, whose end closes the kept-alive second connection, so
        // that the server's wait for that end returns at once.
        TScriptServer server(2, [&](TPeerConnection &conn, int Index) {
            ReadRequest(conn);
            conn.Write(Index == 0 ? c.Response
                                  : QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"));
            conn.WaitForEnd();
        });
        THttpCli client(nullptr);
        THttpEvents events(client);
        TFullDiskStream disk(c.Room);
        if (!c.ThrowingHandler) {
            client.ResponseStream = &disk;
        } else {
            client.OnDocData = [](TObject *, const void *, Integer) {
                throw EWriteError(QStringLiteral("Stream write error"));
            };
        }
        client.SetRequestVer(QStringLiteral("1.1"));
        client.URL = LocalUrl(server, "/doc");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << c.Name << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.Only(QStringLiteral("done:")), Lines({"done:1:7"})) << c.Name;
        EXPECT_EQ(client.StatusText(),
                  QStringLiteral("Document could not be written: Stream write error"))
            << c.Name;
        EXPECT_EQ(client.State(), httpReady) << c.Name;
        EXPECT_EQ(client.CtrlSocket()->State(), wsClosed) << c.Name;
        socket_test::PumpPending();
        EXPECT_EQ(events.DoneCount, 1) << c.Name;

        // The client is whole: the next request goes out on a new connection and succeeds.
        client.OnDocData = nullptr;
        client.ResponseStream = &events.Document;
        events.Document.Clear();
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone(2)) << c.Name << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.LastError, 0) << c.Name;
        EXPECT_EQ(events.DocumentBytes(), QByteArray("ok")) << c.Name;
    }
}

/// Installs a table resolver for a test and takes it away again.
struct TResolverScope
{
    TResolverScope()
        : Previous(winsock::SetHostResolver(Table))
    {}
    ~TResolverScope()
    {
        Table->ReleaseAll();
        winsock::SetHostResolver(Previous);
    }
    std::shared_ptr<winsock::TTableHostResolver> Table
        = std::make_shared<winsock::TTableHostResolver>();
    std::shared_ptr<winsock::IHostResolver> Previous;
};

TEST(HttpClientFaults, SilentServerOrResolverTimesOut)
{
    TResolverScope resolver;
    resolver.Table->Add("silent.test", {"127.0.0.1"});
    resolver.Table->Hold("silent.test");
    TScriptServer server(1, [](TPeerConnection &conn, int) {
        ReadRequest(conn);
        conn.WaitForEnd(); // never answers
    });
    const struct
    {
        const char *Name;
        QString Url;
        THttpCliState Waiting;
    } cases[] = {
        {"server", LocalUrl(server, "/"), httpWaitingHeader},
        {"resolver", QStringLiteral("http://silent.test/"), httpDnsLookup},
    };
    for (const auto &c : cases) {
        testing_support::TFakeClock clock;
        THttpCli client(nullptr);
        THttpEvents events(client);
        client.Timeout = 5000;
        client.URL = c.Url;
        client.GetAsync();
        ASSERT_TRUE(socket_test::PumpUntil([&] { return client.State() == c.Waiting; })) << c.Name;
        clock.Advance(4999);
        socket_test::PumpPending();
        EXPECT_EQ(events.DoneCount, 0) << c.Name;
        events.Lines.clear();
        clock.Advance(1);
        ASSERT_TRUE(events.WaitDone()) << c.Name << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.Lines,
                  Lines({"state:httpAborting", "closed", "state:httpReady", "done:1:8"}))
            << c.Name;
        EXPECT_EQ(client.StatusText(),
                  QStringLiteral("Request timed out: nothing happened for 5000 ms"))
            << c.Name;
    }
}

TEST(HttpClientFaults, ProgressKeepsASlowResponseAlive)
{
    // The body comes in three pieces, each just within the limit of the previous one.
    testing_support::TFakeClock clock;
    socket_test::TGate next[2];
    TScriptServer server(1, [&](TPeerConnection &conn, int) {
        ReadRequest(conn);
        conn.Write("HTTP/1.0 200 OK\r\nContent-Length: 6\r\n\r\nab");
        for (auto &gate : next) {
            if (!gate.Wait()) {
                return;
            }
            conn.Write("cd");
        }
        conn.WaitForEnd();
    });
    THttpCli client(nullptr);
    THttpEvents events(client);
    client.Timeout = 1000;
    client.URL = LocalUrl(server, "/slow");
    client.GetAsync();
    for (int piece = 1; piece <= 3; ++piece) {
        ASSERT_TRUE(socket_test::PumpUntil([&] { return client.BodyBytesReceived() == 2 * piece; }))
            << piece;
        clock.Advance(999);
        if (piece < 3) {
            next[piece - 1].Open();
        }
    }
    ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
    EXPECT_EQ(events.LastError, 0);
    EXPECT_EQ(events.DocumentBytes(), QByteArray("abcdcd"));
}

TEST(HttpClientFaults, SynchronousRequestsReportTimeoutsAndUnreadableResponses)
{
    testing_support::TFakeClock clock;
    TScriptServer server(2, [](TPeerConnection &conn, int Index) {
        ReadRequest(conn);
        if (Index == 1) {
            conn.Write("HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nshort");
            conn.Close();
            return;
        }
        conn.WaitForEnd();
    });
    THttpCli client(nullptr);
    THttpEvents events(client);
    client.Timeout = 3000;
    // Once the request is out, the clock runs past the limit from a message served by the
    // synchronous wait itself.
    HWND advancer = AllocateHWnd([&](TMessage &m) {
        if (m.Msg == WM_USER) {
            clock.Advance(3000);
        }
    });
    client.OnStateChange = [&](TObject *) {
        if (client.State() == httpWaitingHeader) {
            PostMessage(advancer, WM_USER, 0, 0);
        }
    };
    client.URL = LocalUrl(server, "/stalled");
    try {
        client.Get();
        ADD_FAILURE() << "a stalled request succeeded";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Request timed out: nothing happened for 3000 ms"));
    }
    EXPECT_EQ(client.State(), httpReady);
    ASSERT_TRUE(events.WaitDone());
    EXPECT_EQ(events.LastError, HttpErrTimeout);

    // A body cut short is no success either, although the status said 200.
    client.OnStateChange = nullptr;
    client.URL = LocalUrl(server, "/short");
    try {
        client.Get();
        ADD_FAILURE() << "a short body counted as success";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.ErrorCode(), HttpErrBadResponse);
        EXPECT_EQ(E.Message(),
                  QStringLiteral("Connection closed before the response was complete"));
    }
    DeallocateHWnd(advancer);
}

} // namespace
