// The ellipsis button of edit-like items and the face of the small buttons beside an edit. Its
// size follows the item's height; it is dropped when it would take half of the edit or more.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

// Yields null for a null control, so each look below can ask for its window without testing the
// control first.
TCustomqxBarControl *WindowOf(TqxBarItemControl *AControl)
{
    return AControl != nullptr ? AControl->BarControl() : nullptr;
}

} // namespace

// The base look paints no face at all, so a painter that keeps this version shows just the dots on
// whatever lies underneath.
void TqxBarPainter::DrawEditFrame(TqxBarItemControl *, HDC, bool, bool, bool, TRect &) const {}

// A pressed look shows only together with selection: APressed picks between the sunken and the
// raised edge, and an unselected button gets the plain item frame in either case.
void TqxBarStandardPainter::DrawEditFrame(
    TqxBarItemControl *AControl, HDC DC, bool APressed, bool ASelected, bool, TRect &ARect) const
{
    if (ASelected) {
        // DrawEdge takes a non-const rectangle, so it gets a copy and ARect still holds the outer
        // bounds for the fill below.
        TRect edge = ARect;
        DrawEdge(DC, &edge, APressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    } else {
        FrameItemRect(AControl, DC, false, nullptr, ARect);
    }
    FillItemBackground(AControl, DC, false, nullptr, RectInflated(ARect, -1, -1));
}

void TqxBarFlatPainter::DrawEditFrame(
    TqxBarItemControl *AControl, HDC DC, bool APressed, bool ASelected, bool, TRect &ARect) const
{
    // An unselected button returns here with the plain frame and background, so APressed has no
    // effect on it.
    if (!ASelected) {
        FrameItemRect(AControl, DC, false, nullptr, ARect);
        FillItemBackground(AControl, DC, false, nullptr, RectInflated(ARect, -1, -1));
        return;
    }
    FrameSelectedRect(DC, ARect);
    TCustomqxBarControl *window = WindowOf(AControl);
    // The fill is inset by one pixel on each side, which keeps the selection frame just drawn from
    // being painted over.
    FillItemBackground(AControl,
                       DC,
                       true,
                       APressed ? GetSelectedBrush(window) : GetHighlightBrush(window),
                       RectInflated(ARect, -1, -1));
}

void TqxBarOffice11Painter::DrawEditFrame(TqxBarItemControl *AControl,
                                          HDC DC,
                                          bool APressed,
                                          bool ASelected,
                                          bool AEnabled,
                                          TRect &ARect) const
{
    const TRect inside = RectInflated(ARect, -1, -1);
    TCustomqxBarControl *window = WindowOf(AControl);
    // Selection is tested before the enabled state, so a disabled item that is drawn selected
    // still gets the selected frame and the highlight or pressed brush.
    if (ASelected) {
        FrameSelectedRect(DC, ARect);
        FillRect(DC, &inside, APressed ? GetSelectedBrush(window) : GetHighlightBrush(window));
    } else if (AEnabled) {
        FrameItemRect(AControl, DC, false, nullptr, ARect);
        FillRect(DC, &inside, GetBarOffice11Colors().Office11ControlBrush);
    } else {
        FrameRectWithColor(DC, ARect, GetBarOffice11Colors().Office11DisabledTextColor);
        // The brush from GetSysColorBrush belongs to the system and must not be deleted here.
        FillRect(DC, &inside, GetSysColorBrush(COLOR_BTNFACE));
    }
}

Integer TqxBarPainter::GetEllipsisButtonWidth(const TRect &ARect) const
{
    const TRect margins = GetEllipsisMargins();
    // The height less four is rounded down to a multiple of seven, because DrawEllipsisDots takes
    // one seventh of the width as its dot size. Height 22 gives 18, then 14, and with the 4 added
    // back 18, less the side margins. The max keeps a very low item from yielding a negative
    // multiple.
    return std::max(ARect.Height() - 4, 0) / 7 * 7 - margins.Left - margins.Right + 4;
}

// Works first with the outer width, margins included, and takes the margins off only at the end.
// GetEllipsisButtonWidth has already subtracted them, so adding them back cancels out: an item 22
// high reserves 18 pixels whatever the margins are.
TRect TqxBarPainter::CalcEllipsisButtonRect(const TqxBarItemControlDrawParams &AParams,
                                            const TRect &ARect,
                                            bool AShown) const
{
    const TRect margins = GetEllipsisMargins();
    TRect button = ARect;
    button.Left = button.Right - GetEllipsisButtonWidth(ARect) - margins.Left - margins.Right;
    // The item rectangle stands in for the edit when the control is not an edit control.
    TRect edit = ARect;
    if (const auto *control = dynamic_cast<const TqxBarCustomEditControl *>(AParams.Control)) {
        control->GetEditRect(edit);
    }
    // The limit compares outer widths: a button of 18 is dropped when the edit is 36 wide and kept
    // at 37. A dropped button becomes an empty rectangle at the right edge, and the other methods
    // recognise it by its zero width.
    if (!AShown || 2 * button.Width() >= edit.Width()) {
        button.Left = button.Right;
        return button;
    }
    return RectDeflatedByRect(button, margins);
}

void TqxBarPainter::CalcEllipsisEditParts(const TqxBarItemControlDrawParams &AParams,
                                          TRect *AParts,
                                          const TRect &ARect,
                                          Integer AArrowWidth,
                                          bool AShown) const
{
    const TRect ellipsis = CalcEllipsisButtonRect(AParams, ARect, AShown);
    AParts[epSecondButton] = ellipsis;
    const bool shown = ellipsis.Width() > 0;
    // The drop-down button ends before the ellipsis; the combo's own layout does the rest.
    TRect rest = ARect;
    // For a dropped ellipsis this equals the item's right edge, so the combo gets the whole
    // rectangle.
    rest.Right = ellipsis.Left;
    if (shown) {
        // The ellipsis rectangle comes back without its margins, so the left one is taken off
        // again to reach the true start of the button's area.
        rest.Right -= GetEllipsisMargins().Left;
    }
    // A look whose edit frame takes in the ellipsis keeps no border between the two buttons.
    if (HasEditButtons() && shown) {
        rest.Right += GetComboBorders().Right;
    }
    CalcComboParts(AParams, AParts, rest, AArrowWidth);
}

// Reads the parts stored in the control, not a fresh calculation, so the answer is only as current
// as the last layout.
bool TqxBarPainter::HasEllipsisButton(const TqxBarItemControlDrawParams &AParams) const
{
    const auto *control = dynamic_cast<const TqxBarCustomEditControl *>(AParams.Control);
    return control != nullptr && control->Parts()[epSecondButton].Width() > 0;
}

void TqxBarPainter::CalcEllipsisOffset(const TqxBarItemControlDrawParams &AParams,
                                       TRect &ARect) const
{
    if (HasEditButtons() && HasEllipsisButton(AParams)) {
        // The static cast relies on HasEllipsisButton, which has just matched the same type with a
        // dynamic cast.
        const auto *control = static_cast<const TqxBarCustomEditControl *>(AParams.Control);
        // Adding the right margin to the inner button edge gives the outer edge of the ellipsis
        // area, so ARect then spans the button as well.
        ARect.Right = GetEllipsisMargins().Right + control->Parts()[epSecondButton].Right;
    }
}

void TqxBarPainter::DrawEllipsisDot(const TqxBarItemControlDrawParams &AParams,
                                    const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    if (!AParams.IsEnabled) {
        FillDisabledShadow(AParams.Control, dc, ARect);
        return;
    }
    // On a white button face a selected button's dots take the face colour.
    const bool whiteFace = GetSysColor(COLOR_BTNFACE) == 0xFFFFFF;
    FillRect(
        dc,
        &ARect,
        GetSysColorBrush(whiteFace && AParams.IsDrawnSelected ? COLOR_BTNFACE : COLOR_BTNTEXT));
}

// Three dots and two gaps of the same size take five units, centred in the width. A width of 18
// gives size 2 and a row of 10 starting 4 pixels in, with dots at 4, 8 and 12.
void TqxBarPainter::DrawEllipsisDots(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect) const
{
    const Integer size = ARect.Width() / 7;
    // A button narrower than seven pixels has no room for a whole dot and stays blank.
    if (size <= 0) {
        return;
    }
    TRect dot;
    dot.Left = ARect.Left + (ARect.Width() - 5 * size) / 2;
    dot.Bottom = ARect.Bottom - GetEllipsisDotShift(size);
    dot.Right = dot.Left + size;
    dot.Top = dot.Bottom - size;
    // The shift is applied before the loop, so the three dots move together and keep their
    // spacing.
    OffsetPressedRect(AParams.IsPressedLook, dot);
    for (Integer i = 0; i < 3; ++i) {
        DrawEllipsisDot(AParams, dot);
        dot = RectOffsetXY(dot, 2 * size, 0);
    }
}

void TqxBarPainter::DrawEllipsisButton(const TqxBarItemControlDrawParams &AParams,
                                       const TRect &ARect) const
{
    // DrawEditFrame may change the rectangle it is given, so it works on a copy and the dots are
    // placed from the original bounds.
    TRect face = ARect;
    DrawEditFrame(AParams.Control,
                  ParamsDC(AParams),
                  AParams.IsPressedLook,
                  AParams.IsDrawnSelected,
                  AParams.IsEnabled,
                  face);
    DrawEllipsisDots(AParams, ARect);
}

void TqxBarPainter::DrawEllipsisFrame(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    FrameItemRect(AParams.Control, dc, false, nullptr, ARect);
    // The second frame is one pixel shorter at the top and the bottom but equally wide, so the
    // horizontal borders are drawn twice, one row apart, while the sides coincide.
    FrameItemRect(AParams.Control, dc, false, nullptr, RectInflated(ARect, 0, -1));
}

// --- the visual-style look ---

void TqxBarXPPainter::DrawEllipsisDot(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    // Enabled dots keep the button text colour even on a selected white face, unlike in the base
    // look; disabled ones fall back to the base shadow.
    if (AParams.IsEnabled) {
        FillRect(ParamsDC(AParams), &ARect, GetSysColorBrush(COLOR_BTNTEXT));
    } else {
        TqxBarPainter::DrawEllipsisDot(AParams, ARect);
    }
}

void TqxBarXPPainter::DrawEllipsisButton(const TqxBarItemControlDrawParams &AParams,
                                         const TRect &ARect) const
{
    TCustomqxBarControl *window = WindowOf(AParams.Control);
    // The themed frame replaces DrawEditFrame here, so selection and pressing reach it as flags,
    // and without a window it gets no background brush.
    DrawGlyphFrame(
        AParams.Control,
        ParamsDC(AParams),
        window != nullptr ? WindowBackgroundBrush(window) : nullptr,
        true,
        ARect,
        0,
        {.NoImage = true, .Selected = AParams.IsDrawnSelected, .Pressed = AParams.IsPressedLook});
    DrawEllipsisDots(AParams, ARect);
}

void TqxBarXPPainter::DrawEllipsisFrame(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const
{
    FrameItemRect(AParams.Control, ParamsDC(AParams), false, nullptr, ARect);
}
