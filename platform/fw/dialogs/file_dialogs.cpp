#include "platform/fw/dialogs/file_dialogs.h"

#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/fw/message_box.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString WithoutDot(const QString &Ext)
{
    return Ext.startsWith(u'.') ? Ext.mid(1) : Ext;
}

// The extension of a name's file part, without dot; empty when it has none.
QString ExtensionOf(const QString &Path)
{
    const QString name = QFileInfo(Path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot + 1);
}

QString NativeName(const QString &Path)
{
    return QDir::toNativeSeparators(Path);
}

} // namespace

TCommonDialog::TCommonDialog(TComponent *AOwner)
    : TComponent(AOwner)
{}

TOpenDialog::TOpenDialog(TComponent *AOwner)
    : TCommonDialog(AOwner)
{}

QString TOpenDialog::Caption() const
{
    if (!FTitle.isEmpty()) {
        return FTitle;
    }
    return IsSaveDialog() ? QStringLiteral("Save As") : QStringLiteral("Open");
}

bool TOpenDialog::Acceptable(const QStringList &Files, HWND ParentWnd)
{
    for (const QString &file : Files) {
        const QFileInfo info(file);
        if (FOptions.Contains(ofPathMustExist) && !QFileInfo(info.absolutePath()).isDir()) {
            MessageBox(ParentWnd,
                       NativeName(file)
                           + QStringLiteral("\nThe folder does not exist.\nCheck the folder name "
                                            "and try again."),
                       Caption(),
                       MB_OK | MB_ICONWARNING);
            return false;
        }
        if (!IsSaveDialog() && FOptions.Contains(ofFileMustExist) && !info.isFile()) {
            MessageBox(
                ParentWnd,
                NativeName(file)
                    + QStringLiteral("\nFile not found.\nCheck the file name and try again."),
                Caption(),
                MB_OK | MB_ICONWARNING);
            return false;
        }
        if (IsSaveDialog() && info.isDir()) {
            MessageBox(ParentWnd,
                       NativeName(file) + QStringLiteral("\nis a folder. Choose a file name."),
                       Caption(),
                       MB_OK | MB_ICONWARNING);
            return false;
        }
        if (IsSaveDialog() && FOptions.Contains(ofOverwritePrompt) && info.exists()
            && MessageBox(ParentWnd,
                          NativeName(file)
                              + QStringLiteral(" already exists.\nDo you want to replace it?"),
                          Caption(),
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
                   != IDYES) {
            return false;
        }
    }
    return true;
}

bool TOpenDialog::Execute(HWND ParentWnd)
{
    TFileDialogRequest request;
    request.Kind = IsSaveDialog() ? TFileDialogKind::Save : TFileDialogKind::Open;
    request.Owner = ParentWnd;
    request.Title = FTitle;
    request.InitialDir = FInitialDir;
    request.FileName = FFileName;
    request.Filters = ParseFileFilter(FFilter);
    request.FilterIndex
        = FFilterIndex >= 1 && FFilterIndex <= request.Filters.size() ? FFilterIndex : 1;
    request.DefaultExt = WithoutDot(FDefaultExt);
    request.AllowMultiSelect = !IsSaveDialog() && FOptions.Contains(ofAllowMultiSelect);
    request.FileMustExist = !IsSaveDialog() && FOptions.Contains(ofFileMustExist);
    request.PathMustExist = FOptions.Contains(ofPathMustExist);

    for (;;) {
        TFileDialogAnswer answer;
        answer.FilterIndex = request.FilterIndex;
        if (!FileDialogService().Execute(request, answer) || answer.Files.isEmpty()) {
            return false;
        }
        QStringList files;
        for (const QString &chosen : answer.Files) {
            QString file = QDir::cleanPath(QDir(request.InitialDir).absoluteFilePath(chosen));
            if (IsSaveDialog() && !request.DefaultExt.isEmpty() && ExtensionOf(file).isEmpty()) {
                file += u'.' + request.DefaultExt;
            }
            files << file;
        }
        if (!request.AllowMultiSelect) {
            files = files.mid(0, 1);
        }
        if (!Acceptable(files, ParentWnd)) {
            // Show the dialog again where the refused name was.
            request.InitialDir = QFileInfo(files.first()).absolutePath();
            request.FileName = QFileInfo(files.first()).fileName();
            request.FilterIndex = answer.FilterIndex;
            continue;
        }
        FFiles = files;
        FFileName = files.first();
        FFilterIndex = answer.FilterIndex;
        if (!request.DefaultExt.isEmpty()
            && ExtensionOf(FFileName).compare(request.DefaultExt, Qt::CaseInsensitive) != 0) {
            FOptions.Include(ofExtensionDifferent);
        } else {
            FOptions.Exclude(ofExtensionDifferent);
        }
        return true;
    }
}

bool SelectDirectory(const QString &Caption,
                     const QString &Root,
                     QString &Directory,
                     HWND ParentWnd)
{
    TFileDialogRequest request;
    request.Kind = TFileDialogKind::Folder;
    request.Owner = ParentWnd;
    request.Title = Caption;
    request.InitialDir = Directory;
    request.Root = Root;
    TFileDialogAnswer answer;
    if (!FileDialogService().Execute(request, answer) || answer.Files.isEmpty()) {
        return false;
    }
    QString chosen = QDir::cleanPath(QDir(Directory).absoluteFilePath(answer.Files.first()));
    if (!QFileInfo(chosen).isDir()) {
        return false;
    }
    Directory = chosen;
    return true;
}
