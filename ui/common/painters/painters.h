/*
 * Gives each look its own metrics, colours and drawing routines as overrides of one common painter
 * interface, so that drawing code can work through a base pointer. Instance returns the shared
 * object of a class, and a virtual call on it runs that class's override or, where there is none,
 * the nearest parent's. Standard, Flat and UltraFlat each derive straight from the custom painter,
 * so a change in one does not reach the other two. Office 11 derives from UltraFlat and takes over
 * whatever it does not replace. None of the classes has data fields; what a drawing depends on
 * comes in as arguments or from other virtual methods.
 */
#pragma once

// The concrete painters: Standard and Flat, UltraFlat and its Office 2003 descendant. The
// visual-style painter, a Standard descendant, has its own header (winxp_painter.h).

#include "ui/common/painters/painter.h"

// The look with the widest borders here: its control border is 2 where Flat and UltraFlat have 1,
// and its button border is one more than theirs in every state. It also answers false for hot
// tracking of buttons.
class TqcStandardLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    // The pointer refers to a static object that stays owned by the painter code. Two calls return
    // the same address, so painters can be compared by pointer.
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcStandardLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsStandard; }

    Integer GetBorderWidth() const override { return 2; }
    void PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    // Only cesDefault gets the extra unit. Every other state, pressed included, answers 2, so
    // layout that depends on this width must ask again when a button becomes or stops being the
    // default.
    Integer GetButtonBorderWidth(TqcElementState AState) const override
    {
        return AState == cesDefault ? 3 : 2;
    }
    // Offset and shift are both 1 here and in Flat, while UltraFlat answers 2 and 0. Code that
    // places button text has to ask the painter for both and not assume one from the other.
    Integer GetButtonTextOffset() const override { return 1; }
    Integer GetButtonTextShift() const override { return 1; }
    void
    PaintButtonFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    // Standard and Flat answer false; UltraFlat answers true, and Office 11 inherits that.
    bool HotTracksButtons() const override { return false; }
    void PaintCheckFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintScrollBarPart(TqcCanvas *ACanvas,
                            bool AHorizontal,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState) const override;
    // A system colour name and not a fixed RGB value, so the answer itself need not change when
    // the user's colours do.
    TColor GetDefaultColor61() const override { return clWindow; }
    Integer GetHeaderBorderWidth() const override { return 1; }
    void PaintHeaderFrame(TqcCanvas *ACanvas,
                          const TRect &R,
                          Integer ANeighbors,
                          Integer ABorders) const override;
    Integer GetBandBorderWidth() const override { return 1; }
    Integer GetBandCellBorderWidth() const override { return 1; }
    Integer GetBandCellOffset() const override { return 1; }
    void PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintExpandButton(TqcCanvas *ACanvas,
                           const TRect &R,
                           bool AExpanded,
                           TColor AColor) const override;
    // One more than the 11 of Flat and UltraFlat. Being even, 12 has no middle pixel, which
    // matters to anything centred on the button.
    Integer GetExpandButtonSize() const override { return 12; }
    // The reverse of the button rule: here one state is narrower. A pressed section has a border
    // of 1 and all others 2, so the space left inside a section grows while it is pressed.
    Integer GetHeaderSectionBorderWidth(TqcElementState AState) const override
    {
        return AState == cesPressed ? 1 : 2;
    }
    // The argument is unnamed because it does not matter: true and false both give 1.
    Integer GetTabBorderWidth(bool) const override { return 1; }
    // Eight wide and seven high. UltraFlat and Office 11 use the same numbers the other way round,
    // so space for the mark has to be reserved by asking the painter.
    TPoint GetSortMarkSize() const override { return {8, 7}; }
    // The shape comes from DrawSortMark and only the two colours are chosen here. A light and a
    // dark one are passed, where UltraFlat passes a single colour twice.
    void PaintHeaderSortMark(TqcCanvas *ACanvas, const TRect &R, bool AAscending) const override
    {
        DrawSortMark(ACanvas, R, AAscending, clBtnHighlight, clBtnShadow);
    }
    void PaintGroupBoxFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            bool AEnabled,
                            Integer ASides) const override;

    // Should agree with GetHeaderSectionBorderWidth, which reports the border for the same AState
    // as 1 or 2; callers can only learn the frame's thickness from there.
    void PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 Integer ASides,
                                 TqcElementState AState) const override;
    void PaintStripDropDownButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  bool AActive) const override;
    void PaintTabFrame(TqcCanvas *ACanvas,
                       const TRect &AStripRect,
                       Integer ASide,
                       Integer ATabBorders,
                       bool AVertical) const override;
    void
    PaintTabPane(TqcCanvas *ACanvas, const TRect &R, Integer ASides, bool AVertical) const override;
    void PaintSplitterFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TqcViewParams &AViewParams,
                            bool AHorizontal) const override;
    /// Drawn as the Flat painter draws it.
    void PaintGroupExpandButton(TqcCanvas *ACanvas,
                                const TRect &R,
                                bool AExpanded,
                                TqcElementState AState) const override;
    // C++ takes a default argument from the static type of the pointer or reference, not from the
    // override that runs. The default for AOnCustomDraw therefore has to stay the same in every
    // class that declares this method; otherwise one call would behave differently depending on
    // the type it is made through.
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

protected:
    // Protected, so that code outside the hierarchy cannot create painters of its own and goes
    // through Instance.
    TqcStandardLookAndFeelPainter() = default;
};

// A sibling of Standard, not a descendant. Several answers are the same in both, such as the text
// offset, the text shift and the sort mark, but they are written out twice, so a change meant for
// both looks has to be made in both classes.
class TqcFlatLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcFlatLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsFlat; }

    Integer GetBorderWidth() const override { return 1; }
    void PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    // The default button has twice the border of the others: 2 against 1. Standard makes the same
    // distinction one unit higher, with 3 and 2.
    Integer GetButtonBorderWidth(TqcElementState AState) const override
    {
        return AState == cesDefault ? 2 : 1;
    }
    Integer GetButtonTextOffset() const override { return 1; }
    Integer GetButtonTextShift() const override { return 1; }
    void
    PaintButtonFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    bool HotTracksButtons() const override { return false; }
    void PaintCheckFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintScrollBarPart(TqcCanvas *ACanvas,
                            bool AHorizontal,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState) const override;
    // R is a reference that is not const, so the call may change the caller's rectangle. Pass a
    // copy if the original bounds are needed afterwards.
    void PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const override;
    Integer GetHeaderBorderWidth() const override { return 1; }
    void PaintHeaderFrame(TqcCanvas *ACanvas,
                          const TRect &R,
                          Integer ANeighbors,
                          Integer ABorders) const override;
    Integer GetBandBorderWidth() const override { return 1; }
    Integer GetBandCellBorderWidth() const override { return 1; }
    // Border 1 and offset 1, as in Standard. UltraFlat keeps the border but raises the offset to
    // 2.
    Integer GetBandCellOffset() const override { return 1; }
    void PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintExpandButton(TqcCanvas *ACanvas,
                           const TRect &R,
                           bool AExpanded,
                           TColor AColor) const override;
    // An odd size has an exact middle: 11 leaves five pixels on each side of the one at offset 5.
    Integer GetExpandButtonSize() const override { return 11; }
    void PaintGroupBoxFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            bool AEnabled,
                            Integer ASides) const override;
    // The width does not depend on the argument, as in the other painters here.
    Integer GetTabBorderWidth(bool) const override { return 1; }
    TPoint GetSortMarkSize() const override { return {8, 7}; }
    // The same two colours as in Standard, repeated because nothing is inherited between the two
    // classes.
    void PaintHeaderSortMark(TqcCanvas *ACanvas, const TRect &R, bool AAscending) const override
    {
        DrawSortMark(ACanvas, R, AAscending, clBtnHighlight, clBtnShadow);
    }

    void PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 Integer ASides,
                                 TqcElementState AState) const override;
    void PaintStripDropDownButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  bool AActive) const override;
    void PaintTabFrame(TqcCanvas *ACanvas,
                       const TRect &AStripRect,
                       Integer ASide,
                       Integer ATabBorders,
                       bool AVertical) const override;
    void
    PaintTabPane(TqcCanvas *ACanvas, const TRect &R, Integer ASides, bool AVertical) const override;
    void PaintSplitterFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TqcViewParams &AViewParams,
                            bool AHorizontal) const override;

protected:
    TqcFlatLookAndFeelPainter() = default;
};

// The look in which a frame's colour, more than its width, tells the state. The border colours sit
// in the virtual methods near the end of the class, and Office 11 overrides them, so code in this
// class should call those methods and not name a colour directly if the descendant is to follow.
class TqcUltraFlatLookAndFeelPainter : public TqcCustomLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcUltraFlatLookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsUltraFlat; }

    // The same colour that GetStateBorderColor gives for cesNormal. Office 11 overrides both
    // methods, so the two need not match there.
    TColor GetThemedBorderColor() const override { return clBtnShadow; }
    Integer GetBorderWidth() const override { return 1; }
    void PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    // Office 11 does not override this, so the 2 for a default button and the 1 for the others
    // hold for it as well.
    Integer GetButtonBorderWidth(TqcElementState AState) const override
    {
        return AState == cesDefault ? 2 : 1;
    }
    TColor GetButtonColor(TqcElementState AState) const override;
    TRect CalcButtonFocusRect(TqcCanvas *ACanvas, const TRect &R) const override;
    // The count comes before the index, here and in PaintCaptionlessButton. Both are Integer, so a
    // call with the two swapped still compiles.
    TqcBorderSizes GetButtonGroupBorderSizes(Integer AButtonCount,
                                             Integer AButtonIndex) const override;
    // Offset 2 with shift 0, against 1 and 1 in Standard and Flat.
    Integer GetButtonTextOffset() const override { return 2; }
    Integer GetButtonTextShift() const override { return 0; }
    TColor GetButtonSymbolColor(TqcElementState AState, TColor ADefaultColor) const override;
    // The argument is dropped: a pressed or default button still reports cesNormal for its symbol.
    // GetButtonSymbolColor does receive the real state, so the symbol's colour can still depend on
    // it.
    TqcElementState GetButtonSymbolState(TqcElementState) const override { return cesNormal; }
    void
    PaintButtonFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintCaptionlessButton(TqcCanvas *ACanvas,
                                const TRect &R,
                                TqcElementState AState,
                                Integer AButtonCount,
                                Integer AButtonIndex,
                                TColor ABorderColor) const override;
    void PaintButtonGroupFrame(TqcCanvas *ACanvas,
                               const TRect &R,
                               bool AFocused,
                               bool AHot) const override;
    // Office 11 inherits this answer, so both looks hot-track buttons while Standard and Flat do
    // not.
    bool HotTracksButtons() const override { return true; }
    void PaintCheckFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintScrollBarPart(TqcCanvas *ACanvas,
                            bool AHorizontal,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState) const override;
    void PaintToolButton(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintExpandButton(TqcCanvas *ACanvas,
                           const TRect &R,
                           bool AExpanded,
                           TColor AColor) const override;
    Integer GetExpandButtonSize() const override { return 11; }
    void PaintHeaderFrame(TqcCanvas *ACanvas,
                          const TRect &R,
                          Integer ANeighbors,
                          Integer ABorders) const override;
    // Depends on the neighbours here, while the Office 11 override ignores them. Callers should
    // ask for each cell and not keep one answer for a whole header.
    Integer GetHeaderBorders(Integer ANeighbors) const override;
    Integer GetHeaderBorderWidth() const override { return 1; }
    Integer GetBandBorderWidth() const override { return 1; }
    Integer GetBandCellBorderWidth() const override { return 1; }
    // Twice the offset of Standard and Flat, though the cell border is 1 in all of them. Office 11
    // inherits it.
    Integer GetBandCellOffset() const override { return 2; }
    void PaintBand(TqcCanvas *ACanvas, const TRect &R, Integer ASides) const override;
    void PaintBandFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    void PaintBandCellFrame(TqcCanvas *ACanvas, const TRect &R) const override;
    // One wider than it is high, so the button must not be laid out as a square.
    TPoint GetStripCloseButtonSize() const override { return {16, 15}; }
    Integer GetTabBorderWidth(bool) const override { return 1; }
    TPoint GetSortMarkSize() const override { return {7, 8}; }
    // Both colours are clBtnShadow, so the mark has one tone and no light edge. Office 11
    // overrides this with two different colours.
    void PaintHeaderSortMark(TqcCanvas *ACanvas, const TRect &R, bool AAscending) const override
    {
        DrawSortMark(ACanvas, R, AAscending, clBtnShadow, clBtnShadow);
    }
    void PaintGroupBoxFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            bool AEnabled,
                            Integer ASides) const override;

    // The two trailing flags are both bool with defaults. To set AFlag a caller must also spell
    // out AIsLast, and a lone true at the end sets AIsLast.
    void PaintHeaderPlain(TqcCanvas *ACanvas,
                          const TRect &R,
                          const TRect &ATextRect,
                          Integer ANeighbors,
                          Integer ABorders,
                          TqcElementState AState,
                          const TqcCellText &AText,
                          TColor AColor,
                          bool AIsLast = false,
                          bool AFlag = false) const override;
    void PaintHeaderSectionFrame(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 Integer ASides,
                                 TqcElementState AState) const override;
    // Frame and content of a section are separate overrides here. Office 11 also overrides
    // PaintHeaderSection itself, so a change to these two need not show in that look.
    void PaintHeaderSectionContent(TqcCanvas *ACanvas,
                                   const TRect &R,
                                   const TRect &ATextRect,
                                   TqcElementState AState,
                                   const TqcCellText &AText,
                                   TColor AColor) const override;
    // A mask of side bits joined with or. With only right and bottom set, two bands side by side
    // have one line between them instead of two. Office 11 does not override it.
    Integer GetBandSides() const override { return qcBorderRight | qcBorderBottom; }
    void PaintStripDropDownButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  bool AActive) const override;
    void PaintTabFrame(TqcCanvas *ACanvas,
                       const TRect &AStripRect,
                       Integer ASide,
                       Integer ATabBorders,
                       bool AVertical) const override;
    void
    PaintTabPane(TqcCanvas *ACanvas, const TRect &R, Integer ASides, bool AVertical) const override;
    void PaintNavButtonBody(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TRect &AArrowRect,
                            bool AIsNext,
                            TqcElementState AState) const override;
    void PaintSplitterFrame(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TqcViewParams &AViewParams,
                            bool AHorizontal) const override;
    void PaintShadowFill239(TqcCanvas *ACanvas, const TRect &R) const override;

    // Colours of the ultra-flat frames.
    virtual TColor GetStateBorderColor(TqcElementState AState) const
    {
        // Only cesNormal gets the shadow colour. Every other state falls to clHighlight, so a
        // state added later would be highlighted too unless it is handled here.
        return AState == cesNormal ? clBtnShadow : clHighlight;
    }
    // Equal to the cesNormal answer of GetStateBorderColor in this class only. Each is virtual on
    // its own, and Office 11 gives its own versions, so do not swap one for the other.
    virtual TColor GetShadowBorderColor() const { return clBtnShadow; }
    virtual TColor GetDarkBorderColor() const { return clBtnText; }
    // The same colour that GetStateBorderColor gives for all states but cesNormal, kept as a
    // separate method for callers that have no state to pass.
    virtual TColor GetHighlightBorderColor() const { return clHighlight; }

protected:
    // Protected and not private because Office 11 must construct this class as its base.
    TqcUltraFlatLookAndFeelPainter() = default;

    /// A navigation button body: a fill, a one-pixel frame on the button's three outer sides
    /// and the arrow.
    void PaintFlatNavButtonBody(TqcCanvas *ACanvas,
                                const TRect &R,
                                const TRect &AArrowRect,
                                bool AIsNext,
                                TqcElementState AState,
                                TColor AFillColor,
                                TColor AFrameColor) const;
};

// Takes its metrics from UltraFlat, among them control border 1, button text offset 2 and sort
// mark 7 by 8, and mainly replaces colours and drawing. Many of its colours lead back to a few
// virtual methods at the end of the class, so a change to one of those shows in several places at
// once.
class TqcOffice11LookAndFeelPainter : public TqcUltraFlatLookAndFeelPainter
{
public:
    static TqcLookAndFeelPainterClass Instance();
    const char *ClassName() const override { return "TqcOffice11LookAndFeelPainter"; }
    TqcLookAndFeelStyle GetPainterStyle() const override { return lfsOffice11; }
    // The only one of the four painters in this header to override the base answer.
    bool RepaintsOnResize() const override { return true; }

    TColor GetThemedBorderColor() const override;
    void PaintContent(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TRect &ATextRect,
                      TqcElementState AState,
                      const TqcCellText &AText,
                      TColor AColor,
                      const TqcCustomDrawHandler &AOnCustomDraw = {},
                      bool ASolid = false) const override;
    void PaintHeaderFrame(TqcCanvas *ACanvas,
                          const TRect &R,
                          Integer ANeighbors,
                          Integer ABorders) const override;
    // The neighbours are ignored: a cell with none and a cell with neighbours on both sides get
    // the same full set of borders, unlike in UltraFlat.
    Integer GetHeaderBorders(Integer) const override { return qcBordersAll; }
    // Separate from HotTracksButtons, which is inherited as true. Of the painters in this header,
    // only this one overrides the answer for headers.
    bool HotTracksHeaders() const override { return true; }
    // The colours come from virtual calls, so a descendant that replaces either one changes the
    // mark without overriding this method.
    void PaintHeaderSortMark(TqcCanvas *ACanvas, const TRect &R, bool AAscending) const override
    {
        DrawSortMark(ACanvas, R, AAscending, GetOffice11Color248(), GetOffice11Color247());
    }
    void PaintControlBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    TColor GetButtonColor(TqcElementState AState) const override;
    TColor GetButtonSymbolColor(TqcElementState AState, TColor ADefaultColor) const override;
    void
    PaintButtonFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    TColor GetCheckButtonColor(TqcElementState AState) const override;
    /// The visual-style painter's parts when scroll bars have a theme, else the Standard parts.
    void PaintScrollBarPart(TqcCanvas *ACanvas,
                            bool AHorizontal,
                            const TRect &R,
                            TqcScrollBarPart APart,
                            TqcElementState AState) const override;
    void PaintSizeGrip(TqcCanvas *ACanvas, const TRect &R, TColor ABackgroundColor) const override;
    void PaintToolButton(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const override;
    void PaintSecondaryBorder(TqcCanvas *ACanvas, const TRect &R) const override;
    // As in Flat, the rectangle is passed by plain reference and may come back changed.
    void PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const override;

    /// The Office 2003 plus or minus picture, its corners blended into the background.
    void PaintExpandButton(TqcCanvas *ACanvas,
                           const TRect &R,
                           bool AExpanded,
                           TColor AColor) const override;
    bool PaintsExpandButtonFirst() const override { return false; }
    // A caller that leaves out AFillColor passes clDefault, a marker and not a real colour, so an
    // override has to settle on a fill itself before drawing with it.
    void PaintSmallExpandButton(TqcCanvas *ACanvas,
                                const TRect &R,
                                bool AExpanded,
                                TColor ABorderColor,
                                TColor AFillColor = clDefault) const override;
    // Follows the full-size button through a virtual call. This class does not override
    // GetExpandButtonSize, so the call reaches UltraFlat and returns 11.
    Integer GetSmallExpandButtonSize() const override { return GetExpandButtonSize(); }
    /// The base drawing; the background is always the painter's own.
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
    void PaintHeaderSection(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TRect &ATextRect,
                            Integer ANeighbors,
                            Integer ABorders,
                            TqcElementState AState,
                            const TqcCellText &AText,
                            TColor AColor) const override;
    void PaintNavButtonBody(TqcCanvas *ACanvas,
                            const TRect &R,
                            const TRect &AArrowRect,
                            bool AIsNext,
                            TqcElementState AState) const override;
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
    /// The visual-style painter's frame and caption colour when buttons have a theme.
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
    void PaintAreaBackground237(TqcCanvas *ACanvas, const TRect &R) const override;

    TColor GetDefaultColor17() const override;
    TColor GetDefaultColor18() const override;
    TColor GetDefaultColor20() const override;
    // An alias: it returns whatever GetDefaultColor31 answers. That method is not overridden in
    // this class, so the value comes from further up the hierarchy.
    TColor GetDefaultColor21() const override { return GetDefaultColor31(); }
    TColor GetDefaultColor24() const override;
    TColor GetDefaultColor25() const override;
    TColor GetDefaultColor26() const override;
    // Tied to GetDefaultColor24, so the two stay equal when that one changes. Override this method
    // to separate them.
    TColor GetDefaultColor28() const override { return GetDefaultColor24(); }
    // Goes straight to the Office 11 colour and not through another default colour, so overriding
    // its neighbours in this list has no effect on it.
    TColor GetDefaultColor30() const override { return GetOffice11Color249(); }
    TColor GetPanelFillColor() const override;
    TColor GetDefaultColor49() const override;
    TColor GetDefaultColor50() const override { return clWindowText; }
    TColor GetDefaultColor59() const override;
    TColor GetDefaultColor67() const override;
    // Always the same as GetDefaultColor67, even in a descendant that overrides only that one,
    // because the call is virtual.
    TColor GetDefaultColor69() const override { return GetDefaultColor67(); }
    TColor GetDefaultColor72() const override;
    // Linked to GetDefaultColor59 in the same way: one override there moves both answers.
    TColor GetDefaultColor74() const override { return GetDefaultColor59(); }

    // Shares its source with GetShadowBorderColor and the last colour passed in
    // PaintHeaderSortMark. Changing GetOffice11Color247 recolours all three.
    TColor GetBandSeparatorColor() const override { return GetOffice11Color247(); }
    TColor GetStateBorderColor(TqcElementState AState) const override;
    TColor GetShadowBorderColor() const override { return GetOffice11Color247(); }
    // The value the parent also returns. Because it is stated here, a change to UltraFlat's dark
    // border would not reach this look.
    TColor GetDarkBorderColor() const override { return clBtnText; }
    TColor GetHighlightBorderColor() const override;

    // These four methods are the sources behind other colours of the class: 247 and 248 feed the
    // sort mark, 247 also the band separator and shadow border, and 249 the answer of
    // GetDefaultColor30. They must not be written in terms of those dependants, or the calls would
    // never end.
    virtual TColor GetOffice11Color246() const;
    virtual TColor GetOffice11Color247() const;
    virtual TColor GetOffice11Color248() const;
    virtual TColor GetOffice11Color249() const;

protected:
    // Leaves the class open to descendants while keeping Instance as the way for other code to get
    // a painter.
    TqcOffice11LookAndFeelPainter() = default;
};
