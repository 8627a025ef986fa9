#pragma once

// View 5: the flat view shaped like a tool box. Only the active group is open, captions are low
// flat buttons with the scroll buttons at their right ends, links always use small images and
// answer anywhere on their row, and a link whose caption is cut off can show its full caption in
// a tip laid exactly over the link.

#include "ui/navbar/views/base_views.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarVSToolBoxViewInfo : public TqxNavBarBaseViewInfo
{
public:
    using TqxNavBarBaseViewInfo::TqxNavBarBaseViewInfo;

    Integer GetGroupCaptionHeightAddon() const override { return 4; }
    Integer GetDefaultSpaceBetweenGroups() const override { return 1; }
    Integer GetGroupLinksIndent() const override { return 2; }
    bool HasScrollButtonsInCaptions() const override { return true; }
    bool AllowsLargeLinkImages() const override { return false; }
    bool IsWholeLinkHitArea() const override { return true; }
    /// Lays out as the base view, then moves the shown scroll buttons into the captions.
    void UpdateScrollBar() override;
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;

    /// A square as high as the active group's caption, right of its shortened end.
    TRect GetTopScrollButtonRect() const;
    /// The same square in the next group's caption, or at the bottom of the open group when
    /// the active group is the last.
    TRect GetBottomScrollButtonRect() const;
};

class TqxNavBarVSToolBoxLinkViewInfo : public TqxNavBarLinkViewInfo
{
public:
    using TqxNavBarLinkViewInfo::TqxNavBarLinkViewInfo;
    /// The whole row, one pixel in from every side.
    TRect GetSelectionRect() const override;
};

class TqxNavBarVSToolBoxController : public TqxNavBarNavigationBarController
{
public:
    using TqxNavBarNavigationBarController::TqxNavBarNavigationBarController;

    /// The link's usual hint, or its caption when that is empty.
    QString GetLinkHintText(TqxNavBarItemLink *ALink) const override;
    /// The link's selection rectangle, widened to the measured text (plus 4) when the caption
    /// does not fit; the usual rectangle for a link that is not laid out.
    TRect GetLinkHintRect(TqxNavBarItemLink *ALink) const override;
    /// The usual link hint, its window placed from the bar's client origin, so that the tip
    /// lies exactly over the link.
    void CalcLinkHintInfo(THintInfo &AHintInfo, TqxNavBarLinkViewInfo *ALinkInfo) override;
};

class TqxNavBarVSToolBoxSelectionPainter : public TqxNavBarCustomSelectionPainter
{
protected:
    TColors GetSelectionColors(TqxNavBarObjectStates AState, TColor ABackColor) const override;
};

class TqxNavBarVSToolBoxButtonPainter : public TqxNavBarFramedButtonPainter
{
protected:
    TFrame GetFrame(TColor AColor, TqxNavBarObjectStates AState) const override;
    bool DrawsActiveLine() const override { return false; }
};

class TqxNavBarVSToolBoxPainter
    : public TqxNavBarViewPainter<TqxNavBarFlatPainter,
                                  TqxNavBarVSToolBoxViewInfo,
                                  void,
                                  TqxNavBarVSToolBoxLinkViewInfo,
                                  TqxNavBarVSToolBoxController>
{
    FW_CLASS(TqxNavBarVSToolBoxPainter, TqxNavBarFlatPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;

    /// The caption tip of the hint's link, drawn as a copy of the link (no custom drawing).
    void DrawLinkHintWindow(TqcCanvas *ACanvas, const TRect &R) override;

private:
    /// Paints the caption tip of a link as a copy of the link: group background, hot selection
    /// frame, image and caption, shifted so that they line up with the link under the tip
    /// (ATipRect in the bar's client coordinates, the canvas starting at its corner).
    void DrawLinkTip(TqcCanvas *ACanvas, TqxNavBarItemLink *ALink, const TRect &ATipRect);
};
