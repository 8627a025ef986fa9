/*
 * Checks the output format dialogs for WAV, MP3, OGG and WMA, the Configure dialogs and the
 * summary texts built from the settings. Apart from WMA, a format dialog offers either a preset,
 * picked with a slider, or specified settings. Some tests build a form and drive it directly;
 * others queue handlers for modal dialogs and call ExecuteOutputFormatDialog, which stores its
 * choice on OK and not on Cancel. An accepted Configure dialog stores by itself, whatever the
 * dialog that opened it then returns.
 */
#include "audio_io/formats/format_dialog_runner.h"
#include "audio_io/formats/format_presets.h"
#include "audio_io/formats/mp3_settings_specify_form.h"
#include "audio_io/formats/ogg_settings_specify_form.h"
#include "audio_io/formats/output_format_form.h"
#include "audio_io/formats/wave_format_specify_form.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "program/tests/scripted_modal_dialogs.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Each test starts from fresh default settings, and the expected presets and texts below rest on
// those defaults. Handlers given to Dialogs answer modal dialogs in the order these open.
class FormatDialogs : public testing::Test
{
protected:
    FormatDialogs() { SetDefaultSettings(Vars, QStringLiteral("/music/")); }

    TGlobalVars Vars;
    TScriptedModalDialogs Dialogs;
};

TEST_F(FormatDialogs, ShowTheStoredPresetAndTheSummaryOfTheDefaults)
{
    const struct
    {
        TSaveFormat Format;
        const char *Caption;
        Integer Preset;
        const char *Name;
        // Null marks the format without specified settings: WMA has the preset slider alone, so
        // its radio button and Configure pointers stay null and must not be followed.
        const char *Summary;
    } cases[] = {
        {TSaveFormat::Wav, "Wave File Setup", 1, "CD Quality", "WAV, 44,100 Hz, 16 bits, Stereo"},
        {TSaveFormat::Mp3, "MP3 File Setup", 8, "CD Quality", "MPEG 1, Layer 3, 192kbps, Stereo"},
        {TSaveFormat::Ogg, "OGG File Setup", 4, "CD Quality", "Variable bit rate 60%, Stereo"},
        {TSaveFormat::Wma, "WMA File Setup", 5, "CD Quality", nullptr},
    };
    for (const auto &c : cases) {
        TOwnedPtr<TOutputFormatForm> form(new TOutputFormatForm(nullptr, c.Format, Vars));
        form->LoadParams();
        form->Show();
        EXPECT_EQ(form->Caption(), QString::fromLatin1(c.Caption));
        EXPECT_EQ(SliderValue(*form->ImageSliderPreset), c.Preset);
        EXPECT_EQ(form->LabelPresetQuality1->Caption(), QString::fromLatin1(c.Name));
        if (c.Summary != nullptr) {
            EXPECT_EQ(form->LabelSpecifySettings->Caption(), QString::fromLatin1(c.Summary));
            EXPECT_TRUE(form->RadioButtonPresetQuality->Checked());
        } else {
            EXPECT_EQ(form->RadioButtonPresetQuality, nullptr);
            EXPECT_EQ(form->ButtonConfigure, nullptr);
        }
    }
}

TEST_F(FormatDialogs, TheChoiceEnablesEitherThePresetOrTheSpecifiedSettings)
{
    for (const Byte type : {Byte(0), Byte(1)}) {
        Vars.OutputMP3Type = type;
        TOwnedPtr<TOutputFormatForm> form(new TMp3FormatForm(nullptr, Vars));
        form->LoadParams();
        form->Show();
        const bool preset = type == 0;
        EXPECT_EQ(form->ImageSliderPreset->Enabled(), preset);
        EXPECT_EQ(form->LabelPresetQuality2->Enabled(), preset);
        EXPECT_EQ(form->LabelHighQuality->Enabled(), preset);
        EXPECT_EQ(form->ButtonConfigure->Enabled(), !preset);
        EXPECT_EQ(form->LabelSpecifySettings->Enabled(), !preset);
        // A click on the other button turns the rule round.
        (preset ? form->RadioButtonSpecifySettings : form->RadioButtonPresetQuality)
            ->SetChecked(true);
        // Type 0 is the preset and starts with this button disabled, so after the switch it is
        // enabled; type 1 goes the other way. Hence the comparison with preset, now without the
        // negation.
        EXPECT_EQ(form->ButtonConfigure->Enabled(), preset);
    }
}

TEST_F(FormatDialogs, ThePresetLabelsFollowTheSliderAndStayOutsideTheTable)
{
    TOwnedPtr<TOutputFormatForm> form(new TWMAFormatForm(nullptr, Vars));
    form->Show();
    SetSliderValue(*form->ImageSliderPreset, 0);
    EXPECT_EQ(form->LabelPresetQuality1->Caption(), QStringLiteral("Phone Quality"));
    EXPECT_EQ(form->LabelPresetQuality2->Caption(),
              QStringLiteral("[WMA, 24 kbps, 8,000 Hz, Mono]"));
    Vars.OutputWMAPresets = 9;
    form->LoadParams(); // the slider keeps to its range; the labels keep the last preset
    EXPECT_EQ(form->LabelPresetQuality1->Caption(), QStringLiteral("Studio Quality"));
}

TEST_F(FormatDialogs, OkStoresTypeAndPresetCancelStoresNothing)
{
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TOutputFormatForm &>(f);
        form.RadioButtonSpecifySettings->SetChecked(true);
        SetSliderValue(*form.ImageSliderPreset, 2);
        return mrOk;
    });
    EXPECT_TRUE(ExecuteOutputFormatDialog(nullptr, TSaveFormat::Ogg, Vars));
    EXPECT_EQ(Vars.OutputOGGType, 1);
    EXPECT_EQ(Vars.OutputOGGPresets, 2);

    // Both controls are set to something other than what the first dialog stored, so a Cancel that
    // wrote them would turn type 1 and preset 2 into 0 and 6.
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TOutputFormatForm &>(f);
        form.RadioButtonPresetQuality->SetChecked(true);
        SetSliderValue(*form.ImageSliderPreset, 6);
        return mrCancel;
    });
    EXPECT_FALSE(ExecuteOutputFormatDialog(nullptr, TSaveFormat::Ogg, Vars));
    EXPECT_EQ(Vars.OutputOGGType, 1);
    EXPECT_EQ(Vars.OutputOGGPresets, 2);
}

TEST_F(FormatDialogs, ConfigureWritesTheDetailedSettingsAtOnceEvenWhenTheFormatDialogIsCancelled)
{
    QString summaryAfterConfigure;
    // The outer handler is queued first because its dialog opens first. Its Click opens the
    // Configure dialog, and the second handler runs to its end before Click returns, so the
    // caption read next reflects the new settings.
    Dialogs.Then([&](TCustomForm &f) {
        auto &form = static_cast<TOutputFormatForm &>(f);
        form.RadioButtonSpecifySettings->SetChecked(true);
        form.ButtonConfigure->Click();
        summaryAfterConfigure = form.LabelSpecifySettings->Caption();
        return mrCancel;
    });
    Dialogs.Then([](TCustomForm &f) {
        auto &specify = static_cast<TWaveFormatSpecifyForm &>(f);
        EXPECT_EQ(specify.ComboBoxSampleRate->ItemIndex(), 7);
        // Index 7 is 44,100 Hz and 8 is 48,000 Hz; bit depth index 2 is 24 bits. The summary
        // expected below is made of these choices.
        specify.ComboBoxSampleRate->SetItemIndex(8);
        specify.ComboBoxBitDepth->SetItemIndex(2);
        specify.RadioButtonMono->SetChecked(true);
        return mrOk;
    });
    EXPECT_FALSE(ExecuteOutputFormatDialog(nullptr, TSaveFormat::Wav, Vars));
    EXPECT_EQ(Dialogs.Shown(),
              (std::vector<QString>{QStringLiteral("Wave File Setup"),
                                    QStringLiteral("Configure Wave Settings")}));
    EXPECT_EQ(summaryAfterConfigure, QStringLiteral("WAV, 48,000 Hz, 24 bits, Mono"));
    EXPECT_EQ(Vars.OutputWAVSampleType, 8);
    EXPECT_EQ(Vars.OutputWAVBitesPerSample, 2);
    EXPECT_EQ(Vars.OutputWAVMode, 1);
    // The outer dialog was cancelled, so its own fields keep their defaults, although specified
    // settings had been selected in it.
    EXPECT_EQ(Vars.OutputWAVType, 0);
    EXPECT_EQ(Vars.OutputWAVPersets, 1);
}

TEST_F(FormatDialogs, TheMp3SpecifyDialogStoresWhatItShowsAndKeepsMinimumBelowMaximum)
{
    // Variable bit rate: the constant rate box is off, the minimum and the quality slider are on,
    // and the average box waits for its own radio button.
    Vars.OutputMP3CBR = false;
    TOwnedPtr<TMp3SettingsSpecifyForm> form(new TMp3SettingsSpecifyForm(nullptr, Vars));
    form->LoadParams();
    form->Show();
    EXPECT_FALSE(form->ComboBoxConstant->Enabled());
    EXPECT_TRUE(form->ComboBoxMin->Enabled());
    EXPECT_TRUE(form->ImageSliderQuality->Enabled());
    EXPECT_FALSE(form->ComboBoxSetAverage->Enabled());
    EXPECT_TRUE(form->CheckBoxChecksum->Enabled());
    EXPECT_EQ(form->LabelQuality->Caption(), QStringLiteral("2"));

    // Raising the minimum above the maximum takes the maximum along, and the other way round.
    form->ComboBoxMax->SetItemIndex(5);
    form->ComboBoxMin->SetItemIndex(10);
    // The handler is called by hand, so the check does not depend on SetItemIndex raising the
    // event. Minimum 10 lifts the maximum from 5 to 10; maximum 3 then pulls the minimum down from
    // 10 to 3.
    form->ComboBoxMinChange(form->ComboBoxMin);
    EXPECT_EQ(form->ComboBoxMax->ItemIndex(), 10);
    form->ComboBoxMax->SetItemIndex(3);
    form->ComboBoxMaxChange(form->ComboBoxMax);
    EXPECT_EQ(form->ComboBoxMin->ItemIndex(), 3);

    // The slider's right end is the best quality, shown and stored as 0.
    SetSliderValue(*form->ImageSliderQuality, 9);
    EXPECT_EQ(form->LabelQuality->Caption(), QStringLiteral("0"));
    // Average is a choice within variable bit rate, so OutputMP3CBR stays false. The quality level
    // is stored as 0 even with its slider disabled, and OutputMP3QualityLevel records that it is
    // not in use.
    form->RadioButtonSetAverage->SetChecked(true);
    EXPECT_FALSE(form->ImageSliderQuality->Enabled());
    EXPECT_TRUE(form->ComboBoxSetAverage->Enabled());
    form->CheckBoxChecksum->SetChecked(true);
    form->StoreParams();
    EXPECT_EQ(Vars.OutputMP3QualityLevelValue, 0);
    EXPECT_FALSE(Vars.OutputMP3QualityLevel);
    EXPECT_FALSE(Vars.OutputMP3CBR);
    EXPECT_EQ(Vars.OutputMP3VBRBitRateMin, 3);
    EXPECT_EQ(Vars.OutputMP3VBRBitRateMax, 3);
    EXPECT_TRUE(Vars.OutputMP3Checksum);
}

TEST_F(FormatDialogs, TheOggSpecifyDialogShowsTheQualityAndStoresTheMode)
{
    Vars.OutputOGGQualityValue = 35;
    TOwnedPtr<TOGGSettingsSpecifyForm> form(new TOGGSettingsSpecifyForm(nullptr, Vars));
    form->LoadParams();
    form->Show();
    EXPECT_EQ(form->LabelQuality->Caption(), QStringLiteral("35%"));
    EXPECT_FALSE(form->ComboBoxSetAverage->Enabled());
    form->RadioButtonAverage->SetChecked(true);
    EXPECT_TRUE(form->ComboBoxSetAverage->Enabled());
    EXPECT_FALSE(form->ImageSliderQuality->Enabled());
    form->GroupBoxMode->SetItemIndex(1);
    // Item 6 is 350 kbps and mode 1 is mono, as the summary built from the stored settings shows.
    form->ComboBoxSetAverage->SetItemIndex(6);
    form->StoreParams();
    EXPECT_EQ(Vars.OutputOGGMode, 1);
    EXPECT_TRUE(Vars.OutputOGGABR);
    EXPECT_EQ(OggSettingsSummary(Vars), QStringLiteral("Average Bit Rate: 350 kbps, Mono"));
}

// The Configure dialogs are as wide as their titles need in the desktop's title font, and OK
// and Cancel stay at the right edge of the widened dialog.
TEST_F(FormatDialogs, TheConfigureDialogsShowTheirTitlesWhole)
{
    // Each maker returns a new form that the owning pointer in the loop destroys, so one loop
    // covers the three types through their common base.
    const std::function<TFormatSpecifyForm *()> makers[] = {
        [this] { return new TWaveFormatSpecifyForm(nullptr, Vars); },
        [this] { return new TMp3SettingsSpecifyForm(nullptr, Vars); },
        [this] { return new TOGGSettingsSpecifyForm(nullptr, Vars); },
    };
    for (const auto &make : makers) {
        TOwnedPtr<TFormatSpecifyForm> form(make());
        const std::string name = form->Caption().toStdString();
        EXPECT_GE(form->ClientWidth(), form->CaptionClientWidth()) << name;
        // The margin right of Cancel is 8 and the gap between the buttons 6. In a client width of
        // 300 with a Cancel 75 wide, Cancel starts at 217 and OK ends at 211.
        EXPECT_EQ(form->ButtonCancel->Left() + form->ButtonCancel->Width(), form->ClientWidth() - 8)
            << name;
        EXPECT_EQ(form->ButtonOK->Left() + form->ButtonOK->Width() + 6, form->ButtonCancel->Left())
            << name;
    }
}

TEST_F(FormatDialogs, SummariesOfStoredSettings)
{
    // Values outside the lists still have to give a text. WAV and the OGG average rate put a fixed
    // word in the gap, MP3 leaves it empty (rate 20 and mode 9), and OGG mode 3 reads as mono.
    const struct
    {
        std::function<void(TGlobalVars &)> Change;
        const char *Expected;
    } cases[] = {
        {[](TGlobalVars &v) { v.OutputWAVBitesPerSample = 7; },
         "WAV, 44,100 Hz, Unknow bits, Stereo"},
        {[](TGlobalVars &v) {
             v.OutputWAVSampleType = 10;
             v.OutputWAVMode = 2;
         },
         "WAV, Unknow Hz, 16 bits, Unknow"},
        {[](TGlobalVars &v) { v.OutputMP3CBR = false; },
         "MPEG 1, Layer 3, Variable 128kbps - 320kbps, Quality 2, Stereo, XING compatible variable "
         "bit "
         "rate header"},
        {[](TGlobalVars &v) {
             // Turning the quality level off brings in the average rate instead, the header note
             // goes with OutputMP3WriteXING, and the checksum note appears.
             v.OutputMP3CBR = false;
             v.OutputMP3QualityLevel = false;
             v.OutputMP3WriteXING = false;
             v.OutputMP3Checksum = true;
             v.OutputMP3Mode = 1;
         },
         "MPEG 1, Layer 3, Variable 128kbps - 320kbps, Average 192kbps, Joint Stereo, Checksum on"},
        {[](TGlobalVars &v) {
             v.OutputMP3CBRBitRate = 20;
             v.OutputMP3Mode = 9;
         },
         "MPEG 1, Layer 3, kbps, "},
        {[](TGlobalVars &v) { v.OutputOGGMode = 3; }, "Variable bit rate 60%, Mono"},
        {[](TGlobalVars &v) {
             v.OutputOGGABR = true;
             v.OutputOGGABRBitRate = 9;
         },
         "Average Bit Rate: Unknow kbps, Stereo"},
    };
    for (const auto &c : cases) {
        // A copy per row, so one row's change cannot leak into the next.
        TGlobalVars vars = Vars;
        c.Change(vars);
        const QString expected = QString::fromLatin1(c.Expected);
        // The first letter of the expected text picks the function: W for WAV, M for MP3 and
        // anything else for OGG, so a new row's text must start accordingly.
        const QString text = expected.startsWith(u'W')   ? WavSettingsSummary(vars)
                             : expected.startsWith(u'M') ? Mp3SettingsSummary(vars)
                                                         : OggSettingsSummary(vars);
        EXPECT_EQ(text, expected);
    }
}

} // namespace
