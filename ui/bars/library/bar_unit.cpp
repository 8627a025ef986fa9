/*
 * Starts and ends the bar library as a whole. Calls are counted, so only the first start does the
 * setup and only the matching last end undoes it. Setup brings up strings, streamable classes and
 * the manager list, then the installers that connect the library's parts, then the item
 * registrations, and finally the navigation controller and the managers' services. The teardown
 * frees shared objects and withdraws the registrations, with the strings going last.
 */
#include "ui/bars/library/bar_unit.h"

#include "platform/fw/exceptions.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_cursors.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/base/screen_color_depth.h"
#include "ui/bars/customize/customize_hooks.h"
#include "ui/bars/customize/quick_entry_controls.h"
#include "ui/bars/dates/date_combo.h"
#include "ui/bars/dates/date_navigator.h"
#include "ui/bars/dates/format_controller.h"
#include "ui/bars/dates/library_strings.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/link_editors.h"
#include "ui/bars/hints/bar_hints.h"
#include "ui/bars/hints/bar_hooks.h"
#include "ui/bars/hints/bar_shortcuts.h"
#include "ui/bars/model/app_menu_items.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_group.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/color_combo.h"
#include "ui/bars/model/combo_items.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/model/extended_dialogs.h"
#include "ui/bars/model/font_name_combo.h"
#include "ui/bars/model/image_combo.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/screen_tips.h"
#include "ui/bars/model/spin_edit.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/model/toolbar_list_items.h"
#include "ui/bars/model/toolbars_list_item.h"
#include "ui/bars/model/tree_view_combo.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/painter_registration.h"
#include "ui/bars/persistence/manager_persistence.h"
#include "ui/bars/recent/recent_files_item.h"
#include "ui/bars/toolbars/bar_placement.h"
#include "ui/bars/toolbars/bar_toolbar_windows.h"
#include "ui/bars/toolbars/bars_docking.h"
#include "ui/bars/toolbars/manager_dock_sites.h"
#include "ui/bars/toolbars/quick_customization.h"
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
#include "ui/bars/windows/sub_menu_windows.h"
#include "ui/bars/windows/system_menu_item_control.h"
#include "ui/bars/windows/toolbars_list_control.h"
#include "ui/bars/windows/tree_view_combo_control.h"

namespace {

// Number of starts not yet matched by an end. It is a plain integer, so starts and ends must not
// overlap between threads.
Integer InitCount = 0;

} // namespace

void InitializeBarUnit()
{
    // The first call sees 0 and goes on; a second sees 1 and only adds to the count. Since the
    // count rises before the work, a nested call during setup returns at once.
    if (InitCount++ > 0) {
        return;
    }
    // An earlier FinalizeBarUnit leaves this flag set, so a new start has to clear it.
    SetBarUnitFinalized(false);
    // The two sets of strings come first here and are released last, in reverse order, so they are
    // present throughout the work between.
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
    // The list is made before the installers and item registrations below, and FinalizeBarUnit
    // frees it only near its end.
    CreateBarManagerList();
    InstallBarManagerPersistence();
    // The bars reach the design controller from here on; it is made on first use.
    InstallBarDesignController();
    RefreshScreenColorDepth();
    // Freed again by FreeDitheredBrush at the end, so each full cycle of start and end makes a new
    // brush.
    CreateDitheredBrush();
    LoadBarCursors();
    // FinalizeBarUnit leaves this handler in place. It captures nothing, and another start simply
    // replaces it with the same one.
    InstallPopupLinksShortCutHandler();
    InstallBarSubMenuWindows();
    // This has no counterpart in FinalizeBarUnit on purpose: a manager may live longer than the
    // library and must still be able to leave the hooks.
    InstallBarWindowHooks();
    InstallBarPainterClasses();
    InstallBarToolbarWindows();
    InstallBarsDocking();
    InstallBarPlacement();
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
    // Kinds may share a control class: this one also serves the container, extra pane and MRU list
    // items. A change to that control therefore affects all four.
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
    // Shown by the plain sub-item control, as are TqxBarSubItem and the customizing sub-items
    // below.
    RegisterBarItem(
        TqxBarQuickAccessItem::StaticClass(), TqxBarSubItemControl::StaticClass(), false);
    RegisterBarItem(
        TSystemMenuSubItem::StaticClass(), TSystemMenuSubItemControl::StaticClass(), false);
    // The extended items; the date items' weeks begin on the locale's first weekday.
    CalendarFirstWeekDay = ReadLocaleWeekStart();
    RegisterBarItem(TqxBarStatic::StaticClass(), TqxBarStaticControl::StaticClass(), true);
    RegisterBarItem(TqxBarColorCombo::StaticClass(), TqxBarColorComboControl::StaticClass(), true);
    // The font name combo has no control class of its own and uses the one of TqxBarCombo.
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
    // Created once the item kinds are registered; FinalizeBarUnit frees it before it frees the
    // item list.
    CreateBarNavigationController();
    InstallBarAccessibilityHelpers();
    InstallBarCustomizeHooks();
    RegisterBarDesignEditorsAndHelpers();
    // A manager reaches its dock sites, the hint window and the keys of its bars through these.
    InstallBarManagerDocking();
    InstallBarManagerHints();
    InstallBarManagerShortCuts();
}

void FinalizeBarUnit()
{
    // The zero test comes first, so an end without a start returns without making the count
    // negative. After two starts, the first end takes 2 to 1 and returns; the second reaches 0 and
    // does the teardown.
    if (InitCount == 0 || --InitCount > 0) {
        return;
    }
    // Raised before anything is freed, so code that runs during the teardown can already see that
    // the library is ending.
    SetBarUnitFinalized(true);
    // A menu sound still playing would outlive the windows that made it.
    StopBarSound();
    // The bars are disconnected from the design controller before it is deleted, so no call by
    // that route reaches a freed object.
    UninstallBarDesignController();
    FreeBarDesignController();
    UnregisterBarDesignEditorsAndHelpers();
    FreeBarNavigationController();
    // Drops the item registrations made at start; a later start registers them all again.
    FreeBarItemList();
    UninstallBarSubMenuWindows();
    UninstallBarToolbarWindows();
    UninstallBarsDocking();
    UninstallBarPlacement();
    // Frees the shared colour and font dialogs along with the font marks. A dialog that was never
    // opened is a null pointer here, which FreeAndNil accepts.
    FreeExtendedItemResources();
    // The shared painter object goes before the painter classes are withdrawn.
    FreeSharedFlatPainter();
    UninstallBarPainterClasses();
    FreeDitheredBrush();
    // The list is freed while the managers' shortcut, hint, docking and persistence services are
    // still installed; the four calls below withdraw them afterwards. Keep that order if freeing
    // the list comes to need one of them.
    FreeBarManagerList();
    UninstallBarManagerShortCuts();
    UninstallBarManagerHints();
    UninstallBarManagerDocking();
    UninstallBarManagerPersistence();
    UnRegisterClass(TqxBar::StaticClass());
    // The date items' shared format controller leaves the texts' listeners before they go.
    FreeFormatControllerInstance();
    // Reverse of the start: the date strings were set up after the bar strings and go before them.
    FinalizeDateLibraryStrings();
    FinalizeBarResourceStrings();
}
