#pragma once

// The main window as the document, edit and selection commands see it: its editor and shared
// document state, its steps, and the components the commands need beyond the editor (the MP3
// encoder settings, the file information and a file reader), made with the window.

#include "app/documents/document_window.h"
#include "app/main_form/form_concern.h"

#include <memory>

class TMainForm;

class TMainFormDocumentWindow
    : public TFormConcern
    , public IDocumentWindow
{
public:
    explicit TMainFormDocumentWindow(TMainForm &Form);
    ~TMainFormDocumentWindow() override;

    IAudioEditor2 &Editor() override;
    IAudioEditor2LameEnc &LameEnc() override;
    IAudioInformation2 &AudioInformation() override;
    IAudioFile2 &FileReader() override;
    TCustomForm &MainWindow() override;
    TDocumentStateRef Document() override;
    QString Title() override;
    bool IsModified() override;
    void SetModified(bool Value) override;
    void StopTransport() override;
    void Play() override;
    void SetDocumentCaption() override;
    void SetNamedCaption(const QString &Name) override;
    void AddRecentFile(const QString &FileName) override;
    void RemoveRecentFile(const QString &FileName) override;
    void ClearRecentFiles() override;
    void DocumentClosed() override;
    void ShowDocumentFormat() override;

private:
    TMainForm &FForm;
    struct TParts;
    std::unique_ptr<TParts> FParts;
};
