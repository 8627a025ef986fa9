#pragma once

// "New Sample": the sample rate and channels of a new document, and the one question every
// command that makes a new document asks through it (ChooseNewFileFormat).

#include "platform/fw/forms/forms.h"

class TButton;
class TComboBox;
class TCustomForm;
class TRadioButton;
struct TGlobalVars;

class TNewFileForm : public TForm
{
    FW_CLASS(TNewFileForm, TForm)

public:
    explicit TNewFileForm(TComponent *AOwner);

    TComboBox *cbSampleRate = nullptr;
    TRadioButton *rbStereo = nullptr;
    TRadioButton *rbMono = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;

    void FormShow(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);
};

/// Asks for the format of a new document: the dialog centred over Owner, preselected with the
/// last choice ("DefNewFileSampleRate", "DefNewFileChannels"; the designed 44100 Hz stereo where
/// they hold no choice). On OK the chosen rate and channels replace SampleRate and Channels
/// (which keep what they held where the dialog chose nothing) and become the last choice; false
/// when the dialog was cancelled, with nothing changed.
bool ChooseNewFileFormat(TCustomForm &Owner,
                         TGlobalVars &Vars,
                         Integer &SampleRate,
                         Integer &Channels);
