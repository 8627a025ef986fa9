#pragma once

// View 12: the explorer bar in the colours of an Office 2003 task pane. The whole bar runs
// through a vertical gradient, pale group panels are framed in the scheme's border colour,
// captions are horizontal gradients with cut top corners and bold 10-point text, and the sign is
// a circular button shaded in the caption's two colours. Layout and behaviour are view 8's.

#include "ui/navbar/painters/graphics_helpers.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/adv_explorer_view.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/view_painter.h"

#include <memory>
#include <vector>

class TqxNavBarOffice11ViewInfo : public TqxNavBarExplorerBarViewInfo
{
public:
    using TqxNavBarExplorerBarViewInfo::TqxNavBarExplorerBarViewInfo;

    void CreateViewResources() override;
    void RefreshViewResources() override;
    void ReleaseViewResources() override;
    // Plain pixel counts: a task pane keeps its spacing at every screen density.
    Integer GetDefaultSpaceBetweenGroups() const override { return 4; }
    TPoint GetGroupsOrigin() const override { return {10, 4}; }
    TRect GetLinkEdges() const override { return {4, 4, 4, 4}; }
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
    /// The bar's background; a default-coloured one is the set's opaque vertical gradient.
    TqxNavBarStyleValues GetTaskPaneBackgroundValues() const;

private:
    TqxNavBarResourceHold FResources{
        &AddRefOffice11Resources, &RefreshOffice11Resources, &ReleaseOffice11Resources};
};

class TqxNavBarOffice11GroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    TqxNavBarStyleValues GetBackgroundValues() const override;
    TqxNavBarStyleValues GetCaptionValues() const override;
    TColor GetBorderColor() const override;
    TColor GetCaptionFontColor() const override;

private:
    bool IsCaptionDefaultColored() const;
};

class TqxNavBarOffice11LinkViewInfo : public TqxNavBarExplorerBarLinkViewInfo
{
public:
    using TqxNavBarExplorerBarLinkViewInfo::TqxNavBarExplorerBarLinkViewInfo;
    TColor GetCaptionFontColor() const override;
};

/// The set's circular sign, its greys spread between the caption's two colours.
class TqxNavBarOffice11SignPainter : public TqxNavBarExplorerBarSignPainter
{
public:
    static const TqxNavBarOffice11SignPainter &Instance();
    /// A copy of the shared sign (chevrons up for an expanded group) with its greys spread
    /// between the two colours; its top-left pixel keeps the key colour. Null while the shared
    /// signs are not loaded.
    static std::unique_ptr<TBitmap>
    BuildSignBitmap(bool AExpanded, TColor ACaptionColor, TColor ACaptionColor2);

protected:
    void DoDrawSign(TqcCanvas *ACanvas,
                    const TRect &R,
                    TColor ASignColor,
                    TColor ACaptionColor,
                    TColor ACaptionColor2,
                    TqxNavBarObjectStates AState) const override;
};

/// The sign's pixels recoloured: every pixel that is neither the corner key nor black takes
/// MixColors(colour 1, colour 2, P), P its red value's place between the lightest and darkest
/// red in per cent. Rows of 0x00BBGGRR values; the key and black pixels stay.
void BuildOffice11SignPixels(std::vector<TColor> &APixels, TColor AColor1, TColor AColor2);

class TqxNavBarOffice11Painter
    : public TqxNavBarPaneExplorerPainter<TqxNavBarOffice11ViewInfo,
                                          TqxNavBarOffice11GroupViewInfo,
                                          TqxNavBarOffice11LinkViewInfo,
                                          TqxNavBarOffice11SignPainter,
                                          &TqxNavBarOffice11ViewInfo::GetTaskPaneBackgroundValues>
{
    FW_CLASS(TqxNavBarOffice11Painter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarPaneExplorerPainter::TqxNavBarPaneExplorerPainter;
};
