#pragma once

// Encodes OGG Vorbis and WMA on every core. The samples are cut into stretches that start on a
// grid every block layout of the encoder shares (a multiple of its longest block); each stretch is
// encoded by an encoder of its own, from the stretch's first sample on and past its end into the
// next stretch. An encoder that starts on that grid soon writes the very packets, byte for byte,
// at the very positions, that an encoder which has run from the start writes (its analysis looks
// only a few blocks back), so two runs are joined at the last packet of the later run that is
// identical to the earlier run's packet at the same position: the decoder then sees one
// encoder's stream, and the windows that overlap at the join are those of one encoding. Where no
// such packet comes before the earlier run's samples end (a transient moved the stream's blocks
// off the grid, and none has brought them back), the earlier run's encoder, kept open, goes on
// into the later run's samples itself until the two meet, or through them all: one encoder's
// stream too. Encoders of
// the same settings write the same headers, byte for byte; a run whose headers differ from the
// file's is not joined.

#include "audio_engine/codec/ffmpeg_support.h"

#include <functional>
#include <memory>

class TPacketStretchEncoder
{
public:
    /// Opens an encoder set up as the file's own one.
    using TOpen = std::function<std::unique_ptr<AVCodecContext, TAvCodecFree>()>;
    /// Takes the stream's packets in order, with the encoder's time stamps (on the thread that
    /// calls Write and Finish); it may take the packet's data.
    using TOut = std::function<void(AVPacket &packet)>;

    /// Joins made and runs gone on in the earlier run's encoder, since the process started.
    struct TCounts
    {
        Int64 Joined = 0;
        Int64 Continued = 0;
    };

    /// `stream` is the encoder whose headers the file carries; `open` opens encoders like it.
    TPacketStretchEncoder(const AVCodecContext &stream, TOpen open, Integer channels, TOut out);
    ~TPacketStretchEncoder();
    TPacketStretchEncoder(const TPacketStretchEncoder &) = delete;
    TPacketStretchEncoder &operator=(const TPacketStretchEncoder &) = delete;

    /// Whether the encoder's frames fit the stretches' grid.
    static bool Takes(const AVCodecContext &codec);

    /// Takes `count` interleaved frames, already within full scale.
    void Write(const float *frames, Integer count);
    /// Encodes the rest and hands out every packet.
    void Finish();

    static TCounts Counts();
    /// Samples per stretch and samples a run encodes past its stretch, both rounded up to the
    /// grid (tests make them small).
    static void SetStretchSamples(Int64 stretch, Int64 overlap);

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
