/*
 * Builds one small dialog from a prompt record and uses it for two questions, a repeat count and a
 * silence time. The constructor lays out the label, box and buttons, showing the form applies the
 * font and the digits-only style, and OK closes it once the text converts. EditSilenceTime runs
 * the silence variant modally and writes the caller's variable on OK alone.
 */
#include "app/dialogs/number_prompt_form.h"

#include "app/dialogs/number_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "program/forms/dialog_controls.h"

namespace {

// The box takes one character, so the digits that can be typed give 0 to 9.
constexpr TNumberPrompt RepeatLoopPrompt
    = {u"Repeat Loop", u"EditRepeatTimes", u"&Repeat number of times:", 1, u"1"};
// Six digits reach 999999 ms at most, which fits an Integer easily.
constexpr TNumberPrompt InsertSilencePrompt
    = {u"Insert Silence", u"EditSilenceTime", u"Silence &Time (ms):", 6, u"0"};

} // namespace

TNumberPromptForm::TNumberPromptForm(TComponent *AOwner, const TNumberPrompt &Prompt)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QString::fromUtf16(Prompt.Caption), 240, 84, bsSingle);
    LabelValue = AddDialogLabel(
        build, QStringLiteral("LabelValue"), QString::fromUtf16(Prompt.Label), 12, 16);
    EditValue = build.Add<TEdit>(QString::fromUtf16(Prompt.EditName));
    EditValue->SetBounds(150, 12, 78, 21);
    EditValue->SetMaxLength(Prompt.MaxLength);
    EditValue->SetText(QString::fromUtf16(Prompt.DesignText));
    LabelValue->SetFocusControl(EditValue);
    // With mrNone the button does not close the form by itself; ButtonOKClick sets mrOk after the
    // text has converted.
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrNone, 72, 48);
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = TNotifyEvent(this, &TNumberPromptForm::ButtonOKClick);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 153, 48);
    OnShow = TNotifyEvent(this, &TNumberPromptForm::FormShow);
    build.Finish();
}

Integer TNumberPromptForm::Value() const
{
    Integer value = 0;
    // The result can be ignored after OK, because ButtonOKClick has already converted the same
    // text.
    ReadNumberBox(EditValue, value);
    return value;
}

void TNumberPromptForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    MakeDigitsOnly(EditValue);
}

void TNumberPromptForm::ButtonOKClick(TObject *)
{
    Integer value = 0;
    if (RequireNumberBox(*this, EditValue, value)) {
        SetModalResult(mrOk);
    }
}

TRepeatLoopForm::TRepeatLoopForm(TComponent *AOwner)
    : TNumberPromptForm(AOwner, RepeatLoopPrompt)
{}

TInsertSilenceForm::TInsertSilenceForm(TComponent *AOwner)
    : TNumberPromptForm(AOwner, InsertSilencePrompt)
{}

bool EditSilenceTime(Integer &Milliseconds, TCustomForm &Owner)
{
    TOwnedPtr<TInsertSilenceForm> dialog(new TInsertSilenceForm(&Owner));
    dialog->SetPosition(poOwnerFormCenter);
    // Replaces the prompt's design text with the caller's current time before the dialog appears.
    dialog->EditValue->SetText(QString::number(Milliseconds));
    if (RunModalDialog(*dialog) != mrOk) {
        return false;
    }
    Milliseconds = dialog->Value();
    return true;
}
