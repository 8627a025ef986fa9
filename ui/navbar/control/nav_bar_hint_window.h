#pragma once

// The bar's hint window and its answer to the platform's hint question: the controller works
// out the hint of the element under the pointer, and the window is sized to the bar's hint
// rectangle and painted by the bar's painter (or a custom-draw handler).

#include "ui/common/popups/hint_window.h"

struct THintInfo;
class TqcCanvas;
class TqxNavBarBase;

/// The bar's answer to CM_HINTSHOW: 0 shows HintInfo.HintStr, 1 shows nothing.
LRESULT NavBarDoHintShow(TqxNavBarBase *ANavBar, THintInfo &AHintInfo);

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
