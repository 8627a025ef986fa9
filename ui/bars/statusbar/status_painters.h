#pragma once

// The painters of the status bar: stateless objects chosen by the bar's paint style. Standard
// draws sunken three-dimensional panel edges, Flat one-pixel frames, Office 2003 a gradient with
// framed panels over it.

#include "ui/common/graphics/canvas.h"

class TqxStatusBar;
class TqxStatusBarPanel;

enum TqxStatusBarPanelBevel : Byte { qxpbNone, qxpbLowered, qxpbRaised };

class TqxStatusBarPainter
{
public:
    virtual ~TqxStatusBarPainter() = default;

    /// Left, top, right and bottom insets of the panel area.
    virtual TRect GetBorderMargins(const TqxStatusBar *ABar) const;
    virtual TSize GetSizeGripSize() const { return TSize{16, 16}; }
    virtual Integer GetSeparatorWidth() const { return 2; }
    virtual Integer GetTopBorderHeight() const { return 2; }

    /// Paints the frame and background and shrinks R to the panel area.
    virtual void DrawBorder(const TqxStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const;
    virtual void DrawPanelBorder(TqxStatusBarPanelBevel ABevel, TRect &R, TqcCanvas *ACanvas) const;
    virtual void DrawSeparator(const TqxStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const;
    /// Draws the grip in the corner of R and excludes it from the clip.
    virtual void DrawSizeGrip(const TqxStatusBar *ABar,
                              TqcCanvas *ACanvas,
                              bool AOverlapped,
                              const TRect &R) const;
    virtual void FillPanel(const TqxStatusBar *ABar,
                           const TqxStatusBarPanel *APanel,
                           const TRect &R,
                           TqcCanvas *ACanvas) const;
    void DrawEmptyPanel(const TqxStatusBar *ABar, TqcCanvas *ACanvas, TRect R) const;
    /// Lowered without a panel; none when the panel's style draws its own borders.
    static TqxStatusBarPanelBevel GetPanelBevel(const TqxStatusBarPanel *APanel);
    /// The panel style's colour; the bar's without a panel or style.
    static TColor GetPanelColor(const TqxStatusBar *ABar, const TqxStatusBarPanel *APanel);
    void DrawPanel(const TqxStatusBar *ABar,
                   const TqxStatusBarPanel *APanel,
                   TRect R,
                   TqcCanvas *ACanvas) const;
};

class TqxStatusBarStandardPainter : public TqxStatusBarPainter
{
public:
    void
    DrawPanelBorder(TqxStatusBarPanelBevel ABevel, TRect &R, TqcCanvas *ACanvas) const override;
    void DrawSeparator(const TqxStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const override;
    void FillPanel(const TqxStatusBar *ABar,
                   const TqxStatusBarPanel *APanel,
                   const TRect &R,
                   TqcCanvas *ACanvas) const override;
};

class TqxStatusBarFlatPainter : public TqxStatusBarStandardPainter
{
public:
    void
    DrawPanelBorder(TqxStatusBarPanelBevel ABevel, TRect &R, TqcCanvas *ACanvas) const override;
};

class TqxStatusBarOffice11Painter : public TqxStatusBarPainter
{
public:
    TRect GetBorderMargins(const TqxStatusBar *ABar) const override;
    void DrawBorder(const TqxStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const override;
    void
    DrawPanelBorder(TqxStatusBarPanelBevel ABevel, TRect &R, TqcCanvas *ACanvas) const override;
    void DrawSizeGrip(const TqxStatusBar *ABar,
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
    TRect GetBorderMargins(const TqxStatusBar *ABar) const override;
    TSize GetSizeGripSize() const override;
    Integer GetSeparatorWidth() const override;
    void DrawBorder(const TqxStatusBar *ABar, TqcCanvas *ACanvas, TRect &R) const override;
    void DrawSeparator(const TqxStatusBar *ABar, TqcCanvas *ACanvas, const TRect &R) const override;
    void DrawSizeGrip(const TqxStatusBar *ABar,
                      TqcCanvas *ACanvas,
                      bool AOverlapped,
                      const TRect &R) const override;
};
