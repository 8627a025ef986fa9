// The Record command against the real engine: the console records from the engine's recorder
// (on its tone capture, driven by the fake clock) and Keep inserts the file into the document.

#include "app/recording/record_command.h"

#include "app/tests/main_form_fixture.h"
#include "audio_engine/editor/audio_editor_engine.h"
#include "audio_engine/files/audio_file_engine.h"
#include "audio_engine/record/stand_in_capture.h"
#include "audio_io/recording/recording_form.h"
#include "platform/fw/actions/actions.h"
#include "platform/fw/forms/forms.h"
#include "platform/win/audio/scripted_wave_in.h"
#include "program/settings/global_vars.h"
#include "program/tests/scripted_modal_dialogs.h"
#include "testing/support/fake_clock.h"
#include "testing/support/recording_message_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TTestHost : public IRecordCommandHost
{
public:
    TCustomForm &MainWindow() override { return Window; }
    void StopTransport() override { ++Stops; }
    bool DocumentOpen() override { return Open; }
    IAudioEditor2 &Editor() override { return Engine; }
    bool NewDocument(const QString &Name, Integer SampleRate, Integer Channels) override
    {
        NewName = Name;
        Engine.NewDocument(SampleRate, Channels);
        Open = true;
        return true;
    }
    void SetModified(bool Value) override { Modified = Value; }
    void Play() override {}
    bool AskNewFileFormat(TRecordFormat &Format) override
    {
        if (!AnswerNewFile) {
            return false;
        }
        Format = NewFileFormat;
        return true;
    }

    TForm Window{nullptr};
    TAudioEditorEngine Engine;
    bool Open = false;
    bool Modified = false;
    Integer Stops = 0;
    QString NewName;
    bool AnswerNewFile = true;
    TRecordFormat NewFileFormat;
};

class RecordCommand : public ::testing::Test
{
protected:
    RecordCommand()
        : FPreviousCapture(SetCaptureSystem(&Capture))
        , FPreviousInput(SetWaveInSystem(&Input))
    {
        SetDefaultSettings(Settings, Folder.path());
        Settings.RecordingFolder = Folder.filePath(QStringLiteral("temp/"));
        Components = EngineRecordComponents();
    }
    ~RecordCommand() override
    {
        SetWaveInSystem(FPreviousInput);
        SetCaptureSystem(FPreviousCapture);
    }

    /// The console as the user works it: records `Ms` milliseconds, then presses `Ending`.
    void UserRecords(Int64 Ms, bool Keep)
    {
        Consoles.Routine = [this, Ms, Keep](TRecordControlForm &Console) {
            Shown = {Console.SampleRate(), Console.Channels()};
            Console.Show();
            Console.ActionRecord->Execute();
            for (Int64 t = 0; t < Ms; t += 40) {
                Clock.Advance(40);
            }
            QCoreApplication::processEvents();
            (Keep ? Console.ActionKeep : Console.ActionDiscard)->Execute();
            return Console.ModalResult();
        };
    }

    /// The recording as the file holds it.
    TSampleArray Recorded()
    {
        TAudioFileEngine reader;
        reader.OpenRead(Settings.RecordingFileName, 0, 1);
        TSampleArray all = reader.Read(reader.GetLength() * reader.GetFileChannels());
        reader.Close();
        return all;
    }

    testing_support::TFakeClock Clock;
    testing_support::TRecordingMessageBoxService Boxes;
    TStandInCapture Capture{TStandInCapture::TKind::Tone};
    TScriptedWaveInSystem Input{{TWaveInScriptStep::Silence()}};
    QTemporaryDir Folder;
    TGlobalVars Settings;
    TRecordComponents Components;
    TModalAnswer<TRecordControlForm> Consoles;
    TTestHost Host;
    TRecordFormat Shown;

private:
    TCaptureSystem *FPreviousCapture;
    TWaveInSystem *FPreviousInput;
};

} // namespace

TEST(RecordFormat, TheDocumentsFormatWithinWhatTheConsoleRecords)
{
    const struct
    {
        Integer Rate, Channels, RecordRate, RecordChannels;
    } cases[] = {{22050, 1, 22050, 1},
                 {96000, 2, 48000, 2},
                 {44000, 2, 44100, 2},
                 {8000, 6, 8000, 2},
                 {48000, 2, 48000, 2}};
    for (const auto &c : cases) {
        const TRecordFormat format = RecordFormatOfDocument(c.Rate, c.Channels);
        EXPECT_EQ(format.SampleRate, c.RecordRate) << c.Rate;
        EXPECT_EQ(format.Channels, c.RecordChannels) << c.Channels;
    }
}

TEST_F(RecordCommand, KeepInsertsTheRecordingIntoTheOpenDocumentAtTheCursor)
{
    Host.Engine.NewDocument(22050, 1);
    Host.Engine.InsertSamples(TSampleArray::Zeros(1000, 1, 22050));
    Host.Engine.GetPosition().SetCursor(1000);
    Host.Open = true;
    UserRecords(1000, true);
    RunRecordCommand(Host, Settings, Components);

    EXPECT_EQ(Host.Stops, 1);
    EXPECT_EQ(Shown.SampleRate, 22050);
    EXPECT_EQ(Shown.Channels, 1);
    EXPECT_TRUE(Host.Modified);
    const TSampleArray recorded = Recorded();
    ASSERT_GT(recorded.Frames(), 20000u); // about a second
    EXPECT_EQ(Host.Engine.GetPosition().GetLength(), Integer(1000 + recorded.Frames()));
    Host.Engine.GetPosition().SetSelectionStart(1000);
    Host.Engine.GetPosition().SetSelectionEnd(Host.Engine.GetPosition().GetLength());
    const TSampleArray inserted = Host.Engine.GetSamples(Integer(recorded.Frames()));
    EXPECT_EQ(inserted.Values(), recorded.Values());
    EXPECT_TRUE(Boxes.Calls().empty());
}

TEST_F(RecordCommand, WithoutADocumentKeepMakesOneInTheConsolesFormat)
{
    Settings.OP_PromptNewFile = false;
    Settings.OP_DefSample = 32000;
    Settings.OP_DefChannel = 2;
    UserRecords(500, true);
    RunRecordCommand(Host, Settings, Components);
    EXPECT_EQ(Host.NewName, QStringLiteral("Untitled"));
    EXPECT_EQ(Host.Engine.GetFileInfo().GetSampleRate(), 32000);
    EXPECT_EQ(Host.Engine.GetFileInfo().GetChannels(), 2);
    EXPECT_EQ(Host.Engine.GetPosition().GetLength(), Integer(Recorded().Frames()));
    EXPECT_GT(Host.Engine.GetPosition().GetLength(), 15000);
}

TEST_F(RecordCommand, DiscardDeletesTheRecordingAndTouchesNoDocument)
{
    UserRecords(500, false);
    RunRecordCommand(Host, Settings, Components);
    EXPECT_FALSE(QFile::exists(Settings.RecordingFileName));
    EXPECT_FALSE(Host.Open);
    EXPECT_FALSE(Host.Modified);
}

TEST_F(RecordCommand, CancellingTheNewFileDialogCancelsTheCommand)
{
    Settings.OP_PromptNewFile = true;
    Host.AnswerNewFile = false;
    bool shown = false;
    Consoles.Routine = [&shown](TRecordControlForm &) {
        shown = true;
        return mrCancel;
    };
    RunRecordCommand(Host, Settings, Components);
    EXPECT_FALSE(shown);
}

TEST_F(RecordCommand, AKeptRecordingWhoseFileIsMissingIsReportedAndMakesNoDocument)
{
    Consoles.Routine = [this](TRecordControlForm &Console) {
        Console.Show();
        Console.ActionRecord->Execute();
        Clock.Advance(400);
        Console.ActionKeep->Execute();
        QFile::remove(Settings.RecordingFileName);
        return Console.ModalResult();
    };
    RunRecordCommand(Host, Settings, Components);
    EXPECT_TRUE(Boxes.Last().Text.contains(QStringLiteral("could not be found")));
    EXPECT_FALSE(Host.Open);
    EXPECT_TRUE(Host.NewName.isEmpty());
    EXPECT_FALSE(Host.Modified);
}

// The window's Record command, bound by the recording concern.
class RecordFromMainWindow : public MainFormTest
{
protected:
    RecordFromMainWindow()
        : FPreviousCapture(SetCaptureSystem(&Capture))
        , FPreviousInput(SetWaveInSystem(&Input))
    {
        GlobalVars.RecordingFolder = Folder.filePath(QStringLiteral("temp/"));
    }
    ~RecordFromMainWindow() override
    {
        SetWaveInSystem(FPreviousInput);
        SetCaptureSystem(FPreviousCapture);
    }

    TStandInCapture Capture{TStandInCapture::TKind::Tone};
    TScriptedWaveInSystem Input{{TWaveInScriptStep::Silence()}};
    TModalAnswer<TRecordControlForm> Consoles;

private:
    TCaptureSystem *FPreviousCapture;
    TWaveInSystem *FPreviousInput;
};

TEST_F(RecordFromMainWindow, KeepInsertsTheRecordingIntoTheOpenDocument)
{
    OpenTone(4410, 44100, 2);
    Form->SetModified(false);
    Consoles.Routine = [this](TRecordControlForm &Console) {
        Console.Show();
        Console.ActionRecord->Execute();
        for (int t = 0; t < 1000; t += 40) {
            Clock.Advance(40);
        }
        Console.ActionKeep->Execute();
        return Console.ModalResult();
    };
    Command(u"ActionRecord")->Execute();
    EXPECT_GT(Form->Editor().GetPosition().GetLength(), 4410 + 44000);
    EXPECT_TRUE(Form->IsModified());
}
