#pragma once

// Which commands the document's state enables: the enabling column of the command table and of
// the bar-button table, applied after every batch of events. Commands whose column says
// ByConcern keep the state their concern gives them.

#include "app/main_form/command_table.h"

#include <QString>
#include <QStringView>

#include <span>

class TMainForm;

struct TEnablingState
{
    bool Document = false;
    bool NonEmpty = false;
    bool Selection = false;
    bool Clipboard = false;
    bool FileNamed = false;
    bool CanUndo = false;
    bool CanRedo = false;

    bool Holds(TEnableCondition Condition) const;
    bool operator==(const TEnablingState &) const = default;
};

/// The state read afresh from the window and its editor (the undo flags only with a document).
TEnablingState ReadEnablingState(TMainForm &Form);

/// A group of the quick-edit command bar and the commands its items run.
struct TQuickEditGroup
{
    const char16_t *Caption;
    std::span<const TCommandId> Commands;
};

std::span<const TQuickEditGroup> QuickEditGroups();

/// The component names of a quick-edit group and of the item that runs a command.
QString QuickEditGroupName(const TQuickEditGroup &Group);
QString QuickEditItemName(TCommandId Id);

/// The quick-edit bar's groups and items shown by their commands' state, then the document's
/// bar buttons.
void ApplyCommandBarEnabling(TMainForm &Form, const TEnablingState &State);
