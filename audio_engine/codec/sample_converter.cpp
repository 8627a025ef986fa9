#include "audio_engine/codec/sample_converter.h"

#include "audio_engine/codec/ffmpeg_support.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

struct TSampleConverter::TImpl
{
    Integer InRate, InChannels, OutRate, OutChannels;
    std::unique_ptr<SwrContext, TSwrFree> Swr;
    std::vector<float> Mapped;
};

TSampleConverter::TSampleConverter(Integer inRate,
                                   Integer inChannels,
                                   Integer outRate,
                                   Integer outChannels)
    : F(std::make_unique<TImpl>(
        TImpl{inRate, std::max(inChannels, 1), outRate, std::max(outChannels, 1), nullptr, {}}))
{
    if (inRate != outRate) {
        QuietFfmpegLog();
        SwrContext *s = nullptr;
        AVChannelLayout layout = DefaultLayout(F->OutChannels);
        if (swr_alloc_set_opts2(&s,
                                &layout,
                                AV_SAMPLE_FMT_FLT,
                                outRate,
                                &layout,
                                AV_SAMPLE_FMT_FLT,
                                inRate,
                                0,
                                nullptr)
                < 0
            || swr_init(s) < 0) {
            swr_free(&s);
            throw EAudioArgumentError(
                audio_result::InvalidArg,
                QStringLiteral("Cannot convert %1 Hz to %2 Hz.").arg(inRate).arg(outRate));
        }
        F->Swr.reset(s);
    }
}

TSampleConverter::~TSampleConverter() = default;

bool TSampleConverter::IsIdentity() const
{
    return F->InRate == F->OutRate && F->InChannels == F->OutChannels;
}

void TSampleConverter::MapChannels(
    const float *in, Int64 frames, Integer inCh, Integer outCh, std::vector<float> &out)
{
    const std::size_t base = out.size();
    out.resize(base + std::size_t(frames) * std::size_t(outCh));
    float *d = out.data() + base;
    for (Int64 i = 0; i < frames; ++i, d += outCh, in += inCh) {
        if (outCh == 1) {
            float sum = 0;
            for (Integer c = 0; c < inCh; ++c)
                sum += in[c];
            d[0] = sum / float(inCh);
        } else {
            for (Integer c = 0; c < outCh; ++c)
                d[c] = in[inCh == 1 ? 0 : std::min(c, inCh - 1)];
        }
    }
}

void TSampleConverter::Push(const float *in, Int64 frames, std::vector<float> &out)
{
    if (frames <= 0)
        return;
    const float *src = in;
    if (F->InChannels != F->OutChannels) {
        F->Mapped.clear();
        MapChannels(in, frames, F->InChannels, F->OutChannels, F->Mapped);
        src = F->Mapped.data();
    }
    if (!F->Swr) {
        out.insert(out.end(), src, src + std::size_t(frames) * std::size_t(F->OutChannels));
        return;
    }
    const int cap = swr_get_out_samples(F->Swr.get(), int(frames)) + 64;
    const std::size_t base = out.size();
    out.resize(base + std::size_t(cap) * std::size_t(F->OutChannels));
    uint8_t *o[1] = {reinterpret_cast<uint8_t *>(out.data() + base)};
    const uint8_t *i[1] = {reinterpret_cast<const uint8_t *>(src)};
    const int n = swr_convert(F->Swr.get(), o, cap, i, int(frames));
    out.resize(base + std::size_t(std::max(n, 0)) * std::size_t(F->OutChannels));
}

void TSampleConverter::Finish(std::vector<float> &out)
{
    if (!F->Swr)
        return;
    const int cap = swr_get_out_samples(F->Swr.get(), 0) + 64;
    const std::size_t base = out.size();
    out.resize(base + std::size_t(cap) * std::size_t(F->OutChannels));
    uint8_t *o[1] = {reinterpret_cast<uint8_t *>(out.data() + base)};
    const int n = swr_convert(F->Swr.get(), o, cap, nullptr, 0);
    out.resize(base + std::size_t(std::max(n, 0)) * std::size_t(F->OutChannels));
}
