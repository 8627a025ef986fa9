#include "platform/fw/actions/hint_action.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"

bool DispatchActionToControls(TControl *AControl, TBasicAction *AAction)
{
    if (AControl == nullptr) {
        return false;
    }
    if (AControl->Perform(CM_ACTIONEXECUTE, 0, reinterpret_cast<LPARAM>(AAction)) != 0) {
        return true;
    }
    if (auto *parent = dynamic_cast<TWinControl *>(AControl)) {
        for (Integer i = 0; i < parent->ControlCount(); ++i) {
            if (DispatchActionToControls(parent->Controls(i), AAction)) {
                return true;
            }
        }
    }
    return false;
}

bool OfferApplicationHint(const QString &AHint)
{
    THintAction action(nullptr);
    action.SetHint(AHint);
    TCustomForm *active = Screen != nullptr ? Screen->ActiveForm() : nullptr;
    if (DispatchActionToControls(active, &action)) {
        return true;
    }
    TCustomForm *main = AppForms().MainForm();
    return main != active && DispatchActionToControls(main, &action);
}
