/*
 * Shows a message box owned by the form if its window already exists, and without an owner
 * otherwise.
 */
#include "cd/forms/cd_form_services.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/message_box.h"

void ShowCdError(TCustomForm *Form, const QString &Text, bool ErrorIcon)
{
    HWND owner = Form != nullptr && Form->HandleAllocated() ? Form->Handle() : nullptr;
    MessageBox(owner, Text, Application->Title(), MB_OK | (ErrorIcon ? MB_ICONERROR : 0));
}
