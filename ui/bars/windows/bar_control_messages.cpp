// The window messages every bar window handles that are not input: the windows the item
// controls put into a bar window follow it when it is shown or hidden and leave it before it
// goes, losing the focus to nowhere closes the chain, the frame always draws active, an edit's
// change notice reaches the edit, edits take their colours from the painter, and a repaint can
// wait for the queue.

#include "platform/fw/framework_messages.h"
#include "platform/fw/graphics/graphics_objects.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/colors.h"
#include "platform/win/gdi/device_context.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/window_management.h"
#include "ui/bars/base/bar_painter.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/edit_controls.h"
#include "ui/common/core/object_links.h"

namespace {

/// The edit control of the window's links whose inner window is AWindow, or null.
TqxBarEditControl *EditControlOfWindow(TCustomqxBarControl *ABar, HWND AWindow)
{
    TqxBarItemLinks *links = ABar->ItemLinks();
    if (links == nullptr || AWindow == nullptr) {
        return nullptr;
    }
    for (Integer i = 0; i < links->GetShownCount(); ++i) {
        auto *edit = dynamic_cast<TqxBarEditControl *>(links->GetShownLink(i)->Control());
        TWinControl *inner = edit != nullptr ? edit->GetInnerWindow() : nullptr;
        if (inner != nullptr && inner->WindowHandle() == AWindow) {
            return edit;
        }
    }
    return nullptr;
}

} // namespace

void TCustomqxBarControl::RepaintBarLater()
{
    // The number is also the controls' scroll bar check (QC_CHECKSCROLLBARMETRICS): the window
    // names itself so that only its own request repaints it.
    if (HandleAllocated()) {
        PostMessage(WindowHandle(), qxWM_REPAINTBAR, 0, reinterpret_cast<LPARAM>(this));
    }
}

bool TCustomqxBarControl::BaseMessage(TMessage &Message)
{
    switch (Message.Msg) {
    case qxWM_REPAINTBAR:
        if (Message.LParam != reinterpret_cast<LPARAM>(this)) {
            return false;
        }
        RepaintBar();
        return true;
    case WM_MOUSEACTIVATE:
        // A click never activates a bar window: the form keeps the activation and the keyboard
        // focus, which goes straight into an edit the click enters.
        TqcControl::Dispatch(Message);
        Message.Result = MA_NOACTIVATE;
        return true;
    case WM_ERASEBKGND:
        // The paint fills the whole window: nothing is erased first.
        Message.Result = 1;
        return true;
    case WM_DESTROY:
        // Also when the window system takes the window with a parent window: a window made
        // anew starts with its mark at rest (a pressed mark's popup goes now), and what the
        // item controls put into it must not go with it.
        if (!IsBarDestroying()) {
            TqcObjectLinkScope self(this);
            SetMarkState(0);
            if (!self.Alive()) {
                return true;
            }
            HideInnerControls();
        }
        return false;
    case WM_SETFOCUS:
        // A bar window never keeps the keyboard focus; an edit of it takes it in its own way.
        if (dynamic_cast<TqxBarWinControl *>(GetSelectedControl()) != nullptr) {
            return false;
        }
        RestoreFocus();
        return true;
    case CM_VISIBLECHANGED: {
        TqcObjectLinkScope self(this);
        TqcControl::Dispatch(Message);
        if (self.Alive()) {
            ShowInnerControls(Message.WParam != 0);
        }
        return true;
    }
    case WM_KILLFOCUS: {
        TqcObjectLinkScope self(this);
        TqcControl::Dispatch(Message);
        // The focus left the program's windows: the menus it held open go.
        if (self.Alive() && Message.WParam == 0) {
            HideAll();
        }
        return true;
    }
    case WM_NCACTIVATE: {
        // The form keeps its active caption while a bar window of it is active, and the bar
        // window itself never draws an inactive frame.
        TqxBarManager *manager = GetBarManager();
        if (Message.WParam == 1 && (manager == nullptr || !manager->IsCustomizing())
            && HandleAllocated()) {
            if (HWND parent = GetParent(WindowHandle())) {
                SendMessage(parent, WM_NCACTIVATE, 1, 0);
            }
        }
        Message.WParam = 1;
        TqcControl::Dispatch(Message);
        return true;
    }
    case WM_COMMAND: {
        TqcControl::Dispatch(Message);
        // An edit's change notice goes back to the edit, whose change event the item follows.
        auto *window = reinterpret_cast<HWND>(Message.LParam);
        if (Message.Result == 0 && HIWORD(Message.WParam) == EN_CHANGE && window != nullptr
            && IsWindow(window)) {
            Message.Result = SendMessage(window, WM_COMMAND, Message.WParam, Message.LParam);
        }
        return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
        TqxBarEditControl *edit = EditControlOfWindow(this, reinterpret_cast<HWND>(Message.LParam));
        TqxBarPainter *painter = GetPainter();
        if (edit == nullptr || painter == nullptr) {
            return false;
        }
        TColor text = clWindowText;
        TColor back = clWindow;
        painter->GetEditColors(edit, text, back);
        auto *dc = reinterpret_cast<HDC>(Message.WParam);
        SetTextColor(dc, ColorToRGB(text));
        SetBkColor(dc, ColorToRGB(back));
        Message.Result = reinterpret_cast<LRESULT>(edit->GetEditBrushHandle());
        return true;
    }
    default:
        return false;
    }
}
