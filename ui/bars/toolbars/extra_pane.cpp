#include "ui/bars/toolbars/extra_pane.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_geometry.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/sub_items.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"

#include <set>
#include <vector>

// --- dock site ---

TqxBarExtraPaneDockControl::TqxBarExtraPaneDockControl(TComponent *AOwner)
    : TqxBarDockControl(AOwner)
{
    SetAllowDocking(false);
}

void TqxBarExtraPaneDockControl::ArrangeRow(Integer ARowIndex, Integer ALength)
{
    Q_UNUSED(ALength)
    if (ARowIndex != 0 || GetRowCount() == 0 || GetRow(0)->GetColCount() == 0) {
        return;
    }
    TqxBarControl *window = GetRow(0)->GetCol(0)->BarControl();
    const TRect client = ClientRect();
    if (window->Left() == client.Left && window->Top() == client.Top
        && window->Width() == client.Width() && window->Height() == client.Height()) {
        return;
    }
    if (window->HandleAllocated()) {
        SetWindowPos(window->Handle(),
                     nullptr,
                     client.Left,
                     client.Top,
                     client.Width(),
                     client.Height(),
                     SWP_NOACTIVATE | SWP_NOZORDER);
        window->Perform(WM_NCPAINT, 0, 0);
    } else {
        window->SetBounds(client.Left, client.Top, client.Width(), client.Height());
    }
}

TClassOf<TqxBarControl> TqxBarExtraPaneDockControl::GetBarControlClass() const
{
    return TClassOf<TqxBarControl>::Of<TqxBarExtraPaneControl>();
}

// --- view info ---

void TqxBarExtraPaneControlViewInfo::AddSeparatorForLink(TqxBarItemLink *ALink,
                                                         TqxBarItemControl *AControl)
{
    const TRect bounds = ALink->ItemRect();
    const Integer size = GetBarControl()->GetBeginGroupSize();
    AddSeparator(TRect{bounds.Left, bounds.Top - size, bounds.Right, bounds.Top}, false, AControl);
}

// --- window ---

TqxBarExtraPaneControl::TqxBarExtraPaneControl(TqxBarManager *AOwner, TqxBar *ABar)
    : TqxBarControl(AOwner, ABar)
{}

TqxBarControlViewInfoClass TqxBarExtraPaneControl::GetViewInfoClass() const
{
    return TqxBarControlViewInfoClass::Of<TqxBarExtraPaneControlViewInfo>();
}

TqxBarExtraPaneControl::~TqxBarExtraPaneControl()
{
    CollapseContainerItems();
}

TqxBarApplicationMenuControl *TqxBarExtraPaneControl::GetApplicationMenuControl() const
{
    TqxDockControl *dock = DockControl();
    return dock != nullptr ? dynamic_cast<TqxBarApplicationMenuControl *>(dock->Parent()) : nullptr;
}

Word TqxBarExtraPaneControl::GetBehaviorFlags() const
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    return menu != nullptr ? menu->GetBehaviorFlags() : TqxBarControl::GetBehaviorFlags();
}

TqxBarPainter *TqxBarExtraPaneControl::GetPainter() const
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    return menu != nullptr ? menu->GetPainter() : TqxBarControl::GetPainter();
}

void TqxBarExtraPaneControl::CalcLayout()
{
    if (!FControlsCreated) {
        CreateItemControls();
    }
    TqxBarControl::CalcLayout();
}

void TqxBarExtraPaneControl::CalcRowItemRects(const TRect &AItemsRect, Integer &ARight)
{
    // The toolbar's row is the pane's column, 2 pixels in from the left edge.
    TqxBarItemLinks *links = ItemLinks();
    links->ClearItemRects();
    TRect items = AItemsRect;
    items.Left += 2;
    Integer bottom = 0;
    SetVisibleItemsRect(items);
    CalcVerticalItemRects(0, bottom);
    ARight = items.Right;
}

void TqxBarExtraPaneControl::ProcessKey(TMessage &Message)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    if (Message.WParam == VK_ESCAPE && menu != nullptr) {
        // Escape in the pane closes the whole application menu, as in the menu itself.
        menu->ProcessKey(Message);
        return;
    }
    TqxBarControl::ProcessKey(Message);
}

void TqxBarExtraPaneControl::WMKeyDown(TMessage &Message)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    if (menu == nullptr || Message.WParam == VK_RETURN) {
        TqxBarControl::WMKeyDown(Message);
        return;
    }
    Message.Result = menu->Perform(Message.Msg, Message.WParam, Message.LParam);
}

bool TqxBarExtraPaneControl::IsInActiveChain() const
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    return TqxBarControl::IsInActiveChain() || (menu != nullptr && menu->IsInActiveChain());
}

TqxBarItemLink *TqxBarExtraPaneControl::FindAccessKeyLink(Word AKey,
                                                          Integer AShift,
                                                          bool &ANotUnique,
                                                          TqxBarItemLink *AAfterLink)
{
    if (TqxBarApplicationMenuControl *menu = GetApplicationMenuControl()) {
        return menu->FindAccessKeyLink(AKey, AShift, ANotUnique, AAfterLink);
    }
    return TqxBarControl::FindAccessKeyLink(AKey, AShift, ANotUnique, AAfterLink);
}

void TqxBarExtraPaneControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    if (AControl != nullptr && menu != nullptr && menu->GetSelectedControl() != nullptr) {
        TqcObjectLinkScope self(this);
        menu->SetSelectedControl(nullptr);
        if (!self.Alive()) {
            return;
        }
    }
    TqxBarControl::ChangeSelectedControl(AControl);
}

void TqxBarExtraPaneControl::SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
{
    if (TqxBarApplicationMenuControl *menu = GetApplicationMenuControl()) {
        menu->SelectAccessKeyControl(AControl, ANotUnique);
        return;
    }
    TqxBarControl::SelectAccessKeyControl(AControl, ANotUnique);
}

bool TqxBarExtraPaneControl::IsCustomizingPopupTrigger(bool ADown) const
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    return menu != nullptr ? menu->IsCustomizingPopupTrigger(ADown)
                           : TqxBarControl::IsCustomizingPopupTrigger(ADown);
}

void TqxBarExtraPaneControl::ShowCustomizingPopup(TqxBarItemControl *AControl)
{
    if (TqxBarApplicationMenuControl *menu = GetApplicationMenuControl()) {
        menu->ShowCustomizingPopup(AControl);
        return;
    }
    TqxBarControl::ShowCustomizingPopup(AControl);
}

void TqxBarExtraPaneControl::ItemHotPartChanged(TqxBarItemControl *AControl)
{
    if (TqxBarApplicationMenuControl *menu = GetApplicationMenuControl()) {
        menu->ItemHotPartChanged(AControl);
    }
}

void TqxBarExtraPaneControl::DoCreateItemControls()
{
    FControlsCreated = true;
    if (!IsCustomizing()) {
        ExpandContainerItems();
    }
    TqxBarControl::DoCreateItemControls();
}

void TqxBarExtraPaneControl::DoDestroyItemControls()
{
    TqxBarControl::DoDestroyItemControls();
    if (!IsCustomizing()) {
        CollapseContainerItems();
    }
    FControlsCreated = false;
}

void TqxBarExtraPaneControl::ExpandContainerItems()
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || !FExpandedLinks.empty()) {
        return;
    }
    // Last first, so that the earlier links keep their places. An item linked more than once
    // asks for its data once, at the first of its links met.
    std::set<TCustomqxBarContainerItem *> met;
    for (Integer i = links->Count() - 1; i >= 0; --i) {
        TqxBarItemLink *link = links->Links(i);
        auto *container = dynamic_cast<TCustomqxBarContainerItem *>(link->Item());
        if (container != nullptr && container->CanGenerateLinks() && container->IsActuallyVisible()
            && link->Visible()) {
            link->SaveRecentIndex();
            container->FillLinks(links, i + 1, link, met.insert(container).second);
            // The entries take the list's place: its own link and its group start stand aside,
            // and its place among the recently used goes to the end until the collapse.
            link->SetStandsAsideForEntries(true);
            link->MoveToRecentEnd();
            FExpandedLinks.push_back(NewObjectLink(link));
        }
    }
}

void TqxBarExtraPaneControl::CollapseContainerItems()
{
    std::vector<TqcObjectLink *> expanded;
    expanded.swap(FExpandedLinks);
    TqxBarItemLinks *links = ItemLinks();
    // Each expanded link is found by itself, not by its item: an item linked twice has its
    // entries behind both links, and removing them behind the first link twice would free the
    // user's links after it. They are held last first, so the earlier indices stay put.
    std::vector<TqxBarItemLink *> collapsed;
    for (TqcObjectLink *target : expanded) {
        auto *link = static_cast<TqxBarItemLink *>(target->Target);
        FreeObjectLink(target);
        if (link == nullptr || links == nullptr) {
            continue;
        }
        link->SetStandsAsideForEntries(false);
        collapsed.push_back(link);
        auto *container = dynamic_cast<TCustomqxBarContainerItem *>(link->Item());
        Integer index = links->IndexOfLink(link);
        if (container == nullptr || index < 0) {
            continue;
        }
        // Only the links go now: the generated items live until the next fill, since the entry
        // whose click closes the menu still runs its command afterwards.
        container->RequestListClear();
        container->RemoveGeneratedLinks(links, index + 1);
    }
    // Each link takes back its recent place in the reverse order of the expansion, so that each
    // index is taken in the order it was given up.
    for (auto it = collapsed.rbegin(); it != collapsed.rend(); ++it) {
        (*it)->RestoreRecentIndex();
    }
}

void TqxBarExtraPaneControl::DoHideAll()
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    TqcObjectLinkScope menuAlive(menu);
    TqxBarControl::DoHideAll();
    if (menu != nullptr && menuAlive.Alive()) {
        menu->HideAll();
    }
}

HBRUSH TqxBarExtraPaneControl::GetBarBrush() const
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || menu == nullptr) {
        return TqxBarControl::GetBarBrush();
    }
    return painter->GetSubMenuBrush(menu->MakePaintInfo());
}

void TqxBarExtraPaneControl::DrawBackground(TCanvas *ACanvas,
                                            const TRect &ARect,
                                            TColor AColor,
                                            HBRUSH ABrush)
{
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || GetApplicationMenuControl() == nullptr) {
        TqxBarControl::DrawBackground(ACanvas, ARect, AColor, ABrush);
        return;
    }
    // The pane's own bar may carry a picture; it fills the pane as a toolbar's fills its bar.
    painter->FillExtraPaneBackground(
        Bar() != nullptr ? Bar()->BackgroundBitmap() : nullptr, ACanvas, AColor, ABrush, ARect);
}

void TqxBarExtraPaneControl::DrawSeparator(TCanvas *ACanvas, const TqxBarSeparatorInfo &ASeparator)
{
    TqxBarApplicationMenuControl *menu = GetApplicationMenuControl();
    TqxBarPainter *painter = GetPainter();
    if (painter == nullptr || menu == nullptr) {
        TqxBarControl::DrawSeparator(ACanvas, ASeparator);
        return;
    }
    painter->DrawExtraPaneGrip(
        this, ACanvas, ASeparator.Vertical, GetBarBrush(), ASeparator.Bounds);
}
