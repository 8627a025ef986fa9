#pragma once

// Help for bar items (F1 over a menu or toolbar): the manager finds the item whose help
// context applies and hands it to the program's help.

// The program's help handler (SetBarHelpHandler) is installed in base/: a popup at the item when
// the form shows the help border icon, else a topic.

#include "ui/bars/base/bar_manager_form_messages.h"
