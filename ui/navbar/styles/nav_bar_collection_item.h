#pragma once

// The base of everything a bar keeps in its collections: groups, items and style items. It
// lives here, under the model, because the style items are collection items as well.

#include "ui/common/core/component_collections.h"

class TqxNavBarComponentCollectionItem : public TqcComponentCollectionItem
{
    FW_CLASS(TqxNavBarComponentCollectionItem, TqcComponentCollectionItem)

public:
    using TqcComponentCollectionItem::TqcComponentCollectionItem;

    /// Clamps the index into the collection first (an index past either end means that end),
    /// so an item asked to move past the end it already holds stays put and reports nothing.
    /// An item in no collection ignores it.
    void SetIndex(Integer Value) override;
};
