#pragma once

// An immutable run of interleaved 32-bit float frames with a min/max summary, shared by reference
// between the document, its undo history, the clipboard and playback snapshots.

#include "audio_engine/document/sample_memory.h"
#include "vendor_audio/audio_types.h"

#include <memory>
#include <vector>

/// Sample values of a block, in the sample memory pool and left uninitialised on resize.
using TSampleVector = std::vector<float, TSampleAllocator<float>>;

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
    /// A block of silence; full-size ones are shared by every caller.
    static std::shared_ptr<const TSampleBlock> Silence(Integer frames, Integer channels);

    Integer Frames() const { return FFrames; }
    Integer Channels() const { return FChannels; }
    const float *Data() const { return FSamples.data(); }
    const TSampleVector &Samples() const { return FSamples; }
    /// Per bucket of SummaryFrames, per channel: min then max.
    const std::vector<float> &Summary() const { return FSummary; }
    /// Largest absolute value of one channel in the whole block.
    float Peak(Integer channel) const { return FPeaks[static_cast<std::size_t>(channel)]; }
    /// Heap bytes this block holds (for memory accounting).
    std::size_t Bytes() const;

private:
    TSampleBlock() = default;
    TSampleVector FSamples;
    std::vector<float> FSummary;
    std::vector<float> FPeaks;
    Integer FFrames = 0;
    Integer FChannels = 1;
};

using TBlockPtr = std::shared_ptr<const TSampleBlock>;
