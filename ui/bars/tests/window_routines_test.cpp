// The window routines of the bar library: managers and controls found from windows, the active
// enabled form, focus and ownership chains, the popup window a control lies in, layered alpha,
// freeing windows and timers, dispatching queued mouse and paint messages, and mouse buttons.

#include "ui/bars/model/window_routines.h"

#include "bar_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_constants.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "platform/win/window_core.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/item_links.h"
#include "ui/bars/toolbars/toolbar_control.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/item_control.h"
#include "ui/common/popups/custom_popup_window.h"

#include <algorithm>
#include <vector>

namespace {

/// The form holds a panel (a plain windowed control) with an edit; a second manager belongs to the panel.
class WindowRoutinesTest : public TBarFixture
{
protected:
    // The form is passed as owner of both controls and the panel as owner of the second manager,
    // so the fixture keeps plain pointers and deletes none of them.
    WindowRoutinesTest()
    {
        Panel = new TWinControl(Form.get());
        Panel->SetParent(Form.get());
        Panel->SetBounds(10, 10, 200, 100);
        Edit = new TEdit(Form.get());
        Edit->SetParent(Panel);
        Form->Show();
        PanelManager = new TqxBarManager(Panel);
    }

    TWinControl *Panel = nullptr;
    TEdit *Edit = nullptr;
    TqxBarManager *PanelManager = nullptr;
};

TEST_F(WindowRoutinesTest, ManagersAndControlsAreFoundFromWindows)
{
    const HWND form = Form->Handle();
    const HWND panel = Panel->Handle();
    const HWND edit = Edit->Handle();
    // A second form that no manager belongs to and that shares no chain with the panel or the
    // edit; it supplies the negative cases.
    TOwnedPtr<TForm> other(new TForm(nullptr));

    // The lookup takes the manager belonging to exactly the window asked about and does not climb:
    // the edit lies in the panel, which has a manager, and still gives null.
    EXPECT_EQ(FindManagerOfWindow(form), Manager);
    EXPECT_EQ(FindManagerOfWindow(panel), PanelManager);
    EXPECT_EQ(FindManagerOfWindow(edit), nullptr) << "no manager belongs to the edit itself";
    EXPECT_EQ(FindManagerOfWindow(nullptr), nullptr);

    // The first lookup starts one step above the given window, the second at the window itself. So
    // the same edit gives the panel here and the edit below.
    EXPECT_EQ(FindControlOfParentWindow(edit), Panel);
    EXPECT_EQ(FindControlOfParentWindow(panel), Form.get());
    EXPECT_EQ(FindControlOfParentWindow(form), nullptr) << "a top-level window has no parent";
    EXPECT_EQ(FindControlOfWindowChain(edit), Edit);
    EXPECT_EQ(FindControlOfWindowChain(nullptr), nullptr);

    EXPECT_EQ(GetWindowedControl(Edit), Edit);
    TControl label(Form.get());
    label.SetParent(Panel);
    EXPECT_EQ(GetWindowedControl(&label), Panel) << "a control without window: its parent";
    // The label is a local of this test, so it is taken off the panel before the panel is used
    // again.
    label.SetParent(nullptr);

    struct Case
    {
        TqxBarManager *Manager;
        HWND Window;
        bool Inside;
    };
    // A manager is inside a window when its owner is that window or lies in it. The panel is in
    // the form, so its manager counts for both; the form is not in the panel, so the form's
    // manager fails there.
    const Case cases[] = {
        {Manager, form, true},
        {PanelManager, panel, true},
        {PanelManager, form, true},
        {Manager, panel, false},
        {Manager, other->Handle(), false},
        {Manager, nullptr, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsManagerInsideWindow(c.Manager, c.Window), c.Inside)
            << (c.Manager == Manager ? "form's manager" : "panel's manager");
    }
    EXPECT_EQ(GetManagerOwner(PanelManager), Panel);
    // The owner is a panel and no form, so these three have to climb from the panel to the form
    // that holds it.
    EXPECT_EQ(GetManagerMainForm(PanelManager), Form.get());
    EXPECT_EQ(GetManagerAnyForm(PanelManager), Form.get());
    EXPECT_EQ(GetManagerMainOrMDIChildForm(PanelManager), Form.get());
}

TEST_F(WindowRoutinesTest, TheActiveFormCountsOnlyWhileItsWindowTakesInput)
{
    SetActiveWindow(Form->Handle());
    EXPECT_EQ(GetActiveEnabledForm(), Form.get());
    EnableWindow(Form->Handle(), false);
    EXPECT_EQ(GetActiveEnabledForm(), nullptr);
    // The window is enabled again first, so that the missing active window is the one reason left
    // for the next null.
    EnableWindow(Form->Handle(), true);
    SetActiveWindow(nullptr);
    EXPECT_EQ(GetActiveEnabledForm(), nullptr);
}

TEST_F(WindowRoutinesTest, FocusAndOwnershipFollowTheWindowChains)
{
    SetFocus(Edit->Handle());
    // The focus sits in the edit, and the question is answered with yes for that window and for
    // the windows above it, here the panel and the form.
    EXPECT_TRUE(HasFocusInChain(Edit->Handle()));
    EXPECT_TRUE(HasFocusInChain(Panel->Handle()));
    EXPECT_TRUE(HasFocusInChain(Form->Handle()));
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->HandleNeeded();
    EXPECT_FALSE(HasFocusInChain(other->Handle()));
    EXPECT_FALSE(HasFocusInChain(nullptr));

    // The chain is followed over more than one step (edit, panel, form), upwards only, and a
    // window does not count as its own owner.
    EXPECT_TRUE(IsWindowOwnedBy(Edit->Handle(), Form->Handle()));
    EXPECT_TRUE(IsWindowOwnedBy(Edit->Handle(), Panel->Handle()));
    EXPECT_FALSE(IsWindowOwnedBy(Form->Handle(), Edit->Handle()));
    EXPECT_FALSE(IsWindowOwnedBy(Edit->Handle(), Edit->Handle()));
    EXPECT_FALSE(IsWindowOwnedBy(Edit->Handle(), other->Handle()));

    // The activation goes to the top-level window of the chain, whatever window asks.
    other->Show();
    // The activation must really have left the form, or the last check would hold even if the call
    // did nothing.
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    ActivateTopLevelParent(Edit->Handle());
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(WindowRoutinesTest, AControlInAPopupWindowKnowsThePopupAndAMenuItsToolbar)
{
    TOwnedPtr<TqcCustomPopupWindow> popup(new TqcCustomPopupWindow(Form.get()));
    auto *inner = new TWinControl(popup.get());
    inner->SetParent(popup.get());
    auto *innermost = new TEdit(popup.get());
    innermost->SetParent(inner);
    // This has to be asked before HandleNeeded: the same control with the same parents gives the
    // popup as soon as its window exists.
    EXPECT_EQ(GetOwningPopupWindow(innermost, false), nullptr) << "no window yet";
    innermost->HandleNeeded();
    EXPECT_EQ(GetOwningPopupWindow(innermost, false), popup.get());
    EXPECT_EQ(GetOwningPopupWindow(inner, true), popup.get());
    EXPECT_EQ(GetOwningPopupWindow(popup.get(), false), nullptr) << "the popup itself";
    EXPECT_EQ(GetOwningPopupWindow(Edit, false), nullptr) << "the form is no popup window";

    // A menu opened from a toolbar climbs to the toolbar only when owners count.
    TqxBarSubItem *file = AddItem<TqxBarSubItem>(QStringLiteral("&File"));
    // The submenu gets an entry, so that there is something to open when its link is clicked
    // below.
    file->ItemLinks()->AddItem(AddItem(QStringLiteral("E&xit")));
    TqxBar *bar = AddBar(QStringLiteral("Menu"));
    bar->ItemLinks()->AddItem(file);
    bar->Show();
    // The bar has a single link, so index 0 is the File item; clicking it opens the menu whose bar
    // control is fetched next.
    bar->ItemLinks()->Links(0)->Control()->PressAndClick(false);
    TCustomqxBarControl *menu = file->ItemLinks()->BarControl();
    ASSERT_NE(menu, nullptr);
    // The menu has no parent window to report, so with false the answer is null. The edit has one,
    // and its panel is returned although owners are left out.
    EXPECT_EQ(GetParentOrOwnerBarWindow(menu->Handle(), true), bar->Control()->Handle());
    EXPECT_EQ(GetParentOrOwnerBarWindow(menu->Handle(), false), nullptr);
    EXPECT_EQ(GetParentOrOwnerBarWindow(Edit->Handle(), false), Panel->Handle());
    // The menu is closed here, while the bar and the items it was opened from still exist.
    menu->HideAll();
}

TEST_F(WindowRoutinesTest, AlphaMakesTheWindowLayeredAndFullAlphaTakesTheStyleAway)
{
    const HWND window = Panel->Handle();
    // The style is read anew at each call, so one lambda serves before and after every change.
    const auto layered
        = [window] { return (GetWindowLong(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; };
    SetWindowAlphaBlend(window, 255);
    EXPECT_FALSE(layered()) << "full alpha on a plain window changes nothing";
    SetWindowAlphaBlend(window, 128);
    ASSERT_TRUE(layered());
    // Starting from zero, the 128 and the flag can only come from the call. The color key is not
    // wanted, so null is passed for it.
    Byte alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(window, nullptr, &alpha, &flags);
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags & LWA_ALPHA, LWA_ALPHA);
    SetWindowAlphaBlend(window, 255);
    EXPECT_FALSE(layered());
}

TEST_F(WindowRoutinesTest, WindowsAndTimersAreFreedAndTheirVariablesCleared)
{
    TOwnedPtr<TForm> other(new TForm(nullptr));
    HWND kept = other->Handle();
    // The variable is taken by reference and cleared in both modes; the flag decides whether the
    // window is destroyed too. With false the form keeps its window.
    FreeWindowHandle(kept, false);
    EXPECT_EQ(kept, nullptr);
    EXPECT_TRUE(IsWindow(other->Handle()));
    TOwnedPtr<TForm> doomed(new TForm(nullptr));
    HWND destroyed = doomed->Handle();
    // The call clears its argument, so a copy is needed to ask afterwards whether the window is
    // gone.
    const HWND before = destroyed;
    FreeWindowHandle(destroyed, true);
    EXPECT_EQ(destroyed, nullptr);
    EXPECT_FALSE(IsWindow(before));

    // Zero stands for no timer: there is nothing to kill, and the result is false.
    UINT_PTR none = 0;
    EXPECT_FALSE(KillTimerAndClear(Form->Handle(), none));
    UINT_PTR timer = SetTimer(Form->Handle(), 7, 1000, nullptr);
    ASSERT_NE(timer, 0u);
    EXPECT_TRUE(KillTimerAndClear(Form->Handle(), timer));
    EXPECT_EQ(timer, 0u);
    // The same id as the timer killed above. Killing fails now, yet the variable is cleared all
    // the same, so a stale id does not survive the call.
    UINT_PTR gone = 7;
    EXPECT_FALSE(KillTimerAndClear(Form->Handle(), gone)) << "killed already";
    EXPECT_EQ(gone, 0u);
}

TEST_F(WindowRoutinesTest, QueuedMouseAndPaintMessagesAreDispatchedAndOthersWait)
{
    std::vector<UINT> received;
    // The former procedure is kept both to pass the messages on and to be put back at the end.
    TWndMethod previous = Panel->WindowProc();
    // Only the posted messages: dispatching them sends others.
    const std::vector<UINT> posted{
        WM_MOUSEMOVE, WM_KEYDOWN, WM_PAINT, WM_MOUSEWHEEL, WM_LBUTTONDOWN};
    Panel->SetWindowProc([&](TMessage &M) {
        if (std::find(posted.begin(), posted.end(), M.Msg) != posted.end()) {
            received.push_back(M.Msg);
        }
        previous(M);
    });
    const HWND window = Panel->Handle();
    // The wanted messages are mixed with others on purpose: the mouse wheel comes last, behind a
    // key and a paint message, so the dispatcher must pass over those two without stopping or
    // removing them.
    PostMessage(window, WM_MOUSEMOVE, 0, 0);
    PostMessage(window, WM_KEYDOWN, 'A', 0);
    PostMessage(window, WM_PAINT, 0, 0);
    PostMessage(window, WM_MOUSEWHEEL, 0, 0);
    DispatchPendingMouseMessages();
    EXPECT_EQ(received, (std::vector<UINT>{WM_MOUSEMOVE, WM_MOUSEWHEEL}));
    received.clear();
    DispatchPendingPaints();
    EXPECT_EQ(received, std::vector<UINT>{WM_PAINT});
    MSG message{};
    // Neither dispatcher may have taken the key message; the filter runs from WM_KEYDOWN to
    // WM_KEYDOWN, so nothing else can satisfy this check.
    EXPECT_TRUE(PeekMessage(&message, window, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));

    // A quit met on the way stays for the loop that waits for it.
    received.clear();
    PostMessage(window, WM_LBUTTONDOWN, 0, 0);
    PostQuitMessage(3);
    DispatchPendingMouseMessages();
    EXPECT_EQ(received, std::vector<UINT>{WM_LBUTTONDOWN});
    // The quit message belongs to the thread and not to a window, hence the null window. Its
    // wParam carries the exit code, the 3 given above.
    ASSERT_TRUE(PeekMessage(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 3u);
    // The lambda refers to locals of this test, while the panel lives on until the fixture is torn
    // down, so it must not stay installed.
    Panel->SetWindowProc(previous);
}

TEST(WindowRoutines, TheLogicalMouseButtonsReadTheButtonState)
{
    struct Case
    {
        Integer Down;
        bool Left;
        bool Right;
    };
    const Case cases[] = {{0, false, false}, {VK_LBUTTON, true, false}, {VK_RBUTTON, false, true}};
    for (const Case &c : cases) {
        Byte keys[256] = {};
        if (c.Down != 0) {
            // In the keyboard state the high bit of a key's byte means that the key is down.
            keys[c.Down] = 0x80;
        }
        SetKeyboardState(keys);
        EXPECT_EQ(IsLeftButtonDown(), c.Left) << c.Down;
        EXPECT_EQ(IsRightButtonDown(), c.Right) << c.Down;
        // Of the two keys the first one decides here: the answer is true with the right button
        // down and false with just the left one down.
        EXPECT_EQ(IsPhysicalButtonDown(VK_RBUTTON, VK_LBUTTON), c.Right) << c.Down;
    }
    // The last case leaves the right button pressed in the thread's keyboard state; it is released
    // for the tests that follow.
    Byte keys[256] = {};
    SetKeyboardState(keys);
}

} // namespace
