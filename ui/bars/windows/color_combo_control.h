#pragma once

// The colour combo's control: the string combo's control with a custom-colour button (part 4)
// after the drop-down button. A click on it, or Ctrl+Enter in the edit, opens the colour
// dialog with the colour the control shows.

#include "ui/bars/windows/combo_controls.h"

class TqxBarColorCombo;

class TqxBarColorComboControl : public TqxBarComboControl
{
    FW_CLASS(TqxBarColorComboControl, TqxBarComboControl)

public:
    explicit TqxBarColorComboControl(TqxBarItemLink *ALink)
        : TqxBarComboControl(ALink)
    {}

    TqxBarColorCombo *ColorItem() const;
    Integer GetPartCount() const override { return 5; }
    void CalcParts() override;
    void AdjustEditRect(TRect &ARect) const override;
    bool GetDrawSelected() const override;
    void PressedChanged() override;
    void DrawTextField() override;
    void InnerWndProc(TMessage &Message) override;
    /// Opens the colour dialog through the item's click, with the control's shown colour.
    void CustomColorClick();

protected:
    /// The custom-colour button shows pressed while its dialog is open.
    void CalcOwnDrawParams(bool AFull) override;
    void ForwardClickToInnerWindow(bool AFlag) override;
};
