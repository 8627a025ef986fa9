/*
 * Runs the drop-down menu window from opening to freeing. ShowAt places it, builds its item
 * controls, sizes it around them and only then shows it; Hide ends its life, through its link list
 * while that still refers to it. The destructor tells the control that opened the window, so that
 * it can stop pointing at it.
 */
#include "ui/bars/windows/bar_windows.h"

#include "platform/win/window/window_constants.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_routines.h"
#include "ui/bars/links/item_links.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/toolbars/bar.h"
#include "ui/bars/windows/item_controls.h"

#include <algorithm>

// --- drop-down menu window ---

TqxBarSubMenuControl::TqxBarSubMenuControl(TqxBarManager *AOwner)
    : TCustomqxBarControl(AOwner)
{}

TqxBarSubMenuControl::~TqxBarSubMenuControl()
{
    // OpenedFrom is cleared before the call, so the link is already cut if the opener looks back
    // at this half-destroyed window.
    if (auto *opener = dynamic_cast<TqxBarSubItemControl *>(OpenedFrom)) {
        OpenedFrom = nullptr;
        opener->SubMenuDestroyed(this);
    }
}

void TqxBarSubMenuControl::CreateParams(TCreateParams &Params)
{
    TCustomqxBarControl::CreateParams(Params);
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

Word TqxBarSubMenuControl::GetBehaviorFlags() const
{
    // Bits 64 and 512 of the base flags are dropped, 2 and 16 added: a base value of 576 gives 18.
    return Word((TCustomqxBarControl::GetBehaviorFlags() & ~(64 | 512)) | 2 | 16);
}

void TqxBarSubMenuControl::CalcLayout()
{
    TqxBarPainter *painter = GetPainter();
    TqxBarItemLinks *links = ItemLinks();
    if (painter == nullptr || links == nullptr) {
        return;
    }
    const Integer border = painter->GetSubMenuBorderWidth();
    Integer width = 0;
    Integer height = 0;
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        if (TqxBarItemControl *control = link->Control()) {
            width = std::max(width, control->MeasureWidth());
            height += GetLinkSpaceBefore(link) + control->MeasureHeight();
        }
    }
    // With a border of 2 and two entries 80 and 120 wide, each 20 high with no space before it,
    // the window becomes 124 by 44.
    SetBounds(Left(), Top(), width + 2 * border, height + 2 * border);
    links->ClearItemRects();
    Integer bottom = 0;
    CalcVerticalItemRects(TRect{border, border, border + width, border + height}, 0, bottom);
}

void TqxBarSubMenuControl::ShowAt(Integer X, Integer Y)
{
    SetLeft(X);
    SetTop(Y);
    HandleNeeded();
    // The controls must exist before the layout, which skips links without one.
    CalcMetrics();
    CreateItemControls();
    CalcLayout();
    SetVisible(true);
    Invalidate();
    PlayBarSound(bsMenuPopup);
}

void TqxBarSubMenuControl::Hide()
{
    // A closed drop-down menu is freed; its link list makes a new one next time.
    if (IsBarDestroying()) {
        return;
    }
    SetVisible(false);
    // The list is asked only while this window is its current one, or another window would go
    // instead. Nothing may touch this object after either branch.
    if (ItemLinks() != nullptr && ItemLinks()->BarControl() == this) {
        ItemLinks()->FreeBarControl();
    } else {
        Free();
    }
}

void TqxBarSubMenuControl::DrawBackground(TCanvas *ACanvas, const TRect &ARect)
{
    if (TqxBarPainter *painter = GetPainter()) {
        painter->FillSubMenuBackground(this, ACanvas, ARect);
    }
}
