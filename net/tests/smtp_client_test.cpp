// The SMTP client against a scripted loopback server: greeting, every AUTH mechanism and the
// automatic choice, the recipient error actions, DATA with dot-stuffing, and broken replies.

#include "http_test_server.h"
#include "net/mime/base64.h"
#include "net/smtp/smtp_cli.h"
#include "net/socket/winsock_binding.h"
#include "platform/fw/string_list.h"
#include "platform/win/sockets/host_resolver.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using http_test::TPeerConnection;
using http_test::TScriptServer;

/// A server that sends Replies[0] as its banner and then answers each command line with the
/// next reply. After a 354 answer to DATA it reads the message up to the line "." and answers
/// it with the next reply. Commands (and the message, as "<message>...</message>") are
/// recorded. After the last reply the server closes, unless KeepOpen asks it to wait for the
/// client to close first; it also closes after a 221 answer.
class TSmtpScript
{
public:
    explicit TSmtpScript(QList<QByteArray> Replies, bool KeepOpen = false)
        : Server(1, [this, Replies, KeepOpen](TPeerConnection &c, int) {
            c.Write(Replies.value(0));
            for (qsizetype i = 1; i < Replies.size(); ++i) {
                const QByteArray command = c.ReadUntil("\r\n");
                if (command.isEmpty()) {
                    return;
                }
                Server.Record(command);
                c.Write(Replies[i]);
                if (Replies[i].startsWith("221")) {
                    return;
                }
                if (command == "DATA\r\n" && Replies[i].startsWith("354")
                    && i + 1 < Replies.size()) {
                    Server.Record("<message>" + c.ReadUntil("\r\n.\r\n") + "</message>\r\n");
                    c.Write(Replies[++i]);
                }
            }
            if (KeepOpen) {
                c.WaitForEnd();
            }
        })
    {}

    QList<QByteArray> Commands() const
    {
        QList<QByteArray> lines;
        const QByteArray all = Server.Recorded();
        qsizetype pos = 0;
        while (pos < all.size()) {
            qsizetype end = all.mid(pos).startsWith("<message>")
                                ? all.indexOf("</message>\r\n", pos) + 10
                                : all.indexOf("\r\n", pos);
            if (end < 0) {
                end = all.size();
            }
            lines.append(all.mid(pos, end - pos));
            pos = end + 2;
        }
        return lines;
    }

    TScriptServer Server;
};

/// Opens `Client` as user "u" with password "p" and the authentication `Type` on the server of
/// `Script`; the code its request ended with, or none when it never ended.
std::optional<Word> OpenWithAuth(TSmtpCli &Client, TSmtpScript &Script, TSmtpAuthType Type)
{
    std::optional<Word> code;
    Client.OnRequestDone = [&code](TObject *, TSmtpRequest, Word Code) { code = Code; };
    Client.Host = QStringLiteral("127.0.0.1");
    Client.Port = Script.Server.PortText();
    Client.AuthType = Type;
    Client.Username = QStringLiteral("u");
    Client.Password = QStringLiteral("p");
    Client.Open();
    if (!socket_test::PumpUntil([&code] { return code.has_value(); })) {
        return std::nullopt;
    }
    return code;
}

class SmtpClientTest : public ::testing::Test
{
protected:
    SmtpClientTest()
    {
        Client.Host = QStringLiteral("127.0.0.1");
        Client.SignOn = QStringLiteral("my host");
        Client.OnRequestDone = [this](TObject *, TSmtpRequest Rq, Word Code) {
            Events.append(QStringLiteral("done:%1:%2").arg(Rq).arg(Code));
            ++Done;
        };
        Client.OnRcptToError
            = [this](TObject *, Word Code, Integer Idx, TSmtpRcptToErrorAction &A) {
                  Events.append(QStringLiteral("rcpterror:%1:%2").arg(Code).arg(Idx));
                  A = RcptAction;
              };
    }

    bool WaitDone(int Count = 1)
    {
        return socket_test::PumpUntil([&] { return Done >= Count; });
    }

    void OpenOn(TSmtpScript &Script)
    {
        Client.Port = Script.Server.PortText();
        Client.Open();
        ASSERT_TRUE(WaitDone()) << Events.join(u',').toStdString();
    }

    TSmtpCli Client{nullptr};
    QStringList Events;
    int Done = 0;
    TSmtpRcptToErrorAction RcptAction = srteAbort;
};

TEST_F(SmtpClientTest, OpenGreetsWithHeloAfterATwoLineBanner)
{
    TSmtpScript script({"220-first line\r\n220 second line\r\n", "250 hello\r\n", "221 bye\r\n"});
    OpenOn(script);
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:0")});
    EXPECT_EQ(Client.State(), smtpReady);
    EXPECT_TRUE(Client.Connected());
    Client.Quit();
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(Events.last(), QStringLiteral("done:6:0"));
    EXPECT_EQ(script.Commands(), (QList<QByteArray>{"HELO my_host", "QUIT"}));
    EXPECT_FALSE(Client.Connected());
}

// Expected CRAM answers come from outside this code: the CRAM-MD5 one is the published
// example, the CRAM-SHA1 one was computed with
//   printf %s '<1896.697170952@postoffice.reston.mci.net>' | openssl dgst -sha1 -hmac tanstaaftanstaaf
// and Base64 of "tim " followed by that digest in hex.
const QByteArray CramMd5Example = "dGltIGI5MTNhNjAyYzdlZGE3YTQ5NWI0ZTZlNzMzNGQzODkw";
const QByteArray CramSha1Example = "dGltIDhjYjEwZWQwYThiNzY0YWIwZTA1MTI1ZGQ2ZWFhMjk1ZjE5YjU5NDM=";

TEST_F(SmtpClientTest, EveryAuthenticationMechanism)
{
    const QByteArray challenge = "<1896.697170952@postoffice.reston.mci.net>";
    const QByteArray ehlo = "250-mail.test\r\n250-AUTH LOGIN PLAIN\r\n250-AUTH=CRAM-MD5\r\n"
                            "250 AUTH CRAM-SHA1 NTLM\r\n";
    const struct
    {
        TSmtpAuthType Type;
        QList<QByteArray> Replies;
        QList<QByteArray> Commands;
    } cases[] = {
        {smtpAuthPlain,
         {"235 ok\r\n"},
         {"AUTH PLAIN " + Base64Encode(QByteArray("tim\0tim\0tanstaaftanstaaf", 24))}},
        {smtpAuthLogin,
         {"334 VXNlcm5hbWU6\r\n", "334 UGFzc3dvcmQ6\r\n", "235 ok\r\n"},
         {"AUTH LOGIN", "dGlt", "dGFuc3RhYWZ0YW5zdGFhZg=="}},
        {smtpAuthCramMD5,
         {"334 " + Base64Encode(challenge) + "\r\n", "235 ok\r\n"},
         {"AUTH CRAM-MD5", CramMd5Example}},
        {smtpAuthCramSha1,
         {"334 " + Base64Encode(challenge) + "\r\n", "235 ok\r\n"},
         {"AUTH CRAM-SHA1", CramSha1Example}},
    };
    for (const auto &c : cases) {
        TSmtpScript script(QList<QByteArray>{"220 hi\r\n", ehlo} + c.Replies);
        TSmtpCli client(nullptr);
        int done = 0;
        Word code = 0xFFFF;
        client.OnRequestDone = [&](TObject *, TSmtpRequest, Word Code) {
            ++done;
            code = Code;
        };
        client.Host = QStringLiteral("127.0.0.1");
        client.Port = script.Server.PortText();
        client.SignOn = QStringLiteral("me");
        client.AuthType = c.Type;
        client.Username = QStringLiteral("tim");
        client.Password = QStringLiteral("tanstaaftanstaaf");
        client.Open();
        ASSERT_TRUE(socket_test::PumpUntil([&] { return done > 0; })) << c.Type;
        EXPECT_EQ(code, 0) << c.Type << client.ErrorMessage().toStdString();
        EXPECT_EQ(script.Commands(), QList<QByteArray>{"EHLO me"} + c.Commands) << c.Type;
        EXPECT_EQ(client.AuthTypesOffered(),
                  (QStringList{QStringLiteral("LOGIN"),
                               QStringLiteral("PLAIN"),
                               QStringLiteral("CRAM-MD5"),
                               QStringLiteral("CRAM-SHA1"),
                               QStringLiteral("NTLM")}));
    }
}

TEST_F(SmtpClientTest, NtlmAnswerIsThePublishedExample)
{
    // The documented NTLM example (user "user", password "SecREt01", server challenge
    // 0123456789abcdef) with its published LM and NT responses, laid out as this client sends
    // it: no domain, no workstation, no session key, flags 0x8205.
    const QByteArray challenge = Base64Encode(
        QByteArray::fromHex("4e544c4d53535000020000000000000000000000020200000123456789abcdef"));
    const QByteArray authenticate
        = Base64Encode(QByteArray::fromHex("4e544c4d5353500003000000"
                                           "1800180048000000" // LM response
                                           "1800180060000000" // NT response
                                           "0000000040000000" // domain
                                           "0800080040000000" // user
                                           "0000000048000000" // workstation
                                           "0000000000000000" // session key
                                           "05820000"
                                           "7500730065007200"
                                           "c337cd5cbd44fc9782a667af6d427c6de67c20c2d3e77c56"
                                           "25a98c1c31e81847466b29b2df4680f39958fb8c213a9cc6"));
    TSmtpScript script(
        {"220 hi\r\n", "250-x\r\n250 AUTH NTLM\r\n", "334 " + challenge + "\r\n", "235 ok\r\n"});
    Client.AuthType = smtpAuthNtlm;
    Client.Username = QStringLiteral("user");
    Client.Password = QStringLiteral("SecREt01");
    OpenOn(script);
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:0")});
    EXPECT_EQ(script.Commands(),
              (QList<QByteArray>{"EHLO my_host",
                                 "AUTH NTLM TlRMTVNTUAABAAAAB4IAAAAAAAAAAAAAAAAAAAAAAAA=",
                                 authenticate}));
}

TEST_F(SmtpClientTest, ConnectThatCannotStartLeavesTheClientReady)
{
    // Without a host name the lookup cannot start: the caller hears of it and the client takes
    // the next request.
    Client.Host.clear();
    EXPECT_THROW(Client.Connect(), ESocketException);
    EXPECT_EQ(Client.State(), smtpReady);
    EXPECT_EQ(Client.ErrorMessage(),
              QStringLiteral("500 ESocketException: DNS lookup: invalid host name."));
    EXPECT_THROW(Client.Open(), ESocketException);
    EXPECT_EQ(Client.State(), smtpReady);

    TSmtpScript script({"220 hi\r\n", "250 hello\r\n"}, true);
    Client.Host = QStringLiteral("127.0.0.1");
    OpenOn(script);
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:0")});
    EXPECT_TRUE(Client.Connected());
    Client.Abort();
}

TEST_F(SmtpClientTest, AutomaticChoiceStartsWithNtlmAndFallsBackOn504)
{
    const QByteArray challenge = "<12345@host>";
    TSmtpScript script({"220 hi\r\n",
                        "250-x\r\n250 AUTH LOGIN CRAM-MD5 NTLM\r\n",
                        "504 not that one\r\n",
                        "334 " + Base64Encode(challenge) + "\r\n",
                        "235 ok\r\n"});
    Client.AuthType = smtpAuthAutoSelect;
    Client.Username = QStringLiteral("u");
    Client.Password = QStringLiteral("p");
    OpenOn(script);
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:0")});
    const QList<QByteArray> commands = script.Commands();
    ASSERT_EQ(commands.size(), 4);
    EXPECT_TRUE(commands[1].startsWith("AUTH NTLM "));
    EXPECT_EQ(commands[2], QByteArray("AUTH CRAM-MD5"));
    // HMAC-MD5 of the challenge with the key "p", computed with
    //   printf %s '<12345@host>' | openssl dgst -md5 -hmac p
    EXPECT_EQ(commands[3], Base64Encode("u 0fbef906edf91217311d9f54f1d4c0aa"));
}

TEST_F(SmtpClientTest, AutomaticChoiceTakesTheStrongestOfferAndEach504TheNextOne)
{
    const QByteArray plain = "AUTH PLAIN " + Base64Encode(QByteArray("u\0u\0p", 5));
    const struct
    {
        const char *Offered;
        QList<QByteArray> Replies;
        QList<QByteArray> Auth;
        Word Code;
    } cases[] = {
        {"LOGIN CRAM-SHA1", {"535 no\r\n"}, {"AUTH CRAM-SHA1"}, 535},
        {"PLAIN LOGIN", {"535 no\r\n"}, {"AUTH LOGIN"}, 535},
        {"PLAIN", {"235 ok\r\n"}, {plain}, 0},
        {"", {"535 no\r\n"}, {"AUTH CRAM-MD5"}, 535},
        // Each refusal as not supported moves one step down, whatever the server offered.
        {"PLAIN LOGIN CRAM-SHA1 CRAM-MD5",
         {"504 no\r\n", "504 no\r\n", "504 no\r\n", "235 ok\r\n"},
         {"AUTH CRAM-MD5", "AUTH CRAM-SHA1", "AUTH LOGIN", plain},
         0},
        {"CRAM-MD5",
         {"504 no\r\n", "504 no\r\n", "504 no\r\n", "504 no\r\n"},
         {"AUTH CRAM-MD5", "AUTH CRAM-SHA1", "AUTH LOGIN", plain},
         504},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Offered);
        const QByteArray offered(c.Offered);
        QList<QByteArray> replies{"220 hi\r\n",
                                  offered.isEmpty() ? QByteArray("250 hello\r\n")
                                                    : "250-x\r\n250 AUTH " + offered + "\r\n"};
        replies += c.Replies;
        TSmtpScript script(replies);
        TSmtpCli client(nullptr);
        const std::optional<Word> code = OpenWithAuth(client, script, smtpAuthAutoSelect);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, c.Code);
        QList<QByteArray> auth = script.Commands();
        auth.removeFirst(); // EHLO
        EXPECT_EQ(auth, c.Auth);
    }
}

TEST_F(SmtpClientTest, AConnectionThatCannotBeMadeEndsTheRequestAsAFailure)
{
    const QString refused
        = QStringLiteral("500 ") + ErrorDesc(10061) + QStringLiteral(" (Winsock error #10061)");
    // A port name no service answers to fails in the socket before it has an error number.
    const QString unknownPort = QStringLiteral("no-such-service-here");
    const struct
    {
        bool Open;
        bool Refused;
        const char *Done;
    } cases[] = {
        {false, true, "done:0:10061"},
        {true, true, "done:8:500"},
        {false, false, "done:0:500"},
        {true, false, "done:8:500"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Open ? "Open" : "Connect");
        SCOPED_TRACE(c.Refused ? "refused" : "unknown port");
        TSmtpCli client(nullptr);
        QStringList events;
        client.OnRequestDone = [&events](TObject *, TSmtpRequest Rq, Word Code) {
            events.append(QStringLiteral("done:%1:%2").arg(Rq).arg(Code));
        };
        client.Host = QStringLiteral("127.0.0.1");
        client.Port = c.Refused ? QString::number(socket_test::ClosedPort()) : unknownPort;
        if (c.Open) {
            client.Open();
        } else {
            client.Connect();
        }
        ASSERT_TRUE(socket_test::PumpUntil([&] { return !events.isEmpty(); }));
        socket_test::PumpPending();
        EXPECT_EQ(events, QStringList{QLatin1String(c.Done)});
        if (c.Refused) {
            EXPECT_EQ(client.LastResponse(), refused);
            EXPECT_EQ(client.ErrorMessage(), refused);
        } else {
            EXPECT_TRUE(client.ErrorMessage().startsWith(QStringLiteral("500 ")))
                << client.ErrorMessage().toStdString();
        }
        EXPECT_EQ(client.StatusCode(), 500);
        EXPECT_FALSE(client.Connected());
        EXPECT_EQ(client.State(), smtpReady);
    }
}

TEST_F(SmtpClientTest, RefusedEhloFallsBackToHeloWithoutAuth)
{
    TSmtpScript script({"220 hi\r\n", "500 what?\r\n", "250 hello\r\n"});
    Client.AuthType = smtpAuthLogin;
    OpenOn(script);
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:0")});
    EXPECT_EQ(script.Commands(), (QList<QByteArray>{"EHLO my_host", "HELO my_host"}));
}

TEST_F(SmtpClientTest, BrokenAuthAnswers)
{
    const struct
    {
        TSmtpAuthType Type;
        QByteArray Reply;
        const char *Error;
        Word Code;
    } cases[] = {
        {smtpAuthCramMD5, "334\r\n", "500 Malformed MD5 Challege: 334", 500},
        {smtpAuthCramMD5,
         "334 !!notbase64\r\n",
         "500 Malformed MD5 Challege: 334 !!notbase64",
         500},
        {smtpAuthNtlm, "334 AAAA\r\n", "500 Malformed NtlmMsg2: 334 AAAA", 500},
        {smtpAuthLogin, "535 no\r\n", "535 no", 535},
    };
    for (const auto &c : cases) {
        TSmtpScript script({"220 hi\r\n", "250 AUTH LOGIN\r\n", c.Reply});
        TSmtpCli client(nullptr);
        const std::optional<Word> code = OpenWithAuth(client, script, c.Type);
        ASSERT_TRUE(code) << c.Error;
        EXPECT_EQ(*code, c.Code) << c.Error;
        EXPECT_EQ(client.ErrorMessage(), QLatin1String(c.Error));
    }
}

TEST_F(SmtpClientTest, UnderAutomaticChoiceARefusedNtlmKeepsTheServersReply)
{
    const struct
    {
        QByteArray Offered;
        const char *Error;
    } cases[] = {
        {"NTLM", "535 no"},
        {"CRAM-MD5", "500 Authentication Type could not be determined."},
    };
    for (const auto &c : cases) {
        TSmtpScript script({"220 hi\r\n", "250 AUTH " + c.Offered + "\r\n", "535 no\r\n"});
        TSmtpCli client(nullptr);
        const std::optional<Word> code = OpenWithAuth(client, script, smtpAuthAutoSelect);
        ASSERT_TRUE(code) << c.Error;
        EXPECT_EQ(*code, 535) << c.Error;
        EXPECT_EQ(client.ErrorMessage(), QLatin1String(c.Error));
    }
}

TEST_F(SmtpClientTest, RecipientErrorActions)
{
    const struct
    {
        TSmtpRcptToErrorAction Action;
        QList<QByteArray> Replies;
        QList<QByteArray> Commands;
        const char *Done;
    } cases[] = {
        {srteIgnore,
         {"250 ok\r\n", "250 ok\r\n", "550 no\r\n", "250 ok\r\n", "354 go\r\n", "250 queued\r\n"},
         {"MAIL FROM:<a@x.org>",
          "RCPT TO:<b1@y.org>",
          "RCPT TO:<b2@y.org>",
          "RCPT TO:<b3@y.org>",
          "DATA"},
         "done:9:0"},
        {srteAbort,
         {"250 ok\r\n", "250 ok\r\n", "550 no\r\n"},
         {"MAIL FROM:<a@x.org>", "RCPT TO:<b1@y.org>", "RCPT TO:<b2@y.org>"},
         "done:9:550"},
        {srteRetry,
         {"250 ok\r\n", "250 ok\r\n", "550 no\r\n", "250 ok\r\n", "553 bad\r\n"},
         {"MAIL FROM:<a@x.org>",
          "RCPT TO:<b1@y.org>",
          "RCPT TO:<b2@y.org>",
          "RCPT TO:<b2@y.org>",
          "RCPT TO:<b3@y.org>"},
         "done:9:553"},
    };
    for (const auto &c : cases) {
        Events.clear();
        Done = 0;
        RcptAction = c.Action;
        TSmtpScript script(QList<QByteArray>{"220 hi\r\n", "250 hello\r\n"} + c.Replies);
        TSmtpCli &client = Client;
        OpenOn(script);
        client.FromName = QStringLiteral("Ann <a@x.org>");
        TStringList rcpt;
        rcpt.Add(QStringLiteral("b1@y.org"));
        rcpt.Add(QStringLiteral("Bob <b2@y.org>"));
        rcpt.Add(QStringLiteral("b3@y.org"));
        client.SetRcptName(&rcpt);
        client.Mail();
        ASSERT_TRUE(WaitDone(2)) << Events.join(u',').toStdString();
        EXPECT_EQ(Events.last(), QLatin1String(c.Done));
        EXPECT_EQ(Events.filter(QStringLiteral("rcpterror")),
                  QStringList{QStringLiteral("rcpterror:550:1")});
        QList<QByteArray> commands = script.Commands();
        commands.removeFirst(); // HELO
        if (!commands.isEmpty() && commands.last().startsWith("<message>")) {
            commands.removeLast();
        }
        EXPECT_EQ(commands, c.Commands);
        client.Abort(); // lets the server's script end
    }
}

TEST_F(SmtpClientTest, MessageIsSentWithItsHeaderAndDotStuffedLines)
{
    TSmtpScript script({"220 hi\r\n", "250 hello\r\n", "354 go\r\n", "250 queued\r\n"});
    OpenOn(script);
    Client.HdrFrom = QStringLiteral("Ann <a@x.org>");
    Client.HdrTo = QStringLiteral("b@y.org");
    Client.HdrSubject = QStringLiteral("Test");
    TStringList text;
    text.Add(QStringLiteral("first"));
    text.Add(QStringLiteral(".hidden"));
    text.Add(QStringLiteral("  indented"));
    text.Add(QStringLiteral("."));
    Client.SetMailMessage(&text);
    Client.Data();
    ASSERT_TRUE(WaitDone(2)) << Events.join(u',').toStdString();
    EXPECT_EQ(Events.last(), QStringLiteral("done:5:0"));
    const QList<QByteArray> commands = script.Commands();
    ASSERT_EQ(commands.size(), 3);
    EXPECT_EQ(commands[1], QByteArray("DATA"));
    const QRegularExpression shape(QStringLiteral(
        "^<message>From: Ann <a@x.org>\\r\\nTo: b@y.org\\r\\nSubject: Test\\r\\n"
        "Sender: Ann <a@x.org>\\r\\nMime-Version: 1.0\\r\\n"
        "Content-Type: text/plain; charset=\"iso-8859-1\"\\r\\n"
        "Date: \\w{3}, \\d{1,2} \\w{3} \\d{4} \\d\\d:\\d\\d:\\d\\d [+-]\\d{4}\\r\\n"
        "Message-ID: <\\d{17}\\.[0-9A-F]{16}@[^>]+>\\r\\n"
        "X-Mailer: NetClient SMTP Component V6.4\\r\\n\\r\\n"
        "first\\r\\n\\.\\.hidden\\r\\n  indented\\r\\n\\.\\.\\r\\n\\.\\r\\n</message>$"));
    EXPECT_TRUE(shape.match(QString::fromLatin1(commands[2])).hasMatch())
        << commands[2].constData();
    EXPECT_TRUE(commands[2].contains("Message-ID: <" + Client.LastMessageId().toLatin1() + '>'));
}

TEST_F(SmtpClientTest, AMessageThatLosesItsAttachmentIsNeverEnded)
{
    // Neither a file that cannot be opened (without an answer to it) nor an abort before the
    // opening lets the message end with "." as if it were whole.
    for (const bool abortBefore : {false, true}) {
        SCOPED_TRACE(abortBefore ? "abort before opening" : "no handler, file gone");
        TSmtpCli client(nullptr);
        QStringList events;
        client.OnRequestDone = [&events](TObject *, TSmtpRequest Rq, Word Code) {
            events.append(QStringLiteral("done:%1:%2").arg(Rq).arg(Code));
        };
        TSmtpScript script({"220 hi\r\n", "250 hello\r\n", "354 go\r\n", "250 queued\r\n"});
        client.Host = QStringLiteral("127.0.0.1");
        client.Port = script.Server.PortText();
        client.Open();
        ASSERT_TRUE(socket_test::PumpUntil([&] { return !events.isEmpty(); }));
        ASSERT_EQ(events, QStringList{QStringLiteral("done:8:0")});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("report.txt"));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("report");
        }
        TStringList files;
        files.Add(path);
        client.SetEmailFiles(&files);
        if (abortBefore) {
            client.OnBeforeFileOpen
                = [](TObject *, Integer, const QString &, TSmtpBeforeOpenFileAction &Action) {
                      Action = smtpBeforeOpenFileAbort;
                  };
        } else {
            QFile::remove(path);
        }
        TStringList text;
        text.Add(QStringLiteral("see the report"));
        client.SetMailMessage(&text);
        client.Data();
        ASSERT_TRUE(socket_test::PumpUntil([&] { return events.size() == 2; }));
        ASSERT_TRUE(socket_test::PumpUntil([&] { return script.Server.Finished(); }));
        EXPECT_EQ(events.last(), QStringLiteral("done:5:10004"));
        EXPECT_EQ(client.State(), smtpReady);
        EXPECT_FALSE(client.Connected());
        const QList<QByteArray> commands = script.Commands();
        ASSERT_EQ(commands.size(), 3);
        EXPECT_EQ(commands[1], QByteArray("DATA"));
        EXPECT_TRUE(commands[2].contains("see the report"));
        EXPECT_FALSE(commands[2].contains("filename=\"report.txt\""));
        EXPECT_FALSE(commands[2].endsWith("\r\n.\r\n</message>")) << commands[2].constData();
    }
}

TEST_F(SmtpClientTest, QuitWithoutConnectionAndBrokenReplies)
{
    Client.Quit();
    ASSERT_TRUE(WaitDone());
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:6:0")});

    TSmtpScript script({"220 " + QByteArray(5000, 'x')});
    Client.Port = script.Server.PortText();
    Client.Connect();
    ASSERT_TRUE(WaitDone(2));
    EXPECT_EQ(Events.last(), QStringLiteral("done:0:10004"));
    EXPECT_EQ(Client.ErrorMessage(), QStringLiteral("500 Reply line too long"));
    EXPECT_FALSE(Client.Connected());

    TSmtpScript refused({"554 go away\r\n"});
    Client.Port = refused.Server.PortText();
    Client.Connect();
    ASSERT_TRUE(WaitDone(3));
    EXPECT_EQ(Events.last(), QStringLiteral("done:0:10004"));
    EXPECT_EQ(Client.ErrorMessage(), QStringLiteral("554 go away"));

    try {
        Client.Helo();
        ADD_FAILURE() << "command without connection";
    } catch (const SmtpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("SMTP component not connected"));
    }
    try {
        Client.RcptTo();
        ADD_FAILURE() << "no recipients";
    } catch (const SmtpException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("RcptName list is empty"));
    }
}

TEST_F(SmtpClientTest, RequestsRefusedByTheClientItself)
{
    auto table = std::make_shared<winsock::TTableHostResolver>();
    table->SetError("nowhere.test", 11001);
    const auto previous = winsock::SetHostResolver(table);
    struct TRestore
    {
        std::shared_ptr<winsock::IHostResolver> Previous;
        ~TRestore() { winsock::SetHostResolver(Previous); }
    } restore{previous};
    const auto refused = [](const std::function<void()> &Request, const char *Text) {
        try {
            Request();
            ADD_FAILURE() << Text;
        } catch (const SmtpException &E) {
            EXPECT_EQ(E.Message(), QLatin1String(Text));
        }
    };

    Client.Host = QStringLiteral("nowhere.test");
    Client.Connect();
    ASSERT_TRUE(WaitDone()) << Events.join(u',').toStdString();
    EXPECT_EQ(Events.last(), QStringLiteral("done:0:11001"));
    EXPECT_EQ(Client.ErrorMessage(),
              QStringLiteral("500 ") + ErrorDesc(11001)
                  + QStringLiteral(" (Winsock error #11001)"));

    TSmtpScript script(
        {"220 hi\r\n", "250 hello\r\n", "250 b@y.org\r\n", "250 reset\r\n", "250 extended\r\n"},
        true);
    Client.Host = QStringLiteral("127.0.0.1");
    Client.Port = script.Server.PortText();
    Client.Connect();
    ASSERT_NE(Client.State(), smtpReady);
    refused([this] { Client.Helo(); }, "SMTP component not ready");
    ASSERT_TRUE(WaitDone(2)) << Events.join(u',').toStdString();
    EXPECT_EQ(Events.last(), QStringLiteral("done:0:0"));
    refused([this] { Client.Connect(); }, "SMTP component already connected");
    refused([this] { Client.Open(); }, "SMTP component already connected");

    // Without an accepted EHLO there is nothing to authenticate with; without a mechanism
    // nothing to send. Neither reaches the server.
    Client.Helo();
    ASSERT_TRUE(WaitDone(3));
    Client.AuthType = smtpAuthLogin;
    Client.Auth();
    ASSERT_TRUE(WaitDone(4));
    EXPECT_EQ(Events.last(), QStringLiteral("done:11:500"));
    EXPECT_EQ(Client.LastResponse(), QStringLiteral("500 ESMTP not supported."));
    Client.HdrTo = QStringLiteral("b@y.org");
    Client.Vrfy();
    ASSERT_TRUE(WaitDone(5));
    EXPECT_EQ(Events.last(), QStringLiteral("done:3:0"));
    Client.Rset();
    ASSERT_TRUE(WaitDone(6));
    EXPECT_EQ(Events.last(), QStringLiteral("done:7:0"));
    Client.Ehlo();
    ASSERT_TRUE(WaitDone(7));
    EXPECT_EQ(Events.last(), QStringLiteral("done:10:0"));
    Client.AuthType = smtpAuthNone;
    Client.Auth();
    ASSERT_TRUE(WaitDone(8));
    EXPECT_EQ(Events.last(), QStringLiteral("done:11:500"));
    EXPECT_EQ(Client.LastResponse(), QStringLiteral("500 No Authentication Type Selected."));
    EXPECT_EQ(script.Commands(),
              (QList<QByteArray>{"HELO my_host", "VRFY b@y.org", "RSET", "EHLO my_host"}));
    Client.Abort(); // lets the server's script end
}

TEST_F(SmtpClientTest, AbortOfARunningOpenEndsWith426)
{
    TSmtpScript script({"220 hi\r\n"}, true);
    Client.Port = script.Server.PortText();
    Client.Open();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return Client.State() == smtpWaitingResponse; }));
    Client.Abort();
    ASSERT_TRUE(WaitDone()) << Events.join(u',').toStdString();
    EXPECT_EQ(Events, QStringList{QStringLiteral("done:8:426")});
    EXPECT_EQ(Client.ErrorMessage(), QStringLiteral("426 Operation aborted."));
    EXPECT_EQ(Client.State(), smtpReady);
}

} // namespace
