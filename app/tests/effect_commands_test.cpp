/*
 * Drives the effect commands and the preview engine against fakes that record calls as text, so
 * the expectations compare strings such as "Transform.Amplify(37)". The fake site is both the
 * commands' host and the modal dialog service: a command opens its dialog through Run, and the
 * test's Answer acts there as the user would. The editor, transform, player, display and site
 * write to one shared log, which keeps their calls in order. Effect parameters travel through the
 * process-wide GlobalVars, so the fixture resets them before and after a test. Tests that look at
 * several commands clear the log between them.
 */
#include "app/effects/effect_commands.h"

#include "app/effects/effect_preview.h"
#include "effects/frame/effect_form.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"
#include "vendor_audio/audio_error.h"
#include "vendor_audio/fakes/fake_audio_components.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// The main window as the effect commands see it, over the recording fakes.
class TFakeEffectSite
    : public IEffectHost
    , public IModalDialogService
{
public:
    // The fakes keep recording into Log, and the preview gets raw pointers to the fakes, so all of
    // them have to stay in place for the site's whole life.
    TFakeEffectSite()
        : Editor_(Log)
        , Transform(Log)
        , Player(Log)
        , Display(Log)
    {
        Window.reset(new TForm(nullptr));
        // The odd width matters: with a dialog of even width the centring has a half pixel to
        // drop, so the centring test can tell truncation from rounding up.
        Window->SetBounds(100, 50, 801, 600);
        TEffectPreviewParts parts;
        parts.Editor = &Editor_;
        parts.Transform = &Transform;
        parts.Player = &Player;
        // Both callbacks read PreviewEngine, which is still null here; they may run only once the
        // constructor has filled it. The busy flag is sampled inside the callback because its
        // value at that moment is gone by the time StartPreview returns.
        parts.ShowProgress = [this](Integer Percent) {
            Progress.push_back(Percent);
            BusyAtProgress.push_back(PreviewEngine->PreviewTransformBusy());
        };
        parts.HideProgress = [this] {
            Progress.push_back(-1);
            BusyAtProgress.push_back(PreviewEngine->PreviewTransformBusy());
        };
        PreviewEngine = std::make_unique<TEffectPreview>(parts);
    }

    IAudioEditor2 &Editor() override { return Editor_; }
    TCustomForm &MainWindow() override { return *Window; }
    TEffectPreview &Preview() override { return *PreviewEngine; }
    void StopTransport() override { Log.Record(QStringLiteral("Site.StopTransport")); }
    void SetModified(bool Value) override
    {
        Log.Record(QStringLiteral("Site.SetModified"), {Value});
    }
    void Play() override { Log.Record(QStringLiteral("Site.Play")); }
    void TrimEnd() override { Log.Record(QStringLiteral("Site.TrimEnd")); }
    TCurveDisplayFactory CurveDisplays() override
    {
        // The panel is new for each dialog and belongs to it, while the display is the site's own
        // fake. A test can therefore set the curve before the dialog exists and read the axis
        // after it has closed.
        return [this](TComponent *Owner) {
            return TCurveDisplayParts{new TPanel(Owner), &Display};
        };
    }
    // Stands in for the modal loop: the dialog is shown, Answer works on it synchronously, and its
    // result goes back to the command. With no Answer set the result is mrOk, so a test that sets
    // nothing accepts the dialog as it opened.
    TModalResult Run(TCustomForm &Form) override
    {
        auto &dialog = dynamic_cast<TForm &>(Form);
        dialog.Show();
        Shown = &dialog;
        return Answer ? Answer(dialog) : mrOk;
    }

    // Declared before the fakes because their constructors take it, and so destroyed after them.
    TFakeCallLog Log;
    TFakeAudioEditor Editor_;
    TFakeAudioTransform Transform;
    TFakeAudioPlayer Player;
    TFakeTransformDisplay Display;
    std::unique_ptr<TForm, TObjectDeleter> Window;
    // Declared after the fakes and the window, so it is destroyed while the objects it points to
    // still exist.
    std::unique_ptr<TEffectPreview> PreviewEngine;
    std::function<TModalResult(TForm &)> Answer;
    // Tells that a dialog was shown. Once the command has returned, compare it with null only: the
    // commands free their dialogs.
    TForm *Shown = nullptr;
    std::vector<Integer> Progress;
    /// The preview's busy flag as each progress report (and the hiding, -1) found it.
    std::vector<bool> BusyAtProgress;
    // Registers the site as the modal dialog service. As the last member it is set up after the
    // rest and torn down first, so no dialog request reaches a half-built site.
    TServiceScope<IModalDialogService> ModalScope{&SetModalDialogs, *this};
};

class TEffectCommandsTest : public ::testing::Test
{
protected:
    // The selection of 1000 to 5000 gives the sizes seen in the expectations: 4000 frames, and
    // with two channels 8000 values, hence "array[8000]".
    TEffectCommandsTest()
    {
        SetDefaultSettings(GlobalVars, QStringLiteral("/tmp"));
        Site.Log.SetResult(QStringLiteral("Position.GetSelectionStart"), 1000);
        Site.Log.SetResult(QStringLiteral("Position.GetSelectionEnd"), 5000);
    }
    ~TEffectCommandsTest() override { SetDefaultSettings(GlobalVars, QStringLiteral("/tmp")); }

    // The dot in a prefix counts: "Transform." picks the calls that change the document and leaves
    // out "Transform2.", the calls that work on the preview's copy.
    QStringList Calls(const QString &Prefix) const { return Site.Log.Texts({Prefix}); }

    // The clock and the message box recorder come before Site, so they exist before the site is
    // built and outlast it.
    testing_support::TFakeClock Clock;
    testing_support::TRecordingMessageBoxService Boxes;
    TFakeEffectSite Site;
};

/// Stored values that differ from each other in every field of every effect, so that a swapped
/// or cross-wired argument shows in the calls.
void StoreDistinctEffectValues(TGlobalVars &G)
{
    G.DefAmplify = 37;
    G.DefNormalize = 83;
    G.DefCompressorThreshold = -17;
    G.DefCompressorRate = 63;
    G.DefHighPass = 345;
    // The bands get 10, 20 and so on up to 120, and the tests expect a hundredth of each as its
    // gain: 10 gives 0.1 and 120 gives 1.2. Two swapped bands would show in that check, although
    // the log prints the arrays by size only.
    Integer band = 10;
    for (Integer *buf : {&G.EqualizerBuf1,
                         &G.EqualizerBuf2,
                         &G.EqualizerBuf3,
                         &G.EqualizerBuf4,
                         &G.EqualizerBuf5,
                         &G.EqualizerBuf6,
                         &G.EqualizerBuf7,
                         &G.EqualizerBuf8,
                         &G.EqualizerBuf9,
                         &G.EqualizerBuf10,
                         &G.EqualizerBuf11,
                         &G.EqualizerBuf12}) {
        *buf = band;
        band += 10;
    }
    G.DefEchoDelayTime = 210;
    G.DefEchoMixDepth = 71;
    G.DefEchoFeedbackGain = 42;
    G.DefReverbDelayTime = 31;
    G.DefReverbMixDepth = 61;
    G.DefReverbFeedbackGain = 62;
    G.DefReverbGain = 33;
    G.DefReverbFrequency = 11111;
    G.DefReverbTaps = 7;
    G.DefFadeInt = 20;
    G.DefFadeFin = 80;
    G.DefMixChanLL = 11;
    G.DefMixChanLR = 22;
    G.DefMixChanRL = 33;
    G.DefMixChanRR = 44;
    G.DefNoiseReductionThreshold = -14;
    G.DefNoiseReductionRate = 98;
    G.DefNoiseReductionRMSTime = 56;
    G.DefSpeedChange = 123;
    G.DefPitchChange = 87;
    G.DefPhaserDelayTime = 301;
    G.DefPhaserMixDepth = 32;
    G.DefPhaserFeedbackGain = 46;
    G.DefFlangerDelayRate = 15;
    G.DefFlangerMixDepth = 51;
    G.DefFlangerFeedbackGain = 31;
    G.DefFlangerSweepDepth = 98;
    G.DefFlangerSweepRate = 19;
    G.DefFlangerSweepPhase = 41;
    G.DefChorusDelayRate = 12;
    G.DefChorusMixDepth = 21;
    G.DefChorusFeedbackGain = 67;
    G.DefChorusSweepDepth = 3;
    G.DefChorusSweepRate = 4;
    G.DefChorusSweepPhase = 91;
    G.DefVibratoSweepDepth = 43;
    G.DefVibratoSweepRate = 16;
    G.DefVibratoSweepPhase = 96;
    G.DefPeakEQFrequency = 1234;
    G.DefPeakEQSteepness = 56;
    G.DefPeakEQGain = -7;
    G.DefNotchFrequency = 2345;
    G.DefNotchSteepness = 57;
    G.DefBandPassFrequency = 3456;
    G.DefBandPassSteepness = 58;
    G.DefLowPassFrequency = 4567;
    G.DefLowPassSteepness = 59;
    G.DefLowShelfFrequency = 5678;
    G.DefLowShelfSteepness = 61;
    G.DefLowShelfGain = -8;
    G.DefHighShelfFrequency = 6789;
    G.DefHighShelfSteepness = 62;
    G.DefHighShelfGain = 9;
}

// No Answer is set, so each dialog opens on the stored values and is accepted unchanged. What
// reaches the transform has then gone from GlobalVars into the dialog and out again.
TEST_F(TEffectCommandsTest, EveryDialogCommandAppliesTheStoredValuesInItsOperationsOrder)
{
    StoreDistinctEffectValues(GlobalVars);
    // The argument order belongs to the operation, not to the dialog: PeakEQ takes its gain first,
    // while the shelves take it between frequency and steepness. The -1 of Normalize and the
    // closing 100 of the compressor and the high pass match none of the stored values; the
    // commands supply them.
    const std::pair<TEffectKind, const char *> cases[] = {
        {ekAmplify, "Transform.Amplify(37)"},
        {ekNormalize, "Transform.Normalize(83, -1)"},
        {ekCompressor, "Transform.DynamicRangeCompressor(-17, 63, 100)"},
        {ekHighPass, "Transform.HighPass(345, 100)"},
        {ekEqualizer, "Transform.Equalizer(array[12], array[12])"},
        {ekEcho, "Transform.Echo(210, 71, 42)"},
        {ekReverb, "Transform.Reverb(31, 61, 62, 33, 11111, 7)"},
        {ekCrossFade, "Transform.Fade(20, 80)"},
        {ekMixStereo, "Transform.MixStereoChannels(11, 22, 33, 44)"},
        {ekNoiseReduction, "Transform.NoiseReduction(-14, 98, 56)"},
        {ekSpeedChange, "Transform.SpeedChange(123)"},
        {ekPitchChange, "Transform.PitchChange(87)"},
        {ekPhaser, "Transform.Phaser(301, 32, 46)"},
        {ekFlanger, "Transform.Flanger(15, 51, 31, 98, 19, 41)"},
        {ekChorus, "Transform.Chorus(12, 21, 67, 3, 4, 91)"},
        {ekVibrato, "Transform.Vibrato(43, 16, 96)"},
        {ekPeakEQ, "Transform.PeakEQ(-7, 1234, 56)"},
        {ekNotch, "Transform.Notch(2345, 57)"},
        {ekBandPass, "Transform.BandPass(3456, 58)"},
        {ekLowPass, "Transform.LowPass(4567, 59)"},
        {ekLowShelf, "Transform.LowShelf(5678, -8, 61)"},
        {ekHighShelf, "Transform.HighShelf(6789, 9, 62)"},
    };
    for (const auto &[kind, expected] : cases) {
        SCOPED_TRACE(expected);
        // Without this the lists below would also hold the calls of the earlier kinds.
        Site.Log.Clear();
        RunEffectDialogCommand(Site, kind);
        EXPECT_EQ(Calls(QStringLiteral("Transform.")), QStringList{QString::fromLatin1(expected)});
        // The order is part of the check: the transport stops first, and the document is marked
        // modified after that. The list is compared whole, so an unwanted Site.Play would fail
        // here too.
        EXPECT_EQ(Calls(QStringLiteral("Site.")),
                  (QStringList{QStringLiteral("Site.StopTransport()"),
                               QStringLiteral("Site.SetModified(true)")}));
    }
    // The log shows the equalizer's arrays only as "array[12]", so their contents are checked here
    // through the arrays themselves.
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(EqualizerGains()[i], 0.1f * float(i + 1)) << "band " << i + 1;
    }
    // Three bands up is eight times the frequency: 31.25 * 8 = 250, which fits one octave per
    // band.
    EXPECT_FLOAT_EQ(EqualizerCentres()[3], 250.0f);
    EXPECT_FLOAT_EQ(EqualizerCentres()[0], 31.25f);
}

TEST_F(TEffectCommandsTest, TheDialogIsCentredAndCancelAppliesNothing)
{
    Site.Answer = [](TForm &) { return mrCancel; };
    RunEffectDialogCommand(Site, ekEcho);
    ASSERT_NE(Site.Shown, nullptr);
    EXPECT_TRUE(Calls(QStringLiteral("Transform.")).isEmpty());
    EXPECT_TRUE(Calls(QStringLiteral("Site.SetModified")).isEmpty());

    // Centred by the main window's outer bounds, the halves truncated.
    TForm *probe = nullptr;
    // The position is checked inside the callback, while the dialog is open. For a dialog 300
    // wide, Left would be 100 + 501 / 2 = 350, the half dropped.
    Site.Answer = [&](TForm &Dialog) {
        probe = &Dialog;
        EXPECT_EQ(Dialog.Left(), 100 + (801 - Dialog.Width()) / 2);
        EXPECT_EQ(Dialog.Top(), 50 + (600 - Dialog.Height()) / 2);
        return mrCancel;
    };
    RunEffectDialogCommand(Site, ekReverb);
    // Shows that the callback ran; otherwise the two position checks could have been skipped
    // without a failure.
    EXPECT_NE(probe, nullptr);
}

TEST_F(TEffectCommandsTest, CancelAfterAPreviewStopsItAndKeepsThePreviewedValues)
{
    Site.Answer = [](TForm &Dialog) {
        auto &form = static_cast<TEffectForm &>(Dialog);
        // The change handler is called by hand after the index is set, so the preset's values are
        // in the form before the preview reads it. They are the 500, 50 and 70 in the expected
        // Echo call.
        form.ComboBoxPreset()->SetItemIndex(6);
        form.ComboBoxPresetChange(nullptr);
        form.ButtonPreviewClick(nullptr);
        return mrCancel;
    };
    RunEffectDialogCommand(Site, ekEcho);
    // The filter keeps the calls whose first argument is the sample array, so other calls on the
    // preview's transform do not disturb the comparison.
    EXPECT_EQ(Calls(QStringLiteral("Transform2.")).filter(QStringLiteral("(array")),
              QStringList{QStringLiteral("Transform2.Echo(array[8000], 500, 50, 70)")});
    // The error is read after Open and before anything plays. The closing Stop comes from the
    // cancel, as the form's code above only starts the preview.
    EXPECT_EQ(Calls(QStringLiteral("Player.")),
              (QStringList{QStringLiteral("Player.SetFormat(44100, 2)"),
                           QStringLiteral("Player.Open()"),
                           QStringLiteral("Player.GetLastError()"),
                           QStringLiteral("Player.PlayArray(array[8000])"),
                           QStringLiteral("Player.Stop()")}));
    EXPECT_FALSE(Site.Preview().PreviewPlaying());
    EXPECT_TRUE(Calls(QStringLiteral("Transform.")).isEmpty());
    EXPECT_TRUE(Calls(QStringLiteral("Site.SetModified")).isEmpty());
    // The preview writes the form's values to GlobalVars, and cancelling does not put the old ones
    // back. The code 5 is the echo in the preview's numbering.
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 500);
    EXPECT_EQ(GlobalVars.PreviewOperationTypes, 5);
}

TEST_F(TEffectCommandsTest, PreviewComputesTheStoredEffectWithTheProcessorsOrder)
{
    StoreDistinctEffectValues(GlobalVars);
    // The codes are the preview's own numbering and say nothing about the order of TEffectKind.
    // The argument order can differ from the dialog command's too: here LowShelf gets (-8, 5678,
    // 61), gain first, where the command passes (5678, -8, 61). Keep the two tables apart when
    // changing one of them.
    const std::pair<Integer, const char *> cases[] = {
        {1, "Transform2.DynamicRangeCompressor(array[8000], -17, 63, 100)"},
        {2, "Transform2.Amplify(array[8000], 37)"},
        {3, "Transform2.HighPass(array[8000], 345, 100)"},
        {4, "Transform2.Equalizer(array[8000], array[12], array[12])"},
        {5, "Transform2.Echo(array[8000], 210, 71, 42)"},
        {6, "Transform2.Reverb(array[8000], 31, 61, 62, 33, 11111, 7)"},
        {7, "Transform2.Fade(array[8000], 20, 80)"},
        {8, "Transform2.MixStereoChannels(array[8000], 11, 22, 33, 44)"},
        {9, "Transform2.NoiseReduction(array[8000], -14, 98, 56)"},
        {10, "Transform2.SpeedChange(array[8000], 123)"},
        {11, "Transform2.PitchChange(array[8000], 87)"},
        {12, "Transform2.Phaser(array[8000], 301, 32, 46)"},
        {13, "Transform2.Flanger(array[8000], 15, 51, 31, 98, 19, 41)"},
        {14, "Transform2.Chorus(array[8000], 12, 21, 67, 3, 4, 91)"},
        {15, "Transform2.Notch(array[8000], 2345, 57)"},
        {16, "Transform2.BandPass(array[8000], 3456, 58)"},
        {17, "Transform2.LowPass(array[8000], 4567, 59)"},
        {18, "Transform2.LowShelf(array[8000], -8, 5678, 61)"},
        {19, "Transform2.HighShelf(array[8000], 9, 6789, 62)"},
        {20, "Transform2.PeakEQ(array[8000], -7, 1234, 56)"},
        {21, "Transform2.Vibrato(array[8000], 43, 16, 96)"},
    };
    for (const auto &[code, expected] : cases) {
        SCOPED_TRACE(code);
        Site.Log.Clear();
        // No dialog is involved: the code alone picks the effect, and its parameters come straight
        // from GlobalVars.
        GlobalVars.PreviewOperationTypes = code;
        Site.Preview().StartPreview();
        EXPECT_EQ(Calls(QStringLiteral("Transform2.")).filter(QStringLiteral("(array")),
                  QStringList{QString::fromLatin1(expected)});
        EXPECT_TRUE(Site.Preview().PreviewPlaying());
        // The length counts frames, not values: 8000 values in two channels are 4000 frames.
        EXPECT_EQ(Site.Preview().PreviewLength(), 4000);
        // Plays the part of the device reaching the end of the samples. It also leaves the preview
        // stopped for the next code.
        Site.Player.FireEndPlay();
        EXPECT_FALSE(Site.Preview().PreviewPlaying()) << "the end of playback clears the flag";
    }
    for (int i = 0; i < 12; ++i) {
        EXPECT_FLOAT_EQ(EqualizerGains()[i], 0.1f * float(i + 1)) << "band " << i + 1;
    }
}

// The three parts share one site and build on each other: the box count runs on from 0 to 1 to 2,
// while the call log is cleared in between.
TEST_F(TEffectCommandsTest, PreviewFailuresAndNoEffect)
{
    // No effect named: the selection plays unchanged.
    GlobalVars.PreviewOperationTypes = -1;
    Site.Preview().StartPreview();
    EXPECT_TRUE(Calls(QStringLiteral("Transform2.")).filter(QStringLiteral("(array")).isEmpty());
    EXPECT_EQ(Calls(QStringLiteral("Player.PlayArray")),
              QStringList{QStringLiteral("Player.PlayArray(array[8000])")});
    EXPECT_TRUE(Boxes.Calls().empty());
    Site.Preview().StopPreview();

    // The device cannot be opened: one box, nothing fetched or played.
    Site.Log.Clear();
    // A queued result serves a single call. The next part opens the device again without resetting
    // anything and gets as far as the transform.
    Site.Log.QueueResult(QStringLiteral("Player.GetLastError"), 4);
    GlobalVars.PreviewOperationTypes = 5;
    Site.Preview().StartPreview();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Starting audio device error."));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
    // The device is tried before the samples are fetched, so a failed open costs no copy of the
    // selection.
    EXPECT_TRUE(Calls(QStringLiteral("Editor.GetSamples")).isEmpty());
    EXPECT_FALSE(Site.Preview().PreviewPlaying());

    // The processor leaves no array: the error box, the preview stopped, nothing played.
    Site.Log.Clear();
    Site.Log.Fail(QStringLiteral("Transform2.Echo"), audio_result::Fail, {}, true);
    Site.Preview().StartPreview();
    ASSERT_EQ(Boxes.Calls().size(), 2u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("Preview Transform Buffer error."));
    EXPECT_EQ(Calls(QStringLiteral("Player.Stop")).size(), 1);
    EXPECT_TRUE(Calls(QStringLiteral("Player.PlayArray")).isEmpty());
    EXPECT_FALSE(Site.Preview().PreviewPlaying());
}

TEST_F(TEffectCommandsTest, TheProcessorsBlocksShowProgressAndHoldTheBusyFlag)
{
    Site.Transform.SetProgressSteps({30, 100});
    Site.Progress.clear();
    Site.BusyAtProgress.clear();
    GlobalVars.PreviewOperationTypes = 5;
    Site.Preview().StartPreview();
    // Each block shows its progress while the flag is up; the end hides it with the flag down.
    EXPECT_EQ(Site.Progress, (std::vector<Integer>{30, 100, -1}));
    EXPECT_EQ(Site.BusyAtProgress, (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(Site.Preview().PreviewTransformBusy());
    // The two handlers are called directly to show which one moves the flag: a block raises it,
    // the end of the transform lowers it.
    Site.Preview().OnTransformBlock(10);
    EXPECT_TRUE(Site.Preview().PreviewTransformBusy());
    Site.Preview().OnEndTransform();
    EXPECT_FALSE(Site.Preview().PreviewTransformBusy());
}

TEST_F(TEffectCommandsTest, InstantCommandsAndPlayAfterEdit)
{
    // A stored threshold that neither noise command may use. Both have fixed parameters, so a -50
    // in their calls would mean they read the dialog's settings.
    GlobalVars.DefNoiseReductionThreshold = -50;
    const std::pair<TInstantEffect, const char *> cases[] = {
        {ieReverse, "Transform.Reverse()"},
        {ieFadeIn, "Transform.Fade(0, 100)"},
        {ieFadeOut, "Transform.Fade(100, 0)"},
        {ieInvert, "Transform.Invert()"},
        {ieCassetteNoise, "Transform.NoiseReduction(-13, 99, 55)"},
        {ieVoiceBreathNoise, "Transform.NoiseReduction(-30, 25, 30)"},
    };
    // With this option on, Site.Play has to follow as the last step, after the document is marked
    // modified.
    GlobalVars.OP_PlayAfterEdit = true;
    for (const auto &[effect, expected] : cases) {
        SCOPED_TRACE(expected);
        Site.Log.Clear();
        RunInstantEffectCommand(Site, effect);
        EXPECT_EQ(Calls(QStringLiteral("Transform.")), QStringList{QString::fromLatin1(expected)});
        EXPECT_EQ(Calls(QStringLiteral("Site.")),
                  (QStringList{QStringLiteral("Site.StopTransport()"),
                               QStringLiteral("Site.SetModified(true)"),
                               QStringLiteral("Site.Play()")}));
    }
    Site.Log.Clear();
    RunFadeOutAndTrim(Site);
    EXPECT_EQ(Calls(QStringLiteral("Transform.")),
              QStringList{QStringLiteral("Transform.Fade(100, 0)")});
    // Trimming comes last because it acts on the result of the fade; trimming earlier would cut
    // before the samples have been faded.
    EXPECT_EQ(Calls(QStringLiteral("Site.")).last(), QStringLiteral("Site.TrimEnd()"));
}

// An effect the editor refuses raises in the command: the document is not marked modified,
// nothing plays, Fade Out and Trim trims nothing, and the dialog is freed.
TEST_F(TEffectCommandsTest, AnEffectTheEditorRefusesMarksNothingAndPlaysNothing)
{
    // Switched on so that a missing Site.Play means something: with the option off, nothing would
    // play even after a success.
    GlobalVars.OP_PlayAfterEdit = true;
    const struct
    {
        const char *Name;
        const char *Failing;
        std::function<void()> Run;
    } cases[] = {
        {"Echo, OK", "Transform.Echo", [this] { RunEffectDialogCommand(Site, ekEcho); }},
        {"Fade In", "Transform.Fade", [this] { RunInstantEffectCommand(Site, ieFadeIn); }},
        {"Fade Out and Trim", "Transform.Fade", [this] { RunFadeOutAndTrim(Site); }},
    };
    // The dialog belongs to the window while it is open, so an unchanged count after the exception
    // shows that it was freed on the way out.
    const Integer owned = Site.Window->ComponentCount();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Site.Log.Clear();
        Site.Log.Fail(QString::fromLatin1(c.Failing), audio_result::Busy, {}, true);
        EXPECT_THROW(c.Run(), EAudioError);
        // The refused call is recorded as well, so a size of 1 means the effect was tried once and
        // not repeated.
        EXPECT_EQ(Calls(QStringLiteral("Transform.")).size(), 1);
        // Only the stop before the effect: no modified mark, no play, no trim.
        const QStringList steps = Calls(QStringLiteral("Site."));
        EXPECT_FALSE(steps.isEmpty());
        // A filtered list equals the original only if nothing was dropped, so every step has to be
        // a stop. The check above rules out the empty list, which would pass here as well.
        EXPECT_EQ(steps.filter(QStringLiteral("Site.StopTransport()")), steps)
            << steps.join(u' ').toStdString();
        EXPECT_EQ(Site.Window->ComponentCount(), owned);
    }
}

TEST_F(TEffectCommandsTest, AnEmptySelectionBecomesTheWholeDocument)
{
    // Equal ends make the selection empty. These results replace the 1000 and 5000 set by the
    // fixture.
    Site.Log.SetResult(QStringLiteral("Position.GetSelectionStart"), 700);
    Site.Log.SetResult(QStringLiteral("Position.GetSelectionEnd"), 700);
    Site.Log.SetResult(QStringLiteral("Position.GetLength"), 9000);
    RunInstantEffectCommand(Site, ieReverse);
    // The prefix has no dot at its end on purpose: it catches the mode, the start and the end
    // together, and so their order as well.
    EXPECT_EQ(Calls(QStringLiteral("Position.SetSelection")),
              (QStringList{QStringLiteral("Position.SetSelectionMode(-1)"),
                           QStringLiteral("Position.SetSelectionStart(0)"),
                           QStringLiteral("Position.SetSelectionEnd(9000)")}));
}

TEST_F(TEffectCommandsTest, TheEnvelopeAppliesTheCurveAsLinearGains)
{
    // The curve is in decibels and the gain is 10 to the power dB / 20: 0 gives 1, -6 gives about
    // 0.501, -20 gives 0.1 and 20 gives 10.
    const float curve[] = {0.0f, -6.0f, -20.0f, 20.0f};
    Site.Log.SetResult(QStringLiteral("Display.GetLineArray"),
                       QVariant::fromValue(TSampleArray::FromValues(curve, 4)));
    RunEffectDialogCommand(Site, ekEnvelope);
    // The text form of a call shows an array by its size only, so the gains are taken from the
    // recorded arguments.
    const auto &calls = Site.Log.Calls();
    const auto envelope = std::find_if(calls.begin(), calls.end(), [](const TFakeCall &Call) {
        return Call.Name == QStringLiteral("Transform.Envelope");
    });
    ASSERT_NE(envelope, calls.end());
    const TSampleArray gains = envelope->Args.at(0).value<TSampleArray>();
    ASSERT_EQ(gains.Count(), 4u);
    EXPECT_FLOAT_EQ(gains[0], 1.0f);
    EXPECT_NEAR(gains[1], 0.501f, 0.001f);
    EXPECT_NEAR(gains[2], 0.1f, 1e-6f);
    EXPECT_NEAR(gains[3], 10.0f, 1e-5f);
    // The maximum is the selection's end, 5000, not its length of 4000.
    EXPECT_EQ(Site.Display.GetScaleXMax(), 5000.0f) << "the axis spans the selection";

    Site.Log.Clear();
    // The curve is still set on the display, so only the cancel keeps the envelope from being
    // applied.
    Site.Answer = [](TForm &) { return mrCancel; };
    RunEffectDialogCommand(Site, ekEnvelope);
    EXPECT_TRUE(Calls(QStringLiteral("Transform.")).isEmpty());
}

} // namespace
