/*
 * Asks for the sample rate and channels of a new document. Both entry points create the dialog,
 * which starts at its built-in defaults, and pass it to RunNewFileDialog, which shows it and turns
 * the controls into a rate and a channel count. ChooseNewFileFormat also preselects from the
 * stored settings and writes the accepted choice back to them; AskNewFileFormat leaves the
 * settings alone. The settings hold a list index and a channel code, not the rate and count that
 * are returned.
 */
#include "audio_io/documents/new_file_form.h"

#include "audio_io/documents/sample_rate_lists.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "program/forms/dialog_controls.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"

TNewFileForm::TNewFileForm(TComponent *AOwner)
    : TForm(AOwner)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("New Sample"), 262, 122);
    AddDialogLabel(
        build, QStringLiteral("LabelSampleRate"), QStringLiteral("&Sample Rate:"), 12, 16);
    cbSampleRate
        = AddDropDownList(build, QStringLiteral("cbSampleRate"), NewFileRateItems(), 90, 12, 160);
    cbSampleRate->SetItemIndex(DefaultRateIndex);
    AddDialogLabel(build, QStringLiteral("LabelChannels"), QStringLiteral("&Channels: "), 12, 48);
    rbStereo = AddDialogRadio(build,
                              QStringLiteral("rbStereo"),
                              QStringLiteral("Ste&reo (Dual)"),
                              Bounds(90, 46, 160, 17),
                              TNotifyEvent());
    rbStereo->SetChecked(true);
    rbMono = AddDialogRadio(build,
                            QStringLiteral("rbMono"),
                            QStringLiteral("&Mono (Single)"),
                            Bounds(90, 66, 160, 17),
                            TNotifyEvent());
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 13, 90);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 94, 90);
    // With mrNone the button has no modal result, so asking for help leaves the dialog open.
    ButtonHelp = AddDialogButton(
        build, QStringLiteral("ButtonHelp"), QStringLiteral("&Help"), mrNone, 175, 90);
    ButtonHelp->OnClick = TNotifyEvent(this, &TNewFileForm::ButtonHelpClick);
    OnShow = TNotifyEvent(this, &TNewFileForm::FormShow);
    build.Finish();
}

void TNewFileForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
}

void TNewFileForm::ButtonHelpClick(TObject *)
{
    ShowDialogHelp(*this, QStringLiteral("CreateOpenandSaveaudiofiles"));
}

namespace {

/// Shows the dialog; on OK the chosen rate and channels replace SampleRate and Channels.
bool RunNewFileDialog(TNewFileForm &Dialog, Integer &SampleRate, Integer &Channels)
{
    // Both outputs are written only past this point, so a cancelled dialog leaves the caller's
    // values as they were.
    if (RunModalDialog(Dialog) != mrOk) {
        return false;
    }
    // SampleRate goes in by reference, so an index without a rate can leave the caller's value in
    // place.
    NewFileRateFromIndex(Dialog.cbSampleRate->ItemIndex(), SampleRate);
    if (Dialog.rbStereo->Checked()) {
        Channels = 2;
    } else if (Dialog.rbMono->Checked()) {
        Channels = 1;
    }
    return true;
}

} // namespace

bool ChooseNewFileFormat(TCustomForm &Owner,
                         TGlobalVars &Vars,
                         Integer &SampleRate,
                         Integer &Channels)
{
    // The owned pointer destroys the dialog on each way out, so dialogs do not pile up under
    // Owner.
    TOwnedPtr<TNewFileForm> dialog(new TNewFileForm(&Owner));
    // A stored index outside the list is ignored, and the constructor's default rate stays
    // selected.
    if (Vars.DefNewFileSampleRate < NewFileRateCount) {
        dialog->cbSampleRate->SetItemIndex(Vars.DefNewFileSampleRate);
    }
    // The stored code is 0 for stereo and 1 for mono, unlike the channel count, which is 2 or 1.
    // Any other code leaves the constructor's stereo choice.
    if (Vars.DefNewFileChannels == 0) {
        dialog->rbStereo->SetChecked(true);
    } else if (Vars.DefNewFileChannels == 1) {
        dialog->rbMono->SetChecked(true);
    }
    if (!RunNewFileDialog(*dialog, SampleRate, Channels)) {
        return false;
    }
    const Integer index = dialog->cbSampleRate->ItemIndex();
    // The range is checked before the cast because an index of -1, for no selection, would turn
    // into 255 as a Byte.
    if (index >= 0 && index < NewFileRateCount) {
        Vars.DefNewFileSampleRate = static_cast<Byte>(index);
    }
    if (dialog->rbStereo->Checked()) {
        Vars.DefNewFileChannels = 0;
    } else if (dialog->rbMono->Checked()) {
        Vars.DefNewFileChannels = 1;
    }
    return true;
}

bool AskNewFileFormat(TCustomForm &Owner, Integer &SampleRate, Integer &Channels)
{
    TOwnedPtr<TNewFileForm> dialog(new TNewFileForm(&Owner));
    // The dialog is run as constructed, with no settings read before it or written after it.
    return RunNewFileDialog(*dialog, SampleRate, Channels);
}
