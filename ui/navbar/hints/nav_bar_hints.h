#pragma once

// Hints of group captions and links. The bar answers the platform's hint question itself: the
// text comes from the group or the link's item (only the part before a "|"), handlers may change
// it, the window is sized to the text word-wrapped at the bar's width, and the bar's painter
// draws the hint in the bar's Hint style, so it can be custom-drawn.

#include "ui/common/popups/hint_window.h"

struct THintInfo;
class TqcCanvas;
class TqxNavBarBase;
class TqxNavBarGroup;
class TqxNavBarItemLink;

/// The bar's answer to CM_HINTSHOW: 0 shows HintInfo.HintStr, 1 shows nothing.
LRESULT NavBarDoHintShow(TqxNavBarBase *ANavBar, THintInfo &AHintInfo);
/// Fills the view information's ShownHintText and HintBounds for the pointer position and
/// sets the rectangle the hint stays in.
void NavBarShowHint(TqxNavBarBase *ANavBar, THintInfo &AHintInfo);
/// A hint window stands this far to the right of the pointer.
inline constexpr Integer NavBarHintOffsetX = 20;
/// The hint window's size for the shown text (at 0, 0): word-wrapped at the bar's width in the
/// hint font, 6 pixels added on the right and at the bottom.
TRect NavBarCalcHintRect(TqxNavBarBase *ANavBar);
QString NavBarGetGroupHintText(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup);
QString NavBarGetLinkHintText(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink);
TRect NavBarGetGroupHintRect(TqxNavBarBase *ANavBar, TqxNavBarGroup *AGroup);
TRect NavBarGetLinkHintRect(TqxNavBarBase *ANavBar, TqxNavBarItemLink *ALink);
/// The hint of the bar drawn on a canvas: the custom-draw event, then the view's drawing.
void NavBarDrawHintWindow(TqxNavBarBase *ANavBar, TqcCanvas *ACanvas, const TRect &R);

/// The hint window of a bar: sized to the bar's hint rectangle, painted by the bar's painter.
class TqxNavBarHintWindow : public TqcBaseHintWindow
{
    FW_CLASS(TqxNavBarHintWindow, TqcBaseHintWindow)

public:
    explicit TqxNavBarHintWindow(TComponent *AOwner);

    /// The bar whose hint is shown (taken from the hint info), or null for a plain hint.
    TqxNavBarBase *HintControl() const { return FHintControl; }
    /// Ignores the width and text: the size is the bar's HintBounds when AData points to the
    /// hint info of a bar; a plain hint is sized as usual.
    TRect CalcHintRect(Integer MaxWidth, const QString &AHint, void *AData) override;
    using TqcBaseHintWindow::CalcHintRect;

protected:
    void Paint() override;

private:
    TqxNavBarBase *FHintControl = nullptr;
};
