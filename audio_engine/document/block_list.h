#pragma once

// A document's audio: an ordered list of shared blocks. A copy shares the whole list (copied on
// the next append), so a snapshot for undo costs nothing; a slice or a splice costs the number of
// blocks, never the number of samples; only the (at most two) blocks cut by a range boundary are
// copied.

#include "audio_engine/document/sample_block.h"

#include <functional>

class TBlockList
{
public:
    explicit TBlockList(Integer channels = 2)
        : FChannels(channels)
    {}

    Integer Channels() const { return FChannels; }
    Int64 Frames() const { return FData && !FData->Starts.empty() ? FData->Starts.back() : 0; }
    bool Empty() const { return Blocks().empty(); }
    const std::vector<TBlockPtr> &Blocks() const;

    void Append(TBlockPtr block);
    void Append(const TBlockList &other);

    /// Frames first..last (clamped), sharing every block that lies wholly inside.
    TBlockList Slice(Int64 first, Int64 last) const;
    /// This list with first..last replaced by `with` (same channel count); small pieces at the two
    /// seams are merged with their neighbours so edits do not fragment the list.
    TBlockList Replaced(Int64 first, Int64 last, const TBlockList &with) const;
    TBlockList Inserted(Int64 at, const TBlockList &with) const { return Replaced(at, at, with); }
    /// Frames first..last (clamped) multiplied by one factor per channel and clipped at full
    /// scale, as gain views of this list's blocks (TSampleBlock::Scaled): no sample is copied.
    TBlockList Scaled(Int64 first, Int64 last, const std::vector<float> &gains) const;
    /// Frames first..last (clamped) as `map` makes them (frame `first` is the first of its input),
    /// as map views of this list's blocks (TSampleBlock::Mapped): no sample is copied.
    TBlockList Mapped(Int64 first, Int64 last, const std::shared_ptr<const TFrameMap> &map) const;
    /// Frames of first..last that gain or map views hold: those a further gain or map writes out
    /// as samples.
    Int64 ScaledFrames(Int64 first, Int64 last) const;

    /// Copies frames first..first+count (clamped to the list) interleaved into `out`; returns the
    /// frames copied.
    Int64 Read(Int64 first, Int64 count, float *out) const;
    /// Calls `visit(data, frames)` for each run of frames of first..last in order.
    void
    Visit(Int64 first, Int64 last, const std::function<void(const float *, Integer)> &visit) const;
    /// Calls `visit(data, frames)` for each run of frames of first..last in order, as 16-bit
    /// values: a 16-bit block's own (a view of a mapped file's copied from the file), the others'
    /// floats as a 16-bit file stores them (scaled by 32768, rounded to the nearest, clipped at
    /// full scale, NaN as 0).
    void VisitPcm16(Int64 first,
                    Int64 last,
                    const std::function<void(const std::int16_t *, Integer)> &visit) const;
    /// Largest absolute sample per channel over first..last (whole blocks answer from their
    /// summary).
    std::vector<float> Peaks(Int64 first, Int64 last) const;
    /// Heap bytes of the distinct blocks, with those that gain views keep alive.
    std::size_t Bytes() const;

private:
    /// Calls `visit(block, a, b)` for the part a..b of each block that overlaps first..last.
    void Walk(Int64 first,
              Int64 last,
              const std::function<void(const TBlockPtr &, Integer, Integer)> &visit) const;
    /// Index of the block holding frame `frame` (frame < Frames()).
    std::size_t BlockAt(Int64 frame) const;
    struct TData
    {
        std::vector<TBlockPtr> Blocks;
        std::vector<Int64> Starts; // end frame of each block (prefix sums)
    };
    /// The list's own data, cloned first when another list shares it.
    TData &Own();
    const std::vector<Int64> &Starts() const;
    Integer FChannels;
    std::shared_ptr<TData> FData;
};

/// Collects streamed frames into full blocks, summarising them as they arrive.
class TBlockBuilder
{
public:
    /// Frames worth filling through Space at a time: small enough to be summarised while still in
    /// the cache, a whole number of summary buckets.
    static constexpr Integer PieceFrames = 16 * TSampleBlock::SummaryFrames;

    explicit TBlockBuilder(Integer channels);
    void Write(const float *frames, Int64 count);
    /// Room for up to `frames` frames at the end of the block being filled (fewer when the block
    /// is nearly full); fill it, then Commit the frames written.
    float *Space(Integer &frames);
    void Commit(Integer frames);
    /// The same for 16-bit samples, kept as 16-bit blocks (see sample_block.h).
    std::int16_t *SpacePcm16(Integer &frames);
    void CommitPcm16(Integer frames);
    /// Appends a ready block (flushing what is pending first).
    void Append(TBlockPtr block);
    Int64 Frames() const
    {
        return FList.Frames() + Int64(FPending.size() + FPending16.size()) / FChannels;
    }
    TBlockList Take();

private:
    template<class V>
    typename V::value_type *SpaceIn(V &pending, Integer &frames);
    template<class V>
    void CommitIn(V &pending, Integer frames);
    /// Summarises the pending frames from FSummarized up to `frames`.
    template<class V>
    void SummarizeTo(const V &pending, Integer frames);
    void Flush();
    Integer FChannels;
    TSampleVector FPending;
    TPcm16Vector FPending16;
    std::vector<float> FSummary; // of the pending samples' first FSummarized frames
    Integer FSummarized = 0;
    Integer FSpaceFrames = 0;
    TBlockList FList;
};
