// The popups of customizing the controller shows: the one of a right-clicked link and the one
// under a toolbar's mark.

#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/quick_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/object_links.h"

#include <vector>

void TqxBarDesignController::ShowLinkCustomizingPopup(TCustomqxBarControl *AWindow,
                                                      TqxBarItemLink *ALink)
{
    TqxBarManager *manager = ALink != nullptr ? ALink->GetBarManager() : nullptr;
    if (manager != nullptr && manager->IsCustomizingOrDesigning()) {
        ShowCustomizingPopup(AWindow, ALink);
    }
}

void TqxBarDesignController::ShowCustomizingPopup(TCustomqxBarControl *AWindow,
                                                  TqxBarItemLink *ALink)
{
    TqxBarManager *manager = ALink != nullptr ? ALink->GetBarManager() : nullptr;
    if (AWindow == nullptr || manager == nullptr || HasCustomizingPopup()) {
        return;
    }
    ClearInternalItems();
    // The popup works on the selected link: the Customize dialog shows its command. A link
    // that is not selected yet is selected alone; a selected one keeps the others with it.
    ChangeSelection(ALink, IsSelected(ALink) ? soReplace : soAlone);
    SetCustomizingLink(ALink);
    auto *popup = new TqxBarCustomizingPopupMenu(manager->Owner());
    FCustomizingPopup = popup;
    FFreeNotificator->AddSender(popup);
    popup->SetBarManager(manager);
    {
        // The entries live as long as their holder: the popup is modal, so until it closed and
        // the chosen entry ran.
        const std::unique_ptr<IqxBarLinkPopupEntries> entries
            = BarCustomizing()->FillLinkCustomizingPopup(ALink, AWindow, popup->ItemLinks());
        const bool stillThere
            = popup->ItemLinks()->Count() == 0 || DeactivateSelectedControl(AWindow, popup);
        if (stillThere) {
            manager->DoShowCustomizingPopup(popup->ItemLinks());
        }
        if (stillThere && FCustomizingPopup == popup && popup->ItemLinks()->Count() > 0) {
            // Shown, it stays above always-on-top windows with the link's windows under it.
            popup->OnPopup = [this](TObject *) { SetCustomizingPopupTopmost(true); };
            // The window keeps its selection under the popup.
            popup->PopupAtCursor(AWindow);
            SetCustomizingPopupTopmost(false);
        }
        if (FCustomizingPopup == popup) {
            popup->Free();
        }
    }
    SetCustomizingLink(nullptr);
}

bool TqxBarDesignController::DeactivateSelectedControl(TCustomqxBarControl *AWindow,
                                                       TqxBarPopupMenu *APopup)
{
    // The entry stays selected, but a menu it holds open closes: the popup is about the link
    // clicked, and a menu left open under it (an empty menu that stood in for its entry, a
    // popup opened at run time) would belong to nothing the popup does.
    TqcObjectLinkScope window(AWindow);
    TqcObjectLinkScope popup(APopup);
    TqxBarItemControl *selected = AWindow->GetSelectedControl();
    if (selected != nullptr && selected->Active()) {
        selected->DeactivateControl(true);
    }
    return window.Alive() && popup.Alive() && FCustomizingPopup == APopup;
}

void TqxBarDesignController::SetCustomizingPopupTopmost(bool AOn)
{
    auto topLevel = [](TCustomqxBarControl *AWindow) {
        return AWindow != nullptr && AWindow->HandleAllocated()
               && (GetWindowLong(AWindow->Handle(), GWL_STYLE) & WS_CHILD) == 0;
    };
    const UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
    if (!AOn) {
        // Outermost first, then the popup: each window made topmost here leaves the band (a
        // menu window that is topmost by itself stays so).
        std::vector<HWND> raised;
        raised.swap(FTopmostWindows);
        for (auto it = raised.rbegin(); it != raised.rend(); ++it) {
            if (IsWindow(*it)) {
                SetWindowPos(*it, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
            }
        }
        return;
    }
    TCustomqxBarControl *popup
        = FCustomizingPopup != nullptr ? FCustomizingPopup->ItemLinks()->BarControl() : nullptr;
    if (popup != nullptr && !popup->HandleAllocated()) {
        // Asked as the popup opens: its window is made now rather than when it is shown.
        TqcObjectLinkScope alive(popup);
        popup->HandleNeeded();
        if (!alive.Alive()) {
            return;
        }
    }
    if (!topLevel(popup)) {
        return;
    }
    // The bar window of the link and its parent windows, innermost first.
    std::vector<TCustomqxBarControl *> chain;
    TqxBarItemLink *link = CustomizingLink();
    if (link != nullptr && link->Control() != nullptr) {
        for (TCustomqxBarControl *window = link->BarControl();
             window != nullptr && IsBarControlAlive(window) && chain.size() < 32;
             window = window->ParentBar()) {
            chain.push_back(window);
        }
    }
    auto place = [&](HWND AWindow, HWND AInsertAfter) {
        if ((GetWindowLong(AWindow, GWL_EXSTYLE) & WS_EX_TOPMOST) == 0) {
            FTopmostWindows.push_back(AWindow);
        }
        SetWindowPos(AWindow, AInsertAfter, 0, 0, 0, 0, flags);
    };
    FTopmostWindows.clear();
    place(popup->Handle(), HWND_TOPMOST);
    HWND above = popup->Handle();
    for (TCustomqxBarControl *window : chain) {
        if (topLevel(window)) {
            // Right under the window above it in the chain: in the topmost band with it.
            place(window->Handle(), above);
            above = window->Handle();
        }
    }
}

TqxBarQuickControl *TqxBarDesignController::QuickControl() const
{
    return FQuickControl != nullptr ? static_cast<TqxBarQuickControl *>(FQuickControl->Target)
                                    : nullptr;
}

TqxBarControl *TqxBarDesignController::QuickCustomizationBar() const
{
    return QuickControl();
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
    // The items of an earlier popup go before the new bar is made.
    ClearInternalItems();
    TqxBarQuickControl *quick = AToolbar->GetQuickControlClass().Create(AToolbar, bar);
    FQuickControl = NewObjectLink(quick);
    quick->SetOwnPainter(AToolbar->GetPainter());
    AToolbar->FillQuickPopup(quick->ItemLinks());
    if (QuickControl() != quick || quick->ItemLinks()->Count() == 0) {
        if (QuickControl() == quick) {
            quick->Free();
        }
        return;
    }
    quick->ShowPopupBelow(AMarkScreenRect);
    PlayBarSound(bsMenuPopup);
}
