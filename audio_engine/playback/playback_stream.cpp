/*
 * Feeds a range of source frames to the audio device and reports how far it got. The device thread
 * enters through TPlaybackDevice::Render, which holds the device's lock while the current stream
 * pulls frames from its source. The stream then publishes its position and peaks through atomics,
 * which TakeStatus collects on the owner's thread. A growing source has a lock of its own, since
 * one thread appends while the other reads. The ticker stands apart and gives its owner a periodic
 * call.
 */
#include "audio_engine/playback/playback_stream.h"

#include "platform/win/timers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace {

std::uint32_t FloatBits(float v)
{
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float BitsFloat(std::uint32_t bits)
{
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// Raises the peak without a lock: a failed exchange reloads old, so the comparison is made again
// against the newer peak. Comparing bits works because the values are not negative: 0.5 is
// 0x3F000000 and 1.0 is 0x3F800000.
void RaiseTo(std::atomic<std::uint32_t> &peak, float value)
{
    const std::uint32_t bits = FloatBits(value);
    std::uint32_t old = peak.load(std::memory_order_relaxed);
    while (bits > old && !peak.compare_exchange_weak(old, bits, std::memory_order_relaxed)) {
    }
}

} // namespace

TArraySource::TArraySource(std::vector<float> samples, int channels)
    : FSamples(std::move(samples))
    , FChannels(std::max(channels, 1))
{}

std::int64_t TArraySource::Read(std::int64_t first, std::int64_t count, float *out) const
{
    const std::int64_t n
        = std::clamp<std::int64_t>(Frames() - first, 0, std::max<std::int64_t>(count, 0));
    std::copy_n(FSamples.data() + first * FChannels, n * FChannels, out);
    return n;
}

TGrowingSource::TGrowingSource(int channels)
    : FChannels(std::max(channels, 1))
{}

void TGrowingSource::Append(std::vector<float> samples)
{
    // In stereo, 7 floats make 3 frames and the resize drops the seventh float. Less than one
    // frame stores nothing, as an empty piece would share its First with the next.
    const std::int64_t frames = static_cast<std::int64_t>(samples.size()) / FChannels;
    if (frames == 0) {
        return;
    }
    samples.resize(static_cast<std::size_t>(frames) * FChannels);
    std::lock_guard guard(FLock);
    FPieces.push_back(TPiece{FFrames, std::move(samples)});
    FFrames += frames;
}

void TGrowingSource::Close()
{
    std::lock_guard guard(FLock);
    FClosed = true;
}

std::int64_t TGrowingSource::Frames() const
{
    std::lock_guard guard(FLock);
    return FFrames;
}

// With pieces starting at 0, 100 and 250 and 400 frames in all, a read of 200 from 120 finds the
// piece at 100, takes 130 frames from its offset 20, then 70 from the start of the next. Limiting
// n to the frames held keeps the loop from running past the last piece.
std::int64_t TGrowingSource::Read(std::int64_t first, std::int64_t count, float *out) const
{
    std::lock_guard guard(FLock);
    const std::int64_t n
        = std::clamp<std::int64_t>(FFrames - first, 0, std::max<std::int64_t>(count, 0));
    // The piece holding `first`: the last whose first frame is not beyond it.
    auto piece = std::upper_bound(
        FPieces.begin(), FPieces.end(), first, [](std::int64_t frame, const TPiece &p) {
            return frame < p.First;
        });
    std::int64_t done = 0;
    for (piece = piece == FPieces.begin() ? piece : piece - 1; done < n; ++piece) {
        const std::int64_t at = first + done - piece->First;
        const std::int64_t pieceFrames
            = static_cast<std::int64_t>(piece->Samples.size()) / FChannels;
        const std::int64_t take = std::min(n - done, pieceFrames - at);
        std::copy_n(
            piece->Samples.data() + at * FChannels, take * FChannels, out + done * FChannels);
        done += take;
    }
    return n;
}

bool TGrowingSource::Pending(std::int64_t frame) const
{
    std::lock_guard guard(FLock);
    return !FClosed && frame >= FFrames;
}

std::int64_t TGrowingSource::End() const
{
    std::lock_guard guard(FLock);
    return FClosed ? FFrames : INT64_MAX;
}

TPlaybackStream::TPlaybackStream(std::shared_ptr<const TPlaybackSource> source,
                                 int channels,
                                 std::int64_t first,
                                 std::int64_t last,
                                 bool loop)
    : FSource(std::move(source))
    , FChannels(std::max(channels, 1))
    , FFirst(std::max<std::int64_t>(first, 0))
    , FLast(std::max(last, FFirst))
    , FLoop(loop)
    , FNext(FFirst)
    , FPosition(FFirst)
{}

void TPlaybackStream::Render(float *out, int frames)
{
    const std::size_t ch = static_cast<std::size_t>(FChannels);
    // FNext and the peaks stay untouched here, so a paused stream resumes at the same frame.
    // Nothing clears FEnded, so playing again takes a new stream.
    if (FPaused || FEnded) {
        std::fill_n(out, static_cast<std::size_t>(frames) * ch, 0.0f);
        return;
    }
    int done = 0;
    while (done < frames) {
        // End is asked on each pass because a growing source can close meanwhile: with a range to
        // 1000 and a close at 600 frames, last drops from 1000 to 600.
        const std::int64_t last = FSource ? std::min(FLast, FSource->End()) : FLast;
        if (FNext >= last) {
            // An empty range ends even when looping, as wrapping would never produce a frame.
            if (!FLoop || last == FFirst) {
                std::fill_n(out + static_cast<std::size_t>(done) * ch,
                            static_cast<std::size_t>(frames - done) * ch,
                            0.0f);
                FEnded = true;
                break;
            }
            FNext = FFirst;
        }
        // For a looped range 0..1000 at frame 900, a 256-frame buffer takes 100 frames, wraps,
        // then takes 156 more.
        const std::int64_t want = std::min<std::int64_t>(frames - done, last - FNext);
        std::int64_t got
            = FSource ? FSource->Read(FNext, want, out + static_cast<std::size_t>(done) * ch) : 0;
        if (got < want && FSource && FSource->Pending(FNext + got)) {
            // Not computed yet: silence now, and the same frame is asked for next time.
            std::fill_n(out + static_cast<std::size_t>(done + got) * ch,
                        static_cast<std::size_t>(frames - done - got) * ch,
                        0.0f);
            FNext += got;
            done += static_cast<int>(got);
            break;
        }
        if (got < want) {
            // The source is shorter than it claimed: what is missing plays as silence.
            std::fill_n(out + static_cast<std::size_t>(done + got) * ch,
                        static_cast<std::size_t>(want - got) * ch,
                        0.0f);
            // Counting the gap as played keeps the loop moving; a null source, or one that returns
            // nothing, would otherwise hold the device thread here forever.
            got = want;
        }
        FNext += got;
        done += static_cast<int>(got);
    }
    NotePeaks(out, done);
    FPosition.store(FNext, std::memory_order_release);
}

void TPlaybackStream::NotePeaks(const float *out, int frames)
{
    float left = 0.0f, right = 0.0f;
    const int ch = FChannels;
    for (int f = 0; f < frames; ++f) {
        left = std::max(left, std::fabs(out[f * ch]));
        right = std::max(right, std::fabs(out[f * ch + (ch > 1 ? 1 : 0)]));
    }
    RaiseTo(FPeakBits[0], left);
    RaiseTo(FPeakBits[1], right);
}

TPlaybackStatus TPlaybackStream::TakeStatus()
{
    TPlaybackStatus s;
    s.Position = FPosition.load(std::memory_order_acquire);
    // The exchange reads and clears in one step, so a peak raised around this moment goes to the
    // next call instead of being lost.
    s.LevelLeft = MeterLevel(BitsFloat(FPeakBits[0].exchange(0)));
    s.LevelRight = MeterLevel(BitsFloat(FPeakBits[1].exchange(0)));
    s.Ended = FEnded;
    return s;
}

TPlaybackDevice::TPlaybackDevice(TAudioOutputFactory outputs)
    : FOutputs(std::move(outputs))
{}

TPlaybackDevice::~TPlaybackDevice()
{
    Close();
}

int TPlaybackDevice::Open(int sampleRate, int channels)
{
    if (FOutput && sampleRate == FRate && channels == FChannels) {
        return 0;
    }
    Close();
    std::unique_ptr<TAudioOutput> output = FOutputs ? FOutputs() : MakeAudioOutput();
    if (!output) {
        return audio_output_error::Unavailable;
    }
    {
        // The device may render before Start returns.
        std::lock_guard guard(FLock);
        FRate = sampleRate;
        FChannels = channels;
    }
    const int error = output->Start(
        sampleRate, channels, [this](float *out, int frames) { Render(out, frames); });
    if (error != 0) {
        std::lock_guard guard(FLock);
        FRate = 0;
        FChannels = 0;
        return error;
    }
    FOutput = std::move(output);
    return 0;
}

void TPlaybackDevice::Close()
{
    if (FOutput) {
        // FLock is not held here: the render callback takes it, and a Stop that waits for that
        // callback would never return.
        FOutput->Stop();
        FOutput.reset();
    }
    std::lock_guard guard(FLock);
    FRate = 0;
    FChannels = 0;
}

void TPlaybackDevice::SetStream(std::shared_ptr<TPlaybackStream> stream)
{
    std::shared_ptr<TPlaybackStream> old;
    {
        // Render holds this lock for its whole call, so after the exchange the device thread is no
        // longer inside the old stream.
        std::lock_guard guard(FLock);
        old = std::exchange(FStream, std::move(stream));
    }
    // The old stream is released here, outside the lock the device thread takes.
}

void TPlaybackDevice::Render(float *out, int frames)
{
    std::lock_guard guard(FLock);
    // The stream writes in its own channel count: 480 stereo frames are 960 floats and would
    // overrun a mono buffer of 480.
    if (FStream && FStream->Channels() == FChannels) {
        FStream->Render(out, frames);
    } else if (FChannels > 0) {
        std::fill_n(out, static_cast<std::size_t>(std::max(frames, 0)) * FChannels, 0.0f);
    }
}

namespace {

// Thread timers carry no pointer of their own: each thread knows its tickers by timer id.
std::map<UINT_PTR, TPlaybackTicker *> &Tickers()
{
    thread_local std::map<UINT_PTR, TPlaybackTicker *> tickers;
    return tickers;
}

} // namespace

// A tick still queued after KillTimer finds no entry here and is dropped.
void TPlaybackTicker::Fire(HWND, UINT, UINT_PTR id, DWORD)
{
    const auto it = Tickers().find(id);
    if (it != Tickers().end()) {
        it->second->FTick();
    }
}

TPlaybackTicker::TPlaybackTicker(std::function<void()> tick)
    : FTick(std::move(tick))
{}

TPlaybackTicker::~TPlaybackTicker()
{
    Stop();
}

void TPlaybackTicker::Start()
{
    if (FTimer != 0) {
        return;
    }
    FTimer = SetTimer(nullptr, 0, IntervalMs, &TPlaybackTicker::Fire);
    if (FTimer != 0) {
        Tickers()[FTimer] = this;
    }
}

// Must run on the thread that called Start, since both the timer and the map entry belong to that
// thread.
void TPlaybackTicker::Stop()
{
    if (FTimer == 0) {
        return;
    }
    KillTimer(nullptr, FTimer);
    Tickers().erase(FTimer);
    FTimer = 0;
}
