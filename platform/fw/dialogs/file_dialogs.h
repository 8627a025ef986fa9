#pragma once

// The open and save dialogs and the folder picker with the framework's properties. Each asks the
// installed file-dialog service (file_dialog_service.h) and then applies the rules the service
// does not know: the default extension of a saved name, the existence checks of the options
// and the overwrite question, which are asked through the message-box service, so tests answer
// them like any other box. A refused choice shows the dialog again.

#include "platform/fw/classes.h"
#include "platform/fw/sets.h"
#include "platform/win/types.h"

#include <QString>
#include <QStringList>

enum TOpenOption {
    ofReadOnly,
    ofOverwritePrompt,
    ofHideReadOnly,
    ofNoChangeDir,
    ofShowHelp,
    ofNoValidate,
    ofAllowMultiSelect,
    ofExtensionDifferent,
    ofPathMustExist,
    ofFileMustExist,
    ofCreatePrompt,
    ofShareAware,
    ofNoReadOnlyReturn,
    ofNoTestFileCreate,
    ofNoNetworkButton,
    ofNoLongNames,
    ofOldStyleDialog,
    ofNoDereferenceLinks,
    ofEnableIncludeNotify,
    ofEnableSizing,
    ofDontAddToRecent,
    ofForceShowHidden
};
using TOpenOptions = TSet<TOpenOption>;

class TCommonDialog : public TComponent
{
    FW_CLASS(TCommonDialog, TComponent)

public:
    explicit TCommonDialog(TComponent *AOwner);

    /// Shows the dialog; true when the user confirmed a choice.
    virtual bool Execute(HWND ParentWnd = nullptr) = 0;
};

class TOpenDialog : public TCommonDialog
{
    FW_CLASS(TOpenDialog, TCommonDialog)

public:
    explicit TOpenDialog(TComponent *AOwner);

    /// The chosen file (the first of several); preset, it is the name proposed.
    const QString &FileName() const { return FFileName; }
    void SetFileName(const QString &Value) { FFileName = Value; }
    /// Every chosen file, in the dialog's order.
    const QStringList &Files() const { return FFiles; }
    /// "Description|*.a;*.b|Description|*.c".
    const QString &Filter() const { return FFilter; }
    void SetFilter(const QString &Value) { FFilter = Value; }
    /// 1-based; after Execute the filter the user ended with.
    Integer FilterIndex() const { return FFilterIndex; }
    void SetFilterIndex(Integer Value) { FFilterIndex = Value; }
    /// Added to a saved name typed without extension; a leading "." is allowed.
    const QString &DefaultExt() const { return FDefaultExt; }
    void SetDefaultExt(const QString &Value) { FDefaultExt = Value; }
    const QString &InitialDir() const { return FInitialDir; }
    void SetInitialDir(const QString &Value) { FInitialDir = Value; }
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    /// ofHideReadOnly and ofEnableSizing at creation. After Execute, ofExtensionDifferent
    /// tells whether the chosen name's extension differs from DefaultExt.
    TOpenOptions Options() const { return FOptions; }
    void SetOptions(TOpenOptions Value) { FOptions = Value; }

    bool Execute(HWND ParentWnd = nullptr) override;

protected:
    virtual bool IsSaveDialog() const { return false; }

private:
    /// Checks a choice against the options; a refused one has been explained in a box.
    bool Acceptable(const QStringList &Files, HWND ParentWnd);
    QString Caption() const;

    QString FFileName;
    QStringList FFiles;
    QString FFilter;
    Integer FFilterIndex = 1;
    QString FDefaultExt;
    QString FInitialDir;
    QString FTitle;
    TOpenOptions FOptions{ofHideReadOnly, ofEnableSizing};
};

class TSaveDialog : public TOpenDialog
{
    FW_CLASS(TSaveDialog, TOpenDialog)

public:
    explicit TSaveDialog(TComponent *AOwner)
        : TOpenDialog(AOwner)
    {}

protected:
    bool IsSaveDialog() const override { return true; }
};

/// The folder picker: Directory is the folder selected first and, when the user confirms, the
/// chosen folder (without trailing "/"). Root limits where the picker starts browsing (empty:
/// anywhere). False when cancelled; Directory is then unchanged.
bool SelectDirectory(const QString &Caption,
                     const QString &Root,
                     QString &Directory,
                     HWND ParentWnd = nullptr);
