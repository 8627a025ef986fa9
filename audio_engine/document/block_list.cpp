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
    return TSampleBlock::Make(std::vector<float>(p + first * ch, p + last * ch), b->Channels());
}

TBlockPtr Join(const TBlockPtr &a, const TBlockPtr &b)
{
    std::vector<float> v;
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
    TBlockList out(FChannels);
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    if (first == last)
        return out;
    if (first == 0 && last == Frames())
        return *this;
    for (std::size_t i = BlockAt(first); i < Blocks().size(); ++i) {
        const Int64 start = Starts()[i] - Blocks()[i]->Frames();
        if (start >= last)
            break;
        const Integer a = static_cast<Integer>(std::max<Int64>(first - start, 0));
        const Integer b
            = static_cast<Integer>(std::min<Int64>(last - start, Blocks()[i]->Frames()));
        out.Append(Part(Blocks()[i], a, b));
    }
    return out;
}

TBlockList TBlockList::Replaced(Int64 first, Int64 last, const TBlockList &with) const
{
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    const TBlockList head = Slice(0, first);
    const TBlockList tail = Slice(last, Frames());
    std::vector<TBlockPtr> seq;
    seq.reserve(head.Blocks().size() + with.Blocks().size() + tail.Blocks().size());
    seq.insert(seq.end(), head.Blocks().begin(), head.Blocks().end());
    const std::size_t seam1 = seq.size();
    seq.insert(seq.end(), with.Blocks().begin(), with.Blocks().end());
    const std::size_t seam2 = seq.size();
    seq.insert(seq.end(), tail.Blocks().begin(), tail.Blocks().end());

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
    out.Own().Blocks.reserve(seq.size());
    out.Own().Starts.reserve(seq.size());
    for (TBlockPtr &b : seq)
        out.Append(std::move(b));
    return out;
}

void TBlockList::Visit(Int64 first,
                       Int64 last,
                       const std::function<void(const float *, Integer)> &visit) const
{
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    if (first == last)
        return;
    for (std::size_t i = BlockAt(first); i < Blocks().size(); ++i) {
        const Int64 start = Starts()[i] - Blocks()[i]->Frames();
        if (start >= last)
            break;
        const Integer a = static_cast<Integer>(std::max<Int64>(first - start, 0));
        const Integer b
            = static_cast<Integer>(std::min<Int64>(last - start, Blocks()[i]->Frames()));
        visit(Blocks()[i]->Data()
                  + static_cast<std::size_t>(a) * static_cast<std::size_t>(FChannels),
              b - a);
    }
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
    std::vector<float> peaks(static_cast<std::size_t>(FChannels), 0.0f);
    first = std::clamp<Int64>(first, 0, Frames());
    last = std::clamp<Int64>(last, first, Frames());
    if (first == last)
        return peaks;
    for (std::size_t i = BlockAt(first); i < Blocks().size(); ++i) {
        const TBlockPtr &blk = Blocks()[i];
        const Int64 start = Starts()[i] - blk->Frames();
        if (start >= last)
            break;
        const Integer a = static_cast<Integer>(std::max<Int64>(first - start, 0));
        const Integer b = static_cast<Integer>(std::min<Int64>(last - start, blk->Frames()));
        for (Integer c = 0; c < FChannels; ++c) {
            if (a == 0 && b == blk->Frames()) {
                peaks[static_cast<std::size_t>(c)]
                    = std::max(peaks[static_cast<std::size_t>(c)], blk->Peak(c));
                continue;
            }
            for (Integer f = a; f < b; ++f)
                peaks[static_cast<std::size_t>(c)]
                    = std::max(peaks[static_cast<std::size_t>(c)],
                               std::abs(blk->Data()[static_cast<std::size_t>(f)
                                                        * static_cast<std::size_t>(FChannels)
                                                    + static_cast<std::size_t>(c)]));
        }
    }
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
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t full = static_cast<std::size_t>(TSampleBlock::MaxFrames) * ch;
    std::size_t left = static_cast<std::size_t>(std::max<Int64>(count, 0)) * ch;
    while (left > 0) {
        if (FPending.capacity() < full)
            FPending.reserve(full);
        const std::size_t take = std::min(left, full - FPending.size());
        FPending.insert(FPending.end(), frames, frames + take);
        frames += take;
        left -= take;
        if (FPending.size() == full)
            Flush();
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
    FList.Append(TSampleBlock::Make(std::move(FPending), FChannels));
    FPending = {};
}

TBlockList TBlockBuilder::Take()
{
    Flush();
    TBlockList out = std::move(FList);
    FList = TBlockList(FChannels);
    return out;
}
