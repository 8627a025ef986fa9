#include "ui/bars/accessibility/app_menu_helper.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/menus/app_menu.h"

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
    return TqxBarSubMenuControlAccessibilityHelper::ProcessNavigationKey(AKey);
}
