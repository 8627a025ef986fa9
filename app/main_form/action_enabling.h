#pragma once

// Which commands the document's state enables: one table of conditions and the commands (or bar
// buttons) each enables, applied in order after every batch of events. Commands the table does
// not name keep the state their concern gives them.

#include <QString>
#include <QStringView>

#include <span>

class TMainForm;

enum class TEnableCondition {
    Document,  // a document is open
    NonEmpty,  // ... and it holds samples
    Selection, // ... and a stretch of them is selected
    Clipboard, // a document is open and Copy or Cut filled the clipboard
    FileNamed, // a document is open and its name has an extension
    CanUndo,
    CanRedo,
};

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

struct TEnablingRule
{
    TEnableCondition Condition;
    /// An action ("ActionTrim") or a bar button ("qxBarButtonSelect").
    const char16_t *Name;
};

/// The table in the order it is applied.
std::span<const TEnablingRule> EnablingRules();

/// The state read afresh from the window and its editor (the undo flags only with a document).
TEnablingState ReadEnablingState(TMainForm &Form);

/// A group of the quick-edit command bar and the commands its items run.
struct TQuickEditGroup
{
    const char16_t *Caption;
    std::span<const char16_t *const> Commands;
};

std::span<const TQuickEditGroup> QuickEditGroups();

/// The bar buttons enabled exactly while a document is open, applied after the table and the
/// quick-edit bar.
std::span<const char16_t *const> DocumentBarButtons();

/// The component names of a quick-edit group and of the item that runs a command.
QString QuickEditGroupName(const TQuickEditGroup &Group);
QString QuickEditItemName(QStringView Command);

/// The quick-edit bar's groups and items shown by their commands' state, then the document's
/// bar buttons.
void ApplyCommandBarEnabling(TMainForm &Form, const TEnablingState &State);
