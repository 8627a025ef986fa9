// The document, edit and selection commands through the real main window and engine: a WAV
// opened by the Open command, edited, saved under a new name and checked with ffprobe.

#include "app/documents/selection_commands.h"
#include "app/main_form/marker_windows.h"
#include "app/main_form/recording_concerns.h"
#include "app/markers/marker_name_form.h"
#include "app/markers/marker_rows.h"
#include "app/shared/program_services.h"
#include "audio_engine/fakes/capture_output.h"
#include "audio_io/documents/edit_tags_form.h"
#include "audio_io/documents/new_file_form.h"
#include "audio_io/documents/options_form.h"
#include "cd/fakes/fake_cd_machine.h"
#include "cd/forms/load_cd_form.h"
#include "main_form_fixture.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/win/message_box_flags.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/fake_drive_table.h"
#include "testing/support/scripted_file_dialogs.h"
#include "ui/bars/recent/recent_files_item.h"
#include "vendor_audio/audio_editor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

double ProbedSeconds(const QString &Path)
{
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"),
                 QStringLiteral("error"),
                 QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"),
                 QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"),
                 Path});
    probe.waitForFinished(60000);
    return QString::fromUtf8(probe.readAllStandardOutput()).trimmed().toDouble();
}

} // namespace

TEST_F(MainFormTest, OpenCutPasteUndoAndSaveAsThroughTheWindowsCommands)
{
    const QString source
        = apptest::WriteToneWav(Folder.filePath(QStringLiteral("tone.wav")), 44100, 2, 3 * 44100);
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    markers.Bookmarks().AddBookmark(TBookmark());
    markers.Regions().AddRegion(TRegion());
    testing_support::TScriptedFileDialogService files;
    TScriptedModalDialogs dialogs;

    files.Choose(source);
    ASSERT_TRUE(Form->RunCommand(u"ActionOpenFile"));
    ASSERT_EQ(Form->DocumentFileName, source);
    EXPECT_EQ(markers.Bookmarks().RowCount(), 0); // another document's markers are gone
    EXPECT_EQ(markers.Regions().RowCount(), 0);
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    ASSERT_EQ(position.GetLength(), 3 * 44100);

    TSelectionCommands::WriteSelection(position, 0, 44100);
    ASSERT_TRUE(Enabled(u"ActionCut"));
    Form->RunCommand(u"ActionCut");
    EXPECT_EQ(position.GetLength(), 2 * 44100);
    position.SetSelectionMode(WordFalse);
    position.SetCursor(position.GetLength());
    ASSERT_TRUE(Enabled(u"ActionPaste"));
    Form->RunCommand(u"ActionPaste");
    EXPECT_EQ(position.GetLength(), 3 * 44100);
    Form->RunCommand(u"ActionUndo");
    EXPECT_EQ(position.GetLength(), 2 * 44100);
    EXPECT_TRUE(Form->IsModified());

    const QString saved = Folder.filePath(QStringLiteral("edited.wav"));
    files.Choose(saved);
    dialogs.Then([](TCustomForm &) { return mrOk; }); // the WAV format dialog
    Form->RunCommand(u"ActionSaveAs");
    EXPECT_FALSE(Form->IsModified());
    EXPECT_EQ(Form->DocumentFileName, saved);
    EXPECT_EQ(Form->qxBarMRUFiles->Items()->Strings(0), saved);
    ASSERT_TRUE(QFileInfo::exists(saved));
    EXPECT_NEAR(ProbedSeconds(saved), 2.0, 0.01);
    EXPECT_NEAR(ProbedSeconds(source), 3.0, 0.01); // the source is untouched
    EXPECT_EQ(Form->Caption(), saved + QStringLiteral(" - Quillon"));

    ASSERT_TRUE(Form->RunCommand(u"ActionCloseFile"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Quillon"));
}

// Edit > Save Select Region As and Copy To New stop what plays and write the selection alone to
// the chosen file; the document keeps its own name and its modified mark.
TEST_F(MainFormTest, SaveSelectRegionAsAndCopyToNewWriteTheSelectionAlone)
{
    TCaptureOutput device;
    const TCaptureOutputScope connections(device);
    const QString source = OpenTone(3 * 44100);
    testing_support::TScriptedFileDialogService files;
    TScriptedModalDialogs dialogs;
    IAudioEditor2Position &position = Form->Editor().GetPosition();
    Form->SetModified(true);
    for (const char16_t *command : {u"ActionSaveSelect", u"ActionCopyToNew"}) {
        const QString name = QString::fromUtf16(command);
        const QString target = Folder.filePath(name + QStringLiteral(".wav"));
        TSelectionCommands::WriteSelection(position, 44100, 2 * 44100);
        ASSERT_TRUE(Enabled(command)) << name.toStdString();
        Form->Editor().Play(1);
        ASSERT_TRUE(device.Running()) << name.toStdString();
        files.Choose(target);
        dialogs.Then([](TCustomForm &) { return mrOk; }); // the WAV format dialog
        ASSERT_TRUE(Form->RunCommand(command)) << name.toStdString();
        EXPECT_EQ(Form->Editor().GetPlayState(), PlayStateIdle) << name.toStdString();
        ASSERT_TRUE(QFileInfo::exists(target)) << name.toStdString();
        EXPECT_NEAR(ProbedSeconds(target), 1.0, 0.01) << name.toStdString();
        EXPECT_EQ(position.GetLength(), 3 * 44100) << name.toStdString();
        EXPECT_EQ(Form->DocumentFileName, source) << name.toStdString();
        EXPECT_TRUE(Form->IsModified()) << name.toStdString();
    }
}

// File > Options: OK stores what the dialog shows, Cancel stores nothing, and the dialog's
// Delete button, answered Yes, empties the window's recent files and their file.
TEST_F(MainFormTest, TheOptionsCommandStoresOnOkOnlyAndItsDeleteButtonClearsTheRecentFiles)
{
    TScriptedModalDialogs dialogs;
    const auto playAfterEdit = [&dialogs](bool Checked, TModalResult Result) {
        dialogs.Then([Checked, Result](TCustomForm &f) {
            static_cast<TOptionsForm &>(f).CheckBoxPlayAfterEdit->SetChecked(Checked);
            return Result;
        });
    };
    GlobalVars.OP_PlayAfterEdit = false;
    playAfterEdit(true, mrOk);
    ASSERT_TRUE(Form->RunCommand(u"ActionOptions"));
    EXPECT_TRUE(GlobalVars.OP_PlayAfterEdit);
    playAfterEdit(false, mrCancel);
    ASSERT_TRUE(Form->RunCommand(u"ActionOptions"));
    EXPECT_TRUE(GlobalVars.OP_PlayAfterEdit);
    EXPECT_EQ(dialogs.Shown().size(), 2u);

    const QString recent = Folder.filePath(QStringLiteral("recent.wav"));
    Form->qxBarMRUFiles->AddItem(recent);
    Form->qxBarMRUFiles->Items()->SaveToFile(Form->RecentFilesFileName());
    Boxes.Answer(IDYES);
    dialogs.Then([](TCustomForm &f) {
        static_cast<TOptionsForm &>(f).ButtonDeleteRecent->Click();
        return mrCancel;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionOptions"));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Form->qxBarMRUFiles->Items()->Count(), 0);
    QFile list(Form->RecentFilesFileName());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_FALSE(list.readAll().contains(recent.toUtf8()));
}

// A WAV file broken off after a third of its samples: the Open command opens what it holds and
// then tells how much is missing; the file and its folder stay as they were, and the document is
// not modified.
TEST_F(MainFormTest, AFileCutShortOpensWhatItHoldsAndSaysHowMuchIsMissing)
{
    const QString source
        = apptest::WriteToneWav(Folder.filePath(QStringLiteral("broken.wav")), 44100, 2, 3 * 44100);
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray held = file.read(44 + 4 * 44100 + 2); // half a frame past the first second
    file.resize(held.size());
    file.close();
    const QStringList folder = QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    testing_support::TScriptedFileDialogService files;

    files.Choose(source);
    ASSERT_TRUE(Form->RunCommand(u"ActionOpenFile"));
    EXPECT_TRUE(Form->DocumentOpen);
    EXPECT_EQ(Form->DocumentFileName, source);
    EXPECT_EQ(Form->Editor().GetPosition().GetLength(), 44100);
    EXPECT_FALSE(Form->IsModified());
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("The file \"%1\" is cut short: 0:00:02.000 (88200 samples) of the "
                             "length its header declares are missing.\r\n\r\nWhat it holds, "
                             "0:00:01.000, has been opened.")
                  .arg(source));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONWARNING));
    QFile after(source);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), held);
    EXPECT_EQ(QDir(Folder.path()).entryList(QDir::AllEntries | QDir::Hidden), folder);
}

TEST_F(MainFormTest, ARecentFileClickOpensItsEntryOrForgetsAMissingOne)
{
    const QString present
        = apptest::WriteToneWav(Folder.filePath(QStringLiteral("present.wav")), 44100, 1, 4410);
    const QString missing = Folder.filePath(QStringLiteral("missing.wav"));
    Form->qxBarMRUFiles->AddItem(present);
    Form->qxBarMRUFiles->AddItem(missing); // first

    Form->qxBarMRUFiles->SetItemIndex(0);
    Form->qxBarMRUFiles->RunClick();
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Calls()[0].Text, missing + QStringLiteral(" was not found."));
    EXPECT_EQ(Form->qxBarMRUFiles->Items()->IndexOf(missing), -1);
    EXPECT_FALSE(Form->DocumentOpen);

    Form->qxBarMRUFiles->SetItemIndex(0);
    Form->qxBarMRUFiles->RunClick();
    EXPECT_TRUE(Form->DocumentOpen);
    EXPECT_EQ(Form->DocumentFileName, present);
}

// New File remembers its choice; Record and Text to Speech (without a document) ask the same
// dialog at its designed 44100 Hz stereo and leave New File's choice alone.
TEST_F(MainFormTest, RecordsNewFileQuestionOpensAsDesignedAndKeepsNothing)
{
    GlobalVars.OP_PromptNewFile = true;
    TScriptedModalDialogs dialogs;
    dialogs.Then([](TCustomForm &f) {
        auto &dialog = static_cast<TNewFileForm &>(f);
        dialog.cbSampleRate->SetItemIndex(10);
        dialog.rbMono->SetChecked(true);
        return mrOk;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionNewFile"));
    EXPECT_EQ(Form->Editor().GetFileInfo().GetSampleRate(), 8000);
    EXPECT_EQ(Form->Editor().GetFileInfo().GetChannels(), 1);
    EXPECT_EQ(GlobalVars.DefNewFileSampleRate, 10);
    EXPECT_EQ(GlobalVars.DefNewFileChannels, 1);

    dialogs.Then([](TCustomForm &f) {
        auto &dialog = static_cast<TNewFileForm &>(f);
        EXPECT_EQ(dialog.cbSampleRate->Text(), QStringLiteral("44,100"));
        EXPECT_TRUE(dialog.rbStereo->Checked());
        dialog.cbSampleRate->SetItemIndex(6);
        return mrOk;
    });
    TRecordFormat format;
    ASSERT_TRUE(MainFormDocumentHost(*Form)->AskNewFileFormat(format));
    EXPECT_EQ(format.SampleRate, 22050);
    EXPECT_EQ(format.Channels, 2);
    EXPECT_EQ(GlobalVars.DefNewFileSampleRate, 10);
    EXPECT_EQ(GlobalVars.DefNewFileChannels, 1);

    dialogs.Then([](TCustomForm &f) {
        auto &dialog = static_cast<TNewFileForm &>(f);
        EXPECT_EQ(dialog.cbSampleRate->Text(), QStringLiteral("8,000"));
        EXPECT_TRUE(dialog.rbMono->Checked());
        return mrCancel;
    });
    EXPECT_TRUE(Form->RunCommand(u"ActionNewFile"));
    EXPECT_EQ(dialogs.Shown(), (std::vector<QString>(3, QStringLiteral("New Sample"))));
}

// File > Close File empties the bookmark and region lists the user filled with the window's own
// commands, but only once the document has really gone: a close cancelled at the save question
// keeps the document and its lists.
TEST_F(MainFormTest, CloseFileEmptiesTheBookmarkAndRegionListsOnlyWhenTheDocumentCloses)
{
    OpenTone(44100);
    TSelectionCommands::WriteSelection(Form->Editor().GetPosition(), 4410, 8820);
    TScriptedModalDialogs dialogs;
    const auto nameIt = [&dialogs](const char *Name) {
        dialogs.Then([Name](TCustomForm &f) {
            auto *prompt = dynamic_cast<TAddRegionOrBookmarkForm *>(&f);
            EXPECT_NE(prompt, nullptr) << f.Caption().toStdString();
            if (prompt == nullptr) {
                return mrCancel;
            }
            prompt->EditName->SetText(QString::fromLatin1(Name));
            return mrOk;
        });
    };
    nameIt("intro");
    ASSERT_TRUE(Form->RunCommand(u"ActionSetBookmark"));
    nameIt("verse");
    ASSERT_TRUE(Form->RunCommand(u"ActionAddRegion"));
    TMarkerWindows &markers = Form->Concern<TMarkerWindows>();
    ASSERT_EQ(markers.Bookmarks().RowCount(), 1);
    ASSERT_EQ(markers.Regions().RowCount(), 1);

    Form->SetModified(true);
    const struct
    {
        Integer Answer; // to "Do you want to save the changes ...?"
        bool Closes;
    } closes[] = {{IDCANCEL, false}, {IDNO, true}};
    for (const auto &close : closes) {
        Boxes.Answer(close.Answer);
        ASSERT_TRUE(Form->RunCommand(u"ActionCloseFile")) << close.Answer;
        EXPECT_EQ(Form->DocumentOpen, !close.Closes) << close.Answer;
        const Integer rows = close.Closes ? 0 : 1;
        EXPECT_EQ(markers.Bookmarks().RowCount(), rows) << close.Answer;
        EXPECT_EQ(markers.Regions().RowCount(), rows) << close.Answer;
    }
    EXPECT_TRUE(markers.Bookmarks().Visible()) << "the windows stay, empty";
    EXPECT_TRUE(markers.Regions().Visible());
}

// File > Edit ID3 Tags... shows the tag dialog filled from the document (148 genres) and writes
// what OK leaves in it; Cancel writes nothing.
TEST_F(MainFormTest, EditId3TagsShowsTheTagDialogAndWritesItsTagsOnOk)
{
    OpenTone(4410);
    IAudioEditor2FileInfo &info = Form->Editor().GetFileInfo();
    info.SetTitle(QStringLiteral("Before"));
    info.SetYear(1990);
    TScriptedModalDialogs dialogs;
    const auto answer = [&dialogs](TModalResult Result) {
        dialogs.Then([Result](TCustomForm &f) {
            auto *tags = dynamic_cast<TEditID3Form *>(&f);
            EXPECT_NE(tags, nullptr) << f.Caption().toStdString();
            if (tags == nullptr) {
                return mrCancel;
            }
            EXPECT_EQ(tags->ComboBoxGenre->Items()->Count(), 148);
            EXPECT_EQ(tags->EditTitle->Text(), QStringLiteral("Before"));
            EXPECT_EQ(tags->EditYear->Text(), QStringLiteral("1990"));
            tags->EditTitle->SetText(QStringLiteral("Night Train"));
            tags->EditYear->SetText(QStringLiteral("2001"));
            tags->ComboBoxGenre->SetItemIndex(17);
            return Result;
        });
    };
    answer(mrCancel);
    ASSERT_TRUE(Form->RunCommand(u"ActionEditID3"));
    EXPECT_EQ(info.GetTitle(), QStringLiteral("Before"));
    EXPECT_FALSE(Form->IsModified());

    answer(mrOk);
    ASSERT_TRUE(Form->RunCommand(u"ActionEditID3"));
    EXPECT_EQ(dialogs.Shown().size(), 2u);
    EXPECT_EQ(info.GetTitle(), QStringLiteral("Night Train"));
    EXPECT_EQ(info.GetYear(), 2001);
    EXPECT_EQ(info.GetGenre(), 17);
    EXPECT_TRUE(Form->IsModified());
}

// File > Load from CD...: without a CD drive it says so and shows no dialog; with one, the track
// chosen in the dialog opens as a document named after the track's title.
TEST_F(MainFormTest, LoadFromCdReportsAMissingDriveOrOpensTheChosenTrack)
{
    testing_support::TFakeDriveTable drives;
    drives.AddDrive('C', DRIVE_FIXED, QStringLiteral("/"), 1 << 30);
    TScriptedModalDialogs dialogs;
    ASSERT_TRUE(Form->RunCommand(u"ActionLoadCD"));
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("No CD-ROM drivres have been detected. If you do have a CD-ROM drive "
                             "installed but see this message please read the Help topic relating "
                             "to Loading CD Tracks."));
    EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR));
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_FALSE(Form->DocumentOpen);

    // Two tracks of two seconds each (75 frames of 588 samples a second).
    TProgramServices services;
    TFakeCdMachine machine;
    machine.Drive(0).Disc = AudioDisc({150, 300}, 450);
    TDriveInfo cd;
    cd.Letter = 'D';
    cd.Type = DRIVE_CDROM;
    cd.Label = QStringLiteral("Audio CD");
    cd.MediaPresent = true;
    drives.AddDrive(cd);
    dialogs.Then([](TCustomForm &f) {
        auto *load = dynamic_cast<TLoadCDForm *>(&f);
        EXPECT_NE(load, nullptr) << f.Caption().toStdString();
        if (load == nullptr) {
            return mrCancel;
        }
        Application->ProcessMessages(); // the dialog reads the drive by a message it posts
        TListItems *rows = load->ListViewTracks->Items();
        EXPECT_EQ(rows->Count(), 2);
        if (rows->Count() < 2) {
            return mrCancel;
        }
        load->ListViewTracks->SetSelected(rows->Item(1));
        return mrOk;
    });
    ASSERT_TRUE(Form->RunCommand(u"ActionLoadCD"));
    EXPECT_EQ(Boxes.Calls().size(), 1u);
    ASSERT_TRUE(Form->DocumentOpen);
    EXPECT_EQ(Form->DocumentFileName, QStringLiteral("Track - 02"));
    EXPECT_EQ(Form->Caption(), QStringLiteral("Track - 02 - Quillon"));
    EXPECT_EQ(Form->Editor().GetPosition().GetLength(), 150 * 588);
    EXPECT_FALSE(Form->IsModified());
}
