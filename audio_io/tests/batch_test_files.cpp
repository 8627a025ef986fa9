/*
 * Gives the batch converter's tests real audio files to work on, and ways to read back what was
 * written. Creating, damaging and probing a file go through the ffmpeg and ffprobe tools, which
 * one helper starts and waits for; reading samples and editing a document go through the audio
 * engine in this process. A test would make a tone, convert or edit it, then compare the probe's
 * fields or the raw samples. A tool that fails shows up as a false result or a probe whose Ok is
 * false. Files pass between the functions by path alone, and no state is kept between calls.
 */
#include "audio_io/tests/batch_test_files.h"

#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "testing/support/child_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool Run(const QString &program, const QStringList &args, QByteArray *output = nullptr)
{
    // The caller's byte array is filled only when the child succeeded, so a failed run leaves it
    // as it was.
    const testing_support::TChildRun run = testing_support::RunChildProcess(program, args, 60000);
    if (!run.Ok) {
        return false;
    }
    if (output) {
        *output = run.Output;
    }
    return true;
}

} // namespace

bool MakeToneFile(const QString &path, int channels, int sampleRate, double seconds, int frequency)
{
    // The -y switch overwrites an existing file, without which ffmpeg would ask or refuse. The
    // title tag carries the frequency, "Tone 440" by default, so a test can tell whether tags
    // survived a conversion.
    return Run(QStringLiteral("ffmpeg"),
               {QStringLiteral("-v"),
                QStringLiteral("error"),
                QStringLiteral("-y"),
                QStringLiteral("-f"),
                QStringLiteral("lavfi"),
                QStringLiteral("-i"),
                QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                    .arg(frequency)
                    .arg(sampleRate)
                    .arg(seconds),
                QStringLiteral("-ac"),
                QString::number(channels),
                QStringLiteral("-metadata"),
                QStringLiteral("title=Tone %1").arg(frequency),
                path});
}

bool BreakMiddleFrameHeader(const QString &path)
{
    QByteArray positions;
    if (!Run(QStringLiteral("ffprobe"),
             {QStringLiteral("-v"),
              QStringLiteral("error"),
              QStringLiteral("-select_streams"),
              QStringLiteral("a:0"),
              QStringLiteral("-show_entries"),
              QStringLiteral("packet=pos"),
              QStringLiteral("-of"),
              QStringLiteral("csv=p=0"),
              path},
             &positions)) {
        return false;
    }
    // There is one packet position per line. Trimming first keeps the final newline from adding an
    // empty line, which would shift the middle: five packets give index 2, the third.
    const QList<QByteArray> lines = positions.trimmed().split('\n');
    QFile file(path);
    // ReadWrite does not truncate, so one byte is overwritten in place and the file keeps its
    // length. At least three packets are required, so the damaged one has intact neighbours on
    // both sides.
    return lines.size() > 2 && file.open(QIODevice::ReadWrite)
           && file.seek(lines[lines.size() / 2].trimmed().replace(",", "").toLongLong())
           && file.write(QByteArray(1, '\0')) == 1;
}

TProbe ProbeFile(const QString &path)
{
    QByteArray json;
    TProbe probe;
    if (!Run(QStringLiteral("ffprobe"),
             {QStringLiteral("-v"),
              QStringLiteral("error"),
              QStringLiteral("-print_format"),
              QStringLiteral("json"),
              QStringLiteral("-show_streams"),
              QStringLiteral("-show_format"),
              path},
             &json)) {
        return probe;
    }
    // Output that is not JSON parses to an empty object, which then has no streams, so the probe
    // is returned with Ok still false.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const QJsonArray streams = root.value(QStringLiteral("streams")).toArray();
    if (streams.isEmpty()) {
        return probe;
    }
    const QJsonObject stream = streams.first().toObject();
    const QJsonObject format = root.value(QStringLiteral("format")).toObject();
    probe.Ok = true;
    probe.Codec = stream.value(QStringLiteral("codec_name")).toString();
    probe.Channels = stream.value(QStringLiteral("channels")).toInt();
    // ffprobe prints the sample rate and the duration as JSON strings but the channel count as a
    // number, hence the detour through toString here.
    probe.SampleRate = stream.value(QStringLiteral("sample_rate")).toString().toInt();
    probe.Duration = format.value(QStringLiteral("duration")).toString().toDouble();
    const QJsonObject tags = format.value(QStringLiteral("tags")).toObject();
    for (auto it = tags.begin(); it != tags.end(); ++it) {
        // The case of a tag's name depends on the container, so "TITLE" has to match too.
        if (it.key().compare(QStringLiteral("title"), Qt::CaseInsensitive) == 0) {
            probe.Title = it.value().toString();
        }
    }
    // Some containers, Ogg among them, keep their tags on the stream and not on the format, so the
    // stream is asked when the format gave no title.
    if (probe.Title.isEmpty()) {
        const QJsonObject streamTags = stream.value(QStringLiteral("tags")).toObject();
        for (auto it = streamTags.begin(); it != streamTags.end(); ++it) {
            if (it.key().compare(QStringLiteral("title"), Qt::CaseInsensitive) == 0) {
                probe.Title = it.value().toString();
            }
        }
    }
    return probe;
}

TBatchComponents EngineBatchComponents()
{
    TBatchComponents c;
    // Reader and writer are two separate engine objects, so a source can stay open while the
    // output is being written.
    c.Reader = std::make_unique<TAudioFileEngine>();
    c.Writer = std::make_unique<TAudioFileEngine>();
    c.Transform = std::make_unique<TAudioTransform>();
    c.Information = std::make_unique<TAudioInformationEngine>();
    c.LameEnc = std::make_unique<TLameEncObject<IAudioFile2LameEnc>>();
    return c;
}

std::vector<float> ReadAllSamples(const QString &path)
{
    TAudioFileEngine reader;
    reader.OpenRead(path, 0, 1);
    std::vector<float> all;
    const Integer piece = 1 << 16;
    // An empty block marks the end of the file. Appending Count() samples, not the size asked for,
    // keeps a short last block exact.
    for (TSampleArray block = reader.Read(piece); !block.IsEmpty(); block = reader.Read(piece)) {
        all.insert(all.end(), block.Data(), block.Data() + block.Count());
    }
    reader.Close();
    return all;
}

void EditWholeDocument(const QString &source,
                       const std::function<void(IAudioEditor2Transform &)> &edit,
                       const QString &output,
                       Integer sampleRate,
                       Integer channels)
{
    TAudioEditorEngine editor;
    editor.Open(source, 0);
    IAudioEditor2Position &position = editor.GetPosition();
    // The selection has to cover the whole length before the edit runs, as the edit is handed only
    // the transform. The output format is set after the edit and before SaveAs.
    position.SetSelectionMode(WordTrue);
    position.SetSelectionStart(0);
    position.SetSelectionEnd(position.GetLength());
    edit(editor.GetTransform());
    editor.GetFileFormat().SetWaveFormat(sampleRate, channels, 16);
    editor.SaveAs(output, WordFalse, 1);
    editor.Close();
}
