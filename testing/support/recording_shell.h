#pragma once

// Shell services for tests: an opener and a process launcher that record what the program asked
// to open or start instead of doing it, and answer with the result the test set. Each is
// installed for its lifetime.

#include "platform/win/shell/shell_execute.h"

#include <vector>

namespace testing_support {

class TRecordingShellOpener final : public IShellOpener
{
public:
    TRecordingShellOpener();
    ~TRecordingShellOpener() override;
    TRecordingShellOpener(const TRecordingShellOpener &) = delete;
    TRecordingShellOpener &operator=(const TRecordingShellOpener &) = delete;

    /// What the following calls answer (true at first).
    void SetResult(bool Result) { FResult = Result; }
    const std::vector<QUrl> &Opened() const { return FOpened; }

    bool OpenUrl(const QUrl &Url) override;

private:
    IShellOpener *FPrevious;
    std::vector<QUrl> FOpened;
    bool FResult = true;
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
    ~TRecordingProcessLauncher() override;
    TRecordingProcessLauncher(const TRecordingProcessLauncher &) = delete;
    TRecordingProcessLauncher &operator=(const TRecordingProcessLauncher &) = delete;

    /// What the following calls answer (true at first).
    void SetResult(bool Result) { FResult = Result; }
    const std::vector<TProcessStart> &Started() const { return FStarted; }

    bool Start(const QString &Program,
               const QStringList &Arguments,
               const QString &WorkingDirectory) override;

private:
    IProcessLauncher *FPrevious;
    std::vector<TProcessStart> FStarted;
    bool FResult = true;
};

} // namespace testing_support
