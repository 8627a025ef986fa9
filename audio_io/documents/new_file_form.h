#pragma once

// "New Sample": the sample rate and channels of a new document. New File asks it remembering the
// last choice (ChooseNewFileFormat); Record and Text to Speech ask it plainly (AskNewFileFormat).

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

/// New File's question: the dialog centred over Owner, preselected with the
/// last choice ("DefNewFileSampleRate", "DefNewFileChannels"; the designed 44100 Hz stereo where
/// they hold no choice). On OK the chosen rate and channels replace SampleRate and Channels
/// (which keep what they held where the dialog chose nothing) and become the last choice; false
/// when the dialog was cancelled, with nothing changed.
bool ChooseNewFileFormat(TCustomForm &Owner,
                         TGlobalVars &Vars,
                         Integer &SampleRate,
                         Integer &Channels);

/// Record's and Text to Speech's question: the dialog centred over Owner at its designed 44100 Hz
/// stereo. On OK the chosen rate and channels replace SampleRate and Channels; nothing is
/// remembered, so New File keeps its own last choice. False when the dialog was cancelled.
bool AskNewFileFormat(TCustomForm &Owner, Integer &SampleRate, Integer &Channels);
