// Backgrounds and brushes of bar windows, dock sites and items, and the toolbar mark with its
// separators: where a toolbar's background comes from and how the mark and separators sit on it.

#include "platform/fw/scope_guards.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "platform/win/window/window_painting.h"
#include "ui/bars/base/bar_background_rules.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"

namespace {

/// A two-point polyline in the DC's current pen.
void Polyline3(HDC DC, TPoint A, TPoint B, TPoint C)
{
    // LineTo leaves out the pixel it ends on, so C itself stays unpainted. Callers therefore give
    // a C one step beyond the last pixel they want to see.
    MoveToEx(DC, A.X, A.Y, nullptr);
    LineTo(DC, B.X, B.Y);
    LineTo(DC, C.X, C.Y);
}

} // namespace

// --- Backgrounds and brushes ---

void TqxBarPainter::DrawWindowBackground(TCustomqxBarControl *AWindow,
                                         HDC DC,
                                         const TRect &ARect,
                                         HBRUSH ABrush)
{
    // An empty rectangle ends here before a paint level is opened, so callers may pass strips that
    // have shrunk to nothing, as DrawToolbarSeparator does with an offset of zero.
    if (ARect.IsEmpty()) {
        return;
    }
    // Without a window there is no one to ask for a background, so no canvas is fetched and the
    // plain brush fill below takes over. With a null brush as well, the area stays as it was.
    TqcPaintCanvas *paint = AWindow != nullptr ? GetPaintCanvas() : nullptr;
    if (paint == nullptr) {
        if (ABrush != nullptr) {
            FillRect(DC, &ARect, ABrush);
        }
        return;
    }
    paint->BeginPaintDC(DC);
    // The guard closes the level opened by BeginPaintDC however the scope is left, so the two stay
    // paired even if DrawBackground throws.
    const TFinallyScope endLevel([paint] { paint->EndPaintLevel(); });
    // A brush from the caller takes precedence; null means the window's own bar brush.
    AWindow->DrawBackground(
        paint->Canvas(), ARect, clNone, ABrush != nullptr ? ABrush : AWindow->GetBarBrush());
}

// Paints the whole client rectangle on the window's own canvas. ACanvas has no influence on where
// the result appears.
void TqxBarPainter::FillBarClientBackground(TCustomqxBarControl *ABarWindow, TCanvas *ACanvas) const
{
    Q_UNUSED(ACanvas)
    TCanvas *canvas = ABarWindow->Canvas();
    const TRect client = ABarWindow->ClientRect();
    ABarWindow->DrawBackground(canvas, client, clNone, ABarWindow->GetBarBrush());
}

void TqxBarPainter::FrameSelectedRect(HDC, const TRect &) const {}

// Fills only ADestRect and passes AOriginRect on as the pattern's origin. No picture is given, so
// the fill has just the brush and the colour to work with.
void TqxBarPainter::FillDockBackground(TBitmap *ACache,
                                       Integer ASiteSide,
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
    FillRectWithBackground(DC, ADestRect, AOriginRect, ABrush, AColor, nullptr);
}

// Null is a valid answer here and means there is no manager; FillNonClientBackground tests for it
// and then paints nothing.
HBRUSH TqxBarPainter::GetBarOwnerBrush(TqxBarManager *AManager) const
{
    return AManager != nullptr ? AManager->FlatBarBrush() : nullptr;
}

void TqxBarPainter::FillBarBackgroundFromDock(const TqxBarBackgroundInfo &AInfo,
                                              HDC DC,
                                              TColor AColor,
                                              HBRUSH ABrush,
                                              const TRect &AOriginRect,
                                              const TRect &ARect) const
{
    // Both conditions are needed: a floating bar has no site to borrow from, and the callback may
    // be unset. In either case nothing is painted and no substitute fill happens here.
    if (!AInfo.Docked || !AInfo.DrawDockBackground) {
        return;
    }
    // The site's picture continues under the toolbar: the origin moves to where the window
    // lies in the site.
    TRect origin = AOriginRect;
    // With an origin at (0, 0) and a window at (120, 26) in its site, the origin becomes (120,
    // 26).
    origin = RectOffsetXY(origin, AInfo.PositionInDock.X, AInfo.PositionInDock.Y);
    AInfo.DrawDockBackground(DC, ARect, AColor, ABrush, origin);
}

// Tells whether a picture or colour was set for the bar itself or through its manager. One of the
// three sources is enough; the dock site and the brush do not count.
bool HasOwnBarBackground(const TqxBarBackgroundInfo &AInfo)
{
    // A bitmap object without content counts as no picture, the same test DrawBarBackground
    // applies before it uses one.
    const auto hasPicture
        = [](const TBitmap *ABitmap) { return ABitmap != nullptr && !ABitmap->Empty(); };
    return hasPicture(AInfo.BarBitmap) || AInfo.BarColor != clDefault
           || hasPicture(AInfo.ManagerBarBitmap);
}

void TqxBarPainter::FillBarBackgroundBitmap(const TqxBarBackgroundInfo &AInfo,
                                            HDC DC,
                                            TColor AColor,
                                            HBRUSH ABrush,
                                            const TRect &AOriginRect,
                                            const TRect &ARect) const
{
    // The manager's picture is passed on unchecked and may be null or empty; brush and colour go
    // along with it.
    FillRectWithBackground(DC, ARect, AOriginRect, ABrush, AColor, AInfo.ManagerBarBitmap);
}

void TqxBarPainter::FillNonClientBackground(TCustomqxBarControl *ABarWindow, HDC DC) const
{
    const TRect edge = ABarWindow->GetOwnerEdgeRect(false);
    if (edge.IsEmpty()) {
        return;
    }
    // The brush is null for a bar without a manager, and the edge is then left unpainted.
    if (HBRUSH brush = GetBarOwnerBrush(ABarWindow->GetBarManager())) {
        FillRect(DC, &edge, brush);
    }
}

// The system owns this brush, so nobody who receives it has to delete it. The other brushes here
// that come from GetSysColorBrush follow the same rule.
HBRUSH TqxBarPainter::GetBarBrush(TCustomqxBarControl *) const
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Toolbars share the general bar brush. GetQuickCustomizationBrush asks this method in turn, so a
// change here also reaches the quick customizing surface.
HBRUSH TqxBarPainter::GetToolbarBrush(TCustomqxBarControl *ABarWindow) const
{
    return GetBarBrush(ABarWindow);
}

// Accepts null: a window answers with its own bar brush, and without one the painter's default is
// used.
HBRUSH TqxBarPainter::WindowBarBrush(TCustomqxBarControl *ABarWindow) const
{
    return ABarWindow != nullptr ? ABarWindow->GetBarBrush() : GetBarBrush(nullptr);
}

// Differs from WindowBarBrush in asking for the window's current background brush rather than its
// bar brush; the fallback for null is the same.
HBRUSH TqxBarPainter::WindowBackgroundBrush(TCustomqxBarControl *ABarWindow) const
{
    return ABarWindow != nullptr ? ABarWindow->CurrentBackgroundBrush() : GetBarBrush(nullptr);
}

HBRUSH TqxBarPainter::GetLightBrush(TCustomqxBarControl *) const
{
    return DitheredBrush();
}

// This is the same system colour as GetBarBrush, so the fill alone does not set a selected item
// apart from the bar.
HBRUSH TqxBarPainter::GetSelectedBrush(TCustomqxBarControl *) const
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TqxBarPainter::GetHighlightBrush(TCustomqxBarControl *) const
{
    return GetSysColorBrush(COLOR_HIGHLIGHT);
}

void TqxBarPainter::DrawBarBackground(const TqxBarBackgroundInfo &AInfo,
                                      HDC DC,
                                      TColor AColor,
                                      HBRUSH ABrush,
                                      const TRect &AOriginRect,
                                      const TRect &ARect) const
{
    // The order of the cases is the order of precedence, and the first match paints alone. The
    // bar's own picture beats everything, including its own colour.
    if (AInfo.BarBitmap != nullptr && !AInfo.BarBitmap->Empty()) {
        FillRectWithBackground(DC, ARect, AOriginRect, ABrush, AColor, AInfo.BarBitmap);
    } else if (AInfo.StatusBarLike
               && (AInfo.ManagerBarBitmap == nullptr || AInfo.ManagerBarBitmap->Empty())) {
        // The status background gets the whole window from (0, 0) as well as the part to paint,
        // because ARect may be only a piece of it. A status-like bar whose manager has a picture
        // never gets here and goes on to the colour, dock and manager cases.
        const TRect whole{0, 0, AInfo.WindowSize.cx, AInfo.WindowSize.cy};
        FillBarRectBackground(AInfo.BarWindow, DC, AColor, ABrush, whole, AOriginRect, ARect);
    } else if (AInfo.BarColor != clDefault) {
        // The brush is left out on purpose of the case: the bar's own colour is to fill, not the
        // brush the caller brought.
        FillRectWithBackground(DC, ARect, AOriginRect, nullptr, AInfo.BarColor, nullptr);
    } else if (AInfo.Docked) {
        // A docked bar shows its site, so the manager's picture is not used for it. If the site
        // supplied no DrawDockBackground, this branch paints nothing.
        FillBarBackgroundFromDock(AInfo, DC, AColor, ABrush, AOriginRect, ARect);
    } else {
        FillBarBackgroundBitmap(AInfo, DC, AColor, ABrush, AOriginRect, ARect);
    }
}

void TqxBarPainter::FillBarRectBackground(TCustomqxBarControl *ABarWindow,
                                          HDC DC,
                                          TColor AColor,
                                          HBRUSH ABrush,
                                          const TRect &AWholeRect,
                                          const TRect &AOriginRect,
                                          const TRect &ARect) const
{
    // Looks with theme backgrounds take the theme's status-bar background while the theme is
    // active; otherwise the brush fills.
    TqxBarManager *manager = ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr;
    // A null window yields a null manager and so ends in the brush fill, which makes the window
    // optional. On the theme path AColor and ABrush are ignored.
    if (UsesThemeBackground() && manager != nullptr && manager->ThemeAvailable()) {
        TqxBarXPPainter::FillStatusBackground(ABarWindow, DC, AWholeRect, AOriginRect, ARect);
        return;
    }
    FillRectWithBackground(DC, ARect, AOriginRect, ABrush, AColor, nullptr);
}

// --- Toolbar mark and separators ---

void TqxBarPainter::DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                                    HDC DC,
                                    Integer APos,
                                    const TRect &ARect) const
{
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(clBtnText));
    HGDIOBJ old = SelectObject(DC, pen);
    if (AInfo.IsDockedHorizontally()) {
        // The rows count from the top of the client area, not from ARect, whose size only decides
        // between the two starting rows.
        const Integer y = IsSmallMarkArea(ARect) ? 3 : 4;
        // With APos 2 and y 3 the pixels are (2,3), (3,4), (4,5), (3,6) and (2,7), a tip to the
        // right five rows high. The second stroke repeats them one column further and makes the
        // line two pixels thick.
        Polyline3(DC, TPoint{APos, y}, TPoint{APos + 2, y + 2}, TPoint{APos - 1, y + 5});
        Polyline3(DC, TPoint{APos + 1, y}, TPoint{APos + 3, y + 2}, TPoint{APos, y + 5});
    } else {
        // On a vertical bar the chevron points down and is placed from the right client edge. For
        // a width of 24 it covers columns 16 to 20, and APos is its top row.
        const Integer w = AInfo.ClientSize.cx;
        Polyline3(DC, TPoint{w - 8, APos}, TPoint{w - 6, APos + 2}, TPoint{w - 3, APos - 1});
        Polyline3(DC, TPoint{w - 8, APos + 1}, TPoint{w - 6, APos + 3}, TPoint{w - 3, APos});
    }
    // The old pen must go back first, since GDI does not delete a pen properly while it is
    // selected in a DC.
    SelectObject(DC, old);
    DeleteObject(pen);
}

// Draws nothing, so without a fade frame DrawMark puts the glyphs on whatever the bar has already
// painted.
void TqxBarPainter::DrawMarkBackground(const TqxToolbarFrameInfo &,
                                       HDC,
                                       HBRUSH,
                                       const TRect &) const
{}

void TqxBarPainter::DrawMarkGlyphs(const TqxToolbarFrameInfo &AInfo,
                                   HDC DC,
                                   const TRect &ARect) const
{
    const bool horizontal = AInfo.IsDockedHorizontally();
    if (AllowsQuickCustomizing()) {
        // GetMarkGlyphColor returns a system colour index; the flag turns it into a TColor that is
        // looked up as such.
        const TColor color = TColor(clSystemColor | GetMarkGlyphColor(AInfo));
        TPoint points[3];
        if (horizontal) {
            const Integer x = ARect.Left + 3;
            // With Left 100 and Bottom 26 in a normal area the corners are (103,19), (107,19) and
            // (105,21), a triangle pointing down. A small area moves it down one pixel.
            const Integer y = ARect.Bottom - 7 + (IsSmallMarkArea(ARect) ? 1 : 0);
            points[0] = TPoint{x, y};
            points[1] = TPoint{x + 4, y};
            points[2] = TPoint{x + 2, y + 2};
        } else {
            // The triangle is turned here: its upright side stands at x and its tip lies two
            // pixels to the left.
            const Integer x = ARect.Left + 5;
            const Integer y = ARect.Top + 3;
            points[0] = TPoint{x, y};
            points[1] = TPoint{x, y + 4};
            points[2] = TPoint{x - 2, y + 2};
        }
        FillPolygon(DC, points, 2, color, color);
    }
    if (AInfo.Truncated) {
        const Integer start = horizontal ? ARect.Left : ARect.Top;
        // Each chevron is four pixels deep in the direction of the bar, so starts at 2 and 6 place
        // them directly behind one another without overlap.
        DrawMarkChevron(AInfo, DC, start + 2, ARect);
        DrawMarkChevron(AInfo, DC, start + 6, ARect);
    }
}

Integer TqxBarPainter::GetMarkGlyphColor(const TqxToolbarFrameInfo &) const
{
    return COLOR_BTNTEXT;
}

void TqxBarPainter::DrawCenteredText(
    HDC DC, const TRect &ARect, bool AOpaque, const QString &AText, Integer AShift) const
{
    const Integer oldMode = SetBkMode(DC, AOpaque ? OPAQUE : TRANSPARENT);
    const COLORREF oldText = SetTextColor(DC, ColorToRGB(clBtnText));
    const COLORREF oldBack = SetBkColor(DC, ColorToRGB(clBtnFace));
    TRect rect = ARect;
    rect = RectOffsetXY(rect, AShift, AShift);
    // The save covers only the clipping, because text colour, back colour and mode were changed
    // before it and are put back one by one below.
    const Integer saved = SaveDC(DC);
    // The clip uses the unshifted rectangle, so text moved by AShift is cut off at the edge
    // instead of spilling over it.
    IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    DrawText(DC, AText, -1, &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    RestoreDC(DC, saved);
    SetBkColor(DC, oldBack);
    SetTextColor(DC, oldText);
    SetBkMode(DC, oldMode);
}

bool TqxBarPainter::HasFlatItems(TCustomqxBarControl *) const
{
    return false;
}

void TqxBarPainter::UpdateWindowShape(HWND, const TRect &, bool) const {}

void TqxBarPainter::DrawToolbarSeparator(
    TCustomqxBarControl *ABarWindow, HDC DC, bool AAcross, HBRUSH ABrush, const TRect &ARect) const
{
    // The offset is cut from both ends, and the line starts behind the first strip. For a
    // rectangle from 50 to 56 and an offset of 2, the strips are 50 to 52 and 54 to 56 and the
    // line lies between them.
    const Integer offset = GetSeparatorLineOffset();
    TRect line = ARect;
    TRect first = ARect;
    TRect second = ARect;
    if (AAcross) {
        first.Bottom = first.Top + offset;
        second.Top = second.Bottom - offset;
        line.Top += offset;
        line.Bottom -= offset;
    } else {
        first.Right = first.Left + offset;
        second.Left = second.Right - offset;
        line.Left += offset;
        line.Right -= offset;
    }
    // The strips on both sides show the window's own background.
    DrawWindowBackground(ABarWindow, DC, first, ABrush);
    DrawWindowBackground(ABarWindow, DC, second, ABrush);
    // Only the leading side of the etched edge is drawn, which gives a single groove rather than a
    // box.
    DrawEdge(DC, &line, EDGE_ETCHED, AAcross ? BF_TOP : BF_LEFT);
}

void TqxBarPainter::DrawMark(const TqxToolbarFrameInfo &AInfo,
                             TCanvas *ACanvas,
                             HBRUSH ABrush,
                             const TRect &ARect) const
{
    HDC dc = ACanvas->Handle();
    // The fade frame replaces the background and not the glyphs. These come last in both cases, or
    // the background would cover them.
    if (AInfo.DrawMarkFadeFrame) {
        AInfo.DrawMarkFadeFrame(dc, ARect);
    } else {
        DrawMarkBackground(AInfo, dc, ABrush, ARect);
    }
    DrawMarkGlyphs(AInfo, dc, ARect);
}

TRect TqxBarPainter::GetMarkPaintRect(const TqxToolbarFrameInfo &AInfo) const
{
    return GetMarkRect(AInfo);
}

TRect TqxBarPainter::GetMarkRect(const TqxToolbarFrameInfo &AInfo) const
{
    const Integer w = AInfo.ClientSize.cx;
    const Integer h = AInfo.ClientSize.cy;
    // On a side dock the mark is a strip across the bottom. On a horizontal one it is a strip at
    // the right: a 200 by 26 client with MarkSize 11 gives columns 189 to 200.
    if (AInfo.DockingStyle == qxDockLeft || AInfo.DockingStyle == qxDockRight) {
        return TRect{0, h - AInfo.MarkSize, w, h};
    }
    if (AInfo.IsDockedHorizontally()) {
        return TRect{w - AInfo.MarkSize, 0, w, h};
    }
    // What remains is a bar without a docked mark, which carries it in the caption as a square as
    // wide as the caption is high.
    TRect mark = AInfo.CaptionRect;
    mark.Left = mark.Right - mark.Height();
    // The mark makes room for the close button plus one pixel. In a caption from 0 to 100, 16
    // high, with a 14 wide button, it moves from 84 to 100 to 69 to 85.
    if (AInfo.HasCloseButton) {
        mark = RectOffsetXY(mark, -(AInfo.CloseButtonRect.Width() + 1), 0);
    }
    // In a narrow caption the shift could push the mark out at the left, so it is cut there and
    // becomes narrower than a square.
    if (mark.Left < AInfo.CaptionRect.Left) {
        mark.Left = AInfo.CaptionRect.Left;
    }
    return mark;
}

void TqxBarPainter::InvalidateMark(const TqxToolbarFrameInfo &AInfo) const
{
    if (AInfo.IsDocked()) {
        // The handle is checked first, as a window that has none yet shows nothing that would need
        // repainting.
        if (AInfo.BarWindow != nullptr && AInfo.BarWindow->HandleAllocated()) {
            const TRect mark = GetMarkRect(AInfo);
            // The false keeps the background from being erased first; the mark is repainted with
            // the next paint message.
            InvalidateRect(AInfo.BarWindow->Handle(), &mark, false);
        }
    } else if (AInfo.DrawFloatingMark) {
        // The caption mark of a bar that is not docked goes through the callback instead of an
        // invalidated client area; with no callback set, nothing happens.
        AInfo.DrawFloatingMark();
    }
}

HBRUSH TqxBarPainter::GetQuickCustomizationBrush(TCustomqxBarControl *ABarWindow) const
{
    return GetToolbarBrush(ABarWindow);
}

// Makes the check area a square at the left end of the row and reports its right edge twice. Left
// 4 and a height of 22 give 26 in both ARect and ARight.
void TqxBarPainter::CalcQuickCustCheckRect(
    TqxBarItemControl *AControl, HDC DC, bool ASelected, Integer &ARight, TRect &ARect) const
{
    Q_UNUSED(AControl)
    Q_UNUSED(DC)
    Q_UNUSED(ASelected)
    ARect.Right = ARect.Left + ARect.Height();
    ARight = ARect.Right;
}

void TqxBarPainter::DrawQuickCustSelection(
    TCustomqxBarControl *, HDC, bool, const TRect &, const TRect &) const
{}

void TqxBarPainter::FillExtraPaneBackground(
    TBitmap *APaneBitmap, TCanvas *ACanvas, TColor AColor, HBRUSH ABrush, const TRect &ARect) const
{
    // ARect is both target and origin, so the picture starts at the pane's own corner instead of
    // continuing one from behind it.
    FillRectWithBackground(ACanvas->Handle(), ARect, ARect, ABrush, AColor, APaneBitmap);
}

void TqxBarPainter::DrawExtraPaneGrip(TCustomqxBarControl *ABarWindow,
                                      TCanvas *ACanvas,
                                      bool AAcross,
                                      HBRUSH ABrush,
                                      const TRect &ARect) const
{
    DrawToolbarSeparator(ABarWindow, ACanvas->Handle(), AAcross, ABrush, ARect);
}
