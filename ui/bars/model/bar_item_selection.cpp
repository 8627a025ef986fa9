// An item as a selectable object while bars are customized or designed: it works through the
// link it is selected through (the current link).

#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"

TqxBarCustomizationActions TqxBarItem::GetAllowedActions()
{
    if (!IsDesigning()) {
        return CustomizationActionBit(caReset) | CustomizationActionBit(caDesignOrRunTime)
               | CustomizationActionBit(caCaption) | CustomizationActionBit(caBeginGroup);
    }
    // The designer's link popup changes everything of the link it was opened for; an item
    // selected by other means (the Customize dialog's lists) can only be deleted.
    IqxBarDesignController *controller = QueryBarDesignController();
    if (controller == nullptr || !controller->HasCustomizingLink()) {
        return CustomizationActionBit(caDelete);
    }
    TqxBarCustomizationActions actions = 0;
    for (Integer action : {caReset,
                           caDelete,
                           caDeleteItem,
                           caDesignOrRunTime,
                           caCaption,
                           caPosition,
                           caViewLevels,
                           caDistributed,
                           caBeginGroup,
                           caVisible,
                           caMostRecentlyUsed}) {
        actions |= CustomizationActionBit(action);
    }
    return actions;
}

bool TqxBarItem::IsDeletable(bool AFinal)
{
    return (GetLinkCount() > 0 && !AFinal) || TqxBarComponent::IsDeletable(AFinal);
}

void TqxBarItem::DeleteSelected(TObject *&Reference, bool AFinal)
{
    if (AFinal || GetLinkCount() == 0) {
        TqxBarComponent::DeleteSelected(Reference, AFinal);
    } else {
        RemoveAllLinks();
    }
}

void TqxBarItem::ApplyCustomizationAction(Integer AAction)
{
    // The link selected last is the one the popup copies from; it takes nothing from itself.
    IqxBarDesignController *controller = QueryBarDesignController();
    if (GetLinkCount() == 1 && controller != nullptr && controller->LastSelected() != GetLink(0)) {
        GetLink(0)->ApplyCustomizationAction(AAction);
    }
}

void TqxBarItem::CollectSelectionOwners(TList *AOwners)
{
    TComponent *form = GetBarManager() != nullptr ? GetBarManager()->Owner() : nullptr;
    if (form != nullptr && AOwners->IndexOf(form) < 0) {
        AOwners->Add(form);
    }
}

IqxBarSelectableItem *TqxBarItem::GetFollowingSelectable()
{
    TqxBarItemLink *start = GetCurrentLink();
    if (start == nullptr) {
        return nullptr;
    }
    for (TqxBarItemLink *next = start->GetNextLink(); next != nullptr && next != start;
         next = next->GetNextLink()) {
        if (next->Item() != nullptr && next->Item() != this) {
            return next->Item();
        }
    }
    return nullptr;
}

TObject *TqxBarItem::GetSelectionParent()
{
    TqxBarItemLink *link = GetCurrentLink();
    return link != nullptr ? link->GetSelectionParent() : nullptr;
}

bool TqxBarItem::TrySelectParent()
{
    // The current link hands the selection to the bar window that shows it.
    TqxBarItemLink *link = GetCurrentLink();
    return link != nullptr && link->TrySelectParent();
}

void TqxBarItem::DesignSelectionChanged()
{
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->RecheckLastSelected();
    }
    for (TqxBarItemControl *control : LinkControls()) {
        if (IqxBarItemControl *itemControl = QueryItemControl(control)) {
            itemControl->Repaint();
        }
    }
}

void TqxBarItem::EditDefaultEvent()
{
    if (TqxBarManager *manager = GetBarManager()) {
        manager->DesignerShowEventHandler(this);
    }
}
