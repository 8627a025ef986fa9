#include "audio_engine/editor/block_pipeline.h"

#include "audio_engine/effect_processor.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>

namespace {

class TPipelineRun
{
public:
    TPipelineRun(std::size_t blocks, const std::vector<TPipelineStage> &stages, std::size_t ahead)
        : FStages(stages)
        , FAhead(std::max<std::size_t>(ahead, 1))
        , FStageOf(blocks, 0)
        , FBusy(blocks, false)
        , FNextInOrder(stages.size(), 0)
    {}

    /// A worker: takes the next piece of work that is ready until every block is through or a
    /// stage failed.
    void Work()
    {
        std::unique_lock lock(FLock);
        for (;;) {
            std::size_t block = 0;
            std::size_t stage = 0;
            ++FIdle;
            FWork.wait(lock, [&] { return Stopped() || Pick(block, stage) > 0; });
            --FIdle;
            if (Stopped()) {
                return;
            }
            FBusy[block] = true;
            lock.unlock();
            std::exception_ptr error;
            try {
                FStages[stage].Run(block);
            } catch (...) {
                error = std::current_exception();
            }
            lock.lock();
            FBusy[block] = false;
            if (error) {
                Fail(error);
            } else {
                Advance(block, stage);
            }
            if (Stopped()) {
                FWork.notify_all();
                FDone.notify_one();
                return;
            }
            if (FStageOf[block] == FStages.size()) {
                FDone.notify_one();
            }
            // This worker takes one piece itself; only as many others wake as there is work for
            // (waking them all for every piece cost more than some of the pieces).
            std::size_t b = 0;
            std::size_t st = 0;
            for (std::size_t more = std::min(Pick(b, st), FIdle + 1); more > 1; --more) {
                FWork.notify_one();
            }
        }
    }

    /// The calling thread: reports progress until every block is through or a stage failed.
    void Wait(const std::function<void(std::size_t)> &finished)
    {
        std::size_t reported = 0;
        std::unique_lock lock(FLock);
        for (;;) {
            FDone.wait(lock, [&] { return FError || FFinished != reported; });
            if (FError) {
                return;
            }
            reported = FFinished;
            lock.unlock();
            try {
                if (finished) {
                    finished(reported);
                }
            } catch (...) {
                lock.lock();
                Fail(std::current_exception());
                FWork.notify_all();
                return;
            }
            if (reported == FStageOf.size()) {
                return;
            }
            lock.lock();
        }
    }

    std::exception_ptr Error() const { return FError; }

private:
    bool Stopped() const { return FError || FFinished == FStageOf.size(); }

    /// The pieces of work that are ready, and in `block` and `stage` the one to take next: an
    /// in-order stage's first (they set the pace: one of them waiting is time lost), then the
    /// latest stage first, so that blocks leave the pipeline (and give back their memory) before
    /// new ones enter it.
    std::size_t Pick(std::size_t &block, std::size_t &stage) const
    {
        const std::size_t end = std::min(FStageOf.size(), FOldest + FAhead);
        std::size_t ready = 0;
        const auto note = [&](std::size_t b, std::size_t s) {
            if (ready++ == 0) {
                block = b;
                stage = s;
            }
        };
        for (std::size_t s = FStages.size(); s-- > 0;) {
            const std::size_t b = FNextInOrder[s];
            if (FStages[s].InOrder && b < end && !FBusy[b] && FStageOf[b] == s) {
                note(b, s);
            }
        }
        for (std::size_t s = FStages.size(); s-- > 0;) {
            for (std::size_t b = FOldest; !FStages[s].InOrder && b < end; ++b) {
                if (!FBusy[b] && FStageOf[b] == s) {
                    note(b, s);
                }
            }
        }
        return ready;
    }

    void Advance(std::size_t block, std::size_t stage)
    {
        if (FStages[stage].InOrder) {
            ++FNextInOrder[stage];
        }
        if (++FStageOf[block] == FStages.size()) {
            ++FFinished;
            while (FOldest < FStageOf.size() && FStageOf[FOldest] == FStages.size()) {
                ++FOldest;
            }
        }
    }

    void Fail(std::exception_ptr error)
    {
        if (!FError) {
            FError = std::move(error);
        }
    }

    const std::vector<TPipelineStage> &FStages;
    const std::size_t FAhead;
    std::mutex FLock;
    std::condition_variable FWork;     // workers wait for work
    std::condition_variable FDone;     // the caller waits for finished blocks
    std::size_t FIdle = 0;             // workers waiting
    std::vector<std::size_t> FStageOf; // stages each block has been through
    std::vector<bool> FBusy;
    std::vector<std::size_t> FNextInOrder; // per in-order stage, the block it takes next
    std::size_t FOldest = 0;               // the first block not yet through every stage
    std::size_t FFinished = 0;
    std::exception_ptr FError;
};

} // namespace

std::size_t PipelineCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp<std::size_t>(std::size_t(std::max(allowed, 1)), 1, 8);
}

void RunPipeline(std::size_t blocks,
                 const std::vector<TPipelineStage> &stages,
                 std::size_t ahead,
                 const std::function<void(std::size_t finished)> &finished)
{
    const std::size_t workers = std::min(PipelineCores(), blocks);
    if (workers <= 1 || stages.empty()) {
        for (std::size_t b = 0; b < blocks; ++b) {
            for (const TPipelineStage &stage : stages) {
                stage.Run(b);
            }
            if (finished) {
                finished(b + 1);
            }
        }
        return;
    }
    TPipelineRun run(blocks, stages, ahead);
    std::vector<std::thread> pool;
    try {
        for (std::size_t w = 0; w < workers; ++w) {
            pool.emplace_back([&run] { run.Work(); });
        }
    } catch (const std::system_error &) {
        // No more threads: those started do the work.
        if (pool.empty()) {
            run.Work();
        }
    }
    run.Wait(finished);
    for (std::thread &t : pool) {
        t.join();
    }
    if (run.Error()) {
        std::rethrow_exception(run.Error());
    }
}

namespace {

constexpr Int64 BlockFrames = TSampleBlock::MaxFrames;

/// Frames of block `b` of a run of `frames` frames cut into blocks of BlockFrames.
Integer FramesOf(Int64 frames, std::size_t b)
{
    return Integer(std::min<Int64>(BlockFrames, frames - Int64(b) * BlockFrames));
}

std::size_t BlocksOf(Int64 frames)
{
    return std::size_t((std::max<Int64>(frames, 0) + BlockFrames - 1) / BlockFrames);
}

/// Calls `part(block, a, b, at)` for the part a..b of each block of `audio` that overlaps
/// first..last (within the list), `at` being the part's first frame in the list.
void ForEachPart(const TBlockList &audio,
                 Int64 first,
                 Int64 last,
                 const std::function<void(const TBlockPtr &, Integer, Integer, Int64)> &part)
{
    Int64 start = 0;
    for (const TBlockPtr &b : audio.Blocks()) {
        const Int64 end = start + b->Frames();
        if (start >= last || first >= last) {
            return;
        }
        if (end > first) {
            const Int64 from = std::max(start, first);
            part(b, Integer(from - start), Integer(std::min(end, last) - start), from);
        }
        start = end;
    }
}

} // namespace

TBlockList ChannelsSideBySide(const TBlockList &audio,
                              Int64 first,
                              Int64 last,
                              const std::vector<std::unique_ptr<TEffectProcessor>> &parts,
                              const std::function<void(double)> &progress)
{
    const Integer ch = audio.Channels();
    const std::size_t values = std::size_t(BlockFrames) * std::size_t(ch);
    const Int64 frames = std::max<Int64>(last - first, 0);
    const std::size_t count = BlocksOf(frames);
    std::vector<TSampleVector> samples(count);
    std::vector<TBlockPtr> blocks(count);

    std::vector<TPipelineStage> stages;
    stages.push_back({false, [&](std::size_t b) {
                          TSampleVector v;
                          v.reserve(values); // as the block builder has it: a whole block's room
                          v.resize(std::size_t(FramesOf(frames, b)) * std::size_t(ch));
                          audio.Read(first + Int64(b) * BlockFrames, FramesOf(frames, b), v.data());
                          samples[b] = std::move(v);
                      }});
    for (const std::unique_ptr<TEffectProcessor> &part : parts) {
        stages.push_back({true, [&, p = part.get()](std::size_t b) {
                              p->ProcessInPlace(samples[b].data(), FramesOf(frames, b));
                          }});
    }
    stages.push_back(
        {false, [&](std::size_t b) {
             std::vector<float> summary;
             TSampleBlock::Summarize(samples[b].data(), FramesOf(frames, b), ch, summary);
             blocks[b] = TSampleBlock::Make(std::exchange(samples[b], {}), ch, std::move(summary));
         }});
    // Two blocks per core in flight (a megabyte each in stereo), and one more per channel part.
    RunPipeline(count, stages, 2 * PipelineCores() + parts.size(), [&](std::size_t done) {
        if (progress) {
            progress(double(std::min<Int64>(Int64(done) * BlockFrames, frames))
                     / double(std::max<Int64>(frames, 1)));
        }
    });

    TBlockBuilder builder(ch);
    for (TBlockPtr &b : blocks) {
        builder.Append(std::move(b));
    }
    // An effect that keeps the length holds nothing back; its bookkeeping ends all the same.
    std::vector<float> tail;
    for (const std::unique_ptr<TEffectProcessor> &part : parts) {
        part->Finish(tail);
        if (!tail.empty()) {
            throw EAudioError(audio_result::Unexpected,
                              QStringLiteral("A channel of the effect held frames back."));
        }
    }
    return builder.Take();
}

void VisitPcm16InOrder(const TBlockList &audio,
                       Int64 first,
                       Int64 last,
                       const std::function<void(const std::int16_t *, Integer)> &visit,
                       const std::function<void(double)> &progress)
{
    first = std::clamp<Int64>(first, 0, audio.Frames());
    last = std::clamp<Int64>(last, first, audio.Frames());
    const Int64 frames = last - first;
    const std::size_t count = BlocksOf(frames);
    // Stretches of blocks that hold their samples go to `visit` as they lie (16-bit values) or
    // converted on the way (floats: that costs less than moving them to another core); those
    // with blocks that compute their frames when read are computed and converted first.
    std::vector<bool> direct(count, true);
    bool computed = false;
    ForEachPart(audio, first, last, [&](const TBlockPtr &block, Integer a, Integer b, Int64 at) {
        if (!block->IsPcm16() && block->Data() == nullptr) {
            const auto from = std::ptrdiff_t((at - first) / BlockFrames);
            const auto to = std::ptrdiff_t((at + (b - a) - first - 1) / BlockFrames);
            std::fill(direct.begin() + from, direct.begin() + to + 1, false);
            computed = true;
        }
    });
    if (!computed) {
        Int64 done = 0;
        audio.VisitPcm16(first, last, [&](const std::int16_t *p, Integer n) {
            visit(p, n);
            done += n;
            if (progress) {
                progress(double(done) / double(std::max<Int64>(frames, 1)));
            }
        });
        return;
    }
    std::vector<std::vector<std::int16_t>> converted(count);
    const auto rangeOf = [&](std::size_t b) {
        const Int64 a = first + Int64(b) * BlockFrames;
        return std::pair{a, a + FramesOf(frames, b)};
    };
    const std::vector<TPipelineStage> stages{
        {false,
         [&](std::size_t b) {
             if (direct[b]) {
                 return;
             }
             const auto [a, e] = rangeOf(b);
             std::vector<std::int16_t> v;
             v.reserve(std::size_t(e - a) * std::size_t(audio.Channels()));
             audio.VisitPcm16(a, e, [&](const std::int16_t *p, Integer n) {
                 v.insert(v.end(), p, p + std::size_t(n) * std::size_t(audio.Channels()));
             });
             converted[b] = std::move(v);
         }},
        {true, [&](std::size_t b) {
             const auto [a, e] = rangeOf(b);
             if (direct[b]) {
                 audio.VisitPcm16(a, e, visit);
                 return;
             }
             visit(converted[b].data(), Integer(e - a));
             converted[b] = {};
         }}};
    RunPipeline(count, stages, 2 * PipelineCores(), [&](std::size_t done) {
        if (progress) {
            progress(double(std::min<Int64>(Int64(done) * BlockFrames, frames))
                     / double(std::max<Int64>(frames, 1)));
        }
    });
}

TBlockList
ViewsOnAllCores(const TBlockList &audio,
                Int64 first,
                Int64 last,
                const std::function<TBlockPtr(const TBlockPtr &, Integer, Integer, Int64)> &view)
{
    first = std::clamp<Int64>(first, 0, audio.Frames());
    last = std::clamp<Int64>(last, first, audio.Frames());
    struct TPart
    {
        TBlockPtr Source;
        Integer A, B;
        Int64 Position;
    };
    std::vector<TPart> parts;
    ForEachPart(audio, first, last, [&](const TBlockPtr &block, Integer a, Integer b, Int64 at) {
        parts.push_back({block, a, b, at - first});
    });
    std::vector<TBlockPtr> views(parts.size());
    RunPipeline(parts.size(),
                {{false,
                  [&](std::size_t i) {
                      views[i] = view(parts[i].Source, parts[i].A, parts[i].B, parts[i].Position);
                  }}},
                4 * PipelineCores(),
                {});
    TBlockList out(audio.Channels());
    for (TBlockPtr &v : views) {
        out.Append(std::move(v));
    }
    return out;
}
