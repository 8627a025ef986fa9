// The marker commands on the real main window: the list commands show the two windows, and
// emptying the lists leaves no row behind.

#include "app/main_form/marker_windows.h"
#include "app/markers/marker_rows.h"
#include "main_form_fixture.h"
#include "vendor_audio/audio_editor.h"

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

    markers.Bookmarks().AddBookmark(TBookmark());
    markers.Regions().AddRegion(TRegion());
    markers.ClearLists();
    EXPECT_EQ(markers.Bookmarks().RowCount(), 0);
    EXPECT_EQ(markers.Regions().RowCount(), 0);
}
