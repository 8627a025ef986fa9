#pragma once

// The service behind the file and folder dialogs. Every dialog states what it asks in a
// TFileDialogRequest and lets the installed service answer: the program's service shows Qt's
// dialogs, tests install one that answers from a script and records the requests.

#include "platform/win/types.h"

#include <QList>
#include <QString>
#include <QStringList>

/// One entry of a dialog's filter: a description and its masks ("*.wav", "*.mp3;*.mp2").
struct TFileFilter
{
    QString Description;
    QStringList Masks;
    friend bool operator==(const TFileFilter &, const TFileFilter &) = default;
};

/// Splits the framework's filter text "Description|*.a;*.b|Other|*.c" into its entries. A
/// trailing description without masks is dropped, an empty mask list matches every file, and
/// blanks around masks are removed.
QList<TFileFilter> ParseFileFilter(const QString &Filter);

enum class TFileDialogKind { Open, Save, Folder };

struct TFileDialogRequest
{
    TFileDialogKind Kind = TFileDialogKind::Open;
    HWND Owner = nullptr;
    QString Title;
    /// The folder shown first (empty: the service's choice) and, for folders, the one selected.
    QString InitialDir;
    /// The name proposed in the name field (open and save).
    QString FileName;
    QList<TFileFilter> Filters;
    /// 1-based index of the filter shown first.
    Integer FilterIndex = 1;
    /// Added to a typed name without extension (without dot; empty: nothing is added).
    QString DefaultExt;
    bool AllowMultiSelect = false;
    /// The chosen files must exist (open).
    bool FileMustExist = false;
    /// The folder of a chosen file must exist.
    bool PathMustExist = false;
    /// Folder picker: the folder above which the user may not go (empty: no limit).
    QString Root;
};

struct TFileDialogAnswer
{
    /// The chosen files (one unless several may be chosen), or the chosen folder; absolute.
    QStringList Files;
    /// 1-based index of the filter in use when the dialog closed.
    Integer FilterIndex = 1;
};

class IFileDialogService
{
public:
    virtual ~IFileDialogService() = default;
    /// Shows the dialog; false when the user cancelled (Answer is then not used).
    virtual bool Execute(const TFileDialogRequest &Request, TFileDialogAnswer &Answer) = 0;
};

/// The installed service.
IFileDialogService &FileDialogService();

/// Installs a service (not owned) and returns the previous one; null reinstalls Qt's.
IFileDialogService *SetFileDialogService(IFileDialogService *Service);
