// Audio tracks listed as files and read from the drive's sectors.

#include "cd/drive/cd_audio_track.h"

#include "cd/fakes/fake_cd_machine.h"
#include "platform/fw/base_exception.h"

#include <gtest/gtest.h>

namespace {

// Builds a table of contents in which only the track count and the audio flags are set, one track
// per flag in list order.
TCDToc Toc(std::initializer_list<bool> audio)
{
    TCDToc toc;
    toc.TrackCount = Byte(audio.size());
    int i = 0;
    for (bool a : audio) {
        toc.Tracks[i++].IsAudio = a;
    }
    return toc;
}

TEST(CdaTrackNames, OnePerAudioTrackNumberedByPlace)
{
    EXPECT_EQ(CdaTrackFileNames(Toc({true, true})),
              QStringList({QStringLiteral("Track01.cda"), QStringLiteral("Track02.cda")}));
    // A data track keeps its number: the audio after it is still track 3.
    EXPECT_EQ(CdaTrackFileNames(Toc({true, false, true})),
              QStringList({QStringLiteral("Track01.cda"), QStringLiteral("Track03.cda")}));
    EXPECT_TRUE(CdaTrackFileNames(Toc({})).isEmpty());
}

// Either slash and any letter case are accepted, and the drive letter comes back in upper case. A
// one-digit track number, another extension, or anything more than a single letter before the
// colon is refused.
TEST(CdaTrackNames, ParsedBackToDriveAndTrack)
{
    const struct
    {
        const char *Name;
        bool Ok;
        char Letter;
        int Track;
    } cases[] = {
        {"D:/Track01.cda", true, 'D', 1},
        {"e:\\TRACK12.CDA", true, 'E', 12},
        {"D:/Track1.cda", false, 0, 0},
        {"D:/Track01.wav", false, 0, 0},
        {"/home/x/D:/Track01.cda", false, 0, 0},
        {"DD:/Track01.cda", false, 0, 0},
    };
    for (const auto &c : cases) {
        char letter = 0;
        int track = 0;
        EXPECT_EQ(ParseCdaFileName(QLatin1String(c.Name), letter, track), c.Ok) << c.Name;
        // The letter and track are compared only for names that parse.
        if (c.Ok) {
            EXPECT_EQ(letter, c.Letter) << c.Name;
            EXPECT_EQ(track, c.Track) << c.Name;
        }
    }
}

// Each test gets its own fake machine, so a disc or error set in one does not reach the next.
class CdAudioTrack : public ::testing::Test
{
protected:
    TFakeCdMachine Machine;
};

TEST_F(CdAudioTrack, ATrackReadsAsTheSamplesOfItsSectors)
{
    // Track 2 runs from frame 15000 (sector 14850) to the lead-out at 30000 (sector 29850).
    TCdAudioTrackReader reader(Machine.Access(), QStringLiteral("D:/Track02.cda"));
    // A sector of 2352 bytes holds 588 stereo frames of two 16-bit samples, so lengths in sectors
    // are multiplied by 588.
    EXPECT_EQ(reader.Frames(), std::int64_t(15000) * 588);
    std::vector<std::int16_t> samples;
    // 10000 frames are 17 sectors and 4 frames, so reads keep ending inside a sector and the
    // reader must carry the remainder over.
    std::vector<std::int16_t> chunk(2 * 10000);
    // Read counts frames, not samples: n frames fill 2 * n values of the chunk.
    for (int n; (n = reader.Read(chunk.data(), 10000)) > 0;) {
        samples.insert(samples.end(), chunk.begin(), chunk.begin() + 2 * n);
    }
    ASSERT_EQ(std::int64_t(samples.size()), 2 * reader.Frames());
    const std::int64_t first = std::int64_t(14850) * 588;
    // These frames sit at the edges: the start, the last frame of the first sector, the first of
    // the second, one just past the first command's 26 sectors (26 * 588 = 15288), and the very
    // last.
    for (std::int64_t i : {std::int64_t(0),
                           std::int64_t(587),
                           std::int64_t(588),
                           std::int64_t(15291),
                           reader.Frames() - 1}) {
        EXPECT_EQ(samples[std::size_t(2 * i)], FakeDiscSample(first + i, 0)) << i;
        EXPECT_EQ(samples[std::size_t(2 * i + 1)], FakeDiscSample(first + i, 1)) << i;
    }
    EXPECT_DOUBLE_EQ(reader.Progress(), 1.0);

    // Every command is READ CD of CD-DA user data, in order and within one transfer size.
    const TFakeCdDrive &drive = Machine.Drive(0);
    std::int64_t next = 14850;
    int reads = 0;
    for (const TFakeCommand &command : drive.Commands) {
        // Commands other than READ CD, such as those that fetch the table of contents, are not
        // counted.
        if (Byte(command.Cdb[0]) != 0xBE) {
            continue;
        }
        ++reads;
        const auto b = [&](int i) { return std::int64_t(Byte(command.Cdb[i])); };
        EXPECT_EQ(b(1), 0x04);
        // The start sector is a big-endian 32-bit number. Matching it to the running total shows
        // that no sector is skipped or read twice.
        EXPECT_EQ(b(2) << 24 | b(3) << 16 | b(4) << 8 | b(5), next);
        const std::int64_t count = b(6) << 16 | b(7) << 8 | b(8);
        EXPECT_LE(count, TCdAudioTrackReader::SectorsPerRead);
        EXPECT_EQ(b(9), 0x10);
        EXPECT_EQ(command.DataLength, DWORD(count * 2352));
        next += count;
    }
    EXPECT_EQ(next, 29850);
    // Rounds up: 576 full reads of 26 sectors cover 14976, and a 577th takes the remaining 24.
    EXPECT_EQ(reads, (15000 + 25) / 26);
}

// Track 3 is data and starts at frame 60000. The 11400 frames before it are the first session's
// lead-out, the next lead-in and the pregap (6750 + 4500 + 150), so track 2 ends at 48600 and has
// 18600 sectors of audio.
TEST_F(CdAudioTrack, TheAudioBeforeADataSessionEndsAtTheSessionGap)
{
    TFakeDisc disc = AudioDisc({150, 30000, 60000}, 90000);
    disc.Tracks[2].Control = 4;
    Machine.Drive(0).Disc = disc;
    TCdAudioTrackReader reader(Machine.Access(), QStringLiteral("D:/Track02.cda"));
    EXPECT_EQ(reader.Frames(), std::int64_t(30000 - 11400) * 588);
}

// All these failures are raised by the reader's constructor, before any samples are asked for. An
// unknown drive letter gives the same text as an empty drive.
TEST_F(CdAudioTrack, WhatCannotBeReadIsAClearError)
{
    struct TCase
    {
        const char *Name;
        const char *FileName;
        std::function<void(TFakeCdDrive &)> Setup;
        const char *Message;
    };
    const TCase cases[] = {
        {"not a track name",
         "D:/song.wav",
         nullptr,
         "\"D:/song.wav\" does not name an audio CD track."},
        {"no disc",
         "D:/Track01.cda",
         [](TFakeCdDrive &d) { d.Disc.reset(); },
         "There is no disc in drive D:."},
        {"no such track", "D:/Track03.cda", nullptr, "The disc in drive D: has no audio track 3."},
        {"data track",
         "D:/Track02.cda",
         [](TFakeCdDrive &d) { d.Disc->Tracks[1].Control = 4; },
         "The disc in drive D: has no audio track 2."},
        {"no such drive", "Q:/Track01.cda", nullptr, "There is no disc in drive Q:."},
        {"drive cannot be opened for reading",
         "D:/Track01.cda",
         [](TFakeCdDrive &d) { d.WriteOpenError = CD_ERROR_ACCESS_DENIED; },
         "Drive D: cannot be opened (error 5)."},
    };
    for (const TCase &c : cases) {
        // A fresh machine per case keeps one setup, such as a removed disc, from leaking into the
        // next.
        TFakeCdMachine machine;
        if (c.Setup) {
            c.Setup(machine.Drive(0));
        }
        try {
            TCdAudioTrackReader reader(machine.Access(), QLatin1String(c.FileName));
            // Reached only when the constructor did not raise.
            ADD_FAILURE() << c.Name << ": opened";
        } catch (const Exception &E) {
            EXPECT_EQ(E.Message(), QLatin1String(c.Message)) << c.Name;
        }
    }
}

// The first read uses one of the 26 sectors already fetched, which leaves 25. Asking for 26 more
// needs a second command, and that one fails at sector 26.
TEST_F(CdAudioTrack, ADriveErrorWhileReadingIsRaised)
{
    TCdAudioTrackReader reader(Machine.Access(), QStringLiteral("D:/Track01.cda"));
    std::vector<std::int16_t> chunk(2 * 588);
    ASSERT_EQ(reader.Read(chunk.data(), 588), 588);
    Machine.Drive(0).ReadCdError = CD_ERROR_IO_DEVICE;
    // The first command fetched 26 sectors; the error shows once they are used up.
    std::vector<std::int16_t> rest(2 * 588 * 26);
    try {
        reader.Read(rest.data(), 588 * 26);
        ADD_FAILURE() << "a failed read returned samples";
    } catch (const Exception &E) {
        EXPECT_EQ(E.Message(),
                  QStringLiteral("The audio of \"D:/Track01.cda\" could not be read at sector 26 "
                                 "(error 1117)."));
    }
}

} // namespace
