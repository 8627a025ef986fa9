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

void TqxBarExtraPaneControl::MouseMove(TShiftState Shift, Integer X, Integer Y)
{
    if (IsInActiveChain() || !FMenu->IsInActiveChain()) {
        TCustomqxBarControl::MouseMove(Shift, X, Y);
        return;
    }
    TqxBarItemControl *control = GetControlAtPos(TPoint{X, Y});
    if (control != nullptr && control->CanSelect()) {
        FMenu->SetSelectedControl(nullptr);
        SetSelectedControl(control);
    }
}

void TqxBarExtraPaneControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y)
{
    if (IsInActiveChain() || !FMenu->IsInActiveChain()) {
        TCustomqxBarControl::MouseUp(Button, Shift, X, Y);
        return;
    }
    TqxBarItemControl *control = Button == mbLeft ? GetControlAtPos(TPoint{X, Y}) : nullptr;
    if (control != nullptr && control->CanSelect() && control->GetEnabled()) {
        SetSelectedControl(control);
        control->ClickControl(true);
    }
}

void TqxBarExtraPaneControl::SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
{
    FMenu->SelectAccessKeyControl(AControl, ANotUnique);
}

void TqxBarExtraPaneControl::DoHideAll()
{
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
