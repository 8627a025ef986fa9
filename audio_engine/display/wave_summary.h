#pragma once

// The extent (lowest and highest sample) of any stretch of a document per channel, for drawing
// its waveform at any zoom. It answers from four levels: one min/max pair per block of up to
// 65536 frames and one per 4096 frames of each block (both kept here, made only for blocks an
// edit brought in), the blocks' own summaries of 256 frames per pair, and the samples themselves
// at the two ragged ends of a stretch. A stretch therefore costs at most some thirty pairs per
// block it cuts into and the samples of two partial buckets, however long the document is; and a
// ragged end goes a level finer only when the unit around it reaches past the extent found so
// far, so that a long stretch (a pixel column of an hour) mostly needs no more than the pairs
// kept here, while the blocks' summaries and samples lie all over the memory.

#include "audio_engine/document/block_list.h"

#include <vector>

struct TMinMax
{
    float Min = 0.0f;
    float Max = 0.0f;
};

class TWaveSummary
{
public:
    /// Frames of one pair of the middle level: a whole number of the blocks' summary buckets.
    static constexpr Integer MidFrames = 16 * TSampleBlock::SummaryFrames;
    static constexpr Integer MidPerBlock = TSampleBlock::MaxFrames / MidFrames;

    /// Follows the document's audio; cheap when it has not changed since the last call.
    void Update(const TBlockList &audio);
    /// Lets go of the audio (before a new document is opened, so two need not be held at once).
    void Clear();
    Integer Channels() const { return FAudio.Channels(); }
    /// Changes each time Update finds different audio; no two summaries share a revision.
    quint64 Revision() const { return FRevision; }
    Int64 Frames() const { return FAudio.Frames(); }
    /// Lowest and highest value of every channel over frames first..last (last exclusive,
    /// clamped); `out` gets one pair per channel, zeros for an empty stretch.
    void Extent(Int64 first, Int64 last, std::vector<TMinMax> &out) const;
    /// Copies frames first..first+count into `out` (interleaved floats); returns the count read.
    Int64 Read(Int64 first, Int64 count, float *out) const
    {
        return FAudio.Read(first, count, out);
    }
    /// Bytes of the display summaries: the blocks' own and the pairs kept here.
    std::size_t SummaryBytes() const;

private:
    TBlockList FAudio;               // shares the document's list: its identity tells changes
    const void *FIdentity = nullptr; // the list data the index below was made for
    quint64 FRevision = NewRevision();
    static quint64 NewRevision();
    std::vector<Int64> FStarts;       // first frame of each block, then the total
    std::vector<TMinMax> FBlockPairs; // per block, per channel
    std::vector<TMinMax> FMidPairs;   // per block MidPerBlock groups, each per channel
};
