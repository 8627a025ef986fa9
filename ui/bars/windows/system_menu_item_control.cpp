/*
 * Shows the icon of an MDI child as a bar item and runs the default command of the child's system
 * menu. The item names the child window, and the bar manager finds the icon for the item. The
 * control is as large as the system's small icon.
 */
#include "ui/bars/windows/system_menu_item_control.h"

#include "platform/win/gdi/icon_handles.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/system_menu_item.h"
#include "ui/bars/windows/bar_control.h"

bool TSystemMenuSubItemControl::CanSelect() const
{
    TqxBarManager *manager = GetItem() != nullptr ? GetItem()->GetBarManager() : nullptr;
    // Without a manager the base class alone decides.
    return TqxBarSubItemControl::CanSelect()
           && (manager == nullptr || !manager->IsCustomizingOrDesigning());
}

void TSystemMenuSubItemControl::HandleDefaultDynamic()
{
    auto *item = dynamic_cast<TSystemMenuSubItem *>(GetItem());
    if (item == nullptr) {
        return;
    }
    // The handle is read before the bars are hidden, so nothing after HideAll needs the item or
    // this control.
    const HWND child = item->ChildWindow();
    if (TCustomqxBarControl *window = BarControl()) {
        window->HideAll();
    }
    const UINT command = GetMenuDefaultItem(GetSystemMenu(child, false), false, 0);
    // GetMenuDefaultItem gives -1 for a menu with no default entry. The window is tested too,
    // since the child may be gone by now.
    if (command != UINT(-1) && IsWindow(child)) {
        SendMessage(child, WM_SYSCOMMAND, command, 0);
    }
}

void TSystemMenuSubItemControl::DrawContent(TCanvas *ACanvas,
                                            const TRect &ARect,
                                            Integer APaintKind)
{
    Q_UNUSED(APaintKind)
    if (TqxBarPainter *painter = Painter()) {
        painter->DrawItemBackground(this, ACanvas, ARect, false, false);
    }
    auto *item = dynamic_cast<TSystemMenuSubItem *>(GetItem());
    TqxBarManager *manager = item != nullptr ? item->GetBarManager() : nullptr;
    if (HICON icon = manager != nullptr ? manager->GetMDIChildIcon(item) : nullptr) {
        DrawIconEx(ACanvas->Handle(),
                   ARect.Left,
                   ARect.Top,
                   icon,
                   ARect.Width(),
                   ARect.Height(),
                   0,
                   nullptr,
                   DI_NORMAL);
        // The handle belongs to this call, so it is destroyed after each drawing; otherwise every
        // repaint would leave an icon behind.
        DestroyIcon(icon);
    }
}

Integer TSystemMenuSubItemControl::CalcWidth()
{
    return GetSystemMetrics(SM_CXSMICON);
}

Integer TSystemMenuSubItemControl::CalcHeight()
{
    return GetSystemMetrics(SM_CYSMICON);
}
