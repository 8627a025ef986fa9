// One whole SMTP session with a MIME attachment against a real mail server started by the test
// on a loopback port; the stored message is read back and compared. Skipped when the server
// is not installed.

#include "http_test_server.h"
#include "net/mime/base64.h"
#include "net/smtp/smtp_cli.h"
#include "platform/fw/string_list.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const char *const Python = "/usr/bin/python3";

bool MailServerInstalled()
{
    if (!QFile::exists(QLatin1String(Python))) {
        return false;
    }
    QProcess probe;
    probe.start(QLatin1String(Python), {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit
           && probe.exitCode() == 0;
}

/// The parts of a multipart body between "--boundary" lines, each with its header and content.
QList<QByteArray> MimeParts(const QByteArray &Body, const QByteArray &Boundary)
{
    QList<QByteArray> parts;
    const QByteArray marker = "--" + Boundary;
    qsizetype pos = Body.indexOf(marker);
    while (pos >= 0) {
        pos += marker.size();
        if (Body.mid(pos, 2) == "--") {
            break;
        }
        const qsizetype next = Body.indexOf(marker, pos);
        parts.append(Body.mid(pos, (next < 0 ? Body.size() : next) - pos).trimmed());
        pos = next;
    }
    return parts;
}

TEST(SmtpServerTest, WholeSessionWithAnAttachment)
{
    if (!MailServerInstalled()) {
        GTEST_SKIP() << "the mail server is not installed";
    }
    QTemporaryDir folder;
    const QString maildir = folder.filePath(QStringLiteral("mail"));
    const int port = http_test::FreeLoopbackPort();
    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedChannels);
    server.start(QLatin1String(Python),
                 {QStringLiteral("-m"),
                  QStringLiteral("aiosmtpd"),
                  QStringLiteral("-n"),
                  QStringLiteral("-l"),
                  QStringLiteral("127.0.0.1:%1").arg(port),
                  QStringLiteral("-c"),
                  QStringLiteral("aiosmtpd.handlers.Mailbox"),
                  maildir});
    ASSERT_TRUE(server.waitForStarted(5000));
    struct TStop
    {
        QProcess &P;
        ~TStop()
        {
            P.terminate();
            if (!P.waitForFinished(5000)) {
                P.kill();
                P.waitForFinished(5000);
            }
        }
    } stop{server};
    ASSERT_TRUE(http_test::WaitForListener(port));

    QByteArray attachment(3000, '\0');
    for (int i = 0; i < attachment.size(); ++i) {
        attachment[i] = static_cast<char>((i * 31) ^ (i >> 3));
    }
    const QString file = folder.filePath(QStringLiteral("data.bin"));
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(attachment);
    }

    TSmtpCli client(nullptr);
    QList<int> done;
    client.OnRequestDone = [&](TObject *, TSmtpRequest, Word Code) { done.append(Code); };
    client.Host = QStringLiteral("127.0.0.1");
    client.Port = QString::number(port);
    client.SignOn = QStringLiteral("tester");
    client.Open();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return done.size() == 1; }));
    ASSERT_EQ(done.last(), 0) << client.ErrorMessage().toStdString();

    client.FromName = QStringLiteral("Ann <ann@example.org>");
    TStringList rcpt;
    rcpt.Add(QStringLiteral("bob@example.org"));
    client.SetRcptName(&rcpt);
    client.HdrFrom = QStringLiteral("Ann <ann@example.org>");
    client.HdrTo = QStringLiteral("bob@example.org");
    client.HdrSubject = QStringLiteral("Report");
    TStringList text;
    text.Add(QStringLiteral("Hello Bob,"));
    text.Add(QStringLiteral(".dot line"));
    client.SetMailMessage(&text);
    TStringList files;
    files.Add(file);
    client.SetEmailFiles(&files);
    client.Mail();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return done.size() == 2; }));
    ASSERT_EQ(done.last(), 0) << client.ErrorMessage().toStdString();
    client.Quit();
    ASSERT_TRUE(socket_test::PumpUntil([&] { return done.size() == 3; }));
    EXPECT_EQ(done.last(), 0);

    const QStringList stored = QDir(maildir + QStringLiteral("/new")).entryList(QDir::Files);
    ASSERT_EQ(stored.size(), 1);
    QFile message(maildir + QStringLiteral("/new/") + stored.first());
    ASSERT_TRUE(message.open(QIODevice::ReadOnly));
    QByteArray bytes = message.readAll();
    bytes.replace("\r\n", "\n");
    const qsizetype headerEnd = bytes.indexOf("\n\n");
    ASSERT_GT(headerEnd, 0);
    const QByteArray header = bytes.left(headerEnd);
    const QByteArray body = bytes.mid(headerEnd + 2);
    EXPECT_TRUE(header.contains("\nSubject: Report\n"));
    EXPECT_TRUE(header.contains("\nX-Mailer: NetClient SMTP Component V6.4"));
    EXPECT_TRUE(header.contains("Message-ID: <" + client.LastMessageId().toLatin1() + ">"));
    const QRegularExpressionMatch boundary
        = QRegularExpression(QStringLiteral("boundary=\"([^\"]+)\""))
              .match(QString::fromLatin1(header));
    ASSERT_TRUE(boundary.hasMatch()) << header.constData();
    const QList<QByteArray> parts = MimeParts(body, boundary.captured(1).toLatin1());
    ASSERT_EQ(parts.size(), 2) << body.constData();
    EXPECT_TRUE(parts[0].endsWith("\n\nHello Bob,\n.dot line")) << parts[0].constData();
    const qsizetype partHeaderEnd = parts[1].indexOf("\n\n");
    ASSERT_GT(partHeaderEnd, 0);
    EXPECT_TRUE(parts[1].left(partHeaderEnd).contains("filename=\"data.bin\""));
    QByteArray encoded = parts[1].mid(partHeaderEnd + 2);
    encoded.replace("\n", "");
    EXPECT_TRUE(Base64Decode(encoded) == attachment);
}

} // namespace
