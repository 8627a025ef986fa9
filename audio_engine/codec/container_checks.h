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
    /// The frames (per channel) the header declares the whole stream holds, whether or not they
    /// are all there, or -1 when it declares none (the frame count of an MPEG audio stream's first
    /// frame; an ASF file's play duration, to the nearest frame, when the rate was given).
    Int64 DeclaredFrames = -1;
};

/// True for the file types (by extension, lower case, without the dot) whose checks may find a
/// file cut short: WAV, AIFF, WMA, MPEG audio and Ogg.
bool CanBeCutShort(const QString &extension);

/// Checks the end of a file whose decoding gave `decodedFrames` frames (per channel) at
/// `sampleRate` Hz (0 when unknown).
TContainerEnd CheckContainerComplete(const QString &fileName,
                                     const QString &extension,
                                     int rawFrameBytes,
                                     Int64 decodedFrames,
                                     Integer sampleRate = 0);

/// What the chunk sizes of a RIFF file say.
struct TWaveChunkSizes
{
    /// Empty when every chunk but the audio data fits in the file, else the reason.
    QString Problem;
    /// When the chunk that claims too much comes after the audio data: the byte it starts at (the
    /// audio before it is whole); -1 otherwise.
    qint64 StrayAfterAudio = -1;
};

/// Checks the chunks of a RIFF file before the demuxer sees it: it allocates what a tag chunk
/// claims, so a few bytes claiming gigabytes would take that much memory.
TWaveChunkSizes CheckWaveChunkSizes(const QString &fileName);

/// The bytes of the MPEG audio frame whose four header bytes are `header`: 0 when they are no
/// frame header, or a free-format one (which does not tell).
int MpegFrameBytes(const unsigned char *header);

/// A chunk name as it can be shown: printable characters as they are, others as \xNN.
QString ChunkNameText(const QByteArray &name);
