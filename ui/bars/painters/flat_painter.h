#pragma once

// The flat look: no raised or sunken edges, one-pixel highlight frames around hot items, fills
// from the manager's flat brushes, menus with a light glyph column and a thin border, and
// separators as single shadow lines. It is also the base of the Office 2003 look, which swaps
// most colours and adds gradients.

#include "ui/bars/base/bar_painter.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/graphics/office11_colors.h"

class TqxBarFlatPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarFlatPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;

    bool IsFlat() const override { return true; }
    bool AlignQuickBarLeft() const override { return true; }
    bool DrawsHotGlyphRaised() const override { return true; }
    bool DrawsGlyphShadow() const override { return true; }
    bool HasFlatItems(TCustomqxBarControl *ABarWindow) const override
    {
        Q_UNUSED(ABarWindow)
        return true;
    }
    bool HasFlatQuickCustomization() const override { return true; }
    bool HasProgressFrame() const override { return true; }
    bool IsDateNavigatorFlatLook() const override { return true; }

    // Metrics.
    Integer GetItemIndent() const override { return 1; }
    Integer GetGripSpacing() const override { return 1; }
    Integer GetGripAreaSize(TCustomqxBarControl *ABarWindow) const override
    {
        Q_UNUSED(ABarWindow)
        return GetGripperWidth() + GetGripSpacing() + 2;
    }
    Integer GetSeparatorIndent() const override { return 8; }
    Integer GetToolbarSeparatorSize() const override { return 5; }
    Integer GetSeparatorLineOffset() const override { return (GetToolbarSeparatorSize() - 1) / 2; }
    Integer GetDropDownButtonExtra(TqxBarItemControl *AControl) const override
    {
        Q_UNUSED(AControl)
        return 1;
    }
    Integer GetButtonArrowWidth(TqxBarManager *AManager) const override;
    Integer GetLargeButtonArrowWidth(TqxBarManager *AManager) const override;
    void AdjustItemHeight(Integer &AHeight) const override { AHeight += 2; }
    void AdjustMenuItemWidth(Integer &AWidth) const override { AWidth += 9; }
    Integer GetSubMenuArrowsOffset() const override { return 1; }
    Integer GetMenuSeparatorHeight() const override { return 5; }
    Integer GetMinSubMenuItemHeight() const override { return 20; }
    Integer GetDetachCaptionHeight(Integer ACaptionSize) const override { return ACaptionSize + 1; }
    TSize GetDetachCaptionInset() const override { return TSize{2, 2}; }
    Integer GetCheckSignSize(Integer AMarkSize) const override;
    void CalcMenuItemMetrics(TCanvas *ACanvas,
                             Integer ATextSize,
                             Integer &AMarkSize,
                             Integer &AMenuArrowWidth) const override;
    Integer GetMenuItemTextIndent(Integer AGlyphColumnWidth) const override
    {
        return TqxBarPainter::GetMenuItemTextIndent(AGlyphColumnWidth) + 6;
    }
    TRect GetEditBorders() const override { return TRect{1, 1, 1, 1}; }

    // Colours and brushes.
    TColor GetFloatingCaptionColor(bool AActive) const override;
    TColor GetCaptionButtonGlyphColor(const TqxToolbarFrameInfo &AInfo,
                                      Integer AMarkState) const override;
    HBRUSH GetBarBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetToolbarBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetQuickCustomizationBrush(TCustomqxBarControl *ABarWindow) const override;
    void DrawQuickCustSelection(TCustomqxBarControl *ABarWindow,
                                HDC DC,
                                bool ASelected,
                                const TRect &ACheckRect,
                                const TRect &AItemRect) const override;
    HBRUSH GetSubMenuBrush(const TqxSubMenuPaintInfo &AMenu) const override;
    HBRUSH GetDropDownPartBrush(const TqxBarItemControlDrawParams &AParams) const override;
    TColor GetComboArrowColor(const TqxBarItemControlDrawParams &AParams) const override;
    HBRUSH GetComboButtonBrush(const TqxBarItemControlDrawParams &AParams) const override;
    void DrawComboButtonFace(const TqxBarItemControlDrawParams &AParams,
                             const TRect &ARect,
                             HBRUSH ABrush) const override;
    void DrawEditBoxFrame(const TqxBarItemControlDrawParams &AParams, TRect &ARect) const override;
    HBRUSH GetLightBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetSelectedBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetHighlightBrush(TCustomqxBarControl *ABarWindow) const override;

    // Drawing.
    using TqxBarPainter::FillSubMenuBackground;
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
    /// An in-place sub item takes the selected look only where the flat disabled text is used
    /// (not on a white button face).
    bool IsInPlaceSubItemSelected(const TqxBarItemControlDrawParams &AParams) const override
    {
        return TqxBarPainter::IsInPlaceSubItemSelected(AParams) && UsesFlatDisabledText();
    }
    bool IsInPlaceSubItemFlat(const TqxBarItemControlDrawParams &AParams) const override
    {
        return !IsInPlaceSubItemSelected(AParams) || IsButtonFaceWhite();
    }
    void FrameSelectedRect(HDC DC, const TRect &ARect) const override;
    /// The item's own brush (the window's bar brush) unless its state picks a flat brush;
    /// APlain is set for a static item's glyph.
    HBRUSH GetGlyphBackgroundBrush(TqxBarItemControl *AControl,
                                   Integer APaintKind,
                                   const TqxGlyphState &AState) const override;
    /// A control that is disabled draws its sign in the shadow colour, one row lower.
    void DrawCheckSign(TqxBarItemControl *AControl,
                       HDC DC,
                       Integer X,
                       Integer Y,
                       Integer ASizeKind) const override;
    void DrawGlyphFrame(TqxBarItemControl *AControl,
                        HDC DC,
                        HBRUSH ABrush,
                        bool AHasMargin,
                        const TRect &ARect,
                        Integer APaintKind,
                        const TqxGlyphState &AState) const override;
    /// The glyph column in the flat band beside the text area in the menu's window colour.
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
    void DrawFloatingBorder(const TqxToolbarFrameInfo &AWindow,
                            HDC DC,
                            HBRUSH ABrush,
                            TRect &AClientRect,
                            const TRect &AWindowRect) const override;
    void DrawMarkBackground(const TqxToolbarFrameInfo &AWindow,
                            HDC DC,
                            HBRUSH ABrush,
                            const TRect &AMarkRect) const override;
    void
    DrawSubMenuBorder(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const override;
    void DrawSubMenuClientBorder(const TqxSubMenuPaintInfo &AMenu,
                                 HDC DC,
                                 HBRUSH ABrush,
                                 const TRect &ARect) const override;
    void
    DrawDetachCaption(const TqxSubMenuPaintInfo &AMenu, HDC DC, const TRect &ARect) const override;
    void DrawSeparatorLine(TCanvas *ACanvas, const TRect &ARect) const override;
    /// In a menu one more than the plain look's: where a group line starts.
    Integer GetMenuItemExtraWidth(TqxBarItemControl *AControl) const override;
    void DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                 TqxBarItemControl *AControl,
                                 const TRect &ARect,
                                 TCanvas *ACanvas) const override;
    void DrawExpandButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                    HDC DC,
                                    const TRect &ARect) const override;
    /// A cross two pixels thick in the state's glyph colour over the button's face.
    void
    DrawCloseButton(const TqxToolbarFrameInfo &AWindow, HDC DC, const TRect &ARect) const override;

    // The flat look's own operations (the Office 2003 look overrides them).
    virtual void DrawDropDownPartFrame(TqxBarItemControl *AControl,
                                       HDC DC,
                                       bool ADown,
                                       bool ASelected,
                                       Integer APaintKind,
                                       HBRUSH ABrush,
                                       const TRect &ARect) const;
    virtual HBRUSH GetFlatItemBrush(const TqxToolbarFrameInfo &AWindow) const;
    virtual HBRUSH GetFlatBorderBrush() const;
    /// Where the window opened from the pressed mark touches the mark drawn at AMarkRect, in
    /// the same coordinates; empty while no such window is open.
    static TRect MarkOwnerLinkRect(const TqxToolbarFrameInfo &AWindow, const TRect &AMarkRect);
    /// The owner frame with the inside filled with the window's background brush.
    virtual void DrawOwnerFramedRect(HDC DC,
                                     HBRUSH ABackground,
                                     const TqxBarItemControlDrawParams &AItem,
                                     const TRect &ARect) const;
    /// Frames an item whose child window is open on every side but the one it shares with
    /// the child window, so that both read as one shape.
    virtual void
    DrawOwnerFrame(HDC DC, const TqxBarItemControlDrawParams &AItem, const TRect &ARect) const;
    virtual void
    DrawOwnerBorder(const TqxToolbarFrameInfo &AWindow, HDC DC, const TRect &ARect) const;
    virtual void DrawOwnerLink(HDC DC,
                               const TqxBarItemControlDrawParams &AItem,
                               const TRect &ALinkRect,
                               const TRect &AItemRect) const;
    virtual TColor GetMenuSeparatorColor() const;

    /// The manager's flat bar brush (its border brush), or the button face (shadow) without one.
    static HBRUSH FlatBarBrush(TqxBarManager *AManager);
    static HBRUSH FlatBarBorderBrush(TqxBarManager *AManager);

    /// The control's draw params; a control without them reads as an item in its plain state.
    static const TqxBarItemControlDrawParams &ParamsOf(TqxBarItemControl *AControl);
    /// The bar window an item's draw params paint for.
    static TCustomqxBarControl *ParamsWindow(const TqxBarItemControlDrawParams &AParams);
    /// Whether the params are an edit's that frames its whole item rather than its box.
    static bool FramesWholeItem(const TqxBarItemControlDrawParams &AParams);

    // Item parts, metrics and the floating caption's menu button (flat_items.cpp).
    void GetFloatingCaptionTextLeft(const TqxToolbarFrameInfo &AInfo,
                                    Integer &AX,
                                    TRect &ATextArea) const override;
    Integer GetMarkGlyphColor(const TqxToolbarFrameInfo &AInfo) const override;
    /// Menus show no line between the scroll buttons and the items.
    void DrawScrollButtonSeparator(const TqxSubMenuPaintInfo &AMenu,
                                   TCanvas *ACanvas,
                                   bool AIsBottom) const override;
    /// The plain arrow in one colour: no embossed copy when disabled.
    void DrawSpinArrow(const TqxBarItemControlDrawParams &AParams,
                       TSize AArrowSize,
                       TPoint APosition,
                       Integer AButtonIndex) const override;
    /// The small-button face of DrawEditFrame under the arrow.
    void DrawSpinButton(const TqxBarItemControlDrawParams &AParams,
                        const TqxBarSpinEditDrawParams &ASpin,
                        const TRect &AButtonRect,
                        Integer AButtonIndex) const override;
    /// The upper button reaches a pixel into the lower: their frames share one line.
    void CalcSpinEditParts(const TqxBarItemControlDrawParams &AParams,
                           TRect *AParts,
                           const TRect &AItemRect,
                           Integer AEditWidth) const override;
    Integer GetSubItemArrowWidth(TqxBarItemControl *AControl) const override;
    void DrawSunkenEdge(HDC DC, TRect &ARect) const override;
    /// Hot and checked glyphs fill their background also while not pressed.
    bool FillsGlyphBackgroundWithBrush(TqxBarItemControl *AControl,
                                       const TqxGlyphState &AState) const override;
    /// The arrow part of a split button is framed like the button beside it.
    void DrawButtonArrowBackground(const TqxBarItemControlDrawParams &AParams,
                                   const TRect &ARect,
                                   HBRUSH ABrush) const override;
    void CalcQuickCustCheckRect(TqxBarItemControl *AControl,
                                HDC DC,
                                bool ASelected,
                                Integer &ARight,
                                TRect &ARect) const override;
    void DrawCaptionMenuButton(const TqxToolbarFrameInfo &AInfo,
                               HDC DC,
                               const TRect &ARect) const override;
    TRect GetMenuItemIconRect(const TRect &AItemRect, Integer AIconAreaSize) const override;
    TRect GetMenuItemTextRect(const TqxBarItemControlDrawParams &AParams,
                              const TRect &AItemRect) const override;
    TRect GetBeginGroupSeparatorRect(const TqxSubMenuPaintInfo &AMenu,
                                     TqxBarItemControl *AControl,
                                     const TRect &AItemRect) const override;
    Integer GetSubMenuTextHeight(TCanvas *ACanvas) const override;
    Integer GetContainerItemExtraWidth() const override { return 9; }
    /// A one-pixel ring in the flat border colour in place of the 3-D edges.
    void DrawStaticBorder(const TqxBarItemControlDrawParams &AParams,
                          const TqxBarStaticLikeControlDrawParams &AStatic,
                          TRect &ARect) const override;

    // Edit parts (flat_edits.cpp).
    /// The selection's one-pixel frame is kept out of what is drawn after it.
    void DrawEditSelection(const TqxBarItemControlDrawParams &AParams,
                           const TRect &ARect) const override;
    bool IsEditIconHighlighted(const TqxBarItemControlDrawParams &AParams) const override;
    Integer GetMenuEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const override;
    Integer GetToolbarEditCaptionIndent(const TqxBarItemControlDrawParams &AParams) const override
    {
        Q_UNUSED(AParams)
        return 6;
    }
    Integer GetEditCaptionGap() const override { return 5; }
    TRect GetMenuEditMargins(const TqxBarItemControlDrawParams &AParams) const override
    {
        Q_UNUSED(AParams)
        return TRect{7, 0, 0, 0};
    }
    /// The highlight while drawn selected in a menu, else the window's background.
    HBRUSH GetEditBrush(TqxBarItemControl *AControl) const override;
    /// The system's flat caption glyph over the look's hot, pressed or plain background.
    void DrawMDIButton(TCustomqxBarControl *ABarWindow,
                       HDC DC,
                       Integer AButton,
                       Integer AState,
                       const TRect &ARect) const override;
    bool IsEditHot(TqxBarItemControl *AControl) const override;
    void DrawListEntry(TqxBarCustomCombo *AItem,
                       TCanvas *ACanvas,
                       const TRect &ARect,
                       Integer AIndex,
                       Integer ATopOffset) const override;
    bool IsDropDownHot(bool APressed, bool ASelected) const override
    {
        return APressed && ASelected;
    }

    /// A Today or Clear button: framed, the same pressed or not (date_navigator_button.cpp).
    void DrawDateNavigatorButton(TObject *AItem,
                                 HDC DC,
                                 bool APushed,
                                 const QString &AText,
                                 const TRect &ARect) const override;
    /// The frame of sizable drop-down windows with a shaded border (drop_down_frame.cpp).
    void DrawDropDownFrame(HWND AWindow,
                           bool AAllowResizing,
                           Integer AGripCorner,
                           TRect &AGripRect,
                           TRect &ACloseButtonRect,
                           bool ACloseButtonTracking,
                           bool AMouseAboveCloseButton) const override;
};

/// The flat painter shared by the looks that draw parts through it (made on first use; null
/// after the bar library has ended).
TqxBarFlatPainter *GetSharedFlatPainter();
void FreeSharedFlatPainter();
