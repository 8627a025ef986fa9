#pragma once

// Lists and registries of the libraries' object models: an owned collection that can sort its
// items and report changes, a string list with a custom sort, an object list that may own its
// objects, a component list with change events that drops components when they are freed, a
// map from classes to classes that finds the most derived registered ancestor, and a list of
// classes with display descriptions.

#include "platform/fw/collection.h"
#include "platform/fw/pointer_lists.h"
#include "platform/fw/string_list.h"

#include <memory>
#include <vector>

class TqcStringList;
using TqcStringListCompareEvent
    = TMethod<Integer(TqcStringList *List, Integer Index1, Integer Index2)>;

/// A string list whose Sort uses OnCompareItems when it is assigned.
class TqcStringList : public TStringList
{
    FW_CLASS(TqcStringList, TStringList)

public:
    TqcStringList() = default;
    void Sort() override;

    TqcStringListCompareEvent OnCompareItems;
};

using TqcCollectionChangeEvent = TMethod<void(TObject *Sender, TCollectionItem *Item)>;
using TqcCollectionCompareEvent
    = TMethod<Integer(TObject *Sender, TCollectionItem *Item1, TCollectionItem *Item2)>;

/// An owned collection that reports changes through OnChange and can keep its items sorted.
class TqcOwnedInterfacedCollection : public TOwnedCollection
{
    FW_CLASS(TqcOwnedInterfacedCollection, TOwnedCollection)

public:
    TqcOwnedInterfacedCollection(TPersistent *AOwner, TCollectionItemClass ItemClass)
        : TOwnedCollection(AOwner, ItemClass)
    {}
    ~TqcOwnedInterfacedCollection() override;

    /// Reorders the items by OnCompareItems (or by index); nothing inside an update.
    void Sort();
    bool SortOnUpdate = false;
    TqcCollectionChangeEvent OnChange;
    TqcCollectionCompareEvent OnCompareItems;

protected:
    void Update(TCollectionItem *Item) override;
    virtual Integer CompareByIndex(TCollectionItem *Item1, TCollectionItem *Item2);

private:
    Integer CompareByHandler(TqcStringList *List, Integer Index1, Integer Index2);

    static constexpr Byte StateDestroying = 0x01;
    static constexpr Byte StateUpdating = 0x02;
    static constexpr Byte StateSorting = 0x04;
    Byte FState = 0;
};

/// A pointer list that frees its objects on Clear (first to last) when it owns them.
class TqcObjectList : public TList
{
    FW_CLASS(TqcObjectList, TList)

public:
    explicit TqcObjectList(bool AOwnsObjects = false)
        : FOwnsObjects(AOwnsObjects)
    {}
    ~TqcObjectList() override;

    bool OwnsObjects() const { return FOwnsObjects; }
    Integer Add(TObject *AObject) { return TList::Add(AObject); }
    TObject *GetItem(Integer Index) const { return static_cast<TObject *>(Items(Index)); }
    void Clear() override;

private:
    bool FOwnsObjects;
};

/// Actions of TqcComponentList::OnListChanged.
enum TqcComponentListChange { clcAdded = 0, clcChanged = 1, clcExtracted = 3, clcDeleted = 4 };

class TqcComponentList;
using TqcComponentListChangedEvent
    = TMethod<void(TObject *Sender, TComponent *AComponent, Integer AAction)>;
using TqcComponentListItemNotifyEvent
    = TMethod<void(TObject *Sender, TComponent *AComponent, TListNotification AAction)>;

/// A list of components (not owned) that forgets a component when it is freed and reports its
/// changes, batched by BeginUpdate/EndUpdate. Only components of the accepted class stay in it:
/// the typed Add and Insert take components, and one of another class is taken out again at once.
class TqcComponentList : public TList
{
    FW_CLASS(TqcComponentList, TList)

public:
    TqcComponentList();
    ~TqcComponentList() override;

    Integer Add(TComponent *AComponent) { return TList::Add(AComponent); }
    void Insert(Integer Index, TComponent *AComponent) { TList::Insert(Index, AComponent); }
    Integer Remove(TComponent *AComponent) { return TList::Remove(AComponent); }
    TComponent *Extract(TComponent *AComponent)
    {
        return static_cast<TComponent *>(TList::Extract(AComponent));
    }
    Integer IndexOf(TComponent *AComponent) const { return TList::IndexOf(AComponent); }
    TComponent *GetItem(Integer Index) const { return static_cast<TComponent *>(Items(Index)); }

    void BeginUpdate() { ++FBatchDepth; }
    void EndUpdate();
    void EndUpdateSilently() { --FBatchDepth; }
    Integer BatchDepth() const { return FBatchDepth; }
    void Clear() override;

    TqcComponentListChangedEvent OnListChanged;
    TqcComponentListItemNotifyEvent OnItemNotify;

protected:
    void Notify(void *Ptr, TListNotification Action) override;
    virtual void NotifyItem(TComponent *AComponent, TListNotification Action);
    /// The class of the components the list accepts.
    virtual TClass GetItemClass() const { return TComponent::StaticClass(); }
    void FireListChanged(TComponent *AComponent, Integer AAction);

private:
    class TNexus;
    TOwnedPtr<TNexus> FNexus;
    Integer FBatchDepth = 0;
};

/// Maps classes to classes along the inheritance tree: a class finds the entry of its nearest
/// registered ancestor (or itself); the newest entry of a class registered twice wins.
class TqcRegisteredClassList
{
public:
    TqcRegisteredClassList() = default;
    virtual ~TqcRegisteredClassList() = default;
    TqcRegisteredClassList(const TqcRegisteredClassList &) = delete;
    TqcRegisteredClassList &operator=(const TqcRegisteredClassList &) = delete;

    /// True with the index of the entry for AClass or its nearest ancestor; false with the index
    /// of the first registered descendant, or -1.
    virtual bool Find(TClass AClass, Integer &Index) const;
    virtual void Register(TClass AForClass, TClass AMappedClass);
    /// Removes every entry with exactly that pair.
    virtual void Unregister(TClass AForClass, TClass AMappedClass);
    TClass FindRegisteredClass(TClass AClass) const;
    void Clear() { FItems.clear(); }
    Integer Count() const { return static_cast<Integer>(FItems.size()); }
    TClass ForClass(Integer Index) const { return FItems.at(std::size_t(Index)).ForClass; }
    TClass MappedClass(Integer Index) const { return FItems.at(std::size_t(Index)).MappedClass; }

private:
    struct TItemData
    {
        TClass ForClass;
        TClass MappedClass;
    };
    std::vector<TItemData> FItems;
};

/// Classes with a display description ("Description|further text"), optionally sorted by
/// description and registered with the framework's class registry.
class TqcRegisteredClasses
{
public:
    explicit TqcRegisteredClasses(bool ARegistersWithPlatform = false)
        : FRegistersWithPlatform(ARegistersWithPlatform)
    {}
    virtual ~TqcRegisteredClasses() = default;
    TqcRegisteredClasses(const TqcRegisteredClasses &) = delete;
    TqcRegisteredClasses &operator=(const TqcRegisteredClasses &) = delete;

    /// Adds the class unless it is present (its description then stays).
    void Register(TClass AClass, const QString &ADescription);
    void Unregister(TClass AClass);
    Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
    QString GetDescription(Integer Index) const;
    TClass GetItemClass(Integer Index) const { return FItems.at(std::size_t(Index)).Class; }
    Integer IndexOfClass(TClass AClass) const;
    /// The first class whose name equals AName exactly, or null.
    TClass FindByClassName(const QString &AName) const;
    void Clear() { FItems.clear(); }
    bool KeepSorted() const { return FKeepSorted; }
    void SetKeepSorted(bool Value) { FKeepSorted = Value; }

    virtual Integer CompareItems(Integer Index1, Integer Index2) const;
    virtual void Sort();

private:
    struct TEntry
    {
        QString Text;
        TClass Class;
    };
    std::vector<TEntry> FItems;
    bool FRegistersWithPlatform;
    bool FKeepSorted = false;
};
