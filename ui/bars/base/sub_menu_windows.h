#pragma once

// How a sub item gets the window its links drop down in: the menu windows are made a floor
// above the items, and register their maker here at the library's start. Without one a sub item
// opens no window.

#include "platform/win/types.h"

class TCustomqxBarControl;
class TCustomqxBarSubItem;
class TqxBarManager;
class TqxBarSubMenuControl;

class IqxBarSubMenuWindows
{
public:
    virtual ~IqxBarSubMenuWindows() = default;
    /// A plain menu window for a manager's links, a child of AParentWnd when that is set.
    virtual TqxBarSubMenuControl *CreateSubMenuWindow(TqxBarManager *AManager, HWND AParentWnd) = 0;
    /// The window the sub item makes for its links (its CreateSubMenuControl), as the bar
    /// window the links are shown in.
    virtual TCustomqxBarControl *CreateLinksWindow(TCustomqxBarSubItem *AItem) = 0;
};

/// The registered maker, or null.
IqxBarSubMenuWindows *BarSubMenuWindows();
void SetBarSubMenuWindows(IqxBarSubMenuWindows *AWindows);
