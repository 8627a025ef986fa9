#pragma once

// Level-dependent gain: the dynamic range compressor and the noise reduction, a downward
// expander that pushes quiet passages (the noise floor between notes or words) further down.
// Both detect the level of all enabled channels together, so the stereo image stays put.

#include "audio_engine/dsp/audio_effect.h"

/// Above the threshold (dB below full scale) the level rises by 1/ratio only; the rate percent
/// sets the ratio from 1:1 (0 %) to 20:1 (100 %). The output level percent scales the result.
class TCompressorEffect : public TAudioEffect
{
public:
    TCompressorEffect(const TDspFormat &format,
                      double thresholdDb,
                      double ratePercent,
                      double outputPercent);
    void Process(float *samples, std::int64_t frames) override;

private:
    float TargetGain(float envelope) const;

    float FThreshold;
    float FThresholdLog2;
    float FExponent; // 1/ratio - 1
    float FOutput;
    float FAttack, FRelease;
    float FEnvelope = 0.0f;
    std::int64_t FFrame = 0;
    float FGainFrom, FGainTo; // gain ramp of the current control period
};

/// Below the threshold (dB) the level falls by the expansion ratio, from 1:1 (0 %) to 10:1
/// (100 %), measured as the root mean square over the given time in milliseconds.
class TNoiseReductionEffect : public TAudioEffect
{
public:
    TNoiseReductionEffect(const TDspFormat &format,
                          double thresholdDb,
                          double ratePercent,
                          double rmsMs);
    void Process(float *samples, std::int64_t frames) override;

private:
    float FThresholdLog2; // threshold as log2 of a mean square
    float FSlope;         // gain in log2 units per log2 unit below the threshold
    float FAverage;       // one-pole coefficient of the mean square
    float FOpen, FClose;  // gain smoothing per control period
    float FMeanSquare = 0.0f;
    std::int64_t FFrame = 0;
    float FGainFrom = 1.0f, FGainTo = 1.0f; // gain ramp of the current control period
};

/// Frames between two evaluations of a dynamics effect's gain (counted from the stream's start,
/// so that pieces of any size give the same samples); the gain ramps linearly in between.
constexpr int DynamicsControlFrames = 8;
