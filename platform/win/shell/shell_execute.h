#pragma once

// Opening documents and web pages with the desktop's opener, and starting programs. Both go
// through replaceable services, so tests record what the program asked to open or start
// instead of opening anything.

#include "platform/win/types.h"
#include "platform/win/window/window_constants.h"

#include <QString>
#include <QStringList>
#include <QUrl>

/// Opens a document or web page the way the desktop does (its default browser, player, ...).
class IShellOpener
{
public:
    virtual ~IShellOpener() = default;
    /// False when the desktop could not open it.
    virtual bool OpenUrl(const QUrl &Url) = 0;
};

/// Starts a program detached from this one.
class IProcessLauncher
{
public:
    virtual ~IProcessLauncher() = default;
    /// False when the program could not be started.
    virtual bool
    Start(const QString &Program, const QStringList &Arguments, const QString &WorkingDirectory)
        = 0;
};

IShellOpener &ShellOpener();
/// Installs an opener (not owned) and returns the previous one; null reinstalls the desktop's.
IShellOpener *SetShellOpener(IShellOpener *Opener);

IProcessLauncher &ProcessLauncher();
/// Installs a launcher (not owned) and returns the previous one; null reinstalls the real one.
IProcessLauncher *SetProcessLauncher(IProcessLauncher *Launcher);

/// Results of ShellExecute at or below 32 are failures.
constexpr LONG_PTR SE_ERR_ACCESSDENIED = 5;
constexpr LONG_PTR SE_ERR_NOASSOC = 31;

/// The shell's execute call. Operation "open" (or empty): a web address (a text with a scheme
/// such as "http:" or "mailto:") or a document goes to the opener; a program (an executable
/// file holding machine code or starting with "#!") is started with Parameters split as a
/// command line, in Directory. "explore" opens a folder. The result is above 32 on success;
/// otherwise ERROR_FILE_NOT_FOUND (2) for a missing file, SE_ERR_NOASSOC when nothing could
/// open it or the operation is unknown, SE_ERR_ACCESSDENIED when the start failed.
LONG_PTR ShellExecute(HWND Owner,
                      const QString &Operation,
                      const QString &File,
                      const QString &Parameters,
                      const QString &Directory,
                      Integer ShowCmd);

/// Starts the program of a command line (program and arguments, quoted as a shell would).
/// Above 31 on success; ERROR_FILE_NOT_FOUND (2) when the program is not found or cannot start.
UINT WinExec(const QString &CmdLine, Integer ShowCmd);

/// The program's full path: a path that names an executable file as given, a bare name
/// looked up on PATH; empty when there is none.
QString FindProgram(const QString &Name);
