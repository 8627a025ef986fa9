#include "ui/bars/hints/bar_shortcuts.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/popup_menu.h"

#include <algorithm>

namespace {

TqxPopupLinksShortCutHandler &PopupLinksHandler()
{
    static TqxPopupLinksShortCutHandler handler;
    return handler;
}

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

bool IsShownBar(TqxBar *ABar)
{
    return ABar->Visible() && ABar->Control() != nullptr && ABar->Control()->Visible();
}

/// Runs AStep for the managers of the starting manager's owner window and of the windows it
/// lies in (an MDI child's frame among them), then for the other managers of the form, until
/// one answers.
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
    for (TqxBarManager *manager = list->FindNextManager(AStart, true);
         manager != nullptr && manager != AStart;
         manager = list->FindNextManager(manager, true)) {
        if (R result = AStep(manager)) {
            return result;
        }
    }
    return R();
}

} // namespace

void SetPopupLinksShortCutHandler(TqxPopupLinksShortCutHandler AHandler)
{
    PopupLinksHandler() = std::move(AHandler);
}

TShortCut AddShiftStateToKey(Word AKey, LPARAM AKeyFlags)
{
    if (AKey == 0) {
        return 0;
    }
    TShortCut result = AKey;
    if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
        result |= scShift;
    }
    if ((GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        result |= scCtrl;
    }
    if ((AKeyFlags & (LPARAM(1) << 29)) != 0) {
        result |= scAlt;
    }
    return result;
}

bool TqxBarManager::HandleShortCut(TShortCut AShortCut)
{
    TWinControl *focused = FocusedControl();
    if (TqxBarManager *focusedManager = FindManagerForComponent(focused)) {
        if (PopupLinksHandler() && PopupLinksHandler()(focusedManager, focused, AShortCut)) {
            return true;
        }
    }
    return SearchManagers<bool>(this, [&](TqxBarManager *manager) {
        return manager->HandleShortCutInManager(AShortCut, this);
    });
}

bool TqxBarManager::HandleShortCutInManager(TShortCut AShortCut, TqxBarManager *AStarter)
{
    TqxBar *mainMenu = GetMainMenuBar();
    if (mainMenu != nullptr && mainMenu->ItemLinks()->HandleShortCut(AShortCut)) {
        return true;
    }
    // Items on hidden toolbars do not answer their shortcuts; a toolbar of the searching manager
    // hidden only while its form's or its dock site's window is made again still counts as
    // shown.
    const auto waitsForItsWindow = [this](TqxBar *ABar) {
        return IsBarHiddenForRecreation(ABar)
               || std::find(FBarsToRestore.begin(), FBarsToRestore.end(), ABar)
                      != FBarsToRestore.end();
    };
    for (Integer i = 0; i < FBars->Count(); ++i) {
        TqxBar *bar = FBars->Items(i);
        const bool counts = IsShownBar(bar) || (this == AStarter && waitsForItsWindow(bar));
        if (bar != mainMenu && counts && bar->ItemLinks()->HandleShortCut(AShortCut)) {
            return true;
        }
    }
    for (TqxBarCustomPopupMenu *menu : std::vector<TqxBarCustomPopupMenu *>(FPopupMenus)) {
        if (menu->IsShortCut(AShortCut)) {
            return true;
        }
    }
    return false;
}

TqxBarItemLink *TqxBarManager::FindAccelLink(Word AKey, Integer AShift)
{
    return SearchManagers<TqxBarItemLink *>(this, [&](TqxBarManager *manager) {
        return manager->FindAccelLinkInManager(AKey, AShift);
    });
}

TqxBarItemLink *TqxBarManager::FindAccelLinkInManager(Word AKey, Integer AShift)
{
    TqxBar *mainMenu = GetMainMenuBar();
    if (mainMenu != nullptr && mainMenu->Control() != nullptr) {
        if (TqxBarItemLink *link = mainMenu->ItemLinks()->FindAccelLink(AKey, AShift, nullptr)) {
            return link;
        }
    }
    for (Integer i = 0; i < FBars->Count(); ++i) {
        TqxBar *bar = FBars->Items(i);
        if (bar != mainMenu && IsShownBar(bar)) {
            if (TqxBarItemLink *link = bar->ItemLinks()->FindAccelLink(AKey, AShift, nullptr)) {
                return link;
            }
        }
    }
    return nullptr;
}
