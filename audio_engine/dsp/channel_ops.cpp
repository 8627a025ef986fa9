#include "audio_engine/dsp/channel_ops.h"

#include <algorithm>

namespace dsp {

std::vector<float> ExtractChannel(const std::vector<float> &samples, int channels, int channel)
{
    channels = std::max(channels, 1);
    channel = std::clamp(channel, 0, channels - 1);
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    std::vector<float> out(frames);
    for (std::size_t f = 0; f < frames; ++f) {
        out[f] = samples[f * channels + channel];
    }
    return out;
}

std::vector<float> JoinChannels(const std::vector<float> &left, const std::vector<float> &right)
{
    const std::size_t frames = std::max(left.size(), right.size());
    std::vector<float> out(frames * 2, 0.0f);
    for (std::size_t f = 0; f < left.size(); ++f) {
        out[2 * f] = left[f];
    }
    for (std::size_t f = 0; f < right.size(); ++f) {
        out[2 * f + 1] = right[f];
    }
    return out;
}

std::vector<float> MonoToStereo(const std::vector<float> &mono)
{
    std::vector<float> out(mono.size() * 2);
    for (std::size_t f = 0; f < mono.size(); ++f) {
        out[2 * f] = mono[f];
        out[2 * f + 1] = mono[f];
    }
    return out;
}

} // namespace dsp
