#include "audio_engine/document/sample_block.h"

#include <QMutex>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Min and max per channel of `values` interleaved values, written as min, max per channel.
// Channel counts that divide 8 run eight lanes at a time (lane j holds channel j % ch), which the
// compiler turns into vector min/max instructions.
void BucketMinMax(const float *p, std::size_t values, std::size_t ch, float *out)
{
    if (8 % ch == 0 && values >= 8 && values % 8 == 0) {
        float lo[8];
        float hi[8];
        for (int j = 0; j < 8; ++j)
            lo[j] = hi[j] = p[j];
        for (std::size_t i = 8; i < values; i += 8)
            for (int j = 0; j < 8; ++j) {
                lo[j] = p[i + j] < lo[j] ? p[i + j] : lo[j];
                hi[j] = p[i + j] > hi[j] ? p[i + j] : hi[j];
            }
        for (std::size_t c = 0; c < ch; ++c) {
            out[2 * c] = lo[c];
            out[2 * c + 1] = hi[c];
            for (std::size_t j = c + ch; j < 8; j += ch) {
                out[2 * c] = std::min(out[2 * c], lo[j]);
                out[2 * c + 1] = std::max(out[2 * c + 1], hi[j]);
            }
        }
        return;
    }
    for (std::size_t c = 0; c < ch; ++c)
        out[2 * c] = out[2 * c + 1] = p[c];
    for (std::size_t i = 0; i < values; i += ch)
        for (std::size_t c = 0; c < ch; ++c) {
            out[2 * c] = std::min(out[2 * c], p[i + c]);
            out[2 * c + 1] = std::max(out[2 * c + 1], p[i + c]);
        }
}

} // namespace

void TSampleBlock::Summarize(const float *samples,
                             Int64 frames,
                             Integer channels,
                             std::vector<float> &summary)
{
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t n = static_cast<std::size_t>(std::max<Int64>(frames, 0));
    const std::size_t buckets = (n + SummaryFrames - 1) / SummaryFrames;
    const std::size_t base = summary.size();
    summary.resize(base + buckets * ch * 2);
    for (std::size_t k = 0; k < buckets; ++k) {
        const std::size_t first = k * SummaryFrames;
        const std::size_t last = std::min(n, first + SummaryFrames);
        BucketMinMax(
            samples + first * ch, (last - first) * ch, ch, summary.data() + base + k * ch * 2);
    }
}

TBlockPtr TSampleBlock::Make(TSampleVector samples, Integer channels)
{
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    std::vector<float> summary;
    Summarize(samples.data(), Int64(samples.size() / ch), Integer(ch), summary);
    return Make(std::move(samples), channels, std::move(summary));
}

TBlockPtr TSampleBlock::Make(TSampleVector samples, Integer channels, std::vector<float> summary)
{
    auto *b = new TSampleBlock();
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    b->FChannels = static_cast<Integer>(ch);
    b->FFrames = static_cast<Integer>(samples.size() / ch);
    samples.resize(static_cast<std::size_t>(b->FFrames) * ch);
    b->FSamples = std::move(samples);
    b->FSummary = std::move(summary);
    b->FPeaks.assign(ch, 0.0f);
    for (std::size_t i = 0; i + 2 * ch <= b->FSummary.size(); i += 2 * ch) {
        for (std::size_t c = 0; c < ch; ++c) {
            b->FPeaks[c] = std::max({b->FPeaks[c],
                                     std::fabs(b->FSummary[i + 2 * c]),
                                     std::fabs(b->FSummary[i + 2 * c + 1])});
        }
    }
    return TBlockPtr(b);
}

TBlockPtr TSampleBlock::Silence(Integer frames, Integer channels)
{
    if (frames != MaxFrames) // only full blocks are common enough to share
        return Make(TSampleVector(static_cast<std::size_t>(std::max(frames, 0))
                                      * static_cast<std::size_t>(std::max(channels, 1)),
                                  0.0f),
                    channels);
    static QMutex lock;
    static std::map<std::pair<Integer, Integer>, TBlockPtr> cache;
    QMutexLocker guard(&lock);
    auto &slot = cache[{frames, channels}];
    if (!slot)
        slot = Make(TSampleVector(static_cast<std::size_t>(frames)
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
