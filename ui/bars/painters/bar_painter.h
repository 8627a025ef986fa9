#pragma once

// The drawing strategy of the command bars: every size that decides a bar window's layout and
// every pixel it puts on the screen come from its painter. A painter holds no state, so two
// painters of one class behave alike. The base class answers the plain look's metrics; the five
// looks derive from it.

#include "platform/fw/classes.h"
#include "platform/fw/graphics/canvas.h"
#include "ui/common/painters/painter.h"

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

    // --- Menu windows: scroll buttons, the expand button, the border and the item metrics. ---
    /// Whether scroll buttons take room of their own (else they cover the first and last rows).
    virtual bool HasSeparateScrollButtons() const { return false; }
    /// The height of the expand button row and the width of a menu's sub-menu arrows.
    virtual void
    CalcMenuItemMetrics(Integer ATextSize, Integer &AMarkSize, Integer &AMenuArrowWidth) const
    {
        AMarkSize = ATextSize / 2 + 3;
        AMenuArrowWidth = GetSubMenuArrowWidth(ATextSize);
    }
    virtual void DrawScrollButton(TCustomqxBarControl *ABarControl,
                                  TCanvas *ACanvas,
                                  const TRect &ARect,
                                  bool ATop,
                                  bool AHot) const
    {
        Q_UNUSED(ABarControl)
        Q_UNUSED(ATop)
        ACanvas->Brush()->SetColor(AHot ? clBtnHighlight : clBtnFace);
        ACanvas->FillRect(ARect);
    }
    virtual void DrawExpandButton(TCustomqxBarControl *ABarControl,
                                  TCanvas *ACanvas,
                                  const TRect &ARect,
                                  bool ASelected) const
    {
        Q_UNUSED(ABarControl)
        ACanvas->Brush()->SetColor(ASelected ? clBtnHighlight : clBtnFace);
        ACanvas->FillRect(ARect);
    }
    virtual void
    DrawSubMenuBorder(TCustomqxBarControl *ABarControl, TCanvas *ACanvas, const TRect &ARect) const
    {
        Q_UNUSED(ABarControl)
        ACanvas->Brush()->SetColor(clBtnShadow);
        ACanvas->FrameRect(ARect);
    }
    // --- end of the menu window operations ---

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

class TqxBarFlatPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarFlatPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
    bool IsFlat() const override { return true; }
    bool AllowsQuickCustomizing() const override { return true; }
    bool NeedsOwnerFrame() const override { return true; }
    bool NeedsOwnerLink() const override { return true; }
    bool AlignQuickBarLeft() const override { return true; }
};

class TqxBarOffice11Painter : public TqxBarFlatPainter
{
    FW_CLASS(TqxBarOffice11Painter, TqxBarFlatPainter)

public:
    using TqxBarFlatPainter::TqxBarFlatPainter;
};

class TqxBarXPPainter : public TqxBarPainter
{
    FW_CLASS(TqxBarXPPainter, TqxBarPainter)

public:
    using TqxBarPainter::TqxBarPainter;
    bool AllowsQuickCustomizing() const override { return true; }
    bool AlignQuickBarLeft() const override { return true; }
};

/// The flat painter shared by the looks that draw parts through it (made on first use; null
/// after the bar library has ended).
TqxBarFlatPainter *GetSharedFlatPainter();
void FreeSharedFlatPainter();
