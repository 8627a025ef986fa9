// An item link as a selectable object: the designer keeps the link itself where it can (a form
// being designed); the Customize dialog's selection, which lists commands, keeps its item.

#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_window_interfaces.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/customization_actions.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/common/core/object_links.h"

bool TqxBarItemLink::IsDeletable(bool AFinal)
{
    Q_UNUSED(AFinal)
    return true;
}

void TqxBarItemLink::DeleteSelected(TObject *&Reference, bool AFinal)
{
    Q_UNUSED(AFinal)
    Reference = nullptr;
    Free();
}

void TqxBarItemLink::ApplyCustomizationAction(Integer AAction)
{
    IqxBarDesignController *controller = QueryBarDesignController();
    if (controller != nullptr) {
        CopyCustomizationAction(this, controller->CustomizingLink(), AAction);
    }
}

void TqxBarItemLink::CollectSelectionOwners(TList *AOwners)
{
    for (TObject *owner : {GetSelectionParent(), static_cast<TObject *>(FItem)}) {
        if (owner != nullptr && AOwners->IndexOf(owner) < 0) {
            AOwners->Add(owner);
        }
    }
}

IqxBarSelectableItem *TqxBarItemLink::GetFollowingSelectable()
{
    TqxBarItemLink *next = GetNextLink();
    return next != nullptr ? static_cast<IqxBarSelectableItem *>(next) : nullptr;
}

TObject *TqxBarItemLink::GetSelectionParent()
{
    return BarControl() != nullptr && Links() != nullptr ? Links()->GetOwnerObject() : nullptr;
}

Integer TqxBarItemLink::GetDesignSelectionState()
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->DesignerSelectionStatus(this) : 0;
}

Cardinal TqxBarItemLink::GetAllowedActions()
{
    return FItem != nullptr ? FItem->GetAllowedActions() : 0;
}

void TqxBarItemLink::RefreshDesignView()
{
    if (IqxBarItemControl *control = QueryItemControl(FControl)) {
        control->Repaint();
    }
}

bool TqxBarItemLink::IsSelectedInDesign()
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr
           && (manager->DesignerIsSelected(this)
               || (FItem != nullptr && FItem->IsSelectedInDesign()));
}

void TqxBarItemLink::SelectInDesign(Integer AOperation)
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr) {
        return;
    }
    manager->DesignerSelect(this, AOperation);
    // A selection that holds commands only (the Customize dialog's) takes the item instead;
    // taking the link out takes its item out too.
    if (FItem != nullptr && (AOperation == soRecheck || !manager->DesignerIsSelected(this))) {
        FItem->SelectInDesign(AOperation);
    }
}

bool TqxBarItemLink::TrySelectParent()
{
    TqxBarManager *manager = GetBarManager();
    TCustomqxBarControl *window = BarControl();
    // Asked first: clearing the selected control may close the menu that shows the link.
    TObject *parent = GetSelectionParent();
    TqcObjectLinkScope parentAlive(parent);
    if (manager != nullptr) {
        manager->ChangeSelectedItemControl(nullptr);
    }
    if (IqxBarWindow *bar = QueryBarWindow(window)) {
        bar->SetSelectedControl(nullptr);
    }
    IqxBarDesignController *controller = QueryBarDesignController();
    if (controller != nullptr && parentAlive.Alive()) {
        controller->SelectPersistent(parent, soAlone);
    }
    return true;
}

void TqxBarItemLink::DesignSelectionChanged()
{
    if (FItem != nullptr) {
        FItem->DesignSelectionChanged();
    }
}
