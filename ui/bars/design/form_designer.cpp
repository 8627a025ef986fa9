/*
 * Keeps the selected design objects through object links instead of bare pointers, so an object
 * destroyed while selected leaves a link with a null target. Reads pass over such links, and a
 * selection change purges them first. Additions and removals go through one method, which then
 * redraws what they affect; assigning a whole list is a series of those calls.
 */
#include "ui/bars/design/form_designer.h"

#include "ui/common/core/object_links.h"

#include <algorithm>

namespace {

void Redraw(TObject *AObject)
{
    if (IqxBarSelectableItem *selectable = QuerySelectableItem(AObject)) {
        selectable->RefreshDesignView();
    }
}

} // namespace

TqxBarFormDesigner::~TqxBarFormDesigner()
{
    for (TqcObjectLink *link : FSelection) {
        FreeObjectLink(link);
    }
}

void TqxBarFormDesigner::DropDeadSelection()
{
    std::erase_if(FSelection, [](TqcObjectLink *ALink) {
        if (ALink->Target != nullptr) {
            return false;
        }
        FreeObjectLink(ALink);
        return true;
    });
}

bool TqxBarFormDesigner::CanDeleteObject(TComponent *AComponent)
{
    Q_UNUSED(AComponent)
    return true;
}

void TqxBarFormDesigner::FillSelection(std::vector<TObject *> &AList)
{
    for (TqcObjectLink *link : FSelection) {
        if (link->Target != nullptr) {
            AList.push_back(link->Target);
        }
    }
}

Integer TqxBarFormDesigner::GetSelectionState(TObject *AObject)
{
    return IsObjectSelected(AObject) ? 1 : 0;
}

bool TqxBarFormDesigner::IsObjectSelected(TObject *AObject)
{
    // Null is turned away first because the link of a destroyed object also has a null target and
    // would match it.
    return AObject != nullptr
           && std::any_of(FSelection.begin(), FSelection.end(), [AObject](TqcObjectLink *ALink) {
                  return ALink->Target == AObject;
              });
}

void TqxBarFormDesigner::ChangeObjectSelection(TObject *AObject, Integer AOperation)
{
    DropDeadSelection();
    std::vector<TObject *> changed;
    const auto found
        = std::find_if(FSelection.begin(), FSelection.end(), [AObject](TqcObjectLink *ALink) {
              return ALink->Target == AObject;
          });
    if (AOperation == soAlone) {
        for (TqcObjectLink *link : FSelection) {
            // Selecting B alone out of {A, B} frees both links; A is listed for redraw here and B
            // below, once each.
            if (link->Target != AObject) {
                changed.push_back(link->Target);
            }
            FreeObjectLink(link);
        }
        FSelection.clear();
    } else if (AOperation == soRecheck && found != FSelection.end()) {
        changed.push_back(AObject);
        FreeObjectLink(*found);
        FSelection.erase(found);
    }
    // The iterator is invalid after the clear or erase above. Testing the operation first means it
    // is read only for soReplace, which has left the list untouched so far; an object already
    // present is not added twice.
    if ((AOperation == soAlone || (AOperation == soReplace && found == FSelection.end()))
        && AObject != nullptr) {
        FSelection.push_back(NewObjectLink(AObject));
        changed.push_back(AObject);
    }
    for (TObject *object : changed) {
        Redraw(object);
    }
    // The default frame of the others follows the count of selected objects.
    std::vector<TObject *> selected;
    FillSelection(selected);
    for (TObject *object : selected) {
        Redraw(object);
    }
}

void TqxBarFormDesigner::AssignSelection(const std::vector<TObject *> &AList)
{
    Integer operation = soAlone;
    for (TObject *object : AList) {
        ChangeObjectSelection(object, operation);
        operation = soReplace;
    }
}

QString TqxBarFormDesigner::MakeUniqueName(const QString &ABase)
{
    Q_UNUSED(ABase)
    return QString();
}
