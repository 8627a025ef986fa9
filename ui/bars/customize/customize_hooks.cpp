#include "ui/bars/customize/customize_hooks.h"

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/manager_lists.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/toolbars/bar.h"

namespace {

bool IsLiveManager(TqxBarManager *AManager)
{
    return AManager != nullptr && BarManagerList() != nullptr
           && BarManagerList()->IndexOf(AManager) >= 0 && !AManager->IsDestroying();
}

/// The object the form's lists stand for: a link shows as its command.
TComponent *ListObjectOf(TObject *AObject, TqxBarManager *&AManager)
{
    AManager = nullptr;
    if (auto *link = dynamic_cast<TqxBarItemLink *>(AObject)) {
        AManager = link->GetBarManager();
        return link->Item();
    }
    if (auto *bar = dynamic_cast<TqxBar *>(AObject)) {
        AManager = bar->BarManager();
        return bar;
    }
    if (auto *item = dynamic_cast<TqxBarItem *>(AObject)) {
        AManager = item->GetBarManager();
        return item;
    }
    return nullptr;
}

void SelectionChanged(TObject *AObject)
{
    TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
    if (form == nullptr) {
        return;
    }
    if (form->SelectionController() == nullptr) {
        // Design mode: the lists show the bars' selection as it is.
        if (form->BarManager() != nullptr && !form->BarManager()->IsDestroying()) {
            form->DesignerSelectionChanged(nullptr);
        }
        return;
    }
    TqxBarManager *manager = nullptr;
    TComponent *object = ListObjectOf(AObject, manager);
    // Only the customized manager's objects have rows in the form.
    if (object != nullptr && manager == form->BarManager()) {
        form->SelectionController()->ChangeObjectSelection(object, soReplace);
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
    TqxBarDesignController *controller = BarDesignController();
    if (controller == nullptr) {
        return;
    }
    controller->Hooks.CanCustomize = &IsLiveManager;
    controller->Hooks.IsCustomizationFormOpen = &IsCustomizationFormActive;
    // Entering the customizing mode opens the one Customize dialog of the process.
    controller->Hooks.Customize = [](TqxBarManager *AManager) {
        if (IsLiveManager(AManager)) {
            AManager->SetIsCustomizing(true);
        }
    };
    controller->Hooks.SelectionChanged = &SelectionChanged;
}
