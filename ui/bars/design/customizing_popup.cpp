// The customizing popup's window and the popup menu that makes it.

#include "ui/bars/design/customizing_popup.h"

#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"

TqxBarCustomizingPopup::TqxBarCustomizingPopup(TqxBarManager *AOwner)
    : TqxBarInternalSubMenuControl(AOwner)
{
    SetAnimateOnShow(false);
}

void TqxBarCustomizingPopupMenu::PopupAtCursor(TCustomqxBarControl *AOwnerWindow)
{
    // The right click that opens it may still hold the mouse for the bar window: the clicks on
    // the entries are the popup's.
    if (GetCapture() != nullptr) {
        ReleaseCapture();
    }
    TPoint cursor;
    GetCursorPos(&cursor);
    PopupWithOwner(cursor.X, cursor.Y, AOwnerWindow, true, TRect{}, false, 0, 0);
}

TqxBarSubMenuControl *TqxBarCustomizingPopupMenu::CreateBarControl()
{
    return GetBarManager() != nullptr ? new TqxBarCustomizingPopup(GetBarManager()) : nullptr;
}

TqxBarSubMenuControl *TqxBarCustomizingSubItem::CreateSubMenuControl()
{
    return new TqxBarCustomizingPopup(GetBarManager());
}
