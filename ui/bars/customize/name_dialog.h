#pragma once

// The small modal dialog that asks for a toolbar or category name: OK only while a name is typed,
// and for toolbars no name another toolbar already has.

#include "platform/fw/forms/forms.h"

class TButton;
class TEdit;
class TLabel;
class TqxBar;
class TqxBarManager;

class TqxBarNameEd : public TForm
{
    FW_CLASS(TqxBarNameEd, TForm)

public:
    explicit TqxBarNameEd(TComponent *AOwner);

    TLabel *LName = nullptr;
    TEdit *EName = nullptr;
    TButton *BOK = nullptr;
    TButton *BCancel = nullptr;

    bool IsCategory = false;
    TqxBarManager *BarManager = nullptr;
    /// The toolbar being renamed (its own caption is no clash).
    TqxBar *EditedBar = nullptr;

private:
    void ENameChange(TObject *Sender);
    void FormCloseQuery(TObject *Sender, bool &CanClose);
};

/// The name dialog: AMode for a toolbar 0 add, 1 rename; for a category 0 add, 1 insert,
/// 2 rename. True with the typed name in AName when OK closed it.
bool ShowNameDialog(
    QString &AName, bool AIsCategory, Integer AMode, TqxBarManager *AManager, TqxBar *ABar);
