#pragma once

// Every effect of the engine, one entry each: its parameters by name, type and unit, whether it
// keeps state from block to block, and the processor it builds. The editor's transform interface,
// the array transform, the editor's effect factory and the tests all speak in these entries, so
// adding an effect or reading its parameters takes this one place (and the entry's builder in
// effect_catalog.cpp).
//
// Stateful effects are those whose output at a frame depends on earlier frames (filters, delays,
// modulation, dynamics, resampling): a stream fed in blocks keeps their state between the blocks.
// Arguments arrive as the program passed them; the processors clamp them.

#include "audio_engine/dsp/audio_effect.h"
#include "vendor_audio/audio_types.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

/// Scales by a percentage (100: unchanged).
struct TAmplifyParams
{
    static constexpr bool Stateful = false;
    Single GainPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TAmplifyParams &, const TAmplifyParams &) = default;
};

/// Scales so that the peak is a percentage of full scale.
struct TNormalizeParams
{
    static constexpr bool Stateful = true;
    Single PeakPercent = 0;
    /// -1: one peak over all channels; anything else: each channel alone.
    Integer ChannelMode = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TNormalizeParams &, const TNormalizeParams &) = default;
};

/// Linear gain ramp over the whole range.
struct TFadeParams
{
    static constexpr bool Stateful = false;
    Single FromPercent = 0;
    Single ToPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TFadeParams &, const TFadeParams &) = default;
};

/// Linear gains spread evenly over the whole range, interpolated between points.
struct TEnvelopeParams
{
    static constexpr bool Stateful = false;
    std::vector<float> Gains;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TEnvelopeParams &, const TEnvelopeParams &) = default;
};

struct TInvertParams
{
    static constexpr bool Stateful = false;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TInvertParams &, const TInvertParams &) = default;
};

struct TSilenceParams
{
    static constexpr bool Stateful = false;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TSilenceParams &, const TSilenceParams &) = default;
};

/// Each output channel as percentages of the two input channels.
struct TStereoMixParams
{
    static constexpr bool Stateful = false;
    Single LeftFromLeft = 0;
    Single LeftFromRight = 0;
    Single RightFromLeft = 0;
    Single RightFromRight = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TStereoMixParams &, const TStereoMixParams &) = default;
};

struct TEchoParams
{
    static constexpr bool Stateful = true;
    Single DelayMs = 0;
    Single MixPercent = 0;
    Single FeedbackPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TEchoParams &, const TEchoParams &) = default;
};

struct TPhaserParams
{
    static constexpr bool Stateful = true;
    Single DelayMs = 0;
    Single MixPercent = 0;
    Single FeedbackPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TPhaserParams &, const TPhaserParams &) = default;
};

/// Swept delays of 0.1..5 ms: percentages, and the phase in degrees.
struct TFlangerParams
{
    static constexpr bool Stateful = true;
    Single DelayRate = 0;
    Single MixPercent = 0;
    Single FeedbackPercent = 0;
    Single SweepDepth = 0;
    Single SweepRatePercent = 0;
    Single SweepPhaseDegrees = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TFlangerParams &, const TFlangerParams &) = default;
};

/// Swept delays of 5..30 ms: percentages, and the phase in degrees.
struct TChorusParams
{
    static constexpr bool Stateful = true;
    Single DelayRate = 0;
    Single MixPercent = 0;
    Single FeedbackPercent = 0;
    Single SweepDepth = 0;
    Single SweepRatePercent = 0;
    Single SweepPhaseDegrees = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TChorusParams &, const TChorusParams &) = default;
};

struct TReverbParams
{
    static constexpr bool Stateful = true;
    Single DelayMs = 0;
    Single MixPercent = 0;
    Single FeedbackPercent = 0;
    Single ReverbGainPercent = 0;
    Single ReverbFrequencyHz = 0;
    Integer Taps = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TReverbParams &, const TReverbParams &) = default;
};

struct TVibratoParams
{
    static constexpr bool Stateful = true;
    Single DepthPercent = 0;
    Single RateHz = 0;
    Single PhaseDegrees = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TVibratoParams &, const TVibratoParams &) = default;
};

struct TCompressorParams
{
    static constexpr bool Stateful = true;
    Single ThresholdDb = 0;
    Single RatePercent = 0;
    Single OutputPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TCompressorParams &, const TCompressorParams &) = default;
};

struct TNoiseReductionParams
{
    static constexpr bool Stateful = true;
    Single ThresholdDb = 0;
    Single RatePercent = 0;
    Single RmsTimeMs = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TNoiseReductionParams &, const TNoiseReductionParams &) = default;
};

/// The filters: the corner (band-pass and notch: centre) frequency and a steepness percentage.
struct TLowPassParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TLowPassParams &, const TLowPassParams &) = default;
};

struct THighPassParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const THighPassParams &, const THighPassParams &) = default;
};

struct TBandPassParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TBandPassParams &, const TBandPassParams &) = default;
};

struct TNotchParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TNotchParams &, const TNotchParams &) = default;
};

struct TPeakEqParams
{
    static constexpr bool Stateful = true;
    Single GainDb = 0;
    Single FrequencyHz = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TPeakEqParams &, const TPeakEqParams &) = default;
};

/// The shelves: the corner frequency, the gain of the shelf and a steepness percentage.
struct TLowShelfParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single GainDb = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TLowShelfParams &, const TLowShelfParams &) = default;
};

struct THighShelfParams
{
    static constexpr bool Stateful = true;
    Single FrequencyHz = 0;
    Single GainDb = 0;
    Single SteepnessPercent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const THighShelfParams &, const THighShelfParams &) = default;
};

/// The graphic equalizer: band gains (a unit is 10 dB) and their centre frequencies in Hz.
struct TEqualizerParams
{
    static constexpr bool Stateful = true;
    std::vector<float> Gains;
    std::vector<float> Centres;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TEqualizerParams &, const TEqualizerParams &) = default;
};

/// Tempo ratio percent / 100 (the length changes).
struct TSpeedParams
{
    static constexpr bool Stateful = true;
    Single Percent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TSpeedParams &, const TSpeedParams &) = default;
};

/// Pitch ratio 100 / percent with the length kept.
struct TPitchParams
{
    static constexpr bool Stateful = true;
    Single Percent = 0;
    std::unique_ptr<TAudioEffect> Create(const TDspFormat &format, std::int64_t totalFrames) const;
    friend bool operator==(const TPitchParams &, const TPitchParams &) = default;
};

/// One effect with its parameters.
using TEffectRequest = std::variant<TAmplifyParams,
                                    TNormalizeParams,
                                    TFadeParams,
                                    TEnvelopeParams,
                                    TInvertParams,
                                    TSilenceParams,
                                    TStereoMixParams,
                                    TEchoParams,
                                    TPhaserParams,
                                    TFlangerParams,
                                    TChorusParams,
                                    TReverbParams,
                                    TVibratoParams,
                                    TCompressorParams,
                                    TNoiseReductionParams,
                                    TLowPassParams,
                                    THighPassParams,
                                    TBandPassParams,
                                    TNotchParams,
                                    TPeakEqParams,
                                    TLowShelfParams,
                                    THighShelfParams,
                                    TEqualizerParams,
                                    TSpeedParams,
                                    TPitchParams>;
