/*
 * Holds three independent hooks: form messages, F1 help and the program's help handler. The first
 * two are unowned pointers that may be null, so callers must check them.
 */
#include "ui/bars/base/bar_manager_form_messages.h"

namespace {

IqxBarManagerFormMessages *FormMessages = nullptr;
IqxBarManagerHelp *Help = nullptr;

TqxBarHelpHandler &HelpHandler()
{
    // Built on first use, so a handler can be set even during static initialization.
    static TqxBarHelpHandler handler;
    return handler;
}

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

void SetBarHelpHandler(TqxBarHelpHandler AHandler)
{
    HelpHandler() = std::move(AHandler);
}

bool ShowBarHelpContext(Integer AHelpContext, bool APopup, TPoint APosition)
{
    // An empty std::function would throw when called, so it is tested first.
    if (AHelpContext == 0 || !HelpHandler()) {
        return false;
    }
    HelpHandler()(AHelpContext, APopup, APosition);
    return true;
}
