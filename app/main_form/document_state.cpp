// The state of the open document that every concern shares: its modified mark, the transport
// stop every command runs first, the caption rules and the recent files.

#include "app/main_form/main_form.h"
#include "app/main_form/status_display.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/string_list.h"
#include "program/settings/global_vars.h"
#include "program/shared/edition.h"
#include "ui/bars/recent/recent_files_item.h"

// There is no null check, so AudioEditor must exist before anything calls this.
IAudioEditor2 &TMainForm::Editor() const
{
    return *AudioEditor;
}

// The modified mark has no field of its own: it is the editor control's Tag, and any value but
// DocumentModifiedTag counts as unmodified. Other code must therefore leave the Tag alone.
bool TMainForm::IsModified() const
{
    return AudioEditor->Tag() == DocumentModifiedTag;
}

void TMainForm::SetModified(bool Value)
{
    // Set before the displays are refreshed, so they find the new state.
    AudioEditor->SetTag(Value ? DocumentModifiedTag : DocumentOriginalTag);
    Status().ShowModified(Value);
    UpdateFormatPanel();
}

void TMainForm::StopTransport()
{
    const Smallint state = Editor().GetPlayState();
    // An idle editor gets no Stop call.
    if (state == PlayStatePlaying || state == PlayStateRunning || state == PlayStatePaused) {
        Editor().Stop();
    }
}

void TMainForm::SetDocumentCaption()
{
    const QString &title = ProgramTitle();
    if (DocumentFileName.isEmpty()) {
        SetCaption(title);
        return;
    }
    // All three texts go in with one arg call, so a "%2" inside a file name is not taken for a
    // placeholder.
    SetCaption(QStringLiteral("%1 - [ %2 ] - %3")
                   .arg(DocumentFileName, Editor().GetFileInfo().GetFormatDescription(), title));
}

void TMainForm::SetNamedCaption(const QString &Name)
{
    const QString &title = ProgramTitle();
    SetCaption(Name.isEmpty() ? title : Name + QStringLiteral(" - ") + title);
}

QString TMainForm::RecentFilesFileName() const
{
    // No separator is added, so UserDataFolder must end with one.
    return GlobalVars.UserDataFolder + QStringLiteral("MRUList.dat");
}

void TMainForm::ClearRecentFiles()
{
    qxBarMRUFiles->Items()->Clear();
    // Saves the emptied list at once, so the old entries do not return from disk.
    qxBarMRUFiles->Items()->SaveToFile(RecentFilesFileName());
}

void TMainForm::ResetStatusPanels()
{
    Status().ResetStatusPanels();
}

void TMainForm::UpdateFormatPanel()
{
    Status().UpdateFormatPanel();
}

void TMainForm::UpdatePositionPanels()
{
    Status().UpdatePositionPanels();
}

void TMainForm::FeedFrequencyAnalysis()
{
    // Does nothing until a feed has been set.
    if (FrequencyAnalysisFeed) {
        FrequencyAnalysisFeed(*this);
    }
}
