/*
 * Refills the item's list of toolbars each time its menu window is requested, before the base
 * control creates that window.
 */
#include "ui/bars/windows/toolbars_list_control.h"

#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/toolbars_list_item.h"

TqxBarSubMenuControl *TqxBarToolbarsListItemControl::CreateChildBar()
{
    TqxBarManager *manager = GetBarManager();
    auto *item = dynamic_cast<TqxBarToolbarsListItem *>(GetItem());
    if (item == nullptr || manager == nullptr || manager->IsCustomizingOrDesigning()) {
        return nullptr;
    }
    item->FillToolbarsList();
    return TqxBarSubItemControl::CreateChildBar();
}
