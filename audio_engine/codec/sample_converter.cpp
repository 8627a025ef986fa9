#include "audio_engine/codec/sample_converter.h"

#include "audio_engine/codec/ffmpeg_support.h"
#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/resampler.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>

struct TSampleConverter::TImpl
{
    Integer InRate, InChannels, OutRate, OutChannels;
    std::unique_ptr<TResampler> Rate;
    std::vector<float> Mapped;

    [[noreturn]] void Failed(const Exception &e) const
    {
        throw EAudioError(audio_result::Fail,
                          QStringLiteral("The samples cannot be converted from %1 Hz to %2 Hz: %3")
                              .arg(InRate)
                              .arg(OutRate)
                              .arg(e.Message()));
    }
};

TSampleConverter::TSampleConverter(Integer inRate,
                                   Integer inChannels,
                                   Integer outRate,
                                   Integer outChannels)
    : F(std::make_unique<TImpl>(
        TImpl{inRate, std::max(inChannels, 1), outRate, std::max(outChannels, 1), nullptr, {}}))
{
    if (inRate == outRate) {
        return;
    }
    QuietFfmpegLog();
    try {
        F->Rate = std::make_unique<TResampler>(F->OutChannels, inRate, outRate);
    } catch (const EAudioEffectError &) {
        throw EAudioArgumentError(
            audio_result::InvalidArg,
            QStringLiteral("Cannot convert %1 Hz to %2 Hz.").arg(inRate).arg(outRate));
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
    if (outCh < inCh) {
        // Fewer channels: the first outCh channels each keep their place and every channel
        // beyond them is shared out equally among all the outputs, each output scaled so that
        // its weights add up to one. A file saved with fewer channels thus keeps what every
        // channel held instead of losing the ones past the last output; mono is the mean of all
        // channels, and the mean of the outputs is that same mean in every case.
        const float own = float(outCh) / float(inCh);
        const float shared = 1.0f / float(inCh);
        for (Int64 i = 0; i < frames; ++i, d += outCh, in += inCh) {
            float extra = 0;
            for (Integer c = outCh; c < inCh; ++c) {
                extra += in[c];
            }
            extra *= shared;
            for (Integer c = 0; c < outCh; ++c) {
                d[c] = in[c] * own + extra;
            }
        }
        return;
    }
    for (Int64 i = 0; i < frames; ++i, d += outCh, in += inCh) {
        for (Integer c = 0; c < outCh; ++c) {
            d[c] = in[inCh == 1 ? 0 : std::min(c, inCh - 1)];
        }
    }
}

void TSampleConverter::Push(const float *in, Int64 frames, std::vector<float> &out)
{
    if (frames <= 0) {
        return;
    }
    const float *src = in;
    if (F->InChannels != F->OutChannels) {
        F->Mapped.clear();
        MapChannels(in, frames, F->InChannels, F->OutChannels, F->Mapped);
        src = F->Mapped.data();
    }
    if (!F->Rate) {
        out.insert(out.end(), src, src + std::size_t(frames) * std::size_t(F->OutChannels));
        return;
    }
    try {
        F->Rate->Push(src, frames, out);
    } catch (const EAudioEffectError &e) {
        F->Failed(e);
    }
}

void TSampleConverter::Finish(std::vector<float> &out)
{
    if (!F->Rate) {
        return;
    }
    try {
        F->Rate->Flush(out);
    } catch (const EAudioEffectError &e) {
        F->Failed(e);
    }
}
