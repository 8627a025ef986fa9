// The frequency-analysis window over the engine's spectrum display.

#include "audio_engine/display/visualization.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "platform/fw/stdctrls/graphic_controls.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/win/messages.h"
#include "program/settings/global_vars.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Builds the analysis window around a real spectrum display and counts in FFeeds how often the
// window asks for data. The tests drive the form's handlers directly and read its labels.
class FreAnalysisFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GlobalVars = TGlobalVars();
        FForm = std::make_unique<TFreAnalysisForm>(nullptr, [this](TComponent *owner) {
            // Created under the owner the form passes in, so FDisplay only points to the display
            // and is not deleted here. The same object fills both places of TAnalysisDisplay.
            FDisplay = new TAudioVisualization2(owner);
            return TAnalysisDisplay{FDisplay, FDisplay};
        });
        FForm->OnFeed = [this] { ++FFeeds; };
    }
    /// Moves the pointer over the display at graph column x; returns the two read-outs.
    std::pair<QString, QString> PointAt(Integer x)
    {
        // x counts from the left edge of the graph, so the graph's own offset is added before the
        // message is sent. The row, 10 pixels below the top, stays the same for all columns.
        const TRect graph = FDisplay->GraphRect();
        FDisplay->Perform(WM_MOUSEMOVE, 0, MAKELPARAM(Word(graph.Left + x), Word(graph.Top + 10)));
        return {FForm->LabelFreq->Caption(), FForm->LabelValue->Caption()};
    }

    std::unique_ptr<TFreAnalysisForm> FForm;
    TAudioVisualization2 *FDisplay = nullptr;
    int FFeeds = 0;
};

TEST_F(FreAnalysisFormTest, ReadoutsOfAOneKilohertzTone)
{
    FForm->Show();
    EXPECT_EQ(FFeeds, 1);
    FForm->ComboBoxViewType->SetItemIndex(2);
    FForm->ComboBoxViewTypeClick(nullptr);
    EXPECT_EQ(FDisplay->GetVisType(), 2);
    EXPECT_EQ(FDisplay->GetWindowArraySize(), 1024);
    EXPECT_EQ(FFeeds, 2);

    std::vector<float> tone;
    // Makes 2048 frames, twice the window size. Each value is pushed once per channel, as the
    // samples are interleaved, which gives 4096 floats.
    for (int i = 0; i < 2 * 1024; ++i) {
        const float v = 0.5f * float(std::sin(2 * std::numbers::pi * 1000.0 * i / 44100.0));
        tone.push_back(v);
        tone.push_back(v);
    }
    FDisplay->SetArray(TSampleArray::FromValues(std::move(tone), 2, 44100));

    // The loudest column under the pointer reads about 1000 hz.
    int loudestHz = 0;
    // Starts far below the levels expected, so the first column replaces it.
    int loudestDb = -1000;
    for (Integer x = 0; x < FDisplay->GraphRect().Width(); ++x) {
        const auto [freq, value] = PointAt(x);
        ASSERT_TRUE(freq.endsWith(QStringLiteral(" hz"))) << freq.toStdString();
        ASSERT_TRUE(value.endsWith(QStringLiteral(" dB")));
        // Both units take three characters with their space, so "-12 dB" becomes -12.
        const int db = value.chopped(3).toInt();
        if (db > loudestDb) {
            loudestDb = db;
            loudestHz = freq.chopped(3).toInt();
        }
    }
    // With 1024 samples at 44100 Hz the spectrum's steps are about 43 Hz wide, so 60 allows for
    // one step of error.
    EXPECT_NEAR(loudestHz, 1000, 60);
    EXPECT_GT(loudestDb, -20);

    // The time view reads sample offsets.
    FForm->ComboBoxViewType->SetItemIndex(0);
    FForm->ComboBoxViewTypeClick(nullptr);
    EXPECT_TRUE(PointAt(5).first.endsWith(QStringLiteral(" smpl")));

    FForm->ComboBoxFFTSize->SetItemIndex(2);
    FForm->ComboBoxFFTSizeClick(nullptr);
    EXPECT_EQ(FDisplay->GetWindowArraySize(), 4096);
}

TEST_F(FreAnalysisFormTest, ClosingResetsTheReadoutsAndStoresTheBounds)
{
    FForm->Show();
    FForm->SetBounds(40, 50, FForm->Width(), FForm->Height());
    // Puts values other than zero into the labels, so the zeros read after Close prove a reset.
    FForm->AudioVisualizationMouseMove(0, 0, 440, -12);
    EXPECT_EQ(FForm->LabelValue->Caption(), QStringLiteral("-12 dB"));
    FForm->Close();
    EXPECT_EQ(FForm->LabelFreq->Caption(), QStringLiteral("0 hz"));
    EXPECT_EQ(FForm->LabelValue->Caption(), QStringLiteral("0 dB"));
    EXPECT_EQ(GlobalVars.FreAnalysisFormLeft, 40);
    EXPECT_EQ(GlobalVars.FreAnalysisFormTop, 50);
    EXPECT_EQ(GlobalVars.FreAnalysisFormWidth, FForm->Width());
    EXPECT_EQ(GlobalVars.FreAnalysisFormHeight, FForm->Height());
}

TEST_F(FreAnalysisFormTest, TheDocumentFeedsTheShowingWindowOnly)
{
    TFakeCallLog log;
    TFakeAudioEditor editor(log);
    // The window has not been shown yet, so the editor must not be asked for samples at all.
    FeedFrequencyAnalysis(*FForm, editor);
    EXPECT_TRUE(log.Texts({QStringLiteral("Editor.GetSamples")}).isEmpty());
    FForm->Show();
    FForm->ComboBoxFFTSize->SetItemIndex(0);
    FeedFrequencyAnalysis(*FForm, editor);
    EXPECT_EQ(log.Texts({QStringLiteral("Editor.GetSamples")}),
              QStringList{QStringLiteral("Editor.GetSamples(2048)")});
}

} // namespace
