#pragma once

// The main window's bar buttons that are not an action's button, one row a button: its name, its
// caption and hint (none: the button is made by its own design, a drop-down or a large button),
// whether it shows a check mark, whether it runs a command of its own (greyed while no concern
// binds it), the document state that enables it, and whether it is enabled exactly while a
// document is open (set after the quick-edit bar).

#include "app/main_form/command_table.h"

#include <span>

struct TBarButtonInfo
{
    const char16_t *Name;
    /// Null: the button is made elsewhere (a drop-down button's design, the large toolbar key).
    const char16_t *Caption;
    const char16_t *Hint;
    bool Checked;
    bool OwnCommand;
    TEnableCondition Enabling;
    bool DocumentOnly;
};

/// The buttons in the order they are made.
std::span<const TBarButtonInfo> BarButtonTable();
