// The visual-styles look's floating caption and border, its dock-site background and the
// buttons of a dropped-down date navigator.

#include "platform/fw/graphics/bitmap.h"
#include "platform/fw/graphics/canvas.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/xp_painter.h"
#include "ui/bars/toolbars/dock_control.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// Part numbers belong to a theme class: this one is used with totToolBar and the next with
// totRebar, so neither means anything with the other type.
constexpr Integer ToolbarButtonPart = 1;
constexpr Integer RebarBackgroundPart = 0;

// Draws nothing without a theme, so a caller that needs a defined ground has to fill the area
// beforehand, as RenderDockCache and DrawThemedDateNavigatorFace do.
void DrawPart(TqxThemedObjectType AType, HDC DC, Integer APart, Integer AState, const TRect &ARect)
{
    HTHEME theme = OpenThemeForType(AType);
    if (theme != nullptr) {
        UxDrawThemeBackgroundRect(theme, DC, APart, AState, &ARect);
    }
}

/// The bar that speaks for a row: the first bar, or the first bordered one after a borderless
/// first bar; a row without bars has none.
const TqxBarXPPainter::TDockRowBar *RowRepresentative(const TqxBarXPPainter::TDockRow &ARow)
{
    // The empty case must come first, since front() and begin() + 1 below need at least one bar.
    if (ARow.Bars.empty()) {
        return nullptr;
    }
    if (!ARow.Bars.front().Borderless) {
        return &ARow.Bars.front();
    }
    const auto bordered
        = std::find_if(ARow.Bars.begin() + 1,
                       ARow.Bars.end(),
                       [](const TqxBarXPPainter::TDockRowBar &bar) { return !bar.Borderless; });
    // When every bar is borderless the first one is returned, and DrawDockRowLines then skips the
    // row because of its Borderless flag. The pointer refers into ARow and is good only while that
    // row's bars are unchanged.
    return bordered != ARow.Bars.end() ? &*bordered : &ARow.Bars.front();
}

} // namespace

void TqxBarXPPainter::GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                                 Integer &AX,
                                                 TRect &ATextArea) const
{
    // The left position is moved on from the caller's value, not set anew.
    AX += 2;
    ATextArea.Right = AInfo.MarkWindowRect.Left;
}

// With a visible mark the work is split: the full-width ground and the close button are drawn
// here, and the base painter then gets a narrowed caption for the rest. Without a mark the base
// painter does it all.
void TqxBarXPPainter::DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                                          HDC DC,
                                          HBRUSH ABrush,
                                          const TRect &AWindowRect,
                                          const TRect &ACaptionRect) const
{
    if (!AInfo.MarkVisible) {
        TqxBarPainter::DrawFloatingCaption(AInfo, DC, ABrush, AWindowRect, ACaptionRect);
        return;
    }
    // The mark stands at the caption's right end, left of the close button: the whole caption
    // is filled, then the text is cut off where the mark begins.
    const TRect under{
        ACaptionRect.Left, ACaptionRect.Bottom, ACaptionRect.Right, ACaptionRect.Bottom + 1};
    // One row of the bar's brush directly below the caption, over its full width.
    FillRect(DC, &under, ABrush);
    FillFloatingCaption(AInfo.BarWindow, DC, ABrush, ACaptionRect);
    // Has to follow the caption fill, which would otherwise cover the button.
    if (AInfo.HasCloseButton) {
        DrawCloseButton(AInfo, DC, AInfo.CloseButtonRect);
    }
    // The frame info is copied because AInfo is const. The copy reports no close button, as it has
    // just been drawn at its place outside the narrowed caption.
    TqxToolbarFrameInfo info = AInfo;
    info.HasCloseButton = false;
    TRect caption = ACaptionRect;
    // With a caption from 3 to 203 and a mark starting at 170, the right edge becomes 170. A mark
    // starting left of the caption gives a width of zero, not a negative one.
    caption.Right = std::max(caption.Left, std::min(caption.Right, AInfo.MarkWindowRect.Left));
    TqxBarPainter::DrawFloatingCaption(info, DC, ABrush, AWindowRect, caption);
}

void TqxBarXPPainter::DrawFloatingBorder(const TqxToolbarFrameInfo &AInfo,
                                         HDC DC,
                                         HBRUSH ABrush,
                                         TRect &AClientRect,
                                         const TRect &AWindowRect) const
{
    if (TqxBarFlatPainter *flat = GetSharedFlatPainter()) {
        // AClientRect is handed on by reference, so any change the flat painter makes to it
        // reaches the caller.
        flat->DrawFloatingBorder(AInfo, DC, ABrush, AClientRect, AWindowRect);
        return;
    }
    // The shared instance is gone once the library has shut down; the flat look keeps no state,
    // so a passing one draws the same border.
    const TqxBarFlatPainter flat(nullptr);
    flat.DrawFloatingBorder(AInfo, DC, ABrush, AClientRect, AWindowRect);
}

// The cache's pixel 0, 0 stands for the top-left of AClientRect. Only the top-left of AOriginRect
// is used, and the size comes from ADestRect: origin 40, 0 with a destination 60 wide copies cache
// columns 40 to 99.
void TqxBarXPPainter::FillDockBackground(TBitmap *ACache,
                                         Integer,
                                         HDC DC,
                                         TColor,
                                         HBRUSH,
                                         const TRect &AClientRect,
                                         const TRect &AOriginRect,
                                         const TRect &ADestRect) const
{
    // With nothing to copy from, the whole client area is drawn directly, and the origin and
    // destination rectangles play no part.
    if (ACache == nullptr) {
        DrawPart(totRebar, DC, RebarBackgroundPart, 1, AClientRect);
        return;
    }
    // Rendered once into the site's cache; a partial repaint copies its part.
    if (ACache->Width() == 0 || ACache->Height() == 0) {
        RenderDockCache(ACache, AClientRect);
    }
    BitBlt(DC,
           ADestRect.Left,
           ADestRect.Top,
           ADestRect.Width(),
           ADestRect.Height(),
           ACache->Canvas()->Handle(),
           AOriginRect.Left,
           AOriginRect.Top,
           SRCCOPY);
}

void TqxBarXPPainter::RenderDockCache(TBitmap *ACache, const TRect &AClientRect)
{
    ACache->SetSize(AClientRect.Width(), AClientRect.Height());
    const TRect whole{0, 0, AClientRect.Width(), AClientRect.Height()};
    // The face colour stays visible where the theme part paints nothing, and everywhere when there
    // is no theme. SetSize has to come first, so that there are pixels to fill.
    FillRect(ACache->Canvas()->Handle(), &whole, GetSysColorBrush(COLOR_BTNFACE));
    DrawPart(totRebar, ACache->Canvas()->Handle(), RebarBackgroundPart, 1, whole);
}

// ADockSite must not be null; FillDockSiteBackground checks it before calling. With AOrigin at 2,
// 2 a row {2, 28, 402, 54} becomes {0, 26, 400, 52}, which matches the cache's own coordinates.
std::vector<TqxBarXPPainter::TDockRow> TqxBarXPPainter::DockRowsOf(TqxDockControl *ADockSite,
                                                                   const TPoint &AOrigin)
{
    std::vector<TDockRow> rows;
    for (Integer i = 0; i < ADockSite->GetRowCount(); ++i) {
        const TRect r = ADockSite->GetRowRect(i);
        TDockRow row;
        row.Rect = TRect{
            r.Left - AOrigin.X, r.Top - AOrigin.Y, r.Right - AOrigin.X, r.Bottom - AOrigin.Y};
        TqxDockRow *dockRow = ADockSite->GetRow(i);
        for (Integer j = 0; j < dockRow->GetColCount(); ++j) {
            TqxBarControl *window = dockRow->GetCol(j)->BarControl();
            TqxBar *bar = window != nullptr ? window->Bar() : nullptr;
            // Columns without a window or a bar are left out, but the row is still added even if
            // it ends up with no bars, so the first and last places in the result are those of the
            // site's rows.
            if (bar != nullptr) {
                row.Bars.push_back(
                    TDockRowBar{bar->BorderStyle() == bbsNone, bar->IsStatusBarLike()});
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void TqxBarXPPainter::FillDockSiteBackground(TqxDockControl *ADockSite,
                                             TBitmap *ACache,
                                             Integer ASiteSide,
                                             HDC DC,
                                             TColor AColor,
                                             HBRUSH ABrush,
                                             const TRect &AClientRect,
                                             const TRect &AOriginRect,
                                             const TRect &ADestRect) const
{
    // The row lines go into the cache with the themed fill, so copies carry them too.
    if (ADockSite != nullptr && ACache != nullptr
        && (ACache->Width() == 0 || ACache->Height() == 0)) {
        RenderDockCache(ACache, AClientRect);
        DrawDockRowLines(
            ACache->Canvas()->Handle(), ASiteSide, DockRowsOf(ADockSite, AClientRect.TopLeft()));
    }
    FillDockBackground(ACache, ASiteSide, DC, AColor, ABrush, AClientRect, AOriginRect, ADestRect);
}

void TqxBarXPPainter::DrawDockRowLines(HDC DC,
                                       Integer ASiteSide,
                                       const std::vector<TDockRow> &ARows)
{
    // On a vertical site the rows stand side by side, so leading means the left column of pixels
    // and trailing the right one.
    const bool vertical = IsVerticalDockingStyle(TqxBarDockingStyle(ASiteSide));
    const bool noFirstLeading = ASiteSide == dsTop || ASiteSide == dsLeft;
    const bool noLastTrailing = ASiteSide == dsTop || ASiteSide == dsBottom || ASiteSide == dsRight;
    // For a top site with rows {0, 0, 400, 26} and {0, 26, 400, 52}, the first row gets only its
    // shadow at y = 25 and the second only its highlight at y = 26, which together form a groove
    // between them.
    for (size_t i = 0; i < ARows.size(); ++i) {
        const TDockRowBar *bar = RowRepresentative(ARows[i]);
        // A skipped row still counts for the first and last tests below. If the last row is
        // borderless, the row before it keeps its trailing line.
        if (bar == nullptr || bar->Borderless || bar->StatusBarLike) {
            continue;
        }
        const TRect &r = ARows[i].Rect;
        const TRect leading = vertical ? TRect{r.Left, r.Top, r.Left + 1, r.Bottom}
                                       : TRect{r.Left, r.Top, r.Right, r.Top + 1};
        const TRect trailing = vertical ? TRect{r.Right - 1, r.Top, r.Right, r.Bottom}
                                        : TRect{r.Left, r.Bottom - 1, r.Right, r.Bottom};
        if (!(i == 0 && noFirstLeading)) {
            FillRect(DC, &leading, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
        }
        if (!(i + 1 == ARows.size() && noLastTrailing)) {
            FillRect(DC, &trailing, GetSysColorBrush(COLOR_BTNSHADOW));
        }
    }
}

void TqxBarXPPainter::DrawDateNavigatorButton(
    TObject *, HDC DC, bool APushed, const QString &AText, const TRect &ARect) const
{
    if (DC == nullptr) {
        return;
    }
    // The face covers the whole rectangle, so the caption has to be drawn after it.
    DrawThemedDateNavigatorFace(DC, APushed, ARect);
    DrawCenteredText(DC, ARect, false, AText, APushed ? 1 : 0);
}

void TqxBarXPPainter::DrawThemedDateNavigatorFace(HDC DC, bool APushed, const TRect &ARect)
{
    // The window colour shows through where the theme's face is transparent, and is the whole face
    // when there is no theme.
    FillRect(DC, &ARect, GetSysColorBrush(COLOR_WINDOW));
    // An unpushed button takes state 2, the hot one, because themed toolbar buttons usually show
    // no raised face in their normal state.
    DrawPart(totToolBar, DC, ToolbarButtonPart, APushed ? 3 : 2, ARect);
}
