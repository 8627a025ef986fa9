/*
 * Makes the parts of a toolbar that are not items, its mark and its caption buttons, reachable by
 * keyboard navigation, key tips and accessibility queries. Selecting a part puts the window in
 * menu mode without a selected item and lets the base helper record the part; unselecting
 * refreshes its look and leaves menu mode if the next object is outside the window. Activating a
 * part ends keyboard navigation first and then does what a click does. These steps can destroy the
 * window, so liveness is tested between them. Mark helpers live in a table, one for a window,
 * until ReleaseToolbarMarkHelper is called.
 */
#include "ui/bars/accessibility/toolbar_part_helpers.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <unordered_map>

namespace {

// The table holds one reference to each helper in it. Keys are plain TObject pointers, so an entry
// can be removed by a caller that knows the window only as a TObject.
std::unordered_map<TObject *, TqxBarControlMarkAccessibilityHelper *> &MarkHelpers()
{
    static std::unordered_map<TObject *, TqxBarControlMarkAccessibilityHelper *> table;
    return table;
}

// A window without a handle counts as hidden. IsWindowVisible also takes the parent windows into
// account.
bool IsShown(TCustomqxBarControl *AWindow)
{
    return AWindow != nullptr && AWindow->HandleAllocated()
           && IsWindowVisible(AWindow->WindowHandle());
}

HWND HandleOf(TCustomqxBarControl *AWindow)
{
    return AWindow != nullptr && AWindow->HandleAllocated() ? AWindow->WindowHandle() : nullptr;
}

/// The top left corner of the whole window (frame included) on the screen.
TPoint WindowOrigin(TCustomqxBarControl *AWindow)
{
    TRect rect;
    if (HWND handle = HandleOf(AWindow)) {
        GetWindowRect(handle, &rect);
    }
    return rect.TopLeft();
}

/// Leaving a part of a toolbar for something outside that window ends the window's menu mode,
/// as leaving its items does.
void LeaveWindow(TCustomqxBarControl *AWindow, TqxBarAccessibilityHelper *ANext)
{
    // A move between two parts of one window, say from one caption button to the next, keeps its
    // menu mode. A null successor is no part of it and goes on to leave the window.
    if (AWindow == nullptr || IsToolbarPartHelper(ANext, AWindow)) {
        return;
    }
    if (auto *item = dynamic_cast<TqxBarItemControlAccessibilityHelper *>(ANext)) {
        // An item of the same window is no departure either; the live test has to come before its
        // control is used.
        if (item->OwnerObjectLive() && item->GetItemControl()->BarControl() == AWindow) {
            return;
        }
    }
    if (auto *bar
        = dynamic_cast<TCustomqxBarControlAccessibilityHelper *>(GetBarObjectHelper(AWindow))) {
        // The returned control is not needed; the call is made for its effect on the window.
        bar->GetFocusedItemControl();
    }
}

/// Menu mode on the window without a selected item, so that a part of it holds the keyboard.
void HoldWindow(TCustomqxBarControl *AWindow)
{
    // An active window only has to drop its selected item, while an inactive one has to take the
    // focus first. In both cases no item is left selected, so the controller's GetSelectedHelper
    // falls back to its stored selection.
    if (AWindow->IsActive()) {
        AWindow->SetSelectedControl(nullptr);
    } else {
        AWindow->BarGetFocus(nullptr);
    }
}

} // namespace

// --- the mark ---

TqxBarControlMarkAccessibilityHelper::TqxBarControlMarkAccessibilityHelper(TqxBarControl *AOwner)
    : TqxBarAccessibilityHelper(AOwner)
    , FWindow(AOwner)
{}

// The window pointer may be used only while the owner lives; the other methods keep to the same
// rule.
TqxBarManager *TqxBarControlMarkAccessibilityHelper::GetOwnerBarManager()
{
    return OwnerObjectLive() ? FWindow->GetBarManager() : nullptr;
}

bool TqxBarControlMarkAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    if (TqxBarAccessibilityHelper::ProcessNavigationKey(AKey)) {
        return true;
    }
    // Escape is claimed by IsOwnNavigationKey but not handled here, so it returns false and the
    // controller's ProcessKey simply unselects the mark.
    if ((AKey != VK_RETURN && AKey != VK_SPACE) || !OwnerObjectLive()) {
        return false;
    }
    // The window is copied to a local and watched, because ending navigation can destroy it or
    // release this helper; after that the code no longer reads the helper's own fields.
    TqxBarControl *window = FWindow;
    TqcObjectLinkScope alive(window);
    DoUnselect(nullptr);
    if (TqxBarNavigationController *controller = BarNavigationController()) {
        controller->EndKeyboardNavigation();
    }
    // Ending navigation may also have left the window without an active mark. The key counts as
    // used either way.
    if (alive.Alive() && window->IsMarkActive()) {
        // The same as a click: the quick-customization bar opens beside the mark.
        window->SetMarkState(2);
    }
    return true;
}

// Claiming these keys lets them reach ProcessNavigationKey while the mark is selected, though they
// are neither arrows nor Tab.
bool TqxBarControlMarkAccessibilityHelper::IsOwnNavigationKey(Word AKey)
{
    return AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_SPACE;
}

TqxBarAccessibilityHelper *TqxBarControlMarkAccessibilityHelper::FindNeighbour(Integer ADirection)
{
    if (!OwnerObjectLive()) {
        return nullptr;
    }
    TqxBarItemLinks *links = FWindow->ItemLinks();
    // A vertical bar swaps the axes, so that left and right below mean back and forth along the
    // bar. Down there becomes right and leads to the first item; Up becomes left and leads to the
    // last.
    const Integer direction = FWindow->IsVertical() ? (ADirection == dirLeft    ? dirUp
                                                       : ADirection == dirUp    ? dirLeft
                                                       : ADirection == dirRight ? dirDown
                                                       : ADirection == dirDown  ? dirRight
                                                                                : ADirection)
                                                    : ADirection;
    // The mark stands after the last item: along the bar it leads round to the first one.
    if (links != nullptr && (direction == dirLeft || direction == dirRight)) {
        TqxBarItemLink *link = direction == dirRight ? links->GetFirstSelectableLink()
                                                     : links->GetLastSelectableLink();
        // A link without a control has no helper to select. The null result leaves the selection
        // on the mark.
        return link != nullptr && link->Control() != nullptr ? GetBarObjectHelper(link->Control())
                                                             : nullptr;
    }
    // Movement across the bar goes to the base class with the direction as pressed, not the
    // swapped one.
    return TqxBarAccessibilityHelper::FindNeighbour(ADirection);
}

void TqxBarControlMarkAccessibilityHelper::DoSelect(bool ASetFocus)
{
    if (!OwnerObjectLive()) {
        return;
    }
    // Taking the focus can destroy the window, so it is watched across both steps that follow.
    TqcObjectLinkScope alive(FWindow);
    // Done before the base class records the mark: while an item stays selected in the window,
    // that item, not the mark, would be the selected helper.
    HoldWindow(FWindow);
    if (!alive.Alive()) {
        return;
    }
    // Selected from now on: the window's mark state answers so while navigation stands here.
    TqxBarAccessibilityHelper::DoSelect(ASetFocus);
    // Repainted last, when the mark already counts as selected and is drawn so.
    if (alive.Alive()) {
        FWindow->RepaintMark();
    }
}

void TqxBarControlMarkAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *ANextSelected)
{
    // The base class gives up the selection first, so that the repaint below shows the mark
    // unselected.
    TqxBarAccessibilityHelper::DoUnselect(ANextSelected);
    if (!OwnerObjectLive()) {
        return;
    }
    TqcObjectLinkScope alive(FWindow);
    if (alive.Alive()) {
        FWindow->RepaintMark();
        LeaveWindow(FWindow, ANextSelected);
    }
}

TqcAccessibilityHelper *TqxBarControlMarkAccessibilityHelper::GetParentHelper()
{
    // The parent is the helper of the window itself, so the mark stands beside the items as its
    // child.
    return OwnerObjectLive() ? GetBarObjectHelper(FWindow) : nullptr;
}

HWND TqxBarControlMarkAccessibilityHelper::GetOwnerWindow()
{
    return OwnerObjectLive() ? HandleOf(FWindow) : nullptr;
}

TRect TqxBarControlMarkAccessibilityHelper::GetScreenRect(Integer)
{
    return IsVisible() ? FWindow->GetMarkScreenRect() : TRect{0, 0, 0, 0};
}

Cardinal TqxBarControlMarkAccessibilityHelper::GetStateFlags(Integer)
{
    if (!OwnerObjectLive() || !IsShown(FWindow)) {
        return STATE_SYSTEM_INVISIBLE;
    }
    TqcAccessibilityHelper *parent = GetParentHelper();
    // The window's own flags are the base, so its state carries over to the mark, which adds
    // invisibility when it is inactive or has no area.
    Cardinal flags = parent != nullptr ? parent->GetStateFlags(CHILDID_SELF) : 0;
    if (!FWindow->IsMarkActive() || FWindow->GetMarkRect().IsEmpty()) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    return flags;
}

// Makes the helper on the first request and returns the same one until it is released, so that the
// controller can compare helpers by pointer.
TqxBarControlMarkAccessibilityHelper *GetToolbarMarkHelper(TqxBarControl *AWindow)
{
    // A window being destroyed gets no helper, as a new table entry could outlive it.
    if (AWindow == nullptr || AWindow->IsBarDestroying()) {
        return nullptr;
    }
    auto &table = MarkHelpers();
    auto found = table.find(AWindow);
    if (found != table.end()) {
        return found->second;
    }
    InstallBarObjectHelpers();
    auto *helper = new TqxBarControlMarkAccessibilityHelper(AWindow);
    // This is the table's own reference, given back in ReleaseToolbarMarkHelper.
    helper->AddRef();
    table.emplace(AWindow, helper);
    return helper;
}

// Looks up without creating: null means that no helper was requested for the window, or that it
// has been released.
TqxBarControlMarkAccessibilityHelper *FindToolbarMarkHelper(TqxBarControl *AWindow)
{
    auto &table = MarkHelpers();
    auto found = table.find(AWindow);
    return found != table.end() ? found->second : nullptr;
}

// Has to run before the window's memory is gone or reused, as the table is keyed by its address. A
// window without an entry is ignored.
void ReleaseToolbarMarkHelper(TObject *AWindow)
{
    auto &table = MarkHelpers();
    auto found = table.find(AWindow);
    if (found == table.end()) {
        return;
    }
    TqxBarControlMarkAccessibilityHelper *helper = found->second;
    // Removed from the table before the rest, so a lookup made during the release cannot return
    // the dying helper. It is detached before Release because others may hold references and keep
    // it longer than the window.
    table.erase(found);
    helper->DetachOwnerObject();
    helper->Release();
}

bool IsToolbarPartHelper(TqxBarAccessibilityHelper *AHelper, TCustomqxBarControl *AWindow)
{
    // A helper whose owner is gone belongs to no window. The test also makes the owner pointers
    // used below valid.
    if (AHelper == nullptr || AWindow == nullptr || !AHelper->OwnerObjectLive()) {
        return false;
    }
    if (auto *mark = dynamic_cast<TqxBarControlMarkAccessibilityHelper *>(AHelper)) {
        return mark->GetBarControl() == AWindow;
    }
    if (auto *button = dynamic_cast<TqxBarCaptionButtonAccessibilityHelper *>(AHelper)) {
        return button->GetCaptionButton()->GetBarControl() == AWindow;
    }
    return false;
}

// --- the caption buttons ---

TqxBarCaptionButtonsAccessibilityHelper::TqxBarCaptionButtonsAccessibilityHelper(
    TqxBarCaptionButtons *AOwner)
    : TqxBarAccessibilityHelper(AOwner)
    , FButtons(AOwner)
{}

// Null when the owner is gone or its bar has no control at the moment; the other methods here
// build on that answer.
TqxBarControl *TqxBarCaptionButtonsAccessibilityHelper::GetBarControl() const
{
    TqxBar *bar = OwnerObjectLive() ? FButtons->Bar() : nullptr;
    return bar != nullptr ? bar->Control() : nullptr;
}

TqxBarManager *TqxBarCaptionButtonsAccessibilityHelper::GetOwnerBarManager()
{
    TqxBar *bar = OwnerObjectLive() ? FButtons->Bar() : nullptr;
    return bar != nullptr ? bar->BarManager() : nullptr;
}

void TqxBarCaptionButtonsAccessibilityHelper::RefreshStates()
{
    TqxBarControl *window = GetBarControl();
    if (window == nullptr || !window->HandleAllocated()) {
        return;
    }
    TPoint point;
    // The cursor comes in screen coordinates but the buttons work relative to the window's corner,
    // frame included. With the cursor at (310, 205) and the window at (300, 200), they get (10,
    // 5).
    GetCursorPos(&point);
    const TPoint origin = WindowOrigin(window);
    FButtons->RefreshStates(TPoint{point.X - origin.X, point.Y - origin.Y}, false);
}

void TqxBarCaptionButtonsAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *ANextSelected)
{
    TqxBarAccessibilityHelper::DoUnselect(ANextSelected);
    // Runs after the base class has given up the selection, so the buttons take their look from
    // the mouse position again.
    RefreshStates();
}

TqcAccessibilityHelper *TqxBarCaptionButtonsAccessibilityHelper::GetChildHelper(Integer AIndex)
{
    const Integer count = GetChildHelperCount();
    if (AIndex < 0 || AIndex >= count) {
        return nullptr;
    }
    // Children count in the reverse order of the collection: of three buttons, child 0 is button 2
    // and child 2 is button 0. GetChildHelperIndex has to use the same reversal.
    return GetBarObjectHelper(FButtons->Buttons(count - 1 - AIndex));
}

Integer TqxBarCaptionButtonsAccessibilityHelper::GetChildHelperCount()
{
    return OwnerObjectLive() ? FButtons->Count() : 0;
}

Integer TqxBarCaptionButtonsAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *AChild)
{
    auto *button = dynamic_cast<TqxBarCaptionButtonAccessibilityHelper *>(AChild);
    if (button == nullptr || !button->OwnerObjectLive() || !OwnerObjectLive()) {
        return -1;
    }
    const Integer index = button->GetCaptionButton()->Index();
    // The inverse of GetChildHelper: button 2 of three gives child 0. A button of another
    // collection is no child and gives -1.
    return button->GetCaptionButton()->Collection() == FButtons ? FButtons->Count() - 1 - index
                                                                : -1;
}

TqcAccessibilityHelper *TqxBarCaptionButtonsAccessibilityHelper::GetParentHelper()
{
    return GetBarObjectHelper(GetBarControl());
}

HWND TqxBarCaptionButtonsAccessibilityHelper::GetOwnerWindow()
{
    return HandleOf(GetBarControl());
}

TRect TqxBarCaptionButtonsAccessibilityHelper::GetScreenRect(Integer)
{
    if (!IsVisible()) {
        return TRect{0, 0, 0, 0};
    }
    // The bounds are relative to the window's corner, so adding the origin turns them into screen
    // coordinates.
    return RectOffsetByPoint(FButtons->GetBoundsRect(), WindowOrigin(GetBarControl()));
}

Cardinal TqxBarCaptionButtonsAccessibilityHelper::GetStateFlags(Integer)
{
    TqxBarControl *window = GetBarControl();
    if (window == nullptr || !IsShown(window)) {
        return STATE_SYSTEM_INVISIBLE;
    }
    // With a parent helper of another kind the flags start from 0 and its extra navigation flag is
    // not consulted.
    auto *parent = dynamic_cast<TCustomqxBarControlAccessibilityHelper *>(GetParentHelper());
    Cardinal flags = parent != nullptr ? parent->GetStateFlags(CHILDID_SELF) : 0;
    // Buttons that have an area are still reported as invisible while the parent's extra
    // navigation flag is set.
    if (FButtons->GetBoundsRect().IsEmpty()
        || (parent != nullptr && parent->GetExtraNavigationFlag())) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    return flags;
}

// --- one caption button ---

TqxBarCaptionButtonAccessibilityHelper::TqxBarCaptionButtonAccessibilityHelper(
    TqxBarCaptionButton *AOwner)
    : TqxBarAccessibilityHelper(AOwner)
    , FButton(AOwner)
{}

TqxBarCaptionButtonsAccessibilityHelper *TqxBarCaptionButtonAccessibilityHelper::ButtonsHelper()
{
    // Null when the parent is not a caption buttons helper; callers then skip their refresh or
    // report no manager.
    return dynamic_cast<TqxBarCaptionButtonsAccessibilityHelper *>(GetParentHelper());
}

TqxBarManager *TqxBarCaptionButtonAccessibilityHelper::GetOwnerBarManager()
{
    TqxBarCaptionButtonsAccessibilityHelper *parent = ButtonsHelper();
    return parent != nullptr ? parent->GetOwnerBarManager() : nullptr;
}

// Carries out the button by keyboard. The selection and the tips are taken down first, so that the
// click acts on a window no longer under navigation.
void TqxBarCaptionButtonAccessibilityHelper::Click()
{
    TqxBarControl *window = OwnerObjectLive() ? FButton->GetBarControl() : nullptr;
    if (window == nullptr) {
        return;
    }
    // Read while the button is known to exist. After navigation has ended only the watched window
    // and this number are used, not the button.
    const Integer index = FButton->Index();
    TqcObjectLinkScope alive(window);
    DoUnselect(nullptr);
    if (TqxBarNavigationController *controller = BarNavigationController()) {
        controller->EndKeyboardNavigation();
    }
    if (alive.Alive()) {
        window->ClickCaptionButton(index);
    }
}

bool TqxBarCaptionButtonAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    if (TqxBarAccessibilityHelper::ProcessNavigationKey(AKey)) {
        return true;
    }
    if (AKey == VK_RETURN || AKey == VK_SPACE) {
        // The key counts as used even if Click found no window.
        Click();
        return true;
    }
    if (AKey == VK_ESCAPE) {
        // Unlike the mark, a caption button handles Escape itself: it gives up the selection and
        // then closes the window, provided that unselecting did not destroy it.
        TqxBarControl *window = OwnerObjectLive() ? FButton->GetBarControl() : nullptr;
        TqcObjectLinkScope alive(window);
        DoUnselect(nullptr);
        if (window != nullptr && alive.Alive()) {
            window->CloseByEscape();
        }
        return true;
    }
    return false;
}

bool TqxBarCaptionButtonAccessibilityHelper::IsOwnNavigationKey(Word AKey)
{
    // The same three keys as for the mark, but here ProcessNavigationKey handles Escape too.
    return AKey == VK_RETURN || AKey == VK_ESCAPE || AKey == VK_SPACE;
}

void TqxBarCaptionButtonAccessibilityHelper::DoSelect(bool ASetFocus)
{
    TqxBarControl *window = OwnerObjectLive() ? FButton->GetBarControl() : nullptr;
    if (window == nullptr) {
        return;
    }
    TqcObjectLinkScope alive(window);
    // The window's selected item is cleared first, for the same reason as with the mark; if that
    // destroys the window, nothing gets selected.
    HoldWindow(window);
    if (!alive.Alive()) {
        return;
    }
    TqxBarAccessibilityHelper::DoSelect(ASetFocus);
    // The flag has to be set before the refresh, which works out the look of the buttons.
    FButton->SetKeyboardSelected(true);
    if (TqxBarCaptionButtonsAccessibilityHelper *parent = ButtonsHelper()) {
        parent->RefreshStates();
    }
}

void TqxBarCaptionButtonAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *ANextSelected)
{
    TqxBarAccessibilityHelper::DoUnselect(ANextSelected);
    // The base class has already given up the selection; with the owner gone there is no look left
    // to update.
    if (!OwnerObjectLive()) {
        return;
    }
    // Cleared before the refresh, so the button does not keep its selected look. Moving to the
    // next button clears this one first and then sets the flag there.
    FButton->SetKeyboardSelected(false);
    TqxBarControl *window = FButton->GetBarControl();
    if (TqxBarCaptionButtonsAccessibilityHelper *parent = ButtonsHelper()) {
        parent->RefreshStates();
    }
    // Comes last, since leaving the menu mode can affect the window that the refresh above still
    // needs.
    LeaveWindow(window, ANextSelected);
}

TqcAccessibilityHelper *TqxBarCaptionButtonAccessibilityHelper::GetParentHelper()
{
    // The owner's collection leads to the parent: the helper belongs to the group of buttons, not
    // directly to the window.
    auto *buttons
        = OwnerObjectLive() ? dynamic_cast<TqxBarCaptionButtons *>(FButton->Collection()) : nullptr;
    return GetBarObjectHelper(buttons);
}

HWND TqxBarCaptionButtonAccessibilityHelper::GetOwnerWindow()
{
    return OwnerObjectLive() ? HandleOf(FButton->GetBarControl()) : nullptr;
}

TRect TqxBarCaptionButtonAccessibilityHelper::GetScreenRect(Integer)
{
    if (!IsVisible()) {
        return TRect{0, 0, 0, 0};
    }
    // Button bounds share the group's coordinates, relative to the window's corner, so the same
    // origin is added.
    return RectOffsetByPoint(FButton->Bounds(), WindowOrigin(FButton->GetBarControl()));
}

Cardinal TqxBarCaptionButtonAccessibilityHelper::GetStateFlags(Integer)
{
    TqxBarCaptionButtonsAccessibilityHelper *parent = OwnerObjectLive() ? ButtonsHelper() : nullptr;
    if (parent == nullptr) {
        return STATE_SYSTEM_INVISIBLE;
    }
    // Whatever hides the whole group hides the button too. A button with empty bounds is hidden on
    // its own.
    Cardinal flags = parent->GetStateFlags(CHILDID_SELF);
    if (FButton->Bounds().IsEmpty()) {
        flags |= STATE_SYSTEM_INVISIBLE;
    }
    return flags;
}

QString TqxBarCaptionButtonAccessibilityHelper::GetAssignedKeyTip()
{
    return OwnerObjectLive() ? FButton->KeyTip() : QString();
}

void TqxBarCaptionButtonAccessibilityHelper::GetKeyTipInfo(TqxBarKeyTipInfo &AInfo)
{
    TqxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    if (AInfo.Visible) {
        const TRect r = GetScreenRect(CHILDID_SELF);
        // The tip is anchored at the middle of the button: left 100 and right 118 give x = 109. An
        // invisible button keeps the base class's placement.
        AInfo.BasePoint = TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
        AInfo.HorzAlign = 2;
        AInfo.VertAlign = 2;
    }
    // A disabled button keeps its tip, and typing it still counts as found, but FindKeyTip then
    // gives no handler to run.
    AInfo.Enabled = OwnerObjectLive() && FButton->Enabled();
}

void TqxBarCaptionButtonAccessibilityHelper::PlaceKeyTip()
{
    // Navigation ends before the click, as in Click, and the owner is tested afterwards because
    // ending it can destroy the button or its window.
    if (TqxBarNavigationController *controller = BarNavigationController()) {
        controller->EndKeyboardNavigation();
    }
    if (OwnerObjectLive()) {
        if (TqxBarControl *window = FButton->GetBarControl()) {
            window->ClickCaptionButton(FButton->Index());
        }
    }
}
