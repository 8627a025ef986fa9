#include "program/shared/shell_folders.h"

#include "platform/win/folders.h"
#include "platform/win/gdi/platform_profile.h"
#include "platform/win/shell/shell_folders.h"

QString GetShellFolder(QStringView Name)
{
    const QString path = ShellFolderPath(Name.toString());
    return path.isEmpty() ? ShellFolderPath(TShellFolder::Profile) : path;
}

bool IsVistaOrLater()
{
    return Win32MajorVersion() > 5;
}

QString GetSystemFolder()
{
    constexpr qsizetype MaxLength = 255;
    return SystemFolder().left(MaxLength);
}
