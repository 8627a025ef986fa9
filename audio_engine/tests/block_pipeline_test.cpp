// The editor's block pipeline: in-order stages see the blocks one at a time in order, after the
// stages before them; every block passes every stage once; progress rises to the count on the
// calling thread; the first exception of any stage stops the run and reaches the caller.
#include "audio_engine/editor/block_pipeline.h"

#include <gtest/gtest.h>

#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

struct TTrace
{
    std::mutex Lock;
    std::vector<std::vector<int>> Passed; // per block, the stages in the order they ran
    std::vector<std::size_t> InOrder;     // blocks in the order the in-order stage saw them
};

std::vector<TPipelineStage> TracedStages(TTrace &trace, std::size_t throwAt, int throwingStage)
{
    std::vector<TPipelineStage> stages;
    for (int s = 0; s < 4; ++s) {
        const bool inOrder = s == 1 || s == 2;
        stages.push_back({inOrder, [&trace, s, inOrder, throwAt, throwingStage](std::size_t b) {
                              if (b == throwAt && s == throwingStage) {
                                  throw std::runtime_error("stage failed");
                              }
                              const std::lock_guard guard(trace.Lock);
                              trace.Passed[b].push_back(s);
                              if (inOrder && s == 1) {
                                  trace.InOrder.push_back(b);
                              }
                          }});
    }
    return stages;
}

} // namespace

TEST(BlockPipeline, EveryBlockPassesEveryStageInTurnAndInOrderStagesKeepTheOrder)
{
    for (const std::size_t blocks : {std::size_t(0), std::size_t(1), std::size_t(300)}) {
        TTrace trace;
        trace.Passed.resize(blocks);
        std::vector<std::size_t> progress;
        const std::thread::id caller = std::this_thread::get_id();
        RunPipeline(blocks, TracedStages(trace, blocks, -1), 5, [&](std::size_t done) {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            progress.push_back(done);
        });
        for (std::size_t b = 0; b < blocks; ++b) {
            EXPECT_EQ(trace.Passed[b], (std::vector<int>{0, 1, 2, 3})) << "block " << b;
        }
        ASSERT_EQ(trace.InOrder.size(), blocks);
        for (std::size_t b = 0; b < blocks; ++b) {
            EXPECT_EQ(trace.InOrder[b], b);
        }
        EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
        EXPECT_EQ(progress.empty() ? 0 : progress.back(), blocks);
    }
}

TEST(BlockPipeline, TheFirstFailureStopsTheRunAndReachesTheCaller)
{
    for (const int stage : {0, 2, 3}) {
        TTrace trace;
        trace.Passed.resize(300);
        EXPECT_THROW(RunPipeline(300, TracedStages(trace, 40, stage), 5, {}), std::runtime_error)
            << "stage " << stage;
        // Nothing runs far past the failure: at most the blocks already under way.
        EXPECT_LT(trace.InOrder.size(), 40u + 5u + 1u);
        EXPECT_TRUE(trace.Passed[299].empty());
    }
    // A progress report that throws ends the run the same way.
    EXPECT_THROW(RunPipeline(300,
                             {{false, [](std::size_t) {}}},
                             5,
                             [](std::size_t done) {
                                 if (done >= 3) {
                                     throw std::runtime_error("progress failed");
                                 }
                             }),
                 std::runtime_error);
}
