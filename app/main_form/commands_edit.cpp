// The edit commands on the main window.

#include "app/documents/edit_commands.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/document_window_adapter.h"
#include "app/main_form/main_form.h"

namespace {
TEditCommands Edits(TMainForm &Form)
{
    return TEditCommands(Form.Concern<TMainFormDocumentWindow>());
}
} // namespace

TCommandBindings EditCommandBindings()
{
    return {
        {u"ActionExit", [](TMainForm &F) { F.Close(); }},
        {u"ActionUndo", [](TMainForm &F) { Edits(F).Undo(); }},
        {u"ActionRedo", [](TMainForm &F) { Edits(F).Redo(); }},
        {u"ActionCut", [](TMainForm &F) { Edits(F).Cut(); }},
        {u"ActionCopy", [](TMainForm &F) { Edits(F).Copy(); }},
        {u"ActionCopyToNew", [](TMainForm &F) { Edits(F).SaveSelection(); }},
        {u"ActionPaste", [](TMainForm &F) { Edits(F).Paste(); }},
        {u"ActionDelete", [](TMainForm &F) { Edits(F).Delete(); }},
        {u"ActionMixFile", [](TMainForm &F) { Edits(F).MixFile(); }},
        {u"ActionRepeatLoop", [](TMainForm &F) { Edits(F).RepeatLoop(); }},
        {u"ActionPasteMix", [](TMainForm &F) { Edits(F).PasteMix(); }},
        {u"ActionTrim", [](TMainForm &F) { Edits(F).Trim(); }},
        {u"ActionTrimStart", [](TMainForm &F) { Edits(F).TrimStart(); }},
        {u"ActionTrimEnd", [](TMainForm &F) { Edits(F).TrimEnd(); }},
        {u"ActionSilenceSelect", [](TMainForm &F) { Edits(F).SilenceSelection(); }},
        {u"ActionSaveSelect", [](TMainForm &F) { Edits(F).SaveSelection(); }},
        {u"ActionInsertSilenceBegin",
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::Start); }},
        {u"ActionInsertSilenceCurrent",
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::Cursor); }},
        {u"ActionInsertSilenceEnd",
         [](TMainForm &F) { Edits(F).InsertSilenceAt(TInsertPlace::End); }},
        {u"ActionInsertFileBegin",
         [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::Start); }},
        {u"ActionInsertFileCurrent",
         [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::Cursor); }},
        {u"ActionInsertFileEnd", [](TMainForm &F) { Edits(F).InsertFileAt(TInsertPlace::End); }},
    };
}
