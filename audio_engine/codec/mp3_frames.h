#pragma once

// The samples of an MP3 file decoded again from the file's own frames whenever they are wanted,
// so that an open MP3 document keeps none of its 1.27 GB per hour of floats in memory.
//
// A Layer III frame cannot be decoded alone: its data may begin in the frames before it (the bit
// reservoir, at most 511 bytes back), and its output overlaps the two granules before it. Decoded
// from a few frames earlier with a fresh decoder, every frame from the wanted one on comes out as
// the same floats, bit for bit, as in one pass over the whole file; reading starts far enough back
// for both. Decoded pieces stay in a small cache, so reading a block in small pieces (playback)
// decodes it once.
//
// The file's bytes come from a leased mapping (document/leased_file.h): nobody can change them
// while a document reads them.

#include "audio_engine/codec/read_end.h"
#include "audio_engine/document/frame_source.h"
#include "audio_engine/document/leased_file.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

struct AVCodecParameters;

class TMp3Frames final : public TFrameSource
{
public:
    explicit TMp3Frames(std::shared_ptr<const TLeasedFile> file);
    ~TMp3Frames() override;
    TMp3Frames(const TMp3Frames &) = delete;
    TMp3Frames &operator=(const TMp3Frames &) = delete;

    /// Reads the file `fileName` (the file mapped in `file`) from start to end, decoding it as
    /// the file decoder does, and sets `summary` to the min/max summary of all its samples as
    /// TSampleBlock::Summarize makes it of them in order; reports the progress 0..1 to
    /// `progress` now and then, on this thread. The frames are decoded in stretches on every
    /// core, each from a preroll before it, which gives the same samples bit for bit as one
    /// pass; each stretch is summarised as it is decoded, and no samples are kept. A damaged frame
    /// (one with no frame header, that fails to decode, or whose values lie far beyond full scale)
    /// is left out as the file decoder leaves it out, and Skipped says what was; the frames after
    /// it are read again as before. False when the file cannot be read again frame by frame (it
    /// holds no Layer III stream, its frames are not where the container says or change the
    /// stream's shape, or the decoder trims samples anywhere but at the two ends): the caller
    /// then decodes it as usual.
    bool Scan(const QString &fileName,
              std::vector<float> &summary,
              const std::function<void(double)> &progress);
    /// After Scan: the damaged frames it left out (none for a whole file), as the file decoder
    /// counts them.
    TSkippedParts Skipped() const;

    Integer SampleRate() const { return FRate; }
    Integer Channels() const override { return FChannels; }
    Int64 Frames() const override { return FFrames; }
    void ReadFrames(Int64 first, Integer count, float *out) const override;

    /// Frames decoded before a frame of the file is wanted (the minimum; more where the frames
    /// are small).
    static constexpr int PrerollFrames = 4;

private:
    struct TDecoder;
    struct TPiece
    {
        Int64 First = -1; // stream sample of the first frame held
        Int64 Count = 0;
        std::vector<float> Samples;
        std::uint64_t Used = 0;
    };
    struct TPacket
    {
        std::int64_t Pos = 0;
        int Size = 0;
        Int64 First = 0; // stream sample the frame's output begins with
        /// Damaged: decoded as the file decoder decodes it, but none of its output is taken.
        bool Damaged = false;
        Int64 Dropped = 0; // frames of output left out for their values (0: it gave none)
    };
    /// What the first pass found of a frame it did not yet know to be damaged.
    struct TFound
    {
        bool Failed = false; // it failed to decode
        Int64 Dropped = 0;   // frames of output whose values lie far beyond full scale
    };
    /// A trim the container asks of the decoder for one frame (its side data as it stands).
    struct TTrim
    {
        std::size_t Packet = 0;
        std::vector<std::uint8_t> Bytes;
    };
    /// A bucket of the summary that a stretch of the first pass shares with the one before or
    /// after it: its min/max pairs over the stretch's frames in it.
    struct TEdge
    {
        std::size_t Bucket = 0;
        float Pairs[4] = {}; // min and max of each channel
    };
    /// The buckets a stretch of the first pass shares (its buckets wholly inside it go straight
    /// to the summary).
    struct TStretch
    {
        std::vector<TEdge> Edges;
    };
    class TSummarizer;
    /// The first packet to decode so that `target` and every packet after it come out as in one
    /// pass over the file.
    std::size_t PrerollStart(std::size_t target) const;
    /// Decodes packets [begin, end) as the first pass does and summarises their samples into
    /// `summary` (document frame 0 is stream sample FStart) and `stretch`, counting each
    /// packet's samples in `delivered` and noting in `found` each frame that turns out damaged
    /// (after which the summary no longer holds); false when the stream cannot be read so.
    bool DecodeStretch(const AVCodecParameters *parameters,
                       const std::vector<TTrim> &trims,
                       std::size_t begin,
                       std::size_t end,
                       std::vector<float> &summary,
                       TStretch &stretch,
                       std::vector<Int64> &delivered,
                       std::vector<TFound> &found) const;
    /// Decodes every packet in stretches on several threads into `summary`.
    bool DecodeStretches(const AVCodecParameters *parameters,
                         const std::vector<TTrim> &trims,
                         std::vector<Int64> &delivered,
                         std::vector<TFound> &found,
                         std::vector<float> &summary,
                         const std::function<void(double)> &progress) const;
    /// The samples of every frame, decoded once over the index as it stands: false when they
    /// cannot be read so; `newDamage` tells whether a frame not yet known to be damaged turned
    /// out to be (and is now marked so, the summary then to be made again).
    bool Summarize(const AVCodecParameters *parameters,
                   const std::vector<TTrim> &trims,
                   std::vector<float> &summary,
                   const std::function<void(double)> &progress,
                   bool &newDamage);
    /// Sets each frame's first stream sample from the ones before it (a damaged one gives none).
    void PlaceFrames();
    /// True for a damaged last frame that the file's end breaks off: a file cut short, which the
    /// file decoder reads (it tells how much is missing).
    bool TornAtTheEnd(std::size_t packet) const;
    /// The stream sample of the first sample the decoder gives from the start of the file (the
    /// trims at the front take the ones before it); -1 when none comes within the first
    /// stretch.
    Int64 FirstGiven(const AVCodecParameters *parameters, const std::vector<TTrim> &trims) const;
    /// Samples per channel the packet decodes to.
    Int64 SamplesOf(std::size_t packet) const;
    /// The packet whose output holds stream sample `sample`.
    std::size_t PacketAt(Int64 sample) const;
    /// Decodes from the packet holding `sample` on into `piece` (at least `count` frames, or to
    /// the end). The caller holds FLock.
    void DecodePiece(Int64 sample, Int64 count, TPiece &piece) const;

    std::shared_ptr<const TLeasedFile> FFile;
    QString FFileName;
    std::vector<TPacket> FPackets;
    Int64 FFrameSamples = 0;  // samples of one frame of the stream
    Int64 FStreamSamples = 0; // every frame's output, untrimmed
    Int64 FStart = 0;         // stream sample of frame 0 of the document
    Int64 FFrames = 0;
    Integer FRate = 0;
    Integer FChannels = 0;

    // Reading again, one reader at a time.
    mutable std::mutex FLock;
    mutable std::unique_ptr<TDecoder> FDecoder;
    mutable std::vector<TPiece> FPieces;
    mutable std::uint64_t FUses = 0;
};
