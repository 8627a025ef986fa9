/*
 * Couples a group's control switches to the hosted control without knowing the control's class:
 * creating, checking and binding go through the bar's model host interface. The group keeps two
 * pointers to the same control, FControl to hand to the host and FControlWindow for lifetime work
 * such as notifications and deletion. Both are set and cleared together. Switch changes lead to
 * creation or destruction outside loading, and a control freed elsewhere switches its own use off.
 */
#include "ui/navbar/model/group_control_options.h"

#include "platform/fw/controls/control.h"
#include "ui/navbar/model/nav_bar_model.h"

void TqxNavBarGroupControlOptions::Changed()
{
    FGroup->Changed(true);
}

void TqxNavBarGroupControlOptions::SetAllowControlResizing(bool Value)
{
    if (FAllowControlResizing != Value) {
        FAllowControlResizing = Value;
        Changed();
    }
}

void TqxNavBarGroupControlOptions::SetUseControl(bool Value)
{
    if (FUseControl == Value) {
        return;
    }
    FUseControl = Value;
    if (!FGroup->IsLoading()) {
        // Outside loading, showing follows using in both directions; a loading group keeps the two
        // flags as they are read.
        FShowControl = Value;
        if (Value) {
            FGroup->CreateGroupControl();
        } else {
            FGroup->DestroyGroupControl();
        }
    }
    Changed();
}

void TqxNavBarGroupControlOptions::SetShowControl(bool Value)
{
    if (FShowControl == Value) {
        return;
    }
    FShowControl = Value;
    // Turning the display on also starts using a control, whereas turning it off changes only the
    // flag and keeps the control.
    if (Value && !FUseControl && !FGroup->IsLoading()) {
        FUseControl = true;
        FGroup->CreateGroupControl();
    }
    Changed();
}

void TqxNavBarGroupControlOptions::Assign(const TqxNavBarGroupControlOptions &Source)
{
    SetAllowControlResizing(Source.FAllowControlResizing);
    SetUseControl(Source.FUseControl);
    // Comes last because SetUseControl may overwrite FShowControl. Copying use on and show off
    // passes through show on before this call turns it off.
    SetShowControl(Source.FShowControl);
}

void TqxNavBarGroupControlOptions::ControlLoaded(bool AHasControl)
{
    if (!AHasControl) {
        // Both flags are cleared directly, so no change is reported and nothing is destroyed.
        FUseControl = false;
        FShowControl = false;
    }
}

void TqxNavBarGroupControlOptions::ControlRemoved()
{
    SetUseControl(false);
}

// --- the group's side of its control ---

bool TqxNavBarGroup::UseControl() const
{
    return FOptionsGroupControl->UseControl();
}

void TqxNavBarGroup::SetUseControl(bool Value)
{
    FOptionsGroupControl->SetUseControl(Value);
}

bool TqxNavBarGroup::ShowControl() const
{
    return FOptionsGroupControl->ShowControl();
}

void TqxNavBarGroup::SetShowControl(bool Value)
{
    FOptionsGroupControl->SetShowControl(Value);
}

void TqxNavBarGroup::SetUseRestSpace(bool Value)
{
    if (FUseRestSpace == Value) {
        return;
    }
    FUseRestSpace = Value;
    // A collapsed group takes no rest space either way.
    if (FExpanded) {
        Changed(true);
    }
}

void TqxNavBarGroup::CreateGroupControl()
{
    IqxNavBarModelHost *bar = NavBar();
    if (IsLoading() || FControl != nullptr || bar == nullptr) {
        return;
    }
    bar->CreateGroupControl(this);
}

void TqxNavBarGroup::DestroyGroupControl()
{
    // Copied first, since ReleaseGroupControl clears the member.
    TControl *control = FControlWindow;
    if (control == nullptr) {
        return;
    }
    ReleaseGroupControl();
    if (!control->IsDestroying()) {
        delete control;
    }
}

void TqxNavBarGroup::AcceptGroupControl(TqxNavBarGroupControl *AControl)
{
    IqxNavBarModelHost *bar = NavBar();
    // A refused control leaves the current one in place. The control must already sit on this
    // group's bar, so parenting comes before accepting.
    if (FControl == AControl || AControl == nullptr || bar == nullptr
        || !bar->IsGroupControlOnBar(AControl)) {
        return;
    }
    ReleaseGroupControl();
    FControl = AControl;
    FControlWindow = bar->BindGroupControl(AControl, this, true);
    FControlWindow->FreeNotification(this);
}

void TqxNavBarGroup::ReleaseGroupControl()
{
    if (FControl == nullptr) {
        return;
    }
    TqxNavBarGroupControl *control = FControl;
    TControl *component = FControlWindow;
    // Both members are cleared before the calls below, so a nested release finds nothing left to
    // do.
    FControl = nullptr;
    FControlWindow = nullptr;
    component->RemoveFreeNotification(this);
    // A group without a bar still drops its pointers and the notification; only the host's
    // unbinding is skipped.
    if (IqxNavBarModelHost *bar = NavBar()) {
        bar->BindGroupControl(control, this, false);
    }
}

void TqxNavBarGroup::ControlRemoved()
{
    // The control is being freed: it is no longer touched.
    FControl = nullptr;
    FControlWindow = nullptr;
    // With both pointers null, switching use off reaches DestroyGroupControl but deletes nothing.
    FOptionsGroupControl->ControlRemoved();
}
