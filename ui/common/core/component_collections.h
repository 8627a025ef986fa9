#pragma once

// Base classes of the libraries' object models: persistent sub-objects that know their owner,
// components that clear the object links to them when they go, collections whose items are
// full components (each with a name and a serial number never reused within its collection),
// and the naming of new item components.

#include "platform/fw/classes.h"
#include "platform/fw/events.h"

#include <vector>

/// A persistent sub-object that reports its owner.
class TqcOwnedPersistent : public TPersistent
{
    FW_CLASS(TqcOwnedPersistent, TPersistent)

public:
    explicit TqcOwnedPersistent(TPersistent *AOwner = nullptr)
        : FOwner(AOwner)
    {}
    TPersistent *GetOwner() const override { return FOwner; }

private:
    TPersistent *FOwner;
};

/// The same for sub-objects that are used through interfaces (the owner keeps them alive).
class TqcInterfacedPersistent : public TqcOwnedPersistent
{
    FW_CLASS(TqcInterfacedPersistent, TqcOwnedPersistent)

public:
    using TqcOwnedPersistent::TqcOwnedPersistent;
};

/// A component whose object links are cleared when it is destroyed. At design time it names up
/// to three components it depends on (the fake links), so that the form designer streams them.
class TqcComponent : public TComponent
{
    FW_CLASS(TqcComponent, TComponent)

public:
    explicit TqcComponent(TComponent *AOwner);
    ~TqcComponent() override;

    void Loaded() override;
    void RefreshFakeLinks();

protected:
    void BeforeDestruction() override;
    /// Fills the list with the components to link at design time; nothing here.
    virtual void CollectFakeLinks(std::vector<TComponent *> & /*List*/) {}

private:
    TComponent *FFakeLinks[3] = {nullptr, nullptr, nullptr};
};

class TqcComponentCollection;

/// The change reported by a component collection.
enum TqcComponentCollectionNotification {
    ccnAdded = 0,
    ccnChanged = 1,
    ccnExtracting = 2,
    ccnExtracted = 3
};

class TqcComponentCollectionItem : public TComponent
{
    FW_CLASS(TqcComponentCollectionItem, TComponent)

public:
    explicit TqcComponentCollectionItem(TComponent *AOwner);
    /// Leaves its collection first.
    ~TqcComponentCollectionItem() override;

    TqcComponentCollection *Collection() const { return FCollection; }
    /// Moves the item from its collection into another (either may be null).
    virtual void SetCollection(TqcComponentCollection *Value);
    Integer Serial() const { return FSerial; }
    Integer GetIndex() const;
    virtual void SetIndex(Integer Value);
    virtual QString GetDisplayName() const { return Name(); }

    bool HasParent() const override { return GetParentComponent() != nullptr; }
    TComponent *GetParentComponent() const override;
    void SetParentComponent(TComponent *AParent) override;

protected:
    /// The collection the parent keeps for items of this class.
    virtual TqcComponentCollection *GetCollectionFromParent(TComponent *AParent) = 0;
    void Changed(bool AllItems);

private:
    friend class TqcComponentCollection;
    TqcComponentCollection *FCollection = nullptr;
    Integer FSerial = 0;
};

using TqcComponentCollectionItemClass = TClassOf<TqcComponentCollectionItem>;
using TqcComponentCollectionChangeEvent
    = TMethod<void(TObject *Sender, TqcComponentCollectionItem *AItem, Integer AAction)>;

class TqcComponentCollection : public TPersistent
{
    FW_CLASS(TqcComponentCollection, TPersistent)

public:
    TqcComponentCollection(TComponent *AParentComponent,
                           TqcComponentCollectionItemClass AItemClass);
    ~TqcComponentCollection() override;

    void Assign(TPersistent *Source) override;
    TPersistent *GetOwner() const override { return FHostComponent; }

    /// A new item owned by the host's owner that joins this collection.
    TqcComponentCollectionItem *Add();
    /// Frees every item (last first) inside one batch.
    void Clear();
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    TqcComponentCollectionItem *GetItem(Integer Index) const;
    Integer IndexOf(const TqcComponentCollectionItem *AItem) const;
    TComponent *HostComponent() const { return FHostComponent; }
    TqcComponentCollectionItemClass ItemKind() const { return FItemKind; }
    Integer NextSerial() const { return FNextSerial; }

    /// Accepts only items of ItemKind: appends, numbers and reports.
    void AttachItem(TqcComponentCollectionItem *AItem);
    void DetachItem(TqcComponentCollectionItem *AItem);

    virtual void BeginUpdate();
    /// Decrements the batch depth; a forced end reports a change of the whole collection.
    virtual void EndUpdate(bool AForceUpdate = true);
    Integer BatchDepth() const { return FBatchDepth; }
    void ReportChange(TqcComponentCollectionItem *AItem, Integer AAction);

    TqcComponentCollectionChangeEvent OnChange;

protected:
    virtual void Notify(TqcComponentCollectionItem * /*AItem*/, Integer /*AAction*/) {}
    virtual void SetItemName(TqcComponentCollectionItem * /*AItem*/) {}
    virtual void NotifyChange(TqcComponentCollectionItem *AItem, Integer AAction);

private:
    friend class TqcComponentCollectionItem;
    void MoveItem(TqcComponentCollectionItem *AItem, Integer NewIndex);

    TComponent *FHostComponent;
    TqcComponentCollectionItemClass FItemKind;
    std::vector<TqcComponentCollectionItem *> FItems;
    Integer FBatchDepth = 0;
    Integer FNextSerial = 0;
};

/// A name no other component of AOwner carries (letter case ignored): the parent's name, then
/// the base name cleaned to identifier characters (or the item's class name without the prefix
/// or its leading "T" when the base is empty or starts with a digit), then a number.
QString MakeUniqueComponentName(TComponent *AOwner,
                                TComponent *AParentComponent,
                                TComponent *AItem,
                                const QString &APrefix,
                                const QString &ABaseName);
