/*
 * Builds immutable blocks of interleaved frames, whose values are floats or 16-bit integers, the
 * output of a view over another block, or frames from a frame source, and hands them out as
 * floats. The factory functions fill in a new block's storage first and its summary and peaks
 * last, because a view's summary is made by reading through the half-built block. Read turns every
 * storage form into floats, and MinMax, Part and JoinedWith fall back on it where no plain array
 * can be used. Views stay one layer deep: a gain or map over a view is written out as floats. The
 * only state that blocks share beyond their sources is the cache of silent blocks, guarded by a
 * mutex.
 */
#include "audio_engine/document/sample_block.h"

#include "audio_engine/document/mapped_wave.h"
#include "audio_engine/dsp/denormal_guard.h"
#include "audio_engine/dsp/dsp_math.h"

#include <QMutex>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>

namespace {

// A power of two, so converting a 16-bit value to float and scaling it loses nothing: -32768
// becomes exactly -1.0 and 16384 exactly 0.5.
constexpr float Pcm16Scale = 1.0f / 32768.0f;

// Frames of a gain view summarised from its values at a time: a whole number of buckets, small
// enough to stay in the cache.
constexpr Integer ScanFrames = 16 * TSampleBlock::SummaryFrames;

// The smallest factor for which no non-zero 16-bit value times the factor comes out as zero (or
// denormal): above it a gain keeps the order and the signs of 16-bit values, so the min and max of
// a bucket are the scaled min and max of the source's bucket.
constexpr float MinOrderKeepingGain = 0x1p-100f;

/// Multiplies `count` interleaved values by the factor of their channel and clips them at full
/// scale, as the level effects do and under the same floating-point mode (flush to zero), so the
/// values are theirs to the bit.
void ApplyGains(float *values, std::size_t count, const std::vector<float> &gains)
{
    TDenormalGuard guard;
    // There must be at least one factor, since the first is read below without a check; Scaled
    // passes one per channel.
    const std::size_t ch = gains.size();
    // The factors are compared by their bits, not as numbers: 0.0 and -0.0 compare equal but give
    // products of different sign, so they must not share the single-factor path.
    const std::uint32_t firstBits = std::bit_cast<std::uint32_t>(gains[0]);
    if (std::all_of(gains.begin(), gains.end(), [firstBits](float g) {
            return std::bit_cast<std::uint32_t>(g) == firstBits;
        })) {
        // With one factor for all channels the frame layout no longer matters, and a flat loop is
        // easy to vectorise. The local copy also spares reloading the factor after each write
        // through a float pointer.
        const float g = gains[0];
        float *__restrict v = values;
        for (std::size_t i = 0; i < count; ++i) {
            v[i] = dsp::Clip(v[i] * g);
        }
        return;
    }
    // Stops before an incomplete last frame, so the factor index always matches the channel.
    for (std::size_t i = 0; i + ch <= count; i += ch) {
        for (std::size_t c = 0; c < ch; ++c) {
            values[i + c] = dsp::Clip(values[i + c] * gains[c]);
        }
    }
}

// Min and max per channel of `values` interleaved values (a whole number of frames, at least
// one), written as min, max per channel. Channel counts that divide 8 run eight lanes at a time
// (lane j holds channel j % ch), which the compiler turns into vector min/max instructions; the
// values past the last whole eight follow one by one.
template<class T>
void BucketMinMax(const T *p, std::size_t values, std::size_t ch, T *out)
{
    // Counts the values already handled in lanes of eight. It stays 0 on the other path, so the
    // closing loop then covers everything.
    std::size_t done = 0;
    // Lanes work for 1, 2, 4 or 8 channels, where eight values are a whole number of frames. Three
    // stereo frames are only 6 values and take the other path; nine mono values take one group of
    // eight and leave one for the closing loop.
    if (8 % ch == 0 && values >= 8) {
        done = values / 8 * 8;
        T lo[8];
        T hi[8];
        for (int j = 0; j < 8; ++j) {
            // Seeded from real values rather than zero, since zero would be a wrong minimum for a
            // bucket of only positive values, or a wrong maximum for one of only negative values.
            lo[j] = hi[j] = p[j];
        }
        for (std::size_t i = 8; i < done; i += 8) {
            for (int j = 0; j < 8; ++j) {
                lo[j] = p[i + j] < lo[j] ? p[i + j] : lo[j];
                hi[j] = p[i + j] > hi[j] ? p[i + j] : hi[j];
            }
        }
        // Folds the eight lanes into channels: in stereo, lanes 0, 2, 4 and 6 belong to channel 0
        // and the odd ones to channel 1. With eight channels each lane is already a channel and
        // the inner loop does not run.
        for (std::size_t c = 0; c < ch; ++c) {
            out[2 * c] = lo[c];
            out[2 * c + 1] = hi[c];
            for (std::size_t j = c + ch; j < 8; j += ch) {
                out[2 * c] = std::min(out[2 * c], lo[j]);
                out[2 * c + 1] = std::max(out[2 * c + 1], hi[j]);
            }
        }
    } else {
        // Seeds with the first frame, which the loop below then visits again without changing the
        // result.
        for (std::size_t c = 0; c < ch; ++c) {
            out[2 * c] = out[2 * c + 1] = p[c];
        }
    }
    // Starts on channel 0 either way: eight values are a whole number of frames whenever the lanes
    // were used.
    for (std::size_t i = done; i < values; i += ch) {
        for (std::size_t c = 0; c < ch; ++c) {
            out[2 * c] = std::min(out[2 * c], p[i + c]);
            out[2 * c + 1] = std::max(out[2 * c + 1], p[i + c]);
        }
    }
}

/// The summary of `frames` frames of T, each min and max times `scale`, appended to `summary`.
template<class T>
void SummarizeAs(
    const T *samples, Int64 frames, Integer channels, float scale, std::vector<float> &summary)
{
    constexpr std::size_t Bucket = TSampleBlock::SummaryFrames;
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    const std::size_t n = static_cast<std::size_t>(std::max<Int64>(frames, 0));
    // Rounded up so that a short last bucket is counted: 600 frames make 3 buckets of 256, 256 and
    // 88 frames. Zero frames make none, and the samples are not read.
    const std::size_t buckets = (n + Bucket - 1) / Bucket;
    // What the vector already holds is kept and the new buckets go behind it, which lets a caller
    // summarise a block in pieces.
    const std::size_t base = summary.size();
    summary.resize(base + buckets * ch * 2);
    // Kept in the sample type, so 16-bit values are compared as integers and only the two results
    // per channel are converted.
    std::vector<T> pair(2 * ch);
    for (std::size_t k = 0; k < buckets; ++k) {
        const std::size_t first = k * Bucket;
        const std::size_t last = std::min(n, first + Bucket);
        BucketMinMax(samples + first * ch, (last - first) * ch, ch, pair.data());
        float *out = summary.data() + base + k * ch * 2;
        for (std::size_t i = 0; i < 2 * ch; ++i) {
            out[i] = float(pair[i]) * scale;
        }
    }
}

} // namespace

void TSampleBlock::Summarize(const std::int16_t *samples,
                             Int64 frames,
                             Integer channels,
                             std::vector<float> &summary)
{
    // Min and max of the integers, then scaled: the conversion keeps the order, so this is the
    // summary of the same samples as floats.
    SummarizeAs(samples, frames, channels, Pcm16Scale, summary);
}

void TSampleBlock::Summarize(const float *samples,
                             Int64 frames,
                             Integer channels,
                             std::vector<float> &summary)
{
    SummarizeAs(samples, frames, channels, 1.0f, summary);
}

void TSampleBlock::MinMaxOf(const float *samples, Integer frames, Integer channels, float *out)
{
    // A frame count below one is raised to one, because BucketMinMax reads the first frame
    // unconditionally; the caller must have at least that frame in memory.
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    BucketMinMax(samples, static_cast<std::size_t>(std::max(frames, 1)) * ch, ch, out);
}

TBlockPtr TSampleBlock::Make(TSampleVector samples, Integer channels)
{
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    std::vector<float> summary;
    // Has to come before the samples are moved away in the next statement.
    Summarize(samples.data(), Int64(samples.size() / ch), Integer(ch), summary);
    return Make(std::move(samples), channels, std::move(summary));
}

TBlockPtr TSampleBlock::Make(TSampleVector samples, Integer channels, std::vector<float> summary)
{
    // Kept non-const while it is filled, and handed out only as a pointer to const.
    auto *b = new TSampleBlock();
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    b->FFrames = static_cast<Integer>(samples.size() / ch);
    // Cuts off an incomplete last frame, so that frames times channels is exactly the number of
    // values: 7 stereo values become 3 frames and 6 values.
    samples.resize(static_cast<std::size_t>(b->FFrames) * ch);
    b->FSamples = std::move(samples);
    b->TakeSummary(Integer(ch), std::move(summary));
    return TBlockPtr(b);
}

TBlockPtr
TSampleBlock::MakePcm16(TPcm16Vector samples, Integer channels, std::vector<float> summary)
{
    const std::size_t ch = static_cast<std::size_t>(std::max(channels, 1));
    // IsPcm16 goes by the data pointer, and an empty vector may give a null one, so an empty
    // 16-bit block could not be told apart reliably.
    if (samples.size() < ch) { // an empty block is a float block
        return Make(TSampleVector(), channels, {});
    }
    auto *b = new TSampleBlock();
    b->FFrames = static_cast<Integer>(samples.size() / ch);
    samples.resize(static_cast<std::size_t>(b->FFrames) * ch);
    b->FPcm16 = std::move(samples);
    // Taken only after the trim and the move, so that it points into the block's own vector, which
    // is not changed afterwards.
    b->FPcm16Data = b->FPcm16.data();
    b->TakeSummary(Integer(ch), std::move(summary));
    return TBlockPtr(b);
}

TBlockPtr TSampleBlock::MakePcm16View(std::shared_ptr<const void> owner,
                                      const std::int16_t *samples,
                                      Integer frames,
                                      Integer channels,
                                      std::vector<float> summary)
{
    // Without a wave, CopyPcm16 copies straight from the memory that the owner keeps alive.
    return Pcm16View(std::move(owner), nullptr, samples, frames, channels, std::move(summary));
}

TBlockPtr TSampleBlock::MakePcm16View(const std::shared_ptr<const TMappedWave> &wave,
                                      const std::int16_t *samples,
                                      Integer frames,
                                      Integer channels,
                                      std::vector<float> summary)
{
    // The same object is passed twice: as the owner that keeps the mapping alive, and as the typed
    // pointer through which CopyPcm16 calls ReadValues.
    return Pcm16View(wave, wave.get(), samples, frames, channels, std::move(summary));
}

TBlockPtr TSampleBlock::Pcm16View(std::shared_ptr<const void> owner,
                                  const TMappedWave *wave,
                                  const std::int16_t *samples,
                                  Integer frames,
                                  Integer channels,
                                  std::vector<float> summary)
{
    // Nothing to view, so the owner is not kept and the result is an empty float block.
    if (frames <= 0 || samples == nullptr) {
        return Make(TSampleVector(), channels, {});
    }
    auto *b = new TSampleBlock();
    b->FFrames = frames;
    b->FPcm16Owner = std::move(owner);
    // A plain pointer that owns nothing; it stays valid only because FPcm16Owner holds the same
    // object.
    b->FWave = wave;
    b->FPcm16Data = samples;
    b->TakeSummary(std::max(channels, 1), std::move(summary));
    return TBlockPtr(b);
}

void TSampleBlock::CopyPcm16(Integer first, Integer count, std::int16_t *out) const
{
    // Works only on a 16-bit block, as it reads FPcm16Data without a check. Both factors are
    // widened before multiplying, so the product is not formed in Integer.
    const std::size_t values = std::size_t(count) * std::size_t(FChannels);
    const std::int16_t *from = FPcm16Data + std::size_t(first) * std::size_t(FChannels);
    if (FWave && FWave->ReadValues(from, values, out)) {
        return;
    }
    std::copy_n(from, values, out); // the mapping holds the same values
}

void TSampleBlock::TakeSummary(Integer channels, std::vector<float> summary)
{
    const std::size_t ch = static_cast<std::size_t>(channels);
    FChannels = channels;
    FSummary = std::move(summary);
    // Peaks come from the summary alone, without another pass over the samples, so they are only
    // as complete as the summary passed in. A bucket of -0.8 and 0.5 gives a peak of 0.8; an empty
    // summary leaves every peak at 0.
    FPeaks.assign(ch, 0.0f);
    for (std::size_t i = 0; i + 2 * ch <= FSummary.size(); i += 2 * ch) {
        for (std::size_t c = 0; c < ch; ++c) {
            FPeaks[c] = std::max(
                {FPeaks[c], std::fabs(FSummary[i + 2 * c]), std::fabs(FSummary[i + 2 * c + 1])});
        }
    }
}

TBlockPtr TSampleBlock::View(const TBlockPtr &source,
                             Integer first,
                             Integer last,
                             const std::function<void(float *, Integer)> &apply,
                             const std::function<void(TSampleBlock &)> &complete)
{
    const Integer channels = source->FChannels;
    first = std::clamp(first, 0, source->FFrames);
    // Clamped against the already clamped first, so a reversed range becomes empty instead of
    // negative.
    last = std::clamp(last, first, source->FFrames);
    if (last == first) {
        return Make(TSampleVector(), channels, {});
    }
    // Only gain and map views take this path. A block that reads a frame source counts as having
    // its own samples and can be viewed.
    if (source->FSource) {
        // A view over a view would read through two layers (and two clipped gains in a row are
        // not one gain): its values are written out instead.
        TSampleVector v(static_cast<std::size_t>(last - first)
                        * static_cast<std::size_t>(channels));
        source->Read(first, last - first, v.data());
        apply(v.data(), last - first);
        return Make(std::move(v), channels);
    }
    // Held by a unique_ptr because complete reads values and allocates; if it throws, the
    // half-built block is freed.
    std::unique_ptr<TSampleBlock> b(new TSampleBlock());
    b->FFrames = last - first;
    b->FChannels = channels;
    b->FSource = source;
    b->FSourceFirst = first;
    // Runs last, since both callers summarise the block by reading it, which needs the frame
    // count, channels and source set above.
    complete(*b);
    return TBlockPtr(b.release());
}

TBlockPtr TSampleBlock::Scaled(const TBlockPtr &source,
                               Integer first,
                               Integer last,
                               const std::vector<float> &gains)
{
    // Channels without a gain of their own keep factor 1 and surplus gains are ignored: for
    // stereo, a single 0.5 becomes 0.5 and 1.
    std::vector<float> factors(static_cast<std::size_t>(source->FChannels), 1.0f);
    std::copy_n(gains.begin(), std::min(gains.size(), factors.size()), factors.begin());
    return View(
        source,
        first,
        last,
        [&](float *values, Integer frames) {
            ApplyGains(values, static_cast<std::size_t>(frames) * factors.size(), factors);
        },
        [&](TSampleBlock &b) {
            // The factors must be in place first, since ScaledSummary and the Read beneath it use
            // them.
            b.FGains = factors;
            b.TakeSummary(b.FChannels, b.ScaledSummary());
        });
}

TBlockPtr TSampleBlock::Mapped(const TBlockPtr &source,
                               Integer first,
                               Integer last,
                               std::shared_ptr<const TFrameMap> map,
                               Int64 position)
{
    return View(
        source,
        first,
        last,
        [&](float *values, Integer frames) { map->Apply(values, frames, position); },
        [&](TSampleBlock &b) {
            // Map and position are set before summarising, because Read applies them. The source's
            // summary is of no use here: a map's result depends on the place of each frame, which
            // a min/max pair no longer tells.
            b.FMap = map;
            b.FMapFirst = position;
            std::vector<float> summary;
            b.SummarizeByReading(0, summary);
            b.TakeSummary(b.FChannels, std::move(summary));
        });
}

std::vector<float> TSampleBlock::ScaledSummary() const
{
    constexpr Integer Bucket = SummaryFrames;
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const Integer buckets = (FFrames + Bucket - 1) / Bucket;
    Integer derived = 0;
    // Buckets can be taken over only if both blocks cut them at the same frames, hence the aligned
    // start. Zero and negative factors fail the test as well, and a negative one would swap min
    // and max.
    if (FSource->IsPcm16() && FSourceFirst % Bucket == 0
        && std::all_of(
            FGains.begin(), FGains.end(), [](float g) { return g >= MinOrderKeepingGain; })) {
        // The last bucket matches the source's only when it ends where that one ends.
        const bool lastMatches
            = FFrames % Bucket == 0 || FSourceFirst + FFrames == FSource->FFrames;
        // Example: a view of 600 frames from frame 256 of a 1000-frame source has 3 buckets. The
        // last holds 88 frames, while the source's bucket there holds 232, so only 2 are derived
        // and the third is read.
        derived = lastMatches ? buckets : buckets - 1;
        const std::size_t needed
            = static_cast<std::size_t>(FSourceFirst / Bucket + derived) * ch * 2;
        // The source's summary may have been supplied by its maker and be shorter than its frames
        // call for; everything is then read instead.
        if (FSource->FSummary.size() < needed) {
            derived = 0;
        }
    }
    // Sized to the derived buckets only, since the ones that are read get appended behind them. If
    // all were derived, the read starts at or past the end and adds nothing.
    std::vector<float> summary(static_cast<std::size_t>(derived) * ch * 2);
    if (derived > 0) {
        // The same floating-point mode as in ApplyGains, so a derived min or max equals what
        // reading the values would give.
        TDenormalGuard guard;
        const float *from
            = FSource->FSummary.data() + static_cast<std::size_t>(FSourceFirst / Bucket) * ch * 2;
        for (std::size_t i = 0; i < summary.size(); ++i) {
            // Entries run min, max per channel, so halving the index gives the channel: in stereo,
            // entries 0 and 1 use factor 0, entries 2 and 3 factor 1, entries 4 and 5 factor 0
            // again.
            summary[i] = dsp::Clip(from[i] * FGains[i / 2 % ch]);
        }
    }
    // The rest from the values as they are read (no sample memory is kept).
    SummarizeByReading(derived * Bucket, summary);
    return summary;
}

void TSampleBlock::SummarizeByReading(Integer from, std::vector<float> &summary) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    std::vector<float> piece;
    // Each piece but the last is 4096 frames, or 16 whole buckets, so the appended parts equal a
    // summary made in one go. From frame 0, 10000 frames are read as 4096, 4096 and 1808, giving
    // 16, 16 and 8 buckets.
    for (Integer at = from; at < FFrames; at += ScanFrames) {
        const Integer n = std::min(ScanFrames, FFrames - at);
        piece.resize(static_cast<std::size_t>(n) * ch);
        Read(at, n, piece.data());
        Summarize(piece.data(), n, FChannels, summary);
    }
}

TBlockPtr TSampleBlock::MakeSourceView(std::shared_ptr<const TFrameSource> source,
                                       Int64 first,
                                       Integer frames,
                                       std::vector<float> summary)
{
    // Fetched before the source is moved into the block.
    const Integer channels = source->Channels();
    if (frames <= 0) {
        return Make(TSampleVector(), channels, {});
    }
    auto *b = new TSampleBlock();
    b->FFrames = frames;
    b->FFrameSource = std::move(source);
    b->FFrameSourceFirst = first;
    b->TakeSummary(channels, std::move(summary));
    return TBlockPtr(b);
}

void TSampleBlock::Read(Integer first, Integer count, float *out) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t at = static_cast<std::size_t>(first) * ch;
    const std::size_t values = static_cast<std::size_t>(std::max(count, 0)) * ch;
    // The storage forms are tested before the plain float copy, because a view or a frame-source
    // block has an empty FSamples. The range itself is not checked here; the caller keeps it
    // within the block.
    if (FSource) {
        FSource->Read(FSourceFirst + first, count, out);
        if (FMap) {
            // The map is told the frame's place in its own input, not in this block: with
            // FMapFirst 1000, reading from frame 256 applies the map from 1256 on.
            FMap->Apply(out, count, FMapFirst + first);
        } else {
            ApplyGains(out, values, FGains);
        }
        return;
    }
    if (FFrameSource) {
        FFrameSource->ReadFrames(FFrameSourceFirst + first, count, out);
        return;
    }
    if (!IsPcm16()) {
        std::copy_n(FSamples.data() + at, values, out);
        return;
    }
    const std::int16_t *__restrict p = FPcm16Data + at;
    float *__restrict o = out;
    for (std::size_t i = 0; i < values; ++i) {
        o[i] = float(p[i]) * Pcm16Scale;
    }
}

void TSampleBlock::MinMax(Integer first, Integer last, float *out) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    first = std::clamp(first, 0, FFrames);
    last = std::clamp(last, first, FFrames);
    if (last == first) {
        // BucketMinMax needs at least one frame, so an empty range is answered here.
        std::fill_n(out, 2 * ch, 0.0f);
        return;
    }
    const std::size_t at = static_cast<std::size_t>(first) * ch;
    const std::size_t values = static_cast<std::size_t>(last - first) * ch;
    if (IsPcm16()) {
        // As in the summary: the conversion keeps the order, so the integers' extent scaled is
        // the extent of the values Read gives.
        std::int16_t few[16];
        // The fixed array holds the pairs of up to 8 channels, so the usual case allocates
        // nothing.
        std::vector<std::int16_t> many(ch > 8 ? 2 * ch : 0);
        std::int16_t *pair = ch > 8 ? many.data() : few;
        BucketMinMax(FPcm16Data + at, values, ch, pair);
        for (std::size_t i = 0; i < 2 * ch; ++i) {
            out[i] = float(pair[i]) * Pcm16Scale;
        }
        return;
    }
    if (Data() != nullptr) {
        BucketMinMax(FSamples.data() + at, values, ch, out);
        return;
    }
    // A view or a frame source: its values as they are read, a piece at a time.
    std::vector<float> piece;
    std::vector<float> pair(2 * ch);
    for (Integer from = first; from < last; from += ScanFrames) {
        const Integer n = std::min(ScanFrames, last - from);
        piece.resize(static_cast<std::size_t>(n) * ch);
        Read(from, n, piece.data());
        // The first piece writes straight to the output and so seeds it with real values; later
        // pieces go to the spare pair and are merged below.
        BucketMinMax(piece.data(), piece.size(), ch, from == first ? out : pair.data());
        for (std::size_t c = 0; from != first && c < ch; ++c) {
            out[2 * c] = std::min(out[2 * c], pair[2 * c]);
            out[2 * c + 1] = std::max(out[2 * c + 1], pair[2 * c + 1]);
        }
    }
}

TBlockPtr TSampleBlock::Part(Integer first, Integer last) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t a = static_cast<std::size_t>(first) * ch;
    const std::size_t b = static_cast<std::size_t>(last) * ch;
    // Must be tested before FSource, which a map view has too: taken for a gain view, it would
    // lose its map.
    if (FMap) {
        // Goes back to the source rather than viewing this view, so the part is again one layer
        // deep. With FSourceFirst 100 and FMapFirst 1000, part 50..80 is source frames 150..180
        // with the map starting at 1050.
        return Mapped(FSource, FSourceFirst + first, FSourceFirst + last, FMap, FMapFirst + first);
    }
    if (FSource) {
        return Scaled(FSource, FSourceFirst + first, FSourceFirst + last, FGains);
    }
    if (FFrameSource) {
        if (last <= first) {
            return Make(TSampleVector(), FChannels, {});
        }
        // Frames, channels and source are set first because the summary is made by reading the
        // part, so a cut reads all of its frames from the source once.
        std::unique_ptr<TSampleBlock> view(new TSampleBlock());
        view->FFrames = last - first;
        view->FChannels = FChannels;
        view->FFrameSource = FFrameSource;
        view->FFrameSourceFirst = FFrameSourceFirst + first;
        std::vector<float> summary;
        view->SummarizeByReading(0, summary);
        view->TakeSummary(FChannels, std::move(summary));
        return TBlockPtr(view.release());
    }
    if (IsPcm16()) {
        std::vector<float> summary;
        // Made anew, since a cut need not start on a bucket boundary of this block.
        Summarize(FPcm16Data + a, last - first, FChannels, summary);
        // With an owner the part is another view that shares the memory; otherwise its values are
        // copied into a vector of its own.
        if (FPcm16Owner) {
            return Pcm16View(
                FPcm16Owner, FWave, FPcm16Data + a, last - first, FChannels, std::move(summary));
        }
        return MakePcm16(
            TPcm16Vector(FPcm16Data + a, FPcm16Data + b), FChannels, std::move(summary));
    }
    // Copies the values and lets Make build the summary and peaks from them.
    return Make(
        TSampleVector(FSamples.begin() + std::ptrdiff_t(a), FSamples.begin() + std::ptrdiff_t(b)),
        FChannels);
}

TBlockPtr TSampleBlock::JoinedWith(const TSampleBlock &next) const
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    const std::size_t frames = static_cast<std::size_t>(FFrames + next.FFrames);
    if (IsPcm16() && next.IsPcm16()) {
        TPcm16Vector v;
        v.reserve(frames * ch);
        v.insert(v.end(), FPcm16Data, FPcm16Data + std::size_t(FFrames) * ch);
        v.insert(v.end(), next.FPcm16Data, next.FPcm16Data + std::size_t(next.FFrames) * ch);
        std::vector<float> summary;
        // The two summaries cannot simply be put end to end: after a first block of 300 frames,
        // bucket 1 of the result covers frames 256 to 511 and so mixes both blocks.
        Summarize(v.data(), Int64(frames), FChannels, summary);
        return MakePcm16(std::move(v), FChannels, std::move(summary));
    }
    // Any other pair becomes floats through Read, so joining views writes their computed values
    // into new memory.
    TSampleVector v(frames * ch);
    Read(0, FFrames, v.data());
    next.Read(0, next.FFrames, v.data() + static_cast<std::size_t>(FFrames) * ch);
    return Make(std::move(v), FChannels);
}

TBlockPtr TSampleBlock::Silence(Integer frames, Integer channels)
{
    if (frames != MaxFrames) { // only full blocks are common enough to share
        return Make(TSampleVector(static_cast<std::size_t>(std::max(frames, 0))
                                      * static_cast<std::size_t>(std::max(channels, 1)),
                                  0.0f),
                    channels);
    }
    static QMutex lock;
    static std::map<std::pair<Integer, Integer>, TBlockPtr> cache;
    // Held until the block is made and the result copied, so two threads asking at once get the
    // same block and the map is never changed by both.
    QMutexLocker guard(&lock);
    // Inserts an empty slot on first use. If making the block throws, the slot stays empty and the
    // next call tries again.
    auto &slot = cache[{frames, channels}];
    if (!slot) {
        slot = Make(TSampleVector(static_cast<std::size_t>(frames)
                                      * static_cast<std::size_t>(std::max(channels, 1)),
                                  0.0f),
                    channels);
    }
    return slot;
}

std::size_t TSampleBlock::Bytes() const
{
    // Counts capacity, not size, as that is what is allocated. Memory reached through a source, an
    // owner or a frame source is left out, so a view counts little more than its summary, peaks
    // and factors.
    return (FSamples.capacity() + FSummary.capacity() + FPeaks.capacity() + FGains.capacity())
               * sizeof(float)
           + FPcm16.capacity() * sizeof(std::int16_t) + sizeof(TSampleBlock);
}
