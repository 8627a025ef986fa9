// Following Location answers, the proxy request form, and the Basic and NTLM exchanges of the
// HTTP client against scripted loopback servers.

#include "http_client_events.h"
#include "http_test_server.h"
#include "net/mime/base64.h"
#include "net/ntlm/ntlm_messages.h"
#include "net/socket/winsock_binding.h"
#include "platform/fw/string_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using http_test::Lines;
using http_test::ReadRequest;
using http_test::THttpEvents;
using http_test::TPeerConnection;
using http_test::TScriptServer;

/// A script that answers the requests of connection i with Answers[i], in order, recording
/// each request (requests end with a line "----"), then closes the connection.
TScriptServer::TScript Canned(TScriptServer *&Server, std::vector<std::vector<QByteArray>> Answers)
{
    return [&Server, Answers](TPeerConnection &c, int Index) {
        if (Index >= static_cast<int>(Answers.size())) {
            return;
        }
        for (const QByteArray &answer : Answers[Index]) {
            const QByteArray request = ReadRequest(c);
            if (request.isEmpty()) {
                return;
            }
            Server->Record(request + "----\r\n");
            c.Write(answer);
        }
    };
}

/// The request lines (first lines) the server saw.
QList<QByteArray> RequestLines(const QByteArray &Recorded)
{
    QList<QByteArray> lines;
    for (const QByteArray &line : Recorded.split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith("GET ") || text.startsWith("POST ") || text.startsWith("PUT ")) {
            lines.append(text);
        }
    }
    return lines;
}

/// The value of a header field in the n-th recorded request ("" when absent).
QByteArray FieldOf(const QByteArray &Recorded, int Request, const QByteArray &Name)
{
    const QList<QByteArray> requests = Recorded.split('\n');
    int index = -1;
    for (const QByteArray &line : requests) {
        const QByteArray text = line.trimmed();
        if (text.startsWith("GET ") || text.startsWith("POST ") || text.startsWith("PUT ")) {
            ++index;
        } else if (index == Request && text.startsWith(Name + ": ")) {
            return text.mid(Name.size() + 2);
        }
    }
    return QByteArray();
}

class HttpRelocationTest : public ::testing::Test
{
protected:
    HttpRelocationTest()
        : Events(Client)
    {}

    QString Url(const char *Path) const
    {
        return QStringLiteral("http://127.0.0.1:") + Server->PortText() + QLatin1String(Path);
    }

    THttpCli Client{nullptr};
    THttpEvents Events;
    TScriptServer *Server = nullptr;
};

TEST_F(HttpRelocationTest, PathOnAClosingConnectionOpensASecondOne)
{
    TScriptServer server(2,
                         Canned(Server,
                                {{"HTTP/1.0 302 Found\r\nLocation: /next\r\n\r\n"},
                                 {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\ndone"}}));
    Server = &server;
    Client.URL = Url("/start");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(RequestLines(server.Recorded()),
              (QList<QByteArray>{"GET /start HTTP/1.0", "GET /next HTTP/1.0"}));
    EXPECT_EQ(Events.Only(QStringLiteral("location:")),
              QStringList{QStringLiteral("location:http://127.0.0.1/next")});
    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_EQ(Client.LocationChangeCurCount(), 1);
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Client.DocumentName(), QStringLiteral("next"));
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("done"));
    EXPECT_EQ(Events.Lines.last(), QStringLiteral("done:1:0"));
}

TEST_F(HttpRelocationTest, PostBecomesGetOnAKeptAndOnAClosingConnection)
{
    struct TCase
    {
        const char *What;
        const char *Version;
        std::vector<std::vector<QByteArray>> Answers;
        int Connections;
    } const cases[] = {
        {"kept",
         "1.1",
         {{"HTTP/1.1 302 Found\r\nLocation: /b\r\nContent-Length: 6\r\n\r\nmoved!",
           "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"}},
         1},
        {"closing",
         "1.0",
         {{"HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\nmoved!"},
          {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok"}},
         2},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(c.Connections, Canned(Server, c.Answers));
        Server = &server;
        TMemoryStream body;
        body.WriteBuffer("a=1", 3);
        body.SetPosition(0);
        client.RequestBodyStream = &body;
        client.SetRequestVer(QString::fromLatin1(c.Version));
        client.URL = Url("/a");
        client.PostAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const QByteArray version = QByteArray(" HTTP/") + c.Version;
        EXPECT_EQ(RequestLines(server.Recorded()),
                  (QList<QByteArray>{"POST /a" + version, "GET /b" + version}));
        EXPECT_TRUE(FieldOf(server.Recorded(), 1, "Content-Length").isEmpty());
        EXPECT_EQ(server.Accepted(), c.Connections);
        EXPECT_EQ(events.Only(QStringLiteral("location:")).size(), 1);
        // Only the last pass's document stays in the stream.
        EXPECT_EQ(events.DocumentBytes(), QByteArray("ok"));
        // The server closing the kept connection after its answer may be seen in the same pass
        // of the event loop, after the request is done; that close is no second completion.
        EXPECT_EQ(events.Only(QStringLiteral("done:")), QStringList{QStringLiteral("done:1:0")});
    }
}

TEST_F(HttpRelocationTest, MaximumCountEndsWithTheRedirect)
{
    for (const bool allow : {false, true}) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        events.AllowMoreRelocations = allow;
        TScriptServer server(2,
                             Canned(Server,
                                    {{"HTTP/1.0 301 Moved\r\nLocation: other.html\r\n\r\n"},
                                     {"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nx"}}));
        Server = &server;
        client.LocationChangeMaxCount = 0;
        client.URL = Url("/dir/page.html");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        EXPECT_EQ(events.Only(QStringLiteral("exceeded")),
                  QStringList{QStringLiteral("exceeded:1")});
        if (allow) {
            EXPECT_EQ(
                RequestLines(server.Recorded()),
                (QList<QByteArray>{"GET /dir/page.html HTTP/1.0", "GET /dir/other.html HTTP/1.0"}));
            EXPECT_EQ(client.StatusCode(), 200);
        } else {
            EXPECT_EQ(RequestLines(server.Recorded()),
                      QList<QByteArray>{"GET /dir/page.html HTTP/1.0"});
            EXPECT_EQ(client.StatusCode(), 301);
            EXPECT_TRUE(events.Only(QStringLiteral("location:")).isEmpty());
        }
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST_F(HttpRelocationTest, EachGetCountsItsOwnRelocations)
{
    // One relocation allowed: the second request of the same client may take its own.
    TScriptServer server(4,
                         Canned(Server,
                                {{"HTTP/1.0 302 Found\r\nLocation: /b\r\n\r\n"},
                                 {"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nb"},
                                 {"HTTP/1.0 302 Found\r\nLocation: /d\r\n\r\n"},
                                 {"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\nd"}}));
    Server = &server;
    Client.LocationChangeMaxCount = 1;
    for (const char *path : {"/a", "/c"}) {
        SCOPED_TRACE(path);
        const int done = Events.DoneCount;
        Client.URL = Url(path);
        Client.GetAsync();
        ASSERT_TRUE(Events.WaitDone(done + 1)) << Events.Lines.join(u',').toStdString();
        EXPECT_EQ(Client.StatusCode(), 200);
        EXPECT_EQ(Client.LocationChangeCurCount(), 1);
    }
    EXPECT_TRUE(Events.Only(QStringLiteral("exceeded")).isEmpty());
    EXPECT_EQ(RequestLines(server.Recorded()),
              (QList<QByteArray>{
                  "GET /a HTTP/1.0", "GET /b HTTP/1.0", "GET /c HTTP/1.0", "GET /d HTTP/1.0"}));
}

TEST_F(HttpRelocationTest, LocationIsOnlyRecordedForAPutOrWhenFollowingIsOff)
{
    const struct
    {
        const char *Name;
        bool Put;
        bool Follow;
        QByteArray Answer;
        QByteArray Document;
    } cases[] = {
        {"GET with following off",
         false,
         false,
         "HTTP/1.0 302 Found\r\nLocation: /elsewhere\r\nContent-Length: 6\r\n\r\nmoved!",
         "moved!"},
        // Kept whole, its fragment too: only a request leaves the fragment out.
        {"PUT answered with where it was put",
         true,
         true,
         "HTTP/1.0 201 Created\r\nLocation: /made/1#part\r\nContent-Length: 4\r\n\r\nmade",
         "made"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TScriptServer server(2, Canned(Server, {{c.Answer}, {"HTTP/1.0 200 OK\r\n\r\n"}}));
        Server = &server;
        THttpCli client(nullptr);
        THttpEvents events(client);
        TMemoryStream body;
        body.WriteBuffer("x=1", 3);
        body.SetPosition(0);
        client.RequestBodyStream = &body;
        client.FollowRelocation = c.Follow;
        client.URL = Url("/here");
        if (c.Put) {
            client.PutAsync();
        } else {
            client.GetAsync();
        }
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        EXPECT_EQ(RequestLines(server.Recorded()).size(), 1);
        EXPECT_EQ(server.Accepted(), 1);
        EXPECT_TRUE(events.Only(QStringLiteral("location:")).isEmpty());
        EXPECT_EQ(client.LocationChangeCurCount(), 0);
        EXPECT_EQ(events.DocumentBytes(), c.Document);
        if (c.Put) {
            EXPECT_EQ(client.Location(), QStringLiteral("/made/1#part"));
            EXPECT_EQ(client.StatusCode(), 201);
        } else {
            EXPECT_EQ(client.StatusCode(), 302);
        }
        EXPECT_EQ(events.DoneCount, 1);
    }
}

TEST_F(HttpRelocationTest, AbsoluteLocationNamesTheNewServerInTheHostLine)
{
    TScriptServer *other = nullptr;
    TScriptServer second(1, Canned(other, {{"HTTP/1.0 200 OK\r\nContent-Length: 3\r\n\r\nnew"}}));
    other = &second;
    const QByteArray target = "http://127.0.0.1:" + second.PortText().toLatin1() + "/x#frag";
    TScriptServer first(
        1,
        Canned(Server,
               {{"HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 0\r\n\r\n"}}));
    Server = &first;
    Client.SetRequestVer(QStringLiteral("1.1"));
    Client.URL = Url("/old");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(RequestLines(second.Recorded()), QList<QByteArray>{"GET /x HTTP/1.1"});
    EXPECT_EQ(FieldOf(second.Recorded(), 0, "Host"), "127.0.0.1:" + second.PortText().toLatin1());
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("new"));
    EXPECT_EQ(Client.StatusCode(), 200);
}

TEST_F(HttpRelocationTest, BasicCredentialsAreSentOnceAfterA401)
{
    const QByteArray challenge
        = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
          "Content-Length: 6\r\n\r\ndenied";
    for (const bool accepted : {true, false}) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(1,
                             Canned(Server,
                                    {{challenge,
                                      accepted ? QByteArray("HTTP/1.1 200 OK\r\nContent-Length: "
                                                            "7\r\n\r\nwelcome")
                                               : challenge}}));
        Server = &server;
        client.SetRequestVer(QStringLiteral("1.1"));
        client.Username = QStringLiteral("user");
        client.Password = QStringLiteral("secret");
        client.URL = Url("/private");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        EXPECT_TRUE(FieldOf(server.Recorded(), 0, "Authorization").isEmpty());
        EXPECT_EQ(FieldOf(server.Recorded(), 1, "Authorization"),
                  "Basic " + Base64Encode("user:secret"));
        EXPECT_EQ(RequestLines(server.Recorded()).size(), 2);
        EXPECT_EQ(client.StatusCode(), accepted ? 200 : 401);
        EXPECT_EQ(events.DocumentBytes(), accepted ? QByteArray("welcome") : QByteArray("denied"));
        EXPECT_EQ(events.DoneCount, 1);
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST_F(HttpRelocationTest, CredentialsInTheUrlOrALocationAnswerA401)
{
    const QByteArray challenge = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic "
                                 "realm=\"x\"\r\n\r\n";
    const QByteArray ok = "HTTP/1.0 200 OK\r\nContent-Length: 7\r\n\r\nwelcome";
    for (const bool fromLocation : {false, true}) {
        SCOPED_TRACE(fromLocation ? "from a Location" : "from the URL");
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer *server = nullptr;
        // The server's port is known only once it listens: the Location is made then.
        TScriptServer script(fromLocation ? 3 : 2, [&](TPeerConnection &c, int Index) {
            QList<QByteArray> answers{challenge, ok};
            if (fromLocation) {
                answers.prepend("HTTP/1.0 302 Found\r\nLocation: http://luser:lsecret@127.0.0.1:"
                                + server->PortText().toLatin1() + "/private\r\n\r\n");
            }
            if (Index < answers.size()) {
                const QByteArray request = ReadRequest(c);
                server->Record(request + "----\r\n");
                c.Write(answers[Index]);
            }
        });
        server = &script;
        Server = &script;
        client.Username = QStringLiteral("other");
        client.Password = QStringLiteral("secret");
        client.URL = fromLocation ? Url("/start")
                                  : QStringLiteral("http://user:pass@127.0.0.1:")
                                        + script.PortText() + QStringLiteral("/private");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const int last = fromLocation ? 2 : 1;
        EXPECT_EQ(FieldOf(script.Recorded(), last, "Authorization"),
                  "Basic " + Base64Encode(fromLocation ? "luser:lsecret" : "user:pass"));
        EXPECT_EQ(client.StatusCode(), 200);
        EXPECT_EQ(events.DocumentBytes(), QByteArray("welcome"));
    }
}

TEST_F(HttpRelocationTest, NtlmIsPreferredAndRunsItsTwoSteps)
{
    const QByteArray challenge = Base64Encode(
        QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef"));
    TScriptServer server(
        1,
        Canned(Server,
               {{"HTTP/1.0 401 Unauthorized\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM\r\n"
                 "WWW-Authenticate: Basic realm=\"x\"\r\nContent-Length: 0\r\n\r\n",
                 "HTTP/1.0 401 Unauthorized\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM "
                     + challenge + "\r\nContent-Length: 0\r\n\r\n",
                 "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nin"}}));
    Server = &server;
    Client.Username = QStringLiteral("user");
    Client.Password = QStringLiteral("SecREt01");
    Client.URL = Url("/ntlm");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    const QByteArray recorded = server.Recorded();
    EXPECT_EQ(FieldOf(recorded, 1, "Authorization"),
              QByteArray("NTLM TlRMTVNTUAABAAAAB4IAAAAAAAAAAAAAAAAAAAAAAAA="));
    EXPECT_EQ(FieldOf(recorded, 1, "Connection"), QByteArray("Keep-alive"));
    EXPECT_EQ(FieldOf(recorded, 2, "Authorization"),
              "NTLM "
                  + BuildNtlmAuthenticate(QString(),
                                          LocalHostName(),
                                          QStringLiteral("user"),
                                          QByteArray::fromHex("0123456789abcdef"),
                                          QStringLiteral("SecREt01")));
    EXPECT_EQ(server.Accepted(), 1);
    EXPECT_EQ(Client.StatusCode(), 200);
    EXPECT_EQ(Events.DocumentBytes(), QByteArray("in"));
}

TEST_F(HttpRelocationTest, UnreadableNtlmChallengeEndsWithThe401)
{
    TScriptServer server(
        1,
        Canned(Server,
               {{"HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM\r\n"
                 "Content-Length: 0\r\n\r\n",
                 "HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM !!bad!!\r\n"
                 "Content-Length: 0\r\n\r\n"}}));
    Server = &server;
    Client.Username = QStringLiteral("user");
    Client.Password = QStringLiteral("pw");
    Client.URL = Url("/ntlm");
    Client.GetAsync();
    ASSERT_TRUE(Events.WaitDone()) << Events.Lines.join(u',').toStdString();
    EXPECT_EQ(RequestLines(server.Recorded()).size(), 2);
    EXPECT_EQ(Client.StatusCode(), 401);
    EXPECT_EQ(Events.DoneCount, 1);
}

TEST_F(HttpRelocationTest, RefusedNtlmCredentialsEndWithTheRefusal)
{
    const QByteArray type2 = Base64Encode(
        QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef"));
    const struct
    {
        const char *Name;
        bool Proxy;
        std::vector<QByteArray> Answers;
        int Status;
    } cases[] = {
        {"server",
         false,
         {"HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM\r\n"
          "Content-Length: 0\r\n\r\n",
          "HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM " + type2
              + "\r\nContent-Length: 0\r\n\r\n",
          "HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM\r\n"
          "Content-Length: 0\r\n\r\n"},
         401},
        {"proxy",
         true,
         {"HTTP/1.0 407 No\r\nProxy-Connection: keep-alive\r\nProxy-Authenticate: NTLM " + type2
              + "\r\nContent-Length: 0\r\n\r\n",
          "HTTP/1.0 407 No\r\nProxy-Connection: keep-alive\r\nProxy-Authenticate: NTLM\r\n"
          "Content-Length: 0\r\n\r\n"},
         407},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // One more answer than the exchange needs: a client that started over would take it.
        std::vector<QByteArray> answers = c.Answers;
        answers.push_back(answers.front());
        TScriptServer server(1, Canned(Server, {answers}));
        Server = &server;
        THttpCli client(nullptr);
        THttpEvents events(client);
        if (c.Proxy) {
            client.Proxy = QStringLiteral("127.0.0.1:") + server.PortText();
            client.ProxyAuth = httpAuthNtlm;
            client.ProxyUsername = QStringLiteral("pu");
            client.ProxyPassword = QStringLiteral("wrong");
            client.URL = QStringLiteral("http://example.test/p");
        } else {
            client.Username = QStringLiteral("user");
            client.Password = QStringLiteral("wrong");
            client.URL = Url("/ntlm");
        }
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        socket_test::PumpPending();
        EXPECT_EQ(RequestLines(server.Recorded()).size(), qsizetype(c.Answers.size()));
        EXPECT_EQ(client.StatusCode(), c.Status);
        EXPECT_EQ(events.DoneCount, 1);
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST_F(HttpRelocationTest, NoNtlmOptionRefusesTheServersNtlm)
{
    const QByteArray type2 = Base64Encode(
        QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef"));
    const QByteArray challenge
        = "HTTP/1.0 401 No\r\nConnection: keep-alive\r\nWWW-Authenticate: NTLM " + type2
          + "\r\nContent-Length: 0\r\n\r\n";
    const QByteArray ok
        = "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\nContent-Length: 2\r\n\r\nin";
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "with httpoNoNTLMAuth" : "without");
        TScriptServer server(1, Canned(Server, {{challenge, ok}}));
        Server = &server;
        THttpCli client(nullptr);
        THttpEvents events(client);
        client.ServerAuth = httpAuthNtlm;
        if (refused) {
            client.SetOptions({httpoNoNTLMAuth});
        }
        client.Username = QStringLiteral("user");
        client.Password = QStringLiteral("pw");
        client.URL = Url("/ntlm");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        socket_test::PumpPending();
        EXPECT_EQ(RequestLines(server.Recorded()).size(), refused ? 1 : 2);
        EXPECT_EQ(client.StatusCode(), refused ? 401 : 200);
        EXPECT_EQ(events.DoneCount, 1);
    }
}

TEST_F(HttpRelocationTest, ProxyGetsTheWholeUrlAndItsCredentials)
{
    // The proxy may be named as host and port, as a bare host (the port from ProxyPort), or as
    // a URL.
    struct TCase
    {
        const char *What;
        const char *Proxy;
        const char *ProxyPort;
    } const cases[] = {
        {"host and port", "127.0.0.1:%1", "80"},
        {"bare host", "127.0.0.1", "%1"},
        {"URL", "http://127.0.0.1:%1", "80"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(1,
                             Canned(Server, {{"HTTP/1.0 200 OK\r\nContent-Length: 1\r\n\r\np"}}));
        Server = &server;
        client.Proxy
            = QString::fromLatin1(c.Proxy).replace(QStringLiteral("%1"), server.PortText());
        client.ProxyPort
            = QString::fromLatin1(c.ProxyPort).replace(QStringLiteral("%1"), server.PortText());
        client.ProxyAuth = httpAuthBasic;
        client.ProxyUsername = QStringLiteral("pu");
        client.ProxyPassword = QStringLiteral("pp");
        client.URL = QStringLiteral("http://example.test:8080/p?q=1");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        EXPECT_EQ(RequestLines(server.Recorded()),
                  QList<QByteArray>{"GET http://example.test:8080/p?q=1 HTTP/1.0"});
        EXPECT_EQ(FieldOf(server.Recorded(), 0, "Host"), QByteArray("example.test:8080"));
        EXPECT_EQ(FieldOf(server.Recorded(), 0, "Proxy-Authorization"),
                  "Basic " + Base64Encode("pu:pp"));
        EXPECT_EQ(client.DocumentName(), QStringLiteral("p"));
        EXPECT_EQ(client.StatusCode(), 200);
    }
}

TEST_F(HttpRelocationTest, ProxyAsksForItsOwnCredentials)
{
    const QByteArray challenge = "HTTP/1.0 407 Proxy Authentication Required\r\n"
                                 "Proxy-Authenticate: Basic realm=\"p\"\r\n\r\n";
    for (const bool accepted : {true, false}) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(
            2,
            Canned(Server,
                   {{challenge},
                    {accepted ? QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nin")
                              : challenge}}));
        Server = &server;
        client.Proxy = QStringLiteral("127.0.0.1:") + server.PortText();
        client.ProxyUsername = QStringLiteral("pu");
        client.ProxyPassword = QStringLiteral("pp");
        client.URL = QStringLiteral("http://example.test/p");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const QByteArray recorded = server.Recorded();
        EXPECT_EQ(RequestLines(recorded),
                  (QList<QByteArray>{"GET http://example.test/p HTTP/1.0",
                                     "GET http://example.test/p HTTP/1.0"}));
        EXPECT_EQ(FieldOf(recorded, 0, "Host"), QByteArray("example.test"));
        EXPECT_TRUE(FieldOf(recorded, 0, "Proxy-Authorization").isEmpty());
        EXPECT_EQ(FieldOf(recorded, 1, "Proxy-Authorization"), "Basic " + Base64Encode("pu:pp"));
        EXPECT_TRUE(FieldOf(recorded, 1, "Authorization").isEmpty());
        EXPECT_EQ(client.StatusCode(), accepted ? 200 : 407);
        EXPECT_EQ(events.DoneCount, 1);
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST_F(HttpRelocationTest, ProxyNtlmHoldsTheServerLineAndIsRenewedOnANewConnection)
{
    const QByteArray type1 = "NTLM TlRMTVNTUAABAAAAB4IAAAAAAAAAAAAAAAAAAAAAAAA=";
    const QByteArray type3 = "NTLM "
                             + BuildNtlmAuthenticate(QString(),
                                                     LocalHostName(),
                                                     QStringLiteral("pu"),
                                                     QByteArray::fromHex("0123456789abcdef"),
                                                     QStringLiteral("pp"));
    const QByteArray basic = "Basic " + Base64Encode("user:secret");
    const QByteArray proxyBasic = "Basic " + Base64Encode("pu:pp");
    const QByteArray proxyChallenge
        = "HTTP/1.0 407 Proxy Authentication Required\r\nProxy-Connection: keep-alive\r\n"
          "Proxy-Authenticate: NTLM "
          + Base64Encode(QByteArray::fromHex(
              "4e544c4d53535000020000000000000000000000020200000123456789abcdef"))
          + "\r\nContent-Length: 0\r\n\r\n";
    // The server refuses and the connection closes: the retry opens a new one to the proxy.
    const QByteArray serverDenies = "HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic "
                                    "realm=\"x\"\r\n\r\n";
    const QByteArray ok = "HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nin";
    struct TPass
    {
        QByteArray ProxyLine;
        QByteArray ServerLine;
        // An NTLM exchange holds its connection: an HTTP/1.0 request asks the proxy to keep it.
        QByteArray ProxyConnection;
    };
    const struct
    {
        const char *Name;
        THttpAuthType ProxyAuth;
        THttpAuthType ServerAuth;
        std::vector<std::vector<QByteArray>> Answers;
        std::vector<TPass> Passes;
    } cases[] = {
        // The server's credentials wait while the proxy negotiates.
        {"proxy NTLM, server Basic from the start",
         httpAuthNtlm,
         httpAuthBasic,
         {{proxyChallenge, ok}},
         {{type1, "", "Keep-alive"}, {type3, basic, "Keep-alive"}}},
        {"proxy Basic, then the server asks",
         httpAuthBasic,
         httpAuthNone,
         {{serverDenies}, {ok}},
         {{proxyBasic, "", ""}, {proxyBasic, basic, ""}}},
        {"proxy NTLM, then the server asks",
         httpAuthNtlm,
         httpAuthNone,
         {{proxyChallenge, serverDenies}, {proxyChallenge, ok}},
         {{type1, "", "Keep-alive"},
          {type3, "", "Keep-alive"},
          {type1, "", "Keep-alive"},
          {type3, basic, "Keep-alive"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(static_cast<int>(c.Answers.size()), Canned(Server, c.Answers));
        Server = &server;
        client.Proxy = QStringLiteral("127.0.0.1:") + server.PortText();
        client.ProxyAuth = c.ProxyAuth;
        client.ProxyUsername = QStringLiteral("pu");
        client.ProxyPassword = QStringLiteral("pp");
        client.ServerAuth = c.ServerAuth;
        client.Username = QStringLiteral("user");
        client.Password = QStringLiteral("secret");
        client.URL = QStringLiteral("http://example.test/p");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const QByteArray recorded = server.Recorded();
        ASSERT_EQ(RequestLines(recorded).size(), qsizetype(c.Passes.size()));
        for (int i = 0; i < static_cast<int>(c.Passes.size()); ++i) {
            SCOPED_TRACE(testing::Message() << "request " << i);
            EXPECT_EQ(FieldOf(recorded, i, "Proxy-Authorization"), c.Passes[i].ProxyLine);
            EXPECT_EQ(FieldOf(recorded, i, "Authorization"), c.Passes[i].ServerLine);
            EXPECT_EQ(FieldOf(recorded, i, "Proxy-Connection"), c.Passes[i].ProxyConnection);
        }
        EXPECT_EQ(server.Accepted(), static_cast<int>(c.Answers.size()));
        EXPECT_EQ(client.StatusCode(), 200);
        EXPECT_EQ(events.DocumentBytes(), QByteArray("in"));
        EXPECT_EQ(events.DoneCount, 1);
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST_F(HttpRelocationTest, RelocationThroughAProxyGoesBackToTheProxy)
{
    const struct
    {
        const char *Location;
        QByteArray Request;
        QByteArray Host;
        const char *DocumentName;
    } cases[] = {
        {"/x", "GET http://example.test:8080/x HTTP/1.0", "example.test:8080", "x"},
        {"z.html",
         "GET http://example.test:8080/dir/z.html HTTP/1.0",
         "example.test:8080",
         "z.html"},
        {"http://other.test/y", "GET http://other.test/y HTTP/1.0", "other.test", "y"},
    };
    for (const auto &c : cases) {
        THttpCli client(nullptr);
        THttpEvents events(client);
        TScriptServer server(
            2,
            Canned(Server,
                   {{"HTTP/1.0 302 Found\r\nLocation: " + QByteArray(c.Location) + "\r\n\r\n"},
                    {"HTTP/1.0 200 OK\r\nContent-Length: 4\r\n\r\nmore"}}));
        Server = &server;
        // The proxy is named with its port; ProxyPort keeps its default and must not be used.
        client.Proxy = QStringLiteral("127.0.0.1:") + server.PortText();
        client.URL = QStringLiteral("http://example.test:8080/dir/p");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << c.Location << events.Lines.join(u',').toStdString();
        const QByteArray recorded = server.Recorded();
        EXPECT_EQ(RequestLines(recorded),
                  (QList<QByteArray>{"GET http://example.test:8080/dir/p HTTP/1.0", c.Request}))
            << c.Location;
        EXPECT_EQ(FieldOf(recorded, 1, "Host"), c.Host) << c.Location;
        EXPECT_EQ(server.Accepted(), 2) << c.Location;
        EXPECT_EQ(events.Only(QStringLiteral("location:")).size(), 1) << c.Location;
        EXPECT_EQ(client.DocumentName(), QLatin1String(c.DocumentName)) << c.Location;
        EXPECT_EQ(client.StatusCode(), 200) << c.Location;
        EXPECT_EQ(events.DocumentBytes(), QByteArray("more")) << c.Location;
    }
}

} // namespace
