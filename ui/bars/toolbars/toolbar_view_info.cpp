/*
 * Records the bounds of a toolbar's item controls and of the separators between its groups.
 * Calculate walks the shown links in order, copies the controls' bounds from the bar and, where a
 * link begins a group, has the separator derived from that link's own rectangle. The links must
 * therefore have been laid out before Calculate runs.
 */
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"

// H is the height of the link's row, S the separator's thickness and E a length left free at the
// end of a line that spans the client area. AVertical gives the direction of the line, not of the
// bar. (H - item size) / 2 leads from the edge of an item centred in its row to the row's edge.
TRect CalcToolbarSeparatorRect(bool AVerticalBar,
                               const TRect &B,
                               Integer H,
                               Integer S,
                               Integer E,
                               Integer AClientWidth,
                               Integer AClientHeight,
                               bool &AVertical)
{
    if (!AVerticalBar && B.Left == 0 && B.Top > 0) {
        AVertical = false;
        // An item 20 high with Top 30, in a row of 24 with S 6, gives 30 - 2 - 6 = 22: the line
        // fills 22 to 28, right above the row.
        const Integer top = B.Top - (H - B.Height()) / 2 - S;
        return TRect{0, top, AClientWidth - E, top + S};
    }
    if (AVerticalBar && B.Top > 0) {
        AVertical = false;
        const Integer left = B.Left - (H - B.Width()) / 2;
        return TRect{left, B.Top - S, left + H, B.Top};
    }
    // An item at the top of a column has no neighbour above, so the line runs down the column's
    // right side instead.
    if (AVerticalBar) {
        AVertical = true;
        const Integer left = B.Right + (H - B.Width()) / 2;
        return TRect{left, 0, left + S, AClientHeight - E};
    }
    AVertical = true;
    const Integer top = B.Top - (H - B.Height()) / 2;
    return TRect{B.Left - S, top, B.Left, top + H};
}

// --- view info ---

TqxBarControlViewInfoClass TqxBarControl::GetViewInfoClass() const
{
    return TqxBarControlViewInfoClass::Of<TqxBarControlViewInfo>();
}

TqxBarControlViewInfo::TqxBarControlViewInfo(TCustomqxBarControl *ABarControl)
    : TCustomqxBarControlViewInfo(ABarControl)
{}

TqxBarControl *TqxBarControlViewInfo::GetBarControl() const
{
    return static_cast<TqxBarControl *>(BarControl());
}

void TqxBarControlViewInfo::Calculate()
{
    TCustomqxBarControlViewInfo::Calculate();
    TqxBarItemLinks *links = GetBarControl()->ItemLinks();
    if (links == nullptr) {
        return;
    }
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr) {
            continue;
        }
        AddItemControlViewInfo(control->ViewInfo());
        control->ViewInfo()->SetBounds(GetBarControl()->GetItemControlBounds(control));
        ProcessLinkSeparator(link, control);
        // Links after the last control get no record, and the window's painting and hit test go by
        // the records.
        if (IsLastControl(control)) {
            break;
        }
    }
}

void TqxBarControlViewInfo::ProcessLinkSeparator(TqxBarItemLink *ALink, TqxBarItemControl *AControl)
{
    // An empty rectangle marks a link the layout did not place, so there is no edge to put a
    // separator at.
    if (CanHaveSeparators() && ALink->GetBeginGroup() && !ALink->ItemRect().IsEmpty()) {
        AddSeparatorForLink(ALink, AControl);
    }
}

void TqxBarControlViewInfo::AddSeparatorForLink(TqxBarItemLink *ALink, TqxBarItemControl *AControl)
{
    TqxBarControl *bar = GetBarControl();
    const TRect client = bar->ClientRect();
    bool vertical = false;
    const TRect r = CalcToolbarSeparatorRect(bar->IsVertical(),
                                             ALink->ItemRect(),
                                             bar->GetLinkRowHeight(ALink),
                                             bar->GetBeginGroupSize(),
                                             bar->IsDocked() ? bar->GetMarkSize() : 0,
                                             client.Width(),
                                             client.Height(),
                                             vertical);
    AddSeparator(r, vertical, AControl);
}
