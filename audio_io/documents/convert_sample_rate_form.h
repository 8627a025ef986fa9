#pragma once

// "Convert Sample Rate": a target rate and channel count. The caller preselects the list and the
// channel item and reads them after OK.

#include "platform/fw/forms/forms.h"

class TButton;
class TComboBox;
class TGroupBox;
class TRadioGroup;

/// The channel items of GroupBoxSChannels.
inline constexpr Integer ChannelItemMono = 0;
inline constexpr Integer ChannelItemStereo = 1;

class TConvertSampleRateForm : public TForm
{
    FW_CLASS(TConvertSampleRateForm, TForm)

public:
    explicit TConvertSampleRateForm(TComponent *AOwner);

    TGroupBox *GroupBoxRate = nullptr;
    TComboBox *ComboBoxRate = nullptr;
    TRadioGroup *GroupBoxSChannels = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// Preselects the rate (by the rate-to-index rule) and Mono for one channel, else Stereo.
    void Preselect(Integer Rate, Integer Channels);
    /// The chosen rate (44100 for no choice) and channels (1 for Mono, else 2).
    Integer ChosenRate() const;
    Integer ChosenChannels() const;

    void FormShow(TObject *Sender);
};
