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

/// Frames first..last of `audio` through the channel parts of a processor that keeps the length
/// (TEffectProcessor::ChannelParts, each part a core of its own, working through the blocks in
/// order one after the other), as new blocks of TSampleBlock::MaxFrames frames from `first` on:
/// exactly the samples of the whole processor fed the frames in order. The blocks are read and
/// summarised on the other cores. `progress` hears the share done on the calling thread.
TBlockList ChannelsSideBySide(const TBlockList &audio,
                              Int64 first,
                              Int64 last,
                              const std::vector<std::unique_ptr<TEffectProcessor>> &parts,
                              const std::function<void(double)> &progress);

/// Calls `visit` with frames first..last of `audio` as 16-bit values, in order, as
/// TBlockList::VisitPcm16 gives them. Where blocks compute their frames as they are read (gain
/// and map views, frames decoded again from a file), the stretches that hold them are computed
/// and converted on every core ahead of `visit`, which then runs on one thread at a time but not
/// necessarily the calling one. `progress` hears the share done on the calling thread.
void VisitPcm16InOrder(const TBlockList &audio,
                       Int64 first,
                       Int64 last,
                       const std::function<void(const std::int16_t *, Integer)> &visit,
                       const std::function<void(double)> &progress);

/// Frames first..last of `audio` as `view(block, a, b, position)` makes each part a..b of a block
/// (TSampleBlock::Mapped or Scaled; `position` counts from `first`), the parts made on every core:
/// each view summarises its frames by computing them.
TBlockList
ViewsOnAllCores(const TBlockList &audio,
                Int64 first,
                Int64 last,
                const std::function<TBlockPtr(const TBlockPtr &, Integer, Integer, Int64)> &view);
