#pragma once

// Encodes MP3 on every core: the samples are cut into stretches of whole frames, each stretch is
// encoded by an encoder of its own from a preroll before it (so its psychoacoustic state and bit
// reservoir have settled when its own frames begin) and on past its end, and the runs are joined
// into one stream at a frame where the first run's frames leave the second run's frames room
// (mp3_frame_packer.h). The frames on both sides of a join are encoded from the same samples on
// the same frame grid, so the stream has no gap, no repeated frame and the length and trims of
// one encoder's stream.

#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/codec/mp3_frame_packer.h"
#include "vendor_audio/audio_error.h"

#include <functional>
#include <memory>

/// Two runs could not be joined: no frame near the join leaves the later run room. Nothing
/// audible was written; the caller encodes the samples again in one run.
class EMp3JoinError : public EAudioError
{
public:
    using EAudioError::EAudioError;
};

class TMp3StretchEncoder
{
public:
    /// Opens an encoder set up as the file's own one.
    using TOpen = std::function<std::unique_ptr<AVCodecContext, TAvCodecFree>()>;
    /// Takes the stream's frames in order (on the thread that calls Write and Finish); a frame's
    /// Head holds all its bytes.
    using TOut = std::function<void(const TMp3Frame &frame)>;

    TMp3StretchEncoder(TOpen open, Integer channels, TOut out);
    ~TMp3StretchEncoder();
    TMp3StretchEncoder(const TMp3StretchEncoder &) = delete;
    TMp3StretchEncoder &operator=(const TMp3StretchEncoder &) = delete;

    /// Takes `count` interleaved frames, already within full scale.
    void Write(const float *frames, Integer count);
    /// Encodes the rest and hands out every frame.
    void Finish();

    /// Encoder frames per stretch (tests make it small).
    static void SetStretchFrames(Int64 frames);

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
