#include "ui/bars/windows/sub_menu_control.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_manager_hints.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/bar_strings.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/bars/windows/menu_animation.h"
#include "ui/bars/windows/menu_view_info.h"
#include "ui/bars/windows/popup_menu.h"
#include "ui/common/core/geometry.h"
#include "ui/common/core/object_links.h"

#include <QRandomGenerator>

#include <algorithm>
#include <set>

namespace {

TqxBarItemControl *LinkTarget(const TqcObjectLink *ALink)
{
    return ALink != nullptr ? static_cast<TqxBarItemControl *>(ALink->Target) : nullptr;
}

void SetLinkTarget(TqcObjectLink *&ALink, TqxBarItemControl *AValue)
{
    FreeObjectLink(ALink);
    ALink = AValue != nullptr ? NewObjectLink(AValue) : nullptr;
}

} // namespace

TqxBarSubMenuControl::TqxBarSubMenuControl(TqxBarManager *AOwner)
    : TCustomqxBarControl(AOwner)
{
    // A menu opens to the right of and below its anchor unless placement flips it.
    SetWidth(0);
}

TqxBarSubMenuControl::~TqxBarSubMenuControl()
{
    TqxBarManager *manager = GetBarManager();
    if (manager != nullptr && manager->ChangedSubMenu() == this) {
        manager->SetChangedSubMenu(nullptr);
    }
    FreeObjectLink(FOwnerSubItemControl);
    FreeObjectLink(FOwnerButtonControl);
    DestroyNonRecentBrush();
}

void TqxBarSubMenuControl::BeforeDestruction()
{
    // A menu freed with its parent closes as if it had been hidden.
    FinishClose();
    TCustomqxBarControl::BeforeDestruction();
}

bool TqxBarSubMenuControl::IsUpdateLocked() const
{
    if (!TCustomqxBarControl::IsUpdateLocked()) {
        return false;
    }
    TqxBarManager *manager = GetBarManager();
    TCustomqxBarControl *remembered = manager->ChangedSubMenu();
    // A remembered menu further down this one's chain gives way to this one.
    bool below = false;
    for (TCustomqxBarControl *bar = remembered; bar != nullptr && !below; bar = bar->ParentBar()) {
        below = bar == this;
    }
    if (remembered == nullptr || below) {
        manager->SetChangedSubMenu(const_cast<TqxBarSubMenuControl *>(this));
    }
    return true;
}

TqxBarControlViewInfoClass TqxBarSubMenuControl::GetViewInfoClass() const
{
    return TqxBarControlViewInfoClass::Of<TqxBarSubMenuControlViewInfo>();
}

void TqxBarSubMenuControl::CreateParams(TCreateParams &Params)
{
    TCustomqxBarControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    // A popup menu placed on a form opens as that form's own window.
    Params.WndParent = FParentWnd;
}

Word TqxBarSubMenuControl::GetBehaviorFlags() const
{
    return Word((TCustomqxBarControl::GetBehaviorFlags() & ~(64 | 512)) | 2 | 16);
}

// --- owners ---

TqxBarItemControl *TqxBarSubMenuControl::OwnerSubItemControl() const
{
    return LinkTarget(FOwnerSubItemControl);
}

void TqxBarSubMenuControl::SetOwnerSubItemControl(TqxBarItemControl *Value)
{
    SetLinkTarget(FOwnerSubItemControl, Value);
}

TqxBarItemControl *TqxBarSubMenuControl::OwnerButtonControl() const
{
    return LinkTarget(FOwnerButtonControl);
}

void TqxBarSubMenuControl::SetOwnerButtonControl(TqxBarItemControl *Value)
{
    SetLinkTarget(FOwnerButtonControl, Value);
}

TqxBarItemControl *TqxBarSubMenuControl::GetOwnerItemControl() const
{
    TqxBarItemControl *owner = OwnerSubItemControl();
    return owner != nullptr ? owner : OwnerButtonControl();
}

void TqxBarSubMenuControl::SetOwnerExtents(Integer AX, Integer AY)
{
    FOwnerExtentX = std::max(AX, 0);
    FOwnerExtentY = std::max(AY, 0);
}

bool TqxBarSubMenuControl::TreatsRightButtonAsLeft() const
{
    if (FOwnerExtentX == 0 && FOwnerExtentY == 0) {
        return true;
    }
    auto *parent = dynamic_cast<TqxBarSubMenuControl *>(ParentBar());
    return parent != nullptr && IsBarControlAlive(parent) && parent->TreatsRightButtonAsLeft();
}

bool TqxBarSubMenuControl::OwnsWindow(HWND AWindow) const
{
    TCustomqxBarControl *owner = OwnerControl();
    return AWindow != nullptr && owner != nullptr && owner->HandleAllocated()
           && owner->WindowHandle() == AWindow;
}

TqxSubMenuPaintInfo TqxBarSubMenuControl::MakePaintInfo() const
{
    // The window's manager, owner edge and background first; then what this window measured.
    TqxSubMenuPaintInfo info = MakeSubMenuPaintInfo(const_cast<TqxBarSubMenuControl *>(this));
    info.TextSize = TextSize();
    info.MarkSize = FMarkSize;
    info.BarSize = GetBarSize();
    info.QuickControlIndent = GetQuickControlIndent();
    info.VisibleItemsRect = GetItemsRect();
    info.SeparatorHeight = GetBeginGroupSize();
    info.TopItemRect = GetTopScrollButtonRect();
    info.LastItemRect = GetBottomScrollButtonRect();
    if (!info.LastItemRect.IsEmpty() && !HasSeparateScrollButtons()) {
        // The entry under the bottom button: where it starts a run of the other recent mark,
        // the look draws the run's edge over the button.
        const TqxBarItemControl *covered
            = ItemLinks()->GetShownLink(FScrollIndex + LaidOutCount() - 1)->Control();
        if (covered != nullptr) {
            info.LastStartsRecentChange = covered->StartsRecentGroup;
            info.LastIsNonRecent = covered->NonRecent;
        }
    }
    info.HasDetachCaption = HasDetachCaption();
    if (info.HasDetachCaption) {
        info.DetachCaptionRect = GetDetachCaptionRect();
        info.DetachCaptionHot = FDetachCaptionHot;
        info.DetachCaptionTextHeight = GetDetachCaptionTextHeight();
    }
    return info;
}

Integer TqxBarSubMenuControl::GetItemIndent() const
{
    return GetPainter() != nullptr ? GetPainter()->GetSubMenuBorderWidth() : 0;
}

Integer TqxBarSubMenuControl::GetScrollInterval() const
{
    return HasSeparateScrollButtons() ? 200 : 80;
}

// --- opening and closing ---

void TqxBarSubMenuControl::ShowAt(Integer X, Integer Y)
{
    SetLeft(X);
    SetTop(Y);
    ShowMenu();
}

void TqxBarSubMenuControl::ShowMenu()
{
    SetClosedByEscape(false);
    TqcObjectLinkScope self(this);
    DoPopup();
    if (!self.Alive()) {
        return;
    }
    if (!HandleAllocated()) {
        HandleNeeded();
        if (!self.Alive()) {
            return;
        }
    }
    // The kind comes from the bar the chain started on, so a menu of another manager merged
    // into a toolbar opens as that toolbar's own menus do.
    FAnimationKind = ChooseShowAnimationKind();
    // A fade is the system's and needs no frames; every menu of the chain fades, however it
    // was opened. Only a press frames the unfolding and sliding kinds.
    FAnimateOnShow
        = FAnimateOnShow && FAnimationKind != maNone && FAnimationKind != maFade
          && ItemLinks() != nullptr && ItemLinks()->GetShowableCount() > 0
          && !(GetBarManager() != nullptr && GetBarManager()->IsCustomizingOrDesigning());
    // An unfolding or sliding show puts the window on the screen with its first frame.
    if (!FAnimateOnShow) {
        SetVisible(true);
    }
    const bool animated = FAnimateOnShow || FAnimationKind == maFade;
    UpdateShadow(!animated);
    if (animated) {
        ShowWindowAnimated();
    }
    Invalidate();
}

void TqxBarSubMenuControl::DoPopup()
{
    if (FOnMenuShown.Assigned()) {
        FOnMenuShown(this);
    }
}

void TqxBarSubMenuControl::DoCloseUp()
{
    if (FOnMenuClosed.Assigned()) {
        FOnMenuClosed(this);
    }
}

TqxBarMenuAnimations TqxBarSubMenuControl::ChooseShowAnimationKind()
{
    TCustomqxBarControl *root = GetRootToolbarControl(this);
    TqxBarManager *manager = root != nullptr && root->GetBarManager() != nullptr
                                 ? root->GetBarManager()
                                 : GetBarManager();
    return ChooseMenuAnimation(manager != nullptr ? manager->MenuAnimations() : maNone,
                               [] { return Integer(QRandomGenerator::global()->bounded(100)); });
}

void TqxBarSubMenuControl::CreateWnd()
{
    CreateNonRecentBrush();
    ExpandContainers();
    // The window takes its font and measures itself in it here; the placement below uses both.
    TCustomqxBarControl::CreateWnd();
    CalcMenuMetrics();
    FShownLeft = Left();
    FShownTop = Top();
    if (!IsActive()) {
        SetIsActive(true);
    }
    SetShownLimit();
    FScrollIndex = -1;
    SetScrollIndex(0);
    // The show grows the window from the side placement did not flip it to.
    CalcBounds(TSize{0, 0}, FFlippedX, FFlippedY);
    CalcLayout();
    PlayBarSound(bsMenuPopup);
}

void TqxBarSubMenuControl::UpdateFont()
{
    TCustomqxBarControl *parent = ParentBar();
    TqxBarItemLinks *links = ItemLinks();
    auto *popup
        = links != nullptr ? dynamic_cast<TqxBarPopupMenu *>(links->GetOwnerObject()) : nullptr;
    if (parent != nullptr && IsBarControlAlive(parent)) {
        Font()->Assign(parent->Font());
    } else if (popup != nullptr) {
        Font()->Assign(popup->Font());
    } else if (GetBarManager() != nullptr) {
        Font()->Assign(GetBarManager()->Font());
    }
}

void TqxBarSubMenuControl::Hide()
{
    // A closed menu is freed; its link list makes a new one next time.
    if (IsBarDestroying()) {
        return;
    }
    TqcObjectLinkScope self(this);
    FinishClose();
    if (!self.Alive() || IsBarDestroying()) {
        return;
    }
    SetVisible(false);
    if (ItemLinks() != nullptr && ItemLinks()->BarControl() == this) {
        ItemLinks()->FreeBarControl();
    } else {
        Free();
    }
}

void TqxBarSubMenuControl::FinishClose()
{
    if (FClosed) {
        return;
    }
    FClosed = true;
    StopAnimation();
    StopScrollTimer();
    StopExpandTimer();
    FAnimation.reset();
    UpdateShadow(false);
    CollapseContainers();
    TqcObjectLinkScope self(this);
    if (TCustomqxBarControl *child = ChildBar()) {
        if (IsBarControlAlive(child) && !child->IsBarDestroying()) {
            child->Hide();
        }
        if (!self.Alive()) {
            return;
        }
        SetChildBar(nullptr);
    }
    if (IsActive()) {
        SetIsActive(false);
        if (!self.Alive()) {
            return;
        }
    }
    // The window leaves the screen before anyone hears that it closed: a close-up handler that
    // looks at the screen must not find the menu still there.
    if (HandleAllocated() && IsWindowVisible(Handle())) {
        ShowWindow(Handle(), SW_HIDE);
    }
    DoCloseUp();
    if (!self.Alive()) {
        return;
    }
    if (auto *opener = dynamic_cast<TqxBarSubItemControl *>(OwnerSubItemControl())) {
        SetOwnerSubItemControl(nullptr);
        // While customizing, the entry that opened the menu is the selected one again (the
        // next selection elsewhere then lets its toolbar go).
        if (TqxBarManager *manager = GetBarManager(); manager != nullptr && IsCustomizing()) {
            SetSelectedLink(nullptr);
            manager->SetSelectedItemControl(opener);
        }
        opener->SubMenuDestroyed(this);
        if (!self.Alive()) {
            return;
        }
    }
    if (auto *button = dynamic_cast<TqxBarButtonControl *>(OwnerButtonControl())) {
        SetOwnerButtonControl(nullptr);
        button->CloseUp(false);
    }
    if (self.Alive()) {
        DestroyNonRecentBrush();
    }
}

void TqxBarSubMenuControl::DoHideAll()
{
    if (ParentBar() != nullptr && IsBarControlAlive(ParentBar())) {
        TCustomqxBarControl::DoHideAll();
        return;
    }
    TqcObjectLinkScope self(this);
    ChangeActive(false);
    if (self.Alive()) {
        Hide();
    }
}

void TqxBarSubMenuControl::SetIsActive(bool Value)
{
    TCustomqxBarControl::SetIsActive(Value);
    TqxBarManager *manager = GetBarManager();
    if (Value && IsActive() && manager != nullptr && manager->ShowsRecentItemsFirst()
        && !ChainExpanded() && manager->ShowFullMenusAfterDelay()) {
        StartExpandTimer(ExpandDelay, true);
    }
}

void TqxBarSubMenuControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    TqxBarManager *manager = GetBarManager();
    if (GetMarkState() == 0) {
        StopExpandTimer();
        if (IsActive() && manager != nullptr && manager->ShowsRecentItemsFirst() && !ChainExpanded()
            && manager->ShowFullMenusAfterDelay()) {
            StartExpandTimer(ExpandDelay, false);
        }
    }
    if (AControl != nullptr && !AControl->SelectedByMouse) {
        MakeItemControlVisible(AControl);
    }
    TCustomqxBarControl::ChangeSelectedControl(AControl);
}

// --- recent links ---

void TqxBarSubMenuControl::SetShownLimit()
{
    TqxBarItemLinks *links = ItemLinks();
    TqxBarManager *manager = GetBarManager();
    if (links == nullptr) {
        return;
    }
    const bool recentMode = manager != nullptr && manager->ShowsRecentItemsFirst();
    links->SetShownLimit(!recentMode || ChainExpanded() ? -1 : links->CalcRecentLinkCount());
    // Links that became shown need their controls.
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        if (links->GetShownLink(i)->Control() == nullptr) {
            links->GetShownLink(i)->CreateControl();
        }
    }
}

void TqxBarSubMenuControl::CalcMenuMetrics()
{
    if (TqxBarPainter *painter = GetPainter()) {
        Integer arrowWidth = 0;
        painter->CalcMenuItemMetrics(Canvas(), TextSize(), FMarkSize, arrowWidth);
        SetMenuArrowWidth(arrowWidth);
    }
}

Integer TqxBarSubMenuControl::MeasureTextSize(TqxBarPainter *APainter, TCanvas *ACanvas) const
{
    return APainter->GetSubMenuTextHeight(ACanvas);
}

Integer TqxBarSubMenuControl::GetItemTextSize(const TqxBarItemControl *AControl) const
{
    const Integer size = TCustomqxBarControl::GetItemTextSize(AControl);
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || links->GetItemSize() != misLarge) {
        return size;
    }
    return links->GetShowDescriptions() ? Integer(RoundBankers(size * 2.5)) : 2 * size;
}

bool TqxBarSubMenuControl::IsMarkVisible() const
{
    TqxBarManager *manager = GetBarManager();
    TqxBarItemLinks *links = ItemLinks();
    return manager != nullptr && links != nullptr && manager->ShowsRecentItemsFirst()
           && links->GetShownCount() < links->GetShowableCount();
}

bool TqxBarSubMenuControl::IsExpandedRecentMode() const
{
    TqxBarManager *manager = GetBarManager();
    return manager != nullptr && manager->ShowsRecentItemsFirst() && ChainExpanded();
}

void TqxBarSubMenuControl::MarkRecentGroups()
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        return;
    }
    Integer recentCount = links->CalcRecentLinkCount();
    if (recentCount == -1) {
        recentCount = links->GetShowableCount();
    }
    const bool expanded = IsExpandedRecentMode();
    bool previousNonRecent = false;
    for (Integer i = std::max(FScrollIndex, 0); i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr) {
            continue;
        }
        control->NonRecent = expanded && link->GetRecentIndex() >= recentCount;
        // A run starts where the mark changes; the top entry starts one under a detach
        // caption when it is non-recent.
        control->StartsRecentGroup
            = expanded
              && (i > FScrollIndex ? control->NonRecent != previousNonRecent
                                   : HasDetachCaption() && control->NonRecent);
        // The looks read both marks from the entry's draw parameters.
        control->DrawParams()->IsNonRecent = control->NonRecent;
        control->DrawParams()->StartsRecentChange = control->StartsRecentGroup;
        previousNonRecent = control->NonRecent;
    }
}

void TqxBarSubMenuControl::ExpandMenu()
{
    if (!IsMarkVisible()) {
        return;
    }
    SetChainExpanded(true);
    FAnimateOnShow = true;
    FAnimationKind = ChooseShowAnimationKind();
    StopExpandTimer();
    // The window opens again in place with all its links; it stays the active menu.
    SetMarkState(0);
    ItemControlsChanged(false);
    if (TqxBarItemControl *selected = GetSelectedControl()) {
        MakeItemControlVisible(selected);
    }
    ShowWindowAnimated();
}

void TqxBarSubMenuControl::SetMarkState(Integer Value)
{
    TqxBarManager *manager = GetBarManager();
    if (IsCustomizing() || manager == nullptr || !manager->ShowsRecentItemsFirst()) {
        return;
    }
    // The pointer passing over the expand button does not take the keys from an entry being
    // edited.
    if (auto *edit = dynamic_cast<TqxBarWinControl *>(GetSelectedControl());
        Value == 1 && edit != nullptr && edit->Focused()) {
        Value = 0;
    }
    if (Value == GetMarkState()) {
        return;
    }
    TCustomqxBarControl::SetMarkState(Value);
    if (Value == 2) {
        TqcObjectLinkScope self(this);
        ExpandMenu();
        if (!self.Alive()) {
            return;
        }
        TCustomqxBarControl::SetMarkState(0);
    } else {
        Invalidate();
    }
    if (manager->ShowFullMenusAfterDelay()) {
        StopExpandTimer();
        TPoint cursor;
        GetCursorPos(&cursor);
        if (GetMarkState() == 1 && HandleAllocated()
            && PointInRect(GetMarkRect(), ScreenToClient(cursor))) {
            // The pointer rests on the expand button as long as on an item before its hint shows.
            StartExpandTimer(UINT(BarManagerHints()->GetShowDelay()), true);
        }
    } else {
        // Without the delayed expansion the selected mark tells how to expand the menu.
        manager->ShowItemHint(GetMarkState() == 1, GetLocalizedResString(&qxSBAR_EXPAND), this);
    }
}

void TqxBarSubMenuControl::StartExpandTimer(UINT ADelay, bool AExpand)
{
    StopExpandTimer();
    if (!HandleAllocated()) {
        return;
    }
    FExpandTimerId = AExpand ? ExpandNowTimerId : HighlightExpandTimerId;
    // A window timer, not a timer procedure: its ticks die with the window (a procedure would
    // still be called for a menu freed while one of its timers ran).
    SetTimer(Handle(), FExpandTimerId, ADelay, nullptr);
}

void TqxBarSubMenuControl::StopExpandTimer()
{
    if (FExpandTimerId != 0) {
        if (HandleAllocated()) {
            KillTimer(Handle(), FExpandTimerId);
        }
        FExpandTimerId = 0;
    }
}

bool TqxBarSubMenuControl::IsShadowVisible() const
{
    // No shadow while the window unfolds or slides open.
    TqxBarPainter *painter = GetPainter();
    return painter != nullptr && painter->NeedsOwnerFrame(this) && !FAnimateOnShow;
}

void TqxBarSubMenuControl::UpdateShadow(bool AVisible)
{
    // Hiding asks nothing of the painter: a menu closes also while its manager goes.
    const bool wanted
        = AVisible && !IsBarDestroying() && IsShadowVisible() && HandleAllocated() && IsVisible();
    if (!wanted) {
        if (FShadow != nullptr) {
            FShadow->SetVisible(false);
        }
        return;
    }
    if (FShadow == nullptr) {
        FShadow.reset(new TqxBarShadow(this));
    }
    FShadow->SetBounds(GetPainter()->GetShadowOwnerRect(this),
                       TRect{Left(), Top(), Left() + Width(), Top() + Height()});
    FShadow->SetVisible(true);
}

void TqxBarSubMenuControl::ExpandContainers()
{
    // A list item shows its entries as links of their own right behind its link while the menu
    // is open; last first, so that the earlier links keep their places.
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || !FExpanded.empty() || IsCustomizing()) {
        return;
    }
    // An item linked more than once asks for its data once, at the first of its links met.
    std::set<TCustomqxBarContainerItem *> met;
    for (Integer i = links->Count() - 1; i >= 0; --i) {
        TqxBarItemLink *link = links->Links(i);
        auto *container = dynamic_cast<TCustomqxBarContainerItem *>(link->Item());
        // An item that cannot generate links (the in-place sub item) still fills its entries
        // in behind its own link while it is expanded.
        // Only a showable link fills in entries: a hidden link of the list shows none of them.
        if (container != nullptr && link->Item()->IsActuallyVisible() && link->Visible()) {
            if (container->CanGenerateLinks()) {
                link->SaveRecentIndex();
            }
            container->FillLinks(links, i + 1, link, met.insert(container).second);
            // The entries take the list's place: its own link and its group start stand aside,
            // and its place among the recently used goes to the end, so that the short form of
            // the menu counts only what it can show. Collapsing gives the place back.
            if (container->CanGenerateLinks()) {
                link->SetStandsAsideForEntries(true);
                link->MoveToRecentEnd();
            }
            FExpanded.push_back(link);
        }
    }
}

void TqxBarSubMenuControl::CollapseContainers()
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr) {
        FExpanded.clear();
        return;
    }
    // First to last (FExpanded holds them last first), so each index is found anew.
    for (auto it = FExpanded.rbegin(); it != FExpanded.rend(); ++it) {
        for (Integer i = 0; i < links->Count(); ++i) {
            if (links->Links(i) == *it) {
                auto *container = static_cast<TCustomqxBarContainerItem *>((*it)->Item());
                // Only the links go now: the generated items live until the next fill, since
                // the entry whose click closes the menu still runs its command afterwards.
                container->RequestListClear();
                container->RemoveGeneratedLinks(links, i + 1);
                if ((*it)->StandsAsideForEntries()) {
                    (*it)->SetStandsAsideForEntries(false);
                    // In the reverse order of the expansion, so each index is taken back in the
                    // order it was given up.
                    (*it)->RestoreRecentIndex();
                }
                break;
            }
        }
    }
    FExpanded.clear();
}
