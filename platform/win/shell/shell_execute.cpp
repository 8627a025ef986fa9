#include "platform/win/shell/shell_execute.h"

#include "platform/win/errors.h"
#include "platform/win/replaceable_service.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// Any value above 32 reports success.
constexpr LONG_PTR kShellSuccess = 42;
constexpr UINT kWinExecSuccess = 33;

class TDesktopOpener final : public IShellOpener
{
public:
    bool OpenUrl(const QUrl &Url) override
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr) {
            qWarning("Cannot open %s in a process without a desktop connection",
                     qUtf8Printable(Url.toDisplayString()));
            return false;
        }
        return QDesktopServices::openUrl(Url);
    }
};

class TDetachedLauncher final : public IProcessLauncher
{
public:
    bool Start(const QString &Program,
               const QStringList &Arguments,
               const QString &WorkingDirectory) override
    {
        return QProcess::startDetached(Program, Arguments, WorkingDirectory);
    }
};

TDesktopOpener g_desktopOpener;
TDetachedLauncher g_detachedLauncher;
constinit TReplaceableService<IShellOpener> g_opener(g_desktopOpener);
constinit TReplaceableService<IProcessLauncher> g_launcher(g_detachedLauncher);

// A web address or other URL: a scheme of two or more characters and a colon. One letter and
// a colon is a drive, and paths start with "/".
bool IsUrl(const QString &Text)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(Text).hasMatch();
}

// Machine code or a script: the only files started rather than opened.
bool IsProgram(const QFileInfo &Info)
{
    if (!Info.isFile() || !Info.isExecutable()) {
        return false;
    }
    QFile file(Info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QByteArray head = file.read(4);
    return head
               == QByteArrayLiteral("\x7F"
                                    "ELF")
           || head.startsWith("#!");
}

} // namespace

IShellOpener &ShellOpener()
{
    return g_opener.Get();
}

IShellOpener *SetShellOpener(IShellOpener *Opener)
{
    return g_opener.Set(Opener);
}

IProcessLauncher &ProcessLauncher()
{
    return g_launcher.Get();
}

IProcessLauncher *SetProcessLauncher(IProcessLauncher *Launcher)
{
    return g_launcher.Set(Launcher);
}

LONG_PTR ShellExecute(HWND,
                      const QString &Operation,
                      const QString &File,
                      const QString &Parameters,
                      const QString &Directory,
                      Integer)
{
    const QString operation = Operation.trimmed().toLower();
    const bool explore = operation == QStringLiteral("explore");
    if (!operation.isEmpty() && operation != QStringLiteral("open") && !explore) {
        return SE_ERR_NOASSOC;
    }
    if (File.isEmpty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    QString path = File;
    if (IsUrl(File)) {
        const QUrl url(File);
        if (!url.isLocalFile()) {
            if (explore || !url.isValid()) {
                return SE_ERR_NOASSOC;
            }
            return ShellOpener().OpenUrl(url) ? kShellSuccess : SE_ERR_NOASSOC;
        }
        path = url.toLocalFile();
    }
    const QDir base = Directory.isEmpty() ? QDir::current() : QDir(Directory);
    const QFileInfo info(QDir::cleanPath(base.absoluteFilePath(path)));
    if (!info.exists()) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (explore && !info.isDir()) {
        return SE_ERR_NOASSOC;
    }
    if (!explore && IsProgram(info)) {
        const QString workingDirectory = Directory.isEmpty() ? info.absolutePath() : Directory;
        return ProcessLauncher().Start(
                   info.absoluteFilePath(), QProcess::splitCommand(Parameters), workingDirectory)
                   ? kShellSuccess
                   : SE_ERR_ACCESSDENIED;
    }
    return ShellOpener().OpenUrl(QUrl::fromLocalFile(info.absoluteFilePath())) ? kShellSuccess
                                                                               : SE_ERR_NOASSOC;
}

UINT WinExec(const QString &CmdLine, Integer)
{
    QStringList parts = QProcess::splitCommand(CmdLine);
    if (parts.isEmpty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    const QString program = FindProgram(parts.takeFirst());
    if (program.isEmpty()) {
        return ERROR_FILE_NOT_FOUND;
    }
    return ProcessLauncher().Start(program, parts, QString()) ? kWinExecSuccess
                                                              : ERROR_FILE_NOT_FOUND;
}

QString FindProgram(const QString &Name)
{
    if (Name.isEmpty()) {
        return QString();
    }
    if (Name.contains(u'/')) {
        const QFileInfo info(Name);
        return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(Name);
}
