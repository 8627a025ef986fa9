// The batch converter's step 3: the output choices, and the conversion run with its progress.

#include "audio_io/batch/batch_converter_form.h"
#include "platform/fw/application.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/stdctrls/ranges.h"
#include "program/settings/global_vars.h"
#include "program/shared/shell_routines.h"

namespace {

constexpr UINT FolderPickerFlags = 65;

/// Restores the window when the run ends, also by an exception.
class TRunWindowScope
{
public:
    explicit TRunWindowScope(TBatchConverterForm &Form)
        : FForm(Form)
    {
        // Locks the output choices and wizard buttons and shows the progress group for as long as
        // this object lives.
        FForm.EnableSettings(false);
    }
    ~TRunWindowScope() { FForm.EnableSettings(true); }
    // A copy would unlock the window when it was destroyed, while the run was still going.
    TRunWindowScope(const TRunWindowScope &) = delete;
    TRunWindowScope &operator=(const TRunWindowScope &) = delete;

private:
    TBatchConverterForm &FForm;
};

} // namespace

// Makes the format and folder controls follow their radio buttons. It only changes what is
// enabled, so it can be called at any time, and EnableSettings does so after a run.
void TBatchConverterForm::ApplyOutputRules()
{
    const bool convert = RadioButtonutputFormatConvertTo->Checked();
    ComboBoxFormat->SetEnabled(convert);
    ButtonFormatSettings->SetEnabled(convert && FServices.FormatSettings != nullptr);
    const bool saveTo = RadioButtonOutputFolderSaveTo->Checked();
    EditFolder->SetEnabled(saveTo);
    ButtonFolder->SetEnabled(saveTo);
}

void TBatchConverterForm::RadioButtonutputFormatUseTheSameClick(TObject *)
{
    ApplyOutputRules();
    // RunBatch reads its settings from GlobalVars and not from the controls, so a choice has to be
    // stored here to affect the run.
    GlobalVars.BatchFileFormatUseTheSame = RadioButtonutputFormatUseTheSame->Checked();
}

void TBatchConverterForm::RadioButtonOutputFolderUseTheSameClick(TObject *)
{
    ApplyOutputRules();
    GlobalVars.BatchFileSaveFolderUseTheSame = RadioButtonOutputFolderUseTheSame->Checked();
}

void TBatchConverterForm::ComboBoxFormatChange(TObject *)
{
    // The item index is used unchanged as the format index, so the items must keep the order WAV,
    // MP3, OGG, WMA. With nothing selected it is -1, which ChooseOutputFormat answers with ".mp3"
    // and no format setup.
    GlobalVars.BatchFileFormatIndex = ComboBoxFormat->ItemIndex();
}

void TBatchConverterForm::ActionFormatSettingsExecute(TObject *)
{
    const Integer index = ComboBoxFormat->ItemIndex();
    if (FServices.FormatSettings && index >= 0) {
        FServices.FormatSettings(index, *this);
    }
}

void TBatchConverterForm::ActionSaveToFolderSelectionExecute(TObject *)
{
    // The variable goes in as the starting folder and comes back as the chosen one; setting and
    // edit field change only when the picker is confirmed.
    QString folder = GlobalVars.BatchFileSaveFolderpath;
    if (BrowseForFolder(
            Handle(), folder, QStringLiteral("Please select a folder"), FolderPickerFlags, {})) {
        GlobalVars.BatchFileSaveFolderpath = folder;
        EditFolder->SetText(folder);
    }
}

// ButtonCancelConverting is not in this list, because it has to stay usable while the other
// controls are locked.
void TBatchConverterForm::EnableSettings(bool Enabled)
{
    for (TControl *control : std::initializer_list<TControl *>{RadioButtonutputFormatUseTheSame,
                                                               RadioButtonutputFormatConvertTo,
                                                               ComboBoxFormat,
                                                               ButtonFormatSettings,
                                                               RadioButtonOutputFolderUseTheSame,
                                                               RadioButtonOutputFolderSaveTo,
                                                               EditFolder,
                                                               ButtonFolder,
                                                               ButtonBack,
                                                               ButtonNext,
                                                               ButtonCancel}) {
        control->SetEnabled(Enabled);
    }
    GroupBoxProcessing->SetVisible(!Enabled);
    if (Enabled) {
        // The loop has enabled everything, including controls that the radio buttons rule out.
        // With "use the same" format chosen, the format box would stay enabled without this second
        // pass.
        ApplyOutputRules();
    }
}

void TBatchConverterForm::RunBatch()
{
    // Without a reader or a format setup nothing is started, and the window stays on its current
    // step.
    if (!FComponents.Reader || !FServices.FormatSetup) {
        return;
    }
    TBatchRunSettings settings;
    settings.FormatUseTheSame = GlobalVars.BatchFileFormatUseTheSame;
    settings.FormatIndex = GlobalVars.BatchFileFormatIndex;
    settings.FolderUseTheSame = GlobalVars.BatchFileSaveFolderUseTheSame;
    settings.FolderPath = GlobalVars.BatchFileSaveFolderpath;
    TBatchRunResult result;
    bool broken = false;
    {
        // The inner block ends this scope before the result is handled, so the controls are
        // enabled again when the window changes step or closes.
        TRunWindowScope window(*this);
        try {
            result = FRun.RunBatch(FSources, Commands(), settings);
        } catch (...) {
            // A component's failure ends the run but not the window: left to the modal loop it
            // would close the window and drop the files not converted yet.
            Application->HandleException(this);
            // The assignment to result never took place, so the failure needs a flag of its own;
            // otherwise it could pass for a clean run and close the window.
            broken = true;
        }
    }
    // A run that ended with failures, or by a confirmed Cancel, goes back to the first step with
    // the files that are left.
    if (broken || result.Cancelled || result.FailedFiles > 0) {
        ShowStep(0);
        ListViewFiles->SetFocus();
    } else {
        SetModalResult(mrOk);
    }
}

void TBatchConverterForm::ButtonCancelConvertingClick(TObject *)
{
    // During a run this click arrives through ProcessMessages, inside the conversion loop, so
    // converting waits until the question is answered.
    if (MessageBox(Handle(),
                   QStringLiteral("Really want to stop convertion?"),
                   Application->Title(),
                   MB_YESNO | MB_ICONQUESTION)
        == IDYES) {
        // The run looks at the stop flag after each block. The file in progress is therefore
        // abandoned and not finished first.
        FRun.Stop();
    }
}

void TBatchConverterForm::ShowError(const QString &Text)
{
    // The box is modal, so the batch pauses at the failed file until the user closes it.
    MessageBox(Handle(), Text, Application->Title(), MB_OK | MB_ICONERROR);
}

void TBatchConverterForm::ShowInformation(const QString &Text)
{
    MessageBox(Handle(), Text, Application->Title(), MB_OK | MB_ICONINFORMATION);
}

// Position is a percentage; the run passes 0 to 100.
void TBatchConverterForm::ShowFileProgress(Integer Position)
{
    ProgressBar->SetPosition(Position);
}

void TBatchConverterForm::ShowFileLabels(const QString &FileLabel, const QString &StatusLabel)
{
    LabelProcessFileName->SetCaption(FileLabel);
    LabelLabelStatus->SetCaption(StatusLabel);
}

void TBatchConverterForm::ShowBatchProgress(Integer Position, const QString &Label)
{
    ProgressBarBatch->SetPosition(Position);
    LabelBatch->SetCaption(Label);
}

// Called by the run after each block. Conversion happens on this same thread, so without it the
// window would not repaint and a click on the cancel button would not arrive until the end.
void TBatchConverterForm::ProcessMessages()
{
    Application->ProcessMessages();
}
