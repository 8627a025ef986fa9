#pragma once

// The settings dialog of one save format: a quality preset on a slider, or (except for WMA) the
// detailed settings of the format's specify dialog, summarized in one line. One frame serves the
// four formats; what differs (caption, presets, help topic, stored keys, specify dialog, summary)
// comes from the format's entry in a table.
//
// The opener calls LoadParams before showing and StoreParams after OK (format_dialog_runner.h).

#include "audio_io/formats/internal/preset_slider.h"
#include "audio_io/formats/output_format_setup.h"
#include "platform/fw/forms/forms.h"

class TButton;
class TLabel;
class TRadioButton;

class TOutputFormatForm : public TForm
{
    FW_CLASS(TOutputFormatForm, TForm)

public:
    TOutputFormatForm(TComponent *AOwner, TSaveFormat Format, TGlobalVars &Vars = GlobalVars);

    TSaveFormat Format() const { return FFormat; }

    void LoadParams();
    void StoreParams();

    // Null in the WMA dialog, which has only the slider and its labels.
    TRadioButton *RadioButtonPresetQuality = nullptr;
    TRadioButton *RadioButtonSpecifySettings = nullptr;
    TLabel *LabelSpecifySettings = nullptr;
    TButton *ButtonConfigure = nullptr;

    TLabel *LabelLowQuality = nullptr;
    TPresetSlider *ImageSliderPreset = nullptr;
    TLabel *LabelHighQuality = nullptr;
    TLabel *LabelPresetQuality1 = nullptr;
    TLabel *LabelPresetQuality2 = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;

    void FormShow(TObject *Sender);
    void RadioButtonPresetQualityClick(TObject *Sender);
    void ImageSliderPresetChange(TObject *Sender);
    void ButtonConfigureClick(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);

private:
    bool HasSpecify() const { return RadioButtonSpecifySettings != nullptr; }
    void ShowSummary();

    TSaveFormat FFormat;
    TGlobalVars &FVars;
};

/// The four dialogs under their own names.
class TWaveFormatForm final : public TOutputFormatForm
{
public:
    explicit TWaveFormatForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars)
        : TOutputFormatForm(AOwner, TSaveFormat::Wav, Vars)
    {}
};

class TMp3FormatForm final : public TOutputFormatForm
{
public:
    explicit TMp3FormatForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars)
        : TOutputFormatForm(AOwner, TSaveFormat::Mp3, Vars)
    {}
};

class TOGGFormatForm final : public TOutputFormatForm
{
public:
    explicit TOGGFormatForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars)
        : TOutputFormatForm(AOwner, TSaveFormat::Ogg, Vars)
    {}
};

class TWMAFormatForm final : public TOutputFormatForm
{
public:
    explicit TWMAFormatForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars)
        : TOutputFormatForm(AOwner, TSaveFormat::Wma, Vars)
    {}
};
