#pragma once

// The spin edit's control: the edit control with an up button (part 3) and a down button
// (part 4) beside the edit box. The buttons and their auto-repeat run on the inner edit
// window, which holds the capture while a button is held.

#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/spin_controls.h"

class TqxBarSpinEdit;

class TqxBarSpinEditControl
    : public TqxBarEditControl
    , private IqxBarSpinButtonHost
{
    FW_CLASS(TqxBarSpinEditControl, TqxBarEditControl)

public:
    explicit TqxBarSpinEditControl(TqxBarItemLink *ALink);
    ~TqxBarSpinEditControl() override;

    TqxBarSpinEdit *SpinItem() const;
    TqxBarSpinButtons &Buttons() { return FButtons; }
    Integer ActiveButton() const { return FButtons.ActiveButton(); }

    Integer GetPartCount() const override { return 5; }
    void CalcParts() override;
    void AdjustEditRect(TRect &ARect) const override;
    void DrawTextField() override;
    void InnerWndProc(TMessage &Message) override;

protected:
    void ForwardClickToInnerWindow(bool AFlag) override;
    /// After the item's key events, Up and Down step the value of the spin edit being edited
    /// (a held key repeats through the keyboard; a running button repeat keeps the press).
    void ItemKeyDown(Word &AKey, TShiftState AShift) override;
    void ItemKeyUp(Word &AKey, TShiftState AShift) override;

private:
    HWND SpinInnerWindow() const override;
    Integer SpinHotPart() const override;
    bool SpinReadOnly() const override;
    void RepaintSpinButtons() override { Repaint(); }
    void SpinButtonClick(TqxBarSpinEditButton AButton) override;

    TqxBarSpinButtons FButtons{this};
    TqxBarSpinEditDrawParams FSpinParams;
};
