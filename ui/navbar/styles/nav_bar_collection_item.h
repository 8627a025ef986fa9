#pragma once

// The bases of the bar's model: everything a bar keeps in its collections (groups, items and
// style items), and the options objects that refer to such components and must learn when one
// is freed. They live here, under the model, because the style items are collection items as
// well.

#include "ui/common/core/component_collections.h"
#include "ui/common/core/object_links.h"

#include <memory>

class TqxNavBarComponentCollectionItem : public TqcComponentCollectionItem
{
    FW_CLASS(TqxNavBarComponentCollectionItem, TqcComponentCollectionItem)

public:
    using TqcComponentCollectionItem::TqcComponentCollectionItem;

    /// Clamps the index into the collection first (an index past either end means that end),
    /// so an item asked to move past the end it already holds stays put and reports nothing.
    /// An item in no collection ignores it.
    void SetIndex(Integer Value) override;
    /// Brings the actions of what the item shows up to date; a group updates its items'.
    virtual void InitiateActions() {}
};

/// A collection of the bar's components (groups, items, style items), whose parent component is
/// the bar.
class TqxNavBarComponentCollection : public TqcComponentCollection
{
    FW_CLASS(TqxNavBarComponentCollection, TqcComponentCollection)

public:
    using TqcComponentCollection::TqcComponentCollection;

    /// The first item whose component name equals the text exactly (letter case counts).
    TqxNavBarComponentCollectionItem *FindItemByName(const QString &AName) const;
    /// Every item's InitiateActions, the first item first.
    virtual void InitiateActions();
};

/// An owned options object that refers to components: it registers each one it starts to use
/// with its notificator and hears of its freeing, while the component still exists, through
/// FreeNotification.
class TqxNavBarNexusPersistent : public TqcOwnedPersistent
{
    FW_CLASS(TqxNavBarNexusPersistent, TqcOwnedPersistent)

public:
    explicit TqxNavBarNexusPersistent(TPersistent *AOwner);
    ~TqxNavBarNexusPersistent() override;

protected:
    virtual void FreeNotification(TComponent *) {}
    TqcFreeNotificator *Notificator() const { return FNotificator.get(); }

private:
    void DoFreeNotification(TComponent *AComponent) { FreeNotification(AComponent); }

    std::unique_ptr<TqcFreeNotificator> FNotificator;
};
