// The popups of customizing the controller shows: the one of a right-clicked link and the one
// under a toolbar's mark.

#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/customize/link_customizing.h"
#include "ui/bars/customize/quick_control.h"
#include "ui/bars/customize/quick_customization.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/links/item_link.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

void TqxBarDesignController::ShowLinkCustomizingPopup(TCustomqxBarControl *AWindow,
                                                      TqxBarItemLink *ALink)
{
    TqxBarManager *manager = ALink != nullptr ? ALink->GetBarManager() : nullptr;
    if (AWindow == nullptr || manager == nullptr || !manager->IsCustomizingOrDesigning()
        || FCustomizingPopup != nullptr) {
        return;
    }
    ClearInternalItems();
    // The popup works on the selected link: the Customize dialog shows its command.
    ChangeSelection(ALink, soReplace);
    SetCustomizingLink(ALink);
    auto *popup = new TqxBarCustomizingPopupMenu(manager->Owner());
    FCustomizingPopup = popup;
    FFreeNotificator->AddSender(popup);
    popup->SetBarManager(manager);
    {
        // The entries live as long as the fill: the popup is modal, so until it closed and the
        // chosen entry ran.
        TqxLinkCustomizingPopup fill(ALink, AWindow);
        fill.Fill(popup->ItemLinks());
        manager->DoShowCustomizingPopup(popup->ItemLinks());
        if (FCustomizingPopup == popup && popup->ItemLinks()->Count() > 0) {
            // The window keeps its selection, and a menu stays open, under the popup.
            popup->PopupAtCursor(AWindow);
        }
        if (FCustomizingPopup == popup) {
            popup->Free();
        }
    }
    SetCustomizingLink(nullptr);
}

TqxBarQuickControl *TqxBarDesignController::QuickControl() const
{
    return FQuickControl != nullptr ? static_cast<TqxBarQuickControl *>(FQuickControl->Target)
                                    : nullptr;
}

void TqxBarDesignController::ShowQuickCustomizationBar(TqxBarControl *AToolbar,
                                                       const TRect &AMarkScreenRect)
{
    TqxBar *bar = AToolbar != nullptr ? AToolbar->Bar() : nullptr;
    if (bar == nullptr || AToolbar->GetBarManager() == nullptr) {
        return;
    }
    TqcObjectLinkScope toolbar(AToolbar);
    // One quick bar at a time: the open one's mark lets go of it.
    if (TqxBarQuickControl *open = QuickControl()) {
        open->ResetParentMark();
        if (TqxBarQuickControl *still = QuickControl()) {
            still->Free();
        }
        if (!toolbar.Alive()) {
            return;
        }
    }
    FreeObjectLink(FQuickControl);
    FQuickControl = nullptr;
    TqxBarQuickControl *quick = AToolbar->GetQuickControlClass().Create(AToolbar, bar);
    FQuickControl = NewObjectLink(quick);
    quick->SetOwnPainter(AToolbar->GetPainter());
    // The add-or-remove entry goes with the controller's other internal items.
    if (TqxBarQuickAccessItem *access = FillQuickPopup(quick->ItemLinks(), AToolbar)) {
        AddInternalItem(access);
    }
    if (QuickControl() != quick || quick->ItemLinks()->Count() == 0) {
        if (QuickControl() == quick) {
            quick->Free();
        }
        return;
    }
    quick->ShowPopupBelow(AMarkScreenRect);
    PlayBarSound(bsMenuPopup);
}
