// The marks that show where a drag would land, drawn by the views made of element painters.

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/dragdrop/nav_bar_drag_object.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/viewinfo/view_info.h"

// A drag that started in another bar draws nothing here, nor does one that carries no source
// group.
void TqxNavBarElementPainter::DrawDropTargetGroupSelection()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarDragObject *drag = NavBarDragObject();
    if (drag == nullptr || drag->SourceBar() != bar || drag->SourceGroup() == nullptr
        || !bar->AllowDropGroup()) {
        return;
    }
    TqxNavBarViewInfo *info = ViewInfo();
    TqxNavBarGroupViewInfo *group = info->GetGroupViewInfoAtCaptionPos(bar->TargetPoint);
    // The caption is tried first and the items area second, so pointing at a group's links also
    // marks that group, on its caption.
    if (group == nullptr) {
        group = info->GetGroupViewInfoAtItemsPos(bar->TargetPoint);
    }
    if (group == nullptr || group->Group() == drag->SourceGroup()) {
        return;
    }
    GetDropTargetGroupPainter().DrawMark(
        GetqcCanvas(),
        group->CaptionBounds,
        TqxNavBarViewInfo::ResolveStyle(info->BarCustomStyle(nbcsDropTargetGroup),
                                        info->DefaultStyle(nbsDropTargetGroup))
            .WithoutPicture());
}

// GetDropTargetInfo turns the target point into a group and the links on either side of it, and
// DrawDropTargetLinkMark places the mark from those.
void TqxNavBarElementPainter::DrawDropTargetLinkSelection()
{
    TqxNavBarBase *bar = NavBar();
    TqxNavBarDragObject *drag = NavBarDragObject();
    if (drag == nullptr || drag->SourceBar() != bar || !bar->AllowDropLink()
        || (drag->SourceLink() == nullptr && drag->SourceItem() == nullptr)) {
        return;
    }
    const TqxNavBarDropTargetInfo target = ViewInfo()->GetDropTargetInfo(bar->TargetPoint);
    if (target.Group == nullptr) {
        return;
    }
    // Either neighbour may be missing, at the start or end of a group for instance, hence the null
    // test before Link() is read.
    auto isDragged = [drag](const TqxNavBarLinkViewInfo *ALinkInfo) {
        return ALinkInfo != nullptr && ALinkInfo->Link() == drag->SourceLink();
    };
    // A link would not move next to itself, so no place is marked (a copy always lands).
    if (drag->SourceItem() == nullptr
        && (isDragged(target.LinkBefore) || isDragged(target.LinkAfter))) {
        return;
    }
    // With no neighbour on either side there is no link edge to attach a mark to, so a group
    // without links gets none.
    if (target.LinkBefore != nullptr || target.LinkAfter != nullptr) {
        DrawDropTargetLinkMark(target.Group, target.LinkBefore, target.LinkAfter);
    }
}
