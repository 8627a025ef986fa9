#include "app/documents/document_commands.h"

#include "app/tests/fake_document_window.h"
#include "audio_io/documents/convert_sample_rate_form.h"
#include "audio_io/documents/edit_tags_form.h"
#include "audio_io/documents/new_file_form.h"
#include "audio_io/formats/output_format_form.h"
#include "cd/fakes/fake_cd_machine.h"
#include "cd/forms/cd_form_services.h"
#include "cd/forms/load_cd_form.h"
#include "platform/fw/application.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "platform/fw/stdctrls/list_boxes.h"
#include "platform/fw/stdctrls/list_views.h"
#include "platform/fw/stdctrls/panels.h"
#include "platform/fw/string_list.h"
#include "program/shared/file_names.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/fake_clock.h"
#include "testing/support/fake_drive_table.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"
#include "ui/graphics/png/png_speed_button.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class DocumentCommands : public testing::Test
{
protected:
    DocumentCommands()
    {
        SetDefaultSettings(Vars, QStringLiteral("/music/"));
        Vars.HomePageAddress = QStringLiteral("http://quillon.example/");
    }

    TGlobalVars Vars;
    TFakeDocumentWindow Window;
    TDocumentCommands Commands{Window, Vars};
    TScriptedModalDialogs Dialogs;
    testing_support::TRecordingMessageBoxService Boxes;
    testing_support::TScriptedFileDialogService Files;
};

TEST_F(DocumentCommands, AFileThatFailsToOpenLeavesTheDocumentAsItWas)
{
    Window.State = {QStringLiteral("/music/old.wav"), true};
    Window.Log.Fail(QStringLiteral("Editor.Open"), audio_result::FileDamaged, {}, true);
    EXPECT_THROW(Commands.OpenDocument(QStringLiteral("/music/bad.mp3")), EAudioError);
    EXPECT_EQ(Window.State.FileName, QStringLiteral("/music/old.wav"));
    EXPECT_TRUE(Window.Calls({QStringLiteral("Window.")}).isEmpty());

    ASSERT_TRUE(Commands.OpenDocument(QStringLiteral("/music/new/good.mp3")));
    EXPECT_EQ(Window.State.FileName, QStringLiteral("/music/new/good.mp3"));
    EXPECT_EQ(Vars.LastOpenDir, QStringLiteral("/music/new/"));
    EXPECT_EQ(Window.Calls({QStringLiteral("Window.")}),
              (QStringList{QStringLiteral("Window.SetDocumentCaption()"),
                           QStringLiteral("Window.SetModified(false)"),
                           QStringLiteral("Window.AddRecentFile(\"/music/new/good.mp3\")")}));
}

/// Message boxes noted in the window's call log, so that a test sees them among the window's
/// steps.
class TLoggedMessageBoxes final : public IMessageBoxService
{
public:
    explicit TLoggedMessageBoxes(TFakeCallLog &Log)
        : FLog(Log)
        , FInstalled(&SetMessageBoxService, *this)
    {}
    Integer Show(HWND, const QString &Text, const QString &, UINT Flags) override
    {
        FLog.Note(QStringLiteral("MessageBox"), {Text, Flags});
        return MessageBoxDefaultAnswer(Flags);
    }

private:
    TFakeCallLog &FLog;
    TServiceScope<IMessageBoxService> FInstalled;
};

TEST_F(DocumentCommands, ADamagedFileOpensAndThenSaysWhatItLacksBeforeItPlays)
{
    TLoggedMessageBoxes boxes(Window.Log);
    Vars.OP_PlayAfterOpened = true;
    Window.Log.SetResult(QStringLiteral("FileInfo.GetSampleRate"), 44100);
    Window.Log.SetResult(QStringLiteral("Position.GetLength"), 44100 + 22050);
    const struct
    {
        Int64 Missing;
        QString Says;
        QString LeftOut;
    } cases[] = {
        {0, {}, {}},
        {0,
         QStringLiteral("The file \"/music/cut.wav\" is damaged: 1 damaged frame(s) could not be "
                        "decoded and were left out.\r\n\r\nWhat it holds, 0:00:01.500, has been "
                        "opened."),
         QStringLiteral("1 damaged frame(s) could not be decoded and were left out")},
        {88200,
         QStringLiteral("The file \"/music/cut.wav\" is cut short: 0:00:02.000 (88200 samples) of "
                        "the length its header declares are missing.\r\n\r\nWhat it holds, "
                        "0:00:01.500, has been opened."),
         {}},
        {MissingFramesUnknown,
         QStringLiteral("The file \"/music/cut.wav\" is damaged: a chunk was left out.\r\n\r\n"
                        "The file \"/music/cut.wav\" is cut short: it ends before its audio stream "
                        "does, and how much is missing cannot be told.\r\n\r\nWhat it holds, "
                        "0:00:01.500, has been opened."),
         QStringLiteral("a chunk was left out")},
        {MissingFramesUnknown,
         QStringLiteral("The file \"/music/cut.wav\" is cut short: it ends before its audio stream "
                        "does, and how much is missing cannot be told.\r\n\r\nWhat it holds, "
                        "0:00:01.500, has been opened."),
         {}},
    };
    for (const auto &c : cases) {
        Window.Log.Clear();
        Window.Log.SetResult(QStringLiteral("FileInfo.GetMissingFrames"), qlonglong(c.Missing));
        Window.Log.SetResult(QStringLiteral("FileInfo.GetLeftOutDamage"), c.LeftOut);
        ASSERT_TRUE(Commands.OpenDocument(QStringLiteral("/music/cut.wav")));
        QStringList steps;
        for (const TFakeCall &call : Window.Log.Calls()) {
            if (call.Name.startsWith(u"Window.") || call.Name == u"MessageBox") {
                steps << call.Name;
            }
            if (call.Name == u"MessageBox") {
                EXPECT_EQ(call.Args[0].toString(), c.Says);
                EXPECT_EQ(call.Args[1].toUInt(), UINT(MB_OK | MB_ICONWARNING));
            }
        }
        QStringList expected = {QStringLiteral("Window.SetDocumentCaption"),
                                QStringLiteral("Window.SetModified"),
                                QStringLiteral("Window.AddRecentFile"),
                                QStringLiteral("MessageBox"),
                                QStringLiteral("Window.Play")};
        if (c.Says.isEmpty()) {
            expected.removeAll(QStringLiteral("MessageBox"));
        }
        EXPECT_EQ(steps, expected) << c.Missing;
    }
}

TEST_F(DocumentCommands, TheSavePromptAsksOnlyForAModifiedDocument)
{
    EXPECT_TRUE(Commands.SavePrompt());
    EXPECT_TRUE(Boxes.Calls().empty());
    Window.Modified = true;
    Window.State.FileName = QStringLiteral("Untitled");
    Boxes.Answer(IDCANCEL);
    EXPECT_FALSE(Commands.SavePrompt());
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("Do you want to save the changes you made to \"Untitled\"?"));
    Boxes.Answer(IDNO);
    EXPECT_TRUE(Commands.SavePrompt());
    // Yes on an untitled document asks for a name; cancelling that stops the command.
    Boxes.Answer(IDYES);
    Files.Cancel();
    EXPECT_FALSE(Commands.SavePrompt());
    EXPECT_EQ(Files.Last().FileName, QStringLiteral("Untitled"));
    EXPECT_TRUE(Window.Log.Texts({QStringLiteral("Editor.SaveAs")}).isEmpty());
}

TEST_F(DocumentCommands, SaveShowsTheDialogOfTheExtensionAndWritesWithItsSettings)
{
    Window.State.FileName = QStringLiteral("/music/song.mp3");
    Window.Modified = true;
    Dialogs.Then([](TCustomForm &) { return mrCancel; });
    EXPECT_FALSE(Commands.SaveDocument(false, false));
    EXPECT_EQ(Dialogs.Shown(), std::vector<QString>{QStringLiteral("MP3 File Setup")});
    EXPECT_TRUE(Window.Modified);

    Dialogs.Then([](TCustomForm &) { return mrOk; });
    EXPECT_TRUE(Commands.SaveDocument(false, false));
    EXPECT_TRUE(Files.Requests().empty());
    EXPECT_EQ(Window.Calls({QStringLiteral("LameEnc."),
                            QStringLiteral("FileFormat."),
                            QStringLiteral("Editor.SaveAs"),
                            QStringLiteral("Window.")}),
              (QStringList{QStringLiteral("LameEnc.SetPreset(9)"),
                           QStringLiteral("FileFormat.SetMP3Encoder(\"LameEnc\")"),
                           QStringLiteral("Editor.SaveAs(\"/music/song.mp3\", 0, 2)"),
                           QStringLiteral("Window.SetModified(false)"),
                           QStringLiteral("Window.SetNamedCaption(\"/music/song.mp3\")"),
                           QStringLiteral("Window.AddRecentFile(\"/music/song.mp3\")")}));
}

TEST_F(DocumentCommands, AFailedWriteLeavesTheDocumentModified)
{
    Window.State.FileName = QStringLiteral("/music/song.wav");
    Window.Modified = true;
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    Window.Log.Fail(QStringLiteral("Editor.SaveAs"), audio_result::FileWrite);
    EXPECT_THROW(Commands.SaveDocument(false, false), EAudioError);
    EXPECT_TRUE(Window.Modified);
    EXPECT_TRUE(Window.Calls({QStringLiteral("Window.AddRecentFile")}).isEmpty());
}

TEST_F(DocumentCommands, SaveAsNamesTheDocumentASavedSelectionDoesNot)
{
    // The Save dialog asks again for a name in a folder that does not exist: use a real one.
    QTemporaryDir folder;
    const auto path = [&](const char *Name) { return folder.filePath(QString::fromLatin1(Name)); };
    Window.State.FileName = path("song.wav");
    Window.Modified = true;
    Files.Choose(path("part.ogg"));
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    EXPECT_TRUE(Commands.SaveDocument(true, true));
    EXPECT_EQ(Files.Last().FileName, path("song"));
    EXPECT_EQ(Files.Last().FilterIndex, 1);
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Editor.SaveAs")}),
              QStringList{QStringLiteral("Editor.SaveAs(\"%1\", -1, 6)").arg(path("part.ogg"))});
    EXPECT_EQ(Window.State.FileName, path("song.wav"));
    EXPECT_TRUE(Window.Modified);

    Files.Choose(path("whole.wma"));
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    EXPECT_TRUE(Commands.SaveDocument(true, false));
    EXPECT_EQ(Window.State.FileName, path("whole.wma"));
    EXPECT_FALSE(Window.Modified);

    // A name whose extension is none of the four writes nothing, says so and asks again; the
    // document keeps the name it was last saved under.
    Window.Log.Clear();
    Files.Choose(path("Track 1. Intro"));
    EXPECT_FALSE(Commands.SaveDocument(true, false));
    EXPECT_TRUE(Window.Log.Texts({QStringLiteral("Editor.SaveAs")}).isEmpty());
    EXPECT_TRUE(Boxes.Last().Text.contains(
        QStringLiteral("\"%1\" cannot be saved").arg(path("Track 1. Intro"))));
    EXPECT_EQ(Files.Requests().size(), 4U);
    EXPECT_EQ(Files.Last().FileName, path("Track 1"));
    EXPECT_EQ(Window.State.FileName, path("whole.wma"));
}

TEST_F(DocumentCommands, ADocumentWithoutAFolderIsSavedWhereTheUserLastOpened)
{
    // Not in the folder the program was started from: where the Open dialog starts.
    QTemporaryDir folder;
    const QString start = AddBackslash(QDir::cleanPath(folder.path()));
    ASSERT_NE(start, AddBackslash(QDir::cleanPath(QDir::currentPath())));
    Vars.LastOpenDir = start;

    // A new document: Save As starts there with its name proposed.
    Window.State = {QStringLiteral("Untitled"), true};
    Files.Cancel();
    EXPECT_FALSE(Commands.SaveDocument(true, false));
    EXPECT_EQ(Files.Last().InitialDir, start);
    EXPECT_EQ(Files.Last().FileName, QStringLiteral("Untitled"));

    // A CD track's title that names a file type is written there without a dialog.
    Window.State = {QStringLiteral("Song.wav"), true};
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    EXPECT_TRUE(Commands.SaveDocument(false, false));
    EXPECT_EQ(Window.State.FileName, start + QStringLiteral("Song.wav"));
}

TEST_F(DocumentCommands, AFailedSaveKeepsTheDocumentsName)
{
    // Save As into a folder that cannot be written: the engine refuses, and the close question
    // must still name the file the document came from.
    QTemporaryDir folder;
    Window.State.FileName = folder.filePath(QStringLiteral("song.wav"));
    Window.Modified = true;
    Files.Choose(folder.filePath(QStringLiteral("copy.wav")));
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    Window.Log.Fail(QStringLiteral("Editor.SaveAs"), audio_result::FileWrite);
    EXPECT_THROW(Commands.SaveDocument(true, false), EAudioError);
    EXPECT_EQ(Window.State.FileName, folder.filePath(QStringLiteral("song.wav")));
    EXPECT_TRUE(Window.Modified);
}

TEST_F(DocumentCommands, ANameWithoutExtensionTakesTheChosenType)
{
    QTemporaryDir folder;
    Window.State.FileName = QStringLiteral("Untitled");
    const struct
    {
        Integer FilterIndex;
        const char *Written;
        int Code;
    } cases[] = {{1, "take.wav", 1}, {2, "take.mp3", 2}, {3, "take.ogg", 6}, {4, "take.wma", 11}};
    for (const auto &c : cases) {
        // The dialog hands back the name as typed (the platform adds no extension of its own).
        Files.Choose(folder.filePath(QStringLiteral("take")), c.FilterIndex);
        Dialogs.Then([](TCustomForm &) { return mrOk; });
        Window.Log.Clear();
        EXPECT_TRUE(Commands.SaveDocument(true, false)) << c.Written;
        const QString written = folder.filePath(QString::fromLatin1(c.Written));
        EXPECT_EQ(
            Window.Log.Texts({QStringLiteral("Editor.SaveAs")}),
            QStringList{QStringLiteral("Editor.SaveAs(\"%1\", 0, %2)").arg(written).arg(c.Code)});
        EXPECT_EQ(Window.State.FileName, written);
    }
}

TEST_F(DocumentCommands, OpenKeepsAnAbsoluteCleanName)
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("audio"));
    const QString file = folder.filePath(QStringLiteral("audio/x.wav"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.filePath(QStringLiteral("audio")));
    EXPECT_TRUE(Commands.OpenDocument(QStringLiteral("../audio/./x.wav")));
    QDir::setCurrent(before);
    EXPECT_EQ(Window.State.FileName, file);
    EXPECT_EQ(Window.Calls({QStringLiteral("Window.AddRecentFile")}),
              QStringList{QStringLiteral("Window.AddRecentFile(\"%1\")").arg(file)});
    EXPECT_EQ(Vars.LastOpenDir, folder.filePath(QStringLiteral("audio/")));
}

TEST_F(DocumentCommands, NewFileWithoutThePromptUsesTheDefaultsAndTags)
{
    Vars.OP_PromptNewFile = false;
    Vars.OP_DefSample = 22050;
    Vars.OP_DefChannel = 1;
    Commands.NewFile();
    EXPECT_TRUE(Dialogs.Shown().empty());
    EXPECT_EQ(Window.State.FileName, QStringLiteral("Untitled"));
    const QString year = QString::number(QDate::currentDate().year());
    EXPECT_EQ(Window.Calls({QStringLiteral("Editor.NewDocument"), QStringLiteral("FileInfo.Set")}),
              (QStringList{QStringLiteral("Editor.NewDocument(22050, 1)"),
                           QStringLiteral("FileInfo.SetTitle(\"Untitled\")"),
                           QStringLiteral("FileInfo.SetArtist(\"Unknown Artist\")"),
                           QStringLiteral("FileInfo.SetAlbum(\"Unknown Album\")"),
                           QStringLiteral("FileInfo.SetGenre(0)"),
                           QStringLiteral("FileInfo.SetYear(%1)").arg(year),
                           QStringLiteral("FileInfo.SetComment(\"Created by Quillon "
                                          "(http://quillon.example/)\")")}));
}

TEST_F(DocumentCommands, NewFileWithThePromptRemembersTheChoice)
{
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TNewFileForm &>(f);
        form.cbSampleRate->SetItemIndex(10);
        form.rbMono->SetChecked(true);
        return mrOk;
    });
    Commands.NewFile();
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Editor.NewDocument")}),
              QStringList{QStringLiteral("Editor.NewDocument(8000, 1)")});
    EXPECT_EQ(Vars.DefNewFileSampleRate, 10);
    EXPECT_EQ(Vars.DefNewFileChannels, 1);
}

TEST_F(DocumentCommands, ConvertPreselectsTheDocumentsFormat)
{
    const struct
    {
        Integer Rate;
        Integer Channels;
        Integer Index;
        Integer Item;
    } cases[] = {{22050, 2, 5, ChannelItemStereo}, {12000, 1, 3, ChannelItemMono}};
    for (const auto &c : cases) {
        Window.Log.SetResult(QStringLiteral("FileInfo.GetSampleRate"), c.Rate);
        Window.Log.SetResult(QStringLiteral("FileInfo.GetChannels"), c.Channels);
        Dialogs.Then([&](TCustomForm &f) {
            auto &form = static_cast<TConvertSampleRateForm &>(f);
            EXPECT_EQ(form.ComboBoxRate->ItemIndex(), c.Index);
            EXPECT_EQ(form.GroupBoxSChannels->ItemIndex(), c.Item);
            return mrOk;
        });
        Window.Log.Clear();
        Commands.ConvertSampleRate();
        const QString rate = QString::number(c.Index == 3 ? 44100 : c.Rate);
        EXPECT_EQ(
            Window.Log.Texts({QStringLiteral("Editor.ConvertFormat")}),
            QStringList{QStringLiteral("Editor.ConvertFormat(%1, %2)").arg(rate).arg(c.Channels)});
    }
}

TEST_F(DocumentCommands, EditTagsChecksTheYearBeforeWritingAnything)
{
    Window.Log.SetResult(QStringLiteral("FileInfo.GetGenre"), 17);
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TEditID3Form &>(f);
        EXPECT_EQ(form.ComboBoxGenre->Items()->Count(), 148);
        EXPECT_EQ(form.ComboBoxGenre->ItemIndex(), 17);
        form.EditTitle->SetText(QStringLiteral("New"));
        form.EditYear->SetText(QString());
        return mrOk;
    });
    Commands.EditTags();
    EXPECT_TRUE(Window.Log.Texts({QStringLiteral("FileInfo.Set")}).isEmpty());
    EXPECT_FALSE(Window.Modified);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("'' is not a valid integer value"));

    Dialogs.Then([](TCustomForm &f) {
        static_cast<TEditID3Form &>(f).EditYear->SetText(QStringLiteral("1999"));
        return mrOk;
    });
    Commands.EditTags();
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("FileInfo.Set")}).size(), 6);
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("FileInfo.SetYear")}),
              QStringList{QStringLiteral("FileInfo.SetYear(1999)")});
    EXPECT_TRUE(Window.Modified);
}

TEST_F(DocumentCommands, AMissingRecentFileIsReportedAndRemoved)
{
    Commands.RecentFileClick(QStringLiteral("/nowhere/gone.wav"));
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("/nowhere/gone.wav was not found."));
    EXPECT_EQ(Window.Calls({QStringLiteral("Window."), QStringLiteral("Editor.Open")}),
              QStringList{QStringLiteral("Window.RemoveRecentFile(\"/nowhere/gone.wav\")")});
}

TEST_F(DocumentCommands, LoadCDOpensTheChosenTrackOnlyWhileItsDiscIsInTheDrive)
{
    testing_support::TFakeClock clock;
    TFakeCdMachine machine;
    testing_support::TFakeDriveTable drives;
    drives.AddDrive('C', DRIVE_FIXED, QStringLiteral("/"), 1 << 30);
    Commands.LoadCD();
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("No CD-ROM drivres have been detected. If you do have a CD-ROM drive "
                             "installed but see this message please read the Help topic relating "
                             "to Loading CD Tracks."));
    EXPECT_TRUE(Dialogs.Shown().empty());

    TDriveInfo cd;
    cd.Letter = 'D';
    cd.Type = DRIVE_CDROM;
    cd.Label = QStringLiteral("Audio CD");
    cd.MediaPresent = true;
    drives.AddDrive(cd);
    for (const bool ejected : {true, false}) {
        Dialogs.Then([&](TCustomForm &f) {
            auto &form = static_cast<TLoadCDForm &>(f);
            // The lookup button shows its 24 by 24 glyph from beside the program.
            EXPECT_TRUE(form.ButtonFreeCDDB->IsPngImageStored());
            TPNGPicture *glyph = form.ButtonFreeCDDB->PngImage();
            EXPECT_EQ(glyph->Width(), 24);
            EXPECT_TRUE(glyph->HasHeaderChunk() && glyph->HeaderChunk()->ColorType == 6);
            TListItems *rows = form.ListViewTracks->Items();
            // The dialog reads the drive by a message it posts to itself.
            Application->ProcessMessages();
            EXPECT_EQ(rows->Count(), 2);
            form.ListViewTracks->SetSelected(rows->Item(1));
            if (ejected) {
                machine.Drive(0).Disc.reset();
            }
            return mrOk;
        });
        const size_t boxes = Boxes.Calls().size();
        Window.Log.Clear();
        Commands.LoadCD();
        EXPECT_EQ(Boxes.Calls().size(), boxes) << ejected;
        if (ejected) {
            EXPECT_TRUE(Window.Calls({QStringLiteral("Editor.Open")}).isEmpty());
            EXPECT_FALSE(Window.State.Open);
            machine.Drive(0).Disc = TFakeCdMachine::DefaultDisc();
            continue;
        }
        EXPECT_EQ(Window.Calls({QStringLiteral("Editor.Open")}),
                  QStringList{QStringLiteral("Editor.Open(\"D:/Track02.cda\", 0)")});
        EXPECT_EQ(Window.State.FileName, QStringLiteral("Track - 02"));
        EXPECT_EQ(Window.Calls({QStringLiteral("Window.SetNamedCaption")}),
                  QStringList{QStringLiteral("Window.SetNamedCaption(\"Track - 02\")")});
    }
}

TEST_F(DocumentCommands, CloseEmptiesTheDocument)
{
    Window.State = {QStringLiteral("/music/a.wav"), true};
    Commands.CloseFile();
    EXPECT_FALSE(Window.State.Open);
    EXPECT_TRUE(Window.State.FileName.isEmpty());
    EXPECT_EQ(Window.Calls({QStringLiteral("Editor.Close"), QStringLiteral("Window.")}),
              (QStringList{QStringLiteral("Window.StopTransport()"),
                           QStringLiteral("Editor.Close()"),
                           QStringLiteral("Window.SetNamedCaption(\"\")"),
                           QStringLiteral("Window.SetModified(false)"),
                           QStringLiteral("Window.DocumentClosed()")}));
}

TEST_F(DocumentCommands, OpenStartsInAFolderThatExists)
{
    // A first start remembers a music folder that this user may not have: the Open dialog then
    // starts in the nearest folder there is, with an empty name box.
    QTemporaryDir folder;
    Vars.LastOpenDir = folder.filePath(QStringLiteral("Music/"));
    Files.Cancel();
    Commands.OpenFile();
    EXPECT_EQ(Files.Last().InitialDir, AddBackslash(QDir::cleanPath(folder.path())));
    EXPECT_TRUE(Files.Last().FileName.isEmpty());
}

} // namespace
