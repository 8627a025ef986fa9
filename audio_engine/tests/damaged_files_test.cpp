// Damaged and hostile files the fuzz harnesses found or that mark a reader's edge, each through
// every reader a file of its type reaches: the in-place WAV reader, the length checks, the
// decoder and the editor's whole open. Each must open (and read every sample) or be refused with
// the engine's error; the sanitizer builds catch what goes wrong on the way. Damage inside a file
// is left out with a word of what it cost, by every reader alike (cut_short_files_test.cpp has
// the files broken off).

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/container_checks.h"
#include "audio_engine/codec/sample_formats.h"
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/damaged_file_support.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"
#include "vendor_audio/audio_error.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <unistd.h>
#include <vector>

using namespace damaged_test;

namespace {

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
        // header disagrees with itself, and the file opens as one cut short by an amount it does
        // not tell.
        {"WaveDataPastItsRiffChunk",
         "wav",
         [] {
             QByteArray bytes = Wave(1, 2, 44100, 176400, 4, 16, QByteArray(400, '\x10'));
             return bytes.replace(40, 4, Le32(0x7FFF0000u));
         },
         Opens},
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

// Damage inside a long recording: every reader reads what can be read and says what was left out
// and what it cost. A frame of an MPEG audio file, a block of a WMA or ADPCM file that fails to
// decode is left out as the command-line decoder leaves it out; an Ogg page that fails its
// checksum and an ASF packet whose header is broken, which the demuxer passes over without a
// word, show in the length the container declares; a chunk after a WAV file's audio that claims
// more than the file holds is left out, and the demuxer never sees it.
struct TLeftOutCase
{
    const char *Name;
    const char *Extension;
    QStringList Codec;
    /// The damaged file from the whole one's name and bytes.
    std::function<QByteArray(const QString &, const QByteArray &)> Damage;
    const char *Said; // a piece of what the editor says was left out
    /// The signal the whole file holds (a noise fills every byte of a WMA block).
    const char *Source = "sine=frequency=440:duration=4";
};

/// `count` bytes of noise from `seed` over `bytes` at `at`.
void Overwrite(QByteArray &bytes, qsizetype at, qsizetype count, quint32 seed)
{
    for (qsizetype i = at; i < at + count && i < bytes.size(); ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = char(seed >> 24);
    }
}

/// The seconds of audio a note says were left out, summed ("... (0.052 s of audio, ...)", "...
/// hold 1.022 s less audio ..."), audio read twice counting as negative ("... hold 0.5 s more
/// audio ..."); none when it gives none.
std::optional<double> SecondsSaid(const QString &note)
{
    static const QRegularExpression amount(
        QStringLiteral("(?:\\(|hold )(\\d+\\.\\d+) s (of|less|more) audio"));
    std::optional<double> seconds;
    for (auto it = amount.globalMatch(note); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const double said = match.captured(1).toDouble();
        seconds = seconds.value_or(0.0) + (match.captured(2) == u"more" ? -said : said);
    }
    return seconds;
}

/// Where the pages of an Ogg file begin.
std::vector<qsizetype> OggPages(const QByteArray &bytes)
{
    std::vector<qsizetype> pages;
    for (qsizetype at = bytes.indexOf("OggS"); at >= 0; at = bytes.indexOf("OggS", at + 1)) {
        pages.push_back(at);
    }
    return pages;
}

const std::vector<TLeftOutCase> &LeftOutCases()
{
    const QStringList mp3 = {QStringLiteral("-c:a"),
                             QStringLiteral("libmp3lame"),
                             QStringLiteral("-b:a"),
                             QStringLiteral("128k")};
    const QStringList wma = {QStringLiteral("-c:a"), QStringLiteral("wmav2")};
    const QStringList vorbis = {QStringLiteral("-c:a"),
                                QStringLiteral("libvorbis"),
                                QStringLiteral("-q:a"),
                                QStringLiteral("4")};
    const auto breakSync = [](const QString &f, const QByteArray &b) {
        QByteArray bytes = b;
        bytes[MiddlePacket(f)] = '\0';
        return bytes;
    };
    static const std::vector<TLeftOutCase> cases = {
        // The parser hands the frame on with the one after it: both are lost.
        {"Mp3WithOneBrokenFrameHeader", "mp3", mp3, breakSync, "2 damaged frame(s)"},
        // A thousand bytes overwritten: the frames they held fail or are passed over, and the
        // note counts what the frames that remain lack of the length the header declares.
        {"Mp3WithAThousandBytesOverwritten",
         "mp3",
         mp3,
         [](const QString &f, const QByteArray &b) {
             QByteArray bytes = b;
             Overwrite(bytes, MiddlePacket(f) + 100, 1000, 12345);
             return bytes;
         },
         "damaged frame(s) were left out"},
        {"Mp2WithOneBrokenFrameHeader",
         "mp2",
         {QStringLiteral("-c:a"),
          QStringLiteral("mp2"),
          QStringLiteral("-b:a"),
          QStringLiteral("192k")},
         breakSync,
         "damaged frame(s) were left out"},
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
        {"OggWithAFlippedByte",
         "ogg",
         vorbis,
         [](const QString &, const QByteArray &b) {
             QByteArray bytes = b;
             bytes[b.size() / 2] = char(bytes[b.size() / 2] ^ 0x40);
             return bytes;
         },
         "less audio than its last page declares"},
        // A page from the middle copied into the last page: the stretch it holds plays again,
        // and the last page, broken by the copy, goes with the bytes after it.
        {"OggWithAStretchCopiedIntoItsLastPage",
         "ogg",
         vorbis,
         [](const QString &, const QByteArray &b) {
             const qsizetype last = b.lastIndexOf("OggS");
             const qsizetype from = b.indexOf("OggS", b.size() / 4);
             const qsizetype to = b.indexOf("OggS", from + 1);
             return b.left(last + 40) + b.mid(from, to - from) + b.mid(last + 40);
         },
         "it does not end with a complete page, and the bytes after its last whole page were "
         "left out"},
        // The first two pages of audio copied again right after themselves: their checksums
        // hold, their sequence numbers repeat and their granule positions go back, and the
        // passage they hold plays twice.
        {"OggWithAStretchOfPagesRepeated",
         "ogg",
         vorbis,
         [](const QString &, const QByteArray &b) {
             const std::vector<qsizetype> pages = OggPages(b);
             if (pages.size() < 5) {
                 ADD_FAILURE() << "the whole file has " << pages.size() << " pages";
                 return b;
             }
             const qsizetype from = pages[2]; // after the two pages of headers
             const qsizetype to = pages[4];
             return b.left(to) + b.mid(from, to - from) + b.mid(to);
         },
         "(pages repeated or out of order were read as they are), and they hold"},
        {"WmaWithADamagedPacketHeader",
         "wma",
         wma,
         [](const QString &f, const QByteArray &b) {
             QByteArray bytes = b;
             return bytes.replace(MiddlePacket(f), 16, QByteArray(16, '\xAB'));
         },
         "less audio than its header declares"},
        // Junk inside a few packets: the blocks it lands in fail to decode.
        {"WmaWithJunkInItsPackets",
         "wma",
         wma,
         [](const QString &f, const QByteArray &b) {
             QByteArray bytes = b;
             const std::vector<qsizetype> packets = PacketPositions(f);
             for (std::size_t i = 3; i < packets.size() - 1; i += 5) {
                 Overwrite(bytes, packets[i] + 1600, 32, quint32(i));
             }
             return bytes;
         },
         "damaged block(s) were left out",
         "anoisesrc=duration=4:color=pink:amplitude=0.3:seed=7"},
        // A block whose step index is past the table's end fails to decode.
        {"ImaAdpcmWaveWithABlockHeaderOutOfRange",
         "wav",
         {QStringLiteral("-c:a"), QStringLiteral("adpcm_ima_wav")},
         [](const QString &, const QByteArray &b) {
             QByteArray bytes = b;
             const qsizetype format = b.indexOf("fmt ") + 8;
             const int align = static_cast<unsigned char>(b[format + 12])
                               | static_cast<unsigned char>(b[format + 13]) << 8;
             const qsizetype data = b.indexOf("data") + 8;
             bytes[data + (b.size() - data) / align / 2 * align + 2] = char(200);
             return bytes;
         },
         "1 damaged block(s) were left out"},
    };
    return cases;
}

class LeftOutDamage : public ::testing::TestWithParam<TLeftOutCase>
{};

TEST_P(LeftOutDamage, OpensWhatCanBeReadAndSaysWhatWasLeftOut)
{
    QUILLON_STARTS_PROCESSES();
    const TLeftOutCase &c = GetParam();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString whole = dir.filePath(QStringLiteral("whole.") + QLatin1String(c.Extension));
    ASSERT_TRUE(engine_test::EncodeSignal(whole,
                                          QLatin1String(c.Source),
                                          QStringList{QStringLiteral("-ac"),
                                                      QStringLiteral("2"),
                                                      QStringLiteral("-ar"),
                                                      QStringLiteral("44100")}
                                              + c.Codec));
    const QString damaged = dir.filePath(QStringLiteral("damaged.") + QLatin1String(c.Extension));
    WriteBytes(damaged, c.Damage(whole, FileBytes(whole)));
    EXPECT_THROW(engine_test::ReadAll(damaged, nullptr, TCutShort::Refuse), EAudioFileError);

    TAudioEditorEngine editor;
    editor.Open(damaged, 0);
    const QString note = editor.GetFileInfo().GetLeftOutDamage();
    EXPECT_TRUE(note.contains(QLatin1String(c.Said))) << note.toStdString();
    EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), 0);
    // What opens is what the command-line decoder makes of the damaged file.
    const std::vector<float> peer = PeerDecode(damaged);
    ASSERT_EQ(editor.Length(), Int64(peer.size() / 2));
    const std::vector<float> held = ReadDocument(editor);
    EXPECT_TRUE(held == peer);
    // The note says what the damage cost, to the millisecond it gives.
    const Int64 lost = Int64(PeerDecode(whole).size() / 2) - editor.Length();
    if (const std::optional<double> seconds = SecondsSaid(note)) {
        EXPECT_NEAR(*seconds, double(lost) / 44100, 0.0015) << note.toStdString();
    }
    ExpectEveryReaderReadsItAsOpened(damaged, editor);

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

// A frame whose side information is damaged may decode, with no error, to values thousands of
// times full scale: such frames are left out like frames that fail, and said so. What opens is
// the command-line decoder's output less those frames.
TEST(LeftOutDamage, Mp3FramesDecodingFarBeyondFullScaleAreLeftOut)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    const QString whole = dir.filePath(QStringLiteral("whole.mp3"));
    ASSERT_TRUE(engine_test::EncodeSignal(whole,
                                          QStringLiteral("sine=frequency=440:duration=4"),
                                          {QStringLiteral("-ac"),
                                           QStringLiteral("2"),
                                           QStringLiteral("-c:a"),
                                           QStringLiteral("libmp3lame"),
                                           QStringLiteral("-b:a"),
                                           QStringLiteral("128k")}));
    QByteArray bytes = FileBytes(whole);
    // The first granule's global gain at its greatest (bits 41 to 48 of a stereo MPEG-1 frame's
    // side information) in a frame of the middle.
    const qsizetype sideInfo = MiddlePacket(whole) + 4;
    for (int bit = 41; bit < 49; ++bit) {
        bytes[sideInfo + bit / 8] = char(bytes[sideInfo + bit / 8] | (0x80 >> (bit % 8)));
    }
    const QString damaged = dir.filePath(QStringLiteral("damaged.mp3"));
    WriteBytes(damaged, bytes);
    const std::vector<float> peer = PeerDecode(damaged);
    ASSERT_TRUE(std::any_of(
        peer.begin(), peer.end(), [](float v) { return std::fabs(v) > 100 * FarBeyondFullScale; }));

    TAudioEditorEngine editor;
    editor.Open(damaged, 0);
    const std::vector<float> held = ReadDocument(editor);
    EXPECT_TRUE(std::all_of(
        held.begin(), held.end(), [](float v) { return std::fabs(v) <= FarBeyondFullScale; }));
    EXPECT_TRUE(editor.GetFileInfo().GetLeftOutDamage().contains(
        QStringLiteral("damaged frame(s) were left out")))
        << editor.GetFileInfo().GetLeftOutDamage().toStdString();
    // Whole frames are left out, each holding values far beyond full scale, and nothing else.
    ASSERT_LT(held.size(), peer.size());
    const std::size_t left = peer.size() - held.size();
    EXPECT_EQ(left % (2 * 1152), 0u);
    const auto differ = std::mismatch(held.begin(), held.end(), peer.begin());
    const std::size_t at = std::size_t(differ.first - held.begin());
    EXPECT_TRUE(std::equal(
        held.begin() + std::ptrdiff_t(at), held.end(), peer.begin() + std::ptrdiff_t(at + left)));
    for (std::size_t frame = at; frame < at + left; frame += 2 * 1152) {
        EXPECT_TRUE(std::any_of(peer.begin() + std::ptrdiff_t(frame),
                                peer.begin() + std::ptrdiff_t(frame + 2 * 1152),
                                [](float v) { return std::fabs(v) > FarBeyondFullScale; }))
            << "frame at " << frame / 2;
    }
    ExpectEveryReaderReadsItAsOpened(damaged, editor);
}

// A chunk of odd length is followed by a pad byte, which some writers leave out: the chunk after
// it is found either way, and one that claims more than the file holds is named as it is.
TEST(LeftOutDamage, AChunkAfterAnOddDataChunkIsFoundWithOrWithoutItsPadByte)
{
    const QByteArray samples(4001, '\x90'); // 8-bit mono: an odd data chunk
    const QByteArray info = "INFOISFT" + Le32(6) + QByteArray("Lavf\0\0", 6);
    const QByteArray list = "LIST" + Le32(quint32(info.size())) + info;
    const QByteArray claiming = "LIST" + Le32(2000000000u) + info;
    const auto withAfter = [&](const QByteArray &pad, const QByteArray &after) {
        QByteArray bytes = Wave(1, 1, 8000, 8000, 1, 8, samples) + pad + after;
        return bytes.replace(4, 4, Le32(quint32(bytes.size() - 8)));
    };
    struct TCase
    {
        const char *Name;
        QByteArray Bytes;
        const char *Said; // empty: nothing left out
    };
    const TCase cases[] = {
        {"pad byte there", withAfter(QByteArray(1, '\0'), list), ""},
        {"pad byte left out", withAfter({}, list), ""},
        {"pad byte left out, the list claiming too much",
         withAfter({}, claiming),
         "its \"LIST\" chunk after the audio claims 2000000000 bytes"},
    };
    QTemporaryDir dir;
    for (const TCase &c : cases) {
        const QString path = dir.filePath(QStringLiteral("odd.wav"));
        WriteBytes(path, c.Bytes);
        TAudioEditorEngine editor;
        editor.Open(path, 0);
        EXPECT_EQ(editor.Length(), 4001) << c.Name;
        EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), 0) << c.Name;
        const QString note = editor.GetFileInfo().GetLeftOutDamage();
        EXPECT_EQ(note.isEmpty(), QByteArray(c.Said).isEmpty())
            << c.Name << ": " << note.toStdString();
        EXPECT_TRUE(note.contains(QLatin1String(c.Said))) << c.Name << ": " << note.toStdString();
    }
}

// A file whose damage leaves nothing to open is refused, and the reason reads as damage, not as
// a number or a permission.
TEST(LeftOutDamage, RefusalsSayWhatIsWrongInWords)
{
    QUILLON_STARTS_PROCESSES();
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

// A save killed halfway leaves its temporary file; opening the file again removes it, and so does
// saving it again, but never the temporary file of a save still running, nor those of other files.
TEST(AbandonedParts, GoWhenTheirFileIsOpenedOrSavedAgain)
{
    QUILLON_STARTS_PROCESSES();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath(QStringLiteral("song.wav"));
    ASSERT_TRUE(engine_test::EncodeSignal(target, QStringLiteral("sine=frequency=440:duration=1")));
    const QString gone = QStringLiteral(".song.wav.%1-0.part").arg(4194305); // past any pid
    const QString running = QStringLiteral(".song.wav.%1-3.part").arg(getpid());
    const QString other = QStringLiteral(".other.wav.4194305-0.part");
    const QString unlike = QStringLiteral(".song.wav.notes.part");
    const auto leave = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    for (const QString &name : {gone, running, other, unlike}) {
        leave(name);
    }
    TAudioEditorEngine editor;
    editor.Open(target, 0);
    EXPECT_FALSE(QFile::exists(dir.filePath(gone))) << "left after the open";
    leave(gone);
    editor.SaveAs(target, WordFalse, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(gone))) << "left after the save";
    for (const QString &name : {running, other, unlike}) {
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    }
}

} // namespace
