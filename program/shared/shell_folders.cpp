/*
 * Looks up the user's and the system's folders and falls back to the home folder where a lookup or
 * the making of a folder fails.
 */
#include "program/shared/shell_folders.h"

#include "platform/win/folders.h"
#include "platform/win/gdi/platform_profile.h"
#include "platform/win/shell/shell_folders.h"

#include <QDir>
#include <QFileInfo>

QString GetShellFolder(QStringView Name)
{
    const QString path = ShellFolderPath(Name.toString());
    return path.isEmpty() ? ShellFolderPath(TShellFolder::Profile) : path;
}

QString ExistingFolderOrMyMusic(const QString &Folder)
{
    // A file of that name does not count as a folder.
    if (!Folder.isEmpty() && QFileInfo(Folder).isDir()) {
        return Folder;
    }
    const QString music = GetShellFolder(u"My Music");
    // mkpath also succeeds when the folder is already there, so no check comes first.
    if (QDir().mkpath(music)) {
        return music;
    }
    return ShellFolderPath(TShellFolder::Profile);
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
