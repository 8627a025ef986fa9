#include "ui/bars/accessibility/app_menu_helper.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/toolbars/extra_pane.h"
#include "ui/bars/windows/item_control.h"

// --- application menu ---

TqxBarApplicationMenuControlAccessibilityHelper::TqxBarApplicationMenuControlAccessibilityHelper(
    TqxBarApplicationMenuControl *AOwner)
    : TqxBarSubMenuControlAccessibilityHelper(AOwner)
{}

TqxBarApplicationMenuControl *
TqxBarApplicationMenuControlAccessibilityHelper::GetApplicationMenuControl() const
{
    return static_cast<TqxBarApplicationMenuControl *>(GetSubMenuControl());
}

bool TqxBarApplicationMenuControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool vertical
        = AKey == VK_UP || AKey == VK_DOWN || (AKey == VK_TAB && GetKeyState(VK_CONTROL) >= 0);
    if (vertical && GetKeyState(VK_CONTROL) >= 0
        && menu->StepAcrossParts(AKey == VK_DOWN || (AKey == VK_TAB && !shift))) {
        return true;
    }
    if ((AKey == VK_LEFT || AKey == VK_RIGHT) && menu->StepSideways(AKey == VK_RIGHT)) {
        return true;
    }
    return TqxBarSubMenuControlAccessibilityHelper::ProcessNavigationKey(AKey);
}

void TqxBarApplicationMenuControlAccessibilityHelper::GetItemKeyTipPosition(
    TqxBarItemControl *AControl, TPoint &APoint, Byte &AHorzAlign, Byte &AVertAlign)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    if (AControl == nullptr || menu->ButtonLinks() == nullptr
        || !menu->ButtonLinks()->HasItemControl(AControl)) {
        TqxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(
            AControl, APoint, AHorzAlign, AVertAlign);
        return;
    }
    const TRect rect = GetItemControlScreenRect(AControl);
    APoint = TPoint{(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2};
    AHorzAlign = 1;
    AVertAlign = 2;
}

TqxBarAccessibilityHelper *TqxBarApplicationMenuControlAccessibilityHelper::GetKeyTipParent()
{
    auto *button = dynamic_cast<IqxBarApplicationButton *>(
        GetApplicationMenuControl()->GetOwnerItemControl());
    return button != nullptr ? button->GetApplicationButtonAccessibilityHelper() : nullptr;
}

TqxBarAccessibilityHelper *
TqxBarApplicationMenuControlAccessibilityHelper::FindItemNeighbour(TqxBarItemControl *AControl,
                                                                   Integer ADirection)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    TqxBarItemControl *next = nullptr;
    if (ADirection == dirUp || ADirection == dirDown) {
        next = menu->GetCycleNeighbour(AControl, ADirection == dirDown);
    } else {
        next = menu->GetSideNeighbour(AControl, ADirection == dirRight);
    }
    return next != nullptr ? GetBarObjectHelper(next) : nullptr;
}

TqxBarAccessibilityHelper *
TqxBarApplicationMenuControlAccessibilityHelper::GetPaneSiteHelper() const
{
    TqxBarExtraPaneDockControl *site = GetApplicationMenuControl()->ExtraPaneDockControl();
    return site != nullptr ? GetBarObjectHelper(dynamic_cast<TObject *>(GetDockSiteView(site)))
                           : nullptr;
}

TqcAccessibilityHelper *
TqxBarApplicationMenuControlAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    const Integer own = TqxBarSubMenuControlAccessibilityHelper::GetChildHelperCount();
    return AIndex == own ? GetPaneSiteHelper()
                         : TqxBarSubMenuControlAccessibilityHelper::GetChildHelper(AIndex);
}

Integer TqxBarApplicationMenuControlAccessibilityHelper::GetChildHelperCount()
{
    return TqxBarSubMenuControlAccessibilityHelper::GetChildHelperCount()
           + (GetPaneSiteHelper() != nullptr ? 1 : 0);
}

Integer
TqxBarApplicationMenuControlAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *AChild)
{
    if (AChild != nullptr && AChild == GetPaneSiteHelper()) {
        return TqxBarSubMenuControlAccessibilityHelper::GetChildHelperCount();
    }
    return TqxBarSubMenuControlAccessibilityHelper::GetChildHelperIndex(AChild);
}

// --- the pane's dock site ---

TqcAccessibilityHelper *TqxBarExtraPaneDockControlAccessibilityHelper::GetParentHelper()
{
    auto *site = dynamic_cast<TControl *>(GetDockControl()->GetDockSiteObject());
    return site != nullptr ? GetBarObjectHelper(site->Parent()) : nullptr;
}

// --- the pane ---

TqxBarExtraPaneControlAccessibilityHelper::TqxBarExtraPaneControlAccessibilityHelper(
    TqxBarExtraPaneControl *AOwner)
    : TqxBarControlAccessibilityHelper(AOwner)
{}

TqxBarAccessibilityHelper *
TqxBarExtraPaneControlAccessibilityHelper::FindItemNeighbour(TqxBarItemControl *AControl,
                                                             Integer ADirection)
{
    auto *pane = static_cast<TqxBarExtraPaneControl *>(GetBarControl());
    TqxBarApplicationMenuControl *menu = pane->GetApplicationMenuControl();
    auto *menuHelper
        = dynamic_cast<TCustomqxBarControlAccessibilityHelper *>(GetBarObjectHelper(menu));
    if (menuHelper == nullptr) {
        return TqxBarControlAccessibilityHelper::FindItemNeighbour(AControl, ADirection);
    }
    return menuHelper->FindItemNeighbour(AControl, ADirection);
}

bool TqxBarExtraPaneControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    if (AKey == VK_TAB) {
        AKey = GetKeyState(VK_SHIFT) < 0 ? VK_UP : VK_DOWN;
        return false;
    }
    return TqxBarControlAccessibilityHelper::ProcessNavigationKey(AKey);
}
