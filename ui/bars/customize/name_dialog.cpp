/*
 * Asks for a name in a modal form and returns it through ShowNameDialog. That function sets the
 * fields the form's handlers read, then the captions and the starting text, and only then shows
 * the form. ENameChange keeps OK in step with the text, and FormCloseQuery can hold the form open
 * when OK is pressed on a name already taken.
 */
#include "ui/bars/customize/name_dialog.h"

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/customize_support.h"

TqxBarNameEd::TqxBarNameEd(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons());
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetClientWidth(266);
    SetClientHeight(87);

    LName = build.Add<TLabel>(QStringLiteral("LName"));
    LName->SetBounds(8, 8, 251, 13);
    EName = build.Add<TEdit>(QStringLiteral("EName"));
    EName->SetBounds(8, 26, 251, 21);
    // The handler uses BOK, which is created further down, so no text may be set on EName before
    // that button exists.
    EName->OnChange = TNotifyEvent(this, &TqxBarNameEd::ENameChange);
    LName->SetFocusControl(EName);

    BOK = build.Add<TButton>(QStringLiteral("BOK"));
    BOK->SetBounds(107, 57, 73, 23);
    BOK->SetDefault(true);
    BOK->SetModalResult(mrOk);
    BCancel = build.Add<TButton>(QStringLiteral("BCancel"));
    // Both right edges line up: 186 + 73 = 259 for this button and 8 + 251 = 259 for the edit.
    BCancel->SetBounds(186, 57, 73, 23);
    BCancel->SetCancel(true);
    BCancel->SetModalResult(mrCancel);

    OnCloseQuery = TCloseQueryEvent(this, &TqxBarNameEd::FormCloseQuery);
    build.Finish();
}

void TqxBarNameEd::ENameChange(TObject *)
{
    BOK->SetEnabled(!EName->Text().isEmpty());
}

void TqxBarNameEd::FormCloseQuery(TObject *, bool &CanClose)
{
    // Only OK on a toolbar name is checked. Cancel must get through with any text, and category
    // names are not compared at all.
    if (ModalResult() != mrOk || IsCategory || BarManager == nullptr) {
        return;
    }
    TqxBar *other = BarManager->FindBarByCaption(EName->Text());
    // Renaming a bar without changing its caption finds the bar itself and passes. When adding
    // with no edited bar, any bar found is a clash.
    if (other != nullptr && other != EditedBar) {
        CanClose = false;
        QString text = GetLocalizedResString(&qxSBAR_TOOLBAREXISTS);
        BarMessageBox(text.replace(QStringLiteral("%s"), EName->Text()), MB_OK | MB_ICONERROR);
    }
}

bool ShowNameDialog(
    QString &AName, bool AIsCategory, Integer AMode, TqxBarManager *AManager, TqxBar *ABar)
{
    TOwnedPtr<TqxBarNameEd> dialog(new TqxBarNameEd(nullptr));
    dialog->IsCategory = AIsCategory;
    dialog->BarManager = AManager;
    dialog->EditedBar = ABar;
    // The dialog stays above the window it was asked from: the Customize dialog or the form.
    if (auto *active = dynamic_cast<TCustomForm *>(FindControl(GetActiveWindow()))) {
        dialog->SetPopupParent(active);
    }
    if (AManager != nullptr) {
        dialog->Font()->SetName(AManager->Font()->Name());
        dialog->Font()->SetCharset(AManager->Font()->Charset());
    }
    if (AIsCategory) {
        const TqxResourceString *captions[]
            = {&qxSBAR_CATEGORYADD, &qxSBAR_CATEGORYINSERT, &qxSBAR_CATEGORYRENAME};
        // Modes out of range are clamped, so 5 reads as rename and -1 as add. For toolbars, any
        // mode but 1 is an add.
        dialog->SetCaption(GetLocalizedResString(captions[std::clamp(AMode, 0, 2)]));
        dialog->LName->SetCaption(GetLocalizedResString(&qxSBAR_CATEGORYNAME));
    } else {
        dialog->SetCaption(
            GetLocalizedResString(AMode == 1 ? &qxSBAR_TOOLBARRENAME : &qxSBAR_TOOLBARADD));
        dialog->LName->SetCaption(GetLocalizedResString(&qxSBAR_TOOLBARNAME));
    }
    dialog->BOK->SetCaption(GetLocalizedResString(&qxSBAR_DIALOGOK));
    dialog->BCancel->SetCaption(GetLocalizedResString(&qxSBAR_DIALOGCANCEL));
    dialog->EName->SetText(AName);
    // Set directly because an empty starting name need not raise a change event, which would leave
    // OK enabled.
    dialog->BOK->SetEnabled(!AName.isEmpty());
    dialog->SetActiveControl(dialog->EName);
    // AName is written only after OK, so the caller's string survives a cancel.
    if (dialog->ShowModal() != mrOk) {
        return false;
    }
    AName = dialog->EName->Text();
    return true;
}
