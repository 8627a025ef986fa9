#pragma once

// Helpers of the display tests: a top-level window to hold a control, documents of known shapes
// and a sink that counts the editor's events.

#include "audio_engine/document/block_list.h"
#include "testing/support/test_host_window.h"
#include "vendor_audio/audio_editor.h"

#include <vector>

namespace display_test {

/// The shared host window, wide enough for a waveform.
class THost : public testing_support::TTestHostWindow
{
public:
    explicit THost(TComponent *AOwner)
        : TTestHostWindow(AOwner)
    {
        SetBounds(50, 50, 600, 300);
    }
};

/// A square wave of +-amplitude whose halves are `half` frames long, the same on every channel.
inline std::vector<float>
Square(Integer frames, Integer channels, Integer half, float amplitude = 0.5f)
{
    std::vector<float> v(std::size_t(frames) * std::size_t(channels));
    for (Integer i = 0; i < frames; ++i) {
        for (Integer c = 0; c < channels; ++c) {
            v[std::size_t(i) * std::size_t(channels) + std::size_t(c)]
                = (i / half) % 2 == 0 ? amplitude : -amplitude;
        }
    }
    return v;
}

inline TBlockList ListOf(const std::vector<float> &samples, Integer channels)
{
    TBlockBuilder builder(channels);
    builder.Write(samples.data(), Int64(samples.size()) / channels);
    return builder.Take();
}

class TCountingEvents : public IAudioEditor2Events
{
public:
    void OnDblClick() override { ++DblClicks; }
    void OnChangePosition() override { ++Positions; }
    Integer DblClicks = 0;
    Integer Positions = 0;
};

} // namespace display_test
