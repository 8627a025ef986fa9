// Audio CD tracks through the installed track source.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/files/cd_track_source.h"
#include "platform/fw/base_exception.h"
#include "platform/win/replaceable_service.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// A track of Frames frames whose samples are frame * 3 (left) and -frame (right); it fails
/// with a drive error after FailAfter frames when that is set.
class TRampTrack : public ICdTrackStream
{
public:
    TRampTrack(std::int64_t Frames, std::int64_t FailAfter)
        : FFrames(Frames)
        , FFailAfter(FailAfter)
    {}
    std::int64_t Frames() const override { return FFrames; }
    // Writes interleaved stereo frames and returns how many, 0 once the track is used up. The
    // failure test runs once per call, so a call that starts before FailAfter may read beyond it:
    // with FailAfter 5000, a call at frame 4096 for 4096 frames returns them all and the next call
    // throws.
    int Read(std::int16_t *Out, int MaxFrames) override
    {
        if (FFailAfter >= 0 && FNext >= FFailAfter) {
            throw Exception(QStringLiteral("The drive failed."));
        }
        int n = 0;
        for (; n < MaxFrames && FNext < FFrames; ++n, ++FNext) {
            // The 10000 frames the source hands out keep these casts in range: the last frame
            // gives 29997 and -9999. From frame 10923 on, the left value would pass 32767.
            Out[2 * n] = std::int16_t(FNext * 3);
            Out[2 * n + 1] = std::int16_t(-FNext);
        }
        return n;
    }
    double Progress() const override { return double(FNext) / double(FFrames); }

private:
    std::int64_t FFrames;
    std::int64_t FFailAfter;
    std::int64_t FNext = 0;
};

class TRampSource : public ICdTrackSource
{
public:
    std::unique_ptr<ICdTrackStream> Open(const QString &FileName) override
    {
        Opened.push_back(FileName);
        if (FileName.contains(QStringLiteral("Track09"))) {
            throw Exception(QStringLiteral("The disc in drive D: has no audio track 9."));
        }
        // FailAfter is copied here, so a test has to set it before the decoder opens its track;
        // later changes don't reach a stream already open.
        return std::make_unique<TRampTrack>(10000, FailAfter);
    }
    std::vector<QString> Opened;
    std::int64_t FailAfter = -1;
};

class CdTrackDecoding : public ::testing::Test
{
protected:
    TRampSource Source;
    // Declared after Source, so it is built once Source exists and destroyed while Source is still
    // alive.
    TServiceScope<ICdTrackSource> Installed{&SetCdTrackSource, Source};
};

TEST_F(CdTrackDecoding, ATrackDecodesToItsSamples)
{
    TAudioDecoder decoder(QStringLiteral("D:/Track01.cda"));
    EXPECT_EQ(Source.Opened, std::vector<QString>{QStringLiteral("D:/Track01.cda")});
    EXPECT_EQ(decoder.Facts().SampleRate, 44100);
    EXPECT_EQ(decoder.Facts().Channels, 2);
    EXPECT_EQ(decoder.Facts().Frames, 10000);
    std::vector<float> all;
    std::vector<float> chunk(2 * 3000);
    // Read counts frames while the buffer counts samples, hence 2 * n. The buffer is reused, and a
    // short read (10000 leaves 1000 after three full chunks) must not append stale samples from
    // the read before.
    for (Integer n; (n = decoder.Read(chunk.data(), 3000)) > 0;) {
        all.insert(all.end(), chunk.begin(), chunk.begin() + 2 * n);
    }
    ASSERT_EQ(all.size(), 20000u);
    for (int frame : {0, 1, 4095, 4096, 9999}) {
        EXPECT_FLOAT_EQ(all[std::size_t(2 * frame)], float(frame * 3) / 32768.0f) << frame;
        EXPECT_FLOAT_EQ(all[std::size_t(2 * frame + 1)], float(-frame) / 32768.0f) << frame;
    }
    EXPECT_DOUBLE_EQ(decoder.Progress(), 1.0);
}

TEST_F(CdTrackDecoding, SixteenBitSamplesPassUnchanged)
{
    TAudioDecoder decoder(QStringLiteral("D:/Track02.cda"));
    ASSERT_TRUE(decoder.HoldsPcm16());
    std::vector<std::int16_t> samples(2 * 10000);
    EXPECT_EQ(decoder.ReadPcm16(samples.data(), 10000), 10000);
    EXPECT_EQ(samples[2 * 1234], std::int16_t(1234 * 3));
    EXPECT_EQ(samples[2 * 1234 + 1], std::int16_t(-1234));
    EXPECT_EQ(decoder.ReadPcm16(samples.data(), 10000), 0);
}

TEST_F(CdTrackDecoding, DriveFailuresBecomeFileErrors)
{
    try {
        TAudioDecoder decoder(QStringLiteral("D:/Track09.cda"));
        ADD_FAILURE() << "a missing track opened";
    } catch (const EAudioFileError &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("The disc in drive D: has no audio track 9."));
    }
    Source.FailAfter = 5000;
    TAudioDecoder decoder(QStringLiteral("D:/Track01.cda"));
    std::vector<float> chunk(2 * 10000);
    try {
        // The loop can't end quietly if errors are passed on: even when one read takes all 10000
        // frames, the stream's next call starts past 5000 and throws instead of returning 0.
        while (decoder.Read(chunk.data(), 10000) > 0) {
        }
        ADD_FAILURE() << "a failing drive read to the end";
    } catch (const EAudioFileError &E) {
        EXPECT_EQ(E.Message(), QStringLiteral("The drive failed."));
    }
}

} // namespace
