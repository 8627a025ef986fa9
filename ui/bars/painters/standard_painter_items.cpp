// The classic look's items and menus: raised and sunken edges around hot edits, combo buttons
// and the arrow part of split buttons, the glyph column of menu items, and the frame that sets
// a menu's rarely used items apart from the recent ones.

#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/bar_view_info.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"

namespace {

HDC ParamsDC(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.TargetCanvas != nullptr ? AParams.TargetCanvas->Handle() : nullptr;
}

TCustomqxBarControl *WindowOf(const TqxBarItemControlDrawParams &AParams)
{
    if (AParams.Control != nullptr && AParams.Control->BarControl() != nullptr) {
        return AParams.Control->BarControl();
    }
    return AParams.Window.BarWindow;
}

void Edge(HDC DC, TRect ARect, UINT AEdge, UINT ASides = BF_RECT)
{
    DrawEdge(DC, &ARect, AEdge, ASides);
}

void FillPiece(HDC DC, const TRect &ARect, HBRUSH ABrush)
{
    if (!ARect.IsEmpty() && ABrush != nullptr) {
        FillRect(DC, &ARect, ABrush);
    }
}

} // namespace

// --- edits ---

void TqxBarStandardPainter::CalcEditTextRect(const TqxBarItemControlDrawParams &,
                                             TRect &ARect) const
{
    Integer top = 0;
    Integer bottom = 0;
    GetEditVerticalMargins(top, bottom);
    const TRect offsets = GetEditFrameOffsets();
    ARect.Left += offsets.Left;
    ARect.Top += top;
    ARect.Right -= offsets.Right;
    ARect.Bottom -= bottom;
}

// --- menu items and split buttons ---

void TqxBarStandardPainter::DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                                   const TRect &ARect) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    TCustomqxBarControl *window = WindowOf(AParams);
    const TRect icon = GetMenuItemIconRect(ARect, GetItemGlyphAreaWidth(AParams));
    HBRUSH highlight = GetHighlightBrush(window);
    HBRUSH background = AParams.Control != nullptr ? AParams.Control->GetBackgroundBrush()
                                                   : WindowBackgroundBrush(window);
    const bool selected = AParams.IsDrawnSelected;
    const bool noImage = !HasControlImage(AParams.Control, AParams.ImageSizeKind == 2 ? 2 : 1);
    HBRUSH column
        = selected && noImage && !ButtonLikeParams(AParams).IsDown ? highlight : background;
    const bool opaque = selected || AParams.IsNonRecent;
    const auto fill = [&](const TRect &APiece, HBRUSH ABrush) {
        if (!APiece.IsEmpty()) {
            FillItemBackground(AParams.Control, dc, opaque, ABrush, APiece);
        }
    };
    // The glyph square itself is left to the glyph frame; only its surroundings are filled.
    fill(TRect{icon.Right, icon.Top, icon.Right + 1, icon.Bottom}, column);
    fill(TRect{icon.Left, ARect.Top, icon.Right + 1, icon.Top}, column);
    fill(TRect{icon.Left, icon.Bottom, icon.Right + 1, ARect.Bottom}, column);
    fill(TRect{icon.Right + 1, ARect.Top, ARect.Right, ARect.Bottom},
         selected ? highlight : background);
}

void TqxBarStandardPainter::DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                                      const TRect &ARect,
                                                      HBRUSH ABrush) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    TqxBarPainter::DrawButtonArrowBackground(AParams, ARect, ABrush);
    if (AParams.IsDrawnSelected) {
        Edge(dc, ARect, AParams.IsDroppedDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
    } else if (AParams.PaintKind == ptMenu) {
        // An etched line parts the arrow from the rest of a split menu item.
        Edge(dc,
             TRect{ARect.Left - 1, ARect.Top, ARect.Left + 1, ARect.Bottom},
             EDGE_ETCHED,
             BF_LEFT | BF_RIGHT);
    }
}

// --- combo buttons ---

void TqxBarStandardPainter::DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                                            const TRect &ARect) const
{
    DrawComboButtonFace(AParams, ARect, GetComboButtonBrush(AParams));
    Integer size = ARect.Width() / 4;
    if (size % 2 == 0) {
        ++size;
    }
    // A dropped-down button's arrow sinks with its face.
    const TRect arrow = AParams.IsDroppedDown ? RectOffsetXY(ARect, 1, 1) : ARect;
    DrawComboArrow(AParams, arrow, GetComboArrowColor(AParams), size);
}

void TqxBarStandardPainter::DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                                                const TRect &ARect,
                                                HBRUSH ABrush) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr) {
        return;
    }
    HBRUSH background = WindowBackgroundBrush(WindowOf(AParams));
    HBRUSH ring = background;
    if (AParams.IsDrawnSelected && AParams.IsEnabled) {
        Edge(dc, ARect, AParams.IsDroppedDown ? BDR_SUNKENOUTER : BDR_RAISEDINNER);
    } else {
        // An idle button is inset in the edit box: its ring is the box's own colour.
        auto *edit = dynamic_cast<TqxBarCustomEditControl *>(AParams.Control);
        if (AParams.IsEnabled && edit != nullptr) {
            ring = edit->GetEditBrushHandle();
        }
        FrameRect(dc, &ARect, ring);
    }
    FillPiece(dc, TRect{ARect.Left - 1, ARect.Top, ARect.Left, ARect.Bottom}, ring);
    // The face keeps its place when dropped down; only the arrow drawn on it sinks (see
    // DrawComboButton), so the sunken edge stays whole.
    FillPiece(dc, RectInflated(ARect, -1, -1), ABrush);
}

// --- toolbar mark ---

TRect TqxBarStandardPainter::GetMarkRect(const TqxToolbarFrameInfo &AInfo) const
{
    if (AInfo.IsDocked()) {
        return TqxBarPainter::GetMarkRect(AInfo);
    }
    // A floating toolbar carries its mark at the left end of its caption.
    TRect mark = AInfo.CaptionRect;
    mark.Right = std::min(mark.Right, mark.Left + 13);
    return mark;
}

// --- menus ---

TRect TqxBarStandardPainter::GetSubMenuBorders(const TqxSubMenuPaintInfo &AMenu) const
{
    TRect borders = TqxBarPainter::GetSubMenuBorders(AMenu);
    if (AMenu.HasDetachCaption) {
        // The detach caption takes the place of the top border.
        borders.Top = 0;
    }
    return borders;
}

void TqxBarStandardPainter::DrawMenuItemFrame(const TqxSubMenuPaintInfo &AMenu,
                                              TqxBarItemControl *AControl,
                                              Integer AIndex,
                                              const TRect &ARect,
                                              HDC DC) const
{
    const TqxBarItemControlDrawParams *params
        = AControl != nullptr ? AControl->DrawParams() : nullptr;
    if (params == nullptr) {
        return;
    }
    const bool nonRecent = params->IsNonRecent;
    // Without a side strip the sunken area reaches one pixel further left.
    const Integer x = AMenu.BarSize == 0 ? 1 : 0;
    const TRect &r = ARect;
    if (params->StartsRecentChange) {
        // A recent entry after a group line has the line above the line's band.
        TRect line = r;
        Integer separator = -1;
        const TCustomqxBarControlViewInfo *view
            = AMenu.Window != nullptr ? AMenu.Window->ViewInfo() : nullptr;
        if (!nonRecent && view != nullptr && view->FindSeparatorOfControl(AControl, separator)) {
            line.Top = view->Separator(separator).Bounds.Top;
        }
        FillPiece(DC,
                  TRect{line.Left - x, line.Top - 1, line.Right + 1, line.Top},
                  GetSysColorBrush(nonRecent ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    }
    if (!nonRecent) {
        return;
    }
    HBRUSH background = AMenu.BackgroundBrush;
    if (AIndex == 0 && !AMenu.HasDetachCaption) {
        FillPiece(DC, TRect{r.Left - x, r.Top - 1, r.Right + 2, r.Top}, background);
        SetPixel(DC, r.Right + 1, r.Top - 2, GetSysColor(COLOR_BTNHIGHLIGHT));
    }
    FillPiece(DC, TRect{r.Left - x, r.Top, r.Left, r.Bottom}, background);
    FillPiece(DC, TRect{r.Right, r.Top, r.Right + 2, r.Bottom}, background);
    TqxBarItemLinks *links = AMenu.Window != nullptr ? AMenu.Window->ItemLinks() : nullptr;
    if (links != nullptr && links->Count() == AIndex + 1) {
        const Integer clientHeight = AMenu.Window->ClientHeight();
        FillPiece(DC, TRect{r.Left - x, r.Bottom, r.Right + 2, clientHeight}, background);
        if (AMenu.BarSize == 0) {
            SetPixel(DC, r.Left - 2, clientHeight - 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        }
    }
}
