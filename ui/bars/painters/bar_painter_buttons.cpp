// Button content: the glyph in its icon column, the caption beside it and the arrow of drop-down
// buttons and sub items, on toolbars and in menus; the split of a drop-down button and the
// pixel offsets of the pressed look.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"

// Leaves the arrow's size to DrawBarArrow. Use DrawArrowOfSize where the size has to match
// ArrowSize, as in menus.
void TqxBarPainter::DrawDropDownArrow(HDC DC,
                                      const TRect &ARect,
                                      Integer ADirection,
                                      const TqxArrowState &AState) const
{
    DrawBarArrow(
        DC, ARect, ADirection, AState.Enabled, AState.Highlighted, AState.Flat, AState.Color);
}

void TqxBarPainter::DrawArrowOfSize(HDC DC,
                                    const TRect &ARect,
                                    Integer ADirection,
                                    Integer ASize,
                                    const TqxArrowState &AState) const
{
    DrawBarArrowOfSize(DC,
                       ARect,
                       ADirection,
                       AState.Enabled,
                       AState.Highlighted,
                       AState.Flat,
                       AState.Color,
                       ASize);
}

TColor TqxBarPainter::GetArrowColor(const TqxBarItemControlDrawParams &AParams) const
{
    // The default colour tells the drawing code that no particular colour is wanted, and the text
    // colours are then not looked up at all.
    if (!ArrowsUseTextColor(AParams)) {
        return clDefault;
    }
    TColor text = clDefault;
    TColor under = clDefault;
    // The state is built from the same fields as for the caption in DrawButtonContent, so arrow
    // and text agree. The second colour is required by the call but dropped.
    GetItemTextColors(AParams.Control,
                      {.Enabled = AParams.IsEnabled,
                       .Selected = ButtonLikeParams(AParams).IsHighlighted,
                       .Flat = ButtonLikeParams(AParams).ArrowInTextColor},
                      text,
                      under);
    return text;
}

// With this answer GetArrowColor yields clDefault, whatever the item's text colour.
bool TqxBarPainter::ArrowsUseTextColor(const TqxBarItemControlDrawParams &) const
{
    return false;
}

void TqxBarPainter::AddArrowSpace(const TqxBarItemControlDrawParams &AParams,
                                  Integer &ALength) const
{
    if (ButtonLikeParams(AParams).IsButtonControl) {
        // A button's arrow part exists only on bars; in menus its menu opens to the side.
        if (AParams.HasDropDown && AParams.PaintKind != 1) {
            // A right indent of 3 and an arrow 11 wide lengthen the button by 14.
            // DrawButtonContent takes the arrow width off again before it places glyph and
            // caption.
            ALength += GetCaptionIndents().Right + ButtonLikeParams(AParams).ArrowSize.cx;
        }
        return;
    }
    // Sub items keep room for their arrow everywhere but on the main menu bar.
    TCustomqxBarControl *window
        = AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
    if (!ButtonLikeParams(AParams).InMainMenu && window != nullptr) {
        // Half the text size is added, 11 for a size of 22. Without a window there is no text size
        // to go by and the length stays unchanged.
        ALength += window->TextSize() / 2;
    }
}

// Divides a drop-down button at the arrow. The caller must set AArrow.Right beforehand, as the
// split is measured back from it: with 60 and an arrow 11 wide, both parts meet at 49.
void TqxBarPainter::CalcButtonParts(const TqxBarItemControlDrawParams &AParams,
                                    TRect &AMain,
                                    TRect &AArrow) const
{
    // For anything without an arrow part both rectangles stay exactly as the caller passed them.
    if (!ButtonLikeParams(AParams).IsButtonControl || !AParams.HasDropDown) {
        return;
    }
    AArrow.Left = AArrow.Right - ButtonLikeParams(AParams).ArrowSize.cx;
    AMain.Right = AArrow.Left;
}

Integer TqxBarPainter::GetSubItemArrowWidth(TqxBarItemControl *AControl) const
{
    TCustomqxBarControl *window = AControl != nullptr ? AControl->BarControl() : nullptr;
    if (window == nullptr) {
        return 0;
    }
    // A font height can be negative, which in GDI means character height, so the sign is removed
    // before halving: -11 gives 5.
    return std::abs(window->Font()->Height()) / 2;
}

bool TqxBarPainter::HighlightsHotButtons(TqxBarItemControl *) const
{
    return false;
}

Integer TqxBarPainter::GetDropDownButtonExtra(TqxBarItemControl *) const
{
    return 0;
}

Integer TqxBarPainter::GetItemGlyphAreaWidth(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window
        = AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
    return GetGlyphAreaWidth(window);
}

// The control's own background brush is used where there is one. Without a control the chain
// through WindowBackgroundBrush ends at the painter's default bar brush.
HBRUSH TqxBarPainter::GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const
{
    return AParams.Control != nullptr ? AParams.Control->GetBackgroundBrush()
                                      : WindowBackgroundBrush(nullptr);
}

bool TqxBarPainter::FillsArrowPart(const TqxBarItemControlDrawParams &AParams) const
{
    // Items not recently used are filled in every look. Otherwise only the flat look fills, and
    // only while the button is open or selected.
    return AParams.IsNonRecent || (IsFlat() && (AParams.IsDroppedDown || AParams.IsDrawnSelected));
}

bool TqxBarPainter::IsArrowHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    const bool menu = AParams.PaintKind == 1;
    if (IsFlat()) {
        // In the flat look an open button on a bar never has a highlighted arrow, while an open
        // one in a menu does. Selection alone counts only with a white button face.
        return (IsButtonFaceWhite() && AParams.IsDrawnSelected && (menu || !AParams.IsDroppedDown))
               || (menu && AParams.IsDroppedDown);
    }
    // Outside the flat look selection plays no part: the arrow lights up for an open menu, and
    // only where the content does not move when pressed.
    return SuppressesPressedOffset() && AParams.IsDroppedDown;
}

// The height is the glyph plus a fixed margin; the second argument has no effect.
// GetButtonWidthForGlyph works the same way with its own margin.
Integer TqxBarPainter::GetButtonHeightForGlyph(Integer AGlyphSize, Integer) const
{
    return AGlyphSize + GetButtonHeightMargin();
}

Integer TqxBarPainter::GetButtonWidthForGlyph(Integer AGlyphSize, Integer) const
{
    return AGlyphSize + GetButtonWidthMargin();
}

void TqxBarPainter::AdjustItemHeight(Integer &) const {}

void TqxBarPainter::AdjustMenuItemWidth(Integer &) const {}

void TqxBarPainter::DrawSunkenEdge(HDC DC, TRect &ARect) const
{
    // DrawEdge works on a copy, and ARect is then made one pixel smaller on each side. The caller
    // goes on with the inner area and does not paint over the edge.
    TRect edge = ARect;
    DrawEdge(DC, &edge, BDR_SUNKENOUTER, BF_RECT);
    ARect = TRect{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
}

// Moves the content right and down by 0 to 2 pixels: none in the flat look, one when down or
// pressed, two when both. Where the pressed offset is suppressed, both together still give one.
void TqxBarPainter::OffsetPressedContent(bool ADown, bool APressed, TRect &ARect) const
{
    if (IsFlat()) {
        return;
    }
    if (ADown || APressed) {
        ARect = RectOffsetXY(ARect, 1, 1);
    }
    if (ADown && APressed && !SuppressesPressedOffset()) {
        ARect = RectOffsetXY(ARect, 1, 1);
    }
}

void TqxBarPainter::OffsetPressedRect(bool APressed, TRect &ARect) const
{
    if (APressed && !IsFlat()) {
        ARect = RectOffsetXY(ARect, 1, 1);
    }
}

void TqxBarPainter::DrawButtonContent(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    HDC dc = AParams.TargetCanvas->DrawingHandle();
    TRect rect = ARect;
    // The edge comes first because it shrinks rect, and glyph, caption and arrow are all placed
    // within what is left.
    if (ButtonLikeParams(AParams).IsLowered) {
        DrawSunkenEdge(dc, rect);
    }
    const bool splitButton = ButtonLikeParams(AParams).IsButtonControl && AParams.HasDropDown;
    if (AParams.PaintKind == 1) {
        DrawMenuButtonContent(AParams, rect);
    } else {
        TRect content = rect;
        if (splitButton) {
            content.Right -= ButtonLikeParams(AParams).ArrowSize.cx;
        }
        TRect background;
        if (AParams.ImageSizeKind == 2) {
            // The background keeps the full area, taken before content is inset and moved, so a
            // pressed button shifts its glyph and caption but not its backdrop. For other image
            // sizes it stays empty.
            background = content;
            content
                = TRect{content.Left + 1, content.Top + 1, content.Right - 1, content.Bottom - 1};
            OffsetPressedContent(ButtonLikeParams(AParams).IsDown,
                                 ButtonLikeParams(AParams).IsPressedOrOpen,
                                 content);
        }
        // While a flat drop-down is open the background spans the arrow part too, so button and
        // arrow appear as one surface.
        if (ButtonLikeParams(AParams).IsFlatDropDownOpen) {
            background = rect;
        }
        TRect image;
        TqxGlyphState glyph{.NoImage = (AParams.ContentParts & qxContentIcon) == 0,
                            .Selected = AParams.IsDrawnSelected,
                            .Down = ButtonLikeParams(AParams).IsDown,
                            .Pressed = ButtonLikeParams(AParams).IsPressedOrOpen,
                            .DroppedDown = AParams.IsDroppedDown,
                            .GrayScaled = ButtonLikeParams(AParams).IsGrayScaled,
                            .IsSplitButton = splitButton};
        // The glyph has to come before the caption, since the image rectangle passed here is what
        // CalcButtonCaptionRect then uses to place the text.
        DrawGlyph(AParams.Control,
                  dc,
                  content,
                  background,
                  image,
                  AParams.PaintKind,
                  AParams.ContentParts,
                  AParams.ImageSizeKind,
                  glyph);
        if ((AParams.ContentParts & qxContentText) != 0) {
            TRect text = content;
            // Alignment starts at zero and is handed to CalcButtonCaptionRect together with the
            // text rectangle; both then go to DrawItemText.
            Integer alignment = 0;
            CalcButtonCaptionRect(AParams, text, alignment, image);
            DrawItemText(AParams.Control,
                         dc,
                         AParams.CaptionText,
                         text,
                         alignment,
                         {.Enabled = AParams.IsEnabled,
                          .Selected = ButtonLikeParams(AParams).IsHighlighted,
                          .Vertical = AParams.PaintKind == 2,
                          .Flat = ButtonLikeParams(AParams).ArrowInTextColor},
                         DT_SINGLELINE);
        }
    }
    // The arrow is drawn last, over the finished content. Items in the main menu get none, which
    // matches AddArrowSpace keeping no room for them there.
    if (AParams.HasDropDown && !ButtonLikeParams(AParams).InMainMenu) {
        if (ButtonLikeParams(AParams).IsButtonControl) {
            DrawDropDownPart(AParams, rect);
        } else {
            DrawSubItemArrow(AParams, rect);
        }
    }
}

// Draws just the caption, for a glyph that has already been placed. Unlike the text in
// DrawButtonContent, one that does not fit ends in an ellipsis.
void TqxBarPainter::DrawButtonCaption(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect,
                                      const TRect &AImageRect) const
{
    if ((AParams.ContentParts & qxContentText) == 0) {
        return;
    }
    TRect text = ARect;
    Integer alignment = 0;
    CalcButtonCaptionRect(AParams, text, alignment, AImageRect);
    DrawItemCaptionText(AParams, text, DT_SINGLELINE | DT_END_ELLIPSIS, alignment);
}

void TqxBarPainter::DrawButtonArrow(const TqxBarItemControlDrawParams &AParams,
                                    const TRect &ARect) const
{
    const bool menu = AParams.PaintKind == 1;
    TRect rect = ARect;
    // The arrow of an open button moves with the pressed look, but on a bar only if its part is
    // wider than 9 pixels: at 9 it stays, at 10 it moves by one. In menus the width does not
    // matter.
    if (!SuppressesPressedOffset() && AParams.IsDroppedDown && (rect.Width() > 9 || menu)) {
        rect = RectOffsetXY(rect, 1, 1);
    }
    HDC dc = AParams.TargetCanvas->Handle();
    // The arrow can be disabled on its own: it looks enabled only if both the item and its
    // drop-down are.
    const TqxArrowState arrow{.Enabled
                              = AParams.IsEnabled && ButtonLikeParams(AParams).IsDropDownEnabled,
                              .Highlighted = IsArrowHighlighted(AParams),
                              .Flat = SuppressesPressedOffset(),
                              .Color = GetArrowColor(AParams)};
    // The menu arrow uses direction 3 and the size from ArrowSize.cy. On bars the direction is 1
    // and no size is passed.
    if (menu) {
        DrawArrowOfSize(dc, rect, 3, ButtonLikeParams(AParams).ArrowSize.cy, arrow);
    } else {
        DrawDropDownArrow(dc, rect, 1, arrow);
    }
}

void TqxBarPainter::DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                              const TRect &ARect,
                                              HBRUSH ABrush) const
{
    TRect rect = ARect;
    if (IsFlat() && AParams.PaintKind != 1) {
        // In the flat look the fill also takes in the pixel column just left of the arrow part.
        rect.Left -= 1;
        // An open flat button on a bar is left alone, so the background already painted behind the
        // whole button is not covered at the arrow.
        if (AParams.IsDroppedDown) {
            return;
        }
    }
    FillItemBackground(
        AParams.Control, AParams.TargetCanvas->Handle(), FillsArrowPart(AParams), ABrush, rect);
}

void TqxBarPainter::DrawDropDownPart(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect) const
{
    TRect arrow = ARect;
    // This is the same cut from the right edge as in CalcButtonParts; the two must agree, or the
    // drawn arrow would leave the part calculated for it.
    arrow.Left = arrow.Right - ButtonLikeParams(AParams).ArrowSize.cx;
    DrawButtonArrowBackground(AParams, arrow, GetDropDownPartBrush(AParams));
    DrawButtonArrow(AParams, arrow);
}

void TqxBarPainter::DrawSubItemArrow(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect) const
{
    const bool menu = AParams.PaintKind == 1;
    TRect rect = ARect;
    if (!menu) {
        // The first argument is false, so an open sub item moves by one pixel at most and never by
        // two.
        OffsetPressedContent(false, AParams.IsDroppedDown, rect);
    }
    const Integer direction = AParams.PaintKind == 0 ? 1 : 3;
    // On bars the arrow is one step smaller than in menus.
    const Integer size = menu ? ButtonLikeParams(AParams).ArrowSize.cy
                              : ButtonLikeParams(AParams).ArrowSize.cy - 1;
    bool highlighted = ButtonLikeParams(AParams).IsHighlighted;
    if (menu) {
        // In a menu the highlight follows the drawn selection instead of IsHighlighted, and looks
        // with flat disabled text do without it.
        highlighted = AParams.IsDrawnSelected && !UsesFlatDisabledText();
    }
    TCustomqxBarControl *window
        = AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
    const Integer textSize = window != nullptr ? window->TextSize() : 0;
    if (menu) {
        // The arrow's column is the text size less the arrow size: with a right edge of 200, a
        // text size of 22 and an arrow of 7 it starts at 185.
        rect.Left = rect.Right + ButtonLikeParams(AParams).ArrowSize.cy - textSize;
    } else {
        // The arrow's column reaches back half a character and half a text line from the far
        // edge: into the room the arrow space added, clear of the button's edge. The character
        // height counts as the negative value a font in points has.
        const Integer charHeight = window != nullptr ? -std::abs(window->Font()->Height()) : 0;
        // Both parts are negative or zero. A font height of -11 and a text size of 22 give -5 - 11
        // = -16, so with a right edge of 80 the column starts at 64. Without a window the result
        // is 0 and the column has no width.
        const Integer start = charHeight / 2 - textSize / 2;
        // On a vertical bar the far edge is the bottom, so the room is measured upwards from
        // there.
        if (AParams.PaintKind == 2) {
            rect.Top = rect.Bottom + start;
        } else {
            rect.Left = rect.Right + start;
        }
    }
    DrawArrowOfSize(AParams.TargetCanvas->Handle(),
                    rect,
                    direction,
                    size,
                    {.Enabled = AParams.IsEnabled,
                     .Highlighted = highlighted,
                     .Flat = IsFlat(),
                     .Color = GetArrowColor(AParams)});
}

void TqxBarPainter::DrawMenuButtonContent(const TqxBarItemControlDrawParams &AParams,
                                          const TRect &ARect) const
{
    // The background covers the whole row and must come before glyph and texts.
    DrawMenuItemBackground(AParams, ARect);
    TCustomqxBarControl *window
        = AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
    const Integer iconWidth = GetGlyphAreaWidth(window);
    const TRect icon = GetMenuItemIconRect(ARect, iconWidth);
    // Only the glyph needs a control. Without one the icon column stays blank, but background and
    // texts are still drawn.
    if (AParams.Control != nullptr) {
        DrawControlGlyph(AParams.Control,
                         AParams.TargetCanvas->Handle(),
                         icon,
                         TRect{},
                         1,
                         {.NoImage = (AParams.ContentParts & qxContentIcon) == 0,
                          .Selected = AParams.IsDrawnSelected,
                          .Down = ButtonLikeParams(AParams).IsDown});
    }
    // The text area is worked out from the full row, not from what the icon leaves over, so
    // GetMenuItemTextRect has to allow for the icon column itself.
    DrawMenuItemTexts(AParams, GetMenuItemTextRect(AParams, ARect));
}
