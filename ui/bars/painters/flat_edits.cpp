// Combos and edit boxes in the flat look: a hot box or drop-down button is framed in the
// selection colour on the edit's border, an idle one keeps a frame of the edit's own brush.

#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"

// The control's own bar wins; the window recorded in the params serves when there is no control or
// it has no bar. The result can still be null, which GetMenuEditCaptionIndent checks for.
TCustomqxBarControl *TqxBarFlatPainter::ParamsWindow(const TqxBarItemControlDrawParams &AParams)
{
    if (AParams.Control != nullptr && AParams.Control->BarControl() != nullptr) {
        return AParams.Control->BarControl();
    }
    return AParams.Window.BarWindow;
}

// A null control or one that is not an edit fails the cast and gives false.
bool TqxBarFlatPainter::FramesWholeItem(const TqxBarItemControlDrawParams &AParams)
{
    const auto *edit = dynamic_cast<const TqxBarCustomEditControl *>(AParams.Control);
    return edit != nullptr && edit->FramesWholeItem();
}

// A selected part takes the stronger selected brush while dropped down or when the button face is
// white, and the highlight brush otherwise. GetComboArrowColor tests the same condition, so change
// both together or the arrow may lose its contrast.
HBRUSH TqxBarFlatPainter::GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const
{
    if (!AParams.IsDrawnSelected) {
        return TqxBarPainter::GetDropDownPartBrush(AParams);
    }
    TCustomqxBarControl *window = ParamsWindow(AParams);
    return AParams.IsDroppedDown || IsButtonFaceWhite() ? GetSelectedBrush(window)
                                                        : GetHighlightBrush(window);
}

TColor TqxBarFlatPainter::GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const
{
    if (AParams.IsDrawnSelected && (AParams.IsDroppedDown || IsButtonFaceWhite())) {
        return clHighlightText;
    }
    // Only an idle arrow is greyed when disabled; a selected one falls through to the base colour.
    if (!AParams.IsDrawnSelected && !AParams.IsEnabled) {
        return clBtnShadow;
    }
    return TqxBarPainter::GetComboArrowColor(AParams);
}

HBRUSH TqxBarFlatPainter::GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const
{
    // An idle button in a menu blends into the window's bar brush; other cases keep the base
    // choice.
    if (AParams.PaintKind == ptMenu && !AParams.IsDrawnSelected) {
        return WindowBarBrush(ParamsWindow(AParams));
    }
    return TqxBarPainter::GetComboButtonBrush(AParams);
}

// With a button from 100 to 116 across, a selected one is framed at 99 to 117 and filled from 100
// to 116. An idle one has its ring at 100 to 116, an extra column at 99, and its fill from 101 to
// 115.
void TqxBarFlatPainter::DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                                            const TRect &ARect,
                                            HBRUSH ABrush) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    TRect face = ARect;
    if (AParams.IsDrawnSelected) {
        // The selection frame lies on the edit's border; the whole button takes the fill.
        FrameSelectedRect(dc, RectInflated(ARect, 1, 1));
    } else {
        auto *edit = dynamic_cast<TqxBarCustomEditControl *>(AParams.Control);
        // The ring takes the edit's own brush only for an enabled edit control; otherwise it takes
        // the window's background.
        HBRUSH ring = AParams.IsEnabled && edit != nullptr
                          ? edit->GetEditBrushHandle()
                          : WindowBackgroundBrush(ParamsWindow(AParams));
        if (ring != nullptr) {
            FrameRect(dc, &ARect, ring);
            // This column lies just left of the button, where the selected state draws the left
            // side of its frame, so returning to idle paints over that side.
            const TRect column{ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom};
            FillRect(dc, &column, ring);
        }
        // The fill shrinks by one pixel all round so that it does not cover the ring.
        face = RectInflated(ARect, -1, -1);
    }
    // A null brush means the frame or ring is drawn and the face is left as it is.
    if (ABrush != nullptr) {
        FillRect(dc, &face, ABrush);
    }
}

// ARect is both input and output: it comes back one pixel smaller on each side, ready for painting
// the inside. Without a DC it returns unchanged.
void TqxBarFlatPainter::DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams,
                                         TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    const bool whole = FramesWholeItem(AParams);
    TCustomqxBarControl *window = ParamsWindow(AParams);
    // The order of the tests matters: selection overrides everything, then comes the menu case for
    // boxes that do not frame the whole item. What reaches the last branch is a disabled box
    // outside a menu.
    if (AParams.IsDrawnSelected) {
        FrameSelectedRect(dc, ARect);
    } else if (AParams.PaintKind == ptMenu && !whole) {
        FrameRect(dc, &ARect, WindowBarBrush(window));
    } else if (AParams.IsEnabled || whole) {
        FrameItemRect(AParams.Control,
                      dc,
                      AParams.IsNonRecent && whole,
                      WindowBackgroundBrush(window),
                      ARect);
    } else {
        FrameRect(dc, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    }
    // The rectangle shrinks by the same pixel whichever frame was drawn, so the content does not
    // shift when the selection changes.
    ARect = RectInflated(ARect, -1, -1);
}

void TqxBarFlatPainter::DrawEditSelection(const TqxBarItemControlDrawParams &AParams,
                                          const TRect &ARect) const
{
    // The base drawing must come first; once the frame is excluded from the clip, it could no
    // longer be painted.
    TqxBarPainter::DrawEditSelection(AParams, ARect);
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    // The selection frame stays as drawn: the edit's parts paint only inside it.
    ExcludeFrameFromClip(dc, ARect);
}

// Outside a menu the icon is not highlighted, even when the edit is selected.
bool TqxBarFlatPainter::IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const
{
    return AParams.PaintKind == ptMenu
           && (AParams.IsDrawnSelected || ButtonLikeParams(AParams).IsHighlighted);
}

Integer
TqxBarFlatPainter::GetMenuEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const
{
    TCustomqxBarControl *window = ParamsWindow(AParams);
    if (window == nullptr) {
        return 0;
    }
    // Measured from the end of the icon column, where the caption part begins.
    return GetMenuItemTextIndent(GetGlyphAreaWidth(window)) - window->BarItemHeight();
}

// Edit controls supply their own area brush; any other control, or null, goes to the base look.
HBRUSH TqxBarFlatPainter::GetEditBrush(TqxBarItemControl *AControl) const
{
    if (const auto *edit = dynamic_cast<const TqxBarCustomEditControl *>(AControl)) {
        return edit->GetEditAreaBrush();
    }
    return TqxBarPainter::GetEditBrush(AControl);
}

// Being selected is not enough: the control must also be painted as a menu item. A null control is
// not hot.
bool TqxBarFlatPainter::IsEditHot(TqxBarItemControl *AControl) const
{
    return AControl != nullptr && AControl->GetDrawSelected() && AControl->GetPaintType() == ptMenu;
}

void TqxBarFlatPainter::DrawListEntry(TqxBarCustomCombo *AItem,
                                      TCanvas *ACanvas,
                                      const TRect &ARect,
                                      Integer AIndex,
                                      Integer ATopOffset) const
{
    // The flat edit box has thinner borders: its value sits lower to stand where typing puts it.
    WriteListEntry(AItem, ACanvas, ARect, AIndex, ARect.Top + 2 * ATopOffset);
}
