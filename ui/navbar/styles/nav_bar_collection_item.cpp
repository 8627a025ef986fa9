/*
 * Keeps item moves inside the collection, looks items up by name and passes action updates on in
 * index order, and turns the notificator's report of a freed component into a call of the virtual
 * FreeNotification.
 */
#include "ui/navbar/styles/nav_bar_collection_item.h"

#include <algorithm>

void TqxNavBarComponentCollectionItem::SetIndex(Integer Value)
{
    if (Collection() == nullptr) {
        return;
    }
    // In a collection of five, 7 becomes index 4 and -2 becomes index 0.
    TqcComponentCollectionItem::SetIndex(std::clamp(Value, 0, Collection()->GetCount() - 1));
}

TqxNavBarNexusPersistent::TqxNavBarNexusPersistent(TPersistent *AOwner)
    : TqcOwnedPersistent(AOwner)
    , FNotificator(std::make_unique<TqcFreeNotificator>(nullptr))
{
    FNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxNavBarNexusPersistent::DoFreeNotification);
}

// The notificator goes with this object, so no notification arrives afterwards.
TqxNavBarNexusPersistent::~TqxNavBarNexusPersistent() = default;

TqxNavBarComponentCollectionItem *
TqxNavBarComponentCollection::FindItemByName(const QString &AName) const
{
    for (Integer i = 0; i < GetCount(); ++i) {
        // The cast is unchecked, so the collection may hold only items of this class.
        auto *item = static_cast<TqxNavBarComponentCollectionItem *>(GetItem(i));
        if (item->Name() == AName) {
            return item;
        }
    }
    return nullptr;
}

void TqxNavBarComponentCollection::InitiateActions()
{
    for (Integer i = 0; i < GetCount(); ++i) {
        static_cast<TqxNavBarComponentCollectionItem *>(GetItem(i))->InitiateActions();
    }
}
