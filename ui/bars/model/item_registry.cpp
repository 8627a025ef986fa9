/*
 * Holds the bar library's shared state in file-level variables: the registry of item classes and
 * their control classes, the manager list, the dithered brush, the colour depth and the ended
 * flag. Registry lookups walk the entries in registration order and the first match wins. The
 * registry is made on demand, while the manager list and the brush need their create calls. Once
 * the ended flag is set, neither a new registry nor a new brush is made, so set it before freeing
 * them.
 */
#include "ui/bars/model/item_registry.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/bar_window_hooks.h"
#include "ui/bars/base/screen_color_depth.h"
#include "ui/bars/model/manager_lists.h"

namespace {

TqxBarItemList *ItemList = nullptr;
TqxBarManagerList *ManagerList = nullptr;
HBRUSH Dithered = nullptr;
Integer BitsPerPixel = 32;
bool Finalized = false;

} // namespace

TqxBarManagerList *BarManagerList()
{
    return ManagerList;
}

// --- registry ---

TqxBarItemList::~TqxBarItemList()
{
    // Last first, so the remaining indexes stay valid, and through this class's Delete, which also
    // unregisters the class and frees the record.
    for (Integer i = Count() - 1; i >= 0; --i) {
        Delete(i);
    }
}

void TqxBarItemList::Register(TClass AItemClass, TClass AItemControlClass, bool AVisible)
{
    Add(new TRegItemRecord(AItemClass, AItemControlClass, AVisible));
    RegisterClass(AItemClass);
}

void TqxBarItemList::Unregister(TClass AItemClass)
{
    for (Integer i = 0; i < Count(); ++i) {
        if (GetItem(i)->ItemClass == AItemClass) {
            Delete(i);
            return;
        }
    }
}

void TqxBarItemList::Delete(Integer Index)
{
    // The record is fetched first because its slot is gone after the base Delete; a bad index
    // raises here, before anything has changed.
    TRegItemRecord *record = GetItem(Index);
    UnRegisterClass(record->ItemClass);
    TList::Delete(Index);
    record->Free();
}

TRegItemRecord *TqxBarItemList::GetItem(Integer Index) const
{
    return static_cast<TRegItemRecord *>(Items(Index));
}

Integer TqxBarItemList::GetVisibleItemCount() const
{
    Integer count = 0;
    for (Integer i = 0; i < Count(); ++i) {
        if (GetItem(i)->Visible) {
            ++count;
        }
    }
    return count;
}

TClass TqxBarItemList::GetVisibleItemClass(Integer N) const
{
    if (N < 0) {
        return nullptr;
    }
    for (Integer i = 0; i < Count(); ++i) {
        // Hidden entries do not use up N, because the decrement runs only for visible ones. With
        // visible, hidden, visible and N = 1, the first entry lowers N to 0 and the third is
        // returned.
        if (GetItem(i)->Visible && N-- == 0) {
            return GetItem(i)->ItemClass;
        }
    }
    return nullptr;
}

TClass TqxBarItemList::FindItemControlClass(TClass AItemClass) const
{
    for (Integer i = 0; i < Count(); ++i) {
        if (GetItem(i)->ItemClass == AItemClass) {
            return GetItem(i)->ItemControlClass;
        }
    }
    return nullptr;
}

TqxBarItemList *BarItemList()
{
    // After the end a freed registry is not made again, so late register and unregister calls do
    // nothing.
    if (ItemList == nullptr && !Finalized) {
        ItemList = new TqxBarItemList;
    }
    return ItemList;
}

void RegisterBarItem(TClass AItemClass, TClass AItemControlClass, bool AVisible)
{
    if (TqxBarItemList *list = BarItemList()) {
        list->Register(AItemClass, AItemControlClass, AVisible);
    }
}

void UnregisterBarItem(TClass AItemClass)
{
    if (TqxBarItemList *list = BarItemList()) {
        list->Unregister(AItemClass);
    }
}

// --- library start and end ---

Integer ScreenBitsPerPixel()
{
    return BitsPerPixel;
}

void RefreshScreenColorDepth()
{
    HDC screen = GetDC(nullptr);
    BitsPerPixel = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
}

HBRUSH DitheredBrush()
{
    return Dithered;
}

void CreateDitheredBrush()
{
    if (Finalized) {
        return;
    }
    // A repeated call replaces the brush, which makes handles handed out earlier by DitheredBrush
    // invalid.
    if (Dithered != nullptr) {
        DeleteObject(Dithered);
        Dithered = nullptr;
    }
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen DC: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with it would lose the colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (Integer y = 0; y < 8; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            // A checkerboard: (0,0) and (1,1) get the face colour, (1,0) and (0,1) the highlight.
            SetPixel(dc, x, y, (x % 2) == (y % 2) ? face : highlight);
        }
    }
    // The bitmap must be out of the DC before it is used for the brush and deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    Dithered = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
}
void SetBarUnitFinalized(bool AFinalized)
{
    Finalized = AFinalized;
}

void CreateBarManagerList()
{
    ManagerList = new TqxBarManagerList;
}

void FreeBarManagerList()
{
    if (ManagerList != nullptr) {
        // Called while the list still exists, and skipped when it was never made.
        BarManagerListDestroyed();
    }
    FreeAndNil(ManagerList);
}

void FreeBarItemList()
{
    FreeAndNil(ItemList);
}

void FreeDitheredBrush()
{
    if (Dithered != nullptr) {
        DeleteObject(Dithered);
        Dithered = nullptr;
    }
}
