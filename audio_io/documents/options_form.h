#pragma once

// "Options": what a new file asks for, the default rate and channels, the working folder, the
// play options, and deleting the recent-files list. LoadParams and StoreParams move the "OP_"
// settings; the default rate and channels and the working folder are written the moment their own
// dialogs succeed, whatever the options dialog ends with.

#include "platform/fw/forms/forms.h"
#include "program/settings/global_vars.h"

#include <functional>

class TButton;
class TCheckBox;
class TEdit;
class TFormBuilder;
class TGroupBox;
class TPageControl;
class TRadioButton;
class TTabSheet;

class TOptionsForm : public TForm
{
    FW_CLASS(TOptionsForm, TForm)

public:
    explicit TOptionsForm(TComponent *AOwner, TGlobalVars &Vars = GlobalVars);

    void LoadParams();
    void StoreParams();

    /// Empties the recent-files list and its file; the main window fills it in.
    std::function<void()> ClearRecentFiles;

    TPageControl *PageControl = nullptr;
    TTabSheet *TabSheetGeneral = nullptr;
    TTabSheet *TabSheetProcessing = nullptr;
    TRadioButton *RadioButtonPrompt = nullptr;
    TRadioButton *RadioButtonUseDefault = nullptr;
    TButton *ButtonSetDefault = nullptr;
    TButton *ButtonDeleteRecent = nullptr;
    TRadioButton *RadioButtonUseDefaultFolder = nullptr;
    TRadioButton *RadioButtonUseSpecifiedFolder = nullptr;
    TEdit *EditFolder = nullptr;
    TButton *ButtonFolder = nullptr;
    TCheckBox *CheckBoxPlayAfterOpen = nullptr;
    TCheckBox *CheckBoxPlayAfterEdit = nullptr;
    TCheckBox *CheckBoxPlayAfterBookbark = nullptr;
    TCheckBox *CheckBoxPlayAfterRegion = nullptr;
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;

    void FormShow(TObject *Sender);
    void RadioButtonPromptClick(TObject *Sender);
    void RadioButtonUseDefaultFolderClick(TObject *Sender);
    void ButtonSetDefaultClick(TObject *Sender);
    void ButtonFolderClick(TObject *Sender);
    void ButtonDeleteRecentClick(TObject *Sender);
    void ButtonHelpClick(TObject *Sender);

private:
    TGroupBox *AddGroup(TFormBuilder &Build,
                        const QString &Name,
                        const QString &Caption,
                        TTabSheet *Page,
                        TRect Bounds);

    TGlobalVars &FVars;
};
