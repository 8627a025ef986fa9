// MP3 documents decoded again on demand: every read gives the first pass's samples bit for bit,
// wherever it starts and in whatever order, for the frame kinds Layer III has; damaged frames are
// left out as the file decoder leaves them out and said so, and nothing another program does to
// the file reaches an open document.
#include "audio_engine/codec/mp3_frames.h"

#include "audio_engine/codec/container_checks.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/damaged_file_support.h"
#include "audio_engine/tests/test_support.h"
#include "vendor_audio/audio_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace engine_test;

namespace {

/// Noise under a tone: busy enough that the encoder borrows from the bit reservoir.
std::vector<float> Busy(Integer frames, Integer channels, Integer rate)
{
    std::vector<float> v = Tone(frames, channels, rate, 700.0);
    std::minstd_rand noise(7);
    std::uniform_real_distribution<float> d(-0.3f, 0.3f);
    for (float &x : v) {
        x = 0.5f * x + d(noise);
    }
    return v;
}

bool SameBits(const float *a, const float *b, std::size_t count)
{
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

std::vector<float> ReadDocument(const TAudioEditorEngine &e, Int64 first, Int64 count)
{
    std::vector<float> out(std::size_t(count) * std::size_t(e.Channels()));
    e.Audio().Read(first, count, out.data());
    return out;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

/// Reads of the whole document and all over it, backwards and forwards, so that pieces are decoded
/// again from every kind of starting point and the cache is thrown out many times: each gives the
/// frames of `decoded` bit for bit.
void ExpectEveryReadGives(const TAudioEditorEngine &e,
                          const std::vector<float> &decoded,
                          int reads,
                          const char *name)
{
    const std::size_t ch = std::size_t(e.Channels());
    const std::vector<float> whole = ReadDocument(e, 0, e.Length());
    ASSERT_EQ(whole.size(), decoded.size()) << name;
    EXPECT_TRUE(SameBits(whole.data(), decoded.data(), decoded.size())) << name;
    std::minstd_rand pick(11);
    for (int i = 0; i < reads; ++i) {
        const Int64 first = Int64(pick() % std::uint32_t(e.Length()));
        const Int64 count = std::min<Int64>(1 + pick() % 70000, e.Length() - first);
        const std::vector<float> part = ReadDocument(e, first, count);
        ASSERT_TRUE(SameBits(part.data(), decoded.data() + std::size_t(first) * ch, part.size()))
            << name << ": frames " << first << "+" << count;
    }
}

/// Where the frames of an MP3 file begin, walked from the first frame header after its ID3 tag
/// (no command-line tool is started: the test runs under the thread checker too).
std::vector<qsizetype> FramePositions(const QByteArray &bytes)
{
    std::vector<qsizetype> positions;
    qsizetype at = 0;
    if (bytes.startsWith("ID3") && bytes.size() >= 10) {
        const auto *size = reinterpret_cast<const unsigned char *>(bytes.constData() + 6);
        at = 10 + (qsizetype(size[0]) << 21 | qsizetype(size[1]) << 14 | size[2] << 7 | size[3]);
    }
    while (at + 4 <= bytes.size()) {
        const int size
            = MpegFrameBytes(reinterpret_cast<const unsigned char *>(bytes.constData() + at));
        if (size <= 0) {
            break;
        }
        positions.push_back(at);
        at += size;
    }
    return positions;
}

TLameEncSettings Vbr(int quality)
{
    TLameEncSettings s;
    s.PresetMode = false;
    s.VBRMode = 4;
    s.VBRQuality = quality;
    s.WriteXingHeader = true;
    return s;
}

} // namespace

TEST(Mp3Frames, EveryReadGivesTheFirstPassSamplesBitForBit)
{
    struct TCase
    {
        const char *Name;
        TOutputFormat Format;
        Integer Rate;
        Integer Channels;
        Integer Frames;
    };
    const TCase cases[] = {
        {"MPEG-1 stereo 128k", Mp3CbrFormat(44100, 128, 2), 44100, 2, 5 * 65536 + 1000},
        {"MPEG-1 stereo VBR", Mp3EncoderFormat(Vbr(2)), 44100, 2, 4 * 65536},
        {"MPEG-1 mono 32k", Mp3CbrFormat(44100, 32, 1), 44100, 1, 3 * 65536 + 77},
        {"MPEG-2 mono 22 kHz", Mp3CbrFormat(22050, 32, 1), 22050, 1, 3 * 65536},
        {"MPEG-2.5 mono 8 kHz", Mp3CbrFormat(8000, 8, 1), 8000, 1, 2 * 65536 + 500},
    };
    QTemporaryDir dir;
    for (const TCase &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".mp3"));
        WriteFile(path, c.Format, Busy(c.Frames, c.Channels, c.Rate), c.Rate, c.Channels);
        TDecodedFacts facts;
        const std::vector<float> decoded = ReadAll(path, &facts);
        ASSERT_EQ(facts.SampleRate, c.Rate) << c.Name;
        TAudioEditorEngine e;
        e.Open(path, 0);
        ASSERT_EQ(e.Length() * e.Channels(), Int64(decoded.size())) << c.Name;
        ASSERT_GT(e.Audio().Blocks().size(), 2u) << c.Name;
        if (!e.Audio().Blocks().front()->ReadsSource()) {
            GTEST_SKIP() << "no file leases here";
        }
        // Every block's summary is the one of its samples (the first pass makes them while it
        // decodes, in stretches whose edges fall inside buckets).
        const auto expectSummaries = [&](const char *when) {
            for (const TBlockPtr &b : e.Audio().Blocks()) {
                std::vector<float> samples(std::size_t(b->Frames()) * std::size_t(c.Channels));
                b->Read(0, b->Frames(), samples.data());
                std::vector<float> summary;
                TSampleBlock::Summarize(samples.data(), b->Frames(), c.Channels, summary);
                EXPECT_EQ(b->Summary(), summary) << c.Name << " " << when;
            }
        };
        for (const TBlockPtr &b : e.Audio().Blocks()) {
            EXPECT_TRUE(b->ReadsSource()) << c.Name;
            EXPECT_LT(b->Bytes(), 64u * 1024) << c.Name << ": a block keeps no samples";
        }
        expectSummaries("opened");
        ExpectEveryReadGives(e, decoded, 60, c.Name);
        // Blocks cut out of the views read the same frames, and their summaries are the ones
        // of their samples.
        e.GetPosition().SetSelectionMode(WordTrue);
        e.GetPosition().SetSelectionStart(1000);
        e.GetPosition().SetSelectionEnd(70000);
        e.Cut();
        std::vector<float> expected(decoded.begin(), decoded.begin() + 1000 * c.Channels);
        expected.insert(expected.end(), decoded.begin() + 70000 * c.Channels, decoded.end());
        const std::vector<float> after = ReadDocument(e, 0, e.Length());
        ASSERT_EQ(after.size(), expected.size()) << c.Name;
        EXPECT_TRUE(SameBits(after.data(), expected.data(), expected.size())) << c.Name;
        expectSummaries("cut");
    }
}

TEST(Mp3Frames, DamageIsReportedAndAWriterNeverReachesTheDocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("song.mp3"));
    WriteFile(path, Mp3EncoderFormat(Vbr(4)), Busy(3 * 65536, 2, 44100), 44100, 2);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();

    // Cut short below the frame count its header declares: the file opens with what it holds and
    // counts what is missing (damaged_files_test.cpp has the cases).
    const QString cut = dir.filePath(QStringLiteral("cut.mp3"));
    WriteBytes(cut, bytes.left(bytes.size() / 2));
    TAudioEditorEngine damaged;
    damaged.Open(cut, 0);
    EXPECT_GT(damaged.GetFileInfo().GetMissingFrames(), 0);

    const std::vector<float> decoded = ReadAll(path);
    TAudioEditorEngine e;
    e.Open(path, 0);
    if (!e.Audio().Blocks().front()->ReadsSource()) {
        GTEST_SKIP() << "no file leases here";
    }
    // Another program overwrites the file in place: the document still reads its own samples,
    // from every block, and saving over the file writes a file the decoder reads again.
    WriteBytes(path, QByteArray(4096, '\x55'));
    std::vector<float> whole = ReadDocument(e, 0, e.Length());
    ASSERT_EQ(whole.size(), decoded.size());
    EXPECT_TRUE(SameBits(whole.data(), decoded.data(), decoded.size()));
    e.SaveAs(path, WordFalse, 1);
    whole = ReadDocument(e, 0, e.Length());
    EXPECT_TRUE(SameBits(whole.data(), decoded.data(), decoded.size()));
    EXPECT_EQ(Int64(ReadAll(path).size()), e.Length() * 2);
}

TEST(Mp3Frames, FramesOutsideTheFileAreRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("short.mp3"));
    WriteFile(path, Mp3CbrFormat(44100, 128, 2), Busy(20000, 2, 44100), 44100, 2);
    auto file = TLeasedFile::Open(path, Int64(1) << 30);
    if (!file) {
        GTEST_SKIP() << "no file leases here";
    }
    TMp3Frames frames(file);
    std::vector<float> summary;
    ASSERT_TRUE(frames.Scan(path, summary, {}));
    EXPECT_EQ(Int64(summary.size()),
              (frames.Frames() + TSampleBlock::SummaryFrames - 1) / TSampleBlock::SummaryFrames
                  * 4);
    std::vector<float> out(200);
    EXPECT_NO_THROW(frames.ReadFrames(frames.Frames() - 100, 100, out.data()));
    EXPECT_THROW(frames.ReadFrames(frames.Frames() - 99, 100, out.data()), EAudioError);
    EXPECT_THROW(frames.ReadFrames(-1, 10, out.data()), EAudioError);

    // A file of another kind is left to the usual decoder.
    const QString wave = dir.filePath(QStringLiteral("w.wav"));
    WriteFile(wave, WaveFormat(44100, 2, 16), Busy(20000, 2, 44100), 44100, 2);
    TMp3Frames notMp3(TLeasedFile::Open(wave, Int64(1) << 30));
    EXPECT_FALSE(notMp3.Scan(wave, summary, {}));
}

// Damaged frames in a long MP3 (a broken frame header, side information that fails to decode,
// a global gain that decodes far beyond full scale), at the start, inside stretches of the first
// pass and at their edges: they are left out as the file decoder leaves them out, and every other
// frame is still read again from the file, bit for bit, instead of the whole file being decoded
// into memory.
TEST(Mp3Frames, DamagedFramesAreLeftOutAndTheRestIsStillReadFromTheFile)
{
    struct TCase
    {
        const char *Name;
        TOutputFormat Format;
    };
    const TCase cases[] = {
        {"CBR", Mp3CbrFormat(44100, 128, 2)},
        {"VBR", Mp3EncoderFormat(Vbr(2))},
    };
    QTemporaryDir dir;
    for (const TCase &c : cases) {
        const QString whole = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".mp3"));
        WriteFile(whole, c.Format, Busy(700 * 1152, 2, 44100), 44100, 2);
        {
            TAudioEditorEngine e;
            e.Open(whole, 0);
            if (!e.Audio().Blocks().front()->ReadsSource()) {
                GTEST_SKIP() << "no file leases here";
            }
        }
        QByteArray bytes = damaged_test::FileBytes(whole);
        const std::vector<qsizetype> packets = FramePositions(bytes);
        ASSERT_GT(packets.size(), 600u);
        for (const std::size_t k : {3u, 255u, 256u, 400u}) {
            bytes[packets[k]] = '\0';
        }
        for (const std::size_t k : {120u, 511u}) {
            for (int i = 4; i < 36; ++i) {
                bytes[packets[k] + i] = char(bytes[packets[k] + i] ^ (0x5B + 7 * i));
            }
        }
        for (const std::size_t k : {300u, 512u}) {
            for (int bit = 41; bit < 49; ++bit) {
                bytes[packets[k] + 4 + bit / 8] |= char(0x80 >> (bit % 8));
            }
        }
        const QString path = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral("-bad.mp3"));
        damaged_test::WriteBytes(path, bytes);

        TAudioDecoder decoder(path);
        std::vector<float> decoded;
        std::vector<float> buf(4096 * 2);
        while (const Integer n = decoder.Read(buf.data(), 4096)) {
            decoded.insert(decoded.end(), buf.begin(), buf.begin() + 2 * n);
        }
        TAudioEditorEngine e;
        e.Open(path, 0);
        EXPECT_TRUE(std::all_of(e.Audio().Blocks().begin(),
                                e.Audio().Blocks().end(),
                                [](const TBlockPtr &b) { return b->ReadsSource(); }))
            << c.Name << ": decoded into memory";
        const QString note = e.GetFileInfo().GetLeftOutDamage();
        EXPECT_EQ(note.toStdString(), decoder.LeftOut().toStdString()) << c.Name;
        EXPECT_GE(note.section(u' ', 0, 0).toInt(), 8) << note.toStdString();
        ExpectEveryReadGives(e, decoded, 40, c.Name);
    }
}
