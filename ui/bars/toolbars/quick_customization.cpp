/*
 * Lets a menu show and hide the buttons of a toolbar. One check item serves all entries: AddEntry
 * gives it a link per toolbar link and records the pair, and both the check state and the click
 * find their button through TargetOf. The sub item opens its menu in a window class of its own.
 */
#include "ui/bars/toolbars/quick_customization.h"

#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/common/core/object_links.h"

// --- the check entry ---

TqxBarQuickCustItem::TqxBarQuickCustItem(TComponent *AOwner)
    : TqxBarButton(AOwner)
{
    // Further buttons are shown or hidden from the same open menu.
    CloseSubMenuOnClick = false;
}

TqxBarItemLink *TqxBarQuickCustItem::AddEntry(TqxBarItemLinks *AMenuLinks, TqxBarItemLink *ATarget)
{
    TqxBarItemLink *entry = AMenuLinks->AddItem(this);
    FTargets[entry] = ATarget;
    // A single list is kept for all entries, so they must all stand for links of the same toolbar.
    // A null target leaves the list as it was.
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
    // The click handler may free this item; the scope notices, and no member is touched
    // afterwards.
    TqcObjectLinkScope self(this);
    TqxBarButton::ExecuteClickHandler();
    if (!self.Alive()) {
        return;
    }
    // The item is shared, so the clicked link tells which button is meant. An entry without a
    // target changes nothing, but the controls are still updated.
    if (TqxBarItemLink *target = TargetOf(ClickItemLink())) {
        target->SetVisible(!target->Visible());
    }
    UpdateControls();
}

// --- Reset and Customize ---

TqxBarQuickCustExtButton::TqxBarQuickCustExtButton(TComponent *AOwner)
    : TqxBarButton(AOwner)
{}

// --- Add or Remove Buttons ---

TqxBarQuickAccessItem::TqxBarQuickAccessItem(TComponent *AOwner)
    : TqxBarSubItem(AOwner)
{
    ItemLinks()->Internal = true;
    SetCaption(QuickAddRemoveButtonsCaption());
}

TqxBarSubMenuControl *TqxBarQuickAccessItem::CreateSubMenuControl()
{
    return new TqxBarQuickAccessSubControl(GetBarManager());
}
