#include "audio_engine/codec/internal/mp3_frame_decoder.h"
#include "audio_engine/codec/mp3_frames.h"
#include "audio_engine/codec/sample_formats.h"
#include "audio_engine/document/sample_block.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <sched.h>
#include <thread>

// The first pass over an MP3 file: the frame index read from the container, then every frame
// decoded in stretches on every core and summarised as it comes (mp3_frames.cpp reads the frames
// again).

namespace {

/// Frames of the file in one stretch of the first pass (about 7 seconds at 44.1 kHz): small
/// enough that every core gets many and few are held at once, big enough that the preroll each
/// one decodes first costs little.
constexpr std::size_t StretchPackets = 256;
/// Share of the first pass's progress that reading the frame index takes.
constexpr double IndexShare = 0.05;

/// Bytes of the smallest frame the index expects, to reserve room for it from the file's size:
/// a 32 kbit/s frame at 48 kHz. Files of smaller frames grow the index as usual.
constexpr std::int64_t ReservedFrameBytes = 96;

/// Frames of the document one min/max pair of the summary covers.
constexpr Int64 Bucket = TSampleBlock::SummaryFrames;

/// Decoders of the first pass: one per core this process may run on, up to 8 (the calling
/// thread only waits for them).
std::size_t DecoderThreads()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    const int allowed = sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 1;
    return std::clamp<std::size_t>(std::size_t(std::max(allowed, 1)), 1, 8);
}

/// Joins the min/max pairs `from` of `channels` channels into `to`.
void JoinPairs(const float *from, std::size_t channels, float *to)
{
    for (std::size_t c = 0; c < channels; ++c) {
        to[2 * c] = std::min(to[2 * c], from[2 * c]);
        to[2 * c + 1] = std::max(to[2 * c + 1], from[2 * c + 1]);
    }
}

/// Samples per channel the Layer III frame whose header begins `p` decodes to, or 0 for anything
/// else (another layer, no frame header).
Int64 Layer3Samples(const unsigned char *p, int size)
{
    if (size < 4 || p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) {
        return 0;
    }
    const int version = (p[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5, 1: reserved
    const int layer = (p[1] >> 1) & 3;   // 1: Layer III
    if (layer != 1 || version == 1) {
        return 0;
    }
    return version == 3 ? 1152 : 576;
}

/// The bits of a frame header that must stay the same through a stream read again frame by
/// frame: version, layer, sample rate and whether it is mono. A frame that changes them decodes
/// differently from a fresh decoder than in one pass (or not at all).
int StreamShape(const unsigned char *p)
{
    return (p[1] & 0x1E) << 8 | (p[2] & 0x0C) | ((p[3] >> 6) == 3 ? 1 : 0);
}

struct TFormatClose
{
    void operator()(AVFormatContext *context) const { avformat_close_input(&context); }
};

} // namespace

/// Summarises the samples of one stretch of the first pass as they come from its decoder, bucket
/// by bucket of the document's summary: the buckets wholly inside the stretch are written to the
/// summary, the ones it shares with the stretches beside it are kept as its edges.
class TMp3Frames::TSummarizer
{
public:
    /// `first` is the document frame of the stretch's first sample.
    TSummarizer(Integer channels, Int64 first, std::vector<float> &summary, TStretch &stretch)
        : FChannels(std::size_t(channels))
        , FFirst(first)
        , FNext(first)
        , FSummary(summary)
        , FStretch(stretch)
    {}

    /// Takes the next `n` frames: one plane per channel in `planes` where `planar`, else all
    /// channels interleaved in `planes[0]`; false when they lie outside the summary.
    bool Add(const float *const *planes, bool planar, std::size_t n)
    {
        for (std::size_t at = 0; at < n;) {
            const Int64 bucket = FNext / Bucket;
            if (FNext < 0 || std::size_t(bucket + 1) * 2 * FChannels > FSummary.size()) {
                return false;
            }
            const std::size_t take
                = std::min<std::size_t>(n - at, std::size_t((bucket + 1) * Bucket - FNext));
            float pairs[4];
            if (planar) {
                for (std::size_t c = 0; c < FChannels; ++c) {
                    TSampleBlock::MinMaxOf(planes[c] + at, Integer(take), 1, pairs + 2 * c);
                }
            } else {
                TSampleBlock::MinMaxOf(
                    planes[0] + at * FChannels, Integer(take), Integer(FChannels), pairs);
            }
            if (FHeld == 0) {
                std::copy_n(pairs, 2 * FChannels, FPairs);
            } else {
                JoinPairs(pairs, FChannels, FPairs);
            }
            FHeld += Int64(take);
            FNext += Int64(take);
            at += take;
            if (FNext % Bucket == 0) {
                Close();
            }
        }
        return true;
    }

    /// Closes the bucket the stretch ends in.
    void Finish()
    {
        if (FHeld > 0) {
            Close();
        }
    }

private:
    void Close()
    {
        const std::size_t bucket = std::size_t((FNext - 1) / Bucket);
        if (FHeld == Bucket && Int64(bucket) * Bucket >= FFirst) {
            std::copy_n(FPairs, 2 * FChannels, FSummary.data() + bucket * 2 * FChannels);
        } else {
            TEdge edge;
            edge.Bucket = bucket;
            std::copy_n(FPairs, 2 * FChannels, edge.Pairs);
            FStretch.Edges.push_back(edge);
        }
        FHeld = 0;
    }

    std::size_t FChannels;
    Int64 FFirst;
    Int64 FNext;     // document frame of the next sample
    Int64 FHeld = 0; // frames of the open bucket so far
    float FPairs[4] = {};
    std::vector<float> &FSummary;
    TStretch &FStretch;
};

bool TMp3Frames::Scan(const QString &fileName,
                      std::vector<float> &summary,
                      const std::function<void(double)> &progress)
{
    QuietFfmpegLog();
    FFileName = fileName;
    AVFormatContext *opened = nullptr;
    if (avformat_open_input(&opened, fileName.toUtf8().constData(), nullptr, nullptr) < 0) {
        return false;
    }
    const std::unique_ptr<AVFormatContext, TFormatClose> fmt(opened);
    if (avformat_find_stream_info(fmt.get(), nullptr) < 0) {
        return false;
    }
    const int stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (stream < 0 || fmt->streams[stream]->codecpar->codec_id != AV_CODEC_ID_MP3) {
        return false;
    }
    const AVCodecParameters *parameters = fmt->streams[stream]->codecpar;
    {
        TDecoder probe;
        if (!probe.Open(parameters)) {
            return false;
        }
        FRate = probe.Codec->sample_rate;
        FChannels = probe.Codec->ch_layout.nb_channels;
    }
    if (FRate <= 0 || FChannels < 1 || FChannels > 2) {
        return false;
    }
    // First the frame index, read from the container without decoding; the trims the container
    // asks of the decoder (the encoder's delay and padding) are kept with their frames.
    std::unique_ptr<AVPacket, TAvPacketFree> packet(av_packet_alloc());
    if (!packet) {
        return false;
    }
    FPackets.clear();
    FFrameSamples = 0;
    int shape = 0;
    std::vector<TTrim> trims;
    const int64_t fileSize = avio_size(fmt->pb);
    // Room for every frame at once: grown a frame at a time, the index was copied into fresh
    // memory over and over, which cost more than reading it.
    if (fileSize > 0) {
        FPackets.reserve(std::size_t(fileSize / ReservedFrameBytes) + 1);
    }
    for (;;) {
        const int r = av_read_frame(fmt.get(), packet.get());
        if (r == AVERROR_EOF) {
            break;
        }
        if (r < 0) {
            return false;
        }
        if (packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        // Reading again takes the frame from the mapped file: it must lie there as it was read.
        if (packet->pos < 0
            || std::uint64_t(packet->pos) + std::uint64_t(packet->size) > FFile->Size()
            || std::memcmp(FFile->Data() + packet->pos, packet->data, std::size_t(packet->size))
                   != 0) {
            return false;
        }
        // A packet that starts with no Layer III frame header is a frame whose header is damaged
        // (the parser hands it on with the frame after it): the file decoder fails on it and
        // leaves it out, and so does the document.
        const Int64 samples = Layer3Samples(packet->data, packet->size);
        if (samples > 0) {
            if (FFrameSamples > 0 && StreamShape(packet->data) != shape) {
                return false;
            }
            shape = StreamShape(packet->data);
            FFrameSamples = samples;
        }
        std::size_t trimSize = 0;
        if (const std::uint8_t *trim
            = av_packet_get_side_data(packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &trimSize)) {
            TTrim t;
            t.Packet = FPackets.size();
            t.Bytes.assign(trim, trim + trimSize);
            trims.push_back(std::move(t));
        }
        FPackets.push_back({packet->pos, packet->size, 0, samples == 0, 0});
        av_packet_unref(packet.get());
        if (FPackets.size() % 4096 == 0 && progress && fileSize > 0) {
            progress(IndexShare
                     * std::clamp(double(avio_tell(fmt->pb)) / double(fileSize), 0.0, 1.0));
        }
    }
    if (FFrameSamples == 0 || TornAtTheEnd(FPackets.size() - 1)) {
        return false;
    }
    PlaceFrames();
    // Then the samples, decoded and summarised in stretches on every core. A frame found damaged
    // on the way moves every frame after it: the samples are summarised again, once.
    bool newDamage = false;
    if (!Summarize(parameters, trims, summary, progress, newDamage)) {
        return false;
    }
    return !newDamage || (Summarize(parameters, trims, summary, {}, newDamage) && !newDamage);
}

void TMp3Frames::PlaceFrames()
{
    FStreamSamples = 0;
    for (TPacket &p : FPackets) {
        p.First = FStreamSamples;
        FStreamSamples += p.Damaged ? 0 : FFrameSamples;
    }
}

bool TMp3Frames::Summarize(const AVCodecParameters *parameters,
                           const std::vector<TTrim> &trims,
                           std::vector<float> &summary,
                           const std::function<void(double)> &progress,
                           bool &newDamage)
{
    newDamage = false;
    // The summary's buckets begin at the first sample the decoder gives, which the stretches
    // must know first.
    FStart = FirstGiven(parameters, trims);
    if (FStart < 0) {
        return false;
    }
    const std::size_t pair = 2 * std::size_t(FChannels);
    summary.assign(std::size_t((FStreamSamples - FStart + Bucket - 1) / Bucket) * pair, 0.0f);
    std::vector<Int64> delivered(FPackets.size(), 0);
    std::vector<TFound> found(FPackets.size());
    if (!DecodeStretches(parameters, trims, delivered, found, summary, progress)) {
        return false;
    }
    for (std::size_t k = 0; k < FPackets.size(); ++k) {
        if (found[k].Failed || found[k].Dropped > 0) {
            FPackets[k].Damaged = true;
            if (TornAtTheEnd(k)) {
                return false;
            }
            FPackets[k].Dropped = found[k].Dropped;
            newDamage = true;
        }
    }
    if (newDamage) {
        PlaceFrames();
        return true;
    }
    // Samples may only be trimmed from the front of the first frame that gives any and the end of
    // the last: then frame f of the document is stream sample FStart + f.
    const auto firstGiving
        = std::find_if(delivered.begin(), delivered.end(), [](Int64 n) { return n > 0; });
    if (firstGiving == delivered.end()) {
        return false;
    }
    const std::size_t a = std::size_t(firstGiving - delivered.begin());
    std::size_t b = delivered.size() - 1;
    while (delivered[b] == 0) {
        --b;
    }
    if (a == b) {
        return false; // too short to tell the trimmed front from the trimmed end
    }
    FFrames = 0;
    for (std::size_t k = a; k <= b; ++k) {
        if (delivered[k] > SamplesOf(k) || (k > a && k < b && delivered[k] != SamplesOf(k))) {
            return false;
        }
        FFrames += delivered[k];
    }
    // The first pass summarised from the start it was told.
    if (FPackets[a].First + SamplesOf(a) - delivered[a] != FStart) {
        return false;
    }
    summary.resize(std::size_t((FFrames + Bucket - 1) / Bucket) * pair);
    return true;
}

bool TMp3Frames::TornAtTheEnd(std::size_t packet) const
{
    const TPacket &p = FPackets[packet];
    return p.Damaged && packet + 1 == FPackets.size()
           && std::uint64_t(p.Pos) + std::uint64_t(p.Size) >= FFile->Size();
}

TSkippedParts TMp3Frames::Skipped() const
{
    // Counted as the file decoder counts the frames it leaves out.
    TSkippedParts skipped;
    int lastGood = 0;
    for (const TPacket &p : FPackets) {
        if (!p.Damaged) {
            lastGood = p.Size;
            continue;
        }
        const Int64 at = std::max<Int64>(p.First - FStart, 0);
        if (p.Dropped > 0) {
            skipped.Add(1, p.Dropped, at);
        } else {
            const int parts = MpegFramesIn(p.Size, lastGood);
            skipped.Add(parts, parts * FFrameSamples, at);
        }
    }
    return skipped;
}

Int64 TMp3Frames::FirstGiven(const AVCodecParameters *parameters,
                             const std::vector<TTrim> &trims) const
{
    // The first stretch decoded as the first pass decodes it, up to the first frame that gives
    // anything: no preroll, every trim with its own frame.
    TDecoder decoder;
    if (!decoder.Open(parameters)) {
        return -1;
    }
    auto trim = trims.begin();
    const std::size_t end = std::min(FPackets.size(), StretchPackets);
    for (std::size_t k = 0; k < end; ++k) {
        Int64 given = 0;
        const auto take = [&](const AVFrame *frame) {
            given += std::max(frame->nb_samples, 0);
            return true;
        };
        const TPacket &p = FPackets[k];
        const std::vector<std::uint8_t> *bytes = nullptr;
        if (trim != trims.end() && trim->Packet == k) {
            bytes = &trim->Bytes;
            ++trim;
        }
        // A damaged frame is handed to the decoder as the file decoder hands it, and gives
        // nothing to the document.
        if (!decoder.Decode(FFile->Data() + p.Pos, p.Size, take, bytes) && !p.Damaged) {
            return -1;
        }
        if (given > 0 && !p.Damaged) {
            return given <= SamplesOf(k) ? p.First + SamplesOf(k) - given : -1;
        }
    }
    return -1;
}

bool TMp3Frames::DecodeStretch(const AVCodecParameters *parameters,
                               const std::vector<TTrim> &trims,
                               std::size_t begin,
                               std::size_t end,
                               std::vector<float> &summary,
                               TStretch &stretch,
                               std::vector<Int64> &delivered,
                               std::vector<TFound> &found) const
{
    // A fresh decoder, opened as the file decoder opens its own, started far enough back that
    // from `begin` on every frame comes out as in one pass; the trims go with their own frames,
    // so the frames of the stretch are trimmed as one pass trims them.
    TDecoder decoder;
    if (!decoder.Open(parameters)) {
        return false;
    }
    const std::size_t from = PrerollStart(begin);
    const std::size_t ch = std::size_t(FChannels);
    // The first stretch's samples begin after the trims at the front, every other one's with
    // its first frame (Scan checks both afterwards).
    TSummarizer summarizer(
        FChannels, begin == 0 ? 0 : FPackets[begin].First - FStart, summary, stretch);
    std::vector<float> converted; // a frame of another sample format, as floats
    bool unreadable = false;      // the stream cannot be read again so
    // Takes the output of packet `k` (the preroll's, and a damaged frame's, only checked).
    const auto takeFor = [&](std::size_t k) {
        return [&, k](const AVFrame *frame) {
            if (frame->ch_layout.nb_channels != FChannels || frame->sample_rate != FRate
                || !CanConvertToFloat(frame->format, FChannels)) {
                unreadable = true;
                return false;
            }
            if (k < begin || FPackets[k].Damaged) {
                return true;
            }
            const std::size_t n = std::size_t(std::max(frame->nb_samples, 0));
            if (HoldsValuesFarBeyondFullScale(frame->extended_data, frame->format, n, FChannels)) {
                found[k].Dropped += Int64(n);
                return true;
            }
            delivered[k] += Int64(n);
            if (n == 0) {
                return true;
            }
            // The decoder's own planes where they are floats already: summarised while they
            // are in the cache, never copied.
            if (frame->format == AV_SAMPLE_FMT_FLTP) {
                const float *planes[2]
                    = {reinterpret_cast<const float *>(frame->extended_data[0]),
                       reinterpret_cast<const float *>(frame->extended_data[ch > 1 ? 1 : 0])};
                if (!summarizer.Add(planes, true, n)) {
                    unreadable = true;
                    return false;
                }
                return true;
            }
            converted.resize(n * ch);
            ToInterleavedFloat(
                frame->extended_data, frame->format, 0, n, FChannels, converted.data());
            const float *interleaved = converted.data();
            if (!summarizer.Add(&interleaved, false, n)) {
                unreadable = true;
                return false;
            }
            return true;
        };
    };
    auto nextTrim
        = std::lower_bound(trims.begin(), trims.end(), begin, [](const TTrim &t, std::size_t k) {
              return t.Packet < k;
          });
    for (std::size_t k = from; k < end; ++k) {
        const TPacket &p = FPackets[k];
        const std::vector<std::uint8_t> *trim = nullptr;
        if (k >= begin && nextTrim != trims.end() && nextTrim->Packet == k) {
            trim = &nextTrim->Bytes;
            ++nextTrim;
        }
        // A frame that fails is left out, as the file decoder leaves it out; the stretch before
        // this one finds those of its preroll.
        if (!decoder.Decode(FFile->Data() + p.Pos, p.Size, takeFor(k), trim)) {
            if (unreadable) {
                return false;
            }
            if (k >= begin && !p.Damaged) {
                found[k].Failed = true;
            }
        }
    }
    // Frames the decoder still holds at the end belong to the last frame of the file.
    if (end == FPackets.size()
        && (avcodec_send_packet(decoder.Codec.get(), nullptr) < 0
            || !decoder.Receive(takeFor(end - 1)))) {
        return false;
    }
    summarizer.Finish();
    return true;
}

bool TMp3Frames::DecodeStretches(const AVCodecParameters *parameters,
                                 const std::vector<TTrim> &trims,
                                 std::vector<Int64> &delivered,
                                 std::vector<TFound> &found,
                                 std::vector<float> &summary,
                                 const std::function<void(double)> &progress) const
{
    const std::size_t packets = FPackets.size();
    const std::size_t count = std::max<std::size_t>(1, packets / StretchPackets);
    const auto beginOf = [&](std::size_t s) { return s * packets / count; };
    const std::size_t workers = std::min<std::size_t>(count, DecoderThreads());
    std::vector<TStretch> stretches(count);
    std::mutex lock;
    std::condition_variable changed;
    std::size_t next = 0; // the next stretch a worker takes
    std::size_t done = 0; // stretches decoded
    bool failed = false;
    const auto work = [&] {
        for (;;) {
            std::size_t s = 0;
            {
                const std::lock_guard guard(lock);
                if (failed || next >= count) {
                    return;
                }
                s = next++;
            }
            bool ok = false;
            try {
                ok = DecodeStretch(parameters,
                                   trims,
                                   beginOf(s),
                                   beginOf(s + 1),
                                   summary,
                                   stretches[s],
                                   delivered,
                                   found);
            } catch (...) {
                ok = false; // out of memory: the caller decodes as usual, which reports it
            }
            {
                const std::lock_guard guard(lock);
                ++done;
                failed = failed || !ok;
            }
            changed.notify_all();
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t w = 0; w < workers; ++w) {
        pool.emplace_back(work);
    }
    // This thread reports the progress while the pool decodes.
    std::exception_ptr error;
    {
        std::unique_lock guard(lock);
        for (std::size_t reported = 0; !failed && reported < count;) {
            changed.wait(guard, [&] { return failed || done != reported; });
            reported = done;
            if (progress && !failed) {
                guard.unlock();
                try {
                    progress(IndexShare + (1.0 - IndexShare) * double(reported) / double(count));
                } catch (...) {
                    error = std::current_exception();
                }
                guard.lock();
                failed = failed || error;
            }
        }
    }
    for (std::thread &t : pool) {
        t.join();
    }
    if (error) {
        std::rethrow_exception(error);
    }
    if (failed) {
        return false;
    }
    // The buckets split between stretches, joined from their parts in order.
    const std::size_t pair = 2 * std::size_t(FChannels);
    std::size_t last = summary.size();
    for (const TStretch &s : stretches) {
        for (const TEdge &edge : s.Edges) {
            float *to = summary.data() + edge.Bucket * pair;
            if (edge.Bucket == last) {
                JoinPairs(edge.Pairs, std::size_t(FChannels), to);
            } else {
                std::copy_n(edge.Pairs, pair, to);
            }
            last = edge.Bucket;
        }
    }
    return true;
}
