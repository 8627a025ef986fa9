// The manager's side of its designer link: every selection call goes to the designer that keeps
// the selection, and does nothing while there is none.

#include "ui/bars/base/bar_designer.h"
#include "ui/bars/model/bar_manager.h"

// Finds the designer to ask and forwards selection, deletion, naming and event requests to it. A
// designer set in FDesigner comes first; failing that, DesignTimeDesigner() is used, but only at
// design time. The choice is made anew on each call, so callers need not watch for a designer that
// comes or goes.
IqxBarDesigner *TqxBarManager::Designer() const
{
    if (FDesigner != nullptr) {
        return FDesigner;
    }
    return IsDesigning() ? DesignTimeDesigner() : nullptr;
}

// Without a designer nobody objects, so deletion is allowed.
bool TqxBarManager::DesignerCanDelete(TComponent *AComponent) const
{
    IqxBarDesigner *designer = Designer();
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

// Only state 1 counts as selected; another nonzero state does not.
bool TqxBarManager::DesignerIsSelected(TObject *AObject) const
{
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

// The name is empty when there is no designer, so callers must be ready for that.
QString TqxBarManager::DesignerUniqueName(const QString &ABase) const
{
    IqxBarDesigner *designer = Designer();
    return designer != nullptr ? designer->MakeUniqueName(ABase) : QString();
}

// Narrows the designer's list to objects whose state is exactly 1. Entries the caller already had
// in AList go through the same test.
void TqxBarManager::GetSelectedObjects(std::vector<TObject *> &AList) const
{
    DesignerGetSelection(AList);
    // Running from the end keeps the indexes still to be visited valid after an erase. With three
    // entries it visits 2, 1, 0, and an empty list is not entered although the index is unsigned.
    for (auto i = AList.size(); i-- > 0;) {
        if (DesignerSelectionStatus(AList[i]) != 1) {
            AList.erase(AList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}
