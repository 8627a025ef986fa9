// The plain defaults of the frame, fill and glyph-area operations that the flat and Office
// 2003 looks override.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/painters/bar_drawing.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

/// clNone as the colour means that the brush fills.
void FillWithColorOrBrush(HDC DC, const TRect &ARect, TColor AColor, HBRUSH ABrush)
{
    // With a real colour the brush is not touched and may be null; with clNone the brush alone
    // decides the result and has to be a valid one.
    if (AColor != clNone) {
        FillRectWithColor(DC, ARect, AColor);
    } else {
        FillRect(DC, &ARect, ABrush);
    }
}

} // namespace

// An idle item gets no frame at all. Down and Pressed win over Selected: a button that is both
// Down and Selected is drawn sunken, and only a merely selected one is raised.
void TqxBarPainter::DrawGlyphFrame(HDC DC,
                                   HBRUSH ABrush,
                                   bool AHasMargin,
                                   const TRect &ARect,
                                   const TqxBarItemPaintState &AItem) const
{
    Q_UNUSED(ABrush)
    Q_UNUSED(AHasMargin)
    if (AItem.Down || AItem.Selected || AItem.Pressed) {
        // DrawEdge takes a pointer to a writable rectangle, so it gets a copy and the caller's
        // const one stays as it is.
        TRect rect = ARect;
        DrawEdge(
            DC, &rect, AItem.Down || AItem.Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
}

// The whole item rectangle is filled in one go, icon area included, which is why the icon area's
// size plays no part.
void TqxBarPainter::DrawMenuItemBackground(HDC DC,
                                           const TRect &AItemRect,
                                           Integer AIconAreaSize,
                                           HBRUSH AItemBrush,
                                           const TqxBarItemPaintState &AItem) const
{
    Q_UNUSED(AIconAreaSize)
    FillRect(
        DC, &AItemRect, AItem.Selected ? GetHighlightBrush(AItem.Window.BarWindow) : AItemBrush);
}

void TqxBarPainter::FillBarBackgroundFromDock(const TqxToolbarFrameInfo &AWindow,
                                              HDC DC,
                                              TColor AColor,
                                              HBRUSH ABrush,
                                              const TRect &AOriginRect,
                                              const TRect &ADestRect) const
{
    Q_UNUSED(AWindow)
    Q_UNUSED(AOriginRect)
    FillWithColorOrBrush(DC, ADestRect, AColor, ABrush);
}

void TqxBarPainter::FillSubMenuBand(const TqxSubMenuPaintInfo &AMenu,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    FillRect(DC, &ARect, ABrush);
}

// The line is two pixels high and sits around the centre: for a rectangle from 10 to 20, middle is
// 30 / 2 - 1 = 14 and the line covers rows 14 and 15.
void TqxBarPainter::DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                            HDC DC,
                                            const TRect &ARect,
                                            Integer ATextLeft,
                                            bool ANonRecent,
                                            bool AStartsRecentGroup) const
{
    Q_UNUSED(AMenu)
    Q_UNUSED(ATextLeft)
    Q_UNUSED(ANonRecent)
    Q_UNUSED(AStartsRecentGroup)
    const Integer middle = (ARect.Top + ARect.Bottom) / 2 - 1;
    TCanvas canvas;
    // The canvas only borrows the caller's DC. It is taken away again after the drawing, before
    // the canvas leaves scope.
    canvas.SetHandle(DC);
    DrawSeparatorLine(&canvas, TRect{ARect.Left, middle, ARect.Right, middle + 2});
    canvas.SetHandle(nullptr);
}
