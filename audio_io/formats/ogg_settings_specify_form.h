/*
 * A specify form that the OGG row of the output dialog's table creates and that is then driven
 * through its base class, TFormatSpecifyForm. TOutputFormatForm calls LoadParams before running it
 * as a modal dialog, and StoreParams only when it ends with mrOk.
 */
#pragma once

// "Configure OGG Settings": channel mode, and an average bit rate or a variable quality.

#include "audio_io/formats/format_specify_form.h"
#include "audio_io/formats/internal/preset_slider.h"

class TComboBox;
class TLabel;
class TRadioButton;
class TRadioGroup;

class TOGGSettingsSpecifyForm : public TFormatSpecifyForm
{
    FW_CLASS(TOGGSettingsSpecifyForm, TFormatSpecifyForm)

public:
    explicit TOGGSettingsSpecifyForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars);

    void LoadParams() override;
    void StoreParams() override;

    TRadioGroup *GroupBoxMode = nullptr;
    TRadioButton *RadioButtonAverage = nullptr;
    TComboBox *ComboBoxSetAverage = nullptr;
    TRadioButton *RadioButtonVariable = nullptr;
    TLabel *LabelLowQuality = nullptr;
    TPresetSlider *ImageSliderQuality = nullptr;
    TLabel *LabelHighQuality = nullptr;
    TLabel *LabelQuality = nullptr;

    void RadioButtonClick(TObject *Sender);
    void ImageSliderQualityChange(TObject *Sender);

protected:
    void UpdateEnabling() override;
};
