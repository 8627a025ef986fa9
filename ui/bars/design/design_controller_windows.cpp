// What the design controller does for the bar windows that customize: it draws the mark of a
// selected object and runs the drag of a link's item.

#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/design/drag_info.h"

void TqxBarDesignController::DrawSelectionMark(HDC DC, const TRect &ARect, TObject *AObject)
{
    if (ShouldSelectByDefault(AObject)) {
        DrawThickFrameRect(DC, ARect, COLOR_WINDOWTEXT);
    } else {
        DrawThickFocusRect(DC, ARect);
    }
}

void TqxBarDesignController::DragItem(TqxBarManager *AManager,
                                      TqxBarItem *AItem,
                                      TqxBarItemLink *ALink)
{
    DragBarItem(AManager, AItem, ALink);
}
