// The effect dialogs driven as a user drives them: real keys into the boxes and the preset list,
// real clicks on the buttons and the equalizer's scale. The other tests set the controls and call
// the handlers; these fail when a control is not wired to its handler.

#include "effects/frame/effect_form.h"
#include "effects/slider/image_slider.h"
#include "effects/tests/effect_form_fixture.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/window_management.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

class TEffectFormInputTest : public TEffectFormTest
{
protected:
    /// Types Text key by key into the window holding the focus ("-" is the minus key, letters
    /// their unshifted keys).
    static void Type(const std::string &Text)
    {
        for (char key : Text) {
            HWND focus = GetFocus();
            ASSERT_NE(focus, nullptr);
            const Word virtualKey
                = key == '-' ? VK_OEM_MINUS
                             : static_cast<Word>(std::toupper(static_cast<unsigned char>(key)));
            SimulateKeyPress(focus, virtualKey);
        }
    }
    static void Press(Word Key)
    {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        SimulateKeyPress(focus, Key);
    }
    /// A left click in the middle of a windowed control.
    static void Click(TWinControl *Control)
    {
        const TPoint middle{Control->Width() / 2, Control->Height() / 2};
        ASSERT_TRUE(SimulateMouse(Control->Handle(), WM_LBUTTONDOWN, middle));
        SimulateMouse(Control->Handle(), WM_LBUTTONUP, middle);
    }
    /// A double click on a label, which has no window of its own: the mouse goes to its parent.
    static void DoubleClick(TLabel *Label)
    {
        HWND parent = Label->Parent()->Handle();
        const TPoint middle{Label->Left() + Label->Width() / 2, Label->Top() + Label->Height() / 2};
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}) {
            ASSERT_TRUE(SimulateMouse(parent, message, middle));
        }
    }
};

TEST_F(TEffectFormInputTest, ChoosingAPresetInTheListByKeyboardSetsItsValues)
{
    struct TCase
    {
        TEffectKind Kind;
        std::vector<Word> Keys;
        std::vector<Integer> Values;
    };
    const std::vector<Word> sixDown(6, VK_DOWN);
    const TCase cases[] = {
        {ekEcho, sixDown, {500, 50, 70}},
        {ekEcho, {VK_END}, {360, 35, 50}},
        // The rate comes first in the presets' rows, the threshold first in the dialog.
        {ekCompressor, {VK_DOWN, VK_DOWN}, {-6, 50}},
        // A box without a slider takes the preset's text.
        {ekAmplify, {VK_END}, {300}},
        {ekEqualizer,
         {VK_DOWN, VK_DOWN, VK_DOWN},
         {-50, -180, -50, 0, -30, 80, 0, 75, 45, 30, 15, 0}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind);
        Open(c.Kind);
        Form->ComboBoxPreset()->SetFocus();
        for (Word key : c.Keys) {
            Press(key);
        }
        EXPECT_EQ(Form->Values(), c.Values);
        for (Integer i = 0; i < Form->ParamCount(); ++i) {
            if (Form->Edit(i) != nullptr) {
                EXPECT_EQ(Form->Edit(i)->Text().toStdString(), std::to_string(c.Values[i]))
                    << "box " << i;
            }
        }
        // Back to "Select Preset": the values stay.
        Press(VK_HOME);
        EXPECT_EQ(Form->ComboBoxPreset()->Text(), QStringLiteral("Select Preset"));
        EXPECT_EQ(Form->Values(), c.Values);
    }
}

TEST_F(TEffectFormInputTest, ClickingPreviewStartsThePreviewAndClickingItAgainStopsIt)
{
    Open(ekEcho);
    Click(Form->ButtonPreview());
    EXPECT_EQ(PreviewHost.Starts, 1);
    EXPECT_EQ(PreviewHost.StoredCodeAtStart, 5);
    EXPECT_EQ(Form->ButtonPreview()->Caption().toStdString(), "&Stop");
    EXPECT_FALSE(Form->ButtonPreview()->Enabled()) << "disabled while the preview is computed";

    PreviewHost.Busy = false;
    Clock.Advance(PreviewMonitorMs);
    ASSERT_TRUE(Form->ButtonPreview()->Enabled());
    Click(Form->ButtonPreview());
    EXPECT_EQ(PreviewHost.Stops, 1);
    EXPECT_EQ(PreviewHost.Starts, 1);
    EXPECT_EQ(Form->ButtonPreview()->Caption(), QStringLiteral("&Preview"));
}

// Signed boxes filter keys themselves: a minus may only open the number; the others take digits
// only. Both refuse with a beep and leave the text as it was.
TEST_F(TEffectFormInputTest, TypedKeysAreFilteredByWhetherTheBoxIsSigned)
{
    struct TCase
    {
        TEffectKind Kind;
        Integer Param;
        const char *Typed;
        const char *Text;
        Integer Beeps;
    };
    const TCase cases[] = {
        {ekLowShelf, 2, "-5", "-5", 0},
        {ekLowShelf, 2, "-5-", "-5", 1}, // a second minus
        {ekLowShelf, 2, "5-", "5", 1},   // a minus after a digit
        {ekLowShelf, 2, "1a", "1", 1},
        {ekLowShelf, 0, "-5", "5", 1}, // the frequency is never negative
        {ekCompressor, 0, "-20", "-20", 0},
        {ekCompressor, 1, "-2", "2", 1},
        {ekNoiseReduction, 0, "-30", "-30", 0},
        {ekPeakEQ, 2, "-7", "-7", 0},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " typed " << c.Typed);
        Open(c.Kind);
        TEdit *box = Form->Edit(c.Param);
        box->SetText(QString());
        box->SetFocus();
        const Integer beeps = BeepCount();
        Type(c.Typed);
        EXPECT_EQ(box->Text().toStdString(), c.Text);
        EXPECT_EQ(BeepCount() - beeps, c.Beeps);
        if (Form->Slider(c.Param) != nullptr) {
            EXPECT_EQ(Form->Slider(c.Param)->Value(), QString::fromLatin1(c.Text).toInt())
                << "the slider follows what was typed";
        }
    }
}

// The speed and pitch boxes are checked as soon as the user leaves them, not only on OK.
TEST_F(TEffectFormInputTest, TabbingOutOfACheckedBoxWithABadValueSaysWhyAndKeepsTheFocus)
{
    struct TCase
    {
        TEffectKind Kind;
        const char *Text;
        const char *Message; // empty: the value passes
    };
    const char *speed = "Speed Change Percent must be less than 300. Please try again.";
    const char *pitch
        = "Pitch Change Percent must be less than 300 and more than 10. Please try again.";
    const TCase cases[] = {
        {ekSpeedChange, "301", speed},
        {ekSpeedChange, "", speed},
        {ekSpeedChange, "300", ""},
        {ekPitchChange, "9", pitch},
        {ekPitchChange, "301", pitch},
        {ekPitchChange, "10", ""},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.Kind << " text '" << c.Text << "'");
        Open(c.Kind);
        TEdit *box = Form->Edit(0);
        box->SetFocus();
        box->SetText(QString::fromLatin1(c.Text));
        const size_t shown = Boxes.Calls().size();
        Press(VK_TAB);
        const bool refused = *c.Message != '\0';
        ASSERT_EQ(Boxes.Calls().size(), shown + (refused ? 1 : 0));
        if (refused) {
            EXPECT_EQ(Boxes.Last().Text, QString::fromLatin1(c.Message));
            EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
        }
        EXPECT_EQ(box->Focused(), refused) << "a bad value keeps the focus in its box";
        EXPECT_EQ(Form->ModalResult(), mrNone) << "leaving a box never closes the dialog";
    }
}

TEST_F(TEffectFormInputTest, DoubleClickingAnEqualizerScaleLabelSetsEveryBand)
{
    Open(ekEqualizer);
    struct TCase
    {
        Integer Label;
        Integer Value;
    };
    const TCase cases[] = {{2, -180}, {0, 180}, {1, 0}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(Form->ScaleLabel(c.Label)->Caption().toStdString());
        DoubleClick(Form->ScaleLabel(c.Label));
        EXPECT_EQ(Form->Values(), std::vector<Integer>(12, c.Value));
    }
}

} // namespace
