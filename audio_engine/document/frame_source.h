#pragma once

// Frames a block reads on demand from somewhere else instead of keeping them: a compressed file
// decoded again whenever its samples are wanted (codec/mp3_frames.h). Sources are shared between
// threads (playback reads while the editor works), so reading must be safe from any thread.

#include "vendor_audio/audio_types.h"

class TFrameSource
{
public:
    virtual ~TFrameSource() = default;
    virtual Integer Channels() const = 0;
    /// Frames the source holds, numbered from 0.
    virtual Int64 Frames() const = 0;
    /// Copies frames first..first+count (within the source) to `out` as interleaved floats;
    /// throws EAudioError when they cannot be had.
    virtual void ReadFrames(Int64 first, Integer count, float *out) const = 0;
};
