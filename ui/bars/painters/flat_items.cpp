// Item parts and metrics of the flat look: one-pixel frames where the plain look draws 3-D
// edges (sunken edges, static borders, the arrow part of split buttons, spin buttons), single
// colour arrows, and the menu rectangles that keep the item's frame free.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/item_controls.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

#include <algorithm>

void TqxBarFlatPainter::GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                                   Integer &AX,
                                                   TRect &ATextArea) const
{
    // The mark sits at the caption's right end: the text starts at the left and stops there.
    AX += 2;
    ATextArea.Right = AInfo.MarkWindowRect.Left;
}

Integer TqxBarFlatPainter::GetMarkGlyphColor(const TqxToolbarFrameInfo &AInfo) const
{
    if (IsButtonFaceWhite() && AInfo.MarkState == 1) {
        return COLOR_BTNFACE;
    }
    return TqxBarPainter::GetMarkGlyphColor(AInfo);
}

void TqxBarFlatPainter::DrawScrollButtonSeparator(const TqxSubMenuPaintInfo &,
                                                  TCanvas *,
                                                  bool) const
{}

void TqxBarFlatPainter::DrawSpinArrow(const TqxBarItemControlDrawParams &AParams,
                                      TSize AArrowSize,
                                      TPoint APosition,
                                      Integer AButtonIndex) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr || AArrowSize.cx <= 0) {
        return;
    }
    Integer color = COLOR_BTNTEXT;
    if (!AParams.IsEnabled) {
        color = COLOR_BTNSHADOW;
    } else if (AParams.IsDrawnSelected && IsButtonFaceWhite()) {
        color = COLOR_BTNFACE;
    }
    FillSpinArrow(dc, AArrowSize, APosition, AButtonIndex, GetSysColor(color));
}

void TqxBarFlatPainter::DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                                       const TqxBarSpinEditDrawParams &ASpin,
                                       const TRect &AButtonRect,
                                       Integer AButtonIndex) const
{
    HDC dc = ParamsDC(AParams);
    if (dc == nullptr || AButtonRect.IsEmpty()) {
        return;
    }
    TRect face = AButtonRect;
    DrawEditFrame(AParams.Control,
                  dc,
                  ASpin.ActiveButton == AButtonIndex,
                  AParams.IsDrawnSelected,
                  AParams.IsEnabled,
                  face);
    DrawSpinArrow(AParams,
                  ASpin.ArrowSize,
                  CalcSpinArrowPos(ASpin.ArrowSize, AButtonRect, AButtonIndex),
                  AButtonIndex);
}

void TqxBarFlatPainter::CalcSpinEditParts(const TqxBarItemControlDrawParams &AParams,
                                          TRect *AParts,
                                          const TRect &AItemRect,
                                          Integer AEditWidth) const
{
    TqxBarPainter::CalcSpinEditParts(AParams, AParts, AItemRect, AEditWidth);
    if (AParts[epDropDown].Width() > 0) {
        AParts[epDropDown].Bottom += 1;
    }
}

Integer TqxBarFlatPainter::GetSubItemArrowWidth(TqxBarItemControl *AControl) const
{
    const auto *subItem = dynamic_cast<const TqxBarSubItemControl *>(AControl);
    if (subItem != nullptr && subItem->IsInMainMenu()) {
        return 8;
    }
    return TqxBarPainter::GetSubItemArrowWidth(AControl);
}

void TqxBarFlatPainter::DrawSunkenEdge(HDC DC, TRect &ARect) const
{
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    ARect = RectInflated(ARect, -1, -1);
}

bool TqxBarFlatPainter::FillsGlyphBackgroundWithBrush(TqxBarItemControl *AControl,
                                                      const TqxGlyphState &AState) const
{
    // Beyond the plain look's answer, a hot, checked or imageless glyph area takes the state's
    // brush: the light column of a menu, the hot and checked fills of a button.
    return TqxBarPainter::FillsGlyphBackgroundWithBrush(AControl, AState)
           || (!AState.Pressed && (AState.Selected || AState.NoImage || AState.Down));
}

void TqxBarFlatPainter::DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                                  const TRect &ARect,
                                                  HBRUSH ABrush) const
{
    TqxBarPainter::DrawButtonArrowBackground(AParams, ARect, ABrush);
    const bool inMenu = AParams.PaintKind == ptMenu;
    if (!inMenu && AParams.IsDroppedDown) {
        return;
    }
    // On toolbars the part shares its left column with the button's frame.
    TRect frame = ARect;
    if (!inMenu) {
        frame.Left -= 1;
    }
    DrawDropDownPartFrame(AParams.Control,
                          ParamsDC(AParams),
                          ButtonLikeParams(AParams).IsDown,
                          AParams.IsDrawnSelected,
                          AParams.PaintKind,
                          ABrush,
                          frame);
}

void TqxBarFlatPainter::CalcQuickCustCheckRect(
    TqxBarItemControl *AControl, HDC DC, bool ASelected, Integer &ARight, TRect &ARect) const
{
    TqxBarPainter::CalcQuickCustCheckRect(AControl, DC, ASelected, ARight, ARect);
    if (!ASelected) {
        TCustomqxBarControl *window = AControl != nullptr ? AControl->BarControl() : nullptr;
        FrameItemRect(AControl, DC, false, WindowBarBrush(window), ARect);
    }
    ARect = RectInflated(ARect, -1, -1);
}

void TqxBarFlatPainter::DrawCaptionMenuButton(const TqxToolbarFrameInfo &AInfo,
                                              HDC DC,
                                              const TRect &ARect) const
{
    if (AInfo.HasCloseButton) {
        // The column between this button and the close button keeps the caption's colour.
        FillRectWithColor(DC,
                          TRect{ARect.Right, ARect.Top, ARect.Right + 1, ARect.Bottom},
                          GetFloatingCaptionColor(AInfo.Active));
    }
    if (AInfo.MarkState == 2) {
        TqxBarItemControlDrawParams item;
        item.Window = AInfo;
        item.OwnerLinkRect = MarkOwnerLinkRect(AInfo, ARect);
        DrawOwnerFramedRect(DC, WindowBackgroundBrush(AInfo.BarWindow), item, ARect);
    } else {
        DrawCaptionButtonBackground(AInfo, DC, AInfo.MarkState, ARect);
    }
    TqxBarPainter::DrawCaptionMenuButton(AInfo, DC, ARect);
}

TRect TqxBarFlatPainter::GetMenuItemIconRect(const TRect &AItemRect, Integer AIconAreaSize) const
{
    return TqxBarPainter::GetMenuItemIconRect(RectInflated(AItemRect, -1, -1), AIconAreaSize - 2);
}

TRect TqxBarFlatPainter::GetMenuItemTextRect(const TqxBarItemControlDrawParams &AParams,
                                             const TRect &AItemRect) const
{
    // The item's frame keeps its top, right and bottom pixel.
    return TqxBarPainter::GetMenuItemTextRect(
        AParams,
        TRect{AItemRect.Left, AItemRect.Top + 1, AItemRect.Right - 1, AItemRect.Bottom - 1});
}

TRect TqxBarFlatPainter::GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &,
                                                    TqxBarItemControl *,
                                                    const TRect &AItemRect) const
{
    return TRect{
        AItemRect.Left, AItemRect.Top - GetMenuSeparatorHeight(), AItemRect.Right, AItemRect.Top};
}

Integer TqxBarFlatPainter::GetSubMenuTextHeight(TCanvas *ACanvas) const
{
    return TqxBarPainter::GetSubMenuTextHeight(ACanvas) + 1;
}

void TqxBarFlatPainter::DrawStaticBorder(const TqxBarItemControlDrawParams &AParams,
                                         const TqxBarStaticLikeControlDrawParams &AStatic,
                                         TRect &ARect) const
{
    if (AStatic.BorderStyle == sbsNone) {
        return;
    }
    HDC dc = ParamsDC(AParams);
    const TRect inner{ARect.Left + AStatic.BorderWidths.Left,
                      ARect.Top + AStatic.BorderWidths.Top,
                      ARect.Right - AStatic.BorderWidths.Right,
                      ARect.Bottom - AStatic.BorderWidths.Bottom};
    if (dc != nullptr) {
        HRGN saved = nullptr;
        bool existed = false;
        StoreDCClipRegion(dc, saved, existed);
        ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
        FillRect(dc, &ARect, GetFlatBorderBrush());
        RestoreDCClipRegion(dc, saved, existed);
    }
    ARect = inner;
}

void TqxBarFlatPainter::DrawMDIButton(TCustomqxBarControl *ABarWindow,
                                      HDC DC,
                                      Integer AButton,
                                      Integer AState,
                                      const TRect &ARect) const
{
    static constexpr UINT kinds[3] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    if (AButton < 0 || AButton > 2) {
        return;
    }
    const TRect inner = RectInflated(ARect, -1, -1);
    const Integer width = std::max(inner.Width(), 0);
    const Integer height = std::max(inner.Height(), 0);
    // The system's flat button drawn one pixel larger all round, so that its own frame is cut off.
    HDC picture = CreateCompatibleDC(DC);
    HBITMAP bitmap = CreateCompatibleBitmap(DC, std::max(width, 1), std::max(height, 1));
    HGDIOBJ old = SelectObject(picture, bitmap);
    TRect face{-1, -1, width + 1, height + 1};
    DrawFrameControl(picture,
                     &face,
                     DFC_CAPTION,
                     kinds[AButton] | DFCS_FLAT | (AState == 1 ? DFCS_INACTIVE : 0));
    if (AState >= 2 && AState <= 4) {
        // Hot, pressed with the pointer outside, pressed with the pointer on it.
        HBRUSH fill = AState == 2   ? GetHighlightBrush(ABarWindow)
                      : AState == 3 ? GetLightBrush(ABarWindow)
                                    : GetSelectedBrush(ABarWindow);
        FillRect(DC, &inner, fill);
        FrameSelectedRect(DC, ARect);
    } else {
        DrawWindowBackground(ABarWindow, DC, ARect, WindowBackgroundBrush(ABarWindow));
    }
    // Only the glyph goes over the background: the face colour (the bottom-left pixel) is left out.
    if (width > 0 && height > 0) {
        const COLORREF transparent = GetPixel(picture, 0, height - 1);
        for (Integer y = 0; y < height; ++y) {
            for (Integer x = 0; x < width; ++x) {
                const COLORREF color = GetPixel(picture, x, y);
                if (color != transparent) {
                    SetPixel(DC, inner.Left + x, inner.Top + y, color);
                }
            }
        }
    }
    SelectObject(picture, old);
    DeleteObject(bitmap);
    DeleteDC(picture);
}
