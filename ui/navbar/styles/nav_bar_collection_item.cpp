#include "ui/navbar/styles/nav_bar_collection_item.h"

#include <algorithm>

void TqxNavBarComponentCollectionItem::SetIndex(Integer Value)
{
    if (Collection() == nullptr) {
        return;
    }
    TqcComponentCollectionItem::SetIndex(std::clamp(Value, 0, Collection()->GetCount() - 1));
}
