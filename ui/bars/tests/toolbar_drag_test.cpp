/*
 * Exercises how toolbars are dragged, docked, floated, sized and customized on a real form with
 * real windows. Some tests drive a TqxToolbarDrag by hand through Start, MouseMove and Finish,
 * with a fake clock supplying the docking wait. Others go through DragBarControl or a simulated
 * press, which run a modal loop; the input that ends that loop must be posted before the call,
 * because control comes back only afterwards. The fixture supplies one toolbar docked at the top
 * and a hook for looking at state while such a loop runs. The remaining tests call the docking,
 * snapping and screen-keeping routines directly.
 */
#include "ui/bars/toolbars/toolbar_drag.h"

#include "dock_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/graphics/cursors.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/replaceable_service.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/screens.h"
#include "platform/win/window/window_geometry.h"
#include "platform/win/window/window_management.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/design/design_controller.h"
#include "ui/bars/model/bar_routines.h"
#include "ui/bars/model/static_items.h"
#include "ui/bars/model/window_routines.h"

#include <functional>

using namespace dock_test;

namespace {

// Holds one visible toolbar with two 23 by 22 buttons on a 300 by 200 form. The tests' literal
// points, such as (60, 4) over the top zone and (120, 110) well away from it, depend on this size,
// so changing the form means rechecking them.
class ToolbarDragMachineTest : public DockFixture
{
protected:
    ToolbarDragMachineTest()
    {
        Form->SetClientWidth(300);
        Form->SetClientHeight(200);
        Bar = AddToolbar(QStringLiteral("A"), 0, {{23, 22}, {23, 22}});
        Bar->SetVisible(true);
        // The wait of 100 is what the Clock.Advance calls are measured against: 60 is too short,
        // 60 + 40 is just enough, and 500 is far past it.
        Manager->SetWaitForDockingTime(100);
        // Taken once, after the form has its size. At() adds to it, so a test that moved the form
        // would have to take it again.
        Origin = Form->ClientToScreen(TPoint{0, 0});
    }

    ~ToolbarDragMachineTest() override
    {
        // The hook captures this, and the form belongs to the base fixture and outlives this
        // destructor, so the form's own procedure has to be put back here. SavedFormProc holds
        // something only when Looking is set.
        if (Looking) {
            Form->SetWindowProc(SavedFormProc);
        }
    }

    // Turns form client coordinates into the screen coordinates that Start, MouseMove and
    // FindDockTarget are given here. Posted mouse messages take client points instead, so they use
    // a plain TPoint.
    TPoint At(Integer X, Integer Y) const { return TPoint{Origin.X + X, Origin.Y + Y}; }
    // Asks the bar for its control on each call instead of keeping a pointer. Tests that dock,
    // float or run a drag loop therefore see the control the bar has afterwards.
    TqxBarControl *Window() const { return Bar->Control(); }
    /// Runs ALook from inside the next modal loop (a drag's, a popup's), which dispatches the
    /// message posted for it to the form.
    void LookInsideTheLoop(std::function<void()> ALook)
    {
        // A later call only replaces the function to run. The hook goes in once, since hooking
        // twice would save the hook itself as SavedFormProc and make it forward to itself without
        // end.
        Look = std::move(ALook);
        if (!Looking) {
            Looking = true;
            SavedFormProc = Form->WindowProc();
            Form->SetWindowProc([this](TMessage &M) {
                if (M.Msg == WM_LOOK && Look) {
                    Look();
                    return;
                }
                // Everything except the private message goes on to the form's own procedure, so
                // the posted mouse and key input still works while the hook is in place.
                SavedFormProc(M);
            });
        }
        // Posting, not sending, leaves the message in the queue until some loop dispatches it.
        // Call this before the press or the posted input whose loop should be looked into; if no
        // loop starts, a later ProcessMessages delivers it.
        PostMessage(Form->Handle(), WM_LOOK, 0, 0);
    }
    static TPoint CentreOf(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    // WM_APP starts the range that Windows leaves to applications for private messages, so this
    // number does not collide with a system message.
    static constexpr UINT WM_LOOK = WM_APP + 77;
    testing_support::TFakeClock Clock;
    TqxBar *Bar = nullptr;
    TPoint Origin;
    std::function<void()> Look;
    bool Looking = false;
    TWndMethod SavedFormProc;
};

// Traces the wait with numbers: the move at (60, 4) starts it, 60 pass, and the move at (62, 4)
// restarts it. After 60 more, 120 have passed since the first move but only 60 since the last, so
// the bar still floats. The final 40 complete the 100 and it docks.
TEST_F(ToolbarDragMachineTest, AFloatingToolbarDocksOnlyOnceThePointerRestedForTheWait)
{
    TqxToolbarDrag drag(Window());
    ASSERT_TRUE(drag.Start(At(10, 5)));
    EXPECT_TRUE(Manager->Bars()->IsMoving());
    EXPECT_TRUE(BarDesignController()->Dragging) << "the keys are the drag's";

    // The first move off the site floats the bar immediately; only docking has to wait. Away from
    // a zone no timer runs.
    drag.MouseMove(At(120, 110));
    EXPECT_FALSE(Window()->IsDocked());
    EXPECT_FALSE(drag.DockingTimerRunning());

    drag.MouseMove(At(60, 4));
    EXPECT_FALSE(Window()->IsDocked());
    EXPECT_TRUE(drag.DockingTimerRunning());
    Clock.Advance(60);
    // A further move over the zone starts the wait anew.
    drag.MouseMove(At(62, 4));
    Clock.Advance(60);
    EXPECT_FALSE(Window()->IsDocked());
    Clock.Advance(40);
    EXPECT_EQ(Window()->DockControl(), Top);
    EXPECT_EQ(Bar->GetDockingStyle(), dsTop);
    EXPECT_FALSE(drag.DockingTimerRunning());

    // Finish has to clear three separate marks: the collection's IsMoving, the window's Moving and
    // the design controller's Dragging.
    drag.Finish();
    EXPECT_FALSE(Manager->Bars()->IsMoving());
    EXPECT_FALSE(Window()->Moving());
    EXPECT_FALSE(BarDesignController()->Dragging);
}

// During a drag the control owns two window handles, one for docked and one for floating use, and
// WindowHandle() names the one in use. Crossing a zone border swaps them instead of creating new
// windows, and only Finish gives up the spare.
TEST_F(ToolbarDragMachineTest, ADraggedToolbarShowsAtEveryStepAndSwapsTheTwoWindowsItKeeps)
{
    HWND docked = Window()->Handle();
    ASSERT_TRUE(IsWindowVisible(docked));
    TqxToolbarDrag drag(Window());
    ASSERT_TRUE(drag.Start(At(10, 5)));
    HWND floating = Window()->FloatingHandle();
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Window()->DockedHandle(), docked);
    EXPECT_EQ(Window()->WindowHandle(), docked);
    // Start has created the floating window but keeps it hidden, as the bar is still docked and
    // nothing has moved yet.
    EXPECT_TRUE(IsWindowVisible(docked));
    EXPECT_FALSE(IsWindowVisible(floating));

    // Off the site, back onto it, off again, onto another site and off: the same two windows,
    // the one in use shown.
    struct TStep
    {
        TPoint Point;
        bool Docked;
    };
    TqxDockControl *bottom = Manager->Bars()->DefaultDockControl(dsBottom);
    // The y is one less than the site's client height, so the point follows whatever height the
    // site has: a height of 26 gives 25, its last row, and a height of 0 gives -1, just above it.
    const TPoint bottomZone = bottom->ClientToScreen(TPoint{60, bottom->ClientHeight() - 1});
    for (const TStep &step : {TStep{At(120, 110), false},
                              TStep{At(60, 4), true},
                              TStep{At(130, 120), false},
                              TStep{bottomZone, true},
                              TStep{At(130, 120), false}}) {
        drag.MouseMove(step.Point);
        // One full wait per step, so a step over a zone docks before it is checked. The floating
        // steps do not need the time.
        Clock.Advance(100);
        ASSERT_EQ(Window()->IsDocked(), step.Docked);
        HWND shown = step.Docked ? docked : floating;
        HWND other = step.Docked ? floating : docked;
        EXPECT_EQ(Window()->WindowHandle(), shown);
        EXPECT_TRUE(IsWindowVisible(shown)) << step.Docked;
        EXPECT_FALSE(IsWindowVisible(other)) << step.Docked;
        // The shown handle must lead back to the same control, or messages to the swapped-in
        // window would not find the toolbar.
        EXPECT_EQ(FindControl(shown), Window());
    }
    // While it is the spare, the docked window has no parent; it is not left hanging on the site
    // it came from.
    EXPECT_EQ(GetParent(docked), nullptr);

    // The drag ends floating, so the docked window is destroyed and both kept handles are cleared.
    // The bar also records the place it was dropped, which is what FloatLeft reports.
    drag.Finish();
    EXPECT_TRUE(IsWindowVisible(floating));
    EXPECT_FALSE(IsWindow(docked));
    EXPECT_EQ(Window()->DockedHandle(), nullptr);
    EXPECT_EQ(Window()->FloatingHandle(), nullptr);
    EXPECT_EQ(Bar->FloatLeft(), Window()->Left());
}

// Two ways to drop a pending dock: a move out of the zone stops the timer, and Finish does so
// while the pointer is still over the zone.
TEST_F(ToolbarDragMachineTest, LeavingTheZoneOrEndingTheDragCancelsThePendingDock)
{
    TqxToolbarDrag drag(Window());
    ASSERT_TRUE(drag.Start(At(10, 5)));
    drag.MouseMove(At(120, 110));
    drag.MouseMove(At(60, 4));
    ASSERT_TRUE(drag.DockingTimerRunning());
    drag.MouseMove(At(120, 110));
    EXPECT_FALSE(drag.DockingTimerRunning());

    drag.MouseMove(At(60, 4));
    drag.Finish();
    // Five times the wait: a timer that had outlived Finish would fire here and dock the bar after
    // the drag.
    Clock.Advance(500);
    EXPECT_FALSE(Window()->IsDocked());
    EXPECT_EQ(Bar->GetDockingStyle(), dsNone);
}

TEST_F(ToolbarDragMachineTest, CtrlKeepsTheToolbarFloatingUntilItIsReleased)
{
    TqxToolbarDrag drag(Window());
    ASSERT_TRUE(drag.Start(At(10, 5)));
    // Ctrl while docked: the toolbar leaves its site at once, even over the zone.
    drag.SetCtrlDown(true);
    EXPECT_FALSE(Window()->IsDocked());
    // With Ctrl down the zone is ignored, so even 500 over it leads to no docking.
    drag.MouseMove(At(60, 4));
    Clock.Advance(500);
    EXPECT_FALSE(Window()->IsDocked());

    // No mouse move follows the release. The pointer still rests at (60, 4), so letting go of Ctrl
    // must itself look at the zone again and start a full wait of 100.
    drag.SetCtrlDown(false);
    EXPECT_TRUE(drag.DockingTimerRunning());
    Clock.Advance(100);
    EXPECT_EQ(Window()->DockControl(), Top);
    drag.Finish();
    // The keep-floating state lives on the shared bars collection, not on the drag, so it must not
    // carry over into the next drag.
    EXPECT_FALSE(Manager->Bars()->KeepFloating());
}

TEST_F(ToolbarDragMachineTest, TheCollectionsOnDockingCanRefuseASideOrFloating)
{
    TqxBarDockingStyle refused = dsTop;
    // The handler captures refused by reference, so the test changes the answer between moves of
    // one running drag. Floating is asked about as the style dsNone.
    Manager->Bars()->OnDocking
        = [&](TqxBar *, TqxBarDockingStyle AStyle, TqxDockControl *, bool &AAllow) {
              AAllow = AStyle != refused;
          };
    TqxToolbarDrag drag(Window());
    // The drag starts although the top side is refused at this moment; a refusal is met when a
    // move wants to change the place.
    ASSERT_TRUE(drag.Start(At(10, 5)));
    refused = dsNone;
    drag.MouseMove(At(120, 110));
    EXPECT_EQ(Window()->DockControl(), Top) << "floating was refused";

    // Floating is allowed from here on, so the next move off the site succeeds. The earlier
    // refusal held for that one move and did not end the drag.
    refused = dsTop;
    drag.MouseMove(At(121, 110));
    EXPECT_FALSE(Window()->IsDocked());
    drag.MouseMove(At(60, 4));
    Clock.Advance(500);
    EXPECT_FALSE(Window()->IsDocked()) << "the top site was refused";
    drag.Finish();
}

TEST_F(ToolbarDragMachineTest, ABarThatMayDockNowhereDoesNotStart)
{
    // The set names dsNone along with the four sides. Leaving dsNone out would still allow
    // floating, and the bar would then have somewhere to go.
    Bar->SetNotDocking(TqxBarDockingStyles{dsNone, dsLeft, dsTop, dsRight, dsBottom});
    TqxToolbarDrag drag(Window());
    EXPECT_FALSE(drag.Start(At(10, 5)));
    EXPECT_FALSE(Manager->Bars()->IsMoving());
}

TEST_F(ToolbarDragMachineTest, AFloatingWindowKeepsThePlaceWhereThePointerTookHold)
{
    TqxToolbarDrag drag(Window());
    ASSERT_TRUE(drag.Start(At(10, 5)));
    drag.MouseMove(At(120, 110));
    drag.Finish();
    ASSERT_FALSE(Window()->IsDocked());
    // Sets the hold 15 right of and 6 below the window's top left corner. The window's size goes
    // along with the point.
    Window()->SetGrabPoint(TPoint{15, 6}, TPoint{Window()->Width(), Window()->Height()});

    TqxToolbarDrag second(Window());
    ASSERT_TRUE(second.Start(At(120, 110)));
    second.MouseMove(At(150, 130));
    // The place is the pointer less the hold, not the old place plus the distance moved. In form
    // coordinates, (150, 130) less (15, 6) gives (135, 124).
    EXPECT_EQ(Window()->Left(), At(150, 130).X - 15);
    EXPECT_EQ(Window()->Top(), At(150, 130).Y - 6);
    second.Finish();
    EXPECT_EQ(Bar->FloatLeft(), Window()->Left());
    EXPECT_EQ(Bar->FloatTop(), Window()->Top());
}

// Runs the real loop instead of calling the drag's methods. The move and the release wait in the
// queue in that order; without the release the loop would have nothing here to end it.
TEST_F(ToolbarDragMachineTest, TheDragLoopFollowsPostedInputUntilTheRelease)
{
    // The drag takes hold where the pointer is: on the bar, whatever an earlier test left.
    const TPoint grip = At(5, 5);
    SetCursorPos(grip.X, grip.Y);
    HWND form = Form->Handle();
    SimulateMouse(form, WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(form, WM_LBUTTONUP, TPoint{120, 110}, 0, TInputDelivery::Post);
    Manager->Bars()->DragBarControl(Window());
    EXPECT_FALSE(Manager->Bars()->IsMoving());
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->IsDocked());
    // The loop takes the mouse capture for itself and must have given it back by the time
    // DragBarControl returns.
    EXPECT_EQ(GetCapture(), nullptr);
}

// No move is posted, so the bar never leaves its site, and the same dock control and the same Left
// are expected after Escape.
TEST_F(ToolbarDragMachineTest, EscapeEndsTheDragWithoutARelease)
{
    const Integer left = Window()->Left();
    // No release follows: only Escape can end this drag.
    SimulateKey(Form->Handle(), VK_ESCAPE, true, TInputDelivery::Post);
    Manager->Bars()->DragBarControl(Window());
    EXPECT_FALSE(Manager->Bars()->IsMoving());
    EXPECT_FALSE(Window()->Moving());
    EXPECT_EQ(Window()->DockControl(), Top);
    EXPECT_EQ(Window()->Left(), left);
    EXPECT_EQ(GetCapture(), nullptr);
}

// Losing the capture must end the drag with the window at its last place. The order of the queue
// matters: the move floats the bar, the middle press passes the capture to the other form, and
// whatever follows must no longer move anything.
TEST_F(ToolbarDragMachineTest, AnotherWindowTakingTheMouseEndsTheDragWhereItWas)
{
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(400, 300, 100, 80);
    other->Show();
    // Showing the second form may have activated it, so the dragged toolbar's form is made active
    // again before the drag.
    SetActiveWindow(Form->Handle());
    // A middle press, which the loop hands on to the form, stands for the moment the other
    // window takes the mouse: it comes in order with the moves around it.
    TPoint floatedAt{-1, -1};
    const TWndMethod formProc = Form->WindowProc();
    Form->SetWindowProc([&](TMessage &M) {
        if (M.Msg == WM_MBUTTONDOWN) {
            floatedAt = TPoint{Window()->Left(), Window()->Top()};
            SetCapture(other->Handle());
            return;
        }
        formProc(M);
    });
    // The press that starts the drag, on the bar.
    const TPoint grip = At(5, 5);
    SetCursorPos(grip.X, grip.Y);
    HWND form = Form->Handle();
    SimulateMouse(form, WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(form, WM_MBUTTONDOWN, TPoint{120, 110}, 0, TInputDelivery::Post);
    // Input the drag would still follow if it went on; Escape ends it at the latest.
    SimulateMouse(form, WM_MOUSEMOVE, TPoint{200, 160}, 0, TInputDelivery::Post);
    SimulateKey(form, VK_ESCAPE, true, TInputDelivery::Post);
    SimulateMouse(form, WM_MBUTTONUP, TPoint{200, 160}, 0, TInputDelivery::Post);
    Manager->Bars()->DragBarControl(Window());

    EXPECT_FALSE(Manager->Bars()->IsMoving());
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->Moving());
    EXPECT_FALSE(BarDesignController()->Dragging);
    EXPECT_FALSE(Window()->IsDocked()) << "the move before stays";
    // The extra parentheses keep the comma inside the braces from being read as a separator
    // between macro arguments.
    EXPECT_EQ((TPoint{Window()->Left(), Window()->Top()}), floatedAt);
    EXPECT_EQ((TPoint{Bar->FloatLeft(), Bar->FloatTop()}), floatedAt) << "the place is kept";
    EXPECT_EQ(GetCapture(), other->Handle()) << "the capture taken is not released";
    ReleaseCapture();
    MSG message{};
    // The drag ended early and can leave posted input behind. It is drained while the hook and its
    // captured locals are still alive, and before the form's own procedure returns, so that it
    // does not reach a later test.
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&message);
    }
    Form->SetWindowProc(formProc);
}

TEST_F(ToolbarDragMachineTest, AToolbarGrippedNearItsRowsEdgeKeepsItsRowAsItMovesAlong)
{
    // Two toolbars share the first row; a third has the second row.
    TqxBar *right = AddToolbar(QStringLiteral("Right"), 0, {{23, 22}, {23, 22}}, 150);
    right->SetVisible(true);
    TqxBar *below = AddToolbar(QStringLiteral("Below"), 1, {{23, 22}});
    below->SetVisible(true);
    ASSERT_EQ(right->GetRow(), 0);
    ASSERT_EQ(below->GetRow(), 1);
    const Integer rowHeight = right->Control()->Height();
    // Grips two pixels from the upper and then two pixels from the lower edge of the row, where a
    // small error in choosing the row would put the toolbar into a neighbouring or a new one. The
    // second round starts from the layout the first one left.
    for (Integer across : {2, rowHeight - 2}) {
        SCOPED_TRACE(across);
        TqxBarControl *window = right->Control();
        const TPoint grip = Top->ClientToScreen(TPoint{window->Left() + 3, across});
        // The hold matches the point the drag starts from: 3 along the window and across down the
        // row. The move then goes 10 along the row and none across it.
        window->SetGrabPoint(TPoint{3, across}, TPoint{window->Width(), window->Height()});
        TqxToolbarDrag drag(window);
        ASSERT_TRUE(drag.Start(grip));
        drag.MouseMove(TPoint{grip.X + 10, grip.Y});
        drag.Finish();
        // The row numbers alone would not show a toolbar that had been split off, so the row count
        // and the number of toolbars in the first row are compared as well.
        EXPECT_EQ(right->GetRow(), 0);
        EXPECT_EQ(Bar->GetRow(), 0);
        EXPECT_EQ(below->GetRow(), 1);
        EXPECT_EQ(Top->GetRowCount(), 2);
        EXPECT_EQ(Top->GetRow(0)->GetColCount(), 2) << "the first row keeps both toolbars";
    }
}

// --- double click ---

TEST_F(ToolbarDragMachineTest, ADoubleClickFloatsADockedBarAndDocksItBackWhereItWas)
{
    ASSERT_TRUE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsNone);
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->IsDocked());

    ASSERT_TRUE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsTop);
    EXPECT_EQ(Window()->DockControl(), Top);
}

TEST_F(ToolbarDragMachineTest, ADoubleClickDocksABarBackAtTheSideAndSiteItWasPutInByTheProgram)
{
    // A site outside the manager's four default ones. It shows that the way back needs the
    // remembered site, since the side alone would lead to a default site.
    auto *placed = new TqxBarDockControl(Form.get());
    placed->SetParent(Form.get());
    placed->SetBounds(0, 100, 300, 30);
    placed->SetBarManager(Manager);
    // Each side is set by the program, with no drag involved, so placing a bar this way must
    // record the side and site for the later return just as a drag would.
    for (TqxBarDockingStyle side : {dsLeft, dsBottom, dsRight, dsTop}) {
        SCOPED_TRACE(int(side));
        Bar->SetDockingStyle(side);
        ASSERT_EQ(Window()->DockControl(), Manager->Bars()->DefaultDockControl(side));
        ASSERT_TRUE(ToggleBarDocking(Bar));
        ASSERT_EQ(Bar->GetDockingStyle(), dsNone);
        ASSERT_TRUE(ToggleBarDocking(Bar));
        EXPECT_EQ(Bar->GetDockingStyle(), side);
        EXPECT_EQ(Window()->DockControl(), Manager->Bars()->DefaultDockControl(side));
    }
    Bar->SetDockControl(placed);
    ASSERT_EQ(Window()->DockControl(), placed);
    ASSERT_TRUE(ToggleBarDocking(Bar));
    ASSERT_TRUE(ToggleBarDocking(Bar));
    EXPECT_EQ(Window()->DockControl(), placed);
}

TEST_F(ToolbarDragMachineTest, ANeverDockedBarDocksAtTheTopInANewRowOfItsOwn)
{
    // A second toolbar keeps a row in the top site once the first one floats, so that joining that
    // row and opening a new one give different results.
    AddToolbar(QStringLiteral("B"), 0, {{23, 22}})->SetVisible(true);
    Bar->SetDockingStyle(dsNone);
    // Forgets the side kept for docking back. Without this the double click would return the bar
    // to its former place instead of treating it as never docked.
    Bar->SetDockedDockingStyle(dsNone);
    const Integer rows = Top->GetRowCount();
    ASSERT_TRUE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsTop);
    EXPECT_TRUE(Bar->OneOnRow());
    EXPECT_EQ(Top->GetRowCount(), rows + 1);
    // Rows count from 0, so the old count is the new row's index: with one row before, the bar
    // gets row 1 and the count becomes 2.
    EXPECT_EQ(Bar->GetRow(), rows);
}

TEST_F(ToolbarDragMachineTest, ARefusedDoubleClickLeavesTheBarWhereItIs)
{
    Manager->Bars()->OnDocking
        = [](TqxBar *, TqxBarDockingStyle, TqxDockControl *, bool &AAllow) { AAllow = false; };
    TqxBarControl *before = Window();
    EXPECT_FALSE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsTop);
    // The control is the same object, so the refusal came before anything was torn down and built
    // again.
    EXPECT_EQ(Window(), before);
}

TEST_F(ToolbarDragMachineTest, ABarKeepsOffTheStylesItsOwnOrItsManagersNotDockingNames)
{
    // Floating is a docking style: a bar that may not float stays in its dock however it is
    // dragged or double-clicked.
    Bar->SetNotDocking(TqxBarDockingStyles{dsNone});
    {
        TqxToolbarDrag drag(Window());
        ASSERT_TRUE(drag.Start(At(10, 5)));
        drag.MouseMove(At(120, 110));
        EXPECT_TRUE(Window()->IsDocked()) << "dragged off its dock";
    }
    // The same ban works on both paths: the drag leaves the bar docked without failing, while the
    // double click reports false.
    EXPECT_FALSE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsTop) << "double-clicked";

    // A floating bar that may not dock at the top is not docked back there by a double click.
    Bar->SetNotDocking(TqxBarDockingStyles{});
    ASSERT_TRUE(ToggleBarDocking(Bar));
    ASSERT_EQ(Bar->GetDockingStyle(), dsNone);
    // The bar was floated from the top, so the top is where it would return. With that side banned
    // the double click gives up; it does not look for another side.
    Bar->SetNotDocking(TqxBarDockingStyles{dsTop});
    EXPECT_FALSE(ToggleBarDocking(Bar));
    EXPECT_EQ(Bar->GetDockingStyle(), dsNone);

    // The manager's choice is for its own sites; a site placed on the form decides itself.
    Bar->SetNotDocking(TqxBarDockingStyles{});
    Manager->SetNotDocking(TqxBarDockingStyles{dsNone, dsLeft});
    auto *placed = new TqxBarDockControl(Form.get());
    placed->SetParent(Form.get());
    placed->SetAlign(alLeft);
    placed->SetBarManager(Manager);
    TqxBars *bars = Manager->Bars();
    struct Case
    {
        const char *Name;
        TqxBarDockingStyle Style;
        TqxDockControl *Site;
        bool Allowed;
    };
    // The manager bans floating and the left side. A null site counts as the manager's own, so the
    // third case is refused like the second. The fourth has the same style but a placed site, and
    // is allowed.
    const Case cases[] = {
        {"floating", dsNone, nullptr, false},
        {"the left main site", dsLeft, bars->DefaultDockControl(dsLeft), false},
        {"the left side without a site", dsLeft, nullptr, false},
        {"a site placed at the left of the form", dsLeft, placed, true},
        {"the top main site", dsTop, bars->DefaultDockControl(dsTop), true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bars->DoDocking(Bar, c.Style, c.Site), c.Allowed) << c.Name;
    }
    // A placed site is free of the manager's ban but has its own switch, which turns the allowed
    // fourth case into a refusal.
    placed->SetAllowDocking(false);
    EXPECT_FALSE(bars->DoDocking(Bar, dsLeft, placed)) << "a site that takes no toolbars";
}

// --- floating sizes ---

TEST_F(ToolbarDragMachineTest, SizingAFloatingBarSnapsToItsRowsAndKeepsTheCaptionReachable)
{
    TqxBar *wideBar = AddToolbar(QStringLiteral("W"), 1, {{40, 22}, {40, 22}, {40, 22}});
    wideBar->SetVisible(true);
    wideBar->SetDockingStyle(dsNone);
    TqxBarControl *w = wideBar->Control();
    ASSERT_FALSE(w->IsDocked());
    // Wide enough for one row: the width snaps back to what the row needs.
    const TRect wide = SnapFloatingBarRect(w, TqxSizingEdge::Right, TRect{100, 100, 400, 110});
    EXPECT_LT(wide.Width(), 300);
    // Dragging the right edge leftwards wraps the two buttons into two rows.
    const TRect narrow
        = SnapFloatingBarRect(w, TqxSizingEdge::Right, TRect{100, 100, wide.Right - 10, 110});
    EXPECT_LT(narrow.Width(), wide.Width());
    EXPECT_GT(narrow.Height(), wide.Height());
    EXPECT_EQ(narrow.Left, 100);
    // Dragging the bottom edge down narrows the window until its rows reach the height.
    const TRect tall = SnapFloatingBarRect(w, TqxSizingEdge::Bottom, TRect{100, 100, 400, 150});
    EXPECT_EQ(tall.Width(), narrow.Width());

    // The left edge keeps the right one.
    const TRect left = SnapFloatingBarRect(w, TqxSizingEdge::Left, wide);
    EXPECT_EQ(left.Right, wide.Right);
    EXPECT_EQ(left.Width(), wide.Width());

    // Corners keep the window as it is.
    const TRect corner = SnapFloatingBarRect(w, TqxSizingEdge::Corner, TRect{0, 0, 500, 500});
    EXPECT_EQ(corner.Width(), w->Width());
    EXPECT_EQ(corner.Height(), w->Height());

    // The request starts at -40, above the top of the screen. The result is lowered to -15, so no
    // more than 15 pixels lie out of reach above the edge.
    const TRect high = SnapFloatingBarRect(w, TqxSizingEdge::Bottom, TRect{10, -40, 60, 0});
    EXPECT_EQ(high.Top, -15);
}

// A rectangle that overlaps some work area stays put, even by 10 pixels as in the first two cases.
// One that overlaps none is pushed into the area given as second argument, and only along the axis
// on which it is outside; its size is kept.
TEST(KeepRectOnWorkAreasTest, OnlyAWindowOffEveryMonitorIsMovedAndOnlyAlongItsWayOut)
{
    const TRect first{0, 0, 800, 600};
    const TRect second{800, 0, 1600, 600};
    struct TCase
    {
        const char *Name;
        TRect Requested;
        bool Moved;
        TPoint Result;
    } cases[] = {
        {"touches the first", {-50, 100, 10, 130}, false, {-50, 100}},
        {"touches the second", {1590, 10, 1700, 40}, false, {1590, 10}},
        {"left of all", {-200, 100, -100, 130}, true, {0, 100}},
        {"above all", {100, -80, 200, -50}, true, {100, 0}},
        {"right of all", {1700, 100, 1800, 130}, true, {700, 100}},
        {"below all", {100, 700, 200, 730}, true, {100, 570}},
        {"left and above", {-200, -80, -100, -50}, true, {0, 0}},
    };
    for (const TCase &c : cases) {
        TRect r = c.Requested;
        EXPECT_EQ(KeepRectOnWorkAreas({first, second}, first, r), c.Moved) << c.Name;
        EXPECT_EQ(r.TopLeft(), c.Result) << c.Name;
        EXPECT_EQ(r.Width(), c.Requested.Width()) << c.Name;
    }
}

TEST_F(ToolbarDragMachineTest, AFloatingWindowMovedOffEveryMonitorComesBack)
{
    TFixedScreenLayout layout{{TMonitorDesc{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 560}}}};
    // Declared after the layout and so destroyed before it: the former screen layout is back
    // before this one goes away.
    TServiceScope<IScreenLayout> installed{&SetScreenLayout, layout};
    Bar->SetDockingStyle(dsNone);
    TqxBarControl *w = Window();
    SetCursorPos(10, 10);
    w->SetBounds(-500, 50, w->Width(), w->Height());
    EXPECT_EQ(w->Left(), 0);
    EXPECT_EQ(w->Top(), 50);
    w->SetBounds(700, 700, w->Width(), w->Height());
    // The limit is the bottom of the work area at 560, not that of the monitor at 600.
    EXPECT_EQ(w->Top(), 560 - w->Height());

    // A move alone is tested with the size the window has; a drag keeps the window on the
    // screen too.
    SetWindowPos(w->Handle(), nullptr, 900, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(w->Left(), 800 - w->Width());
    EXPECT_EQ(w->Top(), 100);
    w->SetMoving(true);
    w->SetBounds(-500, 50, w->Width(), w->Height());
    EXPECT_EQ(w->Left(), 0);
    w->SetMoving(false);
}

TEST_F(ToolbarDragMachineTest, AWindowOffEveryMonitorComesBackToTheWorkAreaAtThePointer)
{
    // Two monitors side by side; the pointer rests on the second one's taskbar, outside both
    // work areas: the window comes back onto the second monitor, not the first.
    TFixedScreenLayout layout{{TMonitorDesc{TRect{0, 0, 800, 600}, TRect{0, 0, 800, 560}},
                               TMonitorDesc{TRect{800, 0, 1600, 600}, TRect{800, 0, 1600, 560}}}};
    TServiceScope<IScreenLayout> installed{&SetScreenLayout, layout};
    Bar->SetDockingStyle(dsNone);
    TqxBarControl *w = Window();
    // At y 580 the pointer is inside the second monitor, which ends at 600, but below its work
    // area, which ends at 560. A lookup by work area alone would find neither monitor.
    SetCursorPos(1200, 580);
    w->SetBounds(1000, 700, w->Width(), w->Height());
    EXPECT_EQ(w->Top(), 560 - w->Height());
    // Both work areas end at 560, so Top cannot tell the monitors apart; only Left can.
    EXPECT_GE(w->Left(), 800) << "kept on the pointer's monitor";
}

TEST_F(ToolbarDragMachineTest, AFloatingWindowIsSizedByItsRowsNotByTheScreen)
{
    Bar->SetDockingStyle(dsNone);
    MINMAXINFO info{};
    // Filled with other values first, so that the expected ones can only come from the toolbar's
    // handling of the message.
    info.ptMinTrackSize = TPoint{120, 30};
    info.ptMaxTrackSize = TPoint{800, 600};
    SendMessage(Window()->Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize, (TPoint{10, 10}));
    EXPECT_EQ(info.ptMaxTrackSize, (TPoint{30000, 30000}));
    EXPECT_EQ(info.ptMaxSize, (TPoint{30000, 30000}));
    EXPECT_EQ(info.ptMaxPosition, (TPoint{30000, 30000}));
}

} // namespace

namespace {

/// A top site of the manager on a panel across the form, from y 100 to 160.
TqxBarDockControl *AddSiteOnPanel(TForm *AForm, TqxBarManager *AManager, TPanel *&AHolder)
{
    // The panel goes back through the reference so that a test can disable it apart from the site
    // it holds.
    AHolder = new TPanel(AForm);
    AHolder->SetParent(AForm);
    AHolder->SetBounds(0, 100, 300, 60);
    auto *site = new TqxBarDockControl(AForm);
    site->SetParent(AHolder);
    site->SetBarManager(AManager);
    site->SetDockAlign(dalTop);
    return site;
}

TEST_F(ToolbarDragMachineTest, ASiteHiddenBehindASiblingPanelTakesNoToolbar)
{
    TPanel *holder = nullptr;
    TqxBarDockControl *site = AddSiteOnPanel(Form.get(), Manager, holder);
    auto *cover = new TPanel(Form.get());
    cover->SetParent(Form.get());
    cover->SetBounds(0, 90, 300, 80);
    // The cover spans y 90 to 170 and so hides the whole panel from 100 to 160, but only when it
    // stands in front of that sibling.
    cover->BringToFront();

    TqxDockControl *dock = nullptr;
    // The point lies two pixels inside the panel's top edge. The result gives the side and dock
    // receives the site, which is compared only where a side was found.
    EXPECT_EQ(Manager->Bars()->FindDockTarget(Bar, At(150, 102), dock), dsNone);
    cover->SetVisible(false);
    EXPECT_EQ(Manager->Bars()->FindDockTarget(Bar, At(150, 102), dock), dsTop);
    EXPECT_EQ(dock, site);
}

TEST_F(ToolbarDragMachineTest, ASiteOnADisabledPanelTakesNoToolbarUnlessTheFormIsDesigned)
{
    TPanel *holder = nullptr;
    TqxBarDockControl *site = AddSiteOnPanel(Form.get(), Manager, holder);
    holder->SetEnabled(false);

    TqxDockControl *dock = nullptr;
    EXPECT_EQ(Manager->Bars()->FindDockTarget(Bar, At(150, 102), dock), dsNone);
    // Designing lifts the bar on disabled parents. It is switched off again before the panel is
    // enabled, so the last lookup succeeds because of the panel alone.
    Manager->SetDesigning(true, false);
    EXPECT_EQ(Manager->Bars()->FindDockTarget(Bar, At(150, 102), dock), dsTop) << "designed";
    EXPECT_EQ(dock, site);
    Manager->SetDesigning(false, false);
    holder->SetEnabled(true);
    EXPECT_EQ(Manager->Bars()->FindDockTarget(Bar, At(150, 102), dock), dsTop);
    EXPECT_EQ(dock, site);
}

TEST_F(ToolbarDragMachineTest, APressOnAFloatingToolbarBringsItsFormForward)
{
    // (A toolbar that hides with its form is not there to be pressed while the form is inactive.)
    Manager->SetHideFloatingBarsWhenInactive(false);
    Bar->SetDockingStyle(dsNone);
    ASSERT_FALSE(Window()->IsDocked());
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(500, 20, 100, 100);
    other->Show();
    SetActiveWindow(other->Handle());
    ASSERT_EQ(GetActiveWindow(), other->Handle());
    // The press goes to a button in the toolbar's own window, yet the form behind it must become
    // active. The move comes first, as with a real pointer.
    const TPoint point = CentreOf(Bar->ItemLinks()->Links(0)->ItemRect());
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, point);
    SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, point);
    SimulateMouse(Window()->Handle(), WM_LBUTTONUP, point);
    EXPECT_EQ(GetActiveWindow(), Form->Handle());
}

TEST_F(ToolbarDragMachineTest, APressThatDragsTheToolbarFirstEndsItsMenuMode)
{
    Window()->BarGetFocus(nullptr);
    ASSERT_TRUE(Window()->IsActive());
    // The grip, left of the client area: the press drags at once, the release ends the drag.
    SimulateMouse(Form->Handle(), WM_LBUTTONUP, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, TPoint{-2, 5});
    EXPECT_FALSE(Manager->Bars()->IsMoving());
    ASSERT_NE(Window(), nullptr);
    EXPECT_FALSE(Window()->IsActive());
    EXPECT_EQ(Manager->FocusedBarControl(), nullptr);
}

TEST_F(ToolbarDragMachineTest, APressOnALabelDragsTheToolbarUnderTheMoveCursor)
{
    // A label that takes no clicks is no place for the pointer to stop: the bar's own.
    auto *label = AddItem<TqxBarStatic>(QStringLiteral("Level"));
    Bar->ItemLinks()->AddItem(label);
    Application->ProcessMessages();
    // What the drag loop shows while it runs: the window's cursor and the one on the screen.
    TCursor windowCursor = crDefault;
    HCURSOR screenCursor = nullptr;
    struct TCase
    {
        const char *What;
        TqxBarItem *Item;
        bool Drags;
    };
    for (const TCase &c : {TCase{"a label", label, true},
                           TCase{"a button", Bar->ItemLinks()->Links(0)->Item(), false}}) {
        SCOPED_TRACE(c.What);
        // The label's round leaves the toolbar floating, so each round docks it again before
        // reading the item's rectangle.
        Bar->SetDockingStyle(dsTop);
        Application->ProcessMessages();
        ASSERT_TRUE(Window()->IsDocked());
        // Reset for each round, so that values seen in the label's drag cannot stand in for the
        // button's.
        windowCursor = crDefault;
        screenCursor = nullptr;
        const TPoint point = CentreOf(c.Item->GetLink(0)->ItemRect());
        SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, point);
        // The drag loop meets these once the press has started it; without a drag the posted
        // input reaches the toolbar afterwards.
        LookInsideTheLoop([&] {
            windowCursor = Window()->Cursor();
            screenCursor = GetCursor();
        });
        SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
        SimulateMouse(Form->Handle(), WM_LBUTTONUP, TPoint{120, 110}, 0, TInputDelivery::Post);
        SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, point);
        // In the button's round no loop has run, so the look and the posted input are still
        // queued. This delivers them, and windowCursor is then read with no drag going on.
        Application->ProcessMessages();
        EXPECT_EQ(!Window()->IsDocked(), c.Drags);
        EXPECT_FALSE(Window()->IsActive());
        EXPECT_EQ(windowCursor, c.Drags ? crSizeAll : crDefault);
        if (c.Drags) {
            EXPECT_EQ(screenCursor, TCursorRegistry::Cursor(crSizeAll));
        }
        EXPECT_EQ(Window()->Cursor(), crDefault) << "after the drag";
    }
}

TEST_F(ToolbarDragMachineTest,
       WhileTheBarsAreCustomizedTheGripStillMovesTheToolbarAndItsItemsTakeThePress)
{
    // A label is a handle outside customizing; while customizing a press selects it instead.
    auto *label = AddItem<TqxBarStatic>(QStringLiteral("Level"));
    Bar->ItemLinks()->AddItem(label);
    Manager->SetIsCustomizing(true);
    Application->ProcessMessages();
    // Read once while the bar is docked. The points stay good for later rounds because each round
    // docks the bar at the top again before using them.
    const TPoint onLabel = CentreOf(label->GetLink(0)->ItemRect());
    struct TCase
    {
        const char *What;
        TPoint Point;
        bool Drags;
    };
    for (const TCase &c :
         {TCase{"the grip", TPoint{-2, 5}, true},
          TCase{"a label", onLabel, false},
          TCase{"a button", CentreOf(Bar->ItemLinks()->Links(0)->ItemRect()), false}}) {
        SCOPED_TRACE(c.What);
        Bar->SetDockingStyle(dsTop);
        Application->ProcessMessages();
        ASSERT_TRUE(Window()->IsDocked());
        ASSERT_TRUE(Manager->IsCustomizing());
        EXPECT_EQ(Window()->IsDragPoint(c.Point), c.Drags);
        // A drag ends at the posted release off the dock site; a press that selects the item
        // is let go where it was made.
        if (c.Drags) {
            SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
            SimulateMouse(Form->Handle(), WM_LBUTTONUP, TPoint{120, 110}, 0, TInputDelivery::Post);
        } else {
            // The release is already waiting at the same point in case the press on an item runs a
            // loop of its own.
            SimulateMouse(Window()->Handle(), WM_LBUTTONUP, c.Point, 0, TInputDelivery::Post);
        }
        SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, c.Point);
        EXPECT_EQ(!Window()->IsDocked(), c.Drags);
    }
    // A double click on the grip floats the toolbar and docks it back, as outside customizing.
    Bar->SetDockingStyle(dsTop);
    Application->ProcessMessages();
    SimulateMouse(Window()->Handle(), WM_LBUTTONDBLCLK, TPoint{-2, 5});
    EXPECT_EQ(Bar->GetDockingStyle(), dsNone);

    // A bar that may not be customized offers no item then: all of it takes hold of the bar.
    Bar->SetAllowCustomizing(false);
    Bar->SetDockingStyle(dsTop);
    Application->ProcessMessages();
    const TPoint onButton = CentreOf(Bar->ItemLinks()->Links(0)->ItemRect());
    // The same button was no drag point in the table above; only the bar's AllowCustomizing has
    // changed.
    EXPECT_TRUE(Window()->IsDragPoint(onButton));
    SimulateMouse(Form->Handle(), WM_MOUSEMOVE, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(Form->Handle(), WM_LBUTTONUP, TPoint{120, 110}, 0, TInputDelivery::Post);
    SimulateMouse(Window()->Handle(), WM_LBUTTONDOWN, onButton);
    EXPECT_FALSE(Window()->IsDocked()) << "dragged off its site by a press on its button";
    Manager->SetIsCustomizing(false);
}

TEST_F(ToolbarDragMachineTest, ARightPressLetsGoOfTheMouse)
{
    // The press opens the toolbars popup; while its loop runs, the toolbar must no longer hold
    // the mouse. Escape then closes the popup.
    bool heldByBar = true;
    bool looked = false;
    LookInsideTheLoop([&] {
        looked = true;
        heldByBar = GetCapture() == Window()->Handle();
        // Posted from inside the loop, so the popup is already up when Escape arrives. Without it
        // the popup's loop would wait for input and the test would hang.
        SimulateKey(Form->Handle(), VK_ESCAPE, true, TInputDelivery::Post);
    });
    // Gives the toolbar the mouse beforehand, so that the press has a capture to let go of.
    SetCapture(Window()->Handle());
    const TPoint point = CentreOf(Bar->ItemLinks()->Links(0)->ItemRect());
    SimulateMouse(Window()->Handle(), WM_RBUTTONDOWN, point);
    Application->ProcessMessages();
    EXPECT_TRUE(looked);
    EXPECT_FALSE(heldByBar);
    ReleaseCapture();
}

TEST_F(ToolbarDragMachineTest, AClickOnAFloatingToolbarBehindAnotherBringsItForward)
{
    TqxBar *other = AddToolbar(QStringLiteral("B"), 1, {{23, 22}});
    other->SetVisible(true);
    for (TqxBar *bar : {Bar, other}) {
        bar->SetDockingStyle(dsNone);
        ASSERT_FALSE(bar->Control()->IsDocked());
    }
    SetWindowZOrder(other->Control()->Handle(), HWND_TOP, false);
    ASSERT_TRUE(IsAbove(other->Control()->Handle(), Window()->Handle()));
    // The message carries the hit-test code in the low word of its parameter and the mouse message
    // in the high word. No button message follows, so the change of order must come from handling
    // this one.
    SendMessage(Window()->Handle(), WM_MOUSEACTIVATE, 0, MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_TRUE(IsAbove(Window()->Handle(), other->Control()->Handle()));
}

TEST_F(ToolbarDragMachineTest, ADockedToolbarOfAFormInTheBackgroundIgnoresThePointer)
{
    TqxBarItemLink *link = Bar->ItemLinks()->Links(0);
    const TPoint point = CentreOf(link->ItemRect());
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other->SetBounds(500, 20, 100, 100);
    other->Show();
    SetActiveWindow(other->Handle());
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, point);
    EXPECT_EQ(Window()->GetSelectedControl(), nullptr);
    // The program itself in the background: no window of it is active.
    SetActiveWindow(nullptr);
    // One pixel off the centre is still inside the 23 by 22 button, so the missing selection is
    // due to the form being inactive and not to the place.
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, TPoint{point.X, point.Y + 1});
    EXPECT_EQ(Window()->GetSelectedControl(), nullptr);
    // The counter-check: with the form active, a move over the same button does select it, so the
    // two empty results above mean something.
    SetActiveWindow(Form->Handle());
    SimulateMouse(Window()->Handle(), WM_MOUSEMOVE, TPoint{point.X + 1, point.Y});
    EXPECT_EQ(Window()->GetSelectedControl(), link->Control());
}

} // namespace

namespace {

TEST_F(ToolbarDragMachineTest, ADoubleClickOnADockSiteStartsCustomizingTheBars)
{
    TqxBarDesignController *controller = BarDesignController();
    ASSERT_NE(controller, nullptr);
    // The design controller is shared beyond this test, so its hooks are kept and put back before
    // the final checks.
    const TqxBarCustomizeHooks saved = controller->Hooks;
    // Five pixels from the right end of the site, which the toolbar does not reach; the assertion
    // confirms that no control lies there.
    const TPoint empty{Top->ClientWidth() - 5, 3};
    ASSERT_EQ(Top->ControlAtPos(empty, true, true), nullptr);

    // Without the program's dialog the manager enters its customizing state.
    SimulateMouse(Top->Handle(), WM_LBUTTONDBLCLK, empty);
    EXPECT_TRUE(Manager->IsCustomizing());
    Manager->SetIsCustomizing(false);

    // With it the dialog opens, unless one is open already.
    std::vector<TqxBarManager *> opened;
    bool open = false;
    controller->Hooks.Customize
        = [&opened](TqxBarManager *AManager) { opened.push_back(AManager); };
    controller->Hooks.IsCustomizationFormOpen = [&open] { return open; };
    SimulateMouse(Top->Handle(), WM_LBUTTONDBLCLK, empty);
    open = true;
    SimulateMouse(Top->Handle(), WM_LBUTTONDBLCLK, empty);
    controller->Hooks = saved;
    // Two double clicks were made with the hook set, but only the one with no dialog open is
    // recorded. The hook also takes the place of the manager's own customizing state, which stays
    // off.
    EXPECT_EQ(opened, std::vector<TqxBarManager *>{Manager});
    EXPECT_FALSE(Manager->IsCustomizing());
}

} // namespace
