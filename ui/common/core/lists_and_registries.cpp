/*
 * Implements sorting, ownership, change events and class lookup for the containers the UI code
 * builds on. The collection sorts by putting its items into a temporary string list, which calls
 * back into the collection to compare them, and then moving the items to the resulting positions.
 * In the component list, additions and removals arrive at Notify, which filters by class and
 * passes them to NotifyItem for free-notification bookkeeping and events; a private helper
 * component turns the destruction of a component into removals. The class map relies on ancestors
 * standing before their descendants, an order that Register maintains.
 */
#include "ui/common/core/lists_and_registries.h"

#include "platform/fw/classes.h"
#include "platform/fw/scope_guards.h"
#include "ui/common/core/core_services.h"

#include <algorithm>

// --- TqcStringList ---

void TqcStringList::Sort()
{
    // The handler receives positions in this list, so it can compare the attached objects as well
    // as the strings.
    if (OnCompareItems.Assigned()) {
        CustomSort([this](TStringList *, Integer Index1, Integer Index2) {
            return OnCompareItems(this, Index1, Index2);
        });
        return;
    }
    TStringList::Sort();
}

// --- TqcOwnedInterfacedCollection ---

TqcOwnedInterfacedCollection::~TqcOwnedInterfacedCollection()
{
    FState |= StateDestroying;
}

void TqcOwnedInterfacedCollection::Update(TCollectionItem *Item)
{
    if ((FState & StateUpdating) != 0) {
        return;
    }
    // Sorting and listeners may cause further updates; the flag makes such nested calls return at
    // once.
    FState |= StateUpdating;
    TFinallyScope done([&] { FState &= Byte(~StateUpdating); });
    // A null item stands for a change to the whole collection. Sorting comes first so that
    // OnChange listeners see the final order.
    if (SortOnUpdate && Item == nullptr) {
        Sort();
    }
    TOwnedCollection::Update(Item);
    if ((FState & StateDestroying) == 0 && OnChange.Assigned()) {
        OnChange(this, Item);
    }
}

Integer TqcOwnedInterfacedCollection::CompareByIndex(TCollectionItem *Item1, TCollectionItem *Item2)
{
    const Integer d = Item1->Index() - Item2->Index();
    return d > 0 ? 1 : (d < 0 ? -1 : 0);
}

// Bridges the string list's compare event to the collection's own: positions become items again,
// and without a handler the current item index decides.
Integer
TqcOwnedInterfacedCollection::CompareByHandler(TqcStringList *List, Integer Index1, Integer Index2)
{
    auto *item1 = static_cast<TCollectionItem *>(List->Objects(Index1));
    auto *item2 = static_cast<TCollectionItem *>(List->Objects(Index2));
    if (OnCompareItems.Assigned()) {
        return OnCompareItems(this, item1, item2);
    }
    return CompareByIndex(item1, item2);
}

void TqcOwnedInterfacedCollection::Sort()
{
    if (UpdateCount() > 0 || (FState & StateSorting) != 0) {
        return;
    }
    FState |= StateSorting;
    TFinallyScope done([&] { FState &= Byte(~StateSorting); });
    TqcStringList list;
    for (Integer i = 0; i < Count(); ++i) {
        // The text has no effect on the order, because the handler set below compares the attached
        // items. Compared as text, "10" would come before "2".
        list.AddObject(QString::number(i), Items(i));
    }
    list.OnCompareItems
        = TqcStringListCompareEvent(this, &TqcOwnedInterfacedCollection::CompareByHandler);
    list.Sort();
    // Declared after the sorting guard, so it closes first: an Update raised by its closing still
    // finds StateSorting set and cannot start another sort.
    TUpdateScope<TCollection> update(*this);
    for (Integer i = 0; i < list.Count(); ++i) {
        // Ascending order matters: positions below i are final and the next item comes from i or
        // further back. Turning A, B, C into C, A, B moves C to 0, after which A and B already
        // stand at 1 and 2.
        static_cast<TCollectionItem *>(list.Objects(i))->SetIndex(i);
    }
}

// --- TqcObjectList ---

TqcObjectList::~TqcObjectList()
{
    TqcObjectList::Clear();
}

void TqcObjectList::Clear()
{
    if (FOwnsObjects) {
        // Copy first: an object's destruction may look at the list.
        const std::vector<void *> objects = List();
        // An owning list must not hold an object twice, because the loop frees non-null entries
        // without looking for repeats.
        for (void *p : objects) {
            if (p != nullptr) {
                static_cast<TObject *>(p)->Free();
            }
        }
    }
    TList::Clear();
}

// --- TqcComponentList ---

/// Receives the free notifications of the listed components.
class TqcComponentList::TNexus : public TComponent
{
public:
    explicit TNexus(TqcComponentList *AList)
        : TComponent(nullptr)
        , FList(AList)
    {}

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        if (Operation == opRemove) {
            // The same component may be listed more than once, and no entry may outlive it.
            while (FList->IndexOf(AComponent) >= 0) {
                FList->Remove(AComponent);
            }
        }
    }

private:
    TqcComponentList *FList;
};

TqcComponentList::TqcComponentList()
    : FNexus(new TNexus(this))
{}

TqcComponentList::~TqcComponentList()
{
    // Keeps OnListChanged silent during destruction: the update scope in Clear goes from 1 to 2
    // and back, never reaching 0. FNexus is destroyed after this body, so Clear can still
    // unregister from it.
    FBatchDepth = 1;
    TqcComponentList::Clear();
}

void TqcComponentList::EndUpdate()
{
    // Decrement first: FireListChanged reports at depth 0, so of several nested updates only the
    // outermost raises the event.
    --FBatchDepth;
    FireListChanged(nullptr, clcChanged);
}

void TqcComponentList::Clear()
{
    if (Count() > 0) {
        // Entries go one at a time so that each passes through Notify, while the scope merges
        // their list events into a single clcChanged.
        TUpdateScope update(*this);
        while (Count() > 0) {
            Delete(0);
        }
    }
    TList::Clear();
}

void TqcComponentList::Notify(void *Ptr, TListNotification Action)
{
    TList::Notify(Ptr, Action);
    auto *component = static_cast<TComponent *>(Ptr);
    // A null entry (kept as the list keeps it) is no component to tell anyone about.
    if (component == nullptr) {
        return;
    }
    if (component->InheritsFrom(GetItemClass())) {
        NotifyItem(component, Action);
    } else if (Action == lnAdded) {
        // Takes the rejected component out again. NotifyItem was not reached for it, so neither
        // event reports the addition.
        TList::Extract(Ptr);
    }
}

void TqcComponentList::NotifyItem(TComponent *AComponent, TListNotification Action)
{
    if (Action == lnAdded) {
        AComponent->FreeNotification(FNexus.get());
    } else if (IndexOf(AComponent) < 0) {
        // Stop watching only when no other entry for the component is left; a component listed
        // twice stays watched after the first removal.
        AComponent->RemoveFreeNotification(FNexus.get());
    }
    // Not held back by BeginUpdate, unlike the list event below.
    if (OnItemNotify.Assigned()) {
        OnItemNotify(this, AComponent, Action);
    }
    switch (Action) {
    case lnAdded:
        FireListChanged(AComponent, clcAdded);
        break;
    case lnExtracted:
        FireListChanged(AComponent, clcExtracted);
        break;
    case lnDeleted:
        FireListChanged(AComponent, clcDeleted);
        break;
    }
}

void TqcComponentList::FireListChanged(TComponent *AComponent, Integer AAction)
{
    if (FBatchDepth == 0 && OnListChanged.Assigned()) {
        OnListChanged(this, AComponent, AAction);
    }
}

// --- TqcRegisteredClassList ---

bool TqcRegisteredClassList::Find(TClass AClass, Integer &Index) const
{
    Index = -1;
    if (AClass == nullptr) {
        return false;
    }
    // Ancestors stand before descendants, so the first match from the back is the nearest one.
    // Without a match, Index ends at the lowest descendant, since later steps overwrite earlier
    // ones.
    for (Integer i = Count() - 1; i >= 0; --i) {
        TClass forClass = FItems[std::size_t(i)].ForClass;
        if (AClass->InheritsFrom(forClass)) {
            Index = i;
            return true;
        }
        if (forClass->InheritsFrom(AClass)) {
            Index = i;
        }
    }
    return false;
}

void TqcRegisteredClassList::Register(TClass AForClass, TClass AMappedClass)
{
    if (AForClass == nullptr) {
        return;
    }
    Integer index = -1;
    if (Find(AForClass, index)) {
        // Directly behind the nearest ancestor or an older entry of the same class. With A and its
        // grandchild C listed, the class B between them is found under A at 0 and goes to 1, ahead
        // of C.
        ++index;
    } else if (index < 0) {
        index = Count();
    }
    FItems.insert(FItems.begin() + index, TItemData{AForClass, AMappedClass});
}

void TqcRegisteredClassList::Unregister(TClass AForClass, TClass AMappedClass)
{
    std::erase_if(FItems, [&](const TItemData &d) {
        return d.ForClass == AForClass && d.MappedClass == AMappedClass;
    });
}

TClass TqcRegisteredClassList::FindRegisteredClass(TClass AClass) const
{
    Integer index = -1;
    // A null result means either no entry or an entry registered with a null mapped class.
    return Find(AClass, index) ? FItems[std::size_t(index)].MappedClass : nullptr;
}

// --- TqcRegisteredClasses ---

void TqcRegisteredClasses::Register(TClass AClass, const QString &ADescription)
{
    if (AClass == nullptr || IndexOfClass(AClass) >= 0) {
        return;
    }
    FItems.push_back({ADescription, AClass});
    // SetKeepSorted itself does not reorder; the list is next sorted here, when a new class is
    // added.
    if (FKeepSorted) {
        Sort();
    }
    if (FRegistersWithPlatform) {
        RegisterClass(AClass);
    }
}

void TqcRegisteredClasses::Unregister(TClass AClass)
{
    const Integer index = IndexOfClass(AClass);
    if (index >= 0) {
        FItems.erase(FItems.begin() + index);
    }
}

QString TqcRegisteredClasses::GetDescription(Integer Index) const
{
    return TextBeforeBar(FItems.at(std::size_t(Index)).Text);
}

Integer TqcRegisteredClasses::IndexOfClass(TClass AClass) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].Class == AClass) {
            return static_cast<Integer>(i);
        }
    }
    return -1;
}

TClass TqcRegisteredClasses::FindByClassName(const QString &AName) const
{
    for (const TEntry &e : FItems) {
        if (e.Class->ClassName() == AName) {
            return e.Class;
        }
    }
    return nullptr;
}

Integer TqcRegisteredClasses::CompareItems(Integer Index1, Integer Index2) const
{
    return QString::localeAwareCompare(GetDescription(Index1).toUpper(),
                                       GetDescription(Index2).toUpper());
}

void TqcRegisteredClasses::Sort()
{
    // Sort indexes through CompareItems (which a descendant may replace), then reorder.
    std::vector<Integer> order(FItems.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<Integer>(i);
    }
    // CompareItems reads FItems by position, so the entries stay in place until the order is
    // complete. Equal descriptions keep their previous order.
    std::stable_sort(order.begin(), order.end(), [this](Integer a, Integer b) {
        return CompareItems(a, b) < 0;
    });
    std::vector<TEntry> sorted;
    sorted.reserve(FItems.size());
    for (Integer i : order) {
        sorted.push_back(FItems[std::size_t(i)]);
    }
    FItems = std::move(sorted);
}
