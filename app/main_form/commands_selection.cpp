// The selection commands on the main window.

#include "app/documents/selection_commands.h"
#include "app/main_form/command_bindings.h"
#include "app/main_form/document_window_adapter.h"
#include "app/main_form/main_form.h"

namespace {
TSelectionCommands Selection(TMainForm &Form)
{
    return TSelectionCommands(Form.Concern<TMainFormDocumentWindow>());
}
} // namespace

TCommandBindings SelectionCommandBindings()
{
    return {
        {TCommandId::SelectAll, [](TMainForm &F) { Selection(F).SelectAll(); }},
        {TCommandId::SelectToStart, [](TMainForm &F) { Selection(F).SelectToStart(); }},
        {TCommandId::SelectToEnd, [](TMainForm &F) { Selection(F).SelectToEnd(); }},
        {TCommandId::SelectSpecifiedTime, [](TMainForm &F) { Selection(F).SelectSpecifiedTime(); }},
        // The large selection button's own part; its arrow drops the four commands down.
        {TBarButtonId::Select, [](TMainForm &F) { F.RunCommand(TCommandId::SelectSpecifiedTime); }},
    };
}
