/*
 * Draws buttons, headers, tabs, navigation buttons and splitters for two related looks, mostly as
 * plain fills with one-pixel border strips. The Office 11 painter builds on the UltraFlat one: it
 * mainly replaces colour getters, and inherited painting methods pick up its colours through calls
 * such as GetButtonColor and GetHighlightBorderColor. A change in which getter a base method calls
 * can therefore alter both looks. The Office 11 getters read one shared colour set at the time of
 * the call, and that painter passes scroll bars and tool buttons on to other painters.
 */
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/bitmaps.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/painters.h"
#include "ui/common/painters/winxp_painter.h"

namespace {

// The set is fetched again on each call and no reference is kept, so painting uses whatever
// Office11Colors returns at that moment.
const TqxOffice11ColorSet &Colors()
{
    return Office11Colors();
}

} // namespace

// UltraFlat

void TqcUltraFlatLookAndFeelPainter::PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawBorderStrips(R, clBtnShadow, 1);
}

// Normal, default and disabled buttons share the face colour. PaintCaptionlessButton,
// PaintStripDropDownButton and the header content fill with this value, so a change here reaches
// all of them.
TColor TqcUltraFlatLookAndFeelPainter::GetButtonColor(TqcElementState AState) const
{
    switch (AState) {
    case cesHot:
        return GetLightSelectionColor();
    case cesPressed:
        return GetLightPressedColor();
    default:
        return clBtnFace;
    }
}

TRect TqcUltraFlatLookAndFeelPainter::CalcButtonFocusRect(TqcCanvas *, const TRect &R) const
{
    const TRect r = RectInflated(R, -3, -3);
    // A button too small for the three-pixel inset gets its whole rectangle as focus area: a width
    // of 6 would shrink to nothing, while 7 still leaves one pixel.
    return r.IsEmpty() ? R : r;
}

// The end buttons of a group get one more pixel on their outer side, where the group frame runs.
// In a group of three the left and right sizes are 2 and 1, then 1 and 1, then 1 and 2.
// PaintCaptionlessButton leaves the same outer pixel free.
TqcBorderSizes TqcUltraFlatLookAndFeelPainter::GetButtonGroupBorderSizes(Integer AButtonCount,
                                                                         Integer AButtonIndex) const
{
    TqcBorderSizes sizes{1, 2, 1, 2};
    if (AButtonIndex == 0) {
        sizes.Left = 2;
    }
    if (AButtonIndex == AButtonCount - 1 && AButtonIndex != 0) {
        sizes.Right = 2;
    }
    return sizes;
}

TColor TqcUltraFlatLookAndFeelPainter::GetButtonSymbolColor(TqcElementState AState,
                                                            TColor ADefaultColor) const
{
    // The pressed state takes the highlight text colour whatever default the caller passed; the
    // other states follow the base painter.
    if (AState == cesPressed) {
        return clHighlightText;
    }
    return TqcCustomLookAndFeelPainter::GetButtonSymbolColor(AState, ADefaultColor);
}

void TqcUltraFlatLookAndFeelPainter::PaintButtonFrame(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      TqcElementState AState) const
{
    // The default button has two nested lines, so its frame is one pixel thicker than in the other
    // states. The last branch serves hot and pressed.
    switch (AState) {
    case cesDefault:
        ACanvas->DrawBorderStrips(R, clWindowFrame, 1);
        ACanvas->DrawBorderStrips(RectInflated(R, -1, -1), clWindowFrame, 1);
        break;
    case cesNormal:
        ACanvas->DrawBorderStrips(R, clBtnText, 1);
        break;
    case cesDisabled:
        ACanvas->DrawBorderStrips(R, clBtnShadow, 1);
        break;
    default:
        ACanvas->DrawBorderStrips(R, clHighlight, 1);
        break;
    }
}

// Paints one button of a group inside the frame that PaintButtonGroupFrame draws. Plain states get
// a full border in the caller's colour; the others get separator lines towards their neighbours
// only. Either way, what is left of r is filled last.
void TqcUltraFlatLookAndFeelPainter::PaintCaptionlessButton(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            TqcElementState AState,
                                                            Integer AButtonCount,
                                                            Integer AButtonIndex,
                                                            TColor ABorderColor) const
{
    const bool first = AButtonIndex == 0;
    const bool last = AButtonIndex == AButtonCount - 1;
    // The top and bottom leave one pixel for the group frame, as do the outer sides of the first
    // and last button. The first of three buttons in a 20 by 20 rectangle gets 1, 1, 20, 19.
    TRect r = RectInflatedSides(R, first ? -1 : 0, -1, last ? -1 : 0, -1);
    if (AState == cesNormal || AState == cesDisabled) {
        ACanvas->DrawBorderStrips(r, ABorderColor, 1);
        r = RectInflated(r, -1, -1);
    } else {
        const TColor color = GetHighlightBorderColor();
        // The first button has no neighbour on its left, so it needs no separator there; the group
        // frame closes that side. The same holds for the right side of the last button. In the 20
        // by 20 example the right line is on column 19 and the fill ends before it.
        if (!first) {
            ACanvas->FillRectWithColor({r.Left, r.Top, r.Left + 1, r.Bottom}, color);
            // Moving the edge past the line keeps the fill below from painting over it.
            ++r.Left;
        }
        if (!last) {
            ACanvas->FillRectWithColor({r.Right - 1, r.Top, r.Right, r.Bottom}, color);
            --r.Right;
        }
    }
    ACanvas->FillRectWithColor(r, GetButtonColor(AState));
}

void TqcUltraFlatLookAndFeelPainter::PaintButtonGroupFrame(TqcCanvas *ACanvas,
                                                           const TRect &R,
                                                           bool AFocused,
                                                           bool AHot) const
{
    // Focus outranks hot, so a focused group keeps its text-coloured frame under the mouse.
    const TColor color = AFocused ? clBtnText : AHot ? GetHighlightBorderColor() : clBtnShadow;
    ACanvas->DrawBorderStrips(R, color, 1);
}

void TqcUltraFlatLookAndFeelPainter::PaintCheckFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     TqcElementState AState) const
{
    ACanvas->DrawBorderStrips(R, clBtnText, 1);
    // The second line has the box's fill colour, so the frame takes two pixels but shows one.
    ACanvas->DrawBorderStrips(RectInflated(R, -1, -1), GetCheckButtonColor(AState), 1);
}

// Passes 0 where the flat look passes its button border width.
void TqcUltraFlatLookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                        bool AHorizontal,
                                                        const TRect &R,
                                                        TqcScrollBarPart APart,
                                                        TqcElementState AState) const
{
    // Hot parts stay hot here.
    PaintButtonScrollBarPart(ACanvas, AHorizontal, R, APart, AState, 0);
}

void TqcUltraFlatLookAndFeelPainter::PaintToolButton(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     TqcElementState AState) const
{
    PaintButton(ACanvas, R, QString(), AState, AState == cesHot || AState == cesPressed);
}

// The content is painted first and the frame over it. The frame sits one pixel inside R, and the
// text is moved in by one pixel as well to keep clear of it. The last two flags are ignored by
// this look.
void TqcUltraFlatLookAndFeelPainter::PaintHeaderPlain(TqcCanvas *ACanvas,
                                                      const TRect &R,
                                                      const TRect &ATextRect,
                                                      Integer ANeighbors,
                                                      Integer ABorders,
                                                      TqcElementState AState,
                                                      const TqcCellText &AText,
                                                      TColor AColor,
                                                      bool,
                                                      bool) const
{
    PaintContent(ACanvas, R, RectInflated(ATextRect, -1, -1), AState, AText, AColor);
    PaintHeaderFrame(ACanvas, RectInflated(R, -1, -1), ANeighbors, ABorders);
}

void TqcUltraFlatLookAndFeelPainter::PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                                             const TRect &R,
                                                             Integer ASides,
                                                             TqcElementState AState) const
{
    // ASides limits the strips to the requested edges, so neighbouring sections can leave out a
    // shared line.
    ACanvas->DrawBorderStrips(R, AState == cesDisabled ? clBtnShadow : clBlack, 1, ASides);
}

void TqcUltraFlatLookAndFeelPainter::PaintHeaderSectionContent(TqcCanvas *ACanvas,
                                                               const TRect &R,
                                                               const TRect &ATextRect,
                                                               TqcElementState AState,
                                                               const TqcCellText &AText,
                                                               TColor AColor) const
{
    // Hot, pressed and disabled sections replace the caller's colour with the button colour; the
    // other states keep AColor. The painting itself stays in the base painter.
    const bool active = AState == cesHot || AState == cesPressed || AState == cesDisabled;
    TqcCustomLookAndFeelPainter::PaintHeaderSectionContent(
        ACanvas, R, ATextRect, AState, AText, active ? GetButtonColor(AState) : AColor);
}

void TqcUltraFlatLookAndFeelPainter::PaintStripDropDownButton(TqcCanvas *ACanvas,
                                                              const TRect &R,
                                                              TqcElementState AState,
                                                              bool AActive) const
{
    ACanvas->DrawBorderStrips(R, GetStateBorderColor(AState), 1);
    const TRect inside = RectInflated(R, -1, -1);
    // Filled one pixel inside R so that the border drawn just before stays visible.
    ACanvas->FillRectWithColor(inside, GetButtonColor(AState));
    // An active drop-down shows a blue arrow whatever its state, so the state's symbol colour
    // applies only to inactive ones.
    PaintDropDownArrow(ACanvas, inside, AActive ? clBlue : GetButtonSymbolColor(AState, clDefault));
}

void TqcUltraFlatLookAndFeelPainter::PaintTabFrame(
    TqcCanvas *ACanvas, const TRect &AStripRect, Integer ASide, Integer, bool AVertical) const
{
    TRect r = AStripRect;
    // One side per orientation gets the dark colour: side 3 for vertical tabs and side 2 for
    // horizontal ones. The other sides use the shadow colour.
    const bool dark = AVertical ? ASide == 3 : ASide == 2;
    if (!AVertical && ASide == 2) {
        // Stops the strip short of the bottom by the width that PaintTabPane uses for its border
        // on horizontal tabs.
        r.Bottom -= GetTabBorderWidth(false);
    }
    ACanvas->FillRectWithColor(r, dark ? GetDarkBorderColor() : GetShadowBorderColor());
}

void TqcUltraFlatLookAndFeelPainter::PaintTabPane(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  Integer ASides,
                                                  bool AVertical) const
{
    ACanvas->DrawBorderStrips(R, GetShadowBorderColor(), GetTabBorderWidth(AVertical), ASides);
}

// Shared body of the navigation buttons: the caller chooses the fill and frame colours, as
// PaintNavButtonBody does. The fill must come first, because the frame and the arrow are drawn on
// top of it.
void TqcUltraFlatLookAndFeelPainter::PaintFlatNavButtonBody(TqcCanvas *ACanvas,
                                                            const TRect &R,
                                                            const TRect &AArrowRect,
                                                            bool AIsNext,
                                                            TqcElementState AState,
                                                            TColor AFillColor,
                                                            TColor AFrameColor) const
{
    ACanvas->FillRectWithColor(R, AFillColor);
    // One vertical side stays open: the right one on a next button and the left one on a previous
    // button.
    const Integer sides = qcBorderTop | qcBorderBottom | (AIsNext ? qcBorderLeft : qcBorderRight);
    ACanvas->DrawBorderStrips(R, AFrameColor, 1, sides);
    PaintNavButtonArrow(ACanvas, AArrowRect, AIsNext, GetButtonSymbolColor(AState, clDefault));
}

// The hot state changes the frame colour alone; the fill stays the button face, and the arrow
// colour follows the state in the shared body.
void TqcUltraFlatLookAndFeelPainter::PaintNavButtonBody(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        const TRect &AArrowRect,
                                                        bool AIsNext,
                                                        TqcElementState AState) const
{
    PaintFlatNavButtonBody(ACanvas,
                           R,
                           AArrowRect,
                           AIsNext,
                           AState,
                           clBtnFace,
                           AState == cesHot ? GetShadowBorderColor() : GetDarkBorderColor());
}

void TqcUltraFlatLookAndFeelPainter::PaintSplitterFrame(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        const TqcViewParams &AViewParams,
                                                        bool AHorizontal) const
{
    TRect r = R;
    // The line colour comes from a getter, so the Office 11 painter recolours the splitter without
    // a version of this method.
    DrawSplitterLines(ACanvas, r, AHorizontal, GetThemedBorderColor(), GetThemedBorderColor());
    ACanvas->DrawBorderedBackground(r, AViewParams, 0, clNone, 0);
}

// Fills with the shadow colour moved a third of the way towards white.
void TqcUltraFlatLookAndFeelPainter::PaintShadowFill239(TqcCanvas *ACanvas, const TRect &R) const
{
    // The system colour must be resolved first, since the channel macros below need a real RGB
    // value.
    const TColor shadow = ColorToRGB(clBtnShadow);
    // A channel of 128 becomes 128 + 127 / 3 = 170, 0 becomes 85 and 255 stays 255. The result
    // cannot pass 255, so the cast to Byte loses nothing.
    auto lighten = [](Integer AChannel) { return Byte(AChannel + (255 - AChannel) / 3); };
    const TColor color = static_cast<TColor>(
        RGB(lighten(GetRValue(shadow)), lighten(GetGValue(shadow)), lighten(GetBValue(shadow))));
    ACanvas->FillRectWithColor(R, color);
}

// Office 2003

TColor TqcOffice11LookAndFeelPainter::GetThemedBorderColor() const
{
    return Colors().Office11PainterColor3;
}

void TqcOffice11LookAndFeelPainter::PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawBorderStrips(R, Colors().Office11BorderColor3, 1);
}

// Also gives the radio-button cache its hot, pressed and disabled body colours. The cache stores
// resolved pixels, so a new value shows there only after its next rebuild.
TColor TqcOffice11LookAndFeelPainter::GetButtonColor(TqcElementState AState) const
{
    switch (AState) {
    case cesHot:
        return Colors().Office11HotColor1;
    case cesPressed:
        return Colors().Office11PressedColor1;
    case cesDisabled:
        return clBtnFace;
    // Normal and default buttons share the dock colour, unlike the disabled one, which keeps the
    // system button face.
    default:
        return Colors().Office11DockColor1;
    }
}

// The caller's default colour is ignored; the symbol colour depends on the state and the scheme
// alone.
TColor TqcOffice11LookAndFeelPainter::GetButtonSymbolColor(TqcElementState AState, TColor) const
{
    // Under a themed scheme a pressed button falls through to the ordinary text colour, so the
    // highlight text colour is limited to unthemed schemes.
    if (AState == cesPressed && !IsOffice11SchemeThemed()) {
        return clHighlightText;
    }
    if (AState == cesDisabled) {
        return Colors().Office11DisabledTextColor;
    }
    return Colors().Office11TextColor;
}

void TqcOffice11LookAndFeelPainter::PaintButtonFrame(TqcCanvas *ACanvas,
                                                     const TRect &R,
                                                     TqcElementState AState) const
{
    switch (AState) {
    case cesDefault:
        // Reuses the base painter's double line, so the default button has the same two-pixel
        // frame in both looks.
        TqcUltraFlatLookAndFeelPainter::PaintButtonFrame(ACanvas, R, AState);
        break;
    case cesNormal:
        ACanvas->DrawBorderStrips(R, clBtnText, 1);
        break;
    case cesDisabled:
        ACanvas->DrawBorderStrips(R, Colors().Office11DisabledTextColor, 1);
        break;
    // Hot and pressed share the selected border colour; what tells them apart is the fill from
    // GetButtonColor.
    default:
        ACanvas->DrawBorderStrips(R, Colors().Office11SelectedBorderColor, 1);
        break;
    }
}

TColor TqcOffice11LookAndFeelPainter::GetCheckButtonColor(TqcElementState AState) const
{
    // Normal and default boxes go to the base painter instead of GetButtonColor, which would give
    // them the dock colour of a button.
    if (AState == cesHot || AState == cesPressed || AState == cesDisabled) {
        return GetButtonColor(AState);
    }
    return TqcUltraFlatLookAndFeelPainter::GetCheckButtonColor(AState);
}

void TqcOffice11LookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                       bool AHorizontal,
                                                       const TRect &R,
                                                       TqcScrollBarPart APart,
                                                       TqcElementState AState) const
{
    // The painter is chosen anew on each call, so a change of visual style shows at the next
    // paint. The standard painter is the fallback, so the scroll bar can always be drawn.
    const auto painter = CanUseVisualStyleOf(totScrollBar)
                             ? TqcWinXPLookAndFeelPainter::Instance()
                             : TqcStandardLookAndFeelPainter::Instance();
    painter->PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
}

void TqcOffice11LookAndFeelPainter::PaintSizeGrip(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  TColor ABackgroundColor) const
{
    // The background has to come first, because the grip is drawn on top of it.
    ACanvas->FillRectWithColor(R, ABackgroundColor);
    DrawOffice11SizeGrip(ACanvas->GetHandle(), R);
}

void TqcOffice11LookAndFeelPainter::PaintToolButton(TqcCanvas *ACanvas,
                                                    const TRect &R,
                                                    TqcElementState AState) const
{
    // Passed on without the visual-style test that PaintScrollBarPart makes, so what happens
    // without a visual style is left to that painter.
    TqcWinXPLookAndFeelPainter::Instance()->PaintToolButton(ACanvas, R, AState);
}

void TqcOffice11LookAndFeelPainter::PaintSecondaryBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    ACanvas->DrawBorderStrips(R, GetThemedBorderColor(), 1);
}

// R comes back unchanged here, whereas the flat painter takes a row off its bottom. Callers should
// lay out content from R after the call and not assume a fixed reduction.
void TqcOffice11LookAndFeelPainter::PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const
{
    ACanvas->FillRectWithColor(R, GetPanelFillColor());
}

// The numbered getters from here on each return one entry of the shared set. Some share an entry:
// numbers 20 and 72, the panel fill and the normal button face all use Office11DockColor1, so a
// change to that entry shows in all of them.
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor17() const
{
    return Colors().Office11FloatingBorderColor1;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor18() const
{
    return Colors().Office11FloatingCaptionTextColor;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor20() const
{
    return Colors().Office11DockColor1;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor24() const
{
    return Colors().Office11MarkColor;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor25() const
{
    return Colors().Office11BackgroundColor1;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor26() const
{
    return Colors().Office11PainterColor1;
}
// PaintRaisedPanel fills with this, so a raised panel has the same colour as a normal button.
TColor TqcOffice11LookAndFeelPainter::GetPanelFillColor() const
{
    return Colors().Office11DockColor1;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor49() const
{
    return Colors().Office11PainterColor2;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor59() const
{
    return Colors().Office11PainterColor4;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor67() const
{
    return Colors().Office11DockColor2;
}
TColor TqcOffice11LookAndFeelPainter::GetDefaultColor72() const
{
    return Colors().Office11DockColor1;
}
// Only the normal state has the quieter grip colour; default and disabled take the selected border
// just as hot and pressed do. PaintStripDropDownButton draws its frame with this.
TColor TqcOffice11LookAndFeelPainter::GetStateBorderColor(TqcElementState AState) const
{
    return AState == cesNormal ? GetOffice11Color247() : Colors().Office11SelectedBorderColor;
}
// Reaches the inherited PaintCaptionlessButton as the separator colour and PaintButtonGroupFrame
// as the hot frame colour, so the two lines match.
TColor TqcOffice11LookAndFeelPainter::GetHighlightBorderColor() const
{
    return Colors().Office11SelectedBorderColor;
}
TColor TqcOffice11LookAndFeelPainter::GetOffice11Color246() const
{
    return Colors().Office11BackgroundColor2;
}
// Serves as the normal-state border in GetStateBorderColor as well, so a change here also
// recolours the strip's drop-down button.
TColor TqcOffice11LookAndFeelPainter::GetOffice11Color247() const
{
    return Colors().Office11GripDarkColor2;
}
TColor TqcOffice11LookAndFeelPainter::GetOffice11Color248() const
{
    return Colors().Office11GripLightColor2;
}
// Blended from the two background colours on each call, so it follows them without an entry of its
// own in the set.
TColor TqcOffice11LookAndFeelPainter::GetOffice11Color249() const
{
    return MixColors(Colors().Office11BackgroundColor1, Colors().Office11BackgroundColor2, 50);
}
