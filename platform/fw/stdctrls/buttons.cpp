#include "platform/fw/stdctrls/buttons.h"

#include "platform/fw/forms/forms.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/stdctrls/internal/hosted_widget.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/window_management.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

/// A button widget that, like the platform's, takes a click anywhere in its window.
template<class TQtButton>
class TWholeAreaButton final : public TQtButton
{
public:
    using TQtButton::TQtButton;

protected:
    bool hitButton(const QPoint &Pos) const override { return this->rect().contains(Pos); }
};

QAbstractButton *ButtonWidget(TWidgetControl *Control)
{
    return static_cast<QAbstractButton *>(Control->Widget());
}

} // namespace

bool IsAccel(QChar Key, const QString &Caption)
{
    for (qsizetype i = 0; i + 1 < Caption.size(); ++i) {
        if (Caption[i] != QLatin1Char('&')) {
            continue;
        }
        if (Caption[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a plain "&"
            continue;
        }
        return Caption[i + 1].toUpper() == Key.toUpper();
    }
    return false;
}

// ---- TButtonControl ----

TButtonControl::TButtonControl(TComponent *AOwner)
    : TWidgetControl(AOwner)
    , FActionClient(this)
{
    // The click comes from the button itself, never from the framework's mouse rule.
    FControlStyle = FControlStyle - TControlStyle{csClickEvents};
    SetTabStop(true);
    FActionClient.OnChecked = [this](bool Value) { SetCheckedFromAction(Value); };
}

TButtonControl::~TButtonControl() = default;

void TButtonControl::SetAction(TBasicAction *Value)
{
    FActionClient.SetAction(Value);
}

void TButtonControl::SetCheckedFromAction(bool) {}

void TButtonControl::Click()
{
    ClickWithAction(this, OnClick, &FActionClient);
}

void TButtonControl::ApplyLook()
{
    TWidgetControl::ApplyLook();
    if (QWidget *widget = Hosted().Get()) {
        static_cast<QAbstractButton *>(widget)->setText(Caption());
    }
}

void TButtonControl::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_TEXTCHANGED) {
        TWidgetControl::Dispatch(Message);
        ButtonWidget(this)->setText(Caption());
        return;
    }
    TWidgetControl::Dispatch(Message);
}

// ---- TButton ----

TButton::TButton(TComponent *AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(Left(), Top(), 75, 25);
}

QWidget *TButton::CreateWidget()
{
    auto *button = new TWholeAreaButton<QPushButton>(Caption());
    button->setAutoDefault(false);
    QObject::connect(button, &QAbstractButton::clicked, button, [this] { Notify(BN_CLICKED); });
    return button;
}

void TButton::ApplyLook()
{
    TButtonControl::ApplyLook();
    if (QWidget *widget = Hosted().Get()) {
        static_cast<QPushButton *>(widget)->setDefault(FActive);
    }
}

void TButton::WidgetNotify(Word Code)
{
    if (Code == BN_CLICKED) {
        Click();
    }
}

void TButton::Click()
{
    if (TCustomForm *form = GetParentForm(this)) {
        form->SetModalResult(FModalResult);
    }
    TButtonControl::Click();
}

void TButton::SetActive(bool Value)
{
    FActive = Value;
    static_cast<QPushButton *>(Widget())->setDefault(Value);
}

void TButton::SetDefault(bool Value)
{
    FDefault = Value;
    TCustomForm *form = GetParentForm(this);
    TWinControl *focused = form != nullptr ? form->ActiveControl() : nullptr;
    if (dynamic_cast<TButton *>(focused) != nullptr) {
        SetActive(focused == this);
    } else {
        SetActive(Value);
    }
}

LRESULT TButton::DialogCode()
{
    return DLGC_BUTTON | (FActive ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON);
}

void TButton::Dispatch(TMessage &Message)
{
    switch (Message.Msg) {
    case CM_DIALOGKEY:
        if (((Message.WParam == VK_RETURN && FActive) || (Message.WParam == VK_ESCAPE && FCancel))
            && KeyDataToShiftState(Message.LParam).Empty() && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    case CM_DIALOGCHAR:
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()) {
            Click();
            Message.Result = 1;
            return;
        }
        break;
    case CM_FOCUSCHANGED: {
        auto *sender = reinterpret_cast<TWinControl *>(Message.LParam);
        SetActive(dynamic_cast<TButton *>(sender) != nullptr ? sender == this : FDefault);
        return;
    }
    default:
        break;
    }
    TButtonControl::Dispatch(Message);
}

// ---- TCustomCheckBox ----

TCustomCheckBox::TCustomCheckBox(TComponent *AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(Left(), Top(), 97, 17);
}

QWidget *TCustomCheckBox::CreateWidget()
{
    auto *box = new TWholeAreaButton<QCheckBox>(Caption());
    box->setTristate(true);
    box->setCheckState(FState == cbChecked  ? Qt::Checked
                       : FState == cbGrayed ? Qt::PartiallyChecked
                                            : Qt::Unchecked);
    QObject::connect(box, &QAbstractButton::clicked, box, [this] { Notify(BN_CLICKED); });
    return box;
}

void TCustomCheckBox::ShowState()
{
    TQuietScope quiet(this);
    static_cast<QCheckBox *>(Widget())->setCheckState(FState == cbChecked  ? Qt::Checked
                                                      : FState == cbGrayed ? Qt::PartiallyChecked
                                                                           : Qt::Unchecked);
}

void TCustomCheckBox::SetState(TCheckBoxState Value)
{
    if (FState == Value) {
        return;
    }
    FState = Value;
    ShowState();
    if (!IsLoading()) {
        Click();
    }
}

void TCustomCheckBox::Toggle()
{
    switch (FState) {
    case cbUnchecked:
        SetState(FAllowGrayed ? cbGrayed : cbChecked);
        break;
    case cbChecked:
        SetState(cbUnchecked);
        break;
    case cbGrayed:
        SetState(cbChecked);
        break;
    }
}

void TCustomCheckBox::WidgetNotify(Word Code)
{
    if (Code == BN_CLICKED) {
        // The widget changed its own mark; the control's state decides what it shows.
        ShowState();
        Toggle();
    }
}

LRESULT TCustomCheckBox::DialogCode()
{
    return DLGC_BUTTON;
}

void TCustomCheckBox::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_DIALOGCHAR) {
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()) {
            TControlGuard guard(this);
            SetFocus();
            if (guard.Alive() && Focused()) {
                Toggle();
            }
            Message.Result = 1;
        }
        return;
    }
    TButtonControl::Dispatch(Message);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent *AOwner)
    : TButtonControl(AOwner)
{
    SetBounds(Left(), Top(), 113, 17);
    SetTabStop(false);
}

QWidget *TRadioButton::CreateWidget()
{
    auto *radio = new TWholeAreaButton<QRadioButton>(Caption());
    // The framework's own rule decides which radio buttons belong together.
    radio->setAutoExclusive(false);
    radio->setChecked(FChecked);
    QObject::connect(radio, &QAbstractButton::clicked, radio, [this] { Notify(BN_CLICKED); });
    return radio;
}

void TRadioButton::TurnSiblingsOff()
{
    TWinControl *parent = Parent();
    if (parent == nullptr) {
        return;
    }
    for (Integer i = 0; i < parent->ControlCount(); ++i) {
        auto *sibling = dynamic_cast<TRadioButton *>(parent->Controls(i));
        if (sibling != nullptr && sibling != this) {
            if (auto *action = dynamic_cast<TCustomAction *>(sibling->Action());
                action != nullptr && action->AutoCheck()) {
                action->SetChecked(false);
            }
            sibling->SetChecked(false);
        }
    }
}

void TRadioButton::SetChecked(bool Value)
{
    if (FChecked == Value) {
        return;
    }
    FChecked = Value;
    SetTabStop(Value);
    {
        TQuietScope quiet(this);
        ButtonWidget(this)->setChecked(Value);
    }
    if (Value) {
        TControlGuard guard(this);
        TurnSiblingsOff();
        if (guard.Alive() && !IsLoading()) {
            Click();
        }
    }
}

void TRadioButton::WidgetNotify(Word Code)
{
    if (Code == BN_CLICKED) {
        {
            TQuietScope quiet(this);
            ButtonWidget(this)->setChecked(FChecked);
        }
        SetChecked(true);
    }
}

LRESULT TRadioButton::DialogCode()
{
    return DLGC_RADIOBUTTON | DLGC_BUTTON;
}

void TRadioButton::Dispatch(TMessage &Message)
{
    if (Message.Msg == CM_DIALOGCHAR) {
        if (IsAccel(QChar(static_cast<char16_t>(Message.WParam)), Caption()) && CanFocus()) {
            TControlGuard guard(this);
            SetFocus();
            if (guard.Alive()) {
                SetChecked(true);
            }
            Message.Result = 1;
        }
        return;
    }
    TButtonControl::Dispatch(Message);
}
