#include "audio_engine/codec/packet_stretch_encoder.h"

#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <deque>
#include <future>
#include <thread>
#include <vector>

namespace {

/// The stretches start on multiples of this: a multiple of every block an encoder here uses, so
/// that a run's blocks fall where the blocks of a run from the start fall.
constexpr Int64 Grid = 8192;
/// About 24 seconds at 44.1 kHz a stretch, so an hour gives every core many; a run goes about
/// 1.5 seconds past its stretch for the next run to meet it in.
std::atomic<Int64> StretchSamples{Int64(1) << 20};
std::atomic<Int64> OverlapSamples{Int64(1) << 16};
std::atomic<Int64> JoinedCount{0};
std::atomic<Int64> ContinuedCount{0};

using TPacketPtr = std::unique_ptr<AVPacket, TAvPacketFree>;
using TCodecPtr = std::unique_ptr<AVCodecContext, TAvCodecFree>;

Int64 OnGrid(Int64 samples)
{
    return std::max<Int64>((samples + Grid - 1) / Grid, 1) * Grid;
}

[[noreturn]] void EncoderFailed(const AVCodecContext &codec, int result)
{
    throw EAudioError(audio_result::FileWrite,
                      QStringLiteral("The %1 encoder failed (%2).")
                          .arg(QLatin1String(codec.codec->name), AvErrorText(result)));
}

[[noreturn]] void NoMemory()
{
    throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
}

/// The same packet: the same bytes, side data, position and length.
bool SamePacket(const AVPacket &a, const AVPacket &b)
{
    if (a.pts != b.pts || a.duration != b.duration || a.size != b.size
        || a.side_data_elems != b.side_data_elems
        || std::memcmp(a.data, b.data, std::size_t(a.size)) != 0) {
        return false;
    }
    for (int k = 0; k < a.side_data_elems; ++k) {
        const AVPacketSideData &x = a.side_data[k];
        const AVPacketSideData &y = b.side_data[k];
        if (x.type != y.type || x.size != y.size || std::memcmp(x.data, y.data, x.size) != 0) {
            return false;
        }
    }
    return true;
}

} // namespace

struct TPacketStretchEncoder::TImpl
{
    /// One encoder's run over a stretch and on into the next one.
    struct TRun
    {
        Int64 Start = 0;          // the stream's sample the run's first input sample is
        Int64 End = 0;            // the stream's sample after the run's last input sample
        Int64 Next = 0;           // where the next run starts (its packets from there on join)
        bool Last = false;        // the run ends the stream: its encoder is flushed
        std::vector<float> Input; // interleaved, from Start to End
        TCodecPtr Codec;          // open after the run (not flushed unless Last)
        std::deque<TPacketPtr> Packets;
    };
    using TRunPtr = std::unique_ptr<TRun>;

    TOpen Open;
    TOut Out;
    Integer Channels = 0;
    // The headers the stream was written with: a run's packets join only under the same ones.
    std::vector<std::uint8_t> Header;
    Int64 Stretch = 0;
    Int64 Overlap = 0;
    std::size_t InFlight = 1;
    // Samples not yet given to a run, from the stream's sample InputStart on.
    std::vector<float> Input;
    Int64 InputStart = 0;
    Int64 NextRun = 0; // the stream's sample the next run starts at
    std::deque<std::future<TRunPtr>> Running;
    // The run whose packets the stream carries now; its packets from its Next on may still give
    // way to the next run's.
    TRunPtr Current;

    /// Gives `count` samples from `from` (interleaved, at the stream's sample `at`) to the run's
    /// encoder and takes the packets it gives back; `flush` ends the stream.
    void Feed(TRun &run, const float *from, Int64 at, Int64 count, bool flush) const
    {
        AVCodecContext &codec = *run.Codec;
        std::unique_ptr<AVFrame, TAvFrameFree> frame(av_frame_alloc());
        TPacketPtr packet(av_packet_alloc());
        if (!frame || !packet) {
            NoMemory();
        }
        const auto receive = [&] {
            for (;;) {
                const int r = avcodec_receive_packet(&codec, packet.get());
                if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                    return;
                }
                if (r < 0) {
                    EncoderFailed(codec, r);
                }
                TPacketPtr kept(av_packet_alloc());
                if (!kept) {
                    NoMemory();
                }
                av_packet_move_ref(kept.get(), packet.get());
                run.Packets.push_back(std::move(kept));
            }
        };
        const Int64 size = codec.frame_size;
        // Encoders that take no short last frame get it padded with silence, as the file's
        // own encoder does.
        const bool pad = !(codec.codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME)
                         && !(codec.codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
        const std::size_t ch = std::size_t(Channels);
        // One frame's buffer serves every frame: the encoder has let go of it once its packets
        // are taken (else it is copied before it is written).
        frame->nb_samples = int(size);
        frame->format = codec.sample_fmt;
        frame->sample_rate = codec.sample_rate;
        if (av_channel_layout_copy(&frame->ch_layout, &codec.ch_layout) < 0
            || av_frame_get_buffer(frame.get(), 0) < 0) {
            NoMemory();
        }
        for (Int64 k = 0; k < count; k += size) {
            const Int64 have = std::min(size, count - k);
            if (av_frame_make_writable(frame.get()) < 0) {
                NoMemory();
            }
            frame->nb_samples = int(pad ? size : have);
            const float *in = from + std::size_t(k) * ch;
            for (std::size_t c = 0; c < ch; ++c) {
                auto *plane = reinterpret_cast<float *>(frame->extended_data[c]);
                for (Int64 s = 0; s < have; ++s) {
                    plane[s] = in[std::size_t(s) * ch + c];
                }
                std::fill(plane + have, plane + frame->nb_samples, 0.0f);
            }
            frame->pts = at + k;
            const int r = avcodec_send_frame(&codec, frame.get());
            if (r < 0) {
                EncoderFailed(codec, r);
            }
            receive();
        }
        if (flush) {
            const int r = avcodec_send_frame(&codec, nullptr);
            if (r < 0 && r != AVERROR_EOF) {
                EncoderFailed(codec, r);
            }
            receive();
        }
        run.End = at + count;
    }

    void Launch(Int64 start, std::vector<float> input, bool last)
    {
        auto run = std::make_unique<TRun>();
        run->Start = start;
        run->Next = start + Stretch;
        run->Last = last;
        run->Input = std::move(input);
        Running.push_back(std::async(std::launch::async, [this, run = std::move(run)]() mutable {
            run->Codec = Open();
            Feed(*run,
                 run->Input.data(),
                 run->Start,
                 Int64(run->Input.size()) / Channels,
                 run->Last);
            return std::move(run);
        }));
    }

    /// Joins the finished runs at the front; waits for the front one while more than `waiting`
    /// runs are open.
    void Collect(std::size_t waiting)
    {
        while (!Running.empty()) {
            if (Running.size() <= waiting
                && Running.front().wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                return;
            }
            TRunPtr run = Running.front().get(); // throws what the run threw
            Running.pop_front();
            Join(std::move(run));
        }
    }

    /// Takes the next run into the stream and hands out the packets no later run can replace.
    bool SameHeader(const AVCodecContext &codec) const
    {
        return std::size_t(std::max(codec.extradata_size, 0)) == Header.size()
               && (Header.empty()
                   || std::memcmp(codec.extradata, Header.data(), Header.size()) == 0);
    }

    void Join(TRunPtr run)
    {
        if (!Current) {
            if (!SameHeader(*run->Codec)) {
                throw EAudioError(
                    audio_result::Unexpected,
                    QStringLiteral("The encoder wrote other headers than the file's."));
            }
            Current = std::move(run);
        } else if (SameHeader(*run->Codec) && (Cut(*run) || GoOnUntilMet(*run))) {
            Current = std::move(run);
            ++JoinedCount;
        } else {
            // The run never met the stream: the stream's encoder has gone on through all its
            // samples (or the run's headers differ and it does so now).
            const Int64 done = Current->End - run->Start;
            Feed(*Current,
                 run->Input.data() + std::size_t(done) * std::size_t(Channels),
                 Current->End,
                 Int64(run->Input.size()) / Channels - done,
                 run->Last);
            Current->Next = run->Next;
            Current->Last = run->Last;
        }
        std::vector<float>().swap(Current->Input);
        auto &packets = Current->Packets;
        while (!packets.empty() && (Current->Last || packets.front()->pts < Current->Next)) {
            Out(*packets.front());
            packets.pop_front();
        }
    }

    /// No packet of the run met the stream's: the stream's encoder goes on through the run's
    /// samples, an overlap's worth at a time, until one does (a transient puts both encoders'
    /// blocks in the same place). True when one did; else the stream's encoder has taken all
    /// the run's samples but the last ones of a last run.
    bool GoOnUntilMet(TRun &run)
    {
        ++ContinuedCount;
        const Int64 total = Int64(run.Input.size()) / Channels;
        for (;;) {
            const Int64 done = Current->End - run.Start;
            const Int64 count = std::min(Overlap, total - done);
            if (count <= 0 || (run.Last && done + count == total)) {
                return false;
            }
            Feed(*Current,
                 run.Input.data() + std::size_t(done) * std::size_t(Channels),
                 Current->End,
                 count,
                 false);
            if (Cut(run)) {
                return true;
            }
        }
    }

    /// Hands out the stream's packets up to the run's last packet that is identical to the
    /// stream's packet at its position, and drops the run's packets up to it; false when there
    /// is none. The last one: the later the join, the longer the run has had to settle into
    /// the stream's encoding (one identical packet may still be followed by one that is not,
    /// where the encoder's memory of a loud passage reaches further back).
    bool Cut(TRun &run)
    {
        auto &ours = Current->Packets;
        std::size_t j = 0;
        std::size_t cutOurs = 0;
        std::size_t cutTheirs = 0;
        bool found = false;
        for (std::size_t i = 0; i < run.Packets.size(); ++i) {
            const AVPacket &theirs = *run.Packets[i];
            if (theirs.pts < run.Start) {
                continue; // the run's first packet only starts its decoder
            }
            while (j < ours.size() && ours[j]->pts < theirs.pts) {
                ++j;
            }
            if (j == ours.size()) {
                break;
            }
            if (SamePacket(*ours[j], theirs)) {
                found = true;
                cutOurs = j;
                cutTheirs = i;
            }
        }
        if (!found) {
            return false;
        }
        for (std::size_t k = 0; k <= cutOurs; ++k) {
            Out(*ours[k]);
        }
        run.Packets.erase(run.Packets.begin(), run.Packets.begin() + std::ptrdiff_t(cutTheirs) + 1);
        return true;
    }
};

TPacketStretchEncoder::TPacketStretchEncoder(const AVCodecContext &stream,
                                             TOpen open,
                                             Integer channels,
                                             TOut out)
    : F(std::make_unique<TImpl>())
{
    if (stream.extradata_size > 0) {
        F->Header.assign(stream.extradata, stream.extradata + stream.extradata_size);
    }
    F->Open = std::move(open);
    F->Out = std::move(out);
    F->Channels = channels;
    F->Stretch = StretchSamples.load();
    F->Overlap = OverlapSamples.load();
    F->InFlight = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

TPacketStretchEncoder::~TPacketStretchEncoder()
{
    // Runs still encoding are waited for (their futures block) before their data goes.
    F->Running.clear();
}

bool TPacketStretchEncoder::Takes(const AVCodecContext &codec)
{
    return codec.frame_size > 0 && Grid % codec.frame_size == 0;
}

TPacketStretchEncoder::TCounts TPacketStretchEncoder::Counts()
{
    return {JoinedCount.load(), ContinuedCount.load()};
}

void TPacketStretchEncoder::SetStretchSamples(Int64 stretch, Int64 overlap)
{
    OverlapSamples = OnGrid(overlap);
    StretchSamples = std::max(OnGrid(stretch), 2 * OverlapSamples.load());
}

void TPacketStretchEncoder::Write(const float *frames, Integer count)
{
    TImpl &f = *F;
    const std::size_t ch = std::size_t(f.Channels);
    f.Input.insert(f.Input.end(), frames, frames + std::size_t(count) * ch);
    // A run starts once its samples and those it goes on into are in, and more: the stream
    // goes on after it.
    for (;;) {
        const Int64 end = f.NextRun + f.Stretch + f.Overlap;
        if (f.InputStart + Int64(f.Input.size() / ch) <= end) {
            break;
        }
        // The run takes the buffer; what the next run starts from is copied out of it first.
        const auto at = [&](Int64 sample) {
            return f.Input.begin() + std::ptrdiff_t((sample - f.InputStart) * Int64(ch));
        };
        std::vector<float> rest;
        rest.reserve(std::size_t(f.Stretch + 2 * f.Overlap) * ch);
        rest.assign(at(f.NextRun + f.Stretch), f.Input.end());
        f.Input.erase(at(end), f.Input.end());
        f.Launch(f.NextRun, std::move(f.Input), false);
        f.NextRun += f.Stretch;
        f.Input = std::move(rest);
        f.InputStart = f.NextRun;
        f.Collect(f.InFlight);
    }
    f.Collect(f.InFlight);
}

void TPacketStretchEncoder::Finish()
{
    TImpl &f = *F;
    f.Launch(f.NextRun, std::move(f.Input), true);
    f.Input = {};
    f.Collect(0);
    if (f.Current && !f.Current->Packets.empty()) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The encoder's last packets were not written."));
    }
}
