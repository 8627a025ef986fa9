/*
 * Makes one control behave in two ways, chosen by IsExpandedInMenu: outside a menu the work falls
 * to the container item control, inside one the entry is a header that toggles. Keys and the
 * default action both go through PressControl, which runs the item's click, flips Expanded and
 * then selects the header's new control. Since the flip can free this control, what is needed
 * afterwards is put in locals first.
 */
#include "ui/bars/windows/in_place_controls.h"

#include "platform/win/virtual_keys.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/toolbar_list_items.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/object_links.h"

TqxBarInPlaceSubItem *TqxBarInPlaceSubItemControl::InPlaceItem() const
{
    return dynamic_cast<TqxBarInPlaceSubItem *>(GetItem());
}

bool TqxBarInPlaceSubItemControl::IsExpandedInMenu() const
{
    return dynamic_cast<TqxBarSubMenuControl *>(BarControl()) != nullptr;
}

bool TqxBarInPlaceSubItemControl::CanExpand() const
{
    return !IsExpandedInMenu() && TqxBarContainerItemControl::CanExpand();
}

bool TqxBarInPlaceSubItemControl::WantsKey(Word AKey) const
{
    if (!IsExpandedInMenu()) {
        return TqxBarContainerItemControl::WantsKey(AKey);
    }
    const bool expanded = InPlaceItem() != nullptr && InPlaceItem()->Expanded();
    // A key that would not change the state is refused here, because KeyDown toggles on either
    // arrow without looking at the state.
    return (AKey == VK_LEFT && expanded) || (AKey == VK_RIGHT && !expanded);
}

void TqxBarInPlaceSubItemControl::KeyDown(Word &AKey)
{
    if (AKey == VK_LEFT || AKey == VK_RIGHT) {
        PressControl(false);
        return;
    }
    TqxBarContainerItemControl::KeyDown(AKey);
}

void TqxBarInPlaceSubItemControl::HandleDefaultDynamic()
{
    if (GetEnabled()) {
        PressControl(true);
    }
}

void TqxBarInPlaceSubItemControl::PressControl(bool AByMouse)
{
    TqcObjectLinkScope self(this);
    TqxBarContainerItemControl::PressControl(AByMouse);
    // Outside a menu the inherited press is the whole action. Inside one it may already have freed
    // this control, so self is asked first.
    if (!self.Alive() || !IsExpandedInMenu()) {
        return;
    }
    // The static cast rests on IsExpandedInMenu, which has just found this type with dynamic_cast.
    auto *menu = static_cast<TqxBarSubMenuControl *>(BarControl());
    TqxBarInPlaceSubItem *item = InPlaceItem();
    if (item == nullptr) {
        return;
    }
    TqxBarItemLinks *links = menu->ItemLinks();
    // Taken while this control and its link still exist. It stays -1 when the header is not the
    // selected control, and the selection is then left alone.
    const Integer index = menu->GetSelectedControl() == this && links != nullptr
                              ? links->GetShownIndexOf(Link())
                              : -1;
    TqcObjectLinkScope itemLink(item);
    // The header runs its click directly: a sub item is otherwise not clickable.
    item->RunClick();
    if (!itemLink.Alive()) {
        return;
    }
    // The rebuild frees this control; only the menu and the item are used after it.
    item->SetExpanded(!item->Expanded());
    // The click or the rebuild may have closed the menu or shortened its list, so the window is
    // checked before the links are read.
    if (index == -1 || !IsBarControlAlive(menu) || links == nullptr
        || index >= links->GetShownCount()) {
        return;
    }
    TqxBarItemLink *header = links->GetShownLink(index);
    // The index alone is not enough: the link now at that place must still stand for the same item
    // and have a control.
    if (itemLink.Alive() && header->Item() == item && header->Control() != nullptr) {
        menu->ChangeSelectedControl(header->Control());
    }
}

Integer TqxBarInPlaceSubItemControl::CalcWidth()
{
    TqxBarPainter *painter = Painter();
    TCanvas *canvas = GetCanvas();
    if (!IsExpandedInMenu() || painter == nullptr || canvas == nullptr) {
        return TqxBarContainerItemControl::CalcWidth();
    }
    // The accelerator marks take no room, so "&View" is measured as "View".
    return painter->GetInPlaceSubItemGap() + canvas->TextWidth(GetCaption().remove(u'&'))
           + painter->GetInPlaceSubItemIndent(*DrawParams());
}

Integer TqxBarInPlaceSubItemControl::CalcHeight()
{
    return TqxBarContainerItemControl::CalcHeight() + (IsExpandedInMenu() ? 1 : 0);
}

TqxBarInPlaceSubItemControlDrawParams TqxBarInPlaceSubItemControl::MakeInPlaceParams() const
{
    TqxBarInPlaceSubItemControlDrawParams params;
    params.Expanded = InPlaceItem() != nullptr && InPlaceItem()->Expanded();
    params.TextIndent
        = Painter() != nullptr ? Painter()->GetInPlaceSubItemIndent(*DrawParams()) : 0;
    return params;
}

void TqxBarInPlaceSubItemControl::DrawContent(TCanvas *ACanvas,
                                              const TRect &ARect,
                                              Integer APaintKind)
{
    TqxBarPainter *painter = Painter();
    if (APaintKind != ptMenu || painter == nullptr) {
        TqxBarContainerItemControl::DrawContent(ACanvas, ARect, APaintKind);
        return;
    }
    auto *params = DrawParams();
    params->TargetCanvas = ACanvas;
    // A zero width means that the arrow has not been measured yet; the size is then kept for later
    // paints.
    if (params->ArrowSize.cx == 0) {
        params->ArrowSize = painter->GetArrowSize();
    }
    painter->DrawInPlaceSubItem(*params, MakeInPlaceParams(), ARect);
    // The canvas is borrowed for this one paint, so the kept parameters must not go on pointing to
    // it.
    params->TargetCanvas = nullptr;
}
