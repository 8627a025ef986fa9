#pragma once

// What a manager asks of the keys when it searches the bars of a form for a shortcut or an Alt
// accelerator: the popup menus bound to the focused control, and one manager's own bars and
// popup menus. The keys install their side when the bar library starts; without it no
// shortcut is taken and no accelerator found.

#include "platform/fw/actions/shortcuts.h"
#include "platform/win/types.h"

class TqxBarItemLink;
class TqxBarManager;
class TWinControl;

class IqxBarManagerShortCuts
{
public:
    /// Offers the shortcut to the popup menus the manager binds to the focused control and its
    /// containers; true when one took it.
    virtual bool
    HandlePopupLinksShortCut(TqxBarManager *AManager, TWinControl *AFocused, TShortCut AShortCut)
        = 0;
    /// Offers the shortcut to the manager's main menu, its shown bars and its popup menus;
    /// AStarter is the manager the search began with.
    virtual bool
    HandleShortCutInManager(TqxBarManager *AManager, TShortCut AShortCut, TqxBarManager *AStarter)
        = 0;
    /// The link of the manager's main menu or shown bars that the accelerator key selects.
    virtual TqxBarItemLink *
    FindAccelLinkInManager(TqxBarManager *AManager, Word AKey, Integer AShift)
        = 0;

protected:
    virtual ~IqxBarManagerShortCuts() = default;
};

/// The keys' side; before it is installed, one that takes no shortcut.
IqxBarManagerShortCuts *BarManagerShortCuts();
/// Installs the keys' side (null takes it away); the one installed before, or null.
IqxBarManagerShortCuts *SetBarManagerShortCuts(IqxBarManagerShortCuts *AShortCuts);
