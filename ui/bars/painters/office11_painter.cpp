/*
 * Paints toolbars, menus, floating windows and their captions in the Office 2003 look and supplies
 * the brushes and colours that go with it. The methods take their colours from
 * GetBarOffice11Colors, which copies the shared colour set and brushes into a record by value at
 * each call. Toolbar gradients are computed over the whole bar and clipped to the part being
 * repainted, with the DC's clip saved before and restored after. Bars and menus with their own
 * background picture are handed to the base painters or filled plainly.
 */
#include "ui/bars/painters/office11_painter.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/messages.h"
#include "platform/win/window_core.h"
#include "ui/bars/base/bar_background_rules.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

// The right and bottom edges are not filled, so Fill(DC, 3, 0, 4, 10, ...) paints the single
// column 3.
void Fill(HDC DC, Integer L, Integer T, Integer R, Integer B, TColor AColor)
{
    FillRectWithColor(DC, TRect{L, T, R, B}, AColor);
}

void Fill(HDC DC, Integer L, Integer T, Integer R, Integer B, HBRUSH ABrush)
{
    const TRect r{L, T, R, B};
    FillRect(DC, &r, ABrush);
}

void FillWith(HDC DC, const TRect &ARect, HBRUSH ABrush)
{
    FillRect(DC, &ARect, ABrush);
}

void FrameWith(HDC DC, const TRect &ARect, HBRUSH ABrush)
{
    FrameRect(DC, &ARect, ABrush);
}

/// The frame of the window whose background is drawn; a record made without it has it told
/// from the window itself.
TqxToolbarFrameInfo FrameOf(const TqxBarBackgroundInfo &AInfo)
{
    // The window is examined only when the record carries none and AInfo names one. With neither,
    // the record is returned as it stands.
    return AInfo.Window.BarWindow == nullptr && AInfo.BarWindow != nullptr
               ? MakeToolbarFrameInfo(AInfo.BarWindow)
               : AInfo.Window;
}

/// The set's brush, or a system brush while the set holds no brushes (unreferenced).
HBRUSH ResourceOr(HBRUSH ABrush, Integer ASysColorIndex)
{
    // System colour brushes belong to the system and the others to the shared resources, so
    // whoever gets the result must not delete it.
    return ABrush != nullptr ? ABrush : GetSysColorBrush(ASysColorIndex);
}

} // namespace

// Translates the shared colour set into the names used by the bar painters. The names do not
// always match across the two, so follow the assignments and not the spelling. The brushes and the
// bitmap in the result are borrowed from the shared resources.
TqxBarOffice11Colors GetBarOffice11Colors()
{
    const TqxOffice11ColorSet &s = Office11Colors();
    TqxBarOffice11Colors c{};
    // Some later fields are derived from fields of c itself, such as the open button's pair, the
    // dark band pair and the date navigator header, so the dock, bar and band colours must be set
    // before them.
    c.Office11DockColor1 = s.Office11DockColor1;
    c.Office11DockColor2 = s.Office11DockColor2;
    // Toolbars run from the light to the dark background colour of the set.
    c.Office11BarColor1 = s.Office11BackgroundColor1;
    c.Office11BarColor2 = s.Office11BackgroundColor2;
    // The index is the mark's state from 0 to 2, as GetMarkColors clamps it. The corner colour
    // comes from the set's third table.
    for (Integer k = 0; k < 3; ++k) {
        c.Office11MarkColor1[k] = s.Office11MarkColors1[k];
        c.Office11MarkColor2[k] = s.Office11MarkColors2[k];
        c.Office11MarkCornerColor[k] = s.Office11MarkColors3[k];
        c.Office11MarkColor4[k] = s.Office11MarkColors4[k];
    }
    // The set's dark bar pair shades the toolbar's far edge and its corners.
    c.Office11BarShadowColor = s.Office11BarColor1;
    c.Office11BarCornerColor = s.Office11BarColor2;
    c.Office11SeparatorColor1 = s.Office11GripDarkColor2;
    c.Office11SeparatorColor2 = s.Office11GripLightColor2;
    c.Office11MarkArrowColor = s.Office11GlyphColor;
    c.Office11MarkArrowShadowColor = s.Office11GlyphHighlightColor;
    c.Office11FloatingBorderColor1 = s.Office11FloatingBorderColor1;
    c.Office11FloatingBorderColor2 = s.Office11FloatingBorderColor2;
    c.Office11FloatingCaptionColor = s.Office11FloatingCaptionColor;
    // The floating caption's fill is the light bar colour and not the set's floating caption
    // colour, which is kept separately in the field above.
    c.Office11FloatingCaptionFillColor = c.Office11BarColor1;
    c.Office11CaptionTextColor = s.Office11FloatingCaptionTextColor;
    c.Office11CaptionHotGlyphColor = s.Office11CaptionButtonTextColor1;
    c.Office11CaptionPressedGlyphColor = s.Office11CaptionButtonTextColor2;
    c.Office11MenuColor = s.Office11MenuColor;
    c.Office11OpenButtonColor1 = c.Office11BarColor1;
    c.Office11OpenButtonColor2 = c.Office11BarColor2;
    c.Office11MenuBandColor1 = s.Office11MenuStripColor1;
    c.Office11MenuBandColor2 = s.Office11MenuStripColor2;
    // The menu band is darkened with black for entries that are not recent; FillSubMenuBand picks
    // this pair when NonRecentBand is set.
    c.Office11MenuBandDarkColor1 = MixColors(c.Office11MenuBandColor1, clBlack, 92);
    c.Office11MenuBandDarkColor2 = MixColors(c.Office11MenuBandColor2, clBlack, 92);
    c.Office11BorderColor = s.Office11BorderColor;
    c.Office11HotFillColor = s.Office11SelectedColor;
    c.Office11SelectedBorderColor = s.Office11SelectedBorderColor;
    c.Office11HotGradientColor1 = s.Office11HotColor1;
    c.Office11HotGradientColor2 = s.Office11HotColor2;
    c.Office11PressedGradientColor1 = s.Office11PressedColor1;
    c.Office11PressedGradientColor2 = s.Office11PressedColor2;
    c.Office11ControlColor = s.Office11MenuColor2;
    c.Office11CheckedColor = s.Office11CheckedColor;
    c.Office11CheckedHotColor = s.Office11CheckedHotColor1;
    c.Office11DetachCaptionColor = s.Office11MarkColor;
    c.Office11TextColor = s.Office11TextColor;
    c.Office11DisabledTextColor = s.Office11DisabledTextColor;
    c.Office11DateNavigatorHeaderColor = c.Office11DockColor1;

    const TqxOffice11Resources &r = Office11Resources();
    // Each brush has a system colour to fall back on, so the painting code can use these handles
    // without testing them for null.
    c.Office11SeparatorBrush1 = ResourceOr(r.GripDarkBrush2, COLOR_BTNSHADOW);
    c.Office11SeparatorBrush2 = ResourceOr(r.GripLightBrush2, COLOR_BTNHIGHLIGHT);
    c.Office11MenuBrush = ResourceOr(r.MenuBrush, COLOR_WINDOW);
    c.Office11BorderBrush = ResourceOr(r.BorderBrush, COLOR_BTNSHADOW);
    c.Office11HotFillBrush = ResourceOr(r.SelectedBrush, COLOR_HIGHLIGHT);
    c.Office11SelectedBorderBrush = ResourceOr(r.SelectedBorderBrush, COLOR_HIGHLIGHT);
    c.Office11ControlBrush = ResourceOr(r.ControlBrush, COLOR_BTNFACE);
    c.Office11CheckedBrush = ResourceOr(r.CheckedBrush, COLOR_BTNFACE);
    c.Office11CheckedHotBrush = ResourceOr(r.CheckedHotBrush1, COLOR_BTNFACE);
    c.Office11DetachCaptionBrush = ResourceOr(r.MarkBrush, COLOR_BTNSHADOW);
    c.Office11InPlaceSubItemBrush = ResourceOr(r.InPlaceSubItemBrush, COLOR_BTNSHADOW);
    // The bitmap has no fallback and may be null, so it has to be tested before use.
    c.Office11SubMenuExpandBitmap = r.SubMenuExpandBitmap;
    return c;
}

bool TqxBarOffice11Painter::HighlightsDownButtons() const
{
    return !IsOffice11SchemeThemed();
}

// Active and inactive windows share one caption colour, which is why DrawCaptionButtonBackground
// can pass false here.
TColor TqxBarOffice11Painter::GetFloatingCaptionColor(bool AActive) const
{
    Q_UNUSED(AActive)
    return GetBarOffice11Colors().Office11FloatingCaptionColor;
}

TColor TqxBarOffice11Painter::GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &AInfo,
                                                         Integer AMarkState) const
{
    Q_UNUSED(AInfo)
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    // State 1 is the hot button and 2 the pressed one; any other value gets the caption's text
    // colour.
    switch (AMarkState) {
    case 1:
        return c.Office11CaptionHotGlyphColor;
    case 2:
        return c.Office11CaptionPressedGlyphColor;
    default:
        return c.Office11CaptionTextColor;
    }
}

// The window is not looked at, so null is accepted; GetSubMenuBrush relies on that.
HBRUSH TqxBarOffice11Painter::GetBarBrush(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    return GetBarOffice11Colors().Office11MenuBrush;
}

HBRUSH TqxBarOffice11Painter::GetQuickCustomizationBrush(TCustomqxBarControl *ABarWindow) const
{
    return GetBarBrush(ABarWindow);
}

void TqxBarOffice11Painter::FillNonClientBackground(TCustomqxBarControl *ABarWindow, HDC DC) const
{
    // The strip of the border against the owner item opens the frame toward it.
    const TRect edge = ABarWindow->GetOwnerEdgeRect(false);
    // The rectangle is empty when there is no edge to open, and then nothing is painted. The
    // window itself must not be null here.
    if (!edge.IsEmpty()) {
        FillRect(DC, &edge, GetBarBrush(ABarWindow));
    }
}

HBRUSH TqxBarOffice11Painter::GetSubMenuBrush(const TqxSubMenuPaintInfo &) const
{
    return GetBarBrush(nullptr);
}

TColor TqxBarOffice11Painter::GetFloatingCaptionTextColor() const
{
    return GetBarOffice11Colors().Office11CaptionTextColor;
}

HBRUSH TqxBarOffice11Painter::GetLightBrush(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    return GetBarOffice11Colors().Office11CheckedBrush;
}

HBRUSH TqxBarOffice11Painter::GetInPlaceSubItemBrush() const
{
    return GetBarOffice11Colors().Office11InPlaceSubItemBrush;
}

// Mind the names: the selected brush is the checked-and-hot one, while GetHighlightBrush returns
// the hot fill.
HBRUSH TqxBarOffice11Painter::GetSelectedBrush(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    return GetBarOffice11Colors().Office11CheckedHotBrush;
}

HBRUSH TqxBarOffice11Painter::GetHighlightBrush(TCustomqxBarControl *ABarWindow) const
{
    Q_UNUSED(ABarWindow)
    return GetBarOffice11Colors().Office11HotFillBrush;
}

HBRUSH TqxBarOffice11Painter::GetFlatItemBrush(const TqxToolbarFrameInfo &AWindow) const
{
    return WindowBarBrush(AWindow.BarWindow);
}

HBRUSH TqxBarOffice11Painter::GetFlatBorderBrush() const
{
    return GetBarOffice11Colors().Office11BorderBrush;
}

TColor TqxBarOffice11Painter::GetMenuSeparatorColor() const
{
    return GetBarOffice11Colors().Office11SeparatorColor1;
}

void TqxBarOffice11Painter::FrameSelectedRect(HDC DC, const TRect &ARect) const
{
    FrameOffice11SelectedRect(DC, ARect);
}

// Chooses the two gradient colours of a button, first and second in the direction the caller
// fills. Equal colours give a flat fill, as for a window of the quick chain.
void TqxBarOffice11Painter::GetButtonGradientColors(const TqxToolbarFrameInfo &AWindow,
                                                    bool APressed,
                                                    bool ASelected,
                                                    TColor &AFirst,
                                                    TColor &ASecond)
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    if (AWindow.QuickChain) {
        AFirst = ASecond = APressed ? c.Office11ControlColor : c.Office11HotGradientColor1;
    } else if (!APressed) {
        AFirst = c.Office11HotGradientColor1;
        ASecond = c.Office11HotGradientColor2;
    } else if (ASelected) {
        // Pressed under the pointer: the pressed gradient runs the other way.
        AFirst = c.Office11PressedGradientColor2;
        // A pressed pair of (P1, P2) therefore comes back as (P2, P1) while the pointer is on the
        // button.
        ASecond = c.Office11PressedGradientColor1;
    } else {
        AFirst = c.Office11PressedGradientColor1;
        ASecond = c.Office11PressedGradientColor2;
        // The colours are compared as RGB because two different TColor values can stand for the
        // same colour. If the pressed pair is flat, a button without the pointer on it takes the
        // checked colour instead.
        if (ColorToRGB(AFirst) == ColorToRGB(ASecond)) {
            AFirst = ASecond = c.Office11CheckedColor;
        }
    }
}

// Draws a button's glyph area in two steps: first the fill, then the frame over its edge. The
// frame must come second, since the fill covers the whole rectangle.
void TqxBarOffice11Painter::DrawGlyphFrame(TqxBarItemControl *AControl,
                                           HDC DC,
                                           HBRUSH ABrush,
                                           bool AHasMargin,
                                           const TRect &ARect,
                                           Integer APaintKind,
                                           const TqxGlyphState &AState) const
{
    const TqxBarItemControlDrawParams &item = ParamsOf(AControl);
    const bool inMenu = APaintKind == ptMenu;
    // In two cases the caller's brush is the whole result, without a frame: a selected menu item
    // with no image that is not down, and an item that brings its own background brush.
    if ((inMenu && AState.Selected && AState.NoImage && !AState.Down) || item.HasBackgroundBrush) {
        FillRect(DC, &ARect, ABrush);
        return;
    }
    const bool any = AState.Down || AState.Selected || AState.Pressed;
    // Across a vertical window: a toolbar at a side, and the application menu's extra pane.
    const bool across = item.Window.BarWindow != nullptr ? item.Window.BarWindow->IsVertical()
                                                         : item.Window.IsDockedVertically();
    // An open button that leads to a child menu takes the bar's own colours and not the pressed
    // ones, so that it reads as one piece with the menu; DrawOwnerLink uses the same pair for the
    // joint.
    if (AState.DroppedDown && item.OpensChildMenu && !AState.Down) {
        const TqxBarOffice11Colors c = GetBarOffice11Colors();
        GradientFillRect(DC, ARect, c.Office11OpenButtonColor1, c.Office11OpenButtonColor2, across);
    } else if (!inMenu && any) {
        TColor first;
        TColor second;
        // Down counts as pressed here, so a checked button gets the pressed gradient, turned round
        // while the pointer is on it.
        GetButtonGradientColors(
            item.Window, AState.Pressed || AState.Down, AState.Selected, first, second);
        GradientFillRect(DC, ARect, first, second, across);
    } else {
        // Not opaque unless the item is in a state: a menu's band shows through an idle item.
        FillItemBackground(AControl, DC, any, ABrush, ARect);
    }
    // The open state is tested first, so an open button gets the owner's frame even when it is
    // also selected or down. The innermost else is reached only by an item that is down, not
    // selected and whose own ButtonDown is not set.
    if (AState.Down || (AState.Selected && !inMenu) || AState.DroppedDown) {
        if (AState.DroppedDown) {
            DrawOwnerFrame(DC, item, ARect);
        } else if (AState.Selected || item.ButtonDown) {
            FrameOffice11SelectedRect(DC, ARect);
        } else {
            FrameWith(DC, ARect, GetBarOffice11Colors().Office11SelectedBorderBrush);
        }
    } else if (AHasMargin) {
        // An idle item with a margin has its frame painted in the background, which also removes a
        // frame drawn there before.
        FrameItemRect(AControl, DC, any, ABrush, ARect);
    }
}

void TqxBarOffice11Painter::DrawMenuItemBackground(const TqxBarItemControlDrawParams &AItem,
                                                   const TRect &ARect) const
{
    const Integer iconArea = GetItemGlyphAreaWidth(AItem);
    HDC DC = AItem.TargetCanvas->Handle();
    const TRect I = GetMenuItemIconRect(ARect, iconArea);
    const TRect &R = ARect;
    const bool selected = AItem.IsDrawnSelected;
    TqxBarItemControl *control = AItem.Control;
    HBRUSH background = WindowBackgroundBrush(AItem.Window.BarWindow);
    // Not selected, every part goes through the menu's own background, so the band (darker
    // behind a non-recent entry) and the menu colour come back where a highlight was.
    const auto fill
        = [&](Integer L, Integer T, Integer Rt, Integer B, bool AOpaque, HBRUSH ABrush) {
              FillItemBackground(control, DC, AOpaque, ABrush, TRect{L, T, Rt, B});
          };
    if (selected) {
        FrameSelectedRect(DC, R);
    } else {
        // The ring is split at x, where the icon area ends. For R = {0, 0, 150, 22} and an icon
        // area of 20, x is 21: three strips cover the icon side and three the text side, and
        // together they close the ring with no overlap.
        const Integer x = R.Left + iconArea + 1;
        fill(R.Left, R.Top, x, R.Top + 1, false, background);
        fill(R.Left, R.Bottom - 1, x, R.Bottom, false, background);
        fill(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1, false, background);
        fill(x, R.Top, R.Right, R.Top + 1, false, background);
        fill(x, R.Bottom - 1, R.Right, R.Bottom, false, background);
        fill(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1, false, background);
    }
    const TRect inner = RectInflated(R, -1, -1);
    // Two pixels are kept between the icon and the text area; the next fill closes that gap in the
    // same brush.
    const Integer left = I.Right + 2;
    HBRUSH brush = selected ? GetHighlightBrush(AItem.Window.BarWindow) : background;
    fill(I.Right, I.Top, left, I.Bottom, selected, brush);
    fill(I.Left, inner.Top, left, I.Top, selected, brush);
    fill(I.Left, I.Bottom, left, inner.Bottom, selected, brush);
    fill(left, inner.Top, inner.Right, inner.Bottom, selected, brush);
}

void TqxBarOffice11Painter::DrawToolbarSeparator(
    TCustomqxBarControl *ABarWindow, HDC DC, bool AAcross, HBRUSH ABrush, const TRect &ARect) const
{
    // The separator lies on the window's own background: the gradient it shows there.
    DrawWindowBackground(ABarWindow, DC, ARect, ABrush);
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const Integer offset = GetSeparatorLineOffset();
    if (AAcross) {
        // Only the direction across the line is reduced by the offset. The light line lies one
        // pixel further on and is shifted one pixel along, which gives the engraved look.
        const TRect r = RectInflated(ARect, 0, -offset);
        Fill(DC, r.Left + 3, r.Top, r.Right - 4, r.Top + 1, c.Office11SeparatorBrush1);
        Fill(DC, r.Left + 4, r.Top + 1, r.Right - 3, r.Top + 2, c.Office11SeparatorBrush2);
    } else {
        // For ARect {10, 0, 16, 26} and an offset of 2, the dark line is column 12 on rows 3 to 21
        // and the light one column 13 on rows 4 to 22.
        const TRect r = RectInflated(ARect, -offset, 0);
        Fill(DC, r.Left, r.Top + 3, r.Left + 1, r.Bottom - 4, c.Office11SeparatorBrush1);
        Fill(DC, r.Left + 1, r.Top + 4, r.Left + 2, r.Bottom - 3, c.Office11SeparatorBrush2);
    }
}

// AClientRect is only read here, and only for the quick chain; the ordinary border is three rings
// of fixed width.
void TqxBarOffice11Painter::DrawFloatingBorder(const TqxToolbarFrameInfo &AWindow,
                                               HDC DC,
                                               HBRUSH ABrush,
                                               TRect &AClientRect,
                                               const TRect &AWindowRect) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    TRect r = AWindowRect;
    if (AWindow.QuickChain) {
        FrameWith(DC, r, c.Office11BorderBrush);
        r = RectInflated(r, -1, -1);
        // Fills the space between border and client area ring by ring in the caller's brush. The
        // left side alone decides the number of rings: with the window at 0 and the client at 4,
        // the border takes column 0 and the brush columns 1 to 3. The test for an empty rectangle
        // ends the loop in a very small window.
        while (r.Left < AClientRect.Left && !r.IsEmpty()) {
            FrameRect(DC, &r, ABrush);
            r = RectInflated(r, -1, -1);
        }
        return;
    }
    // The two outer rings share one colour and the third has its own; the corners of that third
    // ring are then painted over.
    FrameRectWithColor(DC, r, c.Office11FloatingBorderColor1);
    r = RectInflated(r, -1, -1);
    FrameRectWithColor(DC, r, c.Office11FloatingBorderColor1);
    r = RectInflated(r, -1, -1);
    FrameRectWithColor(DC, r, c.Office11FloatingBorderColor2);
    // The innermost ring gets rounded corners in the outer colour.
    Fill(DC, r.Left, r.Top, r.Left + 1, r.Top + 1, c.Office11FloatingBorderColor1);
    Fill(DC, r.Right - 1, r.Top, r.Right, r.Top + 1, c.Office11FloatingBorderColor1);
    Fill(DC, r.Left, r.Bottom - 1, r.Left + 1, r.Bottom, c.Office11FloatingBorderColor1);
    Fill(DC, r.Right - 1, r.Bottom - 1, r.Right, r.Bottom, c.Office11FloatingBorderColor1);
}

// The rectangle, in window coordinates, over which the bar's gradient runs. Docked, it loses one
// pixel at both ends of the gradient's direction: a horizontal bar of 300 by 26 gives {0, 1, 300,
// 25}. FillBarGradient and BarColorAt share it, so fills and single pixels refer to the same span.
TRect TqxBarOffice11Painter::GetBarGradientRect(const TqxToolbarFrameInfo &AWindow)
{
    TRect r{0, 0, AWindow.WindowSize.cx, AWindow.WindowSize.cy};
    if (AWindow.IsDocked()) {
        if (AWindow.IsDockedVertically()) {
            r = RectInflated(r, -1, 0);
        } else {
            r = RectInflated(r, 0, -1);
        }
    }
    return r;
}

// A site at the left or right is narrow and lies at one end of the gradient, so it gets that end's
// colour twice and is filled flat. Other sides get both colours.
void TqxBarOffice11Painter::GetDockColors(Integer ASiteSide, TColor &AColor1, TColor &AColor2)
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    AColor1 = c.Office11DockColor1;
    AColor2 = c.Office11DockColor2;
    if (ASiteSide == qxDockLeft) {
        AColor2 = AColor1;
    } else if (ASiteSide == qxDockRight) {
        AColor1 = AColor2;
    }
}

TColor TqxBarOffice11Painter::DockColorAt(const TqxToolbarFrameInfo &AWindow, Integer X)
{
    TColor first;
    TColor second;
    GetDockColors(AWindow.DockingStyle, first, second);
    // The dock gradient is laid over the site's client area, so the window's column is first moved
    // into it: a bar at 40 asks for column 43 when X is 3.
    return GetGradientColorAt(AWindow.DockClientRect, AWindow.Position.X + X, first, second, true);
}

// P is measured along the gradient: a column for a bar docked at a side, a row for any other.
TColor TqxBarOffice11Painter::BarColorAt(const TqxToolbarFrameInfo &AWindow, Integer P)
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    return GetGradientColorAt(GetBarGradientRect(AWindow),
                              P,
                              c.Office11BarColor1,
                              c.Office11BarColor2,
                              AWindow.IsDockedVertically());
}

void TqxBarOffice11Painter::FillBarBackgroundFromDock(const TqxBarBackgroundInfo &AInfo,
                                                      HDC DC,
                                                      TColor AColor,
                                                      HBRUSH ABrush,
                                                      const TRect &AOriginRect,
                                                      const TRect &ARect) const
{
    const TqxToolbarFrameInfo window = FrameOf(AInfo);
    // Only a docked bar whose site can paint itself takes this way, and only if it is plain or has
    // its own picture. Everything else goes on to the gradient, where a plain bar or one with a
    // picture is filled in AColor or ABrush.
    if ((IsPlainBar(window) || window.HasBackgroundBitmap) && AInfo.Docked
        && AInfo.DrawDockBackground) {
        // The dock site paints through.
        TqxBarFlatPainter::FillBarBackgroundFromDock(AInfo, DC, AColor, ABrush, AOriginRect, ARect);
        return;
    }
    FillBarGradient(window, DC, AColor, ABrush, AOriginRect, ARect);
}

void TqxBarOffice11Painter::FillBarBackgroundBitmap(const TqxBarBackgroundInfo &AInfo,
                                                    HDC DC,
                                                    TColor AColor,
                                                    HBRUSH ABrush,
                                                    const TRect &AOriginRect,
                                                    const TRect &ARect) const
{
    const TqxToolbarFrameInfo window = FrameOf(AInfo);
    // The quick chain and bars with a picture keep the flat look's way of filling.
    if (window.QuickChain || window.HasBackgroundBitmap) {
        TqxBarFlatPainter::FillBarBackgroundBitmap(AInfo, DC, AColor, ABrush, AOriginRect, ARect);
        return;
    }
    // The gradient spans the whole client area, whatever part is repainted.
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(DC, saved, existed);
    // GradientFillRect below draws the full client area, so without this clip it would paint over
    // what lies outside ARect.
    IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    // Moves the client rectangle from the window's coordinates to those of the target: if
    // AOriginRect starts at 10 and ARect at 0, it moves left by 10.
    const TRect client = RectOffsetXY(
        AInfo.ClientRect, ARect.Left - AOriginRect.Left, ARect.Top - AOriginRect.Top);
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    GradientFillRect(DC, client, c.Office11BarColor1, c.Office11BarColor2, false);
    RestoreDCClipRegion(DC, saved, existed);
}

// Fills part of a toolbar with its share of the gradient. AOriginRect says which part of the
// window is meant and ADestRect where it goes on DC; with both the same, nothing is shifted.
void TqxBarOffice11Painter::FillBarGradient(const TqxToolbarFrameInfo &AWindow,
                                            HDC DC,
                                            TColor AColor,
                                            HBRUSH ABrush,
                                            const TRect &AOriginRect,
                                            const TRect &ADestRect) const
{
    // With clNone as the colour the brush does the filling, as in the plain painter.
    if (IsPlainBar(AWindow) || AWindow.HasBackgroundBitmap) {
        if (AColor != clNone) {
            FillRectWithColor(DC, ADestRect, AColor);
        } else {
            FillRect(DC, &ADestRect, ABrush);
        }
        return;
    }
    // The gradient always spans the whole toolbar, whatever part is repainted, so that partial
    // repaints join seamlessly.
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(DC, saved, existed);
    IntersectClipRect(DC, ADestRect.Left, ADestRect.Top, ADestRect.Right, ADestRect.Bottom);
    TRect r = GetBarGradientRect(AWindow);
    // The distance from origin to destination carries the gradient along. A part at row 10 that is
    // drawn to row 0 of a buffer gives dy = -10, so row 0 shows the colour of the bar's row 10.
    const Integer dx = ADestRect.Left - AOriginRect.Left;
    const Integer dy = ADestRect.Top - AOriginRect.Top;
    r = TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    FillTwoPartGradientRect(
        DC, r, c.Office11BarColor1, c.Office11BarColor2, AWindow.IsDockedVertically());
    // Every path past StoreDCClipRegion has to end here, or the caller's DC would stay clipped to
    // ADestRect.
    RestoreDCClipRegion(DC, saved, existed);
}

// Fills a dock site, through the caller's cache bitmap if there is one. The gradient is then drawn
// once and later calls only copy from it.
void TqxBarOffice11Painter::FillDockBackground(TBitmap *ACache,
                                               Integer ASiteSide,
                                               HDC DC,
                                               TColor AColor,
                                               HBRUSH ABrush,
                                               const TRect &AClientRect,
                                               const TRect &AOriginRect,
                                               const TRect &ADestRect) const
{
    Q_UNUSED(AColor)
    Q_UNUSED(ABrush)
    TColor first;
    TColor second;
    GetDockColors(ASiteSide, first, second);
    // Without a cache the whole client area is drawn at once, and the origin and destination
    // rectangles are not used.
    if (ACache == nullptr) {
        GradientFillRect(DC, AClientRect, first, second, true);
        return;
    }
    // A bitmap with no width or height stands for a cache not yet filled. One that has a size is
    // never redrawn here, so it must be emptied when the colours or the size of the site change.
    if (ACache->Width() == 0 || ACache->Height() == 0) {
        ACache->SetSize(AClientRect.Width(), AClientRect.Height());
        // The bitmap starts at its own corner, so the gradient is drawn from {0, 0} even if
        // AClientRect begins elsewhere.
        GradientFillRect(ACache->Canvas()->Handle(),
                         TRect{0, 0, AClientRect.Width(), AClientRect.Height()},
                         first,
                         second,
                         true);
    }
    // The size comes from the destination and the start from the origin, so the site's part at
    // AOriginRect appears at ADestRect.
    BitBlt(DC,
           ADestRect.Left,
           ADestRect.Top,
           ADestRect.Width(),
           ADestRect.Height(),
           ACache->Canvas()->Handle(),
           AOriginRect.Left,
           AOriginRect.Top,
           SRCCOPY);
}

// Fills a strip of a menu in up to three columns: the band's gradient of width w1, a flat column
// of width w2 in the gradient's end colour, and the rest in ABrush. With w1 = 24, w2 = 6 and ARect
// from 0 to 200 these are 0 to 24, 24 to 30 and 30 to 200.
void TqxBarOffice11Painter::FillSubMenuBand(const TqxSubMenuPaintInfo &AMenu,
                                            HDC DC,
                                            HBRUSH ABrush,
                                            const TRect &ARect) const
{
    if ((AMenu.BackgroundBitmap != nullptr)) {
        TqxBarFlatPainter::FillSubMenuBand(AMenu, DC, ABrush, ARect);
        return;
    }
    Integer w1 = AMenu.BarSize + AMenu.IconColumnWidth;
    AdjustItemHeight(w1);
    const Integer w2 = AMenu.QuickControlIndent;
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const TColor first
        = AMenu.NonRecentBand ? c.Office11MenuBandDarkColor1 : c.Office11MenuBandColor1;
    const TColor second
        = AMenu.NonRecentBand ? c.Office11MenuBandDarkColor2 : c.Office11MenuBandColor2;
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(DC, saved, existed);
    // The first two columns are placed from the window's left edge whatever ARect is, so the clip
    // has to hold them inside the part being filled.
    IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    // The band starts at the window's client left whatever part is filled.
    FillTwoPartGradientRect(DC, TRect{0, ARect.Top, w1, ARect.Bottom}, first, second, true);
    if (w2 > 0) {
        Fill(DC, w1, ARect.Top, w1 + w2, ARect.Bottom, second);
    }
    // If ARect ends within the band nothing is left for the brush, and the rectangle would be
    // turned inside out.
    if (w1 + w2 < ARect.Right) {
        const TRect rest{w1 + w2, ARect.Top, ARect.Right, ARect.Bottom};
        FillRect(DC, &rest, ABrush);
    }
    RestoreDCClipRegion(DC, saved, existed);
}

// The frame comes first and is then broken open at the owner's edge, so the menu and its owner
// look joined.
void TqxBarOffice11Painter::DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu,
                                              HDC DC,
                                              const TRect &ARect) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    FrameWith(DC, ARect, c.Office11BorderBrush);
    // Opens the border toward the owner item.
    if (!AMenu.OwnerEdgeRect.IsEmpty()) {
        FillWith(DC, AMenu.OwnerEdgeRect, c.Office11MenuBrush);
    }
    if (AMenu.HasDetachCaption) {
        TRect r = RectInflated(ARect, -1, -1);
        // The caption strip is the text height plus five pixels. With ARect starting at row 0 and
        // a text height of 6, r covers rows 1 to 11: the frame takes rows 1 and 11, the fills
        // below rows 2, 3 and 10, and DrawDetachCaption then paints the caption's own rectangle.
        r.Bottom = r.Top + AMenu.DetachCaptionTextHeight + 5;
        FrameWith(DC, r, c.Office11MenuBrush);
        r = RectInflated(r, 0, -1);
        Fill(DC, r.Left, r.Top, r.Right, r.Top + 2, c.Office11MenuBrush);
        Fill(DC, r.Left, r.Bottom - 1, r.Right, r.Bottom, c.Office11MenuBrush);
        DrawDetachCaption(AMenu, DC, AMenu.DetachCaptionRect);
    }
}

// Draws the one-pixel edge around the menu's client area in the menu colour, except on the left,
// where it takes the band's first colour.
void TqxBarOffice11Painter::DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                                    HDC DC,
                                                    HBRUSH ABrush,
                                                    const TRect &ARect) const
{
    Q_UNUSED(ABrush)
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    const TRect &r = ARect;
    if (HasPlainMenuClientBorder(AMenu)) {
        FrameWith(DC, r, c.Office11MenuBrush);
        return;
    }
    Fill(DC, r.Left, r.Top, r.Right, r.Top + 1, c.Office11MenuBrush);
    Fill(DC, r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1, c.Office11MenuBrush);
    Fill(DC, r.Left, r.Bottom - 1, r.Right, r.Bottom, c.Office11MenuBrush);
    // The band runs on into the border.
    Fill(DC, r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1, c.Office11MenuBandColor1);
}

void TqxBarOffice11Painter::DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu,
                                              HDC DC,
                                              const TRect &ARect) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    TRect dots = ARect;
    if (AMenu.DetachCaptionHot) {
        FrameOffice11SelectedRect(DC, ARect);
        // The dots are placed inside the frame, so that they stand where they stood before the
        // caption turned hot.
        dots = RectInflated(ARect, -1, -1);
        FillWith(DC, dots, c.Office11HotFillBrush);
        // For a caption 100 wide the frame takes 1 and the inset is 98 / 4 = 24, so the dots start
        // at 25. The idle case gives (100 + 2) / 4 = 25 as well. Change one formula and the other
        // has to follow, or the dots jump when the pointer arrives.
        dots = RectInflated(dots, -(dots.Width() / 4), -1);
    } else {
        FillWith(DC, ARect, c.Office11DetachCaptionBrush);
        dots = RectInflated(dots, -((dots.Width() + 2) / 4), -2);
    }
    DrawGripDots(DC, false, dots);
}

void TqxBarOffice11Painter::DrawOwnerBorder(const TqxToolbarFrameInfo &AWindow,
                                            HDC DC,
                                            const TRect &ARect) const
{
    Q_UNUSED(AWindow)
    FrameWith(DC, ARect, GetBarOffice11Colors().Office11BorderBrush);
}

void TqxBarOffice11Painter::DrawOwnerLink(HDC DC,
                                          const TqxBarItemControlDrawParams &AItem,
                                          const TRect &ALinkRect,
                                          const TRect &AItemRect) const
{
    // Only an item that opens a child menu has the open button's gradient, so the others leave the
    // joint to the flat look.
    if (!AItem.OpensChildMenu) {
        TqxBarFlatPainter::DrawOwnerLink(DC, AItem, ALinkRect, AItemRect);
        return;
    }
    // The joint takes the gradient colour of the side of the button it lies on.
    bool beyondMiddle;
    // A wide link lies along the top or bottom edge and is compared by row, a tall one by column.
    // For an item from row 0 to 22 the middle is 11, so a link at row 21 takes the second colour
    // and one at row 0 the first.
    if (ALinkRect.Width() > ALinkRect.Height()) {
        beyondMiddle = ALinkRect.Top >= (AItemRect.Top + AItemRect.Bottom) / 2;
    } else {
        beyondMiddle = ALinkRect.Left >= (AItemRect.Left + AItemRect.Right) / 2;
    }
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    FillRectWithColor(
        DC, ALinkRect, beyondMiddle ? c.Office11OpenButtonColor2 : c.Office11OpenButtonColor1);
}

void TqxBarOffice11Painter::DrawDropDownPartFrame(TqxBarItemControl *AControl,
                                                  HDC DC,
                                                  bool ADown,
                                                  bool ASelected,
                                                  Integer APaintKind,
                                                  HBRUSH ABrush,
                                                  const TRect &ARect) const
{
    const bool inMenu = APaintKind == ptMenu;
    // Outside menus any state draws the selection frame. In a menu only the selected part does,
    // and the others get a line in the separator's colour, even when down.
    if (!ASelected && !inMenu && !ADown) {
        // The toolbar's gradient goes on under an idle part's frame.
        FrameItemRect(AControl, DC, false, ABrush, ARect);
    } else if (!inMenu || ASelected) {
        FrameOffice11SelectedRect(DC, ARect);
    } else {
        FrameWith(DC, ARect, GetBarOffice11Colors().Office11SeparatorBrush1);
    }
}

void TqxBarOffice11Painter::DrawGripDots(HDC DC, bool AHorizontal, const TRect &ARect) const
{
    DrawOffice11GripDots(DC, ARect, AHorizontal);
}

void TqxBarOffice11Painter::FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                                  TCanvas *ACanvas,
                                                  TColor AColor,
                                                  HBRUSH ABrush,
                                                  const TRect &ARect) const
{
    // A menu with a picture shows it over its whole width, without the glyph band.
    if (AMenu.BackgroundBitmap != nullptr) {
        // This calls TqxBarPainter directly and passes over the flat painter's level.
        TqxBarPainter::FillSubMenuBackground(AMenu, ACanvas, AColor, ABrush, ARect);
        return;
    }
    // Right of the band the caller's brush: the menu's own, or an application menu's light one.
    FillSubMenuBand(
        AMenu, ACanvas->Handle(), ABrush != nullptr ? ABrush : GetBarBrush(AMenu.Window), ARect);
}

// Takes the margins from the window's current dock side and main menu flag, so that both ways of
// asking give the same widths.
TRect TqxBarOffice11Painter::GetDockedBorderWidths(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    return GetDockedNonClientMargins(window.MainMenu, window.DockingStyle);
}

void TqxBarOffice11Painter::InvalidateMark(const TqxToolbarFrameInfo &AInfo) const
{
    // The base class deals with the mark in the client area first; the message below is for the
    // part in the frame only.
    TqxBarFlatPainter::InvalidateMark(AInfo);
    // The mark's rounded end lies in the docked frame, which only a frame repaint redraws.
    if (AInfo.IsDocked() && AInfo.BarWindow != nullptr && AInfo.BarWindow->HandleAllocated()) {
        // SendMessage returns after the window has handled the message, so the frame is redrawn
        // before this method ends. A window without a handle is left alone.
        SendMessage(AInfo.BarWindow->Handle(), WM_NCPAINT, 0, 0);
    }
}

HBRUSH TqxBarOffice11Painter::GetBarOwnerBrush(TqxBarManager *AManager) const
{
    Q_UNUSED(AManager)
    return GetBarOffice11Colors().Office11ControlBrush;
}

TRect TqxBarOffice11Painter::GetDockedNonClientMargins(bool AMainMenu, Integer ADock) const
{
    if (!AMainMenu) {
        return TqxBarFlatPainter::GetDockedNonClientMargins(AMainMenu, ADock);
    }
    // The values are widths for left, top, right and bottom and not a position. The two pixels on
    // each long side are the strips that DrawDockedBorder leaves to the dock site for a main menu.
    return ADock == qxDockLeft || ADock == qxDockRight ? TRect{2, 0, 2, 0} : TRect{0, 2, 0, 2};
}

void TqxBarOffice11Painter::DrawCaptionButtonBackground(const TqxToolbarFrameInfo &AWindow,
                                                        HDC DC,
                                                        Integer AState,
                                                        const TRect &ARect) const
{
    Q_UNUSED(AWindow)
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    // An idle button has no frame and melts into the caption; state 1 is filled with the first hot
    // colour and any other state with the second.
    if (AState == 0) {
        FillRectWithColor(DC, ARect, GetFloatingCaptionColor(false));
        return;
    }
    FrameOffice11SelectedRect(DC, ARect);
    FillRectWithColor(DC,
                      RectInflated(ARect, -1, -1),
                      AState == 1 ? c.Office11HotGradientColor1 : c.Office11HotGradientColor2);
}

// Flat text keeps the normal colour even when selected. The white or caption colour is used only
// for a selected item that is not flat.
TColor TqxBarOffice11Painter::GetNormalTextColor(TqxBarItemControl *AControl,
                                                 bool ASelected,
                                                 bool AFlat) const
{
    Q_UNUSED(AControl)
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    if (!ASelected || AFlat) {
        return c.Office11TextColor;
    }
    return IsButtonFaceWhite() ? clWhite : c.Office11CaptionTextColor;
}

void TqxBarOffice11Painter::GetGrayedTextColors(TqxBarItemControl *AControl,
                                                bool ASelected,
                                                TColor &AShadowColor,
                                                TColor &ALightColor,
                                                bool AFlat) const
{
    Q_UNUSED(AControl)
    Q_UNUSED(ASelected)
    Q_UNUSED(AFlat)
    AShadowColor = GetBarOffice11Colors().Office11DisabledTextColor;
    // Both colours are the same, so disabled text shows no light edge, whatever the item's state.
    ALightColor = AShadowColor;
}

void TqxBarOffice11Painter::DrawDropDownArrow(HDC DC,
                                              const TRect &ARect,
                                              Integer ADirection,
                                              const TqxArrowState &AState) const
{
    // The look's arrows keep their own colours, flat or not. As in the plain look, direction 1
    // points down and any other right.
    DrawOffice11ItemArrow(DC, ARect, ADirection == 1, AState.Enabled, AState.Highlighted);
}

void TqxBarOffice11Painter::DrawArrowOfSize(HDC DC,
                                            const TRect &ARect,
                                            Integer ADirection,
                                            Integer ASize,
                                            const TqxArrowState &AState) const
{
    DrawOffice11ItemArrowSized(
        DC, ARect, ADirection == 1, ASize, AState.Highlighted, AState.Enabled);
}

void TqxBarOffice11Painter::DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                                                HDC DC,
                                                HBRUSH,
                                                const TRect &AWindowRect,
                                                const TRect &ACaptionRect) const
{
    // The caller's brush is replaced by one in the look's own caption colour. CreateSolidBrush
    // needs an RGB value, hence ColorToRGB.
    HBRUSH fill
        = CreateSolidBrush(ColorToRGB(GetBarOffice11Colors().Office11FloatingCaptionFillColor));
    TqxBarFlatPainter::DrawFloatingCaption(AInfo, DC, fill, AWindowRect, ACaptionRect);
    // The brush is created for this one call and belongs to this method, so it is deleted once the
    // base class has finished painting with it.
    DeleteObject(fill);
}
