#pragma once

// The drawing strategy of the libraries' standard elements. A painter is stateless: the look and
// feel hands out a class reference (a pointer to the one instance of a painter class) and users
// call its virtual operations through it. Descendants change the look by overriding operations.

#include "platform/fw/events.h"
#include "platform/win/colors.h"
#include "ui/common/graphics/canvas.h"

#include <array>

class TCustomImageList;
class TWinControl;
class TqcCustomLookAndFeelPainter;
/// A painter class reference.
using TqcLookAndFeelPainterClass = const TqcCustomLookAndFeelPainter *;

/// State of a button-like element.
enum TqcElementState : Byte { cesDefault, cesNormal, cesHot, cesPressed, cesDisabled };

/// Painter style numbers.
enum TqcLookAndFeelStyle : Integer {
    lfsFlat = 0,
    lfsStandard = 1,
    lfsUltraFlat = 2,
    lfsNative = 3,
    lfsOffice11 = 4
};

/// Visual kinds of a look and feel.
enum TqcLookAndFeelKind : Byte { lfFlat, lfStandard, lfUltraFlat, lfOffice11 };
/// The kind of a painter style number (unknown numbers: lfStandard).
TqcLookAndFeelKind LookAndFeelKindOfStyle(Integer AStyle);

/// Arrow directions.
enum TqcPaintArrowDirection : Byte { adUp, adDown, adLeft, adRight };

/// Check states.
enum TqcCheckState : Byte { cbsUnchecked, cbsChecked, cbsGrayed };

/// Scroll-bar parts.
enum TqcScrollBarPart : Byte {
    sbpNone,
    sbpLineUp,
    sbpLineDown,
    sbpThumbnail,
    sbpPageUp,
    sbpPageDown
};

/// The three points of an arrow, in the order P0, P1, P2.
using TqcArrowPoints = std::array<TPoint, 3>;

/// An optional background drawer of a cell (canvas, rectangle) -> handled; when it answers
/// true the painter skips its own background.
using TqcCustomDrawHandler = TMethod<bool(TqcCanvas *, const TRect &)>;

/// Horizontal and vertical text alignment of cells.
enum TqcHorzAlignment : Byte { haLeft, haRight, haCenter };
enum TqcVertAlignment : Byte { vaTop, vaBottom, vaCenter };

/// Text and colours of a header or band cell.
struct TqcCellText
{
    QString Text;
    TFont *Font = nullptr;
    TColor TextColor = clDefault;
    TqcHorzAlignment HorzAlignment = haLeft;
    TqcVertAlignment VertAlignment = vaCenter;
    bool MultiLine = false;
    bool EndEllipsis = false;
};

/// Four widths (left, top, right, bottom) in a rectangle.
using TqcBorderSizes = TRect;

/// Row-marker images: none, arrow, edit, insert, several dots, several arrows, filter.
enum TqcRowMarkerKind : Byte {
    rmkNone,
    rmkArrow,
    rmkEdit,
    rmkInsert,
    rmkMultiDot,
    rmkMultiArrow,
    rmkFilter
};

/// Arrows of a header with arrows.
enum TqcHeaderArrows : Byte { haoLeft = 1, haoRight = 2, haoBoth = 3 };

/// The layout of a navigation button: borders (left, top, right, bottom), arrow size and
/// whether the button has room for a caption.
struct TqcNavButtonMetrics
{
    TRect Borders;
    TSize ArrowSize;
    bool HasTextArea = true;
};

/// The text and arrow rectangles of a navigation button.
struct TqcNavButtonRects
{
    TRect TextRect;
    TRect ArrowRect;
};

class TqcCustomLookAndFeelPainter
{
public:
    virtual ~TqcCustomLookAndFeelPainter() = default;
    TqcCustomLookAndFeelPainter(const TqcCustomLookAndFeelPainter &) = delete;
    TqcCustomLookAndFeelPainter &operator=(const TqcCustomLookAndFeelPainter &) = delete;

    /// The class name, for diagnostics and tests.
    virtual const char *ClassName() const { return "TqcCustomLookAndFeelPainter"; }

    /// The three points of an arrow in R; a size of 0 takes it from the rect.
    static TqcArrowPoints CalcArrowPoints(const TRect &R,
                                          TqcPaintArrowDirection ADirection,
                                          bool AProportional,
                                          Integer AArrowSize = 0);
    static TqcPaintArrowDirection GetScrollBarArrowDirection(bool AHorizontal,
                                                             TqcScrollBarPart APart);

    // Basics.
    /// Not transparent: fills with the colour; transparent: tiles the bitmap when given.
    virtual void PaintBackground(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 bool ATransparent,
                                 TColor AColor,
                                 TBitmap *ABackgroundBitmap) const;
    virtual void PaintDropDownArrow(TqcCanvas *ACanvas, const TRect &R, TColor AColor) const;
    /// Background and text of a cell; the state and the solid flag serve the Office 2003 look.
    virtual void PaintContent(TqcCanvas *ACanvas,
                              const TRect &R,
                              const TRect &ATextRect,
                              TqcElementState AState,
                              const TqcCellText &AText,
                              TColor AColor,
                              const TqcCustomDrawHandler &AOnCustomDraw = {},
                              bool ASolid = false) const;
    virtual TqcLookAndFeelStyle GetPainterStyle() const { return lfsStandard; }
    virtual bool RepaintsOnResize() const { return false; }
    virtual TRect CalcBandCellContentRect(const TRect &R) const;
    virtual TRect CalcBandCellTextRect(const TRect &R) const;

    // Colours.
    virtual TColor GetContentColor() const { return clWindow; }
    virtual TColor GetDefaultColor10() const { return GetContentColor(); }
    virtual TColor GetDefaultColor11() const { return GetContentColor(); }
    virtual TColor GetContentTextColor() const { return clWindowText; }
    virtual TColor GetContentBackColorEx(bool AValue) const
    {
        return GetIndexedContentBackColor(AValue ? 1 : 0);
    }
    virtual TColor GetIndexedContentBackColor(Integer) const { return clDefault; }
    virtual TColor GetContentTextColorEx(bool AValue) const
    {
        return GetIndexedContentTextColor(AValue ? 1 : 0);
    }
    virtual TColor GetIndexedContentTextColor(Integer) const { return clDefault; }
    virtual TColor GetDefaultColor17() const { return clBtnShadow; }
    virtual TColor GetDefaultColor18() const { return clBtnHighlight; }
    virtual TColor GetDefaultColor19() const { return clBtnText; }
    virtual TColor GetDefaultColor20() const { return clBtnFace; }
    virtual TColor GetDefaultColor21() const { return clBtnText; }
    virtual TColor GetDefaultColor22() const { return clBtnFace; }
    virtual TColor GetDefaultColor23() const { return clBtnShadow; }
    virtual TColor GetDefaultColor24() const { return clBtnShadow; }
    virtual TColor GetDefaultColor25() const { return clBtnFace; }
    virtual TColor GetDefaultColor26() const { return clBtnFace; }
    virtual TColor GetDefaultColor27() const { return clBtnText; }
    virtual TColor GetDefaultColor28() const { return clBtnShadow; }
    virtual TColor GetDefaultColor29() const { return clBtnFace; }
    virtual TColor GetDefaultColor30() const { return clBtnFace; }
    virtual TColor GetDefaultColor31() const { return clBtnText; }
    virtual TColor GetDefaultColor32() const { return clBlue; }
    virtual TColor GetDefaultColor33() const { return clBtnFace; }
    virtual TColor GetDefaultColor34() const { return clBtnText; }
    virtual TColor GetDefaultColor35() const { return clBlue; }
    virtual TColor GetDefaultColor36() const { return GetDefaultColor23(); }
    virtual TColor GetSizeGripColor() const { return clBtnFace; }
    virtual TColor GetDefaultColor38() const { return GetDefaultColor43(); }
    virtual TColor GetDefaultColor39() const { return GetDefaultColor30(); }
    virtual TColor GetDefaultColor40() const { return clDefault; }
    virtual TColor GetDefaultColor41() const { return GetDefaultColor30(); }
    virtual TColor GetDefaultColor42() const { return GetDefaultColor31(); }
    virtual TColor GetDefaultColor43() const { return clBlack; }
    virtual TColor GetEffectiveContentColor() const;
    virtual TColor GetPanelFillColor() const { return clBtnFace; }
    virtual TColor GetDefaultColor46(bool ASelected) const
    {
        return ASelected ? clHighlightText : GetDefaultColor31();
    }
    virtual TColor GetDefaultColor47() const { return clRed; }
    virtual TColor GetDefaultColor48() const { return clGrayText; }
    virtual TColor GetDefaultColor49() const { return clHighlight; }
    virtual TColor GetDefaultColor50() const { return clHighlightText; }
    virtual TColor GetDefaultColor51() const { return clBtnShadow; }
    virtual TColor GetDefaultColor52() const { return clWindow; }
    virtual TColor GetDefaultColor53() const { return clWindowText; }
    virtual TColor GetDefaultColor54() const { return clMaroon; }
    virtual TColor GetDefaultColor55() const { return clNavy; }
    virtual TColor GetDefaultColor56() const { return clWindow; }
    virtual TColor GetDefaultColor57() const { return clWindowText; }
    virtual TColor GetThemedBorderColor() const { return 0x9D9DA1; }
    virtual TColor GetDefaultColor59() const { return clBtnFace; }
    virtual TColor GetDefaultColor60() const { return clBtnFace; }
    virtual TColor GetDefaultColor61() const { return 0xD5FFFF; }
    virtual TColor GetDefaultColor62() const { return GetDefaultColor65(); }
    virtual TColor GetDefaultColor63() const { return clWindowText; }
    virtual TColor GetDefaultColor64() const { return clHighlight; }
    virtual TColor GetDefaultColor65() const { return clHighlightText; }
    virtual TColor GetDefaultColor66() const { return clBtnFace; }
    virtual TColor GetDefaultColor67() const { return clBtnFace; }
    virtual TColor GetDefaultColor68() const { return clBtnText; }
    virtual TColor GetDefaultColor69() const { return clBtnFace; }
    virtual TColor GetDefaultColor70() const { return clWhite; }
    virtual TColor GetDefaultColor71() const { return clBlack; }
    virtual TColor GetDefaultColor72() const { return clBtnFace; }
    virtual TColor GetDefaultColor73() const { return clBtnText; }
    virtual TColor GetDefaultColor74() const { return clWhite; }
    virtual TColor GetDefaultColor75() const { return clBlack; }
    virtual TColor GetDefaultColor76() const { return clBlack; }
    virtual TColor GetDefaultColor77() const { return clBlack; }
    virtual TColor GetDefaultColor78() const { return 0xCFCFCF; }
    virtual TColor GetDefaultColor79() const { return clWhite; }
    virtual TColor GetDefaultColor80() const { return clBtnShadow; }
    virtual TColor GetDefaultColor81() const { return 0xF0CAA6; }
    virtual TColor GetDefaultColor82() const { return clNavy; }
    virtual TColor GetDefaultColor83() const { return clBtnShadow; }
    virtual TColor GetDefaultColor84() const { return clBtnShadow; }

    // Arrows, buttons, check boxes.
    virtual void PaintArrow(TqcCanvas *ACanvas,
                            const TRect &R,
                            TqcPaintArrowDirection ADirection,
                            TColor AColor) const;
    virtual void PaintArrowButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  TqcPaintArrowDirection ADirection,
                                  bool AFramed) const;
    virtual void
    PaintArrowButtonFrame(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const;
    virtual void PaintStateArrow(TqcCanvas *ACanvas,
                                 const TRect &R,
                                 TqcElementState AState,
                                 TqcPaintArrowDirection ADirection) const;
    virtual Integer GetBorderWidth() const { return 0; }
    virtual void PaintControlBorder(TqcCanvas *, const TRect &) const {}
    virtual TRect CalcGroupButtonRect(const TRect &R, Integer, Integer) const { return R; }
    virtual Integer GetButtonBorderWidth(TqcElementState) const { return 0; }
    virtual TColor GetButtonColor(TqcElementState) const { return clBtnFace; }
    virtual TRect CalcButtonFocusRect(TqcCanvas *ACanvas, const TRect &R) const;
    virtual TqcBorderSizes GetButtonGroupBorderSizes(Integer AButtonCount,
                                                     Integer AButtonIndex) const;
    virtual Integer GetButtonTextOffset() const { return 0; }
    virtual Integer GetButtonTextShift() const { return 0; }
    virtual TColor GetButtonSymbolColor(TqcElementState AState, TColor ADefaultColor) const;
    virtual TqcElementState GetButtonSymbolState(TqcElementState AState) const { return AState; }
    virtual void PaintButton(TqcCanvas *ACanvas,
                             const TRect &R,
                             const QString &ACaption,
                             TqcElementState AState,
                             bool AFramed,
                             TColor AColor = clDefault,
                             TColor ATextColor = clDefault,
                             bool AWordWrap = false,
                             bool AIsToolButton = false) const;
    virtual void PaintCaptionlessButton(TqcCanvas *ACanvas,
                                        const TRect &R,
                                        TqcElementState AState,
                                        Integer AButtonCount,
                                        Integer AButtonIndex,
                                        TColor ABorderColor) const;
    virtual void PaintButtonFrame(TqcCanvas *, const TRect &, TqcElementState) const {}
    virtual void PaintButtonGroupFrame(TqcCanvas *, const TRect &, bool, bool) const {}
    virtual bool HotTracksButtons() const { return false; }
    virtual Integer GetCheckFrameWidth() const { return 2; }
    virtual TColor GetCheckButtonColor(TqcElementState AState) const;
    virtual TSize GetCheckButtonSize() const;
    virtual void PaintCheckMark(TqcCanvas *ACanvas,
                                const TRect &R,
                                TqcElementState AState,
                                bool AChecked,
                                TColor AColor) const;
    virtual void PaintCheckFrame(TqcCanvas *, const TRect &, TqcElementState) const {}
    virtual void PaintCheckButtonByBoolean(TqcCanvas *ACanvas,
                                           const TRect &R,
                                           TqcElementState AState,
                                           bool AChecked) const;
    virtual void PaintCheckButton(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  TqcElementState AState,
                                  TqcCheckState ACheckState) const;
    /// The cached radio-button image of this painter's kind; with clDefault as background only
    /// the circle is drawn, otherwise the whole image square on that colour.
    virtual void PaintRadioButton(TqcCanvas *ACanvas,
                                  Integer X,
                                  Integer Y,
                                  TqcElementState AState,
                                  bool AChecked,
                                  bool AHighlight,
                                  TColor ABackgroundColor = clDefault,
                                  bool AFocused = false) const;
    virtual TSize GetRadioButtonSize() const;
    /// A one-pixel frame on top and bottom, or left and right (clDefault: shadow and highlight).
    virtual void PaintTwoColorSides(
        TqcCanvas *ACanvas, const TRect &R, TColor AColor1, TColor AColor2, bool ALeftRight) const;

    // Expand buttons.
    virtual void PaintExpandButton(TqcCanvas *, const TRect &, bool, TColor) const {}
    virtual Integer GetExpandButtonSize() const { return 0; }
    virtual void PaintSmallExpandButton(TqcCanvas *ACanvas,
                                        const TRect &R,
                                        bool AExpanded,
                                        TColor ABorderColor,
                                        TColor AFillColor = clDefault) const;
    virtual Integer GetSmallExpandButtonSize() const { return 9; }
    virtual bool PaintsExpandButtonFirst() const { return true; }
    virtual Integer GetGroupExpandButtonSize() const { return 15; }
    virtual bool HitTestGroupExpandButton(const TRect &R, const TPoint &P) const
    {
        return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom;
    }
    /// The minus (expanded) or plus (collapsed) of an expand button.
    static void DrawExpandCross(TqcCanvas *ACanvas, const TRect &R, bool AExpanded, TColor AColor);

    // Headers, bands, strips and row markers.
    /// Frame, then the content rect with the text; AIsLast marks the last header of a row and
    /// AFlag is passed on to descendants (none here reads it).
    virtual void PaintHeader(TqcCanvas *ACanvas,
                             const TRect &R,
                             const TRect &ATextRect,
                             Integer ANeighbors,
                             Integer ABorders,
                             TqcElementState AState,
                             const TqcCellText &AText,
                             TColor AColor,
                             const TqcCustomDrawHandler &AOnCustomDraw = {},
                             bool AIsLast = false,
                             bool AFlag = false) const;
    /// PaintHeader without a custom-draw handler.
    virtual void PaintHeaderPlain(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  const TRect &ATextRect,
                                  Integer ANeighbors,
                                  Integer ABorders,
                                  TqcElementState AState,
                                  const TqcCellText &AText,
                                  TColor AColor,
                                  bool AIsLast = false,
                                  bool AFlag = false) const;
    virtual void PaintHeaderSection(TqcCanvas *ACanvas,
                                    const TRect &R,
                                    const TRect &ATextRect,
                                    Integer ANeighbors,
                                    Integer ABorders,
                                    TqcElementState AState,
                                    const TqcCellText &AText,
                                    TColor AColor) const;
    virtual void PaintHeaderSectionFrame(TqcCanvas *, const TRect &, Integer, TqcElementState) const
    {}
    virtual void PaintHeaderSectionContent(TqcCanvas *ACanvas,
                                           const TRect &R,
                                           const TRect &ATextRect,
                                           TqcElementState AState,
                                           const TqcCellText &AText,
                                           TColor AColor) const;
    /// The text of a section; disabled text is embossed (highlight offset by one, then shadow).
    virtual void PaintHeaderSectionText(TqcCanvas *ACanvas,
                                        const TRect &ATextRect,
                                        TqcElementState AState,
                                        const TqcCellText &AText) const;
    virtual TRect CalcHeaderSectionTextRect(const TRect &ABounds, TqcElementState AState) const;
    virtual TRect CalcHeaderSectionContentRect(const TRect &R, TqcElementState AState) const;
    virtual bool GetBooleanOption138() const { return true; }
    virtual void PaintAreaBackground147(TqcCanvas *ACanvas,
                                        const TRect &R,
                                        bool ATransparent,
                                        TColor AColor,
                                        TBitmap *ABackgroundBitmap) const
    {
        PaintBackground(ACanvas, R, ATransparent, AColor, ABackgroundBitmap);
    }
    virtual bool GetBooleanOption148() const { return GetBooleanOption138(); }
    virtual TColor GetDefaultColor149() const { return GetDefaultColor28(); }
    virtual TColor GetDefaultColor150() const { return GetDefaultColor29(); }
    virtual void PaintHeaderFrame(TqcCanvas *, const TRect &, Integer, Integer) const {}
    virtual void PaintHeaderSeparator(TqcCanvas *ACanvas,
                                      const TRect &ABounds,
                                      Integer AIndent,
                                      TColor AColor,
                                      const TqcViewParams &AViewParams) const;
    virtual Integer GetHeaderBorders(Integer) const { return qcBordersAll; }
    virtual Integer GetHeaderBorderWidth() const { return 0; }
    virtual TRect CalcHeaderOuterRect(const TRect &R, Integer ANeighbors, Integer ABorders) const;
    virtual TRect CalcHeaderContentRect(const TRect &R, Integer ABorders) const;
    virtual Integer CalcHeaderHeight(Integer ATextHeight) const;
    virtual Integer CalcHeaderTextWidth(TqcCanvas *ACanvas,
                                        Integer ABorders,
                                        const QString &AText,
                                        TFont *AFont) const;
    virtual void PaintHeaderPressedEffect(TqcCanvas *ACanvas, const TRect &R) const
    {
        ACanvas->InvertRect(R);
    }
    virtual Integer GetHeaderSectionBorderWidth(TqcElementState) const { return 1; }
    virtual bool HotTracksHeaders() const { return false; }
    virtual void PaintHeaderSortMark(TqcCanvas *, const TRect &, bool) const {}
    virtual TPoint GetSortMarkSize() const { return {0, 0}; }
    virtual TPoint GetSortMarkAreaSize() const { return {16, GetSortMarkSize().Y}; }
    /// The sort-mark triangle: tip up when ascending, down when descending.
    void DrawSortMark(
        TqcCanvas *ACanvas, const TRect &R, bool AAscending, TColor AColor1, TColor AColor2) const;
    virtual bool IsTabPaintingSupported(bool) const { return false; }
    virtual bool HotTracksTabs(bool) const { return false; }
    virtual Integer GetTabBorderWidth(bool) const { return 0; }
    virtual Integer GetBandBorderWidth() const { return 0; }
    virtual Integer GetBandCellBorderWidth() const { return 0; }
    virtual Integer GetBandCellOffset() const { return 0; }
    virtual TColor GetBandSeparatorColor() const { return clBtnShadow; }
    virtual Integer GetBandSeparatorHeight() const { return 1; }
    virtual void PaintBand(TqcCanvas *ACanvas, const TRect &R, Integer ASides) const;
    virtual void PaintBandFrame(TqcCanvas *, const TRect &) const {}
    virtual void PaintBandCellFrame(TqcCanvas *, const TRect &) const {}
    virtual void PaintBandSeparator(TqcCanvas *ACanvas, const TRect &R) const;
    virtual void
    PaintBandContent(TqcCanvas *ACanvas, const TRect &R, const TqcViewParams &AViewParams) const;
    virtual void
    PaintStripCloseButton(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const;
    virtual TPoint GetStripCloseButtonSize() const { return {16, 14}; }
    virtual void PaintStripCheckBox(TqcCanvas *ACanvas,
                                    const TRect &R,
                                    TqcElementState AState,
                                    bool AChecked) const
    {
        PaintCheckButtonByBoolean(ACanvas, R, AState, AChecked);
    }
    virtual TPoint GetStripCheckBoxSize() const { return {13, 13}; }
    virtual TPoint GetStripDropDownButtonSize() const { return {15, 0}; }
    virtual bool GetPopupBorderStyle() const { return true; }
    virtual bool PaintsBandCellsFirst() const { return true; }
    virtual bool PaintsRowMarkerCellsFirst() const { return true; }
    virtual void PaintWindowBackground(TqcCanvas *ACanvas, const TRect &R) const
    {
        ACanvas->FillRectWithColor(R, clBtnFace);
    }
    virtual void PaintRowMarkerLines(TqcCanvas *ACanvas, const TRect &R, TColor AColor) const;
    /// The marker image centred in R (nothing for rmkNone).
    virtual void
    PaintRowMarkerImage(TqcCanvas *ACanvas, const TRect &R, TqcRowMarkerKind AKind) const;
    virtual void PaintRowMarkerCell(TqcCanvas *ACanvas,
                                    const TRect &R,
                                    TqcRowMarkerKind AKind,
                                    TColor AColor,
                                    const TqcCustomDrawHandler &AOnCustomDraw = {}) const;
    virtual void PaintRowMarkerCellEx(TqcCanvas *ACanvas,
                                      const TRect &R,
                                      TqcRowMarkerKind AKind,
                                      TColor AColor,
                                      bool AIsLast = false,
                                      bool AFlag = false) const;
    virtual Integer GetBandSides() const { return qcBordersAll; }
    /// Frame and content of a band cell.
    virtual void PaintBandCell(TqcCanvas *ACanvas,
                               const TRect &R,
                               const TqcCellText &AText,
                               TColor AColor,
                               const TqcCustomDrawHandler &AOnCustomDraw = {}) const;
    virtual void PaintBandCellContent(TqcCanvas *ACanvas,
                                      const TRect &R,
                                      const TqcCellText &AText,
                                      TColor AColor,
                                      const TqcCustomDrawHandler &AOnCustomDraw = {}) const;
    virtual void PaintStripDropDownButton(TqcCanvas *, const TRect &, TqcElementState, bool) const
    {}
    virtual void PaintStripBackground(TqcCanvas *ACanvas,
                                      const TRect &R,
                                      bool ATransparent,
                                      TColor AColor,
                                      TBitmap *ABackgroundBitmap) const
    {
        PaintBackground(ACanvas, R, ATransparent, AColor, ABackgroundBitmap);
    }
    /// One tab with its caption; the base class draws no tabs.
    virtual void PaintTab(TqcCanvas *ACanvas,
                          const TRect &R,
                          Integer ABorders,
                          const QString &AText,
                          TqcElementState AState,
                          bool AVertical,
                          TFont *AFont,
                          TColor ATextColor,
                          TColor AColor,
                          bool AShowPrefix = false) const;
    /// One side (0 left, 1 top, 2 right, 3 bottom) of a tab, as the strip given.
    virtual void PaintTabFrame(TqcCanvas *, const TRect &, Integer, Integer, bool) const {}
    virtual void PaintTabPane(TqcCanvas *, const TRect &, Integer, bool) const {}

    // Group expand button.
    /// A framed button with a double chevron: up when expanded, down when collapsed.
    virtual void PaintGroupExpandButton(TqcCanvas *ACanvas,
                                        const TRect &R,
                                        bool AExpanded,
                                        TqcElementState AState) const;
    virtual Integer GetDefaultValue123() const { return 2; }

    // Navigation buttons.
    virtual TqcNavButtonMetrics GetNavButtonMetrics(bool AIsNext) const;
    /// Lays a navigation button out in AContentRect, which may grow to hold the caption.
    virtual TqcNavButtonRects CalcNavButtonRects(bool AIsNext,
                                                 bool AWithoutText,
                                                 Integer ATextExtent1,
                                                 Integer ATextExtent2,
                                                 TRect &AContentRect) const;
    virtual TColor GetNavButtonTextColor(bool, TqcElementState AState, TColor ADefaultColor) const
    {
        return GetButtonSymbolColor(AState, ADefaultColor);
    }
    /// Body and arrow, and the caption turned to read from top to bottom.
    virtual void PaintNavButton(TqcCanvas *ACanvas,
                                const TRect &ABounds,
                                bool AIsNext,
                                TqcElementState AState,
                                const QString &AText,
                                const TRect &ATextRect,
                                const TRect &AArrowRect) const;
    virtual void PaintNavButtonBody(TqcCanvas *ACanvas,
                                    const TRect &R,
                                    const TRect &AArrowRect,
                                    bool AIsNext,
                                    TqcElementState AState) const;
    virtual void
    PaintNavButtonArrow(TqcCanvas *ACanvas, const TRect &R, bool AIsNext, TColor AColor) const;

    // Scroll bar, size grip, progress and panels.
    virtual Integer GetScrollBarMinThumbSize(bool) const { return 8; }
    virtual void
    PaintScrollBarBackground(TqcCanvas *ACanvas, const TRect &R, bool AHorizontal) const;
    virtual void
    PaintScrollBarPart(TqcCanvas *, bool, const TRect &, TqcScrollBarPart, TqcElementState) const
    {}
    virtual TSize GetSizeGripSize() const;
    virtual void PaintSizeGrip(TqcCanvas *ACanvas, const TRect &R, TColor ABackgroundColor) const;
    virtual void PaintSecondaryBorder(TqcCanvas *ACanvas, const TRect &R) const
    {
        PaintControlBorder(ACanvas, R);
    }
    virtual void PaintProgressIndicator(TqcCanvas *ACanvas,
                                        const TRect &ABounds,
                                        const TRect &AProgressRect,
                                        const TqcViewParams &AViewParams,
                                        bool ATransparent) const;
    virtual void PaintToolButton(TqcCanvas *ACanvas, const TRect &R, TqcElementState AState) const;
    virtual TRect GetProgressIndicatorOffsets() const { return {2, 2, 2, 2}; }
    /// A header with arrows pointing out of it (haoLeft, haoRight or haoBoth), AArrowInset
    /// from its ends.
    virtual void PaintHeaderWithArrows(TqcCanvas *ACanvas,
                                       const TRect &R,
                                       const QString &AText,
                                       Integer ANeighbors,
                                       const TqcViewParams &AViewParams,
                                       TFont *AFont,
                                       TColor ATextColor,
                                       Integer AArrows,
                                       Integer AArrowInset,
                                       const TqcCustomDrawHandler &AOnCustomDraw = {}) const;
    virtual void PaintSplitterFrame(TqcCanvas *, const TRect &, const TqcViewParams &, bool) const
    {}
    virtual Integer GetDefaultValue200() const { return 1; }
    virtual void PaintNothing202(TqcCanvas *, const TRect &, Integer, Integer) const {}
    virtual Integer GetDefaultValue203() const { return 0; }
    virtual TSize GetDefaultSize204() const { return {0, 0}; }
    virtual TColor GetDefaultColor205() const { return clDefault; }
    virtual TColor GetDefaultColor206(bool) const { return clDefault; }
    /// The image of the list at the position, enabled or disabled (nothing without a list).
    virtual void PaintImageListGlyph(TqcCanvas *ACanvas,
                                     TCustomImageList *AImages,
                                     Integer AImageIndex,
                                     Integer AUnused1,
                                     const TPoint &APosition,
                                     bool AEnabled,
                                     Integer AUnused2 = 0) const;
    virtual TSize GetImageListGlyphSize() const { return {0, 0}; }
    virtual void PaintNothing210(TqcCanvas *, const TRect &, Integer) const {}
    virtual void PaintNothing211(TqcCanvas *, const TRect &, bool) const {}
    virtual TRect CalcRect213() const { return {0, 0, 0, 0}; }
    virtual void PaintNothing216(TqcCanvas *, const TRect &, const TRect &) const {}
    virtual void PaintGroupBoxContent(TqcCanvas *, const TRect &, Integer) const {}
    virtual void PaintNothing218(TqcCanvas *, const TRect &, Integer, Integer) const {}
    virtual TRect GetGroupBoxBorderSizes(bool, Integer) const { return {0, 0, 0, 0}; }
    virtual Integer GetGroupBoxCaptionExtent(Integer) const { return 0; }
    /// The background of a panel from the start to the end colour; nothing in the base class.
    virtual void PaintPanelBackground(TqcCanvas *ACanvas,
                                      TWinControl *AControl,
                                      const TRect &R,
                                      TColor AStartColor,
                                      TColor AEndColor) const;
    virtual void PaintNothing224() const {}
    virtual void
    PaintGroupBoxContentEx(TqcCanvas *ACanvas, const TRect &R, Integer ACaptionPosition) const
    {
        PaintGroupBoxContent(ACanvas, R, ACaptionPosition);
    }
    virtual void PaintFaceFill226(TqcCanvas *ACanvas, const TRect &R, Integer) const
    {
        ACanvas->FillRectWithColor(R, clBtnFace);
    }
    virtual TRect CalcRect227() const { return {0, 0, 0, 0}; }
    virtual TColor GetDefaultColor228() const { return clDefault; }
    virtual void
    PaintNothing229(TqcCanvas *, const TRect &, Integer, Integer, Integer, Integer) const
    {}
    virtual void PaintNothing230(TqcCanvas *, const TRect &, Integer, Integer, Integer) const {}
    virtual TSize GetDefaultSize231() const { return {0, 0}; }
    virtual TColor GetDefaultColor232() const { return clDefault; }
    virtual Integer GetDefaultValue233() const { return 0; }
    virtual void PaintNothing234(TqcCanvas *, const TRect &, Integer, Integer, Integer) const {}
    virtual TSize GetDefaultSize235() const { return {0, 0}; }
    virtual TColor GetDefaultColor236() const { return clBtnFace; }
    virtual void PaintAreaBackground237(TqcCanvas *ACanvas, const TRect &R) const
    {
        ACanvas->FillRectWithColor(R, GetDefaultColor236());
    }
    virtual TRect GetOffsets238() const { return {2, 2, 4, 4}; }
    virtual void PaintShadowFill239(TqcCanvas *ACanvas, const TRect &R) const
    {
        ACanvas->FillRectWithColor(R, clBtnShadow);
    }
    /// Fills with the panel colour inside a raised one-pixel edge; R loses the edge.
    virtual void PaintRaisedPanel(TqcCanvas *ACanvas, TRect &R) const;
    virtual TColor GetIndexedColor241(Integer AIndex) const;
    /// A clock face with hour marks and the hour, minute and second hands of the time.
    virtual void PaintClock(TqcCanvas *ACanvas,
                            const TRect &R,
                            Integer AHours,
                            Integer AMinutes,
                            Integer ASeconds,
                            TColor ABackgroundColor) const;
    /// A box filled in the indexed colour with a two-pixel shadow to the right and below.
    virtual void PaintShadowedBox(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  const TRect &AInnerRect,
                                  Integer AColorIndex,
                                  bool AWindowFilled) const;
    virtual void PaintGroupBoxFrame(TqcCanvas *, const TRect &, bool, Integer) const {}
    virtual TColor GetGroupBoxCaptionColor(bool AEnabled) const
    {
        return AEnabled ? clWindowText : clBtnShadow;
    }
    /// Text at the rect's corner, in the colour when plain, else inverted against the background.
    virtual void PaintTwoToneText(TqcCanvas *ACanvas,
                                  bool ARotated,
                                  bool APlain,
                                  const QString &AText,
                                  const TRect &R,
                                  TColor AColor) const;
    virtual TColor GetTwoToneTextColor() const { return GetTwoToneTextColorEx(false); }
    virtual TColor GetTwoToneTextColorEx(bool AInside) const
    {
        return AInside ? clDefault : clWindowText;
    }

protected:
    TqcCustomLookAndFeelPainter() = default;

    /// The canvas wrapper's flags of a cell text: alignments, word break or single line, and
    /// the end ellipsis.
    static Integer CellTextFlags(const TqcCellText &AText);
    /// The text part of PaintContent.
    static void
    PaintContentText(TqcCanvas *ACanvas, const TRect &ATextRect, const TqcCellText &AText);
    /// The arrows of a header with arrows, in the colour.
    void DrawHeaderArrows(TqcCanvas *ACanvas,
                          const TRect &R,
                          TColor AColor,
                          Integer AArrowInset,
                          Integer AArrows) const;
    /// The one-pixel lines of a splitter frame and the rect left inside them: lines along the
    /// top and bottom (horizontal) or left and right (vertical); R grows by one along the lines
    /// and shrinks by one across them.
    static void DrawSplitterLines(
        TqcCanvas *ACanvas, TRect &R, bool AHorizontal, TColor AFirstColor, TColor ASecondColor);
    /// Fills with the Standard scroll-bar pattern (the second one when pressed).
    static void FillScrollBarPattern(TqcCanvas *ACanvas, const TRect &R, bool APressed);
    /// True when a classic painter draws nothing for the part: an empty rect or a disabled thumb.
    static bool SkipsScrollBarPart(const TRect &R, TqcScrollBarPart APart, TqcElementState AState);
    /// Page areas as the pattern; buttons and thumb as framed buttons, the arrows drawn by
    /// PaintStateArrow inside the button inset by AArrowInset.
    void PaintButtonScrollBarPart(TqcCanvas *ACanvas,
                                  bool AHorizontal,
                                  const TRect &R,
                                  TqcScrollBarPart APart,
                                  TqcElementState AState,
                                  Integer AArrowInset) const;
};

/// The base class itself (never resolved by a look and feel; used by tests of the base answers).
TqcLookAndFeelPainterClass CustomLookAndFeelPainter();

/// Recolours the two 8 x 8 scroll-bar page patterns from the system colours, making them first
/// when they are missing.
void RecolorScrollBarPatterns();
/// The pattern bitmaps (0: normal, 1: pressed) of the painter unit, which makes them when it
/// starts (on first use); null after it has ended.
TBitmap *ScrollBarPattern(Integer AIndex);
/// Frees both patterns (the painter unit's end).
void FreeScrollBarPatterns();
