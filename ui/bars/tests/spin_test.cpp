/*
 * Tests the spin edit's value rules and its button repeat apart from any real bar item or control.
 * The value half runs TqxBarSpinEditValues over a fake pair of texts, first through a table of
 * setup and act steps, then through direct checks of parsing and typed characters. The button half
 * gives TqxBarSpinButtons a fake host with a real hidden window, so that timers and capture work,
 * and moves time by a fake clock. The host records each step instead of changing a value.
 */
#include "case_names.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "platform/win/window_core.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/model/spin_items.h"
#include "ui/bars/windows/spin_controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// An edit item's texts: the stored one and, while editing, the edited one.
class TFakeSpinText : public IqxBarSpinEditText
{
public:
    QString GetStoredText() const override { return Stored; }
    void SetStoredText(const QString &AText) override { Stored = AText; }
    QString GetCurrentText() const override { return Editing ? Current : Stored; }
    // The conditional picks the string to assign to, so a write during editing cannot touch
    // Stored.
    void SetCurrentText(const QString &AText) override { (Editing ? Current : Stored) = AText; }
    QString Stored = QStringLiteral("0");
    QString Current;
    bool Editing = false;
};

// Setup runs before Act on the same object. The fake is not in editing mode here, so what both
// write ends up in Stored, which is compared with WantText.
struct TSpinCase
{
    const char *Name;
    void (*Setup)(TqxBarSpinEditValues &);
    void (*Act)(TqxBarSpinEditValues &);
    const char *WantText;
};

const TSpinCase SpinCases[] = {
    {"a new item shows 0", [](TqxBarSpinEditValues &) {}, [](TqxBarSpinEditValues &) {}, "0"},
    {"up stops at the maximum",
     [](TqxBarSpinEditValues &S) {
         // From 9 the first click would reach 12 and is clamped to 10; the second finds no room
         // and leaves 10.
         S.SetMaxValue(10);
         S.SetIncrement(3);
         S.SetValue(9);
     },
     [](TqxBarSpinEditValues &S) {
         S.DoButtonClick(sbUp);
         S.DoButtonClick(sbUp);
     },
     "10"},
    {"without limits down goes negative",
     [](TqxBarSpinEditValues &) {},
     [](TqxBarSpinEditValues &S) { S.DoButtonClick(sbDown); },
     "-1"},
    {"a maximum below the minimum moves both and clamps",
     [](TqxBarSpinEditValues &S) {
         // The new maximum 3 lies below the minimum 5. The value 7 ends at 3, so the latest bound
         // wins over the older one.
         S.SetMaxValue(10);
         S.SetMinValue(5);
         S.SetValue(7);
     },
     [](TqxBarSpinEditValues &S) { S.SetMaxValue(3); },
     "3"},
    {"integers truncate toward zero",
     [](TqxBarSpinEditValues &) {},
     [](TqxBarSpinEditValues &S) { S.SetValue(-2.9); },
     "-2"},
    {"an unconvertible text is ignored",
     [](TqxBarSpinEditValues &S) { S.SetValue(4); },
     [](TqxBarSpinEditValues &S) { S.SetText(QStringLiteral("four")); },
     "4"},
    {"a typed suffix is replaced and the value clamped",
     [](TqxBarSpinEditValues &S) {
         // The suffix must be known before the text arrives: "20 dB" is read as 20, clamped to 12,
         // and written back with the suffix.
         S.SetPrefix(QStringLiteral(" dB"));
         S.SetMaxValue(12);
     },
     [](TqxBarSpinEditValues &S) { S.SetText(QStringLiteral("20 dB")); },
     "12 dB"},
    {"a prefix goes before the number",
     [](TqxBarSpinEditValues &S) { S.SetPrefixPlace(ppStart); },
     [](TqxBarSpinEditValues &S) {
         S.SetPrefix(QStringLiteral("x"));
         S.SetValue(3);
     },
     "x3"},
    {"floats step by fractions",
     [](TqxBarSpinEditValues &S) {
         // The type comes first because an integer item does not keep a fractional increment.
         S.SetValueType(svtFloat);
         S.SetIncrement(0.25);
     },
     [](TqxBarSpinEditValues &S) { S.DoButtonClick(sbUp); },
     "0.25"},
    {"back to integers truncates value and bounds",
     [](TqxBarSpinEditValues &S) {
         // Set while the type is still integer, 6.75 would lose its fraction at once and the later
         // switch would prove nothing.
         S.SetValueType(svtFloat);
         S.SetMaxValue(7.5);
         S.SetValue(6.75);
     },
     [](TqxBarSpinEditValues &S) { S.SetValueType(svtInteger); },
     "6"},
};

class SpinValueTest : public ::testing::TestWithParam<TSpinCase>
{};

TEST_P(SpinValueTest, TextIsAlwaysTheFormattedClampedValue)
{
    TFakeSpinText text;
    // The values object works through this pointer, so the text is declared first and outlives it.
    TqxBarSpinEditValues spin(&text);
    GetParam().Setup(spin);
    GetParam().Act(spin);
    EXPECT_EQ(text.Stored.toStdString(), GetParam().WantText);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpinValueTest, ::testing::ValuesIn(SpinCases), TCaseName());

TEST(SpinValueRulesTest, IncrementsParsingAndTypedCharacters)
{
    TFakeSpinText text;
    TqxBarSpinEditValues spin(&text);
    spin.SetIncrement(0.5);
    // A fraction below 1 leaves an integer item no usable step, so the increment becomes 1; an
    // increment of 0 does the same for floats further down.
    EXPECT_EQ(spin.Increment(), 1);
    EXPECT_FALSE(spin.AcceptsChar(u'-')); // no negative minimum, though negatives are reachable
    EXPECT_FALSE(spin.AcceptsChar(u'.'));
    EXPECT_TRUE(spin.AcceptsChar(u'7'));
    EXPECT_TRUE(spin.AcceptsChar(QChar(8)));
    EXPECT_FALSE(spin.AcceptsChar(u'a'));
    spin.SetMinValue(-5);
    spin.SetMaxValue(10);
    EXPECT_TRUE(spin.AcceptsChar(u'-'));
    // Parsing falls back to the minimum for a text that is no number, whereas SetText ignores such
    // a text.
    EXPECT_EQ(spin.ParseValue(QStringLiteral("n/a")), -5);
    spin.SetValueType(svtFloat);
    spin.SetIncrement(0);
    EXPECT_EQ(spin.Increment(), 1);
    EXPECT_TRUE(spin.AcceptsChar(u'.'));
    // While editing, the steps change the edited text and leave the stored one.
    text.Editing = true;
    text.Current = QStringLiteral("2");
    std::vector<TqxBarSpinEditButton> clicks;
    spin.OnButtonClick = [&clicks](TqxBarSpinEditButton AButton) { clicks.push_back(AButton); };
    spin.DoButtonClick(sbUp);
    // sbNone changes no text, yet it is still reported to OnButtonClick: the text goes from 2 to 3
    // once, but two clicks are recorded.
    spin.DoButtonClick(sbNone);
    EXPECT_EQ(text.Current, QStringLiteral("3"));
    EXPECT_EQ(text.Stored, QStringLiteral("0"));
    EXPECT_EQ(clicks, (std::vector<TqxBarSpinEditButton>{sbUp, sbNone}));
}

// --- buttons and repeat ---

class TFakeSpinHost : public IqxBarSpinButtonHost
{
public:
    // Window is still null while Buttons is constructed; it is created in the body, when the
    // message handler already has a live Buttons to call.
    TFakeSpinHost()
        : Buttons(this)
    {
        Window = AllocateHWnd([this](TMessage &Message) {
            if (Message.Msg == WM_TIMER || Message.Msg == WM_CAPTURECHANGED) {
                Buttons.HandleMessage(Message);
            }
        });
    }
    // The body runs before the members are destroyed, so messages arriving while the window goes
    // away still find Buttons alive.
    ~TFakeSpinHost() override { DeallocateHWnd(Window); }

    HWND SpinInnerWindow() const override { return Window; }
    Integer SpinHotPart() const override { return HotPart; }
    bool SpinReadOnly() const override { return ReadOnly; }
    void RepaintSpinButtons() override { ++Repaints; }
    void SpinButtonClick(TqxBarSpinEditButton AButton) override { Steps.push_back(AButton); }

    void Send(UINT AMessage, WPARAM AWParam = 0)
    {
        TMessage message{AMessage, AWParam, 0, 0};
        Buttons.HandleMessage(message);
    }

    HWND Window = nullptr;
    // Part 3 is the up button and 4 the down button; the repeat test uses 100 as a part that is
    // neither.
    Integer HotPart = 3;
    bool ReadOnly = false;
    Integer Repaints = 0;
    std::vector<TqxBarSpinEditButton> Steps;
    TqxBarSpinButtons Buttons;
};

TEST(SpinButtonTest, HoldingAButtonRepeatsOnTheClockAndPausesOffIt)
{
    testing_support::TFakeClock clock;
    TFakeSpinHost host;
    // Same delay as in the control: the double-click time less 100 ms, before repeats at 100 ms
    // begin.
    const Integer firstDelay = Integer(GetDoubleClickTime()) - 100;
    host.Send(WM_LBUTTONDOWN);
    EXPECT_EQ(host.Steps.size(), 1u);
    EXPECT_EQ(host.Buttons.ActiveButton(), 3);
    EXPECT_EQ(GetCapture(), host.Window);
    // One millisecond short of the delay there is still only the step of the press itself.
    clock.Advance(firstDelay - 1);
    EXPECT_EQ(host.Steps.size(), 1u);
    clock.Advance(1);
    clock.Advance(100);
    EXPECT_EQ(host.Steps.size(), 2u);
    // Three intervals of 100 ms give three more steps, 2 to 5.
    clock.Advance(300);
    EXPECT_EQ(host.Steps.size(), 5u);
    // Off the button the repeat pauses; back on it, it goes on.
    host.HotPart = 100;
    // The hot part is changed before the move is sent, as the buttons ask the host for it rather
    // than reading a position from the message.
    host.Send(WM_MOUSEMOVE);
    clock.Advance(300);
    EXPECT_EQ(host.Steps.size(), 5u);
    host.HotPart = 3;
    host.Send(WM_MOUSEMOVE);
    clock.Advance(100);
    EXPECT_EQ(host.Steps.size(), 6u);
    host.Send(WM_LBUTTONUP);
    clock.Advance(1000);
    EXPECT_EQ(host.Steps.size(), 6u);
    EXPECT_EQ(host.Buttons.ActiveButton(), -1);
    // A release must end everything the press began: the timer, the pressed look and the mouse
    // capture.
    EXPECT_EQ(host.Buttons.RepeatTimerId(), 0u);
    EXPECT_NE(GetCapture(), host.Window);
    EXPECT_TRUE(std::all_of(
        host.Steps.begin(), host.Steps.end(), [](auto AStep) { return AStep == sbUp; }));
}

TEST(SpinButtonTest, AReadOnlyItemShowsNoPressAndIgnoresTheWheel)
{
    testing_support::TFakeClock clock;
    TFakeSpinHost host;
    // The wheel distance sits in the high word. Cutting -120 to 16 bits first gives 0xFF88, so the
    // shifted value is 0xFF880000 with no sign bits above it.
    host.Send(WM_MOUSEWHEEL, WPARAM(Word(-120)) << 16);
    host.Send(WM_MOUSEWHEEL, WPARAM(120) << 16);
    EXPECT_EQ(host.Steps, (std::vector<TqxBarSpinEditButton>{sbDown, sbUp}));
    host.Steps.clear();
    host.ReadOnly = true;
    host.Send(WM_MOUSEWHEEL, WPARAM(120) << 16);
    host.Send(WM_LBUTTONDOWN);
    // Even a direct request to activate a button is refused while read-only, and the 2000 ms that
    // follow would expose a timer started by mistake.
    host.Buttons.SetActiveButton(4);
    clock.Advance(2000);
    EXPECT_TRUE(host.Steps.empty());
    EXPECT_EQ(host.Buttons.ActiveButton(), -1);
}

TEST(SpinButtonTest, KeysStepOnceAndReleaseTheButton)
{
    TFakeSpinHost host;
    // False asks for the down button and the true result says the key was used. The step comes
    // with the key-down; the key-up adds none.
    EXPECT_TRUE(host.Buttons.KeyDown(false));
    EXPECT_EQ(host.Buttons.ActiveButton(), 4);
    host.Buttons.KeyUp();
    EXPECT_EQ(host.Buttons.ActiveButton(), -1);
    EXPECT_EQ(host.Steps, (std::vector<TqxBarSpinEditButton>{sbDown}));
}

} // namespace
