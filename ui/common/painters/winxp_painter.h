/*
 * Declares the set of drawing and measuring answers that controls ask for when they are shown in
 * the native look. The two kinds work in pairs: layout code asks a Get or Calc method for a size,
 * border or rect, and later hands the resulting rect to the matching Paint method. Apart from
 * Instance, the methods are const and the class adds no fields, so a call depends on its arguments
 * and on what the painter can reach, not on an earlier call. A few answers are inline constants
 * and stay the same whether or not a theme opens.
 */
#pragma once

// The visual-style painter: a Standard descendant that draws the parts of the desktop's visual
// styles and, wherever a theme does not open, what the Standard painter or the base class draws.

#include "platform/win/gdi/stand_ins.h"
#include "ui/common/painters/painters.h"

// Each pair of measuring and painting overrides has to choose its source the same way. If a size
// came from the theme while the drawing fell back to the parent class, the part would no longer
// fit the room reserved for it.
class TqcWinXPLookAndFeelPainter : public TqcStandardLookAndFeelPainter
{
public:
    // Static, and returns a class reference rather than an object. Since the constructor is
    // protected, this is the way in for code outside the hierarchy.
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcWinXPLookAndFeelPainter"; }
    // The answer is fixed, so callers still see the native style while the fallback drawing is in
    // use.
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsNative; }
    bool RepaintsOnResize() const override;
    TColor GetThemedBorderColor() const override;

    // Arrows, buttons, check boxes and radio buttons.
    void PaintArrowButton(TqcCanvas *ACanvas,
                          const TRect &R,
                          TqcElementState AState,
                          TqcPaintArrowDirection ADirection,
                          bool AFramed) const override;
    // Has no direction parameter, unlike PaintArrowButton, so the frame has to look the same for
    // every arrow direction.
    void PaintArrowButtonFrame(TqcCanvas *ACanvas,
                               const TRect &R,
                               TqcElementState AState) const override;
    Integer GetBorderWidth() const override;
    void PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    // The result depends on the button's place in its group, given as a count and an index.
    // GetButtonGroupBorderSizes takes the same pair, and both must be called with equal values for
    // the borders to match the rect.
    TRect
    CalcGroupButtonRect(const TRect &R, Integer AButtonCount, Integer AButtonIndex) const override;
    Integer GetButtonBorderWidth(TqcElementState AState) const override;
    TColor GetButtonColor(TqcElementState AState) const override;
    TRect CalcButtonFocusRect(TqcCanvas *ACanvas, const TRect &R) const override;
    TqcBorderSizes GetButtonGroupBorderSizes(Integer AButtonCount,
                                             Integer AButtonIndex) const override;
    TColor GetButtonSymbolColor(TqcElementState AState, TColor ADefaultColor) const override;
    // This offset and the shift below are constants and take no state, so a caption laid out from
    // them does not move between the normal and the pressed state.
    Integer GetButtonTextOffset() const override { return 2; }
    Integer GetButtonTextShift() const override { return 0; }
    // Default arguments of a virtual method come from the static type of the call, not from the
    // object. A call through a base pointer uses the defaults written in the base, so the values
    // here have to agree with those there.
    void PaintButton(TqcCanvas *ACanvas,
                     const TRect &R,
                     const QString &ACaption,
                     TqcElementState AState,
                     bool AFramed,
                     TColor AColor = clDefault,
                     TColor ATextColor = clDefault,
                     bool AWordWrap = false,
                     bool AIsToolButton = false) const override;
    void PaintExpandButton(TqcCanvas *ACanvas,
                           const TRect &R,
                           bool AExpanded,
                           TColor AColor) const override;
    // A constant, so the order in which a caller draws the button and its surroundings does not
    // change when the theme is missing.
    bool PaintsExpandButtonFirst() const override { return false; }
    void PaintGroupExpandButton(TqcCanvas *ACanvas,
                                const TRect &R,
                                bool AExpanded,
                                TqcElementState AState) const override;
    // Only the fill color may be left out. The border color has no default, so the caller has to
    // choose it.
    void PaintSmallExpandButton(TqcCanvas *ACanvas,
                                const TRect &R,
                                bool AExpanded,
                                TColor ABorderColor,
                                TColor AFillColor = clDefault) const override;
    Integer GetExpandButtonSize() const override;
    Integer GetGroupExpandButtonSize() const override;
    Integer GetSmallExpandButtonSize() const override;
    // Answers true without asking the theme, so callers that track the mouse over buttons do so in
    // the fallback drawing as well.
    bool HotTracksButtons() const override { return true; }
    // Takes the same rect as PaintGroupExpandButton. A change to where that method places the
    // button inside the rect has to be repeated here, or clicks will miss what is drawn.
    bool HitTestGroupExpandButton(const TRect &R, const TPoint &P) const override;
    Integer GetCheckFrameWidth() const override;
    // Layout reserves this much room for the box. GetCheckFrameWidth and PaintCheckFrame have to
    // agree with it, or the mark will not sit inside its frame.
    TSize GetCheckButtonSize() const override;
    void PaintCheckMark(TqcCanvas *ACanvas,
                        const TRect &R,
                        TqcElementState AState,
                        bool AChecked,
                        TColor AColor) const override;
    void PaintCheckFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    // Takes a point instead of a rect, so the caller cannot choose the size. Code that has to
    // reserve or clear the area must ask GetRadioButtonSize for it.
    void PaintRadioButton(TqcCanvas *ACanvas,
                          Integer X,
                          Integer Y,
                          TqcElementState AState,
                          bool AChecked,
                          bool AHighlight,
                          TColor ABackgroundColor = clDefault,
                          bool AFocused = false) const override;
    TSize GetRadioButtonSize() const override;

    // Headers, bands, strips, tabs and row markers.
    void PaintHeader(TqcCanvas *ACanvas,
                     const TRect &R,
                     const TRect &ATextRect,
                     Integer ANeighbors,
                     Integer ABorders,
                     TqcElementState AState,
                     const TqcCellText &AText,
                     TColor AColor,
                     const TqcCustomDrawHandler &AOnCustomDraw = {},
                     bool AIsLast = false,
                     bool AFlag = false) const override;
    // Draws nothing on purpose: PaintHeader and PaintHeaderSection receive the element state and
    // can show the pressed look themselves, so a second effect on top would double it.
    void PaintHeaderPressedEffect(TqcCanvas *, const TRect &) const override {}
    void PaintHeaderSection(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TRect &ATextRect,
                            Integer ANeighbors,
                            Integer ABorders,
                            TqcElementState AState,
                            const TqcCellText &AText,
                            TColor AColor) const override;
    // Passes the same shadow color for both color arguments, so the mark has one flat tone instead
    // of a light and a dark edge.
    void PaintHeaderSortMark(TqcCanvas *ACanvas, const TRect &R, bool AAscending) const override
    {
        DrawSortMark(ACanvas, R, AAscending, clBtnShadow, clBtnShadow);
    }
    Integer GetHeaderBorderWidth() const override;
    // Ignores the state and forwards to the virtual GetHeaderBorderWidth, so a descendant that
    // overrides that one method changes headers and header sections together.
    Integer GetHeaderSectionBorderWidth(TqcElementState) const override
    {
        return GetHeaderBorderWidth();
    }
    TRect CalcHeaderSectionContentRect(const TRect &R, TqcElementState AState) const override;
    bool HotTracksHeaders() const override { return true; }
    // A fixed 7 by 8, returned as X and Y of a point. It does not depend on the theme, and
    // PaintHeaderSortMark does not check that the rect it gets has this size.
    TPoint GetSortMarkSize() const override { return {7, 8}; }
    void PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintBandCell(TqcCanvas *ACanvas,
                       const TRect &R,
                       const TqcCellText &AText,
                       TColor AColor,
                       const TqcCustomDrawHandler &AOnCustomDraw = {}) const override;
    Integer GetBandBorderWidth() const override;
    Integer GetBandCellBorderWidth() const override;
    Integer GetBandCellOffset() const override;
    // A constant like PaintsExpandButtonFirst: the drawing order of band cells is the same with
    // and without a theme.
    bool PaintsBandCellsFirst() const override { return false; }
    void PaintStripCloseButton(TqcCanvas *ACanvas,
                               const TRect &R,
                               TqcElementState AState) const override;
    void PaintStripDropDownButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  bool AActive) const override;
    // The strip sizes come back as a TPoint, with the width in X and the height in Y, while
    // GetCheckButtonSize and GetRadioButtonSize use TSize. The two kinds are not interchangeable
    // in calling code.
    TPoint GetStripCheckBoxSize() const override;
    TPoint GetStripCloseButtonSize() const override;
    void PaintTab(TqcCanvas *ACanvas,
                  const TRect &R,
                  Integer ABorders,
                  const QString &AText,
                  TqcElementState AState,
                  bool AVertical,
                  TFont *AFont,
                  TColor ATextColor,
                  TColor AColor,
                  bool AShowPrefix = false) const override;
    void PaintTabFrame(TqcCanvas *ACanvas,
                       const TRect &AStripRect,
                       Integer ASide,
                       Integer ATabBorders,
                       bool AVertical) const override;
    void
    PaintTabPane(TqcCanvas *ACanvas, const TRect &R, Integer ASides, bool AVertical) const override;
    // Support, hot tracking and border width are each asked per orientation. An answer for
    // horizontal tabs must not be reused for vertical ones.
    bool IsTabPaintingSupported(bool AVertical) const override;
    bool HotTracksTabs(bool AVertical) const override;
    Integer GetTabBorderWidth(bool AVertical) const override;
    /// The base drawing with the Flat painter's frames.
    void PaintRowMarkerCell(TqcCanvas *ACanvas,
                            const TRect &R,
                            TqcRowMarkerKind AKind,
                            TColor AColor,
                            const TqcCustomDrawHandler &AOnCustomDraw = {}) const override;

    // Scroll bar, size grip, navigation buttons, progress and panels.
    void PaintNavButtonBody(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TRect &AArrowRect,
                            bool AIsNext,
                            TqcElementState AState) const override;
    Integer GetScrollBarMinThumbSize(bool AVertical) const override;
    void PaintScrollBarPart(TqcCanvas *ACanvas,
                            bool AHorizontal,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState) const override;
    void PaintSizeGrip(TqcCanvas *ACanvas, const TRect &R, TColor ABackgroundColor) const override;
    void PaintHeaderWithArrows(TqcCanvas *ACanvas,
                               const TRect &R,
                               const QString &AText,
                               Integer ANeighbors,
                               const TqcViewParams &AViewParams,
                               TFont *AFont,
                               TColor ATextColor,
                               Integer AArrows,
                               Integer AArrowInset,
                               const TqcCustomDrawHandler &AOnCustomDraw = {}) const override;
    // A literal color, so this default does not follow the theme or the system colors.
    TColor GetDefaultColor61() const override { return 0xD5FFFF; }
    void PaintProgressIndicator(TqcCanvas *ACanvas,
                                const TRect &ABounds,
                                const TRect &AProgressRect,
                                const TqcViewParams &AViewParams,
                                bool ATransparent) const override;
    // The same offset of 3 on each of the four sides, whatever the theme says. Code that places
    // the progress rect has to use these values to agree with PaintProgressIndicator.
    TRect GetProgressIndicatorOffsets() const override { return {3, 3, 3, 3}; }
    void PaintToolButton(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintSplitterFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TqcViewParams &AViewParams,
                            bool AHorizontal) const override;
    // The rect is passed by non-const reference, unlike in the other painting methods, so the call
    // may change it. A caller that needs the original bounds afterwards has to keep a copy.
    void PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const override;
    void PaintGroupBoxFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            bool AEnabled,
                            Integer ASides) const override;
    TColor GetGroupBoxCaptionColor(bool AEnabled) const override;
    void PaintPanelBackground(TqcCanvas *ACanvas,
                              TWinControl *AControl,
                              const TRect &R,
                              TColor AStartColor,
                              TColor AEndColor) const override;

    /// Text drawn by a theme part into the text rect (nothing for an empty text).
    virtual void PaintThemedText(TqcCanvas *ACanvas,
                                 HTHEME ATheme,
                                 Integer APart,
                                 Integer AState,
                                 const TRect &ABounds,
                                 const TRect &ATextRect,
                                 TqcHorzAlignment AHorzAlignment,
                                 TqcVertAlignment AVertAlignment,
                                 bool AMultiLine,
                                 bool AEndEllipsis,
                                 bool AShowPrefix,
                                 const QString &AText,
                                 TFont *AFont,
                                 TColor ATextColor,
                                 TColor AColor) const;

protected:
    // Protected, so only this class and its descendants can construct a painter; other code goes
    // through Instance.
    TqcWinXPLookAndFeelPainter() = default;
};
