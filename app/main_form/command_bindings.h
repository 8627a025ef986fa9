#pragma once

// How a concern hangs its commands on the main window. A concern file (commands_transport.cpp,
// commands_effects.cpp, ...) exports one function that returns its bindings; the collector
// (command_concerns.cpp) lists those functions, one line per concern. At creation the window
// binds every action and bar button named in a binding; an action or bar button that no binding
// names stays disabled, so a command whose concern has not landed is greyed and never a
// silent no-op.
//
//     TCommandBindings TransportCommandBindings()
//     {
//         return {
//             {TCommandId::Play, [](TMainForm &Form) { Form.PlayCommand(); }},
//             {TCommandId::Stop, [](TMainForm &Form) { Form.StopTransport(); }},
//             {TBarButtonId::LeftChannel, &LeftChannelClick},
//         };
//     }
//
// Enabling: the commands of the enabling table (action_enabling.cpp) are enabled from the
// document's state after every batch of events; a binding's Update runs after that table and may
// set what the table does not decide (a check mark, a caption).

#include "app/main_form/bar_buttons.h"
#include "app/main_form/command_table.h"

#include <QStringView>

#include <functional>
#include <vector>

class TBasicAction;
class TMainForm;

struct TCommandBinding
{
    using TExecute = std::function<void(TMainForm &Form)>;
    using TUpdate = std::function<void(TMainForm &Form, TBasicAction &Action)>;

    /// A command of the table.
    TCommandBinding(TCommandId Id, TExecute AExecute, TUpdate AUpdate = {})
        : TCommandBinding(Command(Id).Name, std::move(AExecute), std::move(AUpdate))
    {
        CommandRow = static_cast<Integer>(Id);
    }
    /// A button of the bar-button table.
    TCommandBinding(TBarButtonId Id, TExecute AExecute, TUpdate AUpdate = {})
        : TCommandBinding(BarButtonInfo(Id).Name, std::move(AExecute), std::move(AUpdate))
    {
        ButtonRow = static_cast<Integer>(Id);
    }
    /// A bar item of the window by its name, or a command by its action's name.
    TCommandBinding(const char16_t *AName, TExecute AExecute, TUpdate AUpdate = {})
        : Name(AName)
        , Execute(std::move(AExecute))
        , Update(std::move(AUpdate))
    {}

    /// The action's name ("ActionEcho") or the bar button's.
    const char16_t *Name;
    /// Runs the command.
    TExecute Execute;
    /// Optional: runs at every update of the action after the enabling columns (actions only).
    TUpdate Update;
    /// The command-table row of a command bound by its id, or -1.
    Integer CommandRow = -1;
    /// The bar-button-table row of a button bound by its id, or -1.
    Integer ButtonRow = -1;
};

using TCommandBindings = std::vector<TCommandBinding>;

/// Every concern's bindings, in the collector's order. A name bound twice or a name the window
/// does not have raises when the window binds them.
TCommandBindings AllCommandBindings();

class IAudioEditor2;

/// What a play command does in the editor's play state (commands_transport.cpp): idle plays in
/// Mode (1 selection, 2 to the end, 3 loop), playing stops (pauses for the Pause command), paused
/// resumes, any other state does nothing.
void RunPlayCommand(IAudioEditor2 &Editor, Integer Mode, bool PauseCommand);
