#pragma once

// Effects driven by a low-frequency oscillator: flanger, chorus and vibrato (a swept delay) and
// the phaser (swept all-pass stages).

#include "audio_engine/dsp/audio_effect.h"
#include "audio_engine/dsp/delay_line.h"

#include <array>
#include <vector>

/// Settings of a swept delay in physical units.
struct TSweepSettings
{
    double BaseMs = 0.0;   ///< shortest delay
    double DepthMs = 0.0;  ///< the delay sweeps from BaseMs to BaseMs + DepthMs
    double RateHz = 0.0;   ///< sweep frequency (0: a fixed delay)
    double PhaseDeg = 0.0; ///< offset of each further channel's sweep
    double Mix = 0.0;      ///< 0..1: share of the delayed signal (1: an even blend)
    double Feedback = 0.0; ///< 0..0.95: delayed signal fed back into the delay
    bool DryOut = true;    ///< false: only the delayed signal is heard (vibrato)
};

/// Flanger and chorus take percentages: delay rate, mix depth, feedback gain, sweep depth, sweep
/// rate, and the sweep phase in degrees. A flanger sweeps 0.1..5 ms delays up to 5 Hz; a chorus
/// 5..30 ms delays, swept by up to 10 ms.
TSweepSettings FlangerSettings(
    double delayRate, double mix, double feedback, double depth, double rate, double phase);
TSweepSettings ChorusSettings(
    double delayRate, double mix, double feedback, double depth, double rate, double phase);
/// Vibrato: depth percent of a 5 ms sweep, frequency in Hz, phase in degrees; no dry signal.
TSweepSettings VibratoSettings(double depthPercent, double rateHz, double phaseDeg);

class TSweptDelayEffect : public TAudioEffect
{
public:
    TSweptDelayEffect(const TDspFormat &format, const TSweepSettings &settings);
    void Process(float *samples, std::int64_t frames) override;
    bool ChannelsIndependent() const override { return true; }

private:
    // The sweep is computed every ControlFrames frames (counted from the stream's start, so that
    // pieces of any size give the same samples) and followed linearly in between.
    static constexpr int ControlFrames = 16;
    void StartSegment(const int *active, int count);
    double DelayAt(double phase, int channel) const;

    double FBase;  // frames
    double FDepth; // frames
    double FIncrement;
    std::array<double, MaxDspChannels> FPhaseOffsets{};
    float FDry, FWet, FFeedback;
    double FPhase = 0.0; // 0..1 at the next control point, shared by all channels
    std::int64_t FFrame = 0;
    std::array<double, MaxDspChannels> FDelay{};
    std::array<double, MaxDspChannels> FDelayStep{};
    std::vector<TDelayLine> FLines;
};

/// Four all-pass stages (two notches) whose corner sweeps between 200 Hz and 4 kHz. The delay in milliseconds
/// sets the sweep period (ten times the delay); the mix is the notch depth; the feedback feeds
/// the last stage back into the first.
class TPhaserEffect : public TAudioEffect
{
public:
    TPhaserEffect(const TDspFormat &format,
                  double delayMs,
                  double mixPercent,
                  double feedbackPercent);
    void Process(float *samples, std::int64_t frames) override;
    /// One channel alone runs in four fifths of the time of two side by side: on two cores the
    /// pair takes little more than one.
    bool ChannelsIndependent() const override { return true; }

private:
    static constexpr int Stages = 4;
    static constexpr int TableSize = 1024;

    struct TChannel
    {
        std::array<float, Stages> State{};
        float Last = 0.0f;
    };

    // The corner moves every ControlFrames frames and linearly in between, as in the swept delay.
    static constexpr int ControlFrames = 16;
    float CoefficientAt(double phase) const;
    void PhaserPair(float *samples, int channels, int c0, int c1, std::int64_t run);

    double FIncrement;
    double FPhase = 0.0;
    std::int64_t FFrame = 0;
    float FCoefficient = 0.0f, FCoefficientStep = 0.0f;
    float FDry, FWet, FFeedback;
    std::array<float, TableSize + 1> FCoefficients{}; // all-pass coefficient by sweep position
    std::vector<TChannel> FChannels;
};

namespace dsp {
/// sin(2 pi phase) for phase in [0, 1), from a table with linear interpolation.
float SineOfPhase(double phase);
} // namespace dsp
