// The main window answering the document, edit and selection commands.

#include "app/main_form/document_window_adapter.h"

#include "app/main_form/main_form.h"
#include "app/main_form/marker_windows.h"
#include "audio_engine/editor/lame_enc.h"
#include "audio_engine/files/audio_file_engine.h"
#include "program/shared/edition.h"
#include "ui/bars/recent/recent_files_item.h"

struct TMainFormDocumentWindow::TParts
{
    TLameEncObject<IAudioEditor2LameEnc> LameEnc;
    TAudioInformationEngine Information;
    TAudioFileEngine Reader;
};

TMainFormDocumentWindow::TMainFormDocumentWindow(TMainForm &Form)
    : FForm(Form)
    , FParts(std::make_unique<TParts>())
{
    // Both components are switched into the mode the program works in once, when they are made.
    FParts->Information.SetOptionFlag(WordTrue);
    FParts->Reader.SetOptionFlag(WordTrue);
}

TMainFormDocumentWindow::~TMainFormDocumentWindow() = default;

IAudioEditor2 &TMainFormDocumentWindow::Editor()
{
    return FForm.Editor();
}
IAudioEditor2LameEnc &TMainFormDocumentWindow::LameEnc()
{
    return FParts->LameEnc;
}
IAudioInformation2 &TMainFormDocumentWindow::AudioInformation()
{
    return FParts->Information;
}
IAudioFile2 &TMainFormDocumentWindow::FileReader()
{
    return FParts->Reader;
}
TCustomForm &TMainFormDocumentWindow::MainWindow()
{
    return FForm;
}
TDocumentStateRef TMainFormDocumentWindow::Document()
{
    return {
        FForm.DocumentFileName, FForm.DocumentOpen, FForm.ClipboardFilled, FForm.ClipboardLength};
}
QString TMainFormDocumentWindow::Title()
{
    return ProgramTitle();
}
bool TMainFormDocumentWindow::IsModified()
{
    return FForm.IsModified();
}
void TMainFormDocumentWindow::SetModified(bool Value)
{
    FForm.SetModified(Value);
}
void TMainFormDocumentWindow::StopTransport()
{
    FForm.StopTransport();
}
void TMainFormDocumentWindow::Play()
{
    FForm.PlayCommand();
}
// The commands set this caption only once another document has replaced the old one (opened,
// created, or loaded from CD): the old one's bookmarks and regions go with it.
void TMainFormDocumentWindow::SetDocumentCaption()
{
    FForm.SetDocumentCaption();
    FForm.Concern<TMarkerWindows>().ClearLists();
}
void TMainFormDocumentWindow::SetNamedCaption(const QString &Name)
{
    FForm.SetNamedCaption(Name);
}
void TMainFormDocumentWindow::AddRecentFile(const QString &FileName)
{
    FForm.qxBarMRUFiles->RemoveItem(FileName);
    FForm.qxBarMRUFiles->AddItem(FileName);
}
void TMainFormDocumentWindow::RemoveRecentFile(const QString &FileName)
{
    FForm.qxBarMRUFiles->RemoveItem(FileName);
}
void TMainFormDocumentWindow::ClearRecentFiles()
{
    FForm.ClearRecentFiles();
}
void TMainFormDocumentWindow::DocumentClosed()
{
    FForm.ResetStatusPanels();
    FForm.Concern<TMarkerWindows>().ClearLists();
}
void TMainFormDocumentWindow::ShowDocumentFormat()
{
    FForm.UpdateFormatPanel();
    FForm.UpdatePositionPanels();
}
