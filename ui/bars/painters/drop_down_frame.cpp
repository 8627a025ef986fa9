// The frame of sizable drop-down windows in the plain and flat looks: the window keeps a
// one-pixel border and, when it may be resized, a panel for the size grip and the close button
// on the side away from the item it dropped down from.

#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sizable_frame.h"

Integer TqxBarPainter::GetDropDownGripHeight() const
{
    // Room for the scroll-bar sized grip cell and the separator row.
    return GetSystemMetrics(SM_CYHSCROLL) + 2;
}

void TqxBarPainter::AdjustDropDownRect(
    HWND, TRect &ARect, bool ASizable, TqxBarItem *AItem, Integer &ACorner) const
{
    const TRect window = ARect;
    ARect = TRect{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    if (!ASizable) {
        return;
    }
    TqxBarItemLink *link = AItem != nullptr ? AItem->GetActiveLink() : nullptr;
    TqxBarItemControl *control = link != nullptr ? link->Control() : nullptr;
    TCustomqxBarControl *bar = control != nullptr ? control->BarControl() : nullptr;
    if (bar != nullptr) {
        // Compared in the bar window's coordinates: the drop-down's rectangle comes in its
        // parent's, the screen's for a top-level window.
        const TPoint topLeft = bar->ScreenToClient(window.TopLeft());
        ACorner = GetSizeGripCorner(
            control->GetItemRect(),
            TRect{topLeft.X, topLeft.Y, topLeft.X + window.Width(), topLeft.Y + window.Height()});
    }
    if (ACorner == 2 || ACorner == 3) {
        ARect.Bottom -= GetDropDownGripHeight();
    } else {
        ARect.Top += GetDropDownGripHeight();
    }
}

void TqxBarPainter::DrawDropDownFrame(HWND AWindow,
                                      bool AAllowResizing,
                                      Integer AGripCorner,
                                      TRect &AGripRect,
                                      TRect &ACloseButtonRect,
                                      bool ACloseButtonTracking,
                                      bool AMouseAboveCloseButton) const
{
    DrawSizableDropDownFrame(AWindow,
                             AAllowResizing,
                             false,
                             AGripCorner,
                             AGripRect,
                             ACloseButtonRect,
                             ACloseButtonTracking,
                             AMouseAboveCloseButton);
}

void TqxBarFlatPainter::DrawDropDownFrame(HWND AWindow,
                                          bool AAllowResizing,
                                          Integer AGripCorner,
                                          TRect &AGripRect,
                                          TRect &ACloseButtonRect,
                                          bool ACloseButtonTracking,
                                          bool AMouseAboveCloseButton) const
{
    DrawSizableDropDownFrame(AWindow,
                             AAllowResizing,
                             true,
                             AGripCorner,
                             AGripRect,
                             ACloseButtonRect,
                             ACloseButtonTracking,
                             AMouseAboveCloseButton);
}
