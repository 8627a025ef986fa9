#pragma once

// The extra pane of an application menu: a borderless child window at the right of the menu's
// commands that lists further entries top to bottom like menu items. It hands its menu
// behaviour to the application menu window it lives in: that window's painter and behaviour
// flags, closing the whole menu on Escape, and closing the chain with it.

#include "ui/bars/windows/bar_control.h"

class TqxBarApplicationMenuControl;

class TqxBarExtraPaneControl : public TCustomqxBarControl
{
    FW_CLASS(TqxBarExtraPaneControl, TCustomqxBarControl)

public:
    TqxBarExtraPaneControl(TqxBarManager *AOwner, TqxBarApplicationMenuControl *AMenu);

    TqxBarApplicationMenuControl *GetApplicationMenuControl() const { return FMenu; }

    TqxBarControlKind GetBarControlKind() const override { return bckToolbar; }
    /// The entries stand in a column: Down and Tab move to the next one, Up and Shift+Tab back.
    bool IsVertical() const override { return true; }
    /// The entries are measured and drawn as menu items.
    Integer GetPaintType() const override { return 1; }
    Word GetBehaviorFlags() const override;
    /// Stacks the entries from the top, 2 pixels in from the left edge.
    void CalcLayout() override;
    void ProcessKey(TMessage &Message) override;
    /// The menu's selection: the menu's access keys reach the pane's entries.
    void SelectAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique) override;
    /// The entries are selected and run here; the menu's own handling would loop back.
    void SelectOwnAccessKeyControl(TqxBarItemControl *AControl, bool ANotUnique)
    {
        TCustomqxBarControl::SelectAccessKeyControl(AControl, ANotUnique);
    }

protected:
    void DoHideAll() override;
    /// The pane lives inside the menu, which holds the menu chain: the pointer selects and
    /// clicks its entries here while the menu is in that chain.
    void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
    void DrawBackground(TCanvas *ACanvas, const TRect &ARect) override;

private:
    TqxBarApplicationMenuControl *FMenu;
};
