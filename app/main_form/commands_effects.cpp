// The effect commands of the main window: the 23 dialog commands and the instant commands,
// over the window's editor, with the preview engine and the array processor and player it owns.

#include "app/effects/effect_commands.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/effects_concern.h"
#include "app/main_form/form_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/progress_display.h"
#include "audio_engine/display/curve_display.h"
#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/playback/audio_player.h"
#include "platform/fw/forms/forms.h"

#include <memory>

namespace {

// Holds what the effect commands need for one window: the array transform, the player and the
// preview built over them. Through IEffectHost it lends the commands the form's editor, transport
// and modified flag. The progress callbacks capture this, so the object must stay at one address
// while the preview exists.
class TEffectsConcern
    : public TFormConcern
    , public IEffectHost
{
public:
    explicit TEffectsConcern(TMainForm &Form)
        : FForm(Form)
    {
        TEffectPreviewParts parts;
        parts.Editor = &Form.Editor();
        parts.Transform = &FTransform;
        parts.Player = &FPlayer;
        // The one player fills both roles, so playback and its stream refer to the same object.
        parts.Stream = &FPlayer;
        // The preview's computation shows the progress window but leaves the main window enabled.
        parts.ShowProgress = [this](Integer Percent) {
            if (IProgressWindow *window = FForm.Progress().Window()) {
                // The window is brought up on the first report only. Reports of 0, 40 and 100 call
                // ShowOver once and SetPercent three times.
                if (!FProgressShown) {
                    window->ShowOver(FForm);
                    FProgressShown = true;
                }
                window->SetPercent(Percent);
            }
        };
        parts.HideProgress = [this] {
            IProgressWindow *window = FForm.Progress().Window();
            // Hides the window only if this preview showed it, so a progress window raised by
            // other work is left alone.
            if (window != nullptr && FProgressShown) {
                window->HideWindow();
            }
            // Cleared even when there is no window, so that the next computation shows it again.
            FProgressShown = false;
        };
        // Created in the constructor body, when the transform, the player and the flag are already
        // initialised, because the parts point at them.
        FPreview = std::make_unique<TEffectPreview>(parts);
    }
    IAudioEditor2 &Editor() override { return FForm.Editor(); }
    TCustomForm &MainWindow() override { return FForm; }
    TEffectPreview &Preview() override { return *FPreview; }
    void StopTransport() override { FForm.StopTransport(); }
    void SetModified(bool Value) override { FForm.SetModified(Value); }
    void Play() override { FForm.PlayCommand(); }
    // Goes through the command id, so it takes the same path as the Trim End command instead of
    // repeating its steps.
    void TrimEnd() override { FForm.RunCommand(TCommandId::TrimEnd); }
    TCurveDisplayFactory CurveDisplays() override
    {
        // One display object serves as both parts of the result. It is created with the caller's
        // Owner, and nothing here deletes it.
        return [](TComponent *Owner) {
            auto *display = new TAudioTransformDisplay2(Owner);
            return TCurveDisplayParts{display, display};
        };
    }

private:
    TMainForm &FForm;
    TAudioTransform FTransform;
    TAudioPlayer FPlayer;
    // Declared after FTransform and FPlayer, so it is destroyed before them. Moving it above them
    // would leave the preview holding pointers to destroyed members.
    std::unique_ptr<TEffectPreview> FPreview;
    bool FProgressShown = false;
};

// Kind is captured by value because the returned handler is called long after this function has
// ended. The concern is looked up on each run, so the handler is tied to no particular window.
std::function<void(TMainForm &)> Dialog(TEffectKind Kind)
{
    return
        [Kind](TMainForm &Form) { RunEffectDialogCommand(Form.Concern<TEffectsConcern>(), Kind); };
}

std::function<void(TMainForm &)> Instant(TInstantEffect Effect)
{
    return [Effect](TMainForm &Form) {
        RunInstantEffectCommand(Form.Concern<TEffectsConcern>(), Effect);
    };
}

} // namespace

// Gives other concerns the same preview that the effect dialogs use, so a preview started from one
// can be seen and stopped from another. The effects concern keeps ownership, and the reference
// must not outlive it.
TEffectPreview &EffectPreviewOf(TMainForm &Form)
{
    return Form.Concern<TEffectsConcern>().Preview();
}

TCommandBindings EffectsCommandBindings()
{
    return {
        {TCommandId::Amplify, Dialog(ekAmplify)},
        {TCommandId::Normalize, Dialog(ekNormalize)},
        {TCommandId::DynamicRangeCompressor, Dialog(ekCompressor)},
        {TCommandId::HighPass, Dialog(ekHighPass)},
        {TCommandId::Equalizer, Dialog(ekEqualizer)},
        {TCommandId::Echo, Dialog(ekEcho)},
        {TCommandId::Reverb, Dialog(ekReverb)},
        {TCommandId::CrossFade, Dialog(ekCrossFade)},
        {TCommandId::Envelope, Dialog(ekEnvelope)},
        {TCommandId::MixStereo, Dialog(ekMixStereo)},
        {TCommandId::NoiseReduction, Dialog(ekNoiseReduction)},
        {TCommandId::SpeedChange, Dialog(ekSpeedChange)},
        {TCommandId::PitchChange, Dialog(ekPitchChange)},
        {TCommandId::Phaser, Dialog(ekPhaser)},
        {TCommandId::Flanger, Dialog(ekFlanger)},
        {TCommandId::Chorus, Dialog(ekChorus)},
        {TBarButtonId::Vibrato, Dialog(ekVibrato)},
        {TBarButtonId::PeakEQ, Dialog(ekPeakEQ)},
        {TBarButtonId::NotchFilter, Dialog(ekNotch)},
        {TBarButtonId::BandPass, Dialog(ekBandPass)},
        {TBarButtonId::LowPass, Dialog(ekLowPass)},
        {TBarButtonId::LowShelf, Dialog(ekLowShelf)},
        {TBarButtonId::HighShelf, Dialog(ekHighShelf)},
        {TCommandId::Reverse, Instant(ieReverse)},
        {TCommandId::FadeIn, Instant(ieFadeIn)},
        {TCommandId::FadeOut, Instant(ieFadeOut)},
        {TBarButtonId::Invert, Instant(ieInvert)},
        {TBarButtonId::CassetteNoiseReduction, Instant(ieCassetteNoise)},
        {TBarButtonId::VoiceBreathNoiseReduction, Instant(ieVoiceBreathNoise)},
        {TCommandId::FadeOutAndTrim,
         [](TMainForm &Form) { RunFadeOutAndTrim(Form.Concern<TEffectsConcern>()); }},
        // The large effect button's face does nothing (it stays enabled with a document that has
        // audio); its arrow drops the effects menu down.
        {TBarButtonId::Effect, [](TMainForm &) {}},
    };
}
