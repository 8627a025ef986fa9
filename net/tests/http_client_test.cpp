// The HTTP client against scripted loopback servers: event order, request text, body framing,
// keep-alive, failures and abort.

#include "http_client_events.h"
#include "http_test_server.h"
#include "net/socket/sync_wsocket.h"
#include "net/socket/winsock_binding.h"
#include "platform/fw/string_list.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/sockets/host_resolver.h"
#include "testing/support/fake_clock.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <gtest/gtest.h>

#include <future>

namespace {

using http_test::Lines;
using http_test::LocalUrl;
using http_test::ReadRequest;
using http_test::THttpEvents;
using http_test::TPeerConnection;
using http_test::TScriptServer;
using http_test::WriteInPieces;

class HttpClientTest : public ::testing::Test
{
protected:
    HttpClientTest()
        : Events(Client)
    {}

    THttpCli Client{nullptr};
    THttpEvents Events;
};

TEST_F(HttpClientTest, GoodGetRaisesItsEventsInOrder)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Type: Text/Plain\r\nContent-Length: 5\r\n\r\nhello");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/dir/index.html");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines,
              Lines({"state:httpNotConnected",
                     "state:httpDnsLookup",
                     "state:httpDnsLookupDone",
                     "state:httpConnected",
                     "connected",
                     "state:httpWaitingHeader",
                     "requestbegin",
                     "beforesend",
                     "requestend",
                     "headerbegin",
                     "headerdata",
                     "headerdata",
                     "headerdata",
                     "headerend",
                     "state:httpWaitingBody",
                     "docbegin",
                     "docdata",
                     "state:httpBodyReceived",
                     "docend",
                     "closed",
                     "state:httpReady",
                     "done:1:0"}));
    EXPECT_EQ(Events.Commands,
              (QStringList{QStringLiteral("GET /dir/index.html HTTP/1.0"),
                           QStringLiteral("Accept: image/gif, image/x-xbitmap, image/jpeg, "
                                          "image/pjpeg, */*"),
                           QStringLiteral("User-Agent: Mozilla/4.0 (compatible; NetClient)"),
                           QStringLiteral("Host: 127.0.0.1:") + server.PortText(),
                           QString()}));
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("hello"));
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.StatusText(), QStringLiteral("OK"));
    EXPECT_EQ(Client.ContentType(), QStringLiteral("text/plain"));
    EXPECT_EQ(Client.ContentLength(), 5);
    EXPECT_EQ(Client.DocumentName(), QStringLiteral("index.html"));
    EXPECT_EQ(Client.ResponseVersion(), QStringLiteral("1.0"));
    EXPECT_EQ(Client.ResponseHeader()->Count(), 3);
}

TEST_F(HttpClientTest, RequestHeaderCarriesTheOptionalLines)
{
    TScriptServer server(1, [&](TPeerConnection &c, int) {
        server.Record(ReadRequest(c));
        c.Write("HTTP/1.0 304 Not Modified\r\n\r\n");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/x");
    Client.Sender = QStringLiteral("me@example.org");
    Client.Reference = QStringLiteral("http://ref/");
    Client.Connection = QStringLiteral("close");
    Client.AcceptLanguage = QStringLiteral("en");
    Client.NoCache = true;
    Client.ProxyConnection = QStringLiteral("Keep-Alive");
    Client.ModifiedSince = EncodeDateTime(QDate(1994, 11, 6), QTime(8, 49, 37));
    Client.Cookie = QStringLiteral("a=b");
    Client.ContentRangeBegin = QStringLiteral("100");
    Client.SetOptions({httpoEnableContentCoding, httpoUseQuality});
    Client.OnBeforeHeaderSend = [](TObject *, const QString &Method, TStrings *Headers) {
        EXPECT_EQ(Method, QStringLiteral("GET"));
        Headers->Add(QStringLiteral("X-Extra: 1"));
    };
    // What a command handler leaves in a line is what goes out.
    Client.OnCommand = [](TObject *, QString &Line) {
        if (Line.startsWith(QLatin1String("User-Agent: "))) {
            Line = QStringLiteral("User-Agent: Changed/2");
        }
    };
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    const QByteArray expected
        = "GET /x HTTP/1.0\r\n"
          "From: me@example.org\r\n"
          "Accept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
          "Referer: http://ref/\r\n"
          "Connection: close\r\n"
          "Accept-Language: en\r\n"
          "Accept-Encoding: identity;q=0, *;q=0\r\n"
          "User-Agent: Changed/2\r\n"
          "Host: 127.0.0.1:"
          + server.PortText().toLatin1()
          + "\r\n"
            "Pragma: no-cache\r\n"
            "Proxy-Connection: Keep-Alive\r\n"
            "If-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\r\n"
            "Cookie: a=b\r\n"
            "Range: bytes=100-\r\n"
            "X-Extra: 1\r\n\r\n";
    EXPECT_EQ(server.Recorded(), expected);
    EXPECT_TRUE(Client.ContentRangeBegin.isEmpty());
    EXPECT_EQ(Client.StatusCode(), 304);
    EXPECT_EQ(Events.LastError, 0);
}

TEST_F(HttpClientTest, BodiesByLengthChunksAndCloseInAnyCutting)
{
    const QByteArray body = QByteArray("0123456789abcdef").repeated(300);
    QByteArray chunked;
    for (qsizetype pos = 0; pos < body.size(); pos += 1000) {
        const QByteArray piece = body.mid(pos, 1000);
        chunked += QByteArray::number(piece.size(), 16) + ";ext=1\r\n" + piece + "\r\n";
    }
    chunked += "0\r\n\r\n";
    const struct
    {
        const char *Name;
        QByteArray Response;
    } cases[] = {
        {"length", "HTTP/1.0 200 OK\r\nContent-Length: 4800\r\n\r\n" + body},
        {"chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunked},
        {"close", "HTTP/1.0 200 OK\r\n\r\n" + body},
        {"html", "<HTML>\r\n" + body},
    };
    for (const auto &c : cases) {
        for (unsigned seed = 1; seed <= 3; ++seed) {
            THttpCli client(nullptr);
            THttpEvents events(client);
            http_test::TReadPacer pacer;
            TScriptServer server(1, [&](TPeerConnection &conn, int) {
                ReadRequest(conn);
                WriteInPieces(conn, c.Response, seed, 700, pacer);
                if (QByteArray(c.Name) == "close" || QByteArray(c.Name) == "html") {
                    conn.Close();
                } else {
                    conn.WaitForEnd();
                }
            });
            client.URL = LocalUrl(server, "/doc");
            client.GetAsync();
            ASSERT_TRUE(socket_test::PumpUntil([&] {
                pacer.Report(client.CtrlSocket()->ReadCount());
                return events.DoneCount > 0;
            })) << c.Name
                << events.Lines.join(u',').toStdString();
            const QByteArray expected = QByteArray(c.Name) == "html" ? "<HTML>\r\n" + body : body;
            EXPECT_EQ(events.DocumentBytes(), expected) << c.Name << " seed " << seed;
            EXPECT_EQ(events.Delivered, expected) << c.Name;
            EXPECT_EQ(events.Only(QStringLiteral("docbegin")).size(), 1) << c.Name;
            EXPECT_EQ(events.Only(QStringLiteral("docend")).size(), 1) << c.Name;
            EXPECT_EQ(events.LastError, 0) << c.Name;
            EXPECT_EQ(client.State(), httpReady);
        }
    }
}

TEST_F(HttpClientTest, KeepAliveReusesTheConnection)
{
    TScriptServer server(2, [](TPeerConnection &c, int) {
        for (int i = 0; i < 2; ++i) {
            if (ReadRequest(c).isEmpty()) {
                return;
            }
            c.Write(
                i == 0
                    ? "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none"
                    : "HTTP/1.1 204 No Content\r\n\r\n");
        }
        c.WaitForEnd();
    });
    Client.SetRequestVer(QStringLiteral("1.1"));
    Client.URL = LocalUrl(server, "/a");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Only(QStringLiteral("headerbegin")).size(), 1);
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("one"));

    Events.Lines.clear();
    Client.URL = LocalUrl(server, "/b");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone(2));
    EXPECT_EQ(Events.Lines,
              Lines({"state:httpConnected",
                     "connected",
                     "state:httpWaitingHeader",
                     "requestbegin",
                     "beforesend",
                     "requestend",
                     "headerbegin",
                     "headerdata",
                     "headerend",
                     "state:httpReady",
                     "done:1:0"}));
    EXPECT_EQ(Client.StatusCode(), 204);
    EXPECT_EQ(server.Accepted(), 1);
    Client.CloseAsync();
    ASSERT_TRUE(Events.WaitDone(3));
    EXPECT_EQ(Client.CtrlSocket()->State(), wsClosed);
}

TEST_F(HttpClientTest, BytesAfterAFinishedResponseOnAKeptConnectionArePushed)
{
    std::promise<void> done;
    std::shared_future<void> doneSeen = done.get_future().share();
    // Declared before the server: on any way out the server is let go before it is joined.
    struct TRelease
    {
        std::promise<void> &Done;
        bool Released = false;
        void operator()()
        {
            if (!Released) {
                Released = true;
                Done.set_value();
            }
        }
        ~TRelease() { (*this)(); }
    } release{done};
    TScriptServer server(1, [doneSeen](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none");
        // Once the client has finished with the answer, the server says more unasked.
        doneSeen.wait();
        c.Write("stray line\r\n");
        c.WaitForEnd();
    });
    Client.SetRequestVer(QStringLiteral("1.1"));
    Client.URL = LocalUrl(server, "/a");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("one"));
    Events.Lines.clear();
    release();
    ASSERT_TRUE(
        socket_test::PumpUntil([&] { return !Events.Only(QStringLiteral("datapush")).isEmpty(); }));
    EXPECT_EQ(Events.Lines.first(), QStringLiteral("datapush"));
    EXPECT_EQ(Client.State(), httpReady);
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("one"));
    Client.CloseAsync();
    ASSERT_TRUE(Events.WaitDone(2));
}

TEST_F(HttpClientTest, OneDotZeroAnswerToAOneDotOneRequestClosesUnlessKeptAlive)
{
    const struct
    {
        const char *Name;
        QByteArray Connection;
        int Connections;
    } cases[] = {
        {"plain", "", 2},
        {"keep-alive", "Connection: Keep-Alive\r\n", 1},
        {"close", "Connection: close\r\n", 2},
    };
    for (const auto &c : cases) {
        // The server keeps every connection open: only the client decides to close it. The
        // client goes first, so that the server's script sees its connection end.
        TScriptServer server(2, [&](TPeerConnection &conn, int) {
            while (!ReadRequest(conn).isEmpty()) {
                conn.Write("HTTP/1.0 200 OK\r\n" + c.Connection + "Content-Length: 2\r\n\r\nok");
            }
        });
        THttpCli client(nullptr);
        THttpEvents events(client);
        client.SetRequestVer(QStringLiteral("1.1"));
        for (int i = 1; i <= 2; ++i) {
            client.URL = LocalUrl(server, "/again");
            client.GetAsync();
            ASSERT_TRUE(events.WaitDone(i)) << c.Name << events.Lines.join(u',').toStdString();
            EXPECT_EQ(events.LastError, 0) << c.Name;
        }
        EXPECT_EQ(server.Accepted(), c.Connections) << c.Name;
    }
}

TEST_F(HttpClientTest, RefusedConnectionEndsWithTheSocketError)
{
    Client.URL = QStringLiteral("http://127.0.0.1:") + QString::number(socket_test::ClosedPort())
                 + QStringLiteral("/");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines,
              Lines({"state:httpNotConnected",
                     "state:httpDnsLookup",
                     "state:httpDnsLookupDone",
                     "connected",
                     "closed",
                     "state:httpReady",
                     "done:1:10061"}));
    EXPECT_EQ(Client.StatusCode(), 404);
    EXPECT_EQ(Client.StatusText(), ErrorDesc(10061) + QStringLiteral(" (Error #10061)"));
}

TEST_F(HttpClientTest, OtherSchemesAreNotImplemented)
{
    Client.URL = QStringLiteral("https://127.0.0.1:1/");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines.mid(0, 5),
              Lines({"state:httpNotConnected",
                     "state:httpDnsLookup",
                     "state:httpDnsLookupDone",
                     "closed",
                     "state:httpReady"}));
    EXPECT_TRUE(Events.Lines.last().startsWith(QStringLiteral("done:1:")));
    EXPECT_EQ(Client.StatusCode(), 501);
    EXPECT_EQ(Client.StatusText(), QStringLiteral("Protocol \"https\" not implemented"));
}

TEST_F(HttpClientTest, ServerThatClosesEarlyIsAnError)
{
    const struct
    {
        const char *Name;
        QByteArray Response;
        Integer Status;
        Int64 Received;
    } cases[] = {
        {"nothing", "", 0, 0},
        {"half header", "HTTP/1.1 200 OK\r\nContent-", 200, 0},
        {"short body", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nabc", 200, 3},
        {"open chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10\r\nabc", 200, 3},
    };
    for (const auto &c : cases) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(1, [&](TPeerConnection &conn, int) {
            ReadRequest(conn);
            conn.Write(c.Response);
            conn.Close();
        });
        client.URL = LocalUrl(server, "/");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << c.Name << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.LastError, HttpErrBadResponse) << c.Name;
        EXPECT_EQ(client.StatusCode(), c.Status) << c.Name;
        EXPECT_EQ(client.StatusText(),
                  QStringLiteral("Connection closed before the response was complete"))
            << c.Name;
        EXPECT_EQ(client.BodyBytesReceived(), c.Received) << c.Name;
        EXPECT_EQ(events.Only(QStringLiteral("closed")).size(), 1) << c.Name;
        EXPECT_EQ(events.Lines.last(), QStringLiteral("done:1:4")) << c.Name;
    }
}

TEST_F(HttpClientTest, MalformedResponsesEndTheRequest)
{
    const struct
    {
        const char *Name;
        QByteArray Response;
        const char *Text;
    } cases[] = {
        {"status", "HTTP/1.1 2x0 OK\r\n\r\n", "Invalid status line"},
        {"chunk size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         "Chunked body: invalid chunk size"},
        {"huge chunk",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFF\r\n",
         "Chunked body: chunk size too large"},
        {"long line",
         "HTTP/1.1 200 OK\r\nX: " + QByteArray(70000, 'x'),
         "Response header too large"},
        {"many lines",
         "HTTP/1.1 200 OK\r\n" + QByteArray("X-A: b\r\n").repeated(9000),
         "Response header too large"},
    };
    for (const auto &c : cases) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(1, [&](TPeerConnection &conn, int) {
            ReadRequest(conn);
            conn.Write(c.Response);
            conn.WaitForEnd();
        });
        client.SetRequestVer(QStringLiteral("1.1"));
        client.URL = LocalUrl(server, "/");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << c.Name << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.LastError, HttpErrBadResponse) << c.Name;
        EXPECT_EQ(client.StatusText(), QLatin1String(c.Text)) << c.Name;
        EXPECT_EQ(client.State(), httpReady) << c.Name;
        EXPECT_TRUE(events.DocumentBytes().isEmpty()) << c.Name;
    }
}

TEST_F(HttpClientTest, HtmlDocumentNamedLikeAProgramGetsThePageExtension)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Type: Text/HTML\r\nContent-Length: 2\r\n\r\nhi");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/bin/setup.exe?x=1");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Client.DocumentName(), QStringLiteral("setup.htm"));
    EXPECT_EQ(Client.ContentType(), QStringLiteral("text/html"));
}

TEST_F(HttpClientTest, FirstLineThatIsNoStatusLine)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("ICY 200 OK\r\nX-A: b\r\n\r\n");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines.mid(9, 5),
              Lines({"headerbegin", "datapush2", "headerdata", "headerdata", "headerend"}));
    EXPECT_EQ(Client.StatusCode(), 0);
    EXPECT_EQ(Client.ResponseHeader()->Strings(0), QStringLiteral("ICY 200 OK"));
}

TEST_F(HttpClientTest, PostAndPutUploadTheBodyInBlocks)
{
    QByteArray body(20000, '\0');
    for (int i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>(i * 7);
    }
    const struct
    {
        const char *Method;
        void (THttpCli::*Start)();
    } cases[] = {{"POST", &THttpCli::PostAsync}, {"PUT", &THttpCli::PutAsync}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Method);
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(1, [&](TPeerConnection &peer, int) {
            server.Record(ReadRequest(peer));
            peer.Write("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok");
            peer.WaitForEnd();
        });
        TMemoryStream upload;
        upload.WriteBuffer(body.constData(), static_cast<Integer>(body.size()));
        upload.SetPosition(0);
        client.RequestBodyStream = &upload;
        client.URL = LocalUrl(server, "/form");
        (client.*c.Start)();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const QByteArray request = server.Recorded();
        const qsizetype headerEnd = request.indexOf("\r\n\r\n") + 4;
        EXPECT_TRUE(request.startsWith(QByteArray(c.Method) + " /form HTTP/1.0\r\n"));
        EXPECT_TRUE(request.contains("\r\nContent-Type: application/x-www-form-urlencoded\r\n"));
        EXPECT_TRUE(request.contains("\r\nContent-Length: 20000\r\n"));
        EXPECT_EQ(request.mid(headerEnd), body);
        EXPECT_EQ(
            events.Lines.filter(QRegularExpression(QStringLiteral("^send"))),
            Lines({"sendbegin", "senddata:8192", "senddata:8192", "senddata:3616", "sendend"}));
        EXPECT_EQ(client.BodyBytesSent(), 20000);
        EXPECT_EQ(events.DocumentBytes(), QByteArray("ok"));
    }
}

TEST_F(HttpClientTest, AbortWhileWaitingAndWhileIdle)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/slow");
    Client.GetAsync();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return Client.State() == httpWaitingHeader; }));
    Events.Lines.clear();
    Client.AbortRequest();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines, Lines({"state:httpAborting", "closed", "state:httpReady", "done:1:3"}));
    EXPECT_EQ(Client.StatusCode(), 404);
    EXPECT_EQ(Client.StatusText(), QStringLiteral("Connection aborted on request"));

    Events.Lines.clear();
    Client.AbortRequest();
    EXPECT_EQ(Events.Lines, Lines({"state:httpReady", "done:1:0"}));
    EXPECT_EQ(Client.StatusCode(), 200);
}

TEST_F(HttpClientTest, AbortFromAHeaderEventDropsTheRestOfTheResponse)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nX-A: 1\r\nX-B: 2\r\nContent-Length: 3\r\n\r\nabc");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/");
    Client.OnHeaderData = [this](TObject *) {
        Events.Add(QStringLiteral("headerdata"));
        if (Client.ResponseHeader()->Count() == 2) {
            Client.AbortRequest();
        }
    };
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines.mid(9),
              Lines({"headerbegin",
                     "headerdata",
                     "headerdata",
                     "state:httpAborting",
                     "headerend",
                     "closed",
                     "state:httpReady",
                     "done:1:3"}));
    EXPECT_TRUE(Events.DocumentBytes().isEmpty());
}

TEST_F(HttpClientTest, AbortAtTheEndOfTheHeaderDropsTheBodyAndLeavesTheClientReady)
{
    TScriptServer server(2, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nabc");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/");
    bool abort = true;
    Client.OnHeaderEnd = [&](TObject *) {
        Events.Add(QStringLiteral("headerend"));
        if (abort) {
            Client.AbortRequest();
        }
    };
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_TRUE(Events.DocumentBytes().isEmpty());
    EXPECT_EQ(Events.Lines.filter(QStringLiteral("done:")), Lines({"done:1:3"}));
    EXPECT_EQ(Client.State(), httpReady);

    // The next request runs whole on the same client.
    abort = false;
    Events.Lines.clear();
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone(2)) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines.filter(QStringLiteral("done:")), Lines({"done:1:0"}));
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("abc"));
}

TEST_F(HttpClientTest, RequestsThatCannotStart)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/");
    Client.GetAsync();
    try {
        Client.GetAsync();
        ADD_FAILURE() << "a second request started";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("HTTP component  is busy"));
        EXPECT_EQ(E.ErrorCode(), HttpErrBusy);
    }
    EXPECT_NE(Client.State(), httpReady);
    Client.AbortRequest();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();

    try {
        Client.PostAsync();
        ADD_FAILURE() << "a post without a body started";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("HTTP component has nothing to post or put"));
        EXPECT_EQ(E.ErrorCode(), HttpErrNoData);
    }
    try {
        Client.SetRequestVer(QStringLiteral("2.0"));
        ADD_FAILURE() << "version accepted";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("Insupported HTTP version"));
        EXPECT_EQ(E.ErrorCode(), HttpErrVersion);
    }
    EXPECT_EQ(Client.RequestVer(), QStringLiteral("1.0"));
}

TEST_F(HttpClientTest, SynchronousGetRaisesForAnErrorStatus)
{
    TScriptServer server(2, [](TPeerConnection &c, int Index) {
        ReadRequest(c);
        c.Write(Index == 0 ? "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"
                           : "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nhi");
        c.WaitForEnd();
    });
    Client.URL = LocalUrl(server, "/missing");
    try {
        Client.Get();
        ADD_FAILURE() << "no exception";
    } catch (const EHttpException &E) {
        EXPECT_EQ(E.ErrorCode(), 404);
        EXPECT_EQ(E.Message(), QStringLiteral("Not Found"));
    }
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.LastError, 0);
    Client.URL = LocalUrl(server, "/here");
    Client.Get();
    EXPECT_EQ(Client.StatusCode(), 200);
}

TEST_F(HttpClientTest, UnknownContentCodingIsDeliveredAsReceived)
{
    TScriptServer server(1, [](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Encoding: gzip\r\nSet-Cookie: id=7; path=/\r\n"
                "Content-Length: 4\r\n\r\n"
                + QByteArray("\x1f\x8b\x08\x00", 4));
        c.WaitForEnd();
    });
    Client.SetOptions({httpoEnableContentCoding});
    Client.URL = LocalUrl(server, "/z");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("\x1f\x8b\x08\x00", 4));
    EXPECT_EQ(Client.ContentEncoding(), QStringLiteral("gzip"));
    EXPECT_TRUE(Events.Lines.contains(QStringLiteral("cookie:id=7; path=/")));
    EXPECT_FALSE(Events.Commands.join(u'|').contains(QStringLiteral("Accept-Encoding")));
}

TEST_F(HttpClientTest, NameLookupFailureAndAbortWhileResolving)
{
    auto table = std::make_shared<winsock::TTableHostResolver>();
    table->Add("slow.test", {"127.0.0.1"});
    table->Hold("slow.test");
    table->SetError("nowhere.test", 11001);
    const auto previous = winsock::SetHostResolver(table);
    struct TRestore
    {
        std::shared_ptr<winsock::TTableHostResolver> Table;
        std::shared_ptr<winsock::IHostResolver> Previous;
        ~TRestore()
        {
            Table->ReleaseAll();
            winsock::SetHostResolver(Previous);
        }
    } restore{table, previous};

    Client.URL = QStringLiteral("http://nowhere.test/");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines,
              Lines({"state:httpNotConnected",
                     "state:httpDnsLookup",
                     "closed",
                     "state:httpReady",
                     "done:1:11001"}));
    EXPECT_EQ(Client.StatusCode(), 404);
    EXPECT_EQ(Client.StatusText(), QStringLiteral("can't resolve hostname to IP address"));

    Events.Lines.clear();
    Client.URL = QStringLiteral("http://slow.test/");
    Client.GetAsync();
    EXPECT_EQ(Client.State(), httpDnsLookup);
    Client.AbortRequest();
    ASSERT_TRUE(Events.WaitDone(2)) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines,
              Lines({"state:httpNotConnected",
                     "state:httpDnsLookup",
                     "state:httpAborting",
                     "closed",
                     "state:httpReady",
                     "done:1:3"}));
    EXPECT_EQ(Client.StatusText(), QStringLiteral("Connection aborted on request"));
}

TEST_F(HttpClientTest, CloseAfterAFailedRequestReportsItsOwnOutcome)
{
    // A request that ends with an error of the socket layer (no host to look up)...
    Client.URL = QStringLiteral("http:///nohost");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.LastError, 10022);

    // ...and then a close of what is not open: done at once, with the previous request's type
    // but without that request's error.
    Events.Lines.clear();
    Client.CloseAsync();
    ASSERT_TRUE(Events.WaitDone(2)) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.Lines, Lines({"state:httpClosing", "state:httpReady", "done:1:0"}));
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.StatusText(), QStringLiteral("OK"));
}

TEST_F(HttpClientTest, BandwidthControlStillDeliversTheWholeDocument)
{
    const QByteArray body = QByteArray("bandwidth").repeated(3000);
    TScriptServer server(1, [&](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
                + body);
        c.WaitForEnd();
    });
    // About 5000 bytes per 50 ms period: reception is held several times on the way.
    Client.SetOptions({httpoBandwidthControl});
    Client.BandwidthLimit = 100000;
    Client.BandwidthSampling = 50;
    Client.URL = LocalUrl(server, "/slow");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_TRUE(Events.DocumentBytes() == body);
    EXPECT_EQ(Events.LastError, 0);
    EXPECT_FALSE(Client.CtrlSocket()->Paused());
}

TEST_F(HttpClientTest, BandwidthControlHoldsReceptionUntilThePeriodEnds)
{
    // 1000 bytes per 1000 ms period; the first piece alone goes beyond that.
    testing_support::TFakeClock clock;
    socket_test::TGate rest;
    const QByteArray body = QByteArray("0123456789").repeated(300);
    TScriptServer server(1, [&](TPeerConnection &c, int) {
        ReadRequest(c);
        c.Write("HTTP/1.0 200 OK\r\nContent-Length: 3000\r\n\r\n" + body.left(1500));
        if (rest.Wait()) {
            c.Write(body.mid(1500));
        }
        c.WaitForEnd();
    });
    Client.SetOptions({httpoBandwidthControl});
    Client.BandwidthLimit = 1000;
    Client.BandwidthSampling = 1000;
    Client.URL = LocalUrl(server, "/slow");
    Client.GetAsync();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return Client.CtrlSocket()->Paused(); }))
        << Events.Lines.join(u',').toStdString();
    const Int64 held = Client.BodyBytesReceived();
    rest.Open();
    clock.Advance(999);
    socket_test::PumpPending();
    EXPECT_TRUE(Client.CtrlSocket()->Paused());
    EXPECT_EQ(Client.BodyBytesReceived(), held);
    clock.Advance(1);
    EXPECT_FALSE(Client.CtrlSocket()->Paused());
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(Events.DocumentBytes(), body);
    EXPECT_EQ(Events.LastError, 0);
    EXPECT_FALSE(Client.CtrlSocket()->Paused());
}

} // namespace
