/*
 * Draws a status bar's background, panels, separators and size grip in four looks: plain colours
 * with system edges, flat frames, an Office 2003 gradient and the platform theme. The base class
 * holds the shared sequence and neutral defaults, and each look overrides the steps that differ.
 * Rectangles passed by reference shrink as borders are drawn, so the next step works inside what
 * the last one left. The grip steps cut their area out of the clip, so panels painted afterwards
 * leave it alone. The margins a painter reports equal what its DrawBorder takes off, which keeps
 * layout and painting in step.
 */
#include "ui/bars/statusbar/status_painters.h"

#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/statusbar/panel_styles.h"
#include "ui/bars/statusbar/status_bar.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"

// --- base ---

TRect TqxStatusBarPainter::GetBorderMargins(const TqxCustomStatusBar *ABar) const
{
    // Must agree with what DrawBorder removes from R. With the base top height of 2, a border
    // width of 3 gives 3, 5, 3, 3, and a width of 0 gives 0, 2, 0, 0.
    const Integer w = ABar->BorderWidth();
    return TRect{w, GetTopBorderHeight() + w, w, w};
}

void TqxStatusBarPainter::DrawTopBorder(const TqxCustomStatusBar *ABar,
                                        TqcCanvas *ACanvas,
                                        const TRect &R) const
{
    ACanvas->FillRectWithColor(R, ABar->Color());
}

void TqxStatusBarPainter::DrawBorder(const TqxCustomStatusBar *ABar,
                                     TqcCanvas *ACanvas,
                                     TRect &R) const
{
    const TColor color = ABar->Color();
    // The top strip has its own virtual step, so a look can change it without repeating the frame
    // below.
    DrawTopBorder(ABar, ACanvas, TRect{R.Left, R.Top, R.Right, R.Top + GetTopBorderHeight()});
    R.Top += GetTopBorderHeight();
    const Integer w = ABar->BorderWidth();
    // R shrinks after each strip, so the side strips run only between the top and bottom ones and
    // no pixel is filled twice. With R = 0, 0, 200, 20 and w = 3, the strips cover y 2 to 5, y 17
    // to 20, then x 0 to 3 and x 197 to 200, and R ends as 3, 5, 197, 17.
    if (w >= 1) {
        ACanvas->FillRectWithColor(TRect{R.Left, R.Top, R.Right, R.Top + w}, color);
        R.Top += w;
        ACanvas->FillRectWithColor(TRect{R.Left, R.Bottom - w, R.Right, R.Bottom}, color);
        R.Bottom -= w;
        ACanvas->FillRectWithColor(TRect{R.Left, R.Top, R.Left + w, R.Bottom}, color);
        R.Left += w;
        ACanvas->FillRectWithColor(TRect{R.Right - w, R.Top, R.Right, R.Bottom}, color);
        R.Right -= w;
    }
}

// Leaves R whole, so under a look without panel frames, such as the theme's, the content gets the
// full rectangle.
void TqxStatusBarPainter::DrawPanelBorder(const TqxCustomStatusBar *,
                                          TqxStatusBarPanelBevel,
                                          TRect &,
                                          TqcCanvas *) const
{}

void TqxStatusBarPainter::DrawSeparator(const TqxCustomStatusBar *,
                                        TqcCanvas *,
                                        const TRect &) const
{}

void TqxStatusBarPainter::DrawSizeGrip(const TqxCustomStatusBar *ABar,
                                       TqcCanvas *ACanvas,
                                       bool AOverlapped,
                                       const TRect &R) const
{
    // With R = 0, 0, 200, 22 and a 16 by 16 grip, inner is 1, 1, 199, 21 and the grip is 183, 5,
    // 199, 21.
    const TRect inner{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    const TSize size = GetSizeGripSize();
    TRect grip{inner.Right - size.cx, inner.Bottom - size.cy, inner.Right, inner.Bottom};
    // Kept apart from the grip because only the cleared and clipped area grows by the pixel column
    // at the right; the glyph must keep its size.
    TRect excluded = grip;
    if (AOverlapped) {
        ++excluded.Right;
    }
    // The fill has to come before the glyph, which copies only its own pixels and would otherwise
    // stand on whatever was there.
    ACanvas->FillRectWithColor(excluded, ABar->Color());
    // The grip's lines only: the bar's colour stays between them whatever the button face is.
    DrawStatusTransparentSizeGrip(ACanvas->GetHandle(), grip);
    // The strips below and right of the grip, so that no panel edge shows through there.
    const TSize fill = GetSizeGripFillSize();
    // The bottom strip takes the corner pixel and the right strip stops above it, so the two meet
    // without overlapping. In the example above they are 187, 21, 200, 22 and 199, 9, 200, 21.
    const TRect bottom{inner.Right - fill.cx, inner.Bottom, inner.Right + 1, inner.Bottom + 1};
    const TRect right{inner.Right, inner.Bottom - fill.cy, inner.Right + 1, inner.Bottom};
    ACanvas->FillRectWithColor(bottom, ABar->Color());
    ACanvas->FillRectWithColor(right, ABar->Color());
    // The exclusions come last: once an area is out of the clip, the fills above could no longer
    // reach it.
    ACanvas->ExcludeFromClip(excluded);
    ACanvas->ExcludeFromClip(bottom);
    ACanvas->ExcludeFromClip(right);
}

void TqxStatusBarPainter::DrawStatusTransparentSizeGrip(HDC DC, const TRect &R)
{
    DrawTransparentSizeGrip(DC, R);
}

// Paints nothing, so the background laid down by DrawBorder stays visible behind the panels. The
// Office 2003 gradient and the theme background depend on this.
void TqxStatusBarPainter::FillPanel(const TqxCustomStatusBar *,
                                    const TqxStatusBarPanel *,
                                    const TRect &,
                                    TqcCanvas *) const
{}

void TqxStatusBarPainter::DrawEmptyPanel(const TqxCustomStatusBar *ABar,
                                         TqcCanvas *ACanvas,
                                         TRect R) const
{
    // R is a copy, so the shrinking done by the border reaches the fill but not the caller. The
    // null panel makes a filling look fall back to the bar's colour.
    DrawPanelBorder(ABar, qxpbLowered, R, ACanvas);
    FillPanel(ABar, nullptr, R, ACanvas);
}

bool TqxStatusBarPainter::DoDrawPanelEvent(const TqxStatusBarPanel *APanel,
                                           TqcCanvas *ACanvas,
                                           const TRect &R)
{
    // Stays false unless the handler sets it, so a handler that only adds something beneath the
    // content lets the normal drawing go on over it.
    bool done = false;
    if (APanel->OnDrawPanel) {
        APanel->OnDrawPanel(const_cast<TqxStatusBarPanel *>(APanel), ACanvas, R, done);
    }
    return done;
}

void TqxStatusBarPainter::DrawPanel(const TqxCustomStatusBar *ABar,
                                    const TqxStatusBarPanel *APanel,
                                    TRect R,
                                    TqcCanvas *ACanvas) const
{
    if (APanel == nullptr) {
        DrawEmptyPanel(ABar, ACanvas, R);
        return;
    }
    // A hidden panel gets background only, with no frame, handler or content; passing null picks
    // the bar's colour instead of the style's.
    if (!APanel->Visible()) {
        FillPanel(ABar, nullptr, R, ACanvas);
        return;
    }
    // Done before the border, so that the frame follows the adjusted rectangle and not the full
    // one.
    if (!PanelsExtendUnderSizeGrip() && APanel->PanelStyle() != nullptr) {
        APanel->PanelStyle()->AdjustLastPanelRect(R);
    }
    // The border shrinks R first, so both the handler and the style draw inside the frame. A
    // handler that reports the panel as done replaces the content but not the frame.
    DrawPanelBorder(ABar, GetPanelBevel(APanel), R, ACanvas);
    if (DoDrawPanelEvent(APanel, ACanvas, R)) {
        return;
    }
    APanel->DrawContent(ACanvas, R, this);
}

void TqxStatusBarPainter::DrawContainerControl(const TqxStatusBarContainerPanelStyle *AStyle) const
{
    // The bar's background runs on into the container: the bar's rectangle as the container
    // sees it.
    TqxStatusBarContainerControl *container = AStyle->Container();
    TqxCustomStatusBar *bar = AStyle->GetStatusBar();
    TqcCanvas *canvas = container->ControlCanvas();
    const TRect bounds = bar->GetClientBounds();
    // Shifting by the container's position makes a gradient or theme background line up with the
    // bar around it. For bar bounds 0, 0, 300, 22 and a container at 60, 3 the result is -60, -3,
    // 240, 19.
    TRect r{bounds.Left - container->Left(),
            bounds.Top - container->Top(),
            bounds.Right - container->Left(),
            bounds.Bottom - container->Top()};
    DrawBorder(bar, canvas, r);
    // Covers the container's own area, not the shrunk r. Looks whose FillPanel does nothing keep
    // the background just drawn.
    FillPanel(bar, AStyle->Panel(), container->ClientRect(), canvas);
}

// --- standard ---

void TqxStatusBarStandardPainter::DrawPanelBorder(const TqxCustomStatusBar *,
                                                  TqxStatusBarPanelBevel ABevel,
                                                  TRect &R,
                                                  TqcCanvas *ACanvas) const
{
    if (ABevel == qxpbNone) {
        return;
    }
    // BF_ADJUST makes DrawEdge move R inside the edge it drew. Both edges used here are single
    // ones, one pixel thick, so each side loses one pixel.
    DrawEdge(ACanvas->GetHandle(),
             &R,
             ABevel == qxpbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
             BF_RECT | BF_ADJUST);
}

void TqxStatusBarStandardPainter::DrawSeparator(const TqxCustomStatusBar *ABar,
                                                TqcCanvas *ACanvas,
                                                const TRect &R) const
{
    ACanvas->FillRectWithColor(R, ABar->Color());
}

void TqxStatusBarStandardPainter::FillPanel(const TqxCustomStatusBar *ABar,
                                            const TqxStatusBarPanel *APanel,
                                            const TRect &R,
                                            TqcCanvas *ACanvas) const
{
    // Flat inherits this fill, so both looks cover the panel area with an opaque colour.
    ACanvas->FillRectWithColor(R, GetPanelColor(ABar, APanel));
}

// --- flat ---

void TqxStatusBarFlatPainter::DrawPanelBorder(const TqxCustomStatusBar *,
                                              TqxStatusBarPanelBevel ABevel,
                                              TRect &R,
                                              TqcCanvas *ACanvas) const
{
    if (ABevel == qxpbNone) {
        return;
    }
    // Lowered and raised look the same here. FrameRectWithColor leaves R as it is, so the next
    // line does the shrinking: 10, 2, 60, 20 becomes 11, 3, 59, 19.
    FrameRectWithColor(ACanvas->GetHandle(), R, clBtnShadow);
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

// --- Office 2003 ---

TRect TqxStatusBarOffice11Painter::GetBorderMargins(const TqxCustomStatusBar *) const
{
    // The bar's border width and the top strip play no part in this look; the single pixel matches
    // what DrawBorder takes off.
    return TRect{1, 1, 1, 1};
}

void TqxStatusBarOffice11Painter::DrawBorder(const TqxCustomStatusBar *,
                                             TqcCanvas *ACanvas,
                                             TRect &R) const
{
    const TqxOffice11ColorSet &colors = Office11Colors();
    // The gradient covers all of R before it shrinks, so the outer pixel shows the same gradient
    // as the panel area.
    FillTwoPartGradientRect(ACanvas->GetHandle(),
                            R,
                            colors.Office11BackgroundColor1,
                            colors.Office11BackgroundColor2,
                            false);
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

TColor TqxStatusBarOffice11Painter::PanelFrameColor()
{
    // Nine parts of the bar's lower colour to one of black: a shade darker, not near black.
    return MixWithBlack(Office11Colors().Office11BackgroundColor2, 90);
}

void TqxStatusBarOffice11Painter::DrawPanelBorder(const TqxCustomStatusBar *,
                                                  TqxStatusBarPanelBevel ABevel,
                                                  TRect &R,
                                                  TqcCanvas *ACanvas) const
{
    if (ABevel == qxpbNone) {
        return;
    }
    FrameRectWithColor(ACanvas->GetHandle(), R, PanelFrameColor());
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
}

void TqxStatusBarOffice11Painter::DrawSizeGrip(const TqxCustomStatusBar *,
                                               TqcCanvas *ACanvas,
                                               bool AOverlapped,
                                               const TRect &R) const
{
    // Unlike the base version, the grip reaches R's right edge: R = 0, 0, 200, 22 puts it at 184,
    // 5, 200, 21. Nothing is filled behind it, so the gradient stays visible.
    const TRect inner{R.Left, R.Top + 1, R.Right, R.Bottom - 1};
    const TRect grip{inner.Right - 16, inner.Bottom - 16, inner.Right, inner.Bottom};
    TRect excluded = grip;
    // Without overlap the last column stays in the clip and can still be painted; in the example
    // above the excluded area then ends at 199.
    if (!AOverlapped) {
        --excluded.Right;
    }
    DrawOffice11SizeGrip(ACanvas->GetHandle(), grip);
    ACanvas->ExcludeFromClip(excluded);
}

// --- panel defaults ---

TqxStatusBarPanelBevel TqxStatusBarPainter::GetPanelBevel(const TqxStatusBarPanel *APanel)
{
    if (APanel == nullptr) {
        return qxpbLowered;
    }
    // A style that draws its own borders would otherwise get a second frame around them.
    if (APanel->PanelStyle() != nullptr && APanel->PanelStyle()->DrawsPanelBorders()) {
        return qxpbNone;
    }
    return APanel->Bevel();
}

TColor TqxStatusBarPainter::GetPanelColor(const TqxCustomStatusBar *ABar,
                                          const TqxStatusBarPanel *APanel)
{
    // The colour belongs to the style, so a panel without one looks like the bar itself.
    return APanel != nullptr && APanel->PanelStyle() != nullptr ? APanel->PanelStyle()->Color()
                                                                : ABar->Color();
}

// --- the platform theme ---

namespace {

// Part numbers of the theme API's status class. They are fixed by the platform and must not be
// renumbered.
constexpr Integer StatusBackgroundPart = 0;
constexpr Integer StatusPanePart = 1;
constexpr Integer StatusGripperPart = 3;
constexpr Integer ThemeSizeTrue = 1;

TSize ThemePartSize(Integer APart, TSize AFallback)
{
    TSize size;
    HTHEME theme = OpenThemeForType(totStatus);
    // The order of the tests matters: the size is asked for only with an open theme and read only
    // after the call succeeded. Otherwise the caller's fallback stands in, for instance 16 by 16
    // for the gripper.
    if (theme == nullptr
        || UxGetThemePartSize(theme, nullptr, APart, 0, nullptr, ThemeSizeTrue, &size) != S_OK
        || size.cx <= 0) {
        return AFallback;
    }
    return size;
}

} // namespace

TRect TqxStatusBarXPPainter::GetBorderMargins(const TqxCustomStatusBar *) const
{
    // Only the top strip counts; the bar's border width is ignored, just as DrawBorder below
    // ignores it.
    return TRect{0, GetTopBorderHeight(), 0, 0};
}

TSize TqxStatusBarXPPainter::GetSizeGripSize() const
{
    return ThemePartSize(StatusGripperPart, TSize{16, 16});
}

Integer TqxStatusBarXPPainter::GetSeparatorBaseWidth() const
{
    // The gap is as wide as the pane part because DrawSeparator paints that part into it.
    return ThemePartSize(StatusPanePart, TSize{2, 2}).cx;
}

void TqxStatusBarXPPainter::DrawBorder(const TqxCustomStatusBar *,
                                       TqcCanvas *ACanvas,
                                       TRect &R) const
{
    // The background is drawn over the whole of R, top strip included, before the strip is cut off
    // for the panels.
    UxDrawThemeBackground(
        OpenThemeForType(totStatus), ACanvas->GetHandle(), StatusBackgroundPart, 0, &R, nullptr);
    R.Top += GetTopBorderHeight();
}

void TqxStatusBarXPPainter::DrawSeparator(const TqxCustomStatusBar *,
                                          TqcCanvas *ACanvas,
                                          const TRect &R) const
{
    UxDrawThemeBackground(
        OpenThemeForType(totStatus), ACanvas->GetHandle(), StatusPanePart, 0, &R, nullptr);
}

void TqxStatusBarXPPainter::DrawSizeGrip(const TqxCustomStatusBar *,
                                         TqcCanvas *ACanvas,
                                         bool AOverlapped,
                                         const TRect &R) const
{
    // Inset at the sides only, so the gripper sits on the bottom edge and needs no strip below it.
    // With R = 0, 0, 200, 22 and a 16 by 16 part it lies at 183, 6, 199, 22, and overlap widens
    // just the excluded area to 200.
    const TRect inner{R.Left + 1, R.Top, R.Right - 1, R.Bottom};
    const TSize size = GetSizeGripSize();
    const TRect grip{inner.Right - size.cx, inner.Bottom - size.cy, inner.Right, inner.Bottom};
    TRect excluded = grip;
    if (AOverlapped) {
        ++excluded.Right;
    }
    UxDrawThemeBackground(
        OpenThemeForType(totStatus), ACanvas->GetHandle(), StatusGripperPart, 0, &grip, nullptr);
    ACanvas->ExcludeFromClip(excluded);
}
