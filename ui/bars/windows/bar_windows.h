#pragma once

// The two kinds of bar window: the toolbar window of a bar (a row of item controls on the
// manager's form, in the toolbars folder) and the drop-down menu window (a column of item
// controls in a frameless top-level window, in the menus folder). Docking and floating build on
// them.

#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/sub_menu_control.h"
