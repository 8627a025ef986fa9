/*
 * Gives the default sizes and plain drawing of bar windows, which the looks change by overriding.
 * Many sizes are sums of other virtual sizes, so overriding one part also changes the totals built
 * from it. The drawing methods that take a live control collect its state into a record and hand
 * over to an overload that works on that record or on a device context. Apart from the skin
 * painter class set at construction, the methods here keep nothing between calls.
 */
#include "ui/bars/base/bar_painter.h"

#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/gdi/edges.h"
#include "platform/win/gdi/gdi_constants.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/gdi/text.h"
#include "ui/bars/base/painter_fade_support.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/common/core/geometry.h"

#include <cmath>

TqxBarPainter::TqxBarPainter(TqcLookAndFeelPainterClass ASkinPainter)
    : FSkinPainter(ASkinPainter)
{}

TRect TqxBarPainter::GetDockedNonClientMargins(bool, Integer) const
{
    return TRect{2, 2, 2, 2};
}

// A look gains fading by also deriving from the fade interface; the cast looks at the object's
// real class, so no override is needed.
bool TqxBarPainter::SupportsFading() const
{
    return dynamic_cast<const IqxBarPainterFadeSupport *>(this) != nullptr;
}

// True only in looks that suppress the pressed offset, and then for everything but a docked
// toolbar. A menu, or a null window, fails the cast and so counts as not docked.
bool TqxBarPainter::NeedsOwnerFrame(const TCustomqxBarControl *ABarWindow) const
{
    const auto *toolbar = dynamic_cast<const TqxBarControl *>(ABarWindow);
    return SuppressesPressedOffset() && (toolbar == nullptr || !toolbar->IsDocked());
}

// Narrower than NeedsOwnerFrame: the window must also have no parent bar, or one that is a docked
// toolbar. A menu opened from another menu therefore gets no link, since its parent is not a
// toolbar.
bool TqxBarPainter::NeedsOwnerLink(const TCustomqxBarControl *ABarWindow) const
{
    if (!NeedsOwnerFrame(ABarWindow)) {
        return false;
    }
    const TCustomqxBarControl *owner = ABarWindow != nullptr ? ABarWindow->ParentBar() : nullptr;
    const auto *toolbar = dynamic_cast<const TqxBarControl *>(owner);
    return owner == nullptr || (toolbar != nullptr && toolbar->IsDocked());
}

// The owner's bounds are returned only when they are known, touch this window and the look wants a
// link between the two. Otherwise the result is an empty rectangle, which callers can test for.
TRect TqxBarPainter::GetShadowOwnerRect(const TCustomqxBarControl *ABarWindow) const
{
    if (ABarWindow == nullptr || ABarWindow->OwnerBounds.IsEmpty()) {
        return TRect{};
    }
    const TRect window{ABarWindow->Left(),
                       ABarWindow->Top(),
                       ABarWindow->Left() + ABarWindow->Width(),
                       ABarWindow->Top() + ABarWindow->Height()};
    if (!TCustomqxBarControl::IsAdjacentToOwner(ABarWindow->OwnerBounds, window)
        || !NeedsOwnerLink(ABarWindow)) {
        return TRect{};
    }
    return ABarWindow->OwnerBounds;
}

Integer TqxBarPainter::GetSubMenuBorderWidth() const
{
    return GetSubMenuOuterBorder() + GetSubMenuInnerBorder();
}

Integer TqxBarPainter::GetMenuItemTextIndent(Integer AGlyphColumnWidth) const
{
    return AGlyphColumnWidth + 3;
}

Integer TqxBarPainter::GetGlyphAreaWidth(const TCustomqxBarControl *AWindow) const
{
    return AWindow != nullptr ? AWindow->BarItemHeight() : 0;
}

TRect TqxBarPainter::GetProgressContentRect(const TqxBarItemControlDrawParams &,
                                            const TRect &ARect) const
{
    return ARect;
}

// The site itself is not used here. The work goes to the virtual FillDockBackground, so a look
// that overrides only that one is still reached.
void TqxBarPainter::FillDockSiteBackground(TqxDockControl *,
                                           TBitmap *ACache,
                                           Integer ASiteSide,
                                           HDC DC,
                                           TColor AColor,
                                           HBRUSH ABrush,
                                           const TRect &AClientRect,
                                           const TRect &AOriginRect,
                                           const TRect &ADestRect) const
{
    FillDockBackground(ACache, ASiteSide, DC, AColor, ABrush, AClientRect, AOriginRect, ADestRect);
}

Integer TqxBarPainter::GetFloatingFrameWidth() const
{
    return GetSystemMetrics(SM_CXFRAME);
}

Integer TqxBarPainter::GetFloatingFrameHeight() const
{
    return GetSystemMetrics(SM_CYFRAME);
}

Integer TqxBarPainter::GetFloatingCaptionHeight() const
{
    return GetSmallCaptionHeight() + 1;
}

TSize TqxBarPainter::GetSizeGripSize(TqxBarManager *AManager) const
{
    // The themed grip needs a look that uses themes as well as a manager that reports them
    // available. A null manager falls back to the system's scroll bar sizes.
    if (UsesThemeBackground() && AManager != nullptr && AManager->ThemeAvailable()) {
        return TqxBarXPPainter::GetStatusGripSize();
    }
    return TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

Integer TqxBarPainter::GetTextLineHeight(TCanvas *ACanvas) const
{
    return ACanvas->TextHeight(QStringLiteral("Wg")) + 6;
}

TSize TqxBarPainter::GetButtonSizeForGlyph(Integer AGlyphSize) const
{
    return TSize{GetButtonWidthForGlyph(AGlyphSize, 0), GetButtonHeightForGlyph(AGlyphSize, 0)};
}

// The manager must not be null. The width is doubled before it is made odd, so 11 stays 11, while
// with large icons it becomes 22 and then 23. An odd width has a middle pixel column.
Integer TqxBarPainter::GetButtonArrowWidth(TqxBarManager *AManager) const
{
    Integer width = AManager->ButtonArrowWidth();
    if (AManager->ImageOptions()->LargeIcons()) {
        width *= 2;
    }
    return width | 1;
}

Integer TqxBarPainter::GetLargeButtonArrowWidth(TqxBarManager *AManager) const
{
    return AManager->LargeButtonArrowWidth();
}

// The margins cancel out in the sum. With text 13 high, borders of 2, margins of 2 and offsets of
// 2 above and 3 below, it is 13 + 4 + 4 + (5 - 4) = 22.
Integer TqxBarPainter::GetEditHeight(Integer ATextHeight) const
{
    // The borders, the text margins, and the frame offsets less those margins: the margins lie
    // inside the offsets, so the box is the text, its borders and the offsets.
    const TRect borders = GetEditBorders();
    const TRect offsets = GetEditFrameOffsets();
    const Integer margins = 2 * GetEditVerticalMargins();
    return ATextHeight + borders.Top + borders.Bottom + margins
           + (offsets.Top + offsets.Bottom - margins);
}

Integer TqxBarPainter::GetBarItemHeight(TCustomqxBarControl *ABarControl) const
{
    Integer height = 0;
    TqxBarItemLinks *links = ABarControl->ItemLinks();
    if (links != nullptr && links->GetItemSize() == misLarge) {
        // Large items ignore the text size and scale from 40: a ratio of 1.25 gives 50.
        height = Integer(std::lround(40 * ABarControl->Ratio()));
    } else {
        height = ABarControl->TextSize();
    }
    // Takes the height by reference and runs last, so a look can correct both the large and the
    // text-based height.
    AdjustItemHeight(height);
    return height;
}

void TqxBarPainter::DrawBarBackground(TCustomqxBarControl *ABarControl,
                                      TCanvas *ACanvas,
                                      const TRect &ARect,
                                      TColor AColor,
                                      HBRUSH ABrush,
                                      bool AClientBased) const
{
    TqxBarBackgroundInfo info;
    info.BarWindow = ABarControl;
    info.WindowSize = TSize{ABarControl->Width(), ABarControl->Height()};
    info.Window = MakeToolbarFrameInfo(ABarControl);
    auto *toolbar = dynamic_cast<TqxBarControl *>(ABarControl);
    // The looks place their gradients in the whole window: a client rectangle is moved there.
    const TRect frame = toolbar != nullptr ? toolbar->GetNonClientMargins() : TRect{};
    // Only the origin is moved into window coordinates; ARect stays as the destination. With a
    // frame of 2 on the left and top, a client rectangle starting at (0, 0) gets an origin
    // starting at (2, 2).
    const TRect origin = AClientBased ? RectOffsetXY(ARect, frame.Left, frame.Top) : ARect;
    info.ClientRect = TRect{frame.Left,
                            frame.Top,
                            frame.Left + ABarControl->ClientWidth(),
                            frame.Top + ABarControl->ClientHeight()};
    // The bar's own picture and colour, and the manager's picture for all toolbars.
    if (TqxBar *bar = toolbar != nullptr ? toolbar->Bar() : nullptr) {
        info.BarBitmap = bar->BackgroundBitmap();
        info.BarColor = bar->Color();
        info.StatusBarLike = bar->IsStatusBarLike();
    }
    if (TqxBarManager *manager = ABarControl->GetBarManager()) {
        info.ManagerBarBitmap = manager->Backgrounds()->Bar();
    }
    TqxDockControl *dock = toolbar != nullptr ? toolbar->DockControl() : nullptr;
    // Docked also implies that toolbar and dock are not null, which the lines below rely on.
    info.Docked = dock != nullptr && toolbar->DockingStyle() != dsNone;
    if (info.Docked && dock->HandleAllocated() && ABarControl->HandleAllocated()) {
        // The site's background continues under the toolbar: where the window lies in the
        // site's client area.
        const TPoint barOrigin = ABarControl->ClientToScreen(TPoint{0, 0});
        const TPoint siteOrigin = dock->ClientToScreen(TPoint{0, 0});
        // Taking the frame off the client origin gives the window's corner. A client area at (112,
        // 62) with a frame of 2, over a site at (100, 50), lies at (10, 10).
        info.PositionInDock = TPoint{barOrigin.X - frame.Left - siteOrigin.X,
                                     barOrigin.Y - frame.Top - siteOrigin.Y};
        // The fill, brush and origin are left to whoever calls the closure, and the dock takes the
        // brush last. It holds a bare pointer to the dock, which must exist whenever it is called.
        info.DrawDockBackground =
            [dock](HDC DC, const TRect &R, TColor AFill, HBRUSH AFillBrush, const TRect &AOrigin) {
                TCanvas canvas;
                canvas.SetHandle(DC);
                dock->DrawBackground(&canvas, R, AFill, AOrigin, AFillBrush);
                canvas.SetHandle(nullptr);
            };
    }
    DrawBarBackground(info, ACanvas->Handle(), AColor, ABrush, origin, ARect);
}

void TqxBarPainter::FillSubMenuBackground(TCustomqxBarControl *ABarControl,
                                          TCanvas *ACanvas,
                                          const TRect &ARect) const
{
    const TqxSubMenuPaintInfo menu = MakeSubMenuPaintInfo(ABarControl);
    // The brush is chosen from the same record that is passed on, so both describe one state of
    // the menu. No plain colour is given.
    FillSubMenuBackground(menu, ACanvas, clNone, GetSubMenuBrush(menu), ARect);
}

void TqxBarPainter::DrawItemBackground(TqxBarItemControl *AControl,
                                       TCanvas *ACanvas,
                                       const TRect &ARect,
                                       bool ASelected,
                                       bool APressed) const
{
    Q_UNUSED(AControl)
    if (!ASelected && !APressed) {
        // An item neither selected nor pressed keeps the background already painted under it.
        return;
    }
    TRect rect = ARect;
    // Pressed wins over selected, so an item that is both is drawn sunken.
    DrawEdge(ACanvas->Handle(), &rect, APressed ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void TqxBarPainter::DrawItemText(TqxBarItemControl *AControl,
                                 TCanvas *ACanvas,
                                 const QString &AText,
                                 const TRect &ARect,
                                 Integer AAlignment,
                                 bool AEnabled,
                                 bool ASelected) const
{
    // States not named here keep their defaults, and the text is kept on a single line.
    DrawItemText(AControl,
                 ACanvas->DrawingHandle(),
                 AText,
                 ARect,
                 AAlignment,
                 {.Enabled = AEnabled, .Selected = ASelected},
                 DT_SINGLELINE);
}

// AHorizontal describes the bar, not the line: a horizontal bar gets an upright line, any other a
// level one. Both are 2 pixels thick, the thickness of an etched edge.
void TqxBarPainter::DrawSeparator(TCanvas *ACanvas, const TRect &ARect, bool AHorizontal) const
{
    TRect line = ARect;
    if (AHorizontal) {
        // The offset comes from the look's metric, not from the width of ARect.
        line.Left += GetSeparatorLineOffset();
        line.Right = line.Left + 2;
        DrawEdge(ACanvas->Handle(), &line, EDGE_ETCHED, BF_LEFT);
    } else {
        // Centres the line in the strip: for a height of 10 it starts 4 below the top and covers
        // rows 4 and 5.
        line.Top += (ARect.Height() - 2) / 2;
        line.Bottom = line.Top + 2;
        DrawEdge(ACanvas->Handle(), &line, EDGE_ETCHED, BF_TOP);
    }
}
