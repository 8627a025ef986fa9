/*
 * Ties the bar's model, options, painter and scroll state to one window. Changes in them arrive
 * through callbacks set up in the constructor, and most end in InvalidateAll, which passes the
 * kind of change to the painter and asks for a repaint. The painter comes from the view registry,
 * is made on first need, and is the way to the layout and the controller. While the bar is loading
 * or being destroyed, invalidation and the active group events are held back; Loaded then applies
 * the stored active group, the styles and the collapse state. Event handlers may free the bar, so
 * code that goes on after one checks an object link first.
 */
#include "ui/navbar/control/nav_bar.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_painting.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/focus/nav_bar_focus_helper.h"
#include "ui/navbar/hints/nav_bar_hints.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/view_registry.h"

#include <algorithm>
#include <memory>

TqxCustomNavBar::TqxCustomNavBar(TComponent *AOwner)
    : TqxNavBarBase(AOwner)
    , FBuffer(std::make_unique<TBitmap>())
    , FScrollBar(std::make_unique<TqxNavBarScrollBar>())
{
    SetTabStop(false);
    SetScrollBars(ssVertical);
    FScrollBar->OnChange = TNotifyEvent(this, &TqxCustomNavBar::ScrollBarChanged);
    FScrollBar->OnScroll = TMethod<void(TObject *, TScrollCode, Integer &)>(
        [this](TObject *, TScrollCode, Integer &) {
            // Scroll has already stored the clamped position when this runs, so the recalculated
            // layout starts from it. Update then paints at once instead of waiting for the next
            // paint message.
            InvalidateAll(doRecalc);
            Update();
        });
    FThemeListener = std::make_unique<TqxThemeChangedNotificator>();
    FThemeListener->OnThemeChanged = TMethod<void()>(this, &TqxCustomNavBar::ThemeChangeHandler);
    FActivateGroupTimer
        = CreateTimer(300, TNotifyEvent(this, &TqxCustomNavBar::ActivateGroupTimerHandler));
    FScrollTimer = CreateTimer(300, TNotifyEvent(this, &TqxCustomNavBar::ScrollTimerHandler));
    FCursors = std::make_unique<TqxNavBarCursors>(this);
    FCustomDraw = std::make_unique<TqxNavBarCustomDrawEvents>(this);
    FOptionsStyle = std::make_unique<TqxNavBarStyleOptions>(this);
    FOptionsStyle->OnChange = TNotifyEvent(this, &TqxCustomNavBar::StylesChanged);
    FOptionsStyle->DefaultStyles()->OnAssignDefaults
        = TMethod<void(TqxNavBarDefaultStyle *)>(this, &TqxCustomNavBar::AssignDefaultStyle);
    FOptionsBehavior = std::make_unique<TqxNavBarBehaviorOptions>(this);
    FOptionsView = std::make_unique<TqxNavBarViewOptions>(this);
    FOptionsImage = std::make_unique<TqxNavBarImageOptions>(this);
    FOptionsImage->OnChange = TNotifyEvent(this, &TqxCustomNavBar::ImagesChanged);
    FGroups = std::make_unique<TqxNavBarGroups>(this);
    FGroups->OnChange = TqcComponentCollectionChangeEvent(this, &TqxCustomNavBar::GroupsChanged);
    FGroups->OnLinksChange
        = TMethod<void(TObject *, TqxNavBarItemLink *)>(this, &TqxCustomNavBar::LinksChanged);
    // A link being destroyed takes the same path as a changed one, so LinksChanged drops it from
    // the hot, pressed and source state.
    FGroups->OnLinkDestroying = FGroups->OnLinksChange;
    FItems = std::make_unique<TqxNavBarItems>(this);
    FItems->OnChange = TqcComponentCollectionChangeEvent(this, &TqxCustomNavBar::ItemsChanged);
    FControlStyle.Exclude(csAcceptsControls);
    FControlStyle.Exclude(csSetCaption);
    FControlStyle.Include(csActionClient);
    SetBounds(Left(), Top(), 150, 300);
    // A bar shows the hints of its links and captions whatever its form does, so a bar nested
    // in another bar's group shows them too.
    SetControlShowHint(this, true);
    // Has to follow the creation of the style options and the OnAssignDefaults hook above, because
    // it resets the styles through them.
    AssignDefaultStyles();
    // The program's idle step asks a shown bar to bring its items' actions up to date, as it
    // asks every action client it shows.
    // A handler that ran earlier in the same step may have freed the bar: the link tells.
    if (Application != nullptr) {
        // The closure shares ownership of the link and holds no pointer to the bar. A copy still
        // running after the bar is gone therefore reads a valid link whose Target was cleared by
        // InvalidateObjectLinks in the destructor.
        std::shared_ptr<TqcObjectLink> self(NewObjectLink(this), FreeObjectLink);
        Application->AddIdleHandler(this, [self] {
            auto *bar = static_cast<TqxCustomNavBar *>(self->Target);
            if (bar != nullptr && bar->Showing() && !bar->IsLoading() && !bar->IsDestroying()) {
                bar->InitiateAction();
            }
        });
    }
}

TqxCustomNavBar::~TqxCustomNavBar()
{
    if (Application != nullptr) {
        Application->RemoveIdleHandler(this);
    }
    // A drag this bar started ends with it, while the bar can still answer.
    if (FDragStarted
        || (NavBarDragObject() != nullptr && NavBarDragObject()->SourceBar() == this)) {
        DragManager().CancelDrag();
        EndDragging();
    }
    // The collections free groups and items, which still ask the bar about its state.
    Destroying();
    // The timers are components owned by the bar and outlive this body, so they are stopped here;
    // their handlers would otherwise run on a half-dismantled bar.
    FScrollTimer->SetEnabled(false);
    FActivateGroupTimer->SetEnabled(false);
    FThemeListener.reset();
    // The collections go before the options because GroupsChanged reads FOptionsView. While
    // reset() deletes the groups, FGroups already reads null, which GetActiveGroup tests for.
    FItems.reset();
    FGroups.reset();
    ReleaseNavBarAccessibilityHelper(FAccessibilityHelper);
    FOptionsImage.reset();
    FOptionsView.reset();
    FOptionsBehavior.reset();
    FOptionsStyle.reset();
    FCustomDraw.reset();
    // The painter goes after the members that may still ask for it, since Painter() would build a
    // new one once this pointer is null.
    FPainter.reset();
    // Until this call the links still report the bar as alive, which is why the idle handler tests
    // IsDestroying as well.
    InvalidateObjectLinks(this);
}

TTimer *TqxCustomNavBar::CreateTimer(Integer AInterval, const TNotifyEvent &AOnTimer)
{
    // The bar owns the timer through the component tree, so the returned pointer must not be
    // deleted by hand. It is switched off before the interval and handler are set and stays off
    // until someone enables it.
    auto *timer = new TTimer(this);
    timer->SetEnabled(false);
    timer->SetInterval(AInterval);
    timer->SetOnTimer(AOnTimer);
    return timer;
}

bool TqxCustomNavBar::AllowSelectLinks() const
{
    return FOptionsBehavior->SideBar()->AllowSelectLinks();
}

bool TqxCustomNavBar::EachGroupHasSelectedLink() const
{
    return FOptionsBehavior->SideBar()->EachGroupHasSelectedLink();
}

void TqxCustomNavBar::ClearSelectedLinks()
{
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        FGroups->Items(i)->SetSelectedLinkIndex(-1);
    }
}

// --- view ---

void TqxCustomNavBar::SetView(Integer AID)
{
    // FViewID starts at 0, so the ID alone cannot tell whether a view was ever set up: SetView(0)
    // on a bar without a painter must still build one.
    if (AID == FViewID && FPainter != nullptr) {
        return;
    }
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    // The last registry entry stands in for an unknown ID. With an empty registry the ID is kept
    // as given and CreatePainter falls back to the bare painter.
    if (registry != nullptr && !registry->IsViewRegistered(AID) && registry->GetCount() > 0) {
        AID = registry->GetID(registry->GetCount() - 1);
    }
    FViewID = AID;
    SetViewStyle(CreatePainter());
}

// Builds the painter for FViewID as it stands, so the ID has to be stored before the call, as
// SetView does. It only returns the painter; installing it is left to SetViewStyle or Painter().
std::unique_ptr<TqxNavBarPainter> TqxCustomNavBar::CreatePainter()
{
    TqxNavBarViewsFactory *registry = NavBarViewRegistry();
    const Integer index = registry != nullptr ? registry->IndexOfID(FViewID) : -1;
    TqxNavBarPainterClass painterClass
        = registry != nullptr ? registry->GetPainterClass(index) : TqxNavBarPainterClass{};
    if (!painterClass) {
        // No view is registered: the bare painter draws texts only.
        return std::make_unique<TqxNavBarPainter>(this);
    }
    return std::unique_ptr<TqxNavBarPainter>(painterClass.Create(this));
}

void TqxCustomNavBar::SetViewStyle(std::unique_ptr<TqxNavBarPainter> APainter)
{
    if (APainter == nullptr) {
        return;
    }
    // The old painter is destroyed here, so a pointer taken from Painter() earlier is dead
    // afterwards. The new one has to be in place before the steps below, because the default
    // styles and the scroll bar are both taken from it.
    FPainter = std::move(APainter);
    // If the scroll bar was showing, this fires OnChange and gives its width back to the client
    // area; the new view's layout starts without it.
    FScrollBar->SetVisible(false);
    AssignDefaultStyles();
    InvalidateAll(doRecreate);
    UpdateScrollBarLookAndFeel();
}

void TqxCustomNavBar::UpdateScrollBarLookAndFeel()
{
    TqcControlScrollBar *bar = VScrollBar();
    if (bar == nullptr) {
        return; // applied once the window and its scroll bars exist
    }
    TqxNavBarPainter *painter = Painter();
    // A scroll bar of another class, or one this painter cannot draw, is replaced.
    // RecreateScrollBar makes the old pointer useless, so it is fetched again, and the reset
    // pushes a fresh range to the new bar through OnChange.
    if (bar->ClassType() != painter->GetScrollBarClass() || !painter->CanDrawScrollBar(bar)) {
        RecreateScrollBar(sbVertical);
        FScrollBar->ResetScrollInfo();
        bar = VScrollBar();
    }
    TqcLookAndFeel *lookAndFeel = bar->LookAndFeel();
    // The views that use the native style leave here, and the rest get a kind below. For example,
    // view 6 turns native style on and returns, view 8 turns it off and takes lfUltraFlat, and
    // view 5 turns it off and keeps the kind it had.
    switch (FViewID) {
    case 6:
    case 7:
    case 10:
    case 11:
    case 16:
    case 19:
        lookAndFeel->SetNativeStyle(true);
        return;
    default:
        break;
    }
    lookAndFeel->SetNativeStyle(false);
    switch (FViewID) {
    case 0:
        lookAndFeel->SetKind(lfStandard);
        break;
    case 1:
    case 2:
    case 3:
    case 4:
        lookAndFeel->SetKind(lfFlat);
        break;
    case 8:
    case 9:
        lookAndFeel->SetKind(lfUltraFlat);
        break;
    case 12:
    case 13:
        lookAndFeel->SetKind(lfOffice11);
        break;
    case 14:
        if (TqcLookAndFeel *master = Painter()->GetMasterLookAndFeel()) {
            lookAndFeel->SetMasterLookAndFeel(master);
        }
        break;
    default:
        break; // the kind stays as it is
    }
}

TqcControlScrollBar *TqxCustomNavBar::CreateScrollBar(TScrollBarKind AKind)
{
    // Reads FPainter directly, so a request that comes before there is a painter gets the common
    // scroll bar. UpdateScrollBarLookAndFeel swaps it later if the painter wants another class.
    if (AKind == sbVertical && FPainter != nullptr) {
        return FPainter->CreateScrollBar();
    }
    return TqxNavBarControlBase::CreateScrollBar(AKind);
}

void TqxCustomNavBar::InitializeAfterCreateWnd()
{
    TqxNavBarControlBase::InitializeAfterCreateWnd();
    // A new window starts at the top; the next layout shows the scroll bar again if it needs it.
    FScrollBar->ResetScrollInfo();
    UpdateScrollBarLookAndFeel();
}

void TqxCustomNavBar::ThemeChanged()
{
    // A painter that cannot follow a theme change is replaced as a whole, and SetViewStyle then
    // resets the styles and invalidates. Other painters only reload their resources and get a
    // rebuilt layout.
    if (FPainter != nullptr && FPainter->NeedsRecreatingOnThemeChange()) {
        SetViewStyle(CreatePainter());
        return;
    }
    if (FPainter != nullptr) {
        ViewInfo()->RefreshViewResources();
    }
    InvalidateAll(doRecreate);
}

void TqxCustomNavBar::AssignDefaultStyles()
{
    // Skipped while loading, since Loaded resets the default styles itself once the properties are
    // in.
    if (IsLoading()) {
        return;
    }
    GetDefaultStyles()->ResetStyles(false);
    InvalidateAll(doRecalc);
}

// Called back by the default styles through OnAssignDefaults. The view info fills in the style, so
// the defaults follow the current view, and a painter is made if there was none.
void TqxCustomNavBar::AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle)
{
    ViewInfo()->AssignDefaultStyle(AStyle);
}

TqxNavBarPainter *TqxCustomNavBar::Painter()
{
    // Makes the painter on first request, without the style and scroll bar reset that SetViewStyle
    // does. Code that must not cause this, such as SetBounds and InvalidateAll, tests FPainter
    // itself.
    if (FPainter == nullptr) {
        FPainter = CreatePainter();
    }
    return FPainter.get();
}

TqxNavBarViewInfo *TqxCustomNavBar::ViewInfo()
{
    return Painter()->ViewInfo();
}

TqxNavBarController *TqxCustomNavBar::Controller()
{
    return Painter()->Controller();
}

// --- repaint path ---

void TqxCustomNavBar::InvalidateAll(TqxNavBarChangeType AChange)
{
    // A change reported now is dropped, not queued; Loaded makes up for it with one doRecreate at
    // its end.
    if (IsLoading() || IsDestroying()) {
        return;
    }
    if (FPainter != nullptr) {
        FPainter->InvalidateViewInfo(AChange);
    }
    if (HandleAllocated()) {
        // A rebuilt layout can move or hide hosted controls, so the child windows are marked for
        // repainting too, which a plain Invalidate does not do.
        if (AChange == doRecreate) {
            RedrawWindow(WindowHandle(), nullptr, nullptr, RDW_ALLCHILDREN | RDW_INVALIDATE);
        }
        Invalidate();
    }
}

void TqxCustomNavBar::EndUpdate()
{
    // Only the outermost call acts: after two BeginUpdate calls the first EndUpdate lowers the
    // count to 1 and the second to 0, which rebuilds the layout. A surplus call finds 0 and does
    // nothing.
    if (FUpdateLockCount > 0 && --FUpdateLockCount == 0) {
        InvalidateAll(doRecreate);
    }
}

void TqxCustomNavBar::Invalidate()
{
    // Lets plain repaint requests reach the painter too, as doRedraw, so it knows that its picture
    // is out of date.
    if (FPainter != nullptr && !IsDestroying()) {
        FPainter->InvalidateViewInfo(doRedraw);
    }
    TqxNavBarControlBase::Invalidate();
}

TRect TqxCustomNavBar::ClientRect() const
{
    // The shown scroll bar is a child along the right edge; the layout never reaches under it.
    TRect r = TqxNavBarControlBase::ClientRect();
    // With a client area 150 wide and a scroll bar 17 wide, for instance, the layout gets 133.
    // This is why a change of visibility needs a new layout.
    if (FScrollBar != nullptr && FScrollBar->Visible()) {
        r.Right -= TqxNavBarScrollBar::GetWidth();
    }
    return r;
}

TRect TqxCustomNavBar::GetControlBounds() const
{
    if (!ExplicitBounds().IsEmpty()) {
        return ExplicitBounds();
    }
    // The common control takes its scroll bars off these bounds itself.
    return TRect{0, 0, Width(), Height()};
}

bool TqxCustomNavBar::NeedsScrollBar(TScrollBarKind AKind) const
{
    return AKind == sbVertical && FScrollBar != nullptr && FScrollBar->Visible();
}

// For example, with Max 100 and a page of 20 our last position is 80. The shown bar is given 99 as
// its maximum and stops at 99 - 20 + 1, which is also 80.
void TqxCustomNavBar::InitScrollBarsParameters()
{
    // The shown bar's last position is Max - PageSize + 1; ours is Max - PageSize.
    SetScrollBarParams(sbVertical,
                       FScrollBar->GetMin(),
                       FScrollBar->GetMax() - 1,
                       FScrollBar->SmallChange(),
                       FScrollBar->GetPageSize(),
                       FScrollBar->Position(),
                       FScrollBar->Visible(),
                       false);
}

void TqxCustomNavBar::ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer &APosition)
{
    if (AKind == sbVertical && FScrollBar->Visible()) {
        TqcObjectLinkScope alive(this);
        // Scroll returns the asked position, not the stored one. At position 0 with a minimum of 0
        // and a small change of 10, a line up asks for -10 while 0 is stored. Its OnScroll handler
        // repaints, and code run from there may free the bar, hence the link scope.
        FScrollBar->Scroll(ACode, APosition);
        if (alive.Alive()) {
            // The shown bar takes the clamped position, not the asked one.
            APosition = FScrollBar->Position();
        }
    }
}

void TqxCustomNavBar::ScrollBarChanged(TObject * /*Sender*/)
{
    // Read before UpdateScrollBars brings the real scroll bar into line; afterwards the old state
    // is lost. Only a change of visibility alters the client width, so a new range or position
    // alone asks for no layout here.
    const bool shown = IsVScrollBarVisible();
    UpdateScrollBars();
    if (shown != FScrollBar->Visible()) {
        InvalidateAll(doRecalc);
    }
}

void TqxCustomNavBar::SetBorderStyle(TFormBorderStyle Value)
{
    // Any style other than bsSingle counts as bsNone.
    Value = Value == bsSingle ? bsSingle : bsNone;
    if (FBorderStyle == Value) {
        return;
    }
    FBorderStyle = Value;
    // Without a window the stored value is enough, because CreateParams reads it when the window
    // is made.
    if (HandleAllocated()) {
        RecreateWnd();
    }
}

void TqxCustomNavBar::CreateParams(TCreateParams &Params)
{
    TqxNavBarControlBase::CreateParams(Params);
    // Hosted controls are not painted over by the bar.
    Params.Style |= WS_CLIPCHILDREN;
    if (FBorderStyle == bsSingle) {
        // New-style controls show the border as a sunken client edge.
        Params.ExStyle |= WS_EX_CLIENTEDGE;
    }
    // A resize repaints from the grown buffer; the whole window need not be invalidated.
    Params.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TqxCustomNavBar::Paint()
{
    if (IsLoading() || IsDestroying()) {
        return;
    }
    Painter()->Paint(Canvas());
}

void TqxCustomNavBar::GrowBuffer()
{
    const TRect client = ClientRect();
    // The buffer only grows, with 10 pixels to spare to avoid a new bitmap for each pixel of a
    // drag. From an empty buffer a client of 150 x 300 gives 160 x 310; the next enlargement comes
    // when the client exceeds 160 or 310.
    const Integer width
        = FBuffer->Width() < client.Width() ? client.Width() + 10 : FBuffer->Width();
    const Integer height
        = FBuffer->Height() < client.Height() ? client.Height() + 10 : FBuffer->Height();
    if (width != FBuffer->Width() || height != FBuffer->Height()) {
        FBuffer->SetSize(width, height);
    }
}

void TqxCustomNavBar::Resize()
{
    if (FBuffer != nullptr && HandleAllocated()) {
        GrowBuffer();
    }
    TqxNavBarControlBase::Resize();
}

void TqxCustomNavBar::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight)
{
    // Tested directly, as Controller() would create a painter. Bounds set before there is one skip
    // the controller's check.
    if (FPainter != nullptr) {
        Controller()->CheckBounds(ALeft, ATop, AWidth, AHeight);
    }
    // Has to be worked out before the base call, which changes Width() and Height().
    const bool resized = AWidth != Width() || AHeight != Height();
    TqxNavBarControlBase::SetBounds(ALeft, ATop, AWidth, AHeight);
    // The layout depends on the size even before the window exists (hit tests may run first).
    if (resized && FPainter != nullptr) {
        InvalidateAll(ViewInfo()->GetResizeChangeType());
    }
}

// --- loading ---

void TqxCustomNavBar::BeginLoad()
{
    Loading();
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        FGroups->Items(i)->Loading();
    }
    for (Integer i = 0; i < FItems->Count(); ++i) {
        FItems->Items(i)->Loading();
    }
}

// The bar's own Loaded runs while the groups and items put into loading by BeginLoad are still in
// that state. Objects not in that state are passed over.
void TqxCustomNavBar::EndLoad()
{
    auto finish = [](TComponent *AComponent) {
        if (AComponent->IsLoading()) {
            AComponent->Loaded();
        }
    };
    // The bar first, then its groups and items in creation order.
    Loaded();
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        finish(FGroups->Items(i));
    }
    for (Integer i = 0; i < FItems->Count(); ++i) {
        finish(FItems->Items(i));
    }
}

void TqxCustomNavBar::Loaded()
{
    // The base call ends the loading state. It has to come first, or the InvalidateAll at the end
    // would return without doing anything.
    TqxNavBarControlBase::Loaded();
    const TFlagScope loading(FInLoaded);
    // The index was only stored during loading, as the groups may not have existed yet. Writing
    // the field directly keeps a load from raising the active group events; an index out of range
    // leaves the active group alone.
    if (FLoadedActiveGroupIndex >= 0 && FLoadedActiveGroupIndex < FGroups->Count()) {
        FActiveGroup = FGroups->Items(FLoadedActiveGroupIndex);
    }
    GetDefaultStyles()->ResetStyles(true);
    CheckCollapseState();
    InvalidateAll(doRecreate);
}

// --- active group ---

TqxNavBarGroup *TqxCustomNavBar::GetActiveGroup()
{
    if (FGroups == nullptr || FGroups->Count() == 0) {
        return nullptr;
    }
    if (FActiveGroup != nullptr && FActiveGroup->Visible()) {
        return FActiveGroup;
    }
    TqxNavBarGroup *found = nullptr;
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        if (FGroups->Items(i)->Visible()) {
            found = FGroups->Items(i);
            break;
        }
    }
    // The fallback is stored only when no group was set, and no event is raised for it. If B is
    // active but hidden, the first visible group A is returned while B stays remembered and is
    // active again once it is visible.
    if (FActiveGroup == nullptr) {
        FActiveGroup = found;
    }
    return found;
}

void TqxCustomNavBar::SetActiveGroup(TqxNavBarGroup *AGroup)
{
    // Compares with the stored group, not with the fallback GetActiveGroup may return, so choosing
    // that fallback explicitly still raises the events. Null is accepted and clears the stored
    // group.
    if (AGroup == FActiveGroup) {
        return;
    }
    TqcObjectLinkScope alive(this);
    if (!DoActiveGroupChanging(AGroup) || !alive.Alive()) {
        return;
    }
    FActiveGroup = AGroup;
    InvalidateAll(doRecreate);
    // Comes last because its handler may free the bar; the new group is already stored, so the
    // handler sees the final state.
    DoActiveGroupChanged();
}

bool TqxCustomNavBar::DoActiveGroupChanging(TqxNavBarGroup *ANewGroup)
{
    // Without a handler, or while loading or being destroyed, the change is allowed; only a
    // handler can refuse it.
    bool allow = true;
    if (!IsLoading() && !IsDestroying() && OnActiveGroupChanging) {
        OnActiveGroupChanging(this, ANewGroup, allow);
    }
    return allow;
}

void TqxCustomNavBar::DoActiveGroupChanged()
{
    if (!IsLoading() && !IsDestroying() && OnActiveGroupChanged) {
        OnActiveGroupChanged(this);
    }
}

Integer TqxCustomNavBar::GetActiveGroupIndex()
{
    TqxNavBarGroup *group = GetActiveGroup();
    return group != nullptr ? group->GetIndex() : -1;
}

void TqxCustomNavBar::SetActiveGroupIndex(Integer Value)
{
    if (IsLoading()) {
        FLoadedActiveGroupIndex = Value;
        return;
    }
    // An index out of range is ignored, so passing -1 does not clear the active group.
    if (Value >= 0 && Value < FGroups->Count()) {
        SetActiveGroup(FGroups->Items(Value));
    }
}

// --- model notifications ---

void TqxCustomNavBar::ItemsChanged(TObject *, TqcComponentCollectionItem *AItem, Integer AAction)
{
    // A change inside one known item keeps the layout's elements and only recalculates them.
    // Additions, removals and changes without an item rebuild them.
    InvalidateAll(AItem != nullptr && AAction == ccnChanged ? doRecalc : doRecreate);
}

void TqxCustomNavBar::GroupsChanged(TObject *Sender,
                                    TqcComponentCollectionItem *AItem,
                                    Integer AAction)
{
    // Runs at both stages, so a pointer set to the group again between them, say by a handler, is
    // cleared as well.
    if (AAction == ccnExtracting || AAction == ccnExtracted) {
        // A group that goes no longer counts as hot, pressed, active or source.
        if (AItem == HotGroup) {
            HotGroup = nullptr;
        }
        if (AItem == PressedGroup) {
            PressedGroup = nullptr;
        }
        if (AItem == SourceGroup) {
            SourceGroup = nullptr;
        }
        if (AItem == FActiveGroup) {
            TqcObjectLinkScope alive(this);
            SetActiveGroup(nullptr);
            if (!alive.Alive()) {
                return;
            }
            // A group that goes cannot stay active, whatever the changing handler said.
            FActiveGroup = nullptr;
        }
    }
    // With a limit on visible groups, a change to one group can move others into or out of the
    // overflow, so recalculating is not enough.
    if (FOptionsView->MaxVisibleGroups() == -1) {
        ItemsChanged(Sender, AItem, AAction);
    } else {
        InvalidateAll(doRecreate);
    }
}

// Serves both changed and dying links, so the link is only compared here and not read.
void TqxCustomNavBar::LinksChanged(TObject *, TqxNavBarItemLink *ALink)
{
    if (ALink == HotLink) {
        HotLink = nullptr;
    }
    if (ALink == PressedLink) {
        PressedLink = nullptr;
    }
    if (ALink == SourceLink) {
        SourceLink = nullptr;
    }
    if (NavBarDragObject() != nullptr) {
        NavBarDragObject()->LinkDestroyed(ALink);
    }
}

void TqxCustomNavBar::StylesChanged(TObject *)
{
    InvalidateAll(doRecreate);
}

void TqxCustomNavBar::ImagesChanged(TObject *)
{
    InvalidateAll(doRecreate);
}

void TqxCustomNavBar::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxNavBarControlBase::Notification(AComponent, Operation);
    if (Operation != opRemove) {
        return;
    }
    if (AComponent == HotGroup) {
        HotGroup = nullptr;
    }
    if (AComponent == PressedGroup) {
        PressedGroup = nullptr;
    }
    if (AComponent == FActiveGroup) {
        SetActiveGroup(nullptr);
    }
}

void TqxCustomNavBar::InitiateAction()
{
    FGroups->InitiateActions();
}

// --- navigation pane helpers ---

Integer TqxCustomNavBar::GetVisibleGroupCount() const
{
    Integer count = 0;
    for (Integer i = 0; i < FGroups->Count(); ++i) {
        count += FGroups->Items(i)->Visible() ? 1 : 0;
    }
    return count;
}

Integer TqxCustomNavBar::GetNavigationPaneOverflowGroupCount() const
{
    const Integer limit = FOptionsView->MaxVisibleGroups();
    if (IsLoading() || limit == -1) {
        return 0;
    }
    // With 5 visible groups a limit of 3 gives 2, and a limit of 8 gives 0 rather than -3.
    return std::max(0, GetVisibleGroupCount() - limit);
}

bool TqxCustomNavBar::CanIncNavigationPaneVisibleGroups() const
{
    return FOptionsView->ShowGroupCaptions() && GetNavigationPaneOverflowGroupCount() > 0;
}

bool TqxCustomNavBar::CanDecNavigationPaneVisibleGroups() const
{
    // False when every visible group is already in the overflow, as at limit 0; the limit then
    // cannot go below 0 and reach -1, which means no limit.
    return FOptionsView->ShowGroupCaptions()
           && GetNavigationPaneOverflowGroupCount() < GetVisibleGroupCount();
}

void TqxCustomNavBar::IncNavigationPaneVisibleGroups()
{
    const Integer limit = FOptionsView->MaxVisibleGroups();
    // With 5 visible groups, limit 2 becomes 3, while limit 4 becomes -1, so groups added later
    // show as well. Needs an overflow, which CanIncNavigationPaneVisibleGroups tests: from -1 this
    // would set 0.
    FOptionsView->SetMaxVisibleGroups(GetVisibleGroupCount() == limit + 1 ? -1 : limit + 1);
}

void TqxCustomNavBar::DecNavigationPaneVisibleGroups()
{
    const Integer limit = FOptionsView->MaxVisibleGroups();
    const Integer visible = GetVisibleGroupCount();
    // With 5 visible groups, limit 3 becomes 2. No limit, or a limit of 8, becomes 4, because
    // lowering 8 to 7 would hide nothing.
    FOptionsView->SetMaxVisibleGroups(limit != -1 && limit <= visible ? limit - 1 : visible - 1);
}

bool TqxCustomNavBar::IsCollapsed()
{
    // The option alone is not enough: a view that cannot collapse stays expanded even with the
    // option set.
    return FOptionsBehavior->NavigationPane()->Collapsed() && ViewInfo()->CanCollapse();
}

void TqxCustomNavBar::AdjustWidthToCollapseState()
{
    if (IsCollapsed()) {
        const Integer width = ViewInfo()->GetNavigationPaneCollapsedWidth();
        if (Width() != width) {
            SetBounds(Left(), Top(), width, Height());
        }
    } else if (FWasCollapsed) {
        // Reached only while FWasCollapsed still holds the old state, that is, when the pane has
        // just expanded. The last case widens an expanded pane that is narrower than its view
        // allows.
        SetBounds(Left(), Top(), FOriginalWidth, Height());
    } else if (FOptionsBehavior->NavigationPane()->Collapsible() && ViewInfo()->CanCollapse()
               && Width() < ViewInfo()->GetNavigationPaneMinExpandedWidth()) {
        SetBounds(Left(), Top(), ViewInfo()->GetNavigationPaneMinExpandedWidth(), Height());
    }
}

void TqxCustomNavBar::CheckCollapseState()
{
    // Has to run before FWasCollapsed is updated, since it recognises an expanding pane by the old
    // value.
    AdjustWidthToCollapseState();
    const bool collapsed = IsCollapsed();
    if (collapsed == FWasCollapsed) {
        return;
    }
    // Stored before the events, so a handler that comes back here finds no change and the events
    // are not raised twice.
    FWasCollapsed = collapsed;
    // A pane loaded collapsed did not change its state: it starts that way.
    if (FInLoaded) {
        return;
    }
    if (collapsed) {
        DoNavigationPaneCollapsed();
    } else {
        DoNavigationPaneExpanded();
    }
}

void TqxCustomNavBar::DoNavigationPaneCollapsed()
{
    RaiseCollapseStateEvents(OnNavigationPaneCollapsed);
}

void TqxCustomNavBar::DoNavigationPaneExpanded()
{
    RaiseCollapseStateEvents(OnNavigationPaneExpanded);
}

void TqxCustomNavBar::RaiseCollapseStateEvents(const TNotifyEvent &AEvent)
{
    TqcObjectLinkScope alive(this);
    if (OnCollapseStateChanged) {
        OnCollapseStateChanged(this);
    }
    // The view's hook may close a popup whose handlers free the bar.
    if (alive.Alive() && AEvent) {
        // AEvent refers to a member of the bar, so the link is tested before the event is even
        // looked at.
        AEvent(this);
    }
}
