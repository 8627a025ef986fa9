/*
 * Copies a window's system menu into bar buttons and sends the chosen command back to that window
 * as WM_SYSCOMMAND. A click rebuilds the buttons before the base class handles it, so captions and
 * enabled states match the menu at that moment. The item tracks its buttons through object links,
 * because they belong to its owner and may be freed before it.
 */
#include "ui/bars/items/system_menu_item.h"

#include "platform/fw/actions/shortcuts.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/object_links.h"

TSystemMenuSubItem::TSystemMenuSubItem(TComponent *AOwner)
    : TCustomqxBarSubItem(AOwner)
{}

TSystemMenuSubItem::~TSystemMenuSubItem()
{
    FreeGeneratedItems();
}

void TSystemMenuSubItem::FreeGeneratedItems()
{
    // The member list is emptied before anything is freed, so a call arriving meanwhile finds no
    // half-freed entries.
    std::vector<TqcObjectLink *> items;
    items.swap(FGeneratedItems);
    for (TqcObjectLink *link : items) {
        // A null target means the button is already gone, and only the link remains to be freed.
        if (link->Target != nullptr) {
            static_cast<TqxBarItem *>(link->Target)->Free();
        }
        FreeObjectLink(link);
    }
}

void TSystemMenuSubItem::RebuildFromSystemMenu()
{
    FreeGeneratedItems();
    ItemLinks()->Clear();
    // Passing false reads the menu as it stands instead of resetting it. Without a menu the count
    // is 0 and the item stays empty.
    HMENU menu = GetSystemMenu(FChildWindow, false);
    const Integer count = menu != nullptr ? GetMenuItemCount(menu) : 0;
    bool beginGroup = false;
    for (Integer i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING;
        if (!GetMenuItemInfo(menu, UINT(i), true, &info)) {
            continue;
        }
        if ((info.fType & MFT_SEPARATOR) != 0) {
            // A separator makes no button; it marks the next one. Several in a row give one group
            // line, and a trailing one gives none.
            beginGroup = true;
            continue;
        }
        // Text after the tab is the shortcut: "Close\tAlt+F4" has its tab at 5, giving the caption
        // "Close" and the shortcut text "Alt+F4".
        const qsizetype tab = info.dwTypeData.indexOf(u'\t');
        auto *button = new TqxBarButton(Owner());
        button->SetCaption(tab < 0 ? info.dwTypeData : info.dwTypeData.left(tab));
        if (tab >= 0) {
            button->SetShortCut(TextToShortCut(info.dwTypeData.mid(tab + 1)));
        }
        button->SetEnabled((info.fState & (MF_GRAYED | MF_DISABLED)) == 0);
        // The tag carries the command id to ExecuteCommand.
        button->SetTag(LongInt(info.wID));
        button->OnClick = TNotifyEvent(this, &TSystemMenuSubItem::ExecuteCommand);
        FGeneratedItems.push_back(NewObjectLink(button));
        TqxBarItemLink *link = ItemLinks()->AddItem(button);
        link->SetBeginGroup(beginGroup);
        beginGroup = false;
    }
}

void TSystemMenuSubItem::RunClick()
{
    RebuildFromSystemMenu();
    TCustomqxBarSubItem::RunClick();
}

void TSystemMenuSubItem::ExecuteCommand(TObject *Sender)
{
    // The child may have been destroyed since the menu was filled, so its handle is tested before
    // sending.
    if (auto *button = dynamic_cast<TComponent *>(Sender);
        button != nullptr && IsWindow(FChildWindow)) {
        SendMessage(FChildWindow, WM_SYSCOMMAND, WPARAM(button->Tag()), 0);
    }
}

bool TSystemMenuSubItemControl::CanSelect() const
{
    TqxBarManager *manager = GetItem() != nullptr ? GetItem()->GetBarManager() : nullptr;
    return TqxBarSubItemControl::CanSelect()
           && (manager == nullptr || !manager->IsCustomizingOrDesigning());
}

void TSystemMenuSubItemControl::HandleDefaultDynamic()
{
    auto *item = dynamic_cast<TSystemMenuSubItem *>(GetItem());
    if (item == nullptr) {
        return;
    }
    // The handle is copied before the menus are hidden, so nothing after HideAll needs the item.
    const HWND child = item->ChildWindow();
    if (TCustomqxBarControl *window = BarControl()) {
        window->HideAll();
    }
    const UINT command = GetMenuDefaultItem(GetSystemMenu(child, false), false, 0);
    // GetMenuDefaultItem returns -1 when the menu has no default entry; then nothing is sent.
    if (command != UINT(-1) && IsWindow(child)) {
        SendMessage(child, WM_SYSCOMMAND, command, 0);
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
