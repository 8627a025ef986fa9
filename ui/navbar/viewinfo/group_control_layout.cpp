// How the layout places the hosted controls of groups: a group that shows its control gets a
// client area of the control's OriginalHeight inside the group border, and the control is
// moved there; every other control is hidden where it is.

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/viewinfo/view_info.h"

namespace {

/// The group border around the control; no top edge under a visible caption.
TRect ControlBorderOffsets(const TqxNavBarGroupViewInfo *AInfo)
{
    TRect offsets = AInfo->OwnerInfo()->GetGroupBorderOffsets();
    if (AInfo->IsCaptionVisible()) {
        offsets.Top = 0;
    }
    return offsets;
}

} // namespace

bool TqxNavBarGroupViewInfo::ShowsGroupControl() const
{
    return Group()->ShowControl() && Group()->Control() != nullptr;
}

Integer TqxNavBarGroupViewInfo::GroupControlClientHeight() const
{
    const TRect offsets = ControlBorderOffsets(this);
    return Group()->Control()->OriginalHeight() + offsets.Top + offsets.Bottom;
}

TRect TqxNavBarGroupViewInfo::GetControlRect() const
{
    const TRect offsets = ControlBorderOffsets(this);
    return {ItemsBounds.Left + offsets.Left,
            ItemsBounds.Top + offsets.Top,
            ItemsBounds.Right - offsets.Right,
            ItemsBounds.Bottom - offsets.Bottom};
}

void TqxNavBarGroupViewInfo::UpdateGroupControlBounds()
{
    TqxNavBarGroupControl *control = Group()->Control();
    // A control lent to another bar (a pane's popup) is placed by that bar alone.
    if (control == nullptr || control->Parent() != NavBar()) {
        return;
    }
    if (AreLinksVisible() && Group()->ShowControl()) {
        control->AdjustControl(GetControlRect(), true);
    } else {
        control->AdjustControl(control->BoundsRect(), false);
    }
}

void TqxNavBarViewInfo::UpdateGroupControls()
{
    TqxNavBarBase *bar = NavBar();
    for (Integer i = 0; i < bar->Groups()->Count(); ++i) {
        TqxNavBarGroup *group = bar->Groups()->Items(i);
        TqxNavBarGroupControl *control = group->Control();
        if (control == nullptr || control->Parent() != bar) {
            continue;
        }
        if (TqxNavBarGroupViewInfo *info = GetGroupViewInfoByGroup(group)) {
            info->UpdateGroupControlBounds();
        } else {
            control->AdjustControl({0, 0, bar->Width(), bar->Height()}, false);
        }
    }
}
