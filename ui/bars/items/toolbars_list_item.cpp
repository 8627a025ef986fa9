/*
 * Fills a sub-menu with check buttons that show or hide the manager's toolbars. FEntries records
 * the buttons this item has to free: a refill frees the old ones first, and Notification drops
 * those that someone else frees. A button's Data holds its toolbar's address, which is only
 * compared with the manager's current toolbars, so a stale address is not followed.
 */
#include "ui/bars/items/toolbars_list_item.h"

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/toolbars/bar.h"

#include <algorithm>

TqxBarToolbarsListItem::~TqxBarToolbarsListItem()
{
    FreeEntries();
}

bool TqxBarToolbarsListItem::IsCompatibleWith(const TqxBarItem *AItem) const
{
    return dynamic_cast<const TqxBarToolbarsListItem *>(AItem) != nullptr;
}

void TqxBarToolbarsListItem::FreeEntries()
{
    // The links go before the items they point to. The swap empties FEntries, so the removal
    // notices sent during Free do not erase from the list being walked.
    ItemLinks()->Clear();
    std::vector<TqxBarItem *> entries;
    entries.swap(FEntries);
    for (TqxBarItem *entry : entries) {
        entry->Free();
    }
}

void TqxBarToolbarsListItem::FillToolbarsList()
{
    FreeEntries();
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr) {
        return;
    }
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        TqxBar *bar = manager->Bars()->Items(i);
        // A merged toolbar shows through the one it went into.
        if (bar->Hidden() || bar->MergeData()->MergedInto != nullptr) {
            continue;
        }
        auto *entry = new TqxBarButton(manager->Owner());
        FEntries.push_back(entry);
        entry->SetButtonStyle(bsChecked);
        entry->SetDown(bar->Visible());
        entry->SetCaption(bar->Caption());
        entry->Data = bar;
        entry->OnClick = TNotifyEvent(this, &TqxBarToolbarsListItem::EntryClick);
        // The form may free the entries before the list (they are its components too).
        entry->FreeNotification(this);
        ItemLinks()->AddItem(entry);
    }
    // The controller may add nothing, so the counts are compared. With three toolbars count is 3;
    // if the command was added, the new total is 4 and its link is at index 3.
    const Integer count = ItemLinks()->Count();
    BarDesignController()->AddCustomizeCommand(ItemLinks(), TqxBarButton::StaticClass(), true);
    if (ItemLinks()->Count() > count) {
        // The entry is the list's to free with the others.
        TqxBarItem *customize = ItemLinks()->Links(count)->Item();
        FEntries.push_back(customize);
        customize->FreeNotification(this);
    }
}

void TqxBarToolbarsListItem::Notification(TComponent *AComponent, TOperation Operation)
{
    TCustomqxBarSubItem::Notification(AComponent, Operation);
    if (Operation == opRemove) {
        // Only addresses are compared, so this works although the component is being destroyed.
        std::erase(FEntries, AComponent);
    }
}

TqxBar *TqxBarToolbarsListItem::ToolbarOfEntry(const TqxBarItem *AEntry) const
{
    TqxBarManager *manager = GetBarManager();
    // The entry must be found in FEntries before its Data is read, so a foreign item, whose Data
    // may mean something else, gives null.
    if (AEntry == nullptr || manager == nullptr
        || std::find(FEntries.begin(), FEntries.end(), AEntry) == FEntries.end()) {
        return nullptr;
    }
    // The toolbar may have gone since the menu was filled: only a listed one counts.
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        TqxBar *bar = manager->Bars()->Items(i);
        if (static_cast<TObject *>(bar) == AEntry->Data) {
            return bar;
        }
    }
    return nullptr;
}

void TqxBarToolbarsListItem::EntryClick(TObject *Sender)
{
    // A sender that is no bar item, or whose toolbar has gone, yields null and the click does
    // nothing. The state is read from the toolbar itself, not from the button's check mark.
    if (TqxBar *bar = ToolbarOfEntry(dynamic_cast<TqxBarItem *>(Sender))) {
        bar->SetVisible(!bar->Visible());
    }
}
