#pragma once

// What every concern of the main window needs of it, under one set of names: the editor, the
// window its dialogs are owned by and centred over, and stopping playback. The concern
// interfaces (documents, markers, effects, recording and speech, favourites) extend it with what
// only they need, under the same names where they need the same thing (`DocumentOpen`,
// `SetModified`, `Play`). The main window answers them all; each concern's tests answer it with
// the recording fakes or a real engine.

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
};
