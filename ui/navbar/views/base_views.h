#pragma once

// Views 0 and 1: group captions stacked as buttons with exactly one group open (the bar's
// active group), which takes all the height the other captions leave and shows its links, with
// scroll buttons when they do not fit. View 1 differs only in its flat caption buttons.

#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/painters/element_painters.h"
#include "ui/navbar/viewinfo/view_info.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarBaseViewInfo : public TqxNavBarViewInfo
{
public:
    using TqxNavBarViewInfo::TqxNavBarViewInfo;

    bool IsGroupExpanded(TqxNavBarGroup *AGroup) const override;
    void ExpandGroup(TqxNavBarGroup *AGroup) override;
    /// Makes the group the active one (the view shows the active group's links alone).
    void
    MakeGroupVisible(TqxNavBarGroup *AGroup, bool AExpand = true, bool AAtTop = false) override;
    void MakeLinkVisible(TqxNavBarItemLink *ALink, bool AAtTop = false) override;
    /// Stretches the open group over the free height (never below its minimum).
    void UpdateScrollBar() override;
    virtual Integer GetActiveGroupMinHeight() const;

protected:
    /// What the side-bar views' default styles differ in.
    struct TSideBarStyleColors
    {
        TColor Background;
        TColor GroupBackground;
        TColor GroupHeader;
        TColor GroupHeaderText;
        bool CenteredGroupHeader;
    };
    /// The side-bar views' style switch: backgrounds, group header and items from AColors, the
    /// other styles from the base view.
    void AssignSideBarStyle(TqxNavBarDefaultStyle *AStyle, const TSideBarStyleColors &AColors);
};

/// The side-bar views' controller: the base behaviour.
class TqxNavBarNavigationBarController : public TqxNavBarController
{
public:
    using TqxNavBarController::TqxNavBarController;
};

class TqxNavBarBaseSelectionPainter : public TqxNavBarCustomSelectionPainter
{
protected:
    TColors GetSelectionColors(TqxNavBarObjectStates AState, TColor ABackColor) const override;
};

/// A button drawn as its background under a two-level frame whose colours the view picks by the
/// button's state, with a black line along the bottom of the active group's button where the view
/// draws one.
class TqxNavBarFramedButtonPainter : public TqxNavBarCustomButtonPainter
{
public:
    /// The frame's colours; clNone leaves that edge out.
    struct TFrame
    {
        TColor OuterLeftTop = clNone;
        TColor OuterRightBottom = clNone;
        TColor InnerLeftTop = clNone;
        TColor InnerRightBottom = clNone;
    };

protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
    virtual TFrame GetFrame(TColor AColor, TqxNavBarObjectStates AState) const = 0;
    virtual bool DrawsActiveLine() const { return true; }
};

class TqxNavBarBaseButtonPainter : public TqxNavBarFramedButtonPainter
{
protected:
    TFrame GetFrame(TColor AColor, TqxNavBarObjectStates AState) const override;
};

class TqxNavBarFlatButtonPainter : public TqxNavBarFramedButtonPainter
{
protected:
    TFrame GetFrame(TColor AColor, TqxNavBarObjectStates AState) const override;
};

class TqxNavBarBaseScrollButtonsPainter : public TqxNavBarCustomScrollButtonsPainter
{
protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarCustomButtonPainter &AButtonPainter,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState,
                      bool ATop) const override;
};

/// The corners of the scroll button's triangle: tip, then the two base corners.
std::array<TPoint, 3> ScrollButtonTriangle(const TRect &R, bool ATop);

class TqxNavBarBasePainter
    : public TqxNavBarViewPainter<TqxNavBarElementPainter,
                                  TqxNavBarBaseViewInfo,
                                  void,
                                  void,
                                  TqxNavBarNavigationBarController>
{
    FW_CLASS(TqxNavBarBasePainter, TqxNavBarElementPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
    const TqxNavBarCustomScrollButtonsPainter &GetScrollButtonsPainter() const override;
};

class TqxNavBarFlatPainter : public TqxNavBarBasePainter
{
    FW_CLASS(TqxNavBarFlatPainter, TqxNavBarBasePainter)

public:
    using TqxNavBarBasePainter::TqxNavBarBasePainter;
    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
};

/// Registers views 0 and 1 (program start) and removes them (program end).
void RegisterBaseViews();
void UnregisterBaseViews();
