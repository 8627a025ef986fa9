#pragma once

// The registry that pairs every kind of bar item with the item control that shows it, in
// registration order, and marks which kinds users may add; and the shared objects the library's
// start makes.

#include "platform/fw/classes.h"
#include "platform/fw/pointer_lists.h"
#include "platform/win/gdi/gdi_types.h"

class TRegItemRecord : public TObject
{
    FW_CLASS(TRegItemRecord, TObject)

public:
    TRegItemRecord(TClass AItemClass, TClass AItemControlClass, bool AVisible)
        : ItemClass(AItemClass)
        , ItemControlClass(AItemControlClass)
        , Visible(AVisible)
    {}

    TClass ItemClass;
    TClass ItemControlClass;
    /// Offered to users in the add-item lists.
    bool Visible;
};

class TqxBarItemList : public TList
{
    FW_CLASS(TqxBarItemList, TList)

public:
    TqxBarItemList() = default;
    /// Unregisters and frees the entries, last first.
    ~TqxBarItemList() override;

    /// Appends an entry and registers the item class with the framework's class registry.
    void Register(TClass AItemClass, TClass AItemControlClass, bool AVisible);
    /// Deletes the first entry of exactly that class; nothing when there is none.
    void Unregister(TClass AItemClass);
    /// Unregisters the entry's class from the framework's registry and frees the entry.
    void Delete(Integer Index);
    /// Raise EListError outside 0 .. Count-1.
    TRegItemRecord *GetItem(Integer Index) const;
    TClass GetItemClass(Integer Index) const { return GetItem(Index)->ItemClass; }
    Integer GetVisibleItemCount() const;
    /// The class of the N-th visible entry, or null.
    TClass GetVisibleItemClass(Integer N) const;
    /// The control class of the first entry of exactly that item class, or null.
    TClass FindItemControlClass(TClass AItemClass) const;
};

/// The registry (made on first use; null once the bar library has ended).
TqxBarItemList *BarItemList();
void RegisterBarItem(TClass AItemClass, TClass AItemControlClass, bool AVisible);
void UnregisterBarItem(TClass AItemClass);

/// What the library's start and end (ui/bars/library/bar_unit.h) make and free here: whether the
/// library has ended, the manager list, the registry and the dithered brush.
void SetBarUnitFinalized(bool AFinalized);
void CreateBarManagerList();
void FreeBarManagerList();
void FreeBarItemList();
void FreeDitheredBrush();
/// Bits per pixel of the screen, read at the start.
Integer ScreenBitsPerPixel();
/// The 8 x 8 pattern brush of button face and highlight the painters use for checked buttons.
HBRUSH DitheredBrush();
void CreateDitheredBrush();
