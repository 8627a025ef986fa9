// The drag of links and groups under way: what is dragged from which bar, and where it would
// land over the bar it is dragged over. The bars' side of the drag is the control's.

#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <memory>

namespace {

// One holder serves all bars, so at most one drag exists at a time. It is created on first use and
// owns the drag object.
std::unique_ptr<TqxNavBarDragObject, TObjectDeleter> &DragObjectHolder()
{
    static std::unique_ptr<TqxNavBarDragObject, TObjectDeleter> holder;
    return holder;
}

} // namespace

TqxNavBarDragObject *NavBarDragObject()
{
    return DragObjectHolder().get();
}

void BeginNavBarDrag(TqxNavBarBase *ASourceBar,
                     TqxNavBarItemLink *ASourceLink,
                     TqxNavBarGroup *ASourceGroup)
{
    // A second start during a drag is ignored: the first source stays until EndNavBarDrag.
    if (NavBarDragObject() == nullptr) {
        DragObjectHolder().reset(
            new TqxNavBarDragObject(ASourceBar, nullptr, ASourceLink, ASourceGroup));
    }
}

void EndNavBarDrag()
{
    // This deletes the drag object, so a pointer obtained earlier from NavBarDragObject() must not
    // be used after it.
    DragObjectHolder().reset();
}

// --- the drag object ---

TqxNavBarDragObject::TqxNavBarDragObject(TqxNavBarBase *ASourceBar,
                                         TqxNavBarItem *ASourceItem,
                                         TqxNavBarItemLink *ASourceLink,
                                         TqxNavBarGroup *ASourceGroup)
    : FSourceBar(ASourceBar)
    , FSourceGroup(ASourceGroup)
    , FSourceLink(ASourceLink)
    , FSourceItem(ASourceItem)
{}

TqxNavBarItem *TqxNavBarDragObject::SourceItem() const
{
    if (FSourceItem != nullptr) {
        return FSourceItem;
    }
    // A negative GetKeyState means the key is down. It is asked at each call, so pressing or
    // releasing Ctrl in mid-drag switches a dragged link between giving its item and giving null.
    if (GetKeyState(VK_CONTROL) < 0 && FSourceLink != nullptr) {
        return FSourceLink->Item();
    }
    return nullptr;
}

// Reads the point from the bar's TargetPoint, which must be set before the call. A dragged group
// updates just the target group; a link or item also gets its neighbours and index.
void TqxNavBarDragObject::UpdateTarget()
{
    TqxNavBarViewInfo *info = FSourceBar->ViewInfo();
    const TPoint p = FSourceBar->TargetPoint;
    if (FSourceGroup != nullptr) {
        FTargetGroup = info->GetGroupAtCaptionPos(p);
        // Off the captions, a point among a group's links still selects that group.
        if (FTargetGroup == nullptr) {
            FTargetGroup = info->GetGroupAtItemsPos(p);
        }
    } else if (FSourceLink != nullptr || SourceItem() != nullptr) {
        const TqxNavBarDropTarget target = info->GetDropTarget(p);
        FTargetGroup = target.Group;
        FTargetLinkBefore = target.LinkBefore;
        FTargetLinkAfter = target.LinkAfter;
        FTargetIndex = target.Index;
    }
}

void TqxNavBarDragObject::LinkDestroyed(TqxNavBarItemLink *ALink)
{
    // The tests are independent because one link can be both the source and a neighbour of the
    // drop position.
    if (FSourceLink == ALink) {
        FSourceLink = nullptr;
    }
    if (FTargetLinkBefore == ALink) {
        FTargetLinkBefore = nullptr;
    }
    if (FTargetLinkAfter == ALink) {
        FTargetLinkAfter = nullptr;
    }
}

TCursor TqxDragObject::GetDragCursor(bool Accepted, Integer X, Integer Y)
{
    IDragControl *target = DragTarget();
    auto *bar = target != nullptr ? dynamic_cast<TqxNavBarBase *>(target->DragSender()) : nullptr;
    // A refused drop, or a target that is not a navigation bar, gets the inherited cursor.
    if (!Accepted || bar == nullptr) {
        return TDragControlObject::GetDragCursor(Accepted, X, Y);
    }
    TqxNavBarDragObject *drag = NavBarDragObject();
    // A source item means a copy, so a link dragged with Ctrl down shows the copy cursor of the
    // bar under the pointer.
    return drag != nullptr && drag->SourceItem() != nullptr ? bar->Cursors()->DragCopyCursor()
                                                            : bar->Cursors()->DragCursor();
}

// --- the bar's shortcuts ---
