#include "ui/navbar/groupcontrol/group_control_transfer.h"

#include "ui/navbar/base/nav_bar_base.h"
#include "ui/navbar/groupcontrol/group_control.h"

void MoveNavBarGroupControl(TqxNavBarGroup *ASource, TqxNavBarGroup *ADest, bool ABack)
{
    TqxNavBarGroupControl *control = ASource->Control();
    TqxNavBarBase *destBar = NavBarOf(ADest);
    if (control == nullptr || destBar == nullptr) {
        return;
    }
    // The lending group keeps its control: the lender's layout leaves a control that sits on
    // another bar alone, and the control comes back to the same group.
    control->SetGroup(ADest);
    control->AdjustControl(control->BoundsRect(), false);
    control->SetParent(destBar);
    ADest->AcceptGroupControl(control);
    ADest->SetUseControl(true);
    ADest->SetShowControl(ASource->ShowControl());
    if (ABack) {
        // Let go before the switch goes off, which would otherwise free the control.
        ASource->ReleaseGroupControl();
        ASource->SetUseControl(false);
    }
}
