// Damaged and hostile files the fuzz harnesses found or that mark a reader's edge, each through
// every reader a file of its type reaches: the in-place WAV reader, the length checks, the
// decoder and the editor's whole open. Each must open (and read every sample) or be refused with
// the engine's error; the sanitizer builds catch what goes wrong on the way.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "audio_engine/codec/container_checks.h"
#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "vendor_audio/audio_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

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
    (void)CheckContainerComplete(name, QLatin1String(c.Extension), 0);
    if (const auto wave = TMappedWave::Open(name)) {
        std::vector<std::int16_t> all(std::size_t(wave->Frames() * wave->Channels()));
        EXPECT_TRUE(wave->ReadFrames(0, Integer(wave->Frames()), all.data()));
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
