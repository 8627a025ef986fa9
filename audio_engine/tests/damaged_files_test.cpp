// Damaged and hostile files the fuzz harnesses found or that mark a reader's edge, each through
// every reader a file of its type reaches: the in-place WAV reader, the length checks, the
// decoder and the editor's whole open. Each must open (and read every sample) or be refused with
// the engine's error; the sanitizer builds catch what goes wrong on the way. Files cut short (a
// copy or download broken off) open in the editor with what they hold, and say how much is
// missing.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/container_checks.h"
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

QByteArray Le16(int v)
{
    QByteArray bytes;
    bytes.append(char(v & 0xFF));
    bytes.append(char((v >> 8) & 0xFF));
    return bytes;
}

QByteArray Le32(quint32 v)
{
    return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16));
}

/// A RIFF WAVE file: a 16-byte format block with these fields, then a data chunk of `data`.
QByteArray Wave(int tag,
                int channels,
                quint32 rate,
                quint32 byteRate,
                int align,
                int bits,
                const QByteArray &data)
{
    const QByteArray format
        = Le16(tag) + Le16(channels) + Le32(rate) + Le32(byteRate) + Le16(align) + Le16(bits);
    const QByteArray body
        = "WAVEfmt " + Le32(16) + format + "data" + Le32(quint32(data.size())) + data;
    return "RIFF" + Le32(quint32(body.size())) + body;
}

enum TOutcome { Opens, Refused };

struct TDamagedCase
{
    const char *Name;
    const char *Extension;
    std::function<QByteArray()> Bytes;
    TOutcome Outcome;
};

const std::vector<TDamagedCase> &Cases()
{
    static const std::vector<TDamagedCase> cases = {
        // A byte rate of 2^28 (a bit rate past the largest integer) made the description's kbps overflow.
        {"WaveWithHugeByteRate",
         "wav",
         [] { return Wave(1, 2, 44100, 0x10000000u, 4, 16, QByteArray(400, '\x10')); },
         Opens},
        {"PlainWave",
         "wav",
         [] { return Wave(1, 2, 44100, 176400, 4, 16, QByteArray(400, '\x10')); },
         Opens},
        {"WaveWithZeroChannels",
         "wav",
         [] { return Wave(1, 0, 44100, 176400, 4, 16, QByteArray(400, '\x10')); },
         Refused},
        {"EmptyFile", "wav", [] { return QByteArray(); }, Refused},
        // A tag list claiming 1.8 GB in a file of 200 bytes: the demuxer allocated what its
        // entries claimed, gigabytes for a few bytes.
        {"WaveWithATagListClaimingGigabytes",
         "wav",
         [] {
             return QByteArray::fromBase64(
                        "k1JJRkY2CQAAV0FWRWZtAAAAAAAAAAAAAAAAAAAAAHQgEAAAAAEAAgARKwAARKwAAAQAEABMSV"
                        "NUAAAAbk"
                        "lORk9JQVJUCAAAAFF1aWxsb24ASUNNVAMAAAAzOAAASUNSRAUAAAAyMNA0AABJR05SBQAAAFJv"
                        "Y2sAAElO"
                        "QU0FAAAAUre5uZv/"
                        "tv+nRAYAAABUZSpzdHMASVNleHBsb2RlYXZmNTkuMjcuMTAwAGRhdGGcAHLOWz2O7r"
                        "HnDg==")
                 .mid(1); // the fuzz input's first byte picked the extension
         },
         Refused},
        // An MPEG-2 Layer III stream in which one frame is mono: the frame index took it, and
        // reading a range again failed on it (the whole decode takes the file instead).
        {"Mp3WithAMonoFrameInAStereoStream",
         "mp3",
         [] {
             return QByteArray::fromHex(
                 "fff3700000000000000001a600000000000000000058696e67000000004c61766335392e333759c70"
                 "7bb"
                 "7fcdaaaaaafff32064e601f01f7180e580008000034801c00000aaaafff3a5800000aaaaaaaaaaaaa"
                 "aaa"
                 "aaff01fff3a50000aaaaaaaaaaaaaafff32064e601f01f7180e580008000034801c00000aaaafff3a"
                 "580"
                 "0000aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaafff310fffd00d41d774000e91200000"
                 "348"
                 "00000000aaaaaaaaaafff31064f300f81f6f40014b120000034800000000aaaaaaff01fff3a500");
         },
         Opens},
        // A data chunk cut short inside the RIFF chunk the header declares: a file broken off,
        // which opens with what it holds.
        {"WaveCutShortInsideItsRiffChunk",
         "wav",
         [] { return Wave(1, 2, 44100, 176400, 4, 16, QByteArray(400, '\x10')).left(44 + 203); },
         Opens},
        // A data chunk claiming 2 GB in a file whose RIFF chunk holds a few hundred bytes: the
        // header disagrees with itself, so this is no file cut short.
        {"WaveDataPastItsRiffChunk",
         "wav",
         [] {
             QByteArray bytes = Wave(1, 2, 44100, 176400, 4, 16, QByteArray(400, '\x10'));
             return bytes.replace(40, 4, Le32(0x7FFF0000u));
         },
         Refused},
        // A data chunk cut short in a format of 4294967295 Hz at one byte a second: the frames
        // missing, reckoned from the byte rate, overflowed.
        {"WaveCutShortAtAHugeRateAndATinyByteRate",
         "wav",
         [] {
             return QByteArray::fromBase64(
                        "AFJJRkYEAgAAV0FWRWZtdCAQAAAAAQEA//////8BAAAAAgAQAGRhdGHgyqjG")
                 .mid(1); // the fuzz input's first byte picked the extension
         },
         Refused},
        // ASF objects claiming 2^63 bytes each: adding their sizes overflowed the length check's
        // position.
        {"AsfObjectsOfHugeSize",
         "wma",
         [] {
             const QByteArray header = QByteArray::fromHex("3026b2758e66cf11a6d900aa0062ce6c");
             QByteArray object
                 = QByteArray(16, '\xB1') + Le32(0) + Le32(0x80000000u) + QByteArray(24, '\xB1');
             return header + Le32(0xFFFFFFFFu) + Le32(0x7FFFFFFFu) + Le32(8) + QByteArray(2, '\0')
                    + object + object + object;
         },
         Refused},
    };
    return cases;
}

class DamagedFiles : public ::testing::TestWithParam<TDamagedCase>
{};

TEST_P(DamagedFiles, OpenOrAreRefusedByEveryReader)
{
    const TDamagedCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = dir.filePath(QStringLiteral("damaged.") + QLatin1String(c.Extension));
    {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Bytes());
    }
    (void)CheckContainerComplete(name, QLatin1String(c.Extension), 0, 0);
    if (const auto wave = TMappedWave::Open(name)) {
        std::vector<std::int16_t> all(std::size_t(wave->Frames() * wave->Channels()));
        EXPECT_TRUE(wave->ReadFrames(0, Integer(wave->Frames()), all.data()));
    }
    if (c.Outcome == Refused) {
        // Refused when it is opened or once its end is read.
        EXPECT_THROW(engine_test::ReadAll(name), EAudioError);
    }
    TAudioEditorEngine editor;
    bool opened = false;
    QString refusal;
    try {
        editor.Open(name, 0);
        opened = true;
    } catch (const EAudioError &e) {
        refusal = e.Message();
        EXPECT_TRUE(refusal.contains(name)) << refusal.toStdString();
    }
    EXPECT_EQ(opened, c.Outcome == Opens) << refusal.toStdString();
    if (opened) {
        std::vector<float> all(std::size_t(editor.Length() * editor.Channels()));
        EXPECT_EQ(editor.Audio().Read(0, editor.Length(), all.data()), editor.Length());
        EXPECT_FALSE(editor.GetFileInfo().GetFormatDescription().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, DamagedFiles, ::testing::ValuesIn(Cases()), [](const auto &param) {
    return std::string(param.param.Name);
});

// Files cut short, made whole by the command-line encoder (or the engine's own) and then cut: the
// editor opens the frames a decoder reading the cut file from start to end gives, says how many
// are missing, writes nothing and leaves the document unchanged; the other readers (the batch
// converter, Insert File) refuse them as before. Headers whose sizes disagree stay refused.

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
};

QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The frames (per channel) and samples ffmpeg's command-line decoder gives of a file read from
/// start to end.
std::vector<float> PeerDecode(const QString &path)
{
    QProcess peer;
    peer.start(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"),
                QStringLiteral("quiet"),
                QStringLiteral("-i"),
                path,
                QStringLiteral("-f"),
                QStringLiteral("f32le"),
                QStringLiteral("-")});
    peer.waitForFinished(60000);
    const QByteArray bytes = peer.readAllStandardOutput();
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

/// The byte where the middle packet of the file's audio stream begins.
qsizetype MiddlePacket(const QString &path)
{
    const QStringList positions
        = engine_test::RunProbe(path, QStringLiteral("packet=pos"), QStringLiteral("csv=p=0"))
              .split(u'\n', Qt::SkipEmptyParts);
    return positions.isEmpty() ? 0 : positions[positions.size() / 2].trimmed().toLongLong();
}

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
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.left(cutAt));
    }
    const QStringList folder = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);

    // The batch converter and Insert File refuse it as before.
    EXPECT_THROW(engine_test::ReadAll(cut), EAudioFileError);

    TAudioEditorEngine editor;
    if (c.Outcome == CutRefused) {
        try {
            editor.Open(cut, 0);
            ADD_FAILURE() << "the cut file opened";
        } catch (const EAudioFileError &e) {
            EXPECT_TRUE(e.Message().contains(cut)) << e.Message().toStdString();
        }
        EXPECT_FALSE(editor.IsOpen());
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

    // Nothing was written.
    EXPECT_EQ(FileBytes(cut), bytes.left(cutAt));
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

// Damage inside a long recording: the editor opens what can be read and says what was left out
// (the batch converter and Insert File refuse it as before). A frame of an MPEG audio file that
// fails to decode is left out as the command-line decoder leaves it out; a chunk after a WAV
// file's audio that claims more than the file holds is left out, and the demuxer never sees it.
struct TLeftOutCase
{
    const char *Name;
    const char *Extension;
    QStringList Codec;
    /// The damaged file from the whole one's name and bytes.
    std::function<QByteArray(const QString &, const QByteArray &)> Damage;
    const char *Said; // a piece of what the editor says was left out
};

const std::vector<TLeftOutCase> &LeftOutCases()
{
    const QStringList mp3 = {QStringLiteral("-c:a"),
                             QStringLiteral("libmp3lame"),
                             QStringLiteral("-b:a"),
                             QStringLiteral("128k")};
    const auto breakSync = [](const QString &f, const QByteArray &b) {
        QByteArray bytes = b;
        bytes[MiddlePacket(f)] = '\0';
        return bytes;
    };
    static const std::vector<TLeftOutCase> cases = {
        {"Mp3WithOneBrokenFrameHeader", "mp3", mp3, breakSync, "1 damaged frame(s)"},
        // A thousand bytes overwritten: the frames they held fail or are passed over, and the
        // frames that remain fall short of the length the header declares.
        {"Mp3WithAThousandBytesOverwritten",
         "mp3",
         mp3,
         [](const QString &f, const QByteArray &b) {
             QByteArray bytes = b;
             quint32 noise = 12345;
             const qsizetype middle = MiddlePacket(f);
             for (qsizetype i = middle + 100; i < middle + 1100; ++i) {
                 noise = noise * 1103515245u + 12345u;
                 bytes[i] = char(noise >> 24);
             }
             return bytes;
         },
         "less audio than its header declares"},
        {"Mp2WithOneBrokenFrameHeader",
         "mp2",
         {QStringLiteral("-c:a"),
          QStringLiteral("mp2"),
          QStringLiteral("-b:a"),
          QStringLiteral("192k")},
         breakSync,
         "1 damaged frame(s)"},
        {"WaveWithAStrayChunkAfterItsAudio",
         "wav",
         {QStringLiteral("-c:a"), QStringLiteral("pcm_s16le")},
         [](const QString &, const QByteArray &b) {
             return b + "LIST" + Le32(2000000000u) + "INFOISFT" + Le32(2000000000u) + "x";
         },
         "\"LIST\" chunk after the audio claims 2000000000 bytes"},
        {"Wave24WithAStrayChunkAfterItsAudio",
         "wav",
         {QStringLiteral("-c:a"), QStringLiteral("pcm_s24le")},
         [](const QString &, const QByteArray &b) {
             return b + "id3 " + Le32(0x7FFFFFF0u) + "ID3";
         },
         "\"id3\" chunk after the audio claims"},
    };
    return cases;
}

class LeftOutDamage : public ::testing::TestWithParam<TLeftOutCase>
{};

TEST_P(LeftOutDamage, OpensWhatCanBeReadAndSaysWhatWasLeftOut)
{
    const TLeftOutCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath(QStringLiteral("whole.") + QLatin1String(c.Extension));
    ASSERT_TRUE(engine_test::EncodeSignal(whole,
                                          QStringLiteral("sine=frequency=440:duration=4"),
                                          QStringList{QStringLiteral("-ac"),
                                                      QStringLiteral("2"),
                                                      QStringLiteral("-ar"),
                                                      QStringLiteral("44100")}
                                              + c.Codec));
    const QString damaged = dir.filePath(QStringLiteral("damaged.") + QLatin1String(c.Extension));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.Damage(whole, FileBytes(whole)));
    }
    EXPECT_THROW(engine_test::ReadAll(damaged), EAudioFileError);

    TAudioEditorEngine editor;
    editor.Open(damaged, 0);
    EXPECT_TRUE(editor.GetFileInfo().GetLeftOutDamage().contains(QLatin1String(c.Said)))
        << editor.GetFileInfo().GetLeftOutDamage().toStdString();
    EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), 0);
    // What opens is what the command-line decoder makes of the damaged file.
    const std::vector<float> peer = PeerDecode(damaged);
    ASSERT_EQ(editor.Length(), Int64(peer.size() / 2));
    std::vector<float> held(peer.size());
    ASSERT_EQ(editor.Audio().Read(0, editor.Length(), held.data()), editor.Length());
    EXPECT_TRUE(held == peer);

    // A whole file says nothing, and saving the damaged one makes it whole.
    TAudioEditorEngine reference;
    reference.Open(whole, 0);
    EXPECT_TRUE(reference.GetFileInfo().GetLeftOutDamage().isEmpty());
    editor.SaveAs(dir.filePath(QStringLiteral("saved.wav")), WordFalse, 1);
    EXPECT_TRUE(editor.GetFileInfo().GetLeftOutDamage().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Inside,
                         LeftOutDamage,
                         ::testing::ValuesIn(LeftOutCases()),
                         [](const auto &param) { return std::string(param.param.Name); });

// A file whose damage leaves nothing to open is refused, and the reason reads as damage, not as
// a number or a permission.
TEST(LeftOutDamage, RefusalsSayWhatIsWrongInWords)
{
    QTemporaryDir dir;
    const QString aiff = dir.filePath(QStringLiteral("claims.aiff"));
    ASSERT_TRUE(engine_test::EncodeSignal(aiff,
                                          QStringLiteral("sine=frequency=440:duration=1"),
                                          {QStringLiteral("-c:a"), QStringLiteral("pcm_s16be")}));
    QByteArray bytes = FileBytes(aiff);
    const qsizetype comm = bytes.indexOf("COMM");
    ASSERT_GT(comm, 0);
    bytes.replace(comm + 10, 4, QByteArray::fromHex("80000000")); // 2^31 frames
    // An ASF stream of a kind no demuxer knows (its audio media GUID broken).
    const QString wma = dir.filePath(QStringLiteral("kind.wma"));
    ASSERT_TRUE(engine_test::EncodeSignal(wma,
                                          QStringLiteral("sine=frequency=440:duration=1"),
                                          {QStringLiteral("-c:a"), QStringLiteral("wmav2")}));
    QByteArray asf = FileBytes(wma);
    const qsizetype audioGuid = asf.indexOf(QByteArray::fromHex("409e69f84d5bcf11"));
    ASSERT_GT(audioGuid, 0);
    asf[audioGuid + 3] = '\0';
    const QString wave = dir.filePath(QStringLiteral("names.wav"));
    const QByteArray nulName = QByteArray("\0\1ab", 4);
    struct TRefusal
    {
        QString File;
        QByteArray Bytes;
        QString Said;
    };
    const TRefusal refusals[] = {
        {aiff, bytes, QStringLiteral("Invalid data")},
        {wma, asf, QStringLiteral("Invalid data")},
        {wave,
         "RIFF" + Le32(100) + "WAVE" + nulName + Le32(1000000) + QByteArray(40, 'a'),
         QStringLiteral("\"\\x00\\x01ab\" chunk claims 1000000 bytes")},
    };
    for (const TRefusal &r : refusals) {
        {
            QFile file(r.File);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(r.Bytes);
        }
        TAudioEditorEngine editor;
        try {
            editor.Open(r.File, 0);
            ADD_FAILURE() << r.File.toStdString() << " opened";
        } catch (const EAudioFileError &e) {
            EXPECT_TRUE(e.Message().contains(r.Said)) << e.Message().toStdString();
            EXPECT_FALSE(e.Message().contains(QLatin1String("Error number")));
            EXPECT_FALSE(e.Message().contains(QLatin1String("not permitted")));
            EXPECT_FALSE(e.Message().contains(QChar(0)));
        }
    }
}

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

// A save killed halfway leaves its temporary file; opening or saving the file again removes it,
// but never the temporary file of a save still running, nor those of other files.
TEST(AbandonedParts, GoWhenTheirFileIsOpenedOrSavedAgain)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("song.wav"));
    const QString gone = QStringLiteral(".song.wav.%1-0.part").arg(4194305); // past any pid
    const QString running = QStringLiteral(".song.wav.%1-3.part").arg(getpid());
    const QString other = QStringLiteral(".other.wav.4194305-0.part");
    const QString unlike = QStringLiteral(".song.wav.notes.part");
    for (const QString &name : {gone, running, other, unlike}) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    RemoveAbandonedParts(target);
    EXPECT_FALSE(QFile::exists(dir.filePath(gone)));
    for (const QString &name : {running, other, unlike}) {
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    }
}

} // namespace
