// Where a point hits an entry of a menu: the entry, the pixel an offset recent group starts
// above it, and the group separator above it when the caller counts it as the entry's.

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"

TRect TqxBarSubMenuControl::GetItemControlHitRect(const TqxBarItemControl *AControl,
                                                  bool AWithGroupSpace) const
{
    TRect r = TCustomqxBarControl::GetItemControlHitRect(AControl, AWithGroupSpace);
    TqxBarPainter *painter = GetPainter();
    if (AControl == nullptr || AControl->Link() == nullptr || painter == nullptr) {
        return r;
    }
    if (AControl->StartsRecentGroup && painter->OffsetsRecentGroup()) {
        r.Top -= 1;
    }
    TqxBarItemLink *link = AControl->Link();
    const Integer index = link->GetShownIndex();
    // The top entry, and the one just below an overlaid top scroll button, have no separator
    // drawn.
    if (AWithGroupSpace && link->GetBeginGroup() && index > ScrollIndex()
        && index != GetFirstVisibleIndex()) {
        r.Top -= painter->GetMenuSeparatorHeight();
    }
    return r;
}
