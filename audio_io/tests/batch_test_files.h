#pragma once

// Real audio files for the batch converter's tests: tones written by the ffmpeg tool, and what
// ffprobe says about a written file.

#include "audio_io/batch/batch_components.h"
#include "vendor_audio/audio_editor.h"

#include <QString>

#include <functional>
#include <vector>

/// Writes a sine tone of `seconds` with ffmpeg (the codec follows the extension); false on failure.
bool MakeToneFile(
    const QString &path, int channels, int sampleRate, double seconds, int frequency = 440);

/// Clears the first byte of the header of the frame in the middle of the MP3 file `path`, as
/// damage in a copy breaks one; false when that cannot be done.
bool BreakMiddleFrameHeader(const QString &path);

struct TProbe
{
    bool Ok = false;
    QString Codec;
    int Channels = 0;
    int SampleRate = 0;
    double Duration = 0;
    QString Title; // the "title" tag
};

TProbe ProbeFile(const QString &path);

/// The engine's reader, writer, processors, information and encoder settings.
TBatchComponents EngineBatchComponents();

/// Every sample of a file as the engine's reader gives it.
std::vector<float> ReadAllSamples(const QString &path);

/// Opens `source` in the engine's editor, applies `edit` to the whole document and saves it as a
/// 16-bit WAV file at `output` with the given layout.
void EditWholeDocument(const QString &source,
                       const std::function<void(IAudioEditor2Transform &)> &edit,
                       const QString &output,
                       Integer sampleRate,
                       Integer channels);
