/*
 * Asks for two mixing levels in percent and for one of two ways to treat mixed audio that outlasts
 * the selection. The constructor builds the controls with their defaults, and showing the form
 * makes both level boxes digits-only. OK checks the boxes in turn and closes the form when both
 * pass. The checked numbers are not stored, so the text of the boxes and the radio buttons remain
 * the dialog's result.
 */
#include "app/dialogs/paste_mix_form.h"

#include "app/dialogs/number_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "program/forms/dialog_controls.h"

namespace {

// The limit is inclusive: 100 is accepted and 101 is refused.
constexpr Integer MaxLevel = 100;

} // namespace

TPasteMixForm::TPasteMixForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Paste Mix"), 300, 210, bsSingle);
    GroupBoxVolume = build.Add<TGroupBox>(QStringLiteral("GroupBoxVolume"));
    GroupBoxVolume->SetCaption(QStringLiteral("&Mix Volume"));
    GroupBoxVolume->SetBounds(8, 8, 284, 76);
    // Makes one label and box pair inside the volume group. The label sits 4 below the top of the
    // box to line up with its text, so a Top of 18 puts the label at 22. Name must differ for each
    // call, as it names the box and, with "Label" in front, the label.
    const auto level = [&](const QString &Name, const QString &Label, Integer Top) {
        TLabel *label = AddDialogLabel(
            build, QStringLiteral("Label") + Name, Label, 12, Top + 4, GroupBoxVolume);
        auto *edit = build.Add<TEdit>(Name, GroupBoxVolume);
        edit->SetBounds(180, Top, 60, 21);
        // Three characters are needed for 100, but they also admit 101 to 999, which is why
        // btnOKClick compares with MaxLevel.
        edit->SetMaxLength(3);
        edit->SetText(QStringLiteral("100"));
        // The label's underlined letter, with Alt, goes to its box.
        label->SetFocusControl(edit);
        return edit;
    };
    EditSelectPart
        = level(QStringLiteral("EditSelectPart"), QStringLiteral("&Select Part (%):"), 18);
    EditAudioInBuffer = level(
        QStringLiteral("EditAudioInBuffer"), QStringLiteral("&Audio in the Buffer (%):"), 46);
    GroupBoxLonger = build.Add<TGroupBox>(QStringLiteral("GroupBoxLonger"));
    GroupBoxLonger->SetCaption(QStringLiteral("If mi&x audio is longer that selection:"));
    GroupBoxLonger->SetBounds(8, 92, 284, 72);
    RadioButtonIncreaseSelection = AddDialogRadio(build,
                                                  QStringLiteral("RadioButtonIncreaseSelection"),
                                                  QStringLiteral("Increase se&lection"),
                                                  Bounds(12, 20, 250, 17),
                                                  TNotifyEvent(),
                                                  GroupBoxLonger);
    // One choice is set from the start, so the question has an answer even when the user touches
    // neither button.
    RadioButtonIncreaseSelection->SetChecked(true);
    RadioButtonInsertSilence = AddDialogRadio(build,
                                              QStringLiteral("RadioButtonInsertSilence"),
                                              QStringLiteral("&Insert silence"),
                                              Bounds(12, 42, 250, 17),
                                              TNotifyEvent(),
                                              GroupBoxLonger);
    // The button has no modal result of its own, so a refused level leaves the dialog open;
    // btnOKClick sets mrOk.
    btnOK = AddDialogButton(build, QStringLiteral("btnOK"), QStringLiteral("&OK"), mrNone, 55, 176);
    btnOK->SetDefault(true);
    btnOK->OnClick = TNotifyEvent(this, &TPasteMixForm::btnOKClick);
    btnCancel = AddDialogButton(
        build, QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), mrCancel, 136, 176);
    btnHelp = AddDialogButton(
        build, QStringLiteral("btnHelp"), QStringLiteral("&Help"), mrNone, 217, 176);
    btnHelp->OnClick = TNotifyEvent(this, &TPasteMixForm::btnHelpClick);
    OnShow = TNotifyEvent(this, &TPasteMixForm::FormShow);
    build.Finish();
}

void TPasteMixForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    MakeDigitsOnly(EditSelectPart);
    MakeDigitsOnly(EditAudioInBuffer);
}

void TPasteMixForm::btnOKClick(TObject *)
{
    // The first box that fails ends the check, so one click shows at most one error. With 50 and
    // 150 the first box passes, the second is refused and gets the focus.
    for (TEdit *edit : {EditSelectPart, EditAudioInBuffer}) {
        Integer value = 0;
        // RequireNumberBox has already shown the message and moved the focus, so nothing more is
        // done here.
        if (!RequireNumberBox(*this, edit, value)) {
            return;
        }
        if (value > MaxLevel) {
            ShowErrorBox(*this,
                         QStringLiteral("Mix Volume must be less than 100%. Please try again."));
            if (edit->CanFocus()) {
                edit->SetFocus();
            }
            return;
        }
    }
    SetModalResult(mrOk);
}

void TPasteMixForm::btnHelpClick(TObject *)
{
    // The help button carries mrNone, so asking for help does not end the dialog or lose what was
    // typed.
    ShowDialogHelp(*this, QStringLiteral("Editing"));
}
