#pragma once

// The pieces every small dialog of the document and format commands is made of, so each dialog
// states only its own controls: the look of a fixed dialog, labelled controls, the OK, Cancel and
// Help buttons. The dialogs run through the one modal slot (modal_dialogs.h).

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/forms/forms.h"
#include "program/forms/form_adapters.h"
#include "program/forms/modal_dialogs.h"

#include <QString>
#include <QStringList>

class TButton;
class TComboBox;
class TLabel;
class TRadioButton;
class TCheckBox;

/// A fixed dialog: the caption, the border (bsDialog, or bsSingle with only the system menu),
/// "Tahoma" 8 points, the client size, centred over its owner form.
void SetupDialogForm(TCustomForm &Form,
                     const QString &Caption,
                     Integer ClientWidth,
                     Integer ClientHeight,
                     TFormBorderStyle Border = bsDialog);

/// A label at Left, Top on Parent (the form when null).
TLabel *AddDialogLabel(TFormBuilder &Build,
                       const QString &Name,
                       const QString &Caption,
                       Integer Left,
                       Integer Top,
                       TWinControl *Parent = nullptr);

/// A drop-down list of Items (no typing) at Left, Top, Width wide, on Parent (the form when null).
TComboBox *AddDropDownList(TFormBuilder &Build,
                           const QString &Name,
                           const QStringList &Items,
                           Integer Left,
                           Integer Top,
                           Integer Width,
                           TWinControl *Parent = nullptr);

/// A radio button (17 high) whose clicks go to OnClick.
TRadioButton *AddDialogRadio(TFormBuilder &Build,
                             const QString &Name,
                             const QString &Caption,
                             TRect Bounds,
                             const TNotifyEvent &OnClick,
                             TWinControl *Parent = nullptr);

/// A check box (17 high).
TCheckBox *AddDialogCheck(TFormBuilder &Build,
                          const QString &Name,
                          const QString &Caption,
                          TRect Bounds,
                          TWinControl *Parent = nullptr);

/// A 75 by 25 push button; mrOk makes it the default button, mrCancel the cancel button.
TButton *AddDialogButton(TFormBuilder &Build,
                         const QString &Name,
                         const QString &Caption,
                         TModalResult Result,
                         Integer Left,
                         Integer Top);

/// The help topic of a dialog's Help button (in lower case, as every topic).
void ShowDialogHelp(TCustomForm &Form, const QString &Topic);
