// Where the frequency-analysis window comes up: at its stored place, each time; and what the
// main window feeds it as the selection moves and as playback moves on.

#include "app/main_form/tool_windows.h"
#include "audio_engine/display/visualization.h"
#include "audio_engine/fakes/capture_output.h"
#include "audio_engine/playback/playback_stream.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "main_form_fixture.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/audio_editor.h"

#include <algorithm>

TEST_F(MainFormTest, TheAnalysisWindowComesUpAtItsStoredPlaceEachTime)
{
    const TGlobalVars saved = GlobalVars;
    OpenTone(4410);
    Form->SetBounds(200, 150, 900, 600);
    TFreAnalysisForm &window = Form->Concern<TToolWindows>().Analysis();
    struct TCase
    {
        Integer Left, Top;
        Integer ExpectedLeft, ExpectedTop;
    };
    // The screen's corner, the stored default, included; and again at the same place.
    const TCase cases[] = {
        {0, 0, 0, 0},
        {40, 30, 40, 30},
        {0, 120, 0, 120},
        {0, 0, 0, 0},
    };
    for (const TCase &c : cases) {
        GlobalVars.FreAnalysisFormLeft = c.Left;
        GlobalVars.FreAnalysisFormTop = c.Top;
        GlobalVars.FreAnalysisFormWidth = 550;
        GlobalVars.FreAnalysisFormHeight = 300;
        ASSERT_TRUE(Form->RunCommand(u"ActionFrequencyAnalysis"));
        EXPECT_TRUE(window.Visible());
        EXPECT_EQ(window.Left(), c.ExpectedLeft) << c.Left << "," << c.Top;
        EXPECT_EQ(window.Top(), c.ExpectedTop) << c.Left << "," << c.Top;
        window.Hide();
    }
    GlobalVars = saved;
}

// While the window shows, each move of the selection and each step of the play position hands it
// the samples at the selection: the spectrum shows the document's 440 Hz tone again after the
// display was given silence. While it is hidden, nothing reaches it.
TEST_F(MainFormTest, TheAnalysisWindowIsFedAsTheSelectionAndThePlayPositionMove)
{
    const TGlobalVars saved = GlobalVars;
    TCaptureOutput device;
    const TCaptureOutputScope connections(device);
    OpenTone(44100);
    TFreAnalysisForm &window = Form->Concern<TToolWindows>().Analysis();
    ASSERT_TRUE(Form->RunCommand(u"ActionFrequencyAnalysis"));
    ASSERT_TRUE(window.Visible());
    auto *display = dynamic_cast<TAudioVisualization2 *>(window.AudioVisualization);
    ASSERT_NE(display, nullptr);
    const Integer size = display->GetWindowArraySize();
    const auto silence = [&] {
        display->SetArray(TSampleArray::Zeros(std::size_t(4 * size), 2, 44100));
        ASSERT_EQ(*std::max_element(display->Levels().begin(), display->Levels().end()),
                  TAudioVisualization2::FloorDb);
    };
    // The loudest bin's frequency, or -1 when the display shows silence.
    const auto loudest = [&]() -> double {
        const std::vector<float> &levels = display->Levels();
        const auto peak = std::max_element(levels.begin(), levels.end());
        if (*peak == TAudioVisualization2::FloorDb) {
            return -1;
        }
        return double(peak - levels.begin()) * display->SampleRate() / size;
    };
    const double bin = 44100.0 / size;
    IAudioEditor2Position &position = Form->Editor().GetPosition();

    silence();
    position.SetSelectionStart(1000);
    EXPECT_NEAR(loudest(), 440, bin) << "after a selection move";

    ASSERT_TRUE(Form->RunCommand(u"ActionPlay"));
    ASSERT_TRUE(device.Running());
    silence();
    device.Pump(4410);
    Clock.Advance(TPlaybackTicker::IntervalMs);
    EXPECT_NEAR(loudest(), 440, bin) << "after a play position step";
    ASSERT_TRUE(Form->RunCommand(u"ActionStop"));

    window.Hide();
    silence();
    position.SetSelectionStart(2000);
    EXPECT_EQ(loudest(), -1) << "fed while hidden";
    GlobalVars = saved;
}
