/*
 * Sends modal dialogs through a replaceable runner, whose default calls ShowModal on the form.
 */
#include "program/forms/modal_dialogs.h"

namespace {

class TShowModalService final : public IModalDialogService
{
public:
    TModalResult Run(TCustomForm &Form) override { return Form.ShowModal(); }
};

TShowModalService DefaultModalDialogs;
// constinit makes the slot ready before any dynamic initialisation, so other static objects can
// already use it.
constinit TReplaceableService<IModalDialogService> ModalDialogSlot(DefaultModalDialogs);

} // namespace

IModalDialogService &ModalDialogs()
{
    return ModalDialogSlot.Get();
}

IModalDialogService *SetModalDialogs(IModalDialogService *Service)
{
    return ModalDialogSlot.Set(Service);
}

TModalResult RunModalDialog(TCustomForm &Form)
{
    return ModalDialogs().Run(Form);
}
