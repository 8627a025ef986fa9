// The bookmark and region windows and the marker commands against the recording editor: marker
// indexes after deletions, the order rows are deleted in, export names and formats, the sort
// cycle, the name prompt, and the commands that add markers.

#include "app/markers/bookmark_form.h"
#include "app/markers/export_region_form.h"
#include "app/markers/marker_commands.h"
#include "app/markers/marker_name_form.h"
#include "app/markers/marker_rows.h"
#include "app/markers/region_export.h"
#include "app/markers/region_form.h"
#include "app/markers/select_to_bookmark_form.h"
#include "marker_test_host.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/string_list.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "program/settings/global_vars.h"
#include "testing/support/recording_message_box.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Failures show the calls as text.
inline void PrintTo(const QString &Text, std::ostream *Out)
{
    *Out << '"' << Text.toStdString() << '"';
}

namespace {

// Puts both list windows and the commands on a fake editor that writes its calls to Log. Tests
// fill the lists directly, set what the fake returns, run a window's action and compare the logged
// calls with the rows. Dialogs go to Host.Answer and message boxes to Boxes, so both answers must
// be set before the action that asks.
class MarkerLists : public ::testing::Test
{
protected:
    MarkerLists()
        : Editor(Log)
        , Host(Editor)
        , Bookmarks(new TBookmarkForm(nullptr, Host))
        , Regions(new TRegionForm(nullptr, Host))
        , Commands(Host, *Bookmarks, *Regions)
    {}
    ~MarkerLists() override { GlobalVars = SavedVars; }

    // Adds a row without going through the commands, so no marker is added in the fake editor and
    // the test picks the index itself. Indexes count markers from 1, while rows count from 0.
    void AddBookmark(const QString &Name, Integer Index)
    {
        TBookmark bookmark;
        bookmark.Name = Name;
        bookmark.MarkerIndex = Index;
        Bookmarks->AddBookmark(bookmark);
    }
    void AddRegion(const QString &Name, Integer Index, const QString &TimeText = {})
    {
        TRegion region;
        region.Name = Name;
        region.TimeText = TimeText;
        region.MarkerIndex = Index;
        Regions->AddRegion(region);
    }
    // Reads the records behind the rows. Captions below reads the visible items instead, so a test
    // that checks both notices when the two drift apart.
    static std::vector<Integer> Indexes(const TMarkerListForm &Form)
    {
        std::vector<Integer> indexes;
        for (Integer i = 0; i < Form.RowCount(); ++i) {
            indexes.push_back(Form.RowRecord(i).MarkerIndex);
        }
        return indexes;
    }
    static QStringList Captions(const TMarkerListForm &Form)
    {
        QStringList captions;
        for (Integer i = 0; i < Form.RowCount(); ++i) {
            captions << Form.List->Items()->Item(i)->Caption();
        }
        return captions;
    }
    // Clears the old selection first, so that exactly the given rows are selected whatever an
    // earlier step or case left behind.
    static void Select(TMarkerListForm &Form, std::initializer_list<Integer> Rows)
    {
        Form.List->ClearSelection();
        for (Integer row : Rows) {
            Form.List->Items()->Item(row)->SetSelected(true);
        }
    }
    /// The calls that read or move markers and the selection, in order.
    QStringList EditorCalls() const
    {
        // The filters are partial names: "Position.Set" takes in SetCursor and SetSelectionMode
        // alike, but leaves out reads such as Position.SamplesToMilliseconds, which would clutter
        // the expected sequences.
        return Log.Texts({u"Markers."_s, u"Position.Set"_s, u"Editor.SaveAs"_s});
    }

    // The order of these members matters, as they are built from top to bottom: the settings are
    // copied before a window exists, the editor needs the log, the host needs the editor, the
    // windows need the host and the commands need both windows. They are destroyed in reverse, so
    // none outlives what it refers to.
    TGlobalVars SavedVars = GlobalVars;
    testing_support::TRecordingMessageBoxService Boxes;
    TFakeCallLog Log;
    TFakeAudioEditor Editor;
    TMarkerTestHost Host;
    TOwnedPtr<TBookmarkForm> Bookmarks;
    TOwnedPtr<TRegionForm> Regions;
    TMarkerCommands Commands;
};

TEST_F(MarkerLists, DeletingAMarkerRenumbersBothListsAndTheRegionStillSelectsItsStretch)
{
    AddBookmark(u"one"_s, 1);
    AddBookmark(u"two"_s, 2);
    AddBookmark(u"three"_s, 3);
    AddRegion(u"chorus"_s, 4);
    // Row 1 is the second row, "two", with marker 2. Removing it moves marker 3 to 2 in the same
    // list and marker 4 to 3 in the other window, which took no part in the deletion.
    Select(*Bookmarks, {1});
    Boxes.Answer(IDYES);
    Bookmarks->ActionDeleteExecute(nullptr);

    EXPECT_EQ(Boxes.Last().Text, u"Delete the selected bookmark(s)?"_s);
    EXPECT_EQ(Boxes.Last().Flags, MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(EditorCalls(),
              QStringList({u"Markers.SetCurrentIndex(2)"_s, u"Markers.DeleteCurrent()"_s}));
    EXPECT_EQ(Captions(*Bookmarks), QStringList({u"one"_s, u"three"_s}));
    EXPECT_EQ(Indexes(*Bookmarks), (std::vector<Integer>{1, 2}));
    EXPECT_EQ(Indexes(*Regions), (std::vector<Integer>{3}));
    // The hidden index texts follow the records.
    EXPECT_EQ(Bookmarks->List->Items()->Item(1)->SubItems()->Strings(1), u"2"_s);
    // A region row has one text more than a bookmark row, the file name between the times and the
    // index, so its index text is at 2 and not at 1.
    EXPECT_EQ(Regions->List->Items()->Item(0)->SubItems()->Strings(2), u"3"_s);

    Log.Clear();
    Log.SetResult(u"Markers.GetStart"_s, 1000);
    Log.SetResult(u"Markers.GetLength"_s, 500);
    Select(*Regions, {0});
    Regions->ActionSelectExecute(nullptr);
    // The region is now addressed as marker 3, no longer 4. Its end is start plus length, 1000 +
    // 500 = 1500. The cursor is placed in mode 0 first, and the selection's two ends are set after
    // the switch to mode 1.
    EXPECT_EQ(EditorCalls(),
              QStringList({u"Markers.SetCurrentIndex(3)"_s,
                           u"Markers.GetStart()"_s,
                           u"Markers.GetLength()"_s,
                           u"Position.SetSelectionMode(0)"_s,
                           u"Position.SetCursor(1000)"_s,
                           u"Position.SetSelectionMode(1)"_s,
                           u"Position.SetSelectionStart(1000)"_s,
                           u"Position.SetSelectionEnd(1500)"_s}));
}

// Rows 0 and 2 hold markers 1 and 3. With 3 deleted first, marker 1 keeps its number. The other
// way round, deleting 1 would turn 3 into 2 and the second call would hit the wrong marker. The
// survivors 2 and 4 end up as 1 and 2.
TEST_F(MarkerLists, AMultiDeleteRemovesTheLastSelectedRowFirstAndOnlyOnYes)
{
    struct TCase
    {
        Integer Answer;
        QStringList Calls;
        std::vector<Integer> Left;
    };
    const TCase cases[] = {
        {IDYES,
         {u"Markers.SetCurrentIndex(3)"_s,
          u"Markers.DeleteCurrent()"_s,
          u"Markers.SetCurrentIndex(1)"_s,
          u"Markers.DeleteCurrent()"_s},
         {1, 2}},
        {IDNO, {}, {1, 2, 3, 4}},
        {IDCANCEL, {}, {1, 2, 3, 4}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Answer);
        // The cases share one window, and a refused delete leaves its rows in place, so rows and
        // log are reset for each case.
        Regions->ClearRows();
        Log.Clear();
        for (Integer i = 1; i <= 4; ++i) {
            AddRegion(u"r%1"_s.arg(i), i);
        }
        Select(*Regions, {0, 2});
        Boxes.Answer(c.Answer);
        Regions->ActionDeleteExecute(nullptr);
        EXPECT_EQ(Boxes.Last().Text, u"Delete the selected region(s)?"_s);
        EXPECT_EQ(EditorCalls(), c.Calls);
        EXPECT_EQ(Indexes(*Regions), c.Left);
    }
}

TEST_F(MarkerLists, ExportWritesEachSelectedRegionUnderItsSanitizedNameInTheChosenFormat)
{
    struct TCase
    {
        // Format is the position in the dialog's list and Code the number SaveAs must get. The two
        // are not in step: position 2 goes with code 6 and position 3 with code 11, so one cannot
        // be computed from the other by a fixed offset.
        Integer Format;
        QString Extension;
        Integer Code;
    };
    const TCase cases[]
        = {{0, u".wav"_s, 1}, {1, u".mp3"_s, 2}, {2, u".ogg"_s, 6}, {3, u".wma"_s, 11}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Format);
        Regions->ClearRows();
        Log.Clear();
        Host.Requests.clear();
        AddRegion(u"a:b/c?d"_s, 1);
        AddRegion(u"other"_s, 2);
        // Just the first of two regions is selected, so a single SaveAs also shows that "other"
        // was left out.
        Select(*Regions, {0});
        Host.Answer = [&](TCustomForm &Form) {
            auto &dialog = dynamic_cast<TExportRegionForm &>(Form);
            dialog.EditFolder->SetText(u"/out"_s);
            dialog.ComboBoxFormat->SetItemIndex(c.Format);
            return mrOk;
        };
        Regions->ActionExportExecute(nullptr);

        EXPECT_EQ(GlobalVars.ExportFolder, u"/out"_s);
        EXPECT_EQ(GlobalVars.ExportFormat, c.Format);
        // Each of the characters ':', '/' and '?' in "a:b/c?d" becomes one underscore, which gives
        // a_b_c_d. Replacing the slash matters most, as it would otherwise name a subfolder.
        EXPECT_EQ(Log.Texts({u"Editor.SaveAs"_s}),
                  QStringList(
                      u"Editor.SaveAs(\"/out/a_b_c_d%1\", -1, %2)"_s.arg(c.Extension).arg(c.Code)));
        // SetupOutputFormat gets the position in the list, not the code that SaveAs gets.
        EXPECT_EQ(Host.Requests.filter(u"Setup"_s),
                  QStringList(u"SetupOutputFormat(%1)"_s.arg(c.Format)));
        // Writing a copy of the selection changes nothing in the document.
        for (const TFakeCall &call : Log.Calls()) {
            if (call.Name.startsWith(u"Editor."_s)) {
                EXPECT_TRUE(call.Name == u"Editor.SaveAs"_s || call.Name == u"Editor.GetMarkers"_s
                            || call.Name == u"Editor.GetPosition"_s)
                    << call.Text().toStdString();
            }
        }
        EXPECT_TRUE(Regions->List->Enabled());
    }
}

TEST_F(MarkerLists, TheExportFolderIsKeptAbsoluteAndClean)
{
    AddRegion(u"take"_s, 1);
    Select(*Regions, {0});
    Host.Answer = [&](TCustomForm &Form) {
        // The typed path is relative and holds a dot, a step back and a doubled slash. "old/.."
        // cancels out, so out/new under the current directory remains, both in the stored setting
        // and in the exported file's path.
        dynamic_cast<TExportRegionForm &>(Form).EditFolder->SetText(u"out/./old/..//new"_s);
        return mrOk;
    };
    Regions->ActionExportExecute(nullptr);
    const QString folder = QDir::currentPath() + u"/out/new"_s;
    EXPECT_EQ(GlobalVars.ExportFolder, folder);
    EXPECT_EQ(Log.Texts({u"Editor.SaveAs"_s}),
              QStringList(u"Editor.SaveAs(\"%1/take.wav\", -1, 1)"_s.arg(folder)));
}

// The export offers a folder it can write into: on a fresh account, whose music folder does not
// exist yet, the music folder is made; a stored folder is offered while it exists. The field
// cannot be typed into and looks it.
TEST_F(MarkerLists, TheExportOffersAFolderThatExistsInAReadOnlyField)
{
    QTemporaryDir home;
    const QString music = QDir(home.path()).filePath(u"Music"_s);
    const QByteArray savedMusic = qgetenv("XDG_MUSIC_DIR");
    // The music folder is moved into the temporary directory, so that making and removing it below
    // does not touch the account's own folder. The old value is put back at the end of the test.
    qputenv("XDG_MUSIC_DIR", QFile::encodeName(music));
    AddRegion(u"take"_s, 1);
    Select(*Regions, {0});
    const struct
    {
        QString Stored;
        QString Offered;
    } cases[] = {
        {music, music},
        {QDir(home.path()).filePath(u"gone"_s), music},
        {QString(), music},
        {home.path(), home.path()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Stored.toStdString());
        // An earlier case may have made the folder. Removing it before each case lets the last
        // check tell whether this case made it.
        QDir(music).removeRecursively();
        GlobalVars.ExportFolder = c.Stored;
        QString offered;
        Host.Answer = [&](TCustomForm &Form) {
            auto &dialog = dynamic_cast<TExportRegionForm &>(Form);
            offered = dialog.EditFolder->Text();
            EXPECT_TRUE(dialog.EditFolder->ReadOnly());
            EXPECT_EQ(dialog.EditFolder->Color(), clBtnFace);
            // The dialog is cancelled, yet the checks below still find the folder: it is made for
            // the offer, before the dialog is answered, and not by the export.
            return mrCancel;
        };
        Regions->ActionExportExecute(nullptr);
        EXPECT_EQ(offered, c.Offered);
        EXPECT_TRUE(QFileInfo(offered).isDir());
        // Nothing is made while the stored folder is there.
        EXPECT_EQ(QFileInfo::exists(music), c.Offered == music);
    }
    qputenv("XDG_MUSIC_DIR", savedMusic);
}

// The export dialog opens on its format list, not on the folder field it cannot type into:
// Return there answers OK, and the keyboard passes the folder field by.
TEST_F(MarkerLists, TheExportDialogOpensOnItsFormatListAndTheKeysPassTheFolderBy)
{
    AddRegion(u"take"_s, 1);
    Select(*Regions, {0});
    GlobalVars.ExportFolder = QDir::tempPath();
    bool answered = false;
    Host.Answer = [&](TCustomForm &Form) {
        auto &dialog = dynamic_cast<TExportRegionForm &>(Form);
        // The handler runs in place of the modal loop, so it has to show the window itself before
        // focus and keys can be tested, and hide it again before it returns.
        dialog.Show();
        EXPECT_TRUE(dialog.ComboBoxFormat->Focused());
        for (int i = 0; i < 8; ++i) {
            // The two flags ask for the next control forwards and for tab stops to be respected,
            // as the Tab key does. Eight steps are taken, and the folder field must not get the
            // focus in any of them.
            dialog.SelectNext(dialog.ActiveControl(), true, true);
            EXPECT_FALSE(dialog.EditFolder->Focused()) << i;
        }
        dialog.ComboBoxFormat->SetFocus();
        EXPECT_TRUE(SimulateKeyPress(dialog.ComboBoxFormat->Handle(), VK_RETURN));
        // The result is read here because the handler then returns mrCancel, so that nothing is
        // exported. As answered starts out false, the test also fails if the dialog never opens.
        answered = dialog.ModalResult() == mrOk;
        dialog.Hide();
        return mrCancel;
    };
    Regions->ActionExportExecute(nullptr);
    EXPECT_TRUE(answered);
}

TEST_F(MarkerLists, NamesThatComeOutTheSameInOneExportGetFilesOfTheirOwn)
{
    AddRegion(u"take:1"_s, 1);
    AddRegion(u"take/1"_s, 2);
    AddRegion(u"take?1"_s, 3);
    Regions->List->SelectAll();
    // Holds the names already given out, so one object has to serve the whole export. All three
    // regions come out as "take_1": row 2 is written first and gets the plain name, then row 1
    // gets (1) and row 0 gets (2).
    TRegionExportNames names;
    for (Integer row = 2; row >= 0; --row) {
        Regions->ExportRegionToFile(Regions->List->Items()->Item(row), 0, u"/out/"_s, names);
    }
    EXPECT_EQ(Log.Texts({u"Editor.SaveAs"_s}),
              QStringList({u"Editor.SaveAs(\"/out/take_1.wav\", -1, 1)"_s,
                           u"Editor.SaveAs(\"/out/take_1(1).wav\", -1, 1)"_s,
                           u"Editor.SaveAs(\"/out/take_1(2).wav\", -1, 1)"_s}));

    // An index that names no format selects the region and writes nothing.
    Log.Clear();
    // Valid format indexes run from 0 to 3, so 4 is the first one past the end.
    Regions->ExportRegionToFile(Regions->List->Items()->Item(0), 4, u"/out/"_s, names);
    EXPECT_TRUE(Log.Texts({u"Editor.SaveAs"_s}).isEmpty());
    EXPECT_FALSE(Log.Texts({u"Position.SetSelectionEnd"_s}).isEmpty());
}

TEST_F(MarkerLists, AFailedExportEndsTheCommandAndEnablesTheListAgain)
{
    AddRegion(u"a"_s, 1);
    AddRegion(u"b"_s, 2);
    Regions->List->SelectAll();
    // Both regions are selected, but the first SaveAs fails. The error must reach the caller as
    // EAudioError, the second region must not be tried, and the list, which could otherwise stay
    // disabled, must be usable again.
    Log.Fail(u"Editor.SaveAs"_s, audio_result::Fail, u"disk full"_s);
    Host.Answer = [](TCustomForm &) { return mrOk; };
    EXPECT_THROW(Regions->ActionExportExecute(nullptr), EAudioError);
    EXPECT_EQ(Log.Texts({u"Editor.SaveAs"_s}).size(), 1);
    EXPECT_TRUE(Regions->List->Enabled());
}

TEST_F(MarkerLists, ColumnClicksCycleAscendingDescendingAscendingWithEmptyTextsAfterOthers)
{
    AddRegion(u"beta"_s, 1, u"0:00:02.000-0:00:03.000"_s);
    AddRegion(u"Alpha"_s, 2, QString());
    AddRegion(u"gamma"_s, 3, u"0:00:01.000-0:00:02.000"_s);
    struct TCase
    {
        Integer Column;
        QStringList Order;
    };
    // The clicks build on each other, so their order matters. Descending is the full mirror of
    // ascending, which puts the row with an empty time first. The fourth click moves to another
    // column right after an ascending sort and is ascending again: a new column starts afresh
    // instead of flipping the last direction.
    const TCase clicks[] = {
        {1, {u"gamma"_s, u"beta"_s, u"Alpha"_s}},
        {1, {u"Alpha"_s, u"beta"_s, u"gamma"_s}},
        {1, {u"gamma"_s, u"beta"_s, u"Alpha"_s}},
        {0, {u"Alpha"_s, u"beta"_s, u"gamma"_s}},
        {0, {u"gamma"_s, u"beta"_s, u"Alpha"_s}},
        // A column past the row's texts compares empty texts: the order stays.
        {2, {u"gamma"_s, u"beta"_s, u"Alpha"_s}},
    };
    for (const TCase &click : clicks) {
        Regions->ListColumnClick(nullptr, Regions->List->Columns()->Items(click.Column));
        EXPECT_EQ(Captions(*Regions), click.Order) << click.Column;
    }
}

TEST_F(MarkerLists, TheNamePromptRefusesABlankNameAndKeepsTheTypedOne)
{
    struct TCase
    {
        QString Typed;
        bool Accepted;
    };
    const TCase cases[] = {{QString(), false}, {u"   "_s, false}, {u" Verse 2 "_s, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        TOwnedPtr<TAddRegionOrBookmarkForm> dialog(new TAddRegionOrBookmarkForm(nullptr));
        // The count before the click is kept because Boxes goes on collecting through all cases. A
        // refusal must add exactly one box and an accepted name none.
        const size_t boxes = Boxes.Calls().size();
        dialog->EditName->SetText(c.Typed);
        dialog->ButtonOKClick(nullptr);
        // mrNone is the result that keeps a modal dialog open, so a refused name gives the user
        // another try.
        EXPECT_EQ(dialog->ModalResult(), c.Accepted ? mrOk : mrNone);
        EXPECT_EQ(Boxes.Calls().size(), boxes + (c.Accepted ? 0 : 1));
        if (c.Accepted) {
            // The name is returned with its outer spaces. Spaces alone count as blank, but a name
            // that passes is not trimmed.
            EXPECT_EQ(dialog->Name(), c.Typed);
        } else {
            EXPECT_EQ(Boxes.Last().Text, u"You must enter a name. Please try again."_s);
            EXPECT_EQ(Boxes.Last().Flags, MB_OK | MB_ICONERROR);
            EXPECT_TRUE(dialog->EditName->Text().isEmpty());
        }
    }
}

TEST_F(MarkerLists, SetBookmarkAndAddRegionNameTheMarkerAtTheSelectionAndListIt)
{
    struct TCase
    {
        // A pointer to the command, so that one loop can run both. The list is held through the
        // common base class for the same reason.
        void (TMarkerCommands::*Command)();
        QString Prompt;
        QString Suggested;
        QString Added;
        TMarkerListForm *List;
        QString SubItems;
        /// The times the editor converts for the suggested name (and again for the row).
        QList<Integer> Times;
    };
    // A bookmark is added with length 0, a region with end minus start: 88200 - 44100 = 44100. The
    // expected row texts are joined by bars and end with the marker index, 7.
    const TCase cases[] = {
        {&TMarkerCommands::SetBookmark,
         u"Enter Bookmark Name"_s,
         u"song.wav@0:00:01.000"_s,
         u"Markers.Add(44100, 0, \"Intro\", \"Bookmark\", 0, 0, 0, 0, 0)"_s,
         Bookmarks.get(),
         u"0:00:01.000|7"_s,
         {1000}},
        {&TMarkerCommands::AddRegion,
         u"Enter Region Name"_s,
         u"song.wav@0:00:01.000-0:00:02.000"_s,
         u"Markers.Add(44100, 44100, \"Intro\", \"Region\", 0, 0, 0, 0, 0)"_s,
         Regions.get(),
         u"0:00:01.000-0:00:02.000|song.wav|7"_s,
         {1000, 2000}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Prompt.toStdString());
        for (const bool accept : {false, true}) {
            Log.Clear();
            // The window lives through all runs. It is emptied and hidden each time, so that the
            // row and the visibility checked below come from this run.
            c.List->ClearRows();
            c.List->Hide();
            Log.SetResult(u"Position.GetSelectionStart"_s, 44100);
            Log.SetResult(u"Position.GetSelectionEnd"_s, 88200);
            // The times are converted once for the suggested name and once more for the new row,
            // so a cancelled prompt needs one round and an accepted one two. For a region that
            // queues 1000, 2000, 1000, 2000; the results are handed out in order.
            for (Integer pass = 0; pass < (accept ? 2 : 1); ++pass) {
                for (Integer ms : c.Times) {
                    Log.QueueResult(u"Position.SamplesToMilliseconds"_s, ms);
                }
            }
            Log.SetResult(u"Markers.GetCount"_s, 7);
            Log.SetResult(u"Markers.GetCurrentIndex"_s, 7);
            Log.SetResult(u"Markers.GetStart"_s, 44100);
            Log.SetResult(u"Markers.GetLength"_s, 44100);
            Log.SetResult(u"Markers.GetName"_s, u"Intro"_s);
            QString caption;
            QString suggested;
            Host.Answer = [&](TCustomForm &Form) {
                auto &dialog = dynamic_cast<TAddRegionOrBookmarkForm &>(Form);
                caption = dialog.Caption();
                suggested = dialog.EditName->Text();
                dialog.EditName->SetText(u"Intro"_s);
                return accept ? mrOk : mrCancel;
            };
            (Commands.*c.Command)();
            EXPECT_EQ(caption, c.Prompt);
            EXPECT_EQ(suggested, c.Suggested);
            EXPECT_EQ(Host.Requests.first(), u"StopTransport"_s);
            // Cancelled or not, the list shows.
            EXPECT_TRUE(c.List->Visible());
            EXPECT_EQ(Log.Texts({u"Markers.Add"_s}), accept ? QStringList(c.Added) : QStringList());
            ASSERT_EQ(c.List->RowCount(), accept ? 1 : 0);
            if (accept) {
                // After adding, the row is filled from the marker read back from the editor, so
                // marker 7 has to be made current first.
                EXPECT_EQ(Log.Texts({u"Markers.SetCurrentIndex"_s}),
                          QStringList(u"Markers.SetCurrentIndex(7)"_s));
                const TListItem *row = c.List->List->Items()->Item(0);
                EXPECT_EQ(row->Caption(), u"Intro"_s);
                // Text() ends each string with a line break. Trimming drops the last one, and the
                // others become the bars used in the table.
                EXPECT_EQ(row->SubItems()->Text().trimmed().replace(u"\r\n"_s, u"|"_s), c.SubItems);
            }
        }
    }
}

TEST_F(MarkerLists, SelectToBookmarkOffersTheOtherBookmarksAndSelectsBetweenTheTwo)
{
    AddBookmark(u"a"_s, 1);
    AddBookmark(u"b"_s, 2);
    AddBookmark(u"c"_s, 3);
    Select(*Bookmarks, {1});
    QStringList offered;
    // Starts at -1, the value for no selection, so the 0 expected below can only have come from
    // the dialog.
    Integer preselected = -1;
    Host.Answer = [&](TCustomForm &Form) {
        auto &dialog = dynamic_cast<TSelectToBookmarkForm &>(Form);
        for (Integer i = 0; i < dialog.ComboBoxBookmark->Items()->Count(); ++i) {
            offered << dialog.ComboBoxBookmark->Items()->Strings(i);
        }
        preselected = dialog.ComboBoxBookmark->ItemIndex();
        // Position 1 counts within the offered names "a" and "c", so it means "c" with marker 3,
        // not row 1 of the window, which is the selected "b".
        dialog.ComboBoxBookmark->SetItemIndex(1);
        return mrOk;
    };
    // The selected bookmark lies behind the chosen one: the selection still runs forward.
    Log.QueueResult(u"Markers.GetStart"_s, 5000);
    // The starts are read in this order: 5000 for the selected "b", then 1000 for the chosen "c".
    // The cursor goes to 5000, while the selection's ends are swapped into 1000 to 5000.
    Log.QueueResult(u"Markers.GetStart"_s, 1000);
    Bookmarks->ActionSelectToBookmarkExecute(nullptr);
    EXPECT_EQ(offered, QStringList({u"a"_s, u"c"_s}));
    EXPECT_EQ(preselected, 0);
    EXPECT_EQ(EditorCalls(),
              QStringList({u"Markers.SetCurrentIndex(2)"_s,
                           u"Markers.GetStart()"_s,
                           u"Markers.SetCurrentIndex(3)"_s,
                           u"Markers.GetStart()"_s,
                           u"Position.SetSelectionMode(0)"_s,
                           u"Position.SetCursor(5000)"_s,
                           u"Position.SetSelectionMode(1)"_s,
                           u"Position.SetSelectionStart(1000)"_s,
                           u"Position.SetSelectionEnd(5000)"_s}));

    // With a single bookmark there is nothing to choose and OK does nothing.
    Bookmarks->ClearRows();
    AddBookmark(u"alone"_s, 1);
    Select(*Bookmarks, {0});
    Log.Clear();
    Host.Answer = [](TCustomForm &) { return mrOk; };
    Bookmarks->ActionSelectToBookmarkExecute(nullptr);
    EXPECT_TRUE(EditorCalls().isEmpty());
}

TEST_F(MarkerLists, GoingToABookmarkOrARegionPlaysOnlyWhenTheSettingsAskForIt)
{
    AddBookmark(u"a"_s, 2);
    AddRegion(u"r"_s, 1);
    Select(*Bookmarks, {0});
    Select(*Regions, {0});
    for (const bool play : {false, true}) {
        GlobalVars.OP_PlayAfterBookmark = play;
        GlobalVars.OP_PlayAfterRegion = play;
        Host.Requests.clear();
        Log.Clear();
        Log.SetResult(u"Markers.GetStart"_s, 300);
        Bookmarks->ListViewBookmarkListDblClick(nullptr);
        // Going to a bookmark places the cursor and stops there: unlike for a region, there is no
        // switch to mode 1 and no selection end.
        EXPECT_EQ(EditorCalls(),
                  QStringList({u"Markers.SetCurrentIndex(2)"_s,
                               u"Markers.GetStart()"_s,
                               u"Position.SetSelectionMode(0)"_s,
                               u"Position.SetCursor(300)"_s}));
        Regions->ListViewRegionListDblClick(nullptr);
        // The bookmark's requests come first, then the region's. The main window is focused in
        // either case; Play follows only with the setting on.
        const QStringList expected
            = play ? QStringList({u"Focus"_s, u"Play"_s, u"Focus"_s, u"Play"_s})
                   : QStringList({u"Focus"_s, u"Focus"_s});
        EXPECT_EQ(Host.Requests, expected);
    }
    // Save and Copy To New select the region without playing it, then run the main window's
    // command.
    Host.Requests.clear();
    // The loop ended with both play settings on, so the absence of Play below shows that these two
    // commands ignore the setting.
    Regions->ActionSaveExecute(nullptr);
    Regions->ActionCopyToNewExecute(nullptr);
    EXPECT_EQ(Host.Requests,
              QStringList({u"Focus"_s, u"SaveSelection"_s, u"Focus"_s, u"CopyToNew"_s}));
}

TEST_F(MarkerLists, RenameChangesOnlyTheRowAndTheKeysReachTheirCommands)
{
    AddRegion(u"old"_s, 1);
    AddRegion(u"other"_s, 2);
    Select(*Regions, {0});
    Host.Answer = [](TCustomForm &Form) {
        auto &dialog = dynamic_cast<TAddRegionOrBookmarkForm &>(Form);
        EXPECT_EQ(dialog.Caption(), u"Enter Region Name"_s);
        EXPECT_EQ(dialog.EditName->Text(), u"old"_s);
        dialog.EditName->SetText(u"new"_s);
        return mrOk;
    };
    // IsShortCut runs the command at once and returns true when the key was taken, so the prompt
    // has been answered and the row renamed by the next line.
    EXPECT_TRUE(Regions->IsShortCut(ShortCut(VK_F2, {})));
    EXPECT_EQ(Captions(*Regions), QStringList({u"new"_s, u"other"_s}));
    EXPECT_EQ(Regions->RowRecord(0).Name, u"new"_s);
    // The new name goes to the row and its record. The editor's marker is not touched, so no
    // marker call is logged.
    EXPECT_TRUE(Log.Texts({u"Markers."_s}).isEmpty());

    EXPECT_TRUE(Regions->IsShortCut(ShortCut(Word('A'), {ssCtrl})));
    EXPECT_EQ(Regions->List->SelCount(), 2);
    // The delete is refused, which keeps both rows for the checks that follow.
    Boxes.Answer(IDNO);
    EXPECT_TRUE(Regions->IsShortCut(ShortCut(VK_DELETE, {})));
    EXPECT_EQ(Boxes.Last().Text, u"Delete the selected region(s)?"_s);

    // Without a selected row the row commands are off; Select All needs rows.
    Regions->List->ClearSelection();
    // Enabled states are worked out when the actions are updated, so this has to be called by hand
    // after each change to the rows or the selection.
    Regions->Actions->UpdateActions();
    EXPECT_FALSE(Regions->ActionRename->Enabled());
    EXPECT_FALSE(Regions->ActionExport->Enabled());
    EXPECT_TRUE(Regions->ActionSelectAll->Enabled());
    Regions->ClearRows();
    Regions->Actions->UpdateActions();
    EXPECT_FALSE(Regions->ActionSelectAll->Enabled());
    EXPECT_TRUE(Regions->ActionHelp->Enabled());
}

TEST_F(MarkerLists, AListWindowOpensAtItsStoredBoundsAndStoresThemWhenClosed)
{
    GlobalVars.BookmarkFormLeft = 40;
    GlobalVars.BookmarkFormTop = 50;
    GlobalVars.BookmarkFormWidth = 400;
    GlobalVars.BookmarkFormHeight = 180;
    Commands.OpenBookmarkList();
    EXPECT_TRUE(Bookmarks->Visible());
    EXPECT_EQ(Bookmarks->BoundsRect(), Bounds(40, 50, 400, 180));
    EXPECT_EQ(Bookmarks->FormStyle(), fsStayOnTop);

    // All four values differ from those the window opened with, so the checks after closing cannot
    // pass on the old settings.
    Bookmarks->SetBounds(60, 70, 420, 190);
    Bookmarks->Close();
    EXPECT_FALSE(Bookmarks->Visible());
    EXPECT_EQ(GlobalVars.BookmarkFormLeft, 60);
    EXPECT_EQ(GlobalVars.BookmarkFormTop, 70);
    EXPECT_EQ(GlobalVars.BookmarkFormWidth, 420);
    EXPECT_EQ(GlobalVars.BookmarkFormHeight, 190);
    // The region list keeps its own bounds.
    EXPECT_NE(GlobalVars.RegionFormLeft, 60);
}

} // namespace
