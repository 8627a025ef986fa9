#pragma once

// "Paste Mix": the levels of the selected audio and of the mixed-in audio, and what happens when
// the mixed-in audio is longer than the selection. OK keeps the dialog open while a level is no
// number or above 100.

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;
class TGroupBox;
class TRadioButton;

class TPasteMixForm : public TForm
{
    FW_CLASS(TPasteMixForm, TForm)

public:
    explicit TPasteMixForm(TComponent *AOwner);

    TGroupBox *GroupBoxVolume = nullptr;
    TEdit *EditSelectPart = nullptr;
    TEdit *EditAudioInBuffer = nullptr;
    TGroupBox *GroupBoxLonger = nullptr;
    TRadioButton *RadioButtonIncreaseSelection = nullptr;
    TRadioButton *RadioButtonInsertSilence = nullptr;
    TButton *btnOK = nullptr;
    TButton *btnCancel = nullptr;
    TButton *btnHelp = nullptr;

    void FormShow(TObject *Sender);
    void btnOKClick(TObject *Sender);
    void btnHelpClick(TObject *Sender);
};
