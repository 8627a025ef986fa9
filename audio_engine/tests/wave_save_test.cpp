// Saving 16-bit WAV hands the file a 16-bit block's own values and converts every other block as
// the sample converter does: a saved file holds the same values whichever way its blocks came.
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "testing/support/write_faults.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace engine_test;

namespace {

/// The file's samples as floats, after checking ffprobe reads it as 16-bit PCM.
std::vector<float> SavedSamples(const QString &path)
{
    EXPECT_EQ(Probe(path, QStringLiteral("codec_name")), QStringLiteral("pcm_s16le"));
    return ReadAll(path);
}

void Select(TAudioEditorEngine &e, Integer first, Integer last)
{
    e.GetPosition().SetSelectionMode(WordTrue);
    e.GetPosition().SetSelectionStart(first);
    e.GetPosition().SetSelectionEnd(last);
}

} // namespace

TEST(WaveSave, SixteenBitFilesHoldTheValuesOfEveryKindOfBlock)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    constexpr Integer Rate = 44100;
    constexpr Integer Frames = 3 * 65536 + 123;
    std::vector<float> tone = Tone(Frames, 2, Rate, 440.0);
    tone[10] = 1.7f; // clipped in the source file
    tone[11] = -3.0f;
    const QString source = dir.filePath(QStringLiteral("source.wav"));
    WriteFile(source, WaveFormat(Rate, 2, 16), tone, Rate, 2);
    const std::vector<float> stored = ReadAll(source);

    struct TCase
    {
        const char *Name;
        std::function<void(TAudioEditorEngine &)> Edit;
    };
    const TCase cases[] = {
        {"16-bit blocks as opened", [](TAudioEditorEngine &) {}},
        {"a gain view over part of them",
         [](TAudioEditorEngine &e) {
             e.GetPosition().SetSelectionMode(WordTrue);
             e.GetPosition().SetSelectionStart(1000);
             e.GetPosition().SetSelectionEnd(70000);
             e.GetTransform().Amplify(300);
         }},
        {"a fade over part of them (values between steps, rounded)",
         [](TAudioEditorEngine &e) {
             e.GetPosition().SetSelectionMode(WordTrue);
             e.GetPosition().SetSelectionStart(30000);
             e.GetPosition().SetSelectionEnd(150000);
             e.GetTransform().Fade(0, 100);
         }},
        {"an effect written out as float blocks over part of them",
         [](TAudioEditorEngine &e) {
             e.GetPosition().SetSelectionMode(WordTrue);
             e.GetPosition().SetSelectionStart(20000);
             e.GetPosition().SetSelectionEnd(170000);
             e.GetTransform().LowPass(2000, 50);
         }},
        {"silence inserted among them",
         [&](TAudioEditorEngine &e) {
             e.GetPosition().SetSelectionMode(WordFalse);
             e.GetPosition().SetCursor(5);
             e.GetTransform().InsertSilence(100);
         }},
    };
    for (const TCase &c : cases) {
        TAudioEditorEngine e;
        e.Open(source, 0);
        c.Edit(e);
        std::vector<float> expected(std::size_t(e.Length()) * 2);
        e.Audio().Read(0, e.Length(), expected.data());
        // The same floats through the encoder's own converter.
        const QString converted = dir.filePath(QStringLiteral("converted.wav"));
        WriteFile(converted, WaveFormat(Rate, 2, 16), expected, Rate, 2);
        const QString saved = dir.filePath(QStringLiteral("saved.wav"));
        e.SaveAs(saved, WordFalse, 1);
        const std::vector<float> a = SavedSamples(saved);
        const std::vector<float> b = SavedSamples(converted);
        ASSERT_EQ(a.size(), b.size()) << c.Name;
        EXPECT_EQ(a, b) << c.Name;
        // A selection saves only its frames.
        e.GetPosition().SetSelectionMode(WordTrue);
        e.GetPosition().SetSelectionStart(65000);
        e.GetPosition().SetSelectionEnd(140000);
        e.SaveAs(saved, WordTrue, 1);
        const std::vector<float> part = SavedSamples(saved);
        EXPECT_EQ(part, std::vector<float>(b.begin() + 65000 * 2, b.begin() + 140000 * 2))
            << c.Name;
    }
    // As opened, the file holds the source's own values.
    TAudioEditorEngine e;
    e.Open(source, 0);
    const QString saved = dir.filePath(QStringLiteral("again.wav"));
    e.SaveAs(saved, WordFalse, 1);
    EXPECT_EQ(ReadAll(saved), stored);
}

// Blocks that are views of a mapped file go to the file copied from the source file, not from
// the mapping: the file must be the one the encoder makes of the same values as floats, byte for
// byte, and a save that fails must leave the old file as it was.
TEST(WaveSave, FilesOfMappedBlocksAreTheConvertedFilesByteForByte)
{
    QTemporaryDir dir;
    constexpr Integer Rate = 44100;
    const QString first = dir.filePath(QStringLiteral("first.wav"));
    const QString second = dir.filePath(QStringLiteral("second.wav"));
    WriteFile(first, WaveFormat(Rate, 2, 16), Tone(2 * 65536 + 777, 2, Rate, 440.0), Rate, 2);
    WriteFile(second, WaveFormat(Rate, 2, 16), Ramp(65536 + 5, 2), Rate, 2);
    if (!TMappedWave::Open(first)) {
        GTEST_SKIP() << "no file leases here, so nothing is mapped";
    }

    struct TCase
    {
        const char *Name;
        std::function<void(TAudioEditorEngine &)> Edit;
        std::pair<Integer, Integer> Selection; // saved alone when not empty
    };
    const TCase cases[] = {
        {"as opened", [](TAudioEditorEngine &) {}, {}},
        {"an odd range as opened", [](TAudioEditorEngine &) {}, {3, 70001}},
        {"cut at odd frames",
         [](TAudioEditorEngine &e) {
             Select(e, 12345, 99999);
             e.DeleteSelection();
         },
         {}},
        {"part of another file pasted at an odd frame, an odd range of it saved",
         [&](TAudioEditorEngine &e) {
             e.Open(second, 0);
             Select(e, 17, 60001);
             e.Copy();
             e.Open(first, 0);
             e.GetPosition().SetSelectionMode(WordFalse);
             e.GetPosition().SetCursor(65535);
             e.Paste();
         },
         {65000, 131111}},
        {"gain over part, the rest mapped",
         [](TAudioEditorEngine &e) {
             Select(e, 1001, 70000);
             e.GetTransform().Amplify(50);
         },
         {}},
    };
    for (const TCase &c : cases) {
        TAudioEditorEngine e;
        e.Open(first, 0);
        c.Edit(e);
        const bool part = c.Selection.second > c.Selection.first;
        const Integer from = part ? c.Selection.first : 0;
        const Integer to = part ? c.Selection.second : e.Length();
        bool mapped = false;
        for (const TBlockPtr &b : e.Audio().Blocks()) {
            mapped = mapped || b->ViewsMappedFile();
        }
        EXPECT_TRUE(mapped) << c.Name;
        std::vector<float> values(std::size_t(to - from) * 2);
        e.Audio().Read(from, to - from, values.data());
        const QString converted = dir.filePath(QStringLiteral("converted.wav"));
        WriteFile(converted, WaveFormat(Rate, 2, 16), values, Rate, 2);
        if (part) {
            Select(e, from, to);
        }
        const QString saved = dir.filePath(QStringLiteral("saved.wav"));
        e.SaveAs(saved, part ? WordTrue : WordFalse, 1);
        const QByteArray bytes = testing_support::FileBytes(saved);
        EXPECT_GT(bytes.size(), (to - from) * 4) << c.Name;
        EXPECT_TRUE(bytes == testing_support::FileBytes(converted)) << c.Name;
    }

    // Over the file it was opened from, a save that runs out of room keeps that file whole.
    const QByteArray before = testing_support::FileBytes(first);
    TAudioEditorEngine e;
    e.Open(first, 0);
    Select(e, 100, 200);
    e.DeleteSelection();
    {
        const testing_support::TFileSizeLimit limit(rlim_t(before.size() / 2));
        EXPECT_THROW(e.SaveAs(first, WordFalse, 1), EAudioFileError);
    }
    EXPECT_TRUE(testing_support::FileBytes(first) == before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);
}
