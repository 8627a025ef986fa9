/*
 * Fills and reads lists of objects they do not own: copying goes through the add-once helper when
 * the target is an object list, and reads outside the range give null.
 */
#include "ui/bars/model/bar_lists.h"

#include "ui/bars/model/bar_manager.h"

void AddObjectOnce(TList *List, TObject *AObject)
{
    if (AObject != nullptr && List->IndexOf(AObject) < 0) {
        List->Add(AObject);
    }
}

void TqxObjectList::CopyList(const TList *Source, TList *Dest)
{
    // Source and Dest must be different lists, because clearing Dest first would leave nothing to
    // copy.
    Dest->Clear();
    Dest->SetCapacity(Source->Capacity());
    auto *objects = dynamic_cast<TqxObjectList *>(Dest);
    for (Integer i = 0; i < Source->Count(); ++i) {
        void *entry = Source->Items(i);
        if (objects != nullptr) {
            AddObjectOnce(objects, static_cast<TObject *>(entry));
        } else {
            Dest->Add(entry);
        }
    }
}

TObject *TqxObjectList::GetLastItem() const
{
    return Count() == 0 ? nullptr : Last();
}

TObject *TqxObjectList::GetItemSafe(Integer Index) const
{
    return Index >= 0 && Index < Count() ? Items(Index) : nullptr;
}

TPersistent *TqxBarPersistent::GetOwner() const
{
    return FBarManager;
}
