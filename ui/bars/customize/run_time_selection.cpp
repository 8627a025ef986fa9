// The run-time selection of a manager being customized: one toolbar and one command at most.

#include "ui/bars/customize/run_time_selection.h"

#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"

TqxBarRunTimeSelectionController::TqxBarRunTimeSelectionController()
{
    FSelection.OnListChanged
        = TqcComponentListChangedEvent(this, &TqxBarRunTimeSelectionController::ListChanged);
}

TqxBarRunTimeSelectionController::~TqxBarRunTimeSelectionController()
{
    // Detached before the members are destroyed, so that the list cannot call back into this
    // object while it is being torn down.
    FSelection.OnListChanged = TqcComponentListChangedEvent();
}

bool TqxBarRunTimeSelectionController::CanDeleteObject(TComponent *AComponent)
{
    Q_UNUSED(AComponent)
    return true;
}

void TqxBarRunTimeSelectionController::FillSelection(std::vector<TObject *> &AList)
{
    for (Integer i = 0; i < FSelection.Count(); ++i) {
        AList.push_back(FSelection.GetItem(i));
    }
}

Integer TqxBarRunTimeSelectionController::GetSelectionState(TObject *AObject)
{
    return IsObjectSelected(AObject) ? 1 : 0;
}

bool TqxBarRunTimeSelectionController::IsObjectSelected(TObject *AObject)
{
    auto *component = dynamic_cast<TComponent *>(AObject);
    // Objects that are not components can never be in the list, so they read as not selected.
    return component != nullptr && FSelection.IndexOf(component) >= 0;
}

void TqxBarRunTimeSelectionController::Add(TObject *AObject)
{
    auto *component = dynamic_cast<TComponent *>(AObject);
    if (component == nullptr || IsObjectSelected(component)) {
        return;
    }
    // One toolbar and one command at most: a new one of a kind replaces the old one.
    const bool isBar = dynamic_cast<TqxBar *>(component) != nullptr;
    std::vector<TComponent *> changed;
    // Runs backwards because each removal shifts the entries behind it.
    for (Integer i = FSelection.Count() - 1; i >= 0; --i) {
        TComponent *selected = FSelection.GetItem(i);
        // With toolbar A and command B selected, adding toolbar C removes A and keeps B. Anything
        // that is not a toolbar displaces the selected command.
        const bool sameKind = isBar ? dynamic_cast<TqxBar *>(selected) != nullptr
                                    : dynamic_cast<TqxBarItem *>(selected) != nullptr;
        if (sameKind) {
            FSelection.Remove(selected);
            changed.push_back(selected);
        }
    }
    FSelection.Add(component);
    changed.push_back(component);
    // The objects redraw their selection.
    for (TComponent *object : changed) {
        // Told only after the list has its final content, so an object that asks for its state
        // while redrawing gets the new answer. The removed objects are in the list too, as they
        // must lose their marking.
        if (IqxBarSelectableItem *selectable = QuerySelectableItem(object)) {
            selectable->DesignSelectionChanged();
        }
    }
}

void TqxBarRunTimeSelectionController::ChangeObjectSelection(TObject *AObject, Integer AOperation)
{
    if (AOperation == 0 || AOperation == 2) {
        // The bracket joins the removal of the old object and the addition of the new one into one
        // change.
        FSelection.BeginUpdate();
        Add(AObject);
        FSelection.EndUpdate();
    }
}

void TqxBarRunTimeSelectionController::AssignSelection(const std::vector<TObject *> &AList)
{
    // The present selection is not cleared first: an empty list leaves it as it is, and of two
    // toolbars in the list the later one stays.
    FSelection.BeginUpdate();
    for (TObject *object : AList) {
        Add(object);
    }
    FSelection.EndUpdate();
}

QString TqxBarRunTimeSelectionController::MakeUniqueName(const QString &ABase)
{
    Q_UNUSED(ABase)
    return QString();
}

TqxBar *TqxBarRunTimeSelectionController::SelectedBar() const
{
    // The first match is the only one, since Add keeps at most one toolbar.
    for (Integer i = 0; i < FSelection.Count(); ++i) {
        if (auto *bar = dynamic_cast<TqxBar *>(FSelection.GetItem(i))) {
            return bar;
        }
    }
    return nullptr;
}

TqxBarItem *TqxBarRunTimeSelectionController::SelectedItem() const
{
    for (Integer i = 0; i < FSelection.Count(); ++i) {
        if (auto *item = dynamic_cast<TqxBarItem *>(FSelection.GetItem(i))) {
            return item;
        }
    }
    return nullptr;
}

void TqxBarRunTimeSelectionController::ListChanged(TObject *, TComponent *, Integer)
{
    if (OnSelectionChanged) {
        // The sender is null, so a handler has to ask SelectedBar and SelectedItem for the new
        // state.
        OnSelectionChanged(nullptr);
    }
}
