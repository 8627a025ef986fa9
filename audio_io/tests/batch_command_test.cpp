// The batch commands' texts and initial values, the source list, and the choice of WMA profile.

#include "audio_io/batch/batch_command.h"

#include "audio_io/batch/batch_output_format.h"
#include "audio_io/batch/batch_sources.h"
#include "effects/dialogs/effect_table.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BatchCommandTest, SettingsTexts)
{
    // One row of the table: a command, its field values in order, and the exact text the list
    // should show for them.
    struct TCase
    {
        TBatchCommandKind Kind;
        std::vector<Integer> Values;
        const char *Text;
    };
    // For the sample type command the first value is an index into the rates, where 0 gives 96000
    // and 9 gives 6000, and the second selects Stereo (0) or Mono (1). The equalizer's twelve
    // values are not spelled out; its text is a fixed sentence.
    const TCase cases[] = {
        {TBatchCommandKind::InsertSilenceAtTheEnd, {1500}, "Silence Time (ms) = 1500"},
        {TBatchCommandKind::Amplify, {-20}, "Amplify Gain (%) = -20"},
        {TBatchCommandKind::Equalizer,
         std::vector<Integer>(12, 5),
         "Click on Settings to view or change."},
        {TBatchCommandKind::Reverb,
         {1, 2, 3, 4, 5, 6},
         "Delay Time (ms) = 1, Mix Depth (%) = 2, Feedback Gain (%) = 3Reverb Gain (%) = 4, Reverb "
         "Frequency: (Hz) = 5, Taps Before delay Feedback = 6"},
        {TBatchCommandKind::Chorus,
         {1, 2, 3, 4, 5, 6},
         "Delay Rate (%) = 1, Mix Depth (%) = 2, Feedback Gain (%) = 3, Sweep Depth (%) = 4, Sweep "
         "Rate (%) = 5, Sweep Phase (Deg) = 6"},
        {TBatchCommandKind::ConvertSampleType,
         {0, 1},
         "Convert Sample Rate = 96000, Convert Channel = Mono"},
        {TBatchCommandKind::ConvertSampleType,
         {9, 0},
         "Convert Sample Rate = 6000, Convert Channel = Stereo"},
    };
    for (const TCase &x : cases) {
        EXPECT_EQ(BatchSettingsText({x.Kind, x.Values}), QString::fromLatin1(x.Text));
    }
}

TEST(BatchCommandTest, NamesAndInitialValuesFollowTheSettings)
{
    TGlobalVars vars;
    vars.DefEchoDelayTime = 500;
    vars.DefEchoMixDepth = 50;
    vars.DefEchoFeedbackGain = 70;
    // The last of the equalizer's stored values, so it must come out at the back of the command's
    // list.
    vars.EqualizerBuf12 = -300;
    EXPECT_EQ(MakeBatchCommand(TBatchCommandKind::Echo, vars).Values,
              (std::vector<Integer>{500, 50, 70}));
    EXPECT_EQ(MakeBatchCommand(TBatchCommandKind::Equalizer, vars).Values.back(), -300);
    EXPECT_EQ(MakeBatchCommand(TBatchCommandKind::ConvertSampleType, vars).Values,
              (std::vector<Integer>{3, 0}));
    // Goes through every command, so one added without a name that can be looked up again, or with
    // a field count that differs from its initial values, fails here.
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        const auto kind = static_cast<TBatchCommandKind>(i);
        EXPECT_EQ(BatchCommandFromName(BatchCommandName(kind)), kind);
        EXPECT_EQ(Integer(MakeBatchCommand(kind, vars).Values.size()),
                  BatchCommandFieldCount(kind));
    }
    EXPECT_EQ(BatchCommandName(TBatchCommandKind::Compressor),
              QStringLiteral("Dynamic Range Compressor"));
    // The lookup respects case: the command is called "Amplify".
    EXPECT_FALSE(BatchCommandFromName(QStringLiteral("amplify")).has_value());
}

// The picker's list: the batch's own rows where the effect table places no effect, every effect
// with a batch caption at exactly one row.
TEST(BatchCommandTest, TheListTakesItsEffectsFromTheEffectTable)
{
    // The position in this table is the command's enum value, so the order matters as much as the
    // names. Rows without an effect are the two silence commands and the sample conversion.
    const struct
    {
        const char16_t *Name;
        std::optional<TEffectKind> Effect;
    } rows[] = {
        {u"Insert Silence At The Start", std::nullopt},
        {u"Insert Silence At The End", std::nullopt},
        {u"Amplify", ekAmplify},
        {u"Normalize", ekNormalize},
        {u"High-Pass Filter", ekHighPass},
        {u"Equalizer", ekEqualizer},
        {u"Echo", ekEcho},
        {u"Reverb", ekReverb},
        {u"Noise Reduction", ekNoiseReduction},
        {u"Speed Change", ekSpeedChange},
        {u"Pitch Change", ekPitchChange},
        {u"Dynamic Range Compressor", ekCompressor},
        {u"Convert Sample Rate And Channel", std::nullopt},
        {u"Mix Stereo Channels", ekMixStereo},
        {u"Phaser", ekPhaser},
        {u"Flanger", ekFlanger},
        {u"Chorus", ekChorus},
    };
    // Must stop the test on a mismatch, as the loop below indexes the table up to
    // BatchCommandCount.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(BatchCommandCount));
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        const auto kind = static_cast<TBatchCommandKind>(i);
        EXPECT_EQ(BatchCommandName(kind), QString::fromUtf16(rows[i].Name)) << i;
        EXPECT_EQ(BatchCommandEffect(kind), rows[i].Effect) << i;
    }
    Integer offered = 0;
    for (Integer k = 0; k < EffectKindCount; ++k) {
        const TEffectFacts &facts = EffectFacts(static_cast<TEffectKind>(k));
        // An effect has both a row and a batch caption, or neither.
        EXPECT_EQ(facts.BatchRow != NoBatchRow, facts.BatchName != nullptr) << k;
        offered += facts.BatchRow != NoBatchRow ? 1 : 0;
    }
    // The list has 17 rows and 3 of them have no effect, which leaves 14.
    EXPECT_EQ(offered, 14) << "no two effects share a row, and none lies outside the list";
}

TEST(BatchCommandTest, WmaProfileFollowsTheSourceBitRate)
{
    // The last rows mark an edge: 130000 still belongs to the lower band with profile 10, and one
    // bit per second more moves on to 8.
    const std::pair<Integer, Integer> cases[] = {{8000, 36},
                                                 {10000, 36},
                                                 {32000, 23},
                                                 {50000, 16},
                                                 {64000, 13},
                                                 {98000, 11},
                                                 {130000, 10},
                                                 {130001, 8},
                                                 {320000, 8}};
    for (const auto &[bitrate, profile] : cases) {
        EXPECT_EQ(WmaProfileForBitrate(bitrate), profile) << bitrate;
    }
}

TEST(BatchSourcesTest, AddingKeepsOneRowPerFileAndOnlyTheFolderTopLevel)
{
    QTemporaryDir dir;
    // Creates an empty file and returns its path, so the list is tested with files that exist but
    // hold no audio. EXPECT is used because ASSERT cannot stand in a function that returns a
    // value.
    auto touch = [&](const QString &name) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        return file.fileName();
    };
    // Makes both folder levels at once. They must exist before the files below, since opening a
    // QFile does not create folders.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("other/deeper")));
    const QString song = touch(QStringLiteral("song.mp3"));
    const QString upper = touch(QStringLiteral("Song.mp3"));
    const QString elsewhere = touch(QStringLiteral("other/song.mp3"));
    touch(QStringLiteral("other/deeper/inner.wav"));
    touch(QStringLiteral("other/notes.txt"));

    TBatchSourceList list;
    EXPECT_TRUE(list.AddSourceFile(song));
    EXPECT_FALSE(list.AddSourceFile(song));
    EXPECT_TRUE(list.AddSourceFile(upper)); // another file on this file system
    EXPECT_FALSE(list.AddSourceFile(dir.filePath(QStringLiteral("missing.wav"))));
    // Of the folder's contents only song.mp3 counts: notes.txt is no audio file and inner.wav lies
    // one level deeper. The second call finds the same file already listed and adds nothing.
    EXPECT_EQ(list.AddSourceFolder(dir.filePath(QStringLiteral("other"))), 1);
    EXPECT_EQ(list.AddSourceFolder(dir.filePath(QStringLiteral("other"))), 0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.At(2).Path(), elsewhere);
    // The stored folder path ends with its separator.
    EXPECT_EQ(list.At(2).FolderPath, dir.filePath(QStringLiteral("other/")));

    // Removing rows 2 and 4 of 5 reports the lowest removed index for the new selection.
    TBatchSourceList five;
    for (const QString &name : {QStringLiteral("1.wav"),
                                QStringLiteral("2.wav"),
                                QStringLiteral("3.wav"),
                                QStringLiteral("4.wav"),
                                QStringLiteral("5.wav")}) {
        ASSERT_TRUE(five.AddSourceFile(touch(name)));
    }
    // The indexes count from 0 and are given in falling order, yet the result is the lowest, 1.
    // The files 1, 3 and 5 remain, so index 1 is now "3.wav".
    EXPECT_EQ(five.RemoveIndexes({3, 1}), 1);
    ASSERT_EQ(five.Count(), 3);
    EXPECT_EQ(five.At(1).FileName, QStringLiteral("3.wav"));
    // Moving the first of the files 1, 3, 5 to the end gives 3, 5, 1.
    EXPECT_TRUE(five.MoveSourceRowToEnd(five.At(0).Path()));
    EXPECT_EQ(five.At(2).FileName, QStringLiteral("1.wav"));
}

} // namespace
