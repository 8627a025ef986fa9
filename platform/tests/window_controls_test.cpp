#include "platform/fw/exceptions.h"
#include "platform/fw/framework_messages.h"
#include "platform/tests/window_control_host.h"
#include "platform/tests/window_recorder.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using window_test::TRecordingControl;
using window_test::TTestHost;

namespace {

class WindowControls : public ::testing::Test
{
protected:
    window_test::TNoInputFilter NoFilter;

    WindowControls()
    {
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Host->Show();
        Control->SetParent(Host.get());
        Control->SetBounds(10, 20, 50, 40);
    }
    ~WindowControls() override
    {
        ReleaseCapture();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TOwnedPtr<TTestHost> Host{new TTestHost(nullptr)};
    TRecordingControl *Control = new TRecordingControl(Host.get()); // owned by the host
};

TEST_F(WindowControls, TheWindowIsMadeWhenTheControlShows)
{
    EXPECT_TRUE(Host->HandleAllocated());
    EXPECT_TRUE(Control->HandleAllocated());
    EXPECT_TRUE(Control->Showing());
    EXPECT_EQ(FindControl(Control->WindowHandle()), Control);
    EXPECT_EQ(GetParent(Control->WindowHandle()), Host->WindowHandle());
    TRect rect;
    GetWindowRect(Control->WindowHandle(), &rect);
    EXPECT_EQ(rect, Bounds(110, 120, 50, 40));
    EXPECT_EQ(Control->ClientToScreen(TPoint{1, 2}), (TPoint{111, 122}));
    EXPECT_EQ(GetClassName(Control->WindowHandle()), QStringLiteral("TRecordingControl"));

    // A control that is not shown makes no window until asked for one.
    auto *hidden = new TRecordingControl(Host.get());
    hidden->SetVisible(false);
    hidden->SetParent(Host.get());
    EXPECT_FALSE(hidden->HandleAllocated());
    EXPECT_NE(hidden->Handle(), nullptr);
    EXPECT_FALSE(IsWindowVisible(hidden->WindowHandle()));
}

TEST_F(WindowControls, AWindowGoneWithItsParentLeavesNoEntryForItsControl)
{
    // The host's window takes the control's with it, as when a form is deleted rather than freed.
    // A stale entry would hand the dead control to whatever window later gets the same address.
    auto *grandChild = new TRecordingControl(Host.get());
    grandChild->SetParent(Control);
    grandChild->HandleNeeded();
    const std::size_t before = ControlWindowCount();
    DestroyWindow(Host->WindowHandle());
    EXPECT_FALSE(Control->HandleAllocated());
    EXPECT_FALSE(grandChild->HandleAllocated());
    EXPECT_EQ(ControlWindowCount(), before - 3);
}

/// Asks for its window once while it prepares to make it, as a control that measures its
/// contents with its own canvas first does.
class TEagerControl : public TRecordingControl
{
public:
    using TRecordingControl::TRecordingControl;

protected:
    void CreateWnd() override
    {
        if (!FMeasured) {
            FMeasured = true;
            HandleNeeded();
        }
        TRecordingControl::CreateWnd();
    }

private:
    bool FMeasured = false;
};

TEST_F(WindowControls, AWindowAskedForWhileItIsBeingMadeIsMadeOnce)
{
    // A second window would replace the first as the control's, and the first would live on
    // unseen, sending its messages to the control even after it is freed.
    const std::size_t before = ControlWindowCount();
    auto *eager = new TEagerControl(Host.get());
    eager->SetParent(Host.get());
    eager->HandleNeeded();
    ASSERT_TRUE(eager->HandleAllocated());
    EXPECT_EQ(ControlWindowCount(), before + 1);
    EXPECT_EQ(FindControl(eager->WindowHandle()), eager);
    eager->Free();
    EXPECT_EQ(ControlWindowCount(), before);
}

TEST_F(WindowControls, MouseInputArrivesInTheOriginalOrder)
{
    Control->Watched = {WM_NCHITTEST,
                        WM_SETCURSOR,
                        WM_MOUSEACTIVATE,
                        WM_LBUTTONDOWN,
                        WM_LBUTTONUP,
                        WM_LBUTTONDBLCLK,
                        WM_MOUSEMOVE};
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, TPoint{5, 6});
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONDOWN, TPoint{5, 6});
    EXPECT_TRUE(Control->MouseCapture()); // a press captures the mouse
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONUP, TPoint{5, 6});
    EXPECT_FALSE(Control->MouseCapture());
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONDBLCLK, TPoint{5, 6});
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONUP, TPoint{5, 6});
    const std::vector<UINT> expected{WM_NCHITTEST,
                                     WM_SETCURSOR,
                                     WM_MOUSEMOVE,
                                     WM_NCHITTEST,
                                     WM_SETCURSOR,
                                     WM_LBUTTONDOWN,
                                     WM_LBUTTONUP, // captured: no hit test
                                     WM_NCHITTEST,
                                     WM_SETCURSOR,
                                     WM_LBUTTONDBLCLK,
                                     WM_LBUTTONUP};
    // The first press activates the host (it was not active): that adds WM_MOUSEACTIVATE.
    std::vector<UINT> got = Control->Messages;
    std::erase(got, WM_MOUSEACTIVATE);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Control->Events,
              (std::vector<std::string>{"MouseEnter",
                                        "MouseDown 5,6",
                                        "Click",
                                        "MouseUp",
                                        "DblClick",
                                        "MouseDown 5,6 double",
                                        "MouseUp"}));
}

TEST_F(WindowControls, KeysReachTheFocusedControlWithEnterAndExit)
{
    auto *other = new TRecordingControl(Host.get());
    other->SetParent(Host.get());
    other->SetBounds(100, 20, 30, 30);
    Control->SetFocus();
    EXPECT_TRUE(Control->Focused());
    SimulateKeyPress(Control->WindowHandle(), 'Q');
    SimulateKey(Control->WindowHandle(), VK_SHIFT, true);
    SimulateKeyPress(Control->WindowHandle(), '1');
    SimulateKey(Control->WindowHandle(), VK_SHIFT, false);
    other->SetFocus();
    EXPECT_EQ(Control->Events,
              (std::vector<std::string>{"Enter",
                                        "KeyDown 81",
                                        "KeyPress q",
                                        "KeyUp 81",
                                        "KeyDown 16",
                                        "KeyDown 49",
                                        "KeyPress !",
                                        "KeyUp 49",
                                        "KeyUp 16",
                                        "Exit"}));
    EXPECT_EQ(other->Events, (std::vector<std::string>{"Enter"}));
    EXPECT_EQ(Host->FocusedControl(), other);

    // A handler that sets the key to 0 uses it up: no character follows.
    other->OnKeyDown = [](TObject *, Word &Key, TShiftState) { Key = 0; };
    other->Events.clear();
    SimulateKeyPress(other->WindowHandle(), 'Z');
    EXPECT_EQ(other->Events, (std::vector<std::string>{"KeyDown 90", "KeyPress z", "KeyUp 90"}));
}

TEST_F(WindowControls, FreeingAControlThatHoldsTheFocusedOneLeavesTheFormNoFocusedControl)
{
    auto *child = new TRecordingControl(Control);
    child->SetParent(Control);
    child->SetBounds(2, 2, 10, 10);
    child->SetFocus();
    ASSERT_EQ(Host->FocusedControl(), child);
    delete Control;
    Control = nullptr;
    EXPECT_EQ(Host->FocusedControl(), nullptr);
}

TEST_F(WindowControls, AClickHandlerMayFreeItsControl)
{
    HWND window = Control->WindowHandle();
    bool clicked = false;
    Control->OnClick = [&](TObject *Sender) {
        clicked = true;
        static_cast<TControl *>(Sender)->Free();
    };
    SimulateMouse(window, WM_LBUTTONDOWN, TPoint{5, 5});
    SimulateMouse(window, WM_LBUTTONUP, TPoint{5, 5});
    EXPECT_TRUE(clicked);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(Host->ControlCount(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    Control = nullptr;
}

TEST_F(WindowControls, AlignmentLaysOutChildrenInCreationOrder)
{
    Host->SetBounds(0, 0, 100, 80);
    Control->SetParent(nullptr);
    struct TChild
    {
        TAlign Align;
        Integer Size;
        TRect Expected;
    };
    const TChild children[] = {
        {alLeft, 10, TRect{0, 20, 10, 65}},
        {alTop, 12, TRect{0, 0, 100, 12}},
        {alClient, 0, TRect{10, 20, 90, 65}},
        {alTop, 8, TRect{0, 12, 100, 20}},
        {alBottom, 15, TRect{0, 65, 100, 80}},
        {alRight, 10, TRect{90, 20, 100, 65}},
        {alNone, 5, TRect{3, 3, 8, 8}},
    };
    std::vector<TControl *> made;
    Host->DisableAlign();
    for (const TChild &c : children) {
        auto *child = new TRecordingControl(Host.get());
        child->SetBounds(3, 3, c.Size == 0 ? 1 : c.Size, c.Size == 0 ? 1 : c.Size);
        child->SetAlign(c.Align);
        child->SetParent(Host.get());
        made.push_back(child);
    }
    Host->EnableAlign();
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i]->BoundsRect(), children[i].Expected) << "child " << i;
    }
    // Hiding a child closes its gap; a new host size moves the others.
    made[1]->SetVisible(false);
    EXPECT_EQ(made[3]->BoundsRect(), (TRect{0, 0, 100, 8}));
    Host->SetBounds(0, 0, 120, 80);
    EXPECT_EQ(made[5]->BoundsRect(), (TRect{110, 8, 120, 65}));
    EXPECT_EQ(made[2]->BoundsRect(), (TRect{10, 8, 110, 65}));
}

TEST_F(WindowControls, NotificationsFollowPropertyChanges)
{
    Control->Watched = {CM_ENABLEDCHANGED,
                        CM_VISIBLECHANGED,
                        CM_TEXTCHANGED,
                        CM_FONTCHANGED,
                        CM_COLORCHANGED,
                        CM_PARENTFONTCHANGED,
                        CM_PARENTCOLORCHANGED};
    Control->SetEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(Control->WindowHandle()));
    Control->SetEnabled(false);
    Control->SetText(QStringLiteral("abc"));
    Control->SetText(QStringLiteral("abc"));
    EXPECT_EQ(GetWindowText(Control->WindowHandle()), QStringLiteral("abc"));
    Control->SetVisible(false);
    EXPECT_FALSE(IsWindowVisible(Control->WindowHandle()));
    // The parent's font and colour reach a child that takes them from its parent.
    Host->Font()->SetSize(14);
    Host->SetColor(clRed);
    EXPECT_EQ(Control->Font()->Size(), 14);
    EXPECT_EQ(Control->Color(), clRed);
    EXPECT_TRUE(Control->ParentFont());
    EXPECT_TRUE(Control->ParentColor());
    Control->SetColor(clBlue);
    EXPECT_FALSE(Control->ParentColor());
    Host->SetColor(clGreen);
    EXPECT_EQ(Control->Color(), clBlue);
    EXPECT_EQ(Control->Messages,
              (std::vector<UINT>{CM_ENABLEDCHANGED,
                                 CM_TEXTCHANGED,
                                 CM_VISIBLECHANGED,
                                 CM_PARENTFONTCHANGED,
                                 CM_FONTCHANGED,
                                 CM_PARENTCOLORCHANGED,
                                 CM_COLORCHANGED,
                                 CM_COLORCHANGED,
                                 CM_PARENTCOLORCHANGED}));
}

TEST_F(WindowControls, RecreatingTheWindowSendsRealCreateAndDestroy)
{
    Control->SetText(QStringLiteral("kept"));
    auto *inner = new TRecordingControl(Host.get());
    inner->SetParent(Control);
    inner->Watched = {WM_CREATE, WM_DESTROY};
    Control->Watched = {WM_CREATE, WM_DESTROY, WM_NCDESTROY};
    HWND old = Control->WindowHandle();
    Control->RecreateWnd();
    EXPECT_FALSE(IsWindow(old));
    EXPECT_TRUE(Control->HandleAllocated());
    EXPECT_TRUE(inner->HandleAllocated());
    EXPECT_EQ(Control->Messages, (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY, WM_CREATE}));
    EXPECT_EQ(inner->Messages, (std::vector<UINT>{WM_DESTROY, WM_CREATE}));
    EXPECT_EQ(Control->Text(), QStringLiteral("kept"));
    EXPECT_EQ(GetParent(inner->WindowHandle()), Control->WindowHandle());

    // A control without a parent window cannot make one.
    auto *orphan = new TRecordingControl(Host.get());
    EXPECT_THROW(orphan->Handle(), EInvalidOperation);
}

TEST_F(WindowControls, FreeingTheHostDestroysWindowsWithTheWholeObject)
{
    std::vector<std::string> order;
    Control->OnExit = nullptr;
    auto *inner = new TRecordingControl(Host.get());
    inner->SetParent(Control);
    Control->Watched = {WM_DESTROY};
    inner->Watched = {WM_DESTROY};
    HWND window = Control->WindowHandle();
    Host.reset();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace

namespace {

TEST_F(WindowControls, AnAutomaticDragDropsOnTheControlThatAccepts)
{
    auto *target = new TRecordingControl(Host.get());
    target->SetParent(Host.get());
    target->SetBounds(100, 20, 40, 40);
    std::vector<std::string> log;
    target->OnDragOver
        = [&](TObject *, TObject *Source, Integer X, Integer Y, TDragState State, bool &Accept) {
              log.push_back("over " + std::to_string(State) + " " + std::to_string(X) + ","
                            + std::to_string(Y));
              Accept = Source == Control;
          };
    target->OnDragDrop = [&](TObject *, TObject *Source, Integer X, Integer Y) {
        log.push_back("drop " + std::to_string(X) + "," + std::to_string(Y)
                      + (Source == Control ? " source" : ""));
    };
    Control->OnEndDrag = [&](TObject *, TObject *Target, Integer, Integer) {
        log.push_back(Target == target ? "end on target" : "end elsewhere");
    };
    Control->SetDragMode(dmAutomatic);
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONDOWN, TPoint{5, 5});
    EXPECT_TRUE(Control->Dragging());
    EXPECT_TRUE(Control->MouseCapture());
    // Over the target: host point (110, 30) is (100, 10) in the source's coordinates.
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, TPoint{100, 10});
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, TPoint{101, 10});
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONUP, TPoint{101, 10});
    EXPECT_FALSE(Control->Dragging());
    EXPECT_FALSE(Control->MouseCapture());
    EXPECT_EQ(log,
              (std::vector<std::string>{"over 0 10,10",
                                        "over 2 10,10",
                                        "over 2 11,10",
                                        "over 2 11,10", // the release asks once more
                                        "drop 11,10 source",
                                        "end on target"}));
    // The press started a drag: no click events.
    EXPECT_TRUE(Control->Events.empty()
                || Control->Events == std::vector<std::string>{"MouseEnter"});
}

TEST_F(WindowControls, EscapeCancelsADrag)
{
    Control->SetDragMode(dmAutomatic);
    std::vector<std::string> log;
    Control->OnEndDrag = [&](TObject *, TObject *Target, Integer, Integer) {
        log.push_back(Target == nullptr ? "cancelled" : "dropped");
    };
    Control->SetFocus();
    SimulateMouse(Control->WindowHandle(), WM_LBUTTONDOWN, TPoint{5, 5});
    SimulateMouse(Control->WindowHandle(), WM_MOUSEMOVE, TPoint{30, 5});
    SimulateKeyPress(Control->WindowHandle(), VK_ESCAPE);
    EXPECT_FALSE(Control->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"cancelled"}));
}

} // namespace

namespace {

TEST_F(WindowControls, TheWheelGoesUpTheParentsUntilOneUsesIt)
{
    std::vector<std::string> log;
    Control->OnMouseWheel
        = [&](TObject *, TShiftState Shift, Integer Delta, TPoint, bool &Handled) {
              log.push_back("child " + std::to_string(Delta)
                            + (Shift.Contains(ssShift) ? " shift" : ""));
              Handled = false;
          };
    Host->OnMouseWheel = [&](TObject *, TShiftState, Integer Delta, TPoint, bool &Handled) {
        log.push_back("host " + std::to_string(Delta));
        Handled = true;
    };
    Control->SetFocus();
    SimulateMouseWheel(Control->WindowHandle(), TPoint{3, 3}, -WHEEL_DELTA, MK_SHIFT);
    EXPECT_EQ(log, (std::vector<std::string>{"child -120 shift", "host -120"}));
}

} // namespace
