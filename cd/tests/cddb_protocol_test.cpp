#include "cd/cddb/cddb_protocol.h"

#include "cd/cddb/reply_lines.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using TParser = Word (TCddbProtocol::*)(const QByteArray &);

struct TReplyCase
{
    QByteArray Line;
    Integer State;  // state after the line
    bool Handshake; // handshake after the line
    QString Report; // the single report, or empty for none
    Word Flags;
};

class CddbProtocolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Protocol.OnStatusMessage = [this](const QString &status) { Reports.append(status); };
    }

    /// Runs each case from `state` with the handshake set, checking state, report and flags.
    void RunCases(TParser parser, Integer state, std::initializer_list<TReplyCase> cases)
    {
        for (const TReplyCase &c : cases) {
            SCOPED_TRACE(c.Line.constData());
            Protocol.SetState(state);
            Protocol.SetHandshake(true);
            Reports.clear();
            EXPECT_EQ((Protocol.*parser)(c.Line), c.Flags);
            EXPECT_EQ(Protocol.State(), c.State);
            EXPECT_EQ(Protocol.Handshake(), c.Handshake);
            EXPECT_EQ(Reports, c.Report.isNull() ? QStringList() : QStringList{c.Report});
        }
    }

    void Feed(TParser parser, const QByteArray &reply)
    {
        QList<QByteArray> lines;
        SplitStreamLines(lines, reply);
        for (const QByteArray &line : lines) {
            (Protocol.*parser)(line);
        }
    }

    TCddbProtocol Protocol;
    QStringList Reports;
};

TEST_F(CddbProtocolTest, ResponseCodes)
{
    RunCases(&TCddbProtocol::ParseResponseCode,
             csQueryRunning,
             {
                 {"402 busy", 6, true, QStringLiteral("Server error"), 0x102},
                 {"408", 6, true, QStringLiteral("CGI environment error"), 0x102},
                 {"500 what",
                  6,
                  true,
                  QStringLiteral("Command syntax error, command unknown, command unimplemented"),
                  0x101},
                 {"530 timeout", 6, false, QStringLiteral("Server error, server timeout"), 0x101},
                 {"100",
                  6,
                  true,
                  QStringLiteral("Informative message, ready for further commands"),
                  0x104},
                 {"210",
                  6,
                  true,
                  QStringLiteral("Command OK, more server-to-client output follows"),
                  0x90},
                 {"320",
                  6,
                  true,
                  QStringLiteral("Command OK so far, more client-to-server input follows"),
                  0x48},
                 {"430 bye",
                  -1,
                  false,
                  QStringLiteral("Command OK, but cannot be performed, connection will close"),
                  0x22},
                 {"599",
                  6,
                  true,
                  QStringLiteral("Command unimplemented, incorrect, or program error"),
                  0x01},
                 {"600", 6, true, QStringLiteral(", ready for further commands"), 0x100},
                 {"999", 6, true, QStringLiteral(""), 0},
                 {"20x", 6, true, MalformedReplyText(), 0x01},
                 {"", 6, true, MalformedReplyText(), 0x01},
             });
}

TEST_F(CddbProtocolTest, GreetingHelloProtoAndSubmission)
{
    RunCases(
        &TCddbProtocol::ParseSignOn,
        csConnected,
        {
            {"200 server ready", 18, false, QStringLiteral("OK, read/write allowed"), 0x110},
            {"201 server ready", 17, false, QStringLiteral("OK, read only"), 0x110},
            {"432", -1, false, QStringLiteral("No connections allowed: permission denied"), 0x22},
            {"433",
             -1,
             false,
             QStringLiteral("No connections allowed: X users allowed, Y currently active"),
             0x22},
            {"434",
             -1,
             false,
             QStringLiteral("No connections allowed: system load too high"),
             0x22},
            {"402", 0, true, QStringLiteral("Server error"), 0x102},
            {"x", 0, true, MalformedReplyText(), 0x01},
        });
    RunCases(&TCddbProtocol::ParseHello,
             csHelloSent,
             {
                 {"200 hello", 2, true, QStringLiteral("Handshake successful"), 0x110},
                 {"402 again", 2, true, QStringLiteral("Already shook hands"), 0x102},
                 {"431 no",
                  -1,
                  false,
                  QStringLiteral("Handshake not successful, closing connection"),
                  0x22},
                 {"230 bye", -1, false, QStringLiteral("Command OK, connection will close"), 0x30},
             });
    RunCases(&TCddbProtocol::ParseProto,
             csProtoRequested,
             {
                 {"201 ok", 10, true, QStringLiteral("OK, protocol level now: 5"), 0x110},
                 {"501 illegal", 0, true, QStringLiteral("Illegal protocol level"), 0x101},
                 {"502 already", 10, true, QStringLiteral("Protocol level already 5"), 0x101},
             });

    const struct
    {
        QByteArray Line;
        Integer State;
        QString Report;
    } submissions[] = {
        {"200 sent", 22, QStringLiteral("OK, submission has been sent.")},
        {"500 missing", 23, QStringLiteral("Missing required header information.")},
        {"501 invalid", 23, QStringLiteral("Invalid header information.")},
        {"404 other", 14, QString()},
        {"oops", 14, MalformedReplyText()},
    };
    for (const auto &s : submissions) {
        SCOPED_TRACE(s.Line.constData());
        Protocol.SetState(csSubmitting);
        Reports.clear();
        Protocol.ParseSubmit(s.Line);
        EXPECT_EQ(Protocol.State(), s.State);
        EXPECT_EQ(Reports, s.Report.isNull() ? QStringList() : QStringList{s.Report});
    }
}

TEST_F(CddbProtocolTest, SitesList)
{
    Protocol.SetState(csSitesRequested);
    EXPECT_EQ(Protocol.ParseSites("210 OK, site information follows"), 0x90);
    EXPECT_EQ(
        Protocol.ParseSites("music.example.org http 80 /cgi/cddb N037.23 W122.01 Somewhere, CA"),
        0x90);
    EXPECT_EQ(Protocol.ParseSites("cddbp.example.org cddbp 8880 - N000.00 E000.00"), 0x90);
    EXPECT_EQ(Protocol.ParseSites("broken.example.org http eighty /x"), 0x01);
    EXPECT_EQ(Protocol.ParseSites("."), 0x110);
    EXPECT_EQ(Protocol.State(), csSitesReceived);
    EXPECT_EQ(Reports,
              (QStringList{QStringLiteral("OK, receiving sites"),
                           MalformedReplyText(),
                           QStringLiteral("Got sites")}));

    const TServer &http = Protocol.Sites()[0];
    EXPECT_EQ(http.Site, QByteArray("music.example.org"));
    EXPECT_TRUE(http.IsHttp);
    EXPECT_EQ(http.Port, 80);
    EXPECT_EQ(http.Address, QByteArray("/cgi/cddb"));
    EXPECT_EQ(http.Location.Latitude, QByteArray("N037.23"));
    EXPECT_EQ(http.Location.Longitude, QByteArray("W122.01"));
    EXPECT_EQ(http.Location.Description, QByteArray("Somewhere, CA"));
    EXPECT_FALSE(Protocol.Sites()[1].IsHttp);
    EXPECT_EQ(Protocol.Sites()[1].Location.Description, QByteArray());
    EXPECT_TRUE(Protocol.Sites()[2].Site.isEmpty());

    Protocol.ParseSites("401 none");
    EXPECT_EQ(Protocol.State(), csNoSiteInformation);

    Protocol.ParseSites("210 again");
    EXPECT_TRUE(Protocol.Sites()[0].Site.isEmpty());
    for (int i = 0; i < 150; ++i) {
        Protocol.ParseSites("s" + QByteArray::number(i) + " http 80 /");
    }
    EXPECT_EQ(Protocol.Sites()[99].Site, QByteArray("s99"));
}

TEST_F(CddbProtocolTest, QueryFailures)
{
    RunCases(&TCddbProtocol::ParseQuery,
             csQueryRunning,
             {
                 {"202 No match", 5, true, QStringLiteral("No match found"), 0x110},
                 {"403 corrupt", 5, true, QStringLiteral("Database entry is corrupt"), 0x102},
                 {"409 no handshake", 5, false, QStringLiteral("No handshake"), 0x102},
                 {"500 bad",
                  6,
                  true,
                  QStringLiteral("Command syntax error, command unknown, command unimplemented"),
                  0x101},
                 {"2!0 garbage", 5, true, MalformedReplyText(), 0x01},
             });
}

TEST_F(CddbProtocolTest, ExactMatchTakesTheIdFromTheDrive)
{
    Protocol.DiscInfo().TOC.TrackCount = 3;
    Protocol.DiscInfo().TOC.Tracks[0] = {0, 2, 0, true};
    Protocol.DiscInfo().TOC.Tracks[1] = {2, 2, 0, true};
    Protocol.DiscInfo().TOC.Tracks[2] = {5, 2, 0, true};
    Protocol.DiscInfo().TOC.LeadOut = {10, 0, 0, false};
    int calls = 0;
    Protocol.OnMatch = [&](const TMatchArray &matches, Integer &index) {
        ++calls;
        EXPECT_EQ(matches[0], QByteArray("rock 0c025603 Band / Album"));
        EXPECT_EQ(index, 0);
    };
    Protocol.SetState(csQueryRunning);
    EXPECT_EQ(Protocol.ParseQuery("200 rock 0c025603 Band / Album  "), 0x110);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Protocol.State(), csQueryDone);
    EXPECT_EQ(Protocol.DiscInfo().Category, QByteArray("rock"));
    EXPECT_EQ(Protocol.DiscInfo().DiscID, QByteArray("0C025603"));
    EXPECT_EQ(Reports, QStringList{QStringLiteral("Found exact match")});

    Protocol.OnMatch = [](const TMatchArray &, Integer &index) { index = -1; };
    Protocol.ParseQuery("200 rock 0c025603 Band / Album");
    EXPECT_EQ(Protocol.State(), csQueryFailed);
}

TEST_F(CddbProtocolTest, InexactMatchesAreOfferedOnceAndTheChoiceSetsTheId)
{
    int calls = 0;
    int filled = 0;
    Protocol.OnMatch = [&](const TMatchArray &matches, Integer &index) {
        ++calls;
        filled = int(std::count_if(
            matches.begin(), matches.end(), [](const QByteArray &m) { return !m.isEmpty(); }));
        index = 1;
    };
    Protocol.SetState(csQueryRunning);
    Feed(&TCddbProtocol::ParseQuery,
         "211 close matches found\r\n"
         "rock 0c025603 Band / Album\r\n"
         "misc 0C025604 Other Band / Other Album\r\n"
         ".");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(filled, 2);
    EXPECT_EQ(Protocol.State(), csQueryDone);
    EXPECT_EQ(Protocol.DiscInfo().Category, QByteArray("misc"));
    EXPECT_EQ(Protocol.DiscInfo().DiscID, QByteArray("0C025604"));
    EXPECT_EQ(Reports,
              (QStringList{QStringLiteral("Found inexact matches"),
                           QStringLiteral("OK, receiving matches"),
                           QStringLiteral("Received matches")}));
}

TEST_F(CddbProtocolTest, MatchChoiceEdges)
{
    const struct
    {
        const char *Name;
        bool Handler;
        Integer Choice;
        Integer State;
        QByteArray Category;
    } cases[] = {
        {"no choice", true, -1, csQueryFailed, ""},
        {"index beyond the list", true, 100, csQueryFailed, ""},
        {"negative index", true, -7, csQueryFailed, ""},
        {"empty slot", true, 50, csQueryDone, ""},
        {"no handler takes the first", false, 0, csQueryDone, "jazz"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Protocol.OnMatch = nullptr;
        if (c.Handler) {
            Protocol.OnMatch = [&](const TMatchArray &, Integer &index) { index = c.Choice; };
        }
        Protocol.DiscInfo().Category.clear();
        Protocol.SetState(csQueryRunning);
        Feed(&TCddbProtocol::ParseQuery, "210 exact\n  jazz 12345678 Title  \n.\n");
        EXPECT_EQ(Protocol.State(), c.State);
        EXPECT_EQ(Protocol.DiscInfo().Category, c.Category);
    }
    // A match line without a blank: everything but its last character is the category.
    Protocol.SetState(csQueryRunning);
    Feed(&TCddbProtocol::ParseQuery, "211 x\nnoblank\n.");
    EXPECT_EQ(Protocol.DiscInfo().Category, QByteArray("noblan"));
    EXPECT_EQ(Protocol.DiscInfo().DiscID, QByteArray());
}

TEST_F(CddbProtocolTest, ThousandsOfMatchesKeepTheFirstHundred)
{
    QByteArray reply = "211 many\n";
    for (int i = 0; i < 5000; ++i) {
        reply += "rock " + QByteArray::number(i).rightJustified(8, '0') + " T\n";
    }
    reply += ".\n";
    TMatchArray seen;
    Protocol.OnMatch = [&](const TMatchArray &matches, Integer &index) {
        seen = matches;
        index = 99;
    };
    Protocol.SetState(csQueryRunning);
    Feed(&TCddbProtocol::ParseQuery, reply);
    EXPECT_EQ(seen[99], QByteArray("rock 00000099 T"));
    EXPECT_EQ(Protocol.DiscInfo().DiscID, QByteArray("00000099"));
}

TEST_F(CddbProtocolTest, EntryReply)
{
    RunCases(
        &TCddbProtocol::ParseRead,
        csReadRunning,
        {
            {"401 not found", 13, true, QStringLiteral("Specified CDDB entry not found"), 0x102},
            {"403 corrupt", 13, true, QStringLiteral("Database entry is corrupt"), 0x102},
            {"409 no handshake", 13, false, QStringLiteral("No handshake"), 0x102},
            {"402 busy", 11, true, QString(), 0},
            {"200 odd", 13, true, QStringLiteral("Command OK, ready for further commands"), 0x110},
            {"xyz", 13, true, MalformedReplyText(), 0x01},
            {"", 13, true, MalformedReplyText(), 0x01},
            {". ", 12, true, QStringLiteral("Entry read"), 0x110},
        });

    Protocol.SetState(csReadRunning);
    Reports.clear();
    // No final line break: the closing "." still ends the entry.
    Feed(&TCddbProtocol::ParseRead,
         "210 rock 0c025603 CD database entry follows (until terminating `.')\r\n"
         "# xmcd\r\n"
         "DTITLE=Band / Album   \r\n"
         "TTITLE0=One\r\n"
         "EXTD=\r\n"
         "PLAYORDER=\r\n"
         ".");
    EXPECT_EQ(Protocol.State(), csEntryRead);
    EXPECT_EQ(Reports,
              (QStringList{QStringLiteral("OK, CDDB database entry follows"),
                           QStringLiteral("Entry read")}));
    const TEntryArray &lines = Protocol.EntryLines();
    EXPECT_EQ(lines[0], QByteArray("# xmcd"));
    EXPECT_EQ(lines[1], QByteArray("DTITLE=Band / Album"));
    EXPECT_EQ(lines[4], QByteArray("PLAYORDER="));
    EXPECT_TRUE(lines[5].isEmpty());
}

TEST_F(CddbProtocolTest, HostileEntryRepliesStayBounded)
{
    QByteArray reply = "210 follows\n";
    for (int i = 0; i < 3000; ++i) {
        reply += "TTITLE" + QByteArray::number(i % 100) + "=" + QByteArray(300, 'a') + "\n";
    }
    reply += QByteArray(100000, 'T') + "\n";
    reply += QByteArray("\x00\xFF\x80junk", 7) + "\n";
    Protocol.SetState(csReadRunning);
    Feed(&TCddbProtocol::ParseRead, reply);
    EXPECT_EQ(Protocol.State(), csReadFailed);
    EXPECT_FALSE(Protocol.EntryLines()[CddbMaxEntryLines - 1].isEmpty());
    for (const QByteArray &line : Protocol.EntryLines()) {
        EXPECT_LE(line.size(), MaxReplyLineLength);
    }
}

} // namespace
