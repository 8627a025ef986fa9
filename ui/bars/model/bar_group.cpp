/*
 * Switches the Enabled and Visible settings of several bar components in one go and keeps their
 * nesting free of cycles. The group joins its manager's group list when built and leaves it when
 * destroyed, while its own members sit in a separate list. Names read during loading are parked
 * and turned into members by Loaded; names read later replace the members at once. A new setting
 * is stored on the group and then passed to each member, so nested groups carry it further down.
 */
#include "ui/bars/model/bar_group.h"

#include "platform/fw/scope_guards.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/object_links.h"

TqxBarGroup::TqxBarGroup(TComponent *AOwner)
    : TqxBarComponent(AOwner)
    , FMembers(new TqxBarComponentList)
{
    // The manager pointer starts out null, so if no manager is found for the owner this returns at
    // once and the group is in no list.
    SetBarManagerAndJoin(FindManagerOfComponent(AOwner));
}

TqxBarGroup::~TqxBarGroup()
{
    InvalidateObjectLinks(this);
    if (TqxBarManager *manager = GetBarManager()) {
        manager->GroupList()->Remove(this);
    }
}

void TqxBarGroup::SetBarManagerAndJoin(TqxBarManager *AManager)
{
    // Removing and adding the group again would move it to the end of the list and change its
    // index.
    if (GetBarManager() == AManager) {
        return;
    }
    if (GetBarManager() != nullptr) {
        GetBarManager()->GroupList()->Remove(this);
    }
    SetBarManager(AManager);
    if (AManager != nullptr) {
        AManager->GroupList()->Add(this);
    }
}

Integer TqxBarGroup::Count() const
{
    return FMembers->Count();
}

TqxBarComponent *TqxBarGroup::Items(Integer AIndex) const
{
    return static_cast<TqxBarComponent *>(FMembers->GetItem(AIndex));
}

Integer TqxBarGroup::IndexOf(TqxBarComponent *AComponent) const
{
    return FMembers->IndexOf(AComponent);
}

// Searches depth first. The recursion ends because Add refuses a group that would close a cycle,
// so new members should come in through Add.
bool GroupContains(const TqxBarGroup *AGroup, const TqxBarComponent *ACandidate)
{
    for (Integer i = 0; i < AGroup->Count(); ++i) {
        TqxBarComponent *member = AGroup->Items(i);
        if (member == ACandidate) {
            return true;
        }
        if (auto *group = dynamic_cast<TqxBarGroup *>(member)) {
            if (GroupContains(group, ACandidate)) {
                return true;
            }
        }
    }
    return false;
}

void TqxBarGroup::Add(TqxBarComponent *AComponent)
{
    if (AComponent == nullptr || IndexOf(AComponent) >= 0) {
        return;
    }
    if (auto *group = dynamic_cast<TqxBarGroup *>(AComponent)) {
        // If A already holds B, B.Add(A) finds B inside A and raises before the member list is
        // touched.
        if (group == this || GroupContains(group, this)) {
            throw EqxException(GetLocalizedResString(&qxSBAR_RECURSIVEGROUPS));
        }
    }
    FMembers->Add(AComponent);
}

void TqxBarGroup::Remove(TqxBarComponent *AComponent)
{
    FMembers->Remove(AComponent);
}

Integer TqxBarGroup::GetIndex() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr ? manager->GroupList()->IndexOf(const_cast<TqxBarGroup *>(this)) : -1;
}

void TqxBarGroup::SetIndex(Integer Value)
{
    const Integer own = GetIndex();
    // An own index of 0 or more also proves that there is a manager, since GetIndex gives -1
    // without one.
    if (own >= 0 && own != Value && Value >= 0 && Value < GetBarManager()->GroupList()->Count()) {
        GetBarManager()->GroupList()->Move(own, Value);
    }
}

template<class F>
void TqxBarGroup::ForEachMemberInUpdate(F AApply, bool AAllowUpdate)
{
    TqxBarManager *manager = GetBarManager();
    const bool lock = AAllowUpdate && manager != nullptr && !IsLoading() && !IsDestroying();
    if (lock) {
        manager->BeginUpdate();
    }
    // Ends the update block even if a member's setter throws; lock was fixed beforehand, so begin
    // and end match.
    TFinallyScope done([&] {
        if (lock) {
            manager->EndUpdate();
        }
    });
    for (Integer i = 0; i < FMembers->Count(); ++i) {
        AApply(Items(i));
    }
}

void TqxBarGroup::SetEnabled(bool Value)
{
    FEnabled = Value;
    // Switched from an open quick-customization bar, the group leaves the bars as they are: the
    // end of an update block would lay them out again under that bar.
    IqxBarDesignController *controller = QueryBarDesignController();
    const bool quickOpen = controller != nullptr && controller->QuickCustomizationBar() != nullptr;
    ForEachMemberInUpdate([Value](TqxBarComponent *AMember) { AMember->SetEnabled(Value); },
                          !quickOpen);
}

void TqxBarGroup::SetVisible(TqxBarItemVisible Value)
{
    FVisible = Value;
    ForEachMemberInUpdate([Value](TqxBarComponent *AMember) { AMember->SetVisible(Value); });
}

void TqxBarGroup::SetName(const QString &NewName)
{
    TqxBarComponent::SetName(NewName);
    NotifyListeners();
}

QStringList TqxBarGroup::MemberNames() const
{
    // Until Loaded resolves them, the parked names are the membership; the list does not show it
    // yet.
    if (FLoadedNames.has_value() && IsLoading()) {
        return *FLoadedNames;
    }
    QStringList names;
    for (Integer i = 0; i < FMembers->Count(); ++i) {
        names.append(Items(i)->Name());
    }
    return names;
}

bool TqxBarGroup::HasSameItems(const TqxBarGroup *AOther) const
{
    // Order counts: "a, b" and "b, a" are different. Names are compared, not the components
    // themselves.
    return AOther != nullptr && MemberNames() == AOther->MemberNames();
}

void TqxBarGroup::ReadMemberNames(const QStringList &ANames)
{
    if (IsLoading()) {
        FLoadedNames = ANames;
        return;
    }
    FMembers->Clear();
    ResolveNames(ANames);
}

void TqxBarGroup::ResolveNames(const QStringList &ANames)
{
    TqxBarManager *manager = GetBarManager();
    TComponent *form = manager != nullptr ? manager->Owner() : Owner();
    if (form == nullptr) {
        return;
    }
    for (const QString &name : ANames) {
        // The cast gives null both for a name not found and for a component of another kind, so
        // either is skipped.
        if (auto *member = dynamic_cast<TqxBarComponent *>(form->FindComponent(name))) {
            Add(member);
        }
    }
}

void TqxBarGroup::Loaded()
{
    TqxBarComponent::Loaded();
    if (!FLoadedNames.has_value()) {
        return;
    }
    // Copied and cleared before resolving, so the parked names are gone even if Add raises for a
    // recursive group.
    const QStringList names = *FLoadedNames;
    FLoadedNames.reset();
    ResolveNames(names);
}
