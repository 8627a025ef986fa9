#include "ui/bars/windows/item_controls.h"

#include "platform/win/virtual_keys.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/items/button_items.h"
#include "ui/bars/items/sub_items.h"
#include "ui/bars/menus/sub_menu_control.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/extended_draw_params.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/office11_colors.h"

// --- sub items ---

TqxBarSubItemControl::~TqxBarSubItemControl()
{
    // A destroyed sub item never counts as open; its menu goes with it.
    SetActiveFlag(false);
    CancelDelayTimers();
    if (TqxBarSubMenuControl *menu = SubMenu()) {
        menu->SetOwnerSubItemControl(nullptr);
        if (!menu->IsBarDestroying()) {
            menu->Hide();
        }
    }
}

TCustomqxBarControl *TqxBarSubItemControl::GetDropDownBarControl() const
{
    TqxBarItemLinks *links = GetItem() != nullptr ? GetItem()->GetItemLinks() : nullptr;
    return links != nullptr ? links->BarControl() : nullptr;
}

TqxBarSubMenuControl *TqxBarSubItemControl::SubMenu() const
{
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetDropDownBarControl());
    return menu != nullptr && menu->OwnerSubItemControl() == this ? menu : nullptr;
}

bool TqxBarSubItemControl::IsDroppedDown() const
{
    return Active() && SubMenu() != nullptr;
}

bool TqxBarSubItemControl::WantsKey(Word AKey) const
{
    return TqxBarButtonLikeControl::WantsKey(AKey) || AKey == VK_RETURN;
}

void TqxBarSubItemControl::OpenByKey()
{
    TqxBarButtonLikeControl::OpenByKey();
    PressAndClick(false);
}

void TqxBarSubItemControl::ActivateControl(bool AAtOnce)
{
    if (CanOpenMenu()) {
        TqxBarButtonLikeControl::ActivateControl(AAtOnce);
    }
}

void TqxBarSubItemControl::DeactivateControl(bool AAtOnce)
{
    if (CanOpenMenu()) {
        TqxBarButtonLikeControl::DeactivateControl(AAtOnce);
    }
}

void TqxBarSubItemControl::PressControl(bool AByMouse)
{
    TCustomqxBarControl *window = BarControl();
    if (window == nullptr) {
        return;
    }
    if (IsDroppedDown()) {
        TqxBarManager *manager = GetBarManager();
        if (window->IsCustomizing()
            || (manager != nullptr && manager->GetEffectiveStyle() == bmsStandard)) {
            DeactivateControl(true);
        }
        return;
    }
    TqcObjectLinkScope self(this);
    ActivateControl(true);
    if (!self.Alive() || AByMouse) {
        return;
    }
    // Opened from the keyboard: the first entry is selected at once.
    TqxBarSubMenuControl *menu = SubMenu();
    if (menu != nullptr && menu->SelectsFirstItemOnOpen() && menu->ItemLinks() != nullptr) {
        if (TqxBarItemLink *first = menu->ItemLinks()->GetFirstSelectableLink()) {
            menu->SetSelectedControl(first->Control());
        }
    }
}

bool TqxBarSubItemControl::IsInMainMenu() const
{
    auto *toolbar = dynamic_cast<TqxBarControl *>(BarControl());
    return toolbar != nullptr && toolbar->Bar() != nullptr && toolbar->Bar()->IsMainMenu();
}

bool TqxBarSubItemControl::IsHighlighted()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || !GetDrawSelected()) {
        return false;
    }
    if (painter->IsFlat() && IsButtonFaceWhite()) {
        return !IsDroppedDown() || TqxBarButtonLikeControl::IsHighlighted();
    }
    return painter->UsesMainMenuItemLook(this) || TqxBarButtonLikeControl::IsHighlighted();
}

bool TqxBarSubItemControl::IsArrowInTextColor()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || !painter->IsFlat()) {
        return false;
    }
    return !IsButtonFaceWhite() || TqxBarButtonLikeControl::IsArrowInTextColor();
}

Byte TqxBarSubItemControl::GetDefaultViewStructure()
{
    TqxBarItem *item = GetItem();
    const bool text = GetPaintType() == ptMenu || (item != nullptr && item->ShowCaption());
    const bool icon = HasControlImage(this, GetImageSizeKind()) || !text;
    return Byte((text ? qxContentText : 0) | (icon ? qxContentIcon : 0));
}

TqxBarItemViewLevels TqxBarSubItemControl::GetPossibleViewLevels() const
{
    return TqxBarButtonLikeControl::GetPossibleViewLevels()
           + TqxBarItemViewLevels{ivlLargeIconWithText};
}

void TqxBarSubItemControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControl::CalcOwnDrawParams(AFull);
    if (AFull) {
        auto *p = DrawParams();
        // An open sub item looks pressed only while the left button is held on it.
        p->IsPressedLook = CalcSubItemPressedLook();
        p->IsDroppedDown = IsDroppedDown();
        p->IsPressedOrOpen = p->IsDroppedDown;
        p->HasDropDown = true;
        p->InMainMenu = IsInMainMenu();
    }
}

TqxBarSubMenuControl *TqxBarSubItemControl::CreateChildBar()
{
    TqxBarItemLinks *links = GetItem() != nullptr ? GetItem()->GetItemLinks() : nullptr;
    if (links == nullptr) {
        return nullptr;
    }
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(links->AttachBarControl());
    if (menu == nullptr && links->BarControl() != nullptr) {
        links->FreeBarControl();
    }
    return menu;
}

void TqxBarSubItemControl::GetChildBarPosition(TPoint &APoint,
                                               Integer &AOwnerWidth,
                                               Integer &AOwnerHeight)
{
    AOwnerWidth = 0;
    AOwnerHeight = 0;
    TCustomqxBarControl *window = BarControl();
    const TRect rect = GetItemRect();
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
        APoint = TPoint{rect.Right, rect.Top - menu->GetItemIndent()};
        AOwnerWidth = rect.Right - rect.Left;
    } else if (window->IsVertical()) {
        APoint = TPoint{rect.Right, rect.Top};
        AOwnerWidth = rect.Right - rect.Left;
    } else {
        APoint = TPoint{rect.Left, rect.Bottom};
        AOwnerHeight = rect.Bottom - rect.Top;
    }
    APoint = window->ClientToScreen(APoint);
}

void TqxBarSubItemControl::DropDown(bool AAnimate)
{
    auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem());
    TCustomqxBarControl *window = BarControl();
    if (subItem == nullptr || window == nullptr) {
        return;
    }
    TqcObjectLinkScope self(this);
    subItem->DoPopup();
    if (!self.Alive()) {
        return;
    }
    subItem->Click();
    if (!self.Alive() || !IsBarControlAlive(window)) {
        return;
    }
    if (TqxBarSubMenuControl *menu = PrepareChildBar()) {
        ShowChildBar(menu, AAnimate);
    }
}

TqxBarSubMenuControl *TqxBarSubItemControl::PrepareChildBar()
{
    TqxBarSubMenuControl *menu = CreateChildBar();
    TCustomqxBarControl *window = BarControl();
    if (menu == nullptr || window == nullptr) {
        return menu;
    }
    menu->SetOwnerSubItemControl(this);
    // The menu knows where its opener lies on the screen: its placement keeps clear of it and
    // the flat looks join the two.
    const TRect rect = GetItemRect();
    const TPoint topLeft = window->ClientToScreen(rect.TopLeft());
    menu->OwnerBounds = TRect{topLeft.X,
                              topLeft.Y,
                              topLeft.X + rect.Right - rect.Left,
                              topLeft.Y + rect.Bottom - rect.Top};
    return menu;
}

void TqxBarSubItemControl::ShowChildBar(TqxBarSubMenuControl *AMenu, bool AAnimate)
{
    TCustomqxBarControl *window = BarControl();
    TPoint point;
    Integer ownerWidth = 0;
    Integer ownerHeight = 0;
    GetChildBarPosition(point, ownerWidth, ownerHeight);
    AMenu->SetOwnerExtents(ownerWidth, ownerHeight);
    AMenu->SetLeft(point.X);
    AMenu->SetTop(point.Y);
    AMenu->SetParentBar(window);
    window->SetChildBar(AMenu);
    if (window->GetBarControlKind() != bckSubMenu) {
        Repaint();
    }
    AMenu->SetAnimateOnShow(AAnimate);
    AnimateNextOpening = false;
    TqcObjectLinkScope self(this);
    AMenu->ShowMenu();
    // Shown, the menu has its size: the flat looks now join the item to the menu's edge.
    if (self.Alive() && IsBarControlAlive(window) && window->GetBarControlKind() != bckSubMenu) {
        Repaint();
    }
}

bool TqxBarSubItemControl::CalcSubItemPressedLook() const
{
    return IsDroppedDown() && HotPart() != -1 && IsPressedByMouse();
}

void TqxBarSubItemControl::CloseUp(bool AHideMenu)
{
    TqxBarSubMenuControl *menu = SubMenu();
    if (menu == nullptr) {
        // Nothing of ours is open.
        CancelDelayTimers();
        Repaint();
        return;
    }
    if (AHideMenu) {
        menu->SetOwnerSubItemControl(nullptr);
        CancelDelayTimers();
        if (!menu->IsBarDestroying()) {
            menu->Hide();
        }
        Repaint();
    } else {
        TqxBarButtonLikeControl::CloseUp(false);
    }
    if (AHideMenu) {
        if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
            subItem->DoCloseUp();
        }
    }
}

void TqxBarSubItemControl::SubMenuDestroyed(TqxBarSubMenuControl *AMenu)
{
    Q_UNUSED(AMenu)
    SetActiveFlag(false);
    CancelDelayTimers();
    TqcObjectLinkScope self(this);
    if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
        subItem->DoCloseUp();
    }
    if (self.Alive()) {
        Repaint();
    }
}

bool TqxBarCustomStaticControl::CanSelect() const
{
    TqxBarManager *manager = GetBarManager();
    return TqxBarItemControl::CanSelect() && manager != nullptr
           && manager->IsCustomizingOrDesigning();
}

namespace {

/// In a menu a separator may show its item's caption.
bool SeparatorShowsCaption(const TqxBarItemControl *AControl)
{
    return AControl->GetPaintType() == ptMenu && AControl->GetItem() != nullptr
           && AControl->GetItem()->ShowCaption();
}

bool IsFirstShown(const TqxBarItemControl *AControl)
{
    return AControl->Link() != nullptr && AControl->Link()->GetShownIndex() == 0;
}

} // namespace

Integer TqxBarSeparatorControl::CalcHeight()
{
    if (Painter() == nullptr) {
        return 0;
    }
    if (!SeparatorShowsCaption(this)) {
        return Painter()->GetMenuSeparatorHeight();
    }
    // A caption line between a line above (none for the first entry) and one below.
    const Integer lines = IsFirstShown(this) ? 1 : 2;
    return Painter()->GetSeparatorLineSize() * lines + TqxBarCustomStaticControl::CalcHeight();
}

void TqxBarSeparatorControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr) {
        return;
    }
    TqxBarItemControlDrawParams *params = DrawParams();
    const bool caption = APaintKind == ptMenu && SeparatorShowsCaption(this);
    params->TargetCanvas = ACanvas;
    params->PaintKind = APaintKind;
    params->CaptionText = caption ? GetCaption() : QString();
    params->ContentParts = caption ? qxContentText : 0;
    TqxBarSeparatorControlDrawParams separator;
    separator.Alignment = taLeftJustify;
    separator.UseWholeRect = false;
    separator.IsFirstInList = IsFirstShown(this);
    TRect rect = ARect;
    if (caption) {
        // The caption stands between its lines, in bold.
        ACanvas->Font()->SetStyle(TFontStyles{fsBold});
        painter->DrawSeparatorItem(*params, separator, rect);
        ACanvas->Font()->SetStyle(TFontStyles());
    } else {
        painter->DrawSeparatorItem(*params, separator, rect);
    }
    params->TargetCanvas = nullptr;
}
