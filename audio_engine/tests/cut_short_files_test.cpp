// Files cut short (a copy or download broken off): every reader of the engine reads the frames
// they hold and says how much is missing; headers whose sizes claim more than the file's bytes
// hold stay refused.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/damaged_file_support.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace damaged_test;

namespace {

// Files cut short, made whole by the command-line encoder (or the engine's own) and then cut: the
// editor opens the frames a decoder reading the cut file from start to end gives, says how many
// are missing, writes nothing and leaves the document unchanged; Insert File, Mix File and the
// batch converter's reader read the same and say the same. A reader that asks to refuse damage
// refuses them.

enum TCutOutcome { MissingKnown, MissingUnknown, CutRefused };

struct TCutCase
{
    const char *Name;
    const char *Extension;
    QStringList Codec; // ffmpeg's output options; empty: the engine's own MP3
    /// Where the cut falls, from the whole file's name and bytes.
    std::function<qsizetype(const QString &, const QByteArray &)> CutAt;
    TCutOutcome Outcome;
    /// Frames before the end of the cut document that may differ from the whole document's (a
    /// frame the cut tore, the lapped transform's last block).
    Int64 Margin = 0;
    /// What else is changed in the cut file's bytes, if anything.
    std::function<void(QByteArray &)> Patch = {};
};

qsizetype WaveData(const QByteArray &bytes)
{
    return bytes.indexOf("data") + 8;
}

const std::vector<TCutCase> &CutCases()
{
    const QStringList pcm16 = {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")};
    const QStringList mp3 = {QStringLiteral("-c:a"),
                             QStringLiteral("libmp3lame"),
                             QStringLiteral("-b:a"),
                             QStringLiteral("128k")};
    const QStringList ogg = {QStringLiteral("-c:a"),
                             QStringLiteral("libvorbis"),
                             QStringLiteral("-q:a"),
                             QStringLiteral("4")};
    static const std::vector<TCutCase> cases = {
        // 16-bit PCM is read in place; the mapping takes the whole frames the file holds.
        {"Wave16CutAtAFrame",
         "wav",
         pcm16,
         [](const QString &, const QByteArray &b) { return WaveData(b) + 4 * 40000; },
         MissingKnown},
        {"Wave16CutInsideAFrame",
         "wav",
         pcm16,
         [](const QString &, const QByteArray &b) { return WaveData(b) + 4 * 40000 + 3; },
         MissingKnown},
        // Nothing to open: a file broken off before its first frame is refused.
        {"Wave16CutInsideItsFirstFrame",
         "wav",
         pcm16,
         [](const QString &, const QByteArray &b) { return WaveData(b) + 1; },
         CutRefused},
        // 24-bit PCM is decoded.
        {"Wave24CutShort",
         "wav",
         {QStringLiteral("-c:a"), QStringLiteral("pcm_s24le")},
         [](const QString &, const QByteArray &b) { return b.size() / 2 + 1; },
         MissingKnown},
        // MP3 is indexed by frames and decoded again from them when read.
        {"Mp3CutAtAFrame",
         "mp3",
         mp3,
         [](const QString &f, const QByteArray &) { return MiddlePacket(f); },
         MissingKnown,
         1152},
        {"Mp3CutInsideAFrame",
         "mp3",
         mp3,
         [](const QString &f, const QByteArray &) { return MiddlePacket(f) + 150; },
         MissingKnown,
         2304},
        {"Mp3CutInsideAFrameHeader",
         "mp3",
         mp3,
         [](const QString &f, const QByteArray &) { return MiddlePacket(f) + 2; },
         MissingKnown,
         2304},
        {"SavedMp3CutInsideAFrame",
         "mp3",
         {},
         [](const QString &f, const QByteArray &) { return MiddlePacket(f) + 77; },
         MissingKnown,
         2304},
        // An Ogg stream declares no length: how much is missing cannot be told.
        {"OggCutInsideAPage",
         "ogg",
         ogg,
         [](const QString &, const QByteArray &b) { return b.size() / 2; },
         MissingUnknown,
         4096},
        {"OggCutAtAPage",
         "ogg",
         ogg,
         [](const QString &, const QByteArray &b) { return b.indexOf("OggS", b.size() / 2); },
         MissingUnknown,
         4096},
        // AIFF declares its frames in the COMM chunk.
        {"AiffCutInsideAFrame",
         "aiff",
         {QStringLiteral("-c:a"), QStringLiteral("pcm_s16be")},
         [](const QString &, const QByteArray &b) { return b.size() / 2; },
         MissingKnown},
        {"AiffCutAtAFrame",
         "aiff",
         {QStringLiteral("-c:a"), QStringLiteral("pcm_s16be")},
         [](const QString &, const QByteArray &b) {
             const qsizetype data = b.indexOf("SSND") + 16;
             return data + (b.size() / 2 - data) / 4 * 4;
         },
         MissingKnown},
        // An MP2 stream declares no length; the frame the cut tore shows that it is cut short.
        {"Mp2CutInsideAFrame",
         "mp2",
         {QStringLiteral("-c:a"),
          QStringLiteral("mp2"),
          QStringLiteral("-b:a"),
          QStringLiteral("192k")},
         [](const QString &f, const QByteArray &) { return MiddlePacket(f) + 100; },
         MissingUnknown,
         1152},
        // A data chunk claiming far more than the RIFF chunk and the file hold, as a writer that
        // never closed the file leaves it: its sizes disagree, so how much is missing is not told.
        {"WaveDataClaimingFarMoreThanItsRiffChunk",
         "wav",
         pcm16,
         [](const QString &, const QByteArray &b) { return b.size() - 1001; },
         MissingUnknown,
         0,
         [](QByteArray &b) { b.replace(WaveData(b) - 4, 4, Le32(0xFFFFF000u)); }},
        // An ASF file gives its length as a rounded duration: how much is missing is not told.
        {"WmaCutShort",
         "wma",
         {QStringLiteral("-c:a"), QStringLiteral("wmav2")},
         [](const QString &, const QByteArray &b) { return b.size() / 2; },
         MissingUnknown,
         4096},
    };
    return cases;
}

class CutShortFiles : public ::testing::TestWithParam<TCutCase>
{};

TEST_P(CutShortFiles, OpenWithWhatTheyHoldAndSayHowMuchIsMissing)
{
    QUILLON_STARTS_PROCESSES();
    const TCutCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath(QStringLiteral("whole.") + QLatin1String(c.Extension));
    if (c.Codec.isEmpty()) {
        engine_test::WriteFile(
            whole, Mp3CbrFormat(44100, 128, 2), engine_test::Tone(4 * 44100, 2, 44100), 44100, 2);
    } else {
        const QStringList format = {QStringLiteral("-ac"),
                                    QStringLiteral("2"),
                                    QStringLiteral("-ar"),
                                    QStringLiteral("44100")};
        ASSERT_TRUE(engine_test::EncodeSignal(
            whole, QStringLiteral("sine=frequency=440:duration=4"), format + c.Codec));
    }
    const QByteArray bytes = FileBytes(whole);
    const qsizetype cutAt = c.CutAt(whole, bytes);
    ASSERT_GT(cutAt, 0);
    ASSERT_LT(cutAt, bytes.size());
    const QString cut = dir.filePath(QStringLiteral("cut.") + QLatin1String(c.Extension));
    QByteArray cutBytes = bytes.left(cutAt);
    if (c.Patch) {
        c.Patch(cutBytes);
    }
    WriteBytes(cut, cutBytes);
    const QStringList folder = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    EXPECT_THROW(engine_test::ReadAll(cut, nullptr, TCutShort::Refuse), EAudioFileError);

    TAudioEditorEngine editor;
    if (c.Outcome == CutRefused) {
        try {
            editor.Open(cut, 0);
            ADD_FAILURE() << "the cut file opened";
        } catch (const EAudioFileError &e) {
            EXPECT_TRUE(e.Message().contains(cut)) << e.Message().toStdString();
        }
        EXPECT_FALSE(editor.IsOpen());
        TAudioEditorEngine inserting;
        inserting.NewDocument(44100, 2);
        EXPECT_THROW(inserting.InsertFile(cut), EAudioFileError);
        EXPECT_EQ(inserting.Length(), 0);
        return;
    }
    editor.Open(cut, 0);
    const std::vector<float> peer = PeerDecode(cut);
    EXPECT_EQ(editor.Length(), Int64(peer.size() / 2));
    const Int64 wholeLength = Int64(PeerDecode(whole).size() / 2);
    EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(),
              c.Outcome == MissingKnown ? wholeLength - editor.Length() : MissingFramesUnknown);
    EXPECT_FALSE(editor.CanUndo());

    // What it holds is the whole file's beginning.
    TAudioEditorEngine reference;
    reference.Open(whole, 0);
    EXPECT_EQ(reference.GetFileInfo().GetMissingFrames(), 0);
    const Int64 same = std::max<Int64>(editor.Length() - c.Margin, 0);
    std::vector<float> held(std::size_t(editor.Length()) * 2);
    std::vector<float> start(std::size_t(same) * 2);
    ASSERT_EQ(editor.Audio().Read(0, editor.Length(), held.data()), editor.Length());
    ASSERT_EQ(reference.Audio().Read(0, same, start.data()), same);
    EXPECT_TRUE(std::equal(start.begin(), start.end(), held.begin()));

    ExpectEveryReaderReadsItAsOpened(cut, editor);

    // Nothing was written.
    EXPECT_EQ(FileBytes(cut), cutBytes);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), folder);

    // Another program rewriting the file does not reach the document (the read lease), and saving
    // the document whole makes it whole.
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(1000, '\x5A'));
    }
    std::vector<float> again(held.size());
    ASSERT_EQ(editor.Audio().Read(0, editor.Length(), again.data()), editor.Length());
    EXPECT_TRUE(again == held);
    editor.SaveAs(dir.filePath(QStringLiteral("saved.wav")), WordFalse, 1);
    EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), 0);
    editor.Close();
    EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cut,
                         CutShortFiles,
                         ::testing::ValuesIn(CutCases()),
                         [](const auto &param) { return std::string(param.param.Name); });

// An MP3 whose header declares a hundred times the frames its bytes hold, in a file that holds
// every byte the header declares: no file cut short, refused as damaged.
TEST(CutShortFiles, AnMp3HeaderDeclaringMoreThanItsBytesIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("claims.mp3"));
    engine_test::WriteFile(
        path, Mp3CbrFormat(44100, 128, 2), engine_test::Tone(44100, 2, 44100), 44100, 2);
    QByteArray bytes = FileBytes(path);
    const qsizetype info = std::max(bytes.indexOf("Info"), bytes.indexOf("Xing"));
    ASSERT_GT(info, 0);
    ASSERT_TRUE(bytes[info + 7] & 1); // the frame count is there
    quint32 frames = 0;
    for (int i = 8; i < 12; ++i) {
        frames = frames << 8 | static_cast<unsigned char>(bytes[info + i]);
    }
    const quint32 claimed = frames * 100;
    bytes[info + 8] = char(claimed >> 24);
    bytes[info + 9] = char(claimed >> 16);
    bytes[info + 10] = char(claimed >> 8);
    bytes[info + 11] = char(claimed);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    TAudioEditorEngine editor;
    try {
        editor.Open(path, 0);
        ADD_FAILURE() << "the file opened";
    } catch (const EAudioFileError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("before the length its header declares")))
            << e.Message().toStdString();
    }
}

} // namespace
