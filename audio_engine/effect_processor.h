#pragma once

// The seam between the document engine and the DSP. The editor runs every effect of
// IAudioEditor2Transform (except the structural ones it does itself: Reverse, Invert,
// SilenceSelection, InsertSilence) by asking the registered TEffectFactory for a processor and
// streaming the selection through it block by block:
//
//     auto p = factory.Echo(delayMs, mix, feedback);
//     p->Start(format);                  // once
//     p->Process(block, frames, out);    // for each block in order, frames <= 65536
//     p->Finish(out);                    // once; may append a tail (length-changing effects)
//
// `out` collects interleaved output frames; the editor replaces the selection with what the
// processor produced (a speed change makes it longer or shorter). A processor throws
// EAudioError to fail; the document is then left unchanged. Arguments arrive exactly as the
// program passed them: processors clamp them and must never produce NaN or infinity.

#include "vendor_audio/audio_types.h"

#include <memory>
#include <vector>

/// What a processor knows about its input before the first block.
struct TEffectInput
{
    Integer Channels = 2;
    Integer SampleRate = 44100;
    /// Frames in the whole input (the selection's length).
    Int64 TotalFrames = 0;
    /// Largest absolute sample per channel over the whole input (from the block summaries), so a
    /// normalize needs no second pass.
    std::vector<float> ChannelPeaks;
};

class TEffectProcessor
{
public:
    virtual ~TEffectProcessor() = default;
    virtual void Start(const TEffectInput &input) = 0;
    /// `in` holds `frames` interleaved frames; output frames are appended to `out`.
    virtual void Process(const float *in, Integer frames, std::vector<float> &out) = 0;
    /// Appends what the processor still holds back.
    virtual void Finish(std::vector<float> &out) = 0;
};

/// Makes the processor of each effect; arguments as IAudioEditor2Transform documents them.
class TEffectFactory
{
public:
    virtual ~TEffectFactory() = default;
    using TProcessor = std::unique_ptr<TEffectProcessor>;
    virtual TProcessor PitchChange(Single percent) = 0;
    virtual TProcessor SpeedChange(Single percent) = 0;
    virtual TProcessor MixStereoChannels(Single leftFromLeft,
                                         Single leftFromRight,
                                         Single rightFromLeft,
                                         Single rightFromRight)
        = 0;
    virtual TProcessor Amplify(Single gainPercent) = 0;
    virtual TProcessor Fade(Single fromPercent, Single toPercent) = 0;
    virtual TProcessor Normalize(Single peakPercent, Integer channelMode) = 0;
    virtual TProcessor Vibrato(Single depthPercent, Single rateHz, Single phaseDegrees) = 0;
    virtual TProcessor Envelope(const std::vector<float> &gains) = 0;
    virtual TProcessor
    DynamicRangeCompressor(Single thresholdDb, Single ratePercent, Single outputPercent)
        = 0;
    virtual TProcessor NoiseReduction(Single thresholdDb, Single ratePercent, Single rmsTimeMs) = 0;
    virtual TProcessor Echo(Single delayMs, Single mixPercent, Single feedbackPercent) = 0;
    virtual TProcessor Phaser(Single delayMs, Single mixPercent, Single feedbackPercent) = 0;
    virtual TProcessor Flanger(Single delayRate,
                               Single mixPercent,
                               Single feedbackPercent,
                               Single sweepDepth,
                               Single sweepRatePercent,
                               Single sweepPhaseDegrees)
        = 0;
    virtual TProcessor Chorus(Single delayRate,
                              Single mixPercent,
                              Single feedbackPercent,
                              Single sweepDepth,
                              Single sweepRatePercent,
                              Single sweepPhaseDegrees)
        = 0;
    virtual TProcessor Reverb(Single delayMs,
                              Single mixPercent,
                              Single feedbackPercent,
                              Single reverbGainPercent,
                              Single reverbFrequencyHz,
                              Integer taps)
        = 0;
    virtual TProcessor LowPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual TProcessor BandPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual TProcessor Notch(Single frequencyHz, Single steepnessPercent) = 0;
    virtual TProcessor HighPass(Single frequencyHz, Single steepnessPercent) = 0;
    virtual TProcessor PeakEQ(Single gainDb, Single frequencyHz, Single steepnessPercent) = 0;
    virtual TProcessor LowShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) = 0;
    virtual TProcessor HighShelf(Single frequencyHz, Single gainDb, Single steepnessPercent) = 0;
    virtual TProcessor Equalizer(const std::vector<float> &gains, const std::vector<float> &centres)
        = 0;
};

/// The factory editors use when they are given none: the engine's own DSP effects
/// (dsp/dsp_effect_factory.h) unless another one was registered. Registering replaces the
/// previous factory; registering nullptr brings the engine's own effects back. The default needs
/// no set-up call: it is made on first use, so no program can forget it.
void RegisterEffectFactory(std::shared_ptr<TEffectFactory> factory);
std::shared_ptr<TEffectFactory> RegisteredEffectFactory();
