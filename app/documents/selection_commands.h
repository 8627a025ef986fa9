#pragma once

// The selection commands: all, to the start, to the end (around the pivot cursor + selection
// length), and a typed time range through the "Set Selection" dialog.

#include "app/documents/document_window.h"

class TSelectionCommands
{
public:
    explicit TSelectionCommands(IDocumentWindow &Window);

    void SelectAll();
    void SelectToStart();
    void SelectToEnd();
    void SelectSpecifiedTime();

    /// Selection mode on, then the start, then the end.
    static void WriteSelection(IAudioEditor2Position &Position, Integer Start, Integer End);
    /// cursor + (selection end - selection start), in 64 bits and kept inside the positions.
    static Integer Pivot(IAudioEditor2Position &Position);

private:
    IDocumentWindow &FWindow;
};
