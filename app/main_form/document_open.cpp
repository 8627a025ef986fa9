// The document routines the start needs (the command-line file, a dropped file, the close
// question's save), until the document commands bring the whole of them.

#include "app/main_form/main_form.h"
#include "audio_engine/display/audio_editor_control.h"
#include "platform/fw/application.h"
#include "program/settings/global_vars.h"
#include "program/shared/edition.h"
#include "program/shared/file_names.h"
#include "ui/bars/recent/recent_files_item.h"

#include <QFileInfo>

bool TMainForm::OpenDocument(const QString &FileName)
{
    if (IsModified()) {
        const Integer answer = Application->MessageBox(
            QStringLiteral("Do you want to save the changes you made to \"%1\"?")
                .arg(DocumentFileName),
            ProgramTitle(),
            MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL || (answer == IDYES && !SaveDocument(false, false))) {
            return false;
        }
    }
    // The name is taken only once the editor has the file, so a failed open never leaves the
    // old document under the new name.
    Editor().Open(FileName, 0);
    DocumentFileName = FileName;
    DocumentOpen = true;
    GlobalVars.LastOpenDir = AddBackslash(QFileInfo(FileName).absolutePath());
    SetDocumentCaption();
    SetModified(false);
    qxBarMRUFiles->RemoveItem(FileName);
    qxBarMRUFiles->AddItem(FileName);
    if (GlobalVars.OP_PlayAfterOpened) {
        PlayCommand();
    }
    return true;
}

bool TMainForm::NewDocument(const QString &, Integer, Integer)
{
    return false;
}

bool TMainForm::SaveDocument(bool, bool)
{
    return false;
}
