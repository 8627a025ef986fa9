#pragma once

// A file-dialog service for tests: records every dialog asked for and answers with the choices
// queued by the test, in order; a dialog without a queued choice is cancelled. Installed for
// its lifetime.

#include "platform/fw/dialogs/file_dialog_service.h"
#include "platform/win/replaceable_service.h"

#include <deque>
#include <vector>

namespace testing_support {

class TScriptedFileDialogService final : public IFileDialogService
{
public:
    TScriptedFileDialogService();
    TScriptedFileDialogService(const TScriptedFileDialogService &) = delete;
    TScriptedFileDialogService &operator=(const TScriptedFileDialogService &) = delete;

    /// The next dialog chooses these files (or this folder), ending on that filter.
    void Choose(const QStringList &Files, Integer FilterIndex = 0);
    void Choose(const QString &File, Integer FilterIndex = 0)
    {
        Choose(QStringList{File}, FilterIndex);
    }
    /// The next dialog is cancelled.
    void Cancel();

    const std::vector<TFileDialogRequest> &Requests() const { return FRequests; }
    /// The last dialog asked for; fails the test when none was.
    const TFileDialogRequest &Last() const;

    bool Execute(const TFileDialogRequest &Request, TFileDialogAnswer &Answer) override;

private:
    struct TChoice
    {
        bool Cancel = false;
        QStringList Files;
        Integer FilterIndex = 0; // 0: the filter the dialog opened with
    };
    std::deque<TChoice> FChoices;
    std::vector<TFileDialogRequest> FRequests;
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IFileDialogService> FInstalled;
};

} // namespace testing_support
