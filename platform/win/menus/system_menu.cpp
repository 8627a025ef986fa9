#include "platform/win/menus/system_menu.h"

#include "platform/win/menus/internal/native_menu.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <map>
#include <memory>
#include <vector>

namespace {

std::map<HWND, std::unique_ptr<TNativeMenu>> &SystemMenus()
{
    static std::map<HWND, std::unique_ptr<TNativeMenu>> menus;
    return menus;
}

} // namespace

bool IsMenu(HMENU menu)
{
    for (const auto &entry : SystemMenus()) {
        if (entry.second.get() == menu) {
            return true;
        }
    }
    return false;
}

namespace {

void ForgetDestroyedWindows()
{
    auto &menus = SystemMenus();
    for (auto it = menus.begin(); it != menus.end();) {
        it = IsWindow(it->first) ? std::next(it) : menus.erase(it);
    }
}

std::unique_ptr<TNativeMenu> MakeSystemMenu(bool mdiChild)
{
    auto menu = std::make_unique<TNativeMenu>();
    menu->Items = {
        {SC_RESTORE, QStringLiteral("&Restore"), 0, false, HBMMENU_POPUP_RESTORE},
        {SC_MOVE, QStringLiteral("&Move"), 0, false, 0},
        {SC_SIZE, QStringLiteral("&Size"), 0, false, 0},
        {SC_MINIMIZE, QStringLiteral("Mi&nimize"), 0, false, HBMMENU_POPUP_MINIMIZE},
        {SC_MAXIMIZE, QStringLiteral("Ma&ximize"), 0, false, HBMMENU_POPUP_MAXIMIZE},
        {0, QString(), 0, true, 0},
        {SC_CLOSE,
         mdiChild ? QStringLiteral("&Close\tCtrl+F4") : QStringLiteral("&Close\tAlt+F4"),
         0,
         false,
         HBMMENU_POPUP_CLOSE},
    };
    if (mdiChild) {
        menu->Items.push_back({0, QString(), 0, true, 0});
        menu->Items.push_back({SC_NEXTWINDOW, QStringLiteral("Nex&t\tCtrl+F6"), 0, false, 0});
    }
    return menu;
}

void SetGrayed(TNativeMenu &menu, UINT id, bool grayed)
{
    for (TNativeMenuItem &item : menu.Items) {
        if (!item.Separator && item.Id == id) {
            item.State
                = grayed ? (item.State | MF_GRAYED) : (item.State & ~(MF_GRAYED | MF_DISABLED));
        }
    }
}

/// The states the menu's opening gives the entries for the window as it is now.
void UpdateStates(TNativeMenu &menu, HWND window)
{
    const auto style = DWORD(GetWindowLong(window, GWL_STYLE));
    const bool minimized = IsIconic(window) != 0;
    const bool maximized = IsZoomed(window) != 0;
    SetGrayed(menu, SC_RESTORE, !minimized && !maximized);
    SetGrayed(menu, SC_MOVE, maximized);
    SetGrayed(menu, SC_SIZE, minimized || maximized || (style & WS_THICKFRAME) == 0);
    SetGrayed(menu, SC_MINIMIZE, minimized || (style & WS_MINIMIZEBOX) == 0);
    SetGrayed(menu, SC_MAXIMIZE, maximized || (style & WS_MAXIMIZEBOX) == 0);
    menu.DefaultId = minimized ? SC_RESTORE : SC_CLOSE;
}

TNativeMenuItem *FindItem(HMENU menu, UINT item, bool byPosition)
{
    if (!IsMenu(menu)) {
        return nullptr;
    }
    if (byPosition) {
        return item < menu->Items.size() ? &menu->Items[item] : nullptr;
    }
    for (TNativeMenuItem &entry : menu->Items) {
        if (!entry.Separator && entry.Id == item) {
            return &entry;
        }
    }
    return nullptr;
}

UINT StateFlags(const TNativeMenu &menu, const TNativeMenuItem &item)
{
    if (item.Separator) {
        return MF_SEPARATOR;
    }
    return item.State | (item.Id == menu.DefaultId ? MF_DEFAULT : 0);
}

} // namespace

HMENU GetSystemMenu(HWND window, BOOL revert)
{
    ForgetDestroyedWindows();
    if (!IsWindow(window) || (DWORD(GetWindowLong(window, GWL_STYLE)) & WS_SYSMENU) == 0) {
        return nullptr;
    }
    std::unique_ptr<TNativeMenu> &menu = SystemMenus()[window];
    if (menu == nullptr || revert) {
        const auto exStyle = DWORD(GetWindowLong(window, GWL_EXSTYLE));
        menu = MakeSystemMenu((exStyle & WS_EX_MDICHILD) != 0);
    }
    UpdateStates(*menu, window);
    return menu.get();
}

Integer GetMenuItemCount(HMENU menu)
{
    return IsMenu(menu) ? Integer(menu->Items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, Integer position)
{
    const TNativeMenuItem *item = position >= 0 ? FindItem(menu, UINT(position), true) : nullptr;
    if (item == nullptr) {
        return UINT(-1);
    }
    return item->Separator ? 0 : item->Id;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    const TNativeMenuItem *entry = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    return entry != nullptr ? StateFlags(*menu, *entry) : UINT(-1);
}

BOOL GetMenuItemInfo(HMENU menu, UINT item, BOOL byPosition, MENUITEMINFO *info)
{
    const TNativeMenuItem *entry = FindItem(menu, item, byPosition != 0);
    if (entry == nullptr || info == nullptr) {
        return false;
    }
    if ((info->fMask & MIIM_FTYPE) != 0) {
        info->fType = entry->Separator ? MFT_SEPARATOR : MFT_STRING;
    }
    if ((info->fMask & MIIM_STATE) != 0) {
        info->fState = StateFlags(*menu, *entry) & ~MF_SEPARATOR;
    }
    if ((info->fMask & MIIM_ID) != 0) {
        info->wID = entry->Id;
    }
    if ((info->fMask & MIIM_SUBMENU) != 0) {
        info->hSubMenu = nullptr;
    }
    if ((info->fMask & MIIM_STRING) != 0) {
        info->dwTypeData = entry->Text;
    }
    if ((info->fMask & MIIM_BITMAP) != 0) {
        info->hbmpItem = entry->Bitmap;
    }
    return true;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags)
{
    TNativeMenuItem *entry = FindItem(menu, item, (flags & MF_BYPOSITION) != 0);
    if (entry == nullptr || entry->Separator) {
        return UINT(-1);
    }
    const UINT previous = entry->State & (MF_GRAYED | MF_DISABLED);
    entry->State
        = (entry->State & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

UINT GetMenuDefaultItem(HMENU menu, UINT byPosition, UINT)
{
    if (!IsMenu(menu) || menu->DefaultId == UINT(-1)) {
        return UINT(-1);
    }
    for (size_t i = 0; i < menu->Items.size(); ++i) {
        if (!menu->Items[i].Separator && menu->Items[i].Id == menu->DefaultId) {
            return byPosition != 0 ? UINT(i) : menu->DefaultId;
        }
    }
    return UINT(-1);
}
