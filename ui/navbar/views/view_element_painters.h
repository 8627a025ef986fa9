#pragma once

// Element painters several derived views share: the ultra-flat link selection (a highlight frame
// over a light blend of the system colours), and the group frame and caption sign bases of the
// views that show every group as a panel.

#include "ui/navbar/painters/element_painters.h"

class TqxNavBarUltraFlatSelectionPainter : public TqxNavBarCustomSelectionPainter
{
public:
    static const TqxNavBarUltraFlatSelectionPainter &Instance();

protected:
    TColors GetSelectionColors(TqxNavBarObjectStates AState, TColor ABackColor) const override;
    /// Pressed only while not selected: a selected link shows the lighter fill.
    bool IsPressedState(TqxNavBarObjectStates AState) const override
    {
        return (AState & sPressed) != 0 && (AState & sSelected) == 0;
    }
};

/// A style pair with either colour unassigned: the view's own colours stand in for both.
inline bool IsDefaultColored(const TqxNavBarStyleValues &AValues)
{
    return AValues.Color == clNone || AValues.Color2 == clNone;
}

/// The view's own opaque pair in place of the style's.
inline void SetOpaqueColors(TqxNavBarStyleValues &AValues,
                            TColor AColor1,
                            TColor AColor2,
                            TqxBarStyleGradientMode AMode)
{
    AValues.Color = AColor1;
    AValues.Color2 = AColor2;
    AValues.Alpha = 255;
    AValues.Alpha2 = 255;
    AValues.GradientMode = AMode;
}

/// A group's frame; draws nothing.
class TqxNavBarCustomGroupBorderPainter
{
public:
    virtual ~TqxNavBarCustomGroupBorderPainter() = default;
    void DrawBorder(TqcCanvas *ACanvas, const TRect &R, bool ACaptionVisible, TColor AColor) const
    {
        DoDrawBorder(ACanvas, R, ACaptionVisible, AColor);
    }

protected:
    virtual void DoDrawBorder(TqcCanvas *, const TRect &, bool, TColor) const {}
};

/// The expand/collapse sign of a group caption; draws nothing.
class TqxNavBarCustomSignPainter
{
public:
    virtual ~TqxNavBarCustomSignPainter() = default;
    void DrawSign(TqcCanvas *ACanvas,
                  const TRect &R,
                  TColor ASignColor,
                  TColor ACaptionColor,
                  TColor ACaptionColor2,
                  TqxNavBarObjectStates AState) const
    {
        DoDrawSign(ACanvas, R, ASignColor, ACaptionColor, ACaptionColor2, AState);
    }

protected:
    virtual void
    DoDrawSign(TqcCanvas *, const TRect &, TColor, TColor, TColor, TqxNavBarObjectStates) const
    {}
};
