// Buttons, check boxes, radio buttons, expand buttons, scroll bars and the size grip of the
// visual-style painter.

#include "ui/common/painters/winxp_painter.h"

#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/themes.h"
#include "ui/common/painters/internal/visual_style_helpers.h"

#include <algorithm>

using namespace theme_parts;

// Draws buttons, check and radio marks, expand buttons, scroll bar pieces and the size grip with
// the system's visual styles, and answers the size, colour and hit-test questions that go with
// them. A method looks up the theme for its element and leaves the work to a base painter when
// there is none. State helpers turn an element state into the number the theme expects, then
// DrawPart paints. Colour queries fetch the base colour first and pass it to PartColor as the
// fallback. Sizes and borders must stay in step with what is painted, so each pair has to change
// together.
bool TqcWinXPLookAndFeelPainter::RepaintsOnResize() const
{
    return CanUseVisualStyles(0);
}

// The colour comes from the combo box theme, not from the element being drawn. PaintSplitterFrame
// uses it for its lines, so a change here shows there as well.
TColor TqcWinXPLookAndFeelPainter::GetThemedBorderColor() const
{
    const TColor fallback = TqcStandardLookAndFeelPainter::GetThemedBorderColor();
    if (HTHEME theme = OpenThemeForType(totComboBox)) {
        return PartColor(theme, 1, 1, BorderColorProperty, fallback);
    }
    return fallback;
}

void TqcWinXPLookAndFeelPainter::PaintArrowButton(TqcCanvas *ACanvas,
                                                  const TRect &R,
                                                  TqcElementState AState,
                                                  TqcPaintArrowDirection ADirection,
                                                  bool AFramed) const
{
    if (HTHEME theme = OpenThemeForType(totScrollBar)) {
        // Each direction owns a block of four consecutive states, so the direction's enum value
        // picks the block and SimpleState the place in it. Direction 2 with simple state 3 gives 3
        // + 4 * 2 = 11. The sum depends on the order of the direction enum.
        DrawPart(theme, ACanvas, 1, SimpleState(AState) + 4 * Integer(ADirection), R);
        return;
    }
    // The fallback goes to the custom painter directly and skips the standard painter that other
    // methods here fall back on. AFramed has a meaning only on this path.
    TqcCustomLookAndFeelPainter::PaintArrowButton(ACanvas, R, AState, ADirection, AFramed);
}

void TqcWinXPLookAndFeelPainter::PaintArrowButtonFrame(TqcCanvas *ACanvas,
                                                       const TRect &R,
                                                       TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        DrawPart(theme, ACanvas, 1, ElementStateToPushButtonState(AState), R);
        return;
    }
    TqcCustomLookAndFeelPainter::PaintArrowButtonFrame(ACanvas, R, AState);
}

// The themed width of 1 matches PaintControlBorder, which lets a ring just one pixel wide show.
Integer TqcWinXPLookAndFeelPainter::GetBorderWidth() const
{
    return OpenThemeForType(totListView) != nullptr
               ? 1
               : TqcStandardLookAndFeelPainter::GetBorderWidth();
}

void TqcWinXPLookAndFeelPainter::PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const
{
    HTHEME theme = OpenThemeForType(totListView);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintControlBorder(ACanvas, R);
        return;
    }
    // Part 5 would fill the whole rectangle, so the inside is cut out of the clip first. For R
    // from (0, 0) to (100, 50) the area from (1, 1) to (99, 49) is kept. PushDC and PopDC bracket
    // the change; without the pop, later drawing inside the control would be clipped away.
    ACanvas->PushDC();
    ACanvas->ExcludeFromClip(RectInflated(R, -1, -1));
    DrawPart(theme, ACanvas, 5, 0, R);
    ACanvas->PopDC();
}

TRect TqcWinXPLookAndFeelPainter::CalcGroupButtonRect(const TRect &R,
                                                      Integer AButtonCount,
                                                      Integer AButtonIndex) const
{
    const TRect r
        = TqcStandardLookAndFeelPainter::CalcGroupButtonRect(R, AButtonCount, AButtonIndex);
    HTHEME theme = OpenThemeForType(totButton);
    // A partly transparent button has see-through pixels at its rim, so it is made one pixel
    // larger on each side to close the gap between grouped buttons. GetButtonGroupBorderSizes
    // makes the matching correction and must use the same test.
    if (theme != nullptr && UxIsThemeBackgroundPartiallyTransparent(theme, 1, 1)) {
        return RectInflated(r, 1, 1);
    }
    return r;
}

// The left inset speaks for all sides, and it is read for the given state, so a theme may answer
// differently for pressed and normal buttons.
Integer TqcWinXPLookAndFeelPainter::GetButtonBorderWidth(TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        return ContentRect100(theme, 1, ElementStateToPushButtonState(AState)).Left;
    }
    return TqcStandardLookAndFeelPainter::GetButtonBorderWidth(cesNormal);
}

// The base colour is returned both when no theme is open and when the theme has no fill colour for
// this state.
TColor TqcWinXPLookAndFeelPainter::GetButtonColor(TqcElementState AState) const
{
    const TColor fallback = TqcStandardLookAndFeelPainter::GetButtonColor(AState);
    if (HTHEME theme = OpenThemeForType(totButton)) {
        return PartColor(
            theme, 1, ElementStateToPushButtonState(AState), FillColorProperty, fallback);
    }
    return fallback;
}

// The focus rectangle is the content area of the button part in state 1, so it stays in one place
// whatever state the button is painted in. The canvas is needed only by the base painter.
TRect TqcWinXPLookAndFeelPainter::CalcButtonFocusRect(TqcCanvas *ACanvas, const TRect &R) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        return ContentRect(theme, 1, 1, R);
    }
    return TqcStandardLookAndFeelPainter::CalcButtonFocusRect(ACanvas, R);
}

TqcBorderSizes TqcWinXPLookAndFeelPainter::GetButtonGroupBorderSizes(Integer AButtonCount,
                                                                     Integer AButtonIndex) const
{
    HTHEME theme = OpenThemeForType(totButton);
    if (theme == nullptr) {
        return TqcStandardLookAndFeelPainter::GetButtonGroupBorderSizes(AButtonCount, AButtonIndex);
    }
    const TRect c = ContentRect100(theme, 1, 1);
    // The content rectangle is measured inside a square of 100, so the far sides are subtracted
    // from 100 to become widths. Content from (3, 3) to (97, 96) gives 3, 3, 3 and 4.
    TqcBorderSizes sizes{c.Left, c.Top, 100 - c.Right, 100 - c.Bottom};
    if (UxIsThemeBackgroundPartiallyTransparent(theme, 1, 1)) {
        // The offset lowers all four widths by one, because CalcGroupButtonRect has moved the
        // edges out by one pixel in the same case. Widths of 3, 3, 3 and 4 become 2, 2, 2 and 3,
        // measured from the original rectangle.
        sizes = RectOffsetXY(sizes, -1, -1);
    }
    return sizes;
}

// The symbol takes the theme's text colour for the state, so arrows and captions look alike.
// ADefaultColor only shapes the fallback, and a theme that defines the colour overrides it.
// PaintNavButtonBody relies on this for its arrow.
TColor TqcWinXPLookAndFeelPainter::GetButtonSymbolColor(TqcElementState AState,
                                                        TColor ADefaultColor) const
{
    const TColor fallback
        = TqcStandardLookAndFeelPainter::GetButtonSymbolColor(AState, ADefaultColor);
    if (HTHEME theme = OpenThemeForType(totButton)) {
        return PartColor(
            theme, 1, ElementStateToPushButtonState(AState), TextColorProperty, fallback);
    }
    return fallback;
}

void TqcWinXPLookAndFeelPainter::PaintButton(TqcCanvas *ACanvas,
                                             const TRect &R,
                                             const QString &ACaption,
                                             TqcElementState AState,
                                             bool AFramed,
                                             TColor AColor,
                                             TColor ATextColor,
                                             bool AWordWrap,
                                             bool AIsToolButton) const
{
    HTHEME theme = OpenThemeForType(AIsToolButton ? totToolBar : totButton);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintButton(
            ACanvas, R, ACaption, AState, AFramed, AColor, ATextColor, AWordWrap, AIsToolButton);
        return;
    }
    const Integer state = ElementStateToPushButtonState(AState);
    DrawPart(theme, ACanvas, 1, state, R);
    // DT_SINGLELINE is needed for DT_VCENTER to work. DT_NOPREFIX is not set, so an ampersand in
    // the caption marks a mnemonic instead of being printed. The theme chooses the text colour for
    // the state; ATextColor is not used here.
    if (!ACaption.isEmpty()) {
        UxDrawThemeTextW(theme,
                         ACanvas->GetHandle(),
                         1,
                         state,
                         ACaption,
                         -1,
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                         0,
                         &R);
    }
}

void TqcWinXPLookAndFeelPainter::PaintExpandButton(TqcCanvas *ACanvas,
                                                   const TRect &R,
                                                   bool AExpanded,
                                                   TColor AColor) const
{
    HTHEME theme = OpenThemeForType(totTreeView);
    if (theme == nullptr) {
        TqcStandardLookAndFeelPainter::PaintExpandButton(ACanvas, R, AExpanded, AColor);
        return;
    }
    DrawPart(theme, ACanvas, 2, AExpanded ? 2 : 1, R);
    // The button is taken out of the clip after it is drawn, so a row background painted later
    // cannot cover it. The exclusion stays on the canvas after the return, and a caller that wants
    // to draw there again has to restore the clip. The unthemed path does not add it here.
    ACanvas->ExcludeFromClip(R);
}

void TqcWinXPLookAndFeelPainter::PaintGroupExpandButton(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        bool AExpanded,
                                                        TqcElementState AState) const
{
    if (HTHEME theme = OpenThemeForType(totExplorerBar)) {
        // The part number carries the expanded state, 6 for open and 7 for closed, while
        // HeaderState supplies the look for hover or press. GetGroupExpandButtonSize and
        // HitTestGroupExpandButton use part 7 for both cases and so rely on the two having the
        // same shape.
        DrawPart(theme, ACanvas, AExpanded ? 6 : 7, HeaderState(AState), R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintGroupExpandButton(ACanvas, R, AExpanded, AState);
}

void TqcWinXPLookAndFeelPainter::PaintSmallExpandButton(TqcCanvas *ACanvas,
                                                        const TRect &R,
                                                        bool AExpanded,
                                                        TColor ABorderColor,
                                                        TColor AFillColor) const
{
    // The themed form is the ordinary expand button, including its lasting change to the clip.
    // Both colours are dropped, since the theme brings its own.
    if (OpenThemeForType(totTreeView) != nullptr) {
        PaintExpandButton(ACanvas, R, AExpanded, clDefault);
        return;
    }
    // The classic box takes the fill colour as its frame and leaves its inside as it is; with
    // no fill colour given the frame keeps the border colour rather than the current brush.
    const TColor frame = AFillColor == clDefault ? ABorderColor : AFillColor;
    TqcStandardLookAndFeelPainter::PaintSmallExpandButton(ACanvas, R, AExpanded, frame, clDefault);
}

Integer TqcWinXPLookAndFeelPainter::GetExpandButtonSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totTreeView);
    if (theme != nullptr && PartSize(theme, 2, 1, SizeDraw, size)) {
        // Only the width is returned, so callers treat the button as a square.
        return size.cx;
    }
    return TqcStandardLookAndFeelPainter::GetExpandButtonSize();
}

Integer TqcWinXPLookAndFeelPainter::GetGroupExpandButtonSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totExplorerBar);
    if (theme != nullptr && PartSize(theme, 7, 1, SizeTrue, size)) {
        return size.cx;
    }
    return TqcStandardLookAndFeelPainter::GetGroupExpandButtonSize();
}

// The test for the tree view theme mirrors the one in PaintSmallExpandButton, so the small button
// is measured as the ordinary one exactly when it is drawn as such.
Integer TqcWinXPLookAndFeelPainter::GetSmallExpandButtonSize() const
{
    return OpenThemeForType(totTreeView) != nullptr
               ? GetExpandButtonSize()
               : TqcStandardLookAndFeelPainter::GetSmallExpandButtonSize();
}

// The hit area is the real outline of the themed button, so a point in a corner of R outside a
// rounded shape does not count. If the theme cannot supply a region, the base painter decides.
bool TqcWinXPLookAndFeelPainter::HitTestGroupExpandButton(const TRect &R, const TPoint &P) const
{
    HRGN region = nullptr;
    HTHEME theme = OpenThemeForType(totExplorerBar);
    if (theme != nullptr && UxGetThemeBackgroundRegion(theme, nullptr, 7, 1, &R, &region) == S_OK
        && region != nullptr) {
        const bool inside = PtInRegion(region, P.X, P.Y) != 0;
        // The theme API hands ownership of the region to the caller. It has to be deleted after
        // the point test and before the return, or each mouse check would leak a GDI object.
        DeleteObject(region);
        return inside;
    }
    return TqcStandardLookAndFeelPainter::HitTestGroupExpandButton(R, P);
}

// The width is 0 with a theme because the box belongs to the part drawn by PaintCheckMark, and
// PaintCheckFrame then paints nothing. A width above 0 would reserve room for a frame that does
// not appear.
Integer TqcWinXPLookAndFeelPainter::GetCheckFrameWidth() const
{
    return OpenThemeForType(totButton) != nullptr
               ? 0
               : TqcStandardLookAndFeelPainter::GetCheckFrameWidth();
}

TSize TqcWinXPLookAndFeelPainter::GetCheckButtonSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totButton);
    if (theme != nullptr && PartSize(theme, 3, 5, SizeTrue, size)) {
        return size;
    }
    return TqcStandardLookAndFeelPainter::GetCheckButtonSize();
}

void TqcWinXPLookAndFeelPainter::PaintCheckMark(
    TqcCanvas *ACanvas, const TRect &R, TqcElementState AState, bool AChecked, TColor AColor) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        // CheckState folds the element state and the checked flag into one theme state, so box and
        // mark are painted in a single step. AColor is left to the base painter.
        DrawPart(theme, ACanvas, 3, CheckState(AState, AChecked), R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintCheckMark(ACanvas, R, AState, AChecked, AColor);
}

void TqcWinXPLookAndFeelPainter::PaintCheckFrame(TqcCanvas *ACanvas,
                                                 const TRect &R,
                                                 TqcElementState AState) const
{
    if (OpenThemeForType(totButton) == nullptr) {
        TqcStandardLookAndFeelPainter::PaintCheckFrame(ACanvas, R, AState);
    }
}

// X and Y give the top left corner, and the rectangle is built from GetRadioButtonSize, so the
// glyph is drawn at its own size and not stretched. The highlight, background and focus arguments
// have no effect in the themed case.
void TqcWinXPLookAndFeelPainter::PaintRadioButton(TqcCanvas *ACanvas,
                                                  Integer X,
                                                  Integer Y,
                                                  TqcElementState AState,
                                                  bool AChecked,
                                                  bool AHighlight,
                                                  TColor ABackgroundColor,
                                                  bool AFocused) const
{
    if (HTHEME theme = OpenThemeForType(totButton)) {
        const TSize size = GetRadioButtonSize();
        DrawPart(theme, ACanvas, 2, CheckState(AState, AChecked), {X, Y, X + size.cx, Y + size.cy});
        return;
    }
    TqcStandardLookAndFeelPainter::PaintRadioButton(
        ACanvas, X, Y, AState, AChecked, AHighlight, ABackgroundColor, AFocused);
}

TSize TqcWinXPLookAndFeelPainter::GetRadioButtonSize() const
{
    TSize size;
    HTHEME theme = OpenThemeForType(totButton);
    if (theme != nullptr && PartSize(theme, 2, 1, SizeTrue, size)) {
        return size;
    }
    return TqcStandardLookAndFeelPainter::GetRadioButtonSize();
}

// The answer is never below 8. That value is returned alone when no theme is open or the theme
// gives no minimum size.
Integer TqcWinXPLookAndFeelPainter::GetScrollBarMinThumbSize(bool AVertical) const
{
    constexpr Integer least = 8;
    HTHEME theme = OpenThemeForType(totScrollBar);
    const Integer part = AVertical ? 8 : 9;
    TSize min;
    if (theme == nullptr || !PartSize(theme, part, 1, SizeMin, min)) {
        return least;
    }
    TSize size;
    // Without a true size the theme's minimum is all there is to go on, still held at 8 or more.
    if (!PartSize(theme, part, 1, SizeTrue, size)) {
        return std::max(least, AVertical ? min.cy : min.cx);
    }
    // Four pixels are added to the true size along the bar to leave a margin. For a vertical bar
    // with a minimum of 6 and a true size of 9 the result is max(6, 13) = 13; with 3 and 2 it is
    // max(3, 6) = 6, which the last line raises to 8.
    const Integer result
        = AVertical ? std::max(min.cy, size.cy + 4) : std::max(min.cx, size.cx + 4);
    return std::max(least, result);
}

void TqcWinXPLookAndFeelPainter::PaintScrollBarPart(TqcCanvas *ACanvas,
                                                    bool AHorizontal,
                                                    const TRect &R,
                                                    TqcScrollBarPart APart,
                                                    TqcElementState AState) const
{
    // An empty rectangle is normal when a bar is too short for all its pieces, and it ends the
    // call before a theme is looked up.
    if (R.IsEmpty()) {
        return;
    }
    HTHEME theme = OpenThemeForType(totScrollBar);
    // Values outside the range from sbpLineUp to sbpPageDown go to the base painter. The check
    // also protects the default branch below, which would otherwise paint them as track.
    if (theme == nullptr || APart < sbpLineUp || APart > sbpPageDown) {
        TqcStandardLookAndFeelPainter::PaintScrollBarPart(ACanvas, AHorizontal, R, APart, AState);
        return;
    }
    switch (APart) {
    case sbpLineUp:
    case sbpLineDown:
        PaintArrowButton(ACanvas, R, AState, GetScrollBarArrowDirection(AHorizontal, APart), true);
        break;
    case sbpThumbnail:
        // The thumb takes two steps: the body in its current state, then a second part in state 0
        // over the same rectangle. The order matters, as the body would cover the second part.
        DrawPart(theme, ACanvas, AHorizontal ? 2 : 3, SimpleState(AState), R);
        DrawPart(theme, ACanvas, AHorizontal ? 8 : 9, 0, R);
        break;
    default: {
        // The track piece depends on side and orientation: page up gives 4 or 6, and the remaining
        // case gives 5 or 7, with the lower number for a horizontal bar.
        const Integer track = APart == sbpPageUp ? (AHorizontal ? 4 : 6) : (AHorizontal ? 5 : 7);
        DrawPart(theme, ACanvas, track, SimpleState(AState), R);
        break;
    }
    }
}

void TqcWinXPLookAndFeelPainter::PaintSizeGrip(TqcCanvas *ACanvas,
                                               const TRect &R,
                                               TColor ABackgroundColor) const
{
    if (HTHEME theme = OpenThemeForType(totScrollBar)) {
        // The background goes down first, because the grip leaves pixels unpainted where it is
        // transparent and old content would show through.
        ACanvas->FillRectWithColor(R, ABackgroundColor);
        DrawPart(theme, ACanvas, 10, 1, R);
        return;
    }
    TqcStandardLookAndFeelPainter::PaintSizeGrip(ACanvas, R, clDefault);
}
