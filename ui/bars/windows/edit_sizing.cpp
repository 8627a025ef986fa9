// Dragging the width of an edit item while the bars are customized.

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"

#include <algorithm>

// Hit-tests the two side edges of an edit item and tracks a drag of one of them with an inverted
// frame drawn straight on the screen. IsSizingZone accepts a point, BeginSizing fixes the moving
// edge and draws the first frame, Sizing moves the frame, and EndSizing takes it away and hands
// the width to the link. Drawing the same frame twice restores the pixels, so FResizeWidth must
// hold the width last drawn, and the calls must come in that order.
bool TqxBarCustomEditControl::IsSizingZone(TPoint APoint) const
{
    TqxBarManager *manager = GetBarManager();
    if (manager == nullptr || !manager->IsCustomizingOrDesigning()) {
        return false;
    }
    const TRect rect = GetItemRect();
    if (APoint.Y < rect.Top || APoint.Y >= rect.Bottom) {
        return false;
    }
    return (APoint.X >= rect.Left && APoint.X < rect.Left + SizingZoneWidth)
           || (APoint.X >= rect.Right - SizingZoneWidth && APoint.X < rect.Right);
}

void TqxBarCustomEditControl::BeginSizing(TPoint APoint)
{
    const TRect rect = GetItemRect();
    // Only the right strip is tested: any other point counts as the left border, so the point
    // should have passed IsSizingZone. Where the strips of a narrow item overlap, the right border
    // wins.
    FSizingRightBorder = APoint.X >= rect.Right - SizingZoneWidth;
    FResizeWidth = rect.Width();
    // Painted now, under the frame: a paint still to come would wipe part of the inverted frame
    // and the next inversion would leave that part behind.
    Repaint();
    if (BarControl() != nullptr && BarControl()->HandleAllocated()) {
        UpdateWindow(BarControl()->WindowHandle());
    }
    DrawSizingFrame(FResizeWidth);
}

void TqxBarCustomEditControl::Sizing(TPoint APoint)
{
    const TRect rect = GetItemRect();
    // The width runs from the border that stays put. With Left 100, a minimum of 40 and the
    // pointer at 120, the right border gives 40, not 20.
    const Integer width = std::max(
        FSizingRightBorder ? APoint.X - rect.Left : rect.Right - APoint.X, GetMinWidth());
    if (width != FResizeWidth) {
        DrawSizingFrame(FResizeWidth);
        FResizeWidth = width;
        DrawSizingFrame(FResizeWidth);
    }
}

void TqxBarCustomEditControl::EndSizing(bool AApply)
{
    DrawSizingFrame(FResizeWidth);
    // The dragged width covers the whole item; the link stores it without the edit's offset. An
    // unchanged width is not stored and ends like a cancelled drag, in a repaint.
    const Integer width = FResizeWidth - GetEditOffset();
    if (AApply && Link() != nullptr && width != GetExtraAreaWidth()) {
        Link()->SetUserWidth(width);
    } else {
        Repaint();
    }
}

void TqxBarCustomEditControl::DrawSizingFrame(Integer AWidth) const
{
    TCustomqxBarControl *window = BarControl();
    if (window == nullptr || !window->HandleAllocated()) {
        return;
    }
    TRect rect = GetItemRect();
    if (FSizingRightBorder) {
        rect.Right = rect.Left + AWidth;
    } else {
        rect.Left = rect.Right - AWidth;
    }
    const TPoint topLeft = window->ClientToScreen(rect.TopLeft());
    const Integer width = rect.Width();
    const Integer height = rect.Height();
    constexpr Integer Thickness = 2;
    HDC dc = GetDC(nullptr);
    if (dc == nullptr) {
        return;
    }
    // The side strips leave out the rows of the top and bottom ones, because a corner inverted
    // twice would vanish. A 100 by 20 frame has strips of 100 by 2 and 2 by 16.
    PatBlt(dc, topLeft.X, topLeft.Y, width, Thickness, DSTINVERT);
    PatBlt(dc, topLeft.X, topLeft.Y + height - Thickness, width, Thickness, DSTINVERT);
    PatBlt(dc, topLeft.X, topLeft.Y + Thickness, Thickness, height - 2 * Thickness, DSTINVERT);
    PatBlt(dc,
           topLeft.X + width - Thickness,
           topLeft.Y + Thickness,
           Thickness,
           height - 2 * Thickness,
           DSTINVERT);
    ReleaseDC(nullptr, dc);
}
