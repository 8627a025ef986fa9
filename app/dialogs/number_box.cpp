/*
 * Lets an edit box serve as a source of whole numbers. The window style limits what can be typed,
 * while the text itself is converted on request. RequireNumberBox adds the error box and the focus
 * return to ReadNumberBox, so a caller has nothing left to do on false but stop.
 */
#include "app/dialogs/number_box.h"

#include "platform/fw/application.h"
#include "platform/fw/exceptions.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/message_box.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/sys_utils.h"
#include "platform/win/window/window_management.h"

void MakeDigitsOnly(TCustomEdit *Edit)
{
    HWND window = Edit->Handle();
    // ES_NUMBER filters typed characters, not pasted ones, so the conversion result still has to
    // be checked.
    SetWindowLong(window, GWL_STYLE, GetWindowLong(window, GWL_STYLE) | ES_NUMBER);
}

bool ReadNumberBox(const TCustomEdit *Edit, Integer &Value)
{
    return TryStrToInt(Edit->Text(), Value);
}

bool RequireNumberBox(TCustomForm &Form, TCustomEdit *Edit, Integer &Value)
{
    if (ReadNumberBox(Edit, Value)) {
        return true;
    }
    ShowErrorBox(Form, InvalidIntegerText(Edit->Text()));
    if (Edit->CanFocus()) {
        Edit->SetFocus();
    }
    return false;
}

QString InvalidIntegerText(const QString &Text)
{
    return QString::fromUtf16(SInvalidInteger).replace(QStringLiteral("%s"), Text);
}

void ShowErrorBox(TCustomForm &Form, const QString &Text)
{
    MessageBox(Form.Handle(), Text, Application->Title(), MB_OK | MB_ICONERROR);
}
