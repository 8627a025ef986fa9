#pragma once

// What the document, edit and selection commands need of the window that hosts the editor: the
// components, the document's shared state, and the window's own steps (stopping playback, the
// modified mark, captions, recent files, playing after an edit). The main window answers it; the
// commands' tests answer it with the recording fakes of the components.

#include "app/shared/main_window_host.h"
#include "vendor_audio/audio_editor.h"
#include "vendor_audio/audio_processing.h"
#include "vendor_audio/lame_encoder.h"

#include <QString>

class TCustomForm;

/// The open document as the commands share it.
struct TDocumentState
{
    /// The document's path, "Untitled" for a new one, empty when none is open.
    QString FileName;
    bool Open = false;
    /// Copy or Cut has filled the editor's clipboard, and the samples it took.
    bool ClipboardFilled = false;
    Integer ClipboardLength = 0;
};

/// The same fields where the window keeps them.
struct TDocumentStateRef
{
    QString &FileName;
    bool &Open;
    bool &ClipboardFilled;
    Integer &ClipboardLength;
};

/// A view of a state record.
inline TDocumentStateRef DocumentStateRef(TDocumentState &State)
{
    return {State.FileName, State.Open, State.ClipboardFilled, State.ClipboardLength};
}

class IDocumentWindow : public IMainWindowHost
{
public:
    /// The window's MP3 encoder settings object.
    virtual IAudioEditor2LameEnc &LameEnc() = 0;
    /// The window's file information component (mixing a file reads its length).
    virtual IAudioInformation2 &AudioInformation() = 0;
    /// A file reader the commands may open (mixing a file reads its sample rate).
    virtual IAudioFile2 &FileReader() = 0;
    virtual TDocumentStateRef Document() = 0;
    /// The application's title (message box captions, default tags).
    virtual QString Title() = 0;

    virtual bool IsModified() = 0;
    /// "name - [ format ] - title", or the title alone.
    virtual void SetDocumentCaption() = 0;
    /// "name - title", or the title alone.
    virtual void SetNamedCaption(const QString &Name) = 0;
    /// Puts the file first in the recent files (removing it from where it stood).
    virtual void AddRecentFile(const QString &FileName) = 0;
    virtual void RemoveRecentFile(const QString &FileName) = 0;
    virtual void ClearRecentFiles() = 0;
    /// After Close: the status panels reset, the bookmark and region lists emptied.
    virtual void DocumentClosed() = 0;
    /// After Undo and Redo, which may give back another rate and channel count: the status shows
    /// the document's format and its positions as they are now.
    virtual void ShowDocumentFormat() = 0;
};
