// Where a bar window's controls are aimed at: the rectangles and regions a point hits them in,
// and the link an item dragged over the window lands at.

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

TRect TCustomqxBarControl::GetItemControlHitRect(const TqxBarItemControl *AControl,
                                                 bool AWithGroupSpace) const
{
    Q_UNUSED(AWithGroupSpace)
    return GetItemControlBounds(AControl);
}

HRGN TCustomqxBarControl::CreateItemControlRegion(const TqxBarItemControl *AControl) const
{
    const TRect r = GetItemControlHitRect(AControl, true);
    return CreateRectRgnIndirect(&r);
}

void TCustomqxBarControl::GetDropTarget(const TPoint &APoint,
                                        TqxBarItemLink *&ALink,
                                        bool &AVertical,
                                        bool &ABefore,
                                        bool &AOnSeparator) const
{
    AVertical = IsItemsVertical();
    if (FItemLinks == nullptr) {
        return;
    }
    for (Integer i = 0; i < FItemLinks->GetShownCount(); ++i) {
        TqxBarItemLink *link = FItemLinks->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        // A link of another manager's item cannot be customized here.
        if (control == nullptr || control->IsForeignInCustomizing()) {
            continue;
        }
        HRGN region = CreateItemControlRegion(control);
        const bool hit = PtInRegion(region, APoint.X, APoint.Y) != 0;
        DeleteObject(region);
        if (!hit) {
            continue;
        }
        ALink = link;
        const TRect item = GetItemControlRect(control);
        TRect r = item;
        bool vertical = AVertical;
        Integer separator = -1;
        if (!PointInRect(item, APoint) && ViewInfo()->FindSeparatorOfControl(control, separator)) {
            AOnSeparator = true;
            bool separatorVertical = false;
            ViewInfo()->GetSeparatorInfo(separator, r, separatorVertical);
            // A separator above the control (it starts a row) splits by height.
            if (APoint.Y < item.Top) {
                vertical = true;
            }
        }
        // The exact middle counts as after.
        ABefore = vertical ? APoint.Y - r.Top < r.Bottom - APoint.Y
                           : APoint.X - r.Left < r.Right - APoint.X;
        return;
    }
}
