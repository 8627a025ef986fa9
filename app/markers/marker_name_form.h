#pragma once

// The dialog that asks for the name of a new or renamed bookmark or region. OK accepts only a
// name that is not blank; the name is taken as typed.

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;
class TLabel;

class TAddRegionOrBookmarkForm : public TForm
{
    FW_CLASS(TAddRegionOrBookmarkForm, TForm)

public:
    explicit TAddRegionOrBookmarkForm(TComponent *AOwner);

    TLabel *LabelName = nullptr;
    TEdit *EditName = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

    /// Sets the caption and the label to Text.
    void SetPrompt(const QString &Text);
    QString Name() const;

    void ButtonOKClick(TObject *Sender);
};

inline constexpr char16_t SEnterNameAgain[] = u"You must enter a name. Please try again.";
