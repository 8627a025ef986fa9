#pragma once

// The small list classes and the option-object base the bar library shares: a non-owning object
// list with safe accessors, and a persistent that belongs to a bar manager.

#include "platform/fw/classes.h"
#include "platform/fw/pointer_lists.h"

class TqxBarManager;

/// Adds the object when it is not null and not listed yet.
void AddObjectOnce(TList *List, TObject *AObject);

/// A list of objects it does not own.
class TqxObjectList : public TObjectList
{
    FW_CLASS(TqxObjectList, TObjectList)

public:
    TqxObjectList()
        : TObjectList(false)
    {}

    void CopyTo(TList *Dest) const { CopyList(this, Dest); }
    /// Clears Dest and appends Source's entries in order; a TqxObjectList takes each once.
    static void CopyList(const TList *Source, TList *Dest);
    TObject *GetLastItem() const;
    /// The entry, or null outside 0 .. Count-1.
    TObject *GetItemSafe(Integer Index) const;
};

/// An option object of a bar manager (images, backgrounds): the manager is its owner.
class TqxBarPersistent : public TPersistent
{
    FW_CLASS(TqxBarPersistent, TPersistent)

public:
    explicit TqxBarPersistent(TqxBarManager *ABarManager)
        : FBarManager(ABarManager)
    {}

    TqxBarManager *BarManager() const { return FBarManager; }
    TPersistent *GetOwner() const override;

private:
    TqxBarManager *FBarManager;
};
