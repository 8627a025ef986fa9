/*
 * Connects the bars with the customizing windows through callbacks and one interface object, so
 * that the bars can reach the Customize dialog, the sub-menu editor and the quick bar.
 * InstallBarCustomizeHooks registers the object, the drag handler and the quick bar resolver, then
 * fills the design controller's hooks if there is a controller. Requests from the bars then arrive
 * at TqxBarCustomizing, which passes them to the active form or editor. Many of these calls can
 * close windows or free objects on the way, so pointers are checked again after them.
 */
#include "ui/bars/customize/customize_hooks.h"

#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/name_dialog.h"
#include "ui/bars/customize/quick_bar_closing.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

namespace {

// Looks the pointer up in the list of managers before calling anything on it, so a pointer to a
// manager that has left the list is never followed. A manager that is being destroyed counts as
// gone. The order of the tests matters.
bool IsLiveManager(TqxBarManager *AManager)
{
    return AManager != nullptr && BarManagerList() != nullptr
           && BarManagerList()->IndexOf(AManager) >= 0 && !AManager->IsDestroying();
}

// Passes a change of the bars' selection on to the open dialog. Nothing happens without a dialog,
// when the form has its own selection controller, or when its manager is missing or being
// destroyed.
void SelectionChanged(TObject *)
{
    TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
    if (form == nullptr) {
        return;
    }
    // Design mode: the lists show the bars' selection as it is. At run time the form's own
    // selection is the manager's designer, which the selected objects told themselves.
    if (form->SelectionController() == nullptr && form->BarManager() != nullptr
        && !form->BarManager()->IsDestroying()) {
        form->DesignerSelectionChanged(nullptr);
    }
}

/// Every link list whose derived lists depend on the mode: bars, sub-items and popup menus.
void RebuildLinkLists(TqxBarManager *AManager)
{
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBar *bar = AManager->Bars()->Items(i);
        bar->ItemLinks()->RebuildLists();
        // The controls are made again after the lists are rebuilt, so that they match the new
        // lists. A toolbar without a window control needs the lists alone.
        if (bar->Control() != nullptr) {
            bar->Control()->CreateItemControls();
        }
    }
    for (Integer i = 0; i < AManager->GetItemCount(); ++i) {
        if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(AManager->GetItem(i))) {
            subItem->ItemLinks()->RebuildLists();
        }
    }
    for (Integer i = 0; i < AManager->PopupMenuCount(); ++i) {
        AManager->PopupMenu(i)->ItemLinks()->RebuildLists();
    }
}

/// The entries of a link's customizing popup, kept while the popup is open.
class TqxLinkPopupEntries final : public IqxBarLinkPopupEntries
{
public:
    TqxLinkPopupEntries(TqxBarItemLink *ALink, TCustomqxBarControl *AWindow)
        : Popup(ALink, AWindow)
    {}
    // Part of the entries object, so it lives exactly as long as the caller keeps the pointer that
    // FillLinkCustomizingPopup returns.
    TqxLinkCustomizingPopup Popup;
};

/// What the bars ask of the Customize dialog, the sub-menu editor and the quick bar.
class TqxBarCustomizing final : public IqxBarCustomizing
{
public:
    // Gives the open dialog whichever manager it customizes; CustomizationFormOf is the variant
    // that checks the manager.
    TWinControl *CustomizationForm() override { return GetActiveCustomizationForm(); }
    TCustomListBox *CustomizationCategoryList(TqxBarManager *AManager) override
    {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        // There is one active dialog at a time, so its list is handed out only to the manager it
        // was opened for. Others get null.
        return form != nullptr && form->BarManager() == AManager ? form->GetCategoryList()
                                                                 : nullptr;
    }
    // The leading colons select the free function. Without them the name would mean this method,
    // which would call itself without end.
    void RefreshCustomizationForm() override { ::RefreshCustomizationForm(); }
    void RefreshCustomizationFormOptions() override { ::RefreshCustomizationFormOptions(); }
    void RefreshCustomizationFormHelpButton(TqxBarManager *AManager) override
    {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        if (form != nullptr && form->BarManager() == AManager) {
            form->RefreshHelpButton();
        }
    }
    TWinControl *SubMenuEditor() override { return GetSubMenuEditor(); }
    std::unique_ptr<IqxBarLinkPopupEntries> FillLinkCustomizingPopup(
        TqxBarItemLink *ALink, TCustomqxBarControl *AWindow, TqxBarItemLinks *APopupLinks) override
    {
        auto entries = std::make_unique<TqxLinkPopupEntries>(ALink, AWindow);
        entries->Popup.Fill(APopupLinks);
        return entries;
    }
    void BarControlSelected(TCustomqxBarControl *AWindow, TqxBarItemControl *AControl) override
    {
        NotifyQuickControlOfSelection(AWindow, AControl);
    }
    // Closes the open menus of each toolbar and then destroys its item controls, walking from the
    // last toolbar to the first.
    void ReleaseBarWindows(TqxBarManager *AManager) override
    {
        TqxBars *bars = AManager->Bars();
        for (Integer i = bars->Count() - 1; i >= 0; --i) {
            // HideAll can free several toolbars at once. If five shrink to two while i is 4, the
            // passes for 3 and 2 are skipped here and the walk goes on at 1.
            if (i >= bars->Count()) {
                continue;
            }
            TqxBarControl *control = bars->Items(i)->Control();
            if (control == nullptr) {
                continue;
            }
            // Taken before HideAll, to show afterwards whether toolbars have gone. If the number
            // changed, this control is left alone, even if it still exists.
            const Integer count = bars->Count();
            control->HideAll();
            // Closing a menu chain can free bars; their windows then went with them.
            if (count == bars->Count() && IsBarControlAlive(control)) {
                control->DestroyItemControls();
            }
        }
    }
    // Rebuilds the link lists for the new mode first, then opens or closes the dialog, then
    // repaints the toolbars.
    void CustomizingModeChanged(TqxBarManager *AManager) override
    {
        RebuildLinkLists(AManager);
        // Showing the form can run other code that frees the manager. The link is asked first
        // below, since IsDestroying may be called only on an object that still exists.
        TqcObjectLinkScope manager(AManager);
        ShowCustomizationForm(AManager, AManager->IsCustomizing());
        if (!manager.Alive() || AManager->IsDestroying()) {
            return;
        }
        for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
            if (TqxBarControl *control = AManager->Bars()->Items(i)->Control()) {
                control->RepaintBar();
            }
        }
    }
    TWinControl *CustomizationFormOf(const TqxBarManager *AManager) override
    {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        return form != nullptr && form->BarManager() == AManager ? form : nullptr;
    }
    bool
    AskToolbarName(QString &AName, Integer AMode, TqxBarManager *AManager, TqxBar *ABar) override
    {
        return ShowNameDialog(AName, false, AMode, AManager, ABar);
    }
    Integer NewToolbarRow(TqxBar *ABar) override
    {
        // The result is the row count itself: a dock with two rows gives 2, and a toolbar without
        // a dock control gives 0.
        TqxDockControl *dock = ABar->GetEffectiveDockControl();
        return dock != nullptr ? dock->GetRowCount() : 0;
    }
    std::vector<HWND> FloatingBarWindows(TqxBarManager *AManager) override
    {
        std::vector<HWND> windows;
        for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
            TqxBarControl *control = AManager->Bars()->Items(i)->Control();
            // Docked toolbars have no floating window to report, and HandleAllocated keeps this
            // query from creating windows that do not exist yet.
            if (control != nullptr && !control->IsDocked() && control->HandleAllocated()) {
                windows.push_back(control->Handle());
            }
        }
        return windows;
    }
    TqxBarItemControl *MoveItemControlSelection(TqxBarItemControl *AOld,
                                                TqxBarItemControl *AControl) override
    {
        // Closing the old menus can destroy the control that is about to be selected. The link
        // notices that, and the caller gets null instead of a dangling pointer.
        TqcObjectLinkScope controlAlive(AControl);
        TCustomqxBarControl *oldRoot = GetRootToolbarOfItemControl(AOld);
        // Nothing is closed while the selection stays under the same root toolbar. Moving from a
        // toolbar A, or a menu opened from it, to toolbar B, or to no control at all, makes A let
        // go. Without an old root toolbar, the control may belong to the sub-menu editor's menu,
        // which is tested next.
        if (AControl == nullptr || GetRootToolbarOfItemControl(AControl) != oldRoot) {
            TqxBarSubMenuEditor *editor = GetSubMenuEditor();
            if (oldRoot != nullptr) {
                // The old root toolbar lets go of its selection (and its open menus).
                oldRoot->TrackControl(nullptr);
            } else if (editor != nullptr && editor->ItemLinks() != nullptr
                       && editor->ItemLinks()->BarControl() != nullptr
                       && GetRootBarControlOfItemControl(AOld)
                              == editor->ItemLinks()->BarControl()) {
                // The sub-menu editor's menu goes; activating the editor shows it again.
                editor->ItemLinks()->FreeBarControl();
            }
        }
        return controlAlive.Alive() ? AControl : nullptr;
    }
};

// A static object without data of its own. The bars are given its address, not ownership, so it
// has to outlive their use of it.
TqxBarCustomizing Customizing;

} // namespace

// Sets up the hooks in two parts. The interface object, the drag handler and the quick bar
// resolver need no design controller; the controller's own hooks are skipped when there is none,
// so the controller must exist before this call for them to be set.
void InstallBarCustomizeHooks()
{
    // The bars reach the Customize dialog, the sub-menu editor and the quick bar through it.
    SetBarCustomizing(&Customizing);
    SetCommandDragHandler([](TqxBarManager *AManager, TqxBarItem *AItem) {
        // The drag comes from the dialog's list, and the manager is checked again when it starts,
        // not when the handler is installed.
        if (IsLiveManager(AManager) && AItem != nullptr) {
            DragBarItem(AManager, AItem, nullptr);
        }
    });
    // The keyboard walks the quick-customization bar the controller has open.
    SetBarQuickBarResolver([]() -> TCustomqxBarControl * {
        // The controller is fetched at each call rather than captured, so the answer follows its
        // present state and is null when there is no controller or no open quick bar.
        TqxBarDesignController *controller = BarDesignController();
        return controller != nullptr ? controller->QuickControl() : nullptr;
    });
    TqxBarDesignController *controller = BarDesignController();
    if (controller == nullptr) {
        return;
    }
    controller->Hooks.CanCustomize = [](TqxBarManager *AManager) {
        // The live check has to stand first: CanCustomize is a call on the manager and must not be
        // made on one that has gone.
        return IsLiveManager(AManager) && AManager->CanCustomize();
    };
    controller->Hooks.IsCustomizationFormOpen = &IsCustomizationFormActive;
    // Entering the customizing mode opens the one Customize dialog of the process.
    controller->Hooks.Customize = [](TqxBarManager *AManager) {
        if (IsLiveManager(AManager)) {
            AManager->SetIsCustomizing(true);
        }
    };
    controller->Hooks.SelectionChanged = &SelectionChanged;
}
