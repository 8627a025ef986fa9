// The right click on a toolbar or a dock site: the toolbars popup of the window's manager, or
// while customizing the popup of the link under the pointer.

#include "ui/bars/design/design_controller.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"

void TqxDockControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TqcControl::DoContextPopup(MousePos, Handled);
    if (!Handled && BarManager() != nullptr && BarDesignController() != nullptr) {
        BarDesignController()->ShowToolbarsPopup(BarManager());
        Handled = true;
    }
}

void TqxBarControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TCustomqxBarControl::DoContextPopup(MousePos, Handled);
    if (Handled) {
        return;
    }
    // While customizing, a right click on an item opens what can be changed on its link.
    if (IsCustomizing() && MousePos.X != -1) {
        if (TqxBarItemControl *control = GetControlAtPos(MousePos)) {
            if (control->Link() != nullptr && BarDesignController() != nullptr
                && GetBarManager() != nullptr && GetBarManager()->IsCustomizingOrDesigning()) {
                BarDesignController()->ShowLinkCustomizingPopup(this, control->Link());
            }
            Handled = true;
            return;
        }
    }
    if (GetBarManager() != nullptr && BarDesignController() != nullptr) {
        BarDesignController()->ShowToolbarsPopup(GetBarManager());
        Handled = true;
    }
}
