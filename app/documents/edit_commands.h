#pragma once

// The Edit commands on the open document: undo and redo, the clipboard, delete, trims, silence,
// saving the selection, repeating it, mixing in a file or the copied audio, and inserting silence
// or a file at the start, the cursor or the end.

#include "app/documents/document_commands.h"
#include "app/documents/selection_commands.h"

#include <functional>

/// Where an insertion goes.
enum class TInsertPlace : Integer {
    Start = 0,
    Cursor = 1,
    End = 2,
};

class TEditCommands
{
public:
    TEditCommands(IDocumentWindow &Window, TGlobalVars &Vars = GlobalVars);

    void Undo();
    void Redo();
    void Cut();
    void Copy();
    void Paste();
    void Delete();
    void Trim();
    void TrimStart();
    void TrimEnd();
    void SilenceSelection();
    void SaveSelection();
    void RepeatLoop();
    void MixFile();
    void PasteMix();
    void InsertSilenceAt(TInsertPlace Place);
    void InsertFileAt(TInsertPlace Place);

    /// Samples of a file at FileRate in the document's DocumentRate (64-bit, rounded, kept to the
    /// positions' range); the length unchanged when either rate is unknown.
    static Integer LengthAtRate(Integer Samples, Integer FileRate, Integer DocumentRate);

private:
    void PlayAfterEdit();
    void Modified();
    void MarkChangedSinceSave(bool Changed);
    /// Remembers the copied length before the editor copies.
    void TakeClipboardLength();
    /// The Open dialog from "LastOpenDir"; empty when cancelled.
    QString ChooseFile();
    void MoveCursorTo(TInsertPlace Place);
    enum class TMixPrepared { Cancelled, NothingToMix, Ready };
    /// The Paste Mix dialog and, when chosen, the silence that pads the selection to the mixed-in
    /// length (read after OK). Confirmed, when given, runs as soon as the dialog is answered OK,
    /// before anything is read or stored.
    TMixPrepared PrepareMix(const std::function<Integer()> &ReadMixLength,
                            const std::function<void()> &Confirmed = {});

    IDocumentWindow &FWindow;
    TGlobalVars &FVars;
    TDocumentCommands FDocument;
};
