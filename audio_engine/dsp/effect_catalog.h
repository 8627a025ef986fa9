#pragma once

// Every effect by kind, with its arguments in the order the editor's transform operations take
// them, and the factory that builds the processor for a request.

#include "audio_engine/dsp/audio_effect.h"

#include <memory>
#include <vector>

enum class TEffectKind {
    Amplify,        // gain %
    Normalize,      // peak %, mode (-1: all channels jointly, otherwise each channel alone)
    Fade,           // from %, to %
    Envelope,       // Gains: linear factors spread over the range
    Invert,         //
    Silence,        //
    StereoMix,      // LL %, LR %, RL %, RR %
    Echo,           // delay ms, mix %, feedback %
    Phaser,         // delay ms, mix %, feedback %
    Flanger,        // delay rate %, mix %, feedback %, sweep depth %, sweep rate %, sweep phase deg
    Chorus,         // as Flanger
    Reverb,         // delay ms, mix %, feedback %, reverb gain %, reverb Hz, taps
    Vibrato,        // depth %, frequency Hz, phase deg
    Compressor,     // threshold dB, rate %, output %
    NoiseReduction, // threshold dB, rate %, RMS time ms
    LowPass,        // Hz, steepness %
    HighPass,       // Hz, steepness %
    BandPass,       // Hz, steepness %
    Notch,          // Hz, steepness %
    PeakEq,         // gain dB, Hz, steepness %
    LowShelf,       // Hz, gain dB, steepness %
    HighShelf,      // Hz, gain dB, steepness %
    Equalizer,      // Gains (10 dB a unit), Centres (Hz)
    Speed,          // speed %
    Pitch,          // pitch % (inverted: the pitch ratio is 100/percent)
};

struct TEffectRequest
{
    TEffectKind Kind = TEffectKind::Amplify;
    std::vector<double> Values;
    std::vector<float> Gains;
    std::vector<float> Centres;

    friend bool operator==(const TEffectRequest &, const TEffectRequest &) = default;
};

/// Builds the processor. totalFrames is the length of the whole range the effect covers; the
/// fade and the envelope spread over it. Missing values read as 0.
std::unique_ptr<TAudioEffect>
CreateEffect(const TEffectRequest &request, const TDspFormat &format, std::int64_t totalFrames);

/// True for the effects whose output at a frame depends on earlier frames (filters, delays,
/// modulation, dynamics, resampling); these keep their state between the blocks of a stream.
bool IsStatefulEffect(TEffectKind kind);
