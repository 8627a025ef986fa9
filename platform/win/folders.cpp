#include "platform/win/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// The arguments as the process got them, also before a Qt application exists.
QStringList Arguments()
{
    if (QCoreApplication::instance() != nullptr) {
        return QCoreApplication::arguments();
    }
    QFile file(QStringLiteral("/proc/self/cmdline"));
    QStringList result;
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray all = file.readAll();
        for (const QByteArray &part : all.split('\0')) {
            result << QString::fromLocal8Bit(part);
        }
        if (!result.isEmpty() && result.last().isEmpty() && all.endsWith('\0')) {
            result.removeLast();
        }
    }
    return result;
}

QString ExecutablePath()
{
    const QString path = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!path.isEmpty()) {
        return path;
    }
    const QStringList args = Arguments();
    return args.isEmpty() ? QString() : QFileInfo(args.first()).absoluteFilePath();
}

} // namespace

QString ParamStr(Integer index)
{
    if (index == 0) {
        return ExecutablePath();
    }
    const QStringList args = Arguments();
    if (index < 0 || index >= args.size()) {
        return QString();
    }
    return args.at(index);
}

Integer ParamCount()
{
    const QStringList args = Arguments();
    return args.isEmpty() ? 0 : static_cast<Integer>(args.size() - 1);
}

QString ExeDir()
{
    const QString exe = ParamStr(0);
    if (exe.isEmpty()) {
        return QString();
    }
    QString dir = QFileInfo(exe).absolutePath();
    if (!dir.endsWith(QLatin1Char('/'))) {
        dir += QLatin1Char('/');
    }
    return dir;
}

QString AppDataFolder()
{
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.isEmpty() && QDir::isAbsolutePath(configHome)) {
        return QDir::cleanPath(configHome);
    }
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.config"));
}

QString SystemFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&::getpid), &info) != 0 && info.dli_fname != nullptr) {
        const QFileInfo library(QString::fromLocal8Bit(info.dli_fname));
        if (library.isAbsolute()) {
            return QDir::cleanPath(library.canonicalPath());
        }
    }
    return QStringLiteral("/usr/lib");
}
