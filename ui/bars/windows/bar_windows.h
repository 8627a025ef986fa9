#pragma once

// The two kinds of bar window: the toolbar window of a bar (in its own header, included here) and
// the drop-down menu window (a column of item controls in a frameless top-level window).

#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"

class TqxBarSubMenuControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarSubMenuControl, TCustomqxBarControl)

public:
    explicit TqxBarSubMenuControl(TqxBarManager *AOwner);
    ~TqxBarSubMenuControl() override;

    TqxBarControlKind GetBarControlKind() const override { return bckSubMenu; }
    Integer GetPaintType() const override { return 1; }
    bool IsMenuLike() const override { return true; }
    Word GetBehaviorFlags() const override;
    void CalcLayout() override;
    void Hide() override;
    /// Shows the window at a screen point (the window's top-left corner).
    void ShowAt(Integer X, Integer Y);
    /// The item control that opened the window, or null.
    TqxBarItemControl *OpenedFrom = nullptr;

protected:
    void CreateParams(TCreateParams &Params) override;
    bool ShowsAsTopLevel() const override { return true; }
    void DrawBackground(TCanvas *ACanvas, const TRect &ARect) override;
};
