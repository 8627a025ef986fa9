#pragma once

// The framework's pointer list and object list.
//
// TList keeps untyped pointers in order and tells its descendants about every pointer that
// enters or leaves it (Notify: added, extracted, deleted), which is how TObjectList frees the
// objects it owns. An index outside 0 .. Count-1 raises EListError
// ("List index out of bounds (%d)").

#include "platform/fw/object.h"

#include <functional>
#include <vector>

enum TListNotification { lnAdded, lnExtracted, lnDeleted };

using TListSortCompare = std::function<Integer(void *Item1, void *Item2)>;

class TList : public TObject
{
    FW_CLASS(TList, TObject)

public:
    TList() = default;
    ~TList() override;

    Integer Count() const { return static_cast<Integer>(FList.size()); }
    /// Growing fills with null pointers; shrinking deletes from the end (with notifications).
    void SetCount(Integer NewCount);
    Integer Capacity() const { return FCapacity; }
    void SetCapacity(Integer NewCapacity);

    void *Items(Integer Index) const;
    void *operator[](Integer Index) const { return Items(Index); }
    /// Replaces the pointer at Index (the old one is reported deleted, the new one added).
    void Put(Integer Index, void *Item);
    void *First() const { return Items(0); }
    void *Last() const { return Items(Count() - 1); }

    Integer Add(void *Item);
    void Insert(Integer Index, void *Item);
    void Delete(Integer Index);
    /// Deletes the first occurrence; its former index, or -1.
    Integer Remove(void *Item);
    /// Takes the first occurrence out without deleting it; the item, or null when absent.
    void *Extract(void *Item);
    Integer IndexOf(void *Item) const;
    void Move(Integer CurIndex, Integer NewIndex);
    void Exchange(Integer Index1, Integer Index2);
    /// Stable sort by Compare (negative: Item1 first).
    void Sort(const TListSortCompare &Compare);
    /// Removes the null pointers.
    void Pack();
    virtual void Clear();

    /// The raw pointers, for range-for.
    const std::vector<void *> &List() const { return FList; }

protected:
    /// Called after a non-null pointer has entered or left the list.
    virtual void Notify(void *Ptr, TListNotification Action);
    [[noreturn]] static void Error(QStringView Msg, Integer Data);
    void CheckIndex(Integer Index) const;

private:
    std::vector<void *> FList;
    Integer FCapacity = 0;
};

/// A list of objects that frees the objects deleted from it when it owns them.
class TObjectList : public TList
{
    FW_CLASS(TObjectList, TList)

public:
    explicit TObjectList(bool AOwnsObjects = true)
        : FOwnsObjects(AOwnsObjects)
    {}
    ~TObjectList() override;

    bool OwnsObjects() const { return FOwnsObjects; }
    void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

    TObject *Items(Integer Index) const { return static_cast<TObject *>(TList::Items(Index)); }
    TObject *operator[](Integer Index) const { return Items(Index); }
    void Put(Integer Index, TObject *Item) { TList::Put(Index, Item); }
    TObject *First() const { return Items(0); }
    TObject *Last() const { return Items(Count() - 1); }
    Integer Add(TObject *Item) { return TList::Add(Item); }
    void Insert(Integer Index, TObject *Item) { TList::Insert(Index, Item); }
    Integer Remove(TObject *Item) { return TList::Remove(Item); }
    TObject *Extract(TObject *Item) { return static_cast<TObject *>(TList::Extract(Item)); }
    Integer IndexOf(TObject *Item) const { return TList::IndexOf(Item); }
    /// The index of the first object of class AClass (exactly, or a descendant when not AExact)
    /// at or after AStartAt, or -1.
    Integer FindInstanceOf(TClass AClass, bool AExact = true, Integer AStartAt = 0) const;

protected:
    void Notify(void *Ptr, TListNotification Action) override;

private:
    bool FOwnsObjects;
};
