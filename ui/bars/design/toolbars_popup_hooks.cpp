// The right press on a toolbar or a dock site: the toolbars popup of the window's manager, or
// while customizing the popup of the link under the pointer. The popup opens on the press; the
// context-menu message of the release that follows is the window's own and goes no further.

#include "ui/bars/design/design_controller.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"

void TqxDockControl::ShowToolbarsPopup()
{
    if (BarManager() != nullptr && !BarManager()->IsCustomizingOrDesigning()
        && BarDesignController() != nullptr) {
        BarDesignController()->ShowToolbarsPopup(BarManager());
    }
}

void TqxDockControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TqcControl::DoContextPopup(MousePos, Handled);
    Handled = true;
}

void TqxBarControl::ShowCustomizingPopup(TqxBarItemControl *AControl)
{
    if (IsCustomizing()) {
        TCustomqxBarControl::ShowCustomizingPopup(AControl);
    } else if (GetBarManager() != nullptr && BarDesignController() != nullptr) {
        BarDesignController()->ShowToolbarsPopup(GetBarManager());
    }
}

void TqxBarControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TCustomqxBarControl::DoContextPopup(MousePos, Handled);
    Handled = true;
}
