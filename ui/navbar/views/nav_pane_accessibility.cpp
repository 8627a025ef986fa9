/*
 * Gives assistive tools and the keyboard focus a tree of objects for the navigation pane's panels,
 * their entries and their buttons. State flows down from the parent, with the objects adding bits
 * for their own conditions, while bounds are read from the view infos at the time of the request.
 * Collections match their child list to the panel's entry count before answering, and the two
 * panels append one fixed child after the entries. Actions go back through the bar or its
 * controller, so they share the route of ordinary clicks. The creator holds one reference on a
 * child and must drop it through the matching release function.
 */
#include "ui/navbar/views/nav_pane_accessibility.h"

#include "platform/win/virtual_keys.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/views/nav_pane_controller.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <algorithm>

namespace {

// Null when the bar currently runs a controller of another kind; callers then do nothing beyond
// the base action.
TqxNavBarNavigationPaneController *PaneController(TqxNavBarBase *ABar)
{
    return dynamic_cast<TqxNavBarNavigationPaneController *>(ABar->Controller());
}

} // namespace

// --- base ---

TqxNavBarPaneAccessibilityHelper::TqxNavBarPaneAccessibilityHelper(
    TqxNavBarBase *AOwnerControl, TqxNavBarCustomAccessibilityHelper *AParent)
    : TqxNavBarCustomAccessibilityHelper(nullptr, AOwnerControl)
    , FParent(AParent)
{}

Cardinal TqxNavBarPaneAccessibilityHelper::GetStateFlags(Integer AChild)
{
    // With a parent, AChild is ignored and the parent's own state is the starting point. A hidden
    // panel therefore hides its entries and buttons without any code in them.
    return FParent != nullptr ? FParent->GetStateFlags(CHILDID_SELF)
                              : TqxNavBarCustomAccessibilityHelper::GetStateFlags(AChild);
}

bool TqxNavBarPaneAccessibilityHelper::IsEnterOrSpace(Word AKey)
{
    return AKey == VK_RETURN || AKey == VK_SPACE;
}

// --- collections ---

TqxNavBarItemCollectionAccessibilityHelper::~TqxNavBarItemCollectionAccessibilityHelper()
{
    // Uses the fixed count 0 and not SyncItemHelpers, because GetItemCount is pure virtual again
    // once the derived part is destroyed.
    SetItemHelperCount(0);
}

void TqxNavBarItemCollectionAccessibilityHelper::SetItemHelperCount(Integer ACount)
{
    // Helpers are added and removed at the end, so a helper's position stays equal to its entry
    // index. Going from 3 to 5 creates entries 3 and 4; going from 5 to 2 releases 4, 3 and 2. A
    // negative count is treated as 0.
    ACount = std::max(0, ACount);
    while (static_cast<Integer>(FItemHelpers.size()) < ACount) {
        FItemHelpers.push_back(CreatePaneAccessibilityHelper(
            CreateItemHelper(static_cast<Integer>(FItemHelpers.size()))));
    }
    while (static_cast<Integer>(FItemHelpers.size()) > ACount) {
        // The helper leaves the list before it is released, so the list holds no pointer to an
        // object that may already be gone.
        TqxNavBarPaneAccessibilityHelper *helper = FItemHelpers.back();
        FItemHelpers.pop_back();
        ReleasePaneAccessibilityHelper(helper);
    }
}

Integer TqxNavBarItemCollectionAccessibilityHelper::ItemHelperCount()
{
    SyncItemHelpers();
    return static_cast<Integer>(FItemHelpers.size());
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarItemCollectionAccessibilityHelper::ItemHelper(Integer AIndex)
{
    // Syncing first may release helpers past the current count, so a pointer from an earlier call
    // is not kept alive by the list. An index outside the range gives null.
    SyncItemHelpers();
    return AIndex >= 0 && AIndex < static_cast<Integer>(FItemHelpers.size())
               ? FItemHelpers[std::size_t(AIndex)]
               : nullptr;
}

// The index is a position and not a tie to a particular group or link: if the entries are
// reordered, the same object describes whatever now stands at that place.
TqxNavBarItemCollectionItemAccessibilityHelper::TqxNavBarItemCollectionItemAccessibilityHelper(
    TqxNavBarBase *AOwnerControl, TqxNavBarCustomAccessibilityHelper *AParent, Integer AEntryIndex)
    : TqxNavBarPaneAccessibilityHelper(AOwnerControl, AParent)
    , FEntryIndex(AEntryIndex)
{}

// --- overflow panel ---

TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::
    TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper(
        TqxNavBarOverflowPanelViewInfo *APanel, TqxNavBarCustomAccessibilityHelper *AParent)
    : TqxNavBarItemCollectionAccessibilityHelper(APanel->NavBar(), AParent)
    , FPanel(APanel)
{}

TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::
    ~TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper()
{
    // The children keep a plain pointer to this object and cast it to this class, so they are
    // released here, before this part of the object is destroyed.
    ReleasePaneAccessibilityHelper(FSign);
    SetItemHelperCount(0);
}

Integer TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetItemCount()
{
    // FPanel is not owned and is left alone once the owner is gone. The count of 0 then makes the
    // next sync release the entry helpers.
    return OwnerObjectLive() ? FPanel->Count() : 0;
}

Cardinal TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionAccessibilityHelper::GetStateFlags(AChild);
    // The entries and the sign start from this state, so hiding the panel hides them too.
    if (!OwnerControl()->OptionsView()->ShowOverflowPanel()) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetBounds()
{
    return FPanel->Rect;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::SignHelper()
{
    // Created on first request and then kept, so callers get the same object for as long as the
    // panel's helper lives.
    if (FSign == nullptr) {
        FSign = CreatePaneAccessibilityHelper(
            new TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper(OwnerControl(), this));
    }
    return FSign;
}

TqcAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetOwnChild(Integer AIndex)
{
    // The sign's index follows the entry count: with 4 entries, 0 to 3 are the entries and 4 is
    // the sign. Anything beyond that falls through to ItemHelper and gives null.
    if (AIndex == ItemHelperCount()) {
        return SignHelper();
    }
    return ItemHelper(AIndex);
}

Integer TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::GetOwnChildCount()
{
    // The sign counts even when the panel has no entries.
    return ItemHelperCount() + 1;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper::CreateItemHelper(Integer AEntryIndex)
{
    return new TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper(
        OwnerControl(), this, AEntryIndex);
}

TqxNavBarOverflowPanelViewInfo *TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::Panel()
{
    // The cast holds because CreateItemHelper passes the overflow panel's helper as the parent.
    return static_cast<TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *>(Parent())
        ->Panel();
}

Cardinal TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionItemAccessibilityHelper::GetStateFlags(AChild);
    // The panel may list more entries than it has room to show. With 6 entries and a
    // VisibleItemCount of 4, entries 4 and 5 stay in the tree but are marked invisible.
    if (EntryIndex() >= Panel()->VisibleItemCount) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::GetBounds()
{
    // A helper can outlive its entry until the next sync, so the index is checked and a vanished
    // entry reports an empty rectangle.
    return EntryIndex() < Panel()->Count() ? Panel()->Items(EntryIndex()).ButtonRect : TRect{};
}

void TqxNavBarNavigationPaneOverflowPanelItemAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction(AKey);
    // Checked again here for the same reason. The group then gets the call for a mouse release on
    // it, so the key acts like a click on the button.
    if (EntryIndex() < Panel()->Count()) {
        OwnerControl()->DoGroupMouseUp(Panel()->Items(EntryIndex()).Group);
    }
}

TRect TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::GetBounds()
{
    return static_cast<TqxNavBarNavigationPaneOverflowPanelAccessibilityHelper *>(Parent())
        ->Panel()
        ->SignRect;
}

void TqxNavBarNavigationPaneOverflowPanelSignAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction(AKey);
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        // The menu opens at the centre of the sign, converted from client to screen coordinates. A
        // sign from 180 to 200 across gives a client X of 190.
        const TRect r = GetBounds();
        controller->PopupCustomizeMenu(
            OwnerControl()->ClientToScreen({(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}));
    }
}

// --- the active group's button and the header sign ---

TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::
    TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarCustomAccessibilityHelper *AParent)
    : TqxNavBarPaneAccessibilityHelper(AViewInfo->NavBar(), AParent)
    , FViewInfo(AViewInfo)
{}

Cardinal
TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarPaneAccessibilityHelper::GetStateFlags(AChild);
    TqxNavBarBase *bar = OwnerControl();
    TqxNavBarGroup *active = bar->GetActiveGroup();
    // All four conditions are needed: an active group, visible itself, captions switched on, and a
    // button laid out for it. If one fails, the object is both invisible and unavailable.
    const bool shown = active != nullptr && active->Visible()
                       && bar->OptionsView()->ShowGroupCaptions()
                       && FViewInfo->GetActiveGroupButton() != nullptr;
    if (!shown) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    }
    return state;
}

TqxNavBarCustomAccessibilityHelper *
TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetFocusPartner()
{
    // The active group is asked for at each call, so the partner follows a change of group.
    TqxNavBarGroup *active = OwnerControl()->GetActiveGroup();
    return active != nullptr && IsVisible() ? active->GetCaptionPanelAccessibilityHelper()
                                            : nullptr;
}

TRect TqxNavBarNavigationPaneActiveGroupCaptionPanelAccessibilityHelper::GetBounds()
{
    // The layout may have no button for the active group; the bounds are then empty, in step with
    // the invisible state above.
    TqxNavBarGroupViewInfo *button = FViewInfo->GetActiveGroupButton();
    return button != nullptr ? button->Bounds : TRect{};
}

TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::
    TqxNavBarNavigationPaneHeaderSignAccessibilityHelper(
        TqxNavBarNavigationPaneViewInfo *AViewInfo, TqxNavBarCustomAccessibilityHelper *AParent)
    : TqxNavBarPaneAccessibilityHelper(AViewInfo->NavBar(), AParent)
    , FViewInfo(AViewInfo)
{}

Cardinal TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarPaneAccessibilityHelper::GetStateFlags(AChild);
    // A pane that cannot collapse offers nothing to click, so the sign is reported as unavailable
    // as well as hidden.
    if (!OwnerControl()->OptionsBehavior()->NavigationPane()->Collapsible()) {
        state |= STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_UNAVAILABLE;
    }
    return state;
}

TRect TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::GetBounds()
{
    return FViewInfo->HeaderSignRect;
}

void TqxNavBarNavigationPaneHeaderSignAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction(AKey);
    // One action serves both directions: it collapses an open pane and expands a collapsed one.
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        controller->ToggleCollapsed();
    }
}

// --- item panel ---

TqxNavBarItemPanelAccessibilityHelper::TqxNavBarItemPanelAccessibilityHelper(
    TqxNavBarItemPanelViewInfo *APanel, TqxNavBarCustomAccessibilityHelper *AParent)
    : TqxNavBarItemCollectionAccessibilityHelper(APanel->NavBar(), AParent)
    , FPanel(APanel)
{}

TqxNavBarItemPanelAccessibilityHelper::~TqxNavBarItemPanelAccessibilityHelper()
{
    // Released in this destructor for the same reason as the overflow panel's children: they cast
    // their parent to this class.
    ReleasePaneAccessibilityHelper(FCollapseBar);
    SetItemHelperCount(0);
}

Integer TqxNavBarItemPanelAccessibilityHelper::GetItemCount()
{
    // As in the overflow panel, the panel pointer is not followed after the owner is gone.
    return OwnerObjectLive() ? FPanel->Count() : 0;
}

Cardinal TqxNavBarItemPanelAccessibilityHelper::GetStateFlags(Integer AChild)
{
    Cardinal state = TqxNavBarItemCollectionAccessibilityHelper::GetStateFlags(AChild);
    // The strip stands in for the pane's content while it is collapsed. Its entries add no state
    // of their own, so their visibility follows this bit and the parent's.
    if (!OwnerControl()->OptionsBehavior()->NavigationPane()->Collapsed()) {
        state |= STATE_SYSTEM_INVISIBLE;
    }
    return state;
}

TRect TqxNavBarItemPanelAccessibilityHelper::GetBounds()
{
    return FPanel->Rect;
}

TqxNavBarPaneAccessibilityHelper *TqxNavBarItemPanelAccessibilityHelper::CollapseBarHelper()
{
    if (FCollapseBar == nullptr) {
        FCollapseBar = CreatePaneAccessibilityHelper(
            new TqxNavBarItemPanelCollapseBarAccessibilityHelper(OwnerControl(), this));
    }
    return FCollapseBar;
}

TqcAccessibilityHelper *TqxNavBarItemPanelAccessibilityHelper::GetOwnChild(Integer AIndex)
{
    // The collapse bar sits directly after the last entry, so its index moves when the number of
    // entries changes; with no entries it is child 0.
    if (AIndex == ItemHelperCount()) {
        return CollapseBarHelper();
    }
    return ItemHelper(AIndex);
}

Integer TqxNavBarItemPanelAccessibilityHelper::GetOwnChildCount()
{
    return ItemHelperCount() + 1;
}

TqxNavBarPaneAccessibilityHelper *
TqxNavBarItemPanelAccessibilityHelper::CreateItemHelper(Integer AEntryIndex)
{
    // Passing this object as the parent is what makes the casts in the entry's methods valid.
    return new TqxNavBarItemPanelItemAccessibilityHelper(OwnerControl(), this, AEntryIndex);
}

TRect TqxNavBarItemPanelCollapseBarAccessibilityHelper::GetBounds()
{
    return static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel()->CollapseBarRect;
}

void TqxNavBarItemPanelCollapseBarAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction(AKey);
    // Opens the collapsed pane's content as a popup; the pane itself is not expanded by this call.
    if (TqxNavBarNavigationPaneController *controller = PaneController(OwnerControl())) {
        controller->ShowPopup();
    }
}

TRect TqxNavBarItemPanelItemAccessibilityHelper::GetBounds()
{
    TqxNavBarItemPanelViewInfo *panel
        = static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel();
    // An entry that has gone since the last sync gives an empty rectangle and not a read past the
    // list.
    return EntryIndex() < panel->Count() ? panel->Items(EntryIndex()).ItemRect : TRect{};
}

void TqxNavBarItemPanelItemAccessibilityHelper::ExecuteAction(Word AKey)
{
    TqxNavBarPaneAccessibilityHelper::ExecuteAction(AKey);
    TqxNavBarItemPanelViewInfo *panel
        = static_cast<TqxNavBarItemPanelAccessibilityHelper *>(Parent())->Panel();
    // The link is taken from the panel at the moment of the action and sent through the
    // controller's own click handling; a stale index does nothing.
    if (EntryIndex() < panel->Count()) {
        OwnerControl()->Controller()->DoLinkClick(OwnerControl(), panel->Items(EntryIndex()).Link);
    }
}
