#pragma once

// The editor's effects on the selection, built from the effect processors: each operation of the
// editor's transform interface becomes a streaming processor that the document engine feeds block
// by block.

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

    const TEffectRequest &Request() const { return FRequest; }

private:
    TEffectRequest FRequest;
    std::unique_ptr<TAudioEffect> FEffect;
    Int64 FExpected = 0;
    Int64 FProduced = 0;
};

class TDspEffectFactory : public TEffectFactory
{
public:
    TProcessor PitchChange(Single percent) override;
    TProcessor SpeedChange(Single percent) override;
    TProcessor MixStereoChannels(Single leftFromLeft,
                                 Single leftFromRight,
                                 Single rightFromLeft,
                                 Single rightFromRight) override;
    TProcessor Amplify(Single gainPercent) override;
    TProcessor Fade(Single fromPercent, Single toPercent) override;
    TProcessor Normalize(Single peakPercent, Integer channelMode) override;
    TProcessor Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees) override;
    TProcessor Envelope(const std::vector<float> &gains) override;
    TProcessor
    DynamicRangeCompressor(Single thresholdDb, Single ratePercent, Single outputPercent) override;
    TProcessor NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs) override;
    TProcessor Echo(Single delayMs, Single mixPercent, Single feedbackPercent) override;
    TProcessor Phaser(Single delayMs, Single mixPercent, Single feedbackPercent) override;
    TProcessor Flanger(Single delayRate,
                       Single mixPercent,
                       Single feedbackPercent,
                       Single sweepDepth,
                       Single sweepRatePercent,
                       Single sweepPhaseDegrees) override;
    TProcessor Chorus(Single delayRate,
                      Single mixPercent,
                      Single feedbackPercent,
                      Single sweepDepth,
                      Single sweepRatePercent,
                      Single sweepPhaseDegrees) override;
    TProcessor Reverb(Single delayMs,
                      Single mixPercent,
                      Single feedbackPercent,
                      Single reverbGainPercent,
                      Single reverbFrequencyHz,
                      Integer taps) override;
    TProcessor LowPass(Single frequencyHz, Single steepnessPercent) override;
    TProcessor BandPass(Single frequencyHz, Single steepnessPercent) override;
    TProcessor Notch(Single frequencyHz, Single steepnessPercent) override;
    TProcessor HighPass(Single frequencyHz, Single steepnessPercent) override;
    TProcessor PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent) override;
    TProcessor LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override;
    TProcessor HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) override;
    TProcessor Equalizer(const std::vector<float> &gains,
                         const std::vector<float> &centres) override;
};
