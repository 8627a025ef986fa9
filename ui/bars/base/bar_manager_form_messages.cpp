#include "ui/bars/base/bar_manager_form_messages.h"

namespace {

IqxBarManagerFormMessages *FormMessages = nullptr;
IqxBarManagerHelp *Help = nullptr;

} // namespace

IqxBarManagerFormMessages *BarManagerFormMessages()
{
    return FormMessages;
}

IqxBarManagerFormMessages *SetBarManagerFormMessages(IqxBarManagerFormMessages *AMessages)
{
    IqxBarManagerFormMessages *old = FormMessages;
    FormMessages = AMessages;
    return old;
}

IqxBarManagerHelp *BarManagerHelp()
{
    return Help;
}

IqxBarManagerHelp *SetBarManagerHelp(IqxBarManagerHelp *AHelp)
{
    IqxBarManagerHelp *old = Help;
    Help = AHelp;
    return old;
}
