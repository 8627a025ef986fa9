/*
 * Lets command code run against an IDocumentWindow that has no real window or audio editor behind
 * it. One call log is handed to the editor, encoder, information and reader fakes, and the window
 * writes its own steps there too, so a test can check the order of calls across all of them.
 * Document data and the modified flag are plain public members, which a test can set up before a
 * command and read after it.
 */
#pragma once

// A document window for the command tests: the recording fakes of the components, the shared
// document state, and its own steps journalled in the same log under "Window.".

#include "app/documents/document_window.h"
#include "platform/fw/forms/forms.h"
#include "vendor_audio/fakes/fake_audio_components.h"
#include "vendor_audio/fakes/fake_audio_editor.h"

class TFakeDocumentWindow : public IDocumentWindow
{
public:
    TFakeDocumentWindow()
        : FEditor(Log)
        , FLameEnc(Log)
        , FInformation(Log)
        , FReader(Log, QStringLiteral("Reader."))
        , FForm(new TForm(nullptr))
    {}

    // Declared ahead of the fakes because members are built in declaration order and each fake is
    // given this log in the constructor.
    TFakeCallLog Log;
    TDocumentState State;
    bool Modified = false;

    IAudioEditor2 &Editor() override { return FEditor; }
    IAudioEditor2LameEnc &LameEnc() override { return FLameEnc; }
    IAudioInformation2 &AudioInformation() override { return FInformation; }
    IAudioFile2 &FileReader() override { return FReader; }
    TCustomForm &MainWindow() override { return *FForm; }
    TDocumentStateRef Document() override { return DocumentStateRef(State); }
    QString Title() override { return QStringLiteral("Quillon"); }
    bool IsModified() override { return Modified; }
    // Stores the flag as well as logging it, so a later IsModified sees the new value. Assigning
    // Modified directly sets up a test without leaving an entry in the log.
    void SetModified(bool Value) override
    {
        Modified = Value;
        Log.Record(QStringLiteral("Window.SetModified"), {Value});
    }
    void StopTransport() override { Log.Record(QStringLiteral("Window.StopTransport")); }
    void Play() override { Log.Record(QStringLiteral("Window.Play")); }
    void SetDocumentCaption() override { Log.Record(QStringLiteral("Window.SetDocumentCaption")); }
    void SetNamedCaption(const QString &Name) override
    {
        Log.Record(QStringLiteral("Window.SetNamedCaption"), {Name});
    }
    void AddRecentFile(const QString &FileName) override
    {
        Log.Record(QStringLiteral("Window.AddRecentFile"), {FileName});
    }
    void RemoveRecentFile(const QString &FileName) override
    {
        Log.Record(QStringLiteral("Window.RemoveRecentFile"), {FileName});
    }
    void ClearRecentFiles() override { Log.Record(QStringLiteral("Window.ClearRecentFiles")); }
    void DocumentClosed() override { Log.Record(QStringLiteral("Window.DocumentClosed")); }
    void ShowDocumentFormat() override { Log.Record(QStringLiteral("Window.ShowDocumentFormat")); }

    /// The calls whose names start with one of the prefixes.
    QStringList Calls(const QStringList &Prefixes = {}) const { return Log.Texts(Prefixes); }

private:
    TFakeAudioEditor FEditor;
    TFakeEditorLameEnc FLameEnc;
    TFakeAudioInformation FInformation;
    TFakeAudioFile FReader;
    TOwnedPtr<TForm> FForm;
};
