#include "cd/cddb/disc_record.h"

#include "cd/cddb/request_text.h"

#include <QList>

#include <gtest/gtest.h>

#include <vector>

namespace {

TCDTrackPos Msf(int minute, int second, int frame = 0)
{
    return {Byte(minute), Byte(second), Byte(frame), true};
}

TCDTrackPos FromFrames(int frames)
{
    return Msf(frames / 4500, frames / 75 % 60, frames % 75);
}

TCDToc Toc(const std::vector<TCDTrackPos> &tracks, TCDTrackPos leadOut)
{
    TCDToc toc;
    toc.TrackCount = Byte(tracks.size());
    std::copy(tracks.begin(), tracks.end(), toc.Tracks.begin());
    toc.LeadOut = leadOut;
    toc.LeadOut.IsAudio = false;
    return toc;
}

TEST(DiscId, DigitSum)
{
    const std::pair<Integer, Integer> cases[]
        = {{0, 0}, {-5, 0}, {2, 2}, {122, 5}, {302, 5}, {999999999, 81}};
    for (const auto &[value, sum] : cases) {
        EXPECT_EQ(DigitSum(value), sum) << value;
    }
}

TEST(DiscId, ComputedFromTheTableOfContents)
{
    const struct
    {
        const char *Name;
        TCDToc Toc;
        Cardinal Id;
        const char *Text;
    } cases[] = {
        {"two tracks", Toc({Msf(0, 2), Msf(3, 20)}, Msf(4, 40)), 0x04011602, "04011602"},
        {"three tracks",
         Toc({Msf(0, 2), Msf(2, 2), Msf(5, 2)}, Msf(10, 0)),
         0x0C025603,
         "0c025603"},
        // A published example of the disc-id rule: track starts at frames 150, 11563, 25174 and
        // 45863 with the lead-out at frame 55370.
        {"published four-track disc",
         Toc({FromFrames(150), FromFrames(11563), FromFrames(25174), FromFrames(45863)},
             FromFrames(55370)),
         0x1F02E004,
         "1f02e004"},
        {"no tracks uses the first entry and the lead-out",
         Toc({}, Msf(1, 0)),
         0x00003C00,
         "00003c00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ComputeDiscId(c.Toc), c.Id);
        EXPECT_EQ(DiscIdText(ComputeDiscId(c.Toc)), QByteArray(c.Text));
    }
    EXPECT_EQ(DiscIdText(0x0C025603, true), QByteArray("0C025603"));
}

TEST(DiscId, PublishedQueryLinesAreReproduced)
{
    // Query lines published with the documentation of the disc-id rule and of drive tools:
    // id, track count, frame offsets, disc length in seconds.
    const char *published[] = {
        "a20b250d 13 15037 33615 47637 64202 80665 99150 112272 129287 150072 167990 187560 "
        "199785 218482 3053",
        "6808d20a 10 150 15095 28530 40556 60479 81952 100762 112675 128656 145954 2260",
        "f00d0c10 16 150 20972 36331 50117 69524 86255 101371 112896 131608 138844 157390 174137 "
        "193697 208667 224774 238280 3342",
    };
    for (const char *line : published) {
        SCOPED_TRACE(line);
        const QList<QByteArray> words = QByteArray(line).split(' ');
        std::vector<TCDTrackPos> tracks;
        for (qsizetype i = 2; i < words.size() - 1; ++i) {
            tracks.push_back(FromFrames(words[i].toInt()));
        }
        const TCDToc toc = Toc(tracks, FromFrames(words.last().toInt() * 75));
        EXPECT_EQ(DiscIdText(ComputeDiscId(toc)), words[0]);
        EXPECT_EQ(BuildQueryCommand(toc), "cddb query " + QByteArray(line));
    }
}

TEST(DiscId, CorruptTablesGiveADefinedId)
{
    // A lead-out before the first track and a track count beyond the array.
    TCDToc toc = Toc({Msf(10, 0)}, Msf(0, 2));
    EXPECT_EQ(ComputeDiscId(toc), 0xFFFDAA01u);
    toc.TrackCount = 255;
    EXPECT_NO_THROW(ComputeDiscId(toc));
    EXPECT_NO_THROW(BuildQueryCommand(toc));
}

TEST(QueryCommand, ListsCountOffsetsAndLength)
{
    EXPECT_EQ(BuildQueryCommand(Toc({Msf(0, 2), Msf(3, 20)}, Msf(4, 40))),
              QByteArray("cddb query 04011602 2 150 15000 280"));
    EXPECT_EQ(BuildQueryCommand(Toc({Msf(0, 2, 33)}, Msf(0, 9, 74))),
              QByteArray("cddb query 02000701 1 183 9"));
}

TEST(RequestText, UrlEncode)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"", ""},
        {"a b/c", "a+b%2Fc"},
        {"\xFC", "%FC"},
        {"AZaz09", "AZaz09"},
        {"-_.~", "%2D%5F%2E%7E"},
        {QByteArray("\0\n", 2), "%00%0A"},
        {"cddb query 04011602 2", "cddb+query+04011602+2"},
    };
    for (const auto &[text, encoded] : cases) {
        EXPECT_EQ(UrlEncode(text), encoded) << text.toHex().constData();
    }
}

TEST(RequestText, SplitEmailAddressAtTheLastAt)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"user@example.org", "user example.org"},
        {"a@b@c", "a@b c"},
        {"nobody", ""},
        {"", ""},
        {"@host", " host"},
        {"user@", "user "},
    };
    for (const auto &[address, split] : cases) {
        EXPECT_EQ(SplitEmailAddress(address), split) << address.constData();
    }
    EXPECT_EQ(UrlEncode(SplitEmailAddress("me@my.host")), QByteArray("me+my%2Ehost"));
}

} // namespace
