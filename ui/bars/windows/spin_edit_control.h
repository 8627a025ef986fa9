#pragma once

// The spin edit's control: the edit control with an up button (part 3) and a down button
// (part 4) beside the edit box. The buttons and their auto-repeat run on the inner edit
// window, which holds the capture while a button is held.

#include "ui/bars/base/extended_draw_params.h"
#include "ui/bars/base/item_kind_controls.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/bars/windows/spin_controls.h"

class TqxBarSpinEdit;

class TqxBarSpinEditControl
    : public TqxBarEditControl
    , public IqxBarSpinEditItemControl
    , private IqxBarSpinButtonHost
{
    FW_CLASS(TqxBarSpinEditControl, TqxBarEditControl)

public:
    explicit TqxBarSpinEditControl(TqxBarItemLink *ALink);
    ~TqxBarSpinEditControl() override;

    TqxBarSpinEdit *SpinItem() const;
    TqxBarSpinButtons &Buttons() { return FButtons; }
    Integer ActiveButton() const { return FButtons.ActiveButton(); }
    /// Up and Down typed into the edit: a held key repeats through the keyboard; a running
    /// button repeat keeps the press.
    void SpinKeyDown(bool AUp) override;
    void SpinKeyUp() override;

    Integer GetPartCount() const override { return 5; }
    void CalcParts() override;
    void AdjustEditRect(TRect &ARect) const override;
    void DrawTextField() override;
    void InnerWndProc(TMessage &Message) override;

protected:
    void ForwardClickToInnerWindow(bool AFlag) override;

private:
    HWND SpinInnerWindow() const override;
    Integer SpinHotPart() const override;
    bool SpinReadOnly() const override;
    void RepaintSpinButtons() override { Repaint(); }
    void SpinButtonClick(TqxBarSpinEditButton AButton) override;

    TqxBarSpinButtons FButtons{this};
    TqxBarSpinEditDrawParams FSpinParams;
};
