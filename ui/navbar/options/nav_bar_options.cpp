/*
 * Carries changes of the bar's settings through to the host interface. Setters with a repaint
 * effect compare first, store second and call the host last, so setting an unchanged value costs
 * nothing. Each Assign casts its source to its own class and leaves any other source, null
 * included, to the base class. The behaviour object forwards copying to its three parts, while the
 * view and image objects copy through their own setters, so clamping and change reports work as
 * they do for a single edit. Image lists report through change links into one OnChange event
 * instead of the host.
 */
#include "ui/navbar/options/nav_bar_options.h"

#include "platform/fw/controls/control.h"
#include "platform/fw/graphics/cursors.h"
#include "ui/common/graphics/drawing.h"
#include "ui/navbar/texts/nav_bar_texts.h"

#include <algorithm>

// The owner is asked from the host on each call. The three behaviour parts therefore also name the
// bar's control as owner, not the TqxNavBarBehaviorOptions object that holds them.
TPersistent *TqxNavBarPersistent::GetOwner() const
{
    return FNavBar->OptionsControl();
}

// --- cursors ---

TqxNavBarCursors::TqxNavBarCursors(IqxNavBarOptionsHost *ANavBar)
    : TqxNavBarPersistent(ANavBar)
    , FDragCopyCursor(qxcrDragCopy)
    , FHotTrackedGroupCursor(crDefault)
    , FHotTrackedLinkCursor(qxcrLinks)
{
    // The control itself stores the drag cursor, so this default is written there and not into a
    // field. The host must already be able to return its control when this object is built.
    ANavBar->OptionsControl()->SetDragCursor(qxcrDrag);
}

TCursor TqxNavBarCursors::Cursor() const
{
    return NavBar()->OptionsControl()->Cursor();
}

void TqxNavBarCursors::SetCursor(TCursor Value)
{
    NavBar()->OptionsControl()->SetCursor(Value);
}

TCursor TqxNavBarCursors::DragCursor() const
{
    return NavBar()->OptionsControl()->DragCursor();
}

void TqxNavBarCursors::SetDragCursor(TCursor Value)
{
    NavBar()->OptionsControl()->SetDragCursor(Value);
}

void TqxNavBarCursors::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarCursors *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    // These two values belong to the controls: the getters read the source bar's control and the
    // setters write this bar's. The other three cursors are fields of the option objects.
    SetCursor(source->Cursor());
    SetDragCursor(source->DragCursor());
    FDragCopyCursor = source->FDragCopyCursor;
    FHotTrackedGroupCursor = source->FHotTrackedGroupCursor;
    FHotTrackedLinkCursor = source->FHotTrackedLinkCursor;
}

// --- custom draw ---

void TqxNavBarCustomDrawEvents::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarCustomDrawEvents *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    // Handlers are copied one by one, so one that is empty in the source also empties the handler
    // here.
    Background = source->Background;
    BottomScrollButton = source->BottomScrollButton;
    TopScrollButton = source->TopScrollButton;
    GroupCaption = source->GroupCaption;
    GroupClientBackground = source->GroupClientBackground;
    GroupClientForeground = source->GroupClientForeground;
    GroupHint = source->GroupHint;
    Link = source->Link;
    LinkHint = source->LinkHint;
    NavigationPaneHeader = source->NavigationPaneHeader;
    NavigationPaneSplitter = source->NavigationPaneSplitter;
    NavigationPaneOverflowPanel = source->NavigationPaneOverflowPanel;
    NavigationPaneOverflowPanelHint = source->NavigationPaneOverflowPanelHint;
}

// --- behaviour ---

void TqxNavBarCommonBehaviorOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarCommonBehaviorOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    DragDropFlags = source->DragDropFlags;
    ShowGroupsHint = source->ShowGroupsHint;
    ShowLinksHint = source->ShowLinksHint;
}

// Turning the setting on or off also decides the collapsed state anew, from the control's present
// width.
void TqxNavBarNavigationPaneBehaviorOptions::SetCollapsible(bool Value)
{
    if (FCollapsible == Value) {
        return;
    }
    // The flag has to be stored before SetCollapsed runs, because that method refuses to collapse
    // while FCollapsible is false.
    FCollapsible = Value;
    IqxNavBarOptionsHost *bar = NavBar();
    TControl *control = bar->OptionsControl();
    // With a minimum expanded width of 120, a control 80 wide collapses at once and one 200 wide
    // stays expanded. When Value is false the width is not looked at and the pane expands.
    SetCollapsed(Value && control->Width() < bar->NavigationPaneMinExpandedWidth());
    if (control->Width() == 0) {
        bar->CheckCollapseState();
    }
    bar->InvalidateAll(doRecalc);
}

// A collapse request on a pane that is not collapsible is dropped silently, while expanding is
// accepted in either case. SetCollapsible relies on this when it switches the setting off.
void TqxNavBarNavigationPaneBehaviorOptions::SetCollapsed(bool Value)
{
    if (FCollapsed == Value || (Value && !FCollapsible)) {
        return;
    }
    FCollapsed = Value;
    IqxNavBarOptionsHost *bar = NavBar();
    if (Value && !bar->OptionsControl()->IsLoading()) {
        // Records the width to go back to, never less than the minimum: with a minimum of 120, a
        // width of 80 is recorded as 120 and a width of 200 as 200. This happens before the bar is
        // told to rebuild. Nothing is recorded while the control is loading or when the pane
        // expands.
        bar->SetOriginalWidth(
            std::max(bar->OptionsControl()->Width(), bar->NavigationPaneMinExpandedWidth()));
    }
    bar->InvalidateAll(doRecreate);
}

void TqxNavBarNavigationPaneBehaviorOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarNavigationPaneBehaviorOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    AdjustWidthByPopup = source->AdjustWidthByPopup;
    AllowCustomizing = source->AllowCustomizing;
    SetCollapsed(source->Collapsed());
    SetCollapsible(source->Collapsible());
    ShowOverflowPanelHints = source->ShowOverflowPanelHints;
}

// Shared tail of both selection setters. Switching either rule off clears the selected links of
// the whole bar; switching one on keeps them and only redraws.
void TqxNavBarSideBarBehaviorOptions::SelectionRuleChanged(bool Value)
{
    if (!Value) {
        NavBar()->ClearSelectedLinks();
    }
    NavBar()->InvalidateAll(doRedraw);
}

void TqxNavBarSideBarBehaviorOptions::SetAllowSelectLinks(bool Value)
{
    if (FAllowSelectLinks != Value) {
        FAllowSelectLinks = Value;
        SelectionRuleChanged(Value);
    }
}

void TqxNavBarSideBarBehaviorOptions::SetEachGroupHasSelectedLink(bool Value)
{
    if (FEachGroupHasSelectedLink != Value) {
        FEachGroupHasSelectedLink = Value;
        SelectionRuleChanged(Value);
    }
}

void TqxNavBarSideBarBehaviorOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarSideBarBehaviorOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    // Going through the setters means that copying a rule that is off over one that is on also
    // clears this bar's selection.
    SetAllowSelectLinks(source->AllowSelectLinks());
    SetEachGroupHasSelectedLink(source->EachGroupHasSelectedLink());
}

TqxNavBarBehaviorOptions::TqxNavBarBehaviorOptions(IqxNavBarOptionsHost *ANavBar)
    : TqxNavBarPersistent(ANavBar)
    , FCommon(std::make_unique<TqxNavBarCommonBehaviorOptions>(ANavBar))
    , FNavigationPane(std::make_unique<TqxNavBarNavigationPaneBehaviorOptions>(ANavBar))
    , FSideBar(std::make_unique<TqxNavBarSideBarBehaviorOptions>(ANavBar))
{}

void TqxNavBarBehaviorOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarBehaviorOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    // The parts are copied into, not replaced, so pointers obtained from Common, NavigationPane
    // and SideBar stay valid.
    FCommon->Assign(source->Common());
    FNavigationPane->Assign(source->NavigationPane());
    FSideBar->Assign(source->SideBar());
}

// --- view ---

template<class V>
void TqxNavBarViewOptions::Set(V &Field, V Value, TqxNavBarChangeType AChange)
{
    // Field is taken by reference so that one body serves all the view settings. Callers clamp
    // Value beforehand, so the comparison sees the value that would really be stored.
    if (Field != Value) {
        Field = Value;
        NavBar()->InvalidateAll(AChange);
    }
}

void TqxNavBarViewOptions::SetShowGroupCaptions(bool Value)
{
    Set(FShowGroupCaptions, Value, doRecreate);
}

void TqxNavBarViewOptions::SetShowSpecialGroup(bool Value)
{
    Set(FShowSpecialGroup, Value, doRecreate);
}

void TqxNavBarViewOptions::SetSpaceBetweenGroups(Integer Value)
{
    // Setting -5 while the space is 0 clamps to 0, equals the stored value and causes no layout.
    Set(FSpaceBetweenGroups, std::max(Value, 0), doRecalc);
}

void TqxNavBarViewOptions::SetMaxVisibleGroups(Integer Value)
{
    // 0 is kept as a real limit; -7 becomes -1.
    Set(FMaxVisibleGroups, std::max(Value, -1), doRecreate);
}

void TqxNavBarViewOptions::SetOverflowPanelUseSmallImages(bool Value)
{
    Set(FOverflowPanelUseSmallImages, Value, doRecreate);
}

void TqxNavBarViewOptions::SetShowActiveGroupCaptionWhenCollapsed(bool Value)
{
    Set(FShowActiveGroupCaption, Value, doRecalc);
}

void TqxNavBarViewOptions::SetShowHeader(bool Value)
{
    Set(FShowHeader, Value, doRecreate);
}

void TqxNavBarViewOptions::SetShowOverflowPanel(bool Value)
{
    Set(FShowOverflowPanel, Value, doRecreate);
}

void TqxNavBarViewOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarViewOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarPersistent::Assign(Source);
        return;
    }
    // Each setting that differs sends its own request to the bar, so one Assign can lead to
    // several InvalidateAll calls.
    SetShowGroupCaptions(source->FShowGroupCaptions);
    SetShowSpecialGroup(source->FShowSpecialGroup);
    SetSpaceBetweenGroups(source->FSpaceBetweenGroups);
    SetMaxVisibleGroups(source->FMaxVisibleGroups);
    SetOverflowPanelUseSmallImages(source->FOverflowPanelUseSmallImages);
    SetShowActiveGroupCaptionWhenCollapsed(source->FShowActiveGroupCaption);
    SetShowHeader(source->FShowHeader);
    SetShowOverflowPanel(source->FShowOverflowPanel);
}

// --- images ---

TqxNavBarImageOptions::TqxNavBarImageOptions(IqxNavBarOptionsHost *ANavBar)
    : TqxNavBarNexusPersistent(ANavBar->OptionsControl())
{
    // Each kind gets its own link, since the six lists can be different objects. All the links
    // lead to the same ListChanged method.
    for (auto &link : FChangeLinks) {
        link = std::make_unique<TChangeLink>();
        link->OnChange = TNotifyEvent(this, &TqxNavBarImageOptions::ListChanged);
    }
}

TqxNavBarImageOptions::~TqxNavBarImageOptions()
{
    // The handler is dropped first, because clearing the lists below calls ListChanged and would
    // otherwise notify the bar while this object is being destroyed.
    OnChange = {};
    for (Integer kind = 0; kind < KindCount; ++kind) {
        SetImages(TKind(kind), nullptr);
    }
}

void TqxNavBarImageOptions::SetImages(TKind AKind, TCustomImageList *Value)
{
    // Must be worked out before AssignImageList, which is handed the stored pointer to update. It
    // is true only when a list was set and null replaces it, so clearing an empty kind reports
    // nothing.
    const bool removed = Value == nullptr && FLists[AKind] != nullptr;
    AssignImageList(Value, FLists[AKind], FChangeLinks[AKind].get(), Notificator());
    if (removed) {
        // A link without a list reports nothing, but the layout still changes.
        ListChanged(this);
    }
}

void TqxNavBarImageOptions::Assign(TPersistent *Source)
{
    auto *source = dynamic_cast<TqxNavBarImageOptions *>(Source);
    if (source == nullptr) {
        TqxNavBarNexusPersistent::Assign(Source);
        return;
    }
    for (TKind kind : {Small, Large, HotSmall, HotLarge, DisabledSmall, DisabledLarge}) {
        // The source's list pointers are passed on, so both option objects refer to the same lists
        // afterwards.
        SetImages(kind, source->Images(kind));
    }
}

void TqxNavBarImageOptions::ListChanged(TObject *)
{
    if (OnChange) {
        OnChange(this);
    }
}

void TqxNavBarImageOptions::FreeNotification(TComponent *AComponent)
{
    // The list is part way through its destruction: forget it without calling into it (it has
    // already let go of the change links).
    bool any = false;
    // One list may serve several kinds, so the loop does not stop at the first match. A list used
    // for both Small and HotSmall empties two entries but leads to one ListChanged call.
    for (TCustomImageList *&list : FLists) {
        if (list == AComponent) {
            list = nullptr;
            any = true;
        }
    }
    if (any) {
        ListChanged(this);
    }
}
