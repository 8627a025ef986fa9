// The manager's side of its owner form's messages: the activation it keeps, and the calls to
// the part above that shows and hides the bar windows, installed by the library's start. With
// nothing installed the form's messages pass by, and the floating toolbars stay as they are.

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"

#include <algorithm>

// Passes the form's window events to the installed handler and keeps the little state that goes
// with them. The handler is looked up on each call, so it may be installed after the manager is
// made. Activation runs through SetMainFormActive, which records the state and then has
// UpdateBarsActiveState pass it on to the bars. The two queries about the owner form work without
// a handler.
void TqxBarManager::ProcessFormMessage(HWND AWindow, UINT AMessage, WPARAM WParam, LPARAM LParam)
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->ProcessFormMessage(this, AWindow, AMessage, WParam, LParam);
    }
}

void TqxBarManager::FormCancelMode()
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->FormCancelMode(this);
    }
}

void TqxBarManager::FormActivated(Integer AState, bool AMinimized, HWND AOtherWindow, HWND AWindow)
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->FormActivated(this, AState, AMinimized, AOtherWindow, AWindow);
    }
}

void TqxBarManager::ApplicationActivated(bool AActive)
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->ApplicationActivated(this, AActive);
    }
}

// The manager's own list is cleaned even with no handler installed, so it keeps no pointer to the
// bar. A bar that is not listed is no error.
void TqxBarManager::RemoveBarToRestore(TqxBar *ABar)
{
    std::erase(FBarsToRestore, ABar);
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->ForgetBarHiddenForRecreation(this, ABar);
    }
}

// A repeated state is dropped unless AForce is set. The field is written before the bars are
// updated, so code reached from there reads the new state.
void TqxBarManager::SetMainFormActive(bool AActive, bool AForce, HWND AOtherWindow)
{
    if (AForce || FMainFormActive != AActive) {
        FMainFormActive = AActive;
        UpdateBarsActiveState(AActive, AForce, AOtherWindow);
    }
}

// FMainFormActive itself stays as it is; only the state passed on differs. With the form inactive,
// turning the option on passes false || false, so the bars count as inactive, while turning it off
// passes true. The update is forced because the form's own activation has not changed.
void TqxBarManager::SetHideFloatingBarsWhenInactive(bool Value)
{
    if (FHideFloatingBarsWhenInactive == Value) {
        return;
    }
    FHideFloatingBarsWhenInactive = Value;
    // Floating bars belong on the screen while the form is active or the option is off.
    UpdateBarsActiveState(FMainFormActive || !Value, true, nullptr);
}

void TqxBarManager::UpdateBarsActiveState(bool AActive, bool AForce, HWND AOtherWindow)
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->UpdateBarsActiveState(this, AActive, AForce, AOtherWindow);
    }
}

// An owner without a window yet counts as not visible.
bool TqxBarManager::IsOwnerVisibleNotIconic() const
{
    auto *owner = dynamic_cast<TWinControl *>(Owner());
    const HWND formWindow
        = owner != nullptr && owner->HandleAllocated() ? owner->WindowHandle() : nullptr;
    if (formWindow == nullptr || !IsWindowVisible(formWindow)) {
        return false;
    }
    // A child form can sit in a minimized parent, so each window up to the first one without
    // WS_CHILD is tested, that one included. The walk must stop there, since GetParent on a popup
    // window returns its owner, whose minimizing is not asked about here.
    for (HWND window = formWindow; window != nullptr; window = GetParent(window)) {
        if (IsIconic(window)) {
            return false;
        }
        if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) {
            break;
        }
    }
    return true;
}

// With ARecursive the form is looked up through GetManagerFormOfKind; without it only the direct
// owner counts. Either way, finding no form gives false.
bool TqxBarManager::IsInMDIChildForm(bool ARecursive) const
{
    auto *self = const_cast<TqxBarManager *>(this);
    if (ARecursive) {
        TCustomForm *form = GetManagerFormOfKind(self, fkMainOrMDIChild);
        return form != nullptr && form->FormStyle() == fsMDIChild;
    }
    auto *form = dynamic_cast<TCustomForm *>(Owner());
    return form != nullptr && form->FormStyle() == fsMDIChild;
}

void TqxBarManager::KeepFloatingBarsInWorkArea()
{
    if (IqxBarManagerFormMessages *messages = BarManagerFormMessages()) {
        messages->KeepFloatingBarsInWorkArea(this);
    }
}

// Help has its own hook, separate from the form messages, so either can be installed without the
// other.
void TqxBarManager::ProcessHelpMessage(const HELPINFO *AInfo)
{
    if (IqxBarManagerHelp *help = BarManagerHelp()) {
        help->ProcessHelpMessage(this, AInfo);
    }
}
