// The marker commands and the region export on a real document of the engine: the rows keep
// addressing the right markers after a deletion, and an exported region is a file of exactly
// the region's length.

#include "app/markers/bookmark_form.h"
#include "app/markers/export_region_form.h"
#include "app/markers/marker_commands.h"
#include "app/markers/marker_name_form.h"
#include "app/markers/marker_rows.h"
#include "app/markers/region_form.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "marker_test_host.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "program/settings/global_vars.h"
#include "testing/support/recording_message_box.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// At this rate a millisecond is 8 samples, which gives the times in the expected names: 4000
// samples read 0.500, and 16100 samples are 2012.5 ms, shown as 2.013.
constexpr Integer Rate = 8000;

// Asks ffprobe for the bare duration_ts of the first audio stream. For a WAV file that counts in
// units of one sample, so the text can be compared with a sample count. If ffprobe cannot start,
// the text is empty and the comparison fails.
QString ProbeDurationTs(const QString &Path)
{
    QProcess probe;
    probe.start(u"ffprobe"_s,
                {u"-v"_s,
                 u"error"_s,
                 u"-select_streams"_s,
                 u"a:0"_s,
                 u"-show_entries"_s,
                 u"stream=duration_ts"_s,
                 u"-of"_s,
                 u"default=nw=1:nk=1"_s,
                 Path});
    probe.waitForFinished(30000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
}

TEST(MarkersOnTheEngine, BookmarksAndARegionAreListedDeletedAndTheRegionExportsAtItsLength)
{
    // An export stores the chosen folder and format in GlobalVars, so a copy is kept here and put
    // back at the end.
    const TGlobalVars saved = GlobalVars;
    testing_support::TRecordingMessageBoxService boxes;
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    TAudioEditorEngine engine;
    engine.NewDocument(Rate, 1);
    engine.InsertSamples(TSampleArray::Zeros(std::size_t(Rate) * 3, 1, Rate));
    TMarkerTestHost host(engine);
    host.FileName = u"/music/take.wav"_s;
    host.Answer = [](TCustomForm &) { return mrOk; };
    TOwnedPtr<TBookmarkForm> bookmarks(new TBookmarkForm(nullptr, host));
    TOwnedPtr<TRegionForm> regions(new TRegionForm(nullptr, host));
    TMarkerCommands commands(host, *bookmarks, *regions);
    IAudioEditor2Position &position = engine.GetPosition();

    position.SetSelectionStart(Rate / 2);
    commands.SetBookmark();
    position.SetSelectionStart(Rate);
    // The 100 extra samples put the end between two milliseconds. Cutting by the rounded time in
    // the name would end at 2013 * 8 = 16104, not at 16100, so the length check below tells the
    // two apart.
    position.SetSelectionEnd(Rate * 2 + 100);
    commands.AddRegion();
    // This bookmark becomes the third marker: the first bookmark is 1, the region 2 and this one
    // 3. Deleting marker 1 must therefore move the region to 1 and this bookmark to 2.
    position.SetSelectionStart(Rate * 2);
    commands.SetBookmark();
    const bool couldUndo = engine.CanUndo() != 0;

    ASSERT_EQ(bookmarks->RowCount(), 2);
    ASSERT_EQ(regions->RowCount(), 1);
    EXPECT_EQ(bookmarks->RowRecord(0).Name, u"take.wav@0:00:00.500"_s);
    EXPECT_EQ(regions->RowRecord(0).Name, u"take.wav@0:00:01.000-0:00:02.013"_s);
    EXPECT_EQ(regions->RowRecord(0).MarkerIndex, 2);

    // Deleting the first bookmark renumbers the rows as the engine renumbers its markers.
    bookmarks->List->Items()->Item(0)->SetSelected(true);
    boxes.Answer(IDYES);
    bookmarks->ActionDeleteExecute(nullptr);
    EXPECT_EQ(engine.GetMarkers().GetCount(), 2);
    ASSERT_EQ(regions->RowRecord(0).MarkerIndex, 1);
    EXPECT_EQ(bookmarks->RowRecord(0).MarkerIndex, 2);
    regions->List->Items()->Item(0)->SetSelected(true);
    regions->ActionSelectExecute(nullptr);
    EXPECT_EQ(position.GetSelectionStart(), Rate);
    EXPECT_EQ(position.GetSelectionEnd(), Rate * 2 + 100);

    host.Answer = [&](TCustomForm &Form) {
        auto &dialog = dynamic_cast<TExportRegionForm &>(Form);
        dialog.EditFolder->SetText(folder.path());
        dialog.ComboBoxFormat->SetItemIndex(0);
        return mrOk;
    };
    regions->ActionExportExecute(nullptr);
    // The colons of the region's name come out as underscores, and the format's extension follows
    // the name even though it already holds ".wav".
    const QString file = folder.filePath(u"take.wav@0_00_01.000-0_00_02.013.wav"_s);
    EXPECT_EQ(ProbeDurationTs(file), QString::number(Rate + 100));
    // The export wrote a copy: the document is as it was.
    EXPECT_EQ(position.GetLength(), Rate * 3);
    EXPECT_EQ(engine.CanUndo() != 0, couldUndo);
    GlobalVars = saved;
}

} // namespace
