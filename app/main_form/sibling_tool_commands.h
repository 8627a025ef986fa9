#pragma once

// The five sibling tools of the larger edition, each the command that starts it and its
// executable beside the program's: commands_tools.cpp binds them, the edition shows or hides
// them (main_form_lifecycle.cpp).

#include "app/main_form/command_table.h"

#include <span>

struct TSiblingTool
{
    TCommandId Command;
    /// The executable's name beside the program's.
    const char16_t *ExeName;
};

/// File merger, WMA information, audio CD burner, audio CD ripper, disc eraser.
std::span<const TSiblingTool> SiblingTools();
