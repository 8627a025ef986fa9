#pragma once

// "Configure MP3 Settings": channel mode, constant or variable bit rate (bounded by a minimum and
// a maximum, driven by a quality level or an average rate), the XING header and checksums.

#include "audio_io/formats/format_specify_form.h"
#include "audio_io/formats/internal/preset_slider.h"

class TCheckBox;
class TComboBox;
class TGroupBox;
class TLabel;
class TRadioButton;

class TMp3SettingsSpecifyForm : public TFormatSpecifyForm
{
    FW_CLASS(TMp3SettingsSpecifyForm, TFormatSpecifyForm)

public:
    explicit TMp3SettingsSpecifyForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars);

    void LoadParams() override;
    void StoreParams() override;

    TComboBox *ComboBoxMode = nullptr;
    TRadioButton *RadioButtonConstant = nullptr;
    TRadioButton *RadioButtonVariable = nullptr;
    TComboBox *ComboBoxConstant = nullptr;
    TGroupBox *GroupBoxVariable = nullptr;
    TLabel *LabelMin = nullptr;
    TComboBox *ComboBoxMin = nullptr;
    TLabel *LabelMax = nullptr;
    TComboBox *ComboBoxMax = nullptr;
    TRadioButton *RadioButtonQuality = nullptr;
    TRadioButton *RadioButtonSetAverage = nullptr;
    TPresetSlider *ImageSliderQuality = nullptr;
    TLabel *LabelLow = nullptr;
    TLabel *LabelHigh = nullptr;
    TLabel *LabelQuality = nullptr;
    TComboBox *ComboBoxSetAverage = nullptr;
    TCheckBox *CheckBoxWriteXING = nullptr;
    TCheckBox *CheckBoxChecksum = nullptr;

    void RadioButtonClick(TObject *Sender);
    void ComboBoxMinChange(TObject *Sender);
    void ComboBoxMaxChange(TObject *Sender);
    void ImageSliderQualityChange(TObject *Sender);

protected:
    void UpdateEnabling() override;
};
