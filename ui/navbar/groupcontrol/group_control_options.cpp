/*
 * Keeps a group's switches for its hosted control in step with the control itself. Outside
 * loading, a switch that turns on has the group create a control, and turning use off has it
 * destroyed; while loading only the flags change. The group's methods hold the other end of the
 * link: accepting binds both sides and asks for a free notification, releasing undoes both, and a
 * control freed elsewhere comes back through ControlRemoved to turn the switches off.
 */
#include "ui/navbar/groupcontrol/group_control_options.h"

#include "ui/navbar/control/nav_bar.h"
#include "ui/navbar/groupcontrol/group_control.h"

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
    // Set before the group acts, so a nested call with the same value returns at the test above.
    FUseControl = Value;
    if (!FGroup->IsLoading()) {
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
    // Showing implies using, but hiding leaves the control alive. The flag is set directly because
    // SetUseControl would report the change a second time.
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
    // Has to follow SetUseControl, which copies its value into FShowControl. For a source that
    // uses a control but hides it, the reverse order would end with the control shown.
    SetShowControl(Source.FShowControl);
}

void TqxNavBarGroupControlOptions::ControlLoaded(bool AHasControl)
{
    if (!AHasControl) {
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
    TqxCustomNavBar *bar = NavBarOf(this);
    if (IsLoading() || FControl != nullptr || bar == nullptr) {
        return;
    }
    auto *control = new TqxNavBarGroupControl(Owner());
    // Binding comes before parenting, because SetParent raises an exception for a bar that is not
    // the bound group's.
    AcceptGroupControl(control);
    if (!Name().isEmpty()) {
        control->SetName(Name() + QStringLiteral("Control"));
    }
    control->SetParent(bar);
}

void TqxNavBarGroup::DestroyGroupControl()
{
    TqxNavBarGroupControl *control = FControl;
    if (control == nullptr) {
        return;
    }
    // Released first, so the deletion below no longer notifies this group.
    ReleaseGroupControl();
    if (!control->IsDestroying()) {
        delete control;
    }
}

void TqxNavBarGroup::AcceptGroupControl(TqxNavBarGroupControl *AControl)
{
    if (FControl == AControl) {
        return;
    }
    // Passing null stops after this step and so simply lets go of the current control.
    ReleaseGroupControl();
    FControl = AControl;
    if (AControl != nullptr) {
        AControl->SetGroup(this);
        AControl->FreeNotification(this);
    }
}

void TqxNavBarGroup::ReleaseGroupControl()
{
    if (FControl == nullptr) {
        return;
    }
    TqxNavBarGroupControl *control = FControl;
    FControl = nullptr;
    control->RemoveFreeNotification(this);
    // A control lent to another group is already bound to the borrower, and that binding must
    // survive.
    if (control->Group() == this) {
        control->SetGroup(nullptr);
    }
}

void TqxNavBarGroup::ControlRemoved()
{
    // The control is being freed: it is no longer touched.
    FControl = nullptr;
    // FControl is null by now, so turning the switch off finds nothing to delete.
    FOptionsGroupControl->ControlRemoved();
}
