// The menu window's input: the keys that close and open menus, the scroll and expand buttons
// under the pointer, right clicks, its timers, and a link dragged over or out of the menu.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/gdi_types.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_design_controller.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/animation_thread.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/bars/windows/shadow.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

// --- messages ---

void TqxBarSubMenuControl::Dispatch(TMessage &Message)
{
    // A real movement of the pointer, a key or a press ends the show at once.
    if (IsAnimating() || (FAnimation != nullptr && FAnimation->IsAnimating())) {
        switch (Message.Msg) {
        case WM_MOUSEMOVE:
            if (FAnimation != nullptr && FAnimation->IsAnimating()) {
                FAnimation->MouseMoved(ClientToScreen(
                    TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)}));
            }
            if (IsAnimating()) {
                // The first report only tells where the pointer rests: the growing window
                // reports moves under a pointer that stands still.
                const TPoint point = ClientToScreen(
                    TPoint{GET_X_LPARAM(Message.LParam), GET_Y_LPARAM(Message.LParam)});
                if (!FHasAnimationMousePos) {
                    FHasAnimationMousePos = true;
                    FAnimationMousePos = point;
                } else if (point.X != FAnimationMousePos.X || point.Y != FAnimationMousePos.Y) {
                    StopAnimation();
                }
            }
            break;
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
        case WM_LBUTTONDOWN:
            StopAnimation();
            break;
        default:
            break;
        }
    }
    switch (Message.Msg) {
    case CM_MENUANIMATIONFRAME:
        if (FAnimator != nullptr && FAnimator->Serial() == UINT_PTR(Message.WParam)) {
            FAnimator->ShowFrame(Integer(Message.LParam));
        }
        return;
    case CM_MENUANIMATIONDONE:
        if (FAnimator != nullptr && FAnimator->Serial() == UINT_PTR(Message.WParam)) {
            FAnimator->EndOnWindowThread();
        }
        return;
    default:
        break;
    }
    switch (Message.Msg) {
    case WM_TIMER:
        if (Message.WParam == ScrollTimerId) {
            ScrollTimerTick();
            return;
        }
        if (Message.WParam == HighlightExpandTimerId || Message.WParam == ExpandNowTimerId) {
            SubMenuExpandTimerProc(Handle(), WM_TIMER, UINT_PTR(Message.WParam), 0);
            return;
        }
        break;
    case WM_RBUTTONDOWN:
        WMRButtonDown(Message);
        return;
    case WM_RBUTTONUP:
        WMRButtonUp(Message);
        return;
    case WM_LBUTTONDOWN:
        WMLButtonDown(Message);
        return;
    case WM_PRINT:
        WMPrint(Message);
        return;
    case WM_PRINTCLIENT:
        WMPrintClient(Message);
        return;
    case WM_SETFOCUS:
        // A menu owned by a form never keeps the focus: it goes back to that form.
        if (FParentWnd != nullptr) {
            RestoreFocus();
            return;
        }
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        return;
    case WM_WINDOWPOSCHANGED:
        TCustomqxBarControl::Dispatch(Message);
        // An open menu that moves or changes size (rebuilt while the bars are customized)
        // takes its shadow along; one still fading in gets its shadow when the fade ends.
        if (FShadow != nullptr && FShadow->Visible()) {
            UpdateShadow(true);
        }
        return;
    default:
        break;
    }
    TCustomqxBarControl::Dispatch(Message);
}

void TqxBarSubMenuControl::SubMenuExpandTimerProc(HWND AWnd, UINT AMsg, UINT_PTR AId, DWORD ATime)
{
    Q_UNUSED(AMsg)
    Q_UNUSED(ATime)
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(FindControl(AWnd));
    if (menu == nullptr || !IsBarControlAlive(menu)) {
        KillTimer(AWnd, AId);
        return;
    }
    menu->StopExpandTimer();
    if (AId == ExpandNowTimerId) {
        menu->SetMarkState(2);
    } else if (menu->GetMarkState() == 0) {
        menu->SetMarkState(1);
    }
}

void TqxBarSubMenuControl::WMLButtonDown(TMessage &Message)
{
    // A press while the menu scrolls by itself is ignored.
    if (IsScrolling()) {
        return;
    }
    if (FDetachCaptionHot) {
        StopAnimation();
        DragDetach();
        return;
    }
    TCustomqxBarControl::Dispatch(Message);
}

void TqxBarSubMenuControl::WMRButtonDown(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TCustomqxBarControl::Dispatch(Message);
    if (self.Alive() && TreatsRightButtonAsLeft()) {
        // A menu opened at a point takes right clicks as left ones.
        Perform(WM_LBUTTONDOWN, Message.WParam, Message.LParam);
    }
}

void TqxBarSubMenuControl::WMRButtonUp(TMessage &Message)
{
    TqcObjectLinkScope self(this);
    TCustomqxBarControl::Dispatch(Message);
    if (self.Alive() && TreatsRightButtonAsLeft()) {
        Perform(WM_LBUTTONUP, Message.WParam, Message.LParam);
    }
}

void TqxBarSubMenuControl::WMPrint(TMessage &Message)
{
    // The border is drawn with the client area, so the whole picture is the client's.
    WMPrintClient(Message);
}

void TqxBarSubMenuControl::WMPrintClient(TMessage &Message)
{
    HDC dc = HDC(Message.WParam);
    if (dc != nullptr && HandleAllocated()) {
        PaintWindow(dc);
    }
    Message.Result = 0;
}

void TqxBarSubMenuControl::CMFontChanged(TMessage &Message)
{
    TCustomqxBarControl::Dispatch(Message);
    if (!HandleAllocated()) {
        return;
    }
    Canvas()->SetFont(Font());
    CalcMetrics();
    CalcMenuMetrics();
}

void TqxBarSubMenuControl::RestoreFocus()
{
    if (FParentWnd != nullptr && IsWindow(FParentWnd)) {
        ::SetFocus(FParentWnd);
    } else {
        TCustomqxBarControl::RestoreFocus();
    }
}

void TqxBarSubMenuControl::ShowCustomizingPopup(TqxBarItemControl *AControl)
{
    TqxBarManager *manager = GetBarManager();
    const bool linked = AControl != nullptr && AControl->Link() != nullptr;
    if (manager != nullptr && !manager->IsCustomizingOrDesigning() && linked) {
        // At run time a right-clicked entry gets the popup of its own link.
        if (IqxBarDesignController *controller = QueryBarDesignController()) {
            controller->ShowCustomizingPopup(this, AControl->Link());
        }
        return;
    }
    TqxBarItemLinks *links = ItemLinks();
    TCustomqxBarControl *parent = ParentBar();
    if (!linked && parent != nullptr && IsBarControlAlive(parent)
        && (links == nullptr || links->GetShownCount() == 0)) {
        // An empty menu stands for the entry that opened it.
        parent->ShowControlCustomizingPopup(parent->GetSelectedControl());
        return;
    }
    TCustomqxBarControl::ShowCustomizingPopup(AControl);
}

bool TqxBarSubMenuControl::CanShowHints() const
{
    return (GetBehaviorFlags() & 4) != 0;
}

void TqxBarSubMenuControl::WMKeyDown(TMessage &Message)
{
    const Word key = Word(Message.WParam);
    if (IsMarkVisible() && GetActiveBarControl() != nullptr) {
        const bool ctrl = GetKeyState(VK_CONTROL) < 0;
        const bool plain = !ctrl && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0;
        if (ctrl && key == VK_DOWN) {
            ExpandMenu();
            return;
        }
        TqxBarItemLinks *links = ItemLinks();
        if (plain && (key == VK_DOWN || key == VK_TAB) && links != nullptr
            && links->GetShownCount() > 0 && SelectedLink() != nullptr
            && SelectedLink() == links->GetShownLink(links->GetShownCount() - 1)) {
            // Past the last recent link: expand, then move on into the links that appeared.
            TqcObjectLinkScope self(this);
            ExpandMenu();
            if (self.Alive()) {
                Perform(WM_KEYDOWN, key, 1);
            }
            return;
        }
    }
    TCustomqxBarControl::WMKeyDown(Message);
}

void TqxBarSubMenuControl::CloseOnEscape()
{
    SetClosedByEscape(true);
    Hide();
}

void TqxBarSubMenuControl::ProcessKey(TMessage &Message)
{
    // Keys reach an open menu through its chain's routing, not only as its own messages.
    StopAnimation();
    TCustomqxBarControl *parent = ParentBar();
    if (parent != nullptr && !IsBarControlAlive(parent)) {
        parent = nullptr;
    }
    TqxBarItemControl *parentSelected = parent != nullptr ? parent->GetSelectedControl() : nullptr;
    switch (Message.WParam) {
    case VK_ESCAPE:
        if (parentSelected != nullptr) {
            // Only this level closes; the parent stays active, its entry no longer open.
            SetClosedByEscape(true);
            parent->SetIsDowned(false);
            parentSelected->DeactivateControl(true);
        } else {
            CloseOnEscape();
        }
        return;
    case VK_LEFT:
        if (parentSelected == nullptr) {
            return;
        }
        if (parent->GetBarControlKind() == bckSubMenu) {
            parentSelected->DeactivateControl(true);
        } else if (TCustomqxBarControl *root = GetRootToolbarControl(this)) {
            if (root->IsVertical()) {
                Message.Result = Perform(WM_KEYDOWN, VK_ESCAPE, 0);
            } else {
                Message.Result = root->Perform(WM_KEYDOWN, VK_LEFT, 0);
            }
        }
        return;
    case VK_RIGHT:
        if (TCustomqxBarControl *root = GetRootToolbarControl(this)) {
            Message.Result = root->Perform(WM_KEYDOWN, VK_RIGHT, 0);
        }
        return;
    default:
        TCustomqxBarControl::ProcessKey(Message);
        return;
    }
}

void TqxBarSubMenuControl::SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
{
    TqxBarItemLinks *links = ItemLinks();
    TqxBarManager *manager = GetBarManager();
    const bool hidden = links != nullptr && AControl->Link() != nullptr
                        && links->GetShownIndexOf(AControl->Link()) < 0;
    if (hidden && manager != nullptr && manager->GetEffectiveStyle() != bmsStandard
        && (!ANotUnique || !AControl->ClosesMenusOnClick())) {
        // The key's link is hidden among the rarely used ones: show them first.
        TqcObjectLinkScope controlAlive(AControl);
        SetMarkState(2);
        if (!controlAlive.Alive()) {
            return;
        }
    }
    TCustomqxBarControl::SelectAccessKeyControl(AControl, ANotUnique);
}

// --- pointer ---

void TqxBarSubMenuControl::DoMouseMove(TShiftState Shift,
                                       TPoint APoint,
                                       TqxBarItemControl *AControl)
{
    if (IsMouseOutside(true)) {
        // While the bars are customized the entries ignore the pointer, but the scroll buttons
        // still scroll the menu, so that a link can be dragged to an entry far down.
        if (IsCustomizing() && !IsAnimating()) {
            FollowScrollButtons(APoint);
        }
        return;
    }
    TqcObjectLinkScope self(this);
    // The parent keeps the entry that opened this menu highlighted.
    TCustomqxBarControl *parent = ParentBar();
    TqxBarItemControl *owner = GetOwnerItemControl();
    if (parent != nullptr && IsBarControlAlive(parent) && owner != nullptr
        && owner->BarControl() == parent && parent->GetSelectedControl() != owner) {
        parent->TrackControl(owner);
        if (!self.Alive()) {
            return;
        }
    }
    if (IsMarkVisible()) {
        SetMarkState(PointInRect(GetMarkRect(), APoint) ? 1 : 0);
        if (!self.Alive()) {
            return;
        }
    }
    if (HasDetachCaption()) {
        SetDetachCaptionHot(PointInRect(GetDetachCaptionRect(), APoint));
        if (!self.Alive()) {
            return;
        }
    }
    if (FollowScrollButtons(APoint)) {
        return;
    }
    TCustomqxBarControl::DoMouseMove(Shift, APoint, AControl);
    // A hint goes as soon as the pointer moves on (the move counts: the pointer left the
    // position stored last, or this handler had returned at the top).
    if (self.Alive()) {
        TqxBarManager *manager = GetBarManager();
        if (manager != nullptr && manager->IsHintShowing()) {
            manager->HideHint();
        }
    }
}

bool TqxBarSubMenuControl::FollowScrollButtons(TPoint APoint)
{
    const bool onTop = IsTopScrollButtonVisible() && PointInRect(GetTopScrollButtonRect(), APoint);
    const bool onBottom
        = IsBottomScrollButtonVisible() && PointInRect(GetBottomScrollButtonRect(), APoint);
    if (!onTop && !onBottom) {
        if (IsScrolling()) {
            StopScrollTimer();
            Invalidate();
        }
        return false;
    }
    if (IsScrolling()) {
        return true;
    }
    TqcObjectLinkScope self(this);
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->SelectedItemControl() != nullptr
        && manager->SelectedItemControl()->BarControl() == this) {
        manager->SetSelectedItemControl(nullptr);
    }
    SetSelectedControl(nullptr);
    if (!self.Alive()) {
        return true;
    }
    FAutoScrollTimer = SetTimer(Handle(), ScrollTimerId, UINT(GetScrollInterval()), nullptr);
    Invalidate();
    return true;
}

void TqxBarSubMenuControl::DoMouseDown(TMouseButton Button,
                                       TShiftState Shift,
                                       TqxBarItemControl *AControl,
                                       TPoint APoint)
{
    if (Button == mbLeft && IsMarkVisible() && PointInRect(GetMarkRect(), APoint)) {
        if (GetMarkState() == 0) {
            SetSelectedControl(nullptr);
            SetMarkState(1);
        } else {
            SetIgnoreMouseClick(true);
            SetMarkState(2);
        }
        return;
    }
    TCustomqxBarControl::DoMouseDown(Button, Shift, AControl, APoint);
}

void TqxBarSubMenuControl::MouseLeave()
{
    SetDetachCaptionHot(false);
    if (IsTopScrollButtonVisible() || IsBottomScrollButtonVisible()) {
        Invalidate();
    }
    TCustomqxBarControl::MouseLeave();
}

// --- dragging links ---

void TqxBarSubMenuControl::DragOver(Integer X, Integer Y, bool &Accept)
{
    if (!HandleAllocated()) {
        return;
    }
    // The entries ignore the pointer while the bars are customized; the scroll buttons follow
    // it, also in a menu left open beside the bar the drag started from (which holds menu
    // mode, so that the menu's own pointer input is not served).
    TqcObjectLinkScope self(this);
    if (!IsAnimating()) {
        FollowScrollButtons(TPoint{X, Y});
    }
    // The entries move under the pointer while the menu scrolls: nothing is dropped then.
    if (self.Alive() && IsScrolling()) {
        Accept = false;
    }
}

void TqxBarSubMenuControl::ReplayMouseMove()
{
    TPoint cursor;
    GetCursorPos(&cursor);
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && RunningItemDrag(manager) != nullptr) {
        // The drag's loop reads the input of every window and follows the pointer itself.
        TCustomForm *form = GetParentForm(dynamic_cast<TControl *>(manager->Owner()));
        if (form != nullptr && form->HandleAllocated()) {
            const TPoint client = form->ScreenToClient(cursor);
            PostMessage(
                form->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(Word(client.X), Word(client.Y)));
        }
        return;
    }
    const TPoint client = ScreenToClient(cursor);
    Perform(WM_MOUSEMOVE, 0, MAKELPARAM(Word(client.X), Word(client.Y)));
}

void TqxBarSubMenuControl::DestroyWindowHandle()
{
    TqxBarManager *manager = GetBarManager();
    IqxBarItemDrag *drag = manager != nullptr ? RunningItemDrag(manager) : nullptr;
    HWND window = WindowHandle();
    if (drag == nullptr || window == nullptr || !drag->TakesSourceWindowOf(ItemLinks())) {
        TCustomqxBarControl::DestroyWindowHandle();
        return;
    }
    // The window closes for this object as if it were destroyed, then lives on for the drag
    // with the default procedure, which reaches nothing of this object.
    Perform(WM_DESTROY, 0, 0);
    ::SetWindowProc(window, TWndMethod());
    ShowWindow(window, SW_HIDE);
    DestroyItemControls();
    drag->KeepSourceWindow(ReleaseWindowHandle());
}
