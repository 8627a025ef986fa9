// The manager follows the active MDI child of the main form: whether it is maximized decides
// whether the main menu bar shows the child's buttons (minimize, restore, close) and its
// system-menu item at the start, and the child's own main menu is merged into the main menu bar
// while the child is maximized (always, with AlwaysMerge). The window hook calls
// ActiveMDIChildChanged when a child of the main form's MDI client is activated, placed or
// destroyed. The system-menu item lives while a maximized child is active.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/scope_guards.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_merging.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_item.h"

#include <algorithm>
#include <vector>

namespace {

/// The live manager of the form behind a window, or null.
TqxBarManager *ManagerOfChildWindow(HWND AWindow)
{
    TWinControl *control = AWindow != nullptr && IsWindow(AWindow) ? FindControl(AWindow) : nullptr;
    return control != nullptr ? FindManagerOfComponent(control) : nullptr;
}

} // namespace

void TqxBarManager::ActiveMDIChildChanged()
{
    bool maximized = false;
    HWND child = GetActiveMDIChildHandle(&maximized);
    const bool wasMaximized = FMDIChildMaximized;
    FMDIChildMaximized = maximized;
    const bool changed = child != FPreviousActiveMDIChild || wasMaximized != maximized;
    {
        LockUpdate(false);
        const TFinallyScope unlock([this, child] {
            UnlockUpdateEx(true, false);
            FPreviousActiveMDIChild = child;
        });
        if (child != FPreviousActiveMDIChild) {
            MDIStateChanged(mscDeactivated, FPreviousActiveMDIChild);
            MDIStateChanged(mscActivated, child);
        } else if (wasMaximized != maximized) {
            MDIStateChanged(mscMaximizeChanged, child);
        }
    }
    if (changed) {
        // The buttons live in the main menu bar's window, which lays out and paints anew.
        RebuildMainMenuWindow();
    }
}

void TqxBarManager::MDIStateChanged(TqxBarMDIStateChange AKind, HWND AChild)
{
    TqxBar *mainMenu = GetMainMenuBar();
    if (mainMenu != nullptr) {
        if (AKind != mscDeactivated && FMDIChildMaximized && AChild != nullptr) {
            AddSystemMenuItem(AChild);
        } else if ((AKind == mscDeactivated || (AKind == mscMaximizeChanged && !FMDIChildMaximized))
                   && HasInternalItems()) {
            ClearInternalItems();
        }
    }
    enum { mmNone, mmMerge, mmUnmerge } mode = mmNone;
    if (AKind == mscMaximizeChanged && FAlwaysMerge) {
        mode = mmNone;
    } else if (AKind != mscDeactivated && (FAlwaysMerge || FMDIChildMaximized)) {
        mode = mmMerge;
    } else if (AKind == mscDeactivated || (AKind == mscMaximizeChanged && !FMDIChildMaximized)) {
        mode = mmUnmerge;
    }
    TqxBarManager *childManager = ManagerOfChildWindow(AChild);
    if (childManager == this) {
        childManager = nullptr;
    }
    if (mode != mmNone && mainMenu != nullptr && childManager != nullptr
        && childManager->GetMainMenuBar() != nullptr) {
        if (mode == mmMerge) {
            MergeChildMenu(childManager);
        } else {
            UnmergeChildMenus(childManager);
        }
    }
    if (OnMerge && childManager != nullptr && mode != mmNone) {
        OnMerge(this, childManager, mode == mmMerge);
    }
    TqxBarMDIStateChangeEventData data{AKind, AChild};
    FMDIStateChangedHandlers.Invoke(this, &data);
}

void TqxBarManager::MergeChildMenu(TqxBarManager *AChildManager)
{
    TqxBar *mainMenu = GetMainMenuBar();
    TqxBar *childMenu = AChildManager->GetMainMenuBar();
    if (!OnMenuMerge) {
        if (childMenu->MergeData()->MergedInto != mainMenu) {
            MergeBar(mainMenu, childMenu, true);
        }
        return;
    }
    OnMenuMerge(this, AChildManager, true);
    TqxBarMergeData *data = childMenu->MergeData();
    if (data->MergedInto == nullptr) {
        // The program merged as it liked: the child's bar only counts as merged.
        data->MergedInto = mainMenu;
        mainMenu->MergeData()->MergedBars.Add(childMenu);
        data->VisibleBeforeMerging = childMenu->Visible();
    }
    SetBarVisibleKeepingFormBounds(childMenu, false);
}

void TqxBarManager::UnmergeChildMenus(TqxBarManager *AChildManager)
{
    TqxBar *mainMenu = GetMainMenuBar();
    TqxBarMergeData *data = mainMenu->MergeData();
    std::vector<TqxBar *> bars;
    for (Integer i = 0; i < data->MergedBars.Count(); ++i) {
        bars.push_back(static_cast<TqxBar *>(data->MergedBars.Items(i)));
    }
    UnmergeBar(mainMenu, nullptr, false);
    if (OnMenuMerge) {
        OnMenuMerge(this, AChildManager, false);
    }
    for (TqxBar *bar : bars) {
        // A bar of a form on its way out stays hidden.
        TComponent *owner = bar->BarManager() != nullptr ? bar->BarManager()->Owner() : nullptr;
        if (owner == nullptr || !owner->IsDestroying()) {
            SetBarVisibleKeepingFormBounds(bar, bar->MergeData()->VisibleBeforeMerging);
        }
    }
}

void TqxBarManager::AddSystemMenuItem(HWND AChild)
{
    TqxBar *mainMenu = GetMainMenuBar();
    if (mainMenu == nullptr || GetSystemMenu(AChild, false) == nullptr) {
        return;
    }
    ClearInternalItems();
    auto *item = new TSystemMenuSubItem(Owner());
    // Not one of the program's commands: no list of commands or stored layout shows it.
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->AddInternalItem(item, &InternalItems());
    } else {
        InternalItems().push_back(NewObjectLink(item));
        ItemList()->Remove(item);
    }
    item->SetChildWindow(AChild);
    // Built now as well, so that the item has a menu to open; opening builds it again.
    item->BuildFromSystemMenu();
    mainMenu->ItemLinks()->AddItem(item);
    mainMenu->ItemLinks()->MoveLink(mainMenu->ItemLinks()->Count() - 1, 0);
}

TqxBarManager::TInternalItemLinks::~TInternalItemLinks()
{
    for (TqcObjectLink *link : Links) {
        FreeObjectLink(link);
    }
}

void TqxBarManager::ClearInternalItems()
{
    std::vector<TqcObjectLink *> links;
    links.swap(FInternalItems.Links);
    for (TqcObjectLink *link : links) {
        if (link->Target != nullptr) {
            static_cast<TqxBarItem *>(link->Target)->Free();
        }
        FreeObjectLink(link);
    }
}

bool TqxBarManager::HasInternalItems() const
{
    return std::any_of(FInternalItems.Links.begin(),
                       FInternalItems.Links.end(),
                       [](const TqcObjectLink *link) { return link->Target != nullptr; });
}

TqxBarItem *TqxBarManager::SystemMenuItem() const
{
    for (const TqcObjectLink *link : FInternalItems.Links) {
        if (auto *item = dynamic_cast<TSystemMenuSubItem *>(link->Target)) {
            return item;
        }
    }
    return nullptr;
}

HICON TqxBarManager::GetMDIChildIcon(TSystemMenuSubItem *AItem) const
{
    HWND child = AItem != nullptr ? AItem->ChildWindow() : nullptr;
    if (child == nullptr || !IsWindow(child)) {
        return nullptr;
    }
    auto icon = reinterpret_cast<HICON>(SendMessage(child, WM_GETICON, ICON_SMALL, 0));
    if (icon == nullptr) {
        icon = reinterpret_cast<HICON>(SendMessage(child, WM_GETICON, ICON_BIG, 0));
    }
    return icon != nullptr ? CopyImage(icon,
                                       IMAGE_ICON,
                                       GetSystemMetrics(SM_CXSMICON),
                                       GetSystemMetrics(SM_CYSMICON),
                                       LR_DEFAULTCOLOR)
                           : nullptr;
}
