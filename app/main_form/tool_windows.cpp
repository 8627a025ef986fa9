/*
 * Creates the analysis window and sets two callbacks: the window's request for data goes to the
 * main form, and the main form's feed hands over its editor, but only while a document is open.
 */
#include "app/main_form/tool_windows.h"

#include "app/main_form/main_form.h"
#include "audio_engine/display/visualization.h"
#include "audio_io/analysis/fre_analysis_form.h"

TToolWindows::TToolWindows(TMainForm &Form)
    : FForm(Form)
{
    FAnalysis = new TFreAnalysisForm(&FForm, [](TComponent *owner) {
        auto *display = new TAudioVisualization2(owner);
        return TAnalysisDisplay{display, display};
    });
    FAnalysis->OnFeed = [this] { FForm.FeedFrequencyAnalysis(); };
    FForm.FrequencyAnalysisFeed = [this](TMainForm &Window) {
        if (Window.DocumentOpen) {
            FeedFrequencyAnalysis(*FAnalysis, Window.Editor());
        }
    };
}
