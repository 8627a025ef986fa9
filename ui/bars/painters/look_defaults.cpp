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
    if (AColor != clNone) {
        FillRectWithColor(DC, ARect, AColor);
    } else {
        FillRect(DC, &ARect, ABrush);
    }
}

} // namespace

TColor TqxBarPainter::GetCaptionButtonGlyphColor(Integer AMarkState) const
{
    Q_UNUSED(AMarkState)
    return clCaptionText;
}

HBRUSH TqxBarPainter::GetBarBrush(const TqxBarFrameState &AWindow) const
{
    Q_UNUSED(AWindow)
    return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TqxBarPainter::GetToolbarBrush(const TqxBarFrameState &AWindow) const
{
    return GetBarBrush(AWindow);
}

HBRUSH TqxBarPainter::GetLightBrush(const TqxBarFrameState &AWindow) const
{
    Q_UNUSED(AWindow)
    return GetSysColorBrush(COLOR_BTNHIGHLIGHT);
}

HBRUSH TqxBarPainter::GetSelectedBrush(const TqxBarFrameState &AWindow) const
{
    Q_UNUSED(AWindow)
    return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TqxBarPainter::GetHighlightBrush(const TqxBarFrameState &AWindow) const
{
    Q_UNUSED(AWindow)
    return GetSysColorBrush(COLOR_HIGHLIGHT);
}

void TqxBarPainter::DrawGlyphFrame(HDC DC,
                                   HBRUSH ABrush,
                                   bool AHasMargin,
                                   const TRect &ARect,
                                   const TqxBarItemPaintState &AItem) const
{
    Q_UNUSED(ABrush)
    Q_UNUSED(AHasMargin)
    if (AItem.Down || AItem.Selected || AItem.Pressed) {
        TRect rect = ARect;
        DrawEdge(
            DC, &rect, AItem.Down || AItem.Pressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
}

void TqxBarPainter::DrawMenuItemBackground(HDC DC,
                                           const TRect &AItemRect,
                                           Integer AIconAreaSize,
                                           HBRUSH AItemBrush,
                                           const TqxBarItemPaintState &AItem) const
{
    Q_UNUSED(AIconAreaSize)
    FillRect(DC, &AItemRect, AItem.Selected ? GetHighlightBrush(AItem.Window) : AItemBrush);
}

void TqxBarPainter::DrawToolbarSeparator(
    const TqxBarFrameState &AWindow, HDC DC, bool AAcross, HBRUSH ABrush, const TRect &ARect) const
{
    Q_UNUSED(AWindow)
    FillRect(DC, &ARect, ABrush);
    TRect line = ARect;
    if (AAcross) {
        line.Top += GetSeparatorLineOffset();
        line.Bottom = line.Top + 2;
        DrawEdge(DC, &line, EDGE_ETCHED, BF_TOP);
    } else {
        line.Left += GetSeparatorLineOffset();
        line.Right = line.Left + 2;
        DrawEdge(DC, &line, EDGE_ETCHED, BF_LEFT);
    }
}

void TqxBarPainter::DrawDockedBorder(const TqxBarFrameState &AWindow,
                                     HDC DC,
                                     HBRUSH ABrush,
                                     const TRect &ARect) const
{
    Q_UNUSED(AWindow)
    Q_UNUSED(ABrush)
    if (AWindow.Bordered) {
        TRect rect = ARect;
        DrawEdge(DC, &rect, BDR_RAISEDINNER, BF_RECT);
    }
}

void TqxBarPainter::DrawFloatingBorder(const TqxBarFrameState &AWindow,
                                       HDC DC,
                                       HBRUSH ABrush,
                                       const TRect &AClientRect,
                                       const TRect &AWindowRect) const
{
    Q_UNUSED(AWindow)
    TRect rect = AWindowRect;
    DrawEdge(DC, &rect, EDGE_RAISED, BF_RECT);
    rect = TRect{rect.Left + 2, rect.Top + 2, rect.Right - 2, rect.Bottom - 2};
    while (rect.Left < AClientRect.Left && !rect.IsEmpty()) {
        FrameRect(DC, &rect, ABrush);
        rect = TRect{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    }
}

void TqxBarPainter::DrawMarkBackground(const TqxBarFrameState &AWindow,
                                       HDC DC,
                                       HBRUSH ABrush,
                                       const TRect &AMarkRect) const
{
    Q_UNUSED(AWindow)
    FillRect(DC, &AMarkRect, ABrush);
}

void TqxBarPainter::DrawMarkGlyphs(const TqxBarFrameState &AWindow,
                                   HDC DC,
                                   const TRect &AMarkRect) const
{
    Q_UNUSED(AWindow)
    Q_UNUSED(DC)
    Q_UNUSED(AMarkRect)
}

void TqxBarPainter::FillBarBackgroundFromDock(const TqxBarFrameState &AWindow,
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

void TqxBarPainter::FillDockBackground(TBitmap *ACache,
                                       TqxBarFrameDock ASiteSide,
                                       HDC DC,
                                       TColor AColor,
                                       HBRUSH ABrush,
                                       const TRect &AClientRect,
                                       const TRect &AOriginRect,
                                       const TRect &ADestRect) const
{
    Q_UNUSED(ACache)
    Q_UNUSED(ASiteSide)
    Q_UNUSED(AClientRect)
    Q_UNUSED(AOriginRect)
    FillWithColorOrBrush(DC, ADestRect, AColor, ABrush);
}

void TqxBarPainter::DrawSubMenuBorder(const TqxBarMenuFrameState &AMenu,
                                      HDC DC,
                                      const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    TRect rect = ARect;
    DrawEdge(DC, &rect, EDGE_RAISED, BF_RECT);
}

void TqxBarPainter::DrawSubMenuClientBorder(const TqxBarMenuFrameState &AMenu,
                                            HDC DC,
                                            HBRUSH ABrush,
                                            const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    FrameRect(DC, &ARect, ABrush);
}

void TqxBarPainter::DrawDetachCaption(const TqxBarMenuFrameState &AMenu,
                                      HDC DC,
                                      const TRect &ARect) const
{
    FillRect(
        DC, &ARect, GetSysColorBrush(AMenu.DetachCaptionHot ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
}

void TqxBarPainter::FillSubMenuBand(const TqxBarMenuFrameState &AMenu,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    FillRect(DC, &ARect, ABrush);
}

void TqxBarPainter::DrawSeparatorLine(HDC DC, const TRect &ARect) const
{
    TRect line = ARect;
    DrawEdge(DC, &line, EDGE_ETCHED, BF_TOP);
}

void TqxBarPainter::DrawBeginGroupSeparator(const TqxBarMenuFrameState &AMenu,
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
    DrawSeparatorLine(DC, TRect{ARect.Left, middle, ARect.Right, middle + 2});
}

void TqxBarPainter::DrawExpandButtonBackground(const TqxBarMenuFrameState &AMenu,
                                               HDC DC,
                                               const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    TRect rect = ARect;
    DrawEdge(DC, &rect, BDR_RAISEDINNER, BF_RECT);
}

void TqxBarPainter::DrawCaptionButtonBackground(const TqxBarFrameState &AWindow,
                                                HDC DC,
                                                Integer AState,
                                                const TRect &ARect) const
{
    Q_UNUSED(AWindow)
    FillRectWithColor(DC, ARect, GetFloatingCaptionColor(false));
    if (AState != 0) {
        TRect rect = ARect;
        DrawEdge(DC, &rect, AState == 2 ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    }
}

void TqxBarPainter::DrawCloseButton(const TqxBarFrameState &AWindow,
                                    HDC DC,
                                    Integer AState,
                                    const TRect &ARect) const
{
    DrawCaptionButtonBackground(AWindow, DC, AState, ARect);
}
