#pragma once

// View 10: the explorer bar in the advanced colour set. Every colour the styles leave at clNone
// comes from that set (background, group background, captions, the special group, signs and
// link texts, hot and disabled variants by state), captions have rounded top corners, and the
// sign is the set's bitmap recoloured to the sign colour with its soft edge blended into what is
// under it.

#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/view_painter.h"

class TqxNavBarAdvExplorerBarViewInfo : public TqxNavBarExplorerBarViewInfo
{
public:
    using TqxNavBarExplorerBarViewInfo::TqxNavBarExplorerBarViewInfo;

    void CreateViewResources() override;
    void RefreshViewResources() override;
    void ReleaseViewResources() override;
    TSize GetGroupCaptionSignSize() const override { return {22, 22}; }
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
    /// The bar's background; a default-coloured one is the set's vertical gradient.
    TqxNavBarStyleValues GetAdvBackgroundValues() const;

private:
    TqxNavBarResourceHold FResources{&AddRefAdvExplorerBarResources,
                                     &RefreshAdvExplorerBarResources,
                                     &ReleaseAdvExplorerBarResources};
};

class TqxNavBarAdvExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    TqxNavBarStyleValues GetBackgroundValues() const override;
    TqxNavBarStyleValues GetCaptionValues() const override;
    TColor GetCaptionFontColor() const override;
    TColor GetCaptionSignColor() const override;
    TColor GetBorderColor() const override;

private:
    bool IsSpecial() const { return (GetState() & sSpecial) != 0; }
    bool AreCaptionColorsAssigned() const;
};

class TqxNavBarAdvExplorerBarLinkViewInfo : public TqxNavBarExplorerBarLinkViewInfo
{
public:
    using TqxNavBarExplorerBarLinkViewInfo::TqxNavBarExplorerBarLinkViewInfo;
    TColor GetCaptionFontColor() const override;
};

/// The caption button with its two top corners cut by three pixels each.
class TqxNavBarAdvExplorerButtonPainter : public TqxNavBarCustomButtonPainter
{
public:
    static const TqxNavBarAdvExplorerButtonPainter &Instance();

protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

class TqxNavBarAdvExplorerBarSignPainter : public TqxNavBarExplorerBarSignPainter
{
public:
    static const TqxNavBarAdvExplorerBarSignPainter &Instance();

protected:
    void DoDrawSign(TqcCanvas *ACanvas,
                    const TRect &R,
                    TColor ASignColor,
                    TColor ACaptionColor,
                    TColor ACaptionColor2,
                    TqxNavBarObjectStates AState) const override;
};

/// The painter of the explorer bars that paint their own pane: the view info's ABackground
/// values under the groups, the cut-corner caption buttons and TSign's group signs.
template<class TView,
         class TGroup,
         class TLink,
         class TSign,
         TqxNavBarStyleValues (TView::*ABackground)() const>
class TqxNavBarPaneExplorerPainter
    : public TqxNavBarViewPainter<TqxNavBarExplorerBarPainter, TView, TGroup, TLink>
{
    using TBase = TqxNavBarViewPainter<TqxNavBarExplorerBarPainter, TView, TGroup, TLink>;

public:
    using TBase::TBase;

    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override
    {
        return TqxNavBarAdvExplorerButtonPainter::Instance();
    }
    const TqxNavBarCustomSignPainter &GetSignPainter() const override { return TSign::Instance(); }
    void DrawBackground() override
    {
        this->DrawPaneBackground((static_cast<TView *>(this->ViewInfo())->*ABackground)());
    }
};

class TqxNavBarAdvExplorerBarPainter
    : public TqxNavBarPaneExplorerPainter<TqxNavBarAdvExplorerBarViewInfo,
                                          TqxNavBarAdvExplorerBarGroupViewInfo,
                                          TqxNavBarAdvExplorerBarLinkViewInfo,
                                          TqxNavBarAdvExplorerBarSignPainter,
                                          &TqxNavBarAdvExplorerBarViewInfo::GetAdvBackgroundValues>
{
    FW_CLASS(TqxNavBarAdvExplorerBarPainter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarPaneExplorerPainter::TqxNavBarPaneExplorerPainter;
};

/// A colour by an element's state: disabled lightens the normal colour by 40 %, hot, pressed and
/// selected take the hot colour.
TColor GetStateColor(TColor ANormal, TColor AHot, TqxNavBarObjectStates AState);
