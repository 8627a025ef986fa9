/*
 * Answers a help request for bar items by finding the item it concerns and passing on its help
 * context with a screen position. While a bar window is active, the search starts at the innermost
 * open menu and goes outwards through the selected items; otherwise the item under the mouse
 * position is taken. The active bar window is closed before help is shown. One handler object
 * without state of its own serves each manager that calls it.
 */
#include "ui/bars/persistence/form_help.h"

#include "platform/fw/controls/win_control.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/messages.h"
#include "ui/bars/base/bar_manager_form_messages.h"
#include "ui/bars/model/bar_item.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/persistence/manager_persistence.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"

namespace {

// Gives 0 for a missing control or item as well as for an item without help, so callers test one
// value.
Integer HelpContextOf(TqxBarItemControl *AControl)
{
    return AControl != nullptr && AControl->GetItem() != nullptr ? AControl->GetItem()->HelpContext
                                                                 : 0;
}

/// The open menu deepest in the chain of the active bar window.
TCustomqxBarControl *InnermostBarWindow()
{
    TCustomqxBarControl *window = GetActiveBarControl();
    while (window != nullptr && window->ChildBar() != nullptr) {
        window = window->ChildBar();
    }
    return window;
}

void ShowItemHelp(TqxBarManager *AManager, TqxBarItemControl *AControl)
{
    // Position and context are read before the menus close, since both come from the control.
    // Bounds from 10 to 50 across with a bottom of 22 give the client point (30, 22), the middle
    // of the lower edge.
    const TRect bounds = AControl->BarControl()->GetItemControlBounds(AControl);
    const TPoint position = AControl->BarControl()->ClientToScreen(
        TPoint{(bounds.Left + bounds.Right) / 2, bounds.Bottom});
    const Integer context = HelpContextOf(AControl);
    CloseActiveBarControl();
    TCustomForm *form = GetManagerFormOfKind(AManager, fkAny);
    const bool popup = form != nullptr && form->BorderIcons().Contains(biHelp);
    ShowBarHelpContext(context, popup, position);
}

} // namespace

namespace {

class TqxBarManagerHelp final : public IqxBarManagerHelp
{
public:
    void ProcessHelpMessage(TqxBarManager *AManager, const HELPINFO *AInfo) override;
};

TqxBarManagerHelp ManagerHelp;

} // namespace

IqxBarManagerHelp *PersistenceManagerHelp()
{
    return &ManagerHelp;
}

void TqxBarManagerHelp::ProcessHelpMessage(TqxBarManager *AManager, const HELPINFO *AInfo)
{
    if (AManager->IsDesigning() || AInfo == nullptr || AInfo->iContextType != HELPINFO_WINDOW) {
        return;
    }
    if (TCustomqxBarControl *window = InnermostBarWindow()) {
        // Outwards through the menus that opened each other, to the nearest item with help.
        TqxBarItemControl *control = window->GetSelectedControl();
        // The innermost menu may have no selected item and the search still moves outwards; a
        // parent without one ends it.
        while ((control == nullptr || HelpContextOf(control) == 0)
               && window->ParentBar() != nullptr) {
            window = window->ParentBar();
            control = window->GetSelectedControl();
            if (control == nullptr || HelpContextOf(control) != 0) {
                break;
            }
        }
        if (control != nullptr && HelpContextOf(control) != 0) {
            ShowItemHelp(AManager, control);
        } else {
            // Bar windows carry no help context of their own here: nothing to show.
            CloseActiveBarControl();
        }
        return;
    }
    auto *window = dynamic_cast<TCustomqxBarControl *>(FindControl(AInfo->hItemHandle));
    if (window == nullptr) {
        return;
    }
    // The message gives the mouse position in screen coordinates.
    const TPoint point = window->ScreenToClient(AInfo->MousePos);
    if (TqxBarItemControl *control = window->GetControlAtPos(point)) {
        ShowItemHelp(AManager, control);
    }
}
