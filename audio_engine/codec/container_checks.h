#pragma once

// Checks of a file's own length claims against the bytes that are there, for the containers whose
// demuxer quietly plays what it finds: a WAV, AIFF or ASF file cut short, an Ogg stream without
// its last page, an MPEG audio stream shorter than the frame count its first frame declares, a
// headerless PCM file that ends inside a frame. Every read is bounded by the file size and a fixed
// budget.

#include "vendor_audio/audio_types.h"

#include <QString>

/// What a file's length claims say of its end.
struct TContainerEnd
{
    /// Empty when the file looks complete, else the reason ("it ends ... before ...").
    QString Problem;
    /// The only damage is a missing tail: the header's own sizes agree with each other and the
    /// file stops before them, as a copy or a download broken off does: a WAV, AIFF or ASF file
    /// that ends inside its audio data, an MPEG audio or Ogg stream that stops early.
    bool CutShort = false;
    /// For a file cut short: the frames (per channel) missing at its end, or -1 when the file does
    /// not tell (an Ogg stream declares no length).
    Int64 MissingFrames = -1;
};

/// True for the file types (by extension, lower case, without the dot) whose checks may find a
/// file cut short: WAV, AIFF, WMA, MPEG audio and Ogg.
bool CanBeCutShort(const QString &extension);

/// Checks the end of a file whose decoding gave `decodedFrames` frames (per channel).
TContainerEnd CheckContainerComplete(const QString &fileName,
                                     const QString &extension,
                                     int rawFrameBytes,
                                     Int64 decodedFrames);

/// For a RIFF file, an empty string when every chunk but the audio data fits in the file, else the
/// reason. Checked before the demuxer sees the file: it allocates what a tag chunk claims, so a few
/// bytes claiming gigabytes would take that much memory.
QString CheckWaveChunkSizes(const QString &fileName);
