/*
 * Turns a press on a caption or link into a platform drag and carries it through to the drop.
 * CheckDragStart begins the drag, DoStartDrag registers the pressed link and group in a shared
 * drag object, and DragOver and DragDrop refresh that object's target before the Do...DragOver and
 * Do...DragDrop methods read it through the GetDragTarget... getters. DragDrop and DoEndDrag both
 * finish in EndDragging, which therefore has to bear being called twice for one drag. Event
 * handlers may destroy the bar, so the longer methods check that it is still alive before they
 * touch it again.
 */
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <cstdlib>
#include <memory>

// Drag and drop of links and groups: the bar starts a drag from a pressed caption or link,
// answers whether it takes what is dragged over it (never a link dropped next to itself), opens
// a closed group the drag rests on for 300 ms, and on the drop moves a link (Ctrl: copies its
// item), or moves a group.

namespace {

/// A press must move the pointer further than this before a drag starts.
constexpr Integer DragStartDistance = 3;

} // namespace

bool TqxCustomNavBar::IsDragging() const
{
    // FDragStarted covers the stretch between the decision to drag and the creation of the drag
    // object in DoStartDrag.
    return NavBarDragObject() != nullptr || FDragStarted;
}

TqxNavBarGroup *TqxCustomNavBar::GetDraggedGroup() const
{
    // Before the drag object exists, the pressed group stands in for the dragged one;
    // GetDraggedLink does the same with the pressed link.
    return NavBarDragObject() != nullptr ? NavBarDragObject()->SourceGroup() : SourceGroup;
}

TqxNavBarItemLink *TqxCustomNavBar::GetDraggedLink() const
{
    return NavBarDragObject() != nullptr ? NavBarDragObject()->SourceLink() : SourceLink;
}

TqxNavBarItem *TqxCustomNavBar::GetDraggedItem() const
{
    return NavBarDragObject() != nullptr ? NavBarDragObject()->SourceItem() : nullptr;
}

TqxNavBarGroup *TqxCustomNavBar::GetDragTargetGroup() const
{
    return NavBarDragObject() != nullptr ? NavBarDragObject()->TargetGroup() : nullptr;
}

TqxNavBarItemLink *TqxCustomNavBar::GetDragTargetLinkBefore() const
{
    return NavBarDragObject() != nullptr ? NavBarDragObject()->TargetLinkBefore() : nullptr;
}

TqxNavBarItemLink *TqxCustomNavBar::GetDragTargetLinkAfter() const
{
    return NavBarDragObject() != nullptr ? NavBarDragObject()->TargetLinkAfter() : nullptr;
}

Integer TqxCustomNavBar::GetDragTargetIndex() const
{
    // -1 means there is no place to drop; DoLinkDragDrop gives up on any negative index.
    return NavBarDragObject() != nullptr ? NavBarDragObject()->TargetIndex() : -1;
}

bool TqxCustomNavBar::AllowDragLink() const
{
    return OptionsBehavior()->Common()->DragDropFlags.Contains(fAllowDragLink);
}

bool TqxCustomNavBar::AllowDropLink() const
{
    // Also governs dragged items, since dropping one creates a link.
    return OptionsBehavior()->Common()->DragDropFlags.Contains(fAllowDropLink);
}

bool TqxCustomNavBar::AllowDragGroup() const
{
    return OptionsBehavior()->Common()->DragDropFlags.Contains(fAllowDragGroup);
}

bool TqxCustomNavBar::AllowDropGroup() const
{
    return OptionsBehavior()->Common()->DragDropFlags.Contains(fAllowDropGroup);
}

// --- start and end ---

bool TqxCustomNavBar::CheckDragStart(TPoint P)
{
    const bool groupDrag = AllowDragGroup() && SourceGroup != nullptr;
    // A link without an item, or with a disabled one, cannot be dragged.
    const bool linkDrag = AllowDragLink() && SourceLink != nullptr && SourceLink->Item() != nullptr
                          && SourceLink->Item()->Enabled();
    if (!groupDrag && !linkDrag) {
        return false;
    }
    // Either axis is enough to start. From a press at (10, 10), a move to (13, 12) is still a
    // click, while (14, 10) starts the drag.
    if (std::abs(P.X - SourcePoint.X) <= DragStartDistance
        && std::abs(P.Y - SourcePoint.Y) <= DragStartDistance) {
        return false;
    }
    SourceShift = {};
    // Set before BeginDrag, so that IsDragging already answers true to whatever runs while the
    // drag is being set up.
    FDragStarted = true;
    SetDragMode(dmAutomatic);
    BeginDrag(true, -1);
    return true;
}

void TqxCustomNavBar::DoStartDrag(TDragObject *&DragObject)
{
    // Must come before the hot tracking calls below, so that the getters already answer from the
    // drag object.
    BeginNavBarDrag(this, SourceLink, SourceGroup);
    // The bar owns this object and lends the platform a plain pointer, so it has to live until
    // DoEndDrag.
    FDragObject.reset(new TqxDragObject(this));
    DragObject = FDragObject.get();
    TqcObjectLinkScope alive(this);
    DoLinkHotTrack(nullptr);
    if (alive.Alive()) {
        DoGroupHotTrack(nullptr);
    }
    if (alive.Alive()) {
        TqxNavBarControlBase::DoStartDrag(DragObject);
    }
}

void TqxCustomNavBar::DoEndDrag(TObject *Target, Integer X, Integer Y)
{
    TqcObjectLinkScope alive(this);
    TqxNavBarControlBase::DoEndDrag(Target, X, Y);
    if (!alive.Alive()) {
        return;
    }
    // The platform touches the object no more once it has told us the drag ended.
    FDragObject.reset();
    EndDragging();
}

void TqxCustomNavBar::EndDragging()
{
    EndNavBarDrag();
    FDragStarted = false;
    SetDragMode(dmManual);
    // The pressed elements are forgotten here; otherwise the next mouse move could start another
    // drag from them in CheckDragStart.
    SourceGroup = nullptr;
    SourceLink = nullptr;
    ActivateGroupCandidate = nullptr;
    FActivateGroupTimer->SetEnabled(false);
    // The steps below need the painter's layout and controller, which a bar being destroyed or
    // without a painter cannot offer.
    if (IsDestroying() || FPainter == nullptr) {
        return;
    }
    InvalidateAll(doRedraw);
    CheckLayout();
    // The real cursor position is used because the pointer may have moved far, even off the bar,
    // since the last mouse move was handled.
    TPoint cursor{};
    GetCursorPos(&cursor);
    Controller()->UpdateHotTrack({}, ScreenToClient(cursor));
}

// --- over the bar ---

void TqxCustomNavBar::DragOver(
    TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept)
{
    // Refused unless a branch below accepts; the OnDragOver handler runs last and can overrule the
    // result.
    Accept = false;
    TargetPoint = {X, Y};
    ScrollDownHeld = false;
    ScrollUpHeld = false;
    if (PressedGroup != nullptr) {
        PressedGroup = nullptr;
        InvalidateAll(doRedraw);
    }
    if (PressedLink != nullptr) {
        PressedLink = nullptr;
        InvalidateAll(doRedraw);
    }
    // The hit tests below and UpdateTarget need a current layout, and the invalidations above may
    // have made it stale.
    CheckLayout();
    if (IsTopScrollButtonVisible() || IsBottomScrollButtonVisible()) {
        RedrawScrollButtons();
    }
    if (TqxNavBarDragObject *drag = NavBarDragObject()) {
        drag->UpdateTarget();
        // The item is tested first, then the link, then the group, the same order as in DragDrop,
        // so what was accepted is also what gets dropped.
        if (drag->SourceItem() != nullptr && AllowDropLink()) {
            DoItemDragOver(drag->SourceItem(), Accept);
        } else if (drag->SourceLink() != nullptr && AllowDropLink()) {
            DoLinkDragOver(drag->SourceLink(), Accept);
        } else if (drag->SourceGroup() != nullptr && AllowDropGroup()) {
            DoGroupDragOver(drag->SourceGroup(), Accept);
        }
    }
    if (OnDragOver) {
        OnDragOver(this, Source, X, Y, State, Accept);
    }
}

namespace {

/// Common to links and items: a scroll button under the drag scrolls, a caption under it starts
/// the wait that opens its group. False when the drag rests on a scroll button.
bool PrepareLinkDragOver(TqxCustomNavBar *ABar)
{
    if (ABar->IsTopScrollButtonAt(ABar->TargetPoint)
        || ABar->IsBottomScrollButtonAt(ABar->TargetPoint)) {
        ABar->ScrollTimer()->SetEnabled(true);
        return false;
    }
    if (TqxNavBarGroup *group = ABar->GetGroupAtCaptionPos(ABar->TargetPoint)) {
        // Switching the timer off and on restarts the wait, so it counts from the latest drag-over
        // call on the caption.
        ABar->ActivateGroupTimer()->SetEnabled(false);
        ABar->ActivateGroupCandidate = group;
        ABar->ActivateGroupTimer()->SetEnabled(true);
    }
    return true;
}

} // namespace

void TqxCustomNavBar::DoLinkDragOver(TqxNavBarItemLink *ALink, bool &AAccept)
{
    // Stays true over a scroll button, so the drag is not shown as refused while the bar scrolls.
    AAccept = true;
    if (!PrepareLinkDragOver(this)) {
        return;
    }
    // A link dropped next to itself would not move.
    AAccept = GetDragTargetGroup() != nullptr && ALink != GetDragTargetLinkBefore()
              && ALink != GetDragTargetLinkAfter();
    InvalidateAll(doRedraw);
}

void TqxCustomNavBar::DoItemDragOver(TqxNavBarItem *, bool &AAccept)
{
    AAccept = true;
    if (!PrepareLinkDragOver(this)) {
        return;
    }
    AAccept = GetDragTargetGroup() != nullptr;
    InvalidateAll(doRedraw);
}

void TqxCustomNavBar::DoGroupDragOver(TqxNavBarGroup *AGroup, bool &AAccept)
{
    // A group is not accepted on itself, as it would keep its place.
    AAccept = GetDragTargetGroup() != nullptr && GetDragTargetGroup() != AGroup;
    InvalidateAll(doRedraw);
}

void TqxCustomNavBar::ActivateGroupTimerHandler(TObject *)
{
    // Fires once per wait. The group opens only if the last drag point is still on the caption
    // that started it.
    FActivateGroupTimer->SetEnabled(false);
    TqxNavBarGroup *candidate = ActivateGroupCandidate;
    if (candidate != nullptr && GetGroupAtCaptionPos(TargetPoint) == candidate) {
        ViewInfo()->ExpandGroup(candidate);
    }
}

// --- the drop ---

void TqxCustomNavBar::DragDrop(TObject *Source, Integer X, Integer Y)
{
    PressedGroup = nullptr;
    PressedLink = nullptr;
    TargetPoint = {X, Y};
    CheckLayout();
    HotLink = GetLinkAtSelectedPos(TargetPoint);
    HotGroup = GetGroupAtCaptionPos(TargetPoint);
    TqcObjectLinkScope alive(this);
    if (TqxNavBarDragObject *drag = NavBarDragObject()) {
        // The target is worked out again at the drop point, as the pointer or the layout may have
        // changed since the last DragOver.
        drag->UpdateTarget();
        if (drag->SourceItem() != nullptr && AllowDropLink()) {
            DoItemDragDrop(drag->SourceItem());
        } else if (drag->SourceLink() != nullptr && AllowDropLink()) {
            DoLinkDragDrop(drag->SourceLink());
        } else if (drag->SourceGroup() != nullptr && AllowDropGroup()) {
            DoGroupDragDrop(drag->SourceGroup());
        }
    }
    if (!alive.Alive()) {
        return;
    }
    TqxNavBarControlBase::DragDrop(Source, X, Y);
    if (alive.Alive()) {
        // Runs after the inherited DragDrop, so its handler can still ask for the dragged element
        // and the target.
        EndDragging();
    }
}

void TqxCustomNavBar::DoLinkDragDrop(TqxNavBarItemLink *ALink)
{
    Integer index = GetDragTargetIndex();
    TqxNavBarGroup *target = GetDragTargetGroup();
    if (index < 0 || target == nullptr) {
        return;
    }
    TqxNavBarGroup *source = ALink->Group();
    TqxNavBarItemLink *link = ALink;
    // Example: in A, B, C, D, dropping A (0) before C (2) gives index 1, hence B, A, C, D. Moving
    // D (3) to 1 needs no correction.
    if (source == target && link->Index() < index) {
        // The link leaves its old place first.
        --index;
    }
    if (source != target) {
        if (source != nullptr) {
            // The selection is cleared while the indexes still hold; after the removal the old
            // index would point to another link.
            source->SetSelectedLinkIndex(-1);
        }
        // A link does not change groups: the target gets a new link to the same item, and the old
        // one is removed.
        TqxNavBarItemLink *moved = target->CreateLink(link->Item());
        moved->SetIndex(index);
        if (source != nullptr) {
            source->RemoveLink(link->Index());
        }
        // The old link may be gone after RemoveLink, so the last step must work on the new one.
        link = moved;
    }
    link->SetIndex(index);
}

void TqxCustomNavBar::DoItemDragDrop(TqxNavBarItem *AItem)
{
    if (TqxNavBarGroup *target = GetDragTargetGroup()) {
        // Only a link is added; the links the item already has stay where they are.
        target->CreateLink(AItem)->SetIndex(GetDragTargetIndex());
    }
}

void TqxCustomNavBar::DoGroupDragDrop(TqxNavBarGroup *AGroup)
{
    if (TqxNavBarGroup *target = GetDragTargetGroup()) {
        // The group takes the target's index: in G0, G1, G2, dropping G0 on G2 gives G1, G2, G0,
        // and dropping G2 on G0 gives G2, G0, G1.
        AGroup->SetIndex(target->GetIndex());
    }
}
