/*
 * Shows the active group of a collapsed navigation pane in a popup that holds a second, inner bar.
 * Opening copies the owner's look, items and links into the inner bar and moves any hosted control
 * across; closing writes links, selection and control back. Each inner link remembers its owner
 * link in Data, which is how the two lists are matched. FViewInfo exists while the popup is open
 * and drives its size, position, painting and sizing by mouse. The group the popup was opened on
 * is watched for destruction, so that closing cannot write to a freed group.
 */
#include "ui/navbar/control/nav_pane_popup.h"

#include "platform/fw/graphics/cursors.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"
#include "ui/navbar/groupcontrol/group_control_transfer.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/nav_pane_view_info.h"

#include <algorithm>
#include <utility>

// --- the inner bar ---

TqxNavBarPopupInnerControl::TqxNavBarPopupInnerControl(TqxNavBarPopupControl *APopup)
    : TqxNavBar(APopup)
    , FPopup(APopup)
    , FOwnerBar(APopup->OwnerBar())
{
    OptionsView()->SetShowHeader(false);
    OptionsView()->SetShowOverflowPanel(false);
}

TqxNavBarPopupInnerControl::~TqxNavBarPopupInnerControl()
{
    // Withdraws the free notification, so the owner's group does not keep a pointer to this
    // destroyed bar.
    SetOwnerGroup(nullptr);
}

// Keeps one free notification registered, on the current group: the old one is withdrawn before
// the new one is requested.
void TqxNavBarPopupInnerControl::SetOwnerGroup(TqxNavBarGroup *AGroup)
{
    if (FOwnerGroup == AGroup) {
        return;
    }
    if (FOwnerGroup != nullptr) {
        FOwnerGroup->RemoveFreeNotification(this);
    }
    FOwnerGroup = AGroup;
    if (FOwnerGroup != nullptr) {
        FOwnerGroup->FreeNotification(this);
    }
}

void TqxNavBarPopupInnerControl::Notification(TComponent *AComponent, TOperation Operation)
{
    TqxNavBar::Notification(AComponent, Operation);
    // The group is being freed. With the field null, OwnerLinkOf finds nothing and SaveToOwner
    // leaves without writing.
    if (Operation == opRemove && AComponent == FOwnerGroup) {
        FOwnerGroup = nullptr;
    }
}

IqxNavBarPanePopup *TqxNavBarPopupInnerControl::OwnerPopup() const
{
    return FPopup;
}

// Data is compared but not dereferenced, so a link freed in the meantime does no harm. What is
// returned is the pointer the group itself holds.
TqxNavBarItemLink *TqxNavBarPopupInnerControl::OwnerLinkOf(TqxNavBarItemLink *ALink) const
{
    TqxNavBarGroup *group = FOwnerGroup;
    if (ALink == nullptr || ALink->Data == nullptr || group == nullptr) {
        return nullptr;
    }
    // Data is only a remembered pointer: it counts only while the owner's group still holds it.
    for (Integer i = 0; i < group->LinkCount(); ++i) {
        if (group->Link(i) == ALink->Data) {
            return group->Link(i);
        }
    }
    return nullptr;
}

void TqxNavBarPopupInnerControl::LoadFromOwner()
{
    TqxCustomNavBar *owner = FOwnerBar;
    // The view comes first, so that the settings assigned next go to the painter in use for that
    // view.
    SetView(owner->View());
    // The view's own settings too (a colour scheme), so the popup looks like its pane.
    Painter()->Assign(owner->Painter());
    OptionsBehavior()->SideBar()->SetAllowSelectLinks(
        owner->OptionsBehavior()->SideBar()->AllowSelectLinks());
    OptionsStyle()->DefaultStyles()->Assign(owner->OptionsStyle()->DefaultStyles());
    OptionsStyle()->CustomStyles()->Assign(owner->OptionsStyle()->CustomStyles());
    OptionsImage()->Assign(owner->OptionsImage());
    // Recorded before the links are copied, since CopyLinksFromOwner and the later save both work
    // from this group.
    SetOwnerGroup(owner->GetActiveGroup());
    BeginUpdate();
    // Each item keeps its class, which lays out and draws its links.
    Items()->Assign(owner->Items());
    if (TqxNavBarGroup *group = GetActiveGroup()) {
        // The inner group is reused from one opening to the next, so links from the previous one
        // have to go first.
        group->ClearLinks();
        CopyLinksFromOwner();
        if (FOwnerGroup != nullptr) {
            TransferGroupState(FOwnerGroup, group, true);
        }
    }
    EndUpdate();
    SetFont(owner->Font());
    TqxNavBarGroup *inner = GetActiveGroup();
    // When the group shows a hosted control, that control is meant to take the focus, so the inner
    // bar gives up its own tab stop.
    SetTabStop(owner->TabStop()
               && !(inner != nullptr && inner->UseControl() && inner->ShowControl()));
}

void TqxNavBarPopupInnerControl::CopyLinksFromOwner()
{
    TqxNavBarGroup *source = FOwnerGroup;
    TqxNavBarGroup *dest = GetActiveGroup();
    if (source == nullptr || dest == nullptr) {
        return;
    }
    for (Integer i = 0; i < source->LinkCount(); ++i) {
        TqxNavBarItemLink *ownerLink = source->Link(i);
        TqxNavBarItem *item = ownerLink->Item();
        // Items are matched by position, which works because the item list was assigned just
        // before: the owner's item 2 is item 2 here. A link without an item, or with an index out
        // of range, is left out.
        const Integer index = item != nullptr ? item->GetIndex() : -1;
        if (index < 0 || index >= Items()->Count()) {
            continue;
        }
        TqxNavBarItemLink *link = dest->CreateLink(Items()->Items(index));
        if (link != nullptr) {
            link->Data = ownerLink;
        }
    }
}

void TqxNavBarPopupInnerControl::SaveToOwner()
{
    TqxNavBarGroup *source = GetActiveGroup();
    // The group the popup was opened on, also when another one became active meanwhile: its
    // links must not land in a group they never belonged to. A group freed meanwhile took its
    // links, and any control it lent, along.
    TqxNavBarGroup *dest = FOwnerGroup;
    if (source == nullptr || dest == nullptr) {
        return;
    }
    // The syncing and the transfer can run code that frees the owner bar; its update lock is then
    // gone with it and must not be released.
    TqcObjectLinkScope ownerAlive(FOwnerBar);
    FOwnerBar->BeginUpdate();
    // Links are brought in line before the state is transferred, because the selected index counts
    // positions in the finished list.
    SyncLinksToOwner();
    TransferGroupState(source, dest, false);
    if (ownerAlive.Alive()) {
        FOwnerBar->EndUpdate();
    }
}

// Makes the owner's links equal to the inner ones in content and order. With the owner at A, B, C
// and the inner bar at C, A, D, the first pass adds D to the owner. The second moves C, A and D to
// 0, 1 and 2, which leaves B last, and with kept at 3 the final loop removes B.
void TqxNavBarPopupInnerControl::SyncLinksToOwner()
{
    TqxNavBarGroup *inner = GetActiveGroup();
    TqxNavBarGroup *owner = FOwnerGroup;
    for (Integer i = 0; i < inner->LinkCount(); ++i) {
        TqxNavBarItemLink *link = inner->Link(i);
        if (OwnerLinkOf(link) != nullptr) {
            continue;
        }
        // This link was added in the popup or has lost its owner link. A new owner link is made
        // for its item and remembered in Data, so the ordering pass below finds it.
        const Integer index = link->Item() != nullptr ? link->Item()->GetIndex() : -1;
        link->Data = index >= 0 && index < FOwnerBar->Items()->Count()
                         ? owner->CreateLink(FOwnerBar->Items()->Items(index))
                         : nullptr;
    }
    // Owner links follow their inner counterparts' order; the rest gather behind and go.
    Integer kept = 0;
    for (Integer i = 0; i < inner->LinkCount(); ++i) {
        if (TqxNavBarItemLink *ownerLink = OwnerLinkOf(inner->Link(i))) {
            ownerLink->SetIndex(kept++);
        }
    }
    // Removal runs from the end, so the indexes of the links just ordered do not shift.
    while (owner->LinkCount() > kept) {
        owner->RemoveLink(owner->LinkCount() - 1);
    }
}

void TqxNavBarPopupInnerControl::TransferGroupState(TqxNavBarGroup *ASource,
                                                    TqxNavBarGroup *ADest,
                                                    bool AFromOwner)
{
    // The look travels only from the owner to the popup; closing does not write these settings
    // back.
    if (AFromOwner) {
        ADest->CustomStyles()->Assign(ASource->CustomStyles());
        ADest->SetLinksUseSmallImages(ASource->LinksUseSmallImages());
        ADest->SetShowAsIconView(ASource->ShowAsIconView());
    }
    if (ASource->UseControl() && ASource->Control() != nullptr) {
        // The hosted control is moved, not copied, so while the popup is open it belongs to the
        // inner group.
        MoveNavBarGroupControl(ASource, ADest, !AFromOwner);
    }
    // The index is set before the handlers move across, so at this call ADest does not yet carry
    // the handler of ASource.
    ADest->SetSelectedLinkIndex(ASource->SelectedLinkIndex());
    // The change events follow the group that is on the screen.
    ADest->OnSelectedLinkChanged = ASource->OnSelectedLinkChanged;
    ADest->OnTopVisibleLinkChanged = ASource->OnTopVisibleLinkChanged;
    // Emptied so that only one of the two groups reports changes at a time; the transfer on
    // closing brings the handlers back.
    ASource->OnSelectedLinkChanged = {};
    ASource->OnTopVisibleLinkChanged = {};
}

// --- the popup window ---

TqxNavBarPopupControl::TqxNavBarPopupControl(TqxCustomNavBar *AOwner)
    : TqcCustomPopupWindow(AOwner)
    , FOwnerBar(AOwner)
    , FPopupWidth(AOwner->OriginalWidth())
{
    // The window hooks close it on a press elsewhere; no loop of its own is needed for that.
    SetOwnMessageLoop(false);
}

TqxNavBarPopupControl::~TqxNavBarPopupControl() = default;

void TqxNavBarPopupControl::PlaceBesideOwner()
{
    SetOwnerBounds(FOwnerBar->BoundsRect());
    SetOwnerParent(FOwnerBar->Parent());
}

void TqxNavBarPopupControl::Popup(TWinControl *AFocusedControl)
{
    if (IsShown()) {
        return;
    }
    FClosedByOwnerPress = false;
    // The view info has to exist before the inherited Popup, because the sizing and positioning
    // overrides read it. It is dropped again if the window did not come up.
    auto *painter = dynamic_cast<TqxNavBarNavigationPanePainter *>(FOwnerBar->Painter());
    FViewInfo = painter != nullptr ? painter->CreatePopupControlViewInfo()
                                   : std::make_unique<TqxNavBarPopupControlViewInfo>(FOwnerBar);
    TqcCustomPopupWindow::Popup(AFocusedControl);
    if (!IsShown()) {
        FViewInfo.reset();
    }
}

void TqxNavBarPopupControl::InitPopup()
{
    // The inner bar is built once, at the first opening, and kept; later openings only load it
    // afresh.
    if (FInnerBar == nullptr) {
        FInnerBar = new TqxNavBarPopupInnerControl(this);
        FInnerBar->SetParent(this);
        const TRect borders = FViewInfo != nullptr
                                  ? FViewInfo->GetBorderOffsets()
                                  : TqxNavBarPopupControlViewInfo(FOwnerBar).GetBorderOffsets();
        FInnerBar->SetBounds(borders.Left, borders.Top, FInnerBar->Width(), FInnerBar->Height());
        // This single group receives the links and state of the owner's active group. Its caption
        // is switched off below.
        FInnerBar->Groups()->Add();
        FInnerBar->OptionsView()->SetShowGroupCaptions(false);
    }
    FInnerBar->LoadFromOwner();
    // With this option the popup starts at the pane's width each time; without it, the width last
    // set by sizing is kept.
    if (FOwnerBar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup) {
        FPopupWidth = FOwnerBar->OriginalWidth();
    }
}

void TqxNavBarPopupControl::AdjustSize()
{
    if (FViewInfo == nullptr) {
        return;
    }
    FViewInfo->Calculate(FPopupWidth);
    const TRect popup = FViewInfo->PopupRect;
    SetBounds(Left(), Top(), popup.Width(), popup.Height());
    if (FInnerBar != nullptr) {
        const TRect content = FViewInfo->ContentRect();
        // Left and Top were set from the border offsets in InitPopup, so only the size follows the
        // content here.
        FInnerBar->SetBounds(
            FInnerBar->Left(), FInnerBar->Top(), content.Width(), content.Height());
    }
}

TPoint TqxNavBarPopupControl::CalculatePosition()
{
    return FViewInfo != nullptr ? FViewInfo->GetPopupPosition() : TPoint{Left(), Top()};
}

void TqxNavBarPopupControl::DoShowed()
{
    TqcObjectLinkScope alive(this);
    TqcCustomPopupWindow::DoShowed();
    if (!alive.Alive() || FInnerBar == nullptr) {
        return;
    }
    TqxNavBarGroup *group = FInnerBar->GetActiveGroup();
    if (group != nullptr && group->UseControl() && group->ShowControl()) {
        // The layout is brought up to date first, so that the hosted control is in place when the
        // focus goes to it.
        FInnerBar->CheckLayout();
        SelectFirst();
    }
}

void TqxNavBarPopupControl::ClosePopup()
{
    if (!IsShown()) {
        return;
    }
    TqcObjectLinkScope alive(this);
    if (FInnerBar != nullptr) {
        // Saving comes first, while the popup is still intact. It can run code that destroys the
        // popup, hence the check that follows.
        FInnerBar->SaveToOwner();
    }
    if (!alive.Alive()) {
        return;
    }
    // A sizing still in progress is abandoned without changing the width. It ends before the view
    // info goes, since the mouse handlers stop working without that.
    EndSizing(true);
    FViewInfo.reset();
    SetActiveControl(nullptr);
    TqcCustomPopupWindow::ClosePopup();
}

bool TqxNavBarPopupControl::ProcessOutsideMouseDown(HWND, UINT, TPoint AScreenPoint, TShiftState)
{
    // The press on the collapse bar that closes the popup must not open it again.
    return PointInRect(GetOwnerScreenBounds(), AScreenPoint);
}

void TqxNavBarPopupControl::Deactivate()
{
    // A press on the pane activates the pane's form first, which closes the popup here; the pane
    // then hears of the press and must not open the popup again with it.
    TPoint cursor{};
    GetCursorPos(&cursor);
    // Evaluated before the inherited call, which may close the popup and make IsShown false. A
    // negative key state means the left button is down at this moment.
    FClosedByOwnerPress
        = IsShown() && GetKeyState(VK_LBUTTON) < 0 && PointInRect(GetOwnerScreenBounds(), cursor);
    TqcCustomPopupWindow::Deactivate();
}

TqxNavBarGroup *TqxNavBarPopupControl::OwnerGroup() const
{
    return FInnerBar != nullptr ? FInnerBar->OwnerGroup() : nullptr;
}

bool TqxNavBarPopupControl::TakeClosedByOwnerPress()
{
    // Reading the flag also clears it, so one press on the pane suppresses one reopening at most.
    return std::exchange(FClosedByOwnerPress, false);
}

void TqxNavBarPopupControl::SetPopupWidth(Integer AWidth)
{
    // The change is applied as a difference, because the window's width need not equal
    // FPopupWidth. With FPopupWidth at 200 and a window 210 wide, a request for 250 gives 240.
    FPopupWidth += AWidth - Width();
    if (FOwnerBar->OptionsBehavior()->NavigationPane()->AdjustWidthByPopup) {
        if (auto *controller
            = dynamic_cast<TqxNavBarNavigationPaneController *>(FOwnerBar->Controller())) {
            controller->SetExpandedWidth(FPopupWidth);
        }
    }
    AdjustSize();
    Invalidate();
}

void TqxNavBarPopupControl::BeginSizing(TControl *ASource, TPoint P)
{
    if (FViewInfo == nullptr) {
        return;
    }
    // With the mouse captured, moves and the release still arrive here when the pointer leaves the
    // popup.
    SetCapture(Handle());
    if (ASource != this) {
        P = ScreenToClient(ASource->ClientToScreen(P));
    }
    // The distance from the pointer to the right edge, kept so the edge does not jump. In a popup
    // 200 wide, a press at 197 stores 3, and moving to 227 then gives a width of 230.
    FSizingOffset = Width() - P.X;
    FSizing = true;
    SetSizeFrame(Bounds(Left(), Top(), Width(), Height()));
}

void TqxNavBarPopupControl::EndSizing(bool ACancel)
{
    if (!FSizing) {
        return;
    }
    ReleaseCapture();
    FSizing = false;
    if (!ACancel) {
        // The frame's width has to be read before the last line empties the rectangle.
        SetPopupWidth(FSizeFrameRect.Width());
    }
    SetSizeFrame({});
}

TRect TqxNavBarPopupControl::SizeGripRect()
{
    if (FInnerBar == nullptr) {
        return {};
    }
    // The grip's place comes from the inner bar's layout, so that is brought up to date first.
    // Views other than the navigation pane have no grip and yield an empty rectangle.
    FInnerBar->Painter()->CheckViewInfo();
    FInnerBar->Painter()->CheckViewInfoBounds();
    auto *pane = dynamic_cast<TqxNavBarNavigationPaneViewInfo *>(FInnerBar->ViewInfo());
    return pane != nullptr ? pane->SizeGripRect : TRect{};
}

void TqxNavBarPopupControl::DrawSizeGrip(TCanvas *ACanvas, const TRect &R)
{
    auto *painter = FInnerBar != nullptr
                        ? dynamic_cast<TqxNavBarNavigationPanePainter *>(FInnerBar->Painter())
                        : nullptr;
    if (painter != nullptr && !R.IsEmpty()) {
        TqcCanvas canvas(ACanvas);
        painter->DrawSizeGrip(&canvas, R);
    }
}

void TqxNavBarPopupControl::SetSizeFrame(const TRect &R)
{
    // The rectangle is stored along with the visible frame because EndSizing takes the final width
    // from it. An empty one removes the frame.
    FSizeFrameRect = R;
    if (R.IsEmpty()) {
        FSizeFrame.reset();
        return;
    }
    if (FSizeFrame == nullptr) {
        FSizeFrame.reset(new TqcSizeFrame(1));
    }
    FSizeFrame->SetFrameRect(R);
}

void TqxNavBarPopupControl::Paint()
{
    if (FViewInfo == nullptr) {
        return;
    }
    if (auto *painter = dynamic_cast<TqxNavBarNavigationPanePainter *>(FOwnerBar->Painter())) {
        painter->DrawPopupControl(PopupCanvas(), *FViewInfo);
    }
}

void TqxNavBarPopupControl::KeyDown(Word &Key, TShiftState Shift)
{
    if (Key == VK_ESCAPE) {
        // Escape first cancels a sizing in progress and leaves the popup open; the next Escape
        // closes it. The key is consumed in both cases.
        if (FSizing) {
            EndSizing(true);
        } else {
            ClosePopup();
        }
        Key = 0;
        return;
    }
    TqcCustomPopupWindow::KeyDown(Key, Shift);
}

void TqxNavBarPopupControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcCustomPopupWindow::MouseDown(Button, Shift, X, Y);
    if (FViewInfo != nullptr && Button == mbLeft && FViewInfo->IsSizingZone({X, Y})) {
        BeginSizing(this, {X, Y});
    }
}

void TqxNavBarPopupControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    TqcCustomPopupWindow::MouseMove(Shift, X, Y);
    if (FViewInfo == nullptr) {
        return;
    }
    if (FSizing) {
        const Integer width = X + FSizingOffset;
        // Narrower than the pane's minimum: the frame stays at its last accepted width.
        if (width > FViewInfo->GetMinWidth()) {
            SetSizeFrame(Bounds(Left(), Top(), width, Height()));
        }
        return;
    }
    const bool zone = FViewInfo->IsSizingZone({X, Y});
    // The cursor is set only when the pointer crosses the edge of the sizing zone, not at each
    // move.
    if (zone != FSizingCursor) {
        FSizingCursor = zone;
        SetCursor(zone ? crSizeWE : crDefault);
    }
}

void TqxNavBarPopupControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    TqcCustomPopupWindow::MouseUp(Button, Shift, X, Y);
    if (FSizing) {
        // Releasing the button accepts the frame's width, in contrast to Escape and closing, which
        // discard it.
        EndSizing(false);
    }
}

// --- the pane's side ---

IqxNavBarPanePopup *TqxCustomNavBar::CreateNavigationPanePopup(TNotifyEvent AOnClosed)
{
    auto *popup = new TqxNavBarPopupControl(this);
    // The closing callback is attached before the popup is handed out, so it is in place at the
    // first opening.
    popup->OnClosed = AOnClosed;
    return popup;
}
