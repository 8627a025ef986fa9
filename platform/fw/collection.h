#pragma once

// Collections of persistent items.
//
// A TCollection owns an ordered list of items of one item class (or its descendants). Items are
// created through the item class's virtual constructor (Add, Insert), numbered with an ID that
// is never reused within the collection, moved by setting their Index, and freed by Delete,
// Clear or the collection's end. Changes are reported through Update(Item), once per change,
// or once at the end of a BeginUpdate/EndUpdate bracket (Update(nullptr): everything changed).

#include "platform/fw/classes.h"

#include <vector>

class TCollection;

enum TCollectionNotification { cnAdded, cnExtracting, cnDeleting };

class TCollectionItem : public TPersistent
{
    FW_CLASS(TCollectionItem, TPersistent)

public:
    using TConstructorArgs = TCtorArgs<TCollection *>;

    /// Joins Collection (when not null) as its last item.
    explicit TCollectionItem(TCollection *Collection);
    ~TCollectionItem() override;

    TCollection *Collection() const { return FCollection; }
    /// Moves the item from its collection into another (null: leaves it, the caller then owns it).
    virtual void SetCollection(TCollection *Value);
    Integer ID() const { return FID; }
    /// Position in the collection, -1 when in none.
    Integer Index() const;
    /// Moves the item to Value (checked against the collection's bounds).
    virtual void SetIndex(Integer Value);
    QString DisplayName() const { return GetDisplayName(); }

    TPersistent *GetOwner() const override;
    QString GetNamePath() const override;

protected:
    virtual QString GetDisplayName() const { return ClassName(); }
    /// Reports a change of this item (AllItems: of the whole collection's layout).
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection *FCollection = nullptr;
    Integer FID = 0;
};

using TCollectionItemClass = TClassOf<TCollectionItem>;

class TCollection : public TPersistent
{
    FW_CLASS(TCollection, TPersistent)

public:
    explicit TCollection(TCollectionItemClass ItemClass);
    ~TCollection() override;

    TCollectionItemClass ItemClass() const { return FItemClass; }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    /// The item at Index; EListError outside 0 .. Count-1.
    TCollectionItem *Items(Integer Index) const;
    /// Assigns Value to the item at Index.
    void SetItem(Integer Index, TCollectionItem *Value);
    TCollectionItem *FindItemID(Integer ID) const;
    TPersistent *Owner() const { return GetOwner(); }

    TCollectionItem *Add();
    /// A new item placed at Index.
    TCollectionItem *Insert(Integer Index);
    void Delete(Integer Index);
    void Clear();

    virtual void BeginUpdate();
    virtual void EndUpdate();
    Integer UpdateCount() const { return FUpdateCount; }

    /// Replaces the items by copies of Source's items (a TCollection).
    void Assign(TPersistent *Source) override;

protected:
    /// Told about every change: the changed item, or null for a change of the whole collection.
    virtual void Update(TCollectionItem *Item);
    /// Told when an item joins (cnAdded) or is about to leave (cnExtracting, cnDeleting).
    virtual void Notify(TCollectionItem *Item, TCollectionNotification Action);
    /// Reports a change of the whole collection unless an update is in progress.
    void Changed();

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem *Item, bool CheckClass);
    void RemoveItem(TCollectionItem *Item);

    TCollectionItemClass FItemClass;
    std::vector<TCollectionItem *> FItems;
    Integer FUpdateCount = 0;
    Integer FNextID = 0;
};

/// A collection that reports an owner (for naming and for notification of the owner).
class TOwnedCollection : public TCollection
{
    FW_CLASS(TOwnedCollection, TCollection)

public:
    TOwnedCollection(TPersistent *AOwner, TCollectionItemClass ItemClass)
        : TCollection(ItemClass)
        , FOwner(AOwner)
    {}

    TPersistent *GetOwner() const override { return FOwner; }

private:
    TPersistent *FOwner;
};
