/*
 * Declares a dialog whose outcome is its modal result together with the selected row of its list.
 */
#pragma once

// The command picker of the batch converter: the commands in their order, one to pick.

#include "platform/fw/forms/forms.h"

class TAction;
class TActionList;
class TButton;
class TLabel;
class TListBox;

class TAddCommandForm : public TForm
{
    FW_CLASS(TAddCommandForm, TForm)

public:
    explicit TAddCommandForm(TComponent *AOwner);

    TLabel *LabelCommand = nullptr;
    // Row i holds the command whose TBatchCommandKind value is i, so sorting or filtering the rows
    // would break the link between row and command.
    TListBox *ListBoxCommand = nullptr;
    TButton *ButtonAdd = nullptr;
    TButton *ButtonCancel = nullptr;
    TButton *ButtonHelp = nullptr;
    TActionList *ActionList = nullptr;
    TAction *ActionAdd = nullptr;
    TAction *ActionCancel = nullptr;
    TAction *ActionHelp = nullptr;

    void ActionListUpdate(TBasicAction *Action, bool &Handled);
    void ActionAddExecute(TObject *Sender);
    void ActionCancelExecute(TObject *Sender);
    void ActionHelpExecute(TObject *Sender);
    void ListBoxCommandDblClick(TObject *Sender);
};
