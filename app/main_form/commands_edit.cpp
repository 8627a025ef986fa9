// The edit commands on the main window.

#include "app/documents/edit_commands.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/document_window_adapter.h"
#include "app/main_form/main_form.h"

namespace {
// Makes a new command object over the document window concern for each command, so undo state or a
// clipboard cannot be kept in TEditCommands between calls.
TEditCommands Edits(TMainForm &Form)
{
    return TEditCommands(Form.Concern<TMainFormDocumentWindow>());
}
} // namespace

// The handlers capture nothing and receive the form when they run, so the table can be built
// without a window. CopyToNew and SaveSelect share one action, SaveSelection, and a change to it
// alters both commands. The three silence and three file insertions differ only in the
// TInsertPlace they pass: Start, Cursor or End. TrimEnd and SaveSelect are also run by id from the
// effects and marker concerns, so removing either entry affects more than the menus.
TCommandBindings EditCommandBindings()
{
    return {
        {TCommandId::Undo, [](TMainForm &F) { Edits(F).Undo(); }},
        {TCommandId::Redo, [](TMainForm &F) { Edits(F).Redo(); }},
        {TCommandId::Cut, [](TMainForm &F) { Edits(F).Cut(); }},
        {TCommandId::Copy, [](TMainForm &F) { Edits(F).Copy(); }},
        {TCommandId::CopyToNew, [](TMainForm &F) { Edits(F).SaveSelection(); }},
        {TCommandId::Paste, [](TMainForm &F) { Edits(F).Paste(); }},
        {TCommandId::Delete, [](TMainForm &F) { Edits(F).Delete(); }},
        {TCommandId::MixFile, [](TMainForm &F) { Edits(F).MixFile(); }},
        {TCommandId::RepeatLoop, [](TMainForm &F) { Edits(F).RepeatLoop(); }},
        {TCommandId::PasteMix, [](TMainForm &F) { Edits(F).PasteMix(); }},
        {TCommandId::Trim, [](TMainForm &F) { Edits(F).Trim(); }},
        {TCommandId::TrimStart, [](TMainForm &F) { Edits(F).TrimStart(); }},
        {TCommandId::TrimEnd, [](TMainForm &F) { Edits(F).TrimEnd(); }},
        {TCommandId::SilenceSelect, [](TMainForm &F) { Edits(F).SilenceSelection(); }},
        {TCommandId::SaveSelect, [](TMainForm &F) { Edits(F).SaveSelection(); }},
        {TCommandId::InsertSilenceBegin,
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::Start); }},
        {TCommandId::InsertSilenceCurrent,
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::Cursor); }},
        {TCommandId::InsertSilenceEnd,
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::End); }},
        {TCommandId::InsertFileBegin,
         [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::Start); }},
        {TCommandId::InsertFileCurrent,
         [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::Cursor); }},
        {TCommandId::InsertFileEnd, [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::End); }},
    };
}
