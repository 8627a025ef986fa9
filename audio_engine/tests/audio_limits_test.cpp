// Lengths that callers give (milliseconds of silence, rates, speeds, counts of values) meet the
// engine's limits: a clear error, and the document as it was, instead of an attempt to allocate
// billions of frames.

#include "audio_engine/audio_limits.h"

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/tests/test_support.h"
#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

#include <climits>

using namespace engine_test;

namespace {

/// The system seems to have only `bytes` of memory available while this lives.
class TMemoryLimit
{
public:
    explicit TMemoryLimit(Int64 bytes)
    {
        SetAvailableMemoryProbe([bytes] { return bytes; });
    }
    ~TMemoryLimit() { SetAvailableMemoryProbe({}); }
};

std::unique_ptr<TDocumentPlayback> NoPlayback()
{
    return nullptr;
}

void SelectAll(TAudioEditorEngine &e, Integer first = 0, Integer last = INT_MAX)
{
    e.GetPosition().SetSelectionMode(WordTrue);
    e.GetPosition().SetSelectionStart(first);
    e.GetPosition().SetSelectionEnd(last);
}

} // namespace

TEST(AudioLimits, SilenceLongerThanAPositionCanAddressIsRefused)
{
    for (const Integer rate : {384000, 44100, 1000}) {
        TAudioEditorEngine e(nullptr, NoPlayback);
        e.NewDocument(rate, 2);
        e.InsertSamples(TSampleArray::FromValues(Tone(100, 2, rate), 2, rate));
        const Int64 frames = Int64(INT_MAX) * rate / 1000;
        if (frames + 100 > MaxAudioFrames) {
            EXPECT_THROW(e.GetTransform().InsertSilence(INT_MAX), EAudioArgumentError) << rate;
            EXPECT_EQ(e.GetPosition().GetLength(), 100) << rate;
        }
        e.GetTransform().InsertSilence(1000); // a second is fine
        EXPECT_EQ(e.GetPosition().GetLength(), 100 + rate) << rate;
    }
}

// Silence shares its blocks, so a document of the longest length costs almost nothing; every
// operation that would copy it out in new samples is refused before it allocates.
TEST(AudioLimits, TheLongestSilentDocumentIsCheapAndRefusesToBeCopiedOut)
{
    const TMemoryLimit limit(8 << 20);
    TAudioEditorEngine e(nullptr, NoPlayback);
    e.NewDocument(1000, 8);
    e.GetTransform().InsertSilence(INT_MAX);
    ASSERT_EQ(e.Length(), MaxAudioFrames);
    EXPECT_THROW(e.GetTransform().InsertSilence(1), EAudioArgumentError);
    SelectAll(e);
    e.Copy();
    EXPECT_THROW(e.Paste(), EAudioArgumentError);
    EXPECT_THROW(e.GetSamples(INT_MAX), EAudioArgumentError);
    EXPECT_THROW(e.GetTransform().Reverse(), EAudioArgumentError);
    EXPECT_THROW(e.GetTransform().Invert(), EAudioArgumentError);
    EXPECT_THROW(e.PasteMix(50, 50), EAudioArgumentError);
    EXPECT_THROW(e.ConvertFormat(2000, 8), EAudioArgumentError) << "too long";
    EXPECT_THROW(e.ConvertFormat(1000, 1), EAudioArgumentError) << "8 GB of new samples";
    // An effect stops once its result outgrows the memory (8 MB hold 262144 frames here); a
    // plain gain makes no new samples and goes through.
    SelectAll(e, 0, 1 << 20);
    EXPECT_THROW(e.GetTransform().LowPass(1000, 0), EAudioArgumentError);
    EXPECT_EQ(e.Length(), MaxAudioFrames);
    e.GetTransform().Amplify(50);
    EXPECT_EQ(e.Length(), MaxAudioFrames);
    EXPECT_THROW(e.GetTransform().Amplify(50), EAudioArgumentError) << "a second gain is written";
    EXPECT_EQ(e.SampleRate(), 1000);
    EXPECT_EQ(e.Channels(), 8);

    SelectAll(e, 0, 10); // small pieces still work
    EXPECT_EQ(e.GetSamples(10).Count(), 80u);
    e.GetTransform().Reverse();
}

TEST(AudioLimits, ASpeedChangeThatOutgrowsTheMemoryLeavesTheSelectionAlone)
{
    const TMemoryLimit limit(1 << 20); // 131072 stereo frames
    TAudioEditorEngine e(nullptr, NoPlayback);
    e.NewDocument(8000, 2);
    e.InsertSamples(TSampleArray::FromValues(Tone(40000, 2, 8000), 2, 8000));
    SelectAll(e);
    EXPECT_THROW(e.GetTransform().SpeedChange(10), EAudioArgumentError);
    EXPECT_EQ(e.Length(), 40000);
    EXPECT_EQ(e.GetSamples(40000).Values(), Tone(40000, 2, 8000));
    e.GetTransform().SpeedChange(50);
    EXPECT_EQ(e.Length(), 80000);

    // The array processor fails the same way: a null array, no exception.
    TAudioTransform t;
    TSampleArray a = TSampleArray::FromValues(Tone(40000, 2, 8000), 2, 8000);
    t.SpeedChange(a, 10);
    EXPECT_TRUE(a.IsNull());
}

TEST(AudioLimits, ReadingAsksForNoMoreMemoryThanTheFileHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.wav"));
    WriteFile(path, WaveFormat(8000, 2, 16), Tone(1000, 2, 8000), 8000, 2);
    const TMemoryLimit limit(1 << 20);
    TAudioFileEngine f;
    f.OpenRead(path, 0, 1);
    EXPECT_EQ(f.Read(INT_MAX).Count(), 2000u) << "the whole file, not two billion values";
    EXPECT_TRUE(f.Read(INT_MAX).IsEmpty());

    const QString longer = dir.filePath(QStringLiteral("long.wav"));
    WriteFile(longer, WaveFormat(8000, 2, 16), Tone(200000, 2, 8000), 8000, 2);
    f.OpenRead(longer, 0, 1);
    EXPECT_THROW(f.Read(INT_MAX), EAudioArgumentError) << "1.6 MB does not fit in 1 MB";
    f.OpenRead(longer, 0, 1);
    EXPECT_EQ(f.Read(2 * 8000).Count(), 16000u);
}
