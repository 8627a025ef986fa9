#pragma once

// The Office 2003 look, the main window's: toolbars in a two-part gradient with rounded,
// anti-aliased ends and a shadow line, a gradient mark at their end, dotted grips, a gradient
// glyph band down every menu, and hot and pressed buttons in warm gradients inside a dark
// frame. Every colour comes from the shared Office 2003 colour set; the painter only reads it.

#include "ui/bars/painters/flat_painter.h"

/// The colours, brushes and picture of the shared set under the roles this look draws them in.
/// The brushes are the set's own (never freed here); while no manager holds the set, system
/// brushes stand in for them.
struct TqxBarOffice11Colors
{
    TColor Office11DockColor1, Office11DockColor2;
    TColor Office11BarColor1, Office11BarColor2;
    /// By mark state: 0 normal, 1 selected, 2 pressed. The fourth colour is computed by the
    /// set but drawn by no bar look.
    TColor Office11MarkColor1[3], Office11MarkColor2[3], Office11MarkColor4[3],
        Office11MarkCornerColor[3];
    TColor Office11BarShadowColor, Office11BarCornerColor;
    TColor Office11SeparatorColor1, Office11SeparatorColor2;
    HBRUSH Office11SeparatorBrush1, Office11SeparatorBrush2;
    TColor Office11MarkArrowColor, Office11MarkArrowShadowColor;
    TColor Office11FloatingBorderColor1, Office11FloatingBorderColor2;
    TColor Office11FloatingCaptionColor, Office11FloatingCaptionFillColor;
    TColor Office11CaptionTextColor, Office11CaptionHotGlyphColor, Office11CaptionPressedGlyphColor;
    TColor Office11MenuColor;
    HBRUSH Office11MenuBrush;
    TColor Office11OpenButtonColor1, Office11OpenButtonColor2;
    TColor Office11MenuBandColor1, Office11MenuBandColor2, Office11MenuBandDarkColor1,
        Office11MenuBandDarkColor2;
    TColor Office11BorderColor, Office11HotFillColor, Office11SelectedBorderColor;
    HBRUSH Office11BorderBrush, Office11HotFillBrush, Office11SelectedBorderBrush;
    TColor Office11HotGradientColor1, Office11HotGradientColor2;
    TColor Office11PressedGradientColor1, Office11PressedGradientColor2;
    TColor Office11ControlColor, Office11CheckedColor, Office11CheckedHotColor,
        Office11DetachCaptionColor;
    HBRUSH Office11ControlBrush, Office11CheckedBrush, Office11CheckedHotBrush,
        Office11DetachCaptionBrush;
    TColor Office11TextColor, Office11DisabledTextColor;
    TColor Office11DateNavigatorHeaderColor;
    HBRUSH Office11InPlaceSubItemBrush;
    /// The expand button's glyph of menus; none while no manager holds the set.
    TBitmap *Office11SubMenuExpandBitmap;
};

/// Read afresh from the shared set at every call, so a recomputed set shows at once.
TqxBarOffice11Colors GetBarOffice11Colors();

class TqxBarOffice11Painter : public TqxBarFlatPainter
{
    FW_CLASS(TqxBarOffice11Painter, TqxBarFlatPainter)

public:
    using TqxBarFlatPainter::TqxBarFlatPainter;

    bool DrawsHotGlyphRaised() const override { return false; }
    bool DrawsGlyphShadow() const override { return false; }
    bool AreDisabledImagesFaded(TCustomqxBarControl *ABarWindow) const override
    {
        Q_UNUSED(ABarWindow)
        return true;
    }
    bool SuppressesNonRecentLook() const override { return true; }
    bool UsesThemeBackground() const override { return true; }
    bool HasMenuBand(const TqxBarItemControlDrawParams &AParams, const TRect &ARect) const override
    {
        Q_UNUSED(AParams)
        Q_UNUSED(ARect)
        return true;
    }
    /// Down buttons are highlighted unless the colours come from a themed scheme.
    bool HighlightsDownButtons() const override;

    // Metrics: the main window's layout relies on these values.
    Integer GetGripSpacing() const override
    {
        return TqxBarFlatPainter::GetGripSpacing() + GetBorderGap();
    }
    Integer GetFloatingFrameWidth() const override { return 3; }
    Integer GetFloatingFrameHeight() const override { return 3; }
    Integer GetNoGripIndent() const override { return 2; }
    Integer GetComboArrowWidth(Integer AZeroWidth) const override
    {
        Q_UNUSED(AZeroWidth)
        return 13;
    }
    Integer GetDetachCaptionHeight(Integer ACaptionSize) const override { return ACaptionSize + 5; }
    TSize GetDetachCaptionInset() const override { return TSize{2, 4}; }
    /// The expand button is as high as the look's expand picture and a pixel above and below.
    void CalcMenuItemMetrics(TCanvas *ACanvas,
                             Integer ATextSize,
                             Integer &AMarkSize,
                             Integer &AMenuArrowWidth) const override;

    // Colours and brushes.
    TColor GetFloatingCaptionColor(bool AActive) const override;
    TColor GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &AInfo,
                                      Integer AMarkState) const override;
    HBRUSH GetBarBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetQuickCustomizationBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetSubMenuBrush(const TqxSubMenuPaintInfo &AMenu) const override;
    void FillNonClientBackground(TCustomqxBarControl *ABarWindow, HDC DC) const override;
    TColor GetFloatingCaptionTextColor() const override;
    HBRUSH GetLightBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetSelectedBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetHighlightBrush(TCustomqxBarControl *ABarWindow) const override;
    /// Unselected in-place sub items are header bands in the set's header colour.
    HBRUSH GetInPlaceSubItemBrush() const override;
    HBRUSH GetFlatItemBrush(const TqxToolbarFrameInfo &AWindow) const override;
    HBRUSH GetFlatBorderBrush() const override;
    TColor GetMenuSeparatorColor() const override;

    // Drawing.
    using TqxBarFlatPainter::FillSubMenuBackground;
    void FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                               TCanvas *ACanvas,
                               TColor AColor,
                               HBRUSH ABrush,
                               const TRect &ARect) const override;
    void DrawEditFrame(TqxBarItemControl *AControl,
                       HDC DC,
                       bool APressed,
                       bool ASelected,
                       bool AEnabled,
                       TRect &ARect) const override;
    void FrameSelectedRect(HDC DC, const TRect &ARect) const override;
    TColor
    GetNormalTextColor(TqxBarItemControl *AControl, bool ASelected, bool AFlat) const override;
    /// Disabled captions have no highlight: both colours are the look's disabled text colour.
    void GetGrayedTextColors(TqxBarItemControl *AControl,
                             bool ASelected,
                             TColor &AShadowColor,
                             TColor &ALightColor,
                             bool AFlat) const override;
    void DrawDropDownArrow(HDC DC,
                           const TRect &ARect,
                           Integer ADirection,
                           const TqxArrowState &AState) const override;
    void DrawArrowOfSize(HDC DC,
                         const TRect &ARect,
                         Integer ADirection,
                         Integer ASize,
                         const TqxArrowState &AState) const override;
    void DrawGlyphFrame(TqxBarItemControl *AControl,
                        HDC DC,
                        HBRUSH ABrush,
                        bool AHasMargin,
                        const TRect &ARect,
                        Integer APaintKind,
                        const TqxGlyphState &AState) const override;
    /// Not selected, the ring and the text part are filled with the menu's own band and
    /// background.
    void DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                const TRect &ARect) const override;
    void DrawToolbarSeparator(TCustomqxBarControl *ABarWindow,
                              HDC DC,
                              bool AAcross,
                              HBRUSH ABrush,
                              const TRect &ARect) const override;
    void DrawDockedBorder(const TqxToolbarFrameInfo &AWindow,
                          HDC DC,
                          HBRUSH ABrush,
                          const TRect &ARect) const override;
    void DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                             HDC DC,
                             HBRUSH ABrush,
                             const TRect &AWindowRect,
                             const TRect &ACaptionRect) const override;
    void DrawFloatingBorder(const TqxToolbarFrameInfo &AWindow,
                            HDC DC,
                            HBRUSH ABrush,
                            TRect &AClientRect,
                            const TRect &AWindowRect) const override;
    void DrawMarkBackground(const TqxToolbarFrameInfo &AWindow,
                            HDC DC,
                            HBRUSH ABrush,
                            const TRect &AMarkRect) const override;
    void DrawMarkGlyphs(const TqxToolbarFrameInfo &AWindow,
                        HDC DC,
                        const TRect &AMarkRect) const override;
    /// The mark's rounded end reaches into the frame.
    TRect GetMarkPaintRect(const TqxToolbarFrameInfo &AInfo) const override;
    /// The toolbar's gradient over the whole window; a plain bar lets the dock site through.
    void FillBarBackgroundFromDock(const TqxBarBackgroundInfo &AInfo,
                                   HDC DC,
                                   TColor AColor,
                                   HBRUSH ABrush,
                                   const TRect &AOriginRect,
                                   const TRect &ARect) const override;
    /// A floating toolbar: one vertical gradient over its client area.
    void FillBarBackgroundBitmap(const TqxBarBackgroundInfo &AInfo,
                                 HDC DC,
                                 TColor AColor,
                                 HBRUSH ABrush,
                                 const TRect &AOriginRect,
                                 const TRect &ARect) const override;
    /// The same fill for a toolbar known by its frame record.
    void FillBarGradient(const TqxToolbarFrameInfo &AWindow,
                         HDC DC,
                         TColor AColor,
                         HBRUSH ABrush,
                         const TRect &AOriginRect,
                         const TRect &ADestRect) const;
    void FillDockBackground(TBitmap *ACache,
                            Integer ASiteSide,
                            HDC DC,
                            TColor AColor,
                            HBRUSH ABrush,
                            const TRect &AClientRect,
                            const TRect &AOriginRect,
                            const TRect &ADestRect) const override;
    void
    DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const override;
    void DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const override;
    void
    DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const override;
    void FillSubMenuBand(const TqxSubMenuPaintInfo &AMenu,
                         HDC DC,
                         HBRUSH ABrush,
                         const TRect &ARect) const override;
    /// The main menu bar keeps 2 pixels only along its long sides.
    TRect GetDockedNonClientMargins(bool AMainMenu, Integer ADock) const override;
    /// The docked margins of the window's own bar and dock side.
    TRect GetDockedBorderWidths(TCustomqxBarControl *ABarWindow) const override;
    /// Also repaints the docked frame, where the mark's rounded end lies.
    void InvalidateMark(const TqxToolbarFrameInfo &AInfo) const override;
    HBRUSH GetBarOwnerBrush(TqxBarManager *AManager) const override;
    /// Only popups (menus, the quick-customization bar) cast shadows in this look.
    bool NeedsOwnerFrame(const TCustomqxBarControl *ABarWindow) const override;
    void DrawCaptionButtonBackground(const TqxToolbarFrameInfo &AWindow,
                                     HDC DC,
                                     Integer AState,
                                     const TRect &ARect) const override;
    void
    DrawOwnerBorder(const TqxToolbarFrameInfo &AWindow, HDC DC, const TRect &ARect) const override;
    void DrawOwnerLink(HDC DC,
                       const TqxBarItemControlDrawParams &AItem,
                       const TRect &ALinkRect,
                       const TRect &AItemRect) const override;
    void DrawDropDownPartFrame(TqxBarItemControl *AControl,
                               HDC DC,
                               bool ADown,
                               bool ASelected,
                               Integer APaintKind,
                               HBRUSH ABrush,
                               const TRect &ARect) const override;

    // The look's own operations.
    /// Grip dots in the rectangle: a column of dots when AHorizontal (the grip of a toolbar
    /// docked top or bottom), else a row.
    // Edits, combos and drop-down lists.
    HBRUSH GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const override;
    TColor GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const override;
    HBRUSH GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const override;
    void DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                         const TRect &ARect) const override;
    void DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                             const TRect &ARect,
                             HBRUSH ABrush) const override;
    void DrawListBoxBorder(HDC DC, TColor AColor, const TRect &ARect) const override;
    TColor GetDisabledEditBackColor(TqxBarItemControl *AControl) const override;
    TColor GetDisabledEditTextColor() const override;
    void DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const override;
    bool IsEditCaptionHighlighted(const TqxBarItemControlDrawParams &AParams) const override;
    bool IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const override;
    bool IsEditCaptionCentered(const TqxBarItemControlDrawParams &AParams) const override;
    /// In menus the caption starts where item texts do; on toolbars half the font size in.
    Integer GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const override;
    /// The icon sits at the right of the menu's glyph column.
    TRect GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const override;

    // Menus and other items (office11_items.cpp).
    void DrawExpandButtonGlyph(const TqxSubMenuPaintInfo &AMenu,
                               HDC DC,
                               bool ASelected,
                               const TRect &ARect) const override;
    /// A progress bar without icon in a menu leaves the band free.
    Integer GetProgressExtraWidth(const TqxBarItemControlDrawParams &AParams) const override;
    void DrawSeparatorCaption(const TqxBarItemControlDrawParams &AParams,
                              const TqxBarStaticLikeControlDrawParams &AStatic,
                              const TRect &ARect) const override;

    virtual void DrawGripDots(HDC DC, bool AHorizontal, const TRect &ARect) const;
    /// The gap a docked bordered toolbar leaves toward its dock site on its leading side.
    virtual Integer GetBorderGap() const { return 2; }

    /// The two colours of a hot or pressed button's gradient.
    static void GetButtonGradientColors(const TqxToolbarFrameInfo &AWindow,
                                        bool APressed,
                                        bool ASelected,
                                        TColor &AFirst,
                                        TColor &ASecond);
    /// The mark's colours at the window's mark state: the gradient's first and fourth colour,
    /// its corner pixels' colour and the gradient's second colour.
    static void GetMarkColors(const TqxToolbarFrameInfo &AWindow,
                              TColor &AColor1,
                              TColor &AColor4,
                              TColor &ACornerColor,
                              TColor &AColor2);
    /// A menu with a picture or a side strip keeps a plain client border; others let the band
    /// run on into it.
    static bool HasPlainMenuClientBorder(const TqxSubMenuPaintInfo &AMenu)
    {
        return AMenu.BackgroundBitmap != nullptr || AMenu.BarSize != 0;
    }
    /// The rectangle a toolbar's gradient spans: the window, less one pixel at both ends across
    /// the bar.
    static TRect GetBarGradientRect(const TqxToolbarFrameInfo &AWindow);
    /// The dock site's two gradient colours; a side dock site uses one of them flat.
    static void GetDockColors(Integer ASiteSide, TColor &AColor1, TColor &AColor2);
    /// A bar without border or the main menu bar: the dock site paints through.
    static bool IsPlainBar(const TqxToolbarFrameInfo &AWindow)
    {
        return !AWindow.SingleBorder || AWindow.MainMenu;
    }
    /// The dock site's colour under the window's column (or row, docked at a side) x.
    static TColor DockColorAt(const TqxToolbarFrameInfo &AWindow, Integer X);
    /// The toolbar's gradient colour at position p across the bar.
    static TColor BarColorAt(const TqxToolbarFrameInfo &AWindow, Integer P);

    /// A Today or Clear button: the visual-styles button while the item's manager uses the
    /// desktop's own look and its styles can be drawn, else the flat one
    /// (date_navigator_button.cpp).
    void DrawDateNavigatorButton(TObject *AItem,
                                 HDC DC,
                                 bool APushed,
                                 const QString &AText,
                                 const TRect &ARect) const override;
    static bool UsesNativeDateNavigatorButton(TObject *AItem);
    /// The fill behind the date navigator's month title.
    static TColor GetDateNavigatorHeaderColor();
};
