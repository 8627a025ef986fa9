/*
 * Holds the bar library's shared state and runs its start and end. InitializeBarUnit and
 * FinalizeBarUnit count their callers, so the first start sets everything up and the last end
 * takes it down. In between, the item list maps each item class to the control class that shows it
 * and to whether users are offered it. That list is made on first use, while the manager list
 * comes with the start. Finalized keeps the list and the dithered brush from being made again
 * after the end, until a new start clears it.
 */
#include "ui/bars/core/item_registry.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/core/bar_group.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/core/bar_strings.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/core/screen_color_depth.h"
#include "ui/bars/customize/customize_hooks.h"
#include "ui/bars/customize/quick_customization.h"
#include "ui/bars/customize/quick_entry_controls.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/format_controller.h"
#include "ui/bars/dates/library_strings.h"
#include "ui/bars/design/bar_cursors.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/link_editors.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/items/app_menu_items.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/items/color_combo.h"
#include "ui/bars/items/combo_items.h"
#include "ui/bars/items/control_container_item.h"
#include "ui/bars/items/extended_dialogs.h"
#include "ui/bars/items/font_name_combo.h"
#include "ui/bars/items/image_combo.h"
#include "ui/bars/items/spin_edit.h"
#include "ui/bars/items/static_items.h"
#include "ui/bars/items/sub_items.h"
#include "ui/bars/items/system_menu_item.h"
#include "ui/bars/items/toolbar_list_items.h"
#include "ui/bars/items/toolbars_list_item.h"
#include "ui/bars/items/tree_view_combo.h"
#include "ui/bars/links/popup_menu_links.h"
#include "ui/bars/navigation/navigation_controller.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/app_menu_button_control.h"
#include "ui/bars/windows/color_combo_control.h"
#include "ui/bars/windows/combo_controls.h"
#include "ui/bars/windows/container_item_control.h"
#include "ui/bars/windows/control_container_control.h"
#include "ui/bars/windows/image_combo_control.h"
#include "ui/bars/windows/in_place_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/spin_edit_control.h"
#include "ui/bars/windows/static_controls.h"
#include "ui/bars/windows/toolbars_list_control.h"
#include "ui/bars/windows/tree_view_combo_control.h"

namespace {

TqxBarItemList *ItemList = nullptr;
TqxBarManagerList *ManagerList = nullptr;
// Owned here. DitheredBrush hands out this very handle, so it must not be kept across a call of
// CreateDitheredBrush, which deletes it.
HBRUSH Dithered = nullptr;
Integer BitsPerPixel = 32;
// Starts that no end has matched yet.
Integer InitCount = 0;
bool Finalized = false;

} // namespace

TqxBarManagerList *BarManagerList()
{
    return ManagerList;
}

// --- registry ---

TqxBarItemList::~TqxBarItemList()
{
    // Going through Delete unregisters each class and frees its record; running backwards keeps
    // the indexes still to visit unchanged.
    for (Integer i = Count() - 1; i >= 0; --i) {
        Delete(i);
    }
}

// The list owns the new record until Delete frees it. RegisterClass is what lets a form's data
// name the item class. A class that was added twice has two records, and the searches by class
// take the first.
void TqxBarItemList::Register(TClass AItemClass, TClass AItemControlClass, bool AVisible)
{
    Add(new TRegItemRecord(AItemClass, AItemControlClass, AVisible));
    RegisterClass(AItemClass);
}

void TqxBarItemList::Unregister(TClass AItemClass)
{
    for (Integer i = 0; i < Count(); ++i) {
        // The loop ends with the deletion, because the later records have moved down by one. A
        // class that was not registered is ignored.
        if (GetItem(i)->ItemClass == AItemClass) {
            Delete(i);
            return;
        }
    }
}

void TqxBarItemList::Delete(Integer Index)
{
    // The record is fetched first, since TList::Delete drops the pointer to it, and freed last,
    // since its ItemClass is still needed.
    TRegItemRecord *record = GetItem(Index);
    UnRegisterClass(record->ItemClass);
    TList::Delete(Index);
    record->Free();
}

TRegItemRecord *TqxBarItemList::GetItem(Integer Index) const
{
    return static_cast<TRegItemRecord *>(Items(Index));
}

// The valid N for GetVisibleItemClass run from 0 to this count less one.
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
        // N counts down on visible records alone, as the && skips the decrement for a hidden one.
        // With records visible, hidden, visible and N = 1, the first lowers N to 0, the second
        // leaves it and the third is returned.
        if (GetItem(i)->Visible && N-- == 0) {
            return GetItem(i)->ItemClass;
        }
    }
    return nullptr;
}

// Compares for the very same class: a descendant of a registered item class gets null unless it is
// registered itself.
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
    // The list may be asked for before InitializeBarUnit has run. Once FinalizeBarUnit has freed
    // it the answer is null, so a late RegisterBarItem or UnregisterBarItem does nothing.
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

// The system colours are read into the pattern here, so a change of them shows only after another
// call, which replaces the old brush.
void CreateDitheredBrush()
{
    if (Finalized) {
        return;
    }
    if (Dithered != nullptr) {
        DeleteObject(Dithered);
        Dithered = nullptr;
    }
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made to match the screen and not dc: a new memory DC holds a monochrome bitmap, and one
    // compatible with it would lose the two colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (Integer y = 0; y < 8; ++y) {
        for (Integer x = 0; x < 8; ++x) {
            // A checkerboard: (0, 0) and (1, 1) get the face colour, (1, 0) and (0, 1) the
            // highlight.
            SetPixel(dc, x, y, (x % 2) == (y % 2) ? face : highlight);
        }
    }
    // A bitmap cannot be deleted while a DC has it selected, so the old one goes back first. The
    // brush does not need the bitmap once it is created.
    SelectObject(dc, old);
    DeleteDC(dc);
    Dithered = CreatePatternBrush(bitmap);
    DeleteObject(bitmap);
}

void InitializeBarUnit()
{
    // Tests the count before the increment, so the first caller alone goes on.
    if (InitCount++ > 0) {
        return;
    }
    // Must come before the brush and the item registrations below, which do nothing while the flag
    // is set after an earlier end.
    Finalized = false;
    InitializeBarResourceStrings();
    InitializeDateLibraryStrings();
    // The classes a form's data may name besides the items.
    RegisterClasses({TqxBar::StaticClass(),
                     TqxBarGroup::StaticClass(),
                     TqxBarScreenTip::StaticClass(),
                     TqxBarScreenTipBand::StaticClass(),
                     TqxBarScreenTipCollection::StaticClass(),
                     TqxBarApplicationMenuButtons::StaticClass(),
                     TqxBarApplicationMenuButton::StaticClass()});
    ManagerList = new TqxBarManagerList;
    RefreshScreenColorDepth();
    CreateDitheredBrush();
    LoadBarCursors();
    InstallPopupLinksShortCutHandler();
    // The item kinds this library shows, in the order users are offered them, each with the
    // entries of its own kind that users never place.
    RegisterBarItem(TqxBarButton::StaticClass(), TqxBarButtonControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarLargeButton::StaticClass(), TqxBarLargeButtonControl::StaticClass(), true);
    RegisterBarItem(TqxBarEdit::StaticClass(), TqxBarEditControl::StaticClass(), true);
    RegisterBarItem(
        TCustomqxBarCombo::StaticClass(), TCustomqxBarComboControl::StaticClass(), true);
    RegisterBarItem(TqxBarCombo::StaticClass(), TqxBarComboControl::StaticClass(), true);
    RegisterBarItem(TqxBarSubItem::StaticClass(), TqxBarSubItemControl::StaticClass(), true);
    RegisterBarItem(TqxBarListItem::StaticClass(), TqxBarContainerItemControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarContainerItem::StaticClass(), TqxBarContainerItemControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarExtraPaneListItem::StaticClass(), TqxBarContainerItemControl::StaticClass(), false);
    RegisterBarItem(TqxBarLabel::StaticClass(), TqxBarCustomStaticControl::StaticClass(), false);
    RegisterBarItem(TqxBarSeparator::StaticClass(), TqxBarSeparatorControl::StaticClass(), true);
    RegisterBarItem(TqxBarApplicationMenuButtonItem::StaticClass(),
                    TqxBarApplicationMenuButtonControl::StaticClass(),
                    false);
    RegisterBarItem(TqxBarQuickCustExtButton::StaticClass(),
                    TqxBarQuickCustExtButtonControl::StaticClass(),
                    false);
    RegisterBarItem(
        TqxBarQuickCustItem::StaticClass(), TqxBarQuickCustItemControl::StaticClass(), false);
    RegisterBarItem(
        TqxBarQuickAccessItem::StaticClass(), TqxBarSubItemControl::StaticClass(), false);
    RegisterBarItem(
        TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
    // The extended items; the date items' weeks begin on the locale's first weekday.
    CalendarFirstWeekDay = ReadLocaleWeekStart();
    RegisterBarItem(TqxBarStatic::StaticClass(), TqxBarStaticControl::StaticClass(), true);
    RegisterBarItem(TqxBarColorCombo::StaticClass(), TqxBarColorComboControl::StaticClass(), true);
    // Shares the plain combo's control class; an item kind needs one of its own only where its
    // control differs.
    RegisterBarItem(TqxBarFontNameCombo::StaticClass(), TqxBarComboControl::StaticClass(), true);
    RegisterBarItem(TqxBarDateCombo::StaticClass(), TqxBarDateComboControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarTreeViewCombo::StaticClass(), TqxBarTreeViewComboControl::StaticClass(), true);
    RegisterBarItem(TqxBarImageCombo::StaticClass(), TqxBarImageComboControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarToolbarsListItem::StaticClass(), TqxBarToolbarsListItemControl::StaticClass(), true);
    RegisterBarItem(TqxBarSpinEdit::StaticClass(), TqxBarSpinEditControl::StaticClass(), true);
    RegisterBarItem(TqxBarControlContainerItem::StaticClass(),
                    TqxBarControlContainerControl::StaticClass(),
                    true);
    RegisterBarItem(TqxBarProgressItem::StaticClass(), TqxBarProgressControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarMRUListItem::StaticClass(), TqxBarContainerItemControl::StaticClass(), true);
    RegisterBarItem(
        TqxBarInPlaceSubItem::StaticClass(), TqxBarInPlaceSubItemControl::StaticClass(), true);
    // The sub-menus of the customizing popups.
    RegisterBarItem(
        TqxBarCustomizingSubItem::StaticClass(), TqxBarSubItemControl::StaticClass(), false);
    CreateBarNavigationController();
    InstallBarAccessibilityHelpers();
    InstallBarCustomizeHooks();
    RegisterBarDesignEditorsAndHelpers();
}

void FinalizeBarUnit()
{
    // An end without a start is ignored, and the count never drops below zero. After two starts
    // the first end takes 2 to 1 and returns; the second takes 1 to 0 and goes on.
    if (InitCount == 0 || --InitCount > 0) {
        return;
    }
    // Set before anything is freed, so that a request for the item list later in the teardown gets
    // null and not a new, empty list.
    Finalized = true;
    // A menu sound still playing would outlive the windows that made it.
    StopBarSound();
    FreeBarDesignController();
    UnregisterBarDesignEditorsAndHelpers();
    FreeBarNavigationController();
    // The list's destructor also unregisters the item classes.
    FreeAndNil(ItemList);
    FreeExtendedItemResources();
    FreeSharedFlatPainter();
    if (Dithered != nullptr) {
        DeleteObject(Dithered);
        // Cleared so that DitheredBrush answers null from here on and a new start does not delete
        // the handle a second time.
        Dithered = nullptr;
    }
    FreeAndNil(ManagerList);
    UnRegisterClass(TqxBar::StaticClass());
    // The date items' shared format controller leaves the texts' listeners before they go.
    FreeFormatControllerInstance();
    FinalizeDateLibraryStrings();
    FinalizeBarResourceStrings();
}
