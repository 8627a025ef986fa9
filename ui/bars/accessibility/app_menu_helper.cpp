#include "ui/bars/accessibility/app_menu_helper.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/menus/app_menu.h"
#include "ui/bars/windows/item_control.h"

TqxBarApplicationMenuControlAccessibilityHelper::TqxBarApplicationMenuControlAccessibilityHelper(
    TqxBarApplicationMenuControl *AOwner)
    : TqxBarSubMenuControlAccessibilityHelper(AOwner)
{}

bool TqxBarApplicationMenuControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    auto *menu = static_cast<TqxBarApplicationMenuControl *>(GetSubMenuControl());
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
    auto *menu = static_cast<TqxBarApplicationMenuControl *>(GetSubMenuControl());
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
