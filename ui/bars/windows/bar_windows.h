#pragma once

// The two kinds of bar window: the toolbar window of a bar (a row of item controls on the
// manager's form) and the drop-down menu window (a column of item controls in a frameless
// top-level window, in the menus folder). Docking and floating build on them.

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

#include "ui/bars/menus/sub_menu_control.h"
