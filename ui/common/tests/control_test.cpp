/*
 * Drives a library control with simulated input and window messages and checks its menus, focus,
 * drag and drop, painting, scroll bars and middle-button scrolling. The tests share a shown host
 * and one control on it, whose overrides answer from fields that a test sets and log what they
 * were asked. Bar parameters come from a callback and are applied by UpdateScrollBars, so a test
 * sets the callback first. Input that is sent is handled within the call, while posted input waits
 * until the message queue is run. The drag log is static and has to be cleared between drags.
 */
#include "ui/common/controls/control.h"

#include "platform/fw/application.h"
#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/fw/menus/menus.h"
#include "platform/fw/stdctrls/control_styles.h"
#include "platform/win/gdi/drawing.h"
#include "platform/win/gdi/system_tables.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"
#include "testing/support/fake_clock.h"
#include "ui/common/controls/control_scroll_bars.h"
#include "ui/common/dragdrop/drag_and_drop.h"
#include "ui/common/painters/painter.h"
#include "ui/common/tests/control_test_host.h"
#include "ui/common/windows/cursor_table.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// The control's own drag-and-drop object; it logs what the drag does.
class TTestDragObject : public TqcDragAndDropObject
{
    FW_CLASS(TTestDragObject, TqcDragAndDropObject)

public:
    using TqcDragAndDropObject::TqcDragAndDropObject;
    // Static, because the control is given only the class and makes the object itself, so a test
    // has no instance to set up. The drag fixture resets it for each test.
    static inline bool Immediately = false;
    // Shared by the drag objects of all tests for the same reason, and it outlives each of them.
    // Entries therefore add up until a test or fixture clears them.
    static inline std::vector<std::string> Log;
    bool StartsImmediately() const override { return Immediately; }

protected:
    void BeginDragAndDrop() override
    {
        // Logged before the base starts the drag, so the entry is there whatever the base does
        // next.
        Log.push_back("begin");
        TqcDragAndDropObject::BeginDragAndDrop();
    }
    void EndDragAndDrop(bool Accepted) override
    {
        Log.push_back(Accepted ? "end accepted" : "end cancelled");
    }
};

class TTestDragImages : public TqcDragImageList
{
    FW_CLASS(TTestDragImages, TqcDragImageList)

public:
    using TqcDragImageList::TqcDragImageList;
};

/// A control whose scroll-bar needs, content scrolling, cursors, own drag-and-drop and focus on
/// a child's click the test decides.
class TTestControl : public TqcControl
{
    FW_CLASS(TTestControl, TqcControl)

public:
    using TqcControl::TqcControl;

    // Called each time the control asks for its bar parameters. It may read the present state of
    // the bars, as the oscillating test does, so its answer can change from one call to the next.
    std::function<void(TTestControl *)> InitParams;
    bool NeedsBars = true;
    // Filled with one entry for each scroll step, so its size gives the number of steps and its
    // order their sequence.
    std::vector<std::pair<TScrollBarKind, TScrollCode>> Scrolled;
    // While this is crDefault the base chooses the cursor; another value overrides it at every
    // point of the control.
    TCursor CursorAt = crDefault;
    // Shows which presses got as far as MouseDown. A press that the scrolling mode swallows is
    // missing here.
    std::vector<TMouseButton> Presses;
    bool AcceptsDrag = false;
    bool HasImages = false;
    bool FocusesOnChild = true;
    bool ScrollFails = false;

    using TqcControl::SetScrollBarParams;

protected:
    // Accepting only prepares the drag. Whether it begins on the press or after some movement is
    // decided by the drag object's StartsImmediately.
    bool StartDragAndDrop(const TPoint &) override { return AcceptsDrag; }
    TqcDragAndDropObjectClass GetDragAndDropObjectClass() const override
    {
        return TqcDragAndDropObjectClass::Of<TTestDragObject>();
    }
    TDragImageListClass GetDragImagesClass() const override
    {
        return TDragImageListClass::Of<TTestDragImages>();
    }
    bool HasDragImages() const override { return HasImages; }
    TPoint GetDragImageSize() const override { return TPoint{4, 4}; }
    bool FocusesOnChildClick(TControl *AChild) const override
    {
        // The flag can only refuse: when it is true, the base still has the last word.
        return FocusesOnChild && TqcControl::FocusesOnChildClick(AChild);
    }

    void InitScrollBarsParameters() override
    {
        if (InitParams) {
            InitParams(this);
        }
    }
    bool NeedsScrollBar(TScrollBarKind) const override { return NeedsBars; }
    void ScrollContent(TScrollBarKind AKind, TScrollCode ACode, Integer &) override
    {
        // Recorded before the throw below, so a step that fails is counted too.
        Scrolled.emplace_back(AKind, ACode);
        if (ScrollFails) {
            throw Exception(QStringLiteral("the content cannot scroll"));
        }
    }
    TCursor GetCursorAt(Integer X, Integer Y) override
    {
        return CursorAt != crDefault ? CursorAt : TqcControl::GetCursorAt(X, Y);
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override
    {
        // Recorded before the base runs, since an OnMouseDown handler may free the control and its
        // fields with it.
        Presses.push_back(Button);
        TqcControl::MouseDown(Button, Shift, X, Y);
    }
};

/// A library popup menu that records where it popped up.
class TRecordingPopupMenu
    : public TComponent
    , public IqcPopupMenu
{
    FW_CLASS(TRecordingPopupMenu, TComponent)

public:
    using TComponent::TComponent;
    std::vector<TPoint> Popups;
    // Zero means that no key is taken, which IsShortCutKey checks explicitly.
    TShortCut Accepts = 0;
    std::vector<TShortCut> Offered;
    bool IsShortCutKey(TMessage &Message) override
    {
        // Rebuilds the shortcut from the key in WParam and the shift state, so that Ctrl+M
        // compares equal to ShortCut('M', TShiftState{ssCtrl}).
        const TShortCut key = ShortCut(Word(Message.WParam), KeyDataToShiftState(Message.LParam));
        // Recorded even when the answer is no, so a test can tell a key that was refused from one
        // that was never offered.
        Offered.push_back(key);
        return Accepts != 0 && key == Accepts;
    }
    void Popup(Integer X, Integer Y) override { Popups.push_back(TPoint{X, Y}); }
};

class QcControl : public ::testing::Test
{
protected:
    QcControl()
    {
        // Clears the thread's key state, so a Ctrl key left down by an earlier test cannot change
        // how this one's keys are read.
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Control->SetParent(Host.get());
        Control->SetBounds(10, 10, 200, 100);
        Host->Show();
    }
    ~QcControl() override
    {
        // Uses no member, because a test may have freed Control already. Mouse capture is dropped
        // and deferred deletions are run while the host still exists.
        ReleaseCapture();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// A key as the user types it: through the message queue, whose loop offers it to the
    /// controls before it is delivered.
    static void Type(HWND AWindow, Word AKey, bool ADown, bool AUp = true)
    {
        // The key has to go through the application's message loop with its form support
        // installed. Sent straight to the window, it would skip the shortcut search that the tests
        // check.
        TApplicationForms::Install();
        // Down and up can be asked for separately, which lets a test hold Ctrl over several other
        // keys: down without up first, up without down last.
        if (ADown) {
            SimulateKey(AWindow, AKey, true, TInputDelivery::Post);
        }
        if (AUp) {
            SimulateKey(AWindow, AKey, false, TInputDelivery::Post);
        }
        Application->ProcessMessages();
    }

    // The host is made first, since it becomes the owner of Control, and owns it from then on.
    TOwnedPtr<control_test::TTestHost> Host{new control_test::TTestHost(nullptr)};
    TTestControl *Control = new TTestControl(Host.get());
};

TEST_F(QcControl, PopupMenuAcceptsOnlyMenusAndForgetsAFreedOne)
{
    auto *plain = new TComponent(Host.get());
    Control->SetPopupMenu(plain);
    // A component that is no kind of menu is refused, and the property stays empty.
    EXPECT_EQ(Control->PopupMenuComponent(), nullptr);

    auto *menu = new TPopupMenu(Host.get());
    Control->SetPopupMenu(menu);
    EXPECT_EQ(Control->GetPopupMenu(), menu);
    menu->Free();
    // Freeing the menu must clear the property, or the next context menu would follow a dangling
    // pointer.
    EXPECT_EQ(Control->PopupMenuComponent(), nullptr);

    auto *library = new TRecordingPopupMenu(Host.get());
    Control->SetPopupMenu(library);
    EXPECT_EQ(Control->PopupMenuComponent(), library);
    // A library menu is not a TPopupMenu, so it can be reached only as a component.
    EXPECT_EQ(Control->GetPopupMenu(), nullptr);
}

TEST_F(QcControl, ContextMenuPaths)
{
    auto *library = new TRecordingPopupMenu(Host.get());
    Control->SetPopupMenu(library);
    HWND window = Control->Handle();

    // The keyboard's context menu pops up at the client origin.
    EXPECT_EQ(SendMessage(window, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window), -1), 1);
    // The -1 sent as position marks a context menu asked for by keyboard, so there is no click
    // point to use.
    ASSERT_EQ(library->Popups.size(), 1u);
    EXPECT_EQ(library->Popups.back(), Control->ClientToScreen(TPoint{0, 0}));

    // A click point inside pops up there; one outside the client area is not ours.
    const TPoint inside = Control->ClientToScreen(TPoint{20, 30});
    // The message carries screen coordinates, hence the conversion from the client point before it
    // is packed.
    SendMessage(window, WM_CONTEXTMENU, 0, MAKELPARAM(inside.X, inside.Y));
    EXPECT_EQ(library->Popups.back(), inside);
    const TPoint outside = Control->ClientToScreen(TPoint{250, 30});
    SendMessage(window, WM_CONTEXTMENU, 0, MAKELPARAM(outside.X, outside.Y));
    // The control is 200 wide, so x = 250 lies outside it and the count stays at the two popups
    // from before.
    EXPECT_EQ(library->Popups.size(), 2u);

    // A framework menu without AutoPopup is not shown and the message goes on.
    auto *menu = new TPopupMenu(Host.get());
    menu->SetAutoPopup(false);
    Control->SetPopupMenu(menu);
    // The result 0 says that nobody handled the message, unlike the 1 of the keyboard case above.
    EXPECT_EQ(SendMessage(window, WM_CONTEXTMENU, 0, MAKELPARAM(inside.X, inside.Y)), 0);
    EXPECT_EQ(menu->PopupComponent(), nullptr);
}

TEST_F(QcControl, ItsOwnContextHandlerIsAskedOnceAndWhatItLeavesGoesToItsParent)
{
    Integer controlAsked = 0;
    Integer hostAsked = 0;
    TPoint hostPoint{};
    // Counts the call but leaves Handled alone, so the message has to travel on to the parent.
    Control->OnContextPopup = [&](TObject *, TPoint, bool &) { ++controlAsked; };
    Host->OnContextPopup = [&](TObject *, TPoint MousePos, bool &Handled) {
        ++hostAsked;
        hostPoint = MousePos;
        Handled = true;
    };
    HWND window = Control->Handle();
    const TPoint inside = Control->ClientToScreen(TPoint{20, 30});
    EXPECT_EQ(SendMessage(window, WM_CONTEXTMENU, 0, MAKELPARAM(inside.X, inside.Y)), 1);
    // One call, not two: passing the message up must not ask the control's own handler again.
    EXPECT_EQ(controlAsked, 1);
    EXPECT_EQ(hostAsked, 1);
    // The control sits at (10, 10) in the host, so its client point (20, 30) is the host's (30,
    // 40).
    EXPECT_EQ(hostPoint.X, 30) << "the parent's own client point";
    EXPECT_EQ(hostPoint.Y, 40);
}

TEST_F(QcControl, WantedKeysLeaveCtrlTabToTheDialog)
{
    Control->SetKeys(TqcKeys{kArrows, kTab, kChars});
    HWND window = Control->Handle();
    EXPECT_EQ(SendMessage(window, WM_GETDLGCODE, 0, 0),
              DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS);
    Byte keys[256] = {};
    // The high bit marks a key as held down in the keyboard state.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    // With Ctrl down the Tab flag is gone while the other two stay, so Ctrl+Tab remains with the
    // dialog.
    EXPECT_EQ(SendMessage(window, WM_GETDLGCODE, 0, 0), DLGC_WANTARROWS | DLGC_WANTCHARS);
}

TEST_F(QcControl, CursorChangesOnlyMoveTheDefaultWhenSetFromOutside)
{
    Control->SetCursor(crHandPoint);
    EXPECT_EQ(Control->DefaultCursor(), crHandPoint);
    // From here on the control picks its own cursor for the mouse position. That changes Cursor,
    // but the default set from outside must survive it.
    Control->CursorAt = crSizeWE;
    SimulateMouse(Control->Handle(), WM_MOUSEMOVE, TPoint{5, 5});
    EXPECT_EQ(Control->Cursor(), crSizeWE);
    EXPECT_EQ(Control->DefaultCursor(), crHandPoint);
}

TEST_F(QcControl, EnterAndLeaveFireOnceWithTheControlMeant)
{
    std::vector<TObject *> entered;
    Control->OnMouseEnter = [&entered](TObject *Sender) { entered.push_back(Sender); };
    // An LParam of zero stands for the control itself; below, the LParam carries the child that
    // was entered, and that child becomes the Sender.
    Control->Perform(CM_MOUSEENTER, 0, 0);
    auto *child = new TCustomControl(Host.get());
    child->SetParent(Control);
    Control->Perform(CM_MOUSEENTER, 0, reinterpret_cast<LPARAM>(child));
    EXPECT_EQ(entered, (std::vector<TObject *>{Control, child}));
}

TEST_F(QcControl, ADoubleClickNeverMovesTheFocus)
{
    auto *other = new TTestControl(Host.get());
    other->SetParent(Host.get());
    other->SetBounds(0, 150, 20, 20);
    // Another control holds the focus first, so a focus moved by the double click would show.
    other->SetFocus();
    ASSERT_TRUE(other->Focused());
    SimulateMouse(Control->Handle(), WM_LBUTTONDBLCLK, TPoint{5, 5});
    EXPECT_FALSE(Control->Focused());
    SimulateMouse(Control->Handle(), WM_LBUTTONUP, TPoint{5, 5});
    // A plain press at the same point does take the focus, which proves that the double click was
    // the reason it stayed away before.
    SimulateMouse(Control->Handle(), WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_TRUE(Control->Focused());
}

TEST_F(QcControl, AHandlerMayFreeTheControlItPressed)
{
    Control->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, Integer, Integer) {
        // The handler itself goes with the control: nothing of it is touched after the Free.
        TTestControl *victim = Control;
        // Cleared before the Free, because the captured this dies with the handler. The local
        // victim is on the stack and stays usable.
        Control = nullptr;
        victim->Free();
    };
    // Fetched before the press, since Control is null by the time the window is checked.
    HWND window = Control->Handle();
    SimulateMouse(window, WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_EQ(Control, nullptr);
    EXPECT_FALSE(IsWindow(window));
}

class OwnDragAndDrop : public QcControl
{
protected:
    OwnDragAndDrop()
    {
        Control->AcceptsDrag = true;
        TTestDragObject::Immediately = false;
        TTestDragObject::Log.clear();
        // A cursor other than the default, so a test can tell the earlier cursor being restored
        // from a plain reset to crDefault.
        Screen->SetCursor(crHourGlass);
    }
    // Screen is shared by all tests, so the hourglass must not outlast this one.
    ~OwnDragAndDrop() override { Screen->SetCursor(crDefault); }

    void Press(TPoint P = TPoint{20, 20}) { SimulateMouse(Control->Handle(), WM_LBUTTONDOWN, P); }
    void Move(TPoint P) { SimulateMouse(Control->Handle(), WM_MOUSEMOVE, P); }
    void Release(TPoint P) { SimulateMouse(Control->Handle(), WM_LBUTTONUP, P); }
    void Ctrl(bool down) { SimulateKey(Control->Handle(), VK_CONTROL, down); }
    using TLog = std::vector<std::string>;
};

TEST_F(OwnDragAndDrop, BeginsPastTheThresholdAndEndsOnRelease)
{
    Press();
    EXPECT_EQ(Control->DragAndDropState(), ddsStarting);
    // The threshold is read, not assumed. If it were 5, x = 24 would still be starting and x = 25
    // would begin the drag.
    const Integer t = Mouse->DragThreshold();
    Move(TPoint{20 + t - 1, 20});
    EXPECT_EQ(Control->DragAndDropState(), ddsStarting);
    Move(TPoint{20 + t, 20});
    EXPECT_EQ(Control->DragAndDropState(), ddsInProcess);
    EXPECT_EQ(TTestDragObject::Log, TLog{"begin"});
    // During the drag the control holds the mouse, so moves and the release reach it wherever they
    // happen.
    EXPECT_EQ(GetCapture(), Control->Handle());
    Move(TPoint{40, 30});
    EXPECT_EQ(Screen->Cursor(), crNoDrop); // nothing accepts the drop here
    Release(TPoint{40, 30});
    EXPECT_EQ(Control->DragAndDropState(), ddsNone);
    // The release ends the drag as accepted even though the cursor shows that nothing takes the
    // drop here.
    EXPECT_EQ(TTestDragObject::Log, (TLog{"begin", "end accepted"}));
    EXPECT_EQ(Screen->Cursor(), crHourGlass); // the screen cursor from before the drag
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(OwnDragAndDrop, AnObjectThatStartsAtOnceBeginsOnThePress)
{
    // Set before the press, because the control asks the object while it handles the press; no
    // move is needed afterwards.
    TTestDragObject::Immediately = true;
    Press();
    EXPECT_EQ(Control->DragAndDropState(), ddsInProcess);
    EXPECT_EQ(TTestDragObject::Log, TLog{"begin"});
    Release(TPoint{20, 20});
    EXPECT_EQ(Control->DragAndDropState(), ddsNone);
}

TEST_F(OwnDragAndDrop, AKeyCancelModeOrTheLostMouseCancelIt)
{
    const struct
    {
        const char *Name;
        // Whether the drag has got past the threshold when it is cancelled. If not, the object has
        // not begun and nothing may be logged.
        bool InProcess;
        std::function<void(TTestControl *)> Cancel;
        TLog Expected;
    } cases[] = {
        {"a key while dragging",
         true,
         [](TTestControl *c) { Type(c->Handle(), 'A', true); },
         {"begin", "end cancelled"}},
        {"a key while starting", false, [](TTestControl *c) { Type(c->Handle(), 'A', true); }, {}},
        {"cancel mode while dragging",
         true,
         [](TTestControl *c) { SendMessage(c->Handle(), WM_CANCELMODE, 0, 0); },
         {"begin", "end cancelled"}},
        {"the mouse given up while starting",
         false,
         [](TTestControl *c) {
             // Taking the capture and giving it up again makes the control lose the mouse while
             // the drag is only prepared.
             c->SetMouseCaptureObject(c);
             c->SetMouseCaptureObject(nullptr);
         },
         {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TTestDragObject::Log.clear();
        Press();
        if (c.InProcess) {
            // 40 pixels from the press point on both axes; the assertion below confirms that this
            // is past the threshold.
            Move(TPoint{60, 60});
        }
        ASSERT_EQ(Control->DragAndDropState(), c.InProcess ? ddsInProcess : ddsStarting);
        c.Cancel(Control);
        EXPECT_EQ(Control->DragAndDropState(), ddsNone);
        EXPECT_EQ(TTestDragObject::Log, c.Expected);
        // The button is still down after the cancel. Letting go must not add a second end to the
        // log.
        Release(TPoint{60, 60});
        EXPECT_EQ(TTestDragObject::Log, c.Expected); // the release finds nothing to end
    }
}

TEST_F(OwnDragAndDrop, ADoubleClickOrARefusedPressPreparesNothing)
{
    SimulateMouse(Control->Handle(), WM_LBUTTONDBLCLK, TPoint{20, 20});
    EXPECT_EQ(Control->DragAndDropState(), ddsNone);
    Release(TPoint{20, 20});
    // Now StartDragAndDrop says no, so an ordinary press must leave the state at ddsNone as well.
    Control->AcceptsDrag = false;
    Press();
    EXPECT_EQ(Control->DragAndDropState(), ddsNone);
    Release(TPoint{20, 20});
    EXPECT_TRUE(TTestDragObject::Log.empty());
}

TEST_F(QcControl, AtDesignTimeItTakesTheMouseOnlyWhileAPressIsOn)
{
    Control->SetDesigning(true);
    HWND window = Control->Handle();
    const LPARAM point = MAKELPARAM(20, 20);
    // Asked before any press, the control answers 0 and leaves the mouse to the designer, even
    // though the message reports the left button as down.
    EXPECT_EQ(SendMessage(window, CM_DESIGNHITTEST, MK_LBUTTON, point), 0);
    SimulateMouse(window, WM_LBUTTONDOWN, TPoint{20, 20}, MK_LBUTTON);
    EXPECT_EQ(SendMessage(window, CM_DESIGNHITTEST, MK_LBUTTON, point), 1);
    SimulateMouse(window, WM_LBUTTONUP, TPoint{20, 20});
    EXPECT_EQ(SendMessage(window, CM_DESIGNHITTEST, MK_LBUTTON, point), 0);
    Control->SetDesigning(false);
}

TEST_F(QcControl, TheDragImagesAreOfTheClassTheControlNames)
{
    // Without HasDragImages there is no list at all; one of the class named by GetDragImagesClass
    // appears once the control says that it has images.
    EXPECT_EQ(Control->GetDragImages(), nullptr);
    Control->HasImages = true;
    EXPECT_NE(dynamic_cast<TTestDragImages *>(Control->GetDragImages()), nullptr);
}

TEST_F(QcControl, PopupMenuShortcutsGoUpTheControlsToTheFirstMenuThatTakesThem)
{
    auto *inner = new TTestControl(Host.get());
    // The inner control sits on Control, so a key typed into it is offered first to its own menu
    // and then to Control's.
    inner->SetParent(Control);
    inner->SetBounds(5, 5, 40, 30);
    auto *library = new TRecordingPopupMenu(Host.get());
    library->Accepts = ShortCut('M', TShiftState{ssCtrl});
    Control->SetPopupMenu(library);
    auto *menu = new TPopupMenu(Host.get());
    auto *item = new TMenuItem(menu);
    item->SetShortCut(ShortCut('K', TShiftState{ssCtrl}));
    // Counts how often the inner menu's item fires; exactly one click is expected, from Ctrl+K.
    Integer clicks = 0;
    item->OnClick = TNotifyEvent([&](TObject *) { ++clicks; });
    menu->Items()->Add(item);
    inner->SetPopupMenu(menu);
    std::vector<Word> reached;
    inner->OnKeyDown
        = TKeyEvent([&](TObject *, Word &Key, TShiftState) { reached.push_back(Key); });

    inner->SetFocus();
    // Ctrl goes down without coming up, so the three letters that follow are typed as Ctrl
    // combinations. The last call releases it.
    Type(inner->Handle(), VK_CONTROL, true, false);
    Type(inner->Handle(), 'K', true); // the inner control's own menu
    Type(inner->Handle(), 'M', true); // its parent's menu
    Type(inner->Handle(), 'Q', true); // no menu's
    Type(inner->Handle(), VK_CONTROL, false);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(library->Offered.size(), 2u); // M and Q; K was taken below it
    // A key that some menu took must not arrive in OnKeyDown as well. Q, which both menus leave,
    // arrives once.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), Word('K')), 0);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), Word('M')), 0);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), Word('Q')), 1);
}

TEST_F(QcControl, AClickOnTheControlsScrollBarFocusesTheControlWhenItAgrees)
{
    Control->InitParams = [](TTestControl *Self) {
        // 300 units against a page of 100, so the bar is needed and there is something to click.
        Self->SetScrollBarParams(sbVertical, 0, 299, 1, 100, 0, true, true);
    };
    Control->UpdateScrollBars();
    ASSERT_TRUE(Control->VScrollBar()->Visible());
    auto *other = new TTestControl(Host.get());
    other->SetParent(Host.get());
    other->SetBounds(10, 150, 50, 30);
    for (bool agrees : {false, true}) {
        SCOPED_TRACE(agrees);
        Control->FocusesOnChild = agrees;
        // The focus goes back to the other control in each round, so the result depends on this
        // round's click alone.
        other->SetFocus();
        HWND bar = Control->VScrollBar()->Handle();
        // The click goes to the bar's own window; the control learns of it only as a click on its
        // child.
        SimulateMouse(bar, WM_LBUTTONDOWN, TPoint{3, 40});
        SimulateMouse(bar, WM_LBUTTONUP, TPoint{3, 40});
        EXPECT_EQ(Control->Focused(), agrees);
    }
}

TEST_F(QcControl, InvalidateWithParentOnlyLeavesTheControlValid)
{
    HWND window = Control->Handle();
    // Paints whatever is pending in both windows, so that an update region found later can come
    // only from the messages sent here.
    UpdateWindow(Host->Handle());
    UpdateWindow(window);
    TRect r;
    ASSERT_FALSE(GetUpdateRect(window, &r, 0));
    // A WParam of 1 limits the invalidation to the parent; the 0 sent below includes the control
    // itself.
    Control->Perform(CM_INVALIDATE, 1, 0);
    EXPECT_FALSE(GetUpdateRect(window, &r, 0));
    Control->Perform(CM_INVALIDATE, 0, 0);
    EXPECT_TRUE(GetUpdateRect(window, &r, 0));
}

TEST_F(QcControl, TheBorderIsPaintedAndTheClientClipped)
{
    // The style is fixed so that the border does not depend on the look in use.
    Control->LookAndFeel()->SetKind(lfStandard);
    Control->SetBorderStyle(qcbsSingle);
    const Integer border = Control->GetBorderSize();
    ASSERT_GT(border, 0);
    // Fills the whole client rectangle with red. A border pixel that is not red afterwards proves
    // that the handler's drawing was clipped, not that it kept clear of the border.
    Control->OnPaint = [this](TObject *) {
        Control->Canvas()->Brush()->SetColor(clRed);
        Control->Canvas()->FillRect(Control->ClientRect());
    };
    Control->Repaint();
    HDC dc = GetDC(Control->Handle());
    EXPECT_NE(GetPixel(dc, 0, 0), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, border, border), RGB(255, 0, 0));
    // The bottom right pixel of the 200 by 100 control, so the far sides are covered as well as
    // the near ones.
    EXPECT_NE(GetPixel(dc, 199, 99), RGB(255, 0, 0));
    ReleaseDC(Control->Handle(), dc);
    EXPECT_EQ(Control->GetClientBounds(), (TRect{border, border, 200 - border, 100 - border}));
}

// Scroll bars

struct TBarParams
{
    // The minimum is 0, so the content is Max + 1 units long: 99 with a page of 100 just fits, and
    // the bar can hide.
    Integer Max;
    Integer Page;
};

TEST_F(QcControl, ScrollBarSettling)
{
    struct TCase
    {
        const char *Name;
        TScrollStyle Style;
        TBarParams H;
        TBarParams V;
        bool HVisible;
        bool VVisible;
    };
    // The pages in the third case depend on the bar's thickness. Its horizontal page is 2 more
    // than 100 less one bar: too small for the 100 units while the vertical bar takes space, but
    // 102 once that bar is gone. The same holds vertically, so both must hide.
    const Integer bar = GetSystemMetrics(SM_CXVSCROLL);
    const TCase cases[] = {
        {"page equal to the range", ssBoth, {99, 100}, {49, 50}, false, false},
        {"horizontal needed", ssBoth, {299, 200}, {49, 100}, true, false},
        {"both needed only because of each other",
         ssBoth,
         {99, 100 - bar + 2},
         {49, 50 - bar + 2},
         false,
         false},
        {"both really needed", ssBoth, {299, 200}, {299, 100}, true, true},
        {"vertical style", ssVertical, {299, 200}, {299, 100}, false, true},
    };
    for (const TCase &c : cases) {
        // All cases run on the same control, so each also starts from the bars that the case
        // before left behind.
        Control->SetScrollBars(c.Style);
        Control->InitParams = [&c](TTestControl *Self) {
            Self->SetScrollBarParams(sbHorizontal, 0, c.H.Max, 1, c.H.Page, 0, true, true);
            Self->SetScrollBarParams(sbVertical, 0, c.V.Max, 1, c.V.Page, 0, true, true);
        };
        Control->UpdateScrollBars();
        EXPECT_EQ(Control->HScrollBar()->Visible(), c.HVisible) << c.Name;
        EXPECT_EQ(Control->VScrollBar()->Visible(), c.VVisible) << c.Name;
        // The grip fills the corner between the two bars, so it is shown only when both are.
        EXPECT_EQ(Control->SizeGrip()->Visible(), c.HVisible && c.VVisible) << c.Name;
        // The horizontal bar lies along the bottom edge and gives up one bar's width on the right
        // when the vertical bar is shown.
        if (c.HVisible) {
            EXPECT_EQ(Control->HScrollBar()->BoundsRect(),
                      (TRect{0, 100 - bar, c.VVisible ? 200 - bar : 200, 100}))
                << c.Name;
            EXPECT_EQ(Control->HScrollBar()->Max(), c.H.Max) << c.Name;
        }
    }
}

TEST_F(QcControl, ABarThatMayNotHideStaysShownAndIsDisabledWhileTheContentFits)
{
    Control->SetScrollBars(ssBoth);
    // Captured by reference, so changing it later changes what the callback reports at the next
    // UpdateScrollBars.
    Integer max = 49;
    Control->InitParams = [&max](TTestControl *Self) {
        Self->SetScrollBarParams(sbHorizontal, 0, 99, 1, 200, 0, true, true);
        // The last argument says whether the bar may hide. 50 units fit a page of 100, so this bar
        // is disabled instead of hidden.
        Self->SetScrollBarParams(sbVertical, 0, max, 1, 100, 0, true, false);
    };
    Control->UpdateScrollBars();
    EXPECT_FALSE(Control->HScrollBar()->Visible());
    EXPECT_TRUE(Control->VScrollBar()->Visible());
    EXPECT_FALSE(Control->VScrollBar()->Enabled());

    // 300 units no longer fit the page of 100, so the same bar becomes usable and takes over the
    // new range.
    max = 299;
    Control->UpdateScrollBars();
    EXPECT_TRUE(Control->VScrollBar()->Visible());
    EXPECT_TRUE(Control->VScrollBar()->Enabled());
    EXPECT_EQ(Control->VScrollBar()->Max(), 299);
}

TEST_F(QcControl, AnOscillatingBarSettlesShownAndDisabled)
{
    // The bar is wanted exactly while it is not there.
    Control->InitParams = [](TTestControl *Self) {
        // Hidden, the bar faces 150 units with a page of 100 and is wanted; shown, the page is 200
        // and it is not. Settling must stop at some point instead of following this forever.
        const Integer page = Self->HScrollBar()->Visible() ? 200 : 100;
        Self->SetScrollBarParams(sbHorizontal, 0, 149, 1, page, 0, true, true);
        Self->SetScrollBarParams(sbVertical, 0, 10, 1, 100, 0, true, true);
    };
    Control->UpdateScrollBars();
    EXPECT_TRUE(Control->HScrollBar()->Visible());
    EXPECT_FALSE(Control->HScrollBar()->Enabled());
    EXPECT_FALSE(Control->VScrollBar()->Visible());
}

TEST_F(QcControl, TheWheelScrollsOnlyWithAVerticalBar)
{
    Integer hostWheels = 0;
    Host->OnMouseWheel = [&hostWheels](TObject *, TShiftState, Integer, TPoint, bool &Handled) {
        ++hostWheels;
        Handled = true;
    };
    HWND window = Control->Handle();
    // No bar has been set up yet, so the wheel is left to the host, whose handler counts it.
    SimulateMouseWheel(window, TPoint{10, 10}, -WHEEL_DELTA);
    EXPECT_EQ(hostWheels, 1);
    EXPECT_TRUE(Control->Scrolled.empty());

    Control->InitParams = [](TTestControl *Self) {
        Self->SetScrollBarParams(sbVertical, 0, 999, 1, 100, 0, true, true);
    };
    Control->UpdateScrollBars();
    ASSERT_TRUE(Control->VScrollBar()->Visible());
    SimulateMouseWheel(window, TPoint{10, 10}, -WHEEL_DELTA);
    EXPECT_EQ(hostWheels, 1);
    // One wheel notch gives as many single line steps as the system's wheel setting says, and the
    // host's count stays at 1.
    ASSERT_EQ(static_cast<Integer>(Control->Scrolled.size()), Mouse->WheelScrollLines());
    EXPECT_EQ(Control->Scrolled.front(), std::make_pair(sbVertical, scLineDown));
}

TEST_F(QcControl, TheScrollBarsFollowTheSystemMetrics)
{
    Control->InitParams = [](TTestControl *Self) {
        Self->SetScrollBarParams(sbHorizontal, 0, 999, 1, 100, 0, true, true);
    };
    Control->UpdateScrollBars();
    // A wrong height is set first, so the right one at the end can come only from the control's
    // answer to the message.
    Control->HScrollBar()->SetHeight(5);
    Control->Perform(WM_APP + 101, 0, 0);
    EXPECT_EQ(Control->HScrollBar()->Height(), GetSystemMetrics(SM_CYHSCROLL));
}

TEST_F(QcControl, TheDesktopsFontChangeRefitsTheScrollBars)
{
    // The desktop announces new window metrics to every top-level window; the controls hear of it
    // through the settings controller's hidden window, which is one of them.
    Control->InitParams = [](TTestControl *Self) {
        Self->SetScrollBarParams(sbVertical, 0, 999, 1, 100, 0, true, true);
    };
    Control->UpdateScrollBars();
    // A wrong width, so that a refit is visible even if the system's width is the same before and
    // after the font change.
    Control->VScrollBar()->SetWidth(5);
    const QFont original = QGuiApplication::font();
    QFont changed = original;
    changed.setPointSize(original.pointSize() + 3);
    QGuiApplication::setFont(changed);
    // Read with no event processing in between, so the refit must have happened within setFont.
    // The old font is put back before the check, since it belongs to the whole application.
    const Integer refitted = Control->VScrollBar()->Width();
    QGuiApplication::setFont(original);
    EXPECT_EQ(refitted, GetSystemMetrics(SM_CXVSCROLL));
}

// Middle-button scrolling

class MiddleButtonScrolling : public QcControl
{
protected:
    MiddleButtonScrolling()
    {
        Control->InitParams = [](TTestControl *Self) {
            Self->SetScrollBarParams(sbVertical, 0, 999, 1, 100, 0, true, true);
        };
        // The mode under test scrolls the vertical bar, so that bar is set up before any input is
        // posted.
        Control->UpdateScrollBars();
        Control->SetFocus();
    }

    void Post(UINT Message, TPoint P)
    {
        // Posted, not sent: the mode starts while the queue is being handled, and the input that
        // ends it must already be waiting or be posted from a handler.
        SimulateMouse(Control->Handle(), Message, P, 0, TInputDelivery::Post);
    }
    void Run()
    {
        // The anchor is where the mouse is when the mode starts: where the middle button went
        // down, not where the queued input leaves the cursor.
        const TPoint screen = Control->ClientToScreen(TPoint{50, 50});
        SetCursorPos(screen.X, screen.Y);
        // Handles the posted input, from the press that starts the mode to the one that ends it. A
        // test that posts nothing to end the mode would not get out of it as intended.
        QCoreApplication::processEvents();
    }
};

TEST_F(MiddleButtonScrolling, AClickWithoutMovingKeepsTheModeUntilTheNextClick)
{
    HWND anchor = nullptr;
    Control->OnMouseUp = [&anchor, this](TObject *, TMouseButton, TShiftState, Integer, Integer) {
        // Only the first release counts, which is the middle button's; the anchor window still
        // exists then and is remembered for the check after the mode.
        if (anchor == nullptr) {
            anchor = Control->ScrollAnchorWindow();
        }
    };
    Post(WM_MBUTTONDOWN, TPoint{50, 50});
    Post(WM_MBUTTONUP, TPoint{50, 50});
    Post(WM_LBUTTONDOWN, TPoint{50, 50});
    Post(WM_LBUTTONUP, TPoint{50, 50});
    Run();
    EXPECT_NE(anchor, nullptr); // the mode still ran at the middle release
    EXPECT_FALSE(Control->IsScrollingContent());
    // The anchor window belongs to the mode and must be destroyed with it.
    EXPECT_FALSE(IsWindow(anchor));
    // The left press that ended the mode reached nobody.
    EXPECT_EQ(Control->Presses, std::vector<TMouseButton>{mbMiddle});
}

TEST_F(MiddleButtonScrolling, EscapeEndsTheModeAndIsPassedOn)
{
    std::vector<Word> keys;
    Control->OnKeyDown = [&keys](TObject *, Word &Key, TShiftState) { keys.push_back(Key); };
    Post(WM_MBUTTONDOWN, TPoint{50, 50});
    // Queued behind the middle press, so it arrives while the mode is running.
    SimulateKey(Control->Handle(), VK_ESCAPE, true, TInputDelivery::Post);
    Run();
    EXPECT_FALSE(Control->IsScrollingContent());
    // Unlike the mouse press that ends the mode, the key still reaches OnKeyDown, and only once.
    EXPECT_EQ(keys, std::vector<Word>{VK_ESCAPE});
}

TEST_F(MiddleButtonScrolling, MovingAwayScrollsAndShowsTheDirection)
{
    TCursor seen = crDefault;
    Control->OnMouseMove = [&seen](TObject *, TShiftState, Integer, Integer) {
        for (TCursor c : {crqcUpScroll, crqcDownScroll, crqcVerScroll}) {
            // Compares the cursor that is really shown with the library's scroll cursors; another
            // cursor leaves the last match standing.
            if (GetCursor() == Screen->Cursors(c)) {
                seen = c;
            }
        }
    };
    Post(WM_MBUTTONDOWN, TPoint{50, 50});
    // The move comes once the mode runs (queued input moves the cursor at once).
    QTimer::singleShot(0, [this] {
        // 45 pixels below the anchor point at y = 50, well past the 16 within which nothing
        // scrolls, so the downward cursor is due.
        Post(WM_MOUSEMOVE, TPoint{50, 95});
        // Ends the mode, so that Run can return.
        Post(WM_LBUTTONDOWN, TPoint{50, 95});
    });
    Run();
    EXPECT_EQ(seen, crqcDownScroll);
    EXPECT_FALSE(Control->IsScrollingContent());
}

TEST_F(MiddleButtonScrolling, TheDistanceFromTheAnchorSetsDirectionAndSpeed)
{
    // The anchor is 32 pixels wide: within 16 of it nothing scrolls; at 16 a step every 12
    // ticks; from 16 + 5 * 11 on a step every tick.
    struct TCase
    {
        Integer Y;
        TScrollCode Code;
        // Steps expected in 24 ticks: at a distance of 16 one every 12 ticks, 24 / 12 = 2; at 16 +
        // 5 * 11 = 71 one for each tick, 24.
        std::size_t Steps;
    };
    const TCase cases[] = {
        {50 + 10, scLineDown, 0},
        {50 + 16, scLineDown, 2},
        {50 + 16 + 5 * 11, scLineDown, 24},
        {50 - 16 - 5 * 11, scLineUp, 24},
    };
    // Time moves only when the test advances it, so the number of timer ticks does not depend on
    // the machine's speed.
    testing_support::TFakeClock clock;
    constexpr UINT start = WM_APP + 22;
    constexpr UINT tick = WM_APP + 23;
    constexpr Integer ticks = 24;
    // Counts handled ticks within one case. It also tells the move handler whether the chain of
    // ticks has started.
    Integer ticked = 0;
    TPoint end;
    // Kept so that messages other than the test's two still get their normal handling, and so that
    // it can be put back at the end.
    const TWndMethod saved = Host->WindowProc();
    // One timer period at a time, each after the last one's tick was handled; then a click
    // ends the mode.
    Host->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg == start) {
            // Once the mode runs, the pointer moves away from its anchor.
            if (Control->IsScrollingContent()) {
                Post(WM_MOUSEMOVE, end);
            } else {
                // The mode is not running yet, so the message goes to the back of the queue and
                // asks again later.
                PostMessage(Host->Handle(), start, 0, 0);
            }
            return;
        }
        if (Message.Msg != tick) {
            saved(Message);
            return;
        }
        // The counter is compared before it is raised: values 0 to 23 advance the clock, and the
        // 25th message, at 24, posts the click that ends the mode.
        if (ticked++ == ticks) {
            Post(WM_LBUTTONDOWN, end);
            return;
        }
        clock.Advance(20);
        // Posting the next tick instead of looping lets the control handle the timer of this one
        // first.
        PostMessage(Host->Handle(), tick, 0, 0);
    });
    // The ticks start once the control has seen the move.
    Control->OnMouseMove = [&](TObject *, TShiftState, Integer, Integer) {
        // Once a tick has been counted, later moves must not start a second chain, which would
        // advance the clock twice as fast.
        if (ticked == 0) {
            PostMessage(Host->Handle(), tick, 0, 0);
        }
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Y);
        // The steps and the tick counter are per case; left over, they would spoil the counts of
        // the next one.
        Control->Scrolled.clear();
        ticked = 0;
        end = TPoint{50, c.Y};
        Post(WM_MBUTTONDOWN, TPoint{50, 50});
        PostMessage(Host->Handle(), start, 0, 0);
        Run();
        EXPECT_FALSE(Control->IsScrollingContent());
        EXPECT_EQ(Control->Scrolled.size(), c.Steps);
        for (const auto &[kind, code] : Control->Scrolled) {
            EXPECT_EQ(kind, sbVertical);
            EXPECT_EQ(code, c.Code);
        }
    }
    // The replacement refers to locals of this test, so it must be gone before they are.
    Host->SetWindowProc(saved);
}

TEST_F(MiddleButtonScrolling, AScrollThatRaisesStillEndsTheMode)
{
    testing_support::TFakeClock clock;
    constexpr UINT tick = WM_APP + 24;
    const TWndMethod saved = Host->WindowProc();
    HWND anchor = nullptr;
    Host->SetWindowProc([&](TMessage &Message) {
        if (Message.Msg != tick) {
            saved(Message);
            return;
        }
        // Ticks until the first step has been taken (and raised).
        if (Control->Scrolled.empty()) {
            clock.Advance(20);
            PostMessage(Host->Handle(), tick, 0, 0);
        }
    });
    Control->OnMouseMove = [&](TObject *, TShiftState, Integer, Integer) {
        // Runs on the first move that finds an anchor. It keeps the window for the later check and
        // starts the ticks.
        if (anchor == nullptr) {
            anchor = Control->ScrollAnchorWindow();
            PostMessage(Host->Handle(), tick, 0, 0);
        }
    };
    // The failure reaches the application's error report; by then the mode must be over.
    std::vector<QString> reported;
    bool endedFirst = false;
    Application->OnException = [&](TObject *, Exception &AError) {
        reported.push_back(AError.Message());
        // Judged inside the handler, because a check after Run could not tell whether the mode and
        // the capture ended before or after the report.
        endedFirst = !Control->IsScrollingContent() && GetCapture() != Control->Handle();
    };
    Control->ScrollFails = true;
    Post(WM_MBUTTONDOWN, TPoint{50, 50});
    // 71 pixels below the anchor, the distance at which each tick gives a step, so the failure
    // comes without a long wait.
    QTimer::singleShot(0, [this] { Post(WM_MOUSEMOVE, TPoint{50, 50 + 16 + 5 * 11}); });
    Run();
    // Application outlives the test and the handler refers to its locals, so it is taken off
    // before anything else can raise.
    Application->OnException = nullptr;
    Host->SetWindowProc(saved);
    EXPECT_EQ(reported, std::vector<QString>{QStringLiteral("the content cannot scroll")});
    EXPECT_TRUE(endedFirst);
    // Exactly one step: after the failure no further timer tick may scroll.
    ASSERT_EQ(Control->Scrolled.size(), 1U);
    ASSERT_NE(anchor, nullptr);
    EXPECT_FALSE(Control->IsScrollingContent());
    // The anchor window and the capture must be released on the failing path just as after a
    // click.
    EXPECT_FALSE(IsWindow(anchor));
    EXPECT_EQ(Control->ScrollAnchorWindow(), nullptr);
    EXPECT_NE(GetCapture(), Control->Handle());
}

} // namespace
