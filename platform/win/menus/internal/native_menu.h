#pragma once

// The entries of a menu of the platform's own (a window's system menu), shared by the calls that
// read and change them and the one that shows the menu.

#include "platform/win/menus/system_menu.h"

#include <vector>

struct TNativeMenuItem
{
    UINT Id = 0;
    QString Text;
    UINT State = 0; // MF_GRAYED, MF_DISABLED, MF_CHECKED
    bool Separator = false;
    UINT_PTR Bitmap = 0;
};

struct TNativeMenu
{
    std::vector<TNativeMenuItem> Items;
    UINT DefaultId = UINT(-1);
};

/// Whether the menu is one of the live menus (a system menu whose window still lives).
bool IsMenu(HMENU menu);

/// How a menu shown on screen closed.
struct TMenuTracking
{
    UINT Command = 0;           // the chosen entry's command, 0 for none
    bool ClosedByPress = false; // a press outside the menu closed it
    TPoint PressPoint;          // where that press was, on the screen
};

/// Shows the menu at the screen point for the window and waits until it closes.
TMenuTracking TrackNativeMenu(HMENU menu, TPoint at, HWND window);
