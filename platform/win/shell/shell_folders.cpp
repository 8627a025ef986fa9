#include "platform/win/shell/shell_folders.h"

#include "platform/win/folders.h"

#include <QDir>
#include <QFile>

namespace {

// user-dirs.dirs is a few lines; anything much larger is not what we expect to read.
constexpr qint64 kMaxUserDirsSize = 64 * 1024;

QString Home()
{
    return QDir::cleanPath(QDir::homePath());
}

QString FromEnvironment(const char *Name, const QString &Fallback)
{
    const QString value = qEnvironmentVariable(Name);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) {
        return QDir::cleanPath(value);
    }
    return QDir::cleanPath(Fallback);
}

// The value of XDG_<Key>_DIR in user-dirs.dirs: a double-quoted text that is either an absolute
// path or starts with "$HOME" (followed by "/" or nothing). Other lines and forms are ignored,
// as the desktop's own reader does.
QString FromUserDirsFile(const QString &Key)
{
    QFile file(AppDataFolder() + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    const QString prefix = QStringLiteral("XDG_") + Key + QStringLiteral("_DIR=\"");
    const QStringList lines = QString::fromUtf8(file.read(kMaxUserDirsSize)).split(u'\n');
    QString result;
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (!line.startsWith(prefix) || !line.endsWith(u'"') || line.size() <= prefix.size()) {
            continue;
        }
        QString value = line.mid(prefix.size(), line.size() - prefix.size() - 1);
        value.replace(QStringLiteral("\\\""), QStringLiteral("\""));
        if (value == QStringLiteral("$HOME")) {
            result = Home();
        } else if (value.startsWith(QStringLiteral("$HOME/"))) {
            result = QDir::cleanPath(Home() + value.mid(5));
        } else if (value.startsWith(u'/')) {
            result = QDir::cleanPath(value);
        }
    }
    return result; // the last valid line wins, as in a shell
}

} // namespace

QString XdgUserDir(const QString &Key, const QString &FallbackName)
{
    const QByteArray variable = QStringLiteral("XDG_%1_DIR").arg(Key).toLatin1();
    const QString fromVariable = qEnvironmentVariable(variable.constData());
    if (!fromVariable.isEmpty() && QDir::isAbsolutePath(fromVariable)) {
        return QDir::cleanPath(fromVariable);
    }
    const QString fromFile = FromUserDirsFile(Key);
    if (!fromFile.isEmpty()) {
        return fromFile;
    }
    return QDir::cleanPath(Home() + u'/' + FallbackName);
}

QString ShellFolderPath(TShellFolder Folder)
{
    switch (Folder) {
    case TShellFolder::AppData:
        return AppDataFolder();
    case TShellFolder::Cache:
        return FromEnvironment("XDG_CACHE_HOME", Home() + QStringLiteral("/.cache"));
    case TShellFolder::MyMusic:
        return XdgUserDir(QStringLiteral("MUSIC"), QStringLiteral("Music"));
    case TShellFolder::Personal:
        return XdgUserDir(QStringLiteral("DOCUMENTS"), QStringLiteral("Documents"));
    case TShellFolder::Desktop:
        return XdgUserDir(QStringLiteral("DESKTOP"), QStringLiteral("Desktop"));
    case TShellFolder::Temp:
        return QDir::cleanPath(QDir::tempPath());
    case TShellFolder::Profile:
        return Home();
    }
    return QString();
}

QString ShellFolderPath(const QString &Name)
{
    struct TNamed
    {
        const char16_t *Name;
        TShellFolder Folder;
    };
    static constexpr TNamed kNames[] = {
        {u"AppData", TShellFolder::AppData},
        {u"Local AppData", TShellFolder::Cache},
        {u"Cache", TShellFolder::Cache},
        {u"My Music", TShellFolder::MyMusic},
        {u"Personal", TShellFolder::Personal},
        {u"Desktop", TShellFolder::Desktop},
        {u"Temp", TShellFolder::Temp},
        {u"Profile", TShellFolder::Profile},
    };
    for (const TNamed &entry : kNames) {
        if (Name.compare(QStringView(entry.Name), Qt::CaseInsensitive) == 0) {
            return ShellFolderPath(entry.Folder);
        }
    }
    return QString();
}
