// A toolbar as a selectable object while bars are customized or designed.

#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_toolbar_windows.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_component.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/customize_support.h"

// Designing lifts only the predefined-bar and closing checks; the manager's designer can still
// refuse the deletion in either mode. A bar without a manager is never deletable.
bool TqxBar::IsDeletable(bool AFinal)
{
    Q_UNUSED(AFinal)
    // A bar of the designed layout can be hidden but not deleted at run time.
    return FBarManager != nullptr
           && (FBarManager->IsDesigning() || (!IsPredefinedBar(this) && CanCloseBar()))
           && FBarManager->DesignerCanDelete(this);
}

// The caller's Reference is cleared before Free, so it never points at a destroyed bar; when
// deletion is refused it stays as it was. Nothing may touch the bar after Free.
void TqxBar::DeleteSelected(TObject *&Reference, bool AFinal)
{
    if (IsDeletable(AFinal)) {
        Reference = nullptr;
        Free();
    }
}

// The IndexOf test keeps the owner single in the list when several bars of one manager are
// collected.
void TqxBar::CollectSelectionOwners(TList *AOwners)
{
    TComponent *form = FBarManager != nullptr ? FBarManager->Owner() : nullptr;
    if (form != nullptr && AOwners->IndexOf(form) < 0) {
        AOwners->Add(form);
    }
}

TqxBar *TqxBar::GetNextBar() const
{
    TqxBars *bars = GetBars();
    const Integer index = bars != nullptr ? bars->IndexOf(this) : -1;
    if (index < 0 || bars->Count() < 2) {
        return nullptr;
    }
    // The modulo wraps from the last bar to the first: with 3 bars, index 2 gives (2 + 1) % 3 = 0.
    // The count check above keeps a lone bar from being its own successor.
    return bars->Items((index + 1) % bars->Count());
}

IqxBarSelectableItem *TqxBar::GetFollowingSelectable()
{
    return GetNextBar();
}

TObject *TqxBar::GetSelectionParent()
{
    // The first control from the dock site up whose class the form data can name.
    if (TObject *parent = BarToolbarWindows()->NamedDockParent(this)) {
        return parent;
    }
    return FBarManager != nullptr ? FBarManager->Owner() : nullptr;
}

Integer TqxBar::GetDesignSelectionState()
{
    return FBarManager != nullptr ? FBarManager->DesignerSelectionStatus(this) : 0;
}

Cardinal TqxBar::GetAllowedActions()
{
    return CustomizationActionBit(caDelete);
}

void TqxBar::RefreshDesignView()
{
    if (FControl != nullptr) {
        BarToolbarWindows()->InvalidateWindow(this);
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

// Answers true even when no design controller exists and nothing was selected.
bool TqxBar::TrySelectParent()
{
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->SelectPersistent(GetSelectionParent(), soAlone);
    }
    return true;
}

void TqxBar::DesignSelectionChanged()
{
    if (IqxBarDesignController *controller = QueryBarDesignController()) {
        controller->RecheckLastSelected();
    }
    RefreshDesignView();
}
