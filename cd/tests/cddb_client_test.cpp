// The CDDB client component against a loopback HTTP server and a fake drive.

#include "cd/cddb/cddb_client.h"

#include "cd/cddb/request_text.h"
#include "cd/fakes/fake_cd_drive.h"
#include "cd/fakes/fake_cd_machine.h"
#include "cd/tests/cddb_test_server.h"
#include "net/http/http_cli.h"
#include "net/socket/line_wsocket.h"
#include "platform/win/replaceable_service.h"
#include "testing/support/fake_clock.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using cddb_test::HttpOk;
using cddb_test::PumpUntil;
using cddb_test::TCddbTestServer;

const QByteArray Entry = "210 rock 0f00aa02 CD database entry follows\r\n"
                         "# xmcd\r\n"
                         "DISCID=12345678\r\n"
                         "DTITLE=Band / Album\r\n"
                         "DYEAR=2001\r\n"
                         "DGENRE=Rock\r\n"
                         "TTITLE0=First Song\r\n"
                         "TTITLE1=Second Song\r\n"
                         "EXTD=\r\n"
                         "EXTT0=\r\n"
                         "EXTT1=\r\n"
                         "PLAYORDER=\r\n"
                         ".\r\n";

class CddbClient : public ::testing::Test
{
protected:
    CddbClient()
    {
        Cddb.ServerType = HTTP;
        Cddb.ServerAddr = QStringLiteral("127.0.0.1");
        Cddb.EmailUser = QStringLiteral("someone@example.org");
        Cddb.ClientName = QStringLiteral("Test Client");
        Cddb.ClientVersion = QStringLiteral("2.0");
        Cddb.OnStatusMessage = [this](TObject *, const QString &Status) {
            Statuses << Status;
            StatesAtReport << Cddb.State();
        };
    }

    void UseServer(const TCddbTestServer &Server) { Cddb.ServerPort = Server.PortText(); }

    /// Serves events until the running request has ended.
    bool WaitIdle()
    {
        return PumpUntil([&] {
            return Cddb.Http()->State() == httpReady && Cddb.State() != 6 && Cddb.State() != 11;
        });
    }

    QByteArray DriveId() const { return DiscIdText(ComputeDiscId(Cddb.GetDiscRecord().TOC)); }

    TFakeCdMachine Machine;
    TCddb Cddb{nullptr};
    QStringList Statuses;
    QList<Integer> StatesAtReport;
};

TEST_F(CddbClient, TheConstructorReadsTheFirstDrive)
{
    EXPECT_TRUE(Cddb.InternalTOCRetrieve);
    EXPECT_EQ(Cddb.Drives.Count, 1);
    EXPECT_EQ(Cddb.GetDriveLetter(), 'D');
    EXPECT_EQ(Cddb.GetDiscRecord().TOC.TrackCount, 2);
    EXPECT_EQ(Cddb.State(), -1);
}

TEST_F(CddbClient, DriveReadsThatCannotBeMadeAreRefused)
{
    // An empty drive is refused with the reason.
    Machine.Drive(0).Disc.reset();
    EXPECT_FALSE(Cddb.ReadDriveTOC(0));
    EXPECT_EQ(Statuses, QStringList{QStringLiteral("No CD in CD/DVD drive!")});

    // A drive past the last one is refused quietly and the current drive stays.
    Statuses.clear();
    EXPECT_FALSE(Cddb.ReadDriveTOC(1));
    EXPECT_TRUE(Statuses.isEmpty());
    EXPECT_EQ(Cddb.Drives.CurrentDrive, 0);

    // Without a CD interface neither the TOC nor the drive letter can be had.
    Cddb.InternalTOCRetrieve = false;
    EXPECT_FALSE(Cddb.ReadDriveTOC(0));
    EXPECT_EQ(Cddb.GetDriveLetter(), 0);
    EXPECT_EQ(Statuses,
              (QStringList{QStringLiteral("No CD-ROM interface detected!"),
                           QStringLiteral("No CD-ROM interface detected!")}));
}

TEST(CddbClientDrives, ADriveThatAnswersNoInquiryStillHasItsTocRead)
{
    // Through the SCSI manager a drive whose inquiry fails is still listed; its disc counts.
    TFakeCdDrive drive;
    drive.Inquiry.clear();
    drive.Disc = TFakeCdMachine::DefaultDisc();
    TFakeAspiLibrary *aspi = nullptr;
    TCdPlatform platform;
    platform.OsVersion = {CdPlatformWin32Windows, 4, 10};
    platform.LoadAspiLibrary = [&aspi] {
        auto library = std::make_unique<TFakeAspiLibrary>();
        aspi = library.get();
        return std::unique_ptr<IAspiLibrary>(std::move(library));
    };
    TCdDriveAccess access(platform);
    access.LoadAspi();
    aspi->AdapterTargets = {1};
    aspi->Devices = {{0, 0, 0, CDDeviceTypeCdrom, &drive}};
    const TServiceScope<TCdDriveAccess> installed(&SetCdDriveAccess, access);

    TCddb cddb(nullptr);
    EXPECT_TRUE(cddb.InternalTOCRetrieve);
    EXPECT_EQ(cddb.Drives.Count, 1);
    EXPECT_EQ(cddb.GetDiscRecord().TOC.TrackCount, 2);
}

TEST_F(CddbClient, AnExactMatchIsReadWithTheUpperCaseIdAndTheDriveKeepsItsToc)
{
    TCddbTestServer server([&](const QByteArray &Target) {
        return HttpOk(Target.contains("cddb+query") ? "200 rock 0f00aa02 Band / Album\r\n" : Entry);
    });
    UseServer(server);
    ASSERT_TRUE(Cddb.ReadDriveTOC(0));
    const QByteArray id = DriveId();

    ASSERT_EQ(Cddb.QueryHTTP(), 0);
    EXPECT_EQ(Cddb.State(), 6);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cddb.State(), 3);
    EXPECT_EQ(Cddb.GetDiscRecord().Category, QByteArray("rock"));

    ASSERT_EQ(Cddb.ReadEntryHTTP(), 0);
    EXPECT_EQ(Cddb.State(), 11);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cddb.State(), 12);

    const QList<QByteArray> targets = server.Targets();
    ASSERT_EQ(targets.size(), 2);
    // Two tracks at frames 150 and 15000, lead-out at 400 seconds.
    EXPECT_EQ(targets[0],
              "/~cddb/cddb.cgi?cmd=cddb+query+" + id
                  + "+2+150+15000+400&hello=someone+example%2Eorg+Test+Client+2%2E0"
                    "&proto=5");
    EXPECT_EQ(targets[1],
              "/~cddb/cddb.cgi?cmd=cddb+read+rock+" + id.toUpper()
                  + "&hello=someone+example%2Eorg+Test+Client+2%2E0&proto=5");

    const TCDInfo &info = Cddb.GetDiscRecord();
    EXPECT_EQ(info.TrackTitles[0], QByteArray("First Song"));
    EXPECT_EQ(info.TrackTitles[1], QByteArray("Second Song"));
    EXPECT_EQ(info.Artist, QByteArray("Band"));
    EXPECT_EQ(info.Category, QByteArray("rock"));
    // The entry's DISCID gives way to the drive's own.
    EXPECT_EQ(info.DiscID, id);
    EXPECT_EQ(info.TOC.TrackCount, 2);
    EXPECT_TRUE(Statuses.contains(QStringLiteral("Querying CD")));
    EXPECT_TRUE(Statuses.contains(QStringLiteral("Reading CD info")));
    EXPECT_TRUE(Statuses.contains(QStringLiteral("Entry read")));
}

// An entry missing a part the format requires is reported as corrupt, once; what it holds is
// taken all the same. A whole entry, or a read the server refuses, gives no such report.
TEST_F(CddbClient, AnIncompleteEntryIsReportedCorrupt)
{
    const QByteArray whole = "210 rock 0f00aa02 CD database entry follows\r\n"
                             "# xmcd\r\n"
                             "#\r\n"
                             "# Track frame offsets:\r\n"
                             "#\t150\r\n"
                             "#\t15000\r\n"
                             "#\r\n"
                             "# Disc length: 400 seconds\r\n"
                             "#\r\n"
                             "# Revision: 3\r\n"
                             "#\r\n"
                             "DISCID=12345678\r\n"
                             "DTITLE=Band / Album\r\n"
                             "TTITLE0=First Song\r\n"
                             "TTITLE1=Second Song\r\n"
                             "EXTD=\r\n"
                             "EXTT0=\r\n"
                             "EXTT1=\r\n"
                             "PLAYORDER=\r\n"
                             ".\r\n";
    QByteArray withoutPlayOrder = whole;
    withoutPlayOrder.replace("PLAYORDER=\r\n", "");
    const struct
    {
        const char *Name;
        QByteArray Reply;
        Integer Reports;
        bool Titles;
    } cases[] = {
        {"a whole entry", whole, 0, true},
        {"an entry without its play order", withoutPlayOrder, 1, true},
        {"a refused read", "401 rock 0f00aa02 No such CD entry in database\r\n", 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TCddb cddb(nullptr);
        cddb.ServerType = HTTP;
        cddb.ServerAddr = QStringLiteral("127.0.0.1");
        cddb.EmailUser = QStringLiteral("someone@example.org");
        QStringList statuses;
        cddb.OnStatusMessage
            = [&statuses](TObject *, const QString &Status) { statuses << Status; };
        TCddbTestServer server([&](const QByteArray &Target) {
            return HttpOk(Target.contains("cddb+query") ? "200 rock 0f00aa02 Band / Album\r\n"
                                                        : c.Reply);
        });
        cddb.ServerPort = server.PortText();
        ASSERT_TRUE(cddb.ReadDriveTOC(0));
        auto idle = [&cddb] {
            return PumpUntil([&cddb] {
                return cddb.Http()->State() == httpReady && cddb.State() != 6 && cddb.State() != 11;
            });
        };
        ASSERT_EQ(cddb.QueryHTTP(), 0);
        ASSERT_TRUE(idle());
        ASSERT_EQ(cddb.ReadEntryHTTP(), 0);
        ASSERT_TRUE(idle());
        EXPECT_EQ(statuses.count(QStringLiteral("The entry is corrupt")), c.Reports);
        EXPECT_EQ(cddb.GetDiscRecord().TrackTitles[0] == QByteArray("First Song"), c.Titles);
        if (c.Reports == 0 && c.Titles) {
            EXPECT_EQ(cddb.GetDiscRecord().Revision, 3);
        }
    }
}

TEST_F(CddbClient, AnInexactMatchIsReadWithTheIdAsTheServerWroteIt)
{
    TCddbTestServer server([&](const QByteArray &Target) {
        return HttpOk(Target.contains("cddb+query") ? "211 close matches follow\r\n"
                                                      "rock 0aBcDe02 First Candidate\r\n"
                                                      "blues 0f0e0d02 Second Candidate\r\n"
                                                      ".\r\n"
                                                    : Entry);
    });
    UseServer(server);
    TMatchArray offered;
    Cddb.OnMatch = [&](TObject *, const TMatchArray &Matches, Integer &RightOne) {
        offered = Matches;
        RightOne = 1;
    };
    ASSERT_EQ(Cddb.QueryHTTP(), 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(offered[0], QByteArray("rock 0aBcDe02 First Candidate"));
    EXPECT_EQ(offered[1], QByteArray("blues 0f0e0d02 Second Candidate"));
    EXPECT_TRUE(offered[2].isEmpty());
    EXPECT_EQ(Cddb.State(), 3);

    ASSERT_EQ(Cddb.ReadEntryHTTP(), 0);
    ASSERT_TRUE(WaitIdle());
    ASSERT_EQ(server.Targets().size(), 2);
    EXPECT_TRUE(server.Targets()[1].startsWith("/~cddb/cddb.cgi?cmd=cddb+read+blues+0f0e0d02&"))
        << server.Targets()[1].constData();
    EXPECT_EQ(Cddb.State(), 12);
}

TEST_F(CddbClient, ProtocolRefusalsSetTheirStates)
{
    const struct
    {
        const char *Name;
        bool Read;
        QByteArray Reply;
        Integer State;
        const char *Status;
    } cases[] = {
        {"no match", false, "202 No match for disc ID 0f00aa02.\r\n", 5, "No match found"},
        {"corrupt", false, "403 Database entry is corrupt.\r\n", 5, "Database entry is corrupt"},
        {"not found",
         true,
         "401 Specified CDDB entry not found.\r\n",
         13,
         "Specified CDDB entry not found"},
        {"garbage in an entry",
         true,
         "210 rock 0f00aa02\r\n<html>\r\n",
         13,
         "Malformed server reply"},
    };
    for (const auto &c : cases) {
        TCddbTestServer server([&](const QByteArray &) { return HttpOk(c.Reply); });
        UseServer(server);
        Statuses.clear();
        Cddb.SetState(3);
        ASSERT_EQ(c.Read ? Cddb.ReadEntryHTTP() : Cddb.QueryHTTP(), 0) << c.Name;
        ASSERT_TRUE(WaitIdle()) << c.Name;
        EXPECT_EQ(Cddb.State(), c.State) << c.Name;
        EXPECT_TRUE(Statuses.contains(QLatin1String(c.Status)))
            << c.Name << ": " << Statuses.join(u'|').toStdString();
    }
}

TEST_F(CddbClient, RequestsThatCannotBeMadeAreRefusedWithoutTraffic)
{
    TCddbTestServer server([](const QByteArray &) { return HttpOk("202 none\r\n"); });
    UseServer(server);
    Cddb.ServerType = CDDBP;
    EXPECT_EQ(Cddb.QueryHTTP(), -1);
    EXPECT_EQ(Statuses.last(), QStringLiteral("Selected server not an HTTP server"));

    Cddb.ServerType = HTTP;
    Cddb.SetState(5);
    EXPECT_EQ(Cddb.ReadEntryHTTP(), -1);
    EXPECT_EQ(Statuses.last(),
              QStringLiteral("Can't perform a CDDB READ without a successful CDDB QUERY!"));
    EXPECT_EQ(Cddb.State(), 5);

    // A second request while one runs cannot start: the client's reason is reported.
    ASSERT_EQ(Cddb.QueryHTTP(), 0);
    EXPECT_EQ(Cddb.QueryHTTP(), -1);
    EXPECT_EQ(Cddb.State(), 16);
    EXPECT_TRUE(Statuses.last().startsWith(QStringLiteral(
        "CDDB Component Internal Error: THttpCli.GetAsync failed because of error \"")))
        << Statuses.last().toStdString();
    Cddb.AbortHTTP();
    EXPECT_TRUE(server.Targets().size() <= 1);
}

TEST_F(CddbClient, FailedRequestsEndInStateSixteenWithTheQuotedReason)
{
    struct TCase
    {
        const char *Name;
        TCddbTestServer::TMode Mode;
        Integer IdleTimeout;
        Integer TimeLimit;
        Int64 Advance; // fake milliseconds once the request is with the server (0: none)
        QString Reason;
    };
    const TCase cases[] = {
        {"silent server",
         TCddbTestServer::TMode::Stall,
         15000,
         60000,
         15000,
         QStringLiteral("Request timed out: nothing happened for 15000 ms")},
        {"slow server",
         TCddbTestServer::TMode::Stall,
         0,
         20000,
         20000,
         QStringLiteral("no complete reply within 20000 ms")},
        {"endless reply",
         TCddbTestServer::TMode::Endless,
         15000,
         60000,
         0,
         QStringLiteral("Document could not be written: the reply is larger than 1048576 bytes")},
    };
    for (const TCase &c : cases) {
        testing_support::TFakeClock clock;
        TCddbTestServer server([](const QByteArray &) { return QByteArray(); }, c.Mode);
        UseServer(server);
        Statuses.clear();
        StatesAtReport.clear();
        Cddb.SetIdleTimeout(c.IdleTimeout);
        Cddb.RequestTimeLimit = c.TimeLimit;
        ASSERT_EQ(Cddb.QueryHTTP(), 0) << c.Name;
        if (c.Advance > 0) {
            ASSERT_TRUE(PumpUntil([&] { return Cddb.Http()->State() == httpWaitingHeader; }))
                << c.Name;
            clock.Advance(c.Advance - 1);
            EXPECT_EQ(Cddb.State(), 6) << c.Name;
            clock.Advance(1);
        }
        ASSERT_TRUE(WaitIdle()) << c.Name;
        EXPECT_EQ(Cddb.State(), 16) << c.Name;
        EXPECT_EQ(Statuses.last(),
                  QStringLiteral(
                      "CDDB Component Internal Error: THttpCli.GetAsync failed because of error \"")
                      + c.Reason + u'"')
            << c.Name;
        EXPECT_EQ(StatesAtReport.last(), 16) << c.Name;
    }
}

TEST_F(CddbClient, AServerThatIsNotThereIsAFailedRequest)
{
    QString port;
    {
        TCddbTestServer gone([](const QByteArray &) { return QByteArray(); });
        port = gone.PortText();
    }
    Cddb.ServerPort = port;
    ASSERT_EQ(Cddb.QueryHTTP(), 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cddb.State(), 16);
    EXPECT_TRUE(Statuses.last().startsWith(QStringLiteral(
        "CDDB Component Internal Error: THttpCli.GetAsync failed because of error \"")));
}

TEST_F(CddbClient, SettingsKeepTheirLimits)
{
    Cddb.SetNoteToUser(QString(80, u'n'));
    EXPECT_EQ(Cddb.NoteToUser(), QString(70, u'n'));
    Cddb.SetLocalCDDBType(lctWIN);
    Cddb.SetLocalCDDBType(TLocalCDDBType(7));
    EXPECT_EQ(Cddb.LocalCDDBType(), lctWIN);
    Cddb.SetProxyPort(QStringLiteral("3128"));
    EXPECT_EQ(Cddb.Http()->ProxyPort, QStringLiteral("3128"));
    EXPECT_EQ(Cddb.ProxyPort(), QStringLiteral("3128"));
}

TEST_F(CddbClient, AProxyTakesTheRequestForTheWholeUrl)
{
    TCddbTestServer proxy([&](const QByteArray &) { return HttpOk("202 No match found\r\n"); });
    Cddb.ServerAddr = QStringLiteral("cddb.example.invalid");
    Cddb.ServerPort = QStringLiteral("8880");
    Cddb.SetProxyAddress(QStringLiteral("127.0.0.1"));
    Cddb.SetProxyPort(proxy.PortText());
    Cddb.SetProxyUsername(QStringLiteral("user"));
    Cddb.SetProxyPassword(QStringLiteral("secret"));
    // The settings are the HTTP client's own.
    EXPECT_EQ(Cddb.Http()->Proxy, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Cddb.Http()->ProxyUsername, QStringLiteral("user"));
    EXPECT_EQ(Cddb.Http()->ProxyPassword, QStringLiteral("secret"));
    EXPECT_EQ(Cddb.ProxyAddress(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(Cddb.ProxyUsername(), QStringLiteral("user"));
    EXPECT_EQ(Cddb.ProxyPassword(), QStringLiteral("secret"));

    ASSERT_TRUE(Cddb.ReadDriveTOC(0));
    ASSERT_EQ(Cddb.QueryHTTP(), 0);
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(Cddb.State(), 5);
    // The server's name never had to resolve: the proxy got the request with the whole URL.
    ASSERT_EQ(proxy.Targets().size(), 1);
    EXPECT_TRUE(proxy.Targets()[0].startsWith(
        "http://cddb.example.invalid:8880/~cddb/cddb.cgi?cmd=cddb+query+"))
        << proxy.Targets()[0].constData();
}

TEST_F(CddbClient, SubmissionHeadersAreAddedOnlyWhileSubmitting)
{
    Cddb.DiscInfo().Category = " rock ";
    Cddb.DiscInfo().DiscID = "0f00aa02";
    QString line = QStringLiteral("Content-Length: 10");
    Cddb.HttpCommand(nullptr, line);
    EXPECT_EQ(line, QStringLiteral("Content-Length: 10"));
    Cddb.SetState(14);
    Cddb.SetNoteToUser(QStringLiteral("note"));
    Cddb.HttpCommand(nullptr, line);
    EXPECT_EQ(line,
              QStringLiteral("Content-Length: 10\r\nCategory: rock\r\nDiscid: 0f00aa02\r\n"
                             "User-Email: someone@example.org\r\nSubmit-Mode: test\r\n"
                             "X-Cddbd-Note: note"));
}

TEST_F(CddbClient, SocketLinesOutsideTheProtocolStepsAreToldByTheirCode)
{
    // The line protocol's server: whatever it is asked, it answers with the two lines.
    TCddbTestServer server(
        [](const QByteArray &) { return QByteArray("200 Fine\r\n230 Bye\r\n"); });
    TCustomLineWSocket &socket = *Cddb.Socket();
    socket.SetAddr(QStringLiteral("127.0.0.1"));
    socket.SetPort(server.PortText());
    socket.Connect();
    ASSERT_TRUE(PumpUntil([&] { return Cddb.State() == 0; }));

    // A submission runs only over HTTP: on the line socket its replies are plain replies.
    Cddb.SetState(14);
    Statuses.clear();
    socket.SendStr("ask\r\n\r\n");
    ASSERT_TRUE(PumpUntil([&] { return socket.State() == wsClosed; }));
    EXPECT_EQ(Statuses,
              (QStringList{QStringLiteral("Command OK, ready for further commands"),
                           QStringLiteral("Command OK, connection will close")}));
    EXPECT_EQ(Cddb.State(), -1);
    EXPECT_FALSE(Cddb.Handshake());
}

TEST_F(CddbClient, MailAndSocketHandlersReportTheirEnds)
{
    // A "From:" line (any case) gets the note within its buffer; other lines stay.
    const struct
    {
        const char *Line;
        int Size;
        const char *Expected;
    } lines[] = {
        {"From: a@b", 64, "From: a@b\r\nX-Cddbd-Note: hi"},
        {"FROM: a@b", 64, "FROM: a@b\r\nX-Cddbd-Note: hi"},
        {"To: a@b", 64, "To: a@b"},
        {"From: a@b", 16, "From: a@b\r\nX-Cd"},
    };
    Cddb.SetNoteToUser(QStringLiteral("hi"));
    for (const auto &c : lines) {
        std::vector<char> buffer(std::size_t(c.Size), '\0');
        std::strcpy(buffer.data(), c.Line);
        Cddb.SmtpHeaderLine(nullptr, buffer.data(), c.Size);
        EXPECT_STREQ(buffer.data(), c.Expected) << c.Line;
    }

    Cddb.SmtpRequestDone(nullptr, smtpHelo, 500);
    EXPECT_EQ(Cddb.State(), 21);
    EXPECT_TRUE(Statuses.last().startsWith(
        QStringLiteral("CDDB Component Internal Error: TSmtpCli.Helo failed because of error \"")));

    Cddb.SocketConnected(nullptr, 0);
    EXPECT_EQ(Cddb.State(), 0);
    Statuses.clear();
    Cddb.SocketClosed(nullptr, 0);
    Cddb.SocketClosed(nullptr, 0);
    EXPECT_EQ(Cddb.State(), -1);
    EXPECT_EQ(Statuses, QStringList{QStringLiteral("Connection closed")});
}

} // namespace
