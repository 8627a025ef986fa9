// The floating caption's close button and caption buttons: a press holds the mouse until the
// release, the button shows pressed only while the pointer is on it, and only a release on the
// pressed button acts.

#include "dock_fixture.h"
#include "platform/win/message_queue.h"
#include "platform/win/messages.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/mouse_capture.h"
#include "ui/bars/toolbars/caption_buttons.h"
#include "ui/bars/toolbars/caption_press.h"
#include "ui/bars/toolbars/toolbar_drag.h"

#include <string>
#include <vector>

using namespace dock_test;

namespace {

constexpr UINT WM_RUN_SCRIPT = WM_APP + 7;

class ToolbarCaptionPressTest : public DockFixture
{
protected:
    ToolbarCaptionPressTest()
    {
        Bar = AddToolbar(QStringLiteral("Tools"), 0, {{23, 22}, {23, 22}, {23, 22}});
        Bar->SetVisible(true);
        ToggleBarDocking(Bar);
        Manager->OnBarClose = [this](TqxBarManager *, TqxBar *ABar) {
            Log.push_back("closed " + ABar->Caption().toStdString());
        };
        SavedFormProc = Form->WindowProc();
        Form->SetWindowProc([this](TMessage &Message) {
            if (Message.Msg == WM_RUN_SCRIPT) {
                if (Script) {
                    Script();
                }
                return;
            }
            SavedFormProc(Message);
        });
    }
    ~ToolbarCaptionPressTest() override { Form->SetWindowProc(SavedFormProc); }

    TqxBarControl *Window() const { return Bar->Control(); }

    /// A window point as the client point the mouse messages carry.
    TPoint ToClient(const TPoint &AWindowPoint) const
    {
        const TRect m = Window()->GetNonClientMargins();
        return TPoint{AWindowPoint.X - m.Left, AWindowPoint.Y - m.Top};
    }

    static TPoint Centre(const TRect &R)
    {
        return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    }

    /// Presses at a window point; once the press loop runs, a message it passes on to the form
    /// posts the moves and the release for the loop. (Input made ahead of the press would share
    /// the pointer's state with it: Qt keeps one state per pointer.)
    void Press(const std::vector<TPoint> &AMoves, const TPoint &ARelease, const TPoint &APress)
    {
        HWND window = Window()->Handle();
        Script = [=, this] {
            for (const TPoint &point : AMoves) {
                SimulateMouse(window, WM_MOUSEMOVE, ToClient(point), 0, TInputDelivery::Post);
            }
            SimulateMouse(window, WM_LBUTTONUP, ToClient(ARelease), 0, TInputDelivery::Post);
        };
        PostMessage(Form->Handle(), WM_RUN_SCRIPT, 0, 0);
        SimulateMouse(window, WM_LBUTTONDOWN, ToClient(APress));
        Script = nullptr;
    }

    std::function<void()> Script;
    TWndMethod SavedFormProc;
    TqxBar *Bar = nullptr;
    std::vector<std::string> Log;
};

TEST_F(ToolbarCaptionPressTest, TheCloseButtonShowsPressedOnlyWhileThePointerIsOnIt)
{
    ASSERT_FALSE(Window()->IsDocked());
    const TRect close = Window()->GetCloseButtonWindowRect();
    ASSERT_FALSE(close.IsEmpty());
    const TPoint on = Centre(close);
    const TPoint beside{close.Left - 10, on.Y};
    TqxCaptionButtonPress press(Window());
    EXPECT_FALSE(press.Start(beside));
    ASSERT_TRUE(press.Start(on));
    EXPECT_EQ(Window()->CloseButtonState(), 2);
    press.MouseMove(beside);
    EXPECT_EQ(Window()->CloseButtonState(), 1);
    press.MouseMove(on);
    EXPECT_EQ(Window()->CloseButtonState(), 2);
    EXPECT_TRUE(press.Release(on));
    EXPECT_EQ(Window()->CloseButtonState(), 1);
    ASSERT_TRUE(press.Start(on));
    EXPECT_FALSE(press.Release(beside));
    EXPECT_EQ(Window()->CloseButtonState(), 0);
}

TEST_F(ToolbarCaptionPressTest, TheCloseButtonClosesOnlyOnAReleaseOnIt)
{
    const TRect close = Window()->GetCloseButtonWindowRect();
    const TPoint on = Centre(close);
    const TPoint beside{close.Left - 10, on.Y};
    // Off the button and released there: nothing happens, the look goes back to normal.
    Press({beside}, beside, on);
    EXPECT_TRUE(Bar->Visible());
    EXPECT_EQ(Window()->CloseButtonState(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_TRUE(Log.empty());
    // Away and back again before the release: the bar closes.
    Press({beside, on}, on, on);
    EXPECT_FALSE(Bar->Visible());
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(Log, std::vector<std::string>{"closed Tools"});
}

TEST_F(ToolbarCaptionPressTest, ACaptionButtonClicksOnlyWhenReleasedOnItself)
{
    const TRect close = Window()->GetCloseButtonWindowRect();
    TqxBarCaptionButton *first = Bar->CaptionButtons()->Add();
    TqxBarCaptionButton *second = Bar->CaptionButtons()->Add();
    first->SetBounds(TRect{close.Left - 40, close.Top, close.Left - 25, close.Bottom});
    second->SetBounds(TRect{close.Left - 20, close.Top, close.Left - 5, close.Bottom});
    first->SetOnClick([this](TObject *) { Log.push_back("first"); });
    second->SetOnClick([this](TObject *) { Log.push_back("second"); });
    const TPoint onFirst = Centre(first->Bounds());
    const TPoint onSecond = Centre(second->Bounds());

    TqxCaptionButtonPress press(Window());
    ASSERT_TRUE(press.Start(onFirst));
    EXPECT_EQ(first->State(), cbsPressed);
    press.MouseMove(onSecond);
    EXPECT_EQ(first->State(), cbsNormal);
    EXPECT_FALSE(press.Release(onSecond));

    // Released on another button: no click.
    Press({onSecond}, onSecond, onFirst);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(GetCapture(), nullptr);
    Press({onFirst}, onFirst, onFirst);
    EXPECT_EQ(Log, std::vector<std::string>{"first"});
    EXPECT_TRUE(Bar->Visible());
    // A press there does not drag the window.
    EXPECT_FALSE(Window()->IsDragPoint(ToClient(onFirst)));
}

} // namespace
