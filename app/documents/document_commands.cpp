/*
 * Carries out the document commands: new, open, save, close, CD track import, resampling, tags and
 * options. The commands act through the document window, which supplies the engine, the document's
 * name and open flag, the modified flag and the caption, and they share the settings in FVars.
 * Opening, creating and closing pass through SavePrompt first, which may itself run a save, and a
 * false from it abandons the command. Engine work comes before the name and flags are updated, so
 * an exception from the engine leaves them as they were.
 */
#include "app/documents/document_commands.h"

#include "app/dialogs/number_box.h"
#include "audio_io/documents/convert_sample_rate_form.h"
#include "audio_io/documents/edit_tags_form.h"
#include "audio_io/documents/new_file_form.h"
#include "audio_io/documents/options_form.h"
#include "audio_io/formats/format_dialog_runner.h"
#include "cd/drive/cd_audio_track.h"
#include "cd/drive/cd_drive_access.h"
#include "cd/forms/load_cd_form.h"
#include "platform/fw/dialogs/file_dialogs.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/modal_dialogs.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/drives.h"
#include "program/shared/file_names.h"
#include "program/shared/read_damage.h"

#include <QDate>
#include <QFileInfo>

#include <algorithm>
#include <iterator>

namespace {

// The name has neither folder nor extension, so the first save of a new document asks for a file
// name.
const QString Untitled = QStringLiteral("Untitled");

} // namespace

QString OpenDialogFilter()
{
    return QStringLiteral(
        "All Supported "
        "Formats|*.wav;*.mp3;*.mp2;*.mpga;*.wma;*.ogg;*.cda;*.vox;*.raw;*.g721;*.g723;"
        "*.g726;*.aif;*.aiff;*.aifc;*.mpc|Wave Files (*.wav)|*.wav|MPEG Layer 3 Files "
        "(*.mp3;*.mp2;*.mpga)|*.mp3;*.mp2;*.mpga|Windows Media Audio Files (*.wma)|*.wma|OGG "
        "Vorbis "
        "Audio Files (*.ogg)|*.ogg|CD Audio Tracks (*.cda)|*.cda|Dialogic VOX Files "
        "(*.vox)|*.vox|RAW "
        "Audio Files (*.raw)|*.raw|G.72x Audio Files "
        "(*.g721;*.g723;*.g726)|*.g721;*.g723;*.g726|AIFF "
        "Apple Audio Files (*.aif;*.aiff;*.aifc)|*.aif;*.aiff;*.aifc|MPC Audio Files "
        "(*.mpc)|*.mpc");
}

// The order of the types must match SaveTypeExtensions, because AskSaveName turns a filter
// position into an extension and back.
QString SaveDialogFilter()
{
    return QStringLiteral("Wave (*.wav)|*.wav|MPEG Layer-3  (*.mp3)|*.mp3|OGG Vorbis (*.ogg)|*.ogg|"
                          "Windows Media Audio (*.wma)|*.wma");
}

TDocumentCommands::TDocumentCommands(IDocumentWindow &Window, TGlobalVars &Vars)
    : FWindow(Window)
    , FVars(Vars)
{}

void TDocumentCommands::ErrorBox(const QString &Text)
{
    MessageBox(FWindow.MainWindow().Handle(), Text, FWindow.Title(), MB_OK | MB_ICONERROR);
}

// True means the caller may discard the current document: it is unmodified, the user answered No,
// or the save went through. Cancel gives false, and so does answering Yes and then cancelling one
// of the save dialogs.
bool TDocumentCommands::SavePrompt()
{
    if (!FWindow.IsModified()) {
        return true;
    }
    const Integer answer
        = MessageBox(FWindow.MainWindow().Handle(),
                     QStringLiteral("Do you want to save the changes you made to \"%1\"?")
                         .arg(FWindow.Document().FileName),
                     FWindow.Title(),
                     MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
        return false;
    }
    return answer != IDYES || SaveDocument(false, false);
}

bool TDocumentCommands::OpenDocument(const QString &FileName)
{
    if (!SavePrompt()) {
        return false;
    }
    // Kept as an absolute path: the recent files and a later Save must find it from any folder.
    const QString file = AbsoluteFileName(FileName);
    // The engine opens the file before the document is renamed, so an exception here leaves the
    // old name, caption and recent files untouched.
    FWindow.Editor().Open(file, 0);
    TDocumentStateRef document = FWindow.Document();
    document.FileName = file;
    document.Open = true;
    FVars.LastOpenDir = AddBackslash(QFileInfo(file).absolutePath());
    FWindow.SetDocumentCaption();
    FWindow.SetModified(false);
    FWindow.AddRecentFile(file);
    // The message box is modal, so any damage is reported before playback starts below.
    ReportReadDamage(file, FWindow.Editor().GetPosition().GetLength(), QStringLiteral("opened"));
    if (FVars.OP_PlayAfterOpened) {
        FWindow.Play();
    }
    return true;
}

// Shows nothing when the engine counted no missing frames and no left-out damage. Done is the word
// for what happened to the file, such as "opened", and goes into the message with the number of
// frames held.
void TDocumentCommands::ReportReadDamage(const QString &FileName,
                                         Int64 HeldFrames,
                                         const QString &Done)
{
    IAudioEditor2FileInfo &info = FWindow.Editor().GetFileInfo();
    const TReadDamage damage{info.GetMissingFrames(), info.GetLeftOutDamage()};
    if (!damage.Any()) {
        return;
    }
    MessageBox(FWindow.MainWindow().Handle(),
               ReadDamageText(FileName, damage, HeldFrames, info.GetSampleRate(), Done),
               FWindow.Title(),
               MB_OK | MB_ICONWARNING);
}

bool TDocumentCommands::NewDocument(const QString &Name, Integer SampleRate, Integer Channels)
{
    if (!SavePrompt()) {
        return false;
    }
    FWindow.Editor().NewDocument(SampleRate, Channels);
    // The tags are filled in before SetModified(false) below, so a new document with its default
    // tags counts as unmodified and closes without a question.
    SetDefaultTags();
    FWindow.Document().FileName = Name;
    FWindow.Document().Open = true;
    FWindow.SetDocumentCaption();
    FWindow.SetModified(false);
    return true;
}

void TDocumentCommands::SetDefaultTags()
{
    IAudioEditor2FileInfo &info = FWindow.Editor().GetFileInfo();
    info.SetTitle(Untitled);
    info.SetArtist(QStringLiteral("Unknown Artist"));
    info.SetAlbum(QStringLiteral("Unknown Album"));
    info.SetGenre(0);
    info.SetYear(QDate::currentDate().year());
    // Only a web address goes into the user's file; the installed help's address would be
    // meaningless on another machine.
    const QString &home = FVars.HomePageAddress;
    info.SetComment(home.startsWith(QStringLiteral("http"))
                        ? QStringLiteral("Created by %1 (%2)").arg(FWindow.Title(), home)
                        : QStringLiteral("Created by %1").arg(FWindow.Title()));
}

namespace {

/// The extensions of the Save dialog's types, in the order of its filter.
const QString SaveTypeExtensions[] = {
    QStringLiteral(".wav"), QStringLiteral(".mp3"), QStringLiteral(".ogg"), QStringLiteral(".wma")};

/// Whether a document's name has no folder yet: a new document ("Untitled") or a CD track's
/// title. Such a document is saved where the user last opened from, where the Open dialog starts
/// too, and never in the folder the program happened to be started from.
bool HasNoFolder(const QString &Name)
{
    return !Name.contains(u'/');
}

} // namespace

// Target goes in as the suggested name and comes out as the chosen one; it stays unchanged when
// the user cancels. The name returned has an extension, though not necessarily one that can be
// written, which SaveDocument checks.
bool TDocumentCommands::AskSaveName(QString &Target)
{
    TOwnedPtr<TSaveDialog> dialog(new TSaveDialog(&FWindow.MainWindow()));
    dialog->SetFilter(SaveDialogFilter());
    dialog->SetOptions(
        TOpenOptions{ofOverwritePrompt, ofHideReadOnly, ofPathMustExist, ofEnableSizing});
    const QString extension = ExtractExtension(Target).toLower();
    for (Integer i = 0; i < Integer(std::size(SaveTypeExtensions)); ++i) {
        if (SaveTypeExtensions[i] == extension) {
            // Filter positions count from 1: ".ogg" is entry 2 of the table and selects type 3. An
            // extension outside the table leaves the dialog's own default type.
            dialog->SetFilterIndex(i + 1);
        }
    }
    if (HasNoFolder(Target)) {
        dialog->SetInitialDir(ExistingFolder(FVars.LastOpenDir));
    }
    // The name is offered without its extension, so the type picked in the dialog decides the
    // format unless the user types an extension.
    dialog->SetFileName(StripExtension(Target));
    for (;;) {
        if (!dialog->Execute(FWindow.MainWindow().Handle())) {
            return false;
        }
        QString chosen = dialog->FileName();
        if (!ExtractExtension(chosen).isEmpty()) {
            Target = chosen;
            return true;
        }
        // A name typed without an extension takes the one of the type chosen in the dialog.
        const Integer type
            = std::clamp(dialog->FilterIndex(), Integer(1), Integer(std::size(SaveTypeExtensions)));
        chosen += SaveTypeExtensions[type - 1];
        // The dialog could ask about overwriting only the name as typed, not the one completed
        // here, so the completed name needs its own question. No is the default button.
        if (!QFileInfo::exists(chosen)
            || MessageBox(FWindow.MainWindow().Handle(),
                          chosen + QStringLiteral(" already exists.\nDo you want to replace it?"),
                          FWindow.Title(),
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                   == IDYES) {
            Target = chosen;
            return true;
        }
        // After a No the loop shows the dialog again with the refused name, ready to be changed.
        dialog->SetFileName(StripExtension(chosen));
    }
}

// Returns true once the file has been written and false when the user cancels the name or the
// format dialog. ShowDialog forces the question for a name; otherwise it is asked when the current
// name has no extension or one that no format writes.
bool TDocumentCommands::SaveDocument(bool ShowDialog, bool SelectionOnly)
{
    TDocumentStateRef document = FWindow.Document();
    QString target = document.FileName;
    bool ask = ShowDialog || ExtractExtension(target).isEmpty();
    TSaveFormat format = TSaveFormat::Wav;
    for (;;) {
        if (ask && !AskSaveName(target)) {
            return false;
        }
        // The folder and name are joined without a separator in between, so the folder has to end
        // with one, as OpenDocument stores it in LastOpenDir.
        target = HasNoFolder(target) ? ExistingFolder(FVars.LastOpenDir) + target
                                     : AbsoluteFileName(target);
        // Also sets format from the extension, so the format follows the final name and not the
        // type chosen in the dialog.
        if (OutputFormatFromExtension(ExtractExtension(target), format)) {
            break;
        }
        // No format writes this extension (a typed ".flac", a CD track title with a dot): say
        // so and ask for another name instead of writing nothing without a word.
        ErrorBox(QStringLiteral("\"%1\" cannot be saved: no file type has the extension \"%2\". "
                                "Choose Wave (.wav), MPEG Layer-3 (.mp3), OGG Vorbis (.ogg) or "
                                "Windows Media Audio (.wma).")
                     .arg(target, ExtractExtension(target)));
        // Without this the loop would test the same refused name again and never end.
        ask = true;
    }
    if (!ExecuteOutputFormatDialog(&FWindow.MainWindow(), format, FVars)) {
        return false;
    }
    IAudioEditor2 &editor = FWindow.Editor();
    // The engine's file format must be set up before SaveAs; the save call itself receives just
    // the name, the selection flag and the format's code.
    SetupOutputFormat(FVars, format, editor.GetFileFormat(), FWindow.LameEnc());
    // The engine writes a temporary file and replaces the old one only once the new one is
    // complete; a failure raises before anything below names or marks the document, so the
    // document keeps its old name until a save under the new one has succeeded.
    editor.SaveAs(target, ToWordBool(SelectionOnly), OutputFormatSaveCode(format));
    // Saving a selection writes a separate file. The document keeps its name and its modified
    // flag, since its full content has not been saved.
    if (!SelectionOnly) {
        document.FileName = target;
        FWindow.SetModified(false);
        FWindow.SetNamedCaption(document.FileName);
    }
    FWindow.AddRecentFile(target);
    return true;
}

void TDocumentCommands::NewFile()
{
    FWindow.StopTransport();
    Integer rate = FVars.OP_DefSample;
    Integer channels = FVars.OP_DefChannel;
    // The format dialog is skipped when prompting is off, and the default rate and channels are
    // used as they stand. Cancelling it leaves the current document alone, before any question
    // about saving.
    if (FVars.OP_PromptNewFile
        && !ChooseNewFileFormat(FWindow.MainWindow(), FVars, rate, channels)) {
        return;
    }
    NewDocument(Untitled, rate, channels);
}

void TDocumentCommands::OpenFile()
{
    FWindow.StopTransport();
    TOwnedPtr<TOpenDialog> dialog(new TOpenDialog(&FWindow.MainWindow()));
    dialog->SetFilter(OpenDialogFilter());
    dialog->SetOptions(
        TOpenOptions{ofHideReadOnly, ofPathMustExist, ofFileMustExist, ofEnableSizing});
    dialog->SetFileName(QString());
    dialog->SetInitialDir(ExistingFolder(FVars.LastOpenDir));
    if (dialog->Execute(FWindow.MainWindow().Handle())) {
        // The save question comes inside OpenDocument, after a file has been picked, so cancelling
        // the file dialog asks nothing.
        OpenDocument(dialog->FileName());
    }
}

void TDocumentCommands::RecentFileClick(const QString &FileName)
{
    if (QFileInfo::exists(FileName)) {
        OpenDocument(FileName);
        return;
    }
    ErrorBox(FileName + QStringLiteral(" was not found."));
    // An entry whose file is gone is dropped from the list, so the same error does not come up
    // again.
    FWindow.RemoveRecentFile(FileName);
}

void TDocumentCommands::LoadCD()
{
    FWindow.StopTransport();
    QString trackFile;
    QString trackTitle;
    {
        TWaitCursor wait;
        if (CountCDDrives() == 0) {
            ErrorBox(QStringLiteral(
                "No CD-ROM drivres have been detected. If you do have a CD-ROM drive installed but "
                "see this message please read the Help topic relating to Loading CD Tracks."));
            return;
        }
        TOwnedPtr<TLoadCDForm> dialog(new TLoadCDForm(&FWindow.MainWindow()));
        dialog->SetPosition(poOwnerFormCenter);
        if (RunModalDialog(*dialog) == mrOk) {
            // OK with no track selected leaves trackFile empty, and the check below then returns
            // without opening anything.
            if (const TCDItem *item = dialog->SelectedItem()) {
                trackFile = item->FileName;
                trackTitle = item->Title;
            }
        }
    }
    // A track has no file behind it here: it is there while its disc is in the drive, and the
    // engine reads it from the disc by its name. A disc taken out meanwhile opens nothing.
    if (trackFile.isEmpty()
        || (!QFileInfo::exists(trackFile) && !CdaTrackPresent(CdDriveAccess(), trackFile))) {
        return;
    }
    // OpenDocument first names the document after the track file and puts that name in the recent
    // files. The title replaces it as the document's name afterwards, and not at all when the user
    // cancelled the save question.
    if (OpenDocument(trackFile)) {
        FWindow.Document().FileName = trackTitle;
        FWindow.SetNamedCaption(trackTitle);
    }
}

void TDocumentCommands::CloseFile()
{
    FWindow.StopTransport();
    // Nothing is torn down until the user has agreed; after a Cancel the document stays open, with
    // playback stopped.
    if (!SavePrompt()) {
        return;
    }
    FWindow.Editor().Close();
    FWindow.Document().Open = false;
    FWindow.Document().FileName.clear();
    FWindow.SetNamedCaption(QString());
    FWindow.SetModified(false);
    // The window is told last, when the engine is closed and the name and flags are already
    // cleared.
    FWindow.DocumentClosed();
}

void TDocumentCommands::ConvertSampleRate()
{
    FWindow.StopTransport();
    IAudioEditor2FileInfo &info = FWindow.Editor().GetFileInfo();
    TOwnedPtr<TConvertSampleRateForm> dialog(new TConvertSampleRateForm(&FWindow.MainWindow()));
    // The dialog starts from the document's present rate and channels, so the user changes just
    // what should differ.
    dialog->Preselect(info.GetSampleRate(), info.GetChannels());
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    FWindow.Editor().ConvertFormat(dialog->ChosenRate(), dialog->ChosenChannels());
    // Set after the conversion, so an exception from the engine does not mark the document as
    // changed.
    FWindow.SetModified(true);
}

void TDocumentCommands::EditTags()
{
    FWindow.StopTransport();
    IAudioEditor2FileInfo &info = FWindow.Editor().GetFileInfo();
    TOwnedPtr<TEditID3Form> dialog(new TEditID3Form(&FWindow.MainWindow()));
    // The genre list must be filled before SetItemIndex below can select an entry. Names are added
    // in index order, so the position in the list is the genre number that is read back after OK.
    for (Integer i = 0; i < GenreCount; ++i) {
        dialog->ComboBoxGenre->Items()->Add(info.GetGenreName(i));
    }
    dialog->EditTitle->SetText(info.GetTitle());
    dialog->EditArtist->SetText(info.GetArtist());
    dialog->EditAlbum->SetText(info.GetAlbum());
    dialog->ComboBoxGenre->SetItemIndex(info.GetGenre());
    dialog->EditYear->SetText(QString::number(info.GetYear()));
    dialog->MemoComment->SetText(info.GetComment());
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    // The year is read before anything is written, so a box that holds no year changes no tag.
    Integer year = 0;
    if (!dialog->ReadYear(year)) {
        ErrorBox(InvalidIntegerText(dialog->EditYear->Text()));
        return;
    }
    info.SetTitle(dialog->EditTitle->Text());
    info.SetArtist(dialog->EditArtist->Text());
    info.SetAlbum(dialog->EditAlbum->Text());
    info.SetGenre(dialog->ComboBoxGenre->ItemIndex());
    info.SetYear(year);
    info.SetComment(dialog->MemoComment->Text());
    // OK marks the document as modified even when every box still holds its old text, as the tags
    // are not compared.
    FWindow.SetModified(true);
}

void TDocumentCommands::Options()
{
    TOwnedPtr<TOptionsForm> dialog(new TOptionsForm(&FWindow.MainWindow(), FVars));
    // The callback captures this, which is sound here because the dialog is modal and is destroyed
    // before this method returns.
    dialog->ClearRecentFiles = [this] { FWindow.ClearRecentFiles(); };
    dialog->LoadParams();
    if (RunModalDialog(*dialog) == mrOk) {
        // The settings are loaded before the dialog is shown and stored on OK alone, so leaving it
        // any other way skips StoreParams.
        dialog->StoreParams();
    }
}
