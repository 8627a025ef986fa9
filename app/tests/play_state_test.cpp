// The play commands in every play state, row by row as users rely on them: Play toggles between
// playing and stopped, Pause between playing and paused, and any of the four resumes.

#include "app/main_form/command_bindings.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayStates, EachCommandInEachState)
{
    struct TCommand
    {
        const char *Name;
        Integer Mode;
        bool Pause;
    };
    const TCommand play{"Play", 1, false}, toEnd{"Play To End", 2, false},
        loop{"Loop Play", 3, false}, pause{"Pause", 1, true};
    const struct
    {
        Smallint State;
        TCommand Command;
        const char *Call; // empty: nothing happens
    } rows[] = {
        {0, play, "Editor.Play(1)"},
        {0, toEnd, "Editor.Play(2)"},
        {0, loop, "Editor.Play(3)"},
        {0, pause, "Editor.Play(1)"},
        {1, play, "Editor.Stop()"},
        {1, toEnd, "Editor.Stop()"},
        {1, loop, "Editor.Stop()"},
        {1, pause, "Editor.Pause()"},
        {5, play, "Editor.Resume()"},
        {5, toEnd, "Editor.Resume()"},
        {5, loop, "Editor.Resume()"},
        {5, pause, "Editor.Resume()"},
        {2, play, ""},
        {2, pause, ""},
        {3, loop, ""},
        {4, toEnd, ""},
    };
    for (const auto &row : rows) {
        TFakeCallLog log;
        TFakeAudioEditor editor(log);
        log.SetResult(QStringLiteral("Editor.GetPlayState"), row.State);
        RunPlayCommand(editor, row.Command.Mode, row.Command.Pause);
        QStringList calls = log.Texts({QStringLiteral("Editor.")});
        calls.removeAll(QStringLiteral("Editor.GetPlayState()"));
        EXPECT_EQ(calls.join(u' '), QString::fromLatin1(row.Call))
            << row.Command.Name << " in state " << row.State;
    }
}

} // namespace
