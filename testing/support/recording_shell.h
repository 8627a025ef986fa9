#pragma once

// Shell services for tests: an opener and a process launcher that record what the program asked
// to open or start instead of doing it, and answer with the result the test set. Each is
// installed for its lifetime.

#include "platform/win/replaceable_service.h"
#include "platform/win/shell/shell_execute.h"

#include <vector>

namespace testing_support {

class TRecordingShellOpener final : public IShellOpener
{
public:
    TRecordingShellOpener();
    TRecordingShellOpener(const TRecordingShellOpener &) = delete;
    TRecordingShellOpener &operator=(const TRecordingShellOpener &) = delete;

    /// What the following calls answer (true at first).
    void SetResult(bool Result) { FResult = Result; }
    const std::vector<QUrl> &Opened() const { return FOpened; }

    bool OpenUrl(const QUrl &Url) override;

private:
    std::vector<QUrl> FOpened;
    bool FResult = true;
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IShellOpener> FInstalled;
};

struct TProcessStart
{
    QString Program;
    QStringList Arguments;
    QString WorkingDirectory;
};

class TRecordingProcessLauncher final : public IProcessLauncher
{
public:
    TRecordingProcessLauncher();
    TRecordingProcessLauncher(const TRecordingProcessLauncher &) = delete;
    TRecordingProcessLauncher &operator=(const TRecordingProcessLauncher &) = delete;

    /// What the following calls answer (true at first).
    void SetResult(bool Result) { FResult = Result; }
    const std::vector<TProcessStart> &Started() const { return FStarted; }

    bool Start(const QString &Program,
               const QStringList &Arguments,
               const QString &WorkingDirectory) override;

private:
    std::vector<TProcessStart> FStarted;
    bool FResult = true;
    // Last, so that the rest is ready when it is installed and it is removed first.
    TServiceScope<IProcessLauncher> FInstalled;
};

} // namespace testing_support
