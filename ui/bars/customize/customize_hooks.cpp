#include "ui/bars/customize/customize_hooks.h"

#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/manager_lists.h"

namespace {

bool IsLiveManager(TqxBarManager *AManager)
{
    return AManager != nullptr && BarManagerList() != nullptr
           && BarManagerList()->IndexOf(AManager) >= 0 && !AManager->IsDestroying();
}

void SelectionChanged(TObject *)
{
    TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
    if (form == nullptr) {
        return;
    }
    // Design mode: the lists show the bars' selection as it is. At run time the form's own
    // selection is the manager's designer, which the selected objects told themselves.
    if (form->SelectionController() == nullptr && form->BarManager() != nullptr
        && !form->BarManager()->IsDestroying()) {
        form->DesignerSelectionChanged(nullptr);
    }
}

} // namespace

void InstallBarCustomizeHooks()
{
    SetCommandDragHandler([](TqxBarManager *AManager, TqxBarItem *AItem) {
        if (IsLiveManager(AManager) && AItem != nullptr) {
            DragBarItem(AManager, AItem, nullptr);
        }
    });
    // The keyboard walks the quick-customization bar the controller has open.
    SetBarQuickBarResolver([]() -> TCustomqxBarControl * {
        TqxBarDesignController *controller = BarDesignController();
        return controller != nullptr ? controller->QuickControl() : nullptr;
    });
    TqxBarDesignController *controller = BarDesignController();
    if (controller == nullptr) {
        return;
    }
    controller->Hooks.CanCustomize = [](TqxBarManager *AManager) {
        return IsLiveManager(AManager) && AManager->CanCustomize();
    };
    controller->Hooks.IsCustomizationFormOpen = &IsCustomizationFormActive;
    // Entering the customizing mode opens the one Customize dialog of the process.
    controller->Hooks.Customize = [](TqxBarManager *AManager) {
        if (IsLiveManager(AManager)) {
            AManager->SetIsCustomizing(true);
        }
    };
    controller->Hooks.SelectionChanged = &SelectionChanged;
}
