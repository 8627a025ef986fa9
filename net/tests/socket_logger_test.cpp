// The trace logger: destinations, stamps, the log file's opening rules.

#include "net/socket/net_logger.h"
#include "net/socket/sync_wsocket.h"
#include "testing/support/fake_clock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray FileText(const QString &Path)
{
    QFile file(Path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class NetLoggerTest : public ::testing::Test
{
protected:
    NetLoggerTest()
        : Clock(1'000'000, 45306.5 + 1.5 / 86400.0) // 12:00:01.500
    {
        Logger.SetOnNetLogEvent([this](TObject *Sender, TLogOption Option, const QString &Msg) {
            Events.append(Msg);
            Senders.append(Sender);
            Options.append(Option);
        });
    }

    QString Path(const char *Name) const { return Dir.filePath(QLatin1String(Name)); }

    testing_support::TFakeClock Clock;
    QTemporaryDir Dir;
    TNetLogger Logger{nullptr};
    QStringList Events;
    QList<TObject *> Senders;
    QList<TLogOption> Options;
};

TEST_F(NetLoggerTest, EventGetsTheLineAndTheFileGetsItWithALineEnd)
{
    Logger.SetLogOptions({loDestEvent, loDestOutDebug, loDestFile, loAddStamp, loWsockInfo});
    Logger.SetLogFileName(Path("trace.log"));
    // Each destination stamps the line when it writes it: the event handler takes a millisecond.
    const TNetLogEvent record = Logger.OnNetLogEvent();
    Logger.SetOnNetLogEvent([&](TObject *Sender, TLogOption Option, const QString &Msg) {
        record(Sender, Option, Msg);
        Clock.Advance(1);
    });
    TObject sender;
    testing::internal::CaptureStderr();
    Logger.DoDebugLog(&sender, loWsockInfo, QStringLiteral("hello"));
    const std::string debugOutput = testing::internal::GetCapturedStderr();
    EXPECT_EQ(Events, QStringList{QStringLiteral("12:00:01:500 hello")});
    EXPECT_EQ(Senders.value(0), &sender);
    EXPECT_EQ(Options.value(0), loWsockInfo);
    EXPECT_EQ(debugOutput, "12:00:01:501 hello\n");
    EXPECT_EQ(FileText(Path("trace.log")), QByteArray("12:00:01:501 hello\r\n"));

    Logger.SetLogOptions({loDestEvent});
    Logger.DoDebugLog(&sender, loWsockErr, QStringLiteral("plain"));
    EXPECT_EQ(Events.value(1), QStringLiteral("plain"));
}

TEST_F(NetLoggerTest, FileLinesWithoutANameFail)
{
    Logger.SetLogOptions({loDestFile});
    try {
        Logger.DoDebugLog(nullptr, loWsockErr, QStringLiteral("x"));
        FAIL();
    } catch (const ELoggerException &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("File name empty"));
    }
}

TEST_F(NetLoggerTest, OverwriteEmptiesTheFileOncePerOpening)
{
    const QString a = Path("a.log");
    {
        QFile file(a);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old\r\n");
    }
    Logger.SetLogOptions({loDestFile});
    Logger.SetLogFileName(a);
    Logger.DoDebugLog(nullptr, loWsockErr, QStringLiteral("1"));
    EXPECT_EQ(FileText(a), QByteArray("old\r\n1\r\n")) << "append keeps what was there";

    Logger.SetLogFileOption(lfoOverwrite);
    Logger.SetLogFileName(Path("b.log"));
    Logger.SetLogFileName(a); // another name in between: the next line opens the file anew
    Logger.DoDebugLog(nullptr, loWsockErr, QStringLiteral("2"));
    Logger.SetLogFileName(a); // the same name: the file stays open
    Logger.DoDebugLog(nullptr, loWsockErr, QStringLiteral("3"));
    EXPECT_EQ(FileText(a), QByteArray("2\r\n3\r\n"));
}

TEST_F(NetLoggerTest, LinesDuringDestructionAreDropped)
{
    Logger.SetLogOptions({loDestEvent});
    Logger.Destroying();
    Logger.DoDebugLog(nullptr, loWsockErr, QStringLiteral("late"));
    EXPECT_TRUE(Events.isEmpty());
}

TEST(NetLoggerLink, SocketForgetsALoggerThatGoes)
{
    TWSocket socket(nullptr);
    auto *logger = new TNetLogger(nullptr); // freed below, before the socket
    socket.SetNetLogger(logger);
    EXPECT_EQ(socket.NetLogger(), logger);
    logger->Free();
    EXPECT_EQ(socket.NetLogger(), nullptr);
}

} // namespace
