#pragma once

// Views 6, 7 and 11: the base view, the Office 1 view and the explorer bar in the desktop's
// visual style. Every themed part is drawn through the visual-style service when it opens the
// part's theme and falls back to the parent view's drawing when it does not, so a desktop
// without visual styles shows the parent views (view 6 with its own caption colours).

#include "ui/common/graphics/themes.h"
#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/office_views.h"
#include "ui/navbar/views/view_painter.h"

#include <vector>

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

/// The shell-style resources of view 11: the style module's bitmaps, fonts and group border
/// colour, counted by the view-11 layout models. This platform has no shell-style module, so
/// every bitmap and font stays absent and the border colour clNone; view 11 then draws as
/// view 8.
struct TqxNavBarShellStyleResources
{
    TColor GroupBorderColor = clNone;
};
const TqxNavBarShellStyleResources &NavBarShellStyleResources();
void AddRefNavBarShellStyleResources();
void RefreshNavBarShellStyleResources();
void ReleaseNavBarShellStyleResources();
Integer NavBarShellStyleResourcesRefCount();

/// Blends 32-bit source pixels (0xAARRGGBB) over destination pixels of the same count: each
/// channel becomes ((A * source + (255 - A) * destination) shr 8) + 1 in 16-bit arithmetic,
/// the destination alpha becomes A.
void AlphaBlendPixels(const std::vector<Cardinal> &ASource, std::vector<Cardinal> &ADest);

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
    void DrawLinkSelection(TqxNavBarLinkViewInfo *ALinkInfo) override;
};

// --- view 11 ---

class TqxNavBarXPExplorerBarViewInfo : public TqxNavBarExplorerBarViewInfo
{
public:
    using TqxNavBarExplorerBarViewInfo::TqxNavBarExplorerBarViewInfo;

    void CreateViewResources() override;
    void RefreshViewResources() override;
    void ReleaseViewResources() override;
    Integer GetGroupCaptionHeightAddon() const override;
    TSize GetGroupCaptionSignSize() const override;
    /// The theme's gradient while the explorer-bar style is open, else the styles' values.
    TqxNavBarStyleValues GetXPBackgroundValues() const;

private:
    TqxNavBarResourceHold FResources{&AddRefNavBarShellStyleResources,
                                     &RefreshNavBarShellStyleResources,
                                     &ReleaseNavBarShellStyleResources};
};

class TqxNavBarXPExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    TColor GetBorderColor() const override;
    TqxNavBarStyleValues GetBackgroundValues() const override;
    TqxNavBarStyleValues GetCaptionValues() const override;
};

class TqxNavBarXPExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarExplorerBarPainter,
                                  TqxNavBarXPExplorerBarViewInfo,
                                  TqxNavBarXPExplorerBarGroupViewInfo>
{
    FW_CLASS(TqxNavBarXPExplorerBarPainter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    void DrawBackground() override;
};

/// Whether the explorer-bar visual style is open (view 11 takes its theme values only then).
bool IsXPExplorerBarThemed();
