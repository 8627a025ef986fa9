// The document and edit commands over the real engine: files made by ffmpeg, checked with
// ffprobe.

#include "app/documents/edit_commands.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "platform/fw/forms/forms.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/recording_message_box.h"
#include "testing/support/scripted_file_dialogs.h"
#include "vendor_audio/audio_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lets the document and edit commands run without the main window. The editor, encoder,
// information and reader engines are real, while transport, caption and close calls do nothing.
// State, Modified and Recent are public so that a test can read what a command left there, or set
// it beforehand.
class TEngineDocumentWindow : public IDocumentWindow
{
public:
    TEngineDocumentWindow()
        : FForm(new TForm(nullptr))
    {}

    TDocumentState State;
    bool Modified = false;
    QStringList Recent;

    IAudioEditor2 &Editor() override { return FEditor; }
    IAudioEditor2LameEnc &LameEnc() override { return FLameEnc; }
    IAudioInformation2 &AudioInformation() override { return FInformation; }
    IAudioFile2 &FileReader() override { return FReader; }
    TCustomForm &MainWindow() override { return *FForm; }
    // The commands write through this reference, so a cut's clipboard length or a save's file name
    // shows up in State.
    TDocumentStateRef Document() override { return DocumentStateRef(State); }
    QString Title() override { return QStringLiteral("Quillon"); }
    bool IsModified() override { return Modified; }
    void SetModified(bool Value) override { Modified = Value; }
    void StopTransport() override {}
    void Play() override {}
    void SetDocumentCaption() override {}
    void SetNamedCaption(const QString &) override {}
    // Puts the newest name first and does not look for duplicates; RemoveRecentFile drops every
    // copy of a name.
    void AddRecentFile(const QString &FileName) override { Recent.prepend(FileName); }
    void RemoveRecentFile(const QString &FileName) override { Recent.removeAll(FileName); }
    void ClearRecentFiles() override { Recent.clear(); }
    void DocumentClosed() override {}
    void ShowDocumentFormat() override {}

private:
    TAudioEditorEngine FEditor;
    TLameEncObject<IAudioEditor2LameEnc> FLameEnc;
    TAudioInformationEngine FInformation;
    TAudioFileEngine FReader;
    TOwnedPtr<TForm> FForm;
};

// Waits at most 60 seconds and returns only standard output. The exit code is not passed on, so
// callers judge by the text or by what the tool left on disk.
QString RunTool(const QString &Program, const QStringList &Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

// Writes a 440 Hz stereo sine at 44100 Hz; ffmpeg picks the format from the extension of Path.
// Three seconds of WAV give 3 * 44100 = 132300 frames.
bool MakeTone(const QString &Path, double Seconds)
{
    RunTool(QStringLiteral("ffmpeg"),
            {QStringLiteral("-v"),
             QStringLiteral("error"),
             QStringLiteral("-y"),
             QStringLiteral("-f"),
             QStringLiteral("lavfi"),
             QStringLiteral("-i"),
             QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(Seconds),
             QStringLiteral("-ac"),
             QStringLiteral("2"),
             Path});
    return QFileInfo::exists(Path);
}

// "rate,duration" of the first audio stream.
QString Probe(const QString &Path)
{
    // The stream's rate and the format's duration come from two sections, which ffprobe prints on
    // separate lines, so the result has to be split on whitespace as well as commas.
    return RunTool(QStringLiteral("ffprobe"),
                   {QStringLiteral("-v"),
                    QStringLiteral("error"),
                    QStringLiteral("-select_streams"),
                    QStringLiteral("a:0"),
                    QStringLiteral("-show_entries"),
                    QStringLiteral("stream=sample_rate:format=duration"),
                    QStringLiteral("-of"),
                    QStringLiteral("csv=p=0"),
                    Path});
}

class DocumentEngine : public testing::Test
{
protected:
    DocumentEngine() { SetDefaultSettings(Vars, Folder.path() + QStringLiteral("/")); }

    QString Path(const QString &Name) const { return Folder.filePath(Name); }

    // Declared first and so destroyed last: the folder is deleted only after the window and its
    // engines are gone.
    QTemporaryDir Folder;
    TGlobalVars Vars;
    TEngineDocumentWindow Window;
    // Documents and Edits are built from Window and Vars, which must stay declared above them.
    TDocumentCommands Documents{Window, Vars};
    TEditCommands Edits{Window, Vars};
    TScriptedModalDialogs Dialogs;
    testing_support::TScriptedFileDialogService Files;
    testing_support::TRecordingMessageBoxService Boxes;
};

TEST_F(DocumentEngine, OpenCutPasteUndoAndSaveAsMp3)
{
    const QString source = Path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(MakeTone(source, 3));
    ASSERT_TRUE(Documents.OpenDocument(source));
    IAudioEditor2Position &position = Window.Editor().GetPosition();
    ASSERT_EQ(position.GetLength(), 3 * 44100);

    TSelectionCommands::WriteSelection(position, 0, 44100);
    Edits.Cut();
    EXPECT_EQ(position.GetLength(), 2 * 44100);
    EXPECT_EQ(Window.State.ClipboardLength, 44100);
    // With the selection off and the cursor at the end, the paste appends the cut second: 88200 +
    // 44100 = 132300 frames.
    position.SetSelectionMode(WordFalse);
    position.SetCursor(position.GetLength());
    Edits.Paste();
    EXPECT_EQ(position.GetLength(), 3 * 44100);
    // Takes back the paste alone. The cut still stands, so the length returns to 88200 and the
    // document remains modified.
    Edits.Undo();
    EXPECT_EQ(position.GetLength(), 2 * 44100);
    EXPECT_TRUE(Window.Modified);

    const QString saved = Path(QStringLiteral("edited.mp3"));
    // The file name and the dialog's answer are queued before SaveDocument, which asks for both
    // while it runs.
    Files.Choose(saved);
    Dialogs.Then([](TCustomForm &) { return mrOk; }); // the MP3 dialog on its "CD Quality" preset
    ASSERT_TRUE(Documents.SaveDocument(true, false));
    EXPECT_FALSE(Window.Modified);
    EXPECT_EQ(Window.State.FileName, saved);
    EXPECT_EQ(Window.Recent.first(), saved);

    const QStringList probe = Probe(saved).split(QRegularExpression(QStringLiteral("[,\\s]+")));
    ASSERT_EQ(probe.size(), 2) << Probe(saved).toStdString();
    EXPECT_EQ(probe[0], QStringLiteral("44100"));
    // MP3 stores whole frames of 1152 samples, about 26 ms each at 44100 Hz, so the length can't
    // be exact; 0.06 s allows for roughly two frames.
    EXPECT_NEAR(probe[1].toDouble(), 2.0, 0.06);

    ASSERT_TRUE(Documents.OpenDocument(saved));
    // The tolerance of 1200 samples is just over one MP3 frame.
    EXPECT_NEAR(position.GetLength(), 2 * 44100, 1200);
    EXPECT_EQ(Window.Editor().GetFileInfo().GetSampleRate(), 44100);
}

TEST_F(DocumentEngine, PasteMixAtACursorMixesTheCopiedAudioOrLeavesTheDocumentAlone)
{
    const QString source = Path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(MakeTone(source, 3)); // whole cycles each second: 0 s and 2 s sound alike
    ASSERT_TRUE(Documents.OpenDocument(source));
    IAudioEditor2 &editor = Window.Editor();
    IAudioEditor2Position &position = editor.GetPosition();
    TSelectionCommands::WriteSelection(position, 0, 44100);
    Edits.Copy();
    ASSERT_EQ(Window.State.ClipboardLength, 44100);

    position.SetSelectionMode(WordFalse);
    position.SetCursor(2 * 44100);
    const TSampleArray before = editor.GetSamples(44100);
    Dialogs.Then([](TCustomForm &) { return mrOk; }); // "Increase selection", 100 % and 100 %
    Edits.PasteMix();
    ASSERT_TRUE(Vars.IncreaseSelection);
    EXPECT_TRUE(Window.Modified);
    const TSampleArray after = editor.GetSamples(44100);
    ASSERT_EQ(after.Count(), before.Count());
    // A cycle lasts about 100.2 samples, so each step of 997 lands at a slightly different phase
    // and the checks spread over the whole wave. The copied second equals the one under it, hence
    // the factor of 2.
    for (std::size_t i = 0; i < before.Count(); i += 997) {
        EXPECT_NEAR(after[i], 2 * before[i], 1e-3) << i;
    }

    // At the document's end there is nothing to mix into: no change, no undo step.
    Window.Modified = false;
    position.SetCursor(position.GetLength());
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    Edits.PasteMix();
    EXPECT_FALSE(Window.Modified);
    // Had the paste at the end recorded a step, this would undo that one instead, and the
    // comparison below would still find the mixed audio.
    editor.Undo(); // takes back the mix at 2 s, the last change
    position.SetCursor(2 * 44100);
    EXPECT_EQ(editor.GetSamples(44100), before);
}

TEST_F(DocumentEngine, ASaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile)
{
    const QString source = Path(QStringLiteral("tone.wav"));
    ASSERT_TRUE(MakeTone(source, 1));
    const QString lockedFolder = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(lockedFolder));
    const QString old = lockedFolder + QStringLiteral("/old.wav");
    // Two seconds against the source's one, so an overwritten file could not pass for the old one.
    ASSERT_TRUE(MakeTone(old, 2));
    QFile oldFile(old);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    const QByteArray before = oldFile.readAll();
    oldFile.close();

    // The folder refuses new files: by its permissions, or for a superuser by the immutable flag.
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::ExeOwner);
    bool immutable = false;
    // A superuser can create files despite the permissions, so a probe that opens means the
    // immutable flag is needed.
    if (QFile probe(lockedFolder + QStringLiteral("/probe")); probe.open(QIODevice::WriteOnly)) {
        probe.close();
        probe.remove();
        RunTool(QStringLiteral("chattr"), {QStringLiteral("+i"), lockedFolder});
        immutable = true;
        // RunTool does not report whether chattr worked, so a second probe finds out; if it still
        // opens, the test is skipped.
        QFile again(lockedFolder + QStringLiteral("/probe"));
        if (again.open(QIODevice::WriteOnly)) {
            again.close();
            again.remove();
            RunTool(QStringLiteral("chattr"), {QStringLiteral("-i"), lockedFolder});
            GTEST_SKIP() << "no way to make a folder read-only here";
        }
    }

    ASSERT_TRUE(Documents.OpenDocument(source));
    // Set by hand, so that a failed save clearing the mark would be noticed.
    Window.Modified = true;
    Files.Choose(old);
    Boxes.Answer(IDYES); // replace the old file
    Dialogs.Then([](TCustomForm &) { return mrOk; });
    QString message;
    // The error is caught and kept, so the folder is unlocked before any check on it. An empty
    // message means that no EAudioError came.
    try {
        Documents.SaveDocument(true, false);
    } catch (const EAudioError &error) {
        message = error.Message();
    }
    // The flag has to go first, because an immutable folder refuses a change of permissions, and
    // the temporary folder could not be deleted.
    if (immutable) {
        RunTool(QStringLiteral("chattr"), {QStringLiteral("-i"), lockedFolder});
    }
    QFile::setPermissions(lockedFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(message.contains(QStringLiteral("old.wav"))) << message.toStdString();
    EXPECT_TRUE(Window.Modified);
    ASSERT_TRUE(oldFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(oldFile.readAll(), before);
    // A failed save must not leave a partial or temporary file beside the old one.
    EXPECT_EQ(QDir(lockedFolder).entryList(QDir::Files), QStringList{QStringLiteral("old.wav")});
}

} // namespace
