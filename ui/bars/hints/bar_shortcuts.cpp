/*
 * Answers shortcuts and Alt accelerators for one manager at a time and hands these searches to the
 * rest of the library through two registrations. One is a replaceable function that covers the
 * popup menus linked to the focused control; the other is an object passed to
 * SetBarManagerShortCuts. Each search ends at the first taker, so the order of asking decides who
 * wins when two links share a key: the main menu first, then the other bars in list order, and for
 * shortcuts the popup menus last.
 */
#include "ui/bars/hints/bar_shortcuts.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_manager_shortcuts.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/model/popup_menu_links.h"
#include "ui/bars/model/window_routines.h"
#include "ui/bars/persistence/bar_layout.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_windows.h"
#include "ui/bars/windows/popup_menu.h"

#include <algorithm>

namespace {

// A local static is built on the first call, so the handler can be set or read during another
// file's static initialization, whatever the order.
TqxPopupLinksShortCutHandler &PopupLinksHandler()
{
    static TqxPopupLinksShortCutHandler handler;
    return handler;
}

// The bar's own Visible setting is not enough: its control may not exist yet or may itself be
// hidden. The null test must stay before the last call.
bool IsShownBar(TqxBar *ABar)
{
    return ABar->Visible() && ABar->Control() != nullptr && ABar->Control()->Visible();
}

} // namespace

void SetPopupLinksShortCutHandler(TqxPopupLinksShortCutHandler AHandler)
{
    PopupLinksHandler() = std::move(AHandler);
}

void InstallPopupLinksShortCutHandler()
{
    SetPopupLinksShortCutHandler(
        [](TqxBarManager *AManager, TWinControl *AFocused, TShortCut AShortCut) {
            return AManager->PopupMenuLinks()->HandleShortCut(AFocused, AShortCut);
        });
}

TShortCut AddShiftStateToKey(Word AKey, LPARAM AKeyFlags)
{
    if (AKey == 0) {
        return 0;
    }
    TShortCut result = AKey;
    // The mask keeps the high bit, which means the key is down; the low bit is only the toggle
    // state. For example, S with Ctrl held and message flags 0 gives S | scCtrl.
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

namespace {

class TqxManagerShortCuts final : public IqxBarManagerShortCuts
{
public:
    bool HandlePopupLinksShortCut(TqxBarManager *AManager,
                                  TWinControl *AFocused,
                                  TShortCut AShortCut) override
    {
        // Calling an empty std::function throws, so without a handler the answer is simply false.
        return PopupLinksHandler() && PopupLinksHandler()(AManager, AFocused, AShortCut);
    }

    bool HandleShortCutInManager(TqxBarManager *AManager,
                                 TShortCut AShortCut,
                                 TqxBarManager *AStarter) override
    {
        // The main menu is asked without a visibility test, so its shortcuts work even while it is
        // hidden.
        TqxBar *mainMenu = AManager->GetMainMenuBar();
        if (mainMenu != nullptr && mainMenu->ItemLinks()->HandleShortCut(AShortCut)) {
            return true;
        }
        // Items on hidden toolbars do not answer their shortcuts; a toolbar of the searching
        // manager hidden only while its form's or its dock site's window is made again still
        // counts as shown.
        const std::vector<TqxBar *> &toRestore = AManager->RecordedBarsToRestore();
        const auto waitsForItsWindow = [&toRestore](TqxBar *ABar) {
            return IsBarHiddenForRecreation(ABar)
                   || std::find(toRestore.begin(), toRestore.end(), ABar) != toRestore.end();
        };
        TqxBars *bars = AManager->Bars();
        for (Integer i = 0; i < bars->Count(); ++i) {
            TqxBar *bar = bars->Items(i);
            // The restore list is consulted only for the manager that started the search; for
            // another manager a bar must really be showing.
            const bool counts = IsShownBar(bar) || (AManager == AStarter && waitsForItsWindow(bar));
            // The main menu has had its turn above and is not asked twice.
            if (bar != mainMenu && counts && bar->ItemLinks()->HandleShortCut(AShortCut)) {
                return true;
            }
        }
        // The menus are collected before any is asked, so the asking loop does not depend on the
        // manager's indexes staying put.
        std::vector<TqxBarCustomPopupMenu *> menus;
        for (Integer i = 0; i < AManager->PopupMenuCount(); ++i) {
            if (auto *menu = dynamic_cast<TqxBarCustomPopupMenu *>(AManager->PopupMenu(i))) {
                menus.push_back(menu);
            }
        }
        for (TqxBarCustomPopupMenu *menu : menus) {
            if (menu->IsShortCut(AShortCut)) {
                return true;
            }
        }
        return false;
    }

    TqxBarItemLink *
    FindAccelLinkInManager(TqxBarManager *AManager, Word AKey, Integer AShift) override
    {
        TqxBar *mainMenu = AManager->GetMainMenuBar();
        // Here the main menu needs a control but need not be visible, unlike the bars below.
        if (mainMenu != nullptr && mainMenu->Control() != nullptr) {
            if (TqxBarItemLink *link
                = mainMenu->ItemLinks()->FindAccelLink(AKey, AShift, nullptr)) {
                return link;
            }
        }
        TqxBars *bars = AManager->Bars();
        for (Integer i = 0; i < bars->Count(); ++i) {
            TqxBar *bar = bars->Items(i);
            if (bar != mainMenu && IsShownBar(bar)) {
                if (TqxBarItemLink *link = bar->ItemLinks()->FindAccelLink(AKey, AShift, nullptr)) {
                    return link;
                }
            }
        }
        return nullptr;
    }
};

// The object has no data of its own, so one static instance serves all managers, and the
// registered pointer stays valid until it is uninstalled.
TqxManagerShortCuts ManagerShortCuts;

} // namespace

void InstallBarManagerShortCuts()
{
    SetBarManagerShortCuts(&ManagerShortCuts);
}

void UninstallBarManagerShortCuts()
{
    SetBarManagerShortCuts(nullptr);
}
