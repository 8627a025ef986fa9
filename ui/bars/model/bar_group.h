#pragma once

// A named set of bar components (items or other groups) whose Enabled and Visible settings are
// switched together. The manager keeps its groups in a list of their own; membership is kept
// as the members' names while a form loads and resolved when loading ends.

#include "ui/bars/model/bar_component.h"

#include <QStringList>

#include <optional>

class TqxBarGroup : public TqxBarComponent
{
    FW_CLASS(TqxBarGroup, TqxBarComponent)

public:
    explicit TqxBarGroup(TComponent *AOwner);
    ~TqxBarGroup() override;

    Integer Count() const;
    TqxBarComponent *Items(Integer AIndex) const;
    Integer IndexOf(TqxBarComponent *AComponent) const;
    /// The members in order (the Customize dialog reorders them here).
    TqxBarComponentList *Members() const { return FMembers.get(); }
    /// Adds a member; null and present members are ignored. A group that is this one or holds
    /// it anywhere below raises EqxException and changes nothing.
    void Add(TqxBarComponent *AComponent);
    void Remove(TqxBarComponent *AComponent);
    /// The group's place in its manager's group list.
    Integer GetIndex() const;
    void SetIndex(Integer Value);

    bool GetEnabled() const override { return FEnabled; }
    void SetEnabled(bool Value) override;
    TqxBarItemVisible Visible() const { return FVisible; }
    void SetVisible(TqxBarItemVisible Value) override;
    void SetName(const QString &NewName) override;
    /// Joins the manager's group list.
    void SetBarManagerAndJoin(TqxBarManager *AManager);

    /// The members' names in member order (what the form stores).
    QStringList MemberNames() const;
    /// Takes stored member names: kept until Loaded while the group loads, else resolved at once
    /// among the components of the manager's form (names not found are skipped).
    void ReadMemberNames(const QStringList &ANames);
    bool HasSameItems(const TqxBarGroup *AOther) const;
    void Loaded() override;

private:
    void ResolveNames(const QStringList &ANames);
    /// AAllowUpdate false leaves out the manager's update block around the members.
    template<class F>
    void ForEachMemberInUpdate(F AApply, bool AAllowUpdate = true);

    TOwnedPtr<TqxBarComponentList> FMembers;
    std::optional<QStringList> FLoadedNames;
};

/// Whether the group holds the candidate anywhere among its members and their nested groups.
bool GroupContains(const TqxBarGroup *AGroup, const TqxBarComponent *ACandidate);
