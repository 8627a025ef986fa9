// The manager's side of its designer link, and the selectable-object look-ups.

#include "ui/bars/base/bar_designer.h"
#include "ui/bars/model/bar_manager.h"

#include <algorithm>

namespace {

// Shared by the managers that have no designer of their own; a plain pointer that is not freed
// here and stays null until SetDesignTimeDesigner is called.
IqxBarDesigner *GDesignTimeDesigner = nullptr;

} // namespace

IqxBarSelectableItem *QuerySelectableItem(TObject *AObject)
{
    // Null comes back both for a null object and for one that does not implement the interface.
    return dynamic_cast<IqxBarSelectableItem *>(AObject);
}

void RemoveNonSelectableObjects(std::vector<TObject *> &AList)
{
    // Walking from the end means an erase shifts only entries already checked. The test runs
    // before the decrement, so the unsigned index stops at 0 and an empty list skips the loop.
    for (auto i = AList.size(); i-- > 0;) {
        if (!SupportsSelectableItem(AList[i])) {
            AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

IqxBarDesigner *DesignTimeDesigner()
{
    return GDesignTimeDesigner;
}

void SetDesignTimeDesigner(IqxBarDesigner *ADesigner)
{
    GDesignTimeDesigner = ADesigner;
}

IqxBarDesigner *TqxBarManager::Designer() const
{
    if (FDesigner != nullptr) {
        // A manager's own designer wins even outside design mode; the shared one counts only while
        // IsDesigning() holds.
        return FDesigner;
    }
    return IsDesigning() ? GDesignTimeDesigner : nullptr;
}

bool TqxBarManager::DesignerCanDelete(TComponent *AComponent) const
{
    IqxBarDesigner *designer = Designer();
    // Without a designer nobody objects, so deletion is allowed.
    return designer == nullptr || designer->CanDeleteObject(AComponent);
}

void TqxBarManager::DesignerGetSelection(std::vector<TObject *> &AList) const
{
    if (IqxBarDesigner *designer = Designer()) {
        designer->FillSelection(AList);
    }
}

Integer TqxBarManager::DesignerSelectionStatus(TObject *AObject) const
{
    IqxBarDesigner *designer = Designer();
    return designer != nullptr ? designer->GetSelectionState(AObject) : 0;
}

bool TqxBarManager::DesignerIsSelected(TObject *AObject) const
{
    // Only status 1 counts as selected; 0 is also the answer when there is no designer.
    return DesignerSelectionStatus(AObject) == 1;
}

void TqxBarManager::DesignerSelect(TObject *AObject, Integer AOperation) const
{
    if (IqxBarDesigner *designer = Designer()) {
        designer->ChangeObjectSelection(AObject, AOperation);
    }
}

void TqxBarManager::DesignerSetSelection(const std::vector<TObject *> &AList) const
{
    if (IqxBarDesigner *designer = Designer()) {
        designer->AssignSelection(AList);
    }
}

void TqxBarManager::DesignerShowEventHandler(TqxBarItem *AItem) const
{
    if (IqxBarDesigner *designer = Designer()) {
        designer->ShowItemEvent(AItem);
    }
}

QString TqxBarManager::DesignerUniqueName(const QString &ABase) const
{
    IqxBarDesigner *designer = Designer();
    return designer != nullptr ? designer->MakeUniqueName(ABase) : QString();
}

void TqxBarManager::GetSelectedObjects(std::vector<TObject *> &AList) const
{
    // The filter below covers entries the caller had already put in the list too. Without a
    // designer each status is 0, so the list comes back empty.
    DesignerGetSelection(AList);
    for (auto i = AList.size(); i-- > 0;) {
        if (DesignerSelectionStatus(AList[i]) != 1) {
            AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
