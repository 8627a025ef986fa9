// The marker commands on the real main window: the list commands show the two windows, and
// emptying the lists leaves no row behind.

#include "app/main_form/marker_windows.h"
#include "app/markers/marker_rows.h"
#include "app/start/program_forms.h"
#include "audio_io/analysis/fre_analysis_form.h"
#include "main_form_fixture.h"
#include "platform/fw/forms/screen.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "vendor_audio/audio_editor.h"

#include <algorithm>

TEST_F(MainFormTest, TheListCommandsShowTheMarkerWindowsAndClearingEmptiesBoth)
{
    OpenTone(4410);
    Form->Editor().GetPosition().SetSelectionStart(0);
    Form->Editor().GetPosition().SetSelectionEnd(100);
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    for (const char16_t *command : {u"ActionOpenBookmarkList", u"ActionOpenRegionList"}) {
        EXPECT_TRUE(Enabled(command)) << QString::fromUtf16(command).toStdString();
        EXPECT_TRUE(Form->RunCommand(command));
    }
    EXPECT_TRUE(markers.Bookmarks().Visible());
    EXPECT_TRUE(markers.Regions().Visible());

    // Blank records are enough, as just the number of rows is checked. Without a row in each list
    // first, the zero counts after clearing would prove nothing.
    markers.Bookmarks().AddBookmark(TBookmark());
    markers.Regions().AddRegion(TRegion());
    markers.ClearLists();
    EXPECT_EQ(markers.Bookmarks().RowCount(), 0);
    EXPECT_EQ(markers.Regions().RowCount(), 0);
}

TEST_F(MainFormTest, TheStartMakesTheListsAndTheAnalysisWindowHiddenInTheirOrder)
{
    std::vector<QString> made;
    // Captured by reference below: while it is false, madeNow expects each window it finds to be
    // hidden; once true, it expects the bookmark list alone to be visible.
    bool shownYet = false;
    auto madeNow = [&] {
        std::vector<QString> names;
        for (Integer i = 0; i < Screen->FormCount(); ++i) {
            TCustomForm *form = Screen->Forms(i);
            if (dynamic_cast<TBookmarkForm *>(form) || dynamic_cast<TRegionForm *>(form)
                || dynamic_cast<TFreAnalysisForm *>(form)) {
                // The comparison is by address, so a second bookmark window would fail here if it
                // were the visible one. While shownYet is false, the main form is not asked for
                // its windows at all.
                EXPECT_EQ(form->Visible(),
                          shownYet && form == &Form->Concern<TMarkerWindows>().Bookmarks())
                    << form->ClassName().toStdString();
                names.push_back(form->ClassName());
            }
        }
        return names;
    };
    ASSERT_TRUE(madeNow().empty());
    // The windows each step adds, in the order the steps make them.
    for (const TFormCreationStep &step : ProgramFormSteps()) {
        if (step.Name != QStringLiteral("MainForm")
            && step.Name != QStringLiteral("FormProgress")) {
            // Comparing the names before and after a step puts them in the order of the steps,
            // whatever order Screen keeps its forms in. A repeated class name would not be added
            // here; the count at the end of the test catches that.
            const std::vector<QString> before = madeNow();
            step.Create();
            for (const QString &name : madeNow()) {
                if (std::find(before.begin(), before.end(), name) == before.end()) {
                    made.push_back(name);
                }
            }
        }
    }
    // The analysis window, then the bookmark list, then the region list.
    EXPECT_EQ(made,
              (std::vector<QString>{QStringLiteral("TFreAnalysisForm"),
                                    QStringLiteral("TBookmarkForm"),
                                    QStringLiteral("TRegionForm")}));
    // The list windows made at start are the ones the commands show.
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    OpenTone(4410);
    EXPECT_TRUE(Form->RunCommand(u"ActionOpenBookmarkList"));
    shownYet = true;
    EXPECT_TRUE(markers.Bookmarks().Visible());
    // Still three: opening the list showed the window made at start and did not make another.
    EXPECT_EQ(madeNow().size(), 3u);
}

TEST_F(MainFormTest, TheExportDialogsFormatSettingsShowThatFormatsDialog)
{
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    TScriptedModalDialogs dialogs;
    for (Integer index = 0; index < 4; ++index) {
        markers.ShowFormatSettings(index, nullptr);
    }
    ASSERT_EQ(dialogs.Shown().size(), 4u);
    std::vector<QString> captions = dialogs.Shown();
    // std::unique drops equal neighbours only, so the captions are sorted first. It returns the
    // end just when all four differ, that is, when each format index brought up a dialog of its
    // own.
    std::sort(captions.begin(), captions.end());
    EXPECT_EQ(std::unique(captions.begin(), captions.end()), captions.end());
    markers.ShowFormatSettings(7, nullptr); // no such format: nothing shows
    EXPECT_EQ(dialogs.Shown().size(), 4u);
}
