/*
 * Builds the MP3 settings dialog and moves its choices between the controls and the stored
 * settings. The rate lists come from one table, and the settings keep list indexes rather than
 * kbps. LoadParams fills the controls, the handlers then keep the enabled state, the minimum and
 * maximum pair and the quality label in step, and StoreParams copies everything back. The
 * constructor must have run to its end before any of these, since they use the controls without
 * checking them.
 */
#include "audio_io/formats/mp3_settings_specify_form.h"

#include "audio_io/formats/output_format_setup.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"

namespace {

// The slider runs against the stored quality, where 0 is the best: value = QualityTop - position.
// The left end, position 0, is stored as 9 and the right end, position 9, as 0. The same
// subtraction appears in LoadParams, StoreParams and the label, and must be changed in all three
// together.
constexpr Integer QualityTop = 9;

// The rate lists: all of the MP3 table, without its last entry, without its first.
QStringList Rates(Integer From, Integer To)
{
    QStringList rates;
    // To is exclusive, and a list index counts from From: item 0 of Rates(1, 14) is table entry 1.
    for (Integer i = From; i < To; ++i) {
        rates << QString::number(Mp3CbrKbps(i)) + QStringLiteral(" kbps");
    }
    return rates;
}

} // namespace

TMp3SettingsSpecifyForm::TMp3SettingsSpecifyForm(TComponent *AOwner, TGlobalVars &Vars)
    : TFormatSpecifyForm(AOwner, Vars)
{
    TFormBuilder build(this);
    BuildFrame(build, QStringLiteral("Configure MP3 Settings"), 360, 374);
    // One handler serves the four radio buttons, because UpdateEnabling works out the whole state
    // afresh and need not know which was clicked.
    const TNotifyEvent radioClick(this, &TMp3SettingsSpecifyForm::RadioButtonClick);

    AddDialogLabel(build, QStringLiteral("LabelMode"), QStringLiteral("&Mode:"), 12, 16);
    ComboBoxMode = AddDropDownList(build,
                                   QStringLiteral("ComboBoxMode"),
                                   QStringList{QStringLiteral("Stereo"),
                                               QStringLiteral("Joint Stereo"),
                                               QStringLiteral("Dual Channels"),
                                               QStringLiteral("Mono")},
                                   140,
                                   12,
                                   140);

    RadioButtonConstant = AddDialogRadio(build,
                                         QStringLiteral("RadioButtonConstant"),
                                         QStringLiteral("&Constant Bit Rate"),
                                         Bounds(12, 46, 126, 17),
                                         radioClick);
    // The selections made while building are only starting values; LoadParams replaces them with
    // the stored ones.
    RadioButtonConstant->SetChecked(true);
    // The full table is listed, so the item index equals the table index that Mp3SettingsSummary
    // looks up.
    ComboBoxConstant
        = AddDropDownList(build, QStringLiteral("ComboBoxConstant"), Rates(0, 14), 140, 44, 140);

    RadioButtonVariable = AddDialogRadio(build,
                                         QStringLiteral("RadioButtonVariable"),
                                         QStringLiteral("&Variable Bit Rate"),
                                         Bounds(12, 76, 140, 17),
                                         radioClick);

    GroupBoxVariable = build.Add<TGroupBox>(QStringLiteral("GroupBoxVariable"));
    GroupBoxVariable->SetBounds(12, 96, 336, 206);
    LabelMin = AddDialogLabel(build,
                              QStringLiteral("LabelMin"),
                              QStringLiteral("Min. Bit Rate:"),
                              12,
                              20,
                              GroupBoxVariable);
    // The highest rate is left out, so that a maximum above the chosen minimum can always be
    // offered.
    ComboBoxMin = AddDropDownList(
        build, QStringLiteral("ComboBoxMin"), Rates(0, 13), 12, 36, 140, GroupBoxVariable);
    ComboBoxMin->OnChange = TNotifyEvent(this, &TMp3SettingsSpecifyForm::ComboBoxMinChange);
    LabelMax = AddDialogLabel(build,
                              QStringLiteral("LabelMax"),
                              QStringLiteral("Max. Bit Rate:"),
                              180,
                              20,
                              GroupBoxVariable);
    // The lowest rate is left out, so item i here is table entry i + 1, whereas item i of
    // ComboBoxMin is entry i. The stored maximum is this shifted index, not the table index.
    ComboBoxMax = AddDropDownList(
        build, QStringLiteral("ComboBoxMax"), Rates(1, 14), 180, 36, 140, GroupBoxVariable);
    ComboBoxMax->OnChange = TNotifyEvent(this, &TMp3SettingsSpecifyForm::ComboBoxMaxChange);

    // This pair has the group box as its parent, apart from the constant and variable pair on the
    // form: one button of each pair is checked at the same time.
    RadioButtonQuality = AddDialogRadio(build,
                                        QStringLiteral("RadioButtonQuality"),
                                        QStringLiteral("&Quality Level"),
                                        Bounds(12, 68, 120, 17),
                                        radioClick,
                                        GroupBoxVariable);
    RadioButtonQuality->SetChecked(true);
    LabelLow = AddDialogLabel(
        build, QStringLiteral("LabelLow"), QStringLiteral("Low: 9"), 24, 96, GroupBoxVariable);
    ImageSliderQuality
        = build.Add<TPresetSlider>(QStringLiteral("ImageSliderQuality"), GroupBoxVariable);
    ImageSliderQuality->SetBounds(70, 90, 190, 28);
    SetSliderRange(*ImageSliderQuality, 0, QualityTop);
    ImageSliderQuality->OnChange
        = TNotifyEvent(this, &TMp3SettingsSpecifyForm::ImageSliderQualityChange);
    LabelHigh = AddDialogLabel(
        build, QStringLiteral("LabelHigh"), QStringLiteral("High: 0"), 268, 96, GroupBoxVariable);
    // The caption starts empty and gets its number from ImageSliderQualityChange, first called by
    // LoadParams.
    LabelQuality = AddDialogLabel(
        build, QStringLiteral("LabelQuality"), QString(), 160, 120, GroupBoxVariable);

    RadioButtonSetAverage = AddDialogRadio(build,
                                           QStringLiteral("RadioButtonSetAverage"),
                                           QStringLiteral("Set &Average Bit Rate:"),
                                           Bounds(12, 144, 140, 17),
                                           radioClick,
                                           GroupBoxVariable);
    ComboBoxSetAverage = AddDropDownList(
        build, QStringLiteral("ComboBoxSetAverage"), Rates(0, 14), 180, 142, 140, GroupBoxVariable);

    CheckBoxWriteXING = build.Add<TCheckBox>(QStringLiteral("CheckBoxWriteXING"), GroupBoxVariable);
    CheckBoxWriteXING->SetCaption(
        QStringLiteral("Write &XING compatible variable bit rate header"));
    CheckBoxWriteXING->SetBounds(12, 176, 310, 17);
    CheckBoxWriteXING->SetChecked(true);

    CheckBoxChecksum = build.Add<TCheckBox>(QStringLiteral("CheckBoxChecksum"));
    CheckBoxChecksum->SetCaption(QStringLiteral("Check&sum"));
    CheckBoxChecksum->SetBounds(12, 312, 120, 17);
    build.Finish();
}

// The opener calls this before the dialog is shown. Indexes go into the lists as stored, with no
// range check here.
void TMp3SettingsSpecifyForm::LoadParams()
{
    ComboBoxMode->SetItemIndex(FVars.OutputMP3Mode);
    RadioButtonConstant->SetChecked(FVars.OutputMP3CBR);
    // Both buttons of a pair are set from the one flag, so the pair agrees with the setting
    // whatever the constructor had checked.
    RadioButtonVariable->SetChecked(!FVars.OutputMP3CBR);
    ComboBoxConstant->SetItemIndex(FVars.OutputMP3CBRBitRate);
    ComboBoxMin->SetItemIndex(FVars.OutputMP3VBRBitRateMin);
    ComboBoxMax->SetItemIndex(FVars.OutputMP3VBRBitRateMax);
    RadioButtonQuality->SetChecked(FVars.OutputMP3QualityLevel);
    RadioButtonSetAverage->SetChecked(!FVars.OutputMP3QualityLevel);
    // A stored level of 2 puts the slider at 9 - 2 = 7, near the "High: 0" end.
    SetSliderValue(*ImageSliderQuality, QualityTop - FVars.OutputMP3QualityLevelValue);
    // Called directly so that the label is right even if the slider was already at this position
    // and had no change to report.
    ImageSliderQualityChange(nullptr);
    ComboBoxSetAverage->SetItemIndex(FVars.OutputMP3ABRBitRate);
    CheckBoxWriteXING->SetChecked(FVars.OutputMP3WriteXING);
    CheckBoxChecksum->SetChecked(FVars.OutputMP3Checksum);
    UpdateEnabling();
}

// The choices of the disabled branch are stored as well, so switching to a constant rate does not
// lose the variable-rate settings. The list indexes run to 13 at most and fit a Byte.
void TMp3SettingsSpecifyForm::StoreParams()
{
    FVars.OutputMP3Mode = static_cast<Byte>(ComboBoxMode->ItemIndex());
    FVars.OutputMP3CBR = RadioButtonConstant->Checked();
    FVars.OutputMP3CBRBitRate = static_cast<Byte>(ComboBoxConstant->ItemIndex());
    FVars.OutputMP3VBRBitRateMin = static_cast<Byte>(ComboBoxMin->ItemIndex());
    FVars.OutputMP3VBRBitRateMax = static_cast<Byte>(ComboBoxMax->ItemIndex());
    FVars.OutputMP3QualityLevel = RadioButtonQuality->Checked();
    // Undoes the reversal made in LoadParams: slider position 7 is stored as 2.
    FVars.OutputMP3QualityLevelValue = QualityTop - SliderValue(*ImageSliderQuality);
    FVars.OutputMP3ABRBitRate = static_cast<Byte>(ComboBoxSetAverage->ItemIndex());
    FVars.OutputMP3WriteXING = CheckBoxWriteXING->Checked();
    FVars.OutputMP3Checksum = CheckBoxChecksum->Checked();
}

void TMp3SettingsSpecifyForm::RadioButtonClick(TObject *)
{
    UpdateEnabling();
}

// Enabling has two levels: constant or variable first, then quality or average within variable. It
// reads only the radio buttons, so it can be run at any time, and FormShow runs it again when the
// dialog appears.
void TMp3SettingsSpecifyForm::UpdateEnabling()
{
    const bool variable = RadioButtonVariable->Checked();
    ComboBoxConstant->SetEnabled(RadioButtonConstant->Checked());
    // The controls inside the group box are switched one by one along with the box itself.
    for (TControl *control : std::initializer_list<TControl *>{GroupBoxVariable,
                                                               LabelMin,
                                                               ComboBoxMin,
                                                               LabelMax,
                                                               ComboBoxMax,
                                                               RadioButtonQuality,
                                                               RadioButtonSetAverage,
                                                               CheckBoxWriteXING}) {
        control->SetEnabled(variable);
    }
    // Both conditions are needed. The quality button stays checked while a constant rate is
    // chosen, and without the first test its slider and labels would stay enabled.
    const bool quality = variable && RadioButtonQuality->Checked();
    for (TControl *control :
         std::initializer_list<TControl *>{ImageSliderQuality, LabelLow, LabelHigh, LabelQuality}) {
        control->SetEnabled(quality);
    }
    ComboBoxSetAverage->SetEnabled(variable && RadioButtonSetAverage->Checked());
}

// The list just changed wins and the other one follows. With minimum 5 and maximum 3, the maximum
// moves to 5, which is table entry 6 against the minimum's entry 5.
void TMp3SettingsSpecifyForm::ComboBoxMinChange(TObject *)
{
    // Equal indexes mean a maximum one table step above the minimum.
    if (ComboBoxMax->ItemIndex() < ComboBoxMin->ItemIndex()) {
        ComboBoxMax->SetItemIndex(ComboBoxMin->ItemIndex());
    }
}

// The mirror case: lowering the maximum below the minimum pulls the minimum down to the same
// index. After either handler the indexes are ordered, so a change event raised by the adjustment
// would find nothing more to do.
void TMp3SettingsSpecifyForm::ComboBoxMaxChange(TObject *)
{
    if (ComboBoxMax->ItemIndex() < ComboBoxMin->ItemIndex()) {
        ComboBoxMin->SetItemIndex(ComboBoxMax->ItemIndex());
    }
}

// Shows the level as it will be stored, not the slider position, to match the "Low: 9" and "High:
// 0" labels.
void TMp3SettingsSpecifyForm::ImageSliderQualityChange(TObject *)
{
    LabelQuality->SetCaption(QString::number(QualityTop - SliderValue(*ImageSliderQuality)));
}
