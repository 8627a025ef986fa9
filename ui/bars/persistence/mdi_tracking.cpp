// The manager follows the active MDI child of the main form: whether it is maximized decides
// whether the main menu bar shows the child's buttons (minimize, restore, close) and its
// system-menu item at the start. The window hook calls ActiveMDIChildChanged when a child of
// the main form's MDI client is activated, placed or destroyed. The system-menu item lives while
// a maximized child is active.

#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/items/system_menu_item.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/toolbars/bar.h"

void TqxBarManager::ActiveMDIChildChanged()
{
    bool maximized = false;
    HWND child = GetActiveMDIChildHandle(&maximized);
    const bool wasMaximized = FMDIChildMaximized;
    FMDIChildMaximized = maximized;
    const bool changed = child != FPreviousActiveMDIChild || wasMaximized != maximized;
    if (child != FPreviousActiveMDIChild) {
        MDIStateChanged(mscDeactivated, FPreviousActiveMDIChild);
        MDIStateChanged(mscActivated, child);
    } else if (wasMaximized != maximized) {
        MDIStateChanged(mscMaximizeChanged, child);
    }
    FPreviousActiveMDIChild = child;
    if (changed) {
        // The buttons live in the main menu bar's window, which lays out and paints anew.
        RebuildMainMenuWindow();
    }
}

void TqxBarManager::MDIStateChanged(TMDIStateChange AKind, HWND AChild)
{
    if (GetMainMenuBar() == nullptr) {
        return;
    }
    if (AKind != mscDeactivated && FMDIChildMaximized && AChild != nullptr) {
        AddSystemMenuItem(AChild);
    } else if (AKind == mscDeactivated || (AKind == mscMaximizeChanged && !FMDIChildMaximized)) {
        FreeSystemMenuItem();
    }
}

void TqxBarManager::AddSystemMenuItem(HWND AChild)
{
    TqxBar *mainMenu = GetMainMenuBar();
    if (mainMenu == nullptr || GetSystemMenu(AChild, false) == nullptr) {
        return;
    }
    FreeSystemMenuItem();
    auto *item = new TSystemMenuSubItem(Owner());
    item->SetChildWindow(AChild);
    // Built now as well, so that the item has a menu to open; opening builds it again.
    item->RebuildFromSystemMenu();
    FSystemMenuItem.Link = NewObjectLink(item);
    mainMenu->ItemLinks()->AddItem(item);
    mainMenu->ItemLinks()->MoveLink(mainMenu->ItemLinks()->Count() - 1, 0);
}

void TqxBarManager::FreeSystemMenuItem()
{
    TqcObjectLink *link = FSystemMenuItem.Link;
    FSystemMenuItem.Link = nullptr;
    if (link != nullptr && link->Target != nullptr) {
        static_cast<TqxBarItem *>(link->Target)->Free();
    }
    FreeObjectLink(link);
}

TqxBarItem *TqxBarManager::SystemMenuItem() const
{
    TqcObjectLink *link = FSystemMenuItem.Link;
    return link != nullptr ? static_cast<TqxBarItem *>(link->Target) : nullptr;
}
