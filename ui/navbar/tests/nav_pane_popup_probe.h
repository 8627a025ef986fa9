#pragma once

// Reads and drives a collapsed pane's popup from test files that cannot include its header (they
// include the group control's, whose panel declares an enumeration value of the same name).

class TqxNavBarBase;
class TqxNavBarPopupControl;
class TWinControl;

namespace navbar_test {

TWinControl *PopupWindow(TqxNavBarPopupControl *APopup);
TqxNavBarBase *PopupInnerBar(TqxNavBarPopupControl *APopup);
bool PopupSizing(TqxNavBarPopupControl *APopup);
void ClosePopup(TqxNavBarPopupControl *APopup);

} // namespace navbar_test
