/*
 * Lets this item pair just with its own kind, and has the manager's design controller refill its
 * links; without a controller they stay unchanged.
 */
#include "ui/bars/model/toolbars_list_item.h"

#include "ui/bars/base/bar_design_controller.h"

bool TqxBarToolbarsListItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarToolbarsListItem *>(AItem) != nullptr;
}

void TqxBarToolbarsListItem::FillToolbarsList()
{
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->FillToolbarsPopup(ItemLinks());
    }
}
