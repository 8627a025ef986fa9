#include "audio_engine/display/wave_summary.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>

namespace {

constexpr Integer Bucket = TSampleBlock::SummaryFrames;
constexpr Integer BucketsPerMid = TWaveSummary::MidFrames / Bucket;

void Widen(TMinMax &acc, float lo, float hi)
{
    acc.Min = std::min(acc.Min, lo);
    acc.Max = std::max(acc.Max, hi);
}

/// Appends the block's pair and its middle-level pairs, made from its summary.
void SummarizeBlock(const TSampleBlock &blk,
                    std::vector<TMinMax> &pairs,
                    std::vector<TMinMax> &mids)
{
    const Integer channels = blk.Channels();
    const std::size_t ch = std::size_t(channels);
    const std::size_t base = mids.size();
    mids.resize(base + std::size_t(TWaveSummary::MidPerBlock) * ch, TMinMax{});
    std::vector<TMinMax> whole(ch, TMinMax{1e30f, -1e30f});
    const std::vector<float> &s = blk.Summary();
    const Integer buckets = Integer(s.size() / (2 * ch));
    for (Integer g = 0; g * BucketsPerMid < buckets; ++g) {
        TMinMax *group = mids.data() + base + std::size_t(g) * ch;
        std::fill_n(group, ch, TMinMax{1e30f, -1e30f});
        const Integer last = std::min(buckets, (g + 1) * BucketsPerMid);
        for (Integer k = g * BucketsPerMid; k < last; ++k) {
            const float *pair = s.data() + std::size_t(k) * 2 * ch;
            for (std::size_t c = 0; c < ch; ++c) {
                Widen(group[c], pair[2 * c], pair[2 * c + 1]);
            }
        }
        for (std::size_t c = 0; c < ch; ++c) {
            Widen(whole[c], group[c].Min, group[c].Max);
        }
    }
    for (std::size_t c = 0; c < ch; ++c) {
        pairs.push_back(blk.Frames() > 0 ? whole[c] : TMinMax{});
    }
}

/// Widens `acc` by buckets first..last (exclusive) of a block's summary.
void BucketExtent(const TSampleBlock &blk, Integer first, Integer last, std::vector<TMinMax> &acc)
{
    const std::size_t ch = std::size_t(blk.Channels());
    const float *s = blk.Summary().data();
    for (Integer k = first; k < last; ++k) {
        const float *pair = s + std::size_t(k) * 2 * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            Widen(acc[c], pair[2 * c], pair[2 * c + 1]);
        }
    }
}

} // namespace

void TWaveSummary::Update(const TBlockList &audio)
{
    const void *identity = &audio.Blocks();
    if (identity == FIdentity && audio.Frames() == FAudio.Frames()
        && audio.Channels() == FAudio.Channels()) {
        return;
    }
    // Blocks that stay after an edit keep their pairs: only new blocks are summarised.
    const Integer channels = audio.Channels();
    const std::size_t ch = std::size_t(channels);
    std::unordered_map<const TSampleBlock *, std::size_t> known;
    if (FAudio.Channels() == channels) {
        const auto &old = FAudio.Blocks();
        for (std::size_t i = 0; i < old.size(); ++i) {
            known.emplace(old[i].get(), i);
        }
    }
    std::vector<TMinMax> pairs;
    std::vector<TMinMax> mids;
    std::vector<Int64> starts;
    const auto &blocks = audio.Blocks();
    pairs.reserve(blocks.size() * ch);
    mids.reserve(blocks.size() * ch * std::size_t(MidPerBlock));
    starts.reserve(blocks.size() + 1);
    Int64 at = 0;
    for (const TBlockPtr &block : blocks) {
        starts.push_back(at);
        at += block->Frames();
        const auto it = known.find(block.get());
        if (it == known.end()) {
            SummarizeBlock(*block, pairs, mids);
            continue;
        }
        const auto pair = FBlockPairs.begin() + std::ptrdiff_t(it->second * ch);
        pairs.insert(pairs.end(), pair, pair + channels);
        const std::size_t groups = std::size_t(MidPerBlock) * ch;
        const auto mid = FMidPairs.begin() + std::ptrdiff_t(it->second * groups);
        mids.insert(mids.end(), mid, mid + std::ptrdiff_t(groups));
    }
    starts.push_back(at);
    FAudio = audio;
    FIdentity = &FAudio.Blocks();
    FStarts = std::move(starts);
    FBlockPairs = std::move(pairs);
    FMidPairs = std::move(mids);
    FRevision = NewRevision();
}

quint64 TWaveSummary::NewRevision()
{
    static std::atomic<quint64> last{0};
    return ++last;
}

void TWaveSummary::Clear()
{
    FAudio = TBlockList();
    FIdentity = nullptr;
    FStarts.clear();
    FBlockPairs.clear();
    FMidPairs.clear();
    FRevision = NewRevision();
}

void TWaveSummary::BlockExtent(std::size_t block,
                               Integer a,
                               Integer b,
                               std::vector<TMinMax> &acc) const
{
    const TSampleBlock &blk = *FAudio.Blocks()[block];
    const std::size_t ch = std::size_t(blk.Channels());
    if (a == 0 && b == blk.Frames()) {
        const TMinMax *pair = FBlockPairs.data() + block * ch;
        for (std::size_t c = 0; c < ch; ++c) {
            Widen(acc[c], pair[c].Min, pair[c].Max);
        }
        return;
    }
    // The ragged ends from the samples, whole buckets between them from the blocks' summary,
    // and whole groups of buckets from the middle level.
    float ends[2 * 16];
    std::vector<float> manyEnds(ch > 8 ? 2 * ch : 0);
    float *pairOfEnds = ch > 8 ? manyEnds.data() : ends;
    const auto raw = [&](Integer from, Integer to) {
        if (to > from) {
            blk.MinMax(from, to, pairOfEnds);
            for (std::size_t c = 0; c < ch; ++c) {
                Widen(acc[c], pairOfEnds[2 * c], pairOfEnds[2 * c + 1]);
            }
        }
    };
    const Integer firstBucket = (a + Bucket - 1) / Bucket;
    const Integer lastBucket = b / Bucket; // exclusive
    if (firstBucket >= lastBucket) {
        raw(a, b);
        return;
    }
    raw(a, firstBucket * Bucket);
    raw(lastBucket * Bucket, b);
    const Integer firstMid = (firstBucket + BucketsPerMid - 1) / BucketsPerMid;
    const Integer lastMid = lastBucket / BucketsPerMid; // exclusive
    if (firstMid >= lastMid) {
        BucketExtent(blk, firstBucket, lastBucket, acc);
        return;
    }
    BucketExtent(blk, firstBucket, firstMid * BucketsPerMid, acc);
    BucketExtent(blk, lastMid * BucketsPerMid, lastBucket, acc);
    const TMinMax *mids = FMidPairs.data() + block * ch * std::size_t(MidPerBlock);
    for (Integer g = firstMid; g < lastMid; ++g) {
        for (std::size_t c = 0; c < ch; ++c) {
            const TMinMax &p = mids[std::size_t(g) * ch + c];
            Widen(acc[c], p.Min, p.Max);
        }
    }
}

void TWaveSummary::Extent(Int64 first, Int64 last, std::vector<TMinMax> &out) const
{
    const Integer channels = FAudio.Channels();
    out.assign(std::size_t(channels), TMinMax{1e30f, -1e30f});
    first = std::max<Int64>(first, 0);
    last = std::min(last, Frames());
    if (first >= last) {
        out.assign(std::size_t(channels), TMinMax{});
        return;
    }
    auto it = std::upper_bound(FStarts.begin(), FStarts.end() - 1, first);
    std::size_t block = std::size_t(it - FStarts.begin()) - 1;
    for (; block + 1 < FStarts.size() && FStarts[block] < last; ++block) {
        const Int64 bs = FStarts[block];
        const Integer a = Integer(std::max<Int64>(first - bs, 0));
        const Integer b = Integer(std::min<Int64>(last, FStarts[block + 1]) - bs);
        BlockExtent(block, a, b, out);
    }
}

std::size_t TWaveSummary::SummaryBytes() const
{
    std::size_t bytes = (FBlockPairs.size() + FMidPairs.size()) * sizeof(TMinMax)
                        + FStarts.size() * sizeof(Int64);
    for (const TBlockPtr &block : FAudio.Blocks()) {
        bytes += block->Summary().size() * sizeof(float);
    }
    return bytes;
}
