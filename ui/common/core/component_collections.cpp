/*
 * Implements a component base with design-time links, collections whose items are full components,
 * and the search for a free item name. Membership changes funnel through SetCollection, which
 * detaches an item from its old collection before attaching it to the new one, so the item's back
 * pointer and the collection's list stay in step. Attach and detach call the Notify hook at once,
 * while OnChange is held back as long as the batch depth is above zero. Freeing an item also
 * removes it from its collection, and Clear relies on that.
 */
#include "ui/common/core/component_collections.h"

#include "platform/fw/scope_guards.h"
#include "ui/common/core/object_links.h"

#include <algorithm>
#include <limits>

// --- TqcComponent ---

TqcComponent::TqcComponent(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcComponent::~TqcComponent()
{
    InvalidateObjectLinks(this);
}

void TqcComponent::BeforeDestruction()
{
    // The guard keeps Destroying from running again on a component already marked as being
    // destroyed.
    if (!IsDestroying()) {
        Destroying();
    }
}

void TqcComponent::Loaded()
{
    TComponent::Loaded();
    RefreshFakeLinks();
}

void TqcComponent::RefreshFakeLinks()
{
    if (!IsDesigning() || IsDestroying() || Owner() == nullptr) {
        return;
    }
    std::vector<TComponent *> list;
    CollectFakeLinks(list);
    // Slots past the end of the list are reset to null, so links from an earlier call don't
    // linger; entries after the third are ignored.
    for (std::size_t i = 0; i < 3; ++i) {
        FFakeLinks[i] = i < list.size() ? list[i] : nullptr;
    }
}

// --- TqcComponentCollectionItem ---

TqcComponentCollectionItem::TqcComponentCollectionItem(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqcComponentCollectionItem::~TqcComponentCollectionItem()
{
    // Virtual calls in a destructor don't reach derived classes, so an override of SetCollection
    // is not run here.
    SetCollection(nullptr);
}

void TqcComponentCollectionItem::SetCollection(TqcComponentCollection *Value)
{
    if (Value == FCollection) {
        return;
    }
    if (FCollection != nullptr) {
        FCollection->DetachItem(this);
    }
    if (Value != nullptr) {
        Value->AttachItem(this);
    }
}

Integer TqcComponentCollectionItem::GetIndex() const
{
    return FCollection == nullptr ? -1 : FCollection->IndexOf(this);
}

void TqcComponentCollectionItem::SetIndex(Integer Value)
{
    // The comparison uses the value before clamping: with three items, index 9 on the last one
    // still reports a change although nothing moves.
    if (FCollection != nullptr && Value != GetIndex()) {
        FCollection->MoveItem(this, Value);
        Changed(true);
    }
}

TComponent *TqcComponentCollectionItem::GetParentComponent() const
{
    if (FCollection != nullptr) {
        return FCollection->HostComponent();
    }
    return TComponent::GetParentComponent();
}

void TqcComponentCollectionItem::SetParentComponent(TComponent *AParent)
{
    SetCollection(AParent == nullptr ? nullptr : GetCollectionFromParent(AParent));
}

void TqcComponentCollectionItem::Changed(bool AllItems)
{
    if (IsDestroying() || FCollection == nullptr) {
        return;
    }
    // A null item stands for a change of the whole collection.
    FCollection->ReportChange(AllItems ? nullptr : this, ccnChanged);
}

// --- TqcComponentCollection ---

TqcComponentCollection::TqcComponentCollection(TComponent *AParentComponent,
                                               TqcComponentCollectionItemClass AItemClass)
    : FHostComponent(AParentComponent)
    , FItemKind(AItemClass)
{}

TqcComponentCollection::~TqcComponentCollection()
{
    // A depth of 1 that is never released keeps OnChange silent: Clear raises it to 2 and returns
    // it to 1, so even its forced end reports nothing.
    FBatchDepth = 1;
    Clear();
}

TqcComponentCollectionItem *TqcComponentCollection::Add()
{
    TComponent *owner = FHostComponent != nullptr ? FHostComponent->Owner() : nullptr;
    TqcComponentCollectionItem *item = FItemKind.Create(owner);
    // Setting the parent normally joins the item through GetCollectionFromParent, so ccnAdded is
    // sent before SetItemName runs.
    if (FHostComponent != nullptr) {
        item->SetParentComponent(FHostComponent);
    }
    if (item->Collection() != this) {
        // The item class keeps its items elsewhere; join here as asked.
        item->SetCollection(this);
    }
    SetItemName(item);
    return item;
}

void TqcComponentCollection::Clear()
{
    if (FItems.empty()) {
        return;
    }
    BeginUpdate();
    TFinallyScope done([&] { EndUpdate(true); });
    while (!FItems.empty()) {
        // The item's destructor erases it from FItems, which is what shrinks the list and ends the
        // loop.
        FItems.back()->Free();
    }
}

TqcComponentCollectionItem *TqcComponentCollection::GetItem(Integer Index) const
{
    // A negative index becomes a huge unsigned value, so at() throws for it just as for one past
    // the end.
    return FItems.at(static_cast<std::size_t>(Index));
}

Integer TqcComponentCollection::IndexOf(const TqcComponentCollectionItem *AItem) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), AItem);
    return it == FItems.end() ? -1 : static_cast<Integer>(it - FItems.begin());
}

// Doesn't remove the item from a previous collection; SetCollection does that first. An item that
// leaves and rejoins gets a new serial.
void TqcComponentCollection::AttachItem(TqcComponentCollectionItem *AItem)
{
    if (AItem == nullptr || !FItemKind || !AItem->InheritsFrom(FItemKind)) {
        return;
    }
    FItems.push_back(AItem);
    AItem->FCollection = this;
    AItem->FSerial = FNextSerial++;
    Notify(AItem, ccnAdded);
    ReportChange(AItem, ccnAdded);
}

void TqcComponentCollection::DetachItem(TqcComponentCollectionItem *AItem)
{
    if (AItem == nullptr || AItem->FCollection != this) {
        return;
    }
    // During ccnExtracting the item is still listed and has its index; by ccnExtracted both the
    // entry and the back pointer are gone.
    Notify(AItem, ccnExtracting);
    std::erase(FItems, AItem);
    AItem->FCollection = nullptr;
    Notify(AItem, ccnExtracted);
    ReportChange(AItem, ccnExtracted);
}

void TqcComponentCollection::MoveItem(TqcComponentCollectionItem *AItem, Integer NewIndex)
{
    const Integer old = IndexOf(AItem);
    if (old < 0) {
        return;
    }
    // The index is the final position, counted after removal: moving A to 2 in A, B, C erases it,
    // then inserts at the end, giving B, C, A. The lookup above ensures the list isn't empty, so
    // the clamp range is valid.
    NewIndex = std::clamp(NewIndex, 0, GetCount() - 1);
    FItems.erase(FItems.begin() + old);
    FItems.insert(FItems.begin() + NewIndex, AItem);
}

void TqcComponentCollection::BeginUpdate()
{
    ++FBatchDepth;
}

// Changes reported inside a batch are not remembered, so an unforced end drops them. A forced end
// of a nested batch stays silent too, because the depth is still above zero.
void TqcComponentCollection::EndUpdate(bool AForceUpdate)
{
    --FBatchDepth;
    if (AForceUpdate) {
        ReportChange(nullptr, ccnChanged);
    }
}

void TqcComponentCollection::ReportChange(TqcComponentCollectionItem *AItem, Integer AAction)
{
    if (FBatchDepth == 0) {
        NotifyChange(AItem, AAction);
    }
}

void TqcComponentCollection::NotifyChange(TqcComponentCollectionItem *AItem, Integer AAction)
{
    if (OnChange.Assigned()) {
        OnChange(this, AItem, AAction);
    }
}

void TqcComponentCollection::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqcComponentCollection *>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    BeginUpdate();
    // Ends the batch even if creating or copying an item throws, so the depth stays balanced.
    TFinallyScope done([&] { EndUpdate(true); });
    Clear();
    for (TqcComponentCollectionItem *from : source->FItems) {
        Add()->Assign(from);
    }
}

// --- unique names ---

namespace {

bool IsIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')
           || u == u'_';
}

bool NameIsFree(TComponent *AOwner, TComponent *AItem, const QString &Name)
{
    if (AOwner == nullptr) {
        return true;
    }
    for (Integer i = 0; i < AOwner->ComponentCount(); ++i) {
        TComponent *c = AOwner->Components(i);
        // The item itself is skipped, so its current name counts as free for it.
        if (c != AItem && c->Name().compare(Name, Qt::CaseInsensitive) == 0) {
            return false;
        }
    }
    return true;
}

} // namespace

QString MakeUniqueComponentName(TComponent *AOwner,
                                TComponent *AParentComponent,
                                TComponent *AItem,
                                const QString &APrefix,
                                const QString &ABaseName)
{
    QString base;
    for (QChar c : ABaseName) {
        if (IsIdentChar(c)) {
            base += c;
        }
    }
    // With class TFooColumn and prefix TFoo, an empty base becomes "Column" and "2nd" becomes
    // "Column2nd"; without a matching prefix, "2nd" gives "FooColumn2nd". With no item the base is
    // left as it is.
    if ((base.isEmpty() || base.at(0).isDigit()) && AItem != nullptr) {
        const QString className = AItem->ClassName();
        if (!APrefix.isEmpty() && className.startsWith(APrefix, Qt::CaseInsensitive)) {
            base = className.mid(APrefix.size()) + base;
        } else {
            base = className + base;
            if (base.startsWith(QLatin1Char('T'))) {
                base.remove(0, 1);
            }
        }
    }
    const QString stem
        = (AParentComponent != nullptr ? AParentComponent->Name() : QString()) + base;
    // A given base name is first tried without a number: "Item" under Grid1 gives Grid1Item, then
    // Grid1Item1. An empty one starts at 1, as in Grid1Column1. The test is on the name as passed,
    // before cleaning.
    for (Integer n = ABaseName.isEmpty() ? 1 : 0;; ++n) {
        const QString candidate = n > 0 ? stem + QString::number(n) : stem;
        // At the largest Integer the candidate is returned even if taken, which ends the loop
        // before n can overflow.
        if (NameIsFree(AOwner, AItem, candidate) || n == std::numeric_limits<Integer>::max()) {
            return candidate;
        }
    }
}
