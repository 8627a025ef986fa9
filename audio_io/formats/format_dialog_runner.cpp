/*
 * Runs one format dialog from settings back to settings: StoreParams is reached only after mrOk,
 * while the owning pointer still holds the dialog.
 */
#include "audio_io/formats/format_dialog_runner.h"

#include "audio_io/formats/output_format_form.h"
#include "program/forms/modal_dialogs.h"

bool ExecuteOutputFormatDialog(TComponent *Opener, TSaveFormat Format, TGlobalVars &Vars)
{
    TOwnedPtr<TOutputFormatForm> dialog(new TOutputFormatForm(Opener, Format, Vars));
    dialog->LoadParams();
    if (RunModalDialog(*dialog) != mrOk) {
        return false;
    }
    dialog->StoreParams();
    return true;
}
