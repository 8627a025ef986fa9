// The sample array's null/empty distinction, deep copies and bounds; the result-code rule.

#include "vendor_audio/sample_array.h"

#include "vendor_audio/audio_error.h"

#include <gtest/gtest.h>

TEST(SampleArray, NullAndEmptyStayDistinctThroughCopiesAndMoves)
{
    TSampleArray null;
    TSampleArray empty = TSampleArray::Empty(2, 44100);
    EXPECT_TRUE(null.IsNull());
    EXPECT_FALSE(empty.IsNull());
    EXPECT_EQ(null.HighBound(), -1);
    EXPECT_EQ(empty.HighBound(), -1);
    EXPECT_FALSE(null == empty);

    TSampleArray copyOfNull = null;
    TSampleArray copyOfEmpty = empty;
    EXPECT_TRUE(copyOfNull.IsNull());
    EXPECT_FALSE(copyOfEmpty.IsNull());
    EXPECT_EQ(copyOfEmpty.Channels(), 2);

    TSampleArray moved = std::move(copyOfEmpty);
    EXPECT_FALSE(moved.IsNull());
    EXPECT_TRUE(moved.IsEmpty());
}

TEST(SampleArray, CopiesAreIndependentAndCarryTheFormat)
{
    TSampleArray a = TSampleArray::FromValues({0.5f, -0.5f, 0.25f, 0.0f}, 2, 8000);
    TSampleArray b = a;
    b[0] = 1.0f;
    EXPECT_FLOAT_EQ(a[0], 0.5f);
    EXPECT_EQ(b.Frames(), 2u);
    EXPECT_EQ(b.SampleRate(), 8000);
    EXPECT_EQ(a.HighBound(), 3);
    EXPECT_FLOAT_EQ(a.At(3), 0.0f);
    EXPECT_THROW(a.At(4), EAudioIndexError);
    EXPECT_THROW(a.At(-1), EAudioIndexError);
}

TEST(AudioCheck, MapsEachFailureCodeToItsFamilyAndPassesSuccess)
{
    EXPECT_NO_THROW(AudioCheck(audio_result::Ok));
    EXPECT_NO_THROW(AudioCheck(1));
    EXPECT_THROW(AudioCheck(audio_result::FileDamaged), EAudioFileError);
    EXPECT_THROW(AudioCheck(audio_result::InvalidArg), EAudioArgumentError);
    EXPECT_THROW(AudioCheck(audio_result::Busy), EAudioStateError);
    EXPECT_THROW(AudioCheck(audio_result::BadIndex), EAudioIndexError);
    EXPECT_THROW(AudioCheck(audio_result::Device), EAudioDeviceError);
    EXPECT_THROW(AudioCheck(audio_result::Fail), EAudioError);
    try {
        AudioCheck(audio_result::FileNotFound, QStringLiteral("gone.wav was not found"));
        FAIL();
    } catch (const EAudioError &e) {
        EXPECT_EQ(e.Code(), audio_result::FileNotFound);
        EXPECT_EQ(e.Message(), QStringLiteral("gone.wav was not found"));
    }
    try {
        AudioCheck(audio_result::Fail);
        FAIL();
    } catch (const EAudioError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unspecified error (0x80004005)."));
    }
}
