#include "audio_engine/codec/mp3_stretch_encoder.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace {

/// Encoder frames of a stretch: about 27 seconds at 44.1 kHz, so an hour gives every core many.
std::atomic<Int64> StretchFrames{1024};
/// Frames encoded before a stretch's own ones: the encoder's analysis and its bit reservoir
/// settle in them.
constexpr Int64 PrerollFrames = 32;
/// Frames where a run may hand over to the next one (the more, the likelier one leaves the next
/// run room), and frames after them that the run encodes so that they are the frames of a stream
/// that goes on.
constexpr Int64 JoinFrames = 32;
constexpr Int64 TailFrames = 3;

[[noreturn]] void EncoderFailed(int result)
{
    throw EAudioError(audio_result::FileWrite,
                      QStringLiteral("The MP3 encoder failed (%1).").arg(AvErrorText(result)));
}

} // namespace

struct TMp3StretchEncoder::TImpl
{
    struct TJob
    {
        Int64 First = 0;          // encoder frame of the stream the job's first frame is
        std::vector<float> Input; // from the job's first frame's samples on
        bool Last = false;
        std::vector<TMp3Frame> Frames;
        std::exception_ptr Error;
        bool Done = false;
    };

    TOpen Open;
    TOut Out;
    Integer Channels = 0;
    Int64 FrameSize = 0;
    Int64 Stretch = 0;
    // Samples not yet given to a job, from frame InputFrame of the stream on.
    std::vector<float> Input;
    Int64 InputFrame = 0;
    Int64 NextStretch = 0;
    // Jobs in order; the front one is joined next.
    std::deque<std::shared_ptr<TJob>> Jobs;
    std::deque<std::shared_ptr<TJob>> Queue; // waiting for a worker
    std::mutex Lock;
    std::condition_variable Changed;
    bool Stopping = false;
    std::vector<std::thread> Workers;
    std::size_t MaxJobs = 0;
    // Joining.
    TMp3FramePacker Packer;
    std::vector<TMp3Frame> Tail; // the last run's frames from the next join on
    Int64 TailFirst = 0;         // stream frame of Tail's first frame
    bool Joined = false;         // a run was joined already
    std::vector<TMp3Frame> Ready;

    void Work()
    {
        for (;;) {
            std::shared_ptr<TJob> job;
            {
                std::unique_lock guard(Lock);
                Changed.wait(guard, [&] { return Stopping || !Queue.empty(); });
                if (Stopping) {
                    return;
                }
                job = Queue.front();
                Queue.pop_front();
            }
            try {
                Encode(*job);
            } catch (...) {
                job->Error = std::current_exception();
            }
            {
                const std::lock_guard guard(Lock);
                job->Done = true;
                std::vector<float>().swap(job->Input);
            }
            Changed.notify_all();
        }
    }

    /// Encodes a job's samples in one run, as the file's encoder would from the job's first
    /// sample, and takes its frames' main data out.
    void Encode(TJob &job) const
    {
        const auto codec = Open();
        std::unique_ptr<AVFrame, TAvFrameFree> frame(av_frame_alloc());
        std::unique_ptr<AVPacket, TAvPacketFree> packet(av_packet_alloc());
        if (!frame || !packet) {
            throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
        }
        const Int64 total = Int64(job.Input.size()) / Channels;
        const auto receive = [&] {
            for (;;) {
                const int r = avcodec_receive_packet(codec.get(), packet.get());
                if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                    return;
                }
                if (r < 0) {
                    EncoderFailed(r);
                }
                TMp3Frame f;
                f.Head.assign(packet->data, packet->data + packet->size);
                f.Pts = packet->pts;
                f.Duration = packet->duration;
                std::size_t size = 0;
                if (const std::uint8_t *trim
                    = av_packet_get_side_data(packet.get(), AV_PKT_DATA_SKIP_SAMPLES, &size)) {
                    f.Trim.assign(trim, trim + size);
                }
                job.Frames.push_back(std::move(f));
                av_packet_unref(packet.get());
            }
        };
        for (Int64 at = 0; at < total; at += FrameSize) {
            const int n = int(std::min(FrameSize, total - at));
            av_frame_unref(frame.get());
            frame->nb_samples = n;
            frame->format = codec->sample_fmt;
            frame->sample_rate = codec->sample_rate;
            if (av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout) < 0
                || av_frame_get_buffer(frame.get(), 0) < 0) {
                throw EAudioError(audio_result::OutOfMemory, QStringLiteral("Out of memory."));
            }
            const float *in = job.Input.data() + std::size_t(at) * std::size_t(Channels);
            for (int c = 0; c < Channels; ++c) {
                auto *plane = reinterpret_cast<float *>(frame->extended_data[c]);
                for (int k = 0; k < n; ++k) {
                    plane[k] = in[std::size_t(k) * std::size_t(Channels) + std::size_t(c)];
                }
            }
            frame->pts = job.First * FrameSize + at;
            const int r = avcodec_send_frame(codec.get(), frame.get());
            if (r < 0) {
                EncoderFailed(r);
            }
            receive();
        }
        const int r = avcodec_send_frame(codec.get(), nullptr);
        if (r < 0 && r != AVERROR_EOF) {
            EncoderFailed(r);
        }
        receive();
        if (!SplitMp3Frames(job.Frames)) {
            throw EAudioError(audio_result::FileWrite,
                              QStringLiteral("The MP3 encoder wrote frames that cannot be read."));
        }
    }

    void Submit(Int64 first, std::vector<float> input, bool last)
    {
        auto job = std::make_shared<TJob>();
        job->First = first;
        job->Input = std::move(input);
        job->Last = last;
        {
            const std::lock_guard guard(Lock);
            if (Workers.empty()) {
                const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
                MaxJobs = std::size_t(cores) + 2;
                for (unsigned k = 0; k < cores; ++k) {
                    Workers.emplace_back([this] { Work(); });
                }
            }
            Jobs.push_back(job);
            Queue.push_back(job);
        }
        Changed.notify_all();
    }

    /// Joins the finished jobs at the front; waits for them while more than `waiting` jobs are
    /// open.
    void Collect(std::size_t waiting)
    {
        for (;;) {
            std::shared_ptr<TJob> job;
            {
                std::unique_lock guard(Lock);
                if (Jobs.empty()) {
                    return;
                }
                if (!Jobs.front()->Done) {
                    if (Jobs.size() <= waiting) {
                        return;
                    }
                    Changed.wait(guard, [&] { return Jobs.front()->Done; });
                }
                job = Jobs.front();
                Jobs.pop_front();
            }
            if (job->Error) {
                std::rethrow_exception(job->Error);
            }
            Join(*job);
            for (const TMp3Frame &f : Ready) {
                Out(f);
            }
            Ready.clear();
        }
    }

    [[noreturn]] static void NoRoom()
    {
        throw EMp3JoinError(audio_result::FileWrite,
                            QStringLiteral("The MP3 stretches could not be joined."));
    }

    void AddOrFail(TMp3Frame &frame)
    {
        if (!Packer.Fits(frame)) {
            NoRoom();
        }
        frame.Trim.clear();
        Packer.Add(frame);
    }

    /// Adds a run's frames to the stream: from the first join frame that leaves them room on,
    /// to the next join (or all of them for the last run).
    void Join(TJob &job)
    {
        std::vector<TMp3Frame> &frames = job.Frames;
        const Int64 own = job.First + (job.First > 0 ? PrerollFrames : 0); // the stretch's start
        std::size_t from = std::size_t(own - job.First);
        if (Joined) {
            from = std::size_t(own - job.First) + PickJoin(frames, std::size_t(own - job.First));
        } else {
            // The first run keeps the encoder's delay with its first frame.
            if (!frames.empty()) {
                TMp3Frame &first = frames.front();
                if (!Packer.Fits(first)) {
                    NoRoom();
                }
                Packer.Add(first);
                from = 1;
            }
        }
        const std::size_t end
            = job.Last ? frames.size()
                       : std::min(frames.size(), std::size_t(own + Stretch - job.First));
        for (std::size_t k = from; k < end; ++k) {
            if (job.Last) {
                if (!Packer.Fits(frames[k])) {
                    NoRoom();
                }
                Packer.Add(frames[k]); // the last frames keep the encoder's padding
            } else {
                AddOrFail(frames[k]);
            }
        }
        Tail.assign(std::make_move_iterator(frames.begin() + std::ptrdiff_t(end)),
                    std::make_move_iterator(frames.end()));
        TailFirst = job.First + Int64(end);
        Joined = true;
        Packer.TakeReady(job.Last, Ready);
    }

    /// Adds the last run's join frames up to the join that leaves `frames` (from `own` on) room;
    /// returns how many of the run's own frames that join passes over.
    std::size_t PickJoin(const std::vector<TMp3Frame> &frames, std::size_t own)
    {
        const std::size_t choices = std::min(
            {std::size_t(JoinFrames), Tail.size(), frames.size() - std::min(own, frames.size())});
        // Best: a join where the stream leaves the run's first frame the room it had in its own
        // run; the run's frames then all fit.
        TMp3FramePacker trial = Packer;
        for (std::size_t k = 0; k < choices; ++k) {
            if (trial.Slack() >= frames[own + k].Begin) {
                return Take(k);
            }
            if (!trial.Fits(Tail[k])) {
                break;
            }
            trial.Add(Tail[k]);
        }
        // Else a join after which the run's frames still fit until they have that room.
        for (std::size_t k = 0; k < choices; ++k) {
            trial = Packer;
            bool fits = true;
            for (std::size_t j = 0; j < k && fits; ++j) {
                fits = trial.Fits(Tail[j]);
                if (fits) {
                    trial.Add(Tail[j]);
                }
            }
            for (std::size_t j = own + k; fits && j < frames.size(); ++j) {
                if (trial.Slack() >= frames[j].Begin) {
                    break;
                }
                fits = trial.Fits(frames[j]);
                if (fits) {
                    trial.Add(frames[j]);
                }
            }
            if (fits) {
                return Take(k);
            }
        }
        NoRoom();
    }

    /// Adds the last run's first `k` join frames; returns `k`.
    std::size_t Take(std::size_t k)
    {
        for (std::size_t j = 0; j < k; ++j) {
            AddOrFail(Tail[j]);
        }
        return k;
    }

    void Stop()
    {
        {
            const std::lock_guard guard(Lock);
            Stopping = true;
        }
        Changed.notify_all();
        for (std::thread &t : Workers) {
            t.join();
        }
        Workers.clear();
    }
};

TMp3StretchEncoder::TMp3StretchEncoder(TOpen open, Integer channels, TOut out)
    : F(std::make_unique<TImpl>())
{
    F->Open = std::move(open);
    F->Out = std::move(out);
    F->Channels = channels;
    F->FrameSize = F->Open()->frame_size;
    if (F->FrameSize <= 0) {
        throw EAudioError(audio_result::Unexpected,
                          QStringLiteral("The MP3 encoder gives no frame size."));
    }
    F->Stretch = StretchFrames.load();
}

TMp3StretchEncoder::~TMp3StretchEncoder()
{
    F->Stop();
}

void TMp3StretchEncoder::SetStretchFrames(Int64 frames)
{
    StretchFrames = std::max<Int64>(frames, 2 * (PrerollFrames + JoinFrames + TailFrames));
}

void TMp3StretchEncoder::Write(const float *frames, Integer count)
{
    TImpl &f = *F;
    const std::size_t ch = std::size_t(f.Channels);
    f.Input.insert(f.Input.end(), frames, frames + std::size_t(count) * ch);
    // A stretch goes to a worker once its samples and the ones it runs on into are in.
    for (;;) {
        const Int64 start = f.NextStretch * f.Stretch;
        const Int64 jobFirst = std::max<Int64>(start - (start > 0 ? PrerollFrames : 0), 0);
        const Int64 jobEnd = start + f.Stretch + JoinFrames + TailFrames;
        const Int64 have = f.InputFrame + Int64(f.Input.size() / ch) / f.FrameSize;
        if (have < jobEnd) {
            break;
        }
        const auto at = [&](Int64 frame) {
            return f.Input.begin()
                   + std::ptrdiff_t((frame - f.InputFrame) * f.FrameSize) * std::ptrdiff_t(ch);
        };
        f.Submit(jobFirst, std::vector<float>(at(jobFirst), at(jobEnd)), false);
        ++f.NextStretch;
        const Int64 keep = (start + f.Stretch) - PrerollFrames;
        f.Input.erase(f.Input.begin(), at(keep));
        f.InputFrame = keep;
    }
    f.Collect(f.MaxJobs);
}

void TMp3StretchEncoder::Finish()
{
    TImpl &f = *F;
    const Int64 start = f.NextStretch * f.Stretch;
    const Int64 jobFirst = std::max<Int64>(start - (start > 0 ? PrerollFrames : 0), 0);
    const std::size_t skip
        = std::size_t((jobFirst - f.InputFrame) * f.FrameSize) * std::size_t(f.Channels);
    f.Submit(
        jobFirst, std::vector<float>(f.Input.begin() + std::ptrdiff_t(skip), f.Input.end()), true);
    std::vector<float>().swap(f.Input);
    f.Collect(0);
    f.Stop();
}
