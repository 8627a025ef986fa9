#include "ui/bars/windows/item_controls.h"

#include "ui/bars/items/button_items.h"
#include "ui/bars/items/sub_items.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/common/core/object_links.h"

TShortCut TqxBarButtonControl::GetShortCut() const
{
    return TqxBarItemControl::GetShortCut();
}

bool TqxBarButtonControl::ClosesMenusOnClick() const
{
    // A menu button may keep the chain open; on toolbars the chain always closes.
    auto *button = dynamic_cast<TqxBarButton *>(GetItem());
    return button == nullptr || button->CloseSubMenuOnClick || IsOnToolbar();
}

Integer TqxBarLargeButtonControl::CalcHeight()
{
    auto *button = dynamic_cast<TqxBarLargeButton *>(GetItem());
    if (button != nullptr && button->Height() > 0 && GetPaintType() != ptMenu) {
        return button->Height();
    }
    return TqxBarButtonControl::CalcHeight();
}

TqxBarSubItemControl::~TqxBarSubItemControl()
{
    DeactivateControl();
}

void TqxBarSubItemControl::PressControl(bool AByMouse)
{
    Q_UNUSED(AByMouse)
    auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem());
    TCustomqxBarControl *window = BarControl();
    if (subItem == nullptr || window == nullptr || Active()) {
        return;
    }
    TqcObjectLinkScope self(this);
    subItem->DoPopup();
    if (!self.Alive()) {
        return;
    }
    TqxBarItemLinks *links = subItem->ItemLinks();
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(links->AttachBarControl());
    if (menu == nullptr) {
        return;
    }
    FSubMenu = menu;
    menu->OpenedFrom = this;
    menu->SetParentBar(window);
    window->SetChildBar(menu);
    ActivateControl();
    // Below a toolbar control, beside a menu entry.
    const TRect rect = GetItemRect();
    const TPoint corner = GetPaintType() == ptMenu
                              ? window->ClientToScreen(TPoint{rect.Right, rect.Top})
                              : window->ClientToScreen(TPoint{rect.Left, rect.Bottom});
    menu->OwnerBounds = TRect{window->ClientToScreen(rect.TopLeft()).X,
                              window->ClientToScreen(rect.TopLeft()).Y,
                              window->ClientToScreen(rect.BottomRight()).X,
                              window->ClientToScreen(rect.BottomRight()).Y};
    menu->ShowAt(corner.X, corner.Y);
    Repaint();
}

void TqxBarSubItemControl::DeactivateControl()
{
    TqxBarItemControl::DeactivateControl();
    if (FSubMenu != nullptr) {
        TqxBarSubMenuControl *menu = FSubMenu;
        FSubMenu = nullptr;
        menu->OpenedFrom = nullptr;
        if (IsBarControlAlive(menu) && !menu->IsBarDestroying()) {
            menu->Hide();
        }
        if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
            subItem->DoCloseUp();
        }
    }
}

void TqxBarSubItemControl::SubMenuDestroyed(TqxBarSubMenuControl *AMenu)
{
    if (FSubMenu != AMenu) {
        return;
    }
    FSubMenu = nullptr;
    TqxBarItemControl::DeactivateControl();
    TqcObjectLinkScope self(this);
    if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
        subItem->DoCloseUp();
    }
    if (self.Alive()) {
        Repaint();
    }
}

Integer TqxBarSeparatorControl::CalcHeight()
{
    return Painter() != nullptr ? Painter()->GetMenuSeparatorHeight() : 0;
}

void TqxBarSeparatorControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    if (Painter() != nullptr) {
        Painter()->DrawSeparator(ACanvas, ARect, APaintKind != ptMenu);
    }
}
