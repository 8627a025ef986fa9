#pragma once

// The bar library's look at the user-interface thread's input and window messages, through the
// platform's hook chain while at least one manager lives: Alt and F10 enter menu mode, Alt with
// a letter opens the menu of that accelerator, keys go to the open menu, clicks outside the
// open menus close them, the wheel rests while a menu is open, and the owner forms' messages
// reach their managers.

#include "platform/win/types.h"
#include "ui/bars/base/bar_keyboard_navigation.h"
#include "ui/bars/base/bar_window_hooks.h"

struct MOUSEHOOKSTRUCT;

/// Makes the hooks known to the managers and bar windows (called when the library starts; they
/// stay known after its end, for the managers that outlive it still leave them).
void InstallBarWindowHooks();
bool BarHooksInstalled();

/// Bit 0 Shift, bit 1 Alt, bit 2 Ctrl, from the key states now.
Byte GetShiftFlags();

/// Runs the bar mouse hook on a message as if the window system delivered it (without the rest
/// of the hook chain); true when the hook used it up.
bool CallBarMouseHook(UINT AMessage, const MOUSEHOOKSTRUCT &ARecord);
