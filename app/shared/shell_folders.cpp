#include "app/shared/shell_folders.h"

#include "platform/win/folders.h"
#include "platform/win/gdi/platform_profile.h"

#include <QDir>
#include <QStandardPaths>

QString GetShellFolder(QStringView Name)
{
    QString path;
    if (Name == u"AppData") {
        path = AppDataFolder();
    } else if (Name == u"My Music") {
        path = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    }
    if (path.isEmpty()) {
        path = QDir::homePath();
    }
    return path;
}

QString GetSystemFolder()
{
    return QStringLiteral("/usr/bin");
}

bool IsVistaOrLater()
{
    return Win32MajorVersion() > 5;
}
