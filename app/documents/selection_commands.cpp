/*
 * Turns the cursor, the current selection and the document length into a new start and end, and
 * writes them to the editor's position object. Each command stops the transport before it reads
 * any position. Positions are in samples, while the time dialog works in milliseconds, so its
 * values are converted on the way in and out.
 */
#include "app/documents/selection_commands.h"

#include "app/dialogs/select_time_form.h"
#include "program/forms/modal_dialogs.h"

#include <algorithm>
#include <limits>

namespace {

Integer ToMs(IAudioEditor2Position &Position, Integer Samples)
{
    Integer ms = 0;
    Position.SamplesToMilliseconds(Samples, ms);
    return ms;
}

Integer ToSamples(IAudioEditor2Position &Position, Integer Ms)
{
    Integer samples = 0;
    Position.MillisecondsToSamples(Ms, samples);
    return samples;
}

} // namespace

TSelectionCommands::TSelectionCommands(IDocumentWindow &Window)
    : FWindow(Window)
{}

void TSelectionCommands::WriteSelection(IAudioEditor2Position &Position, Integer Start, Integer End)
{
    Position.SetSelectionMode(WordTrue);
    Position.SetSelectionStart(Start);
    Position.SetSelectionEnd(End);
}

// With the cursor at 1000 and 1000 to 3000 selected the result is 3000; with an empty selection it
// is the cursor itself. The upper limit is the range of Integer, not the document's length.
Integer TSelectionCommands::Pivot(IAudioEditor2Position &Position)
{
    const Int64 cursor = Position.GetCursor();
    const Int64 end = Position.GetSelectionEnd();
    const Int64 start = Position.GetSelectionStart();
    return static_cast<Integer>(
        std::clamp<Int64>(cursor + (end - start), 0, std::numeric_limits<Integer>::max()));
}

void TSelectionCommands::SelectAll()
{
    FWindow.StopTransport();
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    WriteSelection(position, 0, position.GetLength());
}

void TSelectionCommands::SelectToStart()
{
    FWindow.StopTransport();
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    WriteSelection(position, 0, Pivot(position));
}

void TSelectionCommands::SelectToEnd()
{
    FWindow.StopTransport();
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    // Worked out before WriteSelection, which overwrites the start and end it is derived from.
    const Integer pivot = Pivot(position);
    WriteSelection(position, pivot, position.GetLength());
}

void TSelectionCommands::SelectSpecifiedTime()
{
    FWindow.StopTransport();
    IAudioEditor2Position &position = FWindow.Editor().GetPosition();
    TOwnedPtr<TSelectSpecifiedTimeForm> dialog(new TSelectSpecifiedTimeForm(&FWindow.MainWindow()));
    // The dialog gets the present positions before it is shown; its own StartMs and EndMs are read
    // only after OK, so cancelling changes no selection.
    dialog->InitialStartMs = ToMs(position, position.GetSelectionStart());
    dialog->InitialEndMs = ToMs(position, position.GetSelectionEnd());
    dialog->DocumentLengthMs = ToMs(position, position.GetLength());
    dialog->CursorMs = ToMs(position, position.GetCursor());
    if (RunModalDialog(*dialog) != mrOk) {
        return;
    }
    position.SetSelectionMode(WordTrue);
    position.SetSelectionStart(ToSamples(position, dialog->StartMs));
    position.SetSelectionEnd(ToSamples(position, dialog->EndMs));
}
