#include "cd/cddb/local_cddb.h"

#include <gtest/gtest.h>

namespace {

TEntryArray Lines(std::initializer_list<QByteArray> lines)
{
    TEntryArray entry;
    std::copy(lines.begin(), lines.end(), entry.begin());
    return entry;
}

const std::initializer_list<QByteArray> CompleteEntry = {
    "# xmcd",
    "#",
    "# Track frame offsets:",
    "#       150",
    "#\t15000",
    "#",
    "# Disc length: 280 seconds",
    "#",
    "# Revision: 7",
    "# Submitted via: something 1.0",
    "#",
    "DISCID=04011602",
    "DTITLE=Band / Album",
    "DYEAR=1999",
    "DGENRE=Rock",
    "TTITLE0=First",
    "TTITLE1=Second \\n part",
    "EXTD=Extended",
    "EXTT0=",
    "EXTT1=note",
    "PLAYORDER=",
};

class XmcdEntryTest : public ::testing::Test
{
protected:
    Integer Parse(const TEntryArray &lines)
    {
        Info.Category = "rock";
        return Local.ParseEntry(Info, lines);
    }

    TLocalCDDB Local;
    TCDInfo Info;
};

TEST_F(XmcdEntryTest, CompleteEntryFillsTheRecord)
{
    Info.Artist = "stale";
    ASSERT_EQ(Parse(Lines(CompleteEntry)), 0);
    EXPECT_EQ(Info.Category, QByteArray("rock"));
    EXPECT_EQ(Info.DiscID, QByteArray("04011602"));
    EXPECT_EQ(Info.Artist, QByteArray("Band"));
    EXPECT_EQ(Info.Title, QByteArray("Album"));
    EXPECT_EQ(Info.Year, QByteArray("1999"));
    EXPECT_EQ(Info.Genre, QByteArray("Rock"));
    EXPECT_EQ(Info.ExtD, QByteArray("Extended"));
    EXPECT_EQ(Info.TrackTitles[0], QByteArray("First"));
    EXPECT_EQ(Info.TrackTitles[1], QByteArray("Second \r\n part"));
    EXPECT_EQ(Info.ExtT[1], QByteArray("note"));
    EXPECT_EQ(Info.Revision, 7);
    EXPECT_EQ(Info.TOC.TrackCount, 2);
    EXPECT_EQ(Info.TOC.Tracks[0], (TCDTrackPos{0, 2, 0, true}));
    EXPECT_EQ(Info.TOC.Tracks[1], (TCDTrackPos{3, 20, 0, true}));
    EXPECT_EQ(Info.TOC.LeadOut, (TCDTrackPos{4, 40, 0, false}));
}

TEST_F(XmcdEntryTest, EachRequiredPartIsNeeded)
{
    const struct
    {
        const char *Missing;
        QByteArray Prefix;
    } parts[] = {
        {"xmcd mark", "# xmcd"},
        {"frame offsets", "# Track frame offsets:"},
        {"disc length", "# Disc length:"},
        {"revision", "# Revision:"},
        {"disc id", "DISCID="},
        {"disc title", "DTITLE="},
        {"track titles", "TTITLE"},
        {"extended disc data", "EXTD="},
        {"extended track data", "EXTT"},
        {"play order", "PLAYORDER="},
    };
    for (const auto &part : parts) {
        SCOPED_TRACE(part.Missing);
        TEntryArray entry;
        int n = 0;
        for (const QByteArray &line : CompleteEntry) {
            if (!line.startsWith(part.Prefix)) {
                entry[n++] = line;
            }
        }
        EXPECT_EQ(Parse(entry), EntryIncomplete);
        // What could be applied stays in the record.
        EXPECT_EQ(Info.Category, QByteArray("rock"));
    }

    // Year and genre are optional.
    TEntryArray entry;
    int n = 0;
    for (const QByteArray &line : CompleteEntry) {
        if (!line.startsWith("DYEAR") && !line.startsWith("DGENRE")) {
            entry[n++] = line;
        }
    }
    EXPECT_EQ(Parse(entry), 0);
}

TEST_F(XmcdEntryTest, DiscTitleSplitsIntoArtistAndTitle)
{
    const struct
    {
        const char *Name;
        std::initializer_list<QByteArray> Lines;
        QByteArray Artist;
        QByteArray Title;
    } cases[] = {
        {"one line", {"DTITLE=Band / Album"}, "Band", "Album"},
        {"artist first, then the split", {"DTITLE=various", "DTITLE= / Album"}, "various", "Album"},
        {"continued title", {"DTITLE=Band / Alb", "DTITLE=um / Live"}, "Band", "Album / Live"},
        {"artist over two lines", {"DTITLE=Long Ba", "DTITLE=nd Name / X"}, "Long Band Name", "X"},
        {"no split at all", {"DTITLE=Just a title"}, "Just a title", ""},
        {"slash without blanks", {"DTITLE=AC/DC"}, "AC/DC", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Parse(Lines(c.Lines));
        EXPECT_EQ(Info.Artist, c.Artist);
        EXPECT_EQ(Info.Title, c.Title);
    }
}

TEST_F(XmcdEntryTest, TrackIndexes)
{
    Parse(Lines({"TTITLE5=five",
                 "TTITLE42=forty-two",
                 "TTITLE123=never",
                 "TTITLE9=a",
                 "TTITLE9=b",
                 "EXTT7=seven",
                 "EXTT12=twelve",
                 "EXTT3x=none"}));
    EXPECT_EQ(Info.TrackTitles[5], QByteArray("five"));
    EXPECT_EQ(Info.TrackTitles[42], QByteArray("forty-two"));
    EXPECT_EQ(Info.TrackTitles[12], QByteArray());
    EXPECT_EQ(Info.TrackTitles[9], QByteArray("ab"));
    EXPECT_EQ(Info.ExtT[7], QByteArray("seven"));
    EXPECT_EQ(Info.ExtT[12], QByteArray("twelve"));
    EXPECT_EQ(Info.ExtT[3], QByteArray());
}

TEST_F(XmcdEntryTest, BadNumbersMakeTheEntryCorruptWithoutThrowing)
{
    const struct
    {
        const char *Name;
        QByteArray Line;
    } cases[] = {
        {"track index", "TTITLEx=bad"},
        {"two-character index", "TTITLE1a=bad"},
        {"negative index", "TTITLE-1=bad"},
        {"extended index", "EXTTab=bad"},
        {"revision", "# Revision: seven"},
        {"disc length", "# Disc length: long seconds"},
        {"disc length too long", "# Disc length: 99999999 seconds"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Parse(Lines({"DTITLE=Kept / Too", c.Line, "TTITLE0=late"})), EntryIncomplete);
        EXPECT_EQ(Info.Artist, QByteArray("Kept"));
        EXPECT_EQ(Info.TrackTitles[0], QByteArray());
    }
}

TEST_F(XmcdEntryTest, FrameOffsetList)
{
    // The list ends at a "Disc length:" line, which is classified itself.
    Parse(Lines({"# Track frame offsets:", "#  150", "#", "#  300", "# Disc length: 61 seconds"}));
    EXPECT_EQ(Info.TOC.TrackCount, 1);
    EXPECT_EQ(Info.TOC.LeadOut, (TCDTrackPos{1, 1, 0, false}));

    Parse(Lines({"# Track frame offsets:", "#  150", "#  4580", "# Disc length: 61 seconds"}));
    EXPECT_EQ(Info.TOC.TrackCount, 2);
    EXPECT_EQ(Info.TOC.Tracks[1], (TCDTrackPos{1, 1, 5, true}));
    EXPECT_EQ(Info.TOC.LeadOut.Minute, 1);

    // An offset line without a number counts but sets nothing.
    Parse(Lines({"# Track frame offsets:", "##", "#  150"}));
    EXPECT_EQ(Info.TOC.TrackCount, 2);
    EXPECT_EQ(Info.TOC.Tracks[0], TCDTrackPos{});
    EXPECT_EQ(Info.TOC.Tracks[1], (TCDTrackPos{0, 2, 0, true}));

    // A bad offset stops the parse where it stands.
    EXPECT_EQ(Parse(Lines({"# Track frame offsets:", "#  -150", "#", "DTITLE=x"})),
              EntryIncomplete);
    EXPECT_EQ(Info.Artist, QByteArray());
}

TEST_F(XmcdEntryTest, AtMostOneHundredOffsetsAreRead)
{
    TEntryArray entry;
    entry[0] = "# Track frame offsets:";
    for (int i = 1; i <= 500; ++i) {
        entry[i] = "# " + QByteArray::number(150 * i);
    }
    entry[501] = "#";
    entry[502] = "TTITLE0=after";
    Parse(entry);
    EXPECT_EQ(Info.TOC.TrackCount, CDMaxTracks);
    EXPECT_EQ(Info.TOC.Tracks[99], (TCDTrackPos{3, 20, 0, true}));
    EXPECT_EQ(Info.TrackTitles[0], QByteArray("after"));
}

TEST_F(XmcdEntryTest, LinesAfterTheFirstEmptyOneAreIgnored)
{
    Parse(Lines({"DTITLE=Seen", "", "DTITLE=Unseen"}));
    EXPECT_EQ(Info.Artist, QByteArray("Seen"));
}

TEST(XmcdEscapes, DecodedInOnePass)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"one\\ntwo", "one\r\ntwo"},
        {"a\\tb", "a\tb"},
        {"ends in a pair\\\\", "ends in a pair\\"},
        {"escaped backslash then n: \\\\n", "escaped backslash then n: \\n"},
        {"\\\\\\\\", "\\\\"},
        {"\\\\\\n", "\\\r\n"},
        {"other \\x stays", "other \\x stays"},
        {"lone at the end \\", "lone at the end \\"},
    };
    for (const auto &[value, decoded] : cases) {
        EXPECT_EQ(UnescapeXmcd(value), decoded) << value.constData();
    }
}

} // namespace
