#pragma once

// An immutable run of interleaved frames with a min/max summary, shared by reference between the
// document, its undo history, the clipboard and playback snapshots.
//
// Samples are 32-bit floats, except in blocks opened from 16-bit PCM files and not changed since
// (cut or joined, they stay so): those keep the file's 16-bit values in half the memory, and every
// reader sees them as floats (value / 32768, as a conversion gives), so nothing outside the block
// tells them apart. Opening an hour of 16-bit stereo that way needs 635 MB of new memory instead
// of 1.27 GB; on the machines measured, new memory cost far more than decoding (1.5 to 4.5 s of
// system time per GB, against 0.6 s of user time for the whole hour), while reading 16-bit values
// back as floats costs no more than reading floats.
//
// For the same reason a plain gain (amplify, normalize) makes gain views of the blocks it covers:
// blocks that read their source's frames and multiply and clip them on the way out, bit for bit
// as the effects compute them, so the first gain of a session costs no new sample memory either.
//
// Fades, drawn envelopes and the stereo mix, whose output frames each depend on their input frame
// and its place alone, make map views the same way (see Mapped): a fade over ten minutes of
// stereo would otherwise write 212 MB of new memory, which on the machines measured costs several
// times the fade itself.
//
// Blocks opened from an MP3 file keep no samples at all: they read their frames from the file,
// decoded again whenever they are wanted (document/frame_source.h); an hour of MP3 is 1.27 GB of
// floats, while decoding a block again takes about a millisecond.

#include "audio_engine/document/frame_map.h"
#include "audio_engine/document/frame_source.h"
#include "audio_engine/document/sample_memory.h"
#include "vendor_audio/audio_types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TMappedWave;

/// Sample values of a block, in the sample memory pool and left uninitialised on resize.
using TSampleVector = std::vector<float, TSampleAllocator<float>>;
using TPcm16Vector = std::vector<std::int16_t, TSampleAllocator<std::int16_t>>;

class TSampleBlock
{
public:
    /// Frames a full block holds; edits split and merge blocks but never grow one past this.
    static constexpr Integer MaxFrames = 65536;
    /// Frames summarised by one min/max pair of the display summary.
    static constexpr Integer SummaryFrames = 256;

    /// Takes `samples` (frames x channels values) and builds the summary.
    static std::shared_ptr<const TSampleBlock> Make(TSampleVector samples, Integer channels);
    /// Takes `samples` with their summary, already made by Summarize over every frame.
    static std::shared_ptr<const TSampleBlock>
    Make(TSampleVector samples, Integer channels, std::vector<float> summary);
    /// Appends the summary of `frames` frames to `summary`: one min/max pair per channel for each
    /// SummaryFrames frames, the last bucket taking what is left. A block summarised in pieces
    /// gives the same summary when every piece but the last is a whole number of buckets.
    static void
    Summarize(const float *samples, Int64 frames, Integer channels, std::vector<float> &summary);
    /// Min then max of each channel over `frames` interleaved frames (at least one) to `out`, as
    /// Summarize finds them for a bucket: a bucket's pair is also the min of the mins and max of
    /// the maxes of its parts.
    static void MinMaxOf(const float *samples, Integer frames, Integer channels, float *out);
    /// Takes 16-bit `samples` with their summary, made by the Summarize below.
    static std::shared_ptr<const TSampleBlock>
    MakePcm16(TPcm16Vector samples, Integer channels, std::vector<float> summary);
    /// A 16-bit block over `frames` frames at `samples`, memory that `owner` keeps alive (a mapped
    /// file, see mapped_wave.h), with its summary; parts of it stay views of the same memory.
    static std::shared_ptr<const TSampleBlock> MakePcm16View(std::shared_ptr<const void> owner,
                                                             const std::int16_t *samples,
                                                             Integer frames,
                                                             Integer channels,
                                                             std::vector<float> summary);
    /// The same over the samples of a mapped file (`samples` within `wave`'s): such a block can
    /// also copy its values without touching the mapping's pages (CopyPcm16).
    static std::shared_ptr<const TSampleBlock>
    MakePcm16View(const std::shared_ptr<const TMappedWave> &wave,
                  const std::int16_t *samples,
                  Integer frames,
                  Integer channels,
                  std::vector<float> summary);
    /// The summary of 16-bit samples, as Summarize makes it of the same samples as floats.
    static void Summarize(const std::int16_t *samples,
                          Int64 frames,
                          Integer channels,
                          std::vector<float> &summary);
    /// A block of `frames` frames read from `source` from frame `first` on (within it), with its
    /// summary; parts of it read the same source.
    static std::shared_ptr<const TSampleBlock>
    MakeSourceView(std::shared_ptr<const TFrameSource> source,
                   Int64 first,
                   Integer frames,
                   std::vector<float> summary);
    /// A block of silence; full-size ones are shared by every caller.
    static std::shared_ptr<const TSampleBlock> Silence(Integer frames, Integer channels);
    /// Frames first..last of `source` (within it), each value multiplied by the factor of its
    /// channel and clipped at full scale, exactly as amplify and normalize compute it (one factor
    /// per channel in `gains`). Over a block of its own samples this is a view that keeps `source`
    /// alive and computes the values as they are read, so a gain costs no new sample memory;
    /// over a block that is itself such a view the values are computed into a new float block,
    /// since two clipped gains in a row are not one gain.
    static std::shared_ptr<const TSampleBlock>
    Scaled(const std::shared_ptr<const TSampleBlock> &source,
           Integer first,
           Integer last,
           const std::vector<float> &gains);

    /// Frames first..last of `source` (within it) as `map` makes them, the first of them frame
    /// `position` of the map's input. Like Scaled: a view over a block of its own samples, a new
    /// float block over a view.
    static std::shared_ptr<const TSampleBlock>
    Mapped(const std::shared_ptr<const TSampleBlock> &source,
           Integer first,
           Integer last,
           std::shared_ptr<const TFrameMap> map,
           Int64 position);

    Integer Frames() const { return FFrames; }
    Integer Channels() const { return FChannels; }
    /// True for a block holding 16-bit values (see above).
    bool IsPcm16() const { return FPcm16Data != nullptr; }
    /// The 16-bit values of a 16-bit block, frames x channels; nullptr for every other block.
    const std::int16_t *Pcm16Data() const { return FPcm16Data; }
    /// True for a 16-bit view of a mapped file, whose values cost less to copy from the file than
    /// to read from the mapping where many are wanted once (a save): see leased_file.h.
    bool ViewsMappedFile() const { return FWave != nullptr; }
    /// Copies the 16-bit values of frames first..first+count (within the block) of a 16-bit block
    /// to `out`, a view of a mapped file from the file itself.
    void CopyPcm16(Integer first, Integer count, std::int16_t *out) const;
    /// The block whose samples a gain or map view (see Scaled, Mapped) reads; nullptr for every
    /// other block.
    const TSampleBlock *Source() const { return FSource.get(); }
    /// True for a block that reads its frames from a frame source (see MakeSourceView).
    bool ReadsSource() const { return FFrameSource != nullptr; }
    /// The float values, frames x channels; nullptr for a 16-bit block, a gain view or a block
    /// reading a frame source (read those with Read).
    const float *Data() const
    {
        return IsPcm16() || FSource || FFrameSource ? nullptr : FSamples.data();
    }
    /// Copies frames first..first+count (within the block) to `out` as floats.
    void Read(Integer first, Integer count, float *out) const;
    /// Lowest and highest value of each channel over frames first..last (clamped to the block)
    /// as Read gives them: `out` gets min then max per channel, zeros when the range is empty.
    void MinMax(Integer first, Integer last, float *out) const;
    /// Frames first..last (within the block) as a block of the same kind.
    std::shared_ptr<const TSampleBlock> Part(Integer first, Integer last) const;
    /// This block followed by `next` (same channels) as one block, 16-bit when both are.
    std::shared_ptr<const TSampleBlock> JoinedWith(const TSampleBlock &next) const;
    /// Per bucket of SummaryFrames, per channel: min then max.
    const std::vector<float> &Summary() const { return FSummary; }
    /// Largest absolute value of one channel in the whole block.
    float Peak(Integer channel) const { return FPeaks[static_cast<std::size_t>(channel)]; }
    /// Heap bytes this block holds (for memory accounting).
    std::size_t Bytes() const;

private:
    TSampleBlock() = default;
    /// A 16-bit view of `owner`'s memory, `wave` when that is a mapped file.
    static std::shared_ptr<const TSampleBlock> Pcm16View(std::shared_ptr<const void> owner,
                                                         const TMappedWave *wave,
                                                         const std::int16_t *samples,
                                                         Integer frames,
                                                         Integer channels,
                                                         std::vector<float> summary);
    /// Frames first..last of `source` through `apply` (values, frames): over a block of its own
    /// samples a view of them, which `complete` makes a gain or map view; over a view, a new
    /// float block of the values.
    static std::shared_ptr<const TSampleBlock>
    View(const std::shared_ptr<const TSampleBlock> &source,
         Integer first,
         Integer last,
         const std::function<void(float *, Integer)> &apply,
         const std::function<void(TSampleBlock &)> &complete);
    /// Sets the channels, summary and peaks.
    void TakeSummary(Integer channels, std::vector<float> summary);
    /// The summary of a gain view, from its source's summary where that gives the same values.
    std::vector<float> ScaledSummary() const;
    /// Appends the summary of frames `from`..end (a whole number of buckets in) to `summary`,
    /// from the values as Read gives them, a few buckets at a time.
    void SummarizeByReading(Integer from, std::vector<float> &summary) const;
    TSampleVector FSamples;
    TPcm16Vector FPcm16;                     // 16-bit values the block owns, or
    std::shared_ptr<const void> FPcm16Owner; // what keeps the 16-bit values of a view alive
    const std::int16_t *FPcm16Data = nullptr;
    const TMappedWave *FWave = nullptr;          // the mapped file FPcm16Owner is, if it is one
    std::shared_ptr<const TSampleBlock> FSource; // a gain view's samples: FSource's frames
    Integer FSourceFirst = 0;                    // from FSourceFirst on,
    std::vector<float> FGains;                   // times these factors, clipped,
    std::shared_ptr<const TFrameMap> FMap;       // or through this map,
    Int64 FMapFirst = 0;                         // as its input from this frame on
    std::shared_ptr<const TFrameSource> FFrameSource; // or frames read from a source,
    Int64 FFrameSourceFirst = 0;                      // from this frame on
    std::vector<float> FSummary;
    std::vector<float> FPeaks;
    Integer FFrames = 0;
    Integer FChannels = 1;
};

using TBlockPtr = std::shared_ptr<const TSampleBlock>;
