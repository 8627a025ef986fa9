// Keys across the bars of a form: the manager searches its own bars and those of the windows
// around its owner, then the form's other managers, for a shortcut or an Alt accelerator.

#include "platform/fw/controls/win_control.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_manager_shortcuts.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/manager_lists.h"
#include "ui/bars/model/window_routines.h"

namespace {

/// The control of the window that has the focus, or of its nearest parent window that has one.
TWinControl *FocusedControl()
{
    for (HWND window = GetFocus(); window != nullptr; window = GetParent(window)) {
        if (TWinControl *control = FindControl(window)) {
            return control;
        }
    }
    return nullptr;
}

/// Runs AStep for the managers of the starting manager's owner window and of the windows it
/// lies in (an MDI child's frame among them), then for the other managers of the form, each
/// once, until one answers.
template<class R, class F>
R SearchManagers(TqxBarManager *AStart, F AStep)
{
    auto *owner = dynamic_cast<TWinControl *>(AStart->Owner());
    if (owner == nullptr || !owner->HandleAllocated()) {
        // Nothing of it on the screen yet: only its own bars can know the key.
        if (R result = AStep(AStart)) {
            return result;
        }
    } else {
        for (HWND window = owner->WindowHandle(); window != nullptr; window = GetParent(window)) {
            if (TqxBarManager *manager = FindManagerOfWindow(window)) {
                if (R result = AStep(manager)) {
                    return result;
                }
            }
            if ((GetWindowLong(window, GWL_STYLE) & WS_CHILD) == 0) {
                break;
            }
        }
    }
    TqxBarManagerList *list = BarManagerList();
    if (list == nullptr) {
        return R();
    }
    // The walk goes round the active part of the form. A start outside that part (an inactive
    // MDI child's manager) is never met again, so the walk also ends where it first came in,
    // and after as many steps as there are managers whatever it meets.
    TqxBarManager *first = list->FindNextManager(AStart, true);
    TqxBarManager *manager = first;
    for (Integer steps = list->Count(); steps > 0 && manager != nullptr && manager != AStart;
         --steps) {
        if (R result = AStep(manager)) {
            return result;
        }
        manager = list->FindNextManager(manager, true);
        if (manager == first) {
            break;
        }
    }
    return R();
}

} // namespace

bool TqxBarManager::HandleShortCut(TShortCut AShortCut)
{
    TWinControl *focused = FocusedControl();
    if (TqxBarManager *focusedManager = FindManagerForComponent(focused)) {
        if (BarManagerShortCuts()->HandlePopupLinksShortCut(focusedManager, focused, AShortCut)) {
            return true;
        }
    }
    return SearchManagers<bool>(this, [&](TqxBarManager *manager) {
        return manager->HandleShortCutInManager(AShortCut, this);
    });
}

bool TqxBarManager::HandleShortCutInManager(TShortCut AShortCut, TqxBarManager *AStarter)
{
    return BarManagerShortCuts()->HandleShortCutInManager(this, AShortCut, AStarter);
}

TqxBarItemLink *TqxBarManager::FindAccelLink(Word AKey, Integer AShift)
{
    return SearchManagers<TqxBarItemLink *>(this, [&](TqxBarManager *manager) {
        return manager->FindAccelLinkInManager(AKey, AShift);
    });
}

TqxBarItemLink *TqxBarManager::FindAccelLinkInManager(Word AKey, Integer AShift)
{
    return BarManagerShortCuts()->FindAccelLinkInManager(this, AKey, AShift);
}
