#include "audio_engine/document/sample_block.h"

#include <QMutex>

#include <algorithm>
#include <cmath>
#include <map>

TBlockPtr TSampleBlock::Make(std::vector<float> samples, Integer channels)
{
    auto *b = new TSampleBlock();
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    b->FChannels = static_cast<Integer>(ch);
    b->FFrames = static_cast<Integer>(samples.size() / ch);
    samples.resize(static_cast<std::size_t>(b->FFrames) * ch);
    b->FSamples = std::move(samples);

    const std::size_t frames = static_cast<std::size_t>(b->FFrames);
    const std::size_t buckets = (frames + SummaryFrames - 1) / SummaryFrames;
    b->FSummary.resize(buckets * ch * 2);
    b->FPeaks.assign(ch, 0.0f);
    const float *p = b->FSamples.data();
    std::vector<float> lo(ch), hi(ch);
    for (std::size_t k = 0; k < buckets; ++k) {
        const std::size_t first = k * SummaryFrames;
        const std::size_t last = std::min(frames, first + SummaryFrames);
        for (std::size_t c = 0; c < ch; ++c)
            lo[c] = hi[c] = p[first * ch + c];
        // One pass over the frames in memory order; the inner loop over channels is short.
        for (std::size_t i = first * ch; i < last * ch; i += ch)
            for (std::size_t c = 0; c < ch; ++c) {
                lo[c] = std::min(lo[c], p[i + c]);
                hi[c] = std::max(hi[c], p[i + c]);
            }
        for (std::size_t c = 0; c < ch; ++c) {
            b->FSummary[(k * ch + c) * 2] = lo[c];
            b->FSummary[(k * ch + c) * 2 + 1] = hi[c];
            b->FPeaks[c] = std::max({b->FPeaks[c], std::fabs(lo[c]), std::fabs(hi[c])});
        }
    }
    return TBlockPtr(b);
}

TBlockPtr TSampleBlock::Silence(Integer frames, Integer channels)
{
    if (frames != MaxFrames) // only full blocks are common enough to share
        return Make(std::vector<float>(static_cast<std::size_t>(std::max(frames, 0))
                                           * static_cast<std::size_t>(std::max(channels, 1)),
                                       0.0f),
                    channels);
    static QMutex lock;
    static std::map<std::pair<Integer, Integer>, TBlockPtr> cache;
    QMutexLocker guard(&lock);
    auto &slot = cache[{frames, channels}];
    if (!slot)
        slot = Make(std::vector<float>(static_cast<std::size_t>(frames)
                                           * static_cast<std::size_t>(std::max(channels, 1)),
                                       0.0f),
                    channels);
    return slot;
}

std::size_t TSampleBlock::Bytes() const
{
    return (FSamples.capacity() + FSummary.capacity() + FPeaks.capacity()) * sizeof(float)
           + sizeof(TSampleBlock);
}
