// The shared block list: slices share whole blocks, splices merge small pieces at their seams,
// copies share the list, peaks answer from the summaries.

#include "audio_engine/document/block_list.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Builds a mono list in which frame i holds the value i, so a sample that is read back tells which
// frame it came from. A float holds whole numbers exactly up to 2^24, which covers the lengths
// used here.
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

std::vector<float> All2(const TBlockList &l, Integer channels)
{
    std::vector<float> v(static_cast<std::size_t>(l.Frames() * channels));
    l.Read(0, l.Frames(), v.data());
    return v;
}

// For mono lists only: the buffer has one value per frame. All2 takes the channel count for the
// others.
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
    // The slice starts inside block 0 and ends five frames into block 3, so it touches four
    // blocks. Only blocks 1 and 2 lie wholly inside it, and those must be the same objects as in
    // the source.
    const TBlockList s = l.Slice(100, 3 * TSampleBlock::MaxFrames + 5);
    ASSERT_EQ(s.Blocks().size(), 4u);
    EXPECT_EQ(s.Blocks()[1].get(), l.Blocks()[1].get()); // shared, not copied
    EXPECT_EQ(s.Blocks()[2].get(), l.Blocks()[2].get());
    EXPECT_EQ(All(s).front(), 100.0f);
    // The end of a slice is exclusive, so the last value is one below it.
    EXPECT_EQ(All(s).back(), float(3 * TSampleBlock::MaxFrames + 4));

    TBlockList copy = l;
    // Compares the addresses of the block vectors: until one of the two lists changes, both use
    // the same vector.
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
        // Pass i copies frame 1000 + i over frame 5000. The sources, 1000 to 1199, never include
        // the target, so they keep their values and the last pass leaves 1199 there.
        const TBlockList piece = l.Slice(1000 + i, 1001 + i);
        l = l.Replaced(5000, 5001, piece);
    }
    EXPECT_EQ(l.Frames(), 3 * TSampleBlock::MaxFrames);
    // The list starts with three blocks, so this allows three more around the edited place after
    // 200 edits.
    EXPECT_LE(l.Blocks().size(), 6u);
    EXPECT_EQ(All(l)[5000], 1199.0f);
    EXPECT_EQ(All(l)[4999], 4999.0f);
    EXPECT_EQ(All(l)[5001], 5001.0f);

    const TBlockList inserted = l.Inserted(0, Counting(3));
    // The three new frames hold 0, 1, 2, and the old frame 0 follows at index 3.
    EXPECT_EQ(All(inserted)[2], 2.0f);
    EXPECT_EQ(All(inserted)[3], 0.0f);
    // Replacing the whole range with an empty list must leave no frames.
    EXPECT_EQ(inserted.Replaced(0, inserted.Frames(), TBlockList(1)).Frames(), 0);
}

TEST(BlockList, PeaksFromSummariesAndPartialBlocks)
{
    TBlockBuilder b(2);
    std::vector<float> v(2 * 100000, 0.0f);
    // Values are interleaved, so channel c of frame f is at 2 * f + c.
    v[2 * 70000] = -0.75f; // left, inside the second block
    v[2 * 10 + 1] = 0.5f;  // right, at the start
    b.Write(v.data(), 100000);
    const TBlockList l = b.Take();
    EXPECT_EQ(l.Peaks(0, l.Frames()), (std::vector<float>{0.75f, 0.5f}));
    // The range begins just after the right peak at frame 10 and ends just before the left one at
    // frame 70000, so both must be missed; an end taken as inclusive would show 0.75.
    EXPECT_EQ(l.Peaks(11, 70000), (std::vector<float>{0.0f, 0.0f}));
    // A range that reaches past both ends is cut to the frames that exist.
    EXPECT_EQ(l.Peaks(-5, 99999999), (std::vector<float>{0.75f, 0.5f}));
    const auto &summary = l.Blocks()[1]->Summary();
    // The frame's offset within the second block, divided by the frames per bucket. In stereo a
    // bucket takes four entries, the left minimum first.
    const std::size_t bucket = (70000 - TSampleBlock::MaxFrames) / TSampleBlock::SummaryFrames;
    EXPECT_EQ(summary[bucket * 4], -0.75f); // left min of that bucket
}

TEST(BlockList, SummariesMadeWhileWritingMatchThoseOfWholeBlocks)
{
    struct TCase
    {
        Integer Channels;
        Int64 Frames;
        std::vector<Integer> Pieces; // written in these sizes, repeated; 0: through Space
        bool Pcm16 = false;          // 16-bit values through SpacePcm16 (sizes as given)
    };
    // The sizes 1, 255, 257 and 4096 add up to 4609, so piece ends shift from round to round and
    // fall at changing places in buckets and blocks. Other cases write long pieces, mix Write with
    // Space, or use odd channel counts.
    const TCase cases[] = {
        {1, 3 * TSampleBlock::MaxFrames + 77, {1, 255, 257, 4096}},
        {2, 2 * TSampleBlock::MaxFrames + 300, {70000}},
        {3, TSampleBlock::MaxFrames + 1, {1000, 0}},
        {6, 5000, {0}},
        {2, 2 * TSampleBlock::MaxFrames + 300, {4096, 100}, true},
        {5, 3000, {1}, true},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Channels << " channels in pieces of "
                                        << c.Pieces.front() << (c.Pcm16 ? ", 16-bit" : ""));
        const std::size_t ch = std::size_t(c.Channels);
        std::vector<float> v(std::size_t(c.Frames) * ch);
        std::vector<std::int16_t> v16(v.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            v16[i]
                = std::int16_t(std::lround(32767 * std::sin(double(i) * 0.37)) * (1 + i % 7) / 8);
            if (i % 9000 == 5) { // the extremes, which read as -1 and just below 1
                v16[i] = i % 2 ? -32768 : 32767;
            }
            // The 16-bit case expects value / 32768, which a float holds exactly; that is why the
            // final comparison needs no tolerance.
            v[i] = c.Pcm16 ? float(v16[i]) / 32768.0f
                           : float(std::sin(double(i) * 0.37)) * float(1 + i % 7) / 8.0f;
        }
        TBlockBuilder b(c.Channels);
        Int64 at = 0;
        for (std::size_t k = 0; at < c.Frames; ++k) {
            const Integer want = c.Pieces[k % c.Pieces.size()];
            // A size of 0 asks for 3000 frames through Space, and the last piece is cut to what
            // remains. The copy, the commit and the advance use n as it stands after the call that
            // hands out the space.
            Integer n = Integer(std::min<Int64>(want > 0 ? want : 3000, c.Frames - at));
            if (c.Pcm16) {
                std::int16_t *space = b.SpacePcm16(n);
                std::copy_n(v16.data() + std::size_t(at) * ch, std::size_t(n) * ch, space);
                b.CommitPcm16(n);
            } else if (want > 0) {
                b.Write(v.data() + std::size_t(at) * ch, n);
            } else {
                float *space = b.Space(n);
                std::copy_n(v.data() + std::size_t(at) * ch, std::size_t(n) * ch, space);
                b.Commit(n);
            }
            at += n;
        }
        const TBlockList l = b.Take();
        ASSERT_EQ(l.Frames(), c.Frames);
        for (const TBlockPtr &blk : l.Blocks()) {
            EXPECT_EQ(blk->IsPcm16(), c.Pcm16);
            TSampleVector floats(std::size_t(blk->Frames()) * ch);
            blk->Read(0, blk->Frames(), floats.data());
            // Builds a block in one go from the same samples as floats. Its summary and peaks are
            // the reference for those gathered piece by piece, and for 16-bit blocks they must
            // match as well.
            const TBlockPtr whole = TSampleBlock::Make(floats, c.Channels);
            EXPECT_EQ(blk->Summary(), whole->Summary());
            for (Integer ci = 0; ci < c.Channels; ++ci) {
                EXPECT_EQ(blk->Peak(ci), whole->Peak(ci));
            }
        }
        std::vector<float> back(v.size());
        l.Read(0, l.Frames(), back.data());
        EXPECT_EQ(back, v);
    }
}

TEST(BlockList, SixteenBitBlocksReadAsFloatsThroughEveryPath)
{
    // Three 16-bit blocks and a float one; every reader must see the same values.
    constexpr Integer Ch = 2;
    const Int64 frames = 3 * TSampleBlock::MaxFrames;
    std::vector<std::int16_t> v16(std::size_t(frames) * Ch);
    for (std::size_t i = 0; i < v16.size(); ++i) {
        // 7919 is odd, so 65536 successive values of i produce every 16-bit value once. i = 0
        // gives -32768 and i = 1 gives -24849.
        v16[i] = std::int16_t(int(i * 7919 % 65536) - 32768);
    }
    TBlockBuilder b(Ch);
    for (Int64 at = 0; at < frames;) {
        Integer n = 4096;
        std::int16_t *space = b.SpacePcm16(n);
        std::copy_n(v16.data() + std::size_t(at) * Ch, std::size_t(n) * Ch, space);
        b.CommitPcm16(n);
        at += n;
    }
    const std::vector<float> tail(2000 * Ch, 0.25f);
    // The 16-bit frames fill exactly three blocks, so these floats start a block of their own.
    b.Write(tail.data(), 2000);
    const TBlockList l = b.Take();
    std::vector<float> expected(v16.size());
    for (std::size_t i = 0; i < v16.size(); ++i) {
        expected[i] = float(v16[i]) / 32768.0f;
    }
    expected.insert(expected.end(), tail.begin(), tail.end());
    ASSERT_EQ(All2(l, Ch), expected);

    // Visit hands out runs that join up to the same values.
    std::vector<float> visited;
    // Positions and n count frames while p points to interleaved values, hence the factor Ch here
    // and in the expected range.
    l.Visit(100, l.Frames() - 5, [&](const float *p, Integer n) {
        visited.insert(visited.end(), p, p + std::size_t(n) * Ch);
    });
    EXPECT_EQ(visited, std::vector<float>(expected.begin() + 100 * Ch, expected.end() - 5 * Ch));

    // Peaks of a part of a block and of whole blocks; -32768 reads as a full-scale peak.
    auto peaksOf = [&](std::size_t first, std::size_t last) {
        // A plain scan as reference. It starts at a multiple of Ch, so i % Ch is the channel.
        std::vector<float> p(Ch, 0.0f);
        for (std::size_t i = first * Ch; i < last * Ch; ++i) {
            p[i % Ch] = std::max(p[i % Ch], std::abs(expected[i]));
        }
        return p;
    };
    EXPECT_EQ(l.Peaks(0, l.Frames()), peaksOf(0, std::size_t(l.Frames())));
    // -32768 falls on even values of i, which are the left channel, and -32768 / 32768 has the
    // magnitude 1.
    EXPECT_EQ(l.Peaks(0, l.Frames())[0], 1.0f); // -32768 is there
    EXPECT_EQ(l.Peaks(10, 500), peaksOf(10, 500));

    // An edit across 16-bit blocks keeps the untouched ones shared and the values exact.
    const TBlockList cut = l.Replaced(1000, TSampleBlock::MaxFrames + 1000, TBlockList(Ch));
    std::vector<float> afterCut(expected.begin(), expected.begin() + 1000 * Ch);
    afterCut.insert(
        afterCut.end(), expected.begin() + (TSampleBlock::MaxFrames + 1000) * Ch, expected.end());
    EXPECT_EQ(All2(cut, Ch), afterCut);
    // The float block lies beyond the cut and must be the same object, not an equal copy.
    EXPECT_EQ(cut.Blocks().back().get(), l.Blocks().back().get());
    // All blocks but the last, which is the float one, must still hold 16-bit samples.
    for (std::size_t i = 0; i + 1 < cut.Blocks().size(); ++i) { // cut and joined pieces too
        EXPECT_TRUE(cut.Blocks()[i]->IsPcm16()) << i;
    }
    EXPECT_FALSE(cut.Blocks().back()->IsPcm16());
}
