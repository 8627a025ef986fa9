// The classic look: raised and sunken edges, embossed disabled glyphs and check marks, two
// raised grip lines (one in the default look, which frames its mark by state).

#include "ui/bars/painters/standard_painter.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"

namespace {

void FillWithSysColor(HDC DC, const TRect &ARect, Integer AIndex)
{
    // The brush from GetSysColorBrush belongs to the system, so it is used directly and must not
    // be deleted.
    FillRect(DC, &ARect, GetSysColorBrush(AIndex));
}

void FrameWithSysColor(HDC DC, const TRect &ARect, Integer AIndex)
{
    FrameRect(DC, &ARect, GetSysColorBrush(AIndex));
}

// Takes the rectangle by value because DrawEdge wants a writable one. BF_RECT draws the four sides
// and leaves the inside untouched, so callers fill that themselves.
void Edge(HDC DC, TRect ARect, UINT AEdge)
{
    DrawEdge(DC, &ARect, AEdge, BF_RECT);
}

/// Lines from point to point in one colour; the end point of each stays empty.
void PolylineInColor(HDC DC, COLORREF AColor, std::initializer_list<TPoint> APoints)
{
    HPEN pen = CreatePen(PS_SOLID, 1, AColor);
    HGDIOBJ old = SelectObject(DC, pen);
    // The first point is read without a check, so the list must not be empty.
    auto it = APoints.begin();
    MoveToEx(DC, it->X, it->Y, nullptr);
    for (++it; it != APoints.end(); ++it) {
        // LineTo leaves out its end pixel, but a following segment starts there and draws it. From
        // (0, 0) to (3, 3) the pixels 0, 1 and 2 of the diagonal are set.
        LineTo(DC, it->X, it->Y);
    }
    // The pen has to leave the DC first, since GDI does not delete an object that is still
    // selected.
    SelectObject(DC, old);
    DeleteObject(pen);
}

bool IsAlongX(const TqxToolbarFrameInfo &AInfo)
{
    // Everything else, a floating toolbar included, is treated like one docked at a side.
    return AInfo.DockingStyle == qxDockTop || AInfo.DockingStyle == qxDockBottom;
}

} // namespace

// --- Standard ---

void TqxBarStandardPainter::DrawCheckSign(
    TqxBarItemControl *AControl, HDC DC, Integer X, Integer Y, Integer ASizeKind) const
{
    // The whole sign scales with s, and a size kind of zero or less counts as 1. Without a control
    // the sign is drawn enabled.
    const Integer s = std::max(1, ASizeKind);
    const bool enabled = AControl == nullptr || AControl->GetEnabled();
    Integer i = enabled ? 0 : 1;
    // Each pass draws the whole check one pixel lower than the last. The counter i is shared
    // between calls, so successive bands stack without a gap: at s = 1 the enabled sign has grey
    // at i = 0, dark at 1 and 2, light at 3.
    const auto rows = [&](COLORREF AColor, Integer ACount) {
        for (Integer n = 0; n < ACount; ++n, ++i) {
            PolylineInColor(DC,
                            AColor,
                            {TPoint{X + s, Y + i + 2 * s},
                             TPoint{X + 3 * s, Y + i + 4 * s},
                             TPoint{X + 8 * s, Y + i - s}});
        }
    };
    if (!enabled) {
        // The disabled sign starts at i = 1, which at s = 1 puts its two shadow rows exactly where
        // the enabled sign has its dark ones.
        rows(GetSysColor(COLOR_BTNSHADOW), 2 * s);
        const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
        // The highlight lies directly under the long stroke and gives the embossed look. At s = 1
        // the lowest shadow row climbs from (3, 6) towards (8, 1), and the highlights climb from
        // (4, 6) and (4, 7), one and two pixels below it.
        for (Integer k = 0; k < s; ++k) {
            PolylineInColor(
                DC,
                highlight,
                {TPoint{X + 3 * s + 1, Y + 7 * s - k - 1}, TPoint{X + 9 * s, Y + s - k}});
            PolylineInColor(DC,
                            highlight,
                            {TPoint{X + 4 * s, Y + 7 * s - k}, TPoint{X + 9 * s, Y + 2 * s - k}});
        }
        return;
    }
    // On a black face the dark and light bands change places, so that the check stays visible.
    const bool blackFace = IsButtonFaceBlack();
    const COLORREF dark = blackFace ? RGB(255, 255, 255) : RGB(0, 0, 0);
    const COLORREF light = blackFace ? RGB(0, 0, 0) : RGB(255, 255, 255);
    rows(RGB(192, 192, 192), s);
    rows(dark, 2 * s);
    rows(light, s);
    // These two short uprights close the ends of the bands. At s = 1 the left one stands in column
    // 0, just before the strokes begin, and the right one in column 8, which the strokes leave
    // empty as their end point.
    PolylineInColor(
        DC, light, {TPoint{X + s - 1, Y + 2 * s + 1}, TPoint{X + s - 1, Y + 6 * s - 1}});
    PolylineInColor(DC, light, {TPoint{X + 8 * s, Y - s + 2}, TPoint{X + 8 * s, Y + 3 * s}});
}

void TqxBarStandardPainter::DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                                            HDC DC,
                                            Integer APos,
                                            const TRect &) const
{
    // The mark rectangle is not used: APos places the chevron along the bar, and across it the
    // position is fixed, in rows 1 to 7 from the top or measured back from the right client edge.
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const Integer p = APos;
    if (IsAlongX(AInfo)) {
        PolylineInColor(DC, highlight, {TPoint{p - 1, 1}, TPoint{p + 2, 4}});
        PolylineInColor(DC, highlight, {TPoint{p + 3, 4}, TPoint{p - 1, 8}});
        PolylineInColor(
            DC, shadow, {TPoint{p, 1}, TPoint{p + 2, 3}, TPoint{p + 2, 4}, TPoint{p - 1, 7}});
    } else {
        // For a client width of 24 the chevron covers columns 16 to 22, pointing down, with its
        // shadow and highlight lines side by side.
        const Integer w = AInfo.ClientSize.cx;
        PolylineInColor(DC, shadow, {TPoint{w - 8, p}, TPoint{w - 4, p + 4}});
        PolylineInColor(DC, shadow, {TPoint{w - 4, p + 1}, TPoint{w - 2, p - 1}});
        PolylineInColor(
            DC,
            highlight,
            {TPoint{w - 7, p}, TPoint{w - 5, p + 2}, TPoint{w - 4, p + 2}, TPoint{w - 1, p - 1}});
    }
}

void TqxBarStandardPainter::DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                                               HDC DC,
                                               HBRUSH ABrush,
                                               const TRect &ARect) const
{
    DrawWindowBackground(AInfo.BarWindow, DC, ARect, ABrush);
}

void TqxBarStandardPainter::FillDisabledShadow(TqxBarItemControl *AControl,
                                               HDC DC,
                                               const TRect &ARect) const
{
    // The highlight goes down first, shifted one pixel right and down, so that the base class's
    // pass comes on top of it. In the reverse order the highlight would cover that pass.
    TRect lower = ARect;
    lower = RectOffsetXY(lower, 1, 1);
    FillWithSysColor(DC, lower, COLOR_BTNHIGHLIGHT);
    TqxBarPainter::FillDisabledShadow(AControl, DC, ARect);
}

void TqxBarStandardPainter::DrawCloseButton(const TqxToolbarFrameInfo &AInfo,
                                            HDC DC,
                                            const TRect &ARect) const
{
    // The outermost pixel ring takes the caption's colour, active or inactive, and the button is
    // drawn one pixel inside it. The brush is created here and so has to be deleted here.
    HBRUSH caption = CreateSolidBrush(ColorToRGB(GetFloatingCaptionColor(AInfo.Active)));
    FrameRect(DC, &ARect, caption);
    DeleteObject(caption);
    TRect inner = ARect;
    inner = RectInflated(inner, -1, -1);
    DrawFrameControl(DC,
                     &inner,
                     DFC_CAPTION,
                     DFCS_CAPTIONCLOSE | (AInfo.CloseButtonState == 2 ? DFCS_PUSHED : 0));
}

void TqxBarStandardPainter::DrawGripLines(const TqxToolbarFrameInfo &AInfo,
                                          HDC DC,
                                          const TRect &ARect,
                                          Integer ACount,
                                          bool AHighlightCorner) const
{
    const bool alongX = IsAlongX(AInfo);
    TRect r = ARect;
    r = RectInflated(r, -2, -2);
    const Integer width = GetGripperWidth();
    const Integer spacing = GetGripSpacing();
    // The rectangle is first shrunk by 2 to stay clear of the border. With a spacing of 2 and a
    // grip width of 3, a bar docked at the top whose rectangle starts at 0 gets its first line at
    // x 4 to 7 and its second at 7 to 10.
    TRect line = alongX ? TRect{r.Left + spacing, r.Top, r.Left + spacing + width, r.Bottom}
                        : TRect{r.Left, r.Top + spacing, r.Right, r.Top + spacing + width};
    if (!AHighlightCorner) {
        // The single line of the default look stands one pixel clear of the border.
        if (alongX) {
            line.Top += 1;
            line.Bottom -= 1;
        } else {
            line.Left += 1;
            line.Right -= 1;
        }
    }
    for (Integer n = 0; n < ACount; ++n) {
        Edge(DC, line, BDR_RAISEDINNER);
        if (AHighlightCorner) {
            // This is the corner where the light and the shadowed side of the edge meet: bottom
            // left on an upright line, top right on a level one.
            const TPoint corner
                = alongX ? TPoint{line.Left, line.Bottom - 1} : TPoint{line.Right - 1, line.Top};
            SetPixel(DC, corner.X, corner.Y, GetSysColor(COLOR_BTNHIGHLIGHT));
        }
        TRect inside = line;
        inside = RectInflated(inside, -1, -1);
        FillWithSysColor(DC, inside, COLOR_BTNFACE);
        // Each finished line is taken out of the clip region so that later background fills on
        // this DC do not paint over it. The clip is not restored here, so it stays in force for
        // the caller.
        ExcludeClipRect(DC, line.Left, line.Top, line.Right, line.Bottom);
        line = RectOffsetXY(line, alongX ? width : 0, alongX ? 0 : width);
    }
}

void TqxBarStandardPainter::DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                                             HDC DC,
                                             HBRUSH,
                                             const TRect &ARect) const
{
    Edge(DC, ARect, BDR_RAISEDINNER);
    if (AInfo.ShowsGrip) {
        DrawGripLines(AInfo, DC, ARect, 2, true);
    }
}

void TqxBarStandardPainter::DrawFloatingBorder(
    const TqxToolbarFrameInfo &, HDC DC, HBRUSH, TRect &, const TRect &AWindowRect) const
{
    // The raised edge takes the two outer pixel rings and the loop fills rings 2 and 3 with the
    // face colour, which makes a border 4 pixels wide. The client rectangle is left as it came in.
    Edge(DC, AWindowRect, EDGE_RAISED);
    for (Integer inset : {2, 3}) {
        TRect frame = AWindowRect;
        frame = RectInflated(frame, -inset, -inset);
        FrameWithSysColor(DC, frame, COLOR_BTNFACE);
    }
}

void TqxBarStandardPainter::DrawMDIButton(TCustomqxBarControl *ABarWindow,
                                          HDC DC,
                                          Integer AButton,
                                          Integer AState,
                                          const TRect &ARect) const
{
    // Only the manager's lone close button is drawn flat: next to the child window's buttons it
    // would stand out.
    const TqxToolbarFrameInfo info = MakeToolbarFrameInfo(ABarWindow);
    const auto *toolbar = dynamic_cast<const TqxBarControl *>(ABarWindow);
    // If one of these tests fails, for instance because there is no manager or the window is not a
    // TqxBarControl, the ordinary raised button is drawn.
    const bool flat = AButton == 2 && info.Manager != nullptr && info.Manager->FlatCloseButton()
                      && toolbar != nullptr && toolbar->HasMDIOrCloseButtons()
                      && !toolbar->HasMDIButtons();
    DrawFrameCaptionButton(DC, AButton, AState, ARect, flat);
}

void TqxBarStandardPainter::DrawFrameCaptionButton(
    HDC DC, Integer AButton, Integer AState, const TRect &ARect, bool AFlat) const
{
    // Indexed by the button number, so the order matters: 2 has to stay the close button, as
    // DrawMDIButton relies on it. Numbers outside 0 to 2 draw nothing.
    static constexpr UINT kinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    if (AButton < 0 || AButton > 2) {
        return;
    }
    UINT state = kinds[AButton];
    // State 1 is drawn greyed and state 4 pushed; other values give the plain button.
    if (AState == 1) {
        state |= DFCS_INACTIVE;
    } else if (AState == 4) {
        state |= DFCS_PUSHED;
    }
    if (AFlat) {
        state |= DFCS_FLAT;
    }
    const Integer saved = SaveDC(DC);
    // The clip cuts off the outermost ring of the system's button: a rectangle of 16 by 14 is
    // painted from (1, 1) up to, not including, (15, 13).
    IntersectClipRect(DC, ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1);
    TRect r = ARect;
    DrawFrameControl(DC, &r, DFC_CAPTION, state);
    RestoreDC(DC, saved);
    // The thin edge goes into the ring kept free above, so it has to follow RestoreDC, or the clip
    // would suppress it.
    if (AFlat) {
        Edge(DC, ARect, AState == 4 ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
    }
}

void TqxBarStandardPainter::DrawListBoxBorder(HDC DC, TColor, const TRect &ARect) const
{
    Edge(DC, ARect, EDGE_RAISED);
}

// --- Enhanced ---

void TqxBarEnhancedPainter::DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                                            HDC DC,
                                            Integer APos,
                                            const TRect &ARect) const
{
    // Passes over the standard look's line-drawn chevron and goes straight to the common base
    // painter.
    TqxBarPainter::DrawMarkChevron(AInfo, DC, APos, ARect);
}

void TqxBarEnhancedPainter::DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                                               HDC DC,
                                               HBRUSH ABrush,
                                               const TRect &ARect) const
{
    switch (AInfo.MarkState) {
    case 1:
        Edge(DC, ARect, BDR_RAISEDINNER);
        break;
    case 2:
        Edge(DC, ARect, BDR_SUNKENOUTER);
        break;
    // Without a state edge the ring is still painted, in the bar's brush, so that an earlier
    // raised or sunken edge disappears when the mark returns to normal.
    default:
        FrameRect(DC, &ARect, ABrush);
        break;
    }
    TRect inner = ARect;
    inner = RectInflated(inner, -1, -1);
    DrawWindowBackground(AInfo.BarWindow, DC, inner, ABrush);
}

void TqxBarEnhancedPainter::DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                                             HDC DC,
                                             HBRUSH,
                                             const TRect &ARect) const
{
    Edge(DC, ARect, BDR_RAISEDINNER);
    if (AInfo.ShowsGrip) {
        // One line instead of two, without the light corner pixel and therefore shortened by a
        // pixel at both ends.
        DrawGripLines(AInfo, DC, ARect, 1, false);
    }
}

// --- glyph area (Standard and Enhanced) ---

void TqxBarStandardPainter::DrawGlyphFrame(TqxBarItemControl *AControl,
                                           HDC DC,
                                           HBRUSH ABrush,
                                           bool AHasMargin,
                                           const TRect &ARect,
                                           Integer APaintKind,
                                           const TqxGlyphState &AState) const
{
    // A selected menu entry without an image gets no edge here unless it is down;
    // GetGlyphBackgroundBrush gives that same entry the highlight brush instead.
    if (AState.Down || (AState.Selected && (APaintKind != ptMenu || !AState.NoImage))) {
        // An open drop-down sinks the glyph part, except on a split button, where being dropped
        // down does not count. A button that is merely selected is raised.
        const bool sunken
            = AState.Down || AState.Pressed || (AState.DroppedDown && !AState.IsSplitButton);
        Edge(DC, ARect, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
        return;
    }
    if (AHasMargin) {
        const TqxBarItemControlDrawParams *params
            = AControl != nullptr ? AControl->DrawParams() : nullptr;
        // Down items have returned above, so Selected can hold here just for a menu entry without
        // an image. A missing control or missing draw parameters add nothing to the test.
        const bool opaque
            = AState.Down || AState.Selected || AState.Pressed
              || (params != nullptr && (params->IsNonRecent || params->HasBackgroundBrush));
        FrameItemRect(AControl, DC, opaque, ABrush, ARect);
    }
}

HBRUSH TqxBarStandardPainter::GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                                      Integer APaintKind,
                                                      const TqxGlyphState &AState) const
{
    TCustomqxBarControl *window = AControl != nullptr ? AControl->BarControl() : nullptr;
    // A missing control counts as enabled, and the brush is then requested for a null window. A
    // disabled item that is down matches neither test here and ends at the base class's brush.
    if (AState.Down && (AControl == nullptr || AControl->GetEnabled())) {
        return AState.Selected ? GetSelectedBrush(window) : GetLightBrush(window);
    }
    // A checked entry keeps its square out of the highlight even when it is disabled, as the
    // glyph column around it does.
    if (AState.Selected && APaintKind == ptMenu && AState.NoImage && !AState.Down) {
        return GetHighlightBrush(window);
    }
    return TqxBarPainter::GetGlyphBackgroundBrush(AControl, APaintKind, AState);
}
