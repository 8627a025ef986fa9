/*
 * Runs the edit and selection commands against a fake document window whose log records each
 * editor call as text and hands back answers set by the test. A test first scripts the selection,
 * the modal dialogs and the file dialogs, then runs one command, and then compares the logged
 * calls, the settings in Vars and the recorded message boxes. Because the log keeps call order,
 * the expected lists fix the sequence of steps as well as their arguments. The fake does no
 * editing: a selection or cursor that the command sets does not come back from the matching
 * getter, so a test has to supply positions that change on the way.
 */
#include "app/documents/edit_commands.h"

#include "app/dialogs/number_prompt_form.h"
#include "app/dialogs/paste_mix_form.h"
#include "app/dialogs/select_time_form.h"
#include "app/tests/fake_document_window.h"
#include "platform/fw/stdctrls/buttons.h"
#include "platform/fw/stdctrls/edits.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Gives each test a fresh window, settings and set of scripted dialogs, so nothing that one test
// leaves in Vars or in the log reaches the next.
class EditCommands : public testing::Test
{
protected:
    // The settings are filled after Commands has been built. That works because Commands uses Vars
    // in place: tests change it later and read the dialogs' results back from it.
    EditCommands() { SetDefaultSettings(Vars, QStringLiteral("/music/")); }

    // The selection start .. end of a document of Length samples, with the cursor at the start.
    void Select(Integer Start, Integer End, Integer Length)
    {
        // These are standing answers, repeated for each call until they are set again. Where a
        // getter has to give a different answer on successive calls, a test queues the answers
        // with QueueResult instead.
        Window.Log.SetResult(QStringLiteral("Position.GetSelectionStart"), Start);
        Window.Log.SetResult(QStringLiteral("Position.GetSelectionEnd"), End);
        Window.Log.SetResult(QStringLiteral("Position.GetCursor"), Start);
        Window.Log.SetResult(QStringLiteral("Position.GetLength"), Length);
    }
    // The edits, without the look-ups of the sub-interfaces.
    QStringList Edits() const
    {
        // The prefixes take in whole families of calls: "Position.Set" covers the selection mode,
        // both selection ends and the cursor. Message boxes and conversions such as
        // Position.SamplesToMilliseconds stay out and are checked separately.
        QStringList edits = Window.Calls({QStringLiteral("Editor."),
                                          QStringLiteral("Position.Set"),
                                          QStringLiteral("Transform."),
                                          QStringLiteral("Window.SetModified")});
        // Getters are dropped because their number and order are no part of the edit. GetSamples
        // stays, since it reads the audio that a later step puts back and so has to come before
        // the delete.
        edits.removeIf([](const QString &Call) {
            return Call.startsWith(QStringLiteral("Editor.Get"))
                   && !Call.startsWith(QStringLiteral("Editor.GetSamples"));
        });
        return edits;
    }

    // A file the Open dialog accepts (it asks again for one that does not exist).
    QString VoiceFile()
    {
        // An empty file is enough: its length, rate and damage are answered by the fake's log, so
        // only its existence matters. Opening it for writing creates it, and the temporary QFile
        // closes it at the end of the statement.
        const QString file = Folder.filePath(QStringLiteral("voice.wav"));
        QFile(file).open(QIODevice::WriteOnly);
        return file;
    }

    // Removed with its contents when the test ends, so the voice file needs no clean-up of its
    // own.
    QTemporaryDir Folder;
    TGlobalVars Vars;
    TFakeDocumentWindow Window;
    // Members are built in the order they are declared, so Window and Vars must stay above
    // Commands, which is constructed from both.
    TEditCommands Commands{Window, Vars};
    TScriptedModalDialogs Dialogs;
    testing_support::TRecordingMessageBoxService Boxes;
    testing_support::TScriptedFileDialogService Files;
};

TEST_F(EditCommands, TrimNeedsASelectionAndKeepsItInOneUndoStep)
{
    // An empty selection: the command tells the user and stops before it opens an edit group, so
    // the list of edits stays empty.
    Select(0, 0, 5000);
    Commands.Trim();
    EXPECT_EQ(Boxes.Last().Text,
              QStringLiteral("You must select an audio part before this operstion."));
    EXPECT_TRUE(Edits().isEmpty());

    Select(1000, 3000, 5000);
    Commands.Trim();
    // Trim keeps 1000..3000 by copying those 2000 samples, selecting the whole document 0..5000,
    // deleting it and inserting the copy. The copy must come before the delete or there is nothing
    // left to put back. The array holds 4000 values because each sample takes two. The edit group
    // makes the delete and the insert a single undo step.
    EXPECT_EQ(Edits(),
              (QStringList{QStringLiteral("Editor.BeginEditGroup()"),
                           QStringLiteral("Editor.GetSamples(2000)"),
                           QStringLiteral("Position.SetSelectionMode(-1)"),
                           QStringLiteral("Position.SetSelectionStart(0)"),
                           QStringLiteral("Position.SetSelectionEnd(5000)"),
                           QStringLiteral("Editor.DeleteSelection()"),
                           QStringLiteral("Editor.InsertSamples(array[4000])"),
                           QStringLiteral("Editor.EndEditGroup()"),
                           QStringLiteral("Window.SetModified(true)")}));
}

// Trim Start and Trim End select from the document's start, or to its end, from the selection's
// far end when the cursor is at its start, delete that and mark the document modified; Silence
// Select Region silences the selection as it is and marks it too.
TEST_F(EditCommands, TrimStartTrimEndAndSilenceEditAndMarkTheDocumentModified)
{
    // With the selection 1000..3000 in 8000 samples and the cursor at 1000, the far end is 3000:
    // Trim Start therefore deletes 0..3000 and Trim End 3000..8000. Silence leaves the selection
    // calls out altogether.
    const struct
    {
        const char *Name;
        // Wrapping the call in a function lets one table hold three different commands. The
        // lambdas capture the fixture, so they may run only inside this test.
        std::function<void()> Run;
        QStringList Calls;
    } cases[] = {
        {"Trim Start",
         [&] { Commands.TrimStart(); },
         {QStringLiteral("Position.SetSelectionMode(-1)"),
          QStringLiteral("Position.SetSelectionStart(0)"),
          QStringLiteral("Position.SetSelectionEnd(3000)"),
          QStringLiteral("Editor.DeleteSelection()"),
          QStringLiteral("Window.SetModified(true)")}},
        {"Trim End",
         [&] { Commands.TrimEnd(); },
         {QStringLiteral("Position.SetSelectionMode(-1)"),
          QStringLiteral("Position.SetSelectionStart(3000)"),
          QStringLiteral("Position.SetSelectionEnd(8000)"),
          QStringLiteral("Editor.DeleteSelection()"),
          QStringLiteral("Window.SetModified(true)")}},
        {"Silence Select Region",
         [&] { Commands.SilenceSelection(); },
         {QStringLiteral("Transform.SilenceSelection()"),
          QStringLiteral("Window.SetModified(true)")}},
    };
    for (const auto &c : cases) {
        // Edits reads the whole log, so the calls of the previous case have to go first.
        Window.Log.Clear();
        // The field is reset directly; going through SetModified would add a call of its own to
        // the log.
        Window.Modified = false;
        Select(1000, 3000, 8000);
        c.Run();
        EXPECT_EQ(Edits(), c.Calls) << c.Name << ": " << Edits().join(u' ').toStdString();
        EXPECT_TRUE(Window.Modified) << c.Name;
    }
}

TEST_F(EditCommands, ATrimThatFailsStillClosesItsEditGroupAndMarksNothing)
{
    Select(1000, 3000, 5000);
    // The failure strikes in the middle of Trim, after the group was opened and the samples were
    // copied.
    Window.Log.Fail(QStringLiteral("Editor.DeleteSelection"), audio_result::Busy);
    EXPECT_THROW(Commands.Trim(), EAudioError);
    // The group has to be closed on the way out of the exception too, or later edits would fall
    // into the same undo step. The modified mark comes after the group, so a failed trim never
    // reaches it.
    EXPECT_EQ(Edits().last(), QStringLiteral("Editor.EndEditGroup()"));
    EXPECT_FALSE(Window.Modified);
}

TEST_F(EditCommands, RepeatLoopAddsItsCopiesInOneEditGroup)
{
    Select(1000, 1500, 5000);
    // The fake's cursor does not follow the inserts, so the position before each copy is queued.
    // Each pass adds the loop's length of 500 to the cursor it reads: 1000 gives 1500, 1500 gives
    // 2000 and 2000 gives 2500.
    for (const Integer cursor : {1000, 1500, 2000}) {
        Window.Log.QueueResult(QStringLiteral("Position.GetCursor"), cursor);
    }
    // The function stands in for the user of the next modal dialog and its return value becomes
    // the dialog's result. Returning mrOk directly skips the OK button's own checks. The
    // static_cast relies on the command opening exactly this form.
    Dialogs.Then([](TCustomForm &f) {
        static_cast<TRepeatLoopForm &>(f).EditRepeatTimes()->SetText(QStringLiteral("3"));
        return mrOk;
    });
    Commands.RepeatLoop();
    // The loop is read once, before the group opens, and the same 1000 values (500 samples of two)
    // are inserted three times. One group means that one undo removes all the copies.
    EXPECT_EQ(Edits(),
              (QStringList{QStringLiteral("Editor.GetSamples(500)"),
                           QStringLiteral("Editor.BeginEditGroup()"),
                           QStringLiteral("Position.SetCursor(1500)"),
                           QStringLiteral("Editor.InsertSamples(array[1000])"),
                           QStringLiteral("Position.SetCursor(2000)"),
                           QStringLiteral("Editor.InsertSamples(array[1000])"),
                           QStringLiteral("Position.SetCursor(2500)"),
                           QStringLiteral("Editor.InsertSamples(array[1000])"),
                           QStringLiteral("Editor.EndEditGroup()"),
                           QStringLiteral("Window.SetModified(true)")}));
}

TEST_F(EditCommands, RepeatZeroTimesOnlySelectsTheEmptySelectionsDocument)
{
    // With start and end both at 700 there is no loop to repeat, so the command widens the
    // selection to the whole document, 0..5000.
    Select(700, 700, 5000);
    Dialogs.Then([](TCustomForm &f) {
        static_cast<TRepeatLoopForm &>(f).EditRepeatTimes()->SetText(QStringLiteral("0"));
        return mrOk;
    });
    Commands.RepeatLoop();
    // Zero repeats end the command after the selection is set: no samples are read, no group is
    // opened and the document is not marked modified.
    EXPECT_EQ(Edits(),
              (QStringList{QStringLiteral("Position.SetSelectionMode(-1)"),
                           QStringLiteral("Position.SetSelectionStart(0)"),
                           QStringLiteral("Position.SetSelectionEnd(5000)")}));
}

TEST_F(EditCommands, PasteMixPadsAShortSelectionToTheCopiedLength)
{
    // The copied audio is 3000 samples long and the selection 1000, so 2000 samples are missing.
    Window.State.ClipboardLength = 3000;
    Select(1000, 2000, 10000);
    // The padding is inserted in milliseconds, so the shortage is converted first. The 45 is a
    // fixed answer that must turn up again in InsertSilence.
    Window.Log.SetResult(QStringLiteral("Position.SamplesToMilliseconds"), 45);
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TPasteMixForm &>(f);
        // With the default settings the dialog starts on increasing the selection, so the silence
        // branch has to be chosen explicitly.
        EXPECT_TRUE(form.RadioButtonIncreaseSelection->Checked());
        form.RadioButtonInsertSilence->SetChecked(true);
        form.EditSelectPart->SetText(QStringLiteral("80"));
        return mrOk;
    });
    Commands.PasteMix();
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.SamplesToMilliseconds")}),
              QStringList{QStringLiteral("Position.SamplesToMilliseconds(2000)")});
    // The silence goes in at the old selection end, 2000, and only then is the selection set to
    // the copied length: 1000 + 3000 = 4000. In the other order the selection could reach past the
    // audio that is there. The 80 is the typed level and the 100 comes from the box left alone.
    EXPECT_EQ(Edits(),
              (QStringList{QStringLiteral("Position.SetSelectionMode(0)"),
                           QStringLiteral("Position.SetCursor(2000)"),
                           QStringLiteral("Transform.InsertSilence(45)"),
                           QStringLiteral("Position.SetSelectionMode(-1)"),
                           QStringLiteral("Position.SetSelectionStart(1000)"),
                           QStringLiteral("Position.SetSelectionEnd(4000)"),
                           QStringLiteral("Editor.PasteMix(80, 100)"),
                           QStringLiteral("Window.SetModified(true)")}));
    // Confirming the dialog stores its choices, so the next paste mix starts from them.
    EXPECT_FALSE(Vars.IncreaseSelection);
    EXPECT_EQ(Vars.SelectePartPercent, 80);

    // Increasing the selection passes it unchanged.
    Window.Log.Clear();
    // The previous run left the silence choice in the settings, so this one switches back. The
    // level is not typed again: the 80 expected below is the remembered one.
    Dialogs.Then([](TCustomForm &f) {
        static_cast<TPasteMixForm &>(f).RadioButtonIncreaseSelection->SetChecked(true);
        return mrOk;
    });
    Commands.PasteMix();
    EXPECT_EQ(Edits(),
              (QStringList{QStringLiteral("Editor.PasteMix(80, 100)"),
                           QStringLiteral("Window.SetModified(true)")}));

    // A bare cursor at the document's end has nothing to mix into: the document stays as it was.
    Select(10000, 10000, 10000);
    // The dialog is still shown and confirmed here; the command finds only afterwards that there
    // is nothing to do, and it does not mark the document either.
    Window.Log.Clear();
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    Commands.PasteMix();
    EXPECT_TRUE(Edits().isEmpty()) << Edits().join(u' ').toStdString();
}

TEST_F(EditCommands, MixFilePadsByTheFilesLengthAtTheDocumentsRate)
{
    // 22050 samples of a 22050 Hz file are 44100 samples of the 44100 Hz document.
    Select(0, 10000, 50000);
    // The file's own length and rate give the length that the mix needs: 22050 * 44100 / 22050 =
    // 44100 samples. Using the raw 22050 would pad too little.
    Window.Log.SetResult(QStringLiteral("Info.GetLength"), 22050);
    Window.Log.SetResult(QStringLiteral("Reader.GetFileSampleRate"), 22050);
    const QString voice = VoiceFile();
    Files.Choose(voice);
    Dialogs.Then([](TCustomForm &f) {
        static_cast<TPasteMixForm &>(f).RadioButtonInsertSilence->SetChecked(true);
        return mrOk;
    });
    Commands.MixFile();
    // The selection covers 10000 of the 44100 samples needed, so 34100 are padded, and the new
    // selection runs from 0 to 44100.
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.SamplesToMilliseconds")}),
              QStringList{QStringLiteral("Position.SamplesToMilliseconds(34100)")});
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.SetSelectionEnd")}),
              QStringList{QStringLiteral("Position.SetSelectionEnd(44100)")});
    // Both levels are the untouched values of the dialog, and the path reaches the editor exactly
    // as the file dialog returned it.
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Editor.MixFile")}),
              QStringList{QStringLiteral("Editor.MixFile(100, \"%1\", 100)").arg(voice)});
    // The folder is stored with a trailing slash, which QTemporaryDir::path() does not give.
    EXPECT_EQ(Vars.LastOpenDir, Folder.path() + QStringLiteral("/"));
    // 1000 * 44100 / 48000 is 918.75, which becomes 919: the result is not cut down to 918, which
    // would leave the last part of the file without room.
    EXPECT_EQ(TEditCommands::LengthAtRate(1000, 48000, 44100), 919);
    // A file rate of 0 cannot be divided by, so the length is returned unchanged.
    EXPECT_EQ(TEditCommands::LengthAtRate(1000, 0, 44100), 1000);
}

// The folder of a confirmed mix is kept whatever follows: nothing to mix into, or a file that
// cannot be read.
TEST_F(EditCommands, MixFileKeepsTheFolderOnceTheMixIsConfirmed)
{
    // A bare cursor at the document's end: the mix is confirmed but nothing is edited, and no
    // error is raised.
    Select(50000, 50000, 50000);
    Window.Log.SetResult(QStringLiteral("Info.GetLength"), 22050);
    Window.Log.SetResult(QStringLiteral("Reader.GetFileSampleRate"), 44100);
    Files.Choose(VoiceFile());
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    Commands.MixFile();
    EXPECT_TRUE(Edits().isEmpty()) << Edits().join(u' ').toStdString();
    EXPECT_EQ(Vars.LastOpenDir, Folder.path() + QStringLiteral("/"));

    // Put back to another folder, since the first part has already stored the temporary one and
    // the check below would pass without the command doing anything.
    Vars.LastOpenDir = QStringLiteral("/music/");
    Select(0, 10000, 50000);
    // The error appears when the file's information is opened. The folder must be stored after the
    // mix dialog is confirmed and before this point, as the exception leaves the command here.
    Window.Log.Fail(QStringLiteral("Info.Open"), audio_result::FileDamaged, {}, true);
    Files.Choose(VoiceFile());
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    EXPECT_THROW(Commands.MixFile(), EAudioError);
    EXPECT_TRUE(Edits().isEmpty()) << Edits().join(u' ').toStdString();
    EXPECT_EQ(Vars.LastOpenDir, Folder.path() + QStringLiteral("/"));

    // Cancelling the mix dialog keeps the old folder.
    Vars.LastOpenDir = QStringLiteral("/music/");
    // The file itself was chosen, so it is the answer to the second dialog, not the choice of
    // file, that decides whether the folder is kept.
    Files.Choose(VoiceFile());
    Dialogs.Then([](TCustomForm &) { return mrCancel; });
    Commands.MixFile();
    EXPECT_EQ(Vars.LastOpenDir, QStringLiteral("/music/"));
}

// Insert File and Mix File read a damaged file as Open does, and the user is told, as after Open,
// what the file lacked; a whole file says nothing.
TEST_F(EditCommands, InsertAndMixFileSayWhatADamagedFileLacked)
{
    const QString voice = VoiceFile();
    // The message has to quote this description word for word, so any recognisable text would do.
    const QString leftOut = QStringLiteral("2 damaged frame(s) were left out (0.048 s of audio, "
                                           "the first 0.500 s from the start)");
    Window.Log.SetResult(QStringLiteral("FileInfo.GetSampleRate"), 44100);
    Window.Log.SetResult(QStringLiteral("Info.GetLength"), 22050);
    Window.Log.SetResult(QStringLiteral("Reader.GetFileSampleRate"), 44100);
    const struct
    {
        const char *Name;
        std::function<void()> Run;
        QString Said;
    } cases[] = {
        {"Insert File",
         [&] {
             // The message gives the time by which the document grew, not the length the file
             // claims: the second answer is 66150 samples higher, and 66150 / 44100 is 1.5
             // seconds. The claimed 22050 samples would have read 0.5 seconds. Both answers are
             // queued anew for each run.
             Window.Log.QueueResult(QStringLiteral("Position.GetLength"), 50000);
             Window.Log.QueueResult(QStringLiteral("Position.GetLength"), 50000 + 66150);
             Commands.InsertFileAt(TInsertPlace::Cursor);
         },
         QStringLiteral("The file \"%1\" is damaged: %2.\r\n\r\nWhat it holds, 0:00:01.500, "
                        "has been inserted.")
             .arg(voice, leftOut)},
        {"Mix File",
         [&] {
             // A selection that is not empty gives the file something to mix into; otherwise the
             // command would stop without mixing.
             Select(0, 10000, 50000);
             Dialogs.Then([](TCustomForm &) { return mrOk; });
             Commands.MixFile();
         },
         QStringLiteral("The file \"%1\" is damaged: %2.\r\n\r\nWhat it holds has been mixed "
                        "in.")
             .arg(voice, leftOut)},
    };
    for (const auto &c : cases) {
        // The whole file comes first and must stay silent, then the damaged one must add exactly
        // one box.
        for (const bool damaged : {false, true}) {
            Window.Log.SetResult(QStringLiteral("FileInfo.GetLeftOutDamage"),
                                 damaged ? leftOut : QString());
            // The recorder keeps the boxes of earlier runs, so only the difference in their number
            // tells what this run said.
            const std::size_t before = Boxes.Calls().size();
            Files.Choose(voice);
            c.Run();
            // This has to stop the test at once: if no box had been added, Last would show the box
            // of an earlier run and the checks below would mislead.
            ASSERT_EQ(Boxes.Calls().size(), before + (damaged ? 1 : 0)) << c.Name;
            if (damaged) {
                EXPECT_EQ(Boxes.Last().Text, c.Said) << c.Name;
                // A warning and not an error, because the insert or the mix did take place.
                EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONWARNING)) << c.Name;
            }
        }
    }
}

TEST_F(EditCommands, MixingIntoAnEmptyDocumentCanOnlyInsertSilence)
{
    // Length 0: there is no audio that the selection could grow over, so the dialog must not offer
    // to increase it.
    Select(0, 0, 0);
    Files.Choose(VoiceFile());
    // Starts as true so that the false expected below can come only from the scripted dialog
    // having run.
    bool increaseEnabled = true;
    Dialogs.Then([&](TCustomForm &f) {
        increaseEnabled = static_cast<TPasteMixForm &>(f).RadioButtonIncreaseSelection->Enabled();
        return mrCancel;
    });
    Commands.MixFile();
    EXPECT_FALSE(increaseEnabled);
    // The setting is off although the dialog was cancelled, so for an empty document it does not
    // depend on the user's answer.
    EXPECT_FALSE(Vars.IncreaseSelection);
    EXPECT_TRUE(Window.Log.Texts({QStringLiteral("Editor.MixFile")}).isEmpty());
}

TEST_F(EditCommands, InsertSilenceRemembersItsLengthAndGoesToItsPlace)
{
    Select(100, 200, 9000);
    const struct
    {
        TInsertPlace Place;
        const char *Text;
        // An empty list means that the command must leave the document alone, as it does for a
        // length of 0.
        QStringList Calls;
    } cases[] = {
        {TInsertPlace::Start,
         "250",
         {QStringLiteral("Position.SetSelectionMode(0)"),
          QStringLiteral("Position.SetCursor(0)"),
          QStringLiteral("Transform.InsertSilence(250)"),
          QStringLiteral("Window.SetModified(true)")}},
        {TInsertPlace::End,
         "7",
         {QStringLiteral("Position.SetSelectionMode(0)"),
          QStringLiteral("Position.SetCursor(9000)"),
          QStringLiteral("Transform.InsertSilence(7)"),
          QStringLiteral("Window.SetModified(true)")}},
        {TInsertPlace::Cursor, "0", {}},
    };
    for (const auto &c : cases) {
        // Clearing drops the recorded calls but keeps the answers given by Select, which is why
        // the End case still finds the length 9000 and moves the cursor there.
        Window.Log.Clear();
        QString shown;
        Dialogs.Then([&](TCustomForm &f) {
            auto &form = static_cast<TInsertSilenceForm &>(f);
            // Read before the new text goes in, to see what the dialog proposes: the second case
            // must show the 250 of the first, and the third the 7 of the second.
            shown = form.EditSilenceTime()->Text();
            form.EditSilenceTime()->SetText(QString::fromLatin1(c.Text));
            return mrOk;
        });
        // Taken before the command runs, since a confirmed dialog overwrites it.
        const Integer before = Vars.InsertSilenceTime;
        Commands.InsertSilenceAt(c.Place);
        EXPECT_EQ(shown, QString::number(before));
        EXPECT_EQ(Edits(), c.Calls) << c.Text;
        // The time is remembered even when it is 0 and nothing was inserted.
        EXPECT_EQ(Vars.InsertSilenceTime, QString::fromLatin1(c.Text).toInt());
    }
}

TEST_F(EditCommands, InsertFileGoesToItsPlaceAndKeepsTheFolder)
{
    Select(100, 200, 9000);
    const QString voice = VoiceFile();
    // Built once because each of the three places must lead to the same insert; only the cursor
    // move before it differs.
    const QString inserted = QStringLiteral("Editor.InsertFile(\"%1\")").arg(voice);
    const struct
    {
        TInsertPlace Place;
        // Start moves the cursor to 0 and End to the length, 9000. Cursor has no SetCursor call,
        // so the file goes in where the cursor already stands.
        QStringList Calls;
    } cases[] = {
        {TInsertPlace::Start,
         {QStringLiteral("Position.SetSelectionMode(0)"),
          QStringLiteral("Position.SetCursor(0)"),
          inserted,
          QStringLiteral("Window.SetModified(true)")}},
        {TInsertPlace::Cursor,
         {QStringLiteral("Position.SetSelectionMode(0)"),
          inserted,
          QStringLiteral("Window.SetModified(true)")}},
        {TInsertPlace::End,
         {QStringLiteral("Position.SetSelectionMode(0)"),
          QStringLiteral("Position.SetCursor(9000)"),
          inserted,
          QStringLiteral("Window.SetModified(true)")}},
    };
    for (const auto &c : cases) {
        Window.Log.Clear();
        // Reset for each case, or the folder stored by the first would satisfy the check in the
        // others.
        Vars.LastOpenDir = QStringLiteral("/music/");
        Files.Choose(voice);
        Commands.InsertFileAt(c.Place);
        EXPECT_EQ(Edits(), c.Calls) << static_cast<int>(c.Place);
        // The dialog opens with no file name filled in, even when the same file was inserted just
        // before.
        EXPECT_EQ(Files.Last().FileName, QString());
        EXPECT_EQ(Vars.LastOpenDir, Folder.path() + QStringLiteral("/"));
    }

    // Cancel: nothing moves, nothing is inserted, the folder stays.
    Window.Log.Clear();
    Vars.LastOpenDir = QStringLiteral("/music/");
    Files.Cancel();
    // End is the telling place for a cancel: it would move the cursor to 9000 if the command
    // positioned itself before asking for the file.
    Commands.InsertFileAt(TInsertPlace::End);
    EXPECT_TRUE(Edits().isEmpty()) << Edits().join(u' ').toStdString();
    EXPECT_EQ(Vars.LastOpenDir, QStringLiteral("/music/"));
}

TEST_F(EditCommands, CutAndCopyRememberTheLengthBeforeTheEditorCopies)
{
    Select(300, 1300, 5000);
    Commands.Copy();
    EXPECT_TRUE(Window.State.ClipboardFilled);
    // The length comes from the selection, 1300 - 300 = 1000; PasteMix later compares it with its
    // target selection to work out the padding.
    EXPECT_EQ(Window.State.ClipboardLength, 1000);
    EXPECT_FALSE(Window.Modified);
    // Switched on only after Copy, so the single Play counted below belongs to Cut.
    Vars.OP_PlayAfterEdit = true;
    Commands.Cut();
    EXPECT_TRUE(Window.Modified);
    EXPECT_EQ(Window.Calls({QStringLiteral("Window.Play")}).size(), 1);
    // Undo leaves the modified mark alone.
    Window.Log.Clear();
    // No answer for CanUndo is scripted here; the next test covers both answers.
    Commands.Undo();
    EXPECT_TRUE(Window.Calls({QStringLiteral("Window.SetModified")}).isEmpty());
}

TEST_F(EditCommands, UndoOrRedoPastASaveMarksTheDocumentModified)
{
    // After a save the document is "Original"; an undo or redo that changes it makes it differ
    // from its file, so the close must ask. With nothing to undo or redo the mark stays.
    struct TCase
    {
        // The command's name selects the call below and also labels a failed check.
        const char *Command;
        bool Possible;
        bool ModifiedAfter;
    };
    const TCase cases[] = {
        {"Undo", true, true}, {"Undo", false, false}, {"Redo", true, true}, {"Redo", false, false}};
    for (const TCase &c : cases) {
        const QString command = QString::fromLatin1(c.Command);
        // Stands for the state right after a save; each case starts from it, as the one before may
        // have set the mark.
        Window.Modified = false;
        Window.Log.SetResult(QStringLiteral("Editor.CanUndo"), c.Possible);
        Window.Log.SetResult(QStringLiteral("Editor.CanRedo"), c.Possible);
        if (command == QStringLiteral("Undo")) {
            Commands.Undo();
        } else {
            Commands.Redo();
        }
        EXPECT_EQ(Window.Modified, c.ModifiedAfter) << c.Command << " " << c.Possible;
    }
}

TEST_F(EditCommands, SelectToStartAndToEndTurnAroundThePivot)
{
    TSelectionCommands selection(Window);
    // The cursor is at the selection's start, so the pivot is the far end, 3000. To the start
    // gives 0..3000 and to the end 3000..8000. The second call still sees 1000..3000, as the fake
    // does not take over the selection set by the first.
    Select(1000, 3000, 8000);
    selection.SelectToStart();
    selection.SelectToEnd();
    // An empty selection pivots on the cursor.
    Select(4000, 4000, 8000);
    selection.SelectToEnd();
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.SetSelectionStart"),
                                QStringLiteral("Position.SetSelectionEnd")}),
              (QStringList{QStringLiteral("Position.SetSelectionStart(0)"),
                           QStringLiteral("Position.SetSelectionEnd(3000)"),
                           QStringLiteral("Position.SetSelectionStart(3000)"),
                           QStringLiteral("Position.SetSelectionEnd(8000)"),
                           QStringLiteral("Position.SetSelectionStart(4000)"),
                           QStringLiteral("Position.SetSelectionEnd(8000)")}));
}

TEST_F(EditCommands, TheSetSelectionDialogHandsItsRangeBackInSamples)
{
    Select(1000, 2000, 9000);
    // These are made-up figures and not a conversion at a real rate. They are used up in the order
    // in which the command converts, so a changed order of its calls would change what the dialog
    // shows.
    for (const Integer ms : {10, 20, 90, 10}) {
        Window.Log.QueueResult(QStringLiteral("Position.SamplesToMilliseconds"), ms);
    }
    // Two distinct answers that show which conversion feeds which end of the selection.
    Window.Log.QueueResult(QStringLiteral("Position.MillisecondsToSamples"), 2205);
    Window.Log.QueueResult(QStringLiteral("Position.MillisecondsToSamples"), 3087);
    Dialogs.Then([](TCustomForm &f) {
        auto &form = static_cast<TSelectSpecifiedTimeForm &>(f);
        // The length box shows the end less the start: 20 - 10 = 10 ms.
        EXPECT_EQ(form.EditLength->Text(), QStringLiteral("0:00:00.010"));
        form.EditEnd->SetFocus();
        // The digits after the dot count milliseconds: "0.70" is 70 ms, as the conversion expected
        // below shows, and so lies within the 90 ms document.
        form.EditEnd->SetText(QStringLiteral("0.70"));
        // A real click, unlike a returned mrOk, makes the form take over the box that still has
        // the focus before its result is read.
        form.ButtonOK->Click();
        return form.ModalResult();
    });
    TSelectionCommands(Window).SelectSpecifiedTime();
    // The prefix "Position.SetSelection" matches the mode and both ends. The mode is set first,
    // then each end is converted and set in turn.
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.MillisecondsToSamples"),
                                QStringLiteral("Position.SetSelection")}),
              (QStringList{QStringLiteral("Position.SetSelectionMode(-1)"),
                           QStringLiteral("Position.MillisecondsToSamples(10)"),
                           QStringLiteral("Position.SetSelectionStart(2205)"),
                           QStringLiteral("Position.MillisecondsToSamples(70)"),
                           QStringLiteral("Position.SetSelectionEnd(3087)")}));

    // Cancelling the dialog leaves the selection exactly as it was.
    const qsizetype before = Window.Log.Texts({QStringLiteral("Position.SetSelection")}).size();
    // The new text is typed and then abandoned. As the log was not cleared, an unchanged number of
    // selection calls proves that none was added.
    Dialogs.Then([](TCustomForm &f) {
        static_cast<TSelectSpecifiedTimeForm &>(f).EditEnd->SetText(QStringLiteral("0.50"));
        return mrCancel;
    });
    TSelectionCommands(Window).SelectSpecifiedTime();
    EXPECT_EQ(Window.Log.Texts({QStringLiteral("Position.SetSelection")}).size(), before);
}

} // namespace
