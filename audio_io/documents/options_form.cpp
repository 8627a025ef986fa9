/*
 * Presents the program's audio options on two pages and moves them between the controls and FVars.
 * LoadParams fills the controls and StoreParams copies them back; neither is called in this code,
 * so whoever runs the dialog calls the first before showing it and the second once it is accepted.
 * The default format and the working folder are different: their buttons write to FVars as soon as
 * their own dialog is confirmed. Which controls are enabled depends on the radio buttons and is
 * worked out on showing and on each click.
 */
#include "audio_io/documents/options_form.h"

#include "audio_io/documents/convert_sample_rate_form.h"
#include "platform/fw/application.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/page_controls.h"
#include "platform/fw/stdctrls/panels.h"
#include "program/forms/dialog_controls.h"
#include "program/shared/shell_routines.h"

namespace {

// File-system folders only, in the picker's newer style.
constexpr UINT FolderPickerFlags = 65;

} // namespace

TOptionsForm::TOptionsForm(TComponent *AOwner, TGlobalVars &Vars)
    : TForm(AOwner)
    , FVars(Vars)
{
    TFormBuilder build(this);
    SetupDialogForm(*this, QStringLiteral("Options"), 420, 300, bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMaximize});
    PageControl = build.Add<TPageControl>(QStringLiteral("PageControl"));
    PageControl->SetBounds(8, 8, 404, 248);
    // The page control is passed to build.Add and then set again through SetPageControl, which is
    // what makes the sheet one of its pages.
    TabSheetGeneral = build.Add<TTabSheet>(QStringLiteral("TabSheetGeneral"), PageControl);
    TabSheetGeneral->SetPageControl(PageControl);
    TabSheetGeneral->SetCaption(QStringLiteral("General"));
    TabSheetProcessing = build.Add<TTabSheet>(QStringLiteral("TabSheetProcessing"), PageControl);
    TabSheetProcessing->SetPageControl(PageControl);
    TabSheetProcessing->SetCaption(QStringLiteral("Audio Processing"));

    // Both radio buttons of the pair share this handler, so switching in either direction updates
    // ButtonSetDefault.
    const TNotifyEvent promptClick(this, &TOptionsForm::RadioButtonPromptClick);
    TGroupBox *newFile = AddGroup(build,
                                  QStringLiteral("GroupBoxNewFile"),
                                  QStringLiteral("&When creating a new file"),
                                  TabSheetGeneral,
                                  Bounds(8, 8, 380, 104));
    RadioButtonPrompt = AddDialogRadio(build,
                                       QStringLiteral("RadioButtonPrompt"),
                                       QStringLiteral("&Prompt for Sample Rate and Channels"),
                                       Bounds(12, 20, 300, 17),
                                       promptClick,
                                       newFile);
    // A starting choice for the pair, which LoadParams replaces with the stored one.
    RadioButtonPrompt->SetChecked(true);
    RadioButtonUseDefault = AddDialogRadio(build,
                                           QStringLiteral("RadioButtonUseDefault"),
                                           QStringLiteral("&Use Default Sample Rate and Channels"),
                                           Bounds(12, 42, 300, 17),
                                           promptClick,
                                           newFile);
    // Indented to 30, against 12 for the radio buttons, to show that it belongs to the "Use
    // Default" choice above it.
    ButtonSetDefault = build.Add<TButton>(QStringLiteral("ButtonSetDefault"), newFile);
    ButtonSetDefault->SetCaption(QStringLiteral("&Set Default Sample Rate and Channels"));
    ButtonSetDefault->SetBounds(30, 66, 240, 25);
    ButtonSetDefault->OnClick = TNotifyEvent(this, &TOptionsForm::ButtonSetDefaultClick);

    TGroupBox *options = AddGroup(build,
                                  QStringLiteral("GroupBoxOptions"),
                                  QStringLiteral("Options"),
                                  TabSheetGeneral,
                                  Bounds(8, 120, 380, 60));
    ButtonDeleteRecent = build.Add<TButton>(QStringLiteral("ButtonDeleteRecent"), options);
    ButtonDeleteRecent->SetCaption(QStringLiteral("Delete &Recent Files List"));
    ButtonDeleteRecent->SetBounds(12, 22, 180, 25);
    ButtonDeleteRecent->OnClick = TNotifyEvent(this, &TOptionsForm::ButtonDeleteRecentClick);

    // As with the new-file pair, one handler serves both buttons and reads the state from the
    // controls, not from the sender.
    const TNotifyEvent folderClick(this, &TOptionsForm::RadioButtonUseDefaultFolderClick);
    TGroupBox *folder = AddGroup(build,
                                 QStringLiteral("GroupBoxFolder"),
                                 QStringLiteral("Audio &Working Folder"),
                                 TabSheetProcessing,
                                 Bounds(8, 8, 380, 92));
    RadioButtonUseDefaultFolder = AddDialogRadio(build,
                                                 QStringLiteral("RadioButtonUseDefaultFolder"),
                                                 QStringLiteral("Use Default User Data Folder"),
                                                 Bounds(12, 20, 300, 17),
                                                 folderClick,
                                                 folder);
    RadioButtonUseDefaultFolder->SetChecked(true);
    RadioButtonUseSpecifiedFolder = AddDialogRadio(build,
                                                   QStringLiteral("RadioButtonUseSpecifiedFolder"),
                                                   QStringLiteral("Use this Specified Folder"),
                                                   Bounds(12, 42, 300, 17),
                                                   folderClick,
                                                   folder);
    EditFolder = build.Add<TEdit>(QStringLiteral("EditFolder"), folder);
    // The path can't be typed: it comes from the settings or from the folder picker, so
    // StoreParams does not have to check typed text.
    EditFolder->SetReadOnly(true);
    EditFolder->SetBounds(30, 62, 300, 21);
    ButtonFolder = build.Add<TButton>(QStringLiteral("ButtonFolder"), folder);
    ButtonFolder->SetCaption(QStringLiteral("..."));
    ButtonFolder->SetBounds(336, 61, 30, 23);
    ButtonFolder->OnClick = TNotifyEvent(this, &TOptionsForm::ButtonFolderClick);

    TGroupBox *play = AddGroup(build,
                               QStringLiteral("GroupBoxPlay"),
                               QStringLiteral("Play Options"),
                               TabSheetProcessing,
                               Bounds(8, 106, 380, 104));
    // Places a check box in the play group; only Top varies. With steps of 20 the last box starts
    // at 80 and ends at 97, inside the group's height of 104, so a fifth would need a taller
    // group.
    const auto check = [&](const QString &Name, const QString &Caption, Integer Top) {
        return AddDialogCheck(build, Name, Caption, Bounds(12, Top, 350, 17), play);
    };
    CheckBoxPlayAfterOpen = check(QStringLiteral("CheckBoxPlayAfterOpen"),
                                  QStringLiteral("Play file automatically when opened"),
                                  20);
    CheckBoxPlayAfterEdit = check(QStringLiteral("CheckBoxPlayAfterEdit"),
                                  QStringLiteral("Automatic &playback after any edit or effect"),
                                  40);
    // The control's name is spelled "Bookbark" in both the member and the string, while the
    // setting behind it is OP_PlayAfterBookmark. A rename has to cover both spellings of the
    // control.
    CheckBoxPlayAfterBookbark
        = check(QStringLiteral("CheckBoxPlayAfterBookbark"),
                QStringLiteral("Play file automatically after go to bookmark"),
                60);
    CheckBoxPlayAfterRegion = check(QStringLiteral("CheckBoxPlayAfterRegion"),
                                    QStringLiteral("Play file automatically after select region"),
                                    80);

    // The page control ends at 8 + 248 = 256, so the button row at 266 leaves a gap of 10. The
    // three buttons are spaced 81 apart.
    ButtonOK
        = AddDialogButton(build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, 175, 266);
    ButtonCancel = AddDialogButton(
        build, QStringLiteral("ButtonCancel"), QStringLiteral("&Cancel"), mrCancel, 256, 266);
    ButtonHelp = AddDialogButton(
        build, QStringLiteral("ButtonHelp"), QStringLiteral("&Help"), mrNone, 337, 266);
    ButtonHelp->OnClick = TNotifyEvent(this, &TOptionsForm::ButtonHelpClick);
    // Makes General the page shown first, once both pages have their controls.
    PageControl->SetActivePage(TabSheetGeneral);
    OnShow = TNotifyEvent(this, &TOptionsForm::FormShow);
    build.Finish();
}

TGroupBox *TOptionsForm::AddGroup(
    TFormBuilder &Build, const QString &Name, const QString &Caption, TTabSheet *Page, TRect Bounds)
{
    // The page becomes the parent, so Bounds counts from the page's corner and not from the
    // form's.
    auto *group = Build.Add<TGroupBox>(Name, Page);
    group->SetCaption(Caption);
    group->SetBoundsRect(Bounds);
    return group;
}

void TOptionsForm::LoadParams()
{
    // Each pair of radio buttons shows one flag and its opposite. With OP_PromptNewFile false,
    // Prompt is cleared and Use Default is checked. Setting both explicitly leaves exactly one of
    // them chosen.
    RadioButtonPrompt->SetChecked(FVars.OP_PromptNewFile);
    RadioButtonUseDefault->SetChecked(!FVars.OP_PromptNewFile);
    RadioButtonUseDefaultFolder->SetChecked(FVars.OP_UseDefFolder);
    RadioButtonUseSpecifiedFolder->SetChecked(!FVars.OP_UseDefFolder);
    EditFolder->SetText(FVars.OP_WorkingFolder);
    CheckBoxPlayAfterOpen->SetChecked(FVars.OP_PlayAfterOpened);
    CheckBoxPlayAfterEdit->SetChecked(FVars.OP_PlayAfterEdit);
    CheckBoxPlayAfterBookbark->SetChecked(FVars.OP_PlayAfterBookmark);
    CheckBoxPlayAfterRegion->SetChecked(FVars.OP_PlayAfterRegion);
}

void TOptionsForm::StoreParams()
{
    // Reading one button of each pair is enough, since the other stands for the opposite value.
    FVars.OP_PromptNewFile = RadioButtonPrompt->Checked();
    FVars.OP_UseDefFolder = RadioButtonUseDefaultFolder->Checked();
    // The folder is stored even when the default folder is chosen, so the specified path is still
    // there when the user switches back to it.
    FVars.OP_WorkingFolder = EditFolder->Text();
    FVars.OP_PlayAfterOpened = CheckBoxPlayAfterOpen->Checked();
    FVars.OP_PlayAfterEdit = CheckBoxPlayAfterEdit->Checked();
    FVars.OP_PlayAfterBookmark = CheckBoxPlayAfterBookbark->Checked();
    FVars.OP_PlayAfterRegion = CheckBoxPlayAfterRegion->Checked();
}

void TOptionsForm::FormShow(TObject *)
{
    ReplaceDialogFont(*this);
    // Runs the click handlers once by hand so that the enabled states match the choices made
    // before showing. They ignore their sender, which is why nullptr will do; a handler changed to
    // use it would break here.
    RadioButtonPromptClick(nullptr);
    RadioButtonUseDefaultFolderClick(nullptr);
}

void TOptionsForm::RadioButtonPromptClick(TObject *)
{
    // The default format matters only when new files use it without asking, so the button is off
    // while Prompt is chosen.
    ButtonSetDefault->SetEnabled(RadioButtonUseDefault->Checked());
}

void TOptionsForm::RadioButtonUseDefaultFolderClick(TObject *)
{
    const bool specified = RadioButtonUseSpecifiedFolder->Checked();
    // The path box and its picker button change together; while the default folder is in use the
    // path stays visible but disabled.
    EditFolder->SetEnabled(specified);
    ButtonFolder->SetEnabled(specified);
}

void TOptionsForm::ButtonSetDefaultClick(TObject *)
{
    TOwnedPtr<TConvertSampleRateForm> dialog(new TConvertSampleRateForm(this));
    // OP_DefChannel holds a channel count, 1 or 2, as Preselect and ChosenChannels use it. It is
    // not the 0 or 1 code that the new-file dialog keeps in DefNewFileChannels.
    dialog->Preselect(FVars.OP_DefSample, FVars.OP_DefChannel);
    if (RunModalDialog(*dialog) == mrOk) {
        // Written straight to FVars, because no control of this form holds these two values and
        // StoreParams does not cover them.
        FVars.OP_DefSample = dialog->ChosenRate();
        FVars.OP_DefChannel = dialog->ChosenChannels();
    }
}

void TOptionsForm::ButtonFolderClick(TObject *)
{
    // The picker works on a copy, so the setting changes only when a folder was confirmed.
    QString folder = FVars.OP_WorkingFolder;
    if (BrowseForFolder(Handle(),
                        folder,
                        QStringLiteral("Please select a folder"),
                        FolderPickerFlags,
                        QString())) {
        FVars.OP_WorkingFolder = folder;
        // The edit box must follow the setting: StoreParams copies its text back, and an old path
        // left there would overwrite the new one.
        EditFolder->SetText(folder);
    }
}

void TOptionsForm::ButtonDeleteRecentClick(TObject *)
{
    // The question belongs to this dialog, which has the keyboard again once it is answered.
    const Integer answer
        = MessageBox(Handle(),
                     QStringLiteral("Are you sure you want to delete your recent files list?"),
                     Application->Title(),
                     MB_YESNOCANCEL | MB_ICONQUESTION);
    // Only Yes clears the list; No, Cancel and closing the question all leave it. ClearRecentFiles
    // is tested before the call, so while it is unset a Yes does nothing.
    if (answer == IDYES && ClearRecentFiles) {
        ClearRecentFiles();
    }
}

void TOptionsForm::ButtonHelpClick(TObject *)
{
    // The topic name is the key under which the help is looked up, so it has to match the help's
    // own spelling.
    ShowDialogHelp(*this, QStringLiteral("APPOptions"));
}
