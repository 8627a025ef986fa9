#pragma once

// An effect whose every output frame depends only on the input frame at the same place and on
// that place (a fade, a drawn envelope, the stereo mix), given as a function that computes any
// stretch of its output from the same stretch of its input. Blocks over such a map (see
// TSampleBlock::Mapped) compute their values as they are read instead of keeping them. Maps are
// shared between threads (playback reads while the editor works): Apply must be safe from any
// thread.

#include "vendor_audio/audio_types.h"

class TFrameMap
{
public:
    virtual ~TFrameMap() = default;
    /// Turns `count` interleaved input frames at `frames`, the first of them frame `position` of
    /// the effect's input, into the output frames at the same places, exactly as the effect
    /// computes them over its whole input.
    virtual void Apply(float *frames, Integer count, Int64 position) const = 0;
};
