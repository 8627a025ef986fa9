#pragma once

// The explorer bar drawn from a skin: group captions, client areas, expand signs, separators,
// drop marks and the hosted controls' splitters come from the skin's elements when there are
// some, and from the Office 2003 explorer bar's drawing when there are not.

#include "ui/navbar/views/office11_explorer_view.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/skin_painter_helper.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarSkinBasedExplorerBarViewInfo : public TqxNavBarOffice11ExplorerBarViewInfo
{
public:
    using TqxNavBarOffice11ExplorerBarViewInfo::TqxNavBarOffice11ExplorerBarViewInfo;
    /// The group client element's offsets (none without it).
    TRect GetGroupBorderOffsets() const override;
};

class TqxNavBarSkinBasedExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;
    /// The caption's image and text move right by the header element's left content offset.
    void CalculateBounds(Integer X, Integer &Y) override;
    TColor GetCaptionFontColor() const override;
};

class TqxNavBarSkinBasedExplorerBarLinkViewInfo : public TqxNavBarOffice3LinkViewInfo
{
public:
    using TqxNavBarOffice3LinkViewInfo::TqxNavBarOffice3LinkViewInfo;
    TColor GetCaptionFontColor() const override;
};

class TqxNavBarSkinBasedExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarOffice11ExplorerBarPainter,
                                  TqxNavBarSkinBasedExplorerBarViewInfo,
                                  TqxNavBarSkinBasedExplorerBarGroupViewInfo,
                                  TqxNavBarSkinBasedExplorerBarLinkViewInfo>
    , public TqxNavBarSkinBasedPainterData
{
    FW_CLASS(TqxNavBarSkinBasedExplorerBarPainter, TqxNavBarOffice11ExplorerBarPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    void DrawGroupBorder(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawGroupCaptionSign(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo) override;
    void DrawDropTargetLinkMark(TqxNavBarGroupViewInfo *AGroupInfo,
                                TqxNavBarLinkViewInfo *ABefore,
                                TqxNavBarLinkViewInfo *AAfter) override;
    void DrawGroupControlSplitter(TqxNavBarExplorerBarGroupViewInfo *AGroupInfo) override;

    /// Whether the group's caption is drawn grown by the header element's offsets.
    virtual bool UsesGroupHeaderOffsets(TqxNavBarGroupViewInfo *) { return false; }

protected:
    void PainterHelperChanged() override;
};
