/*
 * Checks how the envelope dialog drives its curve display. The fixture gives the form a factory
 * that returns a host panel and a fake display, and the fake records its setter calls in a log.
 * The tests read the fake's getters for the resulting state, and the log for the order and the
 * last value of the calls.
 */
#include "effects/dialogs/envelope_form.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/win/colors.h"
#include "vendor_audio/fakes/fake_audio_components.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TEnvelopeFormTest : public ::testing::Test
{
protected:
    TEnvelopeFormTest()
        : Display(Log)
    {
        // Form is built in the constructor body, when Log and Display already exist, because the
        // factory hands out the address of Display. As the last member, Form is also destroyed
        // first, while that display is still there.
        Form.reset(new TEnvelopeForm(nullptr, [this](TComponent *Owner) {
            TPanel *host = new TPanel(Owner);
            return TCurveDisplayParts{host, &Display};
        }));
    }

    TFakeCallLog Log;
    TFakeTransformDisplay Display;
    std::unique_ptr<TEnvelopeForm, TObjectDeleter> Form;
};

TEST_F(TEnvelopeFormTest, ShowAsksForTheFullCurveOverTheSelection)
{
    EXPECT_EQ(Display.GetLineArraySize(), 1024);
    Form->FitRangeToSelection(44100, 88200);
    EXPECT_EQ(Display.GetScaleXMin(), 44100.0f);
    EXPECT_EQ(Display.GetScaleXMax(), 88200.0f);
    Form->Show();
    EXPECT_EQ(Display.GetLineArraySize(), EnvelopeCurveSize);
    EXPECT_EQ(Form->TDControl()->BoundsRect(), (TRect{8, 0, 553, 200}));
    EXPECT_EQ(Form->ButtonOK()->ModalResult(), mrOk);
    EXPECT_EQ(Form->ButtonCancel()->ModalResult(), mrCancel);
    // The filter names X first but the expected list starts with Y: Texts gives the calls in the
    // order they were made, not in the order asked for.
    const QStringList calls = Log.Texts(
        {QStringLiteral("Display.SetScaleXCaption"), QStringLiteral("Display.SetScaleYCaption")});
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("Display.SetScaleYCaption(\"dB\")"),
                           QStringLiteral("Display.SetScaleXCaption(\"smpl\")")}));
}

// The engine reads a drawn point's level from the display's vertical range, so the range is what
// turns a drawing into a gain: 0 dB in the middle leaves the level, -20 dB at the bottom gives a
// tenth. The rest is the display's look, set once before it is shown.
TEST_F(TEnvelopeFormTest, TheDisplayIsSetUpWithItsAxesLookAndFont)
{
    // The last value each setter was given.
    const auto last = [this](const char *Method) {
        const QString name = QStringLiteral("Display.") + QString::fromLatin1(Method);
        QString text;
        // Later matches overwrite earlier ones, so the final call wins. A setter that was not
        // called leaves the text empty, which the checks against QString() rely on.
        for (const TFakeCall &call : Log.Calls()) {
            if (call.Name == name) {
                text = call.Text();
            }
        }
        return text;
    };
    const auto expected = [](const char *Method, QVariant Value) {
        return TFakeCall{QStringLiteral("Display.") + QString::fromLatin1(Method), {Value}}.Text();
    };
    struct TCase
    {
        const char *Method;
        QVariant Value;
    };
    // WordBool uses -1 for true, and TColor keeps red in its low byte, so 0x00FFFF is yellow.
    const std::vector<TCase> created = {
        {"SetScaleYMin", Single(-20)},
        {"SetScaleYMax", Single(20)},
        {"SetScaleXMin", Single(0)},
        {"SetScaleXMax", Single(22050)},
        {"SetLogScale", QVariant::fromValue(WordBool(0))},
        {"SetSplineType", Integer(1)},
        {"SetSplineSteepnes", Integer(32)},
        {"SetBorderStyle", Integer(0)},
        {"SetScaleXVisible", QVariant::fromValue(WordBool(-1))},
        {"SetScaleYVisible", QVariant::fromValue(WordBool(-1))},
        {"SetGridVisible", QVariant::fromValue(WordBool(-1))},
        {"SetBorderColor", QVariant::fromValue(TColor(0))},
        {"SetBackColor", QVariant::fromValue(TColor(0))},
        {"SetGridColor", QVariant::fromValue(TColor(0x707070))},
        {"SetScaleColor", QVariant::fromValue(clBtnFace)},
        {"SetTextColor", QVariant::fromValue(clBtnText)},
        {"SetColor", QVariant::fromValue(TColor(0x40FF40))},
        {"SetPointColor", QVariant::fromValue(TColor(0x00FFFF))},
    };
    for (const TCase &c : created) {
        EXPECT_EQ(last(c.Method), expected(c.Method, c.Value)) << c.Method;
    }
    EXPECT_EQ(last("SetFont"), QString()) << "the font waits for the show";

    // Without the clear, last would still find the calls from creation, such as SetScaleYMin with
    // -20, and the check that the show makes no such call would fail.
    Log.Clear();
    Form->Show();
    EXPECT_EQ(last("SetFont"), QStringLiteral("Display.SetFont(font(Tahoma, 7, $f8dca8))"));
    EXPECT_EQ(last("SetGridVisible"),
              expected("SetGridVisible", QVariant::fromValue(WordBool(-1))));
    EXPECT_EQ(last("SetScaleYMin"), QString()) << "the show keeps the vertical range";
}

TEST_F(TEnvelopeFormTest, AnEmptySelectionStillGivesARisingAxis)
{
    // Start equals end, so taking the selection as it stands would give an axis from 500 to 500;
    // the strict comparison demands a wider one.
    Form->FitRangeToSelection(500, 500);
    EXPECT_LT(Display.GetScaleXMin(), Display.GetScaleXMax());
}

} // namespace
