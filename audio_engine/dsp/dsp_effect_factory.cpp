#include "audio_engine/dsp/dsp_effect_factory.h"

#include "audio_engine/dsp/denormal_guard.h"
#include "audio_engine/dsp/effect_runner.h"
#include "audio_engine/dsp/level_effects.h"
#include "vendor_audio/audio_error.h"

#include <algorithm>
#include <new>

namespace {

/// Runs a step of an effect and reports its failures in the components' error family.
template<typename F>
void Guarded(F &&step)
{
    TDenormalGuard guard;
    try {
        step();
    } catch (const EAudioError &) {
        throw;
    } catch (const Exception &e) {
        throw EAudioError(audio_result::Fail, e.Message());
    } catch (const std::bad_alloc &) {
        throw EAudioError(audio_result::OutOfMemory,
                          QStringLiteral("Not enough memory for the effect."));
    }
}

/// A pointwise effect as a frame map: each stretch is computed by a new processor of the same
/// request set to the stretch's place, so any stretch comes out as the whole run gives it.
class TEffectFrameMap : public TFrameMap
{
public:
    TEffectFrameMap(TEffectRequest request, const TDspFormat &format, Int64 total)
        : FRequest(std::move(request))
        , FFormat(format)
        , FTotal(total)
    {}
    void Apply(float *frames, Integer count, Int64 position) const override
    {
        if (count <= 0) {
            return;
        }
        Guarded([&] {
            const std::unique_ptr<TAudioEffect> effect = CreateEffect(FRequest, FFormat, FTotal);
            effect->Seek(position);
            effect->Process(frames, count);
        });
    }

private:
    TEffectRequest FRequest;
    TDspFormat FFormat;
    Int64 FTotal;
};

} // namespace

TDspEffectProcessor::TDspEffectProcessor(TEffectRequest request)
    : FRequest(std::move(request))
{}

TDspEffectProcessor::~TDspEffectProcessor() = default;

void TDspEffectProcessor::Start(const TEffectInput &input)
{
    Guarded([&] {
        if (input.Channels < 1 || input.Channels > MaxDspChannels) {
            throw EAudioError(audio_result::InvalidArg,
                              QStringLiteral("The effect cannot work on this channel layout."));
        }
        TDspFormat format;
        format.Channels = input.Channels;
        format.SampleRate = input.SampleRate;
        FExpected = std::max<Int64>(input.TotalFrames, 0);
        FTotal = FExpected;
        FProduced = 0;
        FEffect = CreateEffect(FRequest, format, FExpected);
        if (auto *normalize = dynamic_cast<TNormalizeEffect *>(FEffect.get());
            normalize != nullptr && !input.ChannelPeaks.empty()) {
            normalize->SeedPeaks(input.ChannelPeaks);
        }
        FExpected = FEffect->OutputFrames(FExpected);
    });
}

void TDspEffectProcessor::Process(const float *in, Integer frames, std::vector<float> &out)
{
    if (!FEffect) {
        throw EAudioError(audio_result::Unexpected, QStringLiteral("The effect was not started."));
    }
    if (frames <= 0) {
        return;
    }
    Guarded([&] {
        const std::size_t before = out.size();
        if (FEffect->NeedsAnalysis()) {
            FEffect->Analyse(in, frames);
        }
        FEffect->Convert(in, frames, out);
        FProduced += static_cast<Int64>(out.size() - before) / FEffect->Format().Channels;
    });
}

bool TDspEffectProcessor::KeepsLength() const
{
    return FEffect && !FEffect->ChangesLength() && FEffect->StreamDelay() == 0;
}

void TDspEffectProcessor::ProcessInPlace(float *samples, Integer frames)
{
    if (!KeepsLength()) {
        TEffectProcessor::ProcessInPlace(samples, frames);
    }
    if (frames <= 0) {
        return;
    }
    Guarded([&] {
        if (FEffect->NeedsAnalysis()) {
            FEffect->Analyse(samples, frames);
        }
        FEffect->Process(samples, frames);
        FProduced += frames;
    });
}

std::vector<std::unique_ptr<TEffectProcessor>> TDspEffectProcessor::ChannelParts() const
{
    std::vector<std::unique_ptr<TEffectProcessor>> parts;
    if (!KeepsLength() || FProduced != 0 || !FEffect->ChannelsIndependent()) {
        return parts;
    }
    const TDspFormat &format = FEffect->Format();
    int active[MaxDspChannels];
    const int count = format.ListEnabled(active);
    if (count < 2) {
        return parts;
    }
    Guarded([&] {
        for (int k = 0; k < count; ++k) {
            TDspFormat one = format;
            one.EnabledChannels = 1u << active[k];
            auto part = std::make_unique<TDspEffectProcessor>(FRequest);
            part->FEffect = CreateEffect(FRequest, one, FTotal);
            part->FTotal = FTotal;
            part->FExpected = FExpected;
            parts.push_back(std::move(part));
        }
    });
    return parts;
}

void TDspEffectProcessor::Finish(std::vector<float> &out)
{
    if (!FEffect) {
        return;
    }
    Guarded([&] {
        // The selection becomes exactly as long as the effect promises.
        FinishStream(*FEffect, FExpected, FProduced, out, out.size());
        FProduced = FExpected;
    });
}

std::vector<float> TDspEffectProcessor::ChannelGains() const
{
    if (!FEffect || FProduced != 0) {
        return {};
    }
    const TDspFormat &format = FEffect->Format();
    for (int c = 0; c < format.Channels; ++c) {
        if (!format.IsEnabled(c)) { // a channel left alone is not clipped either
            return {};
        }
    }
    const std::size_t ch = static_cast<std::size_t>(format.Channels);
    // The factors come out exactly as Process computes them, under the same floating-point mode.
    TDenormalGuard guard;
    if (const auto *amplify = dynamic_cast<const TAmplifyEffect *>(FEffect.get())) {
        return std::vector<float>(ch, amplify->Gain());
    }
    if (const auto *normalize = dynamic_cast<const TNormalizeEffect *>(FEffect.get());
        normalize != nullptr && !normalize->NeedsAnalysis()) {
        const auto gains = normalize->Gains();
        return std::vector<float>(gains.begin(), gains.begin() + std::ptrdiff_t(ch));
    }
    return {};
}

std::shared_ptr<const TFrameMap> TDspEffectProcessor::FrameMap() const
{
    if (!FEffect || FProduced != 0 || !FEffect->IsPointwise()) {
        return nullptr;
    }
    return std::make_shared<TEffectFrameMap>(FRequest, FEffect->Format(), FTotal);
}

TEffectFactory::TProcessor TDspEffectFactory::Make(const TEffectRequest &request)
{
    return std::make_unique<TDspEffectProcessor>(request);
}
