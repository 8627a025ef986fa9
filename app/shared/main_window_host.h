#pragma once

// What every concern of the main window needs of it, under one set of names: the editor, the
// window its dialogs are owned by and centred over, stopping playback, marking the document
// modified and the Play command. The concern interfaces (documents, markers, effects, recording
// and speech, favourites) extend it with what only they need, under the same names where they
// need the same thing (`DocumentOpen`). The main window answers them all; each concern's tests
// answer it with the recording fakes or a real engine.

class IAudioEditor2;
class TCustomForm;

class IMainWindowHost
{
public:
    virtual ~IMainWindowHost() = default;

    virtual IAudioEditor2 &Editor() = 0;
    /// The window the concern's dialogs are owned by and centred over.
    virtual TCustomForm &MainWindow() = 0;
    /// Stops playing or recording before a command works on the document.
    virtual void StopTransport() = 0;
    /// Marks the document modified or not (after an edit, a save).
    virtual void SetModified(bool Value) = 0;
    /// Runs the Play command (after an edit, when the options ask for it).
    virtual void Play() = 0;
};
