// Caption texts of item controls: their colours, the embossed disabled look, accelerators of
// rotated captions (drawn by hand, since the platform underlines only horizontal text), and the
// menu form with its shortcut column and wrapped description.

#include "platform/fw/string_list.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_link.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/canvas.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/office11_colors.h"

namespace {

/// Where the accelerator of a rotated caption sits along the text.
struct TVerticalAccel
{
    bool Present = false;
    // Distance from the top of the caption's rectangle down to the accelerator. The alignment
    // offset is already in it, so it is added to the unaligned rectangle.
    Integer Start = 0;
    Integer Width = 0;
};

/// The underline of a rotated caption's accelerator, in the DC's text colour.
void DrawVerticalAccelLine(HDC DC, const TRect &ARect, const TVerticalAccel &AAccel)
{
    TEXTMETRIC metrics{};
    GetTextMetrics(DC, &metrics);
    // The text runs downwards, so its descent lies on the left of the centred cell. With a
    // rectangle from 0 to 20, a height of 16 and a descent of 3, the cell starts at 2, the
    // baseline is at 5 and the line falls at 3, two pixels below the letters as the reader sees
    // them.
    const Integer x = (ARect.Left + ARect.Right - metrics.tmHeight) / 2 + metrics.tmDescent - 2;
    HPEN pen = CreatePen(PS_SOLID, 1, GetTextColor(DC));
    HGDIOBJ old = SelectObject(DC, pen);
    MoveToEx(DC, x, ARect.Top + AAccel.Start, nullptr);
    // LineTo leaves out its end point, so the line is exactly Width pixels long.
    LineTo(DC, x, ARect.Top + AAccel.Start + AAccel.Width);
    // The pen has to leave the DC before it is deleted, because GDI does not free a selected
    // object.
    SelectObject(DC, old);
    DeleteObject(pen);
}

// The extent is measured as if the text were horizontal, so for a rotated font this is still the
// length along the text, which on screen runs down.
Integer TextWidthOnDC(HDC DC, const QString &AText)
{
    TSize size;
    GetTextExtentPoint32(DC, AText, Integer(AText.size()), &size);
    return size.cx;
}

Integer TextHeightOnDC(HDC DC, const QString &AText)
{
    TSize size;
    GetTextExtentPoint32(DC, AText, Integer(AText.size()), &size);
    return size.cy;
}

// Turns the painter's alignment codes into DrawText flags: 1 is centred, 2 is right, and 0 or
// anything else is left.
UINT AlignmentFlag(Integer AAlignment)
{
    switch (AAlignment) {
    case 1:
        return DT_CENTER;
    case 2:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

} // namespace

// ATextRect is both input and output: the caller passes the room available and gets it back cut or
// shifted. AAlignment is set on each path, in the codes AlignmentFlag and DrawItemText understand.
void TqxBarPainter::CalcButtonCaptionRect(const TqxBarItemControlDrawParams &AParams,
                                          TRect &ATextRect,
                                          Integer &AAlignment,
                                          const TRect &AGlyphRect) const
{
    const bool vertical = AParams.PaintKind == 2;
    if (AParams.ImageSizeKind == 2) {
        AAlignment = 1;
        // Without a control or an item the glyph counts as being on top.
        TqxBarItem *item = AParams.Control != nullptr ? AParams.Control->GetItem() : nullptr;
        switch (item != nullptr ? item->GlyphLayout() : glTop) {
        case glLeft:
            AAlignment = 0;
            // Rotated text starts at the top and ends at the bottom, so left and right of the
            // layout become top and bottom. A glyph ending at 20 makes the text start at 23.
            if (vertical) {
                ATextRect.Top = AGlyphRect.Bottom + 3;
            } else {
                ATextRect.Left = AGlyphRect.Right + 3;
            }
            break;
        case glRight:
            AAlignment = 2;
            if (vertical) {
                ATextRect.Bottom = AGlyphRect.Top - 3;
            } else {
                ATextRect.Right = AGlyphRect.Left - 3;
            }
            break;
        case glTop:
            // The upper side of downward text faces right, so a glyph above the caption stands to
            // its right on screen, and one below it stands to its left.
            if (vertical) {
                ATextRect.Right = AGlyphRect.Left;
            } else {
                ATextRect.Top = AGlyphRect.Bottom;
            }
            break;
        case glBottom:
            if (vertical) {
                ATextRect.Left = AGlyphRect.Right;
            } else {
                ATextRect.Bottom = AGlyphRect.Top;
            }
            break;
        }
        // This placement is complete by itself: neither the indent nor the pressed offset below is
        // applied to it.
        return;
    }
    AAlignment = 0;
    Integer shift = 0;
    if ((AParams.ContentParts & qxContentIcon) != 0) {
        // The icon takes a button-sized cell at the start of the text: its width for kind 0, its
        // height for the others. With a cell 23 wide, a rectangle starting at 100 gives the
        // caption a left edge of 123.
        shift = AParams.PaintKind == 0 ? AParams.ButtonSize.cx : AParams.ButtonSize.cy;
    } else if (AParams.Control != nullptr) {
        // The indent the control measured its caption with (a sub item's is its arrow's
        // width), so that a caption shown alone sits in the middle of its room.
        shift = AParams.Control->GetTextIndent();
    }
    if (AParams.PaintKind == 0) {
        ATextRect.Left += shift;
    } else {
        ATextRect.Top += shift;
    }
    // The pressed state is not applied to captions with the main menu look; others pass it on
    // together with the rectangle to be adjusted.
    if (!UsesMainMenuItemLook(AParams.Control)) {
        OffsetPressedContent(
            ButtonLikeParams(AParams).IsDown, ButtonLikeParams(AParams).IsPressedOrOpen, ATextRect);
    }
}

// A flat item keeps the button text colour even when selected; the highlight colour is for a
// selected item that is not flat.
TColor
TqxBarPainter::GetNormalTextColor(TqxBarItemControl *AControl, bool ASelected, bool AFlat) const
{
    Q_UNUSED(AControl)
    return ASelected && !AFlat ? clHighlightText : clBtnText;
}

// The relation of the two results selects the look in DrawItemText: equal colours give one plain
// grey text, different ones give the embossed pair.
void TqxBarPainter::GetGrayedTextColors(TqxBarItemControl *AControl,
                                        bool ASelected,
                                        TColor &AShadowColor,
                                        TColor &ALightColor,
                                        bool AFlat) const
{
    Q_UNUSED(AControl)
    if (ASelected || AFlat) {
        AShadowColor = clGrayText;
        ALightColor = clGrayText;
    } else {
        AShadowColor = clBtnShadow;
        ALightColor = clBtnHighlight;
    }
}

TColor
TqxBarPainter::GetDefaultTextColor(TqxBarItemControl *AControl, bool ASelected, bool AFlat) const
{
    return GetNormalTextColor(AControl, ASelected, AFlat);
}

// Translates the button state into text state: the highlight becomes Selected, and paint kind 2
// becomes Vertical, for which a rotated font must already be selected.
void TqxBarPainter::DrawItemCaptionText(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect,
                                        UINT AFormat,
                                        Integer AAlignment) const
{
    DrawItemText(AParams.Control,
                 AParams.TargetCanvas->DrawingHandle(),
                 AParams.CaptionText,
                 ARect,
                 AAlignment,
                 {.Enabled = AParams.IsEnabled,
                  .Selected = ButtonLikeParams(AParams).IsHighlighted,
                  .Vertical = AParams.PaintKind == 2,
                  .Flat = ButtonLikeParams(AParams).ArrowInTextColor},
                 AFormat);
}

TRect TqxBarPainter::CalcCaptionTextRect(const TqxBarItemControlDrawParams &AParams) const
{
    TRect rect;
    // DT_CALCRECT measures without drawing, using the font now in the DC. As DT_NOPREFIX is
    // absent, an accelerator's ampersand adds no width.
    DrawText(AParams.TargetCanvas->DrawingHandle(),
             AParams.CaptionText,
             -1,
             &rect,
             DT_SINGLELINE | DT_CALCRECT);
    return rect;
}

// An enabled item's own style colour wins over the painter's default, and both results are made
// equal so that nothing is embossed. A disabled item ignores the style colour.
void TqxBarPainter::GetItemTextColors(TqxBarItemControl *AControl,
                                      const TqxItemTextState &AState,
                                      TColor &ATextColor,
                                      TColor &AUnderColor) const
{
    if (AState.Enabled) {
        TqxBarItem *item = AControl != nullptr ? AControl->GetItem() : nullptr;
        ATextColor = item != nullptr ? item->GetStyleViewParams().TextColor : clDefault;
        // clDefault stands for a style without a text colour, and also covers a missing control or
        // item.
        if (ATextColor == clDefault) {
            ATextColor = GetDefaultTextColor(AControl, AState.Selected, AState.Flat);
        }
        AUnderColor = ATextColor;
    } else {
        GetGrayedTextColors(AControl, AState.Selected, ATextColor, AUnderColor, AState.Flat);
    }
}

void TqxBarPainter::DrawItemText(TqxBarItemControl *AControl,
                                 HDC DC,
                                 const QString &AText,
                                 const TRect &ARect,
                                 Integer AAlignment,
                                 const TqxItemTextState &AState,
                                 UINT AFormat) const
{
    // Clip region, background mode and text colour are all changed below; the matching RestoreDC
    // at the end gives the caller its DC back as it was.
    const Integer saved = SaveDC(DC);
    UINT flags = AFormat | DT_NOCLIP;
    // DrawText clips by itself once DT_NOCLIP is gone, but ExtTextOut is called without options
    // here, so rotated text needs a real clip region.
    if (AState.Clip) {
        if (AState.Vertical) {
            IntersectClipRect(DC, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
        } else {
            flags &= ~UINT(DT_NOCLIP);
        }
    }
    QString text = AText;
    TRect rect = ARect;
    TVerticalAccel accel;
    if (AState.Vertical) {
        // The caller selected a font rotated to run downwards; the text is placed by hand, its
        // reference point at the right edge of the text cell centred across the rectangle.
        const Integer accelPos = FindAccelCharPos(text, true);
        const Integer width = TextWidthOnDC(DC, text);
        const Integer height = TextHeightOnDC(DC, text);
        // Shift along the text, that is downwards. In a rectangle 100 high, a text 60 long moves
        // by 20 when centred and by 40 when right-aligned.
        Integer offset = 0;
        if (AAlignment == 1) {
            offset = (ARect.Height() - width) / 2;
        } else if (AAlignment == 2) {
            offset = ARect.Height() - width;
        }
        // With a rectangle 20 wide and a text 16 high the shift is 18, so the cell covers 2 to 18.
        // DrawVerticalAccelLine centres the same way, and the two must stay in step.
        rect = RectOffsetXY(rect, (ARect.Width() + height) / 2, offset);
        if (accelPos > 0) {
            flags |= DT_NOPREFIX;
            accel.Present = true;
            // The position counts from 1, so accelPos - 1 characters precede the accelerator; for
            // position 1 the measured part is empty and the line starts at the offset itself.
            accel.Start = TextWidthOnDC(DC, text.left(accelPos - 1)) + offset;
            accel.Width = TextWidthOnDC(DC, text.mid(accelPos - 1, 1));
        }
    } else {
        // DT_VCENTER works just for single-line text. DrawTextLines passes no DT_SINGLELINE, and
        // so its lines stay at the top of their rectangles.
        flags |= AlignmentFlag(AAlignment) | DT_VCENTER;
    }
    TColor textColor = clDefault;
    TColor underColor = clDefault;
    TqxItemTextState colors = AState;
    // A caller may ask for flat colours, but they are used only when the look itself is flat.
    colors.Flat = IsFlat() && AState.Flat;
    GetItemTextColors(AControl, colors, textColor, underColor);
    // An opaque background would wipe out the light copy when the main text is drawn over it.
    SetBkMode(DC, TRANSPARENT);
    // Takes two rectangles because the text needs the one shifted to its reference point, while
    // the accelerator line works from the unshifted one, its Start already holding the offset.
    const auto drawOnce = [&](const TRect &AAt, const TRect &AUnmoved) {
        if (AState.Vertical) {
            ExtTextOut(DC, AAt.Left, AAt.Top, 0, nullptr, text);
            if (accel.Present) {
                DrawVerticalAccelLine(DC, AUnmoved, accel);
            }
        } else {
            TRect at = AAt;
            DrawText(DC, text, -1, &at, flags);
        }
    };
    if (textColor != underColor) {
        // The embossed disabled look: the light copy one pixel right and down, under the text.
        SetTextColor(DC, ColorToRGB(underColor));
        TRect moved = rect;
        moved = RectOffsetXY(moved, 1, 1);
        TRect movedUnmoved = ARect;
        movedUnmoved = RectOffsetXY(movedUnmoved, 1, 1);
        drawOnce(moved, movedUnmoved);
    }
    // Set before drawing, since the accelerator line takes its pen colour from the DC's text
    // colour.
    SetTextColor(DC, ColorToRGB(textColor));
    drawOnce(rect, ARect);
    RestoreDC(DC, saved);
}

bool TqxBarPainter::UsesFlatDisabledText() const
{
    return IsFlat() && !IsButtonFaceWhite();
}

// A positive result would enlarge the text rectangle of a menu entry by that much both above and
// below; zero leaves it alone.
Integer TqxBarPainter::GetMenuTextVerticalInflate(const TqxBarItemControlDrawParams &,
                                                  const TRect &) const
{
    return 0;
}

void TqxBarPainter::DrawMenuItemTexts(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ATextRect) const
{
    TCanvas *canvas = AParams.TargetCanvas;
    TqxBarItemControl *control = AParams.Control;
    TRect rect = ATextRect;
    const Integer inflate = GetMenuTextVerticalInflate(AParams, rect);
    rect.Top -= inflate;
    rect.Bottom += inflate;
    // Without a link there is no owner to ask about shortcuts, and they are not drawn.
    TqxBarItemLinks *links
        = control != nullptr && control->Link() != nullptr ? control->Link()->Links() : nullptr;
    // The window's text size, not an item font's: shortcuts and descriptions of all the entries
    // end in one column.
    TCustomqxBarControl *window = control != nullptr ? control->BarControl() : nullptr;
    const Integer textSize = window != nullptr ? window->TextSize() : 0;
    const bool multiLine = control != nullptr && control->IsMultiLineDescriptionMenu();
    TFont *font = canvas->Font();
    const TFontStyles oldStyle = font->Style();
    if (multiLine) {
        // The description comes before the bold style is set, so it is measured, wrapped and drawn
        // in the regular font.
        if (!AParams.DescriptionText.isEmpty()) {
            const Integer h = canvas->TextHeight(QStringLiteral("Wg"));
            const Integer H = rect.Height();
            TRect description = rect;
            // Splits the height into three text lines and four gaps, and gives the description two
            // of each. For a height of 60 and lines of 13 the gap is 21 / 4 = 5, so the
            // description takes the lower 10 + 26 = 36 pixels and leaves 24 to the caption.
            description.Top = rect.Bottom - ((H - 3 * h) / 4) * 2 - 2 * h;
            description.Right = rect.Right - textSize;
            rect.Bottom = description.Top;
            DrawTextLines(AParams, AParams.DescriptionText, 2, 0, description);
        }
        // Stays set until the end of the method, so a shortcut text is bold here too.
        font->SetStyle(oldStyle + TFontStyles{fsBold});
    }
    const bool flat = UsesFlatDisabledText();
    DrawItemText(control,
                 canvas->DrawingHandle(),
                 AParams.CaptionText,
                 rect,
                 0,
                 {.Enabled = AParams.IsEnabled, .Selected = AParams.IsDrawnSelected, .Flat = flat},
                 DT_SINGLELINE);
    if (links != nullptr && links->GetShowShortCuts() && !AParams.ShortCutText.isEmpty()) {
        // The text is right-aligned, so this is where it ends: with a right edge of 200 and a text
        // size of 15, at 180.
        rect.Right -= textSize + 5;
        DrawItemText(
            control,
            canvas->DrawingHandle(),
            AParams.ShortCutText,
            rect,
            2,
            {.Enabled = AParams.IsEnabled, .Selected = AParams.IsDrawnSelected, .Flat = flat},
            DT_SINGLELINE);
    }
    if (multiLine) {
        // The font belongs to the canvas, and without this the bold style would carry over into
        // later drawing.
        font->SetStyle(oldStyle);
    }
}

// Wraps the text to the rectangle's width, cuts the result to AMaxLines and draws the lines one
// below another through DrawItemText.
void TqxBarPainter::DrawTextLines(const TqxBarItemControlDrawParams &AParams,
                                  const QString &AText,
                                  Integer AMaxLines,
                                  Integer AAlignment,
                                  const TRect &ARect) const
{
    // Also protects the resize below, where AMaxLines - 1 is converted to an unsigned size.
    if (AMaxLines <= 0) {
        return;
    }
    TCanvas *canvas = AParams.TargetCanvas;
    TStringList lines;
    {
        TqcCanvas qc(canvas);
        WrapTextToLines(AText, &qc, ARect, &lines);
    }
    std::vector<QString> shown;
    for (Integer i = 0; i < lines.Count(); ++i) {
        shown.push_back(lines.Strings(i));
    }
    if (Integer(shown.size()) > AMaxLines) {
        // The last line takes the whole rest after the lines kept and ends in an ellipsis.
        shown.resize(size_t(AMaxLines - 1));
        // Finds where the kept lines end in the original text. Each search starts after the
        // previous match, so a repeated line is not matched twice at one place; a line not found
        // just advances by its length. For "ab cd ef gh" with "ab cd" kept, pos is 5 and the last
        // line becomes "ef gh".
        qsizetype pos = 0;
        for (const QString &line : shown) {
            const qsizetype at = AText.indexOf(line, pos);
            pos = at < 0 ? pos + line.size() : at + line.size();
        }
        shown.push_back(AText.mid(pos).trimmed());
    }
    const Integer lineHeight = canvas->TextHeight(QStringLiteral("Wg"));
    TRect rect = ARect;
    for (const QString &line : shown) {
        DrawItemText(AParams.Control,
                     canvas->DrawingHandle(),
                     line,
                     rect,
                     AAlignment,
                     {.Enabled = AParams.IsEnabled,
                      .Selected = AParams.IsDrawnSelected,
                      .Clip = true,
                      .Flat = UsesFlatDisabledText()},
                     DT_END_ELLIPSIS);
        // Moves the whole rectangle, keeping its size, so each line is clipped against its own
        // shifted copy.
        rect = RectOffsetXY(rect, 0, lineHeight);
    }
}
