/*
 * Holds audio as a list of shared blocks with their running end positions, and builds such lists
 * from incoming frames. An edit such as Slice or Replaced leaves its list alone and returns a new
 * one, which shares the blocks it did not have to cut. Most reading goes through Walk, which turns
 * a range of frames into stretches of single blocks. List data may be shared between lists, so a
 * change goes through Own first. TBlockBuilder collects frames through Space and Commit,
 * summarises them as they arrive, turns them into a block when full, and hands over the finished
 * list in Take.
 */
#include "audio_engine/document/block_list.h"

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Pieces smaller than this at an edit seam are merged with a neighbour.
constexpr Integer MergeBelow = 4096;

// Frames of a 16-bit block converted at a time for a reader that wants floats.
constexpr Integer ReadPieceFrames = 4096;

// A stretch that covers the whole block returns the block itself, so uncut blocks stay shared and
// can be recognised by their address.
TBlockPtr Part(const TBlockPtr &b, Integer first, Integer last)
{
    if (first == 0 && last == b->Frames()) {
        return b;
    }
    return b->Part(first, last);
}

// The caller must make sure that both fit into one block, as mergeAround in Replaced does.
TBlockPtr Join(const TBlockPtr &a, const TBlockPtr &b)
{
    return a->JoinedWith(*b);
}

} // namespace

// A list without data refers to one static empty vector, so callers can loop without a null test.
const std::vector<TBlockPtr> &TBlockList::Blocks() const
{
    static const std::vector<TBlockPtr> none;
    return FData ? FData->Blocks : none;
}

// Despite the name, these are the ends: blocks of 100 and 50 frames give 100 and 150. A block's
// first frame is its entry minus its length.
const std::vector<Int64> &TBlockList::Starts() const
{
    static const std::vector<Int64> none;
    return FData ? FData->Starts : none;
}

// Has to be called before any change to the data. Data shared with another list is copied first,
// so the other list does not see the change; the copy duplicates the block pointers, not the
// samples.
TBlockList::TData &TBlockList::Own()
{
    if (!FData) {
        FData = std::make_shared<TData>();
    } else if (FData.use_count() > 1) {
        FData = std::make_shared<TData>(*FData);
    }
    return *FData;
}

void TBlockList::Append(TBlockPtr block)
{
    // Empty blocks are kept out so that the ends strictly rise and no block goes without a frame
    // of its own.
    if (!block || block->Frames() == 0) {
        return;
    }
    // Worked out before the block goes in and before its pointer is moved away.
    const Int64 end = Frames() + block->Frames();
    TData &d = Own();
    d.Starts.push_back(end);
    d.Blocks.push_back(std::move(block));
}

// Works for a list appended to itself, which then doubles: the loop runs over copied pointers, not
// over the vector that is growing.
void TBlockList::Append(const TBlockList &other)
{
    const std::vector<TBlockPtr> blocks = other.Blocks(); // `other` may be this list
    TData &d = Own();
    d.Blocks.reserve(d.Blocks.size() + blocks.size());
    d.Starts.reserve(d.Starts.size() + blocks.size());
    for (const TBlockPtr &b : blocks) {
        Append(b);
    }
}

// Finds the first block whose end lies above the frame. With ends 100 and 150, frame 99 gives 0,
// frame 100 gives 1, and frame 150 gives 2, the number of blocks, which callers must take as past
// the end.
std::size_t TBlockList::BlockAt(Int64 frame) const
{
    const std::vector<Int64> &starts = Starts();
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), frame)
                                    - starts.begin());
}

TBlockList TBlockList::Slice(Int64 first, Int64 last) const
{
    // A range over everything shares the whole list data instead of building a new one.
    if (first <= 0 && last >= Frames()) {
        return *this;
    }
    TBlockList out(FChannels);
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        out.Append(Part(blk, a, b));
    });
    return out;
}

TBlockList TBlockList::Scaled(Int64 first, Int64 last, const std::vector<float> &gains) const
{
    TBlockList out(FChannels);
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        out.Append(TSampleBlock::Scaled(blk, a, b, gains));
    });
    return out;
}

// Each stretch is passed its distance from `first`, so the map runs on across block edges:
// stretches of 60 and 40 frames get positions 0 and 60.
TBlockList
TBlockList::Mapped(Int64 first, Int64 last, const std::shared_ptr<const TFrameMap> &map) const
{
    TBlockList out(FChannels);
    Int64 position = 0;
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        out.Append(TSampleBlock::Mapped(blk, a, b, map, position));
        position += b - a;
    });
    return out;
}

// Counts the frames of the range that lie in blocks with a Source(), whatever gain they carry.
Int64 TBlockList::ScaledFrames(Int64 first, Int64 last) const
{
    Int64 frames = 0;
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        if (blk->Source() != nullptr) {
            frames += b - a;
        }
    });
    return frames;
}

// Calls `visit` in order with each block the range touches and the stretch a..b counted from that
// block's start. With blocks of 100 and 50 frames, the range 80 to 120 gives 80..100 of the first
// and 0..20 of the second. The visitor must not change this list, as the loop holds references
// into it.
void TBlockList::Walk(Int64 first,
                      Int64 last,
                      const std::function<void(const TBlockPtr &, Integer, Integer)> &visit) const
{
    first = std::clamp<Int64>(first, 0, Frames());
    // Clamping from `first` upwards turns a reversed range into an empty one.
    last = std::clamp<Int64>(last, first, Frames());
    if (first == last) {
        return;
    }
    const std::vector<TBlockPtr> &blocks = Blocks();
    const std::vector<Int64> &starts = Starts();
    for (std::size_t i = BlockAt(first); i < blocks.size(); ++i) {
        const Int64 start = starts[i] - blocks[i]->Frames();
        if (start >= last) {
            break;
        }
        const Integer a = static_cast<Integer>(std::max<Int64>(first - start, 0));
        const Integer b = static_cast<Integer>(std::min<Int64>(last - start, blocks[i]->Frames()));
        visit(blocks[i], a, b);
    }
}

// Covers insertion (first equal to last), deletion (`with` empty) and overwriting. At most the two
// blocks at the ends of the range are cut; the rest are shared with this list.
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
        // A cut on a block edge leaves no head, and pushing one would put an empty block in the
        // list.
        if (first > start) {
            seq.push_back(Part(blocks[i1], 0, static_cast<Integer>(first - start)));
        }
    }
    const std::size_t seam1 = seq.size();
    seq.insert(seq.end(), with.Blocks().begin(), with.Blocks().end());
    const std::size_t seam2 = seq.size();
    const std::size_t i2 = BlockAt(last);
    // At the very end of the list there is no block left to cut. Otherwise `last` lies before this
    // block's end, so the tail has at least one frame.
    if (i2 < blocks.size()) {
        const Int64 start = starts[i2] - blocks[i2]->Frames();
        seq.push_back(Part(blocks[i2], static_cast<Integer>(last - start), blocks[i2]->Frames()));
        seq.insert(seq.end(), blocks.begin() + static_cast<std::ptrdiff_t>(i2) + 1, blocks.end());
    }

    // Merge a small piece on either side of each seam with its neighbour while the result still
    // fits one block; only the seams are looked at, so the cost stays bounded.
    auto mergeAround = [&seq](std::size_t seam) {
        // After a merge the same index points at the next block, so the second pass lets a joined
        // piece that is still small take that one in too: 500 and 1000 become 1500, which then
        // joins a following 2000.
        for (int pass = 0; pass < 2; ++pass) {
            if (seam == 0 || seam >= seq.size()) {
                return;
            }
            TBlockPtr &a = seq[seam - 1];
            TBlockPtr &b = seq[seam];
            const bool small = a->Frames() < MergeBelow || b->Frames() < MergeBelow;
            if (!small || a->Frames() + b->Frames() > TSampleBlock::MaxFrames) {
                return;
            }
            a = Join(a, b);
            seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(seam));
        }
    };
    // The later seam goes first. A merge there removes an entry at or after seam2, so the index
    // seam1 stays right; the other way round, seam2 would be off by one.
    mergeAround(seam2);
    mergeAround(seam1);

    TBlockList out(FChannels);
    TData &d = out.Own();
    d.Blocks = std::move(seq);
    // The blocks were put in without Append, so the ends are summed up afresh here.
    d.Starts.resize(d.Blocks.size());
    Int64 end = 0;
    for (std::size_t i = 0; i < d.Blocks.size(); ++i) {
        d.Starts[i] = end += d.Blocks[i]->Frames();
    }
    return out;
}

// The pointer given to `visit` is good only during the call, since the buffer for converted pieces
// is used again. A stretch of 10000 frames without float data arrives as 4096, 4096 and 1808.
void TBlockList::Visit(Int64 first,
                       Int64 last,
                       const std::function<void(const float *, Integer)> &visit) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    std::vector<float> floats; // 16-bit blocks are handed out a piece at a time as floats
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        if (const float *p = blk->Data()) {
            visit(p + static_cast<std::size_t>(a) * ch, b - a);
            return;
        }
        floats.resize(static_cast<std::size_t>(ReadPieceFrames) * ch);
        for (Integer at = a; at < b; at += ReadPieceFrames) {
            const Integer n = std::min(ReadPieceFrames, b - at);
            blk->Read(at, n, floats.data());
            visit(floats.data(), n);
        }
    });
}

// A stretch reaches `visit` in one of three ways: copied out of a mapped file, straight from a
// block's 16-bit data, or converted from floats piece by piece. The visitor cannot tell which, so
// it must not keep the pointer.
void TBlockList::VisitPcm16(Int64 first,
                            Int64 last,
                            const std::function<void(const std::int16_t *, Integer)> &visit) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    std::vector<float> floats;
    std::vector<std::int16_t> values;
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        if (blk->ViewsMappedFile()) {
            // Copied from the file: the mapping's pages cost more at first touch (leased_file.h).
            values.resize(static_cast<std::size_t>(b - a) * ch);
            blk->CopyPcm16(a, b - a, values.data());
            visit(values.data(), b - a);
            return;
        }
        if (const std::int16_t *p = blk->Pcm16Data()) {
            visit(p + static_cast<std::size_t>(a) * ch, b - a);
            return;
        }
        floats.resize(static_cast<std::size_t>(ReadPieceFrames) * ch);
        values.resize(floats.size());
        for (Integer at = a; at < b; at += ReadPieceFrames) {
            const Integer n = std::min(ReadPieceFrames, b - at);
            blk->Read(at, n, floats.data());
            const std::size_t count = static_cast<std::size_t>(n) * ch;
            // Adding and taking away 1.5 x 2^23 rounds a value within full scale to the nearest
            // integer (ties to even), as lrintf does. The compiler keeps the loop scalar (the
            // NaN test becomes a branch), so eight values at a time are spelt out.
            std::size_t k = 0;
#if defined(__SSE2__)
            const __m128 scale = _mm_set1_ps(32768.0f);
            const __m128 low = _mm_set1_ps(-32768.0f);
            const __m128 high = _mm_set1_ps(32767.0f);
            const __m128 round = _mm_set1_ps(12582912.0f);
            const auto four = [&](std::size_t i) {
                const __m128 x = _mm_mul_ps(_mm_loadu_ps(floats.data() + i), scale);
                // Limited before rounding, because the rounding trick holds only for values of
                // this size and because 1.0 scales to 32768, one more than 16 bits can hold.
                __m128 v = _mm_min_ps(_mm_max_ps(x, low), high);
                // _mm_max_ps returns its second operand for a NaN, so without this mask a NaN
                // would come out as -32768, a loud click.
                v = _mm_and_ps(v, _mm_cmpord_ps(x, x)); // NaN as 0
                return _mm_cvttps_epi32(_mm_sub_ps(_mm_add_ps(v, round), round));
            };
            for (; k + 8 <= count; k += 8) {
                // The packing saturates, but the values are already in range, so here it just
                // narrows them in order.
                _mm_storeu_si128(reinterpret_cast<__m128i *>(values.data() + k),
                                 _mm_packs_epi32(four(k), four(k + 4)));
            }
#endif
            // Takes the last values, fewer than eight, or all of them without SSE2, with the same
            // arithmetic, so a sample's result does not depend on its place.
            for (; k < count; ++k) {
                float v = floats[k] * 32768.0f;
                v = v == v ? std::min(std::max(v, -32768.0f), 32767.0f) : 0.0f;
                values[k] = std::int16_t((v + 12582912.0f) - 12582912.0f);
            }
            visit(values.data(), n);
        }
    });
}

// Returns fewer frames than asked for when the range passes the end. A negative `first` shortens
// the read as well: 20 frames from -10 give frames 0 to 10 at the start of `out`, with no gap for
// the missing ones.
Int64 TBlockList::Read(Int64 first, Int64 count, float *out) const
{
    Int64 done = 0;
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    Walk(first, first + std::max<Int64>(count, 0), [&](const TBlockPtr &blk, Integer a, Integer b) {
        blk->Read(a, b - a, out + static_cast<std::size_t>(done) * ch);
        done += b - a;
    });
    return done;
}

// The highest absolute value per channel. Blocks covered whole answer with Peak and no samples are
// read; those cut by the range are read in pieces, where i % ch picks the channel of an
// interleaved value.
std::vector<float> TBlockList::Peaks(Int64 first, Int64 last) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    std::vector<float> peaks(ch, 0.0f);
    std::vector<float> floats;
    Walk(first, last, [&](const TBlockPtr &blk, Integer a, Integer b) {
        if (a == 0 && b == blk->Frames()) { // a whole block answers from its summary
            for (std::size_t c = 0; c < ch; ++c) {
                peaks[c] = std::max(peaks[c], blk->Peak(static_cast<Integer>(c)));
            }
            return;
        }
        floats.resize(static_cast<std::size_t>(ReadPieceFrames) * ch);
        for (Integer at = a; at < b; at += ReadPieceFrames) {
            const Integer n = std::min(ReadPieceFrames, b - at);
            blk->Read(at, n, floats.data());
            for (std::size_t i = 0; i < static_cast<std::size_t>(n) * ch; ++i) {
                peaks[i % ch] = std::max(peaks[i % ch], std::abs(floats[i]));
            }
        }
    });
    return peaks;
}

// A block that occurs several times, or is the source of several others, counts once. Sources are
// followed because a block keeps using memory there even if the source is not in the list itself.
std::size_t TBlockList::Bytes() const
{
    std::unordered_set<const TSampleBlock *> seen;
    std::size_t total = 0;
    for (const TBlockPtr &b : Blocks()) {
        for (const TSampleBlock *blk = b.get(); blk != nullptr; blk = blk->Source()) {
            if (seen.insert(blk).second) {
                total += blk->Bytes();
            }
        }
    }
    return total;
}

// At least one channel, as the frame counts below divide by it. FList is built from FChannels,
// which therefore has to be declared before it.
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
        // May lower n to the room left in the block. It never comes down to zero here, as Commit
        // flushes a full block, so the loop always moves on.
        float *space = Space(n);
        std::memcpy(space, frames, static_cast<std::size_t>(n) * ch * sizeof(float));
        Commit(n);
        frames += static_cast<std::size_t>(n) * ch;
        left -= n;
    }
}

// Grows the pending frames and returns where the new ones start, with `frames` cut to what still
// fits. With 65000 of 65536 frames pending, a request for 4096 gets 536. The pointer is good until
// the matching commit.
template<class V>
typename V::value_type *TBlockBuilder::SpaceIn(V &pending, Integer &frames)
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t full = static_cast<std::size_t>(TSampleBlock::MaxFrames) * ch;
    // Reserved for a full block at once, so growing never moves the samples. Flush gives the
    // vector away, so this happens again for each block.
    if (pending.capacity() < full) {
        pending.reserve(full);
    }
    const std::size_t used = pending.size();
    frames = std::clamp<Integer>(frames, 0, static_cast<Integer>((full - used) / ch));
    pending.resize(used + static_cast<std::size_t>(frames) * ch);
    FSpaceFrames = frames;
    return pending.data() + used;
}

// Gives back the space that was not filled: of 4096 frames handed out and 1000 committed, 3096 are
// taken off the end. A full block is then flushed; otherwise its finished buckets are summarised.
template<class V>
void TBlockBuilder::CommitIn(V &pending, Integer frames)
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    pending.resize(pending.size()
                   - static_cast<std::size_t>(FSpaceFrames - std::clamp(frames, 0, FSpaceFrames))
                         * ch);
    // A commit without new space then takes nothing off.
    FSpaceFrames = 0;
    const Integer count = static_cast<Integer>(pending.size() / ch);
    if (count == TSampleBlock::MaxFrames) {
        Flush();
        return;
    }
    // Rounded down to whole buckets: with 1000 frames pending, 768 are summarised. The rest wait,
    // since their bucket may still receive frames.
    SummarizeTo(pending, count / TSampleBlock::SummaryFrames * TSampleBlock::SummaryFrames);
}

// FSummarized counts the pending frames already covered, so each frame is summarised once. Except
// for the last call from Flush, `frames` has to be a whole number of buckets.
template<class V>
void TBlockBuilder::SummarizeTo(const V &pending, Integer frames)
{
    if (frames <= FSummarized) {
        return;
    }
    TSampleBlock::Summarize(pending.data()
                                + static_cast<std::size_t>(FSummarized)
                                      * static_cast<std::size_t>(FChannels),
                            frames - FSummarized,
                            FChannels,
                            FSummary);
    FSummarized = frames;
}

float *TBlockBuilder::Space(Integer &frames)
{
    // Pending 16-bit frames came earlier, so they go into the list as a block before float frames
    // are collected.
    if (!FPending16.empty()) {
        Flush();
    }
    return SpaceIn(FPending, frames);
}

void TBlockBuilder::Commit(Integer frames)
{
    CommitIn(FPending, frames);
}

std::int16_t *TBlockBuilder::SpacePcm16(Integer &frames)
{
    if (!FPending.empty()) {
        Flush();
    }
    return SpaceIn(FPending16, frames);
}

void TBlockBuilder::CommitPcm16(Integer frames)
{
    CommitIn(FPending16, frames);
}

void TBlockBuilder::Append(TBlockPtr block)
{
    // Pending frames were written before this block and have to come before it in the list.
    Flush();
    FList.Append(std::move(block));
}

void TBlockBuilder::Flush()
{
    // Only one kind is ever pending: asking for space of the other flushes first.
    if (!FPending16.empty()) {
        // Includes a last bucket that is not full, which CommitIn left out; no more frames can
        // join it now.
        SummarizeTo(FPending16, static_cast<Integer>(FPending16.size()) / FChannels);
        FList.Append(TSampleBlock::MakePcm16(
            std::exchange(FPending16, {}), FChannels, std::exchange(FSummary, {})));
    } else if (!FPending.empty()) {
        SummarizeTo(FPending, static_cast<Integer>(FPending.size()) / FChannels);
        FList.Append(TSampleBlock::Make(
            std::exchange(FPending, {}), FChannels, std::exchange(FSummary, {})));
    }
    // The next block starts with empty pending frames and an empty summary, so its count starts
    // again too.
    FSummarized = 0;
}

TBlockList TBlockBuilder::Take()
{
    // Without this the frames of a last, partly filled block would be missing from the result. The
    // builder is left with an empty list of the same channel count and can be used again.
    Flush();
    TBlockList out = std::move(FList);
    FList = TBlockList(FChannels);
    return out;
}
