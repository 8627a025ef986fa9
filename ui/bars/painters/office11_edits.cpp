// Edits, combos and drop-down lists in the Office 2003 look: the drop-down button takes the hot
// or pressed gradient inside the selection frame, idle boxes keep a one-pixel frame and disabled
// ones are framed in the look's disabled text colour.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

namespace {

bool InMenu(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.PaintKind == ptMenu;
}

/// What is left of a combo's button for its arrow once the face is drawn: one pixel inside, and
/// sunk by a pixel while an idle button's list is open.
TRect ComboArrowRect(const TqxBarItemControlDrawParams &AParams, const TRect &ARect)
{
    // A button of {80, 1, 97, 21} leaves {81, 2, 96, 20}. The shift below moves that to {82, 3,
    // 97, 21} without changing its size.
    TRect arrow = RectInflated(ARect, -1, -1);
    if (!AParams.IsDrawnSelected && AParams.IsDroppedDown) {
        arrow = RectOffsetXY(arrow, 1, 1);
    }
    return arrow;
}

} // namespace

// The enabled test comes first, so a disabled part keeps the button face colour even while it is
// selected or its list is open. An open list counts here only together with the selection.
HBRUSH TqxBarOffice11Painter::GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    if (!AParams.IsEnabled) {
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    if (!AParams.IsDrawnSelected) {
        return WindowBackgroundBrush(window);
    }
    return AParams.IsDroppedDown ? GetSelectedBrush(window) : GetHighlightBrush(window);
}

// Disabled wins over every other state. The white and highlight-text cases apply only to a
// selected button; an open but unselected one keeps the normal text colour.
TColor TqxBarOffice11Painter::GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    if (!AParams.IsEnabled) {
        return c.Office11DisabledTextColor;
    }
    if (AParams.IsDrawnSelected) {
        if (IsButtonFaceWhite()) {
            return clWhite;
        }
        // Without a designed scheme the open list's button is filled with the system highlight.
        if (AParams.IsDroppedDown && !IsOffice11SchemeThemed()) {
            return clHighlightText;
        }
    }
    return c.Office11TextColor;
}

// Selection is tested before the open list, so a button in both states gets the highlight brush.
// The last call is reached only for a closed, unselected button and so answers with the button
// face or the window's background.
HBRUSH TqxBarOffice11Painter::GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    if (AParams.IsDrawnSelected) {
        return GetHighlightBrush(window);
    }
    if (AParams.IsDroppedDown) {
        return GetSelectedBrush(window);
    }
    return GetDropDownPartBrush(AParams);
}

// The arrow's size is taken from the full button and not from the reduced rectangle, so the arrow
// keeps its size when it is shifted for an open list.
void TqxBarOffice11Painter::DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                                            const TRect &ARect) const
{
    DrawComboButtonFace(AParams, ARect, GetComboButtonBrush(AParams));
    const Integer size = CalcComboArrowSize(ARect);
    DrawComboArrow(AParams, ComboArrowRect(AParams, ARect), GetComboArrowColor(AParams), size);
}

void TqxBarOffice11Painter::DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                                                const TRect &ARect,
                                                HBRUSH ABrush) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    // The selected path ends with its own return and does not use ABrush: the colours come from
    // the gradient pair instead.
    if (AParams.IsDrawnSelected) {
        // The frame lies on the edit's border, so the gradient fills the whole button.
        FrameOffice11SelectedRect(dc, RectInflated(ARect, 1, 1));
        TColor first;
        TColor second;
        // The open list counts as pressed, and the selection is passed as true, so an open button
        // gets the pressed pair in reverse order and a closed one the hot pair.
        GetButtonGradientColors(AParams.Window, AParams.IsDroppedDown, true, first, second);
        GradientFillRect(dc, ARect, first, second, false);
        return;
    }
    HBRUSH ring = ABrush;
    auto *edit = dynamic_cast<TqxBarCustomEditControl *>(AParams.Control);
    // An enabled edit lends the ring its own box brush, so the ring merges with the box. A
    // disabled item, or a control of another class, keeps ABrush.
    if (AParams.IsEnabled && edit != nullptr) {
        ring = edit->GetEditBrushHandle();
    }
    if (ring != nullptr) {
        FrameRect(dc, &ARect, ring);
        // This column lies one pixel left of the button, outside ARect: for a button starting at
        // 80 it fills column 79, between the box and the button.
        const TRect column{ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom};
        FillRect(dc, &column, ring);
    }
    const TRect inside = RectInflated(ARect, -1, -1);
    // Enabled items in menus get the flat control brush. For the rest the item's background is
    // filled, opaquely only when the item is disabled.
    if (InMenu(AParams) && AParams.IsEnabled) {
        FillRect(dc, &inside, GetBarOffice11Colors().Office11ControlBrush);
    } else {
        FillItemBackground(AParams.Control, dc, !AParams.IsEnabled, ABrush, inside);
    }
}

// Two nested one-pixel rings: the border colour on the edge of ARect and the menu colour just
// inside it. The colour passed in is ignored.
void TqxBarOffice11Painter::DrawListBoxBorder(HDC DC, TColor, const TRect &ARect) const
{
    const TqxBarOffice11Colors c = GetBarOffice11Colors();
    FrameRect(DC, &ARect, c.Office11BorderBrush);
    const TRect inner = RectInflated(ARect, -1, -1);
    FrameRect(DC, &inner, c.Office11MenuBrush);
}

TColor TqxBarOffice11Painter::GetDisabledEditBackColor(TqxBarItemControl *) const
{
    return TColor(GetSysColor(COLOR_BTNFACE));
}

TColor TqxBarOffice11Painter::GetDisabledEditTextColor() const
{
    return GetBarOffice11Colors().Office11DisabledTextColor;
}

// ARect is both input and output: it comes back one pixel smaller on each side, {0, 0, 100, 20} as
// {1, 1, 99, 19}, ready for the box's content. Without a DC nothing is drawn and it comes back
// unchanged.
void TqxBarOffice11Painter::DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams,
                                             TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    const bool whole = FramesWholeItem(AParams);
    // The order of the tests matters: selection beats the disabled look, and an item framed as a
    // whole skips the disabled colour and takes the window's background, in menus too.
    if (AParams.IsDrawnSelected) {
        FrameOffice11SelectedRect(dc, ARect);
    } else if (!AParams.IsEnabled && !whole) {
        FrameRectWithColor(dc, ARect, GetBarOffice11Colors().Office11DisabledTextColor);
    } else if (!InMenu(AParams) || whole) {
        FrameItemRect(
            AParams.Control, dc, false, WindowBackgroundBrush(ParamsWindow(AParams)), ARect);
    } else {
        FrameRect(dc, &ARect, GetBarOffice11Colors().Office11ControlBrush);
    }
    ARect = RectInflated(ARect, -1, -1);
}

// Only menus highlight the caption along with the box; on a toolbar the selection stays on the box
// and its button.
bool TqxBarOffice11Painter::IsEditCaptionHighlighted(
    const TqxBarItemControlDrawParams &AParams) const
{
    return InMenu(AParams) && AParams.IsDrawnSelected;
}

bool TqxBarOffice11Painter::IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    return InMenu(AParams) && AParams.IsDrawnSelected;
}

bool TqxBarOffice11Painter::IsEditCaptionCentered(const TqxBarItemControlDrawParams &AParams) const
{
    return InMenu(AParams);
}
