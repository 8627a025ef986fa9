// 16-bit WAV files read in place: which files are mapped, that the document reads exactly what the
// decoder reads, and that nothing another writer does to the file reaches an open document.
#include "audio_engine/document/mapped_wave.h"

#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/tests/test_support.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

using namespace engine_test;

namespace {

void Put16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void Put32(QByteArray &b, quint32 v)
{
    Put16(b, int(v & 0xFFFF));
    Put16(b, int(v >> 16));
}

struct TWaveShape
{
    int Tag = 1;
    int Bits = 16;
    int Channels = 2;
    bool Extensible = false;
    int ExtraChunkBytes = 0; // an odd-sized "LIST" chunk before the data
    int DeclaredExtra = 0;   // bytes the data chunk claims beyond what the file holds
};

/// A WAV file of `frames` frames, frame i channel c holding 16-bit value (i * 7 + c * 1000) % 30000.
QByteArray MakeWave(const TWaveShape &s, int frames)
{
    const int bytesPerSample = s.Bits / 8;
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < s.Channels; ++c) {
            const int v = (i * 7 + c * 1000) % 30000;
            for (int k = 0; k < bytesPerSample; ++k) {
                data.append(char((v << (8 * (bytesPerSample - 2))) >> (8 * k) & 0xFF));
            }
        }
    }
    QByteArray fmt;
    Put16(fmt, s.Extensible ? 0xFFFE : s.Tag);
    Put16(fmt, s.Channels);
    Put32(fmt, 8000);
    Put32(fmt, quint32(8000 * s.Channels * bytesPerSample));
    Put16(fmt, s.Channels * bytesPerSample);
    Put16(fmt, s.Bits);
    if (s.Extensible) {
        Put16(fmt, 22);
        Put16(fmt, s.Bits);
        Put32(fmt, s.Channels == 2 ? 3 : 4);
        Put16(fmt, s.Tag);
        fmt.append(QByteArray::fromHex("000000001000800000aa00389b71"));
    }
    QByteArray body = "WAVEfmt ";
    Put32(body, quint32(fmt.size()));
    body += fmt;
    if (s.ExtraChunkBytes > 0) {
        body += "LIST";
        Put32(body, quint32(s.ExtraChunkBytes));
        body += QByteArray(s.ExtraChunkBytes + (s.ExtraChunkBytes & 1), 'x');
    }
    body += "data";
    Put32(body, quint32(data.size() + s.DeclaredExtra));
    body += data;
    QByteArray file = "RIFF";
    Put32(file, quint32(body.size()));
    return file + body;
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

/// Leases need a local file system owned by us; where they cannot be had nothing is mapped and
/// the tests that need a mapping are skipped.
bool LeasesWork(const QString &path)
{
    return TMappedWave::Open(path) != nullptr;
}

} // namespace

TEST(MappedWave, OnlyPlainSixteenBitPcmIsMappedAndOnlyWhatTheFileHolds)
{
    QTemporaryDir dir;
    const QString probe = dir.filePath(QStringLiteral("probe.wav"));
    WriteBytes(probe, MakeWave({}, 100));
    if (!LeasesWork(probe)) {
        GTEST_SKIP() << "no file leases here";
    }
    struct TCase
    {
        const char *Name;
        TWaveShape Shape;
        bool Mapped;
    };
    const TCase cases[] = {
        {"stereo", {}, true},
        {"mono", {.Channels = 1}, true},
        {"six channels", {.Channels = 6}, true},
        {"extensible PCM", {.Extensible = true}, true},
        {"odd chunk before the data", {.ExtraChunkBytes = 5}, true},
        {"24-bit", {.Bits = 24}, false},
        {"32-bit float", {.Tag = 3, .Bits = 32}, false},
        {"extensible float", {.Tag = 3, .Bits = 32, .Extensible = true}, false},
        {"data longer than the file: the frames it holds", {.DeclaredExtra = 400}, true},
        {"half a frame of data", {.DeclaredExtra = -2}, false},
    };
    for (const TCase &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.Name) + QStringLiteral(".wav"));
        WriteBytes(path, MakeWave(c.Shape, 1000));
        const auto wave = TMappedWave::Open(path);
        EXPECT_EQ(wave != nullptr, c.Mapped) << c.Name;
        if (wave) {
            ASSERT_EQ(wave->Channels(), c.Shape.Channels) << c.Name;
            ASSERT_EQ(wave->Frames(), 1000) << c.Name;
            EXPECT_EQ(wave->SampleRate(), 8000) << c.Name;
            EXPECT_EQ(wave->Samples()[999 * c.Shape.Channels + c.Shape.Channels - 1],
                      (999 * 7 + (c.Shape.Channels - 1) * 1000) % 30000)
                << c.Name;
        }
    }
    const QString other = dir.filePath(QStringLiteral("other.wav"));
    for (const QByteArray &bytes :
         {QByteArray(), QByteArray("RIFF"), QByteArray(200, 'x'), MakeWave({}, 100).left(47)}) {
        WriteBytes(other, bytes);
        EXPECT_EQ(TMappedWave::Open(other), nullptr) << bytes.size();
    }
    EXPECT_EQ(TMappedWave::Open(dir.filePath(QStringLiteral("missing.wav"))), nullptr);
}

TEST(MappedWave, AWriterGetsTheFileOnlyAfterTheSamplesAreOurOwn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("w.wav"));
    WriteBytes(path, MakeWave({}, 50000));
    const auto wave = TMappedWave::Open(path);
    if (!wave) {
        GTEST_SKIP() << "no file leases here";
    }
    const std::vector<std::int16_t> before(wave->Samples(), wave->Samples() + 100000);
    EXPECT_FALSE(wave->Detached());
    // Frames read through the file are the mapping's, before and after the lease is given up.
    const auto readFrames = [&](Int64 first, Integer frames) {
        std::vector<std::int16_t> out(std::size_t(frames) * 2);
        EXPECT_TRUE(wave->ReadFrames(first, frames, out.data()));
        return out;
    };
    EXPECT_EQ(readFrames(0, 50000), before);
    EXPECT_EQ(readFrames(49990, 10), std::vector<std::int16_t>(before.end() - 20, before.end()));
    std::int16_t past[4];
    EXPECT_FALSE(wave->ReadFrames(49999, 2, past));
    // Opening for writing waits until the lease holder has copied the samples and let go.
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(1000, '\x55'));
    }
    EXPECT_TRUE(wave->Detached());
    EXPECT_EQ(std::vector<std::int16_t>(wave->Samples(), wave->Samples() + 100000), before);
    EXPECT_EQ(readFrames(0, 50000), before);
}

TEST(MappedWave, TheDocumentReadsWhatTheDecoderReadsAndOutlivesChangesToTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("doc.wav"));
    // More than one block, the last one partial.
    const Integer frames = 3 * TSampleBlock::MaxFrames + 123;
    WriteFile(path, WaveFormat(44100, 2, 16), Tone(frames, 2, 44100), 44100, 2);
    const std::vector<float> decoded = ReadAll(path);
    if (!LeasesWork(path)) {
        GTEST_SKIP() << "no file leases here";
    }
    TAudioEditorEngine e;
    e.Open(path, 0);
    ASSERT_EQ(e.Length(), frames);
    const auto read = [&] {
        std::vector<float> out(std::size_t(e.Length()) * 2);
        e.Audio().Read(0, e.Length(), out.data());
        return out;
    };
    EXPECT_EQ(read(), decoded);
    for (const TBlockPtr &b : e.Audio().Blocks()) {
        EXPECT_TRUE(b->IsPcm16());
        EXPECT_EQ(b->Bytes() < 64 * 1024, true) << "a mapped block holds no sample memory";
        // Its summary, made from the file's bytes, is the summary of the samples it reads.
        std::vector<float> samples(std::size_t(b->Frames()) * 2);
        b->Read(0, b->Frames(), samples.data());
        std::vector<float> summary;
        TSampleBlock::Summarize(samples.data(), b->Frames(), 2, summary);
        EXPECT_EQ(b->Summary(), summary);
    }
    // Another program overwrites the file in place: the document keeps its samples, and saving
    // over the file writes them back.
    WriteBytes(path, QByteArray(4096, '\x7f'));
    EXPECT_EQ(read(), decoded);
    e.SaveAs(path, WordFalse, 1);
    EXPECT_EQ(ReadAll(path), decoded);
    // Saving over a file that is open and mapped leaves both the document and the file right.
    e.Open(path, 0);
    e.SaveAs(path, WordFalse, 1);
    EXPECT_EQ(read(), decoded);
    EXPECT_EQ(ReadAll(path), decoded);
}
