#pragma once

// Joins the concerns' bindings to the main window's actions and bar buttons, and keeps every
// command without a binding disabled.

#include "app/main_form/action_enabling.h"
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
    /// Binds every binding to the window's action or bar button of its name. Raises an Exception
    /// for a name the window does not have and for a name bound twice.
    TCommandBinder(TMainForm &Form, TCommandBindings Bindings);

    bool IsBound(QStringView Name) const;
    /// Runs the handler bound to Name; false when there is none.
    bool Run(QStringView Name);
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
    std::vector<TTarget> FTargets;
    /// The state the table was last applied for.
    std::optional<TEnablingState> FApplied;
};

/// The bar buttons that run a command of their own (no action): unbound, they stay disabled.
std::span<const char16_t *const> CommandBarButtonNames();
