#include "audio_engine/dsp/resampler.h"

#include "audio_engine/dsp/audio_effect.h"

#include <algorithm>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace {

// Pieces handed to the library at once: its counts are plain ints.
constexpr std::int64_t MaxPiece = 1 << 16;

[[noreturn]] void Fail(const char *what)
{
    throw EAudioEffectError(QString::fromLatin1(what));
}

} // namespace

TResampler::TResampler(int channels, int inRate, int outRate)
    : FChannels(channels)
{
    if (channels < 1 || inRate < 1 || outRate < 1) {
        Fail("The resampler could not be set up.");
    }
    AVChannelLayout layout;
    av_channel_layout_default(&layout, channels);
    const int made = swr_alloc_set_opts2(&FContext,
                                         &layout,
                                         AV_SAMPLE_FMT_FLT,
                                         outRate,
                                         &layout,
                                         AV_SAMPLE_FMT_FLT,
                                         inRate,
                                         0,
                                         nullptr);
    av_channel_layout_uninit(&layout);
    if (made < 0 || FContext == nullptr || swr_init(FContext) < 0) {
        swr_free(&FContext);
        Fail("The resampler could not be set up.");
    }
}

TResampler::~TResampler()
{
    swr_free(&FContext);
}

void TResampler::Run(const float *in, int frames, std::vector<float> &out)
{
    const int room = swr_get_out_samples(FContext, frames);
    if (room < 0) {
        Fail("The resampler failed.");
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(room + 1) * FChannels);
    auto *target = reinterpret_cast<std::uint8_t *>(out.data() + start);
    const auto *source = reinterpret_cast<const std::uint8_t *>(in);
    const int got = swr_convert(FContext, &target, room + 1, in ? &source : nullptr, frames);
    if (got < 0) {
        out.resize(start);
        Fail("The resampler failed.");
    }
    out.resize(start + static_cast<std::size_t>(got) * FChannels);
}

void TResampler::Push(const float *in, std::int64_t frames, std::vector<float> &out)
{
    for (std::int64_t done = 0; done < frames;) {
        const std::int64_t piece = std::min(frames - done, MaxPiece);
        Run(in + done * FChannels, static_cast<int>(piece), out);
        done += piece;
    }
}

void TResampler::Flush(std::vector<float> &out)
{
    for (;;) {
        const std::size_t before = out.size();
        Run(nullptr, 0, out);
        if (out.size() == before) {
            return;
        }
    }
}
