// Drop-down menus and the application menu: borders, the detach caption, separators between
// item groups, scroll and expand buttons, and the menu metrics.

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/regions.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/bars/windows/sub_menu_control.h"
#include "ui/common/graphics/office11_colors.h"

namespace {

// A null control or one without draw params counts as recent, so a true result also guarantees
// that AControl->DrawParams() can be dereferenced. GetBeginGroupSeparatorRect and
// DrawBeginGroupSeparator rely on this when they read StartsRecentChange straight after the test.
bool IsNonRecentControl(TqxBarItemControl *AControl)
{
    return AControl != nullptr && AControl->DrawParams() != nullptr
           && AControl->DrawParams()->IsNonRecent;
}

} // namespace

bool TqxBarPainter::UsesMainMenuItemLook(TqxBarItemControl *) const
{
    return false;
}

// The triangle is built as a region, one pixel row at a time, and painted through the clip. On
// return the arrow's pixels are cut out of the DC's clip region, so the caller can fill the
// background afterwards without touching them.
void TqxBarPainter::DrawScrollArrow(const TqxSubMenuPaintInfo &AMenu,
                                    TCanvas *ACanvas,
                                    Integer ADirection,
                                    TColor AColor,
                                    const TRect &ARect) const
{
    // A triangle of half-base n centred in the rectangle, pointing up or down, symmetric on
    // whole pixels: its base is 2n + 1 wide and it is n + 1 high.
    const Integer n = std::max(GetScrollArrowSize(AMenu.TextSize), 0);
    // With a rectangle from 0 to 21 across, 16 high, and n = 3, cx is 10 and top is 6: the base
    // covers columns 7 to 13 and the arrow takes rows 6 to 9.
    const Integer cx = (ARect.Left + ARect.Right - 1) / 2;
    const Integer top = ARect.Top + (ARect.Height() - (n + 1)) / 2;
    HDC dc = ACanvas->Handle();
    // CombineRgn needs an existing region as its destination, so the union starts from an empty
    // one.
    HRGN arrow = CreateRectRgn(0, 0, 0, 0);
    for (Integer i = 0; i <= n; ++i) {
        // Direction 1 points down: the first row has half-width n and the last has 0. Other values
        // start at the tip and widen, which points up.
        const Integer half = ADirection == 1 ? n - i : i;
        HRGN row = CreateRectRgn(cx - half, top + i, cx + half + 1, top + i + 1);
        CombineRgn(arrow, arrow, row, RGN_OR);
        DeleteObject(row);
    }
    // The arrow's box is filled through the arrow's own clip region, so a look may fill it with
    // anything; the fill that follows then leaves the arrow alone.
    HRGN saved = nullptr;
    bool existed = false;
    StoreDCClipRegion(dc, saved, existed);
    // An existing clip is intersected with the arrow, so nothing is painted outside what the
    // caller allowed. Without one the arrow becomes the whole clip.
    ExtSelectClipRgn(dc, arrow, existed ? RGN_AND : RGN_COPY);
    FillArrowShape(ACanvas, TRect{cx - n, top, cx + n + 1, top + n + 1}, AColor);
    RestoreDCClipRegion(dc, saved, existed);
    // This has to follow the restore: the arrow is taken out of the caller's own clip, and that
    // exclusion is what outlasts this method.
    ExtSelectClipRgn(dc, arrow, RGN_DIFF);
    // Selecting a clip region copies it, so the arrow's handle is still owned here and must be
    // freed.
    DeleteObject(arrow);
}

// Fills the arrow's whole bounding box. The triangular shape comes from the clip that
// DrawScrollArrow has set, so calling this without that clip paints a plain rectangle.
void TqxBarPainter::FillArrowShape(TCanvas *ACanvas, const TRect &ARect, TColor AColor) const
{
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AColor));
    FillRect(ACanvas->Handle(), &ARect, brush);
    DeleteObject(brush);
}

// Paints front to back. The arrow and the separator each exclude their own pixels from the clip,
// and the background comes last to fill what is left. Moving the fill earlier would lose that
// protection and paint over neither less nor more than the whole row, hiding whatever was drawn
// before it.
void TqxBarPainter::DrawScrollButton(const TqxSubMenuPaintInfo &AMenu,
                                     TCanvas *ACanvas,
                                     bool AIsBottom) const
{
    const TRect rect = GetScrollButtonRect(AMenu, AIsBottom);
    DrawScrollArrow(AMenu, ACanvas, AIsBottom ? 1 : 0, clBtnText, rect);
    AfterDrawScrollButton(AMenu, ACanvas, AIsBottom);
    DrawScrollButtonSeparator(AMenu, ACanvas, AIsBottom);
    FillScrollButtonBackground(AMenu, ACanvas, AIsBottom);
}

void TqxBarPainter::FillScrollButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                               TCanvas *ACanvas,
                                               bool AIsBottom) const
{
    // The fill covers the whole row of the first or last item, not just the button rectangle that
    // GetScrollButtonRect returns for placing the arrow.
    const TRect rect = AIsBottom ? AMenu.LastItemRect : AMenu.TopItemRect;
    HBRUSH brush
        = AMenu.BackgroundBrush != nullptr ? AMenu.BackgroundBrush : GetSubMenuBrush(AMenu);
    // A menu that supplies its own background routine gets the chosen brush passed to it;
    // otherwise the brush is used directly.
    if (AMenu.DrawBackground) {
        AMenu.DrawBackground(ACanvas->Handle(), rect, brush);
    } else {
        FillRect(ACanvas->Handle(), &rect, brush);
    }
}

// Only the bottom button can carry this line, and only when the last item is one where recent and
// non-recent items meet. It marks that change along the item's top row.
void TqxBarPainter::DrawScrollButtonSeparator(const TqxSubMenuPaintInfo &AMenu,
                                              TCanvas *ACanvas,
                                              bool AIsBottom) const
{
    if (!AIsBottom || !AMenu.LastStartsRecentChange) {
        return;
    }
    const TRect item = AMenu.LastItemRect;
    // The line is one pixel high and reaches one pixel past the item on both sides: an item from 2
    // to 100 with its top at 40 gives 1 to 101 on row 40.
    const TRect line{item.Left - 1, item.Top, item.Right + 1, item.Top + 1};
    HDC dc = ACanvas->Handle();
    FillRect(
        dc, &line, GetSysColorBrush(AMenu.LastIsNonRecent ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT));
    // Keeps the background fill that follows in DrawScrollButton from covering the line.
    ExcludeClipRect(dc, line.Left, line.Top, line.Right, line.Bottom);
}

// Both buttons lie inside the visible items area, at its ends. With an area from 0 to 200 and a
// button height of 20, the top button takes 0 to 20 and the bottom one 180 to 200.
TRect TqxBarPainter::GetScrollButtonRect(const TqxSubMenuPaintInfo &AMenu, bool AIsBottom) const
{
    TRect rect = AMenu.VisibleItemsRect;
    const Integer height = GetScrollButtonHeight(AMenu);
    if (AIsBottom) {
        rect.Top = rect.Bottom - height;
    } else {
        rect.Bottom = rect.Top + height;
    }
    return rect;
}

Integer TqxBarPainter::GetScrollButtonHeight(const TqxSubMenuPaintInfo &AMenu) const
{
    return AMenu.TextSize;
}

void TqxBarPainter::DrawExpandButtonGlyph(const TqxSubMenuPaintInfo &AMenu,
                                          HDC DC,
                                          bool ASelected,
                                          const TRect &ARect) const
{
    auto *menu = dynamic_cast<TqxBarSubMenuControl *>(AMenu.Window);
    // A sub-menu control supplies its own glyph size; for another window, or none, the size is
    // derived from the mark size.
    const Integer n = menu != nullptr ? menu->GetMarkGlyphSize() : GetCheckSignSize(AMenu.MarkSize);
    if (n <= 0) {
        return;
    }
    // On a selected flat button with a white button face the glyph switches from the text colour
    // to the face colour.
    const bool faceColoured = IsButtonFaceWhite() && IsFlat() && ASelected;
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(faceColoured ? clBtnFace : clBtnText));
    HGDIOBJ old = SelectObject(DC, pen);
    // The glyph is n + 1 columns wide and 2n rows high. It is centred across the rectangle, but
    // vertically within MarkSize rows from the top, not within the rectangle's full height.
    const Integer x = (ARect.Left + ARect.Right - n - 1) / 2;
    Integer y = ARect.Top + (AMenu.MarkSize - 2 * n) / 2;
    // Two chevrons pointing down, the second n div 2 rows below the first.
    for (Integer row = 0; row < n; ++row) {
        // The first n / 2 passes draw the upper chevron and the rest the lower one. With n = 4 the
        // strokes start at y, y + 1, y + 4 and y + 5.
        const Integer yy = y + row + (row >= n / 2 ? n / 2 : 0);
        MoveToEx(DC, x, yy, nullptr);
        LineTo(DC, x + n / 2, yy + n / 2);
        // LineTo leaves out its end point, so aiming one pixel further right and up makes the
        // stroke end at column x + n, level with its start when n is even.
        LineTo(DC, x + n + 1, yy - 1);
    }
    // The pen must be out of the DC before it is deleted.
    SelectObject(DC, old);
    DeleteObject(pen);
}

// Unlike the scroll buttons, this paints back to front: background, selected face, glyph. Only
// then is the whole rectangle excluded from the clip, so later menu painting leaves the finished
// button alone.
void TqxBarPainter::DrawExpandButton(const TqxSubMenuPaintInfo &AMenu,
                                     TCanvas *ACanvas,
                                     const TRect &ARect,
                                     bool ASelected) const
{
    HDC dc = ACanvas->Handle();
    HBRUSH brush
        = AMenu.BackgroundBrush != nullptr ? AMenu.BackgroundBrush : GetSubMenuBrush(AMenu);
    if (AMenu.DrawBackground) {
        AMenu.DrawBackground(dc, ARect, brush);
    } else {
        FillRect(dc, &ARect, brush);
    }
    if (ASelected) {
        DrawExpandButtonBackground(AMenu, dc, ARect);
    }
    DrawExpandButtonGlyph(AMenu, dc, ASelected, ARect);
    ExcludeClipRect(dc, ARect.Left, ARect.Top, ARect.Right, ARect.Bottom);
}

void TqxBarPainter::DrawExpandButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                               HDC DC,
                                               const TRect &ARect) const
{
    // DrawEdge takes a rectangle it may modify, so it works on a copy and ARect stays valid for
    // the inside below.
    TRect edge = ARect;
    DrawEdge(DC, &edge, BDR_RAISEDINNER, BF_RECT);
    const TRect inside{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    FillRect(
        DC, &inside, AMenu.LightBrush != nullptr ? AMenu.LightBrush : GetLightBrush(AMenu.Window));
}

bool TqxBarPainter::HasSeparateScrollButtons(const TqxSubMenuPaintInfo &) const
{
    return false;
}

void TqxBarPainter::DrawMenuItemBackground(const TqxBarItemControlDrawParams &, const TRect &) const
{}

// Only items on a menu-like bar get extra width, the bar's text size plus one pixel: a text size
// of 22 gives 23. A missing control or bar gives 0.
Integer TqxBarPainter::GetMenuItemExtraWidth(TqxBarItemControl *AControl) const
{
    if (AControl == nullptr || AControl->BarControl() == nullptr
        || !AControl->BarControl()->IsMenuLike()) {
        return 0;
    }
    return AControl->BarControl()->TextSize() + 1;
}

bool TqxBarPainter::HasMenuBand(const TqxBarItemControlDrawParams &, const TRect &) const
{
    return false;
}

void TqxBarPainter::CalcMenuItemMetrics(TCanvas *ACanvas,
                                        Integer ATextSize,
                                        Integer &AMarkSize,
                                        Integer &AMenuArrowWidth) const
{
    AMenuArrowWidth = GetSubMenuArrowWidth(ATextSize);
    // The height of a digit plus one pixel is the first proposal for the mark size, and the check
    // sign is measured against it.
    AMarkSize = ACanvas->TextHeight(QStringLiteral("0")) + 1;
    const Integer check = GetCheckSignSize(AMarkSize);
    // An odd check sign size replaces the proposal with one computed from the sign itself: a size
    // of 7 gives 2 * 7 + 4 = 18. An even size keeps the text-based value.
    if (check % 2 != 0) {
        AMarkSize = 2 * check + 4;
    }
}

// The result holds four border widths, one for each side, and is not a position.
TRect TqxBarPainter::GetSubMenuBorders(const TqxSubMenuPaintInfo &AMenu) const
{
    Q_UNUSED(AMenu)
    const Integer b = GetSubMenuInnerBorder();
    return TRect{b, b, b, b};
}

Integer TqxBarPainter::GetSubMenuTextLeft(const TqxSubMenuPaintInfo &AMenu) const
{
    // The text starts after the side bar and the icon column. The sum then goes through
    // AdjustItemHeight, which acts on the variable itself, so the returned value can differ from
    // the plain sum.
    Integer left = AMenu.BarSize + AMenu.IconColumnWidth;
    AdjustItemHeight(left);
    return left;
}

TRect TqxBarPainter::GetMenuItemIconRect(const TRect &AItemRect, Integer AIconAreaWidth) const
{
    TRect rect = AItemRect;
    rect.Right = rect.Left + AIconAreaWidth;
    return rect;
}

TRect TqxBarPainter::GetMenuItemTextRect(const TqxBarItemControlDrawParams &AParams,
                                         const TRect &AItemRect) const
{
    TRect rect = AItemRect;
    TCustomqxBarControl *window
        = AParams.Control != nullptr ? AParams.Control->BarControl() : nullptr;
    const Integer column = GetGlyphAreaWidth(window);
    // The left edge moves by the indent derived from the glyph column, not by the bare column
    // width. The flat look's GetMenuEditCaptionIndent starts from the same indent, so edit
    // captions and item texts share one reckoning.
    rect.Left += GetMenuItemTextIndent(column);
    return rect;
}

// The separator lies directly above the item, outside its rectangle. With an item top of 50 and a
// separator height of 9 it takes 41 to 50.
TRect TqxBarPainter::GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &AMenu,
                                                TqxBarItemControl *AControl,
                                                const TRect &AItemRect) const
{
    TRect rect = AItemRect;
    rect.Bottom = AItemRect.Top;
    const bool startsChange
        = IsNonRecentControl(AControl) && AControl->DrawParams()->StartsRecentChange;
    if (startsChange) {
        // An item that starts the recent change keeps one row free between the separator and
        // itself, so the same example becomes 40 to 49.
        rect.Bottom -= 1;
    }
    rect.Top = rect.Bottom - AMenu.SeparatorHeight;
    return rect;
}

void TqxBarPainter::AfterDrawScrollButton(const TqxSubMenuPaintInfo &, TCanvas *, bool) const {}

void TqxBarPainter::FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                          TCanvas *ACanvas,
                                          TColor AColor,
                                          HBRUSH ABrush,
                                          const TRect &ARect) const
{
    FillRectWithBackground(ACanvas->Handle(), ARect, ARect, ABrush, AColor, AMenu.BackgroundBitmap);
}

void TqxBarPainter::DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu,
                                      HDC DC,
                                      const TRect &ARect) const
{
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    // The left strip stops one pixel above the bottom and the top strip one pixel short of the
    // right side, leaving those corners to the raised edge drawn next.
    const TRect left{ARect.Left, ARect.Top, ARect.Left + 1, ARect.Bottom - 1};
    const TRect top{ARect.Left + 1, ARect.Top, ARect.Right - 1, ARect.Top + 1};
    FillRect(DC, &left, face);
    FillRect(DC, &top, face);
    TRect edge = ARect;
    DrawEdge(DC, &edge, BDR_RAISEDOUTER, BF_RIGHT | BF_BOTTOM);
    if (!AMenu.HasDetachCaption) {
        return;
    }
    TRect inner{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    TRect innerEdge = inner;
    // The bottom side is left out, so the inner edge stays open towards the items below the
    // caption.
    DrawEdge(DC, &innerEdge, BDR_RAISEDINNER, BF_LEFT | BF_TOP | BF_RIGHT);
    // Round the whole caption area (the caption with the room the look keeps around it), down
    // to the row under the caption strip.
    const TRect frame{inner.Left + 1,
                      inner.Top + 1,
                      inner.Right - 1,
                      inner.Top + 1 + GetDetachCaptionHeight(AMenu.DetachCaptionTextHeight) - 1};
    // With ARect.Top at 0 and a caption height of 12, inner.Top is 1 and the frame spans rows 2 up
    // to, but not including, 13.
    FrameRect(DC, &frame, face);
    DrawDetachCaption(AMenu, DC, AMenu.DetachCaptionRect);
}

void TqxBarPainter::DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                            HDC DC,
                                            HBRUSH ABrush,
                                            const TRect &ARect) const
{
    TRect rect = ARect;
    if (AMenu.HasDetachCaption) {
        // With a detach caption the edge and the ring inside it both start two rows higher; the
        // other three sides stay where they are.
        rect.Top -= 2;
    }
    TRect edge = rect;
    DrawEdge(DC, &edge, BDR_RAISEDINNER, BF_RECT);
    const TRect ring{rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1};
    FrameRect(DC, &ring, ABrush);
}

void TqxBarPainter::DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu,
                                      HDC DC,
                                      const TRect &ARect) const
{
    FillRect(
        DC,
        &ARect,
        GetSysColorBrush(AMenu.DetachCaptionHot ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

// The background of the separator's rectangle is filled first and the line drawn over it. Which
// brush and which width are used depends on whether the item below is non-recent and whether it
// starts the change.
void TqxBarPainter::DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                            TqxBarItemControl *AControl,
                                            const TRect &ARect,
                                            TCanvas *ACanvas) const
{
    HDC dc = ACanvas->Handle();
    const bool nonRecent = IsNonRecentControl(AControl);
    const bool startsChange = nonRecent && AControl->DrawParams()->StartsRecentChange;
    HBRUSH background
        = AMenu.BackgroundBrush != nullptr ? AMenu.BackgroundBrush : GetSubMenuBrush(AMenu);
    // Only the separator at the change itself takes the bar brush, and only if the menu has one.
    // The other cases use the ordinary menu background.
    HBRUSH brush = startsChange && AMenu.BarBrush != nullptr ? AMenu.BarBrush : background;
    TRect rect = ARect;
    if (nonRecent && !startsChange) {
        // Non-recent items are widened to meet the window's light band on both sides.
        rect.Right += 2;
        // Without a side bar nothing else lies at the left, so the fill also reaches one pixel
        // further that way.
        if (AMenu.BarSize == 0) {
            rect.Left -= 1;
        }
        FillRect(dc, &rect, brush);
    } else if (AMenu.DrawBackground) {
        AMenu.DrawBackground(dc, rect, brush);
    } else {
        FillRect(dc, &rect, brush);
    }
    // The line is measured from the original ARect, so widening the fill does not shift or
    // lengthen it.
    TRect line = ARect;
    line.Left += GetSeparatorIndent();
    line.Right -= GetSeparatorIndent();
    // Only the top edge of this rectangle is drawn, as a two-pixel etched groove. In a separator
    // 10 rows high it falls on rows 4 and 5, the middle.
    line.Top += 4;
    line.Bottom -= 4;
    DrawSeparatorLine(ACanvas, line);
}

void TqxBarPainter::FillSubMenuBand(const TqxSubMenuPaintInfo &AMenu,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &ARect) const
{
    Q_UNUSED(AMenu)
    FillRect(DC, &ARect, ABrush);
}

void TqxBarPainter::DrawMenuItemFrame(
    const TqxSubMenuPaintInfo &, TqxBarItemControl *, Integer, const TRect &, HDC) const
{}

void TqxBarPainter::DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const
{
    TRect rect = ARect;
    DrawEdge(ACanvas->Handle(), &rect, EDGE_ETCHED, BF_TOP);
}

// The caller's brush is kept unless the look declares a menu brush of its own.
HBRUSH TqxBarPainter::GetSubMenuBackBrush(const TqxSubMenuPaintInfo &AMenu, HBRUSH ABrush) const
{
    return HasOwnMenuBrush() ? GetSubMenuBrush(AMenu) : ABrush;
}

Integer TqxBarPainter::GetSubMenuTextHeight(TCanvas *ACanvas) const
{
    return GetTextLineHeight(ACanvas);
}

// The brush belongs to the system and must not be deleted by callers. The drawing methods here
// fall back to it when the menu carries no BackgroundBrush.
HBRUSH TqxBarPainter::GetSubMenuBrush(const TqxSubMenuPaintInfo &) const
{
    return GetSysColorBrush(COLOR_BTNFACE);
}

void TqxBarPainter::DrawAppMenuBorder(const TqxSubMenuPaintInfo &AMenu,
                                      HDC DC,
                                      const TRect &ARect) const
{
    DrawSubMenuBorder(AMenu, DC, ARect);
}

void TqxBarPainter::DrawAppMenuButton(const TqxBarItemControlDrawParams &, const TRect &) const {}

// The content rectangle is clipped out before the fill, so only the area around it is painted. The
// exclusion stays in the canvas's clip after return.
void TqxBarPainter::FillAppMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                          TCanvas *ACanvas,
                                          const TRect &AContentRect,
                                          const TRect &ARect) const
{
    ExcludeClipRect(ACanvas->Handle(),
                    AContentRect.Left,
                    AContentRect.Top,
                    AContentRect.Right,
                    AContentRect.Bottom);
    FillSubMenuBackground(AMenu,
                          ACanvas,
                          clNone,
                          AMenu.LightBrush != nullptr ? AMenu.LightBrush
                                                      : GetLightBrush(AMenu.Window),
                          ARect);
}
