#pragma once

// Shared helpers of the engine's tests: generated tones, a scratch folder, ffprobe answers.

#include "audio_engine/codec/audio_decoder.h"
#include "audio_engine/codec/audio_encoder.h"
#include "testing/support/child_process.h"

#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <cmath>
#include <vector>

namespace engine_test {

/// `frames` frames of a sine of `hz` (channel c at hz x (c + 1)), amplitude 0.5.
inline std::vector<float> Tone(Integer frames, Integer channels, Integer rate, double hz = 440.0)
{
    std::vector<float> v(std::size_t(frames) * std::size_t(channels));
    for (Integer i = 0; i < frames; ++i) {
        for (Integer c = 0; c < channels; ++c) {
            v[std::size_t(i) * std::size_t(channels) + std::size_t(c)]
                = float(0.5 * std::sin(2.0 * M_PI * hz * (c + 1) * i / rate));
        }
    }
    return v;
}

/// A ramp that makes every frame distinct: frame i, channel c holds (i % 1000) / 1250 + c / 10.
inline std::vector<float> Ramp(Integer frames, Integer channels)
{
    std::vector<float> v(std::size_t(frames) * std::size_t(channels));
    for (Integer i = 0; i < frames; ++i) {
        for (Integer c = 0; c < channels; ++c) {
            v[std::size_t(i) * std::size_t(channels) + std::size_t(c)]
                = float(i % 1000) / 1250.0f + float(c) / 10.0f;
        }
    }
    return v;
}

/// Writes `samples` through the encoder into `path` (through a safe writer).
inline TEncodedFacts WriteFile(const QString &path,
                               const TOutputFormat &format,
                               const std::vector<float> &samples,
                               Integer rate,
                               Integer channels,
                               const TAudioTags &tags = {})
{
    TSafeFileWriter safe(path);
    TEncodedFacts facts;
    {
        TAudioEncoder enc(safe.TempName(), format, tags, rate, channels);
        enc.Write(samples.data(), Integer(samples.size() / std::size_t(channels)));
        enc.Finish();
        facts = enc.Facts();
    }
    safe.Commit();
    return facts;
}

/// Makes `path` with the command-line encoder from the signal `source` ("sine=duration=2") with
/// the output `options`; true when it succeeded.
inline bool
EncodeSignal(const QString &path, const QString &source, const QStringList &options = {})
{
    const QStringList input = {QStringLiteral("-v"),
                               QStringLiteral("error"),
                               QStringLiteral("-y"),
                               QStringLiteral("-f"),
                               QStringLiteral("lavfi"),
                               QStringLiteral("-i"),
                               source};
    return testing_support::RunChildProcess(QStringLiteral("ffmpeg"),
                                            input + options + QStringList{path})
        .Ok;
}

/// Decodes a whole file (reading damaged files as every reader of the engine does, unless
/// `cutShort` asks to refuse them).
inline std::vector<float>
ReadAll(const QString &path, TDecodedFacts *facts = nullptr, TCutShort cutShort = TCutShort::Read)
{
    TAudioDecoder dec(path, cutShort);
    if (facts) {
        *facts = dec.Facts();
    }
    std::vector<float> out;
    std::vector<float> buf(4096 * std::size_t(dec.Facts().Channels));
    while (Integer n = dec.Read(buf.data(), 4096)) {
        out.insert(out.end(), buf.begin(), buf.begin() + std::ptrdiff_t(n) * dec.Facts().Channels);
    }
    return out;
}

/// ffprobe's text for `-show_entries <entries>` of the first audio stream, in the output format `of`.
inline QString RunProbe(const QString &path, const QString &entries, const QString &of)
{
    const testing_support::TChildRun run
        = testing_support::RunChildProcess(QStringLiteral("ffprobe"),
                                           {QStringLiteral("-v"),
                                            QStringLiteral("error"),
                                            QStringLiteral("-select_streams"),
                                            QStringLiteral("a:0"),
                                            QStringLiteral("-show_entries"),
                                            entries,
                                            QStringLiteral("-of"),
                                            of,
                                            path},
                                           30000);
    return QString::fromUtf8(run.Output).trimmed();
}

/// One ffprobe entry of the first audio stream ("sample_rate", "channels", "duration_ts", ...).
inline QString Probe(const QString &path, const QString &entry, bool format = false)
{
    return RunProbe(path,
                    (format ? QStringLiteral("format_tags=") : QStringLiteral("stream=")) + entry,
                    QStringLiteral("default=nw=1:nk=1"));
}

/// Several stream entries from one ffprobe run (a run costs more than reading a short file):
/// entry name to value; an entry ffprobe did not print is missing.
inline QMap<QString, QString> ProbeStream(const QString &path, const QStringList &entries)
{
    QMap<QString, QString> values;
    const QString text = RunProbe(
        path, QStringLiteral("stream=") + entries.join(u','), QStringLiteral("default=nw=1"));
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0) {
            values.insert(line.left(eq), line.mid(eq + 1).trimmed());
        }
    }
    return values;
}

} // namespace engine_test
