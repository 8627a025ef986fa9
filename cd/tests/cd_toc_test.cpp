#include "cd/drive/cd_toc.h"

#include <gtest/gtest.h>

namespace {

TCDTocBuffer Buffer(Byte first, Byte last, std::initializer_list<TCDTocDescriptor> descriptors)
{
    TCDTocBuffer buffer{};
    std::vector<TCDTocDescriptor> list(descriptors);
    PackTocBuffer(buffer, first, last, list.data(), int(list.size()));
    return buffer;
}

TEST(CdTocConversion, CountsAndPositions)
{
    const TCDTrackPos marker{7, 7, 7, true};
    const struct
    {
        const char *Name;
        TCDTocBuffer Buffer;
        Byte TrackCount;
        TCDTrackPos First;
        TCDTrackPos LeadOut;
    } cases[] = {
        {"empty buffer", TCDTocBuffer{}, 1, {0, 0, 0, true}, {0, 0, 0, false}},
        {"two audio tracks",
         Buffer(1, 2, {{0x10, 1, 0, 2, 0}, {0x10, 2, 3, 20, 5}, {0x10, 0xAA, 4, 40, 0}}),
         2,
         {0, 2, 0, true},
         {4, 40, 0, false}},
        {"first track 2",
         Buffer(2, 3, {{0x10, 2, 0, 2, 0}, {0x10, 3, 3, 20, 5}, {0x10, 0xAA, 4, 40, 0}}),
         2,
         {0, 2, 0, true},
         {4, 40, 0, false}},
        {"data track with copy bit",
         Buffer(1, 1, {{0x16, 1, 0, 2, 0}, {0x10, 0xAA, 1, 0, 0}}),
         1,
         {0, 2, 0, false},
         {1, 0, 0, false}},
        {"pre-emphasis and copy bits are audio",
         Buffer(1, 1, {{0x19, 1, 0, 2, 0}, {0x14, 0xAA, 1, 0, 0}}),
         1,
         {0, 2, 0, true},
         {1, 0, 0, false}},
        {"last before first", Buffer(5, 2, {{0x10, 0xAA, 9, 0, 0}}), 0, marker, {9, 0, 0, false}},
        {"count beyond the buffer", Buffer(1, 255, {}), 99, {0, 0, 0, true}, {0, 0, 0, false}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TCDToc toc;
        toc.Tracks.fill(marker);
        ConvertCdromToc(c.Buffer, toc);
        EXPECT_EQ(toc.TrackCount, c.TrackCount);
        EXPECT_EQ(toc.Tracks[0], c.First);
        EXPECT_EQ(toc.LeadOut, c.LeadOut);
        // Entries beyond the count keep what they held.
        EXPECT_EQ(toc.Tracks[c.TrackCount], marker);
    }
}

TEST(CdTocConversion, MixedDiscMarksOnlyTheDataTrack)
{
    TCDToc toc;
    ConvertCdromToc(Buffer(1, 2, {{0x10, 1, 0, 2, 0}, {0x14, 2, 30, 0, 0}, {0x14, 0xAA, 60, 0, 0}}),
                    toc);
    EXPECT_TRUE(toc.Tracks[0].IsAudio);
    EXPECT_FALSE(toc.Tracks[1].IsAudio);
}

TEST(CdTocConversion, PackWritesTheReadTocLayout)
{
    const TCDTocBuffer buffer = Buffer(1, 1, {{0x10, 1, 0, 2, 0}, {0x10, 0xAA, 1, 2, 3}});
    const Byte expected[] = {0, 18, 1, 1, 0, 0x10, 1, 0, 0, 0, 2, 0, 0, 0x10, 0xAA, 0, 0, 1, 2, 3};
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), buffer.begin()));
    EXPECT_TRUE(
        std::all_of(buffer.begin() + sizeof expected, buffer.end(), [](Byte b) { return b == 0; }));
}

} // namespace
