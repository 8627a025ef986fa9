#pragma once

// The look that draws bars and menus with the desktop's visual styles: button faces, grippers,
// separators and caption buttons are theme parts, while menus and a few fills use system
// colours. The painter keeps no state of its own; the sizes it reads from the theme are kept
// for the whole process and measured again each time a painter is made, so a painter made after
// a theme change works with the new theme's sizes. Where a size cannot be read from the theme
// the plain look's size stands in, and a theme part that cannot be drawn leaves its area as it
// was.

#include "ui/bars/base/bar_painter.h"

#include <vector>

/// The sizes read from the theme; a value that could not be read is not Valid.
struct TqxBarXPThemeMetric
{
    bool Valid = false;
    TSize Size;
};

struct TqxBarXPThemeMetrics
{
    TqxBarXPThemeMetric XPSeparatorWidth;
    TqxBarXPThemeMetric XPCaptionButtonSize;
    TqxBarXPThemeMetric XPButtonMargin;
    TqxBarXPThemeMetric XPComboArrowWidth;
    bool XPEditBordersValid = false;
    TRect XPEditBorders;
    TqxBarXPThemeMetric XPGripperWidth;
    TqxBarXPThemeMetric XPProgressBarHeight;
    TqxBarXPThemeMetric XPMenuSeparatorHeight;
    TqxBarXPThemeMetric XPStatusGripSize;
};

class TqxBarXPPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarXPPainter, TqxBarPainter)

public:
    explicit TqxBarXPPainter(TqcLookAndFeelPainterClass ASkinPainter);

    /// Reads the theme sizes again (every construction does).
    static void MeasureThemeMetrics();

    /// Theme state of an MDI button for its drawing state (0 normal, 1 disabled, 2 hot,
    /// 3 pressed with the pointer outside, 4 pressed with the pointer inside).
    static Integer MDIButtonThemeState(Integer AState);
    /// Theme part and state of the drop-down part of a button.
    static Integer DropDownPartThemePart(const TqxBarItemControlDrawParams &AParams);
    static Integer DropDownPartThemeState(const TqxBarItemControlDrawParams &AParams);

    // Status-bar-like toolbars: the size grip and its size.
    static TSize GetStatusGripSize();
    static void DrawStatusGrip(HDC DC, const TRect &ARect);
    /// The theme's status-bar background laid over AWholeRect (the window); ARect of DC takes
    /// the part of it at AOriginRect's top-left. It is drawn into the bar window's background
    /// cache when that is empty and copied from there.
    static void FillStatusBackground(TCustomqxBarControl *ABarWindow,
                                     HDC DC,
                                     const TRect &AWholeRect,
                                     const TRect &AOriginRect,
                                     const TRect &ARect);
    /// The theme's toolbar fill.
    HBRUSH GetBarBrush(TCustomqxBarControl *ABarWindow) const override;

    bool AlignQuickBarLeft() const override { return true; }

    // Metrics.
    Integer GetToolbarSeparatorSize() const override;
    Integer GetSeparatorLineOffset() const override { return (GetToolbarSeparatorSize() - 1) / 2; }
    TSize GetCaptionButtonSize() const override;
    Integer GetButtonHeightMargin() const override;
    Integer GetButtonWidthMargin() const override { return GetButtonHeightMargin(); }
    Integer GetComboArrowWidth(Integer AZeroWidth) const override;
    TRect GetEditBorders() const override;
    Integer GetGripperWidth() const override;
    Integer GetProgressBarHeight() const override;
    Integer GetMenuSeparatorHeight() const override;
    Integer GetSeparatorLineSize() const override;
    Integer GetDockedBorderWidth() const override { return 0; }
    Integer GetGripSpacing() const override { return 0; }
    Integer GetGripAreaSize(TCustomqxBarControl *ABarWindow) const override;
    Integer GetSubMenuArrowsOffset() const override { return 1; }
    TRect GetSpinButtonMargins() const override { return TRect{}; }
    TRect GetEllipsisMargins() const override { return TRect{1, 1, 1, 1}; }
    /// The themed face keeps the dots higher: a dot's height above the usual place.
    Integer GetEllipsisDotShift(Integer ADotSize) const override { return 2 * ADotSize; }
    void DrawEllipsisDot(const TqxBarItemControlDrawParams &AParams,
                         const TRect &ARect) const override;
    /// The theme's button face under the dots.
    void DrawEllipsisButton(const TqxBarItemControlDrawParams &AParams,
                            const TRect &ARect) const override;
    /// One ring of background around the button.
    void DrawListEntry(TqxBarCustomCombo *AItem,
                       TCanvas *ACanvas,
                       const TRect &ARect,
                       Integer AIndex,
                       Integer ATopOffset) const override;
    void DrawEllipsisFrame(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect) const override;
    Integer GetButtonArrowWidth(TqxBarManager *AManager) const override;
    Integer GetLargeButtonArrowWidth(TqxBarManager *AManager) const override;
    void AdjustItemHeight(Integer &AHeight) const override { AHeight += 1; }
    Integer GetDetachCaptionHeight(Integer ACaptionSize) const override { return ACaptionSize + 1; }
    TSize GetDetachCaptionInset() const override { return TSize{2, 2}; }
    TRect GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &AMenu,
                                     TqxBarItemControl *AControl,
                                     const TRect &AItemRect) const override;

    // Flags.
    bool UsesThemeBackground() const override { return true; }
    bool FillsCaptionBackground() const override { return true; }
    bool HasFlatQuickCustomization() const override { return true; }
    bool SuppressesPressedOffset() const override { return true; }
    bool DrawsHotGlyphRaised() const override { return true; }
    bool AreDisabledImagesFaded(TCustomqxBarControl *ABarWindow) const override;
    bool UsesMainMenuItemLook(TqxBarItemControl *AControl) const override;
    Integer GetDownGlyphShift(TqxBarItemControl *AControl) const override;
    Integer GetPressedGlyphShift(TqxBarItemControl *AControl, bool ADown) const override;

    // Brushes.
    HBRUSH GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                   Integer APaintKind,
                                   const TqxGlyphState &AState) const override;
    HBRUSH GetSubMenuBrush(const TqxSubMenuPaintInfo &AMenu) const override;

    // Drawing.
    void DrawCheckSign(TqxBarItemControl *AControl,
                       HDC DC,
                       Integer X,
                       Integer Y,
                       Integer ASizeKind) const override;
    void FillFloatingCaption(TCustomqxBarControl *ABarWindow,
                             HDC DC,
                             HBRUSH ABrush,
                             const TRect &ARect) const override;
    void DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                            HDC DC,
                            HBRUSH ABrush,
                            const TRect &ARect) const override;
    void DrawToolbarSeparator(TCustomqxBarControl *ABarWindow,
                              HDC DC,
                              bool AAcross,
                              HBRUSH ABrush,
                              const TRect &ARect) const override;
    void DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                          HDC DC,
                          HBRUSH ABrush,
                          const TRect &ARect) const override;
    void DrawMDIButton(TCustomqxBarControl *ABarWindow,
                       HDC DC,
                       Integer AButton,
                       Integer AState,
                       const TRect &ARect) const override;
    void DrawButtonArrow(const TqxBarItemControlDrawParams &AParams,
                         const TRect &ARect) const override;
    void DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   HBRUSH ABrush) const override;
    void
    DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const override;
    void DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const override;
    void DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const override;
    /// The menu's background under the whole band (the light one behind rarely used entries),
    /// and the theme's separator over it.
    void DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                 TqxBarItemControl *AControl,
                                 const TRect &ARect,
                                 TCanvas *ACanvas) const override;

    // Item faces, edits, combos, spin buttons, progress bars and the caption close button
    // (xp_painter_items.cpp).
    void DrawGlyphFrame(TqxBarItemControl *AControl,
                        HDC DC,
                        HBRUSH ABrush,
                        bool AHasMargin,
                        const TRect &ARect,
                        Integer APaintKind,
                        const TqxGlyphState &AState) const override;
    /// The theme state of an item's button face (1 normal, 2 hot, 3 pressed, 4 disabled,
    /// 5 checked): the first that applies.
    static Integer GlyphFrameThemeState(bool AEnabled,
                                        bool APressed,
                                        bool ADown,
                                        bool ADroppedDown,
                                        bool AIsSplitButton,
                                        bool ASelected);
    void
    DrawCloseButton(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const override;
    Integer GetComboButtonOffset(TCustomqxBarControl *ABarWindow) const override;
    void DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                         const TRect &ARect) const override;
    void DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const override;
    TColor GetEditBackColor() const override;
    TColor GetDisabledEditBackColor(TqxBarItemControl *AControl) const override;
    TColor GetEditTextColor() const override;
    TColor GetDisabledEditTextColor() const override;
    bool IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const override;
    Integer GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &) const override
    {
        return 6;
    }
    Integer GetEditCaptionGap() const override { return 5; }
    TRect GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const override;
    HBRUSH GetEditBrush(TqxBarItemControl *AControl) const override;
    void DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                        const TqxBarSpinEditDrawParams &ASpin,
                        const TRect &AButtonRect,
                        Integer AButtonIndex) const override;
    /// The glyph column's edges and the text part; the column itself gets the button face.
    void DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                const TRect &ARect) const override;
    TColor GetProgressBarColor() const override;
    void FillProgressBackground(const TqxBarItemControlDrawParams &AParams,
                                const TRect &ARect) const override;
    void DrawProgressSteps(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect,
                           HBRUSH ABrush) const override;

    TRect GetProgressContentRect(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const override;

    // Floating caption and border, dock sites and date navigator buttons (xp_painter_frame.cpp).
    /// The caption text starts at the caption's left; the mark sits at its right end.
    void GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                    Integer &AX,
                                    TRect &ATextArea) const override;
    void DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                             HDC DC,
                             HBRUSH ABrush,
                             const TRect &AWindowRect,
                             const TRect &ACaptionRect) const override;
    void DrawFloatingBorder(const TqxToolbarFrameInfo &AInfo,
                            HDC DC,
                            HBRUSH ABrush,
                            TRect &AClientRect,
                            const TRect &AWindowRect) const override;
    void FillDockBackground(TBitmap *ACache,
                            Integer ASiteSide,
                            HDC DC,
                            TColor AColor,
                            HBRUSH ABrush,
                            const TRect &AClientRect,
                            const TRect &AOriginRect,
                            const TRect &ADestRect) const override;
    /// One bar of a dock row, in the row's order, as the row lines see it.
    struct TDockRowBar
    {
        bool Borderless = false;
        bool StatusBarLike = false;
    };
    struct TDockRow
    {
        TRect Rect;
        std::vector<TDockRowBar> Bars;
    };
    /// The lighted leading and shaded trailing line of each row of a site with the given
    /// docking style (TqxBarDockingStyle); rows of borderless or status-bar-like bars get none.
    static void DrawDockRowLines(HDC DC, Integer ASiteSide, const std::vector<TDockRow> &ARows);
    /// The rows of a dock site with their bars, in coordinates from AOrigin.
    static std::vector<TDockRow> DockRowsOf(TqxDockControl *ADockSite, const TPoint &AOrigin);
    /// Builds an empty cache with the row lines of the site's rows, then fills as above.
    void FillDockSiteBackground(TqxDockControl *ADockSite,
                                TBitmap *ACache,
                                Integer ASiteSide,
                                HDC DC,
                                TColor AColor,
                                HBRUSH ABrush,
                                const TRect &AClientRect,
                                const TRect &AOriginRect,
                                const TRect &ADestRect) const override;
    /// The window-coloured ground and themed button face of a date navigator button, without
    /// its caption.
    static void DrawThemedDateNavigatorFace(HDC DC, bool APushed, const TRect &ARect);
    void DrawDateNavigatorButton(TObject *AItem,
                                 HDC DC,
                                 bool APushed,
                                 const QString &AText,
                                 const TRect &ARect) const override;

    // Sizable drop-down windows (xp_painter_drop_down.cpp).
    /// The true size of the themed small close button.
    static TSize GetThemedSmallCloseButtonSize();
    /// The true size of the themed size box, with a pixel of room on each side.
    static TSize GetThemedSizeGripSize();
    /// Reduces ARect to the grip cell in the corner (0 top-left .. 3 bottom-right) and draws the
    /// size box there, turned toward that corner.
    static void PaintThemedSizeGrip(HDC DC, TRect &ARect, Integer AGripCorner);
    /// Reduces ARect (a panel) to the close button at the end away from the grip and draws it.
    static void
    DrawThemedCloseButton(HDC DC, TRect &ARect, bool AHot, Integer AGripCorner, bool APressed);
    Integer GetDropDownGripHeight() const override;
    void DrawDropDownFrame(HWND AWindow,
                           bool AAllowResizing,
                           Integer AGripCorner,
                           TRect &AGripRect,
                           TRect &ACloseButtonRect,
                           bool ACloseButtonTracking,
                           bool AMouseAboveCloseButton) const override;
    /// The frame on a whole-window DC (AWindow at the origin, ABorder its non-client inset);
    /// the rectangles come back in window coordinates.
    void DrawDropDownFrameOnDC(HDC DC,
                               const TRect &AWindow,
                               Integer ABorder,
                               bool AAllowResizing,
                               Integer AGripCorner,
                               bool ABothScrollBars,
                               TRect &AGripRect,
                               TRect &ACloseButtonRect,
                               bool ACloseButtonTracking,
                               bool AMouseAboveCloseButton) const;

protected:
    bool IsDateNavigatorFlatLook() const override { return true; }

private:
    /// Sizes the dock cache to the client area and fills it with the themed rebar background.
    static void RenderDockCache(TBitmap *ACache, const TRect &AClientRect);
};
