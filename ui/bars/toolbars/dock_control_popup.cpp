// The right press on a dock site shows the toolbars popup of the site's manager (not while it
// customizes or is designed). The popup opens on the press; the context-menu message of the
// release that follows is the site's own and goes no further.

#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/dock_control.h"

void TqxDockControl::ShowToolbarsPopup()
{
    if (BarManager() == nullptr || BarManager()->IsCustomizingOrDesigning()) {
        return;
    }
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->ShowToolbarsPopup(BarManager());
    }
}

void TqxDockControl::DoContextPopup(TPoint MousePos, bool &Handled)
{
    TqcControl::DoContextPopup(MousePos, Handled);
    Handled = true;
}
