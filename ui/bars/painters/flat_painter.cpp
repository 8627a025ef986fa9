#include "ui/bars/painters/flat_painter.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_background_rules.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/core/geometry.h"
#include "ui/common/graphics/office11_colors.h"
#include "ui/common/graphics/office11_drawing.h"

#include <algorithm>

namespace {

void FillPiece(HDC DC, Integer L, Integer T, Integer R, Integer B, HBRUSH ABrush)
{
    const TRect rect{L, T, R, B};
    FillRect(DC, &rect, ABrush);
}

} // namespace

Integer TqxBarFlatPainter::GetButtonArrowWidth(TqxBarManager *AManager) const
{
    return TqxBarPainter::GetButtonArrowWidth(AManager) - 1;
}

Integer TqxBarFlatPainter::GetLargeButtonArrowWidth(TqxBarManager *AManager) const
{
    return TqxBarPainter::GetLargeButtonArrowWidth(AManager) - 1;
}

Integer TqxBarFlatPainter::GetCheckSignSize(Integer AMarkSize) const
{
    Integer size = (AMarkSize - 4) / 2;
    if (size >= 5 && size % 2 != 0) {
        --size;
    }
    return size;
}

void TqxBarFlatPainter::CalcMenuItemMetrics(TCanvas *ACanvas,
                                            Integer ATextSize,
                                            Integer &AMarkSize,
                                            Integer &AMenuArrowWidth) const
{
    TqxBarPainter::CalcMenuItemMetrics(ACanvas, ATextSize, AMarkSize, AMenuArrowWidth);
    // The flat check sign sits a pixel in on each side: an odd sign would not centre.
    const Integer sign = GetCheckSignSize(AMarkSize - 2);
    if (sign % 2 != 0) {
        AMarkSize = 2 * sign + 4;
    }
}

TColor TqxBarFlatPainter::GetFloatingCaptionColor(bool AActive) const
{
    // The floating caption keeps the inactive colour so that it does not flash with the main
    // form's activation.
    Q_UNUSED(AActive)
    return TqxBarPainter::GetFloatingCaptionColor(false);
}

TColor TqxBarFlatPainter::GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &AInfo,
                                                     Integer AMarkState) const
{
    return AMarkState != 0 ? clBtnText
                           : TqxBarPainter::GetCaptionButtonGlyphColor(AInfo, AMarkState);
}

HBRUSH TqxBarFlatPainter::FlatBarBrush(TqxBarManager *AManager)
{
    return AManager != nullptr ? AManager->FlatBarBrush() : GetSysColorBrush(COLOR_BTNFACE);
}

HBRUSH TqxBarFlatPainter::FlatBarBorderBrush(TqxBarManager *AManager)
{
    return AManager != nullptr ? AManager->FlatBarBorderBrush() : GetSysColorBrush(COLOR_BTNSHADOW);
}

HBRUSH TqxBarFlatPainter::GetBarBrush(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    return FlatBarBrush(window.Manager);
}

HBRUSH TqxBarFlatPainter::GetToolbarBrush(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    const auto *toolbar = dynamic_cast<TqxBarControl *>(ABarWindow);
    const bool statusBarLike
        = toolbar != nullptr && toolbar->Bar() != nullptr && toolbar->Bar()->IsStatusBarLike();
    if (window.MainMenu || statusBarLike) {
        return GetSysColorBrush(COLOR_BTNFACE);
    }
    return TqxBarPainter::GetToolbarBrush(ABarWindow);
}

HBRUSH TqxBarFlatPainter::GetQuickCustomizationBrush(TCustomqxBarControl *) const
{
    return GetSysColorBrush(COLOR_WINDOW);
}

void TqxBarFlatPainter::DrawQuickCustSelection(TCustomqxBarControl *ABarWindow,
                                               HDC DC,
                                               bool ASelected,
                                               const TRect &ACheckRect,
                                               const TRect &) const
{
    if (!ASelected) {
        return;
    }
    FrameSelectedRect(DC, ACheckRect);
    const TRect strip{ACheckRect.Right, ACheckRect.Top, ACheckRect.Right + 2, ACheckRect.Bottom};
    FillRect(DC, &strip, GetHighlightBrush(ABarWindow));
}

HBRUSH TqxBarFlatPainter::GetSubMenuBrush(const TqxSubMenuPaintInfo &) const
{
    return GetSysColorBrush(COLOR_WINDOW);
}

HBRUSH TqxBarFlatPainter::GetLightBrush(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    return window.Manager != nullptr ? window.Manager->FlatCheckedBrush()
                                     : TqxBarPainter::GetLightBrush(ABarWindow);
}

HBRUSH TqxBarFlatPainter::GetSelectedBrush(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    return window.Manager != nullptr ? window.Manager->FlatCheckedHotBrush()
                                     : TqxBarPainter::GetSelectedBrush(ABarWindow);
}

HBRUSH TqxBarFlatPainter::GetHighlightBrush(TCustomqxBarControl *ABarWindow) const
{
    const TqxToolbarFrameInfo window = MakeToolbarFrameInfo(ABarWindow);
    return window.Manager != nullptr ? window.Manager->FlatHotBrush()
                                     : TqxBarPainter::GetHighlightBrush(ABarWindow);
}

void TqxBarFlatPainter::FrameSelectedRect(HDC DC, const TRect &ARect) const
{
    // On a high-contrast black face the highlight colour would vanish into the face.
    if (IsButtonFaceBlack() || IsBlackFaceWithNonWhiteText()) {
        FrameRectWithColor(DC, ARect, clHighlightText);
    } else {
        FrameHighlightRect(DC, ARect);
    }
}

void TqxBarFlatPainter::DrawCheckSign(
    TqxBarItemControl *AControl, HDC DC, Integer X, Integer Y, Integer ASizeKind) const
{
    const bool enabled = AControl == nullptr || AControl->GetEnabled();
    COLORREF color;
    if (!enabled) {
        color = GetSysColor(COLOR_BTNSHADOW);
    } else if (IsButtonFaceWhite() || IsBlackFaceWithNonWhiteText()) {
        color = RGB(255, 255, 255);
    } else {
        color = RGB(0, 0, 0);
    }
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ oldPen = SelectObject(DC, pen);
    const Integer s = std::max(1, ASizeKind);
    Integer i = enabled ? 0 : 1;
    for (Integer n = 0; n < 2 * s; ++n, ++i) {
        const TPoint points[3] = {TPoint{X + s, Y + i + 2 * s},
                                  TPoint{X + 3 * s, Y + i + 4 * s},
                                  TPoint{X + 8 * s, Y + i - s}};
        Polyline(DC, points, 3);
    }
    SelectObject(DC, oldPen);
    DeleteObject(pen);
}

const TqxBarItemControlDrawParams &TqxBarFlatPainter::ParamsOf(TqxBarItemControl *AControl)
{
    static const TqxBarItemControlDrawParams plain;
    return AControl != nullptr && AControl->DrawParams() != nullptr ? *AControl->DrawParams()
                                                                    : plain;
}

void TqxBarFlatPainter::DrawGlyphFrame(TqxBarItemControl *AControl,
                                       HDC DC,
                                       HBRUSH ABrush,
                                       bool AHasMargin,
                                       const TRect &ARect,
                                       Integer APaintKind,
                                       const TqxGlyphState &AState) const
{
    if (AState.DroppedDown) {
        DrawOwnerFrame(DC, ParamsOf(AControl), ARect);
    } else if (AState.Down || (AState.Selected && APaintKind != ptMenu)) {
        FrameSelectedRect(DC, ARect);
    } else if (AHasMargin) {
        // Idle, the ring shows what the window shows there (its picture, a menu's band).
        const TqxBarItemControlDrawParams &item = ParamsOf(AControl);
        const bool opaque = AState.Down || AState.Selected || AState.Pressed || item.IsNonRecent
                            || item.HasBackgroundBrush;
        FrameItemRect(AControl, DC, opaque, ABrush, ARect);
    }
}

void TqxBarFlatPainter::DrawMenuItemBackground(const TqxBarItemControlDrawParams &AItem,
                                               const TRect &ARect) const
{
    const Integer iconArea = GetItemGlyphAreaWidth(AItem);
    HDC DC = AItem.TargetCanvas->Handle();
    TqxBarItemControl *control = AItem.Control;
    const TRect I = GetMenuItemIconRect(ARect, iconArea);
    const TRect &R = ARect;
    const bool selected = AItem.IsDrawnSelected;
    HBRUSH band = FlatBarBrush(AItem.Window.Manager);
    HBRUSH highlight = GetHighlightBrush(AItem.Window.BarWindow);
    HBRUSH background = WindowBackgroundBrush(AItem.Window.BarWindow);
    // The text part takes the item's own brush: its colour, or the light fill a rarely used
    // entry lies on, else the menu's.
    HBRUSH itemBrush = control != nullptr ? control->GetBackgroundBrush() : background;
    if (itemBrush == nullptr) {
        itemBrush = GetSysColorBrush(COLOR_WINDOW);
    }
    if (selected) {
        FrameSelectedRect(DC, R);
    } else {
        // The ring goes through the item's background: idle, what the menu shows there (its
        // picture too); a rarely used entry keeps its fill to the edge.
        const bool opaque = AItem.IsNonRecent;
        const auto ring = [&](Integer L, Integer T, Integer Rt, Integer B, HBRUSH ABrush) {
            FillItemBackground(control, DC, opaque, ABrush, TRect{L, T, Rt, B});
        };
        const Integer x = R.Left + iconArea + 1;
        ring(R.Left, R.Top, x, R.Top + 1, band);
        ring(R.Left, R.Bottom - 1, x, R.Bottom, band);
        ring(R.Left, R.Top + 1, R.Left + 1, R.Bottom - 1, band);
        ring(x, R.Top, R.Right, R.Top + 1, background);
        ring(x, R.Bottom - 1, R.Right, R.Bottom, background);
        ring(R.Right - 1, R.Top + 1, R.Right, R.Bottom - 1, background);
    }
    const TRect inner = RectInflated(R, -1, -1);
    const Integer n = I.Right + 2;
    HBRUSH column = selected ? highlight : band;
    FillPiece(DC, I.Right, I.Top, n, I.Bottom, column);
    FillPiece(DC, I.Left, inner.Top, n, I.Top, column);
    FillPiece(DC, I.Left, I.Bottom, n, inner.Bottom, column);
    FillPiece(DC, n, inner.Top, inner.Right, inner.Bottom, selected ? highlight : itemBrush);
}

void TqxBarFlatPainter::DrawToolbarSeparator(
    TCustomqxBarControl *ABarWindow, HDC DC, bool AAcross, HBRUSH ABrush, const TRect &ARect) const
{
    const Integer offset = GetSeparatorLineOffset();
    const TRect &r = ARect;
    HBRUSH line = GetSysColorBrush(COLOR_BTNSHADOW);
    // The margins beside the line are the window's own background (its picture too).
    if (AAcross) {
        DrawWindowBackground(ABarWindow, DC, TRect{r.Left, r.Top, r.Right, r.Top + offset}, ABrush);
        DrawWindowBackground(
            ABarWindow, DC, TRect{r.Left, r.Bottom - offset, r.Right, r.Bottom}, ABrush);
        FillPiece(DC, r.Left, r.Top + offset, r.Right, r.Top + offset + 1, line);
    } else {
        DrawWindowBackground(
            ABarWindow, DC, TRect{r.Left, r.Top, r.Left + offset, r.Bottom}, ABrush);
        DrawWindowBackground(
            ABarWindow, DC, TRect{r.Right - offset, r.Top, r.Right, r.Bottom}, ABrush);
        FillPiece(DC, r.Left + offset, r.Top, r.Left + offset + 1, r.Bottom, line);
    }
}

void TqxBarFlatPainter::DrawDockedBorder(const TqxToolbarFrameInfo &AWindow,
                                         HDC DC,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const
{
    TRect r = ARect;
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    FrameRect(DC, &r, face);
    r = RectInflated(r, -1, -1);
    // Round the inner rectangle's corners.
    FillPiece(DC, r.Left, r.Top, r.Left + 1, r.Top + 1, face);
    FillPiece(DC, r.Right - 1, r.Top, r.Right, r.Top + 1, face);
    FillPiece(DC, r.Left, r.Bottom - 1, r.Left + 1, r.Bottom, face);
    FillPiece(DC, r.Right - 1, r.Bottom - 1, r.Right, r.Bottom, face);
    r = RectInflated(r, -1, -1);
    if (!AWindow.ShowsGrip) {
        return;
    }
    TRect grip = r;
    const bool across = !AWindow.IsDockedVertically();
    if (across) {
        grip.Left += GetGripSpacing();
        grip.Right = grip.Left + GetGripperWidth();
        grip = RectInflated(grip, 0, -3);
    } else {
        grip.Top += GetGripSpacing();
        grip.Bottom = grip.Top + GetGripperWidth();
        grip = RectInflated(grip, -3, 0);
    }
    HBRUSH shadow = GetSysColorBrush(COLOR_BTNSHADOW);
    const Integer count = across ? grip.Width() : grip.Height();
    for (Integer d = 0; d < count; ++d) {
        HBRUSH brush = d % 2 == 0 ? shadow : ABrush;
        if (across) {
            FillPiece(DC, grip.Left + d, grip.Top, grip.Left + d + 1, grip.Bottom, brush);
        } else {
            FillPiece(DC, grip.Left, grip.Top + d, grip.Right, grip.Top + d + 1, brush);
        }
    }
}

void TqxBarFlatPainter::DrawFloatingBorder(const TqxToolbarFrameInfo &AWindow,
                                           HDC DC,
                                           HBRUSH ABrush,
                                           TRect &AClientRect,
                                           const TRect &AWindowRect) const
{
    TRect r = AWindowRect;
    FrameRect(DC, &r, FlatBarBorderBrush(AWindow.Manager));
    r = RectInflated(r, -1, -1);
    FrameRect(DC, &r, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    r = RectInflated(r, -1, -1);
    while (r.Left < AClientRect.Left && !r.IsEmpty()) {
        FrameRect(DC, &r, ABrush);
        r = RectInflated(r, -1, -1);
    }
}

void TqxBarFlatPainter::DrawMarkBackground(const TqxToolbarFrameInfo &AWindow,
                                           HDC DC,
                                           HBRUSH ABrush,
                                           const TRect &AMarkRect) const
{
    if (AWindow.MarkState == 2) {
        // The mark's popup is open: the mark joins it like an opened button.
        TqxBarItemControlDrawParams item;
        item.Window = AWindow;
        item.OwnerLinkRect = MarkOwnerLinkRect(AWindow, AMarkRect);
        DrawOwnerFramedRect(DC, WindowBackgroundBrush(AWindow.BarWindow), item, AMarkRect);
        return;
    }
    if (AWindow.MarkState == 1) {
        FrameSelectedRect(DC, AMarkRect);
    } else {
        FrameRect(DC, &AMarkRect, ABrush);
    }
    const TRect inner = RectInflated(AMarkRect, -1, -1);
    if (AWindow.MarkState == 1) {
        FillRect(DC, &inner, GetHighlightBrush(AWindow.BarWindow));
    } else {
        DrawWindowBackground(AWindow.BarWindow, DC, inner, ABrush);
    }
}

void TqxBarFlatPainter::DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu,
                                          HDC DC,
                                          const TRect &ARect) const
{
    FrameRect(DC, &ARect, FlatBarBorderBrush(AMenu.Manager));
    // The border opens toward the owner item in the owner's fill, so that the two join.
    if (AMenu.Window != nullptr) {
        FillNonClientBackground(AMenu.Window, DC);
    } else if (!AMenu.OwnerEdgeRect.IsEmpty()) {
        FillRect(DC, &AMenu.OwnerEdgeRect, GetBarOwnerBrush(AMenu.Manager));
    }
    if (AMenu.HasDetachCaption) {
        const TRect inner = RectInflated(ARect, -1, -1);
        HBRUSH window = GetSysColorBrush(COLOR_WINDOW);
        const Integer h = AMenu.DetachCaptionTextHeight;
        FillPiece(DC, inner.Left, inner.Top, inner.Right, inner.Top + 1, window);
        FillPiece(DC, inner.Left, inner.Top + 1, inner.Left + 1, inner.Top + 1 + h, window);
        FillPiece(DC, inner.Right - 1, inner.Top + 1, inner.Right, inner.Top + 1 + h, window);
        DrawDetachCaption(AMenu, DC, AMenu.DetachCaptionRect);
    }
}

void TqxBarFlatPainter::DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                                HDC DC,
                                                HBRUSH ABrush,
                                                const TRect &ARect) const
{
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_WINDOW));
    Q_UNUSED(AMenu)
    FillPiece(DC, ARect.Left, ARect.Top + 1, ARect.Left + 1, ARect.Bottom - 1, ABrush);
}

void TqxBarFlatPainter::DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu,
                                          HDC DC,
                                          const TRect &ARect) const
{
    // Hot, the stripes lie inside the selection frame.
    TRect caption = ARect;
    if (AMenu.DetachCaptionHot) {
        FrameSelectedRect(DC, caption);
        caption = RectInflated(caption, -1, -1);
        FillRect(DC, &caption, GetHighlightBrush(AMenu.Window));
    } else {
        FillRect(DC, &caption, FlatBarBrush(AMenu.Manager));
    }
    // The stripes keep a 33-pixel area centred even in a narrower caption, so that the
    // caption reads the same in every menu.
    constexpr Integer StripeWidth = 33;
    TRect stripes = caption;
    const Integer dx = (stripes.Width() - StripeWidth) / 2;
    stripes = TRect{stripes.Left + dx, stripes.Top + 1, stripes.Right - dx, stripes.Bottom - 1};
    stripes.Right = stripes.Left + StripeWidth;
    HBRUSH line = GetSysColorBrush(AMenu.DetachCaptionHot ? COLOR_BTNTEXT : COLOR_BTNSHADOW);
    for (Integer y = stripes.Top; y < stripes.Bottom; y += 2) {
        FillPiece(DC, stripes.Left, y, stripes.Right, y + 1, line);
    }
}

void TqxBarFlatPainter::DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const
{
    FillRectWithColor(ACanvas->Handle(),
                      TRect{ARect.Left, ARect.Top, ARect.Right, ARect.Top + 1},
                      GetMenuSeparatorColor());
}

void TqxBarFlatPainter::DrawDropDownPartFrame(TqxBarItemControl *AControl,
                                              HDC DC,
                                              bool ADown,
                                              bool ASelected,
                                              Integer APaintKind,
                                              HBRUSH ABrush,
                                              const TRect &ARect) const
{
    Q_UNUSED(ABrush)
    const bool inMenu = APaintKind == ptMenu;
    if (!ASelected && !inMenu && !ADown) {
        // An idle part is framed in its window's own background: nothing stands out.
        HBRUSH background
            = WindowBackgroundBrush(AControl != nullptr ? AControl->BarControl() : nullptr);
        FrameRect(DC, &ARect, background);
    } else if (!inMenu || ASelected) {
        FrameSelectedRect(DC, ARect);
    } else {
        FrameRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    }
}

HBRUSH TqxBarFlatPainter::GetFlatItemBrush(const TqxToolbarFrameInfo &AWindow) const
{
    return FlatBarBrush(AWindow.Manager);
}

HBRUSH TqxBarFlatPainter::GetFlatBorderBrush() const
{
    return GetSysColorBrush(COLOR_BTNSHADOW);
}

TRect TqxBarFlatPainter::MarkOwnerLinkRect(const TqxToolbarFrameInfo &AWindow,
                                           const TRect &AMarkRect)
{
    TCustomqxBarControl *child = AWindow.MarkChildWindow;
    if (child == nullptr || !child->HandleAllocated() || child->OwnerBounds.IsEmpty()) {
        return TRect{};
    }
    // The child's edge strip lies on the screen beside its owner bounds, which are the mark's
    // screen rectangle: the same offset takes it to the mark as drawn here.
    const TRect link = child->GetOwnerEdgeRect(true);
    if (link.IsEmpty()) {
        return TRect{};
    }
    return RectOffsetXY(
        link, AMarkRect.Left - child->OwnerBounds.Left, AMarkRect.Top - child->OwnerBounds.Top);
}

void TqxBarFlatPainter::DrawOwnerFramedRect(HDC DC,
                                            HBRUSH ABackground,
                                            const TqxBarItemControlDrawParams &AItem,
                                            const TRect &ARect) const
{
    DrawOwnerFrame(DC, AItem, ARect);
    const TRect inner = RectInflated(ARect, -1, -1);
    FillRect(DC, &inner, ABackground);
}

void TqxBarFlatPainter::DrawOwnerFrame(HDC DC,
                                       const TqxBarItemControlDrawParams &AItem,
                                       const TRect &ARect) const
{
    const TRect &link = AItem.OwnerLinkRect;
    HRGN saved = nullptr;
    bool existed = false;
    const bool hasLink = !link.IsEmpty();
    if (hasLink) {
        DrawOwnerLink(DC, AItem, link, ARect);
        StoreDCClipRegion(DC, saved, existed);
        ExcludeClipRect(DC, link.Left, link.Top, link.Right, link.Bottom);
    }
    DrawOwnerBorder(AItem.Window, DC, ARect);
    if (hasLink) {
        RestoreDCClipRegion(DC, saved, existed);
    }
}

void TqxBarFlatPainter::DrawOwnerBorder(const TqxToolbarFrameInfo &AWindow,
                                        HDC DC,
                                        const TRect &ARect) const
{
    FrameRect(DC, &ARect, FlatBarBorderBrush(AWindow.Manager));
}

void TqxBarFlatPainter::DrawOwnerLink(HDC DC,
                                      const TqxBarItemControlDrawParams &AItem,
                                      const TRect &ALinkRect,
                                      const TRect &AItemRect) const
{
    Q_UNUSED(AItemRect)
    FillRect(DC, &ALinkRect, WindowBackgroundBrush(AItem.Window.BarWindow));
}

TColor TqxBarFlatPainter::GetMenuSeparatorColor() const
{
    return clBtnShadow;
}

void TqxBarFlatPainter::FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                              TCanvas *ACanvas,
                                              TColor AColor,
                                              HBRUSH ABrush,
                                              const TRect &ARect) const
{
    if (AMenu.BackgroundBitmap != nullptr) {
        TqxBarPainter::FillSubMenuBackground(AMenu, ACanvas, AColor, ABrush, ARect);
        return;
    }
    // The window colour beside the light glyph column the entries draw: what is filled through
    // the menu's own background (an idle glyph's ring, a group line's start) keeps the column.
    HDC dc = ACanvas->Handle();
    const Integer column = AMenu.VisibleItemsRect.Left + AMenu.IconColumnWidth + 1;
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(dc, saved, existed);
    IntersectClipRect(dc, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
    FillPiece(dc, 0, ARect.Top, column, ARect.Bottom, FlatBarBrush(AMenu.Manager));
    FillPiece(dc,
              std::max(column, ARect.Left),
              ARect.Top,
              ARect.Right,
              ARect.Bottom,
              GetSysColorBrush(COLOR_WINDOW));
    RestoreDCClipRegion(dc, saved, existed);
}

Integer TqxBarFlatPainter::GetMenuItemExtraWidth(TqxBarItemControl *AControl) const
{
    const Integer width = TqxBarPainter::GetMenuItemExtraWidth(AControl);
    return width > 0 ? width + 1 : 0;
}

void TqxBarFlatPainter::DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                                TqxBarItemControl *AControl,
                                                const TRect &ARect,
                                                TCanvas *ACanvas) const
{
    HDC DC = ACanvas->Handle();
    const TqxBarItemControlDrawParams &item = ParamsOf(AControl);
    const bool showsNonRecent = !SuppressesNonRecentLook() && item.IsNonRecent;
    // Idle, both parts are the menu's own background (under the Office 2003 look its band); a
    // non-recent group paints the light column and the text area's colour.
    const bool opaque = showsNonRecent && !item.StartsRecentChange;
    HBRUSH text = showsNonRecent && item.StartsRecentChange ? GetSubMenuBrush(AMenu)
                                                            : WindowBackgroundBrush(AMenu.Window);
    // The line starts where the entry's text metric puts it (past a quick entry's check square).
    const Integer x = ARect.Left + (AControl != nullptr ? AControl->GetMenuTextMetric() : 0);
    FillItemBackground(AControl,
                       DC,
                       opaque,
                       FlatBarBrush(AMenu.Manager),
                       TRect{ARect.Left, ARect.Top, x, ARect.Bottom});
    FillItemBackground(AControl, DC, opaque, text, TRect{x, ARect.Top, ARect.Right, ARect.Bottom});
    const Integer m = (ARect.Top + ARect.Bottom) / 2;
    DrawSeparatorLine(ACanvas, TRect{x + GetSeparatorIndent(), m, ARect.Right + 1, m + 1});
}

void TqxBarFlatPainter::DrawExpandButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                                   HDC DC,
                                                   const TRect &ARect) const
{
    FrameSelectedRect(DC, ARect);
    const TRect inner = RectInflated(ARect, -1, -1);
    FillRect(DC, &inner, GetHighlightBrush(AMenu.Window));
}

void TqxBarFlatPainter::DrawCloseButton(const TqxToolbarFrameInfo &AWindow,
                                        HDC DC,
                                        const TRect &ARect) const
{
    const Integer state = AWindow.CloseButtonState;
    DrawCaptionButtonBackground(AWindow, DC, state, ARect);
    TRect r = RectInflated(ARect, -3, -4);
    if (r.Width() % 2 != 0) {
        --r.Right;
    }
    r.Bottom = r.Top + r.Width() - 1;
    const Integer L = r.Left;
    const Integer T = r.Top;
    const Integer R = r.Right;
    const Integer B = r.Bottom;
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(GetCaptionButtonGlyphColor(AWindow, state)));
    HGDIOBJ old = SelectObject(DC, pen);
    const TPoint lines[4][2] = {{TPoint{L, T}, TPoint{R - 1, B}},
                                {TPoint{L + 1, T}, TPoint{R, B}},
                                {TPoint{L, B - 1}, TPoint{R - 1, T - 1}},
                                {TPoint{L + 1, B - 1}, TPoint{R, T - 1}}};
    for (const auto &line : lines) {
        MoveToEx(DC, line[0].X, line[0].Y, nullptr);
        LineTo(DC, line[1].X, line[1].Y);
    }
    SelectObject(DC, old);
    DeleteObject(pen);
}

HBRUSH TqxBarFlatPainter::GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                                  Integer APaintKind,
                                                  const TqxGlyphState &AState) const
{
    const TqxToolbarFrameInfo &w = ParamsOf(AControl).Window;
    if (!AState.DroppedDown && !AState.Selected) {
        if (AState.Down) {
            return GetLightBrush(w.BarWindow);
        }
        return APaintKind != ptMenu || AState.Plain
                   ? TqxBarPainter::GetGlyphBackgroundBrush(AControl, APaintKind, AState)
                   : GetFlatItemBrush(w);
    }
    if (!AState.DroppedDown && !AState.Down && !AState.Pressed) {
        return GetHighlightBrush(w.BarWindow);
    }
    if (AState.DroppedDown && !AState.Down) {
        return WindowBackgroundBrush(w.BarWindow);
    }
    return GetSelectedBrush(w.BarWindow);
}

namespace {

TqxBarFlatPainter *SharedFlatPainter = nullptr;
bool SharedFlatPainterFinalized = false;

} // namespace

TqxBarFlatPainter *GetSharedFlatPainter()
{
    if (SharedFlatPainter == nullptr && !SharedFlatPainterFinalized) {
        SharedFlatPainter = new TqxBarFlatPainter(nullptr);
    }
    return SharedFlatPainter;
}

void FreeSharedFlatPainter()
{
    SharedFlatPainterFinalized = true;
    FreeAndNil(SharedFlatPainter);
}
