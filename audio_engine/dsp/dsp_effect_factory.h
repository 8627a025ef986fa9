#pragma once

// The editor's effects on the selection, built from the effect processors: each effect request of
// the editor's transform interface becomes a streaming processor that the document engine feeds
// block by block.

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/effect_catalog.h"
#include "audio_engine/effect_processor.h"

/// One effect over the selection. Start builds the processor for the selection's format; the
/// output of a length-changing effect is cut or padded at Finish to its exact length. Failures
/// are raised as EAudioError.
class TDspEffectProcessor : public TEffectProcessor
{
public:
    explicit TDspEffectProcessor(TEffectRequest request);
    ~TDspEffectProcessor() override;

    void Start(const TEffectInput &input) override;
    void Process(const float *in, Integer frames, std::vector<float> &out) override;
    void Finish(std::vector<float> &out) override;
    std::vector<float> ChannelGains() const override;
    std::shared_ptr<const TFrameMap> FrameMap() const override;
    bool KeepsLength() const override;
    void ProcessInPlace(float *samples, Integer frames) override;
    std::vector<std::unique_ptr<TEffectProcessor>> ChannelParts() const override;

    const TEffectRequest &Request() const { return FRequest; }

private:
    TEffectRequest FRequest;
    std::unique_ptr<TAudioEffect> FEffect;
    Int64 FTotal = 0; // the input's frames
    Int64 FExpected = 0;
    Int64 FProduced = 0;
};

class TDspEffectFactory : public TEffectFactory
{
public:
    TProcessor Make(const TEffectRequest &request) override;
};
