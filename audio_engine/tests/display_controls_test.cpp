/*
 * Drives the editor, level bar, curve and analysis controls inside a host window and checks what
 * they report and paint. Simulated mouse, wheel and key messages go to a control's window handle,
 * and the tests then read its state, a sink that receives its events, or single pixels of the
 * window's back buffer. Sizes and sample counts are chosen so that expected values can be worked
 * out by hand; in the editor fixture one pixel starts out as 100 frames. Keyboard state and mouse
 * capture can outlive a test, so the base fixture resets both.
 */
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/display/curve_display.h"
#include "audio_engine/display/visualization.h"
#include "audio_engine/tests/display_support.h"
#include "audio_engine/tests/test_support.h"
#include "platform/win/framework_bridge.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window/window_hooks.h"
#include "platform/win/window/window_management.h"
#include "platform/win/window/window_painting.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace display_test;

namespace {

// Drops the top byte, as At() does, so that comparisons look at the colour channels alone.
QRgb RgbOf(TColor color)
{
    return PixelOf(color) & 0xFFFFFF;
}

// Repaints first, so the pixel reflects the control's current state even if nothing invalidated
// it. For that reason it can't show whether a change triggers its own repaint; the focus test
// reads the buffer another way.
QRgb At(TWinControl *control, Integer x, Integer y)
{
    control->Repaint();
    return framework_bridge::WindowBackBuffer(control->WindowHandle()).pixel(x, y) & 0xFFFFFF;
}

class DisplayControls : public ::testing::Test
{
protected:
    DisplayControls()
    {
        // Clears all keys, since a Shift or Ctrl left down by an earlier test would turn a plain
        // click into a selection extension or a wheel turn into a zoom.
        Byte keys[256] = {};
        SetKeyboardState(keys);
        Host->Show();
    }
    // A test that stops in the middle of a drag may leave the mouse captured. This body runs
    // before Host is destroyed, so the capture is gone before the window is.
    ~DisplayControls() override { ReleaseCapture(); }

    // Passed to the controls as owner and parent; the tests keep plain pointers to them and never
    // delete them.
    TOwnedPtr<THost> Host{new THost(nullptr)};
};

// ---- the editor control ----------------------------------------------------------------------

class EditorControl : public DisplayControls
{
protected:
    EditorControl()
    {
        Editor->SetParent(Host.get());
        // 441 columns for 44100 frames give exactly 100 frames a column, and 120 rows give two
        // lanes of 60.
        Editor->SetBounds(0, 0, 441, 120);
        // With rulers and border off, the wave area begins at (0, 0) and fills the control, so a
        // mouse x times 100 is a frame number. Showing any of them would shift the expected values
        // in these tests.
        Editor->GetScaleX().SetVisible(0);
        Editor->GetScaleY().SetVisible(0);
        Editor->SetTypeBorder(0);
        Editor->NewDocument(44100, 2);
        // Each half of the wave is 4410 frames, about 44 columns, so column 20 lies well inside
        // the first high half, where the painting tests sample it.
        Editor->InsertSamples(TSampleArray::FromValues(Square(44100, 2, 4410), 2, 44100));
        Editor->ZoomFull(); // 100 frames a pixel
        // Attached last, so position changes made during the setup aren't counted and
        // Events.Positions starts at 0.
        Editor->SetEvents(&Events);
    }
    // Sends the message at row 30, inside lane 0. The caller passes the buttons and modifiers that
    // are down at that moment, so a release comes without MK_LBUTTON.
    void Mouse(UINT message, Integer x, WPARAM keys = 0)
    {
        SimulateMouse(Editor->WindowHandle(), message, TPoint{x, 30}, keys);
    }
    IAudioEditor2Position &Pos() { return Editor->GetPosition(); }

    TAudioEditor2 *Editor = new TAudioEditor2(Host.get());
    TCountingEvents Events;
};

TEST_F(EditorControl, ClickDragAndShiftClickSelectWithOnePositionEventEach)
{
    Mouse(WM_LBUTTONDOWN, 100, MK_LBUTTON);
    EXPECT_EQ(Pos().GetCursor(), 10000);
    EXPECT_EQ(Pos().GetSelectionStart(), Pos().GetSelectionEnd());
    EXPECT_EQ(Events.Positions, 1);

    Mouse(WM_MOUSEMOVE, 200, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 300, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 300, MK_LBUTTON); // no change: no event
    Mouse(WM_LBUTTONUP, 300);
    EXPECT_EQ(Pos().GetSelectionStart(), 10000);
    EXPECT_EQ(Pos().GetSelectionEnd(), 30000);
    // One event for the press and one for each of the two moves that changed something; the
    // repeated move and the release add none.
    EXPECT_EQ(Events.Positions, 3);

    // Dragging back past the anchor turns the selection round it.
    Mouse(WM_LBUTTONDOWN, 200, MK_LBUTTON);
    Mouse(WM_MOUSEMOVE, 150, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 150);
    // The anchor at 20000 has become the end, because start and end are reported in ascending
    // order whichever way the drag went.
    EXPECT_EQ(Pos().GetSelectionStart(), 15000);
    EXPECT_EQ(Pos().GetSelectionEnd(), 20000);

    // Shift+click extends from the far end of the selection.
    Events.Positions = 0;
    Mouse(WM_LBUTTONDOWN, 50, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_LBUTTONUP, 50, MK_SHIFT);
    EXPECT_EQ(Pos().GetSelectionStart(), 5000);
    EXPECT_EQ(Pos().GetSelectionEnd(), 20000);
    // The fixed end is chosen afresh for each click: 20000 stayed for the click at 5000, and now
    // 5000 stays for the click at 40000. An anchor kept from the first click would give
    // 20000..40000 instead.
    Mouse(WM_LBUTTONDOWN, 400, MK_LBUTTON | MK_SHIFT);
    Mouse(WM_LBUTTONUP, 400, MK_SHIFT);
    EXPECT_EQ(Pos().GetSelectionStart(), 5000);
    EXPECT_EQ(Pos().GetSelectionEnd(), 40000);
    EXPECT_EQ(Events.Positions, 2);
}

TEST_F(EditorControl, DragPastTheEdgeScrollsTheView)
{
    Editor->SetView(0, 22050); // 50 frames a pixel
    Mouse(WM_LBUTTONDOWN, 400, MK_LBUTTON);
    // The press has already raised an event of its own; the reset leaves only those of the drag.
    Events.Positions = 0;
    Mouse(WM_MOUSEMOVE, 481, MK_LBUTTON); // 41 pixels past the right edge
    // The last column is 440, so 481 is 41 pixels beyond it, and 41 * 50 = 2050 frames of
    // scrolling. The selection follows to the new view end, 22050 + 2050 = 24100.
    EXPECT_EQ(Pos().GetViewStart(), 2050);
    EXPECT_EQ(Pos().GetViewEnd(), 24100);
    EXPECT_EQ(Pos().GetSelectionStart(), 20000);
    EXPECT_EQ(Pos().GetSelectionEnd(), 24100);
    EXPECT_EQ(Events.Positions, 1);       // view and selection move together
    Mouse(WM_MOUSEMOVE, -30, MK_LBUTTON); // past the left edge: back by 30 pixels
    // 30 pixels of 50 frames take the view back from 2050 to 550. The pointer is now left of the
    // anchor at 20000, so the anchor becomes the selection's end.
    EXPECT_EQ(Pos().GetViewStart(), 550);
    EXPECT_EQ(Pos().GetSelectionStart(), 550);
    EXPECT_EQ(Pos().GetSelectionEnd(), 20000);
    Mouse(WM_LBUTTONUP, -30);
}

TEST_F(EditorControl, WheelScrollsAndCtrlWheelZoomsAroundTheMouse)
{
    Editor->SetView(10000, 30000);
    SimulateMouseWheel(Editor->WindowHandle(), TPoint{100, 30}, -120);
    EXPECT_EQ(Pos().GetViewStart(), 12000); // a tenth of the width later
    EXPECT_EQ(Pos().GetViewEnd(), 32000);
    // About 12000 + 100 * 20000 / 441 = 16535. After the zoom a column holds some 23 frames, so
    // the tolerance of 25 allows a drift of roughly one column.
    const Int64 under = Editor->FrameAtX(100);
    SimulateMouseWheel(Editor->WindowHandle(), TPoint{100, 30}, 120, MK_CONTROL);
    EXPECT_EQ(Pos().GetViewEnd() - Pos().GetViewStart(), 10000);
    EXPECT_NEAR(double(Editor->FrameAtX(100)), double(under), 25.0);
    // Zooming out never goes past the document.
    SimulateMouseWheel(Editor->WindowHandle(), TPoint{100, 30}, -120 * 5, MK_CONTROL);
    // Five notches at the factor of two seen above would ask for 320000 frames, so the view has to
    // stop at the document's 44100.
    EXPECT_EQ(Pos().GetViewStart(), 0);
    EXPECT_EQ(Pos().GetViewEnd(), 44100);
}

TEST_F(EditorControl, HostHookSwallowsDoubleClicksBeforeTheControl)
{
    // Without a hook the double click must arrive; otherwise an unchanged count at the end would
    // prove nothing.
    Mouse(WM_LBUTTONDBLCLK, 100, MK_LBUTTON);
    EXPECT_EQ(Events.DblClicks, 1);

    const HWND editor = Editor->WindowHandle();
    // A mouse hook sees the message before the window does, and a nonzero result keeps it from
    // being delivered.
    HHOOK hook = SetWindowsHookEx(
        WH_MOUSE,
        [&](Integer code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            const auto *info = reinterpret_cast<const MOUSEHOOKSTRUCT *>(lParam);
            if (code == HC_ACTION && info->hwnd == editor
                && (wParam == WM_LBUTTONDBLCLK || wParam == WM_RBUTTONDOWN)) {
                return 1;
            }
            // Whatever the hook doesn't swallow, including calls with a code other than HC_ACTION,
            // is handed on along the chain.
            return CallNextHookEx(nullptr, code, wParam, lParam);
        },
        nullptr,
        0);
    Mouse(WM_LBUTTONDBLCLK, 100, MK_LBUTTON);
    // The hook function refers to the local `editor`, so it has to be removed before the test
    // returns.
    UnhookWindowsHookEx(hook);
    EXPECT_EQ(Events.DblClicks, 1);
}

TEST_F(EditorControl, KeysMoveTheCursorAndExtendTheSelection)
{
    Mouse(WM_LBUTTONDOWN, 100, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 100);
    SimulateKeyPress(Editor->WindowHandle(), VK_RIGHT);
    // One key press moves by one column, 100 frames at this zoom.
    EXPECT_EQ(Pos().GetCursor(), 10100);
    // Shift is held as a key of its own around the arrow presses. The cursor's place at that
    // moment, 10100, stays as the anchor while two presses carry the other end to 10300.
    SimulateKey(Editor->WindowHandle(), VK_SHIFT, true);
    SimulateKeyPress(Editor->WindowHandle(), VK_RIGHT);
    SimulateKeyPress(Editor->WindowHandle(), VK_RIGHT);
    SimulateKey(Editor->WindowHandle(), VK_SHIFT, false);
    EXPECT_EQ(Pos().GetSelectionStart(), 10100);
    EXPECT_EQ(Pos().GetSelectionEnd(), 10300);
}

TEST_F(EditorControl, PaintsSelectionCursorMarkersAndDimmedChannel)
{
    Pos().SetSelectionMode(1);
    Pos().SetSelectionStart(10000);
    Pos().SetSelectionEnd(20000); // columns 100..199
    Editor->GetMarkers().Add(30000, 0, QString(), QStringLiteral("Bookmark"), 0, 0, 0, 0, 0);
    Pos().SetSelectionMode(0);
    // Row 2 lies above the wave, whose high half is at row 15, so only the background, the
    // selection band and the vertical lines can show there.
    EXPECT_EQ(At(Editor, 150, 2), RgbOf(0xFFFFFF)); // selection band
    EXPECT_EQ(At(Editor, 250, 2), RgbOf(0x000000)); // background
    EXPECT_EQ(At(Editor, 300, 2), RgbOf(0x578EDB)); // bookmark line
    // Column 100 is also the first column of the selection, so this checks that the cursor is
    // painted over the band.
    EXPECT_EQ(At(Editor, 100, 2), RgbOf(0x0000FF)); // the cursor at the selection start
    // The right channel switched off: its lane is dimmed.
    const Integer y = 60 + 15; // lane 1 spans rows 60..119, the wave's high half at row 75
    const QRgb before = At(Editor, 20, y);
    // Channels count from 1 here, and SetChannelEnabled acts on the current one, so the selection
    // of the channel must come first.
    Editor->GetChannel().SetCurrentChannel(2);
    Editor->GetChannel().SetChannelEnabled(0);
    EXPECT_EQ(before, RgbOf(0xC80000));
    EXPECT_EQ(At(Editor, 20, y), MixPixels(PixelOf(0xC80000), PixelOf(0), 80) & 0xFFFFFF);
}

// The keys act on the waveform while it has the focus, so the focus shows: a dotted frame one
// pixel inside the wave area, painted when the focus comes and taken away when it goes without
// anyone asking for a repaint.
TEST_F(EditorControl, TheFocusShowsAsADottedFrameInsideTheWave)
{
    const auto shown = [&] {
        // UpdateWindow paints only if part of the window is marked invalid. A control that failed
        // to invalidate itself on a focus change would leave the old picture, and the comparisons
        // below would fail.
        UpdateWindow(Editor->WindowHandle());
        return framework_bridge::WindowBackBuffer(Editor->WindowHandle());
    };
    Editor->Repaint();
    const QImage unfocused = shown();
    // Of 40 pixels along a row or a column, how many differ from the unfocused picture.
    const auto changed = [&](const QImage &Now, bool Row, Integer At) {
        Integer count = 0;
        // The stretch from 20 to 59 stays clear of the corners, where the frame's other sides
        // would add differing pixels.
        for (Integer i = 20; i < 60; ++i) {
            const Integer x = Row ? i : At;
            const Integer y = Row ? At : i;
            count += Now.pixel(x, y) != unfocused.pixel(x, y) ? 1 : 0;
        }
        return count;
    };
    Editor->SetFocus();
    ASSERT_TRUE(Editor->Focused());
    const QImage focused = shown();
    EXPECT_EQ(changed(focused, true, 1), 20) << "every other pixel of the top edge";
    EXPECT_EQ(changed(focused, true, 118), 20) << "the bottom edge";
    EXPECT_EQ(changed(focused, false, 1), 20) << "the left edge";
    EXPECT_EQ(changed(focused, false, 439), 20) << "the right edge";
    EXPECT_EQ(changed(focused, true, 0), 0) << "nothing on the wave's own edge";
    EXPECT_EQ(changed(focused, true, 2), 0) << "nor inside the frame";
    EXPECT_EQ(focused.pixel(21, 1) & 0xFFFFFF, ~unfocused.pixel(21, 1) & 0xFFFFFF)
        << "a dot inverts what is under it";
    SetFocus(Host->WindowHandle());
    ASSERT_FALSE(Editor->Focused());
    const QImage left = shown();
    EXPECT_EQ(changed(left, true, 1), 0);
    EXPECT_EQ(changed(left, false, 1), 0);
}

TEST_F(EditorControl, VerticalZoomScalesTheLanesAndIsClampedAtOne)
{
    // Lane 0 spans rows 0..59; the wave's high half (+0.5) sits at row 15 at level 100.
    EXPECT_EQ(At(Editor, 20, 15), RgbOf(0xC80000));
    Editor->SetVerticalZoom(50); // +0.5 now reaches the lane's top
    EXPECT_EQ(At(Editor, 20, 0), RgbOf(0xC80000));
    // At column 20 the wave is a single level, so once it moves to the top of the lane the old row
    // shows background again.
    EXPECT_EQ(At(Editor, 20, 15), RgbOf(0x000000));
    Editor->SetVerticalZoom(-20); // treated as 1: the wave fills its lane edge to edge
    EXPECT_EQ(At(Editor, 20, 0), RgbOf(0xC80000));
    EXPECT_EQ(Editor->Engine().VerticalZoom(), 1);
}

TEST_F(EditorControl, SpectralViewIsComputedOncePerView)
{
    Editor->SetTypeView(1);
    Editor->Repaint();
    Editor->Repaint();
    // Two repaints of an unchanged view share one computation; only the new view range below calls
    // for a second.
    EXPECT_EQ(Editor->SpectralView().Computations(), 1);
    Editor->SetView(0, 20000);
    Editor->Repaint();
    EXPECT_EQ(Editor->SpectralView().Computations(), 2);
}

TEST_F(EditorControl, RulersAndBorderTakeTheirRoom)
{
    const TRect bare = Editor->WaveArea();
    EXPECT_EQ(bare, (TRect{0, 0, 441, 120}));
    Editor->GetScaleX().SetVisible(-1);
    Editor->GetScaleY().SetVisible(-1);
    Editor->SetTypeBorder(4);
    const TRect ruled = Editor->WaveArea();
    // More than 1 means that the rulers take room in addition to the border's single pixel, which
    // is all that the right and bottom sides lose.
    EXPECT_GT(ruled.Top, 1);
    EXPECT_GT(ruled.Left, 1);
    EXPECT_EQ(ruled.Right, 440);
    EXPECT_EQ(ruled.Bottom, 119);
    EXPECT_EQ(At(Editor, 0, 60), RgbOf(0x000000));  // the flat frame
    EXPECT_EQ(At(Editor, 3, 60), RgbOf(0x640000));  // the vertical ruler
    EXPECT_EQ(At(Editor, 200, 3), RgbOf(0x640000)); // the horizontal ruler
}

// ---- level bar -------------------------------------------------------------------------------

TEST_F(DisplayControls, LevelBarFillsSegmentsFromTheBottom)
{
    auto *bar = new TAudioAmpBar2(Host.get());
    bar->SetParent(Host.get());
    bar->SetBounds(0, 0, 7, 30);
    bar->SetTickBackColor(0xC0C0C0);
    // A segment is two lit pixels followed by a one-pixel gap. Row 27 is offset 2 and so a gap,
    // row 16 is offset 13 and the second pixel of the segment at 12, and row 14 is offset 15, the
    // first beyond the level.
    bar->SetValue(50); // 15 of 30 pixels lit: segments at 0, 3, 6, 9 and 12 from the bottom
    EXPECT_EQ(At(bar, 3, 29), RgbOf(TAudioAmpBar2::LitColor(0.0)));
    EXPECT_EQ(At(bar, 3, 27), RgbOf(0xFFFFFF)); // the gap after the first segment
    EXPECT_EQ(At(bar, 3, 29 - 13), RgbOf(TAudioAmpBar2::LitColor(0.0)));
    EXPECT_EQ(At(bar, 3, 29 - 15), RgbOf(0xC0C0C0)); // unlit
    bar->SetValue(150);
    EXPECT_EQ(bar->GetValue(), 100);
    EXPECT_EQ(At(bar, 3, 1), RgbOf(TAudioAmpBar2::LitColor(0.95))); // the top segment
    bar->SetOrientation(0);
    bar->SetStyle(0);
    bar->SetValue(0);
    EXPECT_EQ(At(bar, 0, 15), RgbOf(0xC0C0C0));
}

// ---- curve editor ----------------------------------------------------------------------------

TEST_F(DisplayControls, CurveEditorPointsFollowTheMouse)
{
    auto *curve = new TAudioTransformDisplay2(Host.get());
    curve->SetParent(Host.get());
    curve->SetBounds(0, 0, 545, 200);
    curve->SetScaleXMin(0);
    curve->SetScaleXMax(100);
    curve->SetSplineType(0);
    // 101 values over 0..100 put one value on each whole X, so an index into the line is also its
    // X.
    curve->SetLineArraySize(101);
    const HWND w = curve->WindowHandle();
    const auto click = [&](UINT down, UINT up, TPoint p) {
        SimulateMouse(w, down, p, down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON);
        SimulateMouse(w, up, p);
    };
    EXPECT_EQ(curve->GetLineArray().Values(), std::vector<float>(101, 0.0f)); // flat at 0 dB

    // A click adds a point; the curve runs straight to it from both ends.
    click(WM_LBUTTONDOWN, WM_LBUTTONUP, curve->PointPos({50, -10}));
    ASSERT_EQ(curve->Model().Points().size(), 3u);
    // The click lands on a whole pixel, so the point is only near (50, -10). Later checks use the
    // stored point instead of the intended one.
    const TCurvePoint added = curve->Model().Points()[1];
    EXPECT_NEAR(added.X, 50, 0.5);
    EXPECT_NEAR(added.Y, -10, 0.3);
    TSampleArray line = curve->GetLineArray();
    ASSERT_EQ(line.Count(), 101u);
    EXPECT_FLOAT_EQ(line[0], 0.0f);
    EXPECT_NEAR(line[25], added.Y * 25 / added.X, 1e-4);
    EXPECT_NEAR(line[50], curve->Model().Value(50), 1e-6);

    // Dragging moves it; a right click removes it again.
    const TPoint from = curve->PointPos(added);
    // The press falls on the existing point and must take hold of it; adding another would make
    // four points below.
    SimulateMouse(w, WM_LBUTTONDOWN, from, MK_LBUTTON);
    SimulateMouse(w, WM_MOUSEMOVE, curve->PointPos({25, 10}), MK_LBUTTON);
    SimulateMouse(w, WM_LBUTTONUP, curve->PointPos({25, 10}));
    ASSERT_EQ(curve->Model().Points().size(), 3u);
    EXPECT_NEAR(curve->Model().Points()[1].X, 25, 0.5);
    EXPECT_NEAR(curve->Model().Points()[1].Y, 10, 0.3);
    click(WM_RBUTTONDOWN, WM_RBUTTONUP, curve->PointPos(curve->Model().Points()[1]));
    EXPECT_EQ(curve->Model().Points().size(), 2u);
    // The end points stay.
    click(WM_RBUTTONDOWN, WM_RBUTTONUP, curve->PointPos(curve->Model().Points()[0]));
    EXPECT_EQ(curve->Model().Points().size(), 2u);
    curve->SetLineArraySize(100000);
    EXPECT_EQ(curve->GetLineArray().Count(), 100000u);
}

// ---- analysis display ------------------------------------------------------------------------

class TMouseReadout : public IAudioVisualization2Events
{
public:
    void OnMouseMove(Integer, Integer, Integer xValue, Integer yValue) override
    {
        X = xValue;
        Y = yValue;
    }
    // Starts at a value that no sample offset or frequency can have, so a readout that never
    // arrived can't pass for a valid one.
    Integer X = -1;
    Integer Y = 0;
};

TEST_F(DisplayControls, OneKilohertzPeaksInItsBinAndTheReadoutNamesIt)
{
    auto *vis = new TAudioVisualization2(Host.get());
    vis->SetParent(Host.get());
    vis->SetBounds(0, 0, 512, 230);
    TMouseReadout readout;
    vis->SetEvents(&readout);
    vis->SetVisType(2);
    vis->SetWindowArraySize(1024);
    vis->SetArray(TSampleArray::FromValues(engine_test::Tone(2048, 2, 44100, 1000.0), 2, 44100));
    const auto &levels = vis->Levels();
    const auto peak = std::max_element(levels.begin(), levels.end()) - levels.begin();
    EXPECT_EQ(peak, std::lround(1000.0 * 1024 / 44100)); // bin 23
    // The stereo tone is 1 kHz left and 2 kHz right at half scale: mixed, each is -12 dB.
    EXPECT_NEAR(levels[std::size_t(peak)], -12.0, 1.5);

    const TRect g = vis->GraphRect();
    // The graph runs linearly from 0 Hz in its first column to 22050 Hz, half the sample rate, in
    // its last; hence the width minus one.
    const Integer x = g.Left + Integer(std::lround(1000.0 / 22050.0 * (g.Width() - 1)));
    SimulateMouse(vis->WindowHandle(), WM_MOUSEMOVE, TPoint{x, 50});
    // A bin is 44100 / 1024, about 43 Hz wide, so the tolerance amounts to about one bin.
    EXPECT_NEAR(readout.X, 1000, 45);
    EXPECT_NEAR(readout.Y, -12, 3);

    // The oscilloscope names sample offsets.
    vis->SetVisType(0);
    SimulateMouse(vis->WindowHandle(), WM_MOUSEMOVE, TPoint{256, 50});
    // 2048 frames over 512 columns are 4 frames a column, and 256 * 4 = 1024.
    EXPECT_EQ(readout.X, 1024);
    EXPECT_EQ(At(vis, 0, 0), RgbOf(0)); // painted
}

} // namespace
