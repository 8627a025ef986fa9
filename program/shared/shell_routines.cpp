/*
 * Passes targets to the desktop's opener and asks its file dialog for folders. ShellOpen drops the
 * opener's result, while OpenProgramPage turns a failure into a message box and first replaces a
 * local folder by its index page. The busy cursor is held by a guard object whose scope covers the
 * call to the opener.
 */
#include "program/shared/shell_routines.h"

#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/fw/message_box.h"
#include "platform/win/shell/shell_execute.h"
#include "program/shared/busy_cursor.h"
#include "program/shared/edition.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

void ShellOpen(const QString &Target)
{
    TWaitCursor wait;
    ShellExecute(nullptr, QStringLiteral("Open"), Target, QString(), QString(), SW_SHOWNORMAL);
}

namespace {

/// The page a browser shows for an address: a local folder's index page when it has one.
QString PageOfAddress(const QString &Address)
{
    const QUrl url(Address);
    // Web addresses and local files pass through unchanged.
    if (!url.isLocalFile() || !QFileInfo(url.toLocalFile()).isDir()) {
        return Address;
    }
    const QString index = QDir(url.toLocalFile()).filePath(QStringLiteral("index.html"));
    return QFileInfo(index).isFile() ? QUrl::fromLocalFile(index).toString() : Address;
}

} // namespace

void OpenProgramPage(HWND Owner, const QString &Address)
{
    // Stays 0 for an empty address, so that case reaches the same message branch as a failed
    // start.
    LONG_PTR result = 0;
    if (!Address.isEmpty()) {
        // The guard ends with this block, before the message box waits for the user.
        TWaitCursor wait;
        result = ShellExecute(Owner,
                              QStringLiteral("open"),
                              PageOfAddress(Address),
                              QString(),
                              QString(),
                              SW_SHOWNORMAL);
    }
    // ShellExecute reports success by a value above 32.
    if (result <= 32) {
        MessageBox(Owner,
                   Address.isEmpty()
                       ? QStringLiteral("This edition has no page for this command.")
                       : QStringLiteral("No web browser could be started to open %1.").arg(Address),
                   ProgramTitle(),
                   MB_OK | MB_ICONINFORMATION);
    }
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
    // A dialog that was accepted but names no folder counts as cancelled, and Path is written only
    // after all three checks.
    if (!FileDialogService().Execute(request, answer) || answer.Files.isEmpty()
        || answer.Files.first().isEmpty()) {
        return false;
    }
    Path = answer.Files.first();
    return true;
}
