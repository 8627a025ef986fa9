/*
 * The form fills its controls from the settings in LoadParams and writes them back in StoreParams;
 * TOutputFormatForm calls the first before the modal run and the second only after mrOk.
 */
#pragma once

// "Configure Wave Settings": the WAV sample rate, bit depth and channel mode.

#include "audio_io/formats/format_specify_form.h"

class TComboBox;
class TGroupBox;
class TRadioButton;

class TWaveFormatSpecifyForm : public TFormatSpecifyForm
{
    FW_CLASS(TWaveFormatSpecifyForm, TFormatSpecifyForm)

public:
    explicit TWaveFormatSpecifyForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars);

    void LoadParams() override;
    void StoreParams() override;

    TComboBox *ComboBoxSampleRate = nullptr;
    TComboBox *ComboBoxBitDepth = nullptr;
    TGroupBox *GroupBoxChannels = nullptr;
    TRadioButton *RadioButtonStereo = nullptr;
    TRadioButton *RadioButtonMono = nullptr;
};
