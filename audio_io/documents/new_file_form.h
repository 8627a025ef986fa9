#pragma once

// "New Sample": the sample rate and channels of a new document. The caller preselects the list
// index and the channel button and reads them after OK.

#include "platform/fw/forms/forms.h"

class TButton;
class TComboBox;
class TRadioButton;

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
