// Where the frequency-analysis window comes up: at its stored place, each time.

#include "app/main_form/tool_windows.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "main_form_fixture.h"
#include "program/settings/global_vars.h"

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
