#include "platform/fw/classes.h"

#include "platform/fw/exceptions.h"

#include <algorithm>

// ---- TPersistent ----

void TPersistent::Assign(TPersistent *Source)
{
    if (Source == nullptr) {
        AssignError(nullptr);
    }
    Source->AssignTo(this);
}

void TPersistent::AssignTo(TPersistent *Dest)
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent *Source)
{
    const QString sourceName = Source != nullptr ? Source->ClassName() : QStringLiteral("nil");
    throw CreateFmt<EConvertError>(SAssignError, {sourceName, ClassName()});
}

QString TPersistent::GetNamePath() const
{
    QString result = ClassName();
    if (const TPersistent *owner = GetOwner(); owner != nullptr) {
        const QString ownerPath = owner->GetNamePath();
        if (!ownerPath.isEmpty()) {
            result = ownerPath + QLatin1Char('.') + result;
        }
    }
    return result;
}

// ---- TComponent ----

TComponent::TComponent(TComponent *AOwner)
{
    if (AOwner != nullptr) {
        AOwner->InsertComponent(this);
    }
}

TComponent::~TComponent()
{
    Destroying();
    RemoveFreeNotifications();
    DestroyComponents();
    if (FOwner != nullptr) {
        FOwner->RemoveComponent(this);
    }
}

void TComponent::BeforeDestruction()
{
    Destroying();
}

TComponent *TComponent::Components(Integer Index) const
{
    if (Index < 0 || Index >= ComponentCount()) {
        throw CreateFmt<EListError>(SListIndexError, {Index});
    }
    return FComponents[static_cast<size_t>(Index)];
}

Integer TComponent::ComponentIndex() const
{
    if (FOwner == nullptr) {
        return -1;
    }
    const auto &list = FOwner->FComponents;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<Integer>(it - list.begin());
}

void TComponent::SetComponentIndex(Integer Value)
{
    const Integer current = ComponentIndex();
    if (current < 0) {
        return;
    }
    auto &list = FOwner->FComponents;
    Value = std::clamp(Value, 0, static_cast<Integer>(list.size()) - 1);
    if (Value != current) {
        list.erase(list.begin() + current);
        list.insert(list.begin() + Value, this);
    }
}

TComponent *TComponent::FindComponent(const QString &AName) const
{
    if (AName.isEmpty()) {
        return nullptr;
    }
    for (TComponent *c : FComponents) {
        if (SameText(c->FName, AName)) {
            return c;
        }
    }
    return nullptr;
}

void TComponent::SetName(const QString &NewName)
{
    if (FName == NewName) {
        return;
    }
    if (!NewName.isEmpty() && !IsValidIdent(NewName)) {
        throw CreateFmt<EComponentError>(SInvalidName, {NewName});
    }
    if (FOwner != nullptr) {
        FOwner->ValidateRename(this, FName, NewName);
    } else {
        ValidateRename(nullptr, FName, NewName);
    }
    FName = NewName;
}

void TComponent::ValidateRename(TComponent *AComponent,
                                const QString &CurName,
                                const QString &NewName)
{
    if (AComponent != nullptr && !SameText(CurName, NewName) && AComponent->FOwner == this) {
        const TComponent *existing = FindComponent(NewName);
        if (existing != nullptr && existing != AComponent) {
            throw CreateFmt<EComponentError>(SDuplicateName, {NewName});
        }
    }
    if (IsDesigning() && FOwner != nullptr) {
        FOwner->ValidateRename(AComponent, CurName, NewName);
    }
}

void TComponent::ValidateContainer(TComponent *AComponent)
{
    AComponent->ValidateInsert(this);
}

void TComponent::ValidateInsert(TComponent *) {}

void TComponent::InsertComponent(TComponent *AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner == this) {
        return;
    }
    AComponent->ValidateContainer(this);
    // The name must be free here before the component leaves its old owner.
    if (const TComponent *existing = FindComponent(AComponent->FName); existing != nullptr) {
        throw CreateFmt<EComponentError>(SDuplicateName, {AComponent->FName});
    }
    if (AComponent->FOwner != nullptr) {
        AComponent->FOwner->RemoveComponent(AComponent);
    }
    ValidateRename(AComponent, QString(), AComponent->FName);
    Insert(AComponent);
    if (IsDesigning()) {
        AComponent->SetDesigning(true);
    }
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent *AComponent)
{
    if (AComponent == nullptr || AComponent->FOwner != this) {
        return;
    }
    ValidateRename(AComponent, AComponent->FName, QString());
    Notification(AComponent, opRemove);
    Remove(AComponent);
}

void TComponent::Insert(TComponent *AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::Remove(TComponent *AComponent)
{
    AComponent->FOwner = nullptr;
    FComponents.erase(std::remove(FComponents.begin(), FComponents.end(), AComponent),
                      FComponents.end());
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        TComponent *instance = FComponents.back();
        // Only components that others watch are announced; the rest leave quietly.
        if (instance->FComponentState.Contains(csFreeNotification)
            || (FComponentState.Contains(csDesigning) && FComponentState.Contains(csInline))) {
            RemoveComponent(instance);
        } else {
            Remove(instance);
        }
        instance->Free();
    }
}

void TComponent::Destroying()
{
    if (FComponentState.Contains(csDestroying)) {
        return;
    }
    FComponentState.Include(csDestroying);
    // Copy: a component's Destroying never changes its owner's list, but be safe with reentry.
    const std::vector<TComponent *> components = FComponents;
    for (TComponent *c : components) {
        c->Destroying();
    }
}

void TComponent::FreeNotification(TComponent *AComponent)
{
    if (AComponent == nullptr || AComponent == this) {
        return;
    }
    // Components of one owner hear of each other through the owner already.
    if (FOwner == nullptr || AComponent->FOwner != FOwner) {
        if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent)
            == FFreeNotifies.end()) {
            FFreeNotifies.push_back(AComponent);
            AComponent->FreeNotification(this);
        }
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent *AComponent)
{
    if (AComponent == nullptr) {
        return;
    }
    RemoveNotification(AComponent);
    AComponent->RemoveNotification(this);
}

void TComponent::RemoveNotification(TComponent *AComponent)
{
    const auto it = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent);
    if (it == FFreeNotifies.end()) {
        return;
    }
    FFreeNotifies.erase(it);
    if (FFreeNotifies.empty()) {
        FComponentState.Exclude(csFreeNotification);
    }
}

void TComponent::RemoveFreeNotifications()
{
    FComponentState.Exclude(csFreeNotification);
    // Each subscriber is unlinked before it is told, so a subscriber whose Notification does not
    // pass the call on still never keeps a reference to this component.
    while (!FFreeNotifies.empty()) {
        TComponent *subscriber = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        subscriber->RemoveNotification(this);
        subscriber->Notification(this, opRemove);
    }
}

void TComponent::Notification(TComponent *AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent != nullptr) {
        RemoveFreeNotification(AComponent);
    }
    // Last to first; the list may shrink while the components are told.
    for (Integer i = ComponentCount() - 1; i >= 0; --i) {
        if (i >= ComponentCount()) {
            i = ComponentCount();
            continue;
        }
        FComponents[static_cast<size_t>(i)]->Notification(AComponent, Operation);
    }
}

void TComponent::Loading()
{
    FComponentState.Include(csLoading);
}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::Updating()
{
    FComponentState.Include(csUpdating);
}

void TComponent::Updated()
{
    FComponentState.Exclude(csUpdating);
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    if (Value) {
        FComponentState.Include(csDesigning);
    } else {
        FComponentState.Exclude(csDesigning);
    }
    if (SetChildren) {
        for (TComponent *c : FComponents) {
            c->SetDesigning(Value, true);
        }
    }
}
