#include "app/shared/shell_routines.h"

#include "app/shared/busy_cursor.h"
#include "app/shared/desktop_services.h"

void ShellOpen(const QString &Target)
{
    TWaitCursor wait;
    AppDesktop().OpenTarget(Target);
}

bool BrowseForFolder(
    HWND Owner, QString &Path, const QString &Title, UINT Flags, const QString &Root)
{
    QString chosen;
    if (!AppDesktop().PickFolder(Owner, Title, Flags, Root, Path, chosen) || chosen.isEmpty()) {
        return false;
    }
    Path = chosen;
    return true;
}
