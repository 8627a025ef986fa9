#pragma once

// The navigation pane drawn from a skin: group buttons, link selections, header, splitter,
// collapsed strip, overflow panel, scroll buttons and drop marks each come from the skin's
// element when there is one, and from the pane's own style-based drawing when there is not.

#include "ui/navbar/views/nav_pane_painter.h"
#include "ui/navbar/views/nav_pane_popup_view.h"
#include "ui/navbar/views/skin_painter_helper.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarSkinBasedOverflowPanelViewInfo : public TqxNavBarOverflowPanelViewInfo
{
public:
    using TqxNavBarOverflowPanelViewInfo::TqxNavBarOverflowPanelViewInfo;
    /// The frame width of the skin's expand sign; a hidden sign stays hidden.
    Integer GetSignWidth() const override;
    TRect GetContentOffsets() const override;
};

class TqxNavBarSkinBasedNavPaneViewInfo : public TqxNavBarNavigationPaneViewInfo
{
public:
    explicit TqxNavBarSkinBasedNavPaneViewInfo(TqxNavBarPainter *APainter);

    /// The pane's offsets widened by its border on the left and right, with or without skin.
    TRect GetGroupBorderOffsets() const override;
    TPoint GetGroupsOrigin() const override;
    TColor GetBorderColor() const override;
    TColor GetNavigationPaneHeaderFontColor() const override;
    /// The header's default font takes the skin's caption font size.
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
    Integer GetHeaderTextIndent() const override;
    /// At least the skin's caption height; a hidden header stays hidden.
    Integer GetHeaderHeight() const override;
    Integer GetSplitterHeight() const override;
    TColor GetCollapseBarFontColor() const override;

    TqxNavBarSkinBasedPainterHelper *GetPainterHelper() const;
};

class TqxNavBarSkinBasedNavPaneGroupViewInfo : public TqxNavBarNavigationPaneGroupViewInfo
{
public:
    using TqxNavBarNavigationPaneGroupViewInfo::TqxNavBarNavigationPaneGroupViewInfo;
    TColor GetCaptionFontColor() const override;
};

class TqxNavBarSkinBasedNavPaneLinkViewInfo : public TqxNavBarLinkViewInfo
{
public:
    using TqxNavBarLinkViewInfo::TqxNavBarLinkViewInfo;
    TColor GetCaptionFontColor() const override;
    /// The link's row less two pixels on the left and on the right.
    TRect GetSelectionRect() const override;
};

class TqxNavBarSkinBasedPopupControlViewInfo : public TqxNavBarPopupControlViewInfo
{
public:
    using TqxNavBarPopupControlViewInfo::TqxNavBarPopupControlViewInfo;
    /// The content offsets of the skin's popup border.
    TRect GetBorderOffsets() const override;
};

class TqxNavBarSkinBasedNavPanePainter
    : public TqxNavBarViewPainter<TqxNavBarNavigationPanePainter,
                                  TqxNavBarSkinBasedNavPaneViewInfo,
                                  TqxNavBarSkinBasedNavPaneGroupViewInfo,
                                  TqxNavBarSkinBasedNavPaneLinkViewInfo>
    , public TqxNavBarSkinBasedPainterData
{
    FW_CLASS(TqxNavBarSkinBasedNavPanePainter, TqxNavBarNavigationPanePainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
    void DrawSeparator(TqxNavBarLinkViewInfo *ALinkInfo) override;
    void DrawTopScrollButton() override;
    void DrawBottomScrollButton() override;
    void DrawDropTargetLinkMark(TqxNavBarGroupViewInfo *AGroupInfo,
                                TqxNavBarLinkViewInfo *ABefore,
                                TqxNavBarLinkViewInfo *AAfter) override;
    void DrawSplitterContent() override;
    void DrawItemPanelElementBackground(const TRect &R, Integer AState) override;
    void DrawHeaderBackground() override;
    void DrawHeaderSign() override;
    void DrawOverflowPanelBackground() override;
    void DrawOverflowPanelSign() override;
    void DrawOverflowPanelItems() override;
    void DrawPopupControl(TqcCanvas *ACanvas, const TqxNavBarPopupControlViewInfo &AInfo) override;
    /// Composed from the skin's popup-menu parts when it has all four of them.
    void DrawCustomizeMenuItem(TCanvas *ACanvas,
                               const TRect &R,
                               Integer AFlags,
                               const QString &ACaption,
                               Integer AImageIndex,
                               TCustomImageList *AMenuImages) override;
    std::unique_ptr<TqxNavBarPopupControlViewInfo> CreatePopupControlViewInfo() override;

    /// 0 while the pane is collapsed, else 1.
    virtual Integer GetSplitterImageIndex() const;

protected:
    void PainterHelperChanged() override;

private:
    /// The skin's scroll button over the button's rectangle; false without the element.
    bool DrawSkinScrollButton(bool ATop);
};

/// The band of the skin's drop mark: at the bottom of the link above the insertion point, else
/// at the top of the link below it; as high as the element's frame.
TRect SkinDropMarkRect(TqxSkinElement *AElement,
                       TqxNavBarLinkViewInfo *ABefore,
                       TqxNavBarLinkViewInfo *AAfter);
