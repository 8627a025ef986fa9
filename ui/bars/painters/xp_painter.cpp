/*
 * Draws bars, menus and status bars with the parts of the Windows visual theme, and takes its
 * sizes from the theme too. Constructing a painter measures the theme into one record shared by
 * all instances; the size getters read that record and fall back to the base painter, or to system
 * metrics for the status grip, where a measurement failed. Drawing goes through a helper that does
 * nothing when the theme cannot be opened, so several methods lay down a plain background first
 * and put the themed part over it. The record is only as current as the last measuring run, which
 * has to be repeated for sizes to follow a changed theme.
 */
#include "ui/bars/painters/xp_painter.h"

#include "platform/fw/graphics/bitmap.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/gdi_objects.h"
#include "platform/win/gdi/system_tables.h"
#include "ui/bars/base/bar_drawing.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_drawing.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/drawing.h"
#include "ui/common/graphics/themes.h"

#include <algorithm>

namespace {

// Part numbers of the theme classes this look draws with.
constexpr Integer ToolbarButtonPart = 1;
constexpr Integer ToolbarSplitButtonPart = 3;
constexpr Integer ToolbarSplitDropDownPart = 4;
constexpr Integer ToolbarSeparatorPart = 5;
constexpr Integer ToolbarSeparatorVertPart = 6;
constexpr Integer RebarGripperPart = 1;
constexpr Integer RebarGripperVertPart = 2;
constexpr Integer WindowSmallCloseButtonPart = 19;
constexpr Integer WindowMDIMinButtonPart = 16;
constexpr Integer WindowMDICloseButtonPart = 20;
constexpr Integer WindowMDIRestoreButtonPart = 22;
constexpr Integer ComboDropDownButtonPart = 1;
constexpr Integer EditTextPart = 1;
constexpr Integer ProgressBarPart = 1;
constexpr Integer ProgressChunkPart = 3;
constexpr Integer StatusBackgroundPart = 0;
constexpr Integer StatusGripperPart = 3;

// Size kinds of the part-size query.
constexpr Integer MinimumSize = 0;
constexpr Integer TrueSize = 1;

// Content rectangles are asked for within this box, so margins read as 100 minus the content.
constexpr TRect ContentProbe{0, 0, 100, 100};

// One record for the whole process, created on first use. It is handed out by reference, so
// getters see the result of a new measuring run at once.
TqxBarXPThemeMetrics &Metrics()
{
    static TqxBarXPThemeMetrics metrics;
    return metrics;
}

// Valid is set only when the theme opens and the query succeeds. The getters test that flag before
// using Size, so a failed query leads to their fallback and not to a size of zero.
TqxBarXPThemeMetric
PartSize(TqxThemedObjectType AType, Integer APart, Integer AState, Integer ASizeKind)
{
    TqxBarXPThemeMetric result;
    HTHEME theme = OpenThemeForType(AType);
    if (theme == nullptr) {
        return result;
    }
    TSize size{};
    if (UxGetThemePartSizeNoRect(theme, nullptr, APart, AState, ASizeKind, &size) == S_OK) {
        result.Valid = true;
        result.Size = size;
    }
    return result;
}

// AContent may be used only after a true result. The answer is relative to the 100 by 100 probe: a
// content of 3, 3, 97, 97 means a margin of 3 on each side.
bool ContentRect(TqxThemedObjectType AType, Integer APart, Integer AState, TRect &AContent)
{
    HTHEME theme = OpenThemeForType(AType);
    if (theme == nullptr) {
        return false;
    }
    return UxGetThemeBackgroundContentRect(theme, nullptr, APart, AState, &ContentProbe, &AContent)
           == S_OK;
}

/// Draws a theme part; a part that cannot be drawn leaves the area as it was.
void DrawPart(TqxThemedObjectType AType, HDC DC, Integer APart, Integer AState, const TRect &ARect)
{
    HTHEME theme = OpenThemeForType(AType);
    if (theme != nullptr) {
        UxDrawThemeBackgroundRect(theme, DC, APart, AState, &ARect);
    }
}

} // namespace

TqxBarXPPainter::TqxBarXPPainter(TqcLookAndFeelPainterClass ASkinPainter)
    : TqxBarPainter(ASkinPainter)
{
    // Each new painter measures again and overwrites the shared record, which also changes the
    // sizes reported by painters that already exist.
    MeasureThemeMetrics();
}

void TqxBarXPPainter::MeasureThemeMetrics()
{
    TqxBarXPThemeMetrics &metrics = Metrics();
    // Start from an empty record, so that a part the current theme lacks does not keep the size
    // measured under an earlier one.
    metrics = TqxBarXPThemeMetrics{};
    // The only size asked for as a minimum; the other part sizes use the true size.
    metrics.XPSeparatorWidth = PartSize(totToolBar, ToolbarSeparatorPart, 1, MinimumSize);
    metrics.XPCaptionButtonSize = PartSize(totWindow, WindowSmallCloseButtonPart, 1, TrueSize);
    TRect content;
    if (ContentRect(totToolBar, ToolbarSplitButtonPart, 1, content)) {
        metrics.XPButtonMargin.Valid = true;
        // Top and bottom margins together, as one number: a content from 3 to 97 is 94 high and
        // leaves 6. The width stays 0 because GetButtonHeightMargin reads only cy.
        metrics.XPButtonMargin.Size = TSize{0, 100 - content.Height()};
    }
    metrics.XPComboArrowWidth = PartSize(totComboBox, ComboDropDownButtonPart, 1, TrueSize);
    if (ContentRect(totEdit, EditTextPart, 1, content)) {
        metrics.XPEditBordersValid = true;
        // Right and Bottom hold thicknesses here, not coordinates: a content of 2, 2, 98, 98 gives
        // borders of 2 on all four sides.
        metrics.XPEditBorders
            = TRect{content.Left, content.Top, 100 - content.Right, 100 - content.Bottom};
    }
    metrics.XPGripperWidth = PartSize(totRebar, RebarGripperPart, 1, TrueSize);
    const TqxBarXPThemeMetric chunk = PartSize(totProgress, ProgressChunkPart, 0, TrueSize);
    // Both the chunk's size and the bar's content rectangle are needed; if either query fails, the
    // height stays invalid and the base painter's is used.
    if (chunk.Valid && ContentRect(totProgress, ProgressBarPart, 0, content)) {
        metrics.XPProgressBarHeight.Valid = true;
        metrics.XPProgressBarHeight.Size
            = TSize{0, chunk.Size.cy + ContentProbe.Width() - content.Width()};
    }
    // The part with Vert in its name is the one used for lines between menu items, hence its
    // height is what counts. Two getters read this entry.
    metrics.XPMenuSeparatorHeight = PartSize(totToolBar, ToolbarSeparatorVertPart, 1, TrueSize);
    metrics.XPStatusGripSize = PartSize(totStatus, StatusGripperPart, 0, TrueSize);
}

// Translates the button state of DrawMDIButton into the theme's numbering, which has a different
// order: 1 becomes 4 and 4 becomes 3, while 2 stays. Everything else, 0 and 3 included, becomes 1.
Integer TqxBarXPPainter::MDIButtonThemeState(Integer AState)
{
    switch (AState) {
    case 1:
        return 4;
    case 2:
        return 2;
    case 4:
        return 3;
    default:
        return 1;
    }
}

// In a menu the arrow is drawn separately by DrawButtonArrow, so a plain button face is enough.
// Elsewhere the split part brings its own arrow.
Integer TqxBarXPPainter::DropDownPartThemePart(const TqxBarItemControlDrawParams &AParams)
{
    return AParams.PaintKind == ptMenu ? ToolbarButtonPart : ToolbarSplitDropDownPart;
}

// The order of the tests is the order of precedence: disabled, pressed, down, selected, normal. An
// enabled toolbar item that is both down and selected gets 5, whereas the same item in a menu
// skips the down test and gets 2.
Integer TqxBarXPPainter::DropDownPartThemeState(const TqxBarItemControlDrawParams &AParams)
{
    const bool menu = AParams.PaintKind == ptMenu;
    if (!AParams.IsEnabled || !ButtonLikeParams(AParams).IsDropDownEnabled) {
        return 4;
    }
    // An open drop-down looks pressed everywhere, but a mere press shows only outside menus.
    if (AParams.IsDroppedDown || (AParams.IsPressedLook && !menu)) {
        return 3;
    }
    if (ButtonLikeParams(AParams).IsDown && !menu) {
        return 5;
    }
    if (AParams.IsDrawnSelected) {
        return 2;
    }
    return 1;
}

// Without a themed size the grip is as large as the arrow of a horizontal scroll bar, taken from
// the system metrics.
TSize TqxBarXPPainter::GetStatusGripSize()
{
    const TqxBarXPThemeMetric &grip = Metrics().XPStatusGripSize;
    if (grip.Valid) {
        return grip.Size;
    }
    return TSize{GetSystemMetrics(SM_CXHSCROLL), GetSystemMetrics(SM_CYHSCROLL)};
}

// Draws the grip alone; the status background has to be in place already, or whatever was there
// shows through the part's transparent pixels.
void TqxBarXPPainter::DrawStatusGrip(HDC DC, const TRect &ARect)
{
    DrawPart(totStatus, DC, StatusGripperPart, 0, ARect);
}

// ABarWindow must not be null. AWholeRect should start at 0, 0: the bitmap gets only its width and
// height, yet the theme is drawn at its coordinates, so an offset would push part of the
// background out of the bitmap. ARect is the area to fill in DC, and the top left of AOriginRect
// is the matching position in the bitmap.
void TqxBarXPPainter::FillStatusBackground(TCustomqxBarControl *ABarWindow,
                                           HDC DC,
                                           const TRect &AWholeRect,
                                           const TRect &AOriginRect,
                                           const TRect &ARect)
{
    // The theme's background is drawn over the whole window once and the part asked for is
    // copied, so that parts filled at different times join without a seam and a partial
    // repaint costs one copy.
    TBitmap *cache = ABarWindow->BackgroundCache();
    // A filled cache is reused without comparing its size or theme, so it has to be emptied
    // whenever either changes, or the old background is copied again.
    if (cache->Empty()) {
        cache->SetPixelFormat(pf32bit);
        cache->SetSize(AWholeRect.Width(), AWholeRect.Height());
        // Still empty after sizing, for instance because the window has no width or height: there
        // is nothing to copy, and ARect stays unpainted.
        if (cache->Empty()) {
            return;
        }
        DrawPart(totStatus, cache->Canvas()->Handle(), StatusBackgroundPart, 0, AWholeRect);
    }
    BlitRect(DC, cache->Canvas()->Handle(), ARect, AOriginRect.TopLeft());
}

// The manager's theme brush wins when there is one. A null window, a window without a manager and
// a manager without that brush all end at the base painter's choice.
HBRUSH TqxBarXPPainter::GetBarBrush(TCustomqxBarControl *ABarWindow) const
{
    TqxBarManager *manager = ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr;
    if (manager != nullptr && manager->ThemeBarBrush() != nullptr) {
        return manager->ThemeBarBrush();
    }
    return TqxBarPainter::GetBarBrush(ABarWindow);
}

// --- metrics: the theme's size, or the plain look's where the theme has none ---

Integer TqxBarXPPainter::GetToolbarSeparatorSize() const
{
    const TqxBarXPThemeMetric &width = Metrics().XPSeparatorWidth;
    return width.Valid ? width.Size.cx : TqxBarPainter::GetToolbarSeparatorSize();
}

TSize TqxBarXPPainter::GetCaptionButtonSize() const
{
    const TqxBarXPThemeMetric &size = Metrics().XPCaptionButtonSize;
    return size.Valid ? size.Size : TqxBarPainter::GetCaptionButtonSize();
}

Integer TqxBarXPPainter::GetButtonHeightMargin() const
{
    // Only cy is filled in by the measuring run; it already covers top and bottom together.
    const TqxBarXPThemeMetric &margin = Metrics().XPButtonMargin;
    return margin.Valid ? margin.Size.cy : TqxBarPainter::GetButtonHeightMargin();
}

Integer TqxBarXPPainter::GetComboArrowWidth(Integer AZeroWidth) const
{
    const TqxBarXPThemeMetric &width = Metrics().XPComboArrowWidth;
    // AZeroWidth matters only in the fallback; a themed arrow has the same width whatever is
    // passed.
    return width.Valid ? width.Size.cx : TqxBarPainter::GetComboArrowWidth(AZeroWidth);
}

TRect TqxBarXPPainter::GetEditBorders() const
{
    // The borders are a rectangle and not a size, so they carry their validity in a separate flag.
    return Metrics().XPEditBordersValid ? Metrics().XPEditBorders : TqxBarPainter::GetEditBorders();
}

Integer TqxBarXPPainter::GetGripperWidth() const
{
    const TqxBarXPThemeMetric &width = Metrics().XPGripperWidth;
    return width.Valid ? width.Size.cx : TqxBarPainter::GetGripperWidth();
}

Integer TqxBarXPPainter::GetProgressBarHeight() const
{
    const TqxBarXPThemeMetric &height = Metrics().XPProgressBarHeight;
    return height.Valid ? height.Size.cy : TqxBarPainter::GetProgressBarHeight();
}

Integer TqxBarXPPainter::GetMenuSeparatorHeight() const
{
    const TqxBarXPThemeMetric &height = Metrics().XPMenuSeparatorHeight;
    return height.Valid ? height.Size.cy : TqxBarPainter::GetMenuSeparatorHeight();
}

Integer TqxBarXPPainter::GetSeparatorLineSize() const
{
    // Reads the same entry as GetMenuSeparatorHeight, so under a theme the line is as high as the
    // band reserved for it. Without one, each falls back to its own base value.
    const TqxBarXPThemeMetric &height = Metrics().XPMenuSeparatorHeight;
    return height.Valid ? height.Size.cy : TqxBarPainter::GetSeparatorLineSize();
}

Integer TqxBarXPPainter::GetGripAreaSize(TCustomqxBarControl *) const
{
    // Matches the placement in DrawDockedBorder: a 2-pixel inset, the spacing, then the gripper.
    // With a gripper 5 wide and a spacing of 1 the area is 8, and the gripper covers pixels 3 to
    // 7. Changing one side alone would let the gripper run into the items or leave a gap.
    return GetGripperWidth() + GetGripSpacing() + 2;
}

Integer TqxBarXPPainter::GetButtonArrowWidth(TqxBarManager *AManager) const
{
    return TqxBarPainter::GetButtonArrowWidth(AManager) + 3;
}

Integer TqxBarXPPainter::GetLargeButtonArrowWidth(TqxBarManager *AManager) const
{
    return TqxBarPainter::GetLargeButtonArrowWidth(AManager) + 3;
}

// --- flags ---

bool TqxBarXPPainter::AreDisabledImagesFaded(TCustomqxBarControl *) const
{
    return true;
}

bool TqxBarXPPainter::UsesMainMenuItemLook(TqxBarItemControl *AControl) const
{
    // An item of the main menu bar keeps the menu's highlight instead of a themed button face.
    auto *toolbar
        = AControl != nullptr ? dynamic_cast<TqxBarControl *>(AControl->BarControl()) : nullptr;
    // The cast yields null both for a control without a window and for a window of another kind,
    // so those cases answer false just like a toolbar without a bar.
    return toolbar != nullptr && toolbar->Bar() != nullptr && toolbar->Bar()->IsMainMenu();
}

Integer TqxBarXPPainter::GetDownGlyphShift(TqxBarItemControl *) const
{
    return 1;
}

Integer TqxBarXPPainter::GetPressedGlyphShift(TqxBarItemControl *, bool ADown) const
{
    // A down item already gets 1 from GetDownGlyphShift; answering 0 here keeps the two from
    // adding up to 2.
    return ADown ? 0 : 1;
}

TRect TqxBarXPPainter::GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &,
                                                  TqxBarItemControl *,
                                                  const TRect &AItemRect) const
{
    // The band lies directly above the item and outside its rectangle: for an item with its top at
    // 40 and a separator height of 6 it runs from 34 to 40.
    return TRect{
        AItemRect.Left, AItemRect.Top - GetMenuSeparatorHeight(), AItemRect.Right, AItemRect.Top};
}

HBRUSH TqxBarXPPainter::GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                                Integer APaintKind,
                                                const TqxGlyphState &AState) const
{
    // A selected menu item without an image shows the highlight in its glyph column.
    if (AState.Selected && APaintKind == ptMenu && AState.NoImage && !AState.Down) {
        // A down item is left out of this case and keeps the base brush, so its glyph area still
        // differs from the highlighted row.
        return GetHighlightBrush(AControl != nullptr ? AControl->BarControl() : nullptr);
    }
    return TqxBarPainter::GetGlyphBackgroundBrush(AControl, APaintKind, AState);
}

HBRUSH TqxBarXPPainter::GetSubMenuBrush(const TqxSubMenuPaintInfo &) const
{
    // A brush from GetSysColorBrush belongs to the system, so callers must not delete it.
    return GetSysColorBrush(COLOR_MENU);
}

// --- drawing ---

void TqxBarXPPainter::DrawListEntry(TqxBarCustomCombo *AItem,
                                    TCanvas *ACanvas,
                                    const TRect &ARect,
                                    Integer AIndex,
                                    Integer ATopOffset) const
{
    // List entries are written as in the flat look.
    WriteListEntry(AItem, ACanvas, ARect, AIndex, ARect.Top + 2 * ATopOffset);
}

void TqxBarXPPainter::DrawCheckSign(
    TqxBarItemControl *AControl, HDC DC, Integer X, Integer Y, Integer ASizeKind) const
{
    // The check sign is borrowed from the shared flat painter, with the base painter's sign as the
    // substitute while no such painter is available.
    if (TqxBarFlatPainter *flat = GetSharedFlatPainter()) {
        flat->DrawCheckSign(AControl, DC, X, Y, ASizeKind);
    } else {
        TqxBarPainter::DrawCheckSign(AControl, DC, X, Y, ASizeKind);
    }
}

void TqxBarXPPainter::FillFloatingCaption(TCustomqxBarControl *ABarWindow,
                                          HDC DC,
                                          HBRUSH,
                                          const TRect &ARect) const
{
    // The caption colour follows the manager's main form, not the floating window itself. Without
    // a window or a manager the caption counts as inactive. The brush passed in is not used.
    TqxBarManager *manager = ABarWindow != nullptr ? ABarWindow->GetBarManager() : nullptr;
    const bool active = manager != nullptr && manager->MainFormActive();
    FillRect(DC, &ARect, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void TqxBarXPPainter::DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                                         HDC DC,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const
{
    // The background covers all of ARect, including the strip that the inset below keeps free of
    // the themed button.
    DrawWindowBackground(AInfo.BarWindow, DC, ARect, ABrush);
    TRect rect = ARect;
    if (!AInfo.SingleBorder) {
        // A borderless bar's mark keeps clear of the bar's edges.
        if (AInfo.IsDockedHorizontally()) {
            rect.Top += 2;
            rect.Bottom -= 2;
        } else {
            // This branch also serves a floating bar, since it takes everything that is not docked
            // horizontally.
            rect.Left += 2;
            rect.Right -= 2;
        }
    }
    // Theme states count from 1, and the mark uses only the first three. MarkState 0 gives 1 and 2
    // gives 3; a value outside that range is clamped, so -1 gives 1 and 5 gives 3.
    DrawPart(totToolBar, DC, ToolbarButtonPart, std::clamp(AInfo.MarkState, 0, 2) + 1, rect);
}

void TqxBarXPPainter::DrawToolbarSeparator(
    TCustomqxBarControl *ABarWindow, HDC DC, bool AAcross, HBRUSH ABrush, const TRect &ARect) const
{
    // The plain background goes first, because the themed line need not cover the whole rectangle
    // and may not be drawn at all.
    DrawWindowBackground(ABarWindow, DC, ARect, ABrush);
    DrawPart(totToolBar, DC, AAcross ? ToolbarSeparatorVertPart : ToolbarSeparatorPart, 1, ARect);
}

void TqxBarXPPainter::DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                                       HDC DC,
                                       HBRUSH,
                                       const TRect &ARect) const
{
    // No border: only the gripper, inside a 2-pixel inset.
    if (!AInfo.IsDocked() || !AInfo.ShowsGrip) {
        return;
    }
    TRect grip{ARect.Left + 2, ARect.Top + 2, ARect.Right - 2, ARect.Bottom - 2};
    // The gripper starts after the inset and the spacing, and only its extent along the bar is cut
    // to the gripper's width; across the bar it keeps the full inset height. With ARect starting
    // at 0, a spacing of 1 and a width of 5 it spans 3 to 8.
    if (AInfo.IsDockedHorizontally()) {
        grip.Left += GetGripSpacing();
        grip.Right = grip.Left + GetGripperWidth();
    } else {
        // On a vertically docked bar the same spacing and width are measured downwards, so the
        // gripper's width becomes its height.
        grip.Top += GetGripSpacing();
        grip.Bottom = grip.Top + GetGripperWidth();
    }
    DrawPart(totRebar,
             DC,
             AInfo.IsDockedHorizontally() ? RebarGripperPart : RebarGripperVertPart,
             1,
             grip);
}

void TqxBarXPPainter::DrawMDIButton(TCustomqxBarControl *ABarWindow,
                                    HDC DC,
                                    Integer AButton,
                                    Integer AState,
                                    const TRect &ARect) const
{
    // Clears the button's previous state before the new one is drawn. Without a window there is no
    // bar brush to ask for, so null is passed on.
    DrawWindowBackground(
        ABarWindow, DC, ARect, ABarWindow != nullptr ? WindowBarBrush(ABarWindow) : nullptr);
    // Close is the starting value, so any button number other than 0 and 1 is drawn as the close
    // button.
    Integer part = WindowMDICloseButtonPart;
    if (AButton == 0) {
        part = WindowMDIMinButtonPart;
    } else if (AButton == 1) {
        part = WindowMDIRestoreButtonPart;
    }
    DrawPart(totWindow, DC, part, MDIButtonThemeState(AState), ARect);
}

void TqxBarXPPainter::DrawButtonArrow(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const
{
    // Outside menus the split-button part carries its own arrow.
    if (AParams.PaintKind == ptMenu) {
        TqxBarPainter::DrawButtonArrow(AParams, ARect);
    }
}

void TqxBarXPPainter::DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                                const TRect &ARect,
                                                HBRUSH ABrush) const
{
    // The base fill comes first so that the themed part ends up on top. The null test below
    // protects only this method's own use of the canvas.
    TqxBarPainter::DrawButtonArrowBackground(AParams, ARect, ABrush);
    if (AParams.TargetCanvas == nullptr) {
        return;
    }
    DrawPart(totToolBar,
             AParams.TargetCanvas->Handle(),
             DropDownPartThemePart(AParams),
             DropDownPartThemeState(AParams),
             ARect);
}

void TqxBarXPPainter::DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu,
                                        HDC DC,
                                        const TRect &ARect) const
{
    FrameRect(DC, &ARect, GetSysColorBrush(COLOR_BTNSHADOW));
    if (!AMenu.HasDetachCaption) {
        return;
    }
    // The area inside the one-pixel outer frame. Its bottom is recomputed below: with ARect.Top at
    // 0 and a caption height of 10 it runs from 1 to 12.
    TRect area{ARect.Left + 1, ARect.Top + 1, ARect.Right - 1, ARect.Bottom - 1};
    // The whole caption area the menu's frame leaves for it, not just the caption's text.
    area.Bottom = area.Top + GetDetachCaptionHeight(AMenu.DetachCaptionTextHeight) + 1;
    // FrameRect paints a one-pixel outline only, so this rings the caption area in the menu's
    // background colour. The caption itself follows, in the rectangle the menu supplies.
    if (AMenu.BackgroundBrush != nullptr) {
        FrameRect(DC, &area, AMenu.BackgroundBrush);
    }
    DrawDetachCaption(AMenu, DC, AMenu.DetachCaptionRect);
}

void TqxBarXPPainter::DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                              HDC DC,
                                              HBRUSH,
                                              const TRect &ARect) const
{
    // The brush parameter is ignored. The ring takes the menu's own background, or the system menu
    // colour when none is set, so that it blends in with the client area.
    HBRUSH brush
        = AMenu.BackgroundBrush != nullptr ? AMenu.BackgroundBrush : GetSubMenuBrush(AMenu);
    FrameRect(DC, &ARect, brush);
}

void TqxBarXPPainter::DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const
{
    // Draws only the line, without filling behind it; ACanvas must not be null.
    // DrawBeginGroupSeparator therefore fills the band before calling this.
    DrawPart(totToolBar, ACanvas->Handle(), ToolbarSeparatorVertPart, 1, ARect);
}

void TqxBarXPPainter::DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                              TqxBarItemControl *AControl,
                                              const TRect &ARect,
                                              TCanvas *ACanvas) const
{
    const TqxBarItemControlDrawParams *params
        = AControl != nullptr ? AControl->DrawParams() : nullptr;
    // The band is filled as opaque only inside a run of rarely used items. At the item where the
    // run starts or ends, StartsRecentChange is set and the band is not treated as part of it. A
    // null control, or one without draw parameters, counts as not opaque.
    const bool opaque = params != nullptr && params->IsNonRecent && !params->StartsRecentChange;
    // Fill first, line second: the other way round the fill would wipe out the separator.
    FillItemBackground(
        AControl, ACanvas->Handle(), opaque, WindowBackgroundBrush(AMenu.Window), ARect);
    DrawSeparatorLine(ACanvas, ARect);
}
