/*
 * Gives the bar model its menu windows through a single maker object, which the two functions at
 * the end register and withdraw.
 */
#include "ui/bars/windows/sub_menu_windows.h"

#include "ui/bars/base/sub_menu_windows.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/sub_menu_control.h"

namespace {

class TSubMenuWindows : public IqxBarSubMenuWindows
{
public:
    TqxBarSubMenuControl *CreateSubMenuWindow(TqxBarManager *AManager, HWND AParentWnd) override
    {
        auto *menu = new TqxBarSubMenuControl(AManager);
        if (AParentWnd != nullptr) {
            menu->SetParentWnd(AParentWnd);
        }
        return menu;
    }

    TCustomqxBarControl *CreateLinksWindow(TCustomqxBarSubItem *AItem) override
    {
        return AItem->CreateSubMenuControl();
    }
};

TSubMenuWindows SubMenuWindows;

} // namespace

void InstallBarSubMenuWindows()
{
    SetBarSubMenuWindows(&SubMenuWindows);
}

void UninstallBarSubMenuWindows()
{
    // Only this maker is withdrawn: another one registered in its place meanwhile stays in force.
    if (BarSubMenuWindows() == &SubMenuWindows) {
        SetBarSubMenuWindows(nullptr);
    }
}
