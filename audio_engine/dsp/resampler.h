#pragma once

// The one streaming rate converter of the engine: interleaved 32-bit float frames from one rate
// to another, used by the speed and pitch effects and by the format conversions of documents.

#include <cstdint>
#include <vector>

struct SwrContext;

/// Converts a stream between two rates. Input of any length is handed to the library in pieces
/// its int counts can hold; every failure of the library is raised as EAudioEffectError, so no
/// frame is dropped silently.
class TResampler
{
public:
    TResampler(int channels, int inRate, int outRate);
    ~TResampler();
    TResampler(const TResampler &) = delete;
    TResampler &operator=(const TResampler &) = delete;

    /// Appends the output for `frames` more input frames to `out`.
    void Push(const float *in, std::int64_t frames, std::vector<float> &out);
    /// Appends everything still held back at the end of the stream.
    void Flush(std::vector<float> &out);

private:
    void Run(const float *in, int frames, std::vector<float> &out);

    SwrContext *FContext = nullptr;
    int FChannels;
};
