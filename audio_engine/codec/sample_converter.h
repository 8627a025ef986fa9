#pragma once

// Streams interleaved float frames from one rate and channel count to another: channels first
// (mono is copied into every channel; to fewer channels every channel is mixed in, mono being the
// mean of all; to more, the last channel is repeated), then the rate through the engine's resampler (dsp/resampler.h). A rate
// that cannot be converted fails at construction with EAudioArgumentError; a failure while
// converting raises EAudioError, so no frame is lost without a word.

#include "vendor_audio/audio_types.h"

#include <memory>
#include <vector>

class TSampleConverter
{
public:
    TSampleConverter(Integer inRate, Integer inChannels, Integer outRate, Integer outChannels);
    ~TSampleConverter();
    TSampleConverter(const TSampleConverter &) = delete;
    TSampleConverter &operator=(const TSampleConverter &) = delete;

    /// Appends the converted frames of `frames` input frames to `out`.
    void Push(const float *in, Int64 frames, std::vector<float> &out);
    /// Appends what the resampler still holds.
    void Finish(std::vector<float> &out);
    bool IsIdentity() const;

    /// Maps channels of `frames` frames (no rate change).
    static void MapChannels(const float *in,
                            Int64 frames,
                            Integer inChannels,
                            Integer outChannels,
                            std::vector<float> &out);

private:
    struct TImpl;
    std::unique_ptr<TImpl> F;
};
