/*
 * Lays out the common part of the marker prompts in a fixed client area and returns the controls
 * it made, so that a dialog can keep them, add its own field and then finish the builder itself.
 */
#include "app/markers/prompt_frame.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/dialog_controls.h"

TPromptParts BuildPromptFrame(TFormBuilder &Build,
                              TForm *Form,
                              const QString &Caption,
                              const QString &LabelName,
                              const QString &LabelText,
                              const TNotifyEvent &OkClick)
{
    SetupDialogForm(
        *Form,
        {.Caption = Caption, .ClientWidth = 321, .ClientHeight = 96, .Position = poDesigned});

    TPromptParts parts;
    parts.Label = Build.Add<TLabel>(LabelName);
    // 12 + 297 = 309 leaves a margin of 12 in the width of 321, in line with PromptFieldBounds.
    parts.Label->SetBounds(12, 10, 297, 13);
    parts.Label->SetCaption(LabelText);

    const TOkCancelButtons buttons = AddOkCancelButtons(Build, {153, 62}, OkClick);
    parts.ButtonOK = buttons.ButtonOK;
    parts.ButtonCancel = buttons.ButtonCancel;
    return parts;
}
