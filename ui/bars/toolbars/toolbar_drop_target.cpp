/*
 * Finds where a dropped item goes when the point is on the toolbar but on no link, and works out
 * the area an item takes up in its row. The drop search asks the inherited lookup first and walks
 * the rows only when that gives no link. An item's region is built from its row-high rectangle,
 * joined with its separator when it has one.
 */
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

void TqxBarControl::GetDropTarget(const TPoint &APoint,
                                  TqxBarItemLink *&ALink,
                                  bool &AVertical,
                                  bool &ABefore,
                                  bool &AOnSeparator) const
{
    TCustomqxBarControl::GetDropTarget(APoint, ALink, AVertical, ABefore, AOnSeparator);
    TqxBarItemLinks *links = ItemLinks();
    if (ALink != nullptr || links == nullptr || !PointInRect(ClientRect(), APoint)) {
        return;
    }
    const bool vertical = IsVertical();
    Integer rowFirst = 0;
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        if (!IsLastInRow(link)) {
            continue;
        }
        const Integer first = rowFirst;
        // Advanced before the checks below can skip this row, or the next one would begin at the
        // wrong link. With rows ending at links 2 and 4, the second begins at 3.
        rowFirst = i + 1;
        TqxBarItemControl *control = link->Control();
        // A link of another manager's item cannot be customized here; a hosted control that is
        // not selectable outside design time still can.
        if (control == nullptr || !control->CanCustomize()) {
            continue;
        }
        const TRect r = link->ItemRect();
        const bool inRow = vertical ? APoint.X >= r.Left && APoint.X < r.Right
                                    : APoint.Y >= r.Top && APoint.Y < r.Bottom;
        if (!inRow) {
            continue;
        }
        AVertical = vertical;
        AOnSeparator = false;
        if (vertical ? APoint.Y < r.Top : APoint.X < r.Left) {
            // The room before the row's last control: a control pushed to the middle or the end
            // takes the drop in front of itself; otherwise the row's start does.
            const TqxBarItemAlign align = control->GetAlign();
            ALink = align == iaCenter || align == iaRight ? link : links->GetShownLink(first);
            ABefore = true;
        } else {
            ALink = link;
            ABefore = false;
        }
        return;
    }
}

TRect TqxBarControl::GetItemControlRect(const TqxBarItemControl *AControl) const
{
    TRect r = GetItemControlBounds(AControl);
    if (AControl == nullptr || AControl->Link() == nullptr) {
        return r;
    }
    const Integer row = GetLinkRowHeight(AControl->Link());
    if (IsVertical()) {
        r.Left -= (row - r.Width()) / 2;
        r.Right = r.Left + row;
    } else {
        // Grows the item evenly on both sides to the row's height. An item from 10 to 28 in a row
        // 24 high gets top 7 and bottom 31; an odd leftover pixel goes to the bottom.
        r.Top -= (row - r.Height()) / 2;
        r.Bottom = r.Top + row;
    }
    return r;
}

HRGN TqxBarControl::CreateItemControlRegion(const TqxBarItemControl *AControl) const
{
    const TRect r = GetItemControlRect(AControl);
    HRGN region = CreateRectRgnIndirect(&r);
    Integer separator = -1;
    if (ViewInfo()->FindSeparatorOfControl(AControl, separator)) {
        const TRect s = ViewInfo()->Separator(separator).Bounds;
        HRGN beside = CreateRectRgnIndirect(&s);
        // The union is written into the first region, so the second can be deleted at once. The
        // returned region is the caller's to release.
        CombineRgn(region, region, beside, RGN_OR);
        DeleteObject(beside);
    }
    return region;
}
