/*
 * Shows the batch commands in a list and ends the dialog with mrOk or mrCancel. The buttons work
 * through actions: ActionListUpdate enables Add only while a row is selected, and a double click
 * on the list takes the same path as Add. The dialog does not hand over the chosen command itself;
 * it stays readable as the selected row of ListBoxCommand.
 */
#include "audio_io/batch/add_command_form.h"

#include "audio_io/batch/batch_command.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "program/forms/dialog_controls.h"
#include "program/shared/html_help.h"

TAddCommandForm::TAddCommandForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Add Command"), 300, 316, bsSingle);

    LabelCommand = build.Add<TLabel>(QStringLiteral("LabelCommand"));
    LabelCommand->SetBounds(8, 8, 284, 14);
    LabelCommand->SetCaption(QStringLiteral("Select command(s) to add to the Command list."));
    ListBoxCommand = build.Add<TListBox>(QStringLiteral("ListBoxCommand"));
    ListBoxCommand->SetBounds(8, 28, 284, 244);
    // Rows are added in the order of the enum values, so row i stands for the kind with value i.
    // The text carries two leading spaces and is not the bare command name, so identify a command
    // by its row.
    for (Integer i = 0; i < BatchCommandCount; ++i) {
        ListBoxCommand->Items()->Add(QStringLiteral("  ")
                                     + BatchCommandName(static_cast<TBatchCommandKind>(i)));
    }
    ListBoxCommand->OnDblClick = TNotifyEvent(this, &TAddCommandForm::ListBoxCommandDblClick);

    ActionList = build.Add<TActionList>(QStringLiteral("ActionList"));
    ActionList->OnUpdate = TActionEvent(this, &TAddCommandForm::ActionListUpdate);
    // Takes the handler as a member pointer, so each action is made, put in ActionList and bound
    // to this form in one step.
    auto action
        = [&](const char *Name, const char *Caption, void (TAddCommandForm::*Execute)(TObject *)) {
              TAction *made = build.Add<TAction>(QString::fromLatin1(Name));
              made->SetActionList(ActionList);
              made->SetCaption(QString::fromLatin1(Caption));
              made->OnExecute = TNotifyEvent(this, Execute);
              return made;
          };
    ActionAdd = action("ActionAdd", "Add", &TAddCommandForm::ActionAddExecute);
    ActionCancel = action("ActionCancel", "Cancel", &TAddCommandForm::ActionCancelExecute);
    ActionHelp = action("ActionHelp", "Help", &TAddCommandForm::ActionHelpExecute);
    ActionHelp->SetShortCut(ShortCut(VK_F1, TShiftState{}));

    // The buttons get no caption or click handler of their own; both come from the action set on
    // them.
    ButtonAdd = build.Add<TButton>(QStringLiteral("ButtonAdd"));
    ButtonAdd->SetBounds(56, 282, 75, 25);
    ButtonAdd->SetAction(ActionAdd);
    ButtonAdd->SetDefault(true);
    ButtonCancel = build.Add<TButton>(QStringLiteral("ButtonCancel"));
    ButtonCancel->SetBounds(136, 282, 75, 25);
    ButtonCancel->SetAction(ActionCancel);
    ButtonCancel->SetCancel(true);
    ButtonHelp = build.Add<TButton>(QStringLiteral("ButtonHelp"));
    ButtonHelp->SetBounds(216, 282, 75, 25);
    ButtonHelp->SetAction(ActionHelp);
    build.Finish();
}

void TAddCommandForm::ActionListUpdate(TBasicAction *, bool &Handled)
{
    // ItemIndex is negative while nothing is selected.
    ActionAdd->SetEnabled(ListBoxCommand->ItemIndex() >= 0);
    Handled = true;
}

void TAddCommandForm::ActionAddExecute(TObject *)
{
    // Checked again here because a double click calls this method directly, without regard to
    // whether ActionAdd is enabled.
    if (ListBoxCommand->ItemIndex() >= 0) {
        SetModalResult(mrOk);
    }
}

void TAddCommandForm::ActionCancelExecute(TObject *)
{
    SetModalResult(mrCancel);
}

void TAddCommandForm::ActionHelpExecute(TObject *)
{
    ShowHtmlHelp(Handle(), HelpTopicAddress(QStringLiteral("Effects")), HH_DISPLAY_TOPIC, 0);
}

void TAddCommandForm::ListBoxCommandDblClick(TObject *)
{
    ActionAddExecute(this);
}
