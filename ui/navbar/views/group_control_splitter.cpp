// The splitter of a resizable hosted control in the explorer bar views: finding it, the sizing
// cursor over it, the drag that gives the control a new height, and its look in the Office 2003
// explorer bar (a caption-coloured strip with a grip in the middle).

#include "platform/win/window/mouse_capture.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/base/nav_bar_scroll_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"
#include "ui/navbar/model/group_control_options.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/painters/nav_bar_art.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/office11_explorer_view.h"

// --- layout ---

bool TqxNavBarExplorerBarGroupViewInfo::HasControlSplitter() const
{
    // Every condition must hold at once. UsesRestSpace has to be settled by the layout before this
    // is asked, because such a group gets its height from what is left over and not from a dragged
    // value.
    TqxNavBarGroup *group = Group();
    return group->OptionsGroupControl()->AllowControlResizing() && group->Expanded()
           && group->ShowControl() && group->UseControl() && group->Control() != nullptr
           && !UsesRestSpace;
}

Integer TqxNavBarExplorerBarViewInfo::GetSplitterIndexAtPos(TPoint P) const
{
    // Scans in display order, so the first match wins. The index returned here is the one that
    // travels on as the minor part index of the hit.
    for (Integer i = 0; i < GetGroupViewInfoCount(); ++i) {
        auto *info = static_cast<TqxNavBarExplorerBarGroupViewInfo *>(GetGroupViewInfo(i));
        if (PointInRect(info->SplitterRect, P)) {
            return i;
        }
    }
    return -1;
}

TqxNavBarExplorerBarGroupViewInfo *
TqxNavBarExplorerBarViewInfo::GetSplitterGroupAtPos(TPoint P) const
{
    const Integer index = GetSplitterIndexAtPos(P);
    return index < 0 ? nullptr
                     : static_cast<TqxNavBarExplorerBarGroupViewInfo *>(GetGroupViewInfo(index));
}

// --- the drag ---

TqxNavBarExplorerBarController::~TqxNavBarExplorerBarController()
{
    // A controller destroyed in the middle of a drag would otherwise leave the mouse captured by
    // the bar's window.
    if (FCapturing) {
        ReleaseCapture();
    }
}

TqxNavBarPartCode TqxNavBarExplorerBarController::HitTest(TPoint P)
{
    // Splitters are tested before the base parts, so a strip takes precedence over whatever else
    // lies under the point.
    auto *info = static_cast<TqxNavBarExplorerBarViewInfo *>(NavBar()->ViewInfo());
    const Integer index = info->GetSplitterIndexAtPos(P);
    if (index < 0) {
        return TqxNavBarController::HitTest(P);
    }
    return {SplitterPart, index};
}

TCursor TqxNavBarExplorerBarController::GetCursor()
{
    if (HotPart().MajorPartIndex == SplitterPart) {
        return crSizeNS;
    }
    return TqxNavBarController::GetCursor();
}

TqxNavBarExplorerBarGroupViewInfo *TqxNavBarExplorerBarController::PressedSplitterGroup() const
{
    // The group is looked up again from the stored index on each call, since a drag recalculates
    // the layout between two mouse moves. The range check covers a group count that has shrunk
    // since the press.
    TqxNavBarViewInfo *info = NavBar()->ViewInfo();
    const Integer index = PressedPart().MinorPartIndex;
    if (index < 0 || index >= info->GetGroupViewInfoCount()) {
        return nullptr;
    }
    return static_cast<TqxNavBarExplorerBarGroupViewInfo *>(info->GetGroupViewInfo(index));
}

void TqxNavBarExplorerBarController::MouseDown(TMouseButton Button, TShiftState Shift, TPoint P)
{
    if (Button == mbLeft) {
        // The pressed part must be set first because IsSplitterPressed reads it. A press on a
        // splitter ends here and does not reach the base handling of groups and links.
        SetPressedPart(HitTest(P));
        if (IsSplitterPressed()) {
            BeginSplitterDrag(P);
            return;
        }
    }
    TqxNavBarController::MouseDown(Button, Shift, P);
}

void TqxNavBarExplorerBarController::BeginSplitterDrag(TPoint P)
{
    TqxNavBarExplorerBarGroupViewInfo *group = PressedSplitterGroup();
    // A missing control gives 0, which has no effect later because DoSplitterDrag returns early
    // without a control.
    DragStartHeight = group != nullptr && group->Group()->Control() != nullptr
                          ? group->Group()->Control()->Height()
                          : 0;
    DragStartPoint = P;
    // With the capture held, moves and the release still arrive after the pointer has left the
    // thin strip or the whole window.
    SetCapture(NavBar()->Handle());
    FCapturing = true;
}

void TqxNavBarExplorerBarController::EndSplitterDrag()
{
    if (FCapturing) {
        // The flag is cleared first because ReleaseCapture notifies the window before it returns;
        // code reached from there already sees the drag as ended.
        FCapturing = false;
        ReleaseCapture();
    }
}

void TqxNavBarExplorerBarController::MouseMove(TShiftState Shift, TPoint P)
{
    // During a drag the hot part stays as it was, so GetCursor keeps showing the sizing cursor
    // even when the pointer runs ahead of the strip.
    if (IsSplitterPressed()) {
        DoSplitterDrag(P);
        return;
    }
    SetHotPart(HitTest(P));
    TqxNavBarController::MouseMove(Shift, P);
}

void TqxNavBarExplorerBarController::DoSplitterDrag(TPoint P)
{
    TqxNavBarExplorerBarGroupViewInfo *group = PressedSplitterGroup();
    if (group == nullptr || group->Group()->Control() == nullptr) {
        return;
    }
    TqxNavBarGroupControl *control = group->Group()->Control();
    // The offset is measured from the press and applied to the height at the press, so rounding or
    // skipped moves do not add up. Pressed at Y 200 with height 100 and now at 230, dy is 30 and a
    // top-aligned control is given 130.
    const Integer dy = P.Y - DragStartPoint.Y;
    if (!group->PlacedAtBottom) {
        control->SetOriginalHeight(DragStartHeight + dy);
        return;
    }
    // A group of the bottom run grows upwards.
    const Integer newHeight = DragStartHeight - dy;
    if (newHeight <= 0) {
        return;
    }
    // Read before the change, as the scroll step below needs the difference from the previous move
    // and not from the start of the drag.
    const Integer oldHeight = control->Height();
    control->SetOriginalHeight(newHeight);
    TqxNavBarBase *bar = NavBar();
    // The layout is brought up to date at once, because the scroll bar's visibility and range
    // tested below must already reflect the new height.
    bar->InvalidateAll(doRecalc);
    bar->Painter()->CheckViewInfo();
    bar->Painter()->CheckViewInfoBounds();
    auto *info = static_cast<TqxNavBarExplorerBarViewInfo *>(bar->ViewInfo());
    if (bar->ScrollBar()->Visible()) {
        // The content above the splitter stays where it is.
        info->ScrollBy(newHeight - oldHeight);
    }
    bar->InvalidateAll(doRecalc);
}

void TqxNavBarExplorerBarController::MouseUp(TMouseButton Button, TShiftState Shift, TPoint P)
{
    // The base handler runs while the pressed part is still set, and the part is cleared after
    // either branch.
    if (IsSplitterPressed()) {
        EndSplitterDrag();
    } else {
        TqxNavBarController::MouseUp(Button, Shift, P);
    }
    SetPressedPart({});
}

// --- the Office 2003 look of the strip ---

TqxNavBarOffice11ExplorerBarViewInfo::~TqxNavBarOffice11ExplorerBarViewInfo()
{
    // Gives back the reference taken in CreateViewResources, if one was taken.
    if (FHoldsNavPaneBitmaps) {
        ReleaseOffice11NavPaneBitmaps();
    }
}

void TqxNavBarOffice11ExplorerBarViewInfo::CreateViewResources()
{
    TqxNavBarExplorerBarViewInfo::CreateViewResources();
    // The flag limits this object to one reference however often the resources are created, which
    // matches the single release in the destructor.
    if (!FHoldsNavPaneBitmaps) {
        AddRefOffice11NavPaneBitmaps();
        FHoldsNavPaneBitmaps = true;
    }
}

void TqxNavBarOffice11ExplorerBarPainter::DrawGroupControlSplitter(
    TqxNavBarExplorerBarGroupViewInfo *AGroupInfo)
{
    const TRect &strip = AGroupInfo->SplitterRect;
    GetButtonPainter().DrawButton(GetqcCanvas(),
                                  strip,
                                  AGroupInfo->GetCaptionValues(),
                                  AGroupInfo->GetBorderColor(),
                                  AGroupInfo->GetState());
    TBitmap *grip = NavBarNavPaneBitmap(npbSplitter);
    if (grip == nullptr || grip->Empty()) {
        return;
    }
    // Centres the grip in both directions. A strip 100 wide with a grip 40 wide starts it 30 from
    // the left edge; when the strip is at most one pixel wider, integer division gives no inset
    // and the test below skips the grip.
    const Integer left = strip.Left + (strip.Width() - grip->Width()) / 2;
    const Integer top = strip.Top + (strip.Height() - grip->Height()) / 2;
    // A strip narrower than the grip shows none.
    if (left > strip.Left) {
        GetqcCanvas()->DrawGraphic(left, top, grip);
    }
}
