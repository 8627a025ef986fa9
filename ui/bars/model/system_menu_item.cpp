/*
 * Mirrors the system menu of a child window as bar items and sends the chosen command back to that
 * window. A click frees the old entries, walks the native menu recursively and makes a button or a
 * sub-item for each entry it can read. The generated items are held through object links, because
 * the design controller is handed the same items and may free them first.
 */
#include "ui/bars/model/system_menu_item.h"

#include "platform/fw/actions/shortcuts.h"
#include "platform/win/menus/system_menu.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/system_menu_glyphs.h"
#include "ui/common/core/object_links.h"

TSystemMenuSubItem::TSystemMenuSubItem(TComponent *AOwner)
    : TCustomqxBarSubItem(AOwner)
{}

// The entries are created with this item's owner, not with this item, and their OnClick points
// here, so they have to go before it does.
TSystemMenuSubItem::~TSystemMenuSubItem()
{
    FreeGeneratedItems();
}

void TSystemMenuSubItem::FreeGeneratedItems()
{
    std::vector<TqcObjectLink *> items;
    // With the member emptied first, a call that comes back here while the items are being freed
    // finds nothing to free twice.
    items.swap(FGeneratedItems);
    for (TqcObjectLink *link : items) {
        // A null Target means the item is already gone, for example through ClearInternalItems;
        // only the link is left to free.
        if (link->Target != nullptr) {
            static_cast<TqxBarItem *>(link->Target)->Free();
        }
        FreeObjectLink(link);
    }
}

void TSystemMenuSubItem::RebuildFromSystemMenu()
{
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->ClearInternalItems();
    }
    BuildFromSystemMenu();
}

void TSystemMenuSubItem::BuildFromSystemMenu()
{
    FreeGeneratedItems();
    ItemLinks()->Clear();
    BuildFromMenu(ItemLinks(), GetSystemMenu(FChildWindow, false));
}

void TSystemMenuSubItem::AddGeneratedItem(TqxBarItem *AItem)
{
    // The entries are no commands of the program: out of the manager's item list. They go
    // with the next popup the controller builds, or with this item.
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->AddInternalItem(AItem);
    }
    FGeneratedItems.push_back(NewObjectLink(AItem));
}

void TSystemMenuSubItem::BuildFromMenu(TqxBarItemLinks *ALinks, HMENU AMenu)
{
    // GetMenuItemCount gives -1 on failure, which skips the loop just as a null menu does.
    const Integer count = AMenu != nullptr ? GetMenuItemCount(AMenu) : 0;
    bool beginGroup = false;
    for (Integer i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_STRING | MIIM_SUBMENU | MIIM_BITMAP;
        if (!GetMenuItemInfo(AMenu, UINT(i), true, &info)) {
            continue;
        }
        if ((info.fType & MFT_SEPARATOR) != 0) {
            // The mark waits for the next entry that is added, so several separators in a row
            // begin one group and a trailing one has no effect.
            beginGroup = true;
            continue;
        }
        // Text after a tab is the entry's shortcut.
        const qsizetype tab = info.dwTypeData.indexOf(u'\t');
        TqxBarItem *item = nullptr;
        if (info.hSubMenu != nullptr) {
            auto *sub = new TqxBarSubItem(Owner());
            AddGeneratedItem(sub);
            BuildFromMenu(sub->ItemLinks(), info.hSubMenu);
            item = sub;
        } else {
            auto *button = new TqxBarButton(Owner());
            AddGeneratedItem(button);
            // ExecuteCommand reads the command identifier back from the tag.
            button->SetTag(LongInt(info.wID));
            button->OnClick = TNotifyEvent(this, &TSystemMenuSubItem::ExecuteCommand);
            if ((info.fState & MFS_CHECKED) != 0) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            item = button;
        }
        // For "Close", a tab and "Alt+F4", tab is 5: the caption is the first five characters and
        // the shortcut text starts at 6.
        item->SetCaption(tab < 0 ? info.dwTypeData : info.dwTypeData.left(tab));
        item->SetEnabled((info.fState & (MF_GRAYED | MF_DISABLED)) == 0);
        LoadSystemMenuGlyph(info.hbmpItem, item->Glyph());
        if (tab >= 0) {
            item->SetShortCut(TextToShortCut(info.dwTypeData.mid(tab + 1)));
        }
        TqxBarItemLink *link = ALinks->AddItem(item);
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
    // The child may have been destroyed since the menu was built, so its handle is tested before
    // the command is sent.
    if (auto *button = dynamic_cast<TComponent *>(Sender);
        button != nullptr && IsWindow(FChildWindow)) {
        SendMessage(FChildWindow, WM_SYSCOMMAND, WPARAM(button->Tag()), 0);
    }
}
