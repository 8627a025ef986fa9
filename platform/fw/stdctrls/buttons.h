#pragma once

// Push buttons, check boxes and radio buttons.
//
// A button's click (mouse release over it, Space, its accelerator, Enter as the default button,
// Escape as the cancel button, or Click from code) first sets its ModalResult on its form, then
// runs OnClick or its action. The default button looks and acts as default while no other button
// has the focus. A check box's click toggles it; setting Checked from code clicks it too (not
// while loading). A radio button checked (by a click or from code) unchecks the radio buttons
// beside it on the same parent, and clicks only when it becomes checked.

#include "platform/fw/forms/form_types.h"
#include "platform/fw/stdctrls/control_actions.h"
#include "platform/fw/stdctrls/widget_control.h"

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TButtonControl : public TWidgetControl
{
    FW_CLASS(TButtonControl, TWidgetControl)

public:
    explicit TButtonControl(TComponent *AOwner);
    ~TButtonControl() override;

    TBasicAction *Action() const { return FActionClient.Action(); }
    void SetAction(TBasicAction *Value);
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value) { FWordWrap = Value; }

protected:
    void Click() override;
    /// The state an action pushes (check boxes and radio buttons show it).
    virtual void SetCheckedFromAction(bool Value);
    void Dispatch(TMessage &Message) override;
    void ApplyLook() override;

    TControlActionClient FActionClient;

private:
    bool FWordWrap = false;
};

class TButton : public TButtonControl
{
    FW_CLASS(TButton, TButtonControl)

public:
    explicit TButton(TComponent *AOwner);

    /// Sets the form's modal result, then OnClick or the action.
    void Click() override;

    bool Default() const { return FDefault; }
    void SetDefault(bool Value);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool Value) { FCancel = Value; }
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult Value) { FModalResult = Value; }

protected:
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void Dispatch(TMessage &Message) override;
    void ApplyLook() override;

private:
    void SetActive(bool Value);

    TModalResult FModalResult = mrNone;
    bool FDefault = false;
    bool FCancel = false;
    bool FActive = false;
};

class TCustomCheckBox : public TButtonControl
{
    FW_CLASS(TCustomCheckBox, TButtonControl)

public:
    explicit TCustomCheckBox(TComponent *AOwner);

    bool Checked() const { return FState == cbChecked; }
    void SetChecked(bool Value) { SetState(Value ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return FState; }
    void SetState(TCheckBoxState Value);
    bool AllowGrayed() const { return FAllowGrayed; }
    void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }

protected:
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void Dispatch(TMessage &Message) override;
    void SetCheckedFromAction(bool Value) override { SetChecked(Value); }
    /// The next state of a click.
    virtual void Toggle();

private:
    void ShowState();

    TCheckBoxState FState = cbUnchecked;
    bool FAllowGrayed = false;
};

class TCheckBox : public TCustomCheckBox
{
    FW_CLASS(TCheckBox, TCustomCheckBox)

public:
    explicit TCheckBox(TComponent *AOwner)
        : TCustomCheckBox(AOwner)
    {}
};

class TRadioButton : public TButtonControl
{
    FW_CLASS(TRadioButton, TButtonControl)

public:
    explicit TRadioButton(TComponent *AOwner);

    bool Checked() const { return FChecked; }
    void SetChecked(bool Value);

protected:
    QWidget *CreateWidget() override;
    void WidgetNotify(Word Code) override;
    LRESULT DialogCode() override;
    void Dispatch(TMessage &Message) override;
    void SetCheckedFromAction(bool Value) override { SetChecked(Value); }

private:
    void TurnSiblingsOff();

    bool FChecked = false;
};

/// Whether Key is the accelerator ("&" before it) of Caption, in any letter case.
bool IsAccel(QChar Key, const QString &Caption);
