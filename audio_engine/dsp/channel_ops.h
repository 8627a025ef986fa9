#pragma once

// Splitting, joining and widening interleaved sample arrays.

#include <vector>

namespace dsp {

/// One channel of an interleaved array (channel beyond the count: the last channel).
std::vector<float> ExtractChannel(const std::vector<float> &samples, int channels, int channel);

/// Left and right interleaved; the shorter one is padded with silence.
std::vector<float> JoinChannels(const std::vector<float> &left, const std::vector<float> &right);

/// Each mono sample twice.
std::vector<float> MonoToStereo(const std::vector<float> &mono);

} // namespace dsp
