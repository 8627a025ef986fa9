// The application's hint cycle with a control that answers the hint question itself: what it
// is asked, how its answer changes the text, the window, the rectangle the hint stays in and
// the times, all on the fake clock.

#include "platform/fw/forms/app_forms.h"
#include "platform/fw/forms/control_extras.h"
#include "platform/fw/forms/hint_info.h"
#include "platform/fw/forms/hint_window.h"
#include "platform/fw/forms/screen.h"
#include "platform/fw/framework_messages.h"
#include "platform/tests/stdctrls_test_form.h"
#include "testing/support/fake_clock.h"

#include <functional>

namespace {

using stdctrls_test::StdCtrls;

/// Answers CM_HINTSHOW through a test-given function and keeps what it was asked.
class THintAnswerer : public TCustomControl
{
    FW_CLASS(THintAnswerer, TCustomControl)

public:
    using TCustomControl::TCustomControl;

    std::function<LRESULT(THintInfo &)> Answer;
    std::vector<THintInfo> Asked;

    void Dispatch(TMessage &Message) override
    {
        if (Message.Msg == CM_HINTSHOW) {
            auto &info = *reinterpret_cast<THintInfo *>(Message.LParam);
            Asked.push_back(info);
            Message.Result = Answer ? Answer(info) : 0;
            return;
        }
        TCustomControl::Dispatch(Message);
    }
};

/// A hint window of the control's own, which records the data it was given.
class TRecordingHintWindow : public THintWindow
{
    FW_CLASS(TRecordingHintWindow, THintWindow)

public:
    using THintWindow::CalcHintRect;
    using THintWindow::THintWindow;

    TRect CalcHintRect(Integer, const QString &, void *AData) override
    {
        Data = AData;
        return TRect{0, 0, 40, 16};
    }
    void *Data = nullptr;
};

class FormsHints : public StdCtrls
{
protected:
    FormsHints()
    {
        Control = Add<THintAnswerer>(20, 20, 200, 100);
        SetControlShowHint(Control, true);
    }
    ~FormsHints() override { AppForms().CancelHint(); }

    /// The pointer moves to a client point of the control.
    void MoveTo(TPoint Point)
    {
        const TPoint origin = Control->ClientOrigin();
        SetCursorPos(origin.X + Point.X, origin.Y + Point.Y);
        SimulateMouse(Control->Handle(), WM_MOUSEMOVE, Point);
    }
    void Wait(Integer Ms)
    {
        Clock.Advance(Ms);
        Application->ProcessMessages();
    }
    QString Shown() const
    {
        THintWindow *window = AppForms().HintWindow();
        return window != nullptr && window->Showing() ? window->Caption() : QString();
    }

    testing_support::TFakeClock Clock;
    THintAnswerer *Control = nullptr;
};

TEST_F(FormsHints, TheControlIsAskedAfterThePauseWithWhatTheHintWillBe)
{
    Control->SetHint(QStringLiteral("Short|Long"));
    MoveTo({30, 40});
    Wait(AppForms().HintPause() - 1);
    EXPECT_TRUE(Control->Asked.empty());
    Wait(1);
    ASSERT_EQ(Control->Asked.size(), 1u);
    const THintInfo &info = Control->Asked[0];
    const TPoint origin = Control->ClientOrigin();
    EXPECT_EQ(info.HintControl, Control);
    EXPECT_EQ(info.HintWindowClass, THintWindow::StaticClass());
    EXPECT_EQ(info.HintStr, QStringLiteral("Short"));
    EXPECT_EQ(info.CursorPos, (TPoint{30, 40}));
    EXPECT_EQ(info.CursorRect, (TRect{0, 0, 200, 100}));
    EXPECT_EQ(info.HintPos.X, origin.X + 30);
    EXPECT_GT(info.HintPos.Y, origin.Y + 40); // below the pointer
    EXPECT_EQ(info.HintMaxWidth, Screen->Width());
    EXPECT_EQ(info.HideTimeout, AppForms().HintHidePause());
    EXPECT_EQ(info.ReshowTimeout, 0);
    EXPECT_EQ(Shown(), QStringLiteral("Short"));
    ASSERT_NE(AppForms().HintWindow(), nullptr);
    EXPECT_EQ(AppForms().HintWindow()->BoundsRect().TopLeft(), info.HintPos);
}

TEST_F(FormsHints, TheAnswerDecidesWhatShows)
{
    struct Case
    {
        const char *Name;
        QString Hint;
        LRESULT Result;
        QString Text; // what the control puts in HintStr (null: left as asked)
        QString Expected;
    };
    const Case cases[] = {
        {"shown as asked", QStringLiteral("Save"), 0, QString(), QStringLiteral("Save")},
        {"refused", QStringLiteral("Save"), 1, QString(), QString()},
        {"text changed",
         QStringLiteral("Save"),
         0,
         QStringLiteral("Saved"),
         QStringLiteral("Saved")},
        {"text given by a control without a hint",
         QString(),
         0,
         QStringLiteral("Own"),
         QStringLiteral("Own")},
        {"no text at all", QString(), 0, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        AppForms().CancelHint();
        Control->Asked.clear();
        Control->SetHint(c.Hint);
        Control->Answer = [&c](THintInfo &Info) {
            if (!c.Text.isNull()) {
                Info.HintStr = c.Text;
            }
            return c.Result;
        };
        MoveTo({10, 10});
        Wait(AppForms().HintPause());
        EXPECT_EQ(Control->Asked.size(), 1u);
        EXPECT_EQ(Shown(), c.Expected);
    }
}

TEST_F(FormsHints, TheHintStaysInItsCursorRectAndIsAskedAgainSoonOutsideIt)
{
    Integer asked = 0;
    Control->Answer = [&asked](THintInfo &Info) {
        ++asked;
        // The left half and the right half are two hints.
        const bool left = Info.CursorPos.X < 100;
        Info.CursorRect = left ? TRect{0, 0, 100, 100} : TRect{100, 0, 200, 100};
        Info.HintStr = left ? QStringLiteral("Left") : QStringLiteral("Right");
        Info.HideTimeout = 1000;
        return LRESULT(0);
    };
    MoveTo({10, 10});
    Wait(AppForms().HintPause());
    EXPECT_EQ(Shown(), QStringLiteral("Left"));
    MoveTo({90, 50}); // still in the rectangle: nothing is asked
    Wait(AppForms().HintPause());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Shown(), QStringLiteral("Left"));
    // Out of it: the shown hint stays until the control answers again after the short pause.
    MoveTo({150, 50});
    EXPECT_EQ(Shown(), QStringLiteral("Left"));
    Wait(AppForms().HintShortPause());
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(Shown(), QStringLiteral("Right"));
    // The control's own time to stay; resting in the rectangle afterwards brings nothing back.
    Wait(999);
    EXPECT_EQ(Shown(), QStringLiteral("Right"));
    Wait(1);
    EXPECT_EQ(Shown(), QString());
    MoveTo({160, 60});
    Wait(AppForms().HintPause());
    EXPECT_EQ(asked, 2);
    // Leaving it after the hint hid waits the whole pause again.
    MoveTo({10, 10});
    Wait(AppForms().HintShortPause());
    EXPECT_EQ(asked, 2);
    Wait(AppForms().HintPause() - AppForms().HintShortPause());
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(Shown(), QStringLiteral("Left"));
}

TEST_F(FormsHints, AReshowTimeoutAsksAgainWhileThePointerRests)
{
    Integer asked = 0;
    Control->Answer = [&asked](THintInfo &Info) {
        ++asked;
        Info.HintStr = QStringLiteral("Tick %1").arg(asked);
        Info.ReshowTimeout = 100;
        return LRESULT(0);
    };
    MoveTo({10, 10});
    Wait(AppForms().HintPause());
    EXPECT_EQ(Shown(), QStringLiteral("Tick 1"));
    Wait(100);
    EXPECT_EQ(Shown(), QStringLiteral("Tick 2"));
    Wait(100);
    EXPECT_EQ(asked, 3);
}

TEST_F(FormsHints, TheControlMayAskForItsOwnWindowClassAndGiveItData)
{
    int data = 0;
    Control->Answer = [&data](THintInfo &Info) {
        Info.HintStr = QStringLiteral("Own window");
        Info.HintWindowClass = TRecordingHintWindow::StaticClass();
        Info.HintData = &data;
        return LRESULT(0);
    };
    MoveTo({10, 10});
    Wait(AppForms().HintPause());
    auto *window = dynamic_cast<TRecordingHintWindow *>(AppForms().HintWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Data, &data);
    EXPECT_EQ(window->BoundsRect().Width(), 40);
    EXPECT_EQ(window->Caption(), QStringLiteral("Own window"));
    // A class that is no hint window is not taken.
    Control->Answer = [](THintInfo &Info) {
        Info.HintStr = QStringLiteral("Plain");
        Info.HintWindowClass = TCustomControl::StaticClass();
        return LRESULT(0);
    };
    AppForms().CancelHint();
    MoveTo({20, 20});
    Wait(AppForms().HintPause());
    ASSERT_NE(AppForms().HintWindow(), nullptr);
    EXPECT_EQ(AppForms().HintWindow()->ClassType(), THintWindow::StaticClass());
    EXPECT_EQ(Shown(), QStringLiteral("Plain"));
}

TEST_F(FormsHints, AControlFreedWhileItsHintWaitsShowsNothing)
{
    Control->SetHint(QStringLiteral("Gone"));
    MoveTo({10, 10});
    FreeAndNil(Control);
    Wait(AppForms().HintPause());
    EXPECT_EQ(AppForms().HintWindow(), nullptr);
}

TEST_F(FormsHints, AFormThatGoesAfterTheHintsControlWasFreedLeavesTheControlAlone)
{
    // The freed control is still the one the hint waits for when a form goes: the form must not
    // ask it which form it is on.
    Control->SetHint(QStringLiteral("Gone"));
    MoveTo({10, 10});
    ASSERT_EQ(AppForms().HintControl(), Control);
    FreeAndNil(Control);
    TOwnedPtr<TForm> other(new TForm(nullptr));
    other.reset();
    EXPECT_EQ(AppForms().HintControl(), nullptr);
}

} // namespace
