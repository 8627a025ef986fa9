#pragma once

// The base of everything a bar manager owns as a component (items, groups, popup menus): the
// back reference to the manager, the component lists that contain it (told of its changes) and
// the selectable-object operations the customizing code uses, with their plain behaviour.

#include "platform/fw/classes.h"
#include "ui/bars/base/bar_designer.h"
#include "ui/common/core/lists_and_registries.h"

#include <vector>

class TqxBarComponentList;
class TqxBarManager;

/// Visibility of an item or group: never, only while the bars are customized, always.
enum TqxBarItemVisible : Byte { ivNever, ivInCustomizing, ivAlways };

/// Numbers of the customizing actions a selectable object may offer (bit n of a set).
enum TqxBarCustomizationAction : Byte {
    caReset = 0,
    caDelete = 1,
    caDeleteItem = 2,
    caDesignOrRunTime = 3,
    caCaption = 4,
    caPaintStyle = 5,
    caPosition = 6,
    caViewLevels = 7,
    caButtonGroup = 8,
    caDistributed = 9,
    caBeginGroup = 10,
    caVisible = 11,
    caMostRecentlyUsed = 12
};
using TqxBarCustomizationActions = Cardinal;
constexpr TqxBarCustomizationActions CustomizationActionBit(Integer AAction)
{
    return Cardinal{1} << AAction;
}

class TqxBarComponent
    : public TComponent
    , public IqxBarSelectableItem
{
    FW_CLASS(TqxBarComponent, TComponent)

public:
    explicit TqxBarComponent(TComponent *AOwner);
    ~TqxBarComponent() override;

    TqxBarManager *GetBarManager() const override { return FBarManager; }

    void AddListener(TqxBarComponentList *AList);
    void RemoveListener(TqxBarComponentList *AList);
    Integer ListenerCount() const { return static_cast<Integer>(FListeners.size()); }
    /// Tells every containing list that this component changed (with null instead of the
    /// component when AnonymousChange is set); nothing while it is being destroyed.
    virtual void NotifyListeners(bool AnonymousChange = false);

    virtual bool GetEnabled() const = 0;
    virtual void SetEnabled(bool Value) = 0;
    virtual void SetVisible(TqxBarItemVisible Value) = 0;

    // Selectable-object operations (customizing and design).
    /// Whether the designer lets the component go (always without one).
    bool IsDeletable(bool AFinal) override;
    /// Frees the component when it may be deleted; Reference is cleared first.
    void DeleteSelected(TObject *&Reference, bool AFinal) override;
    void ApplyCustomizationAction(Integer AAction) override { Q_UNUSED(AAction) }
    void CollectSelectionOwners(TList *AOwners) override;
    IqxBarSelectableItem *GetFollowingSelectable() override { return nullptr; }
    TObject *GetSelectionParent() override { return Owner(); }
    Integer GetDesignSelectionState() override;
    TqxBarCustomizationActions GetAllowedActions() override;
    void RefreshDesignView() override {}
    bool HasMultipleLinks() const override { return false; }
    bool IsSelectedInDesign() override;
    void SelectInDesign(Integer AOperation) override;
    bool TrySelectParent() override { return false; }
    void DesignSelectionChanged() override {}
    TObject *GetSelectableInstance() override { return this; }

protected:
    void SetBarManager(TqxBarManager *Value) { FBarManager = Value; }

    bool FEnabled = true;
    TqxBarItemVisible FVisible = ivAlways;

private:
    TqxBarManager *FBarManager = nullptr;
    std::vector<TqxBarComponentList *> FListeners;
};

/// The component list a manager keeps its items and groups in; it registers itself with every
/// bar component it holds so that their changes reach its list-changed event.
class TqxBarComponentList : public TqcComponentList
{
    FW_CLASS(TqxBarComponentList, TqcComponentList)

public:
    TqxBarComponentList() = default;
    /// Fires the list-changed event for a changed component (null: everything changed).
    void ComponentChanged(TComponent *AComponent) { FireListChanged(AComponent, clcChanged); }

protected:
    void Notify(void *Ptr, TListNotification Action) override;
    void NotifyItem(TComponent *AComponent, TListNotification Action) override;
    /// Bar components only: anything else added is taken out again at once, so the manager
    /// never takes a foreign component for an item of its own, nor frees it.
    TClass GetItemClass() const override { return TqxBarComponent::StaticClass(); }
};
