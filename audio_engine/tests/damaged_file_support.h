#pragma once

// Shared helpers of the damaged- and cut-file tests: RIFF bytes, ffmpeg's own decode of a file to
// compare with, the positions of a file's packets, and the check that every reader of the engine
// reads a damaged file as the editor's Open does.

#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/tests/test_support.h"
#include "testing/support/child_process.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace damaged_test {

inline QByteArray Le16(int v)
{
    QByteArray bytes;
    bytes.append(char(v & 0xFF));
    bytes.append(char((v >> 8) & 0xFF));
    return bytes;
}

inline QByteArray Le32(quint32 v)
{
    return Le16(int(v & 0xFFFF)) + Le16(int(v >> 16));
}

/// A RIFF WAVE file: a 16-byte format block with these fields, then a data chunk of `data`.
inline QByteArray Wave(int tag,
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

inline QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

/// The samples ffmpeg's command-line decoder gives of a file read from start to end.
inline std::vector<float> PeerDecode(const QString &path)
{
    const QByteArray bytes = testing_support::RunChildProcess(QStringLiteral("ffmpeg"),
                                                              {QStringLiteral("-v"),
                                                               QStringLiteral("quiet"),
                                                               QStringLiteral("-i"),
                                                               path,
                                                               QStringLiteral("-f"),
                                                               QStringLiteral("f32le"),
                                                               QStringLiteral("-")},
                                                              60000)
                                 .Output;
    std::vector<float> samples(std::size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

/// The bytes where the packets of the file's audio stream begin.
inline std::vector<qsizetype> PacketPositions(const QString &path)
{
    std::vector<qsizetype> positions;
    const QString text
        = engine_test::RunProbe(path, QStringLiteral("packet=pos"), QStringLiteral("csv=p=0"));
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        positions.push_back(QString(line).remove(u',').trimmed().toLongLong());
    }
    return positions;
}

/// The byte where the middle packet of the file's audio stream begins.
inline qsizetype MiddlePacket(const QString &path)
{
    const std::vector<qsizetype> positions = PacketPositions(path);
    return positions.empty() ? 0 : positions[positions.size() / 2];
}

inline std::vector<float> ReadDocument(TAudioEditorEngine &editor)
{
    std::vector<float> samples(std::size_t(editor.Length()) * std::size_t(editor.Channels()));
    EXPECT_EQ(editor.Audio().Read(0, editor.Length(), samples.data()), editor.Length());
    return samples;
}

/// Insert File, Mix File and the file reader the batch converter reads with make of the file
/// `path` what `opened` made of it when it opened: the same frames, and the same word of what it
/// lacks.
inline void ExpectEveryReaderReadsItAsOpened(const QString &path, TAudioEditorEngine &opened)
{
    const std::vector<float> held = ReadDocument(opened);
    const Int64 missing = opened.GetFileInfo().GetMissingFrames();
    const QString leftOut = opened.GetFileInfo().GetLeftOutDamage();
    const auto expectSame = [&](TAudioEditorEngine &editor, const char *reader) {
        EXPECT_TRUE(ReadDocument(editor) == held) << reader;
        EXPECT_EQ(editor.GetFileInfo().GetMissingFrames(), missing) << reader;
        EXPECT_EQ(editor.GetFileInfo().GetLeftOutDamage().toStdString(), leftOut.toStdString())
            << reader;
    };
    TAudioEditorEngine inserting;
    inserting.NewDocument(opened.SampleRate(), opened.Channels());
    inserting.InsertFile(path);
    expectSame(inserting, "Insert File");
    // Mixed wholly into silence of its length, it gives the same frames again.
    TAudioEditorEngine mixing;
    mixing.NewDocument(opened.SampleRate(), opened.Channels());
    mixing.InsertSamples(TSampleArray::Zeros(held.size(), opened.Channels(), opened.SampleRate()));
    mixing.GetPosition().SetSelectionMode(WordTrue);
    mixing.GetPosition().SetSelectionStart(0);
    mixing.GetPosition().SetSelectionEnd(Integer(mixing.Length()));
    mixing.MixFile(100.0f, path, 100.0f);
    expectSame(mixing, "Mix File");

    TAudioFileEngine reader;
    reader.OpenRead(path, 0, 1);
    std::vector<float> read;
    for (;;) {
        const TSampleArray block = reader.Read(65536 * opened.Channels());
        if (block.IsEmpty()) {
            break;
        }
        read.insert(read.end(), block.Data(), block.Data() + block.Count());
    }
    EXPECT_TRUE(read == held) << "the file reader";
    EXPECT_EQ(reader.GetMissingFrames(), missing) << "the file reader";
    EXPECT_EQ(reader.GetLeftOutDamage().toStdString(), leftOut.toStdString()) << "the file reader";
}

} // namespace damaged_test
