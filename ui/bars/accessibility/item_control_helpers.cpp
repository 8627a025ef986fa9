// The helpers of item controls, and the table that gives every bar object its helper.

#include "platform/fw/actions/shortcuts.h"
#include "platform/win/virtual_keys.h"
#include "ui/bars/accessibility/app_menu_helper.h"
#include "ui/bars/accessibility/bar_control_helpers.h"
#include "ui/bars/accessibility/navigation_controller.h"
#include "ui/bars/accessibility/toolbar_part_helpers.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/extra_pane.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/in_place_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/object_links.h"

#include <unordered_map>

namespace {

/// An edit or combo item: its key tip ends the keyboard navigation and puts the focus in the
/// edit, so that typing goes there.
class TqxBarWinControlAccessibilityHelper : public TqxBarItemControlAccessibilityHelper
{
public:
    // AOwner goes on to the item helper's constructor, which takes any item control; PlaceKeyTip
    // later casts it back, and that holds because only a TqxBarWinControl can be passed in here.
    explicit TqxBarWinControlAccessibilityHelper(TqxBarWinControl *AOwner)
        : TqxBarItemControlAccessibilityHelper(AOwner)
    {}

    // RunKeyTipAction reads this when the tip has no visible place: with true it reports the
    // action as not supported through the window's helper instead of calling PlaceKeyTip.
    bool ForwardsKeyTip() override { return true; }
    void PlaceKeyTip() override
    {
        if (TqxBarNavigationController *controller = BarNavigationController()) {
            controller->EndKeyboardNavigation();
        }
        // The owner is checked after the navigation has ended, not before, so a control that goes
        // away in that step is not touched.
        if (!OwnerObjectLive()) {
            return;
        }
        auto *control = static_cast<TqxBarWinControl *>(GetItemControl());
        // Selecting the control may free it, so the focus is set only if the link still finds it
        // alive afterwards.
        TqcObjectLinkScope alive(control);
        if (TCustomqxBarControl *window = control->BarControl()) {
            window->SetSelectedControl(control);
        }
        if (alive.Alive()) {
            control->SetFocused(true);
        }
    }
};

// Keyed by object address, with one reference held per entry: GetBarObjectHelper adds it and
// ReleaseObjectHelper gives it back. An object has to be released before its memory is reused, or
// a new object at the same address would be handed the old helper.
std::unordered_map<TObject *, TqxBarAccessibilityHelper *> &HelperTable()
{
    static std::unordered_map<TObject *, TqxBarAccessibilityHelper *> table;
    return table;
}

// Picks the helper class by run-time type and returns it without a table reference, or null when
// no class fits. Narrow types are tested before the wide ones they derive from: an edit tested
// after TqxBarItemControl would get the plain item helper and lose its way of taking the focus by
// key tip. A new control type belongs above its base.
TqxBarAccessibilityHelper *MakeHelper(TObject *AObject)
{
    if (auto *site = dynamic_cast<IqxBarDockSiteView *>(AObject)) {
        // The kind of site is read from the object behind the view, while the helper is made for
        // AObject itself, which is also the table's key.
        if (dynamic_cast<TqxBarExtraPaneDockControl *>(site->GetDockSiteObject()) != nullptr) {
            return new TqxBarExtraPaneDockControlAccessibilityHelper(AObject, site);
        }
        return new TqxDockControlAccessibilityHelper(AObject, site);
    }
    if (auto *window = dynamic_cast<TCustomqxBarControl *>(AObject)) {
        // A window on its way out gets no new helper. Nothing is stored for it then, so callers
        // must be ready for null even for a real bar window.
        if (window->IsBarDestroying()) {
            return nullptr;
        }
        if (auto *appMenu = dynamic_cast<TqxBarApplicationMenuControl *>(window)) {
            return new TqxBarApplicationMenuControlAccessibilityHelper(appMenu);
        }
        if (auto *pane = dynamic_cast<TqxBarExtraPaneControl *>(window)) {
            return new TqxBarExtraPaneControlAccessibilityHelper(pane);
        }
        if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
            return new TqxBarSubMenuControlAccessibilityHelper(menu);
        }
        if (auto *toolbar = dynamic_cast<TqxBarControl *>(window)) {
            return new TqxBarControlAccessibilityHelper(toolbar);
        }
        return new TCustomqxBarControlAccessibilityHelper(window);
    }
    if (auto *buttons = dynamic_cast<TqxBarCaptionButtons *>(AObject)) {
        return new TqxBarCaptionButtonsAccessibilityHelper(buttons);
    }
    if (auto *button = dynamic_cast<TqxBarCaptionButton *>(AObject)) {
        return new TqxBarCaptionButtonAccessibilityHelper(button);
    }
    if (auto *inPlace = dynamic_cast<TqxBarInPlaceSubItemControl *>(AObject)) {
        return new TqxBarInPlaceSubItemControlAccessibilityHelper(inPlace);
    }
    if (auto *subItem = dynamic_cast<TqxBarSubItemControl *>(AObject)) {
        return new TqxBarSubItemControlAccessibilityHelper(subItem);
    }
    if (auto *button = dynamic_cast<TqxBarButtonControl *>(AObject)) {
        return new TqxBarButtonControlAccessibilityHelper(button);
    }
    if (auto *buttonLike = dynamic_cast<TqxBarButtonLikeControl *>(AObject)) {
        return new TqxBarButtonLikeControlAccessibilityHelper(buttonLike);
    }
    if (auto *edit = dynamic_cast<TqxBarWinControl *>(AObject)) {
        return new TqxBarWinControlAccessibilityHelper(edit);
    }
    if (auto *control = dynamic_cast<TqxBarItemControl *>(AObject)) {
        return new TqxBarItemControlAccessibilityHelper(control);
    }
    return nullptr;
}

/// Where Alt and F10 start: the main menu's window. A manager without one has no root, so the keys
/// go on to the windows around its form (an MDI child's menu merged into the frame's, say).
TqxBarAccessibilityHelper *ManagerRootHelper(TqxBarManager *AManager)
{
    TqxBar *mainMenu = AManager->GetMainMenuBar();
    if (mainMenu != nullptr && mainMenu->Control() != nullptr) {
        return GetBarObjectHelper(mainMenu->Control());
    }
    return nullptr;
}

/// What the bar objects reach of their helpers.
class TqxBarObjectHelpers final : public IqxBarObjectHelpers
{
public:
    // The toolbar mark's helper is let go first and in every case, because it is kept apart from
    // this table and may exist when the window itself has no entry.
    void ReleaseObjectHelper(TObject *AObject) override
    {
        ReleaseToolbarMarkHelper(AObject);
        auto &table = HelperTable();
        auto found = table.find(AObject);
        if (found == table.end()) {
            return;
        }
        TqxBarAccessibilityHelper *helper = found->second;
        // The entry goes first, so a lookup made while the helper is being detached cannot find
        // it. Release comes last because it may drop the final reference, after which the helper
        // must not be touched.
        table.erase(found);
        helper->DetachOwnerObject();
        helper->Release();
    }

    bool IsMarkNavigationSelected(TObject *AWindow) override
    {
        TqxBarControlMarkAccessibilityHelper *helper
            = FindToolbarMarkHelper(dynamic_cast<TqxBarControl *>(AWindow));
        return helper != nullptr && helper->IsNavigationSelected();
    }
};

} // namespace

// May be called repeatedly: the object is made on the first call, and later calls set the same one
// again.
void InstallBarObjectHelpers()
{
    // Never freed: bar objects destroyed while the program ends still let their helpers go.
    static auto *helpers = new TqxBarObjectHelpers;
    SetBarObjectHelpers(helpers);
}

// Gives the same helper for an object each time until that object is released. The reference
// belongs to the table, so a caller that goes on using the helper across code which may destroy
// the object needs its own TqxBarHelperHold. The result is null for a null object and for one
// MakeHelper has no class for.
TqxBarAccessibilityHelper *GetBarObjectHelper(TObject *AObject)
{
    if (AObject == nullptr) {
        return nullptr;
    }
    // The release hook is set before any entry is made; without it a bar object that dies would
    // leave its entry behind under a dead address.
    InstallBarObjectHelpers();
    auto &table = HelperTable();
    auto found = table.find(AObject);
    if (found != table.end()) {
        return found->second;
    }
    // A null result is not stored, so the next call for the same object tries again.
    TqxBarAccessibilityHelper *helper = MakeHelper(AObject);
    if (helper != nullptr) {
        helper->AddRef();
        table.emplace(AObject, helper);
    }
    return helper;
}

// Connects the navigation to this table in both directions it needs: from a bar window to its
// helper, and from a manager to the helper where the keys start.
void InstallBarAccessibilityHelpers()
{
    SetBarWindowHelperResolver(&GetBarObjectHelper);
    SetBarRootHelperResolver(&ManagerRootHelper);
    InstallBarObjectHelpers();
}

// --- item controls ---

TqxBarItemControlAccessibilityHelper::TqxBarItemControlAccessibilityHelper(
    TqxBarItemControl *AOwner)
    : TqxBarAccessibilityHelper(AOwner)
    , FControl(AOwner)
{}

// Null once the control is gone or while it stands on no window, so each caller tests the result.
// The lookup makes the window's helper if it has none yet.
TCustomqxBarControlAccessibilityHelper *TqxBarItemControlAccessibilityHelper::BarHelper()
{
    if (!OwnerObjectLive() || FControl->BarControl() == nullptr) {
        return nullptr;
    }
    return dynamic_cast<TCustomqxBarControlAccessibilityHelper *>(
        GetBarObjectHelper(FControl->BarControl()));
}

// The letters lie side by side, so one range covers Ctrl+A to Ctrl+Z. A plain letter falls below
// it, and a further modifier bit above Ctrl takes the value past its end.
bool TqxBarItemControlAccessibilityHelper::IsCtrlLetterShortCut(TShortCut AShortCut)
{
    return AShortCut >= (scCtrl | 'A') && AShortCut <= (scCtrl | 'Z');
}

// The low byte is the key code: Ctrl+C is scCtrl | 0x43 and gives 'C'. Call it only after
// IsCtrlLetterShortCut has agreed, since other keys give a misleading character; F5 has code 0x74,
// which would read as 't'.
QChar TqxBarItemControlAccessibilityHelper::GetShortCutLetter(TShortCut AShortCut)
{
    return QChar(AShortCut & 0xFF);
}

TqxBarManager *TqxBarItemControlAccessibilityHelper::GetOwnerBarManager()
{
    if (!OwnerObjectLive()) {
        return nullptr;
    }
    return FControl->BarControl() != nullptr ? FControl->BarControl()->GetBarManager() : nullptr;
}

// An item does not know the layout around it, so the window's helper searches from this control in
// the given direction.
TqxBarAccessibilityHelper *TqxBarItemControlAccessibilityHelper::FindNeighbour(Integer ADirection)
{
    TCustomqxBarControlAccessibilityHelper *bar = BarHelper();
    return bar != nullptr ? bar->FindItemNeighbour(FControl, ADirection) : nullptr;
}

// The base class has the first turn and the window's helper the second. AKey is passed by
// reference, so either may change it for the caller; a menu's helper turns Tab into an arrow, for
// one.
bool TqxBarItemControlAccessibilityHelper::ProcessNavigationKey(Word &AKey)
{
    if (TqxBarAccessibilityHelper::ProcessNavigationKey(AKey)) {
        return true;
    }
    TCustomqxBarControlAccessibilityHelper *bar = BarHelper();
    // Handling the key can close the window and release its helper, so the helper is held until
    // its method has returned.
    TqxBarHelperHold hold(bar);
    return bar != nullptr && bar->ProcessNavigationKey(AKey);
}

bool TqxBarItemControlAccessibilityHelper::IsOwnNavigationKey(Word AKey)
{
    TCustomqxBarControlAccessibilityHelper *bar = BarHelper();
    return bar != nullptr && bar->IsOwnNavigationKey(AKey);
}

// Selects the control in its window and, if a drop-down was open there, opens the control's own
// too, so that moving along a menu bar shows one menu after another. The open state is read before
// the selection changes, because the change may close the old drop-down.
void TqxBarItemControlAccessibilityHelper::DoSelect(bool ASetFocus)
{
    TCustomqxBarControl *bar = OwnerObjectLive() ? FControl->BarControl() : nullptr;
    if (bar == nullptr) {
        return;
    }
    // A window whose drop-down was open keeps the chain open on the newly selected entry.
    const bool chainOpen = bar->ChildBar() != nullptr || bar->IsDowned();
    TqcObjectLinkScope alive(FControl);
    // In an active window only the selection moves; an inactive one has to take the bar focus
    // together with the control.
    if (bar->IsActive()) {
        bar->SetSelectedControl(FControl);
    } else {
        bar->BarGetFocus(FControl);
    }
    // Selecting may free the control or leave the selection on something else; in either case
    // there is nothing left to open.
    if (!alive.Alive() || bar->GetSelectedControl() != FControl) {
        return;
    }
    // Behaviour flag 4 keeps the drop-down closed while the selection passes over it, unless the
    // caller asked for the focus.
    if (FControl->IsDropDown() && !FControl->IsDroppedDown() && chainOpen
        && (ASetFocus || (bar->GetBehaviorFlags() & 4) == 0)) {
        FControl->OpenByKey();
    }
}

// Clears the window's selection only when the navigation leaves the window. A move to another item
// of the same window leaves it alone, as the next item's DoSelect replaces it.
void TqxBarItemControlAccessibilityHelper::DoUnselect(TqxBarAccessibilityHelper *ANextSelected)
{
    TqxBarAccessibilityHelper::DoUnselect(ANextSelected);
    auto *next = dynamic_cast<TqxBarItemControlAccessibilityHelper *>(ANextSelected);
    if (next != nullptr && next->OwnerObjectLive() && OwnerObjectLive()
        && next->GetItemControl()->BarControl() == FControl->BarControl()) {
        return;
    }
    // The mark and the caption buttons of a toolbar keep its menu mode as well.
    if (OwnerObjectLive() && IsToolbarPartHelper(ANextSelected, FControl->BarControl())) {
        return;
    }
    // The call works by its side effect, not by a result: in a menu's helper it sets the window's
    // selected control to null.
    if (TCustomqxBarControlAccessibilityHelper *bar = BarHelper()) {
        bar->GetFocusedItemControl();
    }
}

TqcAccessibilityHelper *TqxBarItemControlAccessibilityHelper::GetParentHelper()
{
    return BarHelper();
}

HWND TqxBarItemControlAccessibilityHelper::GetOwnerWindow()
{
    TCustomqxBarControl *bar = OwnerObjectLive() ? FControl->BarControl() : nullptr;
    return bar != nullptr && bar->HandleAllocated() ? bar->WindowHandle() : nullptr;
}

// The item's rectangle is relative to the window's client area, so the client origin's screen
// position is added. With the origin at (300, 200), an item at {10, 2, 60, 24} comes out as {310,
// 202, 360, 224}. A hidden item gives an empty rectangle.
TRect TqxBarItemControlAccessibilityHelper::GetScreenRect(Integer)
{
    if (!IsVisible()) {
        return TRect{0, 0, 0, 0};
    }
    const TRect rect = FControl->GetItemRect();
    const TPoint origin = FControl->BarControl()->ClientToScreen(TPoint{0, 0});
    return TRect{
        rect.Left + origin.X, rect.Top + origin.Y, rect.Right + origin.X, rect.Bottom + origin.Y};
}

bool TqxBarItemControlAccessibilityHelper::IsSelectable()
{
    return IsVisible() && FControl->CanSelect();
}

// The answer comes from the window alone: an item counts as invisible when it has no window
// helper, when that window is hidden, or while the window's extra navigation flag is set.
Cardinal TqxBarItemControlAccessibilityHelper::GetStateFlags(Integer)
{
    TCustomqxBarControlAccessibilityHelper *bar = BarHelper();
    if (bar == nullptr || !bar->IsVisible() || bar->GetExtraNavigationFlag()) {
        return STATE_SYSTEM_INVISIBLE;
    }
    return 0;
}

QString TqxBarItemControlAccessibilityHelper::GetAssignedKeyTip()
{
    TqxBarItem *item
        = OwnerObjectLive() && FControl->Link() != nullptr ? FControl->Link()->Item() : nullptr;
    return item != nullptr ? item->KeyTip : QString();
}

// The letter of a Ctrl shortcut wins over the caption's accelerator, so an item with Ctrl+S gets
// "S" whatever its caption marks. "Y" is the last resort, and several items may share it.
QString TqxBarItemControlAccessibilityHelper::GetDefaultKeyTip()
{
    if (!OwnerObjectLive()) {
        return QStringLiteral("Y");
    }
    const TShortCut shortCut = FControl->GetShortCut();
    if (IsCtrlLetterShortCut(shortCut)) {
        return QString(GetShortCutLetter(shortCut));
    }
    QString caption = FControl->GetCaption();
    const Integer position = FindAccelCharPos(caption, false);
    // Positions count from 1, so position 1 in "open" reads at(0) and gives "O". The test keeps a
    // missing mark, or one beyond the text, away from at().
    if (position > 0 && position <= caption.size()) {
        return QString(caption.at(position - 1)).toUpper();
    }
    return QStringLiteral("Y");
}

// A visible tip is placed by the window's helper, which knows the layout. A tip without a place
// gets an action instead, and that action holds a bare pointer to this helper, so it may run only
// while the helper lives.
void TqxBarItemControlAccessibilityHelper::GetKeyTipInfo(TqxBarKeyTipInfo &AInfo)
{
    TqxBarAccessibilityHelper::GetKeyTipInfo(AInfo);
    if (AInfo.Visible) {
        if (TCustomqxBarControlAccessibilityHelper *bar = BarHelper()) {
            bar->GetItemKeyTipPosition(FControl, AInfo.BasePoint, AInfo.HorzAlign, AInfo.VertAlign);
        }
    } else {
        AInfo.OnExecute = [this](void *) { RunKeyTipAction(); };
    }
    AInfo.Enabled = OwnerObjectLive() && FControl->GetEnabled();
}

void TqxBarItemControlAccessibilityHelper::RunKeyTipAction()
{
    if (ForwardsKeyTip()) {
        // The hidden control's twin lives in a window this library never makes.
        if (TCustomqxBarControlAccessibilityHelper *bar = BarHelper()) {
            bar->RaiseNotSupported();
        }
        return;
    }
    PlaceKeyTip();
}

// --- button-like controls ---

void TqxBarButtonLikeControlAccessibilityHelper::PlaceKeyTip()
{
    // The subclass decides: a control that opens a drop-down leads on to the next level of tips,
    // while any other runs its command and ends the navigation.
    if (OpensByKeyTip()) {
        OpenAndShowKeyTips();
    } else {
        ClickByKeyTip();
    }
}

void TqxBarButtonLikeControlAccessibilityHelper::ClickByKeyTip()
{
    if (TqxBarNavigationController *controller = BarNavigationController()) {
        controller->EndKeyboardNavigation();
    }
    if (!OwnerObjectLive()) {
        return;
    }
    TqxBarItemControl *control = GetItemControl();
    TqxBarItem *item = control->Link() != nullptr ? control->Link()->Item() : nullptr;
    // The flag is switched off for the length of the click and put back afterwards. The command
    // may free the item, so it has its own link and the old value is written only if the item
    // survived.
    const bool unclick = item != nullptr && item->UnclickAfterDoing();
    TqcObjectLinkScope itemAlive(item);
    if (item != nullptr) {
        item->SetUnclickAfterDoing(false);
    }
    control->ClickControl(false);
    if (item != nullptr && itemAlive.Alive()) {
        item->SetUnclickAfterDoing(unclick);
    }
}

void TqxBarButtonLikeControlAccessibilityHelper::OpenAndShowKeyTips()
{
    TqxBarNavigationController *controller = BarNavigationController();
    if (controller == nullptr) {
        return;
    }
    // Opening may free the control and with it the table's reference, so this hold keeps the
    // members used below valid until the end.
    TqxBarHelperHold hold(this);
    controller->ChangeSelection(false, this, nullptr);
    // If the drop-down does not open, the tips stay as they are.
    if (OwnerObjectLive() && OpenByKeyTip()) {
        controller->ShowKeyTips(nullptr, QString());
        // The active window is asked for only now, after the opening, so the new tips belong to
        // the drop-down and not to the window this control stands on.
        controller->ShowKeyTips(GetBarObjectHelper(GetActiveBarControl()), QString());
    }
}

bool TqxBarButtonControlAccessibilityHelper::OpensByKeyTip()
{
    auto *button = OwnerObjectLive() && GetItemControl()->Link() != nullptr
                       ? dynamic_cast<TqxBarButton *>(GetItemControl()->Link()->Item())
                       : nullptr;
    // Only a button of the drop-down style opens; one without a link or with another kind of item
    // is clicked.
    return button != nullptr && button->IsDropDownStyle();
}

bool TqxBarButtonControlAccessibilityHelper::OpenByKeyTip()
{
    auto *control = static_cast<TqxBarButtonLikeControl *>(GetItemControl());
    // This helper goes with its control: only the link may be asked afterwards.
    const TqcObjectLinkScope alive(control);
    control->DropDownByKey();
    // A control freed while opening counts as not opened; the order of the two tests keeps
    // IsDroppedDown off a dead object.
    return alive.Alive() && control->IsDroppedDown();
}

bool TqxBarSubItemControlAccessibilityHelper::OpenByKeyTip()
{
    TqxBarItemControl *control = GetItemControl();
    // Opening may rebuild the window and free the control with this helper.
    const TqcObjectLinkScope alive(control);
    control->OpenByKey();
    return alive.Alive() && control->IsDroppedDown();
}

bool TqxBarInPlaceSubItemControlAccessibilityHelper::OpenByKeyTip()
{
    TqxBarItemControl *control = GetItemControl();
    TCustomqxBarControl *window = control->BarControl();
    // Read before the opening, because afterwards neither the control nor its window may be asked.
    const bool inMenu = window != nullptr && window->GetBarControlKind() == bckSubMenu;
    // In a menu the item expands in place, which rebuilds the menu: this helper may be gone.
    const bool opened = TqxBarSubItemControlAccessibilityHelper::OpenByKeyTip();
    // In a menu the rebuild can free the control, and the base method then reports false although
    // the item did expand. Such a case still counts as opened, so the tips of the rebuilt menu are
    // shown.
    return opened || inMenu;
}
