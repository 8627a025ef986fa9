/*
 * Declares the painters for the classic bar look and for the enhanced look built on it. Neither
 * class declares fields: sizes and flags are answered by small overrides, and each drawing method
 * gets what it needs through its parameters. The enhanced class replaces only a few grip,
 * separator and mark answers and inherits the rest, so a change in the classic class reaches both
 * looks. Metrics and drawing have to agree: the grip area is computed from the same gripper width
 * and spacing that place the grip lines.
 */
#pragma once

// The classic looks: the raised and sunken standard look and the default enhanced look derived
// from it.

#include "ui/bars/base/bar_painter.h"

/// The classic raised and sunken look (standard_painter.cpp).
class TqxBarStandardPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarStandardPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;

    bool IsStandardLook() const override { return true; }
    bool IsSmallMarkArea(const TRect &) const override { return false; }
    Integer GetItemIndent() const override { return 2; }
    // Only Left and Right take part in CalcEditTextRect; the vertical insets there come from
    // GetEditVerticalMargins instead.
    TRect GetEditFrameOffsets() const override { return TRect{2, 1, 2, 1}; }
    Integer GetDownGlyphShift(TqxBarItemControl *) const override { return 1; }
    // The flag is ignored, so a pressed glyph moves by one pixel whether or not the item is down.
    Integer GetPressedGlyphShift(TqxBarItemControl *, bool) const override { return 1; }
    Integer GetDropDownButtonExtra(TqxBarItemControl *) const override { return 1; }
    Integer GetGripSpacing() const override { return 2; }
    Integer GetGripAreaSize(TCustomqxBarControl *) const override
    {
        // Room for two grip lines, the spacing before them and one closing pixel. With a gripper 3
        // wide this gives 2 * 3 + 2 + 1 = 9.
        return 2 * GetGripperWidth() + GetGripSpacing() + 1;
    }
    Integer GetSeparatorIndent() const override { return 2; }
    bool HasOwnMenuBrush() const override { return false; }
    bool AllowsQuickCustomizing() const override { return false; }
    Integer GetFloatingBorderWidth() const override { return 4; }
    Integer GetFloatingBorderTop() const override { return 2; }
    Integer GetFloatingBorderBottom() const override { return 1; }
    bool DrawsFloatingBorderEdge() const override { return true; }
    bool DrawsFloatingBorderInner() const override { return true; }
    bool OffsetsRecentGroup() const override { return true; }
    Integer GetSubMenuInnerBorder() const override { return 2; }
    bool HasProgressFrame() const override { return true; }

    void DrawCheckSign(TqxBarItemControl *AControl,
                       HDC DC,
                       Integer X,
                       Integer Y,
                       Integer ASizeKind) const override;
    void DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                         HDC DC,
                         Integer APos,
                         const TRect &ARect) const override;
    void DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                            HDC DC,
                            HBRUSH ABrush,
                            const TRect &ARect) const override;
    void FillDisabledShadow(TqxBarItemControl *AControl, HDC DC, const TRect &ARect) const override;
    void
    DrawCloseButton(const TqxToolbarFrameInfo &AInfo, HDC DC, const TRect &ARect) const override;
    void DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                          HDC DC,
                          HBRUSH ABrush,
                          const TRect &ARect) const override;
    void DrawFloatingBorder(const TqxToolbarFrameInfo &AInfo,
                            HDC DC,
                            HBRUSH ABrush,
                            TRect &AClientRect,
                            const TRect &AWindowRect) const override;
    void DrawMDIButton(TCustomqxBarControl *ABarWindow,
                       HDC DC,
                       Integer AButton,
                       Integer AState,
                       const TRect &ARect) const override;
    void DrawListBoxBorder(HDC DC, TColor AColor, const TRect &ARect) const override;
    void DrawGlyphFrame(TqxBarItemControl *AControl,
                        HDC DC,
                        HBRUSH ABrush,
                        bool AHasMargin,
                        const TRect &ARect,
                        Integer APaintKind,
                        const TqxGlyphState &AState) const override;
    HBRUSH GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                   Integer APaintKind,
                                   const TqxGlyphState &AState) const override;

    // Items and menus (standard_painter_items.cpp).
    using TqxBarPainter::GetEditVerticalMargins;
    /// The text of an edit sits on the frame's top and keeps two pixels below.
    void GetEditVerticalMargins(Integer &ATop, Integer &ABottom) const
    {
        // The using declaration above keeps the base overloads with other parameters callable,
        // which a declaration of the same name would otherwise hide. CalcEditTextRect takes its
        // top and bottom insets from here.
        ATop = 0;
        ABottom = 2;
    }
    // Shrinks ARect in place from the edit's box to its text area. A box of 0, 0, 100, 20 becomes
    // 2, 0, 98, 18: two pixels off each side, none at the top and two at the bottom.
    void CalcEditTextRect(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const override;
    // Fills four pieces around the icon rectangle. The strip around the icon turns to the
    // highlight only for a selected item that has no image and is not down; the rest of the row is
    // highlighted whenever the item is selected.
    void DrawMenuItemBackground(const TqxBarItemControlDrawParams &AParams,
                                const TRect &ARect) const override;
    // The base fill comes first and the edge goes over it; the other order would let the fill
    // cover the edge. A selected item gets a raised edge, or a sunken one while dropped down.
    void DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   HBRUSH ABrush) const override;
    // Draws the face, then an arrow of a quarter of the button's width, raised to the next odd
    // number: a width of 16 gives 4 and so 5, while a width of 12 gives 3 and stays.
    void DrawComboButton(const TqxBarItemControlDrawParams &AParams,
                         const TRect &ARect) const override;
    void DrawEditFrame(TqxBarItemControl *AControl,
                       HDC DC,
                       bool APressed,
                       bool ASelected,
                       bool AEnabled,
                       TRect &ARect) const override;
    // Also paints the one-pixel column just left of ARect, so the caller's rectangle is not the
    // limit of what is touched. That column takes the edit's colour on an enabled, unselected
    // edit, and the window background otherwise.
    void DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                             const TRect &ARect,
                             HBRUSH ABrush) const override;
    // A docked bar uses the base rectangle. A floating one gets at most 13 pixels of its caption,
    // and fewer when the caption itself is narrower.
    TRect GetMarkRect(const TqxToolbarFrameInfo &AInfo) const override;
    TRect GetSubMenuBorders(const TqxSubMenuPaintInfo &AMenu) const override;
    // Paints outside ARect: up to one pixel to the left and two to the right, and for the last
    // link down to the bottom of the client area. With five links the last one is AIndex 4.
    // Nothing is drawn for a control without draw parameters.
    void DrawMenuItemFrame(const TqxSubMenuPaintInfo &AMenu,
                           TqxBarItemControl *AControl,
                           Integer AIndex,
                           const TRect &ARect,
                           HDC DC) const override;

protected:
    /// A caption button of the classic frame control; a flat one gets a thin raised (sunken
    /// when pressed) edge instead of the frame control's own.
    void DrawFrameCaptionButton(
        HDC DC, Integer AButton, Integer AState, const TRect &ARect, bool AFlat) const;
    /// The grip lines inside a docked border: the first at the spacing from the start, each
    /// next one a gripper width further along the bar.
    void DrawGripLines(const TqxToolbarFrameInfo &AInfo,
                       HDC DC,
                       const TRect &ARect,
                       Integer ACount,
                       bool AHighlightCorner) const;
};

/// The default look: the classic one with a single grip line and a framed mark.
class TqxBarEnhancedPainter : public TqxBarStandardPainter
{
    FW_CLASS(TqxBarEnhancedPainter, TqxBarStandardPainter)

public:
    using TqxBarStandardPainter::TqxBarStandardPainter;
    bool AllowsQuickCustomizing() const override { return true; }
    Integer GetGripSpacing() const override { return 1; }
    Integer GetGripAreaSize(TCustomqxBarControl *) const override
    {
        // One grip line instead of two: a gripper 3 wide gives 3 + 1 + 2 = 6.
        return GetGripperWidth() + GetGripSpacing() + 2;
    }
    Integer GetSeparatorIndent() const override { return 12; }
    void DrawMarkChevron(const TqxToolbarFrameInfo &AInfo,
                         HDC DC,
                         Integer APos,
                         const TRect &ARect) const override;
    void DrawMarkBackground(const TqxToolbarFrameInfo &AInfo,
                            HDC DC,
                            HBRUSH ABrush,
                            const TRect &ARect) const override;
    void DrawDockedBorder(const TqxToolbarFrameInfo &AInfo,
                          HDC DC,
                          HBRUSH ABrush,
                          const TRect &ARect) const override;
};
