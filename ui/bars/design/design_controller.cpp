#include "ui/bars/design/design_controller.h"

#include "platform/win/window/input_state.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/core/item_registry.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/toolbar_mark.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

namespace {

TqxBarDesignController *GController = nullptr;

template<class T>
T *TargetOf(TqcObjectLink *ALink)
{
    return ALink != nullptr ? dynamic_cast<T *>(ALink->Target) : nullptr;
}

TqxBarManager *ManagerOfObject(TObject *AObject)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        return link->GetBarManager();
    }
    if (auto *component = dynamic_cast<TqxBarComponent *>(AObject)) {
        return component->GetBarManager();
    }
    if (auto *bar = dynamic_cast<TqxBar *>(AObject)) {
        return bar->BarManager();
    }
    return nullptr;
}

/// Shows the selection change of a link on its control.
void RepaintSelectable(TObject *AObject)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        if (link->Control() != nullptr) {
            link->Control()->Repaint();
        }
    } else if (auto *component = dynamic_cast<TqxBarComponent *>(AObject)) {
        component->RefreshDesignView();
    }
}

} // namespace

void PassBeginGroupToNext(TqxBarItemLink *ALink)
{
    TqxBarItemLinks *links = ALink->Links();
    const Integer index = links != nullptr ? links->IndexOfLink(ALink) : -1;
    if (index < 0 || !ALink->StoredBeginGroup() || index + 1 >= links->Count()) {
        return;
    }
    links->Links(index + 1)->SetBeginGroup(true);
}

TqxBarDesignController *BarDesignController()
{
    if (GController == nullptr && BarManagerList() != nullptr) {
        GController = new TqxBarDesignController;
    }
    return GController;
}

void FreeBarDesignController()
{
    delete GController;
    GController = nullptr;
}

QString CustomizeCommandCaption()
{
    return QuickCustomizeCaption();
}

TqxBarDesignController::TqxBarDesignController()
    : FFreeNotificator(new TqcFreeNotificator(nullptr))
{
    FFreeNotificator->OnFreeNotification
        = TMethod<void(TComponent *)>(this, &TqxBarDesignController::PopupFreed);
}

void TqxBarDesignController::PopupFreed(TComponent *AComponent)
{
    if (AComponent == FToolbarsPopup) {
        FToolbarsPopup = nullptr;
    }
    if (AComponent == FCustomizingPopup) {
        FCustomizingPopup = nullptr;
    }
}

TqxBarDesignController::~TqxBarDesignController()
{
    ClearInternalItems();
    FreeObjectLink(FLastSelected);
    for (TqxBarPopupMenu *popup : {FToolbarsPopup, FCustomizingPopup}) {
        if (popup != nullptr) {
            popup->Free();
        }
    }
    if (TqxBarQuickControl *quick = QuickControl()) {
        quick->Free();
    }
    FreeObjectLink(FQuickControl);
}

// --- internal items ---

TqxBarItemLink *TqxBarDesignController::AddInternalButton(TqxBarItemLinks *ALinks,
                                                          TClass AItemClass,
                                                          const QString &ACaption,
                                                          TNotifyEvent AOnClick,
                                                          TqxBar *ATag,
                                                          bool ABeginGroup)
{
    TqxBarItemLink *link = ALinks->AddNewItem(AItemClass);
    TqxBarItem *item = link->Item();
    AddInternalItem(item);
    item->SetCaption(ACaption);
    item->OnClick = AOnClick;
    if (ATag != nullptr) {
        FInternalItemTags.emplace_back(NewObjectLink(item), NewObjectLink(ATag));
    }
    link->SetBeginGroup(ABeginGroup);
    return link;
}

void TqxBarDesignController::AddInternalItem(TqxBarItem *AItem)
{
    FInternalItems.push_back(NewObjectLink(AItem));
    DetachItemFromManager(AItem);
}

void TqxBarDesignController::DetachItemFromManager(TqxBarItem *AItem)
{
    if (TqxBarManager *manager = AItem->GetBarManager()) {
        manager->ItemList()->Remove(AItem);
    }
}

void TqxBarDesignController::ClearInternalItems()
{
    std::vector<TqcObjectLink *> items;
    items.swap(FInternalItems);
    for (TqcObjectLink *link : items) {
        if (link->Target != nullptr) {
            static_cast<TqxBarItem *>(link->Target)->Free();
        }
        FreeObjectLink(link);
    }
    for (auto &tag : FInternalItemTags) {
        FreeObjectLink(tag.first);
        FreeObjectLink(tag.second);
    }
    FInternalItemTags.clear();
}

void TqxBarDesignController::AddCustomizeCommand(TqxBarItemLinks *ALinks,
                                                 TClass AItemClass,
                                                 bool ABeginGroup)
{
    TqxBarManager *manager = ALinks->BarManager();
    if (manager == nullptr || (Hooks.CanCustomize && !Hooks.CanCustomize(manager))) {
        return;
    }
    TqxBarItemLink *link = AddInternalButton(
        ALinks,
        AItemClass,
        CustomizeCommandCaption(),
        [this, manager](TObject *) {
            if (BarManagerList() == nullptr || BarManagerList()->IndexOf(manager) < 0) {
                return;
            }
            if (Hooks.Customize) {
                Hooks.Customize(manager);
            } else {
                manager->SetIsCustomizing(true);
            }
        },
        nullptr,
        ABeginGroup);
    link->Item()->SetEnabled(!(Hooks.IsCustomizationFormOpen && Hooks.IsCustomizationFormOpen()));
}

void TqxBarDesignController::FreeLinkedItems(TqxBarItemLinks *ALinks)
{
    while (ALinks->Count() > 0) {
        TqxBarItemLink *link = ALinks->Links(0);
        if (link->Item() != nullptr) {
            link->Item()->Free();
        } else {
            link->Free();
        }
    }
}

// --- toolbars popup ---

void TqxBarDesignController::FillToolbarsPopup(TqxBarItemLinks *ALinks)
{
    FreeLinkedItems(ALinks);
    TqxBarManager *manager = ALinks->BarManager();
    if (manager == nullptr) {
        return;
    }
    for (Integer i = 0; i < manager->Bars()->Count(); ++i) {
        TqxBar *bar = manager->Bars()->Items(i);
        if (!bar->CanClose() || bar->Hidden() || bar->MergeData()->MergedInto != nullptr) {
            continue;
        }
        TqxBarItemLink *link = AddInternalButton(
            ALinks,
            TqxBarButton::StaticClass(),
            bar->Caption(),
            [manager, bar](TObject *) {
                // The bar may have gone while the popup was open.
                for (Integer j = 0; j < manager->Bars()->Count(); ++j) {
                    if (manager->Bars()->Items(j) == bar) {
                        bar->SetVisible(!bar->Visible());
                        return;
                    }
                }
            },
            bar,
            false);
        auto *button = static_cast<TqxBarButton *>(link->Item());
        button->SetButtonStyle(bsChecked);
        button->SetDown(bar->Visible());
    }
    AddCustomizeCommand(ALinks, TqxBarButton::StaticClass(), true);
}

TqxBarPopupMenu *TqxBarDesignController::ToolbarsPopup() const
{
    return FToolbarsPopup;
}

void TqxBarDesignController::ShowToolbarsPopup(TqxBarManager *AManager)
{
    if (AManager == nullptr) {
        return;
    }
    ClearInternalItems();
    if (TqxBarPopupMenu *old = ToolbarsPopup()) {
        if (old->IsShowing()) {
            return;
        }
        old->Free();
    }
    auto *popup = new TqxBarPopupMenu(AManager->Owner());
    FToolbarsPopup = popup;
    FFreeNotificator->AddSender(popup);
    popup->SetBarManager(AManager);
    FillToolbarsPopup(popup->ItemLinks());
    AManager->DoShowToolbarsPopup(popup->ItemLinks());
    if (ToolbarsPopup() == nullptr) {
        return;
    }
    if (popup->ItemLinks()->Count() == 0) {
        popup->Free();
        return;
    }
    CloseActiveBarControl();
    if (ToolbarsPopup() != nullptr) {
        popup->PopupFromCursorPos();
    }
}

// --- selection ---

TObject *TqxBarDesignController::LastSelected() const
{
    return FLastSelected != nullptr ? FLastSelected->Target : nullptr;
}

void TqxBarDesignController::SetLastSelected(TObject *AObject)
{
    TObject *old = LastSelected();
    if (old == AObject) {
        return;
    }
    FreeObjectLink(FLastSelected);
    FLastSelected = NewObjectLink(AObject);
    if (old != nullptr) {
        RepaintSelectable(old);
    }
    if (AObject != nullptr) {
        RepaintSelectable(AObject);
    }
    if (Hooks.SelectionChanged) {
        Hooks.SelectionChanged(AObject);
    }
}

void TqxBarDesignController::ChangeSelection(TObject *AObject, Integer AOperation)
{
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        if (TqxBarManager *manager = link->GetBarManager()) {
            manager->SetLastSelectedLink(link);
        }
    }
    if (AOperation == soRecheck) {
        RecheckLastSelected();
    } else if (AOperation == soReplace || AOperation == soAlone) {
        SetLastSelected(AObject);
    }
}

void TqxBarDesignController::ForgetLastSelected(TObject *AObject)
{
    if (AObject != nullptr && LastSelected() == AObject) {
        FreeObjectLink(FLastSelected);
        FLastSelected = nullptr;
    }
}

void TqxBarDesignController::RecheckLastSelected()
{
    TObject *last = LastSelected();
    TqxBarManager *manager = ManagerOfObject(last);
    if (last != nullptr && (manager == nullptr || !manager->IsCustomizingOrDesigning())) {
        SetLastSelected(nullptr);
    }
}

bool TqxBarDesignController::ShouldSelectByDefault(TObject *AObject) const
{
    return AObject != nullptr && LastSelected() == AObject;
}

TqxBarManager *TqxBarDesignController::GetCustomizingManager() const
{
    if (TqxBarManager *manager = ManagerOfObject(LastSelected())) {
        return manager;
    }
    return BarManagerList() != nullptr ? BarManagerList()->GetCustomizingManager() : nullptr;
}

bool TqxBarDesignController::CanDeleteCurrentSelection() const
{
    TqxBarManager *manager = GetCustomizingManager();
    return manager != nullptr && dynamic_cast<TqxBarItemLink *>(LastSelected()) != nullptr
           && manager->GetLastSelectedLink() == LastSelected();
}

bool TqxBarDesignController::DeleteCurrentSelection()
{
    if (!CanDeleteCurrentSelection()) {
        return false;
    }
    auto *link = static_cast<TqxBarItemLink *>(LastSelected());
    TqxBarManager *manager = link->GetBarManager();
    manager->SetLastSelectedLink(nullptr);
    ForgetLastSelected(link);
    PassBeginGroupToNext(link);
    link->Free();
    manager->DesignerModified();
    return true;
}
