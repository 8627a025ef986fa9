#pragma once

// Views 8 and 9: every visible group as a separate panel (a caption with the group image and an
// expand/collapse sign, then the links), groups expanded and collapsed one by one, a gap between
// the panels, top-aligned groups stacked from the top and bottom-aligned ones pushed down to the
// bottom edge while there is room, and one vertical scroll bar over the whole content. View 9
// differs only in its ultra-flat link selection.

#include "ui/navbar/controller/nav_bar_controller.h"
#include "ui/navbar/views/view_element_painters.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarExplorerBarGroupViewInfo;

class TqxNavBarExplorerBarViewInfo : public TqxNavBarViewInfo
{
public:
    using TqxNavBarViewInfo::TqxNavBarViewInfo;

    TRect GetGroupBorderOffsets() const override { return {1, 1, 1, 1}; }
    Integer GetGroupCaptionHeightAddon() const override { return 12; }
    Integer GetDefaultSpaceBetweenGroups() const override { return ScaleValue(15); }
    TSize GetGroupCaptionSignSize() const override { return {18, 18}; }
    TPoint GetGroupsOrigin() const override { return {ScaleValue(12), ScaleValue(12)}; }
    TRect GetLinkEdges() const override;
    bool HighlightsActiveGroup() const override { return false; }
    bool SupportsSpecialGroup() const override { return true; }
    bool ShowsGroupCaptionImage() const override { return true; }
    bool ShowsGroupCaptionSign() const override { return true; }
    bool AllowsIconView() const override { return false; }
    bool CanHideGroupCaption() const override { return true; }
    bool AreGroupLinksVisible(TqxNavBarGroup *AGroup) const override;
    bool IsGroupExpanded(TqxNavBarGroup *AGroup) const override;
    void ExpandGroup(TqxNavBarGroup *AGroup) override;
    void CollapseGroup(TqxNavBarGroup *AGroup) override;
    void MakeLinkVisible(TqxNavBarItemLink *ALink, bool AAtTop = false) override;
    void
    MakeGroupVisible(TqxNavBarGroup *AGroup, bool AExpand = true, bool AAtTop = false) override;
    /// Top-aligned groups first, then bottom-aligned ones, each run in collection order.
    void CreateGroupViewInfos() override;
    /// Stacks the groups, then pushes the bottom run down by the free height.
    void CalculateGroupBounds(Integer X, Integer Y) override;
    void UpdateScrollBar() override { CalculateScrollBar(); }
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;

    /// The link edges before scaling: left 13, top 4, right 7, bottom 4.
    virtual TRect GetBaseLinkEdges() const { return {13, 4, 7, 4}; }
    /// The display index of the first group whose splitter holds the point, or -1.
    Integer GetSplitterIndexAtPos(TPoint P) const;
    TqxNavBarExplorerBarGroupViewInfo *GetSplitterGroupAtPos(TPoint P) const;
    /// Shows the scroll bar while the content is taller than the client area and moves the
    /// groups by its position; a change of its visibility lays the bar out again.
    virtual void CalculateScrollBar();
    /// Scrolls the group the bar expanded last into view and forgets it.
    void ScrollToPendingGroup();

private:
    friend class TqxNavBarExplorerBarController;
    /// Moves the content so that the scroll position changes by ADelta, and redraws.
    void ScrollBy(Integer ADelta);
    /// Guards the second layout pass a shown or hidden scroll bar asks for.
    bool FRelayout = false;
};

class TqxNavBarExplorerBarGroupViewInfo : public TqxNavBarGroupViewInfo
{
public:
    using TqxNavBarGroupViewInfo::TqxNavBarGroupViewInfo;

    void OffsetBy(Integer DX, Integer DY) override;

    /// The splitter under a resizable hosted control; empty for a group without one.
    TRect SplitterRect;
    /// The group belongs to the run pushed down to the bottom edge.
    bool PlacedAtBottom = false;
    /// The group takes the remaining height.
    bool UsesRestSpace = false;

    /// The height of the strip the user drags to resize the hosted control.
    virtual Integer GetControlSplitterHeight() const { return 3; }
    /// A resizable, expanded group showing its control gets a splitter, unless it takes the
    /// rest height anyway.
    bool HasControlSplitter() const;
};

class TqxNavBarExplorerBarLinkViewInfo : public TqxNavBarLinkViewInfo
{
public:
    using TqxNavBarLinkViewInfo::TqxNavBarLinkViewInfo;
    TColor GetSeparatorColor() const override { return GroupInfo()->GetBorderColor(); }
};

/// Adds the splitters of resizable hosted controls (part 3, minor index the group's display
/// index): the sizing cursor over them, and a drag that sets the control's height.
class TqxNavBarExplorerBarController : public TqxNavBarController
{
public:
    using TqxNavBarController::TqxNavBarController;
    ~TqxNavBarExplorerBarController() override;

    static constexpr Integer SplitterPart = 3;

    TqxNavBarPartCode HitTest(TPoint P) override;
    TCursor GetCursor() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, TPoint P) override;
    void MouseMove(TShiftState Shift, TPoint P) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, TPoint P) override;

    TPoint DragStartPoint{};
    Integer DragStartHeight = 0;

private:
    bool IsSplitterPressed() const { return PressedPart().MajorPartIndex == SplitterPart; }
    TqxNavBarExplorerBarGroupViewInfo *PressedSplitterGroup() const;
    /// Remembers the control's height and the point, and holds the mouse until the release.
    void BeginSplitterDrag(TPoint P);
    void DoSplitterDrag(TPoint P);
    void EndSplitterDrag();
    bool FCapturing = false;
};

/// A one-pixel frame round an expanded group's client area; no top line under a caption.
class TqxNavBarExplorerBarBorderPainter : public TqxNavBarCustomGroupBorderPainter
{
public:
    static const TqxNavBarExplorerBarBorderPainter &Instance();

protected:
    void DoDrawBorder(TqcCanvas *ACanvas,
                      const TRect &R,
                      bool ACaptionVisible,
                      TColor AColor) const override;
};

/// Two chevrons pointing up (expanded) or down (collapsed), on a raised edge while hot.
class TqxNavBarExplorerBarSignPainter : public TqxNavBarCustomSignPainter
{
public:
    static const TqxNavBarExplorerBarSignPainter &Instance();

protected:
    void DoDrawSign(TqcCanvas *ACanvas,
                    const TRect &R,
                    TColor ASignColor,
                    TColor ACaptionColor,
                    TColor ACaptionColor2,
                    TqxNavBarObjectStates AState) const override;
    /// What lies behind the chevrons: a raised edge while the group is hot.
    virtual void
    DrawSignBackground(TqcCanvas *ACanvas, const TRect &R, TqxNavBarObjectStates AState) const;
};

class TqxNavBarExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarElementPainter,
                                  TqxNavBarExplorerBarViewInfo,
                                  TqxNavBarExplorerBarGroupViewInfo,
                                  TqxNavBarExplorerBarLinkViewInfo,
                                  TqxNavBarExplorerBarController>
{
    FW_CLASS(TqxNavBarExplorerBarPainter, TqxNavBarElementPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    virtual const TqxNavBarCustomGroupBorderPainter &GetGroupBorderPainter() const;
    virtual const TqxNavBarCustomSignPainter &GetSignPainter() const;

    void DrawGroup(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupBorder(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionImage(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionSign(TqxNavBarGroupViewInfo *AGroupInfo) override;
    /// The splitter under a resizable hosted control; nothing in this view.
    virtual void DrawGroupControlSplitter(TqxNavBarExplorerBarGroupViewInfo *) {}

protected:
    /// Fills the bar's client area with AValues over the bar's colour.
    void DrawPaneBackground(const TqxNavBarStyleValues &AValues);
};

class TqxNavBarUltraFlatExplorerBarPainter : public TqxNavBarExplorerBarPainter
{
    FW_CLASS(TqxNavBarUltraFlatExplorerBarPainter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarExplorerBarPainter::TqxNavBarExplorerBarPainter;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
};

/// The corners of the sign's first chevron, in drawing order: left end, tip, right end.
std::array<TPoint, 3> ExplorerBarChevron(const TRect &R, bool AExpanded);
