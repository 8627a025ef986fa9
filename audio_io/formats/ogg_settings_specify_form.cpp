/*
 * Builds the OGG settings dialog and moves its choices between the controls and the stored
 * settings. A file is described by a channel mode and either an average bit rate or a variable
 * rate with a quality percentage. LoadParams fills the controls and ends in UpdateEnabling, which
 * greys the unused branch and refreshes the percentage; StoreParams copies the controls back.
 */
#include "audio_io/formats/ogg_settings_specify_form.h"

#include "audio_io/formats/output_format_setup.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/forms/dialog_controls.h"

TOGGSettingsSpecifyForm::TOGGSettingsSpecifyForm(TComponent *AOwner, TGlobalVars &Vars)
    : TFormatSpecifyForm(AOwner, Vars)
{
    TFormBuilder build(this);
    BuildFrame(build, QStringLiteral("Configure OGG Settings"), 340, 236);
    const TNotifyEvent radioClick(this, &TOGGSettingsSpecifyForm::RadioButtonClick);

    GroupBoxMode = build.Add<TRadioGroup>(QStringLiteral("GroupBoxMode"));
    GroupBoxMode->SetCaption(QStringLiteral("Mode"));
    GroupBoxMode->SetBounds(12, 8, 316, 44);
    GroupBoxMode->SetColumns(2);
    // The order matters: the item index is stored as OutputOGGMode, and OggSettingsSummary reads 0
    // as Stereo and anything else as Mono.
    GroupBoxMode->Items()->Add(QStringLiteral("Stereo"));
    GroupBoxMode->Items()->Add(QStringLiteral("Mono"));
    GroupBoxMode->SetItemIndex(0);

    RadioButtonAverage = build.Add<TRadioButton>(QStringLiteral("RadioButtonAverage"));
    RadioButtonAverage->SetCaption(QStringLiteral("&Average Bit Rate:"));
    RadioButtonAverage->SetBounds(12, 66, 130, 17);
    RadioButtonAverage->OnClick = radioClick;
    ComboBoxSetAverage = build.Add<TComboBox>(QStringLiteral("ComboBoxSetAverage"));
    ComboBoxSetAverage->SetStyle(csDropDownList);
    ComboBoxSetAverage->SetBounds(150, 64, 120, 21);
    // Items are added in table order, so the item index is the same index OggAbrKbps takes and
    // OutputOGGABRBitRate keeps.
    for (Integer i = 0; i < 7; ++i) {
        ComboBoxSetAverage->Items()->Add(QString::number(OggAbrKbps(i)) + QStringLiteral(" kbps"));
    }
    ComboBoxSetAverage->SetItemIndex(4);

    RadioButtonVariable = build.Add<TRadioButton>(QStringLiteral("RadioButtonVariable"));
    RadioButtonVariable->SetCaption(QStringLiteral("&Variable Bit Rate"));
    RadioButtonVariable->SetBounds(12, 98, 130, 17);
    RadioButtonVariable->SetChecked(true);
    RadioButtonVariable->OnClick = radioClick;
    LabelLowQuality = AddDialogLabel(
        build, QStringLiteral("LabelLowQuality"), QStringLiteral("Low Quality"), 12, 130);
    ImageSliderQuality = build.Add<TPresetSlider>(QStringLiteral("ImageSliderQuality"));
    ImageSliderQuality->SetBounds(80, 124, 180, 28);
    // The quality is stored just as the slider gives it, 1 to 100 with the best on the right, so
    // there is no reversal as in the MP3 dialog. With a hundred steps it uses the smooth style,
    // which draws no ticks.
    SetSliderRange(*ImageSliderQuality, 1, 100, true);
    SetSliderValue(*ImageSliderQuality, 60);
    ImageSliderQuality->OnChange
        = TNotifyEvent(this, &TOGGSettingsSpecifyForm::ImageSliderQualityChange);
    LabelHighQuality = AddDialogLabel(
        build, QStringLiteral("LabelHighQuality"), QStringLiteral("High Quality"), 266, 130);
    LabelQuality = AddDialogLabel(build, QStringLiteral("LabelQuality"), QString(), 160, 156);
    build.Finish();
}

// The slider must be set before UpdateEnabling, which writes the percentage label from its
// position.
void TOGGSettingsSpecifyForm::LoadParams()
{
    GroupBoxMode->SetItemIndex(FVars.OutputOGGMode);
    RadioButtonAverage->SetChecked(FVars.OutputOGGABR);
    RadioButtonVariable->SetChecked(!FVars.OutputOGGABR);
    ComboBoxSetAverage->SetItemIndex(FVars.OutputOGGABRBitRate);
    SetSliderValue(*ImageSliderQuality, FVars.OutputOGGQualityValue);
    UpdateEnabling();
}

// Both branches are stored whichever is selected, so the average rate and the quality each survive
// a switch to the other.
void TOGGSettingsSpecifyForm::StoreParams()
{
    FVars.OutputOGGMode = static_cast<Byte>(GroupBoxMode->ItemIndex());
    FVars.OutputOGGABR = RadioButtonAverage->Checked();
    FVars.OutputOGGABRBitRate = static_cast<Byte>(ComboBoxSetAverage->ItemIndex());
    FVars.OutputOGGQualityValue = SliderValue(*ImageSliderQuality);
}

void TOGGSettingsSpecifyForm::RadioButtonClick(TObject *)
{
    UpdateEnabling();
}

// Each branch follows its own radio button, and the group box with the channel mode stays enabled
// for both.
void TOGGSettingsSpecifyForm::UpdateEnabling()
{
    ComboBoxSetAverage->SetEnabled(RadioButtonAverage->Checked());
    const bool variable = RadioButtonVariable->Checked();
    for (TControl *control : std::initializer_list<TControl *>{
             LabelLowQuality, ImageSliderQuality, LabelHighQuality, LabelQuality}) {
        control->SetEnabled(variable);
    }
    // Refreshing the label here covers loading and showing, so LoadParams needs no call of its
    // own.
    ImageSliderQualityChange(nullptr);
}

void TOGGSettingsSpecifyForm::ImageSliderQualityChange(TObject *)
{
    // Only %1 is a place marker; the last percent sign is kept, so position 60 shows "60%".
    LabelQuality->SetCaption(QStringLiteral("%1%").arg(SliderValue(*ImageSliderQuality)));
}
