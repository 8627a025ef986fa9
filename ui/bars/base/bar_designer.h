#pragma once

// The two sides of selecting bar objects while bars are customized or designed. A selectable
// object (a toolbar, an item link, an item, a group) answers the selection operations; the
// manager's designer link keeps which objects are selected. At run time the open Customize
// dialog is that link; while a form is designed it is the form designer's.

#include "platform/fw/classes.h"
#include "platform/fw/pointer_lists.h"

#include <vector>

class TqxBarItem;
class TqxBarManager;

/// How a selection call treats the earlier selection: 0 adds, 1 takes the object out again
/// (the last selected object is re-checked), 2 selects the object alone.
enum TqxBarSelectionOperation : Integer { soReplace = 0, soRecheck = 1, soAlone = 2 };

/// Whatever keeps the selection of a manager's objects.
class IqxBarDesigner
{
public:
    virtual bool CanDeleteObject(TComponent *AComponent) = 0;
    /// Appends the selected objects in selection order.
    virtual void FillSelection(std::vector<TObject *> &AList) = 0;
    /// 1 when the object is selected, else 0.
    virtual Integer GetSelectionState(TObject *AObject) = 0;
    virtual bool IsObjectSelected(TObject *AObject) = 0;
    virtual void ChangeObjectSelection(TObject *AObject, Integer AOperation) = 0;
    /// Selects every object of the list, with one change notification.
    virtual void AssignSelection(const std::vector<TObject *> &AList) = 0;
    virtual void ShowItemEvent(TqxBarItem *AItem) = 0;
    /// A component name built on ABase, or empty when the designer names nothing.
    virtual QString MakeUniqueName(const QString &ABase) = 0;

protected:
    virtual ~IqxBarDesigner() = default;
};

/// A bar object the customizing code selects, deletes and changes.
class IqxBarSelectableItem
{
public:
    virtual bool IsDeletable(bool AFinal) = 0;
    /// Frees the object when it may be deleted; Reference is cleared first.
    virtual void DeleteSelected(TObject *&Reference, bool AFinal) = 0;
    /// Copies one setting (a link popup action) from the link the popup is open for.
    virtual void ApplyCustomizationAction(Integer AAction) = 0;
    virtual TqxBarManager *GetBarManager() const = 0;
    virtual TObject *GetSelectableInstance() = 0;
    /// Adds each object whose deletion takes this one with it, once.
    virtual void CollectSelectionOwners(TList *AOwners) = 0;
    /// The object a deletion selects instead of this one, or null.
    virtual IqxBarSelectableItem *GetFollowingSelectable() = 0;
    virtual TObject *GetSelectionParent() = 0;
    virtual Integer GetDesignSelectionState() = 0;
    /// The link popup actions offered for the object (bit n for action n).
    virtual Cardinal GetAllowedActions() = 0;
    virtual void RefreshDesignView() = 0;
    virtual bool HasMultipleLinks() const = 0;
    virtual bool IsSelectedInDesign() = 0;
    virtual void SelectInDesign(Integer AOperation) = 0;
    /// Selects the object's parent alone; false when there is none.
    virtual bool TrySelectParent() = 0;
    virtual void DesignSelectionChanged() = 0;

protected:
    virtual ~IqxBarSelectableItem() = default;
};

/// The object's selectable side, null when it has none.
IqxBarSelectableItem *QuerySelectableItem(TObject *AObject);
inline bool SupportsSelectableItem(TObject *AObject)
{
    return QuerySelectableItem(AObject) != nullptr;
}
/// Takes out, from the end, every object that is not selectable.
void RemoveNonSelectableObjects(std::vector<TObject *> &AList);

/// The designer of the managers that are designed and have no designer link of their own (the
/// form designer's); null when no one designs.
IqxBarDesigner *DesignTimeDesigner();
void SetDesignTimeDesigner(IqxBarDesigner *ADesigner);
