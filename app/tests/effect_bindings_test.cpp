// Which effect each of the main window's 29 effect commands and buttons runs: the dialog it
// opens and the effect the editor is asked for (with the fixed arguments of the buttons that
// apply at once), on the real window and editor, the effects recorded instead of computed.

#include "app/main_form/main_form.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/effect_processor.h"
#include "audio_engine/fakes/capture_output.h"
#include "main_form_fixture.h"
#include "platform/fw/forms/forms.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "ui/bars/model/bar_item.h"
#include "vendor_audio/audio_editor.h"

#include <optional>
#include <vector>

namespace {

/// Effects that leave the audio as it is and keep what they were asked for.
class TRecordedEffects : public TEffectFactory
{
public:
    TRecordedEffects() { FPrevious = SetEffectFactory(this); }
    ~TRecordedEffects() override { SetEffectFactory(FPrevious); }
    TRecordedEffects(const TRecordedEffects &) = delete;
    TRecordedEffects &operator=(const TRecordedEffects &) = delete;

    TProcessor Make(const TEffectRequest &Request) override
    {
        Requests.push_back(Request);
        return std::make_unique<TUnchanged>();
    }

    std::vector<TEffectRequest> Requests;

private:
    struct TUnchanged : TEffectProcessor
    {
        void Start(const TEffectInput &Input) override { FChannels = Input.Channels; }
        void Process(const float *In, Integer Frames, std::vector<float> &Out) override
        {
            Out.insert(Out.end(), In, In + std::ptrdiff_t(Frames) * FChannels);
        }
        void Finish(std::vector<float> &) override {}
        Integer FChannels = 2;
    };

    TEffectFactory *FPrevious = nullptr;
};

template<class TParams>
std::size_t KindOf()
{
    return TEffectRequest(std::in_place_type<TParams>).index();
}

class EffectBindings : public MainFormTest
{
protected:
    /// The first frame's left sample and the last one's.
    std::pair<float, float> Ends()
    {
        const TBlockList &audio = Form->AudioEditor->Engine().Audio();
        float first[2] = {};
        float last[2] = {};
        audio.Read(0, 1, first);
        audio.Read(audio.Frames() - 1, 1, last);
        return {first[0], last[0]};
    }
};

TEST_F(EffectBindings, EachEffectCommandAndButtonRunsItsOwnEffect)
{
    OpenTone(4410);
    TRecordedEffects effects;
    TScriptedModalDialogs dialogs;
    const struct
    {
        const char16_t *Name; // an action or a bar button
        const char *Dialog;   // the dialog's caption; null when the effect applies at once
        std::size_t Kind;     // the effect asked for; unused when none is
        std::optional<TEffectRequest> Exactly;
    } cases[] = {
        {u"ActionAmplify", "Amplify", KindOf<TAmplifyParams>(), {}},
        {u"ActionNormalize", "Normalize", KindOf<TNormalizeParams>(), {}},
        {u"ActionDynamicRangeCompressor",
         "Dynamic Range Compressor",
         KindOf<TCompressorParams>(),
         {}},
        {u"ActionHighPass", "High-Pass Filter", KindOf<THighPassParams>(), {}},
        {u"ActionEqualizer", "Equalizer", KindOf<TEqualizerParams>(), {}},
        {u"ActionEcho", "Echo", KindOf<TEchoParams>(), {}},
        {u"ActionReverb", "Reverb", KindOf<TReverbParams>(), {}},
        {u"ActionCrossFade", "Coss Fade", KindOf<TFadeParams>(), {}},
        {u"ActionEnvelope", "Envelope", KindOf<TEnvelopeParams>(), {}},
        {u"ActionMixStereo", "Mix Stereo Channels", KindOf<TStereoMixParams>(), {}},
        {u"ActionNoiseReduction", "Noise Reduction", KindOf<TNoiseReductionParams>(), {}},
        {u"ActionSpeedChange", "Speed Change", KindOf<TSpeedParams>(), {}},
        {u"ActionPitchChange", "Pitch Change", KindOf<TPitchParams>(), {}},
        {u"ActionPhaser", "Phaser", KindOf<TPhaserParams>(), {}},
        {u"ActionFlanger", "Flanger", KindOf<TFlangerParams>(), {}},
        {u"ActionChorus", "Chorus", KindOf<TChorusParams>(), {}},
        {u"qxBarButtonVibrato", "Vibrato", KindOf<TVibratoParams>(), {}},
        {u"qxBarButtonPeakEQ", "PeakEQ Filter", KindOf<TPeakEqParams>(), {}},
        {u"qxBarButtonNotchFilter", "Notch Filter", KindOf<TNotchParams>(), {}},
        {u"qxBarButtonBandPass", "BandPass Filter", KindOf<TBandPassParams>(), {}},
        {u"qxBarButtonLowPass", "LowPass Filter", KindOf<TLowPassParams>(), {}},
        {u"qxBarButtonLowShelf", "LowShelf Filter", KindOf<TLowShelfParams>(), {}},
        {u"qxBarButtonHighShelf", "HighShelf Filter", KindOf<THighShelfParams>(), {}},
        {u"ActionFadeIn", nullptr, KindOf<TFadeParams>(), TFadeParams{0, 100}},
        {u"ActionFadeOut", nullptr, KindOf<TFadeParams>(), TFadeParams{100, 0}},
        {u"qxBarButtonCassetteNoiseReduction",
         nullptr,
         KindOf<TNoiseReductionParams>(),
         TNoiseReductionParams{-13, 99, 55}},
        {u"qxBarButtonVoiceBreathNoiseReduction",
         nullptr,
         KindOf<TNoiseReductionParams>(),
         TNoiseReductionParams{-30, 25, 30}},
    };
    for (const auto &c : cases) {
        const std::string name = QString::fromUtf16(c.Name).toStdString();
        QString shown;
        if (c.Dialog != nullptr) {
            dialogs.Then([&shown](TCustomForm &Dialog) {
                shown = Dialog.Caption();
                return mrOk;
            });
        }
        effects.Requests.clear();
        Form->SetModified(false);
        if (QStringView(c.Name).startsWith(u"qxBar")) {
            TqxBarItem *button = Form->BarItemNamed(c.Name);
            ASSERT_NE(button, nullptr) << name;
            button->Click();
        } else {
            ASSERT_TRUE(Form->RunCommand(c.Name)) << name;
        }
        if (c.Dialog != nullptr) {
            EXPECT_EQ(shown, QString::fromLatin1(c.Dialog)) << name;
        }
        ASSERT_EQ(effects.Requests.size(), 1u) << name;
        EXPECT_EQ(effects.Requests[0].index(), c.Kind) << name;
        if (c.Exactly) {
            EXPECT_TRUE(effects.Requests[0] == *c.Exactly) << name;
        }
        EXPECT_TRUE(Form->IsModified()) << name;
        Form->RunCommand(u"ActionUndo");
    }

    // Reverse and Invert the editor does itself: the audio shows which ran.
    effects.Requests.clear();
    const auto [first, last] = Ends();
    ASSERT_NE(first, last);
    Form->SetModified(false);
    ASSERT_TRUE(Form->RunCommand(u"ActionReverse"));
    EXPECT_EQ(Ends(), std::make_pair(last, first));
    EXPECT_TRUE(Form->IsModified());
    Form->RunCommand(u"ActionUndo");
    Form->SetModified(false);
    Form->BarItemNamed(u"qxBarButtonInvert")->Click();
    EXPECT_EQ(Ends(), std::make_pair(-first, -last));
    EXPECT_TRUE(Form->IsModified());
    EXPECT_TRUE(effects.Requests.empty());
}

// Effects > Fade Out and Trim fades the selection out and then trims at its end: the audio
// before the selection stays, the audio behind it is gone, and the play after the fade is
// stopped again by the trim.
TEST_F(EffectBindings, FadeOutAndTrimFadesTheSelectionAndCutsWhatFollowsIt)
{
    TCaptureOutput device;
    const TCaptureOutputScope connections(device);
    OpenTone(4410);
    TRecordedEffects effects;
    const auto [first, last] = Ends();
    float atEnd[2] = {};
    Form->AudioEditor->Engine().Audio().Read(2999, 1, atEnd);
    GlobalVars.OP_PlayAfterEdit = true;
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    position.SetSelectionMode(1);
    position.SetSelectionStart(1000);
    position.SetSelectionEnd(3000);
    Form->SetModified(false);
    ASSERT_TRUE(Form->RunCommand(u"ActionFadeOutAndTrim"));
    ASSERT_EQ(effects.Requests.size(), 1u);
    EXPECT_TRUE(effects.Requests[0] == TEffectRequest(TFadeParams{100, 0}));
    EXPECT_EQ(position.GetLength(), 3000);
    EXPECT_EQ(Ends(), std::make_pair(first, atEnd[0]));
    EXPECT_NE(atEnd[0], last);
    EXPECT_TRUE(Form->IsModified());
    EXPECT_EQ(Form->Editor().GetPlayState(), PlayStateIdle);
}

} // namespace
