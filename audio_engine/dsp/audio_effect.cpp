#include "audio_engine/dsp/audio_effect.h"

#include <algorithm>

int TDspFormat::ListEnabled(int *out) const
{
    int count = 0;
    for (int c = 0; c < std::min(Channels, MaxDspChannels); ++c) {
        if (IsEnabled(c)) {
            out[count++] = c;
        }
    }
    return count;
}

TDspFormat SanitizedFormat(TDspFormat format)
{
    format.Channels = std::clamp(format.Channels, 1, MaxDspChannels);
    format.SampleRate = std::clamp(format.SampleRate, MinDspSampleRate, MaxDspSampleRate);
    return format;
}

TAudioEffect::TAudioEffect(const TDspFormat &format)
    : FFormat(SanitizedFormat(format))
{}

TAudioEffect::~TAudioEffect() = default;

void TAudioEffect::Analyse(const float *, std::int64_t) {}

void TAudioEffect::Convert(const float *in, std::int64_t frames, std::vector<float> &out)
{
    if (frames <= 0) {
        return;
    }
    const std::size_t start = out.size();
    const std::size_t count = static_cast<std::size_t>(frames) * FFormat.Channels;
    out.insert(out.end(), in, in + count);
    Process(out.data() + start, frames);
}

void TAudioEffect::Flush(std::vector<float> &) {}
