// The helper of drop-down menu windows: Up and Down walk the entries with wrap-around, Tab and
// Shift+Tab do the same, Left and Right close menus or move along the menu chain's root toolbar,
// and the rarely used entries appear when the keys run past the last shown one.

#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"

namespace {

/// Hands an arrow to the menu chain's root toolbar, as if pressed there.
void PassKeyToRootToolbar(TqxBarSubMenuControl *AMenu, Word AKey)
{
    TCustomqxBarControl *root = GetRootToolbarControl(AMenu);
    TqxBarNavigationController *controller = BarNavigationController();
    // Behaviour flag 0x40 on the root window keeps it from taking keys out of its menus.
    if (root == nullptr || controller == nullptr || (root->GetBehaviorFlags() & 0x40) != 0) {
        return;
    }
    // The toolbar's own selected entry is passed as the current one, so the move starts from there
    // and not from the entry selected in the menu.
    controller->ProcessKey(
        AKey, 0, GetBarObjectHelper(root), GetBarObjectHelper(root->GetSelectedControl()));
}

} // namespace

TqxBarSubMenuControlAccessibilityHelper::TqxBarSubMenuControlAccessibilityHelper(
    TqxBarSubMenuControl *AOwner)
    : TCustomqxBarControlAccessibilityHelper(AOwner)
{}

// The cast holds because the constructor accepts no other kind of window.
TqxBarSubMenuControl *TqxBarSubMenuControlAccessibilityHelper::GetSubMenuControl() const
{
    return static_cast<TqxBarSubMenuControl *>(Window());
}

TqxBarItemLinks *TqxBarSubMenuControlAccessibilityHelper::GetItemLinks() const
{
    return Window()->ItemLinks();
}

TqxBarManager *TqxBarSubMenuControlAccessibilityHelper::GetOwnerBarManager()
{
    TqxBarItemLinks *links = GetItemLinks();
    return links != nullptr ? links->BarManager() : Window()->GetBarManager();
}

// Tries in turn the base class, the hidden entries, the selected control and last the arrow moves.
// From there on the result is true for any key, so one that leads nowhere in the menu is still
// used up.
bool TqxBarSubMenuControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    if (TCustomqxBarControlAccessibilityHelper::ProcessNavigationKey(AKey)) {
        return true;
    }
    TqxBarSubMenuControl *menu = GetSubMenuControl();
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    const bool ctrl = GetKeyState(VK_CONTROL) < 0;
    const bool anyShift = shift || ctrl || GetKeyState(VK_MENU) < 0;
    TqxBarItemLinks *links = GetItemLinks();
    if (menu->IsMarkVisible() && links != nullptr) {
        // Ctrl+Down shows the hidden entries from any position and leaves the selection to
        // ExpandMenu.
        if (ctrl && AKey == VK_DOWN) {
            menu->ExpandMenu();
            return true;
        }
        // Compared by link with the last shown entry; without a selection the menu is not expanded
        // from here.
        const bool onLastShown
            = links->GetShownCount() > 0 && menu->SelectedLink() != nullptr
              && menu->SelectedLink() == links->GetShownLink(links->GetShownCount() - 1);
        if (onLastShown && (AKey == VK_DOWN || (AKey == VK_TAB && !anyShift))) {
            TqcObjectLinkScope alive(menu);
            menu->ExpandMenu();
            // Expanding may destroy the menu or cut this helper off from it. The key has done its
            // work by then, so it is reported as handled.
            if (!alive.Alive() || !OwnerObjectLive()) {
                return true;
            }
            // The key starts over as a plain Down, so the step is taken in the longer list and
            // lands on an entry that has just appeared. Tab becomes Down here as well.
            Word down = VK_DOWN;
            return ProcessNavigationKey(down);
        }
    }
    const bool byTab = AKey == VK_TAB;
    if (byTab) {
        // Tab is rewritten as an arrow for the code below and, through the reference, for the
        // caller; byTab remembers where it came from.
        AKey = shift ? VK_UP : VK_DOWN;
    }
    // The selected control sees the arrow before the menu does and can keep it for itself.
    if (menu->PassKeyToSelectedControl(AKey)) {
        return true;
    }
    if (AKey == VK_LEFT || AKey == VK_RIGHT) {
        NavigateHorizontally(AKey == VK_LEFT);
    } else if (AKey == VK_UP || AKey == VK_DOWN) {
        NavigateVertically(AKey == VK_UP, byTab);
    }
    return true;
}

// The level above a menu is the entry selected in its parent window. The parent is checked to be
// alive before anything is asked of it.
TqxBarAccessibilityHelper *TqxBarSubMenuControlAccessibilityHelper::GetKeyTipParent()
{
    TCustomqxBarControl *parent = Window()->ParentBar();
    if (parent == nullptr || !IsBarControlAlive(parent)) {
        return nullptr;
    }
    return GetBarObjectHelper(parent->GetSelectedControl());
}

// Goes back one level of tips: closes this menu and shows the tips of the level above it. That
// level is worked out first, because a closed menu can no longer be relied on to lead to its
// parent.
void TqxBarSubMenuControlAccessibilityHelper::ExecuteKeyTip()
{
    TqxBarAccessibilityHelper *container = GetKeyTipParent();
    if (container != nullptr) {
        TqxBarAccessibilityHelper *above = container->GetKeyTipParent();
        // Levels without a key tip are skipped on the way up, but the topmost one is accepted even
        // without a tip, as there is nothing above it.
        while (above != nullptr && !above->HasKeyTip() && above->GetKeyTipParent() != nullptr) {
            above = above->GetKeyTipParent();
        }
        if (above != nullptr) {
            container = above;
        }
    }
    // Closing the menu may release the container's helper, so it is held here and its owner is
    // checked again before its tips are shown.
    TqxBarHelperHold hold(container);
    Window()->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    if (TqxBarNavigationController *controller = BarNavigationController()) {
        controller->ShowKeyTips(
            container != nullptr && container->OwnerObjectLive() ? container : nullptr, QString());
    }
}

// With the menu's client origin at x = 400, a bar strip ending at 20 and a glyph column 24 wide, x
// is 400 + 20 + 12 = 432. An item from 100 to 122 on the screen gives y = 111.
void TqxBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(TqxBarItemControl *AControl,
                                                                    TPoint &APoint,
                                                                    Byte &AHorzAlign,
                                                                    Byte &AVertAlign)
{
    TqxBarSubMenuControl *menu = GetSubMenuControl();
    const TRect item = GetItemControlScreenRect(AControl);
    const TPoint origin = menu->ClientToScreen(TPoint{0, 0});
    // Over the middle of the glyph column, right of the side bar strip.
    APoint = TPoint{origin.X + menu->GetBarRect().Right + menu->GetGlyphAreaWidth() / 2,
                    (item.Top + item.Bottom) / 2};
    // On both axes 1 is ktaCenter, so the point is the middle of the tip.
    AHorzAlign = 1;
    AVertAlign = 1;
}

// Clears the menu's selection. The item helper's DoUnselect calls it when the navigation moves out
// of this window.
void TqxBarSubMenuControlAccessibilityHelper::GetFocusedItemControl()
{
    Window()->SetSelectedControl(nullptr);
}

// Without a starting link both directions give the first selectable entry, so Up in a menu with
// nothing selected also lands at the top.
TqxBarItemLink *TqxBarSubMenuControlAccessibilityHelper::GetAdjacentLink(TqxBarItemLink *ALink,
                                                                         bool AForward)
{
    TqxBarItemLinks *links = GetItemLinks();
    if (links == nullptr) {
        return nullptr;
    }
    if (ALink != nullptr) {
        return AForward ? links->GetNextSelectableLink(ALink, false)
                        : links->GetPrevSelectableLink(ALink, false);
    }
    return links->GetFirstSelectableLink();
}

// Looks first for a neighbour beside the selected entry, then leaves the menu. Right goes on to
// the root toolbar; Left closes one submenu level, or acts on the root toolbar when the parent is
// not a menu.
void TqxBarSubMenuControlAccessibilityHelper::NavigateHorizontally(bool ALeft)
{
    TqxBarSubMenuControl *menu = GetSubMenuControl();
    TqxBarNavigationController *controller = BarNavigationController();
    if (controller == nullptr) {
        return;
    }
    if (TqxBarItemLink *selected = menu->SelectedLink()) {
        TqxBarAccessibilityHelper *current = GetBarObjectHelper(selected->Control());
        TqxBarAccessibilityHelper *next
            = current != nullptr ? current->FindNeighbour(ALeft ? dirLeft : dirRight) : nullptr;
        // A search that comes back to the same entry counts as no neighbour, so the key can still
        // leave the menu.
        if (next != nullptr && next != current) {
            controller->ChangeSelection(false, next, current);
            return;
        }
    }
    if (!ALeft) {
        PassKeyToRootToolbar(menu, VK_RIGHT);
        return;
    }
    TCustomqxBarControl *parent = menu->ParentBar();
    if (parent == nullptr || !IsBarControlAlive(parent)
        || parent->GetSelectedControl() == nullptr) {
        return;
    }
    if (parent->GetBarControlKind() == bckSubMenu) {
        // Only this menu closes; the entry that opened it stays selected.
        parent->GetSelectedControl()->DeactivateControl(true);
        return;
    }
    TCustomqxBarControl *root = GetRootToolbarControl(menu);
    if (root == nullptr) {
        return;
    }
    // Under a vertical toolbar Left only closes this menu; under a horizontal one it moves to the
    // toolbar's previous entry.
    if (root->IsVertical()) {
        menu->Perform(WM_KEYDOWN, VK_ESCAPE, 0);
    } else {
        PassKeyToRootToolbar(menu, VK_LEFT);
    }
}

void TqxBarSubMenuControlAccessibilityHelper::NavigateVertically(bool AUp, bool AByTab)
{
    TqxBarSubMenuControl *menu = GetSubMenuControl();
    TqxBarItemLink *selected = menu->SelectedLink();
    TqxBarItemLink *link = GetAdjacentLink(selected, !AUp);
    TqxBarNavigationController *controller = BarNavigationController();
    // A link that has no control at the moment cannot be selected, so the selection stays where it
    // is.
    if (link == nullptr || link->Control() == nullptr || controller == nullptr) {
        return;
    }
    TqxBarAccessibilityHelper *current
        = selected != nullptr ? GetBarObjectHelper(selected->Control()) : nullptr;
    // The controller makes the change, so the old entry is unselected along with selecting the new
    // one; AByTab tells it that Tab caused the move.
    controller->ChangeSelection(AByTab, GetBarObjectHelper(link->Control()), current);
}
