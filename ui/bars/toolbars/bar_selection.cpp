// A toolbar as a selectable object while bars are customized or designed.

#include "platform/fw/controls/win_control.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/toolbar_control.h"

// A bar can go when its manager is designing or the bar may be closed, and the designer must agree
// in both cases. Without a manager it is not deletable.
bool TqxBar::IsDeletable(bool AFinal)
{
    Q_UNUSED(AFinal)
    return FBarManager != nullptr && (FBarManager->IsDesigning() || CanCloseBar())
           && FBarManager->DesignerCanDelete(this);
}

void TqxBar::DeleteSelected(TObject *&Reference, bool AFinal)
{
    if (IsDeletable(AFinal)) {
        // Free destroys this bar, so the caller's reference is cleared first and no member may be
        // touched afterwards.
        Reference = nullptr;
        Free();
    }
}

void TqxBar::CollectSelectionOwners(TList *AOwners)
{
    TComponent *form = FBarManager != nullptr ? FBarManager->Owner() : nullptr;
    // Several selected bars can share one form; the IndexOf test keeps it in the list once.
    if (form != nullptr && AOwners->IndexOf(form) < 0) {
        AOwners->Add(form);
    }
}

IqxBarSelectableItem *TqxBar::GetFollowingSelectable()
{
    TqxBars *bars = GetBars();
    if (bars == nullptr) {
        return nullptr;
    }
    // The bound keeps Items(i + 1) in range: with three bars i takes 0 and 1, and the last bar
    // falls through to null.
    for (Integer i = 0; i + 1 < bars->Count(); ++i) {
        if (bars->Items(i) == this) {
            return bars->Items(i + 1);
        }
    }
    return nullptr;
}

TObject *TqxBar::GetSelectionParent()
{
    // The first control from the dock site up whose class the form data can name.
    for (TControl *control = FDockControl; control != nullptr; control = control->Parent()) {
        if (GetClass(control->ClassName()) != nullptr) {
            return control;
        }
    }
    // Reached when the bar has no dock site or no control above it has a registered class.
    return FBarManager != nullptr ? FBarManager->Owner() : nullptr;
}

Integer TqxBar::GetDesignSelectionState()
{
    return FBarManager != nullptr ? FBarManager->DesignerSelectionStatus(this) : 0;
}

Cardinal TqxBar::GetAllowedActions()
{
    // Delete is offered without a condition; DeleteSelected makes the IsDeletable test itself.
    return CustomizationActionBit(caDelete);
}

void TqxBar::RefreshDesignView()
{
    if (FControl != nullptr) {
        FControl->Invalidate();
    }
}

bool TqxBar::IsSelectedInDesign()
{
    return FBarManager != nullptr && FBarManager->DesignerIsSelected(this);
}

void TqxBar::SelectInDesign(Integer AOperation)
{
    if (FBarManager != nullptr) {
        FBarManager->DesignerSelect(this, AOperation);
    }
}

bool TqxBar::TrySelectParent()
{
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->SelectPersistent(GetSelectionParent(), soAlone);
    }
    // The answer is true even without a design controller, when nothing gets selected.
    return true;
}

void TqxBar::DesignSelectionChanged()
{
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->RecheckLastSelected();
    }
    RefreshDesignView();
}
