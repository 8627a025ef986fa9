#pragma once

// The pieces the program's dialogs and tool windows are made of, so each window states only its
// own controls: the look of a fixed window, labelled controls, the OK, Cancel and Help buttons.
// The dialogs run through the one modal slot (modal_dialogs.h).

#include "platform/fw/forms/form_builder.h"
#include "platform/fw/forms/forms.h"
#include "program/forms/form_adapters.h"
#include "program/forms/modal_dialogs.h"

#include <QString>
#include <QStringList>

#include <optional>

class TButton;
class TComboBox;
class TLabel;
class TRadioButton;
class TCheckBox;
class TCustomEdit;

/// The frame of a window: its caption, client size, border, the icons on its border (when not
/// given, only the system menu on a bsSingle border and the framework's own on the others), its
/// form style and where it first shows (poDesigned for a window its caller places).
struct TDialogFrame
{
    QString Caption;
    Integer ClientWidth = 0;
    Integer ClientHeight = 0;
    TFormBorderStyle Border = bsDialog;
    std::optional<TBorderIcons> Icons = std::nullopt;
    TFormStyle Style = fsNormal;
    TPosition Position = poOwnerFormCenter;
};

/// Gives Form its Frame and the dialog font, "Tahoma" 8 points.
void SetupDialogForm(TCustomForm &Form, const TDialogFrame &Frame);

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

/// The same at Bounds on Parent (the form when null).
TButton *AddDialogButton(TFormBuilder &Build,
                         const QString &Name,
                         const QString &Caption,
                         TModalResult Result,
                         TRect Bounds,
                         TWinControl *Parent = nullptr);

/// The key of a dialog a button answers besides its click: none, Enter (the default button) or
/// Escape (the cancel button).
enum TDialogKey { dkNone, dkEnter, dkEscape };

/// A push button with no modal result of its own: its clicks (and its Key) go to OnClick, which
/// decides whether the dialog closes (an OK whose values are checked first, a Cancel that stops
/// work under way).
TButton *AddHandledButton(TFormBuilder &Build,
                          const QString &Name,
                          const QString &Caption,
                          TDialogKey Key,
                          TRect Bounds,
                          const TNotifyEvent &OnClick,
                          TWinControl *Parent = nullptr);

/// The OK and Cancel buttons of a dialog side by side, OK's left top corner at At. Cancel closes
/// with mrCancel; OK closes with mrOk, or goes to OkClick when that is given (the values are
/// checked first).
struct TOkCancelButtons
{
    TButton *ButtonOK = nullptr;
    TButton *ButtonCancel = nullptr;
};
TOkCancelButtons
AddOkCancelButtons(TFormBuilder &Build, TPoint At, const TNotifyEvent &OkClick = TNotifyEvent());

/// Makes Edit the field that shows a folder chosen with its "..." button: read-only, with the
/// button face of a field that takes no typing, and out of the tab order, so that no dialog opens
/// with it focused and its text selected as if it could be typed over.
void MakeChosenFolderField(TCustomEdit &Edit);

/// The help topic of a dialog's Help button (in lower case, as every topic).
void ShowDialogHelp(TCustomForm &Form, const QString &Topic);
