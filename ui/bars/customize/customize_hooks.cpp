#include "ui/bars/customize/customize_hooks.h"

#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/customize/customization_form.h"
#include "ui/bars/customize/customize_dialog.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/quick_bar_closing.h"
#include "ui/bars/customize/sub_menu_editor.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/toolbars/quick_control.h"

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

/// The entries of a link's customizing popup, kept while the popup is open.
class TqxLinkPopupEntries final : public IqxBarLinkPopupEntries
{
public:
    TqxLinkPopupEntries(TqxBarItemLink *ALink, TCustomqxBarControl *AWindow)
        : Popup(ALink, AWindow)
    {}
    TqxLinkCustomizingPopup Popup;
};

/// What the bars ask of the Customize dialog, the sub-menu editor and the quick bar.
class TqxBarCustomizing final : public IqxBarCustomizing
{
public:
    TWinControl *CustomizationForm() override { return GetActiveCustomizationForm(); }
    TCustomListBox *CustomizationCategoryList(TqxBarManager *AManager) override
    {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        return form != nullptr && form->BarManager() == AManager ? form->GetCategoryList()
                                                                 : nullptr;
    }
    void RefreshCustomizationForm() override { ::RefreshCustomizationForm(); }
    void RefreshCustomizationFormOptions() override { ::RefreshCustomizationFormOptions(); }
    void RefreshCustomizationFormHelpButton(TqxBarManager *AManager) override
    {
        TqxBarCustomCustomizationForm *form = GetActiveCustomizationForm();
        if (form != nullptr && form->BarManager() == AManager) {
            form->RefreshHelpButton();
        }
    }
    TWinControl *SubMenuEditor() override { return GetSubMenuEditor(); }
    std::unique_ptr<IqxBarLinkPopupEntries> FillLinkCustomizingPopup(
        TqxBarItemLink *ALink, TCustomqxBarControl *AWindow, TqxBarItemLinks *APopupLinks) override
    {
        auto entries = std::make_unique<TqxLinkPopupEntries>(ALink, AWindow);
        entries->Popup.Fill(APopupLinks);
        return entries;
    }
    void BarControlSelected(TCustomqxBarControl *AWindow, TqxBarItemControl *AControl) override
    {
        NotifyQuickControlOfSelection(AWindow, AControl);
    }
};

TqxBarCustomizing Customizing;

} // namespace

void InstallBarCustomizeHooks()
{
    // The bars reach the Customize dialog, the sub-menu editor and the quick bar through it.
    SetBarCustomizing(&Customizing);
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
