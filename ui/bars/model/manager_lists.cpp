/*
 * Keeps three kinds of bookkeeping for toolbar managers: the list that finds a customizing or
 * neighbouring manager, the record of bars merged into a bar, and a string list of categories. An
 * item stores its category as a plain index into that string list, so each structural change has
 * to renumber items in the manager as well as change the strings. Delete, InsertObject and Move
 * renumber through SetItemsCategory before the base class touches the strings, while Exchange
 * swaps two collected groups. Per-category data travels as the string's object and is freed here.
 * Saved merges hold bare pointers, which a free notificator keeps valid.
 */
#include "ui/bars/model/manager_lists.h"

#include "platform/fw/classes.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/window_routines.h"
#include "ui/common/core/object_links.h"

#include <vector>

// --- manager list ---

TqxBarManager *TqxBarManagerList::GetManager(Integer Index) const
{
    return static_cast<TqxBarManager *>(Items(Index));
}

TqxBarManager *TqxBarManagerList::GetCustomizingManager() const
{
    for (Integer i = 0; i < Count(); ++i) {
        if (GetManager(i)->IsCustomizing()) {
            return GetManager(i);
        }
    }
    return nullptr;
}

bool IsManagerOfActiveFormPart(TqxBarManager *AManager, TCustomForm *AForm)
{
    // HandleAllocated is checked first, so WindowHandle is asked only of a form that already has a
    // window.
    if (AForm == nullptr || !AForm->HandleAllocated()
        || !IsManagerInsideWindow(AManager, AForm->WindowHandle())) {
        return false;
    }
    // Of the MDI children only the active one takes part.
    TCustomForm *part = GetManagerMainOrMDIChildForm(AManager);
    // A manager with no such form, or on a form that is not an MDI child, passes here on its
    // position inside the window alone.
    return part == nullptr || part->FormStyle() != fsMDIChild
           || (part->HandleAllocated() && part->WindowHandle() == GetActiveMDIChildHandle());
}

TqxBarManager *TqxBarManagerList::FindNextManager(TqxBarManager *AManager, bool AForward) const
{
    const Integer start = IndexOf(AManager);
    // A manager that is not in the list comes back unchanged, which also keeps the modulo below
    // from dividing by zero.
    if (start < 0 || Count() == 0) {
        return AManager;
    }
    TCustomForm *form = GetManagerMainForm(AManager);
    Integer index = start;
    for (;;) {
        // Adding Count() - 1 steps back without going negative: with three managers, index 0
        // backward gives (0 + 2) % 3 = 2. The loop ends because the index returns to start at the
        // latest.
        index = AForward ? (index + 1) % Count() : (index + Count() - 1) % Count();
        if (index == start || IsManagerOfActiveFormPart(GetManager(index), form)) {
            return GetManager(index);
        }
    }
}

// --- merge data ---

TqxBarMergeData::TqxBarMergeData()
    : FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarMergeData::SavedBarFreed);
}

TqxBarMergeData::~TqxBarMergeData()
{
    ClearSavedMerges();
}

void TqxBarMergeData::SaveMerges(TList *AList)
{
    // Entries are appended and the target is not emptied first, so call ClearSavedMerges before
    // saving anew. Bars put in a caller's list are not watched; that caller must cope with bars
    // freed meanwhile.
    TList *target = AList != nullptr ? AList : &FSavedMergedBars;
    for (Integer i = 0; i < MergedBars.Count(); ++i) {
        target->Add(MergedBars.Items(i));
    }
    if (AList == nullptr) {
        WatchSavedBars();
    }
}

// Unsubscribes from each saved bar before the list is emptied, since afterwards there is no record
// of which senders were added.
void TqxBarMergeData::ClearSavedMerges()
{
    for (Integer i = 0; i < FSavedMergedBars.Count(); ++i) {
        if (auto *bar
            = dynamic_cast<TComponent *>(static_cast<TObject *>(FSavedMergedBars.Items(i)))) {
            FFreeNotificator->RemoveSender(bar);
        }
    }
    FSavedMergedBars.Clear();
}

void TqxBarMergeData::WatchSavedBars()
{
    for (Integer i = 0; i < FSavedMergedBars.Count(); ++i) {
        if (auto *bar
            = dynamic_cast<TComponent *>(static_cast<TObject *>(FSavedMergedBars.Items(i)))) {
            FFreeNotificator->AddSender(bar);
        }
    }
}

TqxBar *TqxBarMergeData::GetSavedBar(Integer Index) const
{
    return static_cast<TqxBar *>(FSavedMergedBars.Items(Index));
}

// Called by the notificator when a watched bar is freed; dropping the entry keeps GetSavedBar from
// returning a dangling pointer.
void TqxBarMergeData::SavedBarFreed(TComponent *AComponent)
{
    FSavedMergedBars.Remove(AComponent);
}

// --- categories ---

TqxBarManagerCategories::TqxBarManagerCategories(TqxBarManager *ABarManager)
    : FBarManager(ABarManager)
{
    if (!FBarManager->IsLoading()) {
        AddDefaultCategory();
    }
    // Hooked up after the default category is added, so that creating the list does not mark the
    // design as modified.
    OnChange = TNotifyEvent(this, &TqxBarManagerCategories::CategoriesChanged);
}

TqxBarManagerCategories::~TqxBarManagerCategories()
{
    // Detached first, so that clearing the objects below cannot call back into the manager during
    // destruction.
    OnChange = nullptr;
    FreeAllCategoryData();
}

void TqxBarManagerCategories::AddDefaultCategory()
{
    Add(GetLocalizedResString(&qxSBAR_DEFAULTCATEGORYNAME));
}

void TqxBarManagerCategories::CategoriesChanged(TObject *Sender)
{
    Q_UNUSED(Sender)
    FBarManager->DesignerModified();
}

void TqxBarManagerCategories::Clear()
{
    FreeAllCategoryData();
    TStringList::Clear();
}

void TqxBarManagerCategories::Delete(Integer Index)
{
    // During a Move the string is only taken out to be put back, so its items and data must
    // survive.
    if (FMoving) {
        TStringList::Delete(Index);
        return;
    }
    if (IsValidIndex(Index)) {
        FreeItemsOfCategory(Index);
        // Runs upwards, and before the string goes, because SetItemsCategory rejects a source
        // index outside the list. Deleting 1 of four categories moves items 2 to 1, then 3 to 2.
        for (Integer c = Index + 1; c < Count(); ++c) {
            SetItemsCategory(c, c - 1);
        }
        FreeCategoryData(Index);
        TStringList::Delete(Index);
    }
    // Deleting the last category brings the default one back, so items still have a category to
    // belong to.
    if (Count() == 0) {
        AddDefaultCategory();
    }
}

void TqxBarManagerCategories::Insert(Integer Index, const QString &S)
{
    InsertObject(Index, S, nullptr);
}

void TqxBarManagerCategories::InsertObject(Integer Index, const QString &S, TObject *AObject)
{
    if (!FMoving && IsValidIndex(Index)) {
        // Runs downwards so that groups do not fall together: inserting at 1 of three moves items
        // 2 to 3, then 1 to 2. Upwards, the items of 1 would be picked up again with those of 2.
        // Inserting at Count() shifts nothing.
        for (Integer c = Count() - 1; c >= Index; --c) {
            SetItemsCategory(c, c + 1);
        }
    }
    TStringList::InsertObject(Index, S, AObject);
}

void TqxBarManagerCategories::Exchange(Integer Index1, Integer Index2)
{
    if (!IsValidIndex(Index1) || !IsValidIndex(Index2)) {
        return;
    }
    std::vector<TqxBarItem *> first;
    std::vector<TqxBarItem *> second;
    // Both groups are collected before either is renumbered; otherwise items just moved to Index2
    // would be found there and sent back.
    FBarManager->GetItemsOfCategory(Index1, first);
    FBarManager->GetItemsOfCategory(Index2, second);
    for (TqxBarItem *item : first) {
        item->SetCategory(Index2);
    }
    for (TqxBarItem *item : second) {
        item->SetCategory(Index1);
    }
    TStringList::Exchange(Index1, Index2);
}

void TqxBarManagerCategories::Move(Integer CurIndex, Integer NewIndex)
{
    if (!IsValidIndex(CurIndex) || !IsValidIndex(NewIndex) || CurIndex == NewIndex) {
        return;
    }
    // The moved category's items are parked on a number no category uses while the others
    // shift towards the gap.
    constexpr Integer ParkedCategory = -1000;
    std::vector<TqxBarItem *> moved;
    FBarManager->GetItemsOfCategory(CurIndex, moved);
    // Written item by item, because SetItemsCategory refuses a negative target.
    for (TqxBarItem *item : moved) {
        item->SetCategoryDirect(ParkedCategory);
    }
    // Moving 1 to 3 shifts items 2 to 1 and 3 to 2; moving 3 to 1 shifts 2 to 3 and 1 to 2. Each
    // step fills the number just vacated.
    if (CurIndex < NewIndex) {
        for (Integer c = CurIndex + 1; c <= NewIndex; ++c) {
            SetItemsCategory(c, c - 1);
        }
    } else {
        for (Integer c = CurIndex - 1; c >= NewIndex; --c) {
            SetItemsCategory(c, c + 1);
        }
    }
    for (TqxBarItem *item : moved) {
        item->SetCategoryDirect(NewIndex);
    }
    // Items are already renumbered, so Delete and InsertObject must act as plain string operations
    // while the base class moves the entry. The scope resets the flag even if that throws.
    FMoving = true;
    TFinallyScope done([&] { FMoving = false; });
    TStringList::Move(CurIndex, NewIndex);
}

void TqxBarManagerCategories::SetItemsCategory(Integer AFrom, Integer ATo)
{
    if (!IsValidIndex(AFrom) || ATo < 0) {
        return;
    }
    for (Integer i = 0; i < FBarManager->GetItemCount(); ++i) {
        TqxBarItem *item = FBarManager->GetItem(i);
        if (item->Category() == AFrom) {
            item->SetCategoryDirect(ATo);
        }
    }
}

void TqxBarManagerCategories::FreeItemsOfCategory(Integer Index)
{
    // Works on a collected copy, so freeing items does not disturb the list being walked.
    std::vector<TqxBarItem *> items;
    FBarManager->GetItemsOfCategory(Index, items);
    for (TqxBarItem *item : items) {
        item->Free();
    }
}

TqxBarCategoryData *TqxBarManagerCategories::GetCategoryData(Integer Index) const
{
    return IsValidIndex(Index) ? static_cast<TqxBarCategoryData *>(Objects(Index)) : nullptr;
}

TqxBarCategoryData *TqxBarManagerCategories::NeedCategoryData(Integer Index)
{
    TqxBarCategoryData *data = GetCategoryData(Index);
    if (data == nullptr && IsValidIndex(Index)) {
        data = new TqxBarCategoryData;
        SetObjects(Index, data);
    }
    return data;
}

void TqxBarManagerCategories::FreeCategoryData(Integer Index)
{
    if (TqxBarCategoryData *data = GetCategoryData(Index)) {
        // The slot is emptied before the object is freed, so the list never holds a dead pointer.
        SetObjects(Index, nullptr);
        data->Free();
    }
}

void TqxBarManagerCategories::FreeAllCategoryData()
{
    for (Integer i = 0; i < Count(); ++i) {
        FreeCategoryData(i);
    }
}

QList<Integer> TqxBarManagerCategories::WriteItemsVisibles() const
{
    QList<Integer> values;
    for (Integer i = 0; i < Count(); ++i) {
        values.append(Integer(FBarManager->GetCategoryItemsVisible(i)));
    }
    return values;
}

void TqxBarManagerCategories::ReadItemsVisibles(const QList<Integer> &Values)
{
    TUpdateScope<TStrings> update(*this);
    // Values match categories by position; surplus values are ignored and categories without one
    // keep their state. An out-of-range value is skipped but still uses its place: 2, 7, 0 sets
    // categories 0 and 2 and leaves 1 alone.
    for (Integer i = 0; i < Values.size() && i < Count(); ++i) {
        const Integer value = Values.at(i);
        if (value >= ivNever && value <= ivAlways) {
            FBarManager->SetCategoryItemsVisible(i, TqxBarItemVisible(value));
        }
    }
}

QList<bool> TqxBarManagerCategories::WriteVisibles() const
{
    QList<bool> values;
    for (Integer i = 0; i < Count(); ++i) {
        values.append(FBarManager->GetCategoryVisible(i));
    }
    return values;
}

void TqxBarManagerCategories::ReadVisibles(const QList<bool> &Values)
{
    TUpdateScope<TStrings> update(*this);
    for (Integer i = 0; i < Values.size() && i < Count(); ++i) {
        FBarManager->SetCategoryVisible(i, Values.at(i));
    }
}
