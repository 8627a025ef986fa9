/*
 * Resolves an item's bar by a checked cast; a null item or a host of another kind gives null.
 */
#include "ui/navbar/base/nav_bar_base.h"

TqxNavBarBase *NavBarOf(const TqxNavBarCustomItem *AItem)
{
    return AItem != nullptr ? dynamic_cast<TqxNavBarBase *>(AItem->NavBar()) : nullptr;
}
