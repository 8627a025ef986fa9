#include "program/shared/shell_routines.h"

#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/win/shell/shell_execute.h"
#include "program/shared/busy_cursor.h"

void ShellOpen(const QString &Target)
{
    TWaitCursor wait;
    ShellExecute(nullptr, QStringLiteral("Open"), Target, QString(), QString(), SW_SHOWNORMAL);
}

bool BrowseForFolder(HWND Owner, QString &Path, const QString &Title, UINT, const QString &Root)
{
    // The desktop's folder dialog offers file-system folders only, in its current style: the
    // flags that ask for that need nothing more here.
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Owner = Owner;
    request.Title = Title;
    request.InitialDir = Path;
    request.Root = Root;
    TFileDialogAnswer answer;
    if (!FileDialogService().Execute(request, answer) || answer.Files.isEmpty()
        || answer.Files.first().isEmpty()) {
        return false;
    }
    Path = answer.Files.first();
    return true;
}
