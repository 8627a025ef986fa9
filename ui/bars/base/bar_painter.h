#pragma once

// The drawing strategy of the command bars: every size that decides a bar window's layout and
// every pixel it puts on the screen come from its painter. A painter holds no state, so two
// painters of one class behave alike. The base class answers the plain look's metrics; the five
// looks derive from it, each in its own header.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/bars/base/bar_frame_state.h"
#include "ui/bars/base/bar_painter_metrics.h"
#include "ui/bars/base/bar_painter_types.h"
#include "ui/bars/base/docking_styles.h"
#include "ui/common/painters/painter.h"

class TBitmap;
class TCustomImageList;
class TCustomqxBarControl;
class TqxBar;
class TqxBarItemControl;
class TqxBarItemControlDrawParams;
class TqxDockControl;
class TqxBarItem;
class TqxBarItemLink;
class TqxBarCustomCombo;
class TqxBarManager;
enum TqxBarGlyphLayout : Byte;
enum TqxBarStaticBorderStyle : Byte;
class TqxBarStaticLikeControlDrawParams;
struct TqxBarProgressControlDrawParams;
struct TqxBarSpinEditDrawParams;
struct TqxBarInPlaceSubItemControlDrawParams;

class TqxBarPainter
    : public TObject
    , public TqxBarPainterMetrics
{
    FW_CLASS(TqxBarPainter, TObject)

public:
    using TConstructorArgs = TCtorArgs<TqcLookAndFeelPainterClass>;
    explicit TqxBarPainter(TqcLookAndFeelPainterClass ASkinPainter);

    TqcLookAndFeelPainterClass SkinPainter() const { return FSkinPainter; }

    // Metrics of the plain look: see also TqxBarPainterMetrics.
    virtual Integer GetSeparatorLineOffset() const { return (GetToolbarSeparatorSize() - 2) / 2; }
    /// Margins of a docked bar with a single border, by its kind and docking style.
    virtual TRect GetDockedNonClientMargins(bool AMainMenu, Integer ADockingStyle) const;
    virtual Integer GetFloatingFrameWidth() const;
    virtual Integer GetFloatingFrameHeight() const;
    virtual Integer GetFloatingCaptionHeight() const;
    /// The theme's grip size in the looks with theme backgrounds while the manager has a theme;
    /// else the scroll-bar metrics.
    virtual TSize GetSizeGripSize(TqxBarManager *AManager) const;
    /// Height of "Wg" in the canvas's font plus 6.
    virtual Integer GetTextLineHeight(TCanvas *ACanvas) const;
    /// A toolbar button around a glyph of size n: n + 7 wide, n + 6 high.
    virtual TSize GetButtonSizeForGlyph(Integer AGlyphSize) const;
    /// The manager's ButtonArrowWidth, doubled with large icons, then made odd.
    virtual Integer GetButtonArrowWidth(TqxBarManager *AManager) const;
    virtual Integer GetLargeButtonArrowWidth(TqxBarManager *AManager) const;
    virtual Integer GetEditHeight(Integer ATextHeight) const;
    virtual Integer GetSubMenuBorderWidth() const;
    virtual Integer GetMenuItemTextIndent(Integer AGlyphColumnWidth) const;
    /// The glyph column of a menu window: as wide as its row items are high.
    Integer GetGlyphAreaWidth(const TCustomqxBarControl *AWindow) const;
    virtual Integer GetBarItemHeight(TCustomqxBarControl *ABarControl) const;

    // Look.
    virtual bool IsFlat() const { return false; }
    /// Whether the look supplies fade pictures for hot items: whether it offers the fading
    /// interface (none of the looks here does).
    virtual bool SupportsFading() const;
    virtual bool AllowsQuickCustomizing() const { return true; }
    /// Undocked windows cast shadows in the looks that keep pressed content in place.
    virtual bool NeedsOwnerFrame(const TCustomqxBarControl *ABarWindow) const;
    /// Whether the shadow takes in the owner's rectangle too: a shadowed window with no owner
    /// window, or one whose owner is a docked toolbar.
    virtual bool NeedsOwnerLink(const TCustomqxBarControl *ABarWindow) const;
    /// The owner rectangle the window's shadow is placed around together with the window: its
    /// owner bounds when the two touch and the look links them, else empty.
    TRect GetShadowOwnerRect(const TCustomqxBarControl *ABarWindow) const;
    virtual bool AlignQuickBarLeft() const { return false; }

    // Plain drawing (the looks draw their own). The short forms hand over to the full
    // operations below with the window's own brushes and colours.
    /// AClientBased: ARect is in the client area's coordinates (else the whole window's).
    /// AColor and ABrush fill where the toolbar's background is a plain one.
    void DrawBarBackground(TCustomqxBarControl *ABarControl,
                           TCanvas *ACanvas,
                           const TRect &ARect,
                           TColor AColor,
                           HBRUSH ABrush,
                           bool AClientBased = false) const;
    void FillSubMenuBackground(TCustomqxBarControl *ABarControl,
                               TCanvas *ACanvas,
                               const TRect &ARect) const;
    /// The frame or fill of a button-like control in its state.
    virtual void DrawItemBackground(TqxBarItemControl *AControl,
                                    TCanvas *ACanvas,
                                    const TRect &ARect,
                                    bool ASelected,
                                    bool APressed) const;
    /// A caption (with its accelerator) in the control's enabled or disabled colours.
    void DrawItemText(TqxBarItemControl *AControl,
                      TCanvas *ACanvas,
                      const QString &AText,
                      const TRect &ARect,
                      Integer AAlignment,
                      bool AEnabled,
                      bool ASelected) const;
    virtual void DrawSeparator(TCanvas *ACanvas, const TRect &ARect, bool AHorizontal) const;

    // Backgrounds and brushes. Rect is the area in the DC's coordinates, OriginRect the same
    // area in the coordinates of the surface whose background it is, so that pictures tile on
    // without a seam.
    /// The window's client area with its own background.
    virtual void FillBarClientBackground(TCustomqxBarControl *ABarWindow, TCanvas *ACanvas) const;
    /// The frame of a hot element (the flat looks draw one).
    virtual void FrameSelectedRect(HDC DC, const TRect &ARect) const;
    virtual bool IsStandardLook() const { return false; }
    /// A dock site's fill when neither it nor the manager has a picture. ACache keeps a look's
    /// pre-rendered fill of the site (filled on first use); ASiteSide is the site's docking style.
    virtual void FillDockBackground(TBitmap *ACache,
                                    Integer ASiteSide,
                                    HDC DC,
                                    TColor AColor,
                                    HBRUSH ABrush,
                                    const TRect &AClientRect,
                                    const TRect &AOriginRect,
                                    const TRect &ADestRect) const;
    virtual bool UsesThemeBackground() const { return false; }
    virtual HBRUSH GetBarOwnerBrush(TqxBarManager *AManager) const;
    virtual void FillBarBackgroundFromDock(const TqxBarBackgroundInfo &AInfo,
                                           HDC DC,
                                           TColor AColor,
                                           HBRUSH ABrush,
                                           const TRect &AOriginRect,
                                           const TRect &ARect) const;
    virtual void FillBarBackgroundBitmap(const TqxBarBackgroundInfo &AInfo,
                                         HDC DC,
                                         TColor AColor,
                                         HBRUSH ABrush,
                                         const TRect &AOriginRect,
                                         const TRect &ARect) const;
    /// The strip of the window's border that touches its owner, in the owner brush.
    virtual void FillNonClientBackground(TCustomqxBarControl *ABarWindow, HDC DC) const;
    virtual HBRUSH GetBarBrush(TCustomqxBarControl *ABarWindow) const;
    virtual HBRUSH GetToolbarBrush(TCustomqxBarControl *ABarWindow) const;
    /// The window's own brush, which a toolbar takes from GetToolbarBrush; GetBarBrush without
    /// a window.
    HBRUSH WindowBarBrush(TCustomqxBarControl *ABarWindow) const;
    /// The brush the window fills the control it is drawing with (a menu's entries take the
    /// menu entry brush or the light one), its own brush at other times.
    HBRUSH WindowBackgroundBrush(TCustomqxBarControl *ABarWindow) const;
    virtual HBRUSH GetLightBrush(TCustomqxBarControl *ABarWindow) const;
    virtual HBRUSH GetSelectedBrush(TCustomqxBarControl *ABarWindow) const;
    virtual HBRUSH GetHighlightBrush(TCustomqxBarControl *ABarWindow) const;
    /// A toolbar's background: its picture, status-bar fill, colour, dock site or the manager's
    /// picture, the first that applies.
    virtual void DrawBarBackground(const TqxBarBackgroundInfo &AInfo,
                                   HDC DC,
                                   TColor AColor,
                                   HBRUSH ABrush,
                                   const TRect &AOriginRect,
                                   const TRect &ARect) const;
    virtual void FillBarRectBackground(TCustomqxBarControl *ABarWindow,
                                       HDC DC,
                                       TColor AColor,
                                       HBRUSH ABrush,
                                       const TRect &AWholeRect,
                                       const TRect &AOriginRect,
                                       const TRect &ARect) const;

    // Toolbar mark, separators and bar window metrics.
    /// A mark lower than 17 pixels draws its glyphs one pixel closer to the edge.
    virtual bool IsSmallMarkArea(const TRect &ARect) const { return ARect.Height() < 17; }
    virtual void DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                                 HDC DC,
                                 Integer APos,
                                 const TRect &ARect) const;
    virtual void DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    const TRect &ARect) const;
    virtual void DrawMarkGlyphs(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const;
    /// A system colour index.
    virtual Integer GetMarkGlyphColor(const TqxToolbarFrameInfo &AInfo) const;
    virtual void DrawCenteredText(
        HDC DC, const TRect &ARect, bool AOpaque, const QString &AText, Integer AShift) const;
    virtual bool ReservedOption() const { return false; }
    virtual bool HasFlatItems(TCustomqxBarControl *ABarWindow) const;
    virtual void UpdateWindowShape(HWND AWindow, const TRect &ARect, bool ARedraw) const;
    virtual void DrawToolbarSeparator(TCustomqxBarControl *ABarWindow,
                                      HDC DC,
                                      bool AAcross,
                                      HBRUSH ABrush,
                                      const TRect &ARect) const;
    virtual void DrawMark(const TqxToolbarFrameInfo &AInfo,
                          TCanvas *ACanvas,
                          HBRUSH ABrush,
                          const TRect &ARect) const;
    virtual TRect GetMarkPaintRect(const TqxToolbarFrameInfo &AInfo) const;
    virtual TRect GetMarkRect(const TqxToolbarFrameInfo &AInfo) const;
    virtual void InvalidateMark(const TqxToolbarFrameInfo &AInfo) const;
    virtual HBRUSH GetQuickCustomizationBrush(TCustomqxBarControl *ABarWindow) const;
    /// Makes the check rectangle square; ARight receives its right edge.
    virtual void CalcQuickCustCheckRect(
        TqxBarItemControl *AControl, HDC DC, bool ASelected, Integer &ARight, TRect &ARect) const;
    virtual void DrawQuickCustSelection(TCustomqxBarControl *ABarWindow,
                                        HDC DC,
                                        bool ASelected,
                                        const TRect &ACheckRect,
                                        const TRect &AItemRect) const;
    virtual bool HasFlatQuickCustomization() const { return false; }
    virtual void FillExtraPaneBackground(TBitmap *APaneBitmap,
                                         TCanvas *ACanvas,
                                         TColor AColor,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const;
    virtual void DrawExtraPaneGrip(TCustomqxBarControl *ABarWindow,
                                   TCanvas *ACanvas,
                                   bool AAcross,
                                   HBRUSH ABrush,
                                   const TRect &ARect) const;

    // Glyphs: placement, check sign, frame and background of an item's image.
    virtual bool SupportsLargeIcons() const { return true; }
    virtual void DrawGlyphFrame(TqxBarItemControl *AControl,
                                HDC DC,
                                HBRUSH ABrush,
                                bool AHasMargin,
                                const TRect &ARect,
                                Integer APaintKind,
                                const TqxGlyphState &AState) const;
    /// The check sign with its top-left corner at (X, Y): size kind 1 is 9 by 7, 2 is 18 by 14.
    virtual void DrawCheckSign(
        TqxBarItemControl *AControl, HDC DC, Integer X, Integer Y, Integer ASizeKind) const;
    virtual void DrawGlyphAreaCheck(TqxBarItemControl *AControl,
                                    HDC DC,
                                    const TRect &ARect,
                                    Integer APaintKind,
                                    bool ADown) const;
    virtual bool AreDisabledImagesFaded(TCustomqxBarControl *ABarWindow) const;
    virtual TRect CalcLargeGlyphRect(TqxBarItemControl *AControl,
                                     TSize ASize,
                                     const TRect &ARect,
                                     Integer APaintKind,
                                     Byte AContentParts,
                                     TqxBarGlyphLayout AGlyphLayout) const;
    /// With AUseBrush the brush fills ARect, else the bar window's own background does.
    virtual void FillItemBackground(TqxBarItemControl *AControl,
                                    HDC DC,
                                    bool AUseBrush,
                                    HBRUSH ABrush,
                                    const TRect &ARect) const;
    virtual void FrameItemRect(TqxBarItemControl *AControl,
                               HDC DC,
                               bool AUseBrush,
                               HBRUSH ABrush,
                               const TRect &ARect) const;
    virtual void FillDisabledShadow(TqxBarItemControl *AControl, HDC DC, const TRect &ARect) const;
    virtual void FillPlaceFormBackground(TCustomqxBarControl *ABarWindow,
                                         TCanvas *ACanvas,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const;
    /// Places and draws the control's image; AImageRect receives where it went and AState.NoImage
    /// whether the control had none.
    virtual void DrawGlyph(TqxBarItemControl *AControl,
                           HDC DC,
                           const TRect &AContentRect,
                           const TRect &ABackgroundRect,
                           TRect &AImageRect,
                           Integer APaintKind,
                           Byte AContentParts,
                           Integer AImageSizeKind,
                           TqxGlyphState &AState) const;
    virtual void DrawGlyphImage(TqxBarItemControl *AControl,
                                HDC DC,
                                const TRect &ABackgroundRect,
                                const TRect &AImageRect,
                                Integer APaintKind,
                                TBitmap *ABitmap,
                                TCustomImageList *AImageList,
                                Integer AImageIndex,
                                const TqxGlyphState &AState) const;
    virtual HBRUSH GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                           Integer APaintKind,
                                           const TqxGlyphState &AState) const;
    virtual Integer GetDownGlyphShift(TqxBarItemControl *AControl) const;
    virtual Integer GetPressedGlyphShift(TqxBarItemControl *AControl, bool ADown) const;
    virtual bool DrawsHotGlyphRaised() const { return false; }
    virtual bool DrawsGlyphShadow() const { return false; }
    virtual bool FillsGlyphBackgroundWithBrush(TqxBarItemControl *AControl,
                                               const TqxGlyphState &AState) const;
    virtual bool RepaintsGlyphBackground(TqxBarItemControl *AControl) const;
    /// DrawGlyph with the control's own view structure and image size.
    void DrawControlGlyph(TqxBarItemControl *AControl,
                          HDC DC,
                          const TRect &AContentRect,
                          const TRect &ABackgroundRect,
                          Integer APaintKind,
                          const TqxGlyphState &AState) const;
    /// Where a small image goes in ARect.
    TRect CalcSmallGlyphRect(TqxBarItemControl *AControl,
                             TSize ASize,
                             const TRect &ARect,
                             Integer APaintKind,
                             const TqxGlyphState &AState) const;

    // Caption texts: colours, the disabled look, accelerators, menu shortcuts and descriptions.
    /// Turns a button's content rectangle into its caption rectangle and alignment.
    virtual void CalcButtonCaptionRect(const TqxBarItemControlDrawParams &AParams,
                                       TRect &ATextRect,
                                       Integer &AAlignment,
                                       const TRect &AGlyphRect) const;
    virtual TColor
    GetNormalTextColor(TqxBarItemControl *AControl, bool ASelected, bool AFlat) const;
    virtual void GetGrayedTextColors(TqxBarItemControl *AControl,
                                     bool ASelected,
                                     TColor &AShadowColor,
                                     TColor &ALightColor,
                                     bool AFlat) const;
    virtual TColor
    GetDefaultTextColor(TqxBarItemControl *AControl, bool ASelected, bool AFlat) const;
    virtual void DrawItemCaptionText(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect,
                                     UINT AFormat,
                                     Integer AAlignment) const;
    virtual TRect CalcCaptionTextRect(const TqxBarItemControlDrawParams &AParams) const;
    virtual void GetItemTextColors(TqxBarItemControl *AControl,
                                   const TqxItemTextState &AState,
                                   TColor &ATextColor,
                                   TColor &AUnderColor) const;
    /// One caption. Alignment 0 left, 1 centred, 2 right; vertical text expects a font rotated
    /// by 270 degrees in the DC and draws its accelerator underline itself.
    virtual void DrawItemText(TqxBarItemControl *AControl,
                              HDC DC,
                              const QString &AText,
                              const TRect &ARect,
                              Integer AAlignment,
                              const TqxItemTextState &AState,
                              UINT AFormat) const;
    virtual bool UsesFlatDisabledText() const;
    virtual Integer GetMenuTextVerticalInflate(const TqxBarItemControlDrawParams &AParams,
                                               const TRect &ARect) const;
    /// A menu item's caption, description and shortcut.
    void DrawMenuItemTexts(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ATextRect) const;
    /// The text wrapped into at most AMaxLines lines, the rest on the last one.
    void DrawTextLines(const TqxBarItemControlDrawParams &AParams,
                       const QString &AText,
                       Integer AMaxLines,
                       Integer AAlignment,
                       const TRect &ARect) const;

    // Button content, arrows and button metrics. Arrow directions: 1 down, 3 right.
    virtual void DrawDropDownArrow(HDC DC,
                                   const TRect &ARect,
                                   Integer ADirection,
                                   const TqxArrowState &AState) const;
    virtual void DrawArrowOfSize(HDC DC,
                                 const TRect &ARect,
                                 Integer ADirection,
                                 Integer ASize,
                                 const TqxArrowState &AState) const;
    virtual TColor GetArrowColor(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool ArrowsUseTextColor(const TqxBarItemControlDrawParams &AParams) const;
    virtual void AddArrowSpace(const TqxBarItemControlDrawParams &AParams, Integer &ALength) const;
    /// Splits a drop-down button into its main part and its arrow part.
    virtual void
    CalcButtonParts(const TqxBarItemControlDrawParams &AParams, TRect &AMain, TRect &AArrow) const;
    virtual Integer GetSubItemArrowWidth(TqxBarItemControl *AControl) const;
    virtual bool HighlightsHotButtons(TqxBarItemControl *AControl) const;
    virtual Integer GetDropDownButtonExtra(TqxBarItemControl *AControl) const;
    virtual Integer GetItemGlyphAreaWidth(const TqxBarItemControlDrawParams &AParams) const;
    virtual HBRUSH GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool FillsArrowPart(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool IsArrowHighlighted(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool SuppressesPressedOffset() const { return IsFlat(); }
    virtual bool RepaintsAfterDropDown() const { return IsFlat(); }
    virtual Integer GetButtonHeightForGlyph(Integer AGlyphSize, Integer ATextSize) const;
    virtual Integer GetButtonWidthForGlyph(Integer AGlyphSize, Integer ATextSize) const;
    virtual void AdjustItemHeight(Integer &AHeight) const;
    virtual void AdjustMenuItemWidth(Integer &AWidth) const;
    /// A sunken edge around ARect, which then shrinks by one pixel.
    virtual void DrawSunkenEdge(HDC DC, TRect &ARect) const;
    virtual void OffsetPressedContent(bool ADown, bool APressed, TRect &ARect) const;
    virtual void OffsetPressedRect(bool APressed, TRect &ARect) const;
    virtual void DrawButtonContent(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect) const;
    virtual void DrawButtonCaption(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   const TRect &AImageRect) const;
    virtual void DrawButtonArrow(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const;
    virtual void DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                           const TRect &ARect,
                                           HBRUSH ABrush) const;
    virtual void DrawDropDownPart(const TqxBarItemControlDrawParams &AParams,
                                  const TRect &ARect) const;
    virtual void DrawSubItemArrow(const TqxBarItemControlDrawParams &AParams,
                                  const TRect &ARect) const;
    /// The menu form of a button's content: glyph column, texts.
    void DrawMenuButtonContent(const TqxBarItemControlDrawParams &AParams,
                               const TRect &ARect) const;

    // Toolbar window frame, floating caption and hints.
    virtual void DrawNonClientArea(TCustomqxBarControl *ABarWindow, HDC DC) const;
    virtual TRect GetFloatingCaptionRect(const TRect &AWindowRect) const;
    /// Where a hint of an item goes: from the cursor, placed by the bar window (below the pointer).
    virtual TPoint CalcHintPosition(TCustomqxBarControl *ABarWindow,
                                    const TRect &AItemRect,
                                    TSize AHintSize,
                                    TPoint ACursorPos) const;
    virtual TColor GetFloatingCaptionColor(bool AActive) const;
    virtual TColor GetFloatingCaptionTextColor() const;
    virtual TColor GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &AInfo,
                                              Integer AMarkState) const;
    virtual void
    DrawSizeGrip(TCustomqxBarControl *ABarWindow, HDC DC, HBRUSH ABrush, const TRect &ARect) const;
    virtual void
    DrawCaptionButtonArrow(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const;
    /// Where a floating caption's text starts (AX, the caption's left on entry) and where it
    /// must end (ATextArea), while the mark shows in the caption.
    virtual void GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                            Integer &AX,
                                            TRect &ATextArea) const;
    virtual TRect CalcNonClientMargins(const TqxToolbarFrameInfo &AInfo, bool AHasSizeGrip) const;
    virtual Integer GetGripAreaSize(TCustomqxBarControl *ABarWindow) const;
    virtual TRect GetDockedBorderWidths(TCustomqxBarControl *ABarWindow) const;
    virtual void FillFloatingCaption(TCustomqxBarControl *ABarWindow,
                                     HDC DC,
                                     HBRUSH ABrush,
                                     const TRect &ARect) const;
    virtual Integer GetSmallCaptionHeight() const;
    virtual TSize GetCaptionButtonSize() const;
    /// State 0 normal, 1 hot, 2 pressed.
    virtual void DrawCaptionButtonBackground(const TqxToolbarFrameInfo &AInfo,
                                             HDC DC,
                                             Integer AState,
                                             const TRect &ARect) const;
    virtual void
    DrawCloseButton(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const;
    virtual void DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                                  HDC DC,
                                  HBRUSH ABrush,
                                  const TRect &ARect) const;
    /// ARect receives the area inside the border (unchanged in the base look).
    virtual void DrawFloatingBorder(const TqxToolbarFrameInfo &AInfo,
                                    HDC DC,
                                    HBRUSH ABrush,
                                    TRect &AClientRect,
                                    const TRect &AWindowRect) const;
    virtual void DrawFloatingCaption(const TqxToolbarFrameInfo &AInfo,
                                     HDC DC,
                                     HBRUSH ABrush,
                                     const TRect &AWindowRect,
                                     const TRect &ACaptionRect) const;
    virtual void
    DrawCaptionMenuButton(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const;
    virtual void DrawMDIButton(TCustomqxBarControl *ABarWindow,
                               HDC DC,
                               Integer AButton,
                               Integer AState,
                               const TRect &ARect) const;
    virtual void DrawBottomBarSizeGrip(TCustomqxBarControl *ABarWindow,
                                       HDC DC,
                                       HBRUSH ABrush,
                                       const TRect &ARect) const;
    virtual void FillBottomBarTopMargin(TCustomqxBarControl *ABarWindow,
                                        HDC DC,
                                        HBRUSH ABrush,
                                        const TRect &ARect) const;

    // Drop-down menus and the application menu: borders, detach caption, separators, scroll and
    // expand buttons. Directions of scroll arrows: 0 up, 1 down.
    virtual bool UsesMainMenuItemLook(TqxBarItemControl *AControl) const;
    virtual void DrawScrollArrow(const TqxSubMenuPaintInfo &AMenu,
                                 TCanvas *ACanvas,
                                 Integer ADirection,
                                 TColor AColor,
                                 const TRect &ARect) const;
    /// Fills the arrow's bounding rectangle; the clip region keeps the fill to the arrow.
    virtual void FillArrowShape(TCanvas *ACanvas, const TRect &ARect, TColor AColor) const;
    virtual void
    DrawScrollButton(const TqxSubMenuPaintInfo &AMenu, TCanvas *ACanvas, bool AIsBottom) const;
    virtual void FillScrollButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                            TCanvas *ACanvas,
                                            bool AIsBottom) const;
    virtual void DrawScrollButtonSeparator(const TqxSubMenuPaintInfo &AMenu,
                                           TCanvas *ACanvas,
                                           bool AIsBottom) const;
    virtual TRect GetScrollButtonRect(const TqxSubMenuPaintInfo &AMenu, bool AIsBottom) const;
    virtual Integer GetScrollButtonHeight(const TqxSubMenuPaintInfo &AMenu) const;
    virtual void DrawExpandButtonGlyph(const TqxSubMenuPaintInfo &AMenu,
                                       HDC DC,
                                       bool ASelected,
                                       const TRect &ARect) const;
    virtual void DrawExpandButton(const TqxSubMenuPaintInfo &AMenu,
                                  TCanvas *ACanvas,
                                  const TRect &ARect,
                                  bool ASelected) const;
    virtual void
    DrawExpandButtonBackground(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const;
    virtual bool HasSeparateScrollButtons(const TqxSubMenuPaintInfo &AMenu) const;
    virtual void DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const;
    virtual Integer GetMenuItemExtraWidth(TqxBarItemControl *AControl) const;
    virtual bool HasMenuBand(const TqxBarItemControlDrawParams &AParams, const TRect &ARect) const;
    /// Menu arrow width and expand-button height for a text size, from the canvas's "0".
    virtual void CalcMenuItemMetrics(TCanvas *ACanvas,
                                     Integer ATextSize,
                                     Integer &AMarkSize,
                                     Integer &AMenuArrowWidth) const;
    virtual TRect GetSubMenuBorders(const TqxSubMenuPaintInfo &AMenu) const;
    virtual Integer GetSubMenuTextLeft(const TqxSubMenuPaintInfo &AMenu) const;
    virtual TRect GetMenuItemIconRect(const TRect &AItemRect, Integer AIconAreaWidth) const;
    virtual TRect GetMenuItemTextRect(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &AItemRect) const;
    /// The band of the separator above an item.
    virtual TRect GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &AMenu,
                                             TqxBarItemControl *AControl,
                                             const TRect &AItemRect) const;
    virtual void
    AfterDrawScrollButton(const TqxSubMenuPaintInfo &AMenu, TCanvas *ACanvas, bool AIsBottom) const;
    virtual void FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                       TCanvas *ACanvas,
                                       TColor AColor,
                                       HBRUSH ABrush,
                                       const TRect &ARect) const;
    virtual void
    DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const;
    virtual void DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                         HDC DC,
                                         HBRUSH ABrush,
                                         const TRect &ARect) const;
    virtual void
    DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const;
    virtual void DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                         TqxBarItemControl *AControl,
                                         const TRect &ARect,
                                         TCanvas *ACanvas) const;
    virtual void DrawMenuItemFrame(const TqxSubMenuPaintInfo &AMenu,
                                   TqxBarItemControl *AControl,
                                   Integer AIndex,
                                   const TRect &ARect,
                                   HDC DC) const;
    /// An etched line along the top of ARect.
    virtual void DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const;
    virtual HBRUSH GetSubMenuBackBrush(const TqxSubMenuPaintInfo &AMenu, HBRUSH ABrush) const;
    virtual Integer GetSubMenuTextHeight(TCanvas *ACanvas) const;
    virtual HBRUSH GetSubMenuBrush(const TqxSubMenuPaintInfo &AMenu) const;
    virtual void
    DrawAppMenuBorder(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const;
    virtual void DrawAppMenuButton(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect) const;
    virtual void FillAppMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                                       TCanvas *ACanvas,
                                       const TRect &AContentRect,
                                       const TRect &ARect) const;
    virtual TRect GetAppMenuContentOffsets() const { return TRect{}; }

    // Extended items: spin buttons, progress bars, in-place sub items, statics and separator
    // items. Button parts of a spin edit: 3 the upper, 4 the lower.
    virtual void DrawSpinArrow(const TqxBarItemControlDrawParams &AParams,
                               TSize AArrowSize,
                               TPoint APosition,
                               Integer AButtonIndex) const;
    /// The corner the arrow of a button starts from.
    virtual TPoint
    CalcSpinArrowPos(TSize AArrowSize, const TRect &AButtonRect, Integer AButtonIndex) const;
    /// The edit rectangle ends where the spin buttons begin.
    virtual void CalcSpinButtonsOffset(const TRect &AUpperButtonRect, TRect &ARect) const;
    virtual TSize CalcSpinArrowSize(Integer AButtonHeight) const;
    /// AWhich 1 the upper button, 2 the lower; empty when the buttons would take half the edit.
    virtual TRect CalcSpinButtonRect(Integer APaintKind,
                                     const TRect &ARect,
                                     Integer AEditWidth,
                                     Integer AWhich) const;
    virtual Integer GetSpinButtonsWidth(Integer APaintKind, const TRect &ARect) const;
    /// A spin edit's two buttons in the item rectangle; the text ends left of the upper one.
    virtual void CalcSpinEditParts(const TqxBarItemControlDrawParams &AParams,
                                   TRect *AParts,
                                   const TRect &AItemRect,
                                   Integer AEditWidth) const;
    /// 1 normal, 2 hot, 3 pressed, 4 disabled.
    virtual Integer GetSpinButtonState(const TqxBarItemControlDrawParams &AParams,
                                       const TqxBarSpinEditDrawParams &ASpin,
                                       Integer AButtonIndex) const;
    virtual void DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                                const TqxBarSpinEditDrawParams &ASpin,
                                const TRect &AButtonRect,
                                Integer AButtonIndex) const;
    virtual void FillSpinEditBackground(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const;
    virtual TColor GetProgressBarColor() const;
    virtual Integer GetProgressExtraWidth(const TqxBarItemControlDrawParams &AParams) const;
    virtual void DrawProgressBar(const TqxBarItemControlDrawParams &AParams,
                                 const TqxBarProgressControlDrawParams &AProgress,
                                 const TRect &ARect,
                                 TColor AColor) const;
    virtual void FillProgressBackground(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const;
    /// The part of a progress bar's rectangle that the done part fills, once its background is
    /// drawn (the whole rectangle unless the look draws a frame of its own).
    virtual TRect GetProgressContentRect(const TqxBarItemControlDrawParams &AParams,
                                         const TRect &ARect) const;
    /// A Today or Clear button of a dropped-down date navigator (date_navigator_button.cpp).
    virtual void DrawDateNavigatorButton(
        TObject *AItem, HDC DC, bool APushed, const QString &AText, const TRect &ARect) const;
    /// ARect is the done part; its thickness decides the step length.
    virtual void DrawProgressSteps(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   HBRUSH ABrush) const;
    virtual void FillProgressSolid(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   HBRUSH ABrush) const;
    virtual void FillProgressStep(const TqxBarItemControlDrawParams &AParams,
                                  const TRect &ARect,
                                  HBRUSH ABrush) const;
    virtual HBRUSH GetInPlaceSubItemBrush() const;
    virtual Integer GetInPlaceSubItemIndent(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool IsInPlaceSubItemSelected(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool IsInPlaceSubItemFlat(const TqxBarItemControlDrawParams &AParams) const;
    virtual void DrawInPlaceSubItemArrow(const TqxBarItemControlDrawParams &AParams,
                                         const TqxBarInPlaceSubItemControlDrawParams &AInPlace,
                                         Integer ADirection,
                                         const TRect &ARect) const;
    virtual void DrawInPlaceSubItemBackground(const TqxBarItemControlDrawParams &AParams,
                                              TRect &ARect) const;
    virtual void DrawInPlaceSubItem(const TqxBarItemControlDrawParams &AParams,
                                    const TqxBarInPlaceSubItemControlDrawParams &AInPlace,
                                    const TRect &ARect) const;
    virtual void FillStaticBackground(const TqxBarItemControlDrawParams &AParams,
                                      const TRect &ARect) const;
    /// Draws the border and takes it off ARect.
    virtual void DrawStaticBorder(const TqxBarItemControlDrawParams &AParams,
                                  const TqxBarStaticLikeControlDrawParams &AStatic,
                                  TRect &ARect) const;
    virtual void DrawStaticItem(const TqxBarItemControlDrawParams &AParams,
                                const TqxBarStaticLikeControlDrawParams &AStatic,
                                const TRect &ARect) const;
    /// Fills the indent strips and draws the border; ARect receives the interior, which the
    /// control draws itself.
    virtual void DrawStaticItemWithParts(const TqxBarItemControlDrawParams &AParams,
                                         const TqxBarStaticLikeControlDrawParams &AStatic,
                                         TRect &ARect,
                                         const TRect &AIndents) const;
    virtual bool StaticHasOwnBrush(const TqxBarItemControlDrawParams &AParams) const;
    virtual TRect GetStaticBorderSize(TCustomqxBarControl *ABarWindow,
                                      TqxBarStaticBorderStyle AStyle) const;
    virtual void DrawSeparatorCaption(const TqxBarItemControlDrawParams &AParams,
                                      const TqxBarStaticLikeControlDrawParams &AStatic,
                                      const TRect &ARect) const;
    /// A separator item: its caption with lines, a menu's group line or a toolbar's separator.
    virtual void DrawSeparatorItem(const TqxBarItemControlDrawParams &AParams,
                                   const TqxBarStaticLikeControlDrawParams &AStatic,
                                   const TRect &ARect) const;
    // Edit-like controls: the part layout (parts: text, icon, caption, drop-down button), the
    // edit box frame and colours, the combo button and the drop-down list's entries and border.
    virtual TRect GetComboBorders() const { return GetEditBorders(); }
    virtual Integer GetComboButtonOffset(TCustomqxBarControl *ABarWindow) const;
    virtual void CalcEditParts(const TqxBarItemControlDrawParams &AParams, TRect *AParts) const;
    /// The drop-down button inside ARect less the combo borders, and the text part before it.
    virtual void CalcComboParts(const TqxBarItemControlDrawParams &AParams,
                                TRect *AParts,
                                const TRect &ARect,
                                Integer AArrowWidth) const;
    virtual void CalcEditTextRect(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const;
    virtual void DrawEditLikeControl(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect) const;
    virtual void DrawEditLikeBackground(const TqxBarItemControlDrawParams &AParams,
                                        const TRect &ARect) const;
    /// Draws the frame around ARect and leaves ARect on the content inside it.
    virtual void DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const;
    virtual void DrawEditCaption(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const;
    virtual void DrawEditSelection(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect) const;
    virtual void DrawEditIcon(const TqxBarItemControlDrawParams &AParams, const TRect &ARect) const;
    virtual bool IsEditCaptionHighlighted(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const;
    virtual bool IsEditCaptionCentered(const TqxBarItemControlDrawParams &AParams) const;
    /// The item's value in the edit colours, clipped to ARect.
    virtual void
    DrawEditText(TqxBarItemControl *AControl, TCanvas *ACanvas, const TRect &ARect) const;
    virtual TRect GetEditPartMargins(const TqxBarItemControlDrawParams &AParams,
                                     Integer APart) const;
    virtual Integer GetEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const;
    virtual Integer GetMenuEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const;
    virtual Integer GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const;
    virtual TRect GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const;
    virtual HBRUSH GetEditBrush(TqxBarItemControl *AControl) const;
    virtual bool IsEditHot(TqxBarItemControl *AControl) const;
    virtual bool IsDropDownHot(bool APressed, bool ASelected) const;
    /// Selects all of the inner edit AWnd's text, after telling it of a change when asked.
    virtual void SelectEditText(TqxBarItemControl *AControl, HWND AWnd, bool ANotifyChange) const;
    virtual TColor GetEditBackColor() const;
    virtual TColor GetDisabledEditBackColor(TqxBarItemControl *AControl) const;
    virtual TColor GetEditTextColor() const;
    virtual TColor GetDisabledEditTextColor() const;
    virtual TColor GetEditBoxBackColor(const TqxBarItemControlDrawParams &AParams) const;
    virtual TColor GetEditBoxTextColor(TqxBarItemControl *AControl) const;
    void GetEditColors(TqxBarItemControl *AControl, TColor &ATextColor, TColor &ABackColor) const;
    virtual TColor GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const;
    virtual HBRUSH GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const;
    virtual void DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const;
    virtual void DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                                     const TRect &ARect,
                                     HBRUSH ABrush) const;
    virtual void DrawComboArrow(const TqxBarItemControlDrawParams &AParams,
                                const TRect &ARect,
                                TColor AColor,
                                Integer ASize) const;
    virtual void DrawListBoxBorder(HDC DC, TColor AColor, const TRect &ARect) const;
    /// One value of a window item: the text being edited when AEditingLink edits it.
    virtual void DrawItemListEntry(TqxBarItem *AItem,
                                   TqxBarItemLink *AEditingLink,
                                   const TRect &ARect,
                                   TCanvas *ACanvas) const;
    /// Entry AIndex of the combo's list (its text for -1) at 2 pixels from the left, at the top;
    /// ATopOffset is 1 while the combo draws its value into its own box, else 0.
    virtual void DrawListEntry(TqxBarCustomCombo *AItem,
                               TCanvas *ACanvas,
                               const TRect &ARect,
                               Integer AIndex,
                               Integer ATopOffset) const;
    /// The face of a small button beside an edit (an ellipsis, a spin button); ARect is the
    /// button's. Nothing in the plain look.
    virtual void DrawEditFrame(TqxBarItemControl *AControl,
                               HDC DC,
                               bool APressed,
                               bool ASelected,
                               bool AEnabled,
                               TRect &ARect) const;

    // Ellipsis buttons (bar_painter_ellipsis.cpp): three dots on a small button at the right
    // end of an edit-like item, a seventh of the button wide each, two dots apart.
    virtual Integer GetEllipsisDotShift(Integer ADotSize) const { return ADotSize; }
    virtual Integer GetEllipsisButtonWidth(const TRect &ARect) const;
    /// The button at the right of ARect inside the margins; empty (zero wide at the right edge)
    /// without AShown or when it would take half of the control's edit or more.
    TRect CalcEllipsisButtonRect(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect,
                                 bool AShown) const;
    /// The ellipsis part, then the drop-down button before it and the text part before that.
    void CalcEllipsisEditParts(const TqxBarItemControlDrawParams &AParams,
                               TRect *AParts,
                               const TRect &ARect,
                               Integer AArrowWidth,
                               bool AShown) const;
    bool HasEllipsisButton(const TqxBarItemControlDrawParams &AParams) const;
    /// In looks whose edit frame takes in its buttons, the frame (ARect) ends past the ellipsis.
    void CalcEllipsisOffset(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const;
    virtual void DrawEllipsisDot(const TqxBarItemControlDrawParams &AParams,
                                 const TRect &ARect) const;
    void DrawEllipsisDots(const TqxBarItemControlDrawParams &AParams, const TRect &ARect) const;
    virtual void DrawEllipsisButton(const TqxBarItemControlDrawParams &AParams,
                                    const TRect &ARect) const;
    /// The margins around the button (ARect: the button with its margins) in the background.
    virtual void DrawEllipsisFrame(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect) const;

    // Sizable drop-down windows (drop_down_frame.cpp): the frame they keep in their non-client
    // area, a border and, when they may be resized, a panel with a size grip and a close button.
    /// The panel's height with its separator row.
    virtual Integer GetDropDownGripHeight() const;
    /// Takes the frame off a drop-down window's rectangle (ARect, in the coordinates of the
    /// window's parent): a one-pixel border and, when ASizable, the panel on the side where the
    /// grip goes. With AItem's active control at hand, ACorner receives the grip's corner (0
    /// top-left, 1 top-right, 2 bottom-left, 3 bottom-right) away from the control.
    virtual void AdjustDropDownRect(
        HWND AWindow, TRect &ARect, bool ASizable, TqxBarItem *AItem, Integer &ACorner) const;
    /// Draws the frame on the window's whole-window DC; the grip's and the close button's
    /// rectangles come back in screen coordinates (empty without AAllowResizing).
    virtual void DrawDropDownFrame(HWND AWindow,
                                   bool AAllowResizing,
                                   Integer AGripCorner,
                                   TRect &AGripRect,
                                   TRect &ACloseButtonRect,
                                   bool ACloseButtonTracking,
                                   bool AMouseAboveCloseButton) const;

    /// A dock site's fill with the site at hand, for looks that draw along its rows; the plain
    /// fill otherwise.
    virtual void FillDockSiteBackground(TqxDockControl *ADockSite,
                                        TBitmap *ACache,
                                        Integer ASiteSide,
                                        HDC DC,
                                        TColor AColor,
                                        HBRUSH ABrush,
                                        const TRect &AClientRect,
                                        const TRect &AOriginRect,
                                        const TRect &ADestRect) const;

protected:
    /// The window's own background over a rectangle of DC, ABrush filling where that is a plain
    /// fill (the window's own brush without one); without a window the brush fills.
    static void
    DrawWindowBackground(TCustomqxBarControl *AWindow, HDC DC, const TRect &ARect, HBRUSH ABrush);

    /// The band and background of a menu's client area.
    virtual void FillSubMenuBand(const TqxSubMenuPaintInfo &AMenu,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const;

private:
    TqcLookAndFeelPainterClass FSkinPainter;
};

using TqxBarPainterClass = TClassOf<TqxBarPainter>;

/// Whether the control's item has a glyph to draw at the image size kind (2 large, else small),
/// from its own bitmaps or the manager's image lists.
bool HasControlImage(TqxBarItemControl *AControl, Integer ASizeKind);
