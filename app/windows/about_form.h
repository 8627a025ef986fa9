#pragma once

// The about window: the program's title and version, a notice and a warning.

#include "platform/fw/forms/forms.h"

class TLabel;
class TButton;

class TFormAbout : public TForm
{
    FW_CLASS(TFormAbout, TForm)

public:
    explicit TFormAbout(TComponent *AOwner);

    void FormShow(TObject *Sender);

    TLabel *labAppName = nullptr;
    TLabel *labAppVersion = nullptr;
    TLabel *labNotice = nullptr;
    TLabel *labWarning = nullptr;
    TButton *ButtonOK = nullptr;
};

/// Shows the about window centred on Owner, modally, and frees it.
void ShowAboutWindow(TCustomForm &Owner);
