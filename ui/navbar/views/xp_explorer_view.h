#pragma once

// View 11: the explorer bar in the desktop's visual style. While the style's explorer-bar part
// opens, the bar takes the style's gradients and colours and the shell style's pictures (the
// bar's background, the group captions and their round signs) and fonts; where a part or
// picture is missing it draws as the explorer bar (view 8).

#include "ui/navbar/painters/nav_bar_resources.h"
#include "ui/navbar/painters/shell_style_resources.h"
#include "ui/navbar/views/explorer_views.h"
#include "ui/navbar/views/view_painter.h"

#include <memory>
#include <vector>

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
    TqxNavBarResourceHold FResources{
        &AddRefShellStyleResources, &RefreshShellStyleResources, &ReleaseShellStyleResources};
};

class TqxNavBarXPExplorerBarGroupViewInfo : public TqxNavBarExplorerBarGroupViewInfo
{
public:
    using TqxNavBarExplorerBarGroupViewInfo::TqxNavBarExplorerBarGroupViewInfo;

    TColor GetBorderColor() const override;
    TqxNavBarStyleValues GetBackgroundValues() const override;
    TqxNavBarStyleValues GetCaptionValues() const override;
    /// With the shell style: its caption font (the hot one for a hot group), never underlined.
    TFont *GetCaptionFont() override;
    /// With the shell style: white on the special group, else the caption font's colour.
    TColor GetCaptionFontColor() const override;

private:
    std::unique_ptr<TFont> FShellFont;
};

class TqxNavBarXPExplorerBarLinkViewInfo : public TqxNavBarExplorerBarLinkViewInfo
{
public:
    using TqxNavBarExplorerBarLinkViewInfo::TqxNavBarExplorerBarLinkViewInfo;

    /// With the shell style: its link font (the hot one for a hot link); a disabled link is
    /// never underlined.
    TFont *GetCaptionFont() override;
    /// With the shell style: the link font's colour, 80 % lighter for a disabled link.
    TColor GetCaptionFontColor() const override;

private:
    std::unique_ptr<TFont> FShellFont;
};

/// The shell style's background picture stretched over the bar.
class TqxNavBarXPExplorerBarBackgroundPainter : public TqxNavBarCustomBackgroundPainter
{
protected:
    void DoDrawBackground(TqcCanvas *ACanvas,
                          const TRect &R,
                          bool AEraseBackground,
                          TColor AEraseColor,
                          const TqxNavBarStyleValues &AValues) const override;
};

/// The shell style's caption picture (the special group's own where it has one) stretched over
/// the caption.
class TqxNavBarXPExplorerBarButtonPainter : public TqxNavBarCustomButtonPainter
{
protected:
    void DoDrawButton(TqcCanvas *ACanvas,
                      const TRect &R,
                      const TqxNavBarStyleValues &AValues,
                      TColor ABorderColor,
                      TqxNavBarObjectStates AState) const override;
};

/// The shell style's round signs: blended by their alpha over a caption picture, else drawn
/// with magenta transparent.
class TqxNavBarXPExplorerBarSignPainter : public TqxNavBarExplorerBarSignPainter
{
public:
    /// The sign of the group kind and state; the special group takes the normal one where it
    /// has none of its own. Null without the shell style's signs.
    static TBitmap *GetSignBitmap(TqxNavBarObjectStates AState);

protected:
    void DoDrawSign(TqcCanvas *ACanvas,
                    const TRect &R,
                    TColor ASignColor,
                    TColor ACaptionColor,
                    TColor ACaptionColor2,
                    TqxNavBarObjectStates AState) const override;
};

class TqxNavBarXPExplorerBarPainter
    : public TqxNavBarViewPainter<TqxNavBarExplorerBarPainter,
                                  TqxNavBarXPExplorerBarViewInfo,
                                  TqxNavBarXPExplorerBarGroupViewInfo,
                                  TqxNavBarXPExplorerBarLinkViewInfo>
{
    FW_CLASS(TqxNavBarXPExplorerBarPainter, TqxNavBarExplorerBarPainter)

public:
    using TqxNavBarViewPainter::TqxNavBarViewPainter;

    const TqxNavBarCustomBackgroundPainter &GetBackgroundPainter() const override;
    const TqxNavBarCustomButtonPainter &GetButtonPainter() const override;
    const TqxNavBarCustomSignPainter &GetSignPainter() const override;
    void DrawBackground() override;
};

/// Whether the explorer-bar visual style is open (view 11 takes its theme values only then).
bool IsXPExplorerBarThemed();

/// Blends a 32-bit picture with straight alpha over the context at (ALeft, ATop): each colour
/// channel becomes ((A * source + (255 - A) * destination) shr 8) + 1, the alpha becomes A.
void AlphaBlendBitmap(Integer ALeft, Integer ATop, TBitmap *ABitmap, HDC ADC);
/// The same blend over pixels (0xAARRGGBB), source and destination of the same count.
void AlphaBlendPixels(const std::vector<Cardinal> &ASource, std::vector<Cardinal> &ADest);
