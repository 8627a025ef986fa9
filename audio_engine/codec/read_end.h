#pragma once

// What a read of a file comes to once its end is reached: the parts it left out on the way
// because they were damaged, what the container's own length claims say of its end
// (container_checks.h), and from both, whether the file is refused, opened as cut short, or opened
// with a note of what was left out.

#include "vendor_audio/audio_types.h"

#include <QString>
#include <QStringList>

#include <functional>

/// The parts of a file a read left out: packets that failed to decode, or whose decoded values
/// lie far beyond full scale (damaged MPEG audio side information).
struct TSkippedParts
{
    int Parts = 0;      // MPEG audio frames, or blocks of the file's coding
    Int64 Frames = 0;   // samples per channel they would have given
    Int64 FirstAt = -1; // output frame where the first one was left out

    void Add(int parts, Int64 frames, Int64 at);
    bool Empty() const { return Parts == 0; }
};

/// The MPEG audio frames a packet of `packetBytes` held that failed to decode: the parser hands a
/// frame whose header is broken on together with the frame after it, so a packet the size of two
/// frames like `referenceBytes` (the last one that decoded; 0 when none did) held two.
int MpegFramesIn(int packetBytes, int referenceBytes);

/// What a read saw of the file by its end.
struct TReadSeen
{
    Int64 Decoded = 0; // frames (per channel) handed out
    TSkippedParts Skipped;
    /// The share of Skipped that was the stream's last packet (when the file turns out to be cut
    /// short, the piece of a packet the cut tore, and no damage).
    TSkippedParts SkippedLast;
    bool MpegFrames = false; // the parts are MPEG audio frames, not blocks
    bool TornEnd = false;    // the last packet was a piece of a frame that did not decode
    Int64 StreamFrames = -1; // an Ogg stream's length by its last granule position, else -1
    Integer BlockFrames = 0; // frames of one block of an ASF file's coding (0: unknown)
};

/// What the read comes to.
struct TReadOutcome
{
    QString Refusal;     // not empty: the file is damaged for this reason and is refused
    QStringList LeftOut; // what was damaged and left out while the rest was read
    Int64 Missing = 0;   // frames missing at the end of a file cut short (-1: not told)
};

/// Judges the end of the file `fileName` (with `extension`, lower case, no dot; `rawFrameBytes`
/// for a headerless PCM file, else 0) read at `rate` Hz. A reader that reads damaged files
/// (`tolerant`) gets what can be read with a note of what was left out, and the frames of a file
/// cut short; any other is refused for any damage. `endsInTornFrame` tells whether the file ends
/// inside a frame its last packet did not hold (asked only when nothing else shows damage).
TReadOutcome JudgeReadEnd(const QString &fileName,
                          const QString &extension,
                          int rawFrameBytes,
                          Integer rate,
                          bool tolerant,
                          const TReadSeen &seen,
                          const std::function<bool()> &endsInTornFrame);
