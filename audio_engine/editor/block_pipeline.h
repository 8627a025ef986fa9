#pragma once

// Internal to the editor engine's sources: runs the blocks of a long operation through a row of
// stages on every core the process may use. A stage is either in order (one block at a time, in
// the blocks' order: an effect that carries its state from block to block, the file being
// written) or free (any block that has passed the stages before it, on any thread: reading the
// source, converting samples, summarising the result). While the effect works on one block, the
// next ones are read and the last ones summarised, so the effect's own time is nearly all that is
// waited for.

#include "audio_engine/document/block_list.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TEffectProcessor;

struct TPipelineStage
{
    bool InOrder = false;
    /// Does the stage's work on one block (0-based); may throw.
    std::function<void(std::size_t block)> Run;
};

/// Runs `blocks` blocks through `stages` in turn, with at most `ahead` blocks past the oldest
/// unfinished one under way (the memory the blocks in flight hold), and calls `finished` on the
/// calling thread with the number of blocks through every stage each time it grows (progress). The
/// first exception of a stage, or of `finished`, stops the run: the call waits for the stages
/// under way and throws it. Runs everything on the calling thread when there is one block or one
/// core.
void RunPipeline(std::size_t blocks,
                 const std::vector<TPipelineStage> &stages,
                 std::size_t ahead,
                 const std::function<void(std::size_t finished)> &finished);

/// The cores the process may run on (at least 1, at most 8).
std::size_t PipelineCores();

/// Frames first..last of `audio` through a processor that keeps the length (KeepsLength), as new
/// blocks of TSampleBlock::MaxFrames frames from `first` on, exactly as feeding it the frames in
/// order gives them: the blocks are read and summarised on every core while the processor (or,
/// when it has ChannelParts, each channel's part on a core of its own) works through them in
/// order; the processor is finished and what it held back appended. `progress` hears the share
/// done on the calling thread.
TBlockList ProcessedInPlace(const TBlockList &audio,
                            Int64 first,
                            Int64 last,
                            TEffectProcessor &processor,
                            const std::function<void(double)> &progress);

/// Calls `visit` with frames first..last of `audio` as 16-bit values, in order and in runs as
/// TBlockList::VisitPcm16 gives them; the runs that need converting (float blocks, gain and map
/// views, whose effect is computed as they are read) are converted on every core ahead of
/// `visit`, which runs on one thread at a time but not necessarily the calling one. `progress`
/// hears the share done on the calling thread.
void VisitPcm16InOrder(const TBlockList &audio,
                       Int64 first,
                       Int64 last,
                       const std::function<void(const std::int16_t *, Integer)> &visit,
                       const std::function<void(double)> &progress);

/// Frames first..last of `audio` as `view(block, a, b, position)` makes each part a..b of a block
/// (TSampleBlock::Mapped or Scaled; `position` counts from `first`), the parts made on every core:
/// each view summarises its frames by computing them.
TBlockList ViewsOnAllCores(
    const TBlockList &audio,
    Int64 first,
    Int64 last,
    const std::function<TBlockPtr(const TBlockPtr &, Integer, Integer, Int64)> &view);
