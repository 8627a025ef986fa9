#pragma once

// PortAudio is set up once for all its users in the process (output and capture devices) and
// torn down with the last one.

#include <functional>

typedef void PaStream;

/// Sets PortAudio up for one more user; false when it cannot be set up (nothing to release then).
bool AcquirePortAudio();
/// Gives back what AcquirePortAudio granted.
void ReleasePortAudio();

/// One running PortAudio stream together with the set-up it holds.
class TPortAudioStream
{
public:
    TPortAudioStream() = default;
    ~TPortAudioStream() { Close(); }
    TPortAudioStream(const TPortAudioStream &) = delete;
    TPortAudioStream &operator=(const TPortAudioStream &) = delete;

    /// Sets PortAudio up (`unavailable` when it cannot be), lets `open` open the stream (it
    /// returns 0 or an error code) and starts it. Returns 0 when the stream runs; otherwise the
    /// error code, and nothing stays open.
    int Start(const std::function<int(PaStream **stream)> &open, int unavailable);
    /// Stops and closes the stream and gives the set-up back; harmless when closed.
    void Close();

private:
    PaStream *FStream = nullptr;
    bool FInitialised = false;
};
