/*
 * Checks the effect dialogs from opening to storing, mostly by setting a control and calling the
 * form's handler directly. Where the cases of a table differ in the kind of dialog, each one opens
 * a fresh form. Data goes from GlobalVars through LoadParams into the form, and back through
 * StoreParams, which also records the code of the effect to preview. GlobalVars, the recorded
 * message boxes and the host's counters outlive a single form, so the tests set or sample them
 * before they compare.
 */
#include "effects/frame/effect_form.h"

#include "effects/dialogs/effect_kinds.h"
#include "effects/frame/preview_host.h"
#include "effects/slider/image_slider.h"
#include "effects/tests/effect_form_fixture.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/timer.h"
#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/window/input_simulation.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

// Opens each listed dialog on default settings and stores it again untouched, so the values must
// survive the round trip from the settings to the controls and back.
TEST_F(TEffectFormTest, EveryDialogLoadsAndStoresItsDefaults)
{
    struct TCase
    {
        TEffectKind Kind;
        const char *Caption;
        Integer Width;
        Integer Height;
        // The value StoreParams leaves in PreviewOperationTypes; -1 marks a dialog without a
        // preview, whose button must be hidden.
        Integer Code;
        Integer Presets;
        // In the order of the dialog's parameters, which is also the order of its boxes and of
        // Spec().Params.
        std::vector<Integer> Defaults;
        std::vector<Integer> MaxChars; // per edit box; empty where the dialog has none
    };
    const TCase cases[] = {
        {ekAmplify, "Amplify", 331, 115, 2, 4, {25}, {3}},
        {ekNormalize, "Normalize", 281, 114, -1, 4, {100}, {3}},
        {ekSpeedChange, "Speed Change", 331, 115, 10, 3, {100}, {3}},
        {ekPitchChange, "Pitch Change", 331, 115, 11, 4, {100}, {3}},
        {ekHighPass, "High-Pass Filter", 326, 113, 3, 2, {200}, {4}},
        {ekCrossFade, "Coss Fade", 356, 179, 7, 6, {50, 50}, {3, 3}},
        {ekCompressor, "Dynamic Range Compressor", 335, 171, 1, 2, {-10, 50}, {4, 3}},
        {ekNoiseReduction, "Noise Reduction", 391, 217, 9, 7, {-13, 99, 55}, {4, 3, 4}},
        {ekMixStereo, "Mix Stereo Channels", 340, 317, 8, 7, {50, 50, 50, 50}, {3, 3, 3, 3}},
        {ekEcho, "Echo", 342, 220, 5, 12, {200, 70, 40}, {4, 3, 3}},
        {ekPhaser, "Phaser", 343, 220, 12, 4, {300, 30, 45}, {4, 3, 3}},
        {ekReverb, "Reverb", 413, 339, 6, 9, {30, 60, 60, 30, 11025, 8}, {4, 3, 3, 3, 5, 3}},
        {ekFlanger, "Flanger", 356, 329, 13, 17, {14, 50, 30, 99, 18, 40}, {4, 3, 3, 3, 3, 3}},
        {ekChorus, "Chorus", 356, 329, 14, 11, {10, 20, 60, 0, 0, 90}, {4, 3, 3, 3, 3, 3}},
        {ekEqualizer, "Equalizer", 362, 307, 4, 20, std::vector<Integer>(12, 0), {}},
        {ekNotch, "Notch Filter", 338, 164, 15, 3, {10000, 50}, {5, 4}},
        {ekBandPass, "BandPass Filter", 338, 164, 16, 3, {10000, 50}, {5, 4}},
        {ekLowPass, "LowPass Filter", 338, 164, 17, 3, {10000, 50}, {5, 4}},
        {ekLowShelf, "LowShelf Filter", 338, 194, 18, 3, {10000, 50, -10}, {5, 4, 4}},
        {ekHighShelf, "HighShelf Filter", 338, 194, 19, 3, {10000, 50, -10}, {5, 4, 4}},
        {ekPeakEQ, "PeakEQ Filter", 338, 194, 20, 3, {10000, 50, -10}, {5, 4, 4}},
        {ekVibrato, "Vibrato", 377, 213, 21, 3, {40, 15, 95}, {3, 3, 3}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Caption);
        Open(c.Kind);
        EXPECT_EQ(Form->Caption(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(Form->ClientWidth(), c.Width);
        EXPECT_EQ(Form->ClientHeight(), c.Height);
        // Item 0 is the "Select Preset" line, so a preset's number is also its item index: Amplify
        // has 4 presets and 5 items.
        EXPECT_EQ(Form->ComboBoxPreset()->Items()->Count(), c.Presets + 1);
        EXPECT_EQ(Form->ComboBoxPreset()->Items()->Strings(0), QStringLiteral("Select Preset"));
        EXPECT_LE(Form->ComboBoxPreset()->Left() + Form->ComboBoxPreset()->Width(),
                  Form->ComboBoxPreset()->Parent()->ClientWidth())
            << "the preset box stays inside the dialog";
        EXPECT_EQ(Form->ButtonPreview()->Visible(), c.Code != -1);
        EXPECT_EQ(Form->Values(), c.Defaults);
        // Cleared so that the code found after StoreParams comes from this dialog and not from the
        // case before. Normalize must leave the -1 in place.
        GlobalVars.PreviewOperationTypes = -1;
        Form->StoreParams();
        EXPECT_EQ(GlobalVars.PreviewOperationTypes, c.Code);
        for (Integer i = 0; i < Form->ParamCount(); ++i) {
            // Stored is a pointer to a member of GlobalVars, so one loop can read the settings of
            // whichever dialog is open.
            EXPECT_EQ(GlobalVars.*(Form->Spec().Params[i].Stored), c.Defaults[i]);
            // The equalizer has sliders only: its boxes must be null, and the checks of text and
            // length are skipped.
            if (c.MaxChars.empty()) {
                EXPECT_EQ(Form->Edit(i), nullptr);
                continue;
            }
            ASSERT_NE(Form->Edit(i), nullptr);
            EXPECT_EQ(Form->Edit(i)->Text(), QString::number(c.Defaults[i]))
                << "the show handler fills every box";
            EXPECT_EQ(Form->Edit(i)->MaxLength(), c.MaxChars[i]) << "box " << i;
        }
    }
}

// In the boxes without a slider typing is the only way to a value no preset gives, so the
// limit must let the whole range in by keys, and no more.
TEST_F(TEffectFormTest, TypedDigitsStopAtTheBoxLimitAndTheWholeRangeIsStored)
{
    struct TCase
    {
        TEffectKind Kind;
        Integer Param;
        QString Expected;
    };
    // The expected text is as many nines as the box has room for: 3 characters for Amplify, 4 for
    // the high-pass filter, 5 for the other two.
    const TCase cases[] = {
        {ekAmplify, 0, QStringLiteral("999")},
        {ekHighPass, 0, QStringLiteral("9999")},
        {ekLowPass, 0, QStringLiteral("99999")},
        {ekPeakEQ, 0, QStringLiteral("99999")},
    };
    for (const TCase &c : cases) {
        Open(c.Kind);
        SCOPED_TRACE(Form->Caption().toStdString());
        TEdit *box = Form->Edit(c.Param);
        box->SetText(QString());
        // Six keys are one more than the longest limit here, so each box has to turn at least one
        // away.
        for (int i = 0; i < 6; ++i) {
            SimulateKeyPress(box->Handle(), '9');
        }
        EXPECT_EQ(box->Text().toStdString(), c.Expected.toStdString());
        // The full box must also pass as a number: 99999 is stored as it stands, not cut to a
        // smaller maximum.
        Form->StoreParams();
        EXPECT_EQ(GlobalVars.*(Form->Spec().Params[c.Param].Stored), c.Expected.toInt());
        // The recorder runs through the whole test, so this also covers the cases already done.
        EXPECT_TRUE(Boxes.Calls().empty()) << "the top of the range is no error";
    }
    // And the bottom: a lone zero is stored as typed.
    Open(ekAmplify);
    // The first case left 999 in DefAmplify and this form loaded it, so a stored 0 can only come
    // from the key typed here.
    Form->Edit(0)->SetText(QString());
    SimulateKeyPress(Form->Edit(0)->Handle(), '0');
    Form->StoreParams();
    EXPECT_EQ(GlobalVars.DefAmplify, 0);
}

// Expected values are in the dialog's parameter order. Several cases take the last item of a list
// (Echo 12 of 12, Chorus 11 of 11), where a table shifted by one row would show.
TEST_F(TEffectFormTest, PresetsSetEveryParameterAndTheBoxesFollow)
{
    struct TCase
    {
        TEffectKind Kind;
        Integer Item;
        std::vector<Integer> Values;
    };
    const TCase cases[] = {
        {ekEcho, 6, {500, 50, 70}},
        {ekEcho, 12, {360, 35, 50}},
        {ekFlanger, 9, {100, 50, 85, 99, 100, 90}},
        {ekChorus, 11, {7, 30, 60, 3, 10, 90}},
        {ekReverb, 5, {4, 10, 97, 0, 11025, 10}},
        {ekCompressor, 2, {-6, 50}},
        {ekNoiseReduction, 7, {-30, 25, 30}},
        {ekMixStereo, 7, {0, 100, 100, 0}},
        {ekCrossFade, 4, {100, 0}},
        {ekAmplify, 4, {300}},
        {ekHighPass, 2, {4000}},
        {ekPitchChange, 3, {60}},
        {ekLowShelf, 2, {1000, 50, -10}},
        {ekNotch, 3, {200, 50}},
        {ekVibrato, 2, {70, 20, 90}},
        {ekEqualizer, 19, {-180, 90, -180, 90, -180, 90, -180, 90, -180, 90, -180, 90}},
        {ekEqualizer, 3, {-50, -180, -50, 0, -30, 80, 0, 75, 45, 30, 15, 0}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " item " << c.Item);
        Open(c.Kind);
        ChoosePreset(c.Item);
        EXPECT_EQ(Form->Values(), c.Values);
        for (Integer i = 0; i < Form->ParamCount(); ++i) {
            // Null for the equalizer, whose values can be checked only through Values().
            if (Form->Edit(i) != nullptr) {
                EXPECT_EQ(Form->Edit(i)->Text(), QString::number(c.Values[i]));
            }
        }
        // "Select Preset" again changes nothing.
        ChoosePreset(0);
        // Item 0 carries no values, so the handler has to leave the parameters as the last preset
        // set them.
        EXPECT_EQ(Form->Values(), c.Values);
    }
    Open(ekLowShelf);
    EXPECT_EQ(Form->ComboBoxPreset()->Items()->Strings(2), QStringLiteral("LowShelf Filter 1kHz"));
}

// Follows a box through its two stages: while typing, a bad text only turns red and the slider
// stays put; on leaving, the text is replaced by a value in range. Too large goes to the maximum
// (6000 becomes 5000). Too small goes to the minimum, and so does text that is no number: "-10."
// becomes -90, not -10.
TEST_F(TEffectFormTest, BoxesTurnRedOutOfRangeAndClampWhenLeft)
{
    struct TCase
    {
        TEffectKind Kind;
        Integer Param;
        const char *Typed;
        const char *AfterLeaving;
    };
    const TCase cases[] = {
        {ekEcho, 0, "6000", "5000"},
        {ekEcho, 1, "", "0"},
        {ekReverb, 4, "30000", "22500"},
        {ekReverb, 5, "0", "0"},
        {ekFlanger, 5, "360", "359"},
        {ekNoiseReduction, 1, "0", "1"},
        {ekLowShelf, 2, "-10.", "-90"},
        {ekLowShelf, 2, "-91", "-90"},
        {ekLowShelf, 2, "-", "-90"},
        {ekCompressor, 0, "5", "0"},
        {ekVibrato, 1, "51", "50"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " typed " << c.Typed);
        Open(c.Kind);
        TEdit *edit = Form->Edit(c.Param);
        TImageSlider *slider = Form->Slider(c.Param);
        // Sampled after opening and before typing, since a refused text must leave the slider
        // exactly here.
        const Integer before = slider->Value();
        const QString typed = QString::fromLatin1(c.Typed);
        edit->SetText(typed);
        // toInt gives 0 for text it cannot read, and 0 may lie in the range: an empty Echo box
        // would pass both comparisons. Turning the number back into text catches this, because "0"
        // differs from "".
        const bool valid = typed.toInt() >= slider->MinValue()
                           && typed.toInt() <= slider->MaxValue()
                           && QString::number(typed.toInt()) == typed;
        EXPECT_EQ(edit->Font()->Color(), valid ? clWindowText : clRed);
        if (!valid) {
            EXPECT_EQ(slider->Value(), before) << "the slider keeps its last valid value";
        }
        // Called directly instead of moving the focus, so only the handler's own work is tested.
        // It must bring text, slider and colour back into agreement.
        Form->EditExit(edit);
        EXPECT_EQ(edit->Text(), QString::fromLatin1(c.AfterLeaving));
        EXPECT_EQ(slider->Value(), QString::fromLatin1(c.AfterLeaving).toInt());
        EXPECT_EQ(edit->Font()->Color(), clWindowText);
    }
}

// A box that accepts a minus cannot use NumbersOnly, so the gain box relies on EditKeyPress, which
// judges a key by the text, the caret and the selection.
TEST_F(TEffectFormTest, SignedBoxesFilterKeysAndOtherBoxesTakeDigitsOnly)
{
    Open(ekLowShelf);
    EXPECT_TRUE(Form->Edit(0)->NumbersOnly());
    EXPECT_TRUE(Form->Edit(1)->NumbersOnly());
    EXPECT_FALSE(Form->Edit(2)->NumbersOnly());
    TEdit *gain = Form->Edit(2);
    struct TCase
    {
        const char *Text;
        Integer SelStart;
        Integer SelLength;
        QChar Key;
        bool Passes;
    };
    // The filter looks at single keys, not at the finished number: a point passes here, and a text
    // such as "-10." is dealt with when the box is left. Characters 8 and 13 are Backspace and
    // Enter, which must get through for editing to work.
    const TCase cases[] = {
        {"12", 2, 0, u'7', true},
        {"12", 2, 0, u'.', true},
        {"12", 2, 0, QChar(8), true},
        {"12", 2, 0, QChar(13), true},
        {"", 0, 0, u'-', true},
        {"12", 0, 2, u'-', true},   // the whole text selected
        {"12", 0, 0, u'-', true},   // the caret at the start
        {"12", 1, 0, u'-', false},  // the caret inside the number
        {"-12", 0, 0, u'-', false}, // a second minus
        {"12", 2, 0, u'a', false},
        {"12", 2, 0, u'+', false},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        // The text goes in first, because the caret and the selection are positions within it.
        gain->SetText(QString::fromLatin1(c.Text));
        gain->SetSelStart(c.SelStart);
        gain->SetSelLength(c.SelLength);
        // The handler takes the key by reference and refuses it by setting it to 0, so it gets a
        // copy and the case keeps the original for the comparison.
        QChar key = c.Key;
        Form->EditKeyPress(gain, key);
        EXPECT_EQ(key, c.Passes ? c.Key : QChar(0));
    }
}

// Without a slider there is no last valid value to fall back on, so a bad text has to hold the
// dialog open. OK and Preview are both tried on the same text.
TEST_F(TEffectFormTest, EveryEditOnlyBoxRefusesAnEmptyOrOutOfRangeValueOnOkAndPreview)
{
    struct TCase
    {
        TEffectKind Kind;
        const char *Text;
        bool Closes;
    };
    const QString speed
        = QStringLiteral("Speed Change Percent must be less than 300. Please try again.");
    const QString pitch = QStringLiteral(
        "Pitch Change Percent must be less than 300 and more than 10. Please try again.");
    const QString normalize
        = QStringLiteral("Normailze Peak Level must be less than 500%. Please try again.");
    const QString amplify = QStringLiteral(
        "Amplify Gain (%) must be a whole number from 0 to 999. Please try again.");
    const QString highPass
        = QStringLiteral("Frequency (Hz) must be a whole number from 0 to 9999. Please try again.");
    const QString band = QStringLiteral(
        "Frequency (Hz) must be a whole number from 0 to 99999. Please try again.");
    const std::map<TEffectKind, QString> messages = {{ekSpeedChange, speed},
                                                     {ekPitchChange, pitch},
                                                     {ekNormalize, normalize},
                                                     {ekAmplify, amplify},
                                                     {ekHighPass, highPass},
                                                     {ekNotch, band},
                                                     {ekBandPass, band},
                                                     {ekLowPass, band},
                                                     {ekLowShelf, band},
                                                     {ekHighShelf, band},
                                                     {ekPeakEQ, band}};
    // Amplify and the high-pass filter have no case above their range, because MaxLength already
    // keeps typed text to 999 and 9999. Only an empty box can be wrong there.
    std::vector<TCase> cases = {
        {ekSpeedChange, "300", true},
        {ekSpeedChange, "301", false},
        {ekSpeedChange, "0", true},
        {ekSpeedChange, "", false},
        {ekPitchChange, "10", true},
        {ekPitchChange, "300", true},
        {ekPitchChange, "9", false},
        {ekPitchChange, "301", false},
        {ekPitchChange, "", false},
        {ekNormalize, "500", true},
        {ekNormalize, "501", false},
        {ekNormalize, "", false},
        {ekAmplify, "999", true},
        {ekAmplify, "0", true},
        {ekAmplify, "", false},
        {ekHighPass, "9999", true},
        {ekHighPass, "", false},
    };
    // These six share the frequency box of 5 characters, so 99999 is the top and an empty text is
    // the one bad case.
    for (TEffectKind kind : {ekNotch, ekBandPass, ekLowPass, ekLowShelf, ekHighShelf, ekPeakEQ}) {
        cases.push_back({kind, "99999", true});
        cases.push_back({kind, "", false});
    }
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " text '" << c.Text << "'");
        Open(c.Kind);
        Form->Edit(0)->SetText(QString::fromLatin1(c.Text));
        Form->Edit(0)->SetFocus();
        // Messages of earlier cases stay in the recorder, so only the growth from here on counts.
        size_t boxes = Boxes.Calls().size();
        // Set back by hand so that the result read below can only come from the OK handler.
        Form->SetModalResult(mrNone);
        Form->ButtonOKClick(Form->ButtonOK());
        EXPECT_EQ(Form->ModalResult(), c.Closes ? mrOk : mrNone);
        EXPECT_EQ(Form->ValuesValid(), c.Closes);
        if (c.Closes) {
            EXPECT_EQ(Boxes.Calls().size(), boxes);
            continue;
        }
        // Stops the test on failure, because Last() below would otherwise compare a message from
        // an earlier case or find none.
        ASSERT_EQ(Boxes.Calls().size(), boxes + 1)
            << "one message, from leaving the box or from OK";
        EXPECT_EQ(Boxes.Last().Text, messages.at(c.Kind));
        EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
        EXPECT_TRUE(Form->Edit(0)->Focused()) << "the focus goes back to the box";

        // Preview refuses the same value instead of playing the stored one.
        if (Form->ButtonPreview()->Visible()) {
            const Integer starts = PreviewHost.Starts;
            const Integer code = GlobalVars.PreviewOperationTypes;
            // Sampled again because the refused OK has just added a message.
            boxes = Boxes.Calls().size();
            Form->ButtonPreviewClick(Form->ButtonPreview());
            EXPECT_EQ(PreviewHost.Starts, starts);
            EXPECT_EQ(GlobalVars.PreviewOperationTypes, code) << "nothing is stored";
            EXPECT_EQ(Boxes.Calls().size(), boxes + 1);
            EXPECT_TRUE(Form->Edit(0)->Focused());
            EXPECT_TRUE(Form->ButtonOK()->Enabled()) << "the controls stay enabled";
        }
    }
}

// StoreParams is called without OK, so nothing has checked the box. An empty text must then keep
// the value that was loaded, not store 0.
TEST_F(TEffectFormTest, EditOnlyValuesAreStoredAsTypedAndAnEmptyBoxKeepsTheLastValue)
{
    struct TCase
    {
        TEffectKind Kind;
        const char *Text;
        Integer Stored;
    };
    GlobalVars.DefAmplify = 77;
    GlobalVars.DefNotchFrequency = 4321;
    const TCase cases[] = {
        {ekAmplify, "0", 0},
        {ekAmplify, "999", 999},
        {ekAmplify, "", 77},
        {ekNotch, "0", 0},
        {ekNotch, "99999", 99999},
        {ekNotch, "", 4321},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Text);
        // Set for each case, as the case before stored its own value, and before Open, which loads
        // them. 77 and 4321 differ from the defaults 25 and 10000, so falling back to a default
        // would be noticed.
        GlobalVars.DefAmplify = 77;
        GlobalVars.DefNotchFrequency = 4321;
        Open(c.Kind);
        Form->Edit(0)->SetText(QString::fromLatin1(c.Text));
        Form->StoreParams();
        EXPECT_EQ(GlobalVars.*(Form->Spec().Params[0].Stored), c.Stored);
    }
}

// One value lies above its range and one below: 9000 shows as 5000 and -3 as 0, while the third
// parameter keeps its default of 40. Storing then writes the clamped values over the bad settings.
TEST_F(TEffectFormTest, StoredValuesOutOfRangeShowAndStoreClamped)
{
    GlobalVars.DefEchoDelayTime = 9000;
    GlobalVars.DefEchoMixDepth = -3;
    Open(ekEcho);
    EXPECT_EQ(
        EditTexts(),
        (std::vector<QString>{QStringLiteral("5000"), QStringLiteral("0"), QStringLiteral("40")}));
    Form->StoreParams();
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 5000);
    EXPECT_EQ(GlobalVars.DefEchoMixDepth, 0);
}

TEST_F(TEffectFormTest, OkFocusStepClampsTheBoxBeingLeft)
{
    Open(ekEcho);
    Form->Edit(0)->SetFocus();
    Form->Edit(0)->SetText(QStringLiteral("6000"));
    // Click() is used here rather than the handler, because the step under test is the focus
    // leaving the box on the way to OK.
    Form->ButtonOK()->Click();
    EXPECT_EQ(Form->ModalResult(), mrOk);
    EXPECT_EQ(Form->Edit(0)->Text(), QStringLiteral("5000"));
    EXPECT_EQ(Form->Slider(0)->Value(), 5000);

    // Without the handler (mix stereo) the slider's last valid value is what counts.
    Open(ekMixStereo);
    Form->Edit(0)->SetFocus();
    // 30 is valid and reaches the slider; 300 is refused, so the slider stays at 30. As the box
    // opened with 50, a stored 30 proves that the last valid text counts and not the opening
    // value.
    Form->Edit(0)->SetText(QStringLiteral("30"));
    Form->Edit(0)->SetText(QStringLiteral("300"));
    Form->ButtonOK()->Click();
    Form->StoreParams();
    EXPECT_EQ(GlobalVars.DefMixChanLL, 30);
}

// Walks one form through starting, computing, playing and stopping, then through playback that
// ends by itself and a device that fails. The host changes state only when told to, and the form
// notices at the next tick of its monitor timer, hence the Clock.Advance after each change.
TEST_F(TEffectFormTest, PreviewRunsThroughItsStates)
{
    Open(ekEcho);
    // Gives 500, 50, 70 instead of the defaults 200, 70, 40, so stored values can be told from
    // untouched ones here and at the end.
    ChoosePreset(6);
    Form->ButtonPreviewClick(Form->ButtonPreview());
    EXPECT_EQ(PreviewHost.Starts, 1);
    EXPECT_EQ(PreviewHost.StoredCodeAtStart, 5)
        << "the values are stored before the preview starts";
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 500);
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Stop"));
    // While the preview is computed the sliders are disabled, the boxes are read-only and OK is
    // unavailable.
    EXPECT_FALSE(Form->Slider(0)->Enabled());
    EXPECT_TRUE(Form->Edit(0)->ReadOnly());
    EXPECT_FALSE(Form->ButtonOK()->Enabled());
    EXPECT_TRUE(Form->TimerMonitor()->Enabled());

    Clock.Advance(50);
    EXPECT_FALSE(Form->ButtonOK()->Enabled()) << "still computing";
    // Computing is over but Playing is still true: the controls come back while the button goes on
    // offering Stop.
    PreviewHost.Busy = false;
    Clock.Advance(50);
    EXPECT_TRUE(Form->ButtonOK()->Enabled());
    EXPECT_FALSE(Form->Edit(0)->ReadOnly());
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Stop"))
        << "playing: the button stops";

    // The same handler stops when a preview is playing. The caption changes at once, without
    // waiting for a tick; the timer is checked only after one.
    Form->ButtonPreviewClick(Form->ButtonPreview());
    EXPECT_EQ(PreviewHost.Stops, 1);
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Preview"));
    Clock.Advance(50);
    EXPECT_FALSE(Form->TimerMonitor()->Enabled());

    // Playback ending by itself: the next tick brings the button back.
    Form->ButtonPreviewClick(Form->ButtonPreview());
    // The second start made the host busy again, so computing has to end before playback can.
    PreviewHost.Busy = false;
    Clock.Advance(50);
    PreviewHost.Playing = false;
    Clock.Advance(50);
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Preview"));
    EXPECT_FALSE(Form->TimerMonitor()->Enabled());

    // A device that cannot be opened: the first tick restores everything.
    PreviewHost.DeviceFails = true;
    Form->ButtonPreviewClick(Form->ButtonPreview());
    Clock.Advance(50);
    EXPECT_TRUE(Form->ButtonOK()->Enabled());
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Preview"));
    EXPECT_FALSE(Form->TimerMonitor()->Enabled());

    // Cancel after the preview: the previewed values stay stored for the next opening.
    Form.reset();
    Open(ekEcho);
    EXPECT_EQ(Form->Values(), (std::vector<Integer>{500, 50, 70}));
}

// OpenWithoutHost does not call LoadParams, so the caller hands the values over with SetValues and
// reads them back with Values().
TEST_F(TEffectFormTest, WithoutAHostThereIsNoPreviewAndNothingIsStored)
{
    // A marker that is neither the default 200 nor the 300 set below, so any write to the setting
    // would show.
    GlobalVars.DefEchoDelayTime = 111;
    OpenWithoutHost(ekEcho);
    EXPECT_FALSE(Form->ButtonPreview()->Visible());
    Form->SetValues({300, 20, 10});
    EXPECT_EQ(
        EditTexts(),
        (std::vector<QString>{QStringLiteral("300"), QStringLiteral("20"), QStringLiteral("10")}));
    EXPECT_EQ(Form->Values(), (std::vector<Integer>{300, 20, 10}));
    EXPECT_EQ(GlobalVars.DefEchoDelayTime, 111);
}

TEST_F(TEffectFormTest, EqualizerScaleLabelsSetEveryBand)
{
    Open(ekEqualizer);
    // The bands open at 0, the very value the first case sets, so a preset is chosen first.
    ChoosePreset(4);
    struct TCase
    {
        Integer Label;
        const char *Caption;
        Integer Value;
    };
    // Band values are tenths of a decibel: 18 dB is 180. The order matters, since the last case
    // leaves the -180 that is checked after storing.
    const TCase cases[] = {{1, "0 dB", 0}, {0, "18 dB", 180}, {2, "-18 dB", -180}};
    for (const TCase &c : cases) {
        EXPECT_EQ(Form->ScaleLabel(c.Label)->Caption(), QString::fromLatin1(c.Caption));
        // The handler is passed the label that was clicked, and the three labels must lead it to
        // three different values.
        Form->ScaleLabelDblClick(Form->ScaleLabel(c.Label));
        EXPECT_EQ(Form->Values(), std::vector<Integer>(12, c.Value));
    }
    Form->StoreParams();
    EXPECT_EQ(GlobalVars.EqualizerBuf1, -180);
    EXPECT_EQ(GlobalVars.EqualizerBuf12, -180);
    EXPECT_EQ(GlobalVars.PreviewOperationTypes, 4);
    EXPECT_EQ(Form->CaptionLabel(3)->Caption(), QStringLiteral("252"));
}

// Looks the labels up by component name, so renaming one breaks this test even if the dialog looks
// the same. The minimum label has a different name in Echo and Phaser than in the other three.
TEST_F(TEffectFormTest, TheDelaySlidersScaleLabelsCarryTheirFormsNames)
{
    const struct
    {
        TEffectKind Kind;
        const char *MinName;
        const char *MaxName;
        const char *MinCaption;
        const char *MaxCaption;
    } cases[] = {
        {ekEcho, "LabelTDelayTimeMin", "LabelDelayTimeMax", "0 ms", "5000 ms"},
        {ekPhaser, "LabelTDelayTimeMin", "LabelDelayTimeMax", "0 ms", "5000 ms"},
        {ekReverb, "LabelDelayTimeMin", "LabelDelayTimeMax", "0 ms", "1000 ms"},
        {ekFlanger, "LabelDelayTimeMin", "LabelDelayTimeMax", "0 %", "100 %"},
        {ekChorus, "LabelDelayTimeMin", "LabelDelayTimeMax", "0 %", "100 %"},
    };
    for (const auto &c : cases) {
        Open(c.Kind);
        // The cast gives null both for a missing name and for a component that is not a label, so
        // the asserts below catch either before the captions are read.
        const auto *min
            = dynamic_cast<TLabel *>(Form->FindComponent(QString::fromLatin1(c.MinName)));
        const auto *max
            = dynamic_cast<TLabel *>(Form->FindComponent(QString::fromLatin1(c.MaxName)));
        ASSERT_NE(min, nullptr) << Form->Name().toStdString() << " " << c.MinName;
        ASSERT_NE(max, nullptr) << Form->Name().toStdString() << " " << c.MaxName;
        EXPECT_EQ(min->Caption(), QString::fromLatin1(c.MinCaption)) << c.MinName;
        EXPECT_EQ(max->Caption(), QString::fromLatin1(c.MaxCaption)) << c.MaxName;
    }
}

TEST_F(TEffectFormTest, CaptionsAndTheMonitorCarryTheirFormsNamesWhereTheFormHasThem)
{
    Open(ekCrossFade);
    // In this dialog the name LabelMixDepth belongs to the caption of the initial amplification,
    // and no component may be called LabelInitial.
    const auto *initial
        = dynamic_cast<TLabel *>(Form->FindComponent(QStringLiteral("LabelMixDepth")));
    ASSERT_NE(initial, nullptr);
    EXPECT_EQ(initial->Caption(), QStringLiteral("Initial &Amplification:"));
    EXPECT_NE(dynamic_cast<TLabel *>(Form->FindComponent(QStringLiteral("LabelFinal"))), nullptr);
    EXPECT_EQ(Form->FindComponent(QStringLiteral("LabelInitial")), nullptr);
    EXPECT_NE(Form->FindComponent(QStringLiteral("TimerMonitor")), nullptr);

    // Normalize has no preview, so nothing to follow: no monitor timer.
    Open(ekNormalize);
    EXPECT_EQ(Form->FindComponent(QStringLiteral("TimerMonitor")), nullptr);
    // The accessor returns null here, so code that works with any kind of dialog has to check it
    // before use.
    EXPECT_EQ(Form->TimerMonitor(), nullptr);
    EXPECT_NE(Form->FindComponent(QStringLiteral("LabelNormalizePeak")), nullptr);
}

} // namespace
