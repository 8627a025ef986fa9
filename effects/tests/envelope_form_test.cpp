#include "effects/dialogs/envelope_form.h"

#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/panels.h"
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
    const QStringList calls = Log.Texts(
        {QStringLiteral("Display.SetScaleXCaption"), QStringLiteral("Display.SetScaleYCaption")});
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("Display.SetScaleYCaption(\"dB\")"),
                           QStringLiteral("Display.SetScaleXCaption(\"smpl\")")}));
}

TEST_F(TEnvelopeFormTest, AnEmptySelectionStillGivesARisingAxis)
{
    Form->FitRangeToSelection(500, 500);
    EXPECT_LT(Display.GetScaleXMin(), Display.GetScaleXMax());
}

} // namespace
