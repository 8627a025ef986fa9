#pragma once

// What is being played and how far it got. A stream reads a range of frames from its source
// (a document snapshot or a copied array) into the device's buffers, optionally round and round;
// the device thread renders, the thread that owns the playback takes the status: the frame
// reached, the peak levels since the last look and whether the end was passed.
//
// TPlaybackDevice keeps one output device open and renders whatever stream it is given (silence
// without one), so a player can stay open between arrays.

#include "audio_engine/playback/audio_output.h"
#include "platform/win/messages.h"

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class TPlaybackSource
{
public:
    virtual ~TPlaybackSource() = default;
    /// Copies frames first..first+count interleaved into out; returns the frames copied.
    virtual std::int64_t Read(std::int64_t first, std::int64_t count, float *out) const = 0;
    /// A source still being filled says so for a frame it does not hold yet: the stream then
    /// waits there (playing silence) instead of passing it.
    virtual bool Pending(std::int64_t /*frame*/) const { return false; }
    /// The frame a source that knows its length ends at; the stream stops there even when its
    /// range reaches further.
    virtual std::int64_t End() const { return INT64_MAX; }
};

/// A source over a vector of interleaved frames.
class TArraySource : public TPlaybackSource
{
public:
    TArraySource(std::vector<float> samples, int channels);
    std::int64_t Frames() const { return static_cast<std::int64_t>(FSamples.size()) / FChannels; }
    std::int64_t Read(std::int64_t first, std::int64_t count, float *out) const override;

private:
    std::vector<float> FSamples;
    int FChannels;
};

/// A source filled piece by piece while it plays: the owner appends frames as they are computed
/// and closes it after the last; the device thread reads what is there. Frames not yet appended
/// are pending, so the stream waits for them; once closed the source ends after its last frame.
class TGrowingSource : public TPlaybackSource
{
public:
    explicit TGrowingSource(int channels);
    int Channels() const { return FChannels; }
    /// Owner thread: appends whole frames (a ragged tail is dropped).
    void Append(std::vector<float> samples);
    /// Owner thread: no more frames come.
    void Close();
    std::int64_t Frames() const;

    std::int64_t Read(std::int64_t first, std::int64_t count, float *out) const override;
    bool Pending(std::int64_t frame) const override;
    std::int64_t End() const override;

private:
    struct TPiece
    {
        std::int64_t First; // the frame number of the piece's first frame
        std::vector<float> Samples;
    };
    int FChannels;
    mutable std::mutex FLock; // guards the pieces against the device thread
    std::vector<TPiece> FPieces;
    std::int64_t FFrames = 0;
    bool FClosed = false;
};

struct TPlaybackStatus
{
    std::int64_t Position = 0; ///< the next frame of the source to be played
    int LevelLeft = 0;         ///< meter levels (0..92) of the frames played since the last look
    int LevelRight = 0;
    bool Ended = false; ///< the range was played to its end
};

class TPlaybackStream
{
public:
    /// Plays first..last (exclusive) of the source, which has `channels` channels.
    TPlaybackStream(std::shared_ptr<const TPlaybackSource> source,
                    int channels,
                    std::int64_t first,
                    std::int64_t last,
                    bool loop);

    int Channels() const { return FChannels; }

    /// Device thread: fills `frames` frames (silence while paused or after the end).
    void Render(float *out, int frames);

    void SetPaused(bool paused) { FPaused = paused; }

    /// Owner thread: the position and the peaks since the last call.
    TPlaybackStatus TakeStatus();

private:
    void NotePeaks(const float *out, int frames);

    std::shared_ptr<const TPlaybackSource> FSource;
    int FChannels;
    std::int64_t FFirst, FLast;
    bool FLoop;
    std::int64_t FNext;                  // device thread only
    std::atomic<std::int64_t> FPosition; // published after each render
    std::atomic<bool> FPaused{false};
    std::atomic<bool> FEnded{false};
    std::atomic<std::uint32_t> FPeakBits[2]{}; // positive floats order like their bit patterns
};

class TPlaybackDevice
{
public:
    explicit TPlaybackDevice(TAudioOutputFactory outputs = {});
    ~TPlaybackDevice();
    TPlaybackDevice(const TPlaybackDevice &) = delete;
    TPlaybackDevice &operator=(const TPlaybackDevice &) = delete;

    /// Opens the device in this format, unless it is already open in it. 0 or the error code.
    int Open(int sampleRate, int channels);
    void Close();
    bool IsOpen() const { return FOutput != nullptr; }
    int SampleRate() const { return FRate; }
    int Channels() const { return FChannels; }

    /// Renders this stream from now on (null: silence).
    void SetStream(std::shared_ptr<TPlaybackStream> stream);

private:
    void Render(float *out, int frames);

    TAudioOutputFactory FOutputs;
    std::unique_ptr<TAudioOutput> FOutput;
    int FRate = 0;
    int FChannels = 0;
    std::mutex FLock; // guards FStream against the device thread
    std::shared_ptr<TPlaybackStream> FStream;
};

/// Calls a function every few tens of milliseconds on the thread that started it, while
/// started, through the program's timer service (so a test's fake clock drives it too).
class TPlaybackTicker
{
public:
    static constexpr int IntervalMs = 25;
    explicit TPlaybackTicker(std::function<void()> tick);
    ~TPlaybackTicker();
    TPlaybackTicker(const TPlaybackTicker &) = delete;
    TPlaybackTicker &operator=(const TPlaybackTicker &) = delete;
    void Start();
    void Stop();

private:
    static void Fire(HWND window, UINT message, UINT_PTR id, DWORD tick);

    std::function<void()> FTick;
    UINT_PTR FTimer = 0; // the thread timer's id while started
};
