#include "audio_engine/display/wave_summary.h"

#include <algorithm>
#include <unordered_map>

namespace {

void Widen(TMinMax &acc, float lo, float hi)
{
    acc.Min = std::min(acc.Min, lo);
    acc.Max = std::max(acc.Max, hi);
}

} // namespace

void TWaveSummary::Update(const TBlockList &audio)
{
    const void *identity = &audio.Blocks();
    if (identity == FIdentity && audio.Frames() == FAudio.Frames()
        && audio.Channels() == FAudio.Channels()) {
        return;
    }
    // Blocks that stay after an edit keep their pairs: only new blocks are scanned.
    const Integer channels = audio.Channels();
    std::unordered_map<const TSampleBlock *, std::size_t> known;
    if (FAudio.Channels() == channels) {
        const auto &old = FAudio.Blocks();
        for (std::size_t i = 0; i < old.size(); ++i) {
            known.emplace(old[i].get(), i);
        }
    }
    std::vector<TMinMax> pairs;
    std::vector<Int64> starts;
    const auto &blocks = audio.Blocks();
    pairs.reserve(blocks.size() * std::size_t(channels));
    starts.reserve(blocks.size() + 1);
    Int64 at = 0;
    for (const TBlockPtr &block : blocks) {
        starts.push_back(at);
        at += block->Frames();
        const auto it = known.find(block.get());
        if (it != known.end()) {
            const auto from
                = FBlockPairs.begin() + std::ptrdiff_t(it->second * std::size_t(channels));
            pairs.insert(pairs.end(), from, from + channels);
            continue;
        }
        const std::vector<float> &s = block->Summary();
        for (Integer c = 0; c < channels; ++c) {
            TMinMax m{1e30f, -1e30f};
            for (std::size_t i = std::size_t(2 * c); i + 1 < s.size();
                 i += std::size_t(2 * channels)) {
                Widen(m, s[i], s[i + 1]);
            }
            pairs.push_back(block->Frames() > 0 ? m : TMinMax{});
        }
    }
    starts.push_back(at);
    FAudio = audio;
    FIdentity = &FAudio.Blocks();
    FStarts = std::move(starts);
    FBlockPairs = std::move(pairs);
    ++FRevision;
}

void TWaveSummary::Clear()
{
    FAudio = TBlockList();
    FIdentity = nullptr;
    FStarts.clear();
    FBlockPairs.clear();
    ++FRevision;
}

void TWaveSummary::BlockExtent(std::size_t block,
                               Integer a,
                               Integer b,
                               std::vector<TMinMax> &acc) const
{
    const TSampleBlock &blk = *FAudio.Blocks()[block];
    const Integer channels = blk.Channels();
    if (a == 0 && b == blk.Frames()) {
        for (Integer c = 0; c < channels; ++c) {
            const TMinMax &p = FBlockPairs[block * std::size_t(channels) + std::size_t(c)];
            Widen(acc[std::size_t(c)], p.Min, p.Max);
        }
        return;
    }
    constexpr Integer bucket = TSampleBlock::SummaryFrames;
    // Whole buckets inside a..b answer from the summary; the ragged ends from the samples.
    const Integer firstWhole = (a + bucket - 1) / bucket;
    const Integer lastWhole = b / bucket; // exclusive
    const auto raw = [&](Integer from, Integer to) {
        if (to <= from) {
            return;
        }
        float buffer[bucket * 8];
        const Integer step
            = std::max<Integer>(1, Integer(sizeof(buffer) / sizeof(float)) / channels);
        for (Integer f = from; f < to; f += step) {
            const Integer n = std::min(step, to - f);
            blk.Read(f, n, buffer);
            for (Integer i = 0; i < n; ++i) {
                for (Integer c = 0; c < channels; ++c) {
                    const float v = buffer[i * channels + c];
                    Widen(acc[std::size_t(c)], v, v);
                }
            }
        }
    };
    if (firstWhole >= lastWhole) {
        raw(a, b);
        return;
    }
    raw(a, firstWhole * bucket);
    const std::vector<float> &s = blk.Summary();
    for (Integer k = firstWhole; k < lastWhole; ++k) {
        const std::size_t base = std::size_t(k) * std::size_t(2 * channels);
        for (Integer c = 0; c < channels; ++c) {
            Widen(acc[std::size_t(c)],
                  s[base + std::size_t(2 * c)],
                  s[base + std::size_t(2 * c) + 1]);
        }
    }
    raw(lastWhole * bucket, b);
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
    std::size_t bytes = FBlockPairs.size() * sizeof(TMinMax) + FStarts.size() * sizeof(Int64);
    for (const TBlockPtr &block : FAudio.Blocks()) {
        bytes += block->Summary().size() * sizeof(float);
    }
    return bytes;
}
