#include "audio_engine/display/wave_summary.h"

#include <algorithm>
#include <array>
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

namespace {

/// True when every channel's pair lies inside the extent found so far, so that no part of the
/// stretch the pairs stand for can widen it.
bool Within(const std::vector<TMinMax> &acc, const TMinMax *pairs)
{
    for (std::size_t c = 0; c < acc.size(); ++c) {
        // Written so that a NaN never counts as inside.
        if (!(pairs[c].Min >= acc[c].Min && pairs[c].Max <= acc[c].Max)) {
            return false;
        }
    }
    return true;
}

/// The same for a bucket of a block's summary (min then max per channel).
bool WithinBucket(const std::vector<TMinMax> &acc, const float *pair)
{
    for (std::size_t c = 0; c < acc.size(); ++c) {
        if (!(pair[2 * c] >= acc[c].Min && pair[2 * c + 1] <= acc[c].Max)) {
            return false;
        }
    }
    return true;
}

/// Splits frames a..b of a block of `frames` frames into the units of `unit` frames (the last one
/// of the block taking what is left) that lie wholly inside, passed to `whole` as a range of
/// unit numbers, and the ragged ends, each inside one unit, passed to `ragged`.
template<class TWhole, class TRagged>
void SplitByUnit(Integer a, Integer b, Integer frames, Integer unit, TWhole whole, TRagged ragged)
{
    const Integer firstWhole = (a + unit - 1) / unit;
    const Integer lastWhole = b == frames ? (frames + unit - 1) / unit : b / unit; // exclusive
    if (firstWhole < lastWhole) {
        whole(firstWhole, lastWhole);
        if (a < firstWhole * unit) {
            ragged(a, firstWhole * unit);
        }
        if (lastWhole * unit < b) {
            ragged(lastWhole * unit, b);
        }
        return;
    }
    // No whole unit: the stretch lies in one unit or straddles the edge between two.
    const Integer edge = (a / unit + 1) * unit;
    if (edge < b) {
        ragged(a, edge);
        ragged(edge, b);
    } else {
        ragged(a, b);
    }
}

} // namespace

void TWaveSummary::Extent(Int64 first, Int64 last, std::vector<TMinMax> &out) const
{
    const Integer channels = FAudio.Channels();
    const std::size_t ch = std::size_t(channels);
    out.assign(ch, TMinMax{1e30f, -1e30f});
    first = std::max<Int64>(first, 0);
    last = std::min(last, Frames());
    if (first >= last) {
        out.assign(ch, TMinMax{});
        return;
    }
    // The block list and the pairs kept here are small enough to stay in the cache, whereas the
    // blocks themselves, their summaries and their samples lie all over the memory: the levels
    // below the middle one are reached only when needed.
    //
    // Coarsest first: the whole blocks of the stretch, then, level by level, its ragged ends. A
    // ragged end whose enclosing unit (block, group of buckets, bucket) lies inside the extent
    // found so far cannot widen it and is left; only the others are taken a level finer, down to
    // the samples. The extent stays exact, and a stretch of many buckets rarely reads a sample:
    // its ragged ends are usually no higher or lower than its middle.
    //
    // A ragged end always starts at `first` or ends at `last` (every other edge of a piece is a
    // unit's), so each level has at most two of them.
    struct TPiece
    {
        std::size_t Block = 0;
        Integer A = 0;
        Integer B = 0;
    };
    std::array<TPiece, 2> pieces;
    std::array<TPiece, 2> finer;
    std::size_t count = 0;
    std::size_t finerCount = 0;
    float few[2 * 16];
    std::vector<float> many(ch > 16 ? 2 * ch : 0);
    float *pair = ch > 16 ? many.data() : few;
    const auto fromSamples = [&](std::size_t block, Integer a, Integer b) {
        FAudio.Blocks()[block]->MinMax(a, b, pair);
        for (std::size_t c = 0; c < ch; ++c) {
            Widen(out[c], pair[2 * c], pair[2 * c + 1]);
        }
    };
    const auto keep = [&](std::size_t block, Integer a, Integer b) {
        if (finerCount < finer.size()) {
            finer[finerCount++] = TPiece{block, a, b};
        } else {
            fromSamples(block, a, b); // not reached (see above), but never past the array
        }
    };
    const auto next = [&] {
        pieces = finer;
        count = finerCount;
        finerCount = 0;
    };

    const auto &blocks = FAudio.Blocks();
    auto it = std::upper_bound(FStarts.begin(), FStarts.end() - 1, first);
    for (std::size_t block = std::size_t(it - FStarts.begin()) - 1;
         block + 1 < FStarts.size() && FStarts[block] < last;
         ++block) {
        const Int64 bs = FStarts[block];
        const Integer a = Integer(std::max<Int64>(first - bs, 0));
        const Integer b = Integer(std::min<Int64>(last, FStarts[block + 1]) - bs);
        if (a == 0 && b == FStarts[block + 1] - bs) {
            const TMinMax *whole = FBlockPairs.data() + block * ch;
            for (std::size_t c = 0; c < ch; ++c) {
                Widen(out[c], whole[c].Min, whole[c].Max);
            }
        } else {
            keep(block, a, b);
        }
    }
    next();

    // Groups of buckets.
    for (std::size_t i = 0; i < count; ++i) {
        const TPiece p = pieces[i];
        if (Within(out, FBlockPairs.data() + p.Block * ch)) {
            continue;
        }
        const TMinMax *mids = FMidPairs.data() + p.Block * ch * std::size_t(MidPerBlock);
        SplitByUnit(
            p.A,
            p.B,
            Integer(FStarts[p.Block + 1] - FStarts[p.Block]),
            MidFrames,
            [&](Integer from, Integer to) {
                for (Integer g = from; g < to; ++g) {
                    for (std::size_t c = 0; c < ch; ++c) {
                        const TMinMax &m = mids[std::size_t(g) * ch + c];
                        Widen(out[c], m.Min, m.Max);
                    }
                }
            },
            [&](Integer a, Integer b) { keep(p.Block, a, b); });
    }
    next();

    // Buckets.
    for (std::size_t i = 0; i < count; ++i) {
        const TPiece p = pieces[i];
        const TMinMax *mids = FMidPairs.data() + p.Block * ch * std::size_t(MidPerBlock);
        if (Within(out, mids + std::size_t(p.A / MidFrames) * ch)) {
            continue;
        }
        const TSampleBlock &blk = *blocks[p.Block];
        SplitByUnit(
            p.A,
            p.B,
            blk.Frames(),
            Bucket,
            [&](Integer from, Integer to) { BucketExtent(blk, from, to, out); },
            [&](Integer a, Integer b) { keep(p.Block, a, b); });
    }
    next();

    // Samples.
    for (std::size_t i = 0; i < count; ++i) {
        const TPiece p = pieces[i];
        const float *bucket
            = blocks[p.Block]->Summary().data() + std::size_t(p.A / Bucket) * 2 * ch;
        if (!WithinBucket(out, bucket)) {
            fromSamples(p.Block, p.A, p.B);
        }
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
