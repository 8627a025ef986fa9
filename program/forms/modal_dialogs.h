#pragma once

// The one place a dialog of the program is shown modally. Tests replace the runner to answer
// dialogs without running a message loop (program/tests/scripted_modal_dialogs.h).

#include "platform/fw/forms/forms.h"
#include "platform/win/replaceable_service.h"

/// Runs a dialog modally: ShowModal unless a test installed another runner.
class IModalDialogService
{
public:
    virtual ~IModalDialogService() = default;
    virtual TModalResult Run(TCustomForm &Form) = 0;
};

IModalDialogService &ModalDialogs();
IModalDialogService *SetModalDialogs(IModalDialogService *Service);

/// ModalDialogs().Run(Form).
TModalResult RunModalDialog(TCustomForm &Form);
