#pragma once

// View 19: the explorer bar in the desktop's own style. While the desktop's visual styles are on
// it draws the bar's background, group captions and link selections from the "Vista" skin;
// otherwise it paints flat system colours. It never draws the skin's drop mark or separator.

#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/skin_based_explorer_bar.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarVistaPainterHelper : public TqxNavBarSkinBasedPainterHelper
{
public:
    using TqxNavBarSkinBasedPainterHelper::TqxNavBarSkinBasedPainterHelper;

    // Only while the visual styles are on; the styles are asked at each query.
    TqxSkinElement *NavBarBackground() override;
    TqxSkinElement *NavBarGroupHeader() override;
    TqxSkinElement *NavBarItem() override;
    TqxSkinElement *NavBarDragDropItemTarget() override { return nullptr; }
    TqxSkinElement *NavBarSeparator() override { return nullptr; }
};

class TqxNavBarVistaExplorerBarViewInfo : public TqxNavBarExplorerBarViewInfo
{
public:
    using TqxNavBarExplorerBarViewInfo::TqxNavBarExplorerBarViewInfo;

    TRect GetGroupBorderOffsets() const override { return {}; }
    Integer GetGroupCaptionHeightAddon() const override { return 9; }
    Integer GetGroupCaptionImageIndent() const override { return 2; }
    Integer GetDefaultSpaceBetweenGroups() const override { return 0; }
    /// (1, 1) while the visual styles are on, else (0, 0).
    TPoint GetGroupsOrigin() const override;
    bool IsWholeLinkHitArea() const override { return true; }
    TRect GetBaseLinkEdges() const override { return {7, 4, 9, 4}; }
    /// Hot-tracked links are not underlined.
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
};

class TqxNavBarVistaExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    /// Pressed: the hot-light colour; hot or selected: the active caption colour; else the
    /// window colour.
    TqxNavBarStyleValues GetCaptionValues() const override;
    TFont *GetCaptionFont() override;
    TColor GetCaptionFontColor() const override;
    Integer GetControlSplitterHeight() const override { return 4; }
};

class TqxNavBarVistaExplorerBarLinkViewInfo : public TqxNavBarSkinBasedExplorerBarLinkViewInfo
{
public:
    using TqxNavBarSkinBasedExplorerBarLinkViewInfo::TqxNavBarSkinBasedExplorerBarLinkViewInfo;
    TFont *GetCaptionFont() override;
    TColor GetCaptionFontColor() const override;
};

/// The caption filled with its first colour: no gradient, picture or frame.
class TqxNavBarVistaExplorerBarButtonPainter : public TqxNavBarCustomButtonPainter
{
public:
    static const TqxNavBarVistaExplorerBarButtonPainter &Instance();

protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

/// Hot, pressed and selected links filled with the active caption colour, without a frame.
class TqxNavBarVistaExplorerBarSelectionPainter : public TqxNavBarCustomSelectionPainter
{
public:
    static const TqxNavBarVistaExplorerBarSelectionPainter &Instance();

protected:
    TColors GetSelectionColors(TqxNavBarObjectStates AState, TColor ABackColor) const override;
};

class TqxNavBarVistaExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarSkinBasedExplorerBarPainter,
                                  TqxNavBarVistaExplorerBarViewInfo,
                                  TqxNavBarVistaExplorerBarGroupViewInfo,
                                  TqxNavBarVistaExplorerBarLinkViewInfo>
{
    FW_CLASS(TqxNavBarVistaExplorerBarPainter, TqxNavBarSkinBasedExplorerBarPainter)

public:
    explicit TqxNavBarVistaExplorerBarPainter(TqxNavBarBase *ANavBar);

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
    TqxSkinName GetDefaultColorSchemeName() const override { return QStringLiteral("Vista"); }

    /// The explorer bar's background, then the skin's background over the client area.
    void DrawBackground() override;
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
    /// Four rows, whatever the skin: highlight, face, face, highlight.
    void DrawGroupControlSplitter(TqxNavBarExplorerBarGroupViewInfo *AGroupInfo) override;

protected:
    std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
    CreatePainterHelper(const TqxSkinName &ASkinName) override;
};
