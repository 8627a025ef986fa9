// What a request carries from one pass to the next: a POST body sent again whole after a
// challenge (and held back while NTLM negotiates), and a kept connection that is left when the
// next request goes to another server.

#include "http_client_events.h"
#include "http_test_server.h"
#include "net/mime/base64.h"
#include "net/ntlm/ntlm_messages.h"
#include "net/socket/sync_wsocket.h"
#include "net/socket/winsock_binding.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

namespace {

using http_test::ReadRequest;
using http_test::THttpEvents;
using http_test::TPeerConnection;
using http_test::TScriptServer;

/// Requests as a scripted server read them, each whole (header and body), in arrival order.
class TRequests
{
public:
    void Add(const QByteArray &Request)
    {
        std::lock_guard lock(FMutex);
        FRequests.push_back(Request);
    }
    std::vector<QByteArray> All() const
    {
        std::lock_guard lock(FMutex);
        return FRequests;
    }

private:
    mutable std::mutex FMutex;
    std::vector<QByteArray> FRequests;
};

/// A script that answers the requests of connection i with Answers[i] in order, then closes.
TScriptServer::TScript Answering(TRequests &Requests, std::vector<std::vector<QByteArray>> Answers)
{
    return [&Requests, Answers](TPeerConnection &c, int Index) {
        if (Index >= static_cast<int>(Answers.size())) {
            return;
        }
        for (const QByteArray &answer : Answers[Index]) {
            const QByteArray request = ReadRequest(c);
            if (request.isEmpty()) {
                return;
            }
            Requests.Add(request);
            c.Write(answer);
        }
    };
}

QByteArray HeaderOf(const QByteArray &Request)
{
    return Request.left(Request.indexOf("\r\n\r\n") + 2);
}

QByteArray BodyOf(const QByteArray &Request)
{
    return Request.mid(Request.indexOf("\r\n\r\n") + 4);
}

/// The value of a header field ("" when absent).
QByteArray FieldOf(const QByteArray &Request, const QByteArray &Name)
{
    for (const QByteArray &line : HeaderOf(Request).split('\n')) {
        const QByteArray text = line.trimmed();
        if (text.startsWith(Name + ": ")) {
            return text.mid(Name.size() + 2);
        }
    }
    return QByteArray();
}

QByteArray FormBody()
{
    QByteArray body(20000, '\0');
    for (int i = 0; i < body.size(); ++i) {
        body[i] = static_cast<char>('a' + i % 23);
    }
    return body;
}

const QByteArray kNtlmChallenge = Base64Encode(
    QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef"));

TEST(HttpRequestPasses, APostBodyIsSentWholeAgainAfterAChallenge)
{
    const QByteArray body = FormBody();
    const QByteArray basic = "Basic " + Base64Encode("user:secret");
    const QByteArray denied = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"x\"\r\n"
                              "Content-Length: 6\r\n\r\ndenied";
    const QByteArray closingDenied = "HTTP/1.0 401 Unauthorized\r\n"
                                     "WWW-Authenticate: Basic realm=\"x\"\r\n\r\ndenied";
    const QByteArray ok = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
    const QByteArray ntlmChallenge = "HTTP/1.0 401 Unauthorized\r\nConnection: keep-alive\r\n"
                                     "WWW-Authenticate: NTLM "
                                     + kNtlmChallenge + "\r\nContent-Length: 0\r\n\r\n";
    const QByteArray ntlmOk = "HTTP/1.0 200 OK\r\nConnection: keep-alive\r\n"
                              "Content-Length: 2\r\n\r\nok";
    struct TPass
    {
        QByteArray ContentLength;
        QByteArray Body;
        QByteArray Authorization;
    };
    const struct
    {
        const char *Name;
        const char *Version;
        THttpAuthType ServerAuth;
        std::vector<std::vector<QByteArray>> Answers;
        std::vector<TPass> Passes;
    } cases[] = {
        {"Basic on a kept connection",
         "1.1",
         httpAuthNone,
         {{denied, ok}},
         {{"20000", body, ""}, {"20000", body, basic}}},
        {"Basic on a new connection",
         "1.0",
         httpAuthNone,
         {{closingDenied}, {ok}},
         {{"20000", body, ""}, {"20000", body, basic}}},
        // The negotiation message goes without the body; the body follows with the answer to
        // the challenge.
        {"NTLM",
         "1.0",
         httpAuthNtlm,
         {{ntlmChallenge, ntlmOk}},
         {{"0", "", "NTLM TlRMTVNTUAABAAAAB4IAAAAAAAAAAAAAAAAAAAAAAAA="},
          {"20000",
           body,
           "NTLM "
               + BuildNtlmAuthenticate(QString(),
                                       LocalHostName(),
                                       QStringLiteral("user"),
                                       QByteArray::fromHex("0123456789abcdef"),
                                       QStringLiteral("secret"))}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TRequests requests;
        TScriptServer server(static_cast<int>(c.Answers.size()), Answering(requests, c.Answers));
        THttpCli client(nullptr);
        THttpEvents events(client);
        TMemoryStream upload;
        upload.WriteBuffer(body.constData(), static_cast<Integer>(body.size()));
        upload.SetPosition(0);
        client.RequestBodyStream = &upload;
        client.SetRequestVer(QString::fromLatin1(c.Version));
        client.ServerAuth = c.ServerAuth;
        client.Username = QStringLiteral("user");
        client.Password = QStringLiteral("secret");
        client.URL = http_test::LocalUrl(server, "/form");
        client.PostAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        const std::vector<QByteArray> seen = requests.All();
        ASSERT_EQ(seen.size(), c.Passes.size());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "request " << i);
            EXPECT_TRUE(seen[i].startsWith("POST /form HTTP/")) << seen[i].left(40).constData();
            EXPECT_EQ(FieldOf(seen[i], "Content-Length"), c.Passes[i].ContentLength);
            EXPECT_EQ(FieldOf(seen[i], "Authorization"), c.Passes[i].Authorization);
            EXPECT_TRUE(BodyOf(seen[i]) == c.Passes[i].Body)
                << BodyOf(seen[i]).size() << " bytes of body";
        }
        EXPECT_EQ(client.StatusCode(), 200);
        EXPECT_EQ(events.DocumentBytes(), QByteArray("ok"));
        EXPECT_EQ(events.LastError, 0);
    }
}

TEST(HttpRequestPasses, AKeptConnectionIsLeftWhenTheNextRequestGoesElsewhere)
{
    const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx";
    // Answers every request of a connection until the client closes it, then notes the end.
    const auto keeping = [answer](TScriptServer *&Server) {
        return [&Server, answer](TPeerConnection &c, int Index) {
            for (;;) {
                const QByteArray request = ReadRequest(c);
                if (request.isEmpty()) {
                    Server->Record("end " + QByteArray::number(Index) + "\n");
                    return;
                }
                Server->Record(request.left(request.indexOf("\r\n") + 2));
                c.Write(answer);
            }
        };
    };
    for (const bool otherPort : {true, false}) {
        SCOPED_TRACE(otherPort ? "another port" : "another host name");
        TScriptServer *firstServer = nullptr;
        TScriptServer *secondServer = nullptr;
        TScriptServer first(2, keeping(firstServer));
        firstServer = &first;
        TScriptServer second(1, keeping(secondServer));
        secondServer = &second;
        THttpCli client(nullptr);
        THttpEvents events(client);
        client.SetRequestVer(QStringLiteral("1.1"));
        client.URL = http_test::LocalUrl(first, "/a");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone()) << events.Lines.join(u',').toStdString();
        ASSERT_EQ(client.CtrlSocket()->State(), wsConnected);

        // The same address under another name is another link too: only an exact match is
        // reused.
        client.URL = otherPort ? http_test::LocalUrl(second, "/b")
                               : QStringLiteral("http://localhost:") + first.PortText()
                                     + QStringLiteral("/b");
        client.GetAsync();
        ASSERT_TRUE(events.WaitDone(2)) << events.Lines.join(u',').toStdString();
        EXPECT_EQ(client.StatusCode(), 200);
        EXPECT_EQ(events.LastError, 0);
        ASSERT_TRUE(socket_test::PumpUntil([&] { return first.Recorded().contains("end 0"); }));
        if (otherPort) {
            EXPECT_EQ(first.Recorded(), QByteArray("GET /a HTTP/1.1\r\nend 0\n"));
            EXPECT_EQ(second.Recorded(), QByteArray("GET /b HTTP/1.1\r\n"));
        } else {
            EXPECT_EQ(first.Accepted(), 2);
            EXPECT_EQ(first.Recorded(),
                      QByteArray("GET /a HTTP/1.1\r\nend 0\nGET /b HTTP/1.1\r\n"));
        }
    }
}

} // namespace
