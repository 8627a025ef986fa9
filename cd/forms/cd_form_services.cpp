#include "cd/forms/cd_form_services.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/message_box.h"
#include "program/forms/form_adapters.h"

void ReplaceCdFormFont(TCustomForm *Form)
{
    if (Form != nullptr) {
        ReplaceFormFont(Form, QStringLiteral("Tahoma"), Screen->HintFont()->Name());
    }
}

void ShowCdError(TCustomForm *Form, const QString &Text, bool ErrorIcon)
{
    HWND owner = Form != nullptr && Form->HandleAllocated() ? Form->Handle() : nullptr;
    MessageBox(owner, Text, Application->Title(), MB_OK | (ErrorIcon ? MB_ICONERROR : 0));
}
