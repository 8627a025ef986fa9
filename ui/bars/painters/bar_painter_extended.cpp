// The plain look of the extended items: spin buttons, progress bars, in-place sub items, statics
// and separator items.

#include "platform/win/arithmetic.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"

#include <algorithm>

namespace {

// Text is measured with the canvas's font, so it must be drawn with that font selected, not
// with whatever the bare context holds (the bold stock font on a fresh one).
HDC ParamsTextDC(const TqxBarItemControlDrawParams &AParams)
{
    // An explicit target canvas takes precedence over the control's own one. With neither present
    // the result is null.
    if (AParams.TargetCanvas != nullptr) {
        return AParams.TargetCanvas->DrawingHandle();
    }
    TCanvas *canvas = AParams.Control != nullptr ? AParams.Control->GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->DrawingHandle() : nullptr;
}

// Null when the parameters carry no control, so callers that read from the window must test for
// it.
TCustomqxBarControl *ParamsWindow(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
}

/// Alignment codes of the caption drawing: 0 left, 1 centred, 2 right.
Integer AlignmentCode(TAlignment AAlignment)
{
    switch (AAlignment) {
    case taLeftJustify:
        return 0;
    case taRightJustify:
        return 2;
    case taCenter:
        break;
    }
    // Centred is also the answer for a value outside the three enumerators.
    return 1;
}

// Takes off the thickness of one single-line edge, so that a second edge can be drawn directly
// inside the first.
void Shrink(TRect &ARect)
{
    ARect.Left += 1;
    ARect.Top += 1;
    ARect.Right -= 1;
    ARect.Bottom -= 1;
}

void FillSolid(HDC DC, const TRect &ARect, COLORREF AColor)
{
    // The brush lives only for this call: FillRect does not keep it, and leaving out the deletion
    // would leak a GDI object on every paint.
    HBRUSH brush = CreateSolidBrush(AColor);
    FillRect(DC, &ARect, brush);
    DeleteObject(brush);
}

} // namespace

// Gives the number of pixels to fill, from 0 to AExtent. Positions outside the range count as its
// nearer end.
Integer ProgressFilledLength(Integer AExtent, Integer APosition, Integer AMin, Integer AMax)
{
    // An empty or reversed range shows nothing. The test also keeps the division below from
    // dividing by zero and gives std::clamp the ordered bounds it requires.
    if (AMax <= AMin || AExtent <= 0) {
        return 0;
    }
    const Integer position = std::clamp(APosition, AMin, AMax);
    // 64-bit differences: the range may span the whole 32-bit scale. The share is rounded as
    // MulDiv rounds it, halves away from zero; unsigned, twice the product still fits.
    const quint64 done = quint64(qint64(position) - AMin);
    const quint64 range = quint64(qint64(AMax) - AMin);
    const quint64 product = quint64(AExtent) * done;
    // Adding the range before dividing by twice the range rounds to the nearest pixel. An extent
    // of 5 at position 1 of 0 to 2 gives (10 + 2) / 4 = 3, so the exact 2.5 goes up.
    return Integer((2 * product + range) / (2 * range));
}

// --- spin buttons ---

void TqxBarPainter::DrawSpinArrow(const TqxBarItemControlDrawParams &AParams,
                                  TSize AArrowSize,
                                  TPoint APosition,
                                  Integer AButtonIndex) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr || AArrowSize.cx <= 0) {
        return;
    }
    // A disabled arrow is embossed: a highlight copy one pixel down and to the right, then the
    // shadow-coloured arrow over it. In the reverse order the highlight would cover part of the
    // arrow.
    if (!AParams.IsEnabled) {
        FillSpinArrow(dc,
                      AArrowSize,
                      TPoint{APosition.X + 1, APosition.Y + 1},
                      AButtonIndex,
                      GetSysColor(COLOR_BTNHIGHLIGHT));
        FillSpinArrow(dc, AArrowSize, APosition, AButtonIndex, GetSysColor(COLOR_BTNSHADOW));
    } else {
        FillSpinArrow(dc, AArrowSize, APosition, AButtonIndex, GetSysColor(COLOR_BTNTEXT));
    }
}

// Returns the starting point of the arrow, centred vertically and set in from the left by the
// arrow's height, which matches the two heights that GetSpinButtonsWidth reserves beside it.
TPoint TqxBarPainter::CalcSpinArrowPos(TSize AArrowSize,
                                       const TRect &AButtonRect,
                                       Integer AButtonIndex) const
{
    TPoint point{AButtonRect.Left + AArrowSize.cy,
                 (AButtonRect.Top + AButtonRect.Bottom - AArrowSize.cy) / 2};
    // For index 3 the point is the arrow's last row instead of its first. With an arrow 4 high in
    // a button from 0 to 20 the row is 8, and 11 for index 3.
    if (AButtonIndex == 3) {
        point.Y += AArrowSize.cy - 1;
    }
    return point;
}

// Cuts ARect off at the outer left edge of the buttons: the button rectangle lies inside its
// margins, so the left margin is taken off as well.
void TqxBarPainter::CalcSpinButtonsOffset(const TRect &AUpperButtonRect, TRect &ARect) const
{
    ARect.Right = AUpperButtonRect.Left - GetSpinButtonMargins().Left;
}

TSize TqxBarPainter::CalcSpinArrowSize(Integer AButtonHeight) const
{
    // The height passed in is that of both buttons together, hence the first halving. A height of
    // 20 gives an arrow 4 high and 7 wide, the odd width that rows of 1, 3, 5 and 7 pixels need.
    // Below a height of 8 both sizes are zero and DrawSpinArrow draws nothing.
    const Integer a = std::max((AButtonHeight / 2 - 2) / 2, 0);
    return TSize{std::max(2 * a - 1, 0), a};
}

// AWhich 1 gives the upper button, any other value the lower one. Both calls run the same width
// test before splitting, so for the same item and edit width the two buttons appear or vanish
// together.
TRect TqxBarPainter::CalcSpinButtonRect(Integer APaintKind,
                                        const TRect &ARect,
                                        Integer AEditWidth,
                                        Integer AWhich) const
{
    const TRect margins = GetSpinButtonMargins();
    TRect rect = ARect;
    // GetSpinButtonsWidth has already subtracted the margins, so they cancel out here and the test
    // below works with the outer width.
    rect.Left = rect.Right - GetSpinButtonsWidth(APaintKind, ARect) - margins.Left - margins.Right;
    // The buttons are dropped when they would take half of the edit or more. An item 20 high needs
    // 19 pixels, so an edit of 38 loses them and one of 39 keeps them. The empty rectangle left at
    // the right edge marks the dropped state.
    if (2 * (rect.Right - rect.Left) >= AEditWidth) {
        rect.Left = rect.Right;
        return rect;
    }
    rect.Left += margins.Left;
    rect.Top += margins.Top;
    rect.Right -= margins.Right;
    rect.Bottom -= margins.Bottom;
    // Both halves use the same middle line, so they meet without a gap or an overlap. From 0 to 21
    // the line is at 10 and the lower button gets the odd pixel.
    const Integer middle = (rect.Top + rect.Bottom) / 2;
    if (AWhich == 1) {
        rect.Bottom = middle;
    } else {
        rect.Top = middle;
    }
    return rect;
}

void TqxBarPainter::CalcSpinEditParts(const TqxBarItemControlDrawParams &AParams,
                                      TRect *AParts,
                                      const TRect &AItemRect,
                                      Integer AEditWidth) const
{
    // The control's own paint type: its parts are laid out before it draws.
    const Integer kind
        = AParams.Control != nullptr ? AParams.Control->GetPaintType() : AParams.PaintKind;
    // The upper button takes the drop-down slot and the lower one the second-button slot, so code
    // that reads the parts of a spin edit must expect these meanings.
    AParts[epDropDown] = CalcSpinButtonRect(kind, AItemRect, AEditWidth, 1);
    AParts[epSecondButton] = CalcSpinButtonRect(kind, AItemRect, AEditWidth, 2);
    // Only the right side of the text part is changed, so the caller must have filled in that part
    // beforehand. When the buttons are dropped the text keeps its full width.
    if (AParts[epDropDown].Width() > 0) {
        AParts[epText].Right
            = AParts[epDropDown].Left - GetEditBorders().Right - GetSpinButtonMargins().Left;
    }
}

Integer TqxBarPainter::GetSpinButtonsWidth(Integer APaintKind, const TRect &ARect) const
{
    Q_UNUSED(APaintKind)
    const TSize arrow = CalcSpinArrowSize(ARect.Height());
    const TRect margins = GetSpinButtonMargins();
    // The arrow's width plus its height on either side, and 4 more pixels. An arrow of 7 by 4
    // gives 7 + 8 + 4 = 19, less the margins that CalcSpinButtonRect adds back.
    return arrow.cx + 2 * arrow.cy - margins.Left - margins.Right + 4;
}

// The tests run by priority: disabled is 4 whatever the mouse does, a held button is 3 even while
// hot, a hot one is 2 and the rest are 1.
Integer TqxBarPainter::GetSpinButtonState(const TqxBarItemControlDrawParams &AParams,
                                          const TqxBarSpinEditDrawParams &ASpin,
                                          Integer AButtonIndex) const
{
    if (!AParams.IsEnabled) {
        return 4;
    }
    if (ASpin.ActiveButton == AButtonIndex) {
        return 3;
    }
    return AParams.HotPart == AButtonIndex ? 2 : 1;
}

void TqxBarPainter::DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                                   const TqxBarSpinEditDrawParams &ASpin,
                                   const TRect &AButtonRect,
                                   Integer AButtonIndex) const
{
    HDC dc = ParamsDC(AParams);
    // A dropped button has an empty rectangle and is skipped here, so callers can pass both parts
    // without testing them.
    if (dc == nullptr || AButtonRect.IsEmpty()) {
        return;
    }
    const bool active = ASpin.ActiveButton == AButtonIndex;
    // The face of the look's small edit buttons, pressed while the button is held.
    TRect face = AButtonRect;
    // The pressed flag comes from this button's own state and not from IsPressedLook, so holding
    // one button leaves the other raised. Selection still applies to both.
    DrawEditFrame(AParams.Control, dc, active, AParams.IsDrawnSelected, AParams.IsEnabled, face);
    TPoint position = CalcSpinArrowPos(ASpin.ArrowSize, AButtonRect, AButtonIndex);
    // The arrow moves one pixel down and to the right with the pressed face. ASpin.ArrowSize is
    // used as given, so the caller must have calculated it.
    if (active) {
        position.X += 1;
        position.Y += 1;
    }
    DrawSpinArrow(AParams, ASpin.ArrowSize, position, AButtonIndex);
}

void TqxBarPainter::FillSpinEditBackground(const TqxBarItemControlDrawParams &AParams,
                                           const TRect &ARect) const
{
    FillItemBackground(AParams.Control, ParamsDC(AParams), false, nullptr, ARect);
}

// --- progress bars ---

TColor TqxBarPainter::GetProgressBarColor() const
{
    return TColor(GetSysColor(COLOR_HIGHLIGHT));
}

Integer TqxBarPainter::GetProgressExtraWidth(const TqxBarItemControlDrawParams &AParams) const
{
    Q_UNUSED(AParams)
    return 0;
}

// Paints the whole background first and then the filled share of the content rectangle over it.
// The caller supplies the colour, so GetProgressBarColor is not consulted here.
void TqxBarPainter::DrawProgressBar(const TqxBarItemControlDrawParams &AParams,
                                    const TqxBarProgressControlDrawParams &AProgress,
                                    const TRect &ARect,
                                    TColor AColor) const
{
    FillProgressBackground(AParams, ARect);
    const TRect area = GetProgressContentRect(AParams, ARect);
    const bool vertical = AParams.PaintKind == 2;
    TRect done = area;
    const Integer extent = vertical ? area.Height() : area.Width();
    const Integer filled
        = ProgressFilledLength(extent, AProgress.Position, AProgress.Min, AProgress.Max);
    // A vertical bar grows from the top downwards, a horizontal one from left to right.
    if (vertical) {
        done.Bottom = done.Top + filled;
    } else {
        done.Right = done.Left + filled;
    }
    // Leaving before the brush is created means that an empty bar has nothing to release.
    if (filled <= 0) {
        return;
    }
    // CreateSolidBrush needs a real RGB value, while AColor may be a system colour constant, so it
    // is resolved first.
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    if (AProgress.Smooth) {
        FillProgressSolid(AParams, done, brush);
    } else {
        DrawProgressSteps(AParams, done, brush);
    }
    // The fill helpers only borrow the brush, and this is the one place where it is deleted. An
    // early return added above must delete it too.
    DeleteObject(brush);
}

void TqxBarPainter::FillProgressBackground(const TqxBarItemControlDrawParams &AParams,
                                           const TRect &ARect) const
{
    FillItemBackground(AParams.Control, ParamsDC(AParams), false, nullptr, ARect);
}

// ARect is the filled part, not the whole bar. It is cut into blocks two thirds as long as the bar
// is thick, with gaps of two pixels. At a thickness of 20 and a filled length of 40 the blocks run
// from 0 to 13, 15 to 28 and 30 to 40.
void TqxBarPainter::DrawProgressSteps(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect,
                                      HBRUSH ABrush) const
{
    const bool vertical = AParams.PaintKind == 2;
    const Integer thickness = vertical ? ARect.Width() : ARect.Height();
    // A bar thinner than two pixels still advances by one pixel per step.
    const Integer step = std::max(MulDiv(thickness, 2, 3), 1);
    constexpr Integer Gap = 2;
    const Integer end = vertical ? ARect.Bottom : ARect.Right;
    for (Integer start = vertical ? ARect.Top : ARect.Left; start < end; start += step + Gap) {
        TRect block = ARect;
        if (vertical) {
            block.Top = start;
            // The last block is cut at the end of the filled part, so the bar never shows more
            // progress than was calculated.
            block.Bottom = std::min(start + step, end);
        } else {
            block.Left = start;
            block.Right = std::min(start + step, end);
        }
        FillProgressStep(AParams, block, ABrush);
    }
}

void TqxBarPainter::FillProgressSolid(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect,
                                      HBRUSH ABrush) const
{
    if (HDC dc = ParamsDC(AParams)) {
        FillRect(dc, &ARect, ABrush);
    }
}

// Blocks of a stepped bar pass through here, so a change in this method leaves smooth bars alone,
// while a change in FillProgressSolid reaches both kinds.
void TqxBarPainter::FillProgressStep(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect,
                                     HBRUSH ABrush) const
{
    FillProgressSolid(AParams, ARect, ABrush);
}

// --- in-place sub items ---

HBRUSH TqxBarPainter::GetInPlaceSubItemBrush() const
{
    // This is a brush shared by the system, so callers must not delete it.
    return GetSysColorBrush(COLOR_BTNSHADOW);
}

Integer TqxBarPainter::GetInPlaceSubItemIndent(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    return window != nullptr ? window->TextSize() : 0;
}

bool TqxBarPainter::IsInPlaceSubItemSelected(const TqxBarItemControlDrawParams &AParams) const
{
    return AParams.IsDrawnSelected;
}

bool TqxBarPainter::IsInPlaceSubItemFlat(const TqxBarItemControlDrawParams &AParams) const
{
    Q_UNUSED(AParams)
    return true;
}

void TqxBarPainter::DrawInPlaceSubItemArrow(const TqxBarItemControlDrawParams &AParams,
                                            const TqxBarInPlaceSubItemControlDrawParams &AInPlace,
                                            Integer ADirection,
                                            const TRect &ARect) const
{
    TRect rect = ARect;
    // The arrow is placed from the right edge alone, in a column TextIndent wide, so the gap that
    // DrawInPlaceSubItem adds on the left does not move it.
    rect.Left = ARect.Right - AInPlace.TextIndent;
    // The collapsed arrow starts further right by the arrow's size, while the expanded one uses
    // the full column.
    if (!AInPlace.Expanded) {
        rect.Left += ButtonLikeParams(AParams).ArrowSize.cy;
    }
    DrawArrowOfSize(ParamsDC(AParams),
                    rect,
                    ADirection,
                    ButtonLikeParams(AParams).ArrowSize.cy,
                    {.Highlighted = IsInPlaceSubItemFlat(AParams),
                     .Flat = IsFlat(),
                     .Color = GetArrowColor(AParams)});
}

// Changes the caller's rectangle: the bottom row is painted as ordinary item background and then
// cut off, so the text and the arrow are laid out in the coloured part above it.
void TqxBarPainter::DrawInPlaceSubItemBackground(const TqxBarItemControlDrawParams &AParams,
                                                 TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    TCustomqxBarControl *window = ParamsWindow(AParams);
    TRect bottom = ARect;
    bottom.Top = bottom.Bottom - 1;
    FillItemBackground(AParams.Control, dc, false, nullptr, bottom);
    ARect.Bottom -= 1;
    const bool selected = IsInPlaceSubItemSelected(AParams);
    // The highlight brush needs a window, so a selected item without one is filled with the
    // unselected brush and still gets its frame below.
    HBRUSH brush
        = selected && window != nullptr ? GetHighlightBrush(window) : GetInPlaceSubItemBrush();
    FillItemBackground(AParams.Control, dc, true, brush, ARect);
    // The frame follows the fill, which covers the same rectangle and would otherwise erase it.
    if (selected) {
        FrameSelectedRect(dc, ARect);
    }
}

void TqxBarPainter::DrawInPlaceSubItem(const TqxBarItemControlDrawParams &AParams,
                                       const TqxBarInPlaceSubItemControlDrawParams &AInPlace,
                                       const TRect &ARect) const
{
    TRect rect = ARect;
    DrawInPlaceSubItemBackground(AParams, rect);
    rect.Left += GetInPlaceSubItemGap();
    // Selected is passed as true whatever the item's state, and the real selection travels in
    // Flat. Swapping the two would change the caption of unselected items.
    DrawItemText(AParams.Control,
                 ParamsTextDC(AParams),
                 AParams.CaptionText,
                 rect,
                 0,
                 {.Selected = true, .Flat = IsInPlaceSubItemSelected(AParams)},
                 DT_SINGLELINE);
    // A disabled item shows its caption without an arrow. The direction is 1 when expanded and 3
    // when collapsed.
    if (AParams.IsEnabled) {
        DrawInPlaceSubItemArrow(AParams, AInPlace, AInPlace.Expanded ? 1 : 3, rect);
    }
}

// --- statics and separators ---

void TqxBarPainter::FillStaticBackground(const TqxBarItemControlDrawParams &AParams,
                                         const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    // A colour set in the view parameters wins over the item background, and may itself be a
    // system constant that has to be resolved to RGB.
    if (StaticHasOwnBrush(AParams)) {
        FillSolid(dc, ARect, COLORREF(ColorToRGB(AParams.ViewParams.Color)));
    } else {
        FillItemBackground(AParams.Control, dc, false, nullptr, ARect);
    }
}

// Draws the border and shrinks ARect to the space inside it, so the caller can paint its content
// in what is left. Without a border ARect stays as it was.
void TqxBarPainter::DrawStaticBorder(const TqxBarItemControlDrawParams &AParams,
                                     const TqxBarStaticLikeControlDrawParams &AStatic,
                                     TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    UINT edge = 0;
    switch (AStatic.BorderStyle) {
    case sbsNone:
        return;
    case sbsLowered:
        edge = BDR_SUNKENOUTER;
        break;
    case sbsRaised:
        edge = BDR_RAISEDINNER;
        break;
    case sbsEtched:
        edge = EDGE_ETCHED;
        break;
    // A bump is a raised edge with a sunken one directly inside it. It takes off two pixels per
    // side by itself and returns early, so BorderWidths is not subtracted a second time.
    case sbsBump: {
        TRect rect = ARect;
        DrawEdge(dc, &rect, BDR_RAISEDINNER, BF_RECT);
        Shrink(ARect);
        rect = ARect;
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT);
        Shrink(ARect);
        return;
    }
    }
    TRect rect = ARect;
    DrawEdge(dc, &rect, edge, BF_RECT);
    // For the single DrawEdge styles the widths come from the parameters, so they have to agree
    // with GetStaticBorderSize or the content would overlap the border or leave a gap.
    ARect.Left += AStatic.BorderWidths.Left;
    ARect.Top += AStatic.BorderWidths.Top;
    ARect.Right -= AStatic.BorderWidths.Right;
    ARect.Bottom -= AStatic.BorderWidths.Bottom;
}

// Paints the background, then the icon, then the text, each part depending on the bits of
// ContentParts: 1 for the icon and 2 for the text. PaintKind 1 is the menu layout and 2 the
// vertical bar, where the icon stands above the caption.
void TqxBarPainter::DrawStaticItem(const TqxBarItemControlDrawParams &AParams,
                                   const TqxBarStaticLikeControlDrawParams &AStatic,
                                   const TRect &ARect) const
{
    FillStaticBackground(AParams, ARect);
    HDC dc = ParamsTextDC(AParams);
    TCustomqxBarControl *window = ParamsWindow(AParams);
    const bool inMenu = AParams.PaintKind == 1;
    const bool vertical = AParams.PaintKind == 2;
    const bool hasIcon = (AParams.ContentParts & 1) != 0;
    const bool hasText = (AParams.ContentParts & 2) != 0;
    const Integer textSize = window != nullptr ? window->TextSize() : 0;
    const Integer iconColumn = GetGlyphAreaWidth(window);
    if (hasIcon && AParams.Control != nullptr) {
        TRect iconRect = ARect;
        // In a menu the icon goes to the common icon column, unless the item claims the whole
        // rectangle.
        if (inMenu && !AStatic.UseWholeRect) {
            iconRect = GetMenuItemIconRect(ARect, iconColumn);
        } else if (hasText) {
            // Beside a caption the icon is limited to the button size along the bar. Without a
            // caption it keeps the full rectangle.
            if (vertical) {
                iconRect.Bottom = iconRect.Top + AParams.ButtonSize.cy;
            } else {
                iconRect.Right = iconRect.Left + AParams.ButtonSize.cx;
            }
        }
        // In a menu an icon with a caption does not take the whole rectangle, even if UseWholeRect
        // is set.
        const bool whole = inMenu ? AStatic.UseWholeRect && !hasText : AStatic.UseWholeRect;
        DrawControlGlyph(AParams.Control,
                         dc,
                         iconRect,
                         iconRect,
                         AParams.PaintKind,
                         {.UseWholeRect = whole, .Plain = true});
    }
    if (!hasText) {
        return;
    }
    // Left-aligned and centred text starts after the indent. Right-aligned text ignores the indent
    // and only keeps two pixels free at the far end.
    const bool leading = AStatic.Alignment != taRightJustify;
    Integer indent = 0;
    if (!hasIcon) {
        // Text without an icon starts a quarter of the text size in, 5 pixels for a size of 20.
        // Centred text that uses the whole rectangle gets no indent, since an indent on one side
        // would push it off centre.
        indent = AStatic.Alignment == taCenter && AStatic.UseWholeRect ? 0 : textSize / 4;
    } else if (inMenu) {
        // Only left-aligned menu text starts after the icon column; centred text is centred over
        // the full item.
        indent = AStatic.Alignment == taLeftJustify ? GetMenuItemTextIndent(iconColumn) : 0;
    } else {
        // The icon took ButtonSize along the bar, so the text begins two pixels after it.
        indent = (vertical ? AParams.ButtonSize.cy : AParams.ButtonSize.cx) + 2;
    }
    TRect text = ARect;
    if (vertical) {
        if (leading) {
            text.Top += indent;
        } else {
            text.Bottom -= 2;
        }
    } else if (leading) {
        text.Left += indent;
    } else {
        text.Right -= 2;
    }
    DrawItemText(AParams.Control,
                 dc,
                 AParams.CaptionText,
                 text,
                 AlignmentCode(AStatic.Alignment),
                 {.Enabled = AParams.IsEnabled, .Vertical = vertical, .Clip = true},
                 DT_SINGLELINE);
}

// Splits off a strip at each end, paints both as ordinary background and draws the border around
// the middle. On return ARect is the space inside that border, ready for the content.
void TqxBarPainter::DrawStaticItemWithParts(const TqxBarItemControlDrawParams &AParams,
                                            const TqxBarStaticLikeControlDrawParams &AStatic,
                                            TRect &ARect,
                                            const TRect &AIndents) const
{
    HDC dc = ParamsDC(AParams);
    TRect leading = ARect;
    TRect trailing = ARect;
    if (AParams.PaintKind == 2) {
        leading.Bottom = std::min(ARect.Top + AIndents.Top, ARect.Bottom);
        // The first strip is cut to the item and the second may not start before the first ends.
        // Across, a width of 10 with indents 8 and 6 gives strips 0 to 8 and 8 to 10, and an empty
        // middle instead of a reversed one.
        trailing.Top = std::max(ARect.Bottom - AIndents.Bottom, leading.Bottom);
        ARect.Top = leading.Bottom;
        ARect.Bottom = trailing.Top;
    } else {
        leading.Right = std::min(ARect.Left + AIndents.Left, ARect.Right);
        trailing.Left = std::max(ARect.Right - AIndents.Right, leading.Right);
        ARect.Left = leading.Right;
        ARect.Right = trailing.Left;
    }
    // A strip with no indent is empty and needs no fill.
    if (!leading.IsEmpty()) {
        FillItemBackground(AParams.Control, dc, false, nullptr, leading);
    }
    if (!trailing.IsEmpty()) {
        FillItemBackground(AParams.Control, dc, false, nullptr, trailing);
    }
    DrawStaticBorder(AParams, AStatic, ARect);
}

// Both clDefault and clNone mean that no colour was chosen, and the item then shows the bar's
// background.
bool TqxBarPainter::StaticHasOwnBrush(const TqxBarItemControlDrawParams &AParams) const
{
    return AParams.ViewParams.Color != clDefault && AParams.ViewParams.Color != clNone;
}

// The result holds four side widths, not coordinates. They match what DrawStaticBorder paints: one
// pixel for a single edge, two for the etched and bump styles, which consist of two lines.
TRect TqxBarPainter::GetStaticBorderSize(TCustomqxBarControl *ABarWindow,
                                         TqxBarStaticBorderStyle AStyle) const
{
    Q_UNUSED(ABarWindow)
    Integer width = 0;
    switch (AStyle) {
    case sbsNone:
        break;
    case sbsLowered:
    case sbsRaised:
        width = 1;
        break;
    case sbsEtched:
    case sbsBump:
        width = 2;
        break;
    }
    return TRect{width, width, width, width};
}

void TqxBarPainter::DrawSeparatorCaption(const TqxBarItemControlDrawParams &AParams,
                                         const TqxBarStaticLikeControlDrawParams &AStatic,
                                         const TRect &ARect) const
{
    DrawStaticItem(AParams, AStatic, ARect);
}

void TqxBarPainter::DrawSeparatorItem(const TqxBarItemControlDrawParams &AParams,
                                      const TqxBarStaticLikeControlDrawParams &AStatic,
                                      const TRect &ARect) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    TCanvas *canvas = AParams.TargetCanvas != nullptr ? AParams.TargetCanvas
                      : AParams.Control != nullptr    ? AParams.Control->GetCanvas()
                                                      : nullptr;
    // Both the lines and the plain separators draw on a canvas, so without one nothing is painted,
    // not even the caption.
    if (canvas == nullptr) {
        return;
    }
    if (!AParams.CaptionText.isEmpty()) {
        // The caption goes first because it also fills the background, which would wipe out lines
        // drawn earlier.
        DrawSeparatorCaption(AParams, AStatic, ARect);
        const Integer size = GetSeparatorLineSize();
        const auto *separator = dynamic_cast<const TqxBarSeparatorControlDrawParams *>(&AStatic);
        // The first separator in a list has no line at its top. Parameters of another type carry
        // no such flag and count as not first.
        if (separator == nullptr || !separator->IsFirstInList) {
            DrawSeparatorLine(canvas, TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + size});
        }
        DrawSeparatorLine(canvas,
                          TRect{ARect.Left, ARect.Bottom - size, ARect.Right, ARect.Bottom});
        return;
    }
    // The cast is null for a toolbar and also for a missing window, and both go on to the toolbar
    // separator below.
    if (auto *menu = dynamic_cast<TqxBarSubMenuControl *>(window)) {
        // In a menu a separator without a caption looks like the line that starts a new group of
        // items.
        DrawBeginGroupSeparator(menu->MakePaintInfo(), AParams.Control, ARect, canvas);
        return;
    }
    DrawToolbarSeparator(window, canvas->Handle(), false, WindowBarBrush(window), ARect);
}
