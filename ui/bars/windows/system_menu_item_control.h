#pragma once

// The control of the system-menu item of a maximized MDI child: the child's small icon on the
// bar's background. It opens no menu of its own while the bars are customized or designed, and a
// double click sends the child its system menu's default command.

#include "ui/bars/windows/item_controls.h"

class TSystemMenuSubItemControl : public TqxBarSubItemControl
{
    FW_CLASS(TSystemMenuSubItemControl, TqxBarSubItemControl)

public:
    using TqxBarSubItemControl::TqxBarSubItemControl;

    bool CanSelect() const override;
    bool CanExpand() const override { return false; }
    /// Opens no menu, yet takes a double click: that sends the child its default command.
    bool IsDesigningOrExpandable() const override { return true; }
    void HandleDefaultDynamic() override;

protected:
    /// The bar's background under the child's icon, stretched over the control.
    void DrawContent(TCanvas *ACanvas, const TRect &ARect, Integer APaintKind) override;
    Integer CalcWidth() override;
    Integer CalcHeight() override;
};
