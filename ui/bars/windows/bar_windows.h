#pragma once

// The bar window base and the drop-down menu window (a column of item controls in a frameless
// top-level window). The toolbar window of a bar builds on the base in the toolbars folder, and
// docking and floating build on that.

#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/sub_menu_control.h"
