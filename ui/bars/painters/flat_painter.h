#pragma once

// The flat look: no raised or sunken edges, one-pixel highlight frames around hot items, fills
// from the manager's flat brushes, menus with a light glyph column and a thin border, and
// separators as single shadow lines. It is also the base of the Office 2003 look, which swaps
// most colours and adds gradients.

#include "ui/bars/painters/bar_painter.h"

class TqxBarFlatPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarFlatPainter, TqxBarPainter)

public:
    using TqxBarPainter::DrawBeginGroupSeparator;
    using TqxBarPainter::DrawGlyphFrame;
    using TqxBarPainter::DrawMenuItemBackground;
    using TqxBarPainter::GetGlyphBackgroundBrush;
    using TqxBarPainter::TqxBarPainter;

    bool IsFlat() const override { return true; }
    bool AllowsQuickCustomizing() const override { return true; }
    bool NeedsOwnerFrame() const override { return true; }
    bool NeedsOwnerLink() const override { return true; }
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
    Integer GetDetachCaptionInset() const override { return 2; }
    Integer GetCheckSignSize(Integer AMarkSize) const override;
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
    HBRUSH GetLightBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetSelectedBrush(TCustomqxBarControl *ABarWindow) const override;
    HBRUSH GetHighlightBrush(TCustomqxBarControl *ABarWindow) const override;

    // Drawing.
    using TqxBarPainter::DrawBarBackground;
    using TqxBarPainter::FillSubMenuBackground;
    void DrawBarBackground(const TqxBarBackgroundInfo &AInfo,
                           HDC DC,
                           TColor AColor,
                           HBRUSH ABrush,
                           const TRect &AOriginRect,
                           const TRect &ARect) const override;
    void FillSubMenuBackground(const TqxSubMenuPaintInfo &AMenu,
                               TCanvas *ACanvas,
                               TColor AColor,
                               HBRUSH ABrush,
                               const TRect &ARect) const override;
    void FrameSelectedRect(HDC DC, const TRect &ARect) const override;
    HBRUSH GetGlyphBackgroundBrush(const TqxBarItemPaintState &AItem,
                                   HBRUSH AOwnBrush,
                                   bool APlain) const override;
    /// A control that is disabled draws its sign in the shadow colour, one row lower.
    void DrawCheckSign(TqxBarItemControl *AControl,
                       HDC DC,
                       Integer X,
                       Integer Y,
                       Integer ASizeKind) const override;
    void DrawGlyphFrame(HDC DC,
                        HBRUSH ABrush,
                        bool AHasMargin,
                        const TRect &ARect,
                        const TqxBarItemPaintState &AItem) const override;
    void DrawMenuItemBackground(HDC DC,
                                const TRect &AItemRect,
                                Integer AIconAreaSize,
                                HBRUSH AItemBrush,
                                const TqxBarItemPaintState &AItem) const override;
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
    void DrawBeginGroupSeparator(const TqxSubMenuPaintInfo &AMenu,
                                 HDC DC,
                                 const TRect &ARect,
                                 Integer ATextLeft,
                                 bool ANonRecent,
                                 bool AStartsRecentGroup) const override;
    void DrawExpandButtonBackground(const TqxSubMenuPaintInfo &AMenu,
                                    HDC DC,
                                    const TRect &ARect) const override;
    /// A cross two pixels thick in the state's glyph colour over the button's face.
    void
    DrawCloseButton(const TqxToolbarFrameInfo &AWindow, HDC DC, const TRect &ARect) const override;

    // The flat look's own operations (the Office 2003 look overrides them).
    virtual void DrawDropDownPartFrame(HDC DC,
                                       bool ADown,
                                       bool ASelected,
                                       Integer APaintKind,
                                       HBRUSH ABrush,
                                       const TRect &ARect) const;
    virtual HBRUSH GetFlatItemBrush(const TqxToolbarFrameInfo &AWindow) const;
    virtual HBRUSH GetFlatBorderBrush() const;
    /// The owner frame with the inside filled with the window's background brush.
    virtual void DrawOwnerFramedRect(HDC DC,
                                     HBRUSH ABackground,
                                     const TqxBarItemPaintState &AItem,
                                     const TRect &ARect) const;
    /// Frames an item whose child window is open on every side but the one it shares with
    /// the child window, so that both read as one shape.
    virtual void
    DrawOwnerFrame(HDC DC, const TqxBarItemPaintState &AItem, const TRect &ARect) const;
    virtual void
    DrawOwnerBorder(const TqxToolbarFrameInfo &AWindow, HDC DC, const TRect &ARect) const;
    virtual void DrawOwnerLink(HDC DC,
                               const TqxBarItemPaintState &AItem,
                               const TRect &ALinkRect,
                               const TRect &AItemRect) const;
    virtual TColor GetMenuSeparatorColor() const;

    /// The manager's flat bar brush (its border brush), or the button face (shadow) without one.
    static HBRUSH FlatBarBrush(TqxBarManager *AManager);
    static HBRUSH FlatBarBorderBrush(TqxBarManager *AManager);

protected:
    /// The brush a window fills its client area with.
    HBRUSH GetBackgroundBrush(TCustomqxBarControl *ABarWindow) const
    {
        return GetToolbarBrush(ABarWindow);
    }
};
