#include "audio_io/formats/format_specify_form.h"

#include "platform/fw/stdctrls/buttons.h"
#include "program/forms/dialog_controls.h"

TFormatSpecifyForm::TFormatSpecifyForm(TComponent *AOwner, TGlobalVars &Vars)
    : TForm(AOwner)
    , FVars(Vars)
{}

void TFormatSpecifyForm::BuildFrame(TFormBuilder &Build,
                                    const QString &Caption,
                                    Integer ClientWidth,
                                    Integer ClientHeight)
{
    SetupDialogForm(*this, Caption, ClientWidth, ClientHeight);
    // The title shows whole in the desktop's title font, which writes "Configure Wave Settings"
    // wider than the dialog's designed width; OK and Cancel keep to the right edge.
    const Integer width = std::max(ClientWidth, CaptionClientWidth());
    SetClientWidth(width);
    const Integer top = ClientHeight - 33;
    ButtonOK = AddDialogButton(
        Build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, width - 164, top);
    ButtonCancel = AddDialogButton(Build,
                                   QStringLiteral("ButtonCancel"),
                                   QStringLiteral("&Cancel"),
                                   mrCancel,
                                   width - 83,
                                   top);
    OnShow = TNotifyEvent(this, &TFormatSpecifyForm::FormShow);
}

void TFormatSpecifyForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    UpdateEnabling();
}
