/*
 * Makes the shared colour and font dialogs on first request and hands out the same instance
 * afterwards, so settings one caller leaves in a dialog are still there for the next.
 */
#include "ui/bars/model/extended_dialogs.h"

#include "platform/fw/dialogs/choose_dialogs.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/stdctrls/buttons.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/font_name_combo.h"

namespace {

TColorDialog *ColorDialog = nullptr;
TFontDialog *FontDialog = nullptr;

} // namespace

TColorDialog *GetColorDialog()
{
    if (ColorDialog == nullptr) {
        ColorDialog = new TColorDialog(nullptr);
    }
    return ColorDialog;
}

TFontDialog *GetFontDialog()
{
    if (FontDialog == nullptr) {
        FontDialog = new TFontDialog(nullptr);
    }
    return FontDialog;
}

void FreeExtendedItemResources()
{
    // Clearing the pointers as well lets a later request build a new dialog instead of returning a
    // freed one.
    FreeAndNil(ColorDialog);
    FreeAndNil(FontDialog);
    TqxBarFontNameCombo::FreeFontMarks();
}

void AddDialogButtons(TForm *AForm, TButton *&AOk, TButton *&ACancel)
{
    // The form owns both buttons and frees them, so the caller must not. Their bounds are left to
    // the caller.
    AOk = new TButton(AForm);
    AOk->SetParent(AForm);
    AOk->SetCaption(GetLocalizedResString(&qxSBAR_DIALOGOK));
    AOk->SetDefault(true);
    AOk->SetModalResult(mrOk);
    ACancel = new TButton(AForm);
    ACancel->SetParent(AForm);
    ACancel->SetCaption(GetLocalizedResString(&qxSBAR_DIALOGCANCEL));
    ACancel->SetCancel(true);
    ACancel->SetModalResult(mrCancel);
}

void PrepareItemDialog(TForm *AForm, const QString &ACaption, TqxBarManager *AManager)
{
    AForm->SetCaption(ACaption);
    if (AManager != nullptr) {
        AForm->Font()->Assign(AManager->Font());
    }
    AForm->SetPosition(poScreenCenter);
}
