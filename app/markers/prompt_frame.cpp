#include "app/markers/prompt_frame.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"

void AddDialogButtons(TFormBuilder &Build, TPoint At, bool OkDecides, TPromptParts &Parts)
{
    Parts.ButtonOK = Build.Add<TButton>(QStringLiteral("ButtonOK"));
    Parts.ButtonOK->SetCaption(QStringLiteral("&OK"));
    Parts.ButtonOK->SetBounds(At.X, At.Y, 75, 25);
    Parts.ButtonOK->SetDefault(true);
    if (!OkDecides) {
        Parts.ButtonOK->SetModalResult(mrOk);
    }
    Parts.ButtonCancel = Build.Add<TButton>(QStringLiteral("ButtonCancel"));
    Parts.ButtonCancel->SetCaption(QStringLiteral("&Cancel"));
    Parts.ButtonCancel->SetBounds(At.X + 81, At.Y, 75, 25);
    Parts.ButtonCancel->SetModalResult(mrCancel);
    Parts.ButtonCancel->SetCancel(true);
}

TPromptParts BuildPromptFrame(TFormBuilder &Build,
                              TForm *Form,
                              const QString &LabelName,
                              const QString &LabelText,
                              bool OkDecides)
{
    Form->SetBorderStyle(bsDialog);
    Form->SetClientWidth(321);
    Form->SetClientHeight(96);
    Form->Font()->SetName(QStringLiteral("Tahoma"));
    Form->Font()->SetSize(8);

    TPromptParts parts;
    parts.Label = Build.Add<TLabel>(LabelName);
    parts.Label->SetBounds(12, 10, 297, 13);
    parts.Label->SetCaption(LabelText);

    AddDialogButtons(Build, {153, 62}, OkDecides, parts);
    return parts;
}
