// The level source: every block converted to 48 kHz 16-bit stereo with its channels and peaks.

#include "audio_io/conversion/acm_errors.h"
#include "audio_io/levels/audio_control_source.h"
#include "audio_io/tests/wave_formats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numbers>

namespace {

/// A source of blocks in a format of its own, for the level source to observe.
class TBlockSource
    : public TComponent
    , public IdeAudioSubject
{
public:
    // Format is declared ahead of FSubject, so it is already built when the subject is created
    // with its address.
    TBlockSource()
        : TComponent(nullptr)
        , FSubject(new TdeAudioSubject(this, &Format))
    {}
    void Attach(IdeAudioObserver *Observer) override { FSubject->Attach(Observer); }
    void Detach(IdeAudioObserver *Observer) override { FSubject->Detach(Observer); }
    TdeWaveFormat *GetFormat() override { return &Format; }

    void SetFormat(DWORD rate, Word bits, Word channels)
    {
        audio_test::SetFormat(Format, rate, bits, channels);
    }
    // Announces a block to the observers. A negative count stands for the whole vector, two bytes
    // a sample: 480 stereo frames are 960 samples and 1920 bytes. An explicit count lets a test
    // announce fewer bytes than the buffer holds.
    void Send(const std::vector<std::int16_t> &samples, Integer bytes = -1)
    {
        FSubject->Notify(this, samples.data(), bytes < 0 ? Integer(samples.size() * 2) : bytes);
    }

    TdeWaveFormat Format;

private:
    TdeAudioSubject *FSubject;
};

// A 440 Hz sine of the given number of frames, not samples. Stereo frames are interleaved with the
// left sample first; in mono the right amplitude is ignored.
std::vector<std::int16_t>
Tone(Integer frames, DWORD rate, Word channels, Integer left, Integer right)
{
    std::vector<std::int16_t> samples;
    for (Integer i = 0; i < frames; ++i) {
        const double s = std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        samples.push_back(std::int16_t(std::lround(left * s)));
        if (channels == 2) {
            samples.push_back(std::int16_t(std::lround(right * s)));
        }
    }
    return samples;
}

/// Keeps what the level source passes on.
class TBlockRecorder : public IdeAudioObserver
{
public:
    // Copies the bytes, so a test can look at them after the call has returned. A later block
    // replaces the one before.
    void DataReceived(IdeAudioSubject *Subject, const void *Data, Integer Size) override
    {
        From = Subject;
        const auto *bytes = static_cast<const char *>(Data);
        Block.assign(bytes, bytes + Size);
    }
    IdeAudioSubject *From = nullptr;
    std::vector<char> Block;
};

// Source is declared before Levels and is therefore destroyed after it, so the observed source
// outlives its observer.
class LevelSource : public ::testing::Test
{
protected:
    LevelSource()
    {
        Levels.SetAudioSource(&Source);
        Levels.OnDataChanged = [this](TObject *) { ++Changes; };
    }

    TBlockSource Source;
    TdeAudioControlSource Levels{nullptr};
    Integer Changes = 0;
};

} // namespace

TEST_F(LevelSource, ABlockAt44100IsConvertedTo48000WithItsPeaks)
{
    // Before the first block: 16-bit stereo at 11025 Hz.
    const TdeWaveFormat &initial = *Levels.GetFormat();
    EXPECT_EQ(initial.SamplesPerSec(), 11025u);
    EXPECT_EQ(initial.Channels(), 2);
    EXPECT_EQ(initial.BitsPerSample(), 16);
    EXPECT_EQ(initial.AvgBytesPerSec(), 44100u);
    TBlockRecorder listener;
    Levels.Attach(&listener);
    Source.SetFormat(44100, 16, 2);
    // 5512 frames at 44100 Hz last just under 0.125 s, which makes about 5999 frames at 48000 Hz.
    // The lower bound of 5900 leaves room for frames the resampler holds back.
    Source.Send(Tone(5512, 44100, 2, 24000, 6000));
    EXPECT_EQ(Changes, 1);
    EXPECT_GT(Levels.FrameCount(), 5900);
    EXPECT_LE(Levels.FrameCount(), 6001);
    EXPECT_NEAR(Levels.LeftPeak(), 24000, 150);
    EXPECT_NEAR(Levels.RightPeak(), 6000, 50);
    const TdeWaveFormat &out = *Levels.GetFormat();
    EXPECT_EQ(out.SamplesPerSec(), 48000u);
    EXPECT_EQ(out.AvgBytesPerSec(), 192000u);
    EXPECT_EQ(out.BlockAlign(), 4);
    Integer biggest = 0;
    for (Integer i = 0; i < Levels.FrameCount(); ++i) {
        // Widened to Integer before the sign is dropped, because the magnitude of -32768 does not
        // fit in 16 bits.
        biggest = std::max(biggest, std::abs(Integer(Levels.LeftSamples()[std::size_t(i)])));
    }
    EXPECT_EQ(biggest, Levels.LeftPeak());
    // Its own observers get the converted block, which the two channels were taken from.
    EXPECT_EQ(listener.From, &Levels);
    // Fatal, because the copy below finds the last frame by counting four bytes back from the end
    // of the block.
    ASSERT_EQ(listener.Block.size(), std::size_t(Levels.FrameCount()) * 4);
    std::int16_t lastFrame[2];
    std::memcpy(lastFrame, listener.Block.data() + listener.Block.size() - 4, 4);
    EXPECT_EQ(lastFrame[0], Levels.LeftSamples()[std::size_t(Levels.FrameCount() - 1)]);
    EXPECT_EQ(lastFrame[1], Levels.RightSamples()[std::size_t(Levels.FrameCount() - 1)]);
}

TEST_F(LevelSource, AFullScaleNegativeSampleReadsAsFullScale)
{
    Source.SetFormat(48000, 16, 2);
    const struct
    {
        // The magnitude of -32768 is 32768, one more than the largest 16-bit sample, so the peak
        // is held at 32767. The last case shows that a peak is a magnitude: a sample of -1 reads
        // as 1.
        std::int16_t Left, Right;
        Word LeftPeak, RightPeak;
    } cases[] = {{-32768, 0, 32767, 0}, {32767, -32767, 32767, 32767}, {0, -1, 0, 1}};
    for (const auto &c : cases) {
        std::vector<std::int16_t> block;
        for (int i = 0; i < 480; ++i) {
            block.push_back(c.Left);
            block.push_back(c.Right);
        }
        Source.Send(block);
        EXPECT_EQ(Levels.LeftPeak(), c.LeftPeak) << c.Left;
        EXPECT_EQ(Levels.RightPeak(), c.RightPeak) << c.Right;
    }
}

TEST_F(LevelSource, ABlockThatConvertsToNothingStillRaisesTheEvent)
{
    Source.SetFormat(48000, 16, 2);
    Source.Send(Tone(480, 48000, 2, 1000, 1000));
    // The peak has to be above zero here, or the zeros expected below would not show that the
    // empty block cleared it.
    ASSERT_GT(Levels.LeftPeak(), 0);
    // Three bytes of a buffer that holds four: less than one frame, and nothing read past the buffer.
    const std::vector<std::int16_t> partial{100, 100};
    Source.Send(partial, 3);
    EXPECT_EQ(Changes, 2);
    EXPECT_EQ(Levels.FrameCount(), 0);
    EXPECT_EQ(Levels.LeftPeak(), 0);
    EXPECT_EQ(Levels.RightPeak(), 0);
}

TEST_F(LevelSource, FollowsAFormatChangeAndDropsAnIncompleteFrame)
{
    Source.SetFormat(48000, 16, 2);
    // 480 frames take 1920 bytes; 1918 are announced, which is 479 whole frames and two bytes
    // over.
    Source.Send(Tone(480, 48000, 2, 1000, 1000), 480 * 4 - 2);
    EXPECT_EQ(Levels.FrameCount(), 479);

    Source.SetFormat(22050, 16, 1);
    // 2205 frames at 22050 Hz last 0.1 s, or 4800 frames at 48000 Hz, less what the resampler may
    // hold back.
    Source.Send(Tone(2205, 22050, 1, 8000, 0));
    EXPECT_GT(Levels.FrameCount(), 4700);
    // A mono source is heard on both sides.
    EXPECT_NEAR(Levels.LeftPeak(), 8000, 100);
    EXPECT_NEAR(Levels.RightPeak(), 8000, 100);
    EXPECT_EQ(Changes, 2);
}

TEST_F(LevelSource, AFormatThatCannotBeConvertedKeepsThePreviousBlock)
{
    Source.SetFormat(48000, 16, 2);
    Source.Send(Tone(480, 48000, 2, 3000, 3000));
    const Word before = Levels.LeftPeak();
    Source.SetFormat(48000, 12, 2);
    try {
        // The exception leaves through the source's own Notify call, before the peaks are replaced
        // or the event is raised.
        Source.Send(Tone(480, 48000, 2, 3000, 3000));
        FAIL() << "converted";
    } catch (const EACMConversionError &) {
    }
    EXPECT_EQ(Levels.LeftPeak(), before);
    EXPECT_EQ(Changes, 1);
}
