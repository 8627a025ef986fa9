#include "program/forms/dialog_controls.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/form_adapters.h"
#include "program/shared/html_help.h"

namespace {

constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;

} // namespace

void SetupDialogForm(TCustomForm &Form,
                     const QString &Caption,
                     Integer ClientWidth,
                     Integer ClientHeight,
                     TFormBorderStyle Border)
{
    Form.SetCaption(Caption);
    Form.SetBorderStyle(Border);
    if (Border == bsSingle) {
        Form.SetBorderIcons(TBorderIcons{biSystemMenu});
    }
    Form.SetPosition(poOwnerFormCenter);
    Form.SetClientWidth(ClientWidth);
    Form.SetClientHeight(ClientHeight);
    Form.Font()->SetName(QStringLiteral("Tahoma"));
    Form.Font()->SetSize(8);
}

TLabel *AddDialogLabel(TFormBuilder &Build,
                       const QString &Name,
                       const QString &Caption,
                       Integer Left,
                       Integer Top,
                       TWinControl *Parent)
{
    auto *label = Build.Add<TLabel>(Name, Parent);
    label->SetCaption(Caption);
    label->SetLeft(Left);
    label->SetTop(Top);
    return label;
}

TComboBox *AddDropDownList(TFormBuilder &Build,
                           const QString &Name,
                           const QStringList &Items,
                           Integer Left,
                           Integer Top,
                           Integer Width,
                           TWinControl *Parent)
{
    auto *combo = Build.Add<TComboBox>(Name, Parent);
    combo->SetStyle(csDropDownList);
    combo->SetBounds(Left, Top, Width, 21);
    for (const QString &item : Items) {
        combo->Items()->Add(item);
    }
    return combo;
}

TRadioButton *AddDialogRadio(TFormBuilder &Build,
                             const QString &Name,
                             const QString &Caption,
                             TRect Bounds,
                             const TNotifyEvent &OnClick,
                             TWinControl *Parent)
{
    auto *radio = Build.Add<TRadioButton>(Name, Parent);
    radio->SetCaption(Caption);
    radio->SetBoundsRect(Bounds);
    radio->OnClick = OnClick;
    return radio;
}

TCheckBox *AddDialogCheck(TFormBuilder &Build,
                          const QString &Name,
                          const QString &Caption,
                          TRect Bounds,
                          TWinControl *Parent)
{
    auto *check = Build.Add<TCheckBox>(Name, Parent);
    check->SetCaption(Caption);
    check->SetBoundsRect(Bounds);
    return check;
}

TButton *AddDialogButton(TFormBuilder &Build,
                         const QString &Name,
                         const QString &Caption,
                         TModalResult Result,
                         Integer Left,
                         Integer Top)
{
    auto *button = Build.Add<TButton>(Name);
    button->SetCaption(Caption);
    button->SetBounds(Left, Top, ButtonWidth, ButtonHeight);
    button->SetModalResult(Result);
    button->SetDefault(Result == mrOk);
    button->SetCancel(Result == mrCancel);
    return button;
}

void ShowDialogHelp(TCustomForm &Form, const QString &Topic)
{
    ShowHelpPage(Form.Handle(), Topic);
}
