// The main window's own commands as a user reaches them, by command and by key: the transport
// commands in each play state, the level bars the playback's meter reaches, Select All, the sound
// mixer, and the sibling tools of the larger edition.

#include "app/main_form/sibling_tool_commands.h"
#include "audio_engine/display/amp_bar.h"
#include "audio_engine/display/audio_editor_control.h"
#include "audio_engine/document_playback.h"
#include "main_form_fixture.h"
#include "platform/fw/application.h"
#include "platform/win/message_box_flags.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window/input_simulation.h"
#include "platform/win/window/input_state.h"
#include "platform/win/window/window_management.h"
#include "testing/support/env_override.h"
#include "testing/support/recording_shell.h"
#include "vendor_audio/audio_editor.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Playbacks that play nothing and say what they were asked: "Start a-b" (with " loop"),
/// "Stop", "Pause", "Resume". The editor's side of the last start is kept to report meters.
/// What they say outlives this object: the window's editor, freed after it, stops its playback.
class TRecordedPlaybacks : public TDocumentPlaybackFactory
{
public:
    TRecordedPlaybacks() { FPrevious = SetDocumentPlaybackFactory(this); }
    ~TRecordedPlaybacks() override { SetDocumentPlaybackFactory(FPrevious); }
    TRecordedPlaybacks(const TRecordedPlaybacks &) = delete;
    TRecordedPlaybacks &operator=(const TRecordedPlaybacks &) = delete;

    std::unique_ptr<TDocumentPlayback> Make() override
    {
        return std::make_unique<TPlayback>(FState);
    }

    std::vector<std::string> &Log() { return FState->Log; }
    TDocumentPlaybackEvents *Events() const { return FState->Events; }

private:
    struct TState
    {
        std::vector<std::string> Log;
        TDocumentPlaybackEvents *Events = nullptr;
    };
    class TPlayback : public TDocumentPlayback
    {
    public:
        explicit TPlayback(std::shared_ptr<TState> State)
            : FState(std::move(State))
        {}
        bool Start(const TPlaybackRequest &Request, TDocumentPlaybackEvents &Sink) override
        {
            FState->Events = &Sink;
            FState->Log.push_back("Start " + std::to_string(Request.First) + "-"
                                  + std::to_string(Request.Last) + (Request.Loop ? " loop" : ""));
            return true;
        }
        void Stop() override { FState->Log.push_back("Stop"); }
        void Pause() override { FState->Log.push_back("Pause"); }
        void Resume() override { FState->Log.push_back("Resume"); }

    private:
        std::shared_ptr<TState> FState;
    };

    std::shared_ptr<TState> FState = std::make_shared<TState>();
    TDocumentPlaybackFactory *FPrevious = nullptr;
};

class WindowCommands : public MainFormTest
{
protected:
    WindowCommands()
    {
        Form->Show();
        OpenTone(44100);
        Byte keys[256] = {};
        SetKeyboardState(keys);
    }

    IAudioEditor2Position &Position() { return Form->Editor().GetPosition(); }

    /// Types Key (with Shift or Ctrl held when asked) on the waveform, which has the focus.
    void Press(Word Key, Word Held = 0)
    {
        Form->AudioEditor->SetFocus();
        HWND editor = Form->AudioEditor->Handle();
        if (Held != 0) {
            SimulateKey(editor, Held, true);
        }
        SimulateKeyPress(editor, Key);
        if (Held != 0) {
            SimulateKey(editor, Held, false);
        }
        Application->ProcessMessages();
    }

    TRecordedPlaybacks Playbacks;
};

// Each transport command in each play state, run from the menu and by its key: idle plays in the
// command's mode (the selection, to the end from the cursor, or the selection looping), playing
// stops (Pause pauses), paused resumes; Stop stops whatever plays.
TEST_F(WindowCommands, TransportCommandsActByThePlayState)
{
    enum TState { Idle, Playing, Paused };
    const struct
    {
        const char16_t *Command;
        Word Key;
        Word Held;
        TState State;
        const char *Expected;
    } cases[] = {
        {u"ActionPlay", VK_F9, 0, Idle, "Start 4410-8820"},
        {u"ActionPlayToEnd", 0, 0, Idle, "Start 4410-44100"},
        {u"ActionLoopPlay", VK_F9, VK_SHIFT, Idle, "Start 4410-8820 loop"},
        {u"ActionPause", 0, 0, Idle, "Start 4410-8820"},
        {u"ActionPlayAndPause", VK_SPACE, 0, Idle, "Start 4410-8820"},
        {u"ActionStop", VK_ESCAPE, 0, Idle, ""},
        {u"ActionPlay", VK_F9, 0, Playing, "Stop"},
        {u"ActionPlayToEnd", 0, 0, Playing, "Stop"},
        {u"ActionLoopPlay", VK_F9, VK_SHIFT, Playing, "Stop"},
        {u"ActionPause", 0, 0, Playing, "Pause"},
        {u"ActionPlayAndPause", VK_SPACE, 0, Playing, "Stop"},
        {u"ActionStop", VK_ESCAPE, 0, Playing, "Stop"},
        {u"ActionPlay", VK_F9, 0, Paused, "Resume"},
        {u"ActionLoopPlay", VK_F9, VK_SHIFT, Paused, "Resume"},
        {u"ActionPause", 0, 0, Paused, "Resume"},
        {u"ActionStop", VK_ESCAPE, 0, Paused, "Stop"},
    };
    IAudioEditor2 &editor = Form->Editor();
    for (const auto &c : cases) {
        for (const bool byKey : {false, true}) {
            if (byKey && c.Key == 0) {
                continue;
            }
            const std::string name = QString::fromUtf16(c.Command).toStdString()
                                     + (byKey ? " by key" : "") + " in state "
                                     + std::to_string(c.State);
            Position().SetSelectionMode(1);
            Position().SetSelectionStart(4410);
            Position().SetSelectionEnd(8820);
            Position().SetCursor(4410);
            if (c.State != Idle) {
                editor.Play(1);
            }
            if (c.State == Paused) {
                editor.Pause();
            }
            Playbacks.Log().clear();
            if (byKey) {
                Press(c.Key, c.Held);
            } else {
                ASSERT_TRUE(Form->RunCommand(c.Command)) << name;
            }
            const std::vector<std::string> expected = *c.Expected != 0
                                                          ? std::vector<std::string>{c.Expected}
                                                          : std::vector<std::string>{};
            EXPECT_EQ(Playbacks.Log(), expected) << name;
            editor.Stop();
        }
    }
}

// The playback's meter reaches the two level bars beside the waveform, each its own channel:
// 67 and below show nothing, each step above it four, 92 the full bar; the end of the playback
// empties both.
TEST_F(WindowCommands, ThePlaybacksMeterReachesTheLeftAndRightBars)
{
    ASSERT_TRUE(Form->RunCommand(u"ActionPlay"));
    ASSERT_NE(Playbacks.Events(), nullptr);
    const struct
    {
        Integer Left, Right, LeftBar, RightBar;
    } levels[] = {{80, 67, 52, 0}, {67, 92, 0, 100}, {68, 80, 4, 52}, {0, 0, 0, 0}};
    for (const auto &l : levels) {
        Playbacks.Events()->PlaybackMeter(l.Left, l.Right);
        EXPECT_EQ(Form->LeftBar->GetValue(), l.LeftBar) << l.Left << " " << l.Right;
        EXPECT_EQ(Form->RightBar->GetValue(), l.RightBar) << l.Left << " " << l.Right;
    }
    Playbacks.Events()->PlaybackMeter(90, 90);
    Playbacks.Events()->PlaybackEnded();
    EXPECT_EQ(Form->LeftBar->GetValue(), 0);
    EXPECT_EQ(Form->RightBar->GetValue(), 0);
}

// Select All, from the menu and by Ctrl+A, stops what plays and selects the whole document.
TEST_F(WindowCommands, SelectAllStopsPlayingAndSelectsTheWholeDocument)
{
    for (const bool byKey : {false, true}) {
        Position().SetSelectionMode(0);
        Position().SetCursor(1000);
        Form->Editor().Play(1);
        Playbacks.Log().clear();
        if (byKey) {
            Press('A', VK_CONTROL);
        } else {
            ASSERT_TRUE(Form->RunCommand(u"ActionSelectAll"));
        }
        EXPECT_EQ(Playbacks.Log(), std::vector<std::string>{"Stop"}) << byKey;
        EXPECT_EQ(Form->Editor().GetPlayState(), PlayStateIdle) << byKey;
        EXPECT_EQ(Position().GetSelectionStart(), 0) << byKey;
        EXPECT_EQ(Position().GetSelectionEnd(), 44100) << byKey;
    }
}

// Tools > Windows Mixer starts the desktop's mixer on the page of the input devices, the page the
// recording window's Mixer button opens; with no mixer to start the user is told.
TEST_F(WindowCommands, TheMixerCommandOpensTheRecordingPageOrSaysThereIsNone)
{
    testing_support::TRecordingProcessLauncher launcher;
    const QString bin = Folder.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    testing_support::TEnvOverride configured("QUILLON_MIXER", nullptr);
    testing_support::TEnvOverride path("PATH", bin.toLocal8Bit());
    QFile mixer(bin + QStringLiteral("/pavucontrol"));
    ASSERT_TRUE(mixer.open(QIODevice::WriteOnly));
    mixer.write("#!/bin/sh\n");
    mixer.close();
    mixer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_TRUE(Form->RunCommand(u"ActionWindowsMixer"));
    ASSERT_EQ(launcher.Started().size(), 1u);
    EXPECT_EQ(launcher.Started()[0].Program, mixer.fileName());
    EXPECT_EQ(launcher.Started()[0].Arguments, QStringList{QStringLiteral("--tab=4")});
    EXPECT_TRUE(Boxes.Calls().empty());

    mixer.remove();
    ASSERT_TRUE(Form->RunCommand(u"ActionWindowsMixer"));
    EXPECT_EQ(launcher.Started().size(), 1u);
    ASSERT_EQ(Boxes.Calls().size(), 1u);
    EXPECT_EQ(Boxes.Last().Text, QStringLiteral("No sound mixer could be started."));
}

// ---- the sibling tools -------------------------------------------------------------------------

class SiblingToolCommands : public MainFormTest
{
protected:
    SiblingToolCommands()
        : MainFormTest(QStringLiteral("Quillon Pro"))
    {
        OpenTone(4410);
    }
};

// Each of the five tools' commands stops what plays and starts its own executable beside the
// program's with the tools' one argument; a tool that cannot be started is reported by name.
TEST_F(SiblingToolCommands, EachCommandStartsItsToolBesideTheProgram)
{
    const std::pair<const char16_t *, const char *> tools[] = {
        {u"ActionFileMerger", "quillon-file-merger"},
        {u"ActionWmaInformation", "quillon-wma-info"},
        {u"ActionAudioCDBurner", "quillon-cd-burner"},
        {u"ActionAudioCDRipper", "quillon-cd-ripper"},
        {u"ActionDiscEraser", "quillon-disc-eraser"},
    };
    ASSERT_EQ(SiblingTools().size(), std::size(tools));
    const QDir programFolder(QCoreApplication::applicationDirPath());
    TRecordedPlaybacks playbacks;
    testing_support::TRecordingProcessLauncher launcher;
    for (const auto &[command, exe] : tools) {
        const std::string name = QString::fromUtf16(command).toStdString();
        const QString path = programFolder.filePath(QString::fromLatin1(exe));
        const size_t started = launcher.Started().size();
        const size_t boxes = Boxes.Calls().size();
        // A stand-in executable while the command runs; the launcher starts nothing.
        QFile tool(path);
        ASSERT_TRUE(tool.open(QIODevice::WriteOnly)) << path.toStdString();
        tool.write("#!/bin/sh\n");
        tool.close();
        tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Form->Editor().Play(1);
        playbacks.Log().clear();
        const bool ran = Form->RunCommand(command);
        QFile::remove(path);
        ASSERT_TRUE(ran) << name;
        EXPECT_EQ(playbacks.Log(), std::vector<std::string>{"Stop"}) << name;
        ASSERT_EQ(launcher.Started().size(), started + 1) << name;
        EXPECT_EQ(launcher.Started().back().Program, path) << name;
        EXPECT_EQ(launcher.Started().back().Arguments, QStringList{QStringLiteral("-Tessmere")})
            << name;
        EXPECT_EQ(Boxes.Calls().size(), boxes) << name;

        // Without the tool beside the program: the user is told which file could not start.
        ASSERT_TRUE(Form->RunCommand(command)) << name;
        EXPECT_EQ(launcher.Started().size(), started + 1) << name;
        ASSERT_EQ(Boxes.Calls().size(), boxes + 1) << name;
        EXPECT_EQ(Boxes.Last().Text,
                  QStringLiteral("The tool \"%1\" could not be started.").arg(path))
            << name;
        EXPECT_EQ(Boxes.Last().Flags, UINT(MB_OK | MB_ICONERROR)) << name;
    }
}

} // namespace
