// The right click on a toolbar or a dock site: the toolbars popup of the window's manager.

#include "ui/bars/design/design_controller.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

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
    // While customizing, a right click on an item belongs to that item's own popup.
    if (Handled || (IsCustomizing() && MousePos.X != -1 && GetControlAtPos(MousePos) != nullptr)) {
        return;
    }
    if (GetBarManager() != nullptr && BarDesignController() != nullptr) {
        BarDesignController()->ShowToolbarsPopup(GetBarManager());
        Handled = true;
    }
}
