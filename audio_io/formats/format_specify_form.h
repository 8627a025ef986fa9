#pragma once

// The frame of the three dialogs that specify a format in detail: OK and Cancel, the hint-font
// substitution on show, and LoadParams / StoreParams over the detailed "Output..." settings. The
// opener calls LoadParams before showing and StoreParams after OK; StoreParams writes the
// settings at once.

#include "platform/fw/forms/forms.h"
#include "program/settings/global_vars.h"

class TButton;
class TFormBuilder;

class TFormatSpecifyForm : public TForm
{
    FW_CLASS(TFormatSpecifyForm, TForm)

public:
    TFormatSpecifyForm(TComponent *AOwner, TGlobalVars &Vars);

    virtual void LoadParams() = 0;
    virtual void StoreParams() = 0;

    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;

protected:
    /// The caption, the size and the two buttons in the lower right corner.
    void BuildFrame(TFormBuilder &Build,
                    const QString &Caption,
                    Integer ClientWidth,
                    Integer ClientHeight);
    /// The enabling rules; also run on show.
    virtual void UpdateEnabling() {}

    TGlobalVars &FVars;

private:
    void FormShow(TObject *Sender);
};
