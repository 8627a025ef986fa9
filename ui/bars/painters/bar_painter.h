#pragma once

// The drawing strategy of the command bars: every size that decides a bar window's layout and
// every pixel it puts on the screen come from its painter. A painter holds no state, so two
// painters of one class behave alike. The base class answers the plain look's metrics; the five
// looks derive from it.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/bars/painters/bar_frame_state.h"
#include "ui/common/painters/painter.h"

class TBitmap;
class TCustomqxBarControl;
class TqxBarItemControl;
class TqxBarManager;

class TqxBarPainter : public TObject
{
    FW_CLASS(TqxBarPainter, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqcLookAndFeelPainterClass>;
    explicit TqxBarPainter(TqcLookAndFeelPainterClass ASkinPainter)
        : FSkinPainter(ASkinPainter)
    {}

    TqcLookAndFeelPainterClass SkinPainter() const { return FSkinPainter; }

    // Metrics of the plain look.
    virtual Integer GetPopupBorderWidth() const { return 2; }
    virtual Integer GetMarkSize() const { return 11; }
    virtual Integer GetToolbarSeparatorSize() const { return 6; }
    virtual Integer GetSeparatorLineOffset() const { return (GetToolbarSeparatorSize() - 2) / 2; }
    virtual Integer GetGripperWidth() const { return 3; }
    virtual Integer GetDockedBorderWidth() const { return 1; }
    virtual TRect GetDockedNonClientMargins() const { return TRect{2, 2, 2, 2}; }
    virtual Integer GetFloatingFrameWidth() const;
    virtual Integer GetFloatingFrameHeight() const;
    virtual Integer GetFloatingCaptionHeight() const;
    virtual Integer GetBottomBarTopMargin() const { return 2; }
    virtual TSize GetSizeGripSize() const;
    /// Height of "Wg" in the canvas's font plus 6.
    virtual Integer GetTextLineHeight(TCanvas *ACanvas) const;
    /// A toolbar button around a glyph of size n: n + 7 wide, n + 6 high.
    virtual TSize GetButtonSizeForGlyph(Integer AGlyphSize) const;
    /// The manager's ButtonArrowWidth, doubled with large icons, then made odd.
    virtual Integer GetButtonArrowWidth(TqxBarManager *AManager) const;
    virtual Integer GetLargeButtonArrowWidth(TqxBarManager *AManager) const;
    virtual TSize GetArrowSize() const { return TSize{5, 3}; }
    virtual TRect GetItemContentMargins() const { return TRect{3, 0, 3, 0}; }
    virtual TRect GetCaptionIndents() const { return TRect{4, 0, 0, 0}; }
    virtual TRect GetEditFrameOffsets() const { return TRect{2, 2, 2, 3}; }
    virtual TRect GetEditBorders() const { return TRect{2, 2, 2, 2}; }
    virtual Integer GetEditVerticalMargins() const { return 2; }
    /// Twice the width of "0" minus 1.
    virtual Integer GetComboArrowWidth(Integer AZeroWidth) const { return 2 * AZeroWidth - 1; }
    virtual Integer GetEditHeight(Integer ATextHeight) const;
    virtual Integer GetListBoxBorderSize() const { return 2; }
    virtual Integer GetSubMenuArrowsOffset() const { return 2; }
    virtual Integer GetSubMenuArrowWidth(Integer ATextSize) const { return ATextSize / 4 * 3 + 1; }
    virtual Integer GetMenuSeparatorHeight() const { return 10; }
    virtual Integer GetSubMenuOuterBorder() const { return 1; }
    virtual Integer GetSubMenuInnerBorder() const { return 1; }
    virtual Integer GetSubMenuBorderWidth() const
    {
        return GetSubMenuOuterBorder() + GetSubMenuInnerBorder();
    }
    virtual Integer GetMinSubMenuItemHeight() const { return 19; }
    virtual Integer GetMenuItemTextIndent(Integer AGlyphColumnWidth) const
    {
        return AGlyphColumnWidth + 3;
    }
    virtual Integer GetDetachCaptionHeight(Integer ACaptionSize) const { return ACaptionSize + 3; }
    virtual Integer GetDetachCaptionInset() const { return 3; }
    /// For a mark size m (the menu font's "0" height + 1): (m - 6) div 2.
    virtual Integer GetCheckSignSize(Integer AMarkSize) const { return (AMarkSize - 6) / 2; }
    virtual Integer GetScrollArrowSize(Integer ATextSize) const { return ATextSize / 3 - 1; }
    virtual Integer GetSeparatorLineSize() const { return 2; }
    virtual TRect GetSeparatorMargins() const { return TRect{6, 0, 0, 0}; }
    virtual Integer GetProgressBarHeight() const { return 12; }
    virtual Integer GetInPlaceSubItemGap() const { return 5; }
    virtual TRect GetSpinButtonMargins() const { return TRect{1, 0, 1, 0}; }
    virtual TRect GetEllipsisMargins() const { return TRect{1, 2, 1, 2}; }
    virtual Integer GetBarItemHeight(TCustomqxBarControl *ABarControl) const;
    virtual Integer GetItemIndent() const { return 0; }
    /// Width of a menu's glyph column for a text size.
    virtual Integer GetGlyphAreaWidth(Integer ATextSize) const { return ATextSize + 3; }

    // Look.
    virtual bool IsFlat() const { return false; }
    /// Whether the look supplies fade pictures for hot items (none of the looks here does).
    virtual bool SupportsFading() const { return false; }
    virtual bool AllowsQuickCustomizing() const { return false; }
    virtual bool NeedsOwnerFrame() const { return false; }
    virtual bool NeedsOwnerLink() const { return false; }
    virtual bool AlignQuickBarLeft() const { return false; }

    // Plain drawing (the looks draw their own).
    virtual void
    DrawBarBackground(TCustomqxBarControl *ABarControl, TCanvas *ACanvas, const TRect &ARect) const;
    virtual void FillSubMenuBackground(TCustomqxBarControl *ABarControl,
                                       TCanvas *ACanvas,
                                       const TRect &ARect) const;
    /// The frame or fill of a button-like control in its state.
    virtual void DrawItemBackground(TqxBarItemControl *AControl,
                                    TCanvas *ACanvas,
                                    const TRect &ARect,
                                    bool ASelected,
                                    bool APressed) const;
    /// A caption (with its accelerator) in the control's enabled or disabled colours.
    virtual void DrawItemText(TqxBarItemControl *AControl,
                              TCanvas *ACanvas,
                              const QString &AText,
                              const TRect &ARect,
                              Integer AAlignment,
                              bool AEnabled,
                              bool ASelected) const;
    virtual void DrawSeparator(TCanvas *ACanvas, const TRect &ARect, bool AHorizontal) const;

    // ---- Frame, fill and glyph-area operations of the looks ----
    // Plain defaults here; the flat and Office 2003 looks draw their own. They take the
    // window's and item's paint state records, so they draw without reaching into windows.
    virtual Integer GetGripSpacing() const { return 2; }
    virtual Integer GetNoGripIndent() const { return 0; }
    virtual Integer GetGripAreaSize() const { return GetGripperWidth() + GetGripSpacing() + 2; }
    virtual Integer GetSeparatorIndent() const { return 0; }
    virtual Integer GetDropDownButtonExtra() const { return 0; }
    virtual void AdjustItemHeight(Integer &AHeight) const { Q_UNUSED(AHeight) }
    virtual void AdjustMenuItemWidth(Integer &AWidth) const { Q_UNUSED(AWidth) }
    virtual bool DrawsHotGlyphRaised() const { return true; }
    virtual bool DrawsGlyphShadow() const { return false; }
    virtual bool HighlightsDownButtons() const { return true; }
    virtual bool HasFlatItems() const { return false; }
    virtual bool HasFlatQuickCustomization() const { return false; }
    virtual bool HasProgressFrame() const { return false; }
    virtual bool IsDateNavigatorFlatLook() const { return false; }
    virtual bool AreDisabledImagesFaded() const { return false; }
    virtual bool SuppressesNonRecentLook() const { return false; }
    virtual bool UsesThemeBackground() const { return false; }
    virtual bool HasMenuBand() const { return false; }
    virtual TColor GetFloatingCaptionColor(bool AActive) const;
    virtual TColor GetCaptionButtonGlyphColor(Integer AMarkState) const;
    virtual HBRUSH GetBarBrush(const TqxBarFrameState &AWindow) const;
    virtual HBRUSH GetToolbarBrush(const TqxBarFrameState &AWindow) const;
    virtual HBRUSH GetLightBrush(const TqxBarFrameState &AWindow) const;
    virtual HBRUSH GetSelectedBrush(const TqxBarFrameState &AWindow) const;
    virtual HBRUSH GetHighlightBrush(const TqxBarFrameState &AWindow) const;
    virtual void FrameSelectedRect(HDC DC, const TRect &ARect) const;
    /// The brush behind an item's glyph; AOwnBrush is the item's own background brush and
    /// APlain is set for a static item's glyph.
    virtual HBRUSH
    GetGlyphBackgroundBrush(const TqxBarItemPaintState &AItem, HBRUSH AOwnBrush, bool APlain) const
    {
        Q_UNUSED(AItem)
        Q_UNUSED(APlain)
        return AOwnBrush;
    }
    /// Caption colour of an item; AFlat asks for the look without selection colours.
    virtual TColor GetNormalTextColor(bool ASelected, bool AFlat) const
    {
        Q_UNUSED(ASelected)
        Q_UNUSED(AFlat)
        return clBtnText;
    }
    /// The disabled caption's highlight and shadow colours.
    virtual void GetGrayedTextColors(TColor &AHighlight, TColor &AShadow) const
    {
        AHighlight = clBtnHighlight;
        AShadow = clBtnShadow;
    }
    /// The drop-down arrow in the rectangle; direction 1 points down.
    virtual void DrawDropDownArrow(
        HDC DC, const TRect &ARect, Integer ADirection, bool AEnabled, bool ASelected) const;
    /// A check sign at (X, Y); size kind 1 normal, 2 double.
    virtual void
    DrawCheckSign(HDC DC, Integer X, Integer Y, Integer ASizeKind, bool AEnabled) const;
    virtual void DrawGlyphFrame(HDC DC,
                                HBRUSH ABrush,
                                bool AHasMargin,
                                const TRect &ARect,
                                const TqxBarItemPaintState &AItem) const;
    virtual TRect GetMenuItemIconRect(const TRect &AItemRect, Integer AIconAreaSize) const;
    /// AItemBrush is the item's own background brush.
    virtual void DrawMenuItemBackground(HDC DC,
                                        const TRect &AItemRect,
                                        Integer AIconAreaSize,
                                        HBRUSH AItemBrush,
                                        const TqxBarItemPaintState &AItem) const;
    virtual void DrawToolbarSeparator(const TqxBarFrameState &AWindow,
                                      HDC DC,
                                      bool AAcross,
                                      HBRUSH ABrush,
                                      const TRect &ARect) const;
    /// The frame of a docked toolbar; ARect is the window rectangle in window coordinates.
    virtual void DrawDockedBorder(const TqxBarFrameState &AWindow,
                                  HDC DC,
                                  HBRUSH ABrush,
                                  const TRect &ARect) const;
    virtual void DrawFloatingBorder(const TqxBarFrameState &AWindow,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &AClientRect,
                                    const TRect &AWindowRect) const;
    virtual void DrawMarkBackground(const TqxBarFrameState &AWindow,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &AMarkRect) const;
    virtual void
    DrawMarkGlyphs(const TqxBarFrameState &AWindow, HDC DC, const TRect &AMarkRect) const;
    virtual TRect GetMarkPaintRect(const TqxBarFrameState &AWindow, const TRect &ARect) const
    {
        Q_UNUSED(AWindow)
        return ARect;
    }
    /// Fills ADestRect of a toolbar; AOriginRect is where the window's client area starts.
    virtual void FillBarBackgroundFromDock(const TqxBarFrameState &AWindow,
                                           HDC DC,
                                           TColor AColor,
                                           HBRUSH ABrush,
                                           const TRect &AOriginRect,
                                           const TRect &ADestRect) const;
    /// Fills ADestRect of a dock site from its background cache (filled here when empty).
    virtual void FillDockBackground(TBitmap *ACache,
                                    TqxBarFrameDock ASiteSide,
                                    HDC DC,
                                    TColor AColor,
                                    HBRUSH ABrush,
                                    const TRect &AClientRect,
                                    const TRect &AOriginRect,
                                    const TRect &ADestRect) const;
    virtual void
    DrawSubMenuBorder(const TqxBarMenuFrameState &AMenu, HDC DC, const TRect &ARect) const;
    virtual void DrawSubMenuClientBorder(const TqxBarMenuFrameState &AMenu,
                                         HDC DC,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const;
    virtual void
    DrawDetachCaption(const TqxBarMenuFrameState &AMenu, HDC DC, const TRect &ARect) const;
    /// The band and background of a menu's client area.
    virtual void FillSubMenuBand(const TqxBarMenuFrameState &AMenu,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const;
    virtual void DrawSeparatorLine(HDC DC, const TRect &ARect) const;
    /// The separator above a menu item that begins a group, in the strip ARect; ATextLeft is
    /// the item's text offset from the strip's left.
    virtual void DrawBeginGroupSeparator(const TqxBarMenuFrameState &AMenu,
                                         HDC DC,
                                         const TRect &ARect,
                                         Integer ATextLeft,
                                         bool ANonRecent,
                                         bool AStartsRecentGroup) const;
    virtual void
    DrawExpandButtonBackground(const TqxBarMenuFrameState &AMenu, HDC DC, const TRect &ARect) const;
    /// Margins of a docked bar by its kind and side.
    virtual TRect GetDockedNonClientMargins(bool AMainMenu, TqxBarFrameDock ADock) const
    {
        Q_UNUSED(AMainMenu)
        Q_UNUSED(ADock)
        return GetDockedNonClientMargins();
    }
    /// The caption button's face: state 0 normal, 1 hot, 2 pressed.
    virtual void DrawCaptionButtonBackground(const TqxBarFrameState &AWindow,
                                             HDC DC,
                                             Integer AState,
                                             const TRect &ARect) const;
    virtual void DrawCloseButton(const TqxBarFrameState &AWindow,
                                 HDC DC,
                                 Integer AState,
                                 const TRect &ARect) const;
    // ---- end of the looks' operations ----

private:
    TqcLookAndFeelPainterClass FSkinPainter;
};

using TqxBarPainterClass = TClassOf<TqxBarPainter>;

class TqxBarStandardPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarStandardPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
};

class TqxBarEnhancedPainter : public TqxBarStandardPainter
{
    FW_CLASS(TqxBarEnhancedPainter, TqxBarStandardPainter)

public:
    using TqxBarStandardPainter::TqxBarStandardPainter;
    bool AllowsQuickCustomizing() const override { return true; }
};

class TqxBarXPPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarXPPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
    bool AllowsQuickCustomizing() const override { return true; }
    bool AlignQuickBarLeft() const override { return true; }
};

class TqxBarFlatPainter;

/// The flat painter shared by the looks that draw parts through it (made on first use; null
/// after the bar library has ended).
TqxBarFlatPainter *GetSharedFlatPainter();
void FreeSharedFlatPainter();
