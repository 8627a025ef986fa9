/*
 * Drives a spin edit item on a shown toolbar with simulated mouse and key messages and checks the
 * texts a user would see. The fixture's item runs from 0 to 10 in steps of 3; presses go to the
 * bar's window, and once the control has the focus, keys and the button release go to its inner
 * edit. A step changes the inner text at once, while the item's own text waits for Enter.
 */
#include "ui/bars/model/spin_edit.h"

#include "bar_fixture.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/win/messages.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/mouse_capture.h"
#include "testing/support/fake_clock.h"
#include "ui/bars/windows/bar_control.h"
#include "ui/bars/windows/spin_edit_control.h"

namespace {

TPoint Centre(const TRect &R)
{
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
}

/// A toolbar with one spin edit, 0..10 stepping by 3.
class SpinEditTest : public TBarFixture
{
protected:
    SpinEditTest()
    {
        Form->Show();
        Manager->SetStyle(bmsStandard);
        Spin = AddItem<TqxBarSpinEdit>(QStringLiteral("Gain"));
        Spin->SetMaxValue(10);
        Spin->SetIncrement(3);
        Spin->OnButtonClick
            = [this](TqxBarSpinEdit *, TqxBarSpinEditButton AButton) { Clicks.push_back(AButton); };
        Bar = AddBar(QStringLiteral("Tools"));
        Bar->ItemLinks()->AddItem(Spin);
        Bar->Show();
    }

    TqxBarSpinEditControl *Control() const
    {
        // Null when the link has no control or one of another class, which the first test rules
        // out with an assertion.
        return dynamic_cast<TqxBarSpinEditControl *>(Bar->ItemLinks()->Links(0)->Control());
    }

    // No button-up follows, so a pressed spin button stays held and can repeat until a test sends
    // the release.
    void Press(TPoint APoint)
    {
        HWND window = Control()->BarControl()->Handle();
        SimulateMouse(window, WM_MOUSEMOVE, APoint);
        SimulateMouse(window, WM_LBUTTONDOWN, APoint);
    }

    TqxBarSpinEdit *Spin = nullptr;
    TqxBar *Bar = nullptr;
    std::vector<TqxBarSpinEditButton> Clicks;
};

} // namespace

TEST_F(SpinEditTest, TheItemGetsItsControlWithTwoButtonsBesideTheBox)
{
    EXPECT_EQ(Spin->GetItemControlClass(), TqxBarSpinEditControl::StaticClass());
    EXPECT_EQ(Spin->Text(), QStringLiteral("0"));
    TqxBarSpinEditControl *control = Control();
    ASSERT_NE(control, nullptr);
    const TRect text = control->GetPartRect(epText);
    const TRect up = control->GetPartRect(epDropDown);
    const TRect down = control->GetPartRect(epSecondButton);
    ASSERT_GT(up.Width(), 0);
    EXPECT_LT(text.Right, up.Left);
    EXPECT_EQ(up.Left, down.Left);
    // Rectangles exclude their bottom row, so equal values mean the two buttons touch without
    // sharing a pixel.
    EXPECT_EQ(up.Bottom, down.Top);
    EXPECT_LE(down.Right, control->GetItemRect().Right);
}

TEST_F(SpinEditTest, TextSettersKeepTheNumberFormattedAndInRange)
{
    // 42 is clamped to the maximum 10, and a text that is no number leaves that 10 in place.
    Spin->SetText(QStringLiteral("42"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("10"));
    Spin->SetText(QStringLiteral("many"));
    EXPECT_EQ(Spin->Text(), QStringLiteral("10"));
    Spin->SetValue(-4);
    EXPECT_EQ(Spin->Text(), QStringLiteral("0"));
    // With the prefix place left at its default, the prefix lands behind the number; Value stays
    // the bare 7.
    Spin->SetPrefix(QStringLiteral(" dB"));
    Spin->SetValue(7);
    EXPECT_EQ(Spin->Text(), QStringLiteral("7 dB"));
    EXPECT_EQ(Spin->Value(), 7);
}

TEST_F(SpinEditTest, ButtonsStepTheEditedTextAndRepeatOnTheClock)
{
    testing_support::TFakeClock clock;
    TqxBarSpinEditControl *control = Control();
    Press(Centre(control->GetPartRect(epDropDown)));
    ASSERT_TRUE(control->Focused());
    EXPECT_EQ(control->ActiveButton(), epDropDown);
    EXPECT_EQ(control->GetInnerText(), QStringLiteral("3"));
    // The stored text waits for Enter; the repeat follows the double-click time.
    EXPECT_EQ(Spin->Text(), QStringLiteral("0"));
    // The first wait is the double-click time less 100 ms, and repeats come 100 ms apart. Once
    // both have passed, exactly one repeat has stepped 3 to 6.
    clock.Advance(GetDoubleClickTime() - 100);
    clock.Advance(100);
    EXPECT_EQ(control->GetInnerText(), QStringLiteral("6"));
    SimulateMouse(control->InnerEdit()->Handle(), WM_LBUTTONUP, TPoint{0, 0});
    EXPECT_EQ(control->ActiveButton(), -1);
    clock.Advance(500);
    EXPECT_EQ(control->GetInnerText(), QStringLiteral("6"));
    control->InnerEdit()->Perform(WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_EQ(Spin->Text(), QStringLiteral("6"));
    // One click for the press and one for the repeat; neither the release nor Enter reports
    // another.
    EXPECT_EQ(Clicks, (std::vector<TqxBarSpinEditButton>{sbUp, sbUp}));
}

TEST_F(SpinEditTest, KeysStepAndRefuseCharactersThatMakeNoNumber)
{
    TqxBarSpinEditControl *control = Control();
    // A press on the text part gives the inner edit the focus without stepping, so the keys start
    // from 0.
    Press(Centre(control->GetPartRect(epText)));
    ASSERT_TRUE(control->Focused());
    TEdit *inner = control->InnerEdit();
    inner->Perform(WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(control->ActiveButton(), epDropDown);
    inner->Perform(WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(control->ActiveButton(), -1);
    inner->Perform(WM_KEYDOWN, VK_DOWN, 0);
    inner->Perform(WM_KEYUP, VK_DOWN, 0);
    // Up, down, up takes the text 0, 3, 0, 3; a key-up only releases the button.
    inner->Perform(WM_KEYDOWN, VK_UP, 0);
    inner->Perform(WM_KEYUP, VK_UP, 0);
    EXPECT_EQ(control->GetInnerText(), QStringLiteral("3"));
    struct Case
    {
        char16_t Char;
        bool Passes;
    };
    // A refused character comes back as a null QChar. The minus is refused while the minimum is 0,
    // and 8, the backspace, must pass or the user could not delete.
    for (const Case &c : {Case{u'7', true}, Case{u'a', false}, Case{u'-', false}, Case{8, true}}) {
        QChar key(c.Char);
        Spin->KeyPress(key);
        EXPECT_EQ(!key.isNull(), c.Passes) << int(c.Char);
    }
    Spin->SetMinValue(-5);
    QChar minus(u'-');
    Spin->KeyPress(minus);
    EXPECT_FALSE(minus.isNull());
}

TEST_F(SpinEditTest, AReadOnlyItemNeitherStepsNorShowsAPress)
{
    Spin->SetReadOnly(true);
    TqxBarSpinEditControl *control = Control();
    Press(Centre(control->GetPartRect(epDropDown)));
    EXPECT_EQ(control->ActiveButton(), -1);
    // The test does not demand that a read-only item takes the focus; keys and wheel are tried
    // only if it did.
    if (control->Focused()) {
        control->InnerEdit()->Perform(WM_KEYDOWN, VK_UP, 0);
        control->InnerEdit()->Perform(WM_MOUSEWHEEL, WPARAM(120) << 16, 0);
        EXPECT_EQ(control->GetInnerText(), QStringLiteral("0"));
    }
    EXPECT_EQ(Spin->Text(), QStringLiteral("0"));
    EXPECT_TRUE(Clicks.empty());
}
