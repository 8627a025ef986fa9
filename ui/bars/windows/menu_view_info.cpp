#include "ui/bars/windows/menu_view_info.h"

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <algorithm>

// --- sub-menus ---

TqxBarSubMenuControlViewInfo::TqxBarSubMenuControlViewInfo(TCustomqxBarControl *ABarControl)
    : TCustomqxBarControlViewInfo(ABarControl)
{}

TqxBarSubMenuControl *TqxBarSubMenuControlViewInfo::GetBarControl() const
{
    return static_cast<TqxBarSubMenuControl *>(BarControl());
}

void TqxBarSubMenuControlViewInfo::Calculate()
{
    TCustomqxBarControlViewInfo::Calculate();
    TqxBarSubMenuControl *menu = GetBarControl();
    TqxBarItemLinks *links = menu->ItemLinks();
    if (links == nullptr || links->GetShowableCount() == 0) {
        return;
    }
    TqxBarPainter *painter = menu->GetPainter();
    const TqxSubMenuPaintInfo info = menu->MakePaintInfo();
    // An entry cut off at the bottom is drawn down to the bottom button's band at most.
    const TRect items
        = menu->HasSeparateScrollButtons() ? menu->VisibleItemsRect() : menu->GetItemsRect();
    const Integer first = menu->GetFirstVisibleIndex();
    const Integer last = std::min(menu->GetLastVisibleIndex(), links->GetShownCount() - 1);
    for (Integer i = std::max(first, 0); i <= last; ++i) {
        TqxBarItemLink *link = links->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        if (control == nullptr) {
            continue;
        }
        TRect bounds = link->ItemRect();
        bounds.Bottom = std::min(bounds.Bottom, items.Bottom);
        AddItemControlViewInfo(control->ViewInfo());
        control->ViewInfo()->SetBounds(bounds);
        // No group line over the first entry in view.
        if (link->GetBeginGroup() && !link->ItemRect().IsEmpty() && i > first
            && painter != nullptr) {
            // The look places the group line above the entry; it starts past the room an entry
            // keeps in front of its text beyond the usual.
            TRect rect = painter->GetBeginGroupSeparatorRect(info, control, link->ItemRect());
            rect.Left += std::max(
                0, control->GetMenuTextMetric() - painter->GetMenuItemExtraWidth(control));
            AddSeparator(rect, false, control);
        }
    }
}
