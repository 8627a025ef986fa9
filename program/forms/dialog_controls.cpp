/*
 * Sets up dialog forms in code and fills them with labels, lists, check boxes and buttons. A
 * TDialogFrame gives the form its border, icons, position and client size, and the Add functions
 * then create named controls through a TFormBuilder and return them for further adjustment. All
 * buttons end up in the AddDialogButton overload that takes a rectangle, which derives the Enter
 * and Escape roles from the modal result; AddHandledButton then replaces those roles with its own.
 * No state is kept between calls.
 */
#include "program/forms/dialog_controls.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/string_list.h"
#include "program/forms/form_adapters.h"
#include "program/shared/html_help.h"

namespace {

// Shared by the position-only AddDialogButton and the OK button of AddOkCancelButtons, so that OK
// and Cancel come out the same size.
constexpr Integer ButtonWidth = 75;
constexpr Integer ButtonHeight = 25;

} // namespace

void SetupDialogForm(TCustomForm &Form, const TDialogFrame &Frame)
{
    Form.SetCaption(Frame.Caption);
    Form.SetBorderStyle(Frame.Border);
    // Icons given by the caller win. Without them a bsSingle border gets the system menu alone,
    // while any other border leaves the form's icons as they were.
    if (Frame.Icons.has_value()) {
        Form.SetBorderIcons(*Frame.Icons);
    } else if (Frame.Border == bsSingle) {
        Form.SetBorderIcons(TBorderIcons{biSystemMenu});
    }
    Form.SetFormStyle(Frame.Style);
    Form.SetPosition(Frame.Position);
    Form.SetClientWidth(Frame.ClientWidth);
    Form.SetClientHeight(Frame.ClientHeight);
    Form.Font()->SetName(QStringLiteral("Tahoma"));
    Form.Font()->SetSize(8);
}

// Fields not named here, among them Icons, Style and Position, take the defaults of TDialogFrame.
void SetupDialogForm(TCustomForm &Form,
                     const QString &Caption,
                     Integer ClientWidth,
                     Integer ClientHeight,
                     TFormBorderStyle Border)
{
    SetupDialogForm(Form,
                    TDialogFrame{.Caption = Caption,
                                 .ClientWidth = ClientWidth,
                                 .ClientHeight = ClientHeight,
                                 .Border = Border});
}

// Sets only the position; the label's size is left to the control.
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

// The caller chooses the width but not the height, which is fixed. No entry is selected here, so a
// caller that wants an initial choice must set it afterwards.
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
    // Bounds here is the function that makes a rectangle from position and size: Left 10 and Top
    // 20 give right 85 and bottom 45. In the other overload a parameter of the same name hides it.
    return AddDialogButton(
        Build, Name, Caption, Result, Bounds(Left, Top, ButtonWidth, ButtonHeight));
}

TButton *AddDialogButton(TFormBuilder &Build,
                         const QString &Name,
                         const QString &Caption,
                         TModalResult Result,
                         TRect Bounds,
                         TWinControl *Parent)
{
    auto *button = Build.Add<TButton>(Name, Parent);
    button->SetCaption(Caption);
    button->SetBoundsRect(Bounds);
    button->SetModalResult(Result);
    // Enter and Escape follow from the result: mrOk makes the default button, mrCancel the cancel
    // button, and any other value, such as mrNone, neither.
    button->SetDefault(Result == mrOk);
    button->SetCancel(Result == mrCancel);
    return button;
}

TButton *AddHandledButton(TFormBuilder &Build,
                          const QString &Name,
                          const QString &Caption,
                          TDialogKey Key,
                          TRect Bounds,
                          const TNotifyEvent &OnClick,
                          TWinControl *Parent)
{
    // With mrNone a click does not end the dialog by itself; that is up to OnClick.
    // AddDialogButton clears both key roles for mrNone, so they have to be set after this call.
    TButton *button = AddDialogButton(Build, Name, Caption, mrNone, Bounds, Parent);
    button->SetDefault(Key == dkEnter);
    button->SetCancel(Key == dkEscape);
    button->OnClick = OnClick;
    return button;
}

// With an OkClick handler the OK button carries no modal result, so the handler can check the
// input and must close the form itself. With an empty one, OK ends the dialog with mrOk. Enter
// triggers OK in both cases.
TOkCancelButtons AddOkCancelButtons(TFormBuilder &Build, TPoint At, const TNotifyEvent &OkClick)
{
    constexpr Integer Gap = 6;
    const TRect okBounds = Bounds(At.X, At.Y, ButtonWidth, ButtonHeight);
    TOkCancelButtons buttons;
    buttons.ButtonOK
        = OkClick ? AddHandledButton(
              Build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), dkEnter, okBounds, OkClick)
                  : AddDialogButton(
                      Build, QStringLiteral("ButtonOK"), QStringLiteral("&OK"), mrOk, okBounds);
    buttons.ButtonCancel = AddDialogButton(Build,
                                           QStringLiteral("ButtonCancel"),
                                           QStringLiteral("&Cancel"),
                                           mrCancel,
                                           At.X + ButtonWidth + Gap,
                                           At.Y);
    return buttons;
}

// For a field filled by the program: the user cannot type in it, it has the colour of the dialog's
// face, and Tab passes over it.
void MakeChosenFolderField(TCustomEdit &Edit)
{
    Edit.SetReadOnly(true);
    Edit.SetColor(clBtnFace);
    Edit.SetTabStop(false);
}

void ShowDialogHelp(TCustomForm &Form, const QString &Topic)
{
    ShowHelpPage(Form.Handle(), Topic);
}
