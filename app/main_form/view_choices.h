#pragma once

// The view choices the settings file keeps and the commands that make them: one row a stored
// value, with the command that picks it and what that command hands the editor. The view
// commands write a row's value when they run; the window's start runs the row of each stored
// value.

#include "app/main_form/command_table.h"
#include "program/settings/settings_keys.h"

#include <span>

struct TViewChoice
{
    TViewSetting Setting;
    /// The value the settings file stores.
    Integer Value;
    TCommandId Command;
    /// The ruler's format or the editor's view type the command sets.
    Integer EditorValue;
};

/// Every choice of the settings with one command a value (formats, view mode, the command bar's
/// side).
std::span<const TViewChoice> ViewChoices();
/// The row of a stored value; null when the value is none of the setting's.
const TViewChoice *ViewChoiceOf(TViewSetting Setting, Integer Value);
