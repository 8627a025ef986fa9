#include "audio_engine/document/block_list.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>

namespace {

// Pieces smaller than this at an edit seam are merged with a neighbour.
constexpr Integer MergeBelow = 4096;

TBlockPtr Part(const TBlockPtr &b, Integer first, Integer last)
{
    if (first == 0 && last == b->Frames())
        return b;
    const std::size_t ch = static_cast<std::size_t>(b->Channels());
    const float *p = b->Data();
    return TSampleBlock::Make(TSampleVector(p + first * ch, p + last * ch), b->Channels());
}

TBlockPtr Join(const TBlockPtr &a, const TBlockPtr &b)
{
    TSampleVector v;
    v.reserve(a->Samples().size() + b->Samples().size());
    v.insert(v.end(), a->Samples().begin(), a->Samples().end());
    v.insert(v.end(), b->Samples().begin(), b->Samples().end());
    return TSampleBlock::Make(std::move(v), a->Channels());
}

} // namespace

const std::vector<TBlockPtr> &TBlockList::Blocks() const
{
    static const std::vector<TBlockPtr> none;
    return FData ? FData->Blocks : none;
}

const std::vector<Int64> &TBlockList::Starts() const
{
    static const std::vector<Int64> none;
    return FData ? FData->Starts : none;
}

TBlockList::TData &TBlockList::Own()
{
    if (!FData)
        FData = std::make_shared<TData>();
    else if (FData.use_count() > 1)
        FData = std::make_shared<TData>(*FData);
    return *FData;
}

void TBlockList::Append(TBlockPtr block)
{
    if (!block || block->Frames() == 0)
        return;
    const Int64 end = Frames() + block->Frames();
    TData &d = Own();
    d.Starts.push_back(end);
    d.Blocks.push_back(std::move(block));
}

void TBlockList::Append(const TBlockList &other)
{
    const std::vector<TBlockPtr> blocks = other.Blocks(); // `other` may be this list
    TData &d = Own();
    d.Blocks.reserve(d.Blocks.size() + blocks.size());
    d.Starts.reserve(d.Starts.size() + blocks.size());
    for (const TBlockPtr &b : blocks)
        Append(b);
}

std::size_t TBlockList::BlockAt(Int64 frame) const
{
    const std::vector<Int64> &starts = Starts();
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), frame)
                                    - starts.begin());
}

TBlockList TBlockList::Slice(Int64 first, Int64 last) const
{
    if (first <= 0 && last >= Frames())
        return *this;
    TBlockList out(FChannels);
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        out.Append(Part(blk, a, b));
    });
    return out;
}

void TBlockList::Walk(Int64 first,
                      Int64 last,
                      const std::function<void(const TBlockPtr &, Integer, Integer)> &visit) const
{
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    if (first == last)
        return;
    const std::vector<TBlockPtr> &blocks = Blocks();
    const std::vector<Int64> &starts = Starts();
    for (std::size_t i = BlockAt(first); i < blocks.size(); ++i) {
        const Int64 start = starts[i] - blocks[i]->Frames();
        if (start >= last)
            break;
        const Integer a = static_cast<Integer>(std::max<Int64>(first - start, 0));
        const Integer b = static_cast<Integer>(std::min<Int64>(last - start, blocks[i]->Frames()));
        visit(blocks[i], a, b);
    }
}

TBlockList TBlockList::Replaced(Int64 first, Int64 last, const TBlockList &with) const
{
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    const std::vector<TBlockPtr> &blocks = Blocks();
    const std::vector<Int64> &starts = Starts();
    // One pass: the blocks before `first`, the cut block's head, `with`, the cut block's tail,
    // the blocks after `last`.
    std::vector<TBlockPtr> seq;
    seq.reserve(blocks.size() + with.Blocks().size() + 2);
    const std::size_t i1 = BlockAt(first);
    seq.insert(seq.end(), blocks.begin(), blocks.begin() + static_cast<std::ptrdiff_t>(i1));
    if (i1 < blocks.size()) {
        const Int64 start = starts[i1] - blocks[i1]->Frames();
        if (first > start)
            seq.push_back(Part(blocks[i1], 0, static_cast<Integer>(first - start)));
    }
    const std::size_t seam1 = seq.size();
    seq.insert(seq.end(), with.Blocks().begin(), with.Blocks().end());
    const std::size_t seam2 = seq.size();
    const std::size_t i2 = BlockAt(last);
    if (i2 < blocks.size()) {
        const Int64 start = starts[i2] - blocks[i2]->Frames();
        seq.push_back(Part(blocks[i2], static_cast<Integer>(last - start), blocks[i2]->Frames()));
        seq.insert(seq.end(), blocks.begin() + static_cast<std::ptrdiff_t>(i2) + 1, blocks.end());
    }

    // Merge a small piece on either side of each seam with its neighbour while the result still
    // fits one block; only the seams are looked at, so the cost stays bounded.
    auto mergeAround = [&seq](std::size_t seam) {
        for (int pass = 0; pass < 2; ++pass) {
            if (seam == 0 || seam >= seq.size())
                return;
            TBlockPtr &a = seq[seam - 1];
            TBlockPtr &b = seq[seam];
            const bool small = a->Frames() < MergeBelow || b->Frames() < MergeBelow;
            if (!small || a->Frames() + b->Frames() > TSampleBlock::MaxFrames)
                return;
            a = Join(a, b);
            seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(seam));
        }
    };
    mergeAround(seam2);
    mergeAround(seam1);

    TBlockList out(FChannels);
    TData &d = out.Own();
    d.Blocks = std::move(seq);
    d.Starts.resize(d.Blocks.size());
    Int64 end = 0;
    for (std::size_t i = 0; i < d.Blocks.size(); ++i)
        d.Starts[i] = end += d.Blocks[i]->Frames();
    return out;
}

void TBlockList::Visit(Int64 first,
                       Int64 last,
                       const std::function<void(const float *, Integer)> &visit) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        visit(blk->Data() + static_cast<std::size_t>(a) * ch, b - a);
    });
}

Int64 TBlockList::Read(Int64 first, Int64 count, float *out) const
{
    Int64 done = 0;
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    Visit(first, first + std::max<Int64>(count, 0), [&](const float *p, Integer n) {
        std::memcpy(out + static_cast<std::size_t>(done) * ch,
                    p,
                    static_cast<std::size_t>(n) * ch * sizeof(float));
        done += n;
    });
    return done;
}

std::vector<float> TBlockList::Peaks(Int64 first, Int64 last) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    std::vector<float> peaks(ch, 0.0f);
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        for (std::size_t c = 0; c < ch; ++c) {
            if (a == 0 && b == blk->Frames()) { // a whole block answers from its summary
                peaks[c] = std::max(peaks[c], blk->Peak(static_cast<Integer>(c)));
                continue;
            }
            for (Integer f = a; f < b; ++f)
                peaks[c] = std::max(peaks[c],
                                    std::abs(blk->Data()[static_cast<std::size_t>(f) * ch + c]));
        }
    });
    return peaks;
}

std::size_t TBlockList::Bytes() const
{
    std::unordered_set<const TSampleBlock *> seen;
    std::size_t total = 0;
    for (const TBlockPtr &b : Blocks())
        if (seen.insert(b.get()).second)
            total += b->Bytes();
    return total;
}

TBlockBuilder::TBlockBuilder(Integer channels)
    : FChannels(std::max(channels, 1))
    , FList(FChannels)
{}

void TBlockBuilder::Write(const float *frames, Int64 count)
{
    // A few buckets at a time, so each piece is summarised while it is still in the cache.
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    for (Int64 left = std::max<Int64>(count, 0); left > 0;) {
        Integer n = static_cast<Integer>(std::min<Int64>(left, PieceFrames));
        float *space = Space(n);
        std::memcpy(space, frames, static_cast<std::size_t>(n) * ch * sizeof(float));
        Commit(n);
        frames += static_cast<std::size_t>(n) * ch;
        left -= n;
    }
}

float *TBlockBuilder::Space(Integer &frames)
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t full = static_cast<std::size_t>(TSampleBlock::MaxFrames) * ch;
    if (FPending.capacity() < full)
        FPending.reserve(full);
    const std::size_t used = FPending.size();
    frames = std::clamp<Integer>(frames, 0, static_cast<Integer>((full - used) / ch));
    FPending.resize(used + static_cast<std::size_t>(frames) * ch);
    FSpaceFrames = frames;
    return FPending.data() + used;
}

void TBlockBuilder::Commit(Integer frames)
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    FPending.resize(FPending.size()
                    - static_cast<std::size_t>(FSpaceFrames - std::clamp(frames, 0, FSpaceFrames))
                          * ch);
    FSpaceFrames = 0;
    const Integer pending = static_cast<Integer>(FPending.size() / ch);
    if (pending == TSampleBlock::MaxFrames) {
        Flush();
        return;
    }
    const Integer whole = pending / TSampleBlock::SummaryFrames * TSampleBlock::SummaryFrames;
    if (whole > FSummarized) {
        TSampleBlock::Summarize(FPending.data() + static_cast<std::size_t>(FSummarized) * ch,
                                whole - FSummarized,
                                FChannels,
                                FSummary);
        FSummarized = whole;
    }
}

void TBlockBuilder::Append(TBlockPtr block)
{
    Flush();
    FList.Append(std::move(block));
}

void TBlockBuilder::Flush()
{
    if (FPending.empty())
        return;
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    TSampleBlock::Summarize(FPending.data() + static_cast<std::size_t>(FSummarized) * ch,
                            Int64(FPending.size() / ch) - FSummarized,
                            FChannels,
                            FSummary);
    FList.Append(TSampleBlock::Make(std::move(FPending), FChannels, std::move(FSummary)));
    FPending = {};
    FSummary = {};
    FSummarized = 0;
}

TBlockList TBlockBuilder::Take()
{
    Flush();
    TBlockList out = std::move(FList);
    FList = TBlockList(FChannels);
    return out;
}
