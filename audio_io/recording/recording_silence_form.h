#pragma once

// The settings of recording without silence: the attack and release levels (dB) and times (ms).

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;
class TGroupBox;
class TLabel;
struct TGlobalVars;

class TRecordingWithoutSilenceForm : public TForm
{
    FW_CLASS(TRecordingWithoutSilenceForm, TForm)

public:
    explicit TRecordingWithoutSilenceForm(TComponent *AOwner);

    TGroupBox *gbAttack = nullptr;
    TLabel *lblAttackTime = nullptr;
    TEdit *EditAttackTime = nullptr;
    TLabel *labms4 = nullptr;
    TLabel *lblAttackLevel = nullptr;
    TEdit *EditAttackLevel = nullptr;
    TLabel *labdb4 = nullptr;
    TGroupBox *gbRelease = nullptr;
    TLabel *lblReleaseLevel = nullptr;
    TEdit *EditReleaseLevel = nullptr;
    TLabel *labdb3 = nullptr;
    TLabel *lblReleaseTime = nullptr;
    TEdit *EditReleaseTime = nullptr;
    TLabel *labms3 = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;

    /// The stored values into the edits.
    void LoadParams(const TGlobalVars &Settings);
    /// The edits into the stored values (all of them checked on OK).
    void StoreParams(TGlobalVars &Settings);

    void FormShow(TObject *Sender);
    void EditAttackLevelKeyPress(TObject *Sender, QChar &Key);
    void EditReleaseLevelKeyPress(TObject *Sender, QChar &Key);
    void ButtonOKClick(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);

private:
    /// The key filter of a level edit: digits, backspace, Enter and "."; "-" only where a sign
    /// may stand. Other keys are dropped with a beep.
    void FilterLevelKey(TEdit *Edit, QChar &Key);
    /// Whether the edit's integer lies in Min..Max; otherwise it gets the focus and the message
    /// is shown. Text that is no integer raises EConvertError.
    bool CheckRange(TEdit *Edit, Integer Min, Integer Max, const QString &Message);
};
