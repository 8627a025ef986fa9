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

    /// The pane lives inside the menu, which holds the menu chain: the pointer reaches its
    /// entries while the menu is in that chain.
    bool IsInActiveChain() const override;
    /// The menu's search, over the menu's items, the pane's entries and the buttons.
    TqxBarItemLink *FindAccessKeyLink(Word AKey,
                                      Integer AShift,
                                      bool &ANotUnique,
                                      TqxBarItemLink *AAfterLink) override;
    /// One selection for the menu and its pane: selecting here drops the menu's.
    void ChangeSelectedControl(TqxBarItemControl *AControl) override;

protected:
    void DoHideAll() override;
    void DrawBackground(TCanvas *ACanvas, const TRect &ARect) override;
    /// The entries, and above each that begins a group the pane's grip line across it.
    void Paint() override;

private:
    TqxBarApplicationMenuControl *FMenu;
};
