#include "ui/bars/model/toolbars_list_item.h"

#include "ui/bars/design/design_controller.h"

bool TqxBarToolbarsListItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarToolbarsListItem *>(AItem) != nullptr;
}

void TqxBarToolbarsListItem::FillToolbarsList()
{
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->FillToolbarsPopup(ItemLinks());
    }
}
