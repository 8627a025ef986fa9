#pragma once

// The painters of the status bar: stateless objects chosen by the bar's paint style. Standard
// draws sunken three-dimensional panel edges, Flat one-pixel frames, Office 2003 a gradient with
// framed panels over it.

#include "ui/common/graphics/canvas.h"

class TqxCustomStatusBar;
class TqxStatusBarPanel;
class TqxStatusBarContainerPanelStyle;

enum TqxStatusBarPanelBevel : Byte { qxpbNone, qxpbLowered, qxpbRaised };

class TqxStatusBarPainter
{
public:
    virtual ~TqxStatusBarPainter() = default;

    /// Paints a container panel's control: the bar's background runs on into it.
    virtual void DrawContainerControl(const TqxStatusBarContainerPanelStyle *AStyle) const;
    /// Whether the last panel reaches under the size grip (its style then leaves the grip's
    /// room itself).
    virtual bool PanelsExtendUnderSizeGrip() const { return true; }
    /// A look may change the colour panel texts are written in.
    virtual void AdjustTextColor(const TqxCustomStatusBar *, TColor &) const {}
    /// Left, top, right and bottom insets of the panel area.
    virtual TRect GetBorderMargins(const TqxCustomStatusBar *ABar) const;
    /// Whether the grip is drawn (and kept out of the clip) before the panels.
    virtual bool PaintsSizeGripFirst() const { return true; }
    virtual TSize GetSizeGripSize() const { return TSize{16, 16}; }
    /// The strips right of and below the grip that are kept in the bar's colour.
    virtual TSize GetSizeGripFillSize() const { return TSize{12, 12}; }
    virtual Integer GetSeparatorBaseWidth() const { return 2; }
    virtual Integer GetSeparatorWidth(const TqxCustomStatusBar *) const
    {
        return GetSeparatorBaseWidth();
    }
    virtual Integer GetTopBorderHeight() const { return 2; }

    /// Paints the frame and background and shrinks R to the panel area.
    virtual void DrawBorder(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const;
    /// R as one lowered panel without content (a bar with no visible panel).
    virtual void DrawEmptyPanel(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect R) const;
    virtual void DrawPanel(const TqxCustomStatusBar *ABar,
                           const TqxStatusBarPanel *APanel,
                           TRect R,
                           TqcCanvas *ACanvas) const;
    /// Frames R as ABevel asks and shrinks R to the inside.
    virtual void DrawPanelBorder(const TqxCustomStatusBar *ABar,
                                 TqxStatusBarPanelBevel ABevel,
                                 TRect &R,
                                 TqcCanvas *ACanvas) const;
    virtual void
    DrawSeparator(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const;
    /// Draws the grip in the corner of R and excludes it from the clip.
    virtual void DrawSizeGrip(const TqxCustomStatusBar *ABar,
                              TqcCanvas *ACanvas,
                              bool AOverlapped,
                              const TRect &R) const;
    /// The strip above the panels.
    virtual void
    DrawTopBorder(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const;
    virtual void FillPanel(const TqxCustomStatusBar *ABar,
                           const TqxStatusBarPanel *APanel,
                           const TRect &R,
                           TqcCanvas *ACanvas) const;
    /// Lowered without a panel; none when the panel's style draws its own borders.
    static TqxStatusBarPanelBevel GetPanelBevel(const TqxStatusBarPanel *APanel);
    /// The panel style's colour; the bar's without a panel or style.
    static TColor GetPanelColor(const TqxCustomStatusBar *ABar, const TqxStatusBarPanel *APanel);
    /// Where a panel's text goes inside R.
    virtual TRect
    GetPanelTextRect(const TqxCustomStatusBar *, const TqxStatusBarPanel *, const TRect &R) const
    {
        return R;
    }

    /// The system's size-grip glyph over what R already shows: only the glyph's own pixels
    /// (those not of the button face) are copied.
    static void DrawStatusTransparentSizeGrip(HDC DC, const TRect &R);
    /// The panel's own drawing handler, when it has one; true when it drew everything.
    static bool
    DoDrawPanelEvent(const TqxStatusBarPanel *APanel, TqcCanvas *ACanvas, const TRect &R);
};

class TqxStatusBarStandardPainter : public TqxStatusBarPainter
{
public:
    void DrawPanelBorder(const TqxCustomStatusBar *ABar,
                         TqxStatusBarPanelBevel ABevel,
                         TRect &R,
                         TqcCanvas *ACanvas) const override;
    void DrawSeparator(const TqxCustomStatusBar *ABar,
                       TqcCanvas *ACanvas,
                       const TRect &R) const override;
    void FillPanel(const TqxCustomStatusBar *ABar,
                   const TqxStatusBarPanel *APanel,
                   const TRect &R,
                   TqcCanvas *ACanvas) const override;
};

class TqxStatusBarFlatPainter : public TqxStatusBarStandardPainter
{
public:
    void DrawPanelBorder(const TqxCustomStatusBar *ABar,
                         TqxStatusBarPanelBevel ABevel,
                         TRect &R,
                         TqcCanvas *ACanvas) const override;
};

class TqxStatusBarOffice11Painter : public TqxStatusBarPainter
{
public:
    TRect GetBorderMargins(const TqxCustomStatusBar *ABar) const override;
    void DrawBorder(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const override;
    void DrawPanelBorder(const TqxCustomStatusBar *ABar,
                         TqxStatusBarPanelBevel ABevel,
                         TRect &R,
                         TqcCanvas *ACanvas) const override;
    void DrawSizeGrip(const TqxCustomStatusBar *ABar,
                      TqcCanvas *ACanvas,
                      bool AOverlapped,
                      const TRect &R) const override;
    /// The frame colour of a panel: the gradient's second colour darkened by a tenth.
    static TColor PanelFrameColor();
};

/// The platform theme's status-bar parts: background, panes and gripper. Chosen only while the
/// theme can draw status bars.
class TqxStatusBarXPPainter : public TqxStatusBarPainter
{
public:
    TRect GetBorderMargins(const TqxCustomStatusBar *ABar) const override;
    TSize GetSizeGripSize() const override;
    Integer GetSeparatorBaseWidth() const override;
    void DrawBorder(const TqxCustomStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const override;
    void DrawSeparator(const TqxCustomStatusBar *ABar,
                       TqcCanvas *ACanvas,
                       const TRect &R) const override;
    void DrawSizeGrip(const TqxCustomStatusBar *ABar,
                      TqcCanvas *ACanvas,
                      bool AOverlapped,
                      const TRect &R) const override;
};
