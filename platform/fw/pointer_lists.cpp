#include "platform/fw/pointer_lists.h"

#include "platform/fw/exceptions.h"

#include <algorithm>

namespace {
// The framework's largest list; larger counts are errors rather than attempts to allocate.
constexpr Integer MaxListSize = 0x7FFFFFFF / 16;
} // namespace

TList::~TList()
{
    // Descendants clear themselves in their own destructors, where their Notify still runs.
    TList::Clear();
}

void TList::Error(QStringView Msg, Integer Data)
{
    throw CreateFmt<EListError>(Msg, {Data});
}

void TList::CheckIndex(Integer Index) const
{
    if (Index < 0 || Index >= Count()) {
        Error(SListIndexError, Index);
    }
}

void TList::SetCount(Integer NewCount)
{
    if (NewCount < 0 || NewCount > MaxListSize) {
        Error(SListCountError, NewCount);
    }
    if (NewCount > Count()) {
        FList.resize(static_cast<size_t>(NewCount), nullptr);
        FCapacity = std::max(FCapacity, NewCount);
        return;
    }
    for (Integer i = Count() - 1; i >= NewCount; --i) {
        Delete(i);
    }
}

void TList::SetCapacity(Integer NewCapacity)
{
    if (NewCapacity < Count() || NewCapacity > MaxListSize) {
        Error(SListCapacityError, NewCapacity);
    }
    FList.reserve(static_cast<size_t>(NewCapacity));
    FCapacity = NewCapacity;
}

void *TList::Items(Integer Index) const
{
    CheckIndex(Index);
    return FList[static_cast<size_t>(Index)];
}

void TList::Put(Integer Index, void *Item)
{
    CheckIndex(Index);
    void *old = FList[static_cast<size_t>(Index)];
    if (old == Item) {
        return;
    }
    FList[static_cast<size_t>(Index)] = Item;
    if (old != nullptr) {
        Notify(old, lnDeleted);
    }
    if (Item != nullptr) {
        Notify(Item, lnAdded);
    }
}

Integer TList::Add(void *Item)
{
    const Integer index = Count();
    Insert(index, Item);
    return index;
}

void TList::Insert(Integer Index, void *Item)
{
    if (Index < 0 || Index > Count()) {
        Error(SListIndexError, Index);
    }
    if (Count() >= MaxListSize) {
        Error(SListCapacityError, Count() + 1);
    }
    if (Count() == FCapacity) {
        // The framework's growth steps, kept so Capacity reads as it would there.
        const Integer delta = FCapacity > 64 ? FCapacity / 4 : (FCapacity > 8 ? 16 : 4);
        FCapacity = std::min(FCapacity + delta, MaxListSize);
    }
    FList.insert(FList.begin() + Index, Item);
    if (Item != nullptr) {
        Notify(Item, lnAdded);
    }
}

void TList::Delete(Integer Index)
{
    CheckIndex(Index);
    void *item = FList[static_cast<size_t>(Index)];
    FList.erase(FList.begin() + Index);
    if (item != nullptr) {
        Notify(item, lnDeleted);
    }
}

Integer TList::Remove(void *Item)
{
    const Integer index = IndexOf(Item);
    if (index >= 0) {
        Delete(index);
    }
    return index;
}

void *TList::Extract(void *Item)
{
    const Integer index = IndexOf(Item);
    if (index < 0) {
        return nullptr;
    }
    FList.erase(FList.begin() + index);
    Notify(Item, lnExtracted);
    return Item;
}

Integer TList::IndexOf(void *Item) const
{
    const auto it = std::find(FList.begin(), FList.end(), Item);
    return it == FList.end() ? -1 : static_cast<Integer>(it - FList.begin());
}

void TList::Move(Integer CurIndex, Integer NewIndex)
{
    if (CurIndex == NewIndex) {
        return;
    }
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    void *item = FList[static_cast<size_t>(CurIndex)];
    FList.erase(FList.begin() + CurIndex);
    FList.insert(FList.begin() + NewIndex, item);
}

void TList::Exchange(Integer Index1, Integer Index2)
{
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FList[static_cast<size_t>(Index1)], FList[static_cast<size_t>(Index2)]);
}

void TList::Sort(const TListSortCompare &Compare)
{
    std::stable_sort(
        FList.begin(), FList.end(), [&](void *a, void *b) { return Compare(a, b) < 0; });
}

void TList::Pack()
{
    FList.erase(std::remove(FList.begin(), FList.end(), nullptr), FList.end());
}

void TList::Clear()
{
    SetCount(0);
    FCapacity = 0;
    FList.shrink_to_fit();
}

void TList::Notify(void *, TListNotification) {}

TObjectList::~TObjectList()
{
    Clear();
}

Integer TObjectList::FindInstanceOf(TClass AClass, bool AExact, Integer AStartAt) const
{
    for (Integer i = std::max(AStartAt, 0); i < Count(); ++i) {
        TObject *obj = Items(i);
        if (obj == nullptr) {
            continue;
        }
        if (AExact ? obj->ClassType() == AClass : obj->InheritsFrom(AClass)) {
            return i;
        }
    }
    return -1;
}

void TObjectList::Notify(void *Ptr, TListNotification Action)
{
    if (FOwnsObjects && Action == lnDeleted) {
        static_cast<TObject *>(Ptr)->Free();
    }
    TList::Notify(Ptr, Action);
}
