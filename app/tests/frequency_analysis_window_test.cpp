// Where the frequency-analysis window comes up: at its stored place, or over the main window
// while the user has never placed it.

#include "app/main_form/tool_windows.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "main_form_fixture.h"
#include "program/settings/global_vars.h"

TEST_F(MainFormTest, TheAnalysisWindowComesUpWhereItWasOrOverTheMainWindowTheFirstTime)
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
    // Never placed (the stored defaults): centred over the main window, whose centre is
    // (650, 450); placed once: where it was, the screen's corner included only when moved off it.
    const TCase cases[] = {
        {0, 0, 650 - 550 / 2, 450 - 300 / 2},
        {40, 30, 40, 30},
        {0, 120, 0, 120},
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
