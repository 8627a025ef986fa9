/*
 * Fills the menus that show and hide a toolbar's buttons, reset the bar or start customizing.
 * FillQuickPopup adds a TqxBarQuickAccessItem, whose FillFor makes one shared check item for the
 * links and a separate button for each of the other entries. The check item maps each menu link to
 * its toolbar link, so a click finds its target through ClickItemLink. FreeEntries takes
 * everything down again before a refill and on destruction.
 */
#include "ui/bars/customize/quick_customization.h"

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customize_support.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/common/core/object_links.h"

namespace {

/// Internal items stay out of the manager's item list (the commands list and the stored
/// layout list only the program's own commands).
template<class T>
T *MakeInternal(TComponent *AOwner)
{
    T *item = new T(AOwner);
    if (TqxBarManager *manager = item->GetBarManager()) {
        manager->ItemList()->Remove(item);
    }
    return item;
}

} // namespace

// --- the check entry ---

TqxBarQuickCustItem::TqxBarQuickCustItem(TComponent *AOwner)
    : TqxBarButton(AOwner)
{
    // Further buttons are shown or hidden from the same open menu.
    CloseSubMenuOnClick = false;
}

// One item serves many menu links, and the map tells them apart. Only one toolbar list is
// remembered, so the targets of one item must come from the same list.
TqxBarItemLink *TqxBarQuickCustItem::AddEntry(TqxBarItemLinks *AMenuLinks, TqxBarItemLink *ATarget)
{
    TqxBarItemLink *entry = AMenuLinks->AddItem(this);
    FTargets[entry] = ATarget;
    FToolbarLinks = ATarget != nullptr ? ATarget->Links() : FToolbarLinks;
    return entry;
}

TqxBarItemLink *TqxBarQuickCustItem::TargetOf(const TqxBarItemLink *AEntry) const
{
    auto it = FTargets.find(AEntry);
    if (it == FTargets.end() || FToolbarLinks == nullptr) {
        return nullptr;
    }
    // The toolbar link may have gone while the menu was open.
    return FToolbarLinks->IndexOfLink(it->second) >= 0 ? it->second : nullptr;
}

bool TqxBarQuickCustItem::IsChecked(const TqxBarItemLink *AEntry) const
{
    TqxBarItemLink *target = TargetOf(AEntry);
    return target != nullptr && target->Visible();
}

void TqxBarQuickCustItem::ExecuteClickHandler()
{
    // The base handler may lead to this item being freed, so members are touched only if the scope
    // still finds it alive.
    TqcObjectLinkScope self(this);
    TqxBarButton::ExecuteClickHandler();
    if (!self.Alive()) {
        return;
    }
    if (TqxBarItemLink *target = TargetOf(ClickItemLink())) {
        target->SetVisible(!target->Visible());
    }
    // The menu stays open after the click, so its controls must be refreshed to show the new mark.
    UpdateControls();
}

// --- Reset and Customize ---

TqxBarQuickCustExtButton::TqxBarQuickCustExtButton(TComponent *AOwner)
    : TqxBarButton(AOwner)
{}

void TqxBarQuickCustExtButton::ExecuteClickHandler()
{
    TqcObjectLinkScope self(this);
    TqxBarButton::ExecuteClickHandler();
    if (!self.Alive()) {
        return;
    }
    TqxBarManager *manager = GetBarManager();
    if (Kind == ekReset) {
        ConfirmAndResetBar(Toolbar);
    } else if (manager != nullptr) {
        manager->SetIsCustomizing(true);
    }
}

// --- Add or Remove Buttons ---

TqxBarQuickAccessItem::TqxBarQuickAccessItem(TComponent *AOwner)
    : TqxBarSubItem(AOwner)
{
    ItemLinks()->Internal = true;
    SetCaption(QuickAddRemoveButtonsCaption());
}

TqxBarQuickAccessItem::~TqxBarQuickAccessItem()
{
    FreeEntries();
}

void TqxBarQuickAccessItem::FreeEntries()
{
    // The menu links go before the items they show. The list is swapped out first as well, so
    // nothing reached during the frees sees half-freed entries.
    ItemLinks()->Clear();
    std::vector<TqcObjectLink *> entries;
    entries.swap(FEntries);
    for (TqcObjectLink *entry : entries) {
        // A null target means the item is already gone; only the object link remains to be freed.
        if (entry->Target != nullptr) {
            static_cast<TqxBarItem *>(entry->Target)->Free();
        }
        FreeObjectLink(entry);
    }
    // The check item was freed with the other entries, so the pointer is reset and the next
    // FillFor makes a new one with an empty map.
    FCheckItem = nullptr;
}

void TqxBarQuickAccessItem::FillFor(TqxBarControl *AToolbar)
{
    // Clearing comes before the checks, so a toolbar without a bar leaves the submenu empty and
    // not with old entries.
    FreeEntries();
    TqxBar *bar = AToolbar != nullptr ? AToolbar->Bar() : nullptr;
    if (bar == nullptr) {
        return;
    }
    TqxBarManager *manager = bar->BarManager();
    ItemLinks()->BeginUpdate();
    for (const TqxQuickEntry &entry : BuildQuickCustomizeEntries(AToolbar, CanResetBar(bar))) {
        TqxBarItemLink *link = nullptr;
        if (entry.Kind == TqxQuickEntry::ekLink) {
            // Links of items another manager brought along are not this toolbar's to change.
            TqxBarItem *item = entry.Link->Item();
            if (item != nullptr && item->GetBarManager() != manager) {
                continue;
            }
            // Made at the first link that passes the test above, so a toolbar with no such link
            // gets no check item.
            if (FCheckItem == nullptr) {
                FCheckItem = MakeInternal<TqxBarQuickCustItem>(Owner());
                FEntries.push_back(NewObjectLink(FCheckItem));
            }
            link = FCheckItem->AddEntry(ItemLinks(), entry.Link);
        } else {
            auto *button = MakeInternal<TqxBarQuickCustExtButton>(Owner());
            FEntries.push_back(NewObjectLink(button));
            button->Kind = entry.Kind == TqxQuickEntry::ekReset
                               ? TqxBarQuickCustExtButton::ekReset
                               : TqxBarQuickCustExtButton::ekCustomize;
            button->Toolbar = bar;
            button->SetCaption(entry.Caption);
            link = ItemLinks()->AddItem(button);
        }
        link->SetBeginGroup(entry.BeginGroup);
    }
    ItemLinks()->EndUpdate();
}

// Returns the submenu it added, or null when the entries hold none or there is no bar or popup
// list.
TqxBarQuickAccessItem *FillQuickPopup(TqxBarItemLinks *APopupLinks, TqxBarControl *AToolbar)
{
    TqxBar *bar = AToolbar != nullptr ? AToolbar->Bar() : nullptr;
    if (APopupLinks == nullptr || bar == nullptr) {
        return nullptr;
    }
    TqxBarPainter *painter = AToolbar->GetPainter();
    const bool quick
        = painter != nullptr && painter->AllowsQuickCustomizing() && AToolbar->CanQuickCustomize();
    TqxBarQuickAccessItem *access = nullptr;
    APopupLinks->BeginUpdate();
    for (const TqxQuickEntry &entry : BuildQuickPopupEntries(AToolbar, quick)) {
        if (entry.Kind == TqxQuickEntry::ekLink) {
            // Here the item itself is added, so choosing it runs the command; in the submenu the
            // same kind of entry only toggles visibility.
            APopupLinks->AddItem(entry.Link->Item());
            continue;
        }
        access = MakeInternal<TqxBarQuickAccessItem>(bar->Owner());
        access->FillFor(AToolbar);
        APopupLinks->AddItem(access)->SetBeginGroup(entry.BeginGroup);
    }
    APopupLinks->EndUpdate();
    return access;
}
