#include "ui/bars/design/drag_info.h"

#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/scope_guards.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_customizing.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

namespace {

/// How far a link must be nudged along its bar to gain or lose its separator.
constexpr Integer NudgeDistance = 3;
/// The thickness of the I-beam insertion mark.
constexpr Integer MarkThickness = 6;

TCustomqxBarControl *WindowOf(TqcObjectLink *ALink)
{
    return ALink != nullptr ? static_cast<TCustomqxBarControl *>(ALink->Target) : nullptr;
}

void ReplaceLink(TqcObjectLink *&ALink, TObject *ATarget)
{
    if (WindowOf(ALink) == ATarget) {
        return;
    }
    FreeObjectLink(ALink);
    ALink = ATarget != nullptr ? NewObjectLink(ATarget) : nullptr;
}

TRect ScreenRectOf(TCustomqxBarControl *AWindow)
{
    const TPoint origin = AWindow->ClientToScreen(TPoint{0, 0});
    return TRect{
        origin.X, origin.Y, origin.X + AWindow->ClientWidth(), origin.Y + AWindow->ClientHeight()};
}

/// The bar window of the manager under a screen point.
TCustomqxBarControl *BarWindowAt(TqxBarManager *AManager, const TPoint &APoint)
{
    // A window that may not be customized takes no drops.
    if (auto *window = dynamic_cast<TCustomqxBarControl *>(FindControl(WindowFromPoint(APoint)));
        window != nullptr && window->GetBarManager() == AManager) {
        return window->IsCustomizable() ? window : nullptr;
    }
    for (Integer i = 0; i < AManager->Bars()->Count(); ++i) {
        TqxBarControl *window = AManager->Bars()->Items(i)->Control();
        if (window != nullptr && window->HandleAllocated() && window->IsVisible()
            && window->IsCustomizable() && PointInRect(ScreenRectOf(window), APoint)) {
            return window;
        }
    }
    return nullptr;
}

/// Closes a manager's update block however the drop ends.
class TDropScope
{
public:
    TDropScope(TqxBarManager *AManager, TqxBarItemLinks *ALinks)
        : FManager(AManager)
        , FLinks(ALinks)
    {
        FManager->LockDesignerModified(true);
        FManager->BeginUpdate();
        FLinks->BeginUpdate();
    }
    ~TDropScope()
    {
        FLinks->EndUpdate();
        FManager->EndUpdate();
        FManager->LockDesignerModified(false);
    }
    TDropScope(const TDropScope &) = delete;
    TDropScope &operator=(const TDropScope &) = delete;

private:
    TqxBarManager *FManager;
    TqxBarItemLinks *FLinks;
};

/// A drop on a toolbar closes the menus the drag opened on its way there, and the menu chain
/// of another window.
void CloseMenusBehind(TqxBarManager *AManager, TCustomqxBarControl *ATarget)
{
    if (ATarget->GetBarControlKind() != bckToolbar) {
        return;
    }
    TqcObjectLinkScope alive(ATarget);
    // While customizing, leaving menu mode keeps menus open: the entry that opened one closes it.
    // The opener is looked for among all the links: a press on another bar has cleared the
    // selection of the bar whose menu stayed open.
    for (Integer i = 0; i < AManager->Bars()->Count() && alive.Alive(); ++i) {
        TqxBarControl *window = AManager->Bars()->Items(i)->Control();
        TqxBarItemLinks *links
            = window != nullptr && window != ATarget ? window->ItemLinks() : nullptr;
        for (Integer j = 0; links != nullptr && j < links->Count(); ++j) {
            TqxBarItemControl *opener = links->Links(j)->Control();
            if (opener != nullptr && opener->IsDroppedDown()) {
                opener->DeactivateControl(true);
                break;
            }
        }
    }
    TCustomqxBarControl *active = GetActiveBarControl();
    if (alive.Alive() && active != nullptr && GetRootBarControl(active) != ATarget) {
        CloseActiveBarControl();
    }
}

} // namespace

TqxBarDragInfo::TqxBarDragInfo(TqxBarManager *AManager)
    : FManager(AManager)
{}

TqxBarDragInfo::~TqxBarDragInfo()
{
    ForgetRunningItemDrag(this);
    DestroySourceWindow();
    FreeObjectLink(FTargetWindow);
    FreeObjectLink(FMarkWindow);
    FreeObjectLink(FLinkWatch);
}

TCustomqxBarControl *TqxBarDragInfo::TargetWindow() const
{
    return WindowOf(FTargetWindow);
}

// --- start and end ---

void TqxBarDragInfo::StartDrag(TqxBarItem *AItem, TqxBarItemLink *ALink)
{
    EnsureBarCursors();
    FItem = AItem;
    FLink = ALink;
    FreeObjectLink(FLinkWatch);
    FLinkWatch = ALink != nullptr ? NewObjectLink(ALink) : nullptr;
    GetCursorPos(&FCursor);
    FPressPoint = CursorOffsetInLink();
    FDefaultCursor = Screen != nullptr ? Screen->Cursor() : crDefault;
    FCtrlDown = GetAsyncKeyState(VK_CONTROL) < 0;
    FCaptureWindow = FManager->GetDialogParentWindow();
    if (FCaptureWindow != nullptr) {
        SetCapture(FCaptureWindow);
    }
    SetRunningItemDrag(this);
}

TPoint TqxBarDragInfo::CursorOffsetInLink() const
{
    if (FLink == nullptr || FLink->BarControl() == nullptr) {
        return FCursor;
    }
    const TPoint client = FLink->BarControl()->ScreenToClient(FCursor);
    return TPoint{client.X - FLink->ItemRect().Left, client.Y - FLink->ItemRect().Top};
}

void TqxBarDragInfo::DragLoop()
{
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->Dragging = true;
        controller->DraggingItem = FItem;
    }
    MSG message{};
    while (FCaptureWindow != nullptr && GetCapture() == FCaptureWindow) {
        if (!GetMessage(&message, nullptr, 0, 0)) {
            PostQuitMessage(Integer(message.wParam));
            break;
        }
        if (message.message == WM_KEYDOWN || message.message == WM_KEYUP) {
            if (message.wParam == VK_CONTROL) {
                SetCtrlDown(message.message == WM_KEYDOWN);
            } else if (message.message == WM_KEYDOWN && message.wParam == VK_ESCAPE) {
                break;
            }
            continue;
        }
        if (message.message == WM_MOUSEMOVE) {
            TPoint p{GET_X_LPARAM(message.lParam), GET_Y_LPARAM(message.lParam)};
            ClientToScreen(message.hwnd, &p);
            MouseMove(p);
            continue;
        }
        if (message.message == WM_LBUTTONUP) {
            Drop();
            break;
        }
        TranslateMessage(&message);
        DispatchMessage(&message);
    }
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->Dragging = false;
        controller->DraggingItem = nullptr;
    }
}

void TqxBarDragInfo::EndDrag()
{
    if (FCaptureWindow != nullptr && GetCapture() == FCaptureWindow) {
        ReleaseCapture();
    }
    FCaptureWindow = nullptr;
    SetState(bdsNone);
    ForgetRunningItemDrag(this);
    DestroySourceWindow();
    // The dragged link's control is drawn again as the drag left it.
    if (FLink != nullptr && FLinkWatch != nullptr && FLinkWatch->Target != nullptr) {
        if (TqxBarItemControl *control = FLink->Control()) {
            control->Repaint();
        }
    }
    FItem = nullptr;
    FLink = nullptr;
    FTargetLink = nullptr;
    ReplaceLink(FTargetWindow, nullptr);
    ReplaceLink(FMarkWindow, nullptr);
}

bool TqxBarDragInfo::TakesSourceWindowOf(TqxBarItemLinks *ALinks) const
{
    const bool linkAlive
        = FLink != nullptr && FLinkWatch != nullptr && FLinkWatch->Target != nullptr;
    return FSourceWindow == nullptr && linkAlive && ALinks != nullptr
           && ALinks->IndexOfLink(FLink) >= 0;
}

void TqxBarDragInfo::KeepSourceWindow(HWND AWindow)
{
    if (FSourceWindow == nullptr) {
        FSourceWindow = AWindow;
    }
}

void TqxBarDragInfo::DestroySourceWindow()
{
    HWND window = FSourceWindow;
    FSourceWindow = nullptr;
    if (window != nullptr && IsWindow(window)) {
        DestroyWindow(window);
    }
}

TqxBarDragInfo *GetRunningBarDrag(const TqxBarManager *AManager)
{
    // The running drag is always one of these.
    return static_cast<TqxBarDragInfo *>(RunningItemDrag(AManager));
}

// --- following the pointer ---

void TqxBarDragInfo::SetCtrlDown(bool ADown)
{
    FCtrlDown = ADown;
    if (CanDropHere()) {
        SetState(ADown ? bdsCopy : (FLink != nullptr && IsNoChange() ? bdsInPlace : bdsMove));
    }
}

TCustomListBox *TqxBarDragInfo::GetCategoryList() const
{
    if (FLink != nullptr || FItem == nullptr || !FManager->IsDesigning()) {
        return nullptr;
    }
    return BarCustomizing()->CustomizationCategoryList(FManager);
}

bool TqxBarDragInfo::FollowCategoryList(const TPoint &AScreenPoint)
{
    TCustomListBox *list = GetCategoryList();
    if (list == nullptr || !list->HandleAllocated()) {
        return false;
    }
    const bool over = WindowFromPoint(AScreenPoint) == list->Handle();
    const Integer row = over ? list->ItemAtPos(list->ScreenToClient(AScreenPoint), true) : -1;
    // At design time the rows are the categories themselves.
    list->SetItemIndex(row >= 0 ? row : FItem->Category());
    if (over) {
        SetState(row >= 0 ? bdsCategory : bdsNoDrop);
    }
    return over;
}

void TqxBarDragInfo::MouseMove(const TPoint &AScreenPoint)
{
    FCursor = AScreenPoint;
    if (FollowCategoryList(AScreenPoint)) {
        return;
    }
    // The sub-menu editor under the pointer opens its menu, which can then take the drop.
    if (TWinControl *editor = BarCustomizing()->SubMenuEditor();
        editor != nullptr && editor->HandleAllocated()) {
        const HWND under = WindowFromPoint(AScreenPoint);
        if (under == editor->Handle() || IsChild(editor->Handle(), under)) {
            editor->Perform(CM_ACTIVATE, 0, 0);
        }
    }
    FindTarget(AScreenPoint);
    // A long menu under the pointer scrolls over its scroll buttons and takes nothing while it
    // scrolls.
    bool allowed = true;
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(TargetWindow())) {
        const TPoint p = menu->ScreenToClient(AScreenPoint);
        menu->DragOver(p.X, p.Y, allowed);
        if (TargetWindow() == nullptr) {
            FTargetLink = nullptr;
        }
    }
    if (TargetWindow() == nullptr || !allowed || !CanDropHere()) {
        SetState(bdsNoDrop);
    } else if (IsCopy()) {
        SetState(bdsCopy);
    } else if (FLink != nullptr && (FTargetLink == FLink || IsNoChange())) {
        SetState(bdsInPlace);
    } else {
        SetState(bdsMove);
    }
    UpdateFeedback();
}

void TqxBarDragInfo::FindTarget(const TPoint &AScreenPoint)
{
    TCustomqxBarControl *window = BarWindowAt(FManager, AScreenPoint);
    TCustomqxBarControl *oldWindow = TargetWindow();
    TqxBarItemLink *oldLink = FTargetLink;
    ReplaceLink(FTargetWindow, window);
    FindTargetLink(AScreenPoint);
    if (window != nullptr && FTargetLink != nullptr
        && (window != oldWindow || FTargetLink != oldLink)) {
        SelectTarget(window, AScreenPoint);
    }
}

void TqxBarDragInfo::SelectTarget(TCustomqxBarControl *AWindow, const TPoint &AScreenPoint)
{
    TqxBarItemControl *control = FTargetLink->Control();
    if (control == nullptr) {
        return;
    }
    // A control that takes no selection (a container, an edit kept from the keys) only
    // follows the pointer; the window keeps what it had selected.
    if (!control->CanSelect()) {
        AWindow->TrackLinkUnderPointer(FTargetLink, AWindow->ScreenToClient(AScreenPoint));
        return;
    }
    if (TqxBarItemLink *tracked = AWindow->TrackedLink();
        tracked != nullptr && tracked->Control() != nullptr && !tracked->Control()->CanSelect()) {
        AWindow->TrackLinkUnderPointer(nullptr, TPoint{-1, -1});
    }
    if (control == AWindow->GetSelectedControl()) {
        return;
    }
    // The window repaints its selection: the inverted mark goes first and comes back over
    // the new picture. A menu entry under the pointer opens its menu, so that the link can be
    // dropped into it.
    ShowMark(false);
    TqcObjectLinkScope alive(AWindow);
    TqxBarItemLink *target = FTargetLink;
    AWindow->TrackControl(control);
    if (!alive.Alive()) {
        ReplaceLink(FTargetWindow, nullptr);
        FTargetLink = nullptr;
        return;
    }
    if (AWindow->ItemLinks() == nullptr || AWindow->ItemLinks()->IndexOfLink(target) < 0) {
        FTargetLink = nullptr;
    }
    if (AWindow->HandleAllocated()) {
        UpdateWindow(AWindow->Handle());
    }
}

void TqxBarDragInfo::FindTargetLink(const TPoint &AScreenPoint)
{
    TCustomqxBarControl *window = TargetWindow();
    FTargetLink = nullptr;
    FBeginGroup = false;
    FFirstPart = false;
    FVertical = false;
    TqxBarItemLinks *links = window != nullptr ? window->ItemLinks() : nullptr;
    if (links == nullptr) {
        return;
    }
    // The window says which link the point aims at, and how.
    const TPoint p = window->ScreenToClient(AScreenPoint);
    // A menu's scroll and expand buttons cover entries: nothing is dropped there.
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
        if (menu->IsOnMenuButton(p)) {
            return;
        }
    }
    window->GetDropTarget(p, FTargetLink, FVertical, FFirstPart, FBeginGroup);
}

bool TqxBarDragInfo::CanDropHere() const
{
    TqxBarItemLinks *links = GetTargetLinks();
    if (links == nullptr || LinksRefuseItem(links, FItem)) {
        return false;
    }
    return FTargetLink != nullptr || links->GetShownCount() == 0;
}

bool TqxBarDragInfo::IsCopy() const
{
    return FCtrlDown || FLink == nullptr;
}

TqxBarItemLinks *TqxBarDragInfo::GetTargetLinks() const
{
    TCustomqxBarControl *window = TargetWindow();
    return window != nullptr ? window->ItemLinks() : nullptr;
}

bool TqxBarDragInfo::IsNoChange() const
{
    if (!CanDropHere()) {
        return true;
    }
    if (FLink == nullptr) {
        return false;
    }
    if (FTargetLink == FLink) {
        return !(FBeginGroup && FFirstPart);
    }
    TqxBarItemLinks *links = FLink->Links();
    if (links == nullptr || links != GetTargetLinks()) {
        return false;
    }
    TqxBarItemLink *previous = links->GetPrevSelectableLink(FLink, true);
    TqxBarItemLink *next = links->GetNextSelectableLink(FLink, true);
    const bool first = links->GetShownIndexOf(FLink) == 0;
    const bool last = links->GetShownIndexOf(FLink) == links->GetShownCount() - 1;
    if (!first && FTargetLink == previous && !FLink->GetBeginGroup() && !FBeginGroup
        && !FFirstPart) {
        return true;
    }
    if (last) {
        return false;
    }
    return FTargetLink == next && FFirstPart && (FBeginGroup || !FTargetLink->GetBeginGroup());
}

// --- feedback ---

TCursor TqxBarDragInfo::Cursor() const
{
    switch (FState) {
    case bdsNoDrop:
        return crBarDragNoDrop;
    case bdsCopy:
        return crBarDragCopy;
    case bdsInPlace:
    case bdsCategory:
    case bdsMove:
        return crBarDrag;
    default:
        return FDefaultCursor;
    }
}

void TqxBarDragInfo::SetState(TqxBarDragState AState)
{
    if (FState != AState) {
        FState = AState;
        UpdateFeedback();
    }
}

void TqxBarDragInfo::UpdateFeedback()
{
    if (Screen != nullptr) {
        Screen->SetCursor(Cursor());
    }
    const bool show = FState == bdsCopy || FState == bdsMove;
    bool firstPart = false;
    const TRect rect = show ? CalcMarkRect(firstPart) : TRect{};
    if (FState == bdsNoDrop) {
        // Nothing is aimed at: Ctrl pressed now must not find a place to copy to.
        FTargetLink = nullptr;
    }
    if (show == FMarkVisible && rect == FMarkRect && firstPart == FMarkFirstPart
        && FVertical == FMarkVertical && WindowOf(FMarkWindow) == TargetWindow()) {
        return;
    }
    ShowMark(false);
    if (show) {
        ReplaceLink(FMarkWindow, TargetWindow());
        FMarkRect = rect;
        FMarkFirstPart = firstPart;
        FMarkVertical = FVertical;
        ShowMark(true);
    }
}

TRect TqxBarDragInfo::CalcMarkRect(bool &AFirstPart) const
{
    TCustomqxBarControl *window = TargetWindow();
    if (window == nullptr) {
        return TRect{};
    }
    if (FTargetLink == nullptr) {
        AFirstPart = true;
        return window->ClientRect();
    }
    TqxBarItemLinks *links = FTargetLink->Links();
    if (FBeginGroup) {
        // The first half of the separator ends the previous group.
        TqxBarItemLink *previous = links->GetPrevSelectableLink(FTargetLink, true);
        if (FFirstPart && previous != nullptr) {
            AFirstPart = false;
            return previous->ItemRect();
        }
        AFirstPart = true;
        return FTargetLink->ItemRect();
    }
    if (FFirstPart) {
        AFirstPart = true;
        return FTargetLink->ItemRect();
    }
    TqxBarItemLink *next = links->GetNextSelectableLink(FTargetLink, true);
    // A toolbar knows the links that end its rows: its controls are centred across a row of
    // mixed heights, and a side-docked one runs its row downwards. A menu has one per row.
    const auto *toolbar = dynamic_cast<const TqxBarControl *>(window);
    const bool endsRow
        = next == nullptr || links->GetShownIndexOf(next) == 0
          || (toolbar != nullptr ? toolbar->IsLastInRow(FTargetLink)
                                 : next->ItemRect().Top != FTargetLink->ItemRect().Top);
    if (endsRow || next->GetBeginGroup()) {
        AFirstPart = false;
        return FTargetLink->ItemRect();
    }
    AFirstPart = true;
    return next->ItemRect();
}

void TqxBarDragInfo::ShowMark(bool AShow)
{
    if (AShow == FMarkVisible) {
        return;
    }
    // The mark is drawn inverted: drawing it again takes it away.
    DrawMark();
    FMarkVisible = AShow;
    if (!AShow) {
        ReplaceLink(FMarkWindow, nullptr);
    }
}

void TqxBarDragInfo::DrawMark()
{
    TCustomqxBarControl *window = WindowOf(FMarkWindow);
    if (window == nullptr || !window->HandleAllocated() || FMarkRect.IsEmpty()) {
        return;
    }
    const TRect r = FMarkRect;
    // An I-beam across the target: along y for a column of links, along x for a row. The mark
    // is taken away in the figure it was drawn in, whatever the pointer is over now.
    const bool vertical = FMarkVertical;
    const Integer a = vertical ? (FMarkFirstPart ? r.Top : r.Bottom - MarkThickness)
                               : (FMarkFirstPart ? r.Left : r.Right - MarkThickness);
    HDC dc = GetDC(window->Handle());
    const Integer oldRop = SetROP2(dc, R2_NOT);
    const auto stroke = [&](Integer x1, Integer y1, Integer x2, Integer y2) {
        if (vertical) {
            MoveToEx(dc, x1, y1, nullptr);
            LineTo(dc, x2, y2);
        } else {
            MoveToEx(dc, y1, x1, nullptr);
            LineTo(dc, y2, x2);
        }
    };
    const Integer low = vertical ? r.Left : r.Top;
    const Integer high = vertical ? r.Right : r.Bottom;
    stroke(low, a, low, a + 6);
    stroke(low + 1, a + 1, low + 1, a + 5);
    stroke(low + 2, a + 2, high - 2, a + 2);
    stroke(low + 2, a + 3, high - 2, a + 3);
    stroke(high - 2, a + 1, high - 2, a + 5);
    stroke(high - 1, a, high - 1, a + 6);
    SetROP2(dc, oldRop);
    ReleaseDC(window->Handle(), dc);
}

// --- dropping ---

void TqxBarDragInfo::Drop()
{
    if (FLink != nullptr && (FLinkWatch == nullptr || FLinkWatch->Target == nullptr)) {
        FLink = nullptr;
    }
    switch (FState) {
    case bdsNoDrop:
        RemoveDraggedLink();
        break;
    case bdsInPlace:
        Nudge();
        break;
    case bdsCategory:
        if (TCustomListBox *list = GetCategoryList();
            list != nullptr && list->ItemIndex() >= 0 && list->ItemIndex() != FItem->Category()) {
            FItem->SetCategory(list->ItemIndex());
        }
        break;
    case bdsCopy:
    case bdsMove:
        DropLink();
        break;
    default:
        break;
    }
}

void TqxBarDragInfo::RemoveDraggedLink()
{
    if (FLink == nullptr) {
        return;
    }
    TqxBarItemLink *link = FLink;
    FLink = nullptr;
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->ForgetLastSelected(link);
    }
    if (FManager->GetLastSelectedLink() == link) {
        FManager->SetLastSelectedLink(nullptr);
    }
    link->PassBeginGroupToNext();
    link->Free();
    FManager->DesignerModified();
}

void TqxBarDragInfo::Nudge()
{
    if (FLink == nullptr || FLink->BarControl() == nullptr) {
        return;
    }
    const TPoint now = CursorOffsetInLink();
    const bool vertical = FLink->BarControl()->IsVertical() || FLink->Links()->IsMenuList();
    const Integer moved = vertical ? now.Y - FPressPoint.Y : now.X - FPressPoint.X;
    if (moved > NudgeDistance && !FLink->GetBeginGroup()) {
        FLink->SetBeginGroup(true);
    } else if (moved < -NudgeDistance && FLink->GetBeginGroup()) {
        FLink->SetBeginGroup(false);
    }
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->ChangeSelection(FLink, soReplace);
    }
}

void TqxBarDragInfo::DropLink()
{
    TqxBarItemLinks *links = GetTargetLinks();
    if (links == nullptr || (FItem == nullptr && FLink == nullptr)) {
        return;
    }
    const bool move = FState == bdsMove && FLink != nullptr;
    TqxBarItemLink *target = FTargetLink;
    const bool beginGroup = FBeginGroup;
    const bool firstPart = FFirstPart;
    SetState(bdsNone);
    TqxBarItemLink *added = nullptr;
    // Menus are not among the bars the manager refreshes after its update: the menus that gain
    // or lose the link lay out their links anew themselves.
    TCustomqxBarControl *source = move ? FLink->BarControl() : nullptr;
    TqcObjectLinkScope sourceAlive(source);
    {
        TDropScope scope(FManager, links);
        added = links->AddLink();
        added->BringToRecentFront(true);
        if (FLink != nullptr) {
            added->Assign(FLink);
            added->SetBeginGroup(false);
        } else {
            added->SetItem(FItem);
        }
        if (target != nullptr) {
            Integer position = links->IndexOfLink(target);
            if (!beginGroup && !firstPart) {
                ++position;
            }
            links->MoveLink(links->IndexOfLink(added), position);
            // The separator follows the drop point: dropped on the separator's second half or
            // on the first half of a link that begins a group, the new link starts the group.
            if ((beginGroup && !firstPart)
                || (firstPart && !beginGroup && target->GetBeginGroup())) {
                added->SetBeginGroup(true);
                target->SetBeginGroup(false);
            }
        }
        if (move) {
            RemoveDraggedLink();
        }
    }
    for (TCustomqxBarControl *window : {TargetWindow(), sourceAlive.Alive() ? source : nullptr}) {
        if (window != nullptr && window->GetBarControlKind() != bckToolbar) {
            window->RepaintBar();
        }
    }
    if (TCustomqxBarControl *window = TargetWindow()) {
        CloseMenusBehind(FManager, window);
    }
    // The new link is the selected one in its window and for the manager; the designer adds it
    // to what it has selected (a form being designed keeps the rest of its selection).
    if (TqxBarDesignController *controller = BarDesignController()) {
        controller->SelectNewLink(added, soReplace);
    }
}

void DragBarItem(TqxBarManager *AManager, TqxBarItem *AItem, TqxBarItemLink *ALink)
{
    TqxBarDragInfo drag(AManager);
    drag.StartDrag(AItem, ALink);
    TFinallyScope done([&] { drag.EndDrag(); });
    drag.DragLoop();
}

bool LinksRefuseItem(TqxBarItemLinks *ALinks, TqxBarItem *AItem)
{
    QString error;
    return ALinks != nullptr && AItem != nullptr && ALinks->LinksOwner() != nullptr
           && !ALinks->LinksOwner()->CanContainItem(AItem, error);
}

bool TqxBarDesignController::DragKeepsDropDownShut(TqxBarItemControl *AControl)
{
    if (!Dragging || AControl == nullptr || !AControl->IsDropDown()) {
        return false;
    }
    // A sub item's own links, or the links of the menu a button drops down.
    TqxBarItem *item = AControl->GetItem();
    return item != nullptr && LinksRefuseItem(item->GetItemLinks(), DraggingItem);
}
