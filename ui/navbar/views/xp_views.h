#pragma once

// Views 6 and 7: the base view and the Office 1 view in the desktop's visual style (view 11,
// the explorer bar, is in xp_explorer_view.h). Every themed part is drawn through the
// visual-style service when it opens the part's theme and falls back to the parent view's
// drawing when it does not, so a desktop without visual styles shows the parent views (view 6
// with its own caption colours).

#include "ui/common/graphics/themes.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/view_painter.h"

/// Draws a part of a themed object type; false (nothing drawn) when its theme does not open.
class TqxNavBarXPPainter
{
public:
    static bool DrawThemedPart(TqcCanvas *ACanvas,
                               const TRect &R,
                               Integer AStateId,
                               Integer APartId,
                               TqxThemedObjectType AType);
};

// --- view 6 ---

class TqxNavBarXP1ViewInfo : public TqxNavBarBaseViewInfo
{
public:
    using TqxNavBarBaseViewInfo::TqxNavBarBaseViewInfo;
    void AssignDefaultStyle(TqxNavBarDefaultStyle *AStyle) override;
};

class TqxNavBarXP1GroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;
    TqxNavBarStyleValues GetBackgroundValues() const override;
    TqxNavBarStyleValues GetCaptionValues() const override;
};

class TqxNavBarXPSelectionPainter : public TqxNavBarBaseSelectionPainter
{
public:
    /// The toolbar button part behind a hot, pressed or selected enabled link; false when
    /// nothing was drawn (the parent view's selection then follows).
    static bool DrawThemed(TqcCanvas *ACanvas, TqxNavBarLinkViewInfo *ALinkInfo);
};

class TqxNavBarXPScrollButtonsPainter : public TqxNavBarBaseScrollButtonsPainter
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

class TqxNavBarXP1Painter
    : public TqxNavBarViewPainter<TqxNavBarFlatPainter,
                                  TqxNavBarXP1ViewInfo,
                                  TqxNavBarXP1GroupViewInfo>
{
    FW_CLASS(TqxNavBarXP1Painter, TqxNavBarFlatPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomScrollButtonsPainter &GetScrollButtonsPainter() const override;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
    /// The caption from 40 % lighter to the caption colour (80 % lighter while hot).
    void DrawGroupCaptionButton(TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
};

// --- view 7 ---

class TqxNavBarXPBackgroundPainter : public TqxNavBarCustomBackgroundPainter
{
protected:
    void DoDrawBackground(TqcCanvas *ACanvas,
                          const TRect &R,
                          bool AEraseBackground,
                          TColor AEraseColor,
                          const TqxNavBarStyleValues &AValues) const override;
};

class TqxNavBarXPButtonPainter : public TqxNavBarOfficeButtonPainter
{
protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

class TqxNavBarXP2Painter : public TqxNavBarOffice1Painter
{
    FW_CLASS(TqxNavBarXP2Painter, TqxNavBarOffice1Painter)

public:
    using TqxNavBarOffice1Painter::TqxNavBarOffice1Painter;

    const TqxNavBarCustomBackgroundPainter &GetBackgroundPainter() const override;
    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
    const TqxNavBarCustomScrollButtonsPainter &GetScrollButtonsPainter() const override;
    const TqxNavBarCustomSelectionPainter &GetSelectionPainter() const override;
    /// The themed tab body; without a theme the group's first colour alone, without its picture.
    void DrawGroupBackground(TqxNavBarGroupViewInfo *AGroupInfo) override;
    /// A hosted control in the bar's style: its group's area, from the group-control style.
    void DrawGroupControl(TqcCanvas *ACanvas,
                          const TRect &R,
                          TqxNavBarGroupViewInfo *AGroupInfo) override;
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
};
