// The shared block list: slices share whole blocks, splices merge small pieces at their seams,
// copies share the list, peaks answer from the summaries.

#include "audio_engine/document/block_list.h"

#include <gtest/gtest.h>

namespace {

TBlockList Counting(Int64 frames)
{
    TBlockBuilder b(1);
    std::vector<float> v(static_cast<std::size_t>(frames));
    for (Int64 i = 0; i < frames; ++i) {
        v[std::size_t(i)] = float(i);
    }
    b.Write(v.data(), frames);
    return b.Take();
}

std::vector<float> All(const TBlockList &l)
{
    std::vector<float> v(static_cast<std::size_t>(l.Frames()));
    l.Read(0, l.Frames(), v.data());
    return v;
}

} // namespace

TEST(BlockList, SlicesShareInnerBlocksAndCopiesShareTheList)
{
    const TBlockList l = Counting(4 * TSampleBlock::MaxFrames + 10);
    ASSERT_EQ(l.Blocks().size(), 5u);
    const TBlockList s = l.Slice(100, 3 * TSampleBlock::MaxFrames + 5);
    ASSERT_EQ(s.Blocks().size(), 4u);
    EXPECT_EQ(s.Blocks()[1].get(), l.Blocks()[1].get()); // shared, not copied
    EXPECT_EQ(s.Blocks()[2].get(), l.Blocks()[2].get());
    EXPECT_EQ(All(s).front(), 100.0f);
    EXPECT_EQ(All(s).back(), float(3 * TSampleBlock::MaxFrames + 4));

    TBlockList copy = l;
    EXPECT_EQ(&copy.Blocks(), &l.Blocks());
    copy.Append(TSampleBlock::Silence(10, 1));
    EXPECT_NE(&copy.Blocks(), &l.Blocks()); // the append copied the list, not the samples
    EXPECT_EQ(l.Frames(), 4 * TSampleBlock::MaxFrames + 10);
    EXPECT_EQ(copy.Blocks()[0].get(), l.Blocks()[0].get());
}

TEST(BlockList, SplicesKeepTheSamplesAndDoNotFragment)
{
    TBlockList l = Counting(3 * TSampleBlock::MaxFrames);
    // Many tiny edits at one place would leave tiny blocks without the seam merging.
    for (int i = 0; i < 200; ++i) {
        const TBlockList piece = l.Slice(1000 + i, 1001 + i);
        l = l.Replaced(5000, 5001, piece);
    }
    EXPECT_EQ(l.Frames(), 3 * TSampleBlock::MaxFrames);
    EXPECT_LE(l.Blocks().size(), 6u);
    EXPECT_EQ(All(l)[5000], 1199.0f);
    EXPECT_EQ(All(l)[4999], 4999.0f);
    EXPECT_EQ(All(l)[5001], 5001.0f);

    const TBlockList inserted = l.Inserted(0, Counting(3));
    EXPECT_EQ(All(inserted)[2], 2.0f);
    EXPECT_EQ(All(inserted)[3], 0.0f);
    EXPECT_EQ(inserted.Replaced(0, inserted.Frames(), TBlockList(1)).Frames(), 0);
}

TEST(BlockList, PeaksFromSummariesAndPartialBlocks)
{
    TBlockBuilder b(2);
    std::vector<float> v(2 * 100000, 0.0f);
    v[2 * 70000] = -0.75f; // left, inside the second block
    v[2 * 10 + 1] = 0.5f;  // right, at the start
    b.Write(v.data(), 100000);
    const TBlockList l = b.Take();
    EXPECT_EQ(l.Peaks(0, l.Frames()), (std::vector<float>{0.75f, 0.5f}));
    EXPECT_EQ(l.Peaks(11, 70000), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(l.Peaks(-5, 99999999), (std::vector<float>{0.75f, 0.5f}));
    const auto &summary = l.Blocks()[1]->Summary();
    const std::size_t bucket = (70000 - TSampleBlock::MaxFrames) / TSampleBlock::SummaryFrames;
    EXPECT_EQ(summary[bucket * 4], -0.75f); // left min of that bucket
}
