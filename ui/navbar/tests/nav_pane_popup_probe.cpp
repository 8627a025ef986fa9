/*
 * Does the popup's upcasts and member calls where its full type is known, so callers can work with
 * forward-declared pointers alone.
 */
#include "ui/navbar/tests/nav_pane_popup_probe.h"

#include "ui/navbar/control/nav_pane_popup.h"

namespace navbar_test {

TWinControl *PopupWindow(TqxNavBarPopupControl *APopup)
{
    return APopup;
}

TqxNavBarBase *PopupInnerBar(TqxNavBarPopupControl *APopup)
{
    return APopup->InnerBar();
}

bool PopupSizing(TqxNavBarPopupControl *APopup)
{
    return APopup->IsSizing();
}

void ClosePopup(TqxNavBarPopupControl *APopup)
{
    APopup->ClosePopup();
}

} // namespace navbar_test
