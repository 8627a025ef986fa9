#pragma once

// View 16: the explorer bar in the Office 2003 navigation-pane look. Groups sit flush against
// each other and the bar's edges without a frame, default-coloured captions are vertical
// gradients of the scheme's button colours, the sign is a bare double chevron and a link answers
// anywhere on its row. A bar of this view in a group control lent to a collapsed pane's popup
// draws the popup's size grip over its corner and sizes the popup when pressed there.

#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/popup_grip_controller.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarOffice11ExplorerBarViewInfo : public TqxNavBarExplorerBarViewInfo
{
public:
    using TqxNavBarExplorerBarViewInfo::TqxNavBarExplorerBarViewInfo;
    ~TqxNavBarOffice11ExplorerBarViewInfo() override;

    /// Holds the navigation-pane bitmaps (the splitter's grip) while the view lives.
    void CreateViewResources() override;
    TRect GetGroupBorderOffsets() const override { return {}; }
    Integer GetGroupCaptionHeightAddon() const override { return 6; }
    Integer GetGroupCaptionImageIndent() const override { return 2; }
    Integer GetDefaultSpaceBetweenGroups() const override { return 0; }
    TPoint GetGroupsOrigin() const override { return {0, 0}; }
    bool IsWholeLinkHitArea() const override { return true; }
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;

private:
    bool FHoldsNavPaneBitmaps = false;
};

class TqxNavBarOffice11ExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    /// A caption whose colour 1 or 2 is clNone takes the scheme's opaque vertical button
    /// gradient (both colours, whatever the state); assigned colours are kept as they are.
    TqxNavBarStyleValues GetCaptionValues() const override;
    /// The scheme's navigation-pane border colour.
    TColor GetBorderColor() const override;
};

/// The explorer bar's chevrons without the raised edge behind a hot sign.
class TqxNavBarOffice11ExplorerBarSignPainter : public TqxNavBarExplorerBarSignPainter
{
public:
    static const TqxNavBarOffice11ExplorerBarSignPainter &Instance();

protected:
    void DrawSignBackground(TqcCanvas *, const TRect &, TqxNavBarObjectStates) const override {}
};

/// The explorer bar's mouse handling, except over the size grip of the popup the bar is shown
/// in, where the pointer sizes the popup.
class TqxNavBarOffice11ExplorerBarController
    : public TqxNavBarPopupGripController<TqxNavBarExplorerBarController>
{
public:
    using TqxNavBarPopupGripController::TqxNavBarPopupGripController;

protected:
    TRect PopupSizeGripRect() override;
    bool BeginPopupSizing(TPoint P) override;
};

class TqxNavBarOffice11ExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarExplorerBarPainter,
                                  TqxNavBarOffice11ExplorerBarViewInfo,
                                  TqxNavBarOffice11ExplorerBarGroupViewInfo,
                                  void,
                                  TqxNavBarOffice11ExplorerBarController>
{
    FW_CLASS(TqxNavBarOffice11ExplorerBarPainter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomSignPainter &GetSignPainter() const override;
    /// The explorer bar, then the popup's size grip when the bar is shown in one.
    void DrawNavBarControl() override;
    /// The strip in the caption's button colours with the grip bitmap centred on it.
    void DrawGroupControlSplitter(TqxNavBarExplorerBarGroupViewInfo *AGroupInfo) override;
};
