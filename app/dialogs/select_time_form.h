#pragma once

// "Set Selection": the selection's start, end and length as time texts. A box is committed when it
// is left: a text that is no time returns to what the box held when it was entered, and the range
// is kept inside the document with the start before the end. The opener fills the initial values
// before showing and reads StartMs and EndMs after OK.

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;

class TSelectSpecifiedTimeForm : public TForm
{
    FW_CLASS(TSelectSpecifiedTimeForm, TForm)

public:
    explicit TSelectSpecifiedTimeForm(TComponent *AOwner);

    Integer InitialStartMs = 0;
    Integer InitialEndMs = 0;
    Integer DocumentLengthMs = 0;
    /// Set by the opener; the dialog does not use it.
    Integer CursorMs = 0;
    Integer StartMs = 0;
    Integer EndMs = 0;
    QString SavedStartText;
    QString SavedEndText;
    QString SavedLengthText;

    TEdit *EditStart = nullptr;
    TEdit *EditEnd = nullptr;
    TEdit *EditLength = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    void FormShow(TObject *Sender);
    void EditStartEnter(TObject *Sender);
    void EditEndEnter(TObject *Sender);
    void EditLengthEnter(TObject *Sender);
    void EditStartExit(TObject *Sender);
    void EditEndExit(TObject *Sender);
    void EditLengthExit(TObject *Sender);
    void ButtonOKClick(TObject *Sender);
    /// EditLength := the time text of EndMs - StartMs.
    void ShowLengthText();
};
