#pragma once

// Second-order filter sections and the filters built from them: low-pass, high-pass, band-pass,
// notch, peak, low and high shelf, and the twelve-band graphic equalizer, which runs all of its
// bands in one pass over the samples.

#include "audio_engine/dsp/audio_effect.h"

#include <memory>
#include <vector>

/// Normalised coefficients (a0 = 1) of y = b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2.
struct TBiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

namespace dsp {

/// Frequencies arrive unchecked (up to 99999 Hz, or 0): keep them inside (0, Nyquist).
double ClampFrequency(double hz, int sampleRate);

TBiquadCoefficients LowPassSection(int sampleRate, double hz, double q);
TBiquadCoefficients HighPassSection(int sampleRate, double hz, double q);
/// Band-pass with 0 dB at the centre.
TBiquadCoefficients BandPassSection(int sampleRate, double hz, double q);
TBiquadCoefficients NotchSection(int sampleRate, double hz, double q);
TBiquadCoefficients PeakSection(int sampleRate, double hz, double q, double gainDb);
/// Shelves with the slope S in (0, 1]; 1 is the steepest shelf without overshoot.
TBiquadCoefficients LowShelfSection(int sampleRate, double hz, double gainDb, double slope);
TBiquadCoefficients HighShelfSection(int sampleRate, double hz, double gainDb, double slope);

/// Magnitude response of a chain of sections at a frequency (used by tests and the equalizer).
double CascadeGainAt(const std::vector<TBiquadCoefficients> &sections, int sampleRate, double hz);

/// Steepness percent of the band filters as a quality factor: 0 % is broad, 100 % narrow.
double SteepnessToQ(double steepnessPercent);

/// Steepness percent of low- and high-pass as the number of Butterworth sections (1 to 4, that
/// is 12 to 48 dB per octave).
int SteepnessToSections(double steepnessPercent);

} // namespace dsp

/// Runs a chain of sections over every enabled channel, in one pass.
class TBiquadChainEffect : public TAudioEffect
{
public:
    TBiquadChainEffect(const TDspFormat &format, std::vector<TBiquadCoefficients> sections);
    void Process(float *samples, std::int64_t frames) override;

    const std::vector<TBiquadCoefficients> &Sections() const { return FSections; }

    struct TState
    {
        double s1 = 0.0, s2 = 0.0;
    };

private:
    void ProcessStereo(float *samples, std::int64_t frames);
    void ProcessChannel(float *samples, std::int64_t frames, int channel);

    std::vector<TBiquadCoefficients> FSections;
    std::vector<TState> FState; // [channel * sections + section]
};

/// The filter effects with their arguments as the editor passes them.
std::unique_ptr<TBiquadChainEffect>
MakeLowPass(const TDspFormat &format, double hz, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakeHighPass(const TDspFormat &format, double hz, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakeBandPass(const TDspFormat &format, double hz, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakeNotch(const TDspFormat &format, double hz, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakePeakEq(const TDspFormat &format, double gainDb, double hz, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakeLowShelf(const TDspFormat &format, double hz, double gainDb, double steepness);
std::unique_ptr<TBiquadChainEffect>
MakeHighShelf(const TDspFormat &format, double hz, double gainDb, double steepness);

/// The graphic equalizer: one peak section per band whose gain is not zero. A gain unit is ten
/// decibels; each band's width reaches halfway (in octaves) to its neighbours.
std::unique_ptr<TBiquadChainEffect> MakeEqualizer(const TDspFormat &format,
                                                  const std::vector<float> &gains,
                                                  const std::vector<float> &centres);
