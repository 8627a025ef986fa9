// The document commands on the main window, and the window's own open, new and save that the
// start, dropped files, the welcome window and the close question use.

#include "app/documents/document_commands.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/document_window_adapter.h"
#include "app/main_form/main_form.h"
#include "ui/bars/recent/recent_files_item.h"

namespace {

// Wraps the window's TMainFormDocumentWindow concern in a new command object for each call.
// Nothing stored in that object lasts until the next command, so anything that must persist
// belongs in the concern or the form.
TDocumentCommands Documents(TMainForm &Form)
{
    return TDocumentCommands(Form.Concern<TMainFormDocumentWindow>());
}

void RecentFileClick(TMainForm &Form)
{
    // The picked item's position is checked against the list before it is used as an index. With
    // three items, 0 to 2 open a file, while -1 or 3 returns without doing anything.
    const Integer index = Form.qxBarMRUFiles->ItemIndex();
    if (index < 0 || index >= Form.qxBarMRUFiles->Items()->Count()) {
        return;
    }
    Documents(Form).RecentFileClick(Form.qxBarMRUFiles->Items()->Strings(index));
}

} // namespace

bool TMainForm::OpenDocument(const QString &FileName)
{
    return Documents(*this).OpenDocument(FileName);
}

bool TMainForm::NewDocument(const QString &Name, Integer SampleRate, Integer Channels)
{
    return Documents(*this).NewDocument(Name, SampleRate, Channels);
}

// Does not stop the transport itself. The Save and Save As bindings below do that before they
// save, and another caller that needs it must do the same.
bool TMainForm::SaveDocument(bool ShowDialog, bool SelectionOnly)
{
    return Documents(*this).SaveDocument(ShowDialog, SelectionOnly);
}

TCommandBindings DocumentCommandBindings()
{
    return {
        {TCommandId::NewFile, [](TMainForm &F) { Documents(F).NewFile(); }},
        {TCommandId::Exit, [](TMainForm &F) { F.Close(); }},
        {TCommandId::OpenFile, [](TMainForm &F) { Documents(F).OpenFile(); }},
        {TCommandId::SaveFile,
         [](TMainForm &F) {
             F.StopTransport();
             Documents(F).SaveDocument(false, false);
         }},
        {TCommandId::SaveAs,
         [](TMainForm &F) {
             // Differs from Save only in passing true for ShowDialog.
             F.StopTransport();
             Documents(F).SaveDocument(true, false);
         }},
        {RecentFilesItemName, &RecentFileClick},
        {TCommandId::LoadCD, [](TMainForm &F) { Documents(F).LoadCD(); }},
        {TCommandId::CloseFile, [](TMainForm &F) { Documents(F).CloseFile(); }},
        {TCommandId::ConvertSampleRate, [](TMainForm &F) { Documents(F).ConvertSampleRate(); }},
        {TCommandId::EditID3, [](TMainForm &F) { Documents(F).EditTags(); }},
        {TCommandId::Options, [](TMainForm &F) { Documents(F).Options(); }},
    };
}
