#pragma once

// The File commands on the one open document: new, open, save with the format dialogs, close,
// load a CD track, convert the rate, edit the tags, options, and the recent files. They share one
// save prompt and one caption rule.

#include "app/documents/document_window.h"
#include "audio_io/formats/output_format_setup.h"

class TDocumentCommands
{
public:
    TDocumentCommands(IDocumentWindow &Window, TGlobalVars &Vars = GlobalVars);

    /// The question before the document is replaced or closed; true when the command may go on
    /// (not modified, No, or Yes and the save succeeded).
    bool SavePrompt();
    /// Opens the file as the document. The document's name and state change only once the
    /// editor has the file: a file that fails to open leaves the previous document as it was.
    /// A file cut short opens with what it holds, and a message says how much is missing.
    bool OpenDocument(const QString &FileName);
    bool NewDocument(const QString &Name, Integer SampleRate, Integer Channels);
    /// Writes the document (or its selection) through the Save dialog when asked or when the
    /// name has no extension, and the format dialog of the name's extension. True only when the
    /// file was written. A selection written alone leaves the document's name and modified mark
    /// as they were: the file holds only part of it.
    bool SaveDocument(bool ShowDialog, bool SelectionOnly);
    void SetDefaultTags();
    /// Tells the user what the file just read into the document (`Done`: "opened", "inserted",
    /// "mixed in") lacked, when the editor says it lacked anything: how much is missing at its
    /// end when it was cut short, and what of it was damaged and left out; `HeldFrames` of it
    /// were read (negative: not told).
    void ReportReadDamage(const QString &FileName, Int64 HeldFrames, const QString &Done);

    void NewFile();
    void OpenFile();
    void RecentFileClick(const QString &FileName);
    void LoadCD();
    void CloseFile();
    void ConvertSampleRate();
    void EditTags();
    void Options();

private:
    void ErrorBox(const QString &Text);
    /// The Save dialog preset with Target; false when cancelled, else Target is the chosen name
    /// with an extension (the chosen type's when none was typed).
    bool AskSaveName(QString &Target);

    IDocumentWindow &FWindow;
    TGlobalVars &FVars;
};

/// The Open dialog's filter (the supported formats, all first) and the Save dialog's (the four
/// save formats).
QString OpenDialogFilter();
QString SaveDialogFilter();
