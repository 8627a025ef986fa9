// The batch converter's file and command lists: adding, removing, selecting and editing rows.

#include "audio_io/batch/add_command_form.h"
#include "audio_io/batch/batch_converter_form.h"
#include "platform/fw/dialogs/file_dialogs.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "program/forms/modal_dialogs.h"
#include "program/settings/global_vars.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/file_names.h"
#include "program/shared/shell_routines.h"

#include <QFileInfo>

namespace {

constexpr UINT FolderPickerFlags = 65;

// Captions and patterns alternate between the bars, with semicolons inside a pattern, so each
// caption needs its own pattern after it. The first entry is the union of the patterns below it; a
// new extension has to go into both places to show up under either choice.
QString OpenFilter()
{
    return QStringLiteral(
        "All Supported Formats|*.wav;*.mp3;*.mp2;*.mpga;*.wma;*.ogg;*.cda;*.vox;*.raw;*.g721;"
        "*.g723;*.g726;*.aif;*.aiff;*.aifc;*.mpc|Wave Files (*.wav)|*.wav|MPEG Layer 3 Files "
        "(*.mp3;*.mp2;*.mpga)|*.mp3;*.mp2;*.mpga|Windows Media Audio Files (*.wma)|*.wma|OGG "
        "Vorbis Audio Files (*.ogg)|*.ogg|CD Audio Tracks (*.cda)|*.cda|Dialogic VOX Files "
        "(*.vox)|*.vox|RAW Audio Files (*.raw)|*.raw|G.72x Audio Files "
        "(*.g721;*.g723;*.g726)|*.g721;*.g723;*.g726|AIFF Apple Audio Files "
        "(*.aif;*.aiff;*.aifc)|*.aif;*.aiff;*.aifc|MPC Audio Files (*.mpc)|*.mpc");
}

} // namespace

void TBatchConverterForm::AddSourceFile(const QString &FileName)
{
    FSources.AddSourceFile(FileName);
}

void TBatchConverterForm::AddSourceFolder(const QString &Folder)
{
    FSources.AddSourceFolder(Folder);
}

// Rebuilds every row from the source list, so row i stands for source i; ActionRemoveExecute
// depends on this when it passes row numbers on as source indexes. The old rows go, and their
// selection with them.
void TBatchConverterForm::ShowFiles()
{
    TListItems *rows = ListViewFiles->Items();
    rows->BeginUpdate();
    rows->Clear();
    for (Integer i = 0; i < FSources.Count(); ++i) {
        TListItem *row = rows->Add();
        row->SetCaption(FSources.At(i).FileName);
        row->SubItems()->Add(FSources.At(i).FolderPath);
        row->SetImageIndex(0);
    }
    rows->EndUpdate();
}

// Scans from the top, so the result is in ascending order. ActionRemoveCommandExecute needs that
// order: it deletes from the back and takes the front as the lowest row.
std::vector<Integer> TBatchConverterForm::SelectedRows(TListView *List)
{
    std::vector<Integer> rows;
    for (Integer i = 0; i < List->Items()->Count(); ++i) {
        if (List->Items()->Item(i)->Selected()) {
            rows.push_back(i);
        }
    }
    return rows;
}

// Index must not be negative, as only the upper end is clamped. If rows 3 and 4 of five were
// removed, Index is 3 and count is 3, so row 2, the new last one, gets the selection. An empty
// list is left alone.
void TBatchConverterForm::SelectRow(TListView *List, Integer Index)
{
    const Integer count = List->Items()->Count();
    if (count == 0) {
        return;
    }
    TListItem *row = List->Items()->Item(std::min(Index, count - 1));
    row->SetSelected(true);
    row->SetFocused(true);
    row->MakeVisible(false);
}

void TBatchConverterForm::SelectFileRow(Integer Index)
{
    SelectRow(ListViewFiles, Index);
}

void TBatchConverterForm::ActionAddFileExecute(TObject *)
{
    TOpenDialog dialog(this);
    dialog.SetInitialDir(GlobalVars.LastOpenDir);
    dialog.SetOptions(TOpenOptions{
        ofAllowMultiSelect, ofPathMustExist, ofFileMustExist, ofHideReadOnly, ofEnableSizing});
    dialog.SetFilter(OpenFilter());
    // The test for an empty selection also keeps first() below valid.
    if (!dialog.Execute(Handle()) || dialog.Files().isEmpty()) {
        return;
    }
    {
        const TWaitCursor wait;
        for (const QString &file : dialog.Files()) {
            AddSourceFile(file);
        }
    }
    // The folder of the first chosen file becomes the starting point of the next file dialog and
    // of the folder picker.
    GlobalVars.LastOpenDir = QFileInfo(dialog.Files().first()).absolutePath();
}

void TBatchConverterForm::ActionAddFolderExecute(TObject *)
{
    // The trailing separator makes QFileInfo read the whole path as a folder. Without it the last
    // part would count as a file name: "C:/Music" would give "C:/" and the picker would open one
    // level too high.
    QString folder = QFileInfo(AddBackslash(GlobalVars.LastOpenDir)).absolutePath();
    if (!BrowseForFolder(
            Handle(), folder, QStringLiteral("Please select a folder"), FolderPickerFlags, {})) {
        return;
    }
    const TWaitCursor wait;
    AddSourceFolder(folder);
}

void TBatchConverterForm::ActionRemoveExecute(TObject *)
{
    const std::vector<Integer> rows = SelectedRows(ListViewFiles);
    if (rows.empty()) {
        return;
    }
    // The row numbers are collected before anything is removed, because they are only valid for
    // the list as it stood then.
    const Integer lowest = FSources.RemoveIndexes(rows);
    SelectFileRow(lowest);
}

void TBatchConverterForm::ActionSelectAllExecute(TObject *)
{
    for (Integer i = 0; i < ListViewFiles->Items()->Count(); ++i) {
        ListViewFiles->Items()->Item(i)->SetSelected(true);
    }
}

// Returns copies in row order, so whoever receives them holds no pointer into the rows' records.
std::vector<TBatchCommand> TBatchConverterForm::Commands() const
{
    std::vector<TBatchCommand> commands;
    for (const auto &command : FCommands) {
        commands.push_back(*command);
    }
    return commands;
}

// Appends the record and its row together, which keeps row i and FCommands[i] paired;
// ActionRemoveCommandExecute erases both by the same index.
void TBatchConverterForm::AddCommand(TBatchCommandKind Kind)
{
    FCommands.push_back(std::make_unique<TBatchCommand>(MakeBatchCommand(Kind, GlobalVars)));
    TListItem *row = ListViewCommand->Items()->Add();
    row->SetCaption(BatchCommandName(Kind));
    row->SubItems()->Add(BatchSettingsText(*FCommands.back()));
    // The row keeps a plain pointer and does not own the record. It stays valid when the vector
    // grows or closes a gap, since only the unique_ptr moves and not the command behind it.
    row->SetData(FCommands.back().get());
}

void TBatchConverterForm::ActionAddCommandExecute(TObject *)
{
    TAddCommandForm picker(Owner() != nullptr ? Owner() : this);
    if (RunModalDialog(picker) != mrOk) {
        return;
    }
    const Integer index = picker.ListBoxCommand->ItemIndex();
    // The list box index is cast straight to the command kind, so the picker's items must follow
    // the order of the enum. The check drops -1, the index when nothing is selected.
    if (index >= 0 && index < BatchCommandCount) {
        AddCommand(static_cast<TBatchCommandKind>(index));
    }
}

void TBatchConverterForm::ActionRemoveCommandExecute(TObject *)
{
    const std::vector<Integer> rows = SelectedRows(ListViewCommand);
    if (rows.empty()) {
        return;
    }
    TListItems *items = ListViewCommand->Items();
    items->BeginUpdate();
    // Works from the highest row down so that the remaining indexes stay right. With rows 1 and 3
    // selected, deleting 1 first would move row 3 to 2. Each row goes before its record, so no row
    // is left pointing at a freed command.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        items->Delete(*it);
        FCommands.erase(FCommands.begin() + *it);
    }
    items->EndUpdate();
    SelectRow(ListViewCommand, rows.front());
}

void TBatchConverterForm::ActionCommandSettingsExecute(TObject *)
{
    // The row with the focus is edited (the one clicked last), and only while some row is
    // selected.
    TListItem *row = ListViewCommand->ItemFocused();
    if (row == nullptr || ListViewCommand->Selected() == nullptr || !FServices.EditCommand) {
        return;
    }
    auto *command = static_cast<TBatchCommand *>(row->Data());
    // The kind is looked up from the caption, so the caption must remain a name that
    // BatchCommandFromName recognises; otherwise the row cannot be edited.
    const std::optional<TBatchCommandKind> kind = BatchCommandFromName(row->Caption());
    if (command == nullptr || !kind) {
        return;
    }
    // The dialog works on a copy, so cancelling it leaves the stored command as it was.
    TBatchCommand edited = *command;
    if (!FServices.EditCommand(edited, *this)) {
        return;
    }
    *command = edited;
    // An equalizer row keeps the settings text it got in AddCommand, although its record has just
    // been updated.
    if (kind != TBatchCommandKind::Equalizer) {
        row->SubItems()->SetStrings(0, BatchSettingsText(*command));
    }
}
