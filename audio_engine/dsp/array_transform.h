#pragma once

// The array effect processor: the effects of the editor on arrays the caller holds (the effect
// preview, the batch converter), and the channel operations.
//
// Streams (the rules are documented with IAudioTransform2): between SetBlockMode(true) and
// SetBlockMode(false) the calls form one block's chain of effects, and each chain position keeps
// the state of its effect for the same position of the next chain. SetSampleRate starts a new
// stream (the batch converter sets it before each file); a chain whose first call gets an empty
// array ends the stream and gives out what each effect held back; a call outside block mode
// stands alone.

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/effect_catalog.h"
#include "vendor_audio/audio_processing.h"

#include <memory>
#include <vector>

class TAudioTransform : public IAudioTransform2
{
public:
    TAudioTransform();
    ~TAudioTransform() override;

    void SetEvents(IAudioTransform2Events *sink) override { FEvents = sink; }
    void SetSampleRate(Integer sampleRate) override;
    void SetBlockMode(WordBool blockMode) override;

    void MixStereoChannels(TSampleArray &samples,
                           Single leftFromLeft,
                           Single leftFromRight,
                           Single rightFromLeft,
                           Single rightFromRight) override;
    void PitchChange(TSampleArray &samples, Single percent) override;
    void SpeedChange(TSampleArray &samples, Single percent) override;
    void Amplify(TSampleArray &samples, Single gainPercent) override;
    void Fade(TSampleArray &samples, Single fromPercent, Single toPercent) override;
    void Normalize(TSampleArray &samples, Single peakPercent, Integer channelMode) override;
    void NormalizeToPeaks(TSampleArray &samples,
                          Single peakPercent,
                          Integer channelMode,
                          const TSampleArray &channelPeaks) override;
    void Vibrato(TSampleArray &samples,
                 Single depthPercent,
                 Single rateHz,
                 Single phaseDegrees) override;
    void DynamicRangeCompressor(TSampleArray &samples,
                                Single thresholdDb,
                                Single ratePercent,
                                Single outputPercent) override;
    void NoiseReduction(TSampleArray &samples,
                        Single thresholdDb,
                        Single ratePercent,
                        Single rmsTimeMs) override;
    void
    Echo(TSampleArray &samples, Single delayMs, Single mixPercent, Single feedbackPercent) override;
    void Flanger(TSampleArray &samples,
                 Single delayRate,
                 Single mixPercent,
                 Single feedbackPercent,
                 Single sweepDepth,
                 Single sweepRatePercent,
                 Single sweepPhaseDegrees) override;
    void Chorus(TSampleArray &samples,
                Single delayRate,
                Single mixPercent,
                Single feedbackPercent,
                Single sweepDepth,
                Single sweepRatePercent,
                Single sweepPhaseDegrees) override;
    void Phaser(TSampleArray &samples,
                Single delayMs,
                Single mixPercent,
                Single feedbackPercent) override;
    void Reverb(TSampleArray &samples,
                Single delayMs,
                Single mixPercent,
                Single feedbackPercent,
                Single reverbGainPercent,
                Single reverbFrequencyHz,
                Integer taps) override;
    void LowPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void HighPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void BandPass(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void Notch(TSampleArray &samples, Single frequencyHz, Single steepnessPercent) override;
    void PeakEQ(TSampleArray &samples,
                Single gainDb,
                Single frequencyHz,
                Single steepnessPercent) override;
    void LowShelf(TSampleArray &samples,
                  Single gainDb,
                  Single frequencyHz,
                  Single steepnessPercent) override;
    void HighShelf(TSampleArray &samples,
                   Single gainDb,
                   Single frequencyHz,
                   Single steepnessPercent) override;
    void Equalizer(TSampleArray &samples,
                   const TSampleArray &gains,
                   const TSampleArray &centres) override;

    TSampleArray GetLeftChannel(const TSampleArray &stereo) override;
    TSampleArray GetRightChannel(const TSampleArray &stereo) override;
    TSampleArray JoinChannels(const TSampleArray &left, const TSampleArray &right) override;
    TSampleArray MonoToStereo(const TSampleArray &mono) override;

private:
    /// The state of one chain position across the blocks of a stream.
    struct TSlot
    {
        TEffectRequest Request;
        TDspFormat Format;
        std::unique_ptr<TAudioEffect> Effect;
        std::int64_t InputFrames = 0;  // taken in so far in this stream
        std::int64_t OutputFrames = 0; // given out so far in this stream
        std::vector<float> Held;       // output beyond what the input so far promises
    };

    /// Runs one effect on the array with the progress and end events; on any failure the array
    /// becomes null.
    void Apply(TSampleArray &samples, TEffectRequest request);
    void Compute(TSampleArray &samples, const TEffectRequest &request);
    /// The next chain position, holding the effect that continues the stream there (none for
    /// an effect without state).
    TSlot &SlotFor(const TEffectRequest &request, const TDspFormat &format, std::int64_t frames);
    /// Fits a block's output `out` of `frames` input frames into the stream of `slot`; in the
    /// chain that ends the stream, appends what the effect held back.
    void ContinueStream(TSlot &slot, std::int64_t frames, std::vector<float> &out);

    IAudioTransform2Events *FEvents = nullptr;
    Integer FSampleRate = 44100;
    bool FBlockMode = false;
    bool FBusy = false;
    bool FReported = false; // a progress event went out for the running computation
    bool FEnding = false;   // this chain ends the stream (its first call got an empty array)
    std::size_t FNextSlot = 0;
    std::vector<TSlot> FSlots;
    std::unique_ptr<TAudioEffect> FSingle; // the effect of a call outside block mode
    /// The channel peaks NormalizeToPeaks hands to the computation it runs (empty otherwise).
    std::vector<float> FKnownPeaks;
};
