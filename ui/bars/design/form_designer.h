#pragma once

// The designer link of a designed form's managers: the selection the designer of the form keeps
// of their bars, items and links (Shift adds an object and takes it out again). The design
// controller makes the one of the process and hands it to every designed manager that has no
// link of its own.

#include "ui/bars/base/bar_designer.h"

#include <vector>

class TqcObjectLink;

class TqxBarFormDesigner : public IqxBarDesigner
{
public:
    TqxBarFormDesigner() = default;
    ~TqxBarFormDesigner();
    TqxBarFormDesigner(const TqxBarFormDesigner &) = delete;
    TqxBarFormDesigner &operator=(const TqxBarFormDesigner &) = delete;

    bool CanDeleteObject(TComponent *AComponent) override;
    void FillSelection(std::vector<TObject *> &AList) override;
    Integer GetSelectionState(TObject *AObject) override;
    bool IsObjectSelected(TObject *AObject) override;
    /// 0 adds the object, 1 takes it out, 2 selects it alone (null: nothing is selected). Each
    /// object whose state changed redraws, and so does the rest of the selection, whose
    /// default frame follows the count of selected objects.
    void ChangeObjectSelection(TObject *AObject, Integer AOperation) override;
    void AssignSelection(const std::vector<TObject *> &AList) override;
    void ShowItemEvent(TqxBarItem *AItem) override { Q_UNUSED(AItem) }
    QString MakeUniqueName(const QString &ABase) override;

private:
    void DropDeadSelection();

    std::vector<TqcObjectLink *> FSelection;
};
