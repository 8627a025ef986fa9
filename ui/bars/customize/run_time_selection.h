#pragma once

// The selection of a manager while the Customize dialog is open at run time.

#include "ui/bars/base/bar_designer.h"
#include "ui/common/core/lists_and_registries.h"

class TqxBar;

/// The selection of a manager being customized at run time, its designer link while the form
/// is open: at most one toolbar and one command. Selecting a toolbar keeps the command and the
/// other way round; objects that are not components (item links) are not taken.
class TqxBarRunTimeSelectionController : public IqxBarDesigner
{
public:
    TqxBarRunTimeSelectionController();
    ~TqxBarRunTimeSelectionController();
    TqxBarRunTimeSelectionController(const TqxBarRunTimeSelectionController &) = delete;
    TqxBarRunTimeSelectionController &operator=(const TqxBarRunTimeSelectionController &) = delete;

    bool CanDeleteObject(TComponent *AComponent) override;
    void FillSelection(std::vector<TObject *> &AList) override;
    Integer GetSelectionState(TObject *AObject) override;
    bool IsObjectSelected(TObject *AObject) override;
    /// Operations 0 and 2 add the object by the selection rule; others do nothing.
    void ChangeObjectSelection(TObject *AObject, Integer AOperation) override;
    /// Adds every object, with one change notification.
    void AssignSelection(const std::vector<TObject *> &AList) override;
    void ShowItemEvent(TqxBarItem *AItem) override { Q_UNUSED(AItem) }
    QString MakeUniqueName(const QString &ABase) override;
    TqxBar *SelectedBar() const;
    TqxBarItem *SelectedItem() const;

    TNotifyEvent OnSelectionChanged;

private:
    void Add(TObject *AObject);
    void ListChanged(TObject *Sender, TComponent *AComponent, Integer AAction);

    TqcComponentList FSelection;
};
