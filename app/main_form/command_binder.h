#pragma once

// Joins the concerns' bindings to the main window's actions and bar buttons, checks every name
// of the tables beside the command table, and keeps every command without a binding disabled.

#include "app/main_form/action_enabling.h"
#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_bindings.h"
#include "platform/win/types.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

class TAction;
class TBasicAction;
class TqxBarItem;
class TMainForm;

class TCommandBinder
{
public:
    /// Checks that every button of the bar-button table is on the window (the tables beside the
    /// command table name commands by their typed ids, which the compiler checks), then binds
    /// every binding to the window's action or bar button of its name. Raises an Exception for
    /// a name the window does not have and for a name bound twice.
    TCommandBinder(TMainForm &Form,
                   TCommandBindings Bindings,
                   std::span<const TBarButtonInfo> BarButtons = BarButtonTable());

    bool IsBound(QStringView Name) const;
    bool IsBound(TCommandId Id) const;
    /// Runs the handler bound to Name; false when there is none.
    bool Run(QStringView Name);
    bool Run(TCommandId Id);
    /// Applies the enabling table to the bound commands and bar buttons it names; unbound ones
    /// were disabled when binding and stay so. Skipped (false) when State is the one applied last,
    /// unless Force.
    bool ApplyEnabling(const TEnablingState &State, bool Force = true);
    /// The binding's own update of the action, when it has one.
    void Update(TBasicAction &Action);

private:
    struct TTarget
    {
        TEnableCondition Condition;
        TAction *Action;
        TqxBarItem *Item;
    };

    TMainForm &FForm;
    TCommandBindings FBindings;
    /// The binding of each command-table row, or -1.
    std::vector<Integer> FActionBinding;
    /// The bar items bound to a handler.
    std::vector<const TqxBarItem *> FBoundItems;
    std::vector<TTarget> FTargets;
    /// The state the table was last applied for.
    std::optional<TEnablingState> FApplied;
};
