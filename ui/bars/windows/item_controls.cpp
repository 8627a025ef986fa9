/*
 * Runs the controls of sub items, static items and separators: opening and closing a sub item's
 * menu, and measuring and drawing all three kinds. A press on a sub item activates it, and
 * DropDown runs the item's handlers, prepares the menu window, places it beside the item and shows
 * it. The menu belongs to the item's links, and its owner pointer tells which control has it open,
 * so opening sets that pointer and closing clears it. Handlers may destroy the control or its
 * window, so the code checks that they are alive before going on. Measuring and drawing share the
 * draw params, which must be calculated first.
 */
#include "ui/bars/windows/item_controls.h"

#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"
#include "ui/common/graphics/office11_colors.h"

// --- sub items ---

TqxBarSubItemControl::~TqxBarSubItemControl()
{
    // A destroyed sub item never counts as open; its menu goes with it.
    SetActiveFlag(false);
    CancelDelayTimers();
    if (TqxBarSubMenuControl *menu = SubMenu()) {
        // Once the owner is cleared, SubMenu() no longer finds this menu, so hiding it cannot lead
        // back to a control that is being destroyed.
        menu->SetOwnerSubItemControl(nullptr);
        if (!menu->IsBarDestroying()) {
            menu->Hide();
        }
    }
}

TCustomqxBarControl *TqxBarSubItemControl::GetDropDownBarControl() const
{
    // Only looks up the window the links already have; CreateChildBar is the method that makes
    // one.
    TqxBarItemLinks *links = GetItem() != nullptr ? GetItem()->GetItemLinks() : nullptr;
    return links != nullptr ? links->BarControl() : nullptr;
}

TqxBarSubMenuControl *TqxBarSubItemControl::SubMenu() const
{
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(GetDropDownBarControl());
    // The links' window may have been opened by another control, so it counts as this control's
    // menu only while its owner pointer names this one.
    return menu != nullptr && menu->OwnerSubItemControl() == this ? menu : nullptr;
}

bool TqxBarSubItemControl::IsDroppedDown() const
{
    // Both are needed: the control can be active before its menu exists, and a menu can be
    // attached while the control is not active.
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
        // A second press closes the menu only while customizing or in the standard style; in the
        // other styles the menu stays open.
        if (window->IsCustomizing()
            || (manager != nullptr && manager->GetEffectiveStyle() == bmsStandard)) {
            DeactivateControl(true);
        }
        return;
    }
    // Activating can run the item's popup and click handlers, which may destroy this control, so
    // Alive() must be tested before any member is used again.
    TqcObjectLinkScope self(this);
    ActivateControl(true);
    if (!self.Alive() || AByMouse) {
        return;
    }
    // Opened from the keyboard: the first entry is selected at once.
    if (SubMenu() != nullptr) {
        SelectFirstEntryOfDropDown();
    }
}

bool TqxBarSubItemControl::CanDropDown() const
{
    // The designer's own sub items never open while disabled, not even at design time.
    auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem());
    const bool internal = subItem != nullptr && subItem->Internal();
    return TqxBarButtonLikeControl::CanDropDown() && !(internal && !GetEnabled());
}

bool TqxBarSubItemControl::IsInMainMenu() const
{
    TCustomqxBarControl *window = BarControl();
    TqxBar *bar = window != nullptr ? window->GetToolbarBar() : nullptr;
    return bar != nullptr && bar->IsMainMenu();
}

bool TqxBarSubItemControl::IsHighlighted()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || !GetDrawSelected()) {
        return false;
    }
    // On a white button face a closed item is highlighted outright, while an open one leaves the
    // choice to the button rules.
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
    // An item with neither caption nor image still gets the icon part, so the structure is never 0
    // and the item keeps some width to click on.
    const bool icon = HasControlImage(this, GetImageSizeKind()) || !text;
    return Byte((text ? qxContentText : 0) | (icon ? qxContentIcon : 0));
}

Integer TqxBarSubItemControl::GetCaptionAreaWidth() const
{
    Integer caption = TqxBarButtonLikeControl::GetCaptionAreaWidth();
    if (TqxBarPainter *painter = Painter()) {
        // Measuring runs on the short params, which leave the main-menu mark to painting.
        DrawParams()->InMainMenu = IsInMainMenu();
        // The arrow's room is added to the caption width in place, so the caption has to be
        // measured first.
        painter->AddArrowSpace(*DrawParams(), caption);
    }
    return caption;
}

Integer TqxBarSubItemControl::GetTextIndent() const
{
    TqxBarPainter *painter = Painter();
    // The base caption area adds this indent on both sides of a caption shown without an icon, so
    // an arrow width of 5 makes such a caption 10 wider.
    return painter != nullptr
               ? painter->GetSubItemArrowWidth(const_cast<TqxBarSubItemControl *>(this))
               : TqxBarButtonLikeControl::GetTextIndent();
}

TqxBarItemViewLevels TqxBarSubItemControl::GetPossibleViewLevels() const
{
    return TqxBarButtonLikeControl::GetPossibleViewLevels()
           + TqxBarItemViewLevels{ivlLargeIconWithText};
}

void TqxBarSubItemControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarButtonLikeControl::CalcOwnDrawParams(AFull);
    // The short pass used for measuring leaves these marks alone, so code that measures must not
    // rely on them.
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
    // A window of another class cannot serve as this menu; it is freed so that the links do not
    // keep a window that nothing here will show.
    if (menu == nullptr && links->BarControl() != nullptr) {
        links->FreeBarControl();
    }
    return menu;
}

void TqxBarSubItemControl::GetChildBarPosition(TPoint &APoint,
                                               Integer &AOwnerWidth,
                                               Integer &AOwnerHeight)
{
    // The window must exist, which DropDown checks before it comes here. Only the extent along the
    // edge the menu opens from is filled in; the other stays 0.
    AOwnerWidth = 0;
    AOwnerHeight = 0;
    TCustomqxBarControl *window = BarControl();
    const TRect rect = GetItemRect();
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
        // A nested menu opens to the right of its entry, raised by the parent menu's item indent.
        APoint = TPoint{rect.Right, rect.Top - menu->GetItemIndent()};
        AOwnerWidth = rect.Right - rect.Left;
    } else if (window->IsVertical()) {
        APoint = TPoint{rect.Right, rect.Top};
        AOwnerWidth = rect.Right - rect.Left;
    } else {
        // On a horizontal bar an item at (100, 0)-(160, 22) gives the point (100, 22), an owner
        // height of 22 and an owner width of 0.
        APoint = TPoint{rect.Left, rect.Bottom};
        AOwnerHeight = rect.Bottom - rect.Top;
    }
    // The item's rectangle is in client coordinates, while the menu is placed on the screen.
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
    // The popup handler runs before the menu is created, so entries it adds or removes are in
    // place when the links build their window.
    subItem->DoPopup();
    if (!self.Alive()) {
        return;
    }
    subItem->Click();
    // The window is checked apart from the control, since the pointer was taken before the
    // handlers ran.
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
    // The owner must be set before the test below, because IsDroppedDown() goes through SubMenu(),
    // which accepts only a menu owned by this control.
    menu->SetOwnerSubItemControl(this);
    if (!IsDrawnFlat() || !IsDroppedDown()) {
        // Empty bounds tell the menu that there is no opener to join, and they also wipe those of
        // an earlier opening.
        menu->OwnerBounds = TRect{};
        return menu;
    }
    // The flat looks join the menu to its opener: the menu knows where that lies on the screen.
    const TRect rect = GetItemRect();
    const TPoint topLeft = window->ClientToScreen(rect.TopLeft());
    // Only the corner is converted and the size is added to it: a 60 by 22 item at screen point
    // (300, 200) gives (300, 200)-(360, 222).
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
    // Parent and child are linked both ways before the menu is shown, so the chain of windows is
    // complete once it appears.
    AMenu->SetParentBar(window);
    window->SetChildBar(AMenu);
    if (window->GetBarControlKind() != bckSubMenu) {
        Repaint();
    }
    AMenu->SetAnimateOnShow(AAnimate);
    // The mark holds for one opening. It is cleared before ShowMenu, since the control may be gone
    // afterwards.
    AnimateNextOpening = false;
    TqcObjectLinkScope self(this);
    AMenu->ShowMenu();
    // Shown, the menu has its size: the flat looks now join the item to the menu's edge.
    if (self.Alive() && IsBarControlAlive(window) && Painter() != nullptr
        && Painter()->RepaintsAfterDropDown()) {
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
    // Without a menu of its own the control raises no close-up event; it only drops its delays and
    // repaints.
    if (menu == nullptr) {
        // Nothing of ours is open.
        CancelDelayTimers();
        Repaint();
        return;
    }
    if (AHideMenu) {
        // Clearing the owner first makes SubMenu() return null during Hide, so a nested call finds
        // nothing left to close. The local pointer still reaches the menu.
        menu->SetOwnerSubItemControl(nullptr);
        CancelDelayTimers();
        if (!menu->IsBarDestroying()) {
            menu->Hide();
        }
        Repaint();
    } else {
        TqxBarButtonLikeControl::CloseUp(false);
    }
    // The item hears of the closing only when the menu is really hidden, not when the base merely
    // updates the control's state.
    if (AHideMenu) {
        if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
            subItem->DoCloseUp();
        }
    }
}

bool TqxBarSubItemControl::IsDesigningOrExpandable() const
{
    // True only for an expandable item whose manager is not in design mode; designing alone gives
    // false.
    return CanExpand() && !IsManagerDesigning(GetBarManager());
}

void TqxBarSubItemControl::SubMenuDestroyed(TqxBarSubMenuControl *AMenu)
{
    Q_UNUSED(AMenu)
    SetActiveFlag(false);
    // The flag and the delays are cleared before the close-up handler runs, so the handler already
    // sees the item as closed.
    CancelDelayTimers();
    TqcObjectLinkScope self(this);
    if (auto *subItem = dynamic_cast<TCustomqxBarSubItem *>(GetItem())) {
        subItem->DoCloseUp();
    }
    // The handler may have destroyed this control.
    if (self.Alive()) {
        Repaint();
    }
}

bool TqxBarCustomStaticControl::CanSelect() const
{
    TqxBarManager *manager = GetBarManager();
    // In normal use a static item cannot be selected; it can be only while the bars are being
    // customized or designed, where it has to be picked like other items.
    return TqxBarItemControl::CanSelect() && manager != nullptr
           && manager->IsCustomizingOrDesigning();
}

Byte TqxBarCustomStaticControl::GetDefaultViewStructure()
{
    TqxBarItem *item = GetItem();
    const bool text = item != nullptr && item->ShowCaption();
    // Unlike a sub item, a static item gets no icon part in place of a missing caption, so the
    // result can be 0.
    const bool icon = HasImage(GetImageSizeKind());
    return Byte((text ? qxContentText : 0) | (icon ? qxContentIcon : 0));
}

void TqxBarCustomStaticControl::DrawContent(TCanvas *ACanvas,
                                            const TRect &ARect,
                                            Integer APaintKind)
{
    Q_UNUSED(APaintKind)
    TqxBarPainter *painter = Painter();
    // The cast is unchecked: each class derived from this one must create draw params of this type
    // or of one derived from it.
    auto *params = static_cast<TqxBarStaticLikeControlDrawParams *>(DrawParams());
    if (painter == nullptr || ACanvas == nullptr) {
        return;
    }
    params->TargetCanvas = ACanvas;
    painter->DrawStaticItem(*params, *params, ARect);
}

// --- separators ---

Byte TqxBarSeparatorControl::GetDefaultViewStructure()
{
    // A caption appears only in menus; on a toolbar a separator has no content parts and is a
    // plain gap.
    return GetPaintType() == ptMenu && GetItem() != nullptr && GetItem()->ShowCaption()
               ? qxContentText
               : 0;
}

void TqxBarSeparatorControl::CalcOwnDrawParams(bool AFull)
{
    TqxBarCustomStaticControl::CalcOwnDrawParams(AFull);
    TqxBarSeparatorControlDrawParams *p = DrawParams();
    // Set in the short pass too, because GetMenuHeight needs it to count the lines.
    p->IsFirstInList = Link() != nullptr && Link()->GetShownIndex() == 0;
    if (AFull) {
        // The looks draw a caption with its lines when there is one to draw, so a separator
        // that does not show its caption hands them none.
        if ((p->ContentParts & qxContentText) == 0) {
            p->CaptionText.clear();
        }
        p->Alignment = taLeftJustify;
        p->UseWholeRect = false;
    }
}

TRect TqxBarSeparatorControl::GetContentOffsets(Integer APart)
{
    Q_UNUSED(APart)
    return Painter() != nullptr ? Painter()->GetSeparatorMargins() : TRect{};
}

namespace {

/// The gap a window leaves between two groups of links: a toolbar's separator, a menu's group
/// line.
Integer BeginGroupSize(const TCustomqxBarControl *AWindow, const TqxBarPainter *APainter)
{
    if (AWindow != nullptr && AWindow->IsToolbarWindow()) {
        return AWindow->GetToolbarBeginGroupSize();
    }
    return APainter != nullptr ? APainter->GetMenuSeparatorHeight() : 0;
}

} // namespace

Integer TqxBarSeparatorControl::GetMenuHeight()
{
    TqxBarPainter *painter = Painter();
    // Without a caption the entry is as high as an ordinary gap between groups.
    if ((DrawParams()->ContentParts & qxContentText) == 0 || painter == nullptr) {
        return BeginGroupSize(BarControl(), painter);
    }
    // The first entry has no line above its caption. With a line size of 2 and a text entry height
    // of 20, it is 22 high and the others 24.
    const Integer lines = DrawParams()->IsFirstInList ? 1 : 2;
    return painter->GetSeparatorLineSize() * lines + TqxBarCustomStaticControl::GetMenuHeight();
}

Integer TqxBarSeparatorControl::GetMinWidth()
{
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || DrawParams()->PaintKind != ptMenu) {
        return TqxBarCustomStaticControl::GetMinWidth();
    }
    // The caption is left out of the minimum; only the glyph area and the icon column are
    // guaranteed.
    return painter->GetItemGlyphAreaWidth(*DrawParams()) + GetMenuIconAreaSize();
}

Integer TqxBarSeparatorControl::GetSizeAlong()
{
    // The length on a bar is the group gap, whatever the item's caption or picture.
    return BeginGroupSize(BarControl(), Painter());
}

void TqxBarSeparatorControl::SelectFont(HFONT AFont,
                                        TqcStyle *AStyle,
                                        TqxBarItemControlSavedFont &ASaved)
{
    Q_UNUSED(AFont)
    Q_UNUSED(AStyle)
    ASaved.Active = false;
    // Captions are measured between SelectFont and RestoreFont, so setting bold here makes the
    // measured width that of the bold text. No font is saved, hence Active stays false.
    if (TCanvas *canvas = GetCanvas()) {
        canvas->Font()->SetStyle(TFontStyles{fsBold});
    }
}

void TqxBarSeparatorControl::RestoreFont(const TqxBarItemControlSavedFont &ASaved)
{
    Q_UNUSED(ASaved)
    if (TCanvas *canvas = GetCanvas()) {
        // Undoes the bold by clearing the styles instead of reading ASaved, which SelectFont
        // leaves unfilled.
        canvas->Font()->SetStyle(TFontStyles());
    }
}

void TqxBarSeparatorControl::DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind)
{
    Q_UNUSED(APaintKind)
    TqxBarPainter *painter = Painter();
    if (painter == nullptr || ACanvas == nullptr) {
        return;
    }
    TqxBarSeparatorControlDrawParams *params = DrawParams();
    // Measuring leaves the window's own canvas in the params, and painting may go to another one,
    // so the target is set again before the painter uses it.
    params->TargetCanvas = ACanvas;
    painter->DrawSeparatorItem(*params, *params, ARect);
}
