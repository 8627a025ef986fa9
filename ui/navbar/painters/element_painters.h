#pragma once

// Element painters: the single drawing steps a view is made of (backgrounds and gradients,
// caption buttons, link selection, scroll buttons, hints, drop marks). They hold no state; a
// view picks the ones it wants through the element painter's factory operations, and each
// painter is one shared instance that a view's own painter may derive from.

#include "platform/win/types.h"
#include "ui/navbar/model/nav_bar_types.h"
#include "ui/navbar/painters/graphics_helpers.h"
#include "ui/navbar/painters/nav_bar_painter.h"
#include "ui/navbar/styles/nav_bar_styles.h"
#include "ui/navbar/viewinfo/view_info.h"

#include <array>

class TqcCanvas;
class TCustomImageList;
class TGraphic;

/// Tiles the style's picture (or erases), then fills with colour 1 when both colours and alphas
/// are equal and opaque, else draws a gradient over it.
class TqxNavBarCustomBackgroundPainter
{
public:
    virtual ~TqxNavBarCustomBackgroundPainter() = default;
    void DrawBackground(TqcCanvas *ACanvas,
                        const TRect &R,
                        bool AEraseBackground,
                        TColor AEraseColor,
                        const TqxNavBarStyleValues &AValues) const;
    static const TqxNavBarCustomBackgroundPainter &Instance();
    static void TilePicture(TqcCanvas *ACanvas, const TRect &R, TGraphic *APicture);

protected:
    virtual void DoDrawBackground(TqcCanvas *ACanvas,
                                  const TRect &R,
                                  bool AEraseBackground,
                                  TColor AEraseColor,
                                  const TqxNavBarStyleValues &AValues) const;
};

/// The gradient fill: with the alpha-blending library an ARGB linear gradient, without it a
/// grid of at most 256 x 256 flat cells.
void FillNavBarGradient(TqcCanvas *ACanvas, const TRect &R, const TqxNavBarStyleValues &AValues);
/// The cell gradient's channel value of cell I of N cells (N = 1 gives the first colour).
Integer GradientChannel(Integer A, Integer B, Integer I, Integer N);
void FillCellGradient(TqcCanvas *ACanvas,
                      const TRect &R,
                      TColor AColor1,
                      TColor AColor2,
                      TqxBarStyleGradientMode AMode);

class TqxNavBarCustomButtonPainter
{
public:
    virtual ~TqxNavBarCustomButtonPainter() = default;
    void DrawButton(TqcCanvas *ACanvas,
                    const TRect &R,
                    const TqxNavBarStyleValues &AValues,
                    TColor ABorderColor,
                    TqxNavBarObjectStates AState) const
    {
        DoDrawButton(ACanvas, R, AValues, ABorderColor, AState);
    }

protected:
    virtual void DoDrawButton(TqcCanvas *ACanvas,
                              const TRect &R,
                              const TqxNavBarStyleValues &AValues,
                              TColor ABorderColor,
                              TqxNavBarObjectStates AState) const;
};

class TqxNavBarCustomSelectionPainter
{
public:
    struct TColors
    {
        TColor Fill = clNone;
        TColor OuterLeftTop = clNone;
        TColor OuterRightBottom = clNone;
        TColor InnerLeftTop = clNone;
        TColor InnerRightBottom = clNone;
    };
    virtual ~TqxNavBarCustomSelectionPainter() = default;
    void DrawSelection(TqcCanvas *ACanvas,
                       const TRect &R,
                       TColor ABackColor,
                       TqxNavBarObjectStates AState) const;

protected:
    virtual TColors GetSelectionColors(TqxNavBarObjectStates AState, TColor ABackColor) const;
    virtual bool IsPressedState(TqxNavBarObjectStates AState) const
    {
        return (AState & (sPressed | sSelected)) != 0;
    }
};

class TqxNavBarCustomScrollButtonsPainter
{
public:
    virtual ~TqxNavBarCustomScrollButtonsPainter() = default;
    void DrawTopButton(TqcCanvas *ACanvas,
                       const TRect &R,
                       const TqxNavBarCustomButtonPainter &AButtonPainter,
                       const TqxNavBarStyleValues &AValues,
                       TColor ABorderColor,
                       TqxNavBarObjectStates AState) const
    {
        DoDrawButton(ACanvas, R, AButtonPainter, AValues, ABorderColor, AState, true);
    }
    void DrawBottomButton(TqcCanvas *ACanvas,
                          const TRect &R,
                          const TqxNavBarCustomButtonPainter &AButtonPainter,
                          const TqxNavBarStyleValues &AValues,
                          TColor ABorderColor,
                          TqxNavBarObjectStates AState) const
    {
        DoDrawButton(ACanvas, R, AButtonPainter, AValues, ABorderColor, AState, false);
    }

protected:
    virtual void DoDrawButton(TqcCanvas *,
                              const TRect &,
                              const TqxNavBarCustomButtonPainter &,
                              const TqxNavBarStyleValues &,
                              TColor,
                              TqxNavBarObjectStates,
                              bool /*ATop*/) const
    {}
};

/// A hint: the background with a raised edge, then the word-wrapped text; nothing without text.
class TqxNavBarCustomHintPainter
{
public:
    virtual ~TqxNavBarCustomHintPainter() = default;
    void DrawHint(TqcCanvas *ACanvas,
                  const TRect &R,
                  const QString &AText,
                  const TqxNavBarStyleValues &AValues,
                  TFont *AFont) const
    {
        DoDrawHint(ACanvas, R, AText, AValues, AFont);
    }
    static const TqxNavBarCustomHintPainter &Instance();

protected:
    virtual void DoDrawHint(TqcCanvas *ACanvas,
                            const TRect &R,
                            const QString &AText,
                            const TqxNavBarStyleValues &AValues,
                            TFont *AFont) const;
};

/// The mark over a group a dragged group would land on.
class TqxNavBarCustomDropTargetGroupPainter
{
public:
    virtual ~TqxNavBarCustomDropTargetGroupPainter() = default;
    void DrawMark(TqcCanvas *ACanvas, const TRect &R, const TqxNavBarStyleValues &AValues) const
    {
        DoDrawMark(ACanvas, R, AValues);
    }

protected:
    virtual void
    DoDrawMark(TqcCanvas *ACanvas, const TRect &R, const TqxNavBarStyleValues &AValues) const;
};

/// The eight points of the insertion mark between links: L1, L2, L3, L1, R1, R2, R3, R1.
using TqxNavBarDropMarkPoints = std::array<TPoint, 8>;

/// The insertion mark between two links (either may be missing); false when its ends would lie
/// outside the group's items area grown by 1.
bool CalcDropTargetLinkMark(const TqxNavBarGroupViewInfo *AGroup,
                            const TqxNavBarLinkViewInfo *ABefore,
                            const TqxNavBarLinkViewInfo *AAfter,
                            TqxNavBarDropMarkPoints &APoints);

class TqxNavBarCustomDropTargetLinkPainter
{
public:
    virtual ~TqxNavBarCustomDropTargetLinkPainter() = default;
    void DrawMark(TqcCanvas *ACanvas, const TqxNavBarDropMarkPoints &APoints, TColor AColor) const
    {
        DoDrawMark(ACanvas, APoints, AColor);
    }

protected:
    virtual void
    DoDrawMark(TqcCanvas *ACanvas, const TqxNavBarDropMarkPoints &APoints, TColor AColor) const;
};

/// Draws an image of the list when the list holds the index.
void DrawNavBarImage(
    TqcCanvas *ACanvas, TCustomImageList *AImages, Integer AIndex, const TRect &R, bool AEnabled);

/// The two-level frame: outer one-pixel frame, then one inside it; sides in clNone skipped.
void DrawTwoLevelFrame(TqcCanvas *ACanvas,
                       const TRect &R,
                       TColor AOuterLeftTop,
                       TColor AOuterRightBottom,
                       TColor AInnerLeftTop,
                       TColor AInnerRightBottom);

/// The painter of the views drawn from element painters.
class TqxNavBarElementPainter : public TqxNavBarPainter
{
    FW_CLASS(TqxNavBarElementPainter, TqxNavBarPainter)

public:
    using TqxNavBarPainter::TqxNavBarPainter;

    virtual const TqxNavBarCustomBackgroundPainter &GetBackgroundPainter() const;
    virtual const TqxNavBarCustomButtonPainter &GetButtonPainter() const;
    virtual const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const;
    virtual const TqxNavBarCustomScrollButtonsPainter &GetScrollButtonsPainter() const;
    virtual const TqxNavBarCustomDropTargetGroupPainter &GetDropTargetGroupPainter() const;
    virtual const TqxNavBarCustomDropTargetLinkPainter &GetDropTargetLinkPainter() const;

    /// The insertion mark between two links of a group, in the drop-target link colour.
    virtual void DrawDropTargetLinkMark(TqxNavBarGroupViewInfo *AGroupInfo,
                                        TqxNavBarLinkViewInfo *ABefore,
                                        TqxNavBarLinkViewInfo *AAfter);
    void DoDrawHint(TqcCanvas *ACanvas, const TRect &R) override;
    /// While a group is dragged: the mark over the caption of the group it would land on.
    void DrawDropTargetGroupSelection() override;
    /// While a link or item is dragged: the insertion mark where it would land.
    void DrawDropTargetLinkSelection() override;

    void DrawBackground() override;
    void DrawGroupBackground(TqxNavBarGroupViewInfo *AGroupInfo) override;
    /// The group-control style over the rectangle, as a group background.
    void DrawGroupControl(TqcCanvas *ACanvas,
                          const TRect &R,
                          TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawLinkImage(TqxNavBarLinkViewInfo *ALinkInfo) override;
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
    void DrawTopScrollButton() override;
    void DrawBottomScrollButton() override;
};
