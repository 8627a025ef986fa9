#include "platform/fw/collection.h"

#include "platform/fw/exceptions.h"

#include <algorithm>

// ---- TCollectionItem ----

TCollectionItem::TCollectionItem(TCollection *Collection)
{
    // While this constructor runs the object is not yet of its final class, so the collection's
    // class check is left to later moves between collections.
    if (Collection != nullptr) {
        Collection->InsertItem(this, false);
    }
}

TCollectionItem::~TCollectionItem()
{
    TCollectionItem::SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection *Value)
{
    if (FCollection == Value) {
        return;
    }
    if (FCollection != nullptr) {
        FCollection->RemoveItem(this);
    }
    if (Value != nullptr) {
        Value->InsertItem(this, true);
    }
}

Integer TCollectionItem::Index() const
{
    if (FCollection == nullptr) {
        return -1;
    }
    const auto &items = FCollection->FItems;
    const auto it = std::find(items.begin(), items.end(), this);
    return it == items.end() ? -1 : static_cast<Integer>(it - items.begin());
}

void TCollectionItem::SetIndex(Integer Value)
{
    const Integer current = Index();
    if (current < 0 || current == Value) {
        return;
    }
    auto &items = FCollection->FItems;
    if (Value < 0 || Value >= static_cast<Integer>(items.size())) {
        throw CreateFmt<EListError>(SListIndexError, {Value});
    }
    items.erase(items.begin() + current);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

TPersistent *TCollectionItem::GetOwner() const
{
    return FCollection;
}

QString TCollectionItem::GetNamePath() const
{
    if (FCollection == nullptr) {
        return ClassName();
    }
    return Format(u"%s[%d]", {FCollection->GetNamePath(), Index()});
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection != nullptr && FCollection->FUpdateCount == 0) {
        FCollection->Update(AllItems ? nullptr : this);
    }
}

// ---- TCollection ----

TCollection::TCollection(TCollectionItemClass ItemClass)
    : FItemClass(ItemClass)
{}

TCollection::~TCollection()
{
    // No change reports while the collection goes away.
    FUpdateCount = 1;
    Clear();
}

TCollectionItem *TCollection::Items(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FItems[static_cast<size_t>(Index)];
}

void TCollection::SetItem(Integer Index, TCollectionItem *Value)
{
    Items(Index)->Assign(Value);
}

TCollectionItem *TCollection::FindItemID(Integer ID) const
{
    for (TCollectionItem *item : FItems) {
        if (item->FID == ID) {
            return item;
        }
    }
    return nullptr;
}

TCollectionItem *TCollection::Add()
{
    return FItemClass.Create(this);
}

TCollectionItem *TCollection::Insert(Integer Index)
{
    TCollectionItem *item = Add();
    item->SetIndex(Index);
    return item;
}

void TCollection::Delete(Integer Index)
{
    TCollectionItem *item = Items(Index);
    Notify(item, cnDeleting);
    item->Free();
}

void TCollection::Clear()
{
    if (FItems.empty()) {
        return;
    }
    TUpdateScope scope(*this);
    while (!FItems.empty()) {
        FItems.back()->Free();
    }
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    if (FUpdateCount > 0) {
        --FUpdateCount;
    }
    Changed();
}

void TCollection::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TCollection *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    if (source == this) {
        return;
    }
    TUpdateScope scope(*this);
    Clear();
    for (TCollectionItem *item : source->FItems) {
        Add()->Assign(item);
    }
}

void TCollection::Update(TCollectionItem *) {}

void TCollection::Notify(TCollectionItem *, TCollectionNotification) {}

void TCollection::Changed()
{
    if (FUpdateCount == 0) {
        Update(nullptr);
    }
}

void TCollection::InsertItem(TCollectionItem *Item, bool CheckClass)
{
    if (CheckClass && FItemClass && !Item->InheritsFrom(FItemClass)) {
        throw CreateRes<EListError>(SInvalidProperty);
    }
    FItems.push_back(Item);
    Item->FCollection = this;
    Item->FID = FNextID++;
    Notify(Item, cnAdded);
    Changed();
}

void TCollection::RemoveItem(TCollectionItem *Item)
{
    Notify(Item, cnExtracting);
    FItems.erase(std::remove(FItems.begin(), FItems.end(), Item), FItems.end());
    Item->FCollection = nullptr;
    Changed();
}
