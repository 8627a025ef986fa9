#pragma once

// Keys across the bars of a form: shortcuts go to the popup menus bound to the focused control
// first, then to the managers of the windows around the starting manager's owner, then to the
// form's other managers; Alt accelerators are searched in the same order.

#include "platform/fw/actions/shortcuts.h"

#include <functional>

class TqxBarManager;
class TWinControl;

/// Offers a shortcut to the popup menus a manager binds to the focused control and its
/// containers; true when one took it. Popup-menu links install it.
using TqxPopupLinksShortCutHandler
    = std::function<bool(TqxBarManager *AManager, TWinControl *AFocused, TShortCut AShortCut)>;
void SetPopupLinksShortCutHandler(TqxPopupLinksShortCutHandler AHandler);
/// Routes shortcuts of the focused control to the popup menus linked to it; the bar library
/// installs it at its start.
void InstallPopupLinksShortCutHandler();

/// The key with Shift and Ctrl as they are held now, and Alt when bit 29 of the key message's
/// flags says so; 0 for key 0.
TShortCut AddShiftStateToKey(Word AKey, LPARAM AKeyFlags);

/// The managers' shortcut and accelerator searches reach their bars and popup menus from the
/// library's start on.
void InstallBarManagerShortCuts();
void UninstallBarManagerShortCuts();
