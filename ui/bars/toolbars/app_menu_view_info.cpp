/*
 * Builds the layout records of an application menu window in two steps: the base class records the
 * menu's own controls, then the bottom buttons are appended with bounds copied from their links,
 * so the links must have been placed before.
 */
#include "ui/bars/toolbars/app_menu_view_info.h"

#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/app_menu.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_view_info.h"

TqxBarApplicationMenuControlViewInfo::TqxBarApplicationMenuControlViewInfo(
    TCustomqxBarControl *ABarControl)
    : TqxBarSubMenuControlViewInfo(ABarControl)
{}

TqxBarApplicationMenuControl *TqxBarApplicationMenuControlViewInfo::GetBarControl() const
{
    return static_cast<TqxBarApplicationMenuControl *>(BarControl());
}

void TqxBarApplicationMenuControlViewInfo::Calculate()
{
    TqxBarSubMenuControlViewInfo::Calculate();
    TqxBarApplicationMenuButtonItemLinks *buttons = GetBarControl()->ButtonLinks();
    if (GetItemControlCount() == 0 || buttons == nullptr) {
        return;
    }
    for (Integer i = 0; i < buttons->GetShownCount(); ++i) {
        TqxBarItemLink *link = buttons->GetShownLink(i);
        TqxBarItemControl *control = link->Control();
        // A button without a control or with an empty rectangle gets no record; PlaceButtons
        // leaves the rectangle out when a button does not fit the band.
        if (control != nullptr && !link->ItemRect().IsEmpty()) {
            AddItemControlViewInfo(control->ViewInfo());
            control->ViewInfo()->SetBounds(link->ItemRect());
        }
    }
}
