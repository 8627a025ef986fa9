#pragma once

// The two kinds of bar window the spine shows: the toolbar window of a bar (a row of item
// controls on the manager's form) and the drop-down menu window (a column of item controls in a
// frameless top-level window). Docking, floating, scrolling and animation build on them.

#include "ui/bars/windows/bar_control.h"

class TqxBar;

class TqxBarControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarControl, TCustomqxBarControl)

public:
    TqxBarControl(TqxBarManager *AOwner, TqxBar *ABar);
    ~TqxBarControl() override;

    TqxBar *Bar() const { return FBar; }
    TqxBarControlKind GetBarControlKind() const override { return bckToolbar; }
    void CalcLayout() override;

private:
    TqxBar *FBar;
};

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
