#include "ui/bars/model/bar_component.h"

#include "ui/bars/model/bar_manager.h"

#include <algorithm>

TqxBarComponent::TqxBarComponent(TComponent *AOwner)
    : TComponent(AOwner)
{}

TqxBarComponent::~TqxBarComponent() = default;

void TqxBarComponent::AddListener(TqxBarComponentList *AList)
{
    FListeners.push_back(AList);
}

void TqxBarComponent::RemoveListener(TqxBarComponentList *AList)
{
    auto it = std::find(FListeners.begin(), FListeners.end(), AList);
    if (it != FListeners.end()) {
        FListeners.erase(it);
    }
}

void TqxBarComponent::NotifyListeners(bool AnonymousChange)
{
    if (IsDestroying()) {
        return;
    }
    // A list may drop the component while it is told; walk a copy.
    const std::vector<TqxBarComponentList *> listeners = FListeners;
    for (TqxBarComponentList *list : listeners) {
        list->ComponentChanged(AnonymousChange ? nullptr : this);
    }
}

bool TqxBarComponent::IsDeletable(bool AFinal)
{
    Q_UNUSED(AFinal)
    return FBarManager == nullptr || FBarManager->DesignerCanDelete(this);
}

Integer TqxBarComponent::GetDesignSelectionState()
{
    return FBarManager != nullptr ? FBarManager->DesignerSelectionStatus(this) : 0;
}

bool TqxBarComponent::IsSelectedInDesign()
{
    return FBarManager != nullptr && FBarManager->DesignerIsSelected(this);
}

void TqxBarComponent::SelectInDesign(Integer AOperation)
{
    if (FBarManager != nullptr) {
        FBarManager->DesignerSelect(this, AOperation);
    }
}

void TqxBarComponent::DeleteSelected(TObject *&Reference, bool AFinal)
{
    if (IsDeletable(AFinal)) {
        Reference = nullptr;
        Free();
    }
}

void TqxBarComponent::CollectSelectionOwners(TList *AOwners)
{
    if (Owner() != nullptr && AOwners->IndexOf(Owner()) < 0) {
        AOwners->Add(Owner());
    }
}

TqxBarCustomizationActions TqxBarComponent::GetAllowedActions()
{
    return CustomizationActionBit(caDelete);
}

void TqxBarComponentList::Notify(void *Ptr, TListNotification Action)
{
    auto *component = static_cast<TComponent *>(Ptr);
    // A bar component leaves the list when its free notification comes, in the component's
    // own destructor, where it no longer answers to its class: it was taken in, so it is let go
    // as one. A foreign component leaving is one refused as it came.
    if (component != nullptr && Action != lnAdded && component->IsDestroying()
        && !component->InheritsFrom(GetItemClass())) {
        TList::Notify(Ptr, Action);
        NotifyItem(component, Action);
        return;
    }
    TqcComponentList::Notify(Ptr, Action);
}

void TqxBarComponentList::NotifyItem(TComponent *AComponent, TListNotification Action)
{
    // A component on its way out has dropped its listener list already.
    if (!AComponent->IsDestroying()) {
        if (auto *component = dynamic_cast<TqxBarComponent *>(AComponent)) {
            if (Action == lnAdded) {
                component->AddListener(this);
            } else {
                component->RemoveListener(this);
            }
        }
    }
    TqcComponentList::NotifyItem(AComponent, Action);
}
