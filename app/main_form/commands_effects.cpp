// The effect commands of the main window: the 23 dialog commands and the instant commands,
// over the window's editor, with the preview engine and the array processor and player it owns.

#include "app/main_form/command_bindings.h"
#include "app/main_form/effect_commands.h"
#include "app/main_form/effect_preview.h"
#include "app/main_form/form_concern.h"
#include "app/main_form/main_form.h"
#include "app/main_form/progress_display.h"
#include "audio_engine/display/curve_display.h"
#include "audio_engine/dsp/array_transform.h"
#include "audio_engine/playback/audio_player.h"
#include "platform/fw/forms/forms.h"

#include <memory>

namespace {

class TEffectsConcern
    : public TFormConcern
    , public IEffectCommandSite
{
public:
    explicit TEffectsConcern(TMainForm &Form)
        : FForm(Form)
    {
        TEffectPreviewParts parts;
        parts.Editor = &Form.Editor();
        parts.Transform = &FTransform;
        parts.Player = &FPlayer;
        parts.Stream = &FPlayer;
        // The preview's computation shows the progress window but leaves the main window enabled.
        parts.ShowProgress = [this](Integer Percent) {
            if (IProgressWindow *window = FForm.Progress().Window()) {
                if (!FProgressShown) {
                    window->ShowOver(FForm);
                    FProgressShown = true;
                }
                window->SetPercent(Percent);
            }
        };
        parts.HideProgress = [this] {
            IProgressWindow *window = FForm.Progress().Window();
            if (window != nullptr && FProgressShown) {
                window->HideWindow();
            }
            FProgressShown = false;
        };
        FPreview = std::make_unique<TEffectPreview>(parts);
    }
    IAudioEditor2 &Editor() override { return FForm.Editor(); }
    TCustomForm &MainWindow() override { return FForm; }
    TEffectPreview &Preview() override { return *FPreview; }
    void StopTransport() override { FForm.StopTransport(); }
    void SetModified(bool Value) override { FForm.SetModified(Value); }
    void Play() override { FForm.PlayCommand(); }
    void TrimEnd() override { FForm.RunCommand(u"ActionTrimEnd"); }
    TCurveDisplayFactory CurveDisplays() override
    {
        return [](TComponent *Owner) {
            auto *display = new TAudioTransformDisplay2(Owner);
            return TCurveDisplayParts{display, display};
        };
    }

private:
    TMainForm &FForm;
    TAudioTransform FTransform;
    TAudioPlayer FPlayer;
    std::unique_ptr<TEffectPreview> FPreview;
    bool FProgressShown = false;
};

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

TEffectPreview &EffectPreviewOf(TMainForm &Form)
{
    return Form.Concern<TEffectsConcern>().Preview();
}

TCommandBindings EffectsCommandBindings()
{
    return {
        {u"ActionAmplify", Dialog(ekAmplify)},
        {u"ActionNormalize", Dialog(ekNormalize)},
        {u"ActionDynamicRangeCompressor", Dialog(ekCompressor)},
        {u"ActionHighPass", Dialog(ekHighPass)},
        {u"ActionEqualizer", Dialog(ekEqualizer)},
        {u"ActionEcho", Dialog(ekEcho)},
        {u"ActionReverb", Dialog(ekReverb)},
        {u"ActionCrossFade", Dialog(ekCrossFade)},
        {u"ActionEnvelope", Dialog(ekEnvelope)},
        {u"ActionMixStereo", Dialog(ekMixStereo)},
        {u"ActionNoiseReduction", Dialog(ekNoiseReduction)},
        {u"ActionSpeedChange", Dialog(ekSpeedChange)},
        {u"ActionPitchChange", Dialog(ekPitchChange)},
        {u"ActionPhaser", Dialog(ekPhaser)},
        {u"ActionFlanger", Dialog(ekFlanger)},
        {u"ActionChorus", Dialog(ekChorus)},
        {u"qxBarButtonVibrato", Dialog(ekVibrato)},
        {u"qxBarButtonPeakEQ", Dialog(ekPeakEQ)},
        {u"qxBarButtonNotchFilter", Dialog(ekNotch)},
        {u"qxBarButtonBandPass", Dialog(ekBandPass)},
        {u"qxBarButtonLowPass", Dialog(ekLowPass)},
        {u"qxBarButtonLowShelf", Dialog(ekLowShelf)},
        {u"qxBarButtonHighShelf", Dialog(ekHighShelf)},
        {u"ActionReverse", Instant(ieReverse)},
        {u"ActionFadeIn", Instant(ieFadeIn)},
        {u"ActionFadeOut", Instant(ieFadeOut)},
        {u"qxBarButtonInvert", Instant(ieInvert)},
        {u"qxBarButtonCassetteNoiseReduction", Instant(ieCassetteNoise)},
        {u"qxBarButtonVoiceBreathNoiseReduction", Instant(ieVoiceBreathNoise)},
        {u"ActionFadeOutAndTrim",
         [](TMainForm &Form) { RunFadeOutAndTrim(Form.Concern<TEffectsConcern>()); }},
        // The large effect button has no command of its own: its whole face opens the menu.
        {u"qxBarButtonEffect",
         [](TMainForm &Form) { Form.DropDownButtonMenu(u"qxBarButtonEffect"); }},
    };
}
