/*
 * Turns the effect settings kept in GlobalVars into calls on the audio engine. ApplyStoredEffect
 * picks the call by effect kind and works through the editor's transform, while
 * TransformPreviewSamples picks it by a number of its own and works on a sample array. Both read
 * the same settings and share the equalizer helpers, so a change to an effect's parameters usually
 * belongs in both switches. The envelope and the instant effects use no stored settings: the first
 * takes its curve from the caller, the others have fixed values.
 */
#include "app/main_form/effect_apply.h"

#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"
#include "vendor_audio/audio_processing.h"

#include <cmath>

namespace {

// Matched by index with the array from EqualizerGains: 1000 is at index 5 and so belongs to
// EqualizerBuf6. Both lists must keep the same length and order.
constexpr float BandCentres[12]
    = {31.25f, 62.5f, 125, 250, 500, 1000, 2000, 4000, 6000, 9000, 12000, 16000};

// The settings are whole numbers and the engine takes Single. Whole numbers stay exact in a Single
// up to 16777216.
Single F(Integer Value)
{
    return static_cast<Single>(Value);
}

} // namespace

void SelectAllIfEmpty(IAudioEditor2Position &Position)
{
    const Integer end = Position.GetSelectionEnd();
    const Integer start = Position.GetSelectionStart();
    // A selection from 500 to 500 is empty and is widened to the whole document; a selection of
    // even one sample is left as it is.
    if (end - start == 0) {
        // Selection mode is switched on before the bounds are set; -1 counts as true.
        Position.SetSelectionMode(-1);
        Position.SetSelectionStart(0);
        Position.SetSelectionEnd(Position.GetLength());
    }
}

TSampleArray EqualizerGains()
{
    const TGlobalVars &g = GlobalVars;
    const Integer bands[12] = {g.EqualizerBuf1,
                               g.EqualizerBuf2,
                               g.EqualizerBuf3,
                               g.EqualizerBuf4,
                               g.EqualizerBuf5,
                               g.EqualizerBuf6,
                               g.EqualizerBuf7,
                               g.EqualizerBuf8,
                               g.EqualizerBuf9,
                               g.EqualizerBuf10,
                               g.EqualizerBuf11,
                               g.EqualizerBuf12};
    TSampleArray gains = TSampleArray::Zeros(12);
    for (int i = 0; i < 12; ++i) {
        // The settings hold hundredths: 100 becomes a gain of 1.0, 150 becomes 1.5 and 0 becomes
        // 0.
        gains[i] = static_cast<float>(bands[i]) / 100.0f;
    }
    return gains;
}

TSampleArray EqualizerCentres()
{
    return TSampleArray::FromValues(BandCentres, 12);
}

// Apart from the equalizer gains, the stored numbers are passed on unscaled, so the settings must
// already be in the engine's units. The switch has no default, which lets a compiler warn when a
// new effect kind has no case.
void ApplyStoredEffect(IAudioEditor2Transform &T, TEffectKind Kind)
{
    const TGlobalVars &g = GlobalVars;
    switch (Kind) {
    case ekAmplify:
        T.Amplify(F(g.DefAmplify));
        return;
    case ekNormalize:
        T.Normalize(F(g.DefNormalize), -1);
        return;
    case ekCompressor:
        // The last argument is not a setting but a fixed 100, as it is for the high pass; the
        // preview passes the same constant in both.
        T.DynamicRangeCompressor(F(g.DefCompressorThreshold), F(g.DefCompressorRate), 100.0f);
        return;
    case ekHighPass:
        T.HighPass(F(g.DefHighPass), 100.0f);
        return;
    case ekEqualizer:
        T.Equalizer(EqualizerGains(), EqualizerCentres());
        return;
    case ekEcho:
        T.Echo(F(g.DefEchoDelayTime), F(g.DefEchoMixDepth), F(g.DefEchoFeedbackGain));
        return;
    case ekReverb:
        // The taps are passed as the stored integer, without the conversion the other five values
        // get.
        T.Reverb(F(g.DefReverbDelayTime),
                 F(g.DefReverbMixDepth),
                 F(g.DefReverbFeedbackGain),
                 F(g.DefReverbGain),
                 F(g.DefReverbFrequency),
                 g.DefReverbTaps);
        return;
    case ekCrossFade:
        T.Fade(F(g.DefFadeInt), F(g.DefFadeFin));
        return;
    case ekMixStereo:
        T.MixStereoChannels(
            F(g.DefMixChanLL), F(g.DefMixChanLR), F(g.DefMixChanRL), F(g.DefMixChanRR));
        return;
    case ekNoiseReduction:
        T.NoiseReduction(F(g.DefNoiseReductionThreshold),
                         F(g.DefNoiseReductionRate),
                         F(g.DefNoiseReductionRMSTime));
        return;
    case ekSpeedChange:
        T.SpeedChange(F(g.DefSpeedChange));
        return;
    case ekPitchChange:
        T.PitchChange(F(g.DefPitchChange));
        return;
    case ekPhaser:
        T.Phaser(F(g.DefPhaserDelayTime), F(g.DefPhaserMixDepth), F(g.DefPhaserFeedbackGain));
        return;
    case ekFlanger:
        T.Flanger(F(g.DefFlangerDelayRate),
                  F(g.DefFlangerMixDepth),
                  F(g.DefFlangerFeedbackGain),
                  F(g.DefFlangerSweepDepth),
                  F(g.DefFlangerSweepRate),
                  F(g.DefFlangerSweepPhase));
        return;
    case ekChorus:
        T.Chorus(F(g.DefChorusDelayRate),
                 F(g.DefChorusMixDepth),
                 F(g.DefChorusFeedbackGain),
                 F(g.DefChorusSweepDepth),
                 F(g.DefChorusSweepRate),
                 F(g.DefChorusSweepPhase));
        return;
    case ekVibrato:
        T.Vibrato(F(g.DefVibratoSweepDepth), F(g.DefVibratoSweepRate), F(g.DefVibratoSweepPhase));
        return;
    case ekPeakEQ:
        T.PeakEQ(F(g.DefPeakEQGain), F(g.DefPeakEQFrequency), F(g.DefPeakEQSteepness));
        return;
    case ekNotch:
        T.Notch(F(g.DefNotchFrequency), F(g.DefNotchSteepness));
        return;
    case ekBandPass:
        T.BandPass(F(g.DefBandPassFrequency), F(g.DefBandPassSteepness));
        return;
    case ekLowPass:
        T.LowPass(F(g.DefLowPassFrequency), F(g.DefLowPassSteepness));
        return;
    case ekLowShelf:
        T.LowShelf(F(g.DefLowShelfFrequency), F(g.DefLowShelfGain), F(g.DefLowShelfSteepness));
        return;
    case ekHighShelf:
        T.HighShelf(F(g.DefHighShelfFrequency), F(g.DefHighShelfGain), F(g.DefHighShelfSteepness));
        return;
    // Nothing is stored for the envelope, so nothing happens here; its curve is applied through
    // ApplyEnvelope.
    case ekEnvelope:
        return;
    }
}

void ApplyEnvelope(IAudioEditor2Transform &Transform, TSampleArray Curve)
{
    for (std::size_t i = 0; i < Curve.Count(); ++i) {
        // Turns decibels into an amplitude factor: 0 becomes 1, 20 becomes 10, and -20 becomes
        // 0.1. The curve must therefore arrive in decibels and must not be converted beforehand.
        Curve[i] = std::pow(10.0f, Curve[i] / 20.0f);
    }
    Transform.Envelope(Curve);
}

// One-click effects with fixed values, so changing the stored settings does not alter them.
void ApplyInstantEffect(IAudioEditor2Transform &Transform, TInstantEffect Effect)
{
    switch (Effect) {
    case ieReverse:
        Transform.Reverse();
        return;
    case ieFadeIn:
        // Fade takes the starting level and then the final one, so fading out is the same call
        // with the two swapped.
        Transform.Fade(0.0f, 100.0f);
        return;
    case ieFadeOut:
        Transform.Fade(100.0f, 0.0f);
        return;
    case ieInvert:
        Transform.Invert();
        return;
    case ieCassetteNoise:
        // The order is threshold, rate and RMS time, as in the stored noise reduction: here -13,
        // 99 and 55.
        Transform.NoiseReduction(-13.0f, 99.0f, 55.0f);
        return;
    case ieVoiceBreathNoise:
        Transform.NoiseReduction(-30.0f, 25.0f, 30.0f);
        return;
    }
}

// The effect works on the caller's array through the reference. An unknown code leaves the array
// as it came and is not reported as a failure: the result only tells whether S holds an array at
// the end.
bool TransformPreviewSamples(IAudioTransform2 &T, Integer Code, TSampleArray &S)
{
    const TGlobalVars &g = GlobalVars;
    // These codes are separate from TEffectKind and must not be exchanged with it.
    // PreviewComputesInPieces relies on 7 being the fade, so renumbering has to cover both
    // functions.
    switch (Code) {
    case 1:
        T.DynamicRangeCompressor(S, F(g.DefCompressorThreshold), F(g.DefCompressorRate), 100.0f);
        break;
    case 2:
        T.Amplify(S, F(g.DefAmplify));
        break;
    case 3:
        T.HighPass(S, F(g.DefHighPass), 100.0f);
        break;
    case 4:
        // Uses the same gains and centres as the real effect, so the preview follows the stored
        // bands.
        T.Equalizer(S, EqualizerGains(), EqualizerCentres());
        break;
    case 5:
        T.Echo(S, F(g.DefEchoDelayTime), F(g.DefEchoMixDepth), F(g.DefEchoFeedbackGain));
        break;
    case 6:
        T.Reverb(S,
                 F(g.DefReverbDelayTime),
                 F(g.DefReverbMixDepth),
                 F(g.DefReverbFeedbackGain),
                 F(g.DefReverbGain),
                 F(g.DefReverbFrequency),
                 g.DefReverbTaps);
        break;
    case 7:
        T.Fade(S, F(g.DefFadeInt), F(g.DefFadeFin));
        break;
    case 8:
        T.MixStereoChannels(
            S, F(g.DefMixChanLL), F(g.DefMixChanLR), F(g.DefMixChanRL), F(g.DefMixChanRR));
        break;
    case 9:
        T.NoiseReduction(S,
                         F(g.DefNoiseReductionThreshold),
                         F(g.DefNoiseReductionRate),
                         F(g.DefNoiseReductionRMSTime));
        break;
    case 10:
        T.SpeedChange(S, F(g.DefSpeedChange));
        break;
    case 11:
        T.PitchChange(S, F(g.DefPitchChange));
        break;
    case 12:
        T.Phaser(S, F(g.DefPhaserDelayTime), F(g.DefPhaserMixDepth), F(g.DefPhaserFeedbackGain));
        break;
    case 13:
        T.Flanger(S,
                  F(g.DefFlangerDelayRate),
                  F(g.DefFlangerMixDepth),
                  F(g.DefFlangerFeedbackGain),
                  F(g.DefFlangerSweepDepth),
                  F(g.DefFlangerSweepRate),
                  F(g.DefFlangerSweepPhase));
        break;
    case 14:
        T.Chorus(S,
                 F(g.DefChorusDelayRate),
                 F(g.DefChorusMixDepth),
                 F(g.DefChorusFeedbackGain),
                 F(g.DefChorusSweepDepth),
                 F(g.DefChorusSweepRate),
                 F(g.DefChorusSweepPhase));
        break;
    case 15:
        T.Notch(S, F(g.DefNotchFrequency), F(g.DefNotchSteepness));
        break;
    case 16:
        T.BandPass(S, F(g.DefBandPassFrequency), F(g.DefBandPassSteepness));
        break;
    case 17:
        T.LowPass(S, F(g.DefLowPassFrequency), F(g.DefLowPassSteepness));
        break;
    case 18:
        T.LowShelf(S, F(g.DefLowShelfGain), F(g.DefLowShelfFrequency), F(g.DefLowShelfSteepness));
        break;
    case 19:
        T.HighShelf(
            S, F(g.DefHighShelfGain), F(g.DefHighShelfFrequency), F(g.DefHighShelfSteepness));
        break;
    case 20:
        T.PeakEQ(S, F(g.DefPeakEQGain), F(g.DefPeakEQFrequency), F(g.DefPeakEQSteepness));
        break;
    case 21:
        T.Vibrato(
            S, F(g.DefVibratoSweepDepth), F(g.DefVibratoSweepRate), F(g.DefVibratoSweepPhase));
        break;
    default:
        break;
    }
    return !S.IsNull();
}

// A fade runs from its first level to its last over the whole array it is given. Cut into two
// pieces, a fade from 0 to 100 would climb from 0 to 100 twice, so code 7 needs all the samples at
// once. Every other code, even an unknown one, gives true.
bool PreviewComputesInPieces(Integer Code)
{
    return Code != 7;
}
