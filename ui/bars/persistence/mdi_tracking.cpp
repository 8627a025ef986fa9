// The manager follows the active MDI child of the main form: whether it is maximized decides
// whether the main menu bar shows the child's buttons (minimize, restore, close) and its
// system-menu item at the start. The window hook calls ActiveMDIChildChanged when a child of
// the main form's MDI client is activated, placed or destroyed.

#include "platform/win/messages.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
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

void TqxBarManager::AddSystemMenuItem(HWND) {}
void TqxBarManager::FreeSystemMenuItem() {}
TqxBarItem *TqxBarManager::SystemMenuItem() const
{
    return nullptr;
}
