/*
 * Shows the extra entries of an application menu in a child window beside the menu's items. It
 * lays out and paints its own links, but defers to the menu for behavior flags, Escape, access
 * keys and the active state. Selecting here clears the menu's selection and the other way round,
 * so the pair acts as one menu. The menu must outlive the pane, which keeps a plain pointer to it.
 */
#include "ui/bars/menus/extra_pane.h"

#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_constants.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/menus/app_menu.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/object_links.h"

TqxBarExtraPaneControl::TqxBarExtraPaneControl(TqxBarManager *AOwner,
                                               TqxBarApplicationMenuControl *AMenu)
    : TCustomqxBarControl(AOwner)
    , FMenu(AMenu)
{
    SetOwnPainter(AMenu->GetPainter());
}

Word TqxBarExtraPaneControl::GetBehaviorFlags() const
{
    return FMenu->GetBehaviorFlags();
}

void TqxBarExtraPaneControl::CalcLayout()
{
    TqxBarItemLinks *links = ItemLinks();
    if (links == nullptr || GetPainter() == nullptr) {
        return;
    }
    // Old rects go first, so an entry that gets no place in this layout stays empty and Paint
    // skips it.
    links->ClearItemRects();
    TRect items = ClientRect();
    items.Left += 2;
    Integer bottom = 0;
    CalcVerticalItemRects(items, 0, bottom);
}

void TqxBarExtraPaneControl::ProcessKey(TMessage &Message)
{
    if (Message.WParam == VK_ESCAPE) {
        // Escape in the pane closes the whole application menu, as in the menu itself.
        FMenu->ProcessKey(Message);
        return;
    }
    TCustomqxBarControl::ProcessKey(Message);
}

bool TqxBarExtraPaneControl::IsInActiveChain() const
{
    // The pane also counts as active while only the menu is, since the keyboard goes to the menu.
    return TCustomqxBarControl::IsInActiveChain() || FMenu->IsInActiveChain();
}

TqxBarItemLink *TqxBarExtraPaneControl::FindAccessKeyLink(Word AKey,
                                                          Integer AShift,
                                                          bool &ANotUnique,
                                                          TqxBarItemLink *AAfterLink)
{
    return FMenu->FindAccessKeyLink(AKey, AShift, ANotUnique, AAfterLink);
}

void TqxBarExtraPaneControl::ChangeSelectedControl(TqxBarItemControl *AControl)
{
    // Null is not passed on, so the menu's own clearing of this pane ends here instead of going
    // round in circles.
    if (AControl != nullptr && FMenu->GetSelectedControl() != nullptr) {
        TqcObjectLinkScope self(this);
        FMenu->SetSelectedControl(nullptr);
        // Clearing the menu's selection can free this pane; the inherited call may follow only if
        // it still exists.
        if (!self.Alive()) {
            return;
        }
    }
    TCustomqxBarControl::ChangeSelectedControl(AControl);
}

void TqxBarExtraPaneControl::SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
{
    FMenu->SelectAccessKeyControl(AControl, ANotUnique);
}

void TqxBarExtraPaneControl::DoHideAll()
{
    // The inherited hiding may free the menu, after which FMenu would be a stale pointer, so the
    // menu is watched from before that call.
    TqcObjectLinkScope menuAlive(FMenu);
    TCustomqxBarControl::DoHideAll();
    if (menuAlive.Alive()) {
        FMenu->HideAll();
    }
}

void TqxBarExtraPaneControl::DrawBackground(TCanvas *ACanvas, const TRect &ARect)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->FillExtraPaneBackground(
            nullptr, ACanvas, clNone, painter->GetSubMenuBrush(FMenu->MakePaintInfo()), ARect);
    }
}

void TqxBarExtraPaneControl::Paint()
{
    TqxBarPainter *painter = GetPainter();
    TqxBarItemLinks *links = ItemLinks();
    if (IsBarDestroying() || painter == nullptr) {
        return;
    }
    TCanvas *canvas = Canvas();
    canvas->SetFont(Font());
    DrawBackground(canvas, ClientRect());
    // The background is painted even during an update lock; only the entries wait for its end.
    if (links == nullptr || IsUpdateLocked()) {
        return;
    }
    HBRUSH brush = painter->GetSubMenuBrush(FMenu->MakePaintInfo());
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr || link->Item() == nullptr || link->ItemRect().IsEmpty()) {
            continue;
        }
        const TRect rect = link->ItemRect();
        control->DrawOnCanvas(canvas, rect, GetPaintType());
        if (const Integer space = GetLinkSpaceBefore(link); space > 0) {
            // The strip the layout left above the entry, across its width.
            painter->DrawExtraPaneGrip(this,
                                       canvas,
                                       false,
                                       brush,
                                       TRect{rect.Left, rect.Top - space, rect.Right, rect.Top});
        }
    }
}
